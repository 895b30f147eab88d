#pragma once
#include "shell/zzh020.h"

class TwEdit;

// "시즌권 회원번호 Help": main season tickets (reception phase "70", in use, this season) by
// their exact number or the start of the holder's name, never the ticket in
// ExSeasonTicketNo; with no ticket to leave out nothing is found. Fields: SEASON_TICKET_NO,
// APPLICANT_NAME, ID_NO (birth date), TEL_NO.
class TfrmKGH037 : public TfrmZZH020 {
  Q_OBJECT
 public:
  explicit TfrmKGH037(QWidget* parent = nullptr);

  TwEdit* edtSearch;
  QString ExSeasonTicketNo;  // the ticket being linked, which cannot be its own main ticket

  void bbtSearchClick() override;
};
