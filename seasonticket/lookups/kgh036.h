#pragma once
#include "shell/zzh020.h"

class TwEdit;

// "시즌권 회원번호 Help": the current season's receptions in use whose applicant name
// contains the search text, by reception number. Fields: ACCEPT_NO, USE_YN, APPLICANT_NAME,
// ID_NO, TEL_NO.
class TfrmKGH036 : public TfrmZZH020 {
  Q_OBJECT
 public:
  explicit TfrmKGH036(QWidget* parent = nullptr);

  TwEdit* edtMemberNo;

  void bbtSearchClick() override;
};
