#pragma once
#include <QCheckBox>

#include "shell/zzh020.h"

// "고객정보 Help": the applicant (CustomerLookupName, CustomerLookupIdNo: name and the seven
// birth digits, set by the opener before it shows the popup) as the previous season's
// receptions know him, one row of the greatest values, so the clerk can confirm who it is and
// take the telephone number over; or "신규 등록" for a new customer. On OK the opener reads
// field 2 (TEL_NO) of the chosen row and CustomerLookupResult: "1" after the previous-season
// search, "0" after a new-registration query. The search runs when the popup is shown.
class TfrmKBH050 : public TfrmZZH020 {
  Q_OBJECT
 public:
  explicit TfrmKBH050(QWidget* parent = nullptr);

  QCheckBox* ChkBox;
  QString CustomerLookupName;
  QString CustomerLookupIdNo;
  QString CustomerLookupResult;

  void FormShow() override;
  void bbtSearchClick() override;
  // Ticking "신규 등록" runs the new-registration query and declares a new customer; taking
  // the tick back searches last season again.
  void ChkBoxClick();

 private:
  void NewRegistrationQuery(bool aggregated);
};
