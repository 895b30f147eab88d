#pragma once
#include "shell/zzh020.h"

class TwEdit;

// "시즌권 회원번호 Help": members valid today, found by member number or name as typed (LIKE,
// no "%" added: a whole number or name, or a pattern with "%"). Resort members (BA020MS with
// their contract in AA010MS) and other members (BB010MS, never an internal "00" account)
// are listed together, ordered by the masked resident number. Fields in this order:
// MEMBER_NO, MEMBER_NAME, ID_NO ("YYMMDD-N******"), MEM_CODE, MEM_GUBUN, CANCEL_DATE,
// E_MAIL, M_TEL, HOME_POST, ADDRESS1, ADDRESS2.
class TfrmKGH031 : public TfrmZZH020 {
  Q_OBJECT
 public:
  explicit TfrmKGH031(QWidget* parent = nullptr);

  TwEdit* edtMemberNo;

  void bbtSearchClick() override;
};
