#pragma once
#include "seasonticket/earlier/registrationfamily.h"

// The four earlier registration screens: each passes only its variant to the family form.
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
