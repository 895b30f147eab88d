#pragma once
#include "shell/zzh020.h"

class TwEdit;

// "시즌권 회원번호 Help": the current season's receptions in use whose applicant name
// contains the search text. Fields: ACCEPT_NO, APPLICANT_NAME, TEL_NO, ID_NO.
class TfrmKGH034 : public TfrmZZH020 {
  Q_OBJECT
 public:
  explicit TfrmKGH034(QWidget* parent = nullptr);

  TwEdit* edtMemberNo;

  void bbtSearchClick() override;

 protected:
  // The season searched and the order of the list.
  virtual QString SearchSeason() const;
  virtual QString OrderClause() const { return {}; }
};

// The same list for the previous season, ordered by reception number. No screen opens it;
// it is one of the screens made at start-up.
class TfrmKGH035 : public TfrmKGH034 {
  Q_OBJECT
 public:
  explicit TfrmKGH035(QWidget* parent = nullptr);

 protected:
  QString SearchSeason() const override;
  QString OrderClause() const override { return QStringLiteral(" ORDER BY ACCEPT_NO ASC"); }
};
