#pragma once
#include "seasonticket/earlier/registrationfamily.h"

// The earlier registration screens: each passes only its variant to the family form.
class TfrmKGI170 : public RegistrationFamilyForm {
  Q_OBJECT
 public:
  explicit TfrmKGI170(QWidget* parent = nullptr) : RegistrationFamilyForm(earlier::Kgi170Variant(), parent) {}
};

class TfrmKGI180 : public RegistrationFamilyForm {
  Q_OBJECT
 public:
  explicit TfrmKGI180(QWidget* parent = nullptr) : RegistrationFamilyForm(earlier::Kgi180Variant(), parent) {}
};

class TfrmKGI190 : public RegistrationFamilyForm {
  Q_OBJECT
 public:
  explicit TfrmKGI190(QWidget* parent = nullptr) : RegistrationFamilyForm(earlier::Kgi190Variant(), parent) {}
};

class TfrmKGI200 : public RegistrationFamilyForm {
  Q_OBJECT
 public:
  explicit TfrmKGI200(QWidget* parent = nullptr) : RegistrationFamilyForm(earlier::Kgi200Variant(), parent) {}
};

// The long-term staff tickets of one issue year, on their own table pair.
class TfrmKGI360 : public RegistrationFamilyForm {
  Q_OBJECT
 public:
  explicit TfrmKGI360(QWidget* parent = nullptr) : RegistrationFamilyForm(earlier::Kgi360Variant(), parent) {}
};
