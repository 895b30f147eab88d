#pragma once
#include "shell/kzi020.h"

class QLineEdit;
class TwLabel;
class TwMaskEdit;

// 일자별 요금표 (KGS240): the four daily rates of one date in KG240MS (통합 and 패통, each
// for non-members and members). The search shows the date's row; the save inserts the row
// when the last search found none and updates the date otherwise, with plain statements that
// commit on their own. 신규 and 삭제 stay disabled. A date that is no calendar day is neither
// searched nor stored.
class TfrmKGS240 : public TfrmKZI020 {
  Q_OBJECT
 public:
  explicit TfrmKGS240(QWidget* parent = nullptr);

  TwMaskEdit* medAcceptDate;
  TwLabel* wlbyoil;
  QFrame* panRates;
  QLineEdit* edt_Rate10_Nomem61;
  QLineEdit* edt_Rate10_mem60;
  QLineEdit* edt_Rate50_Nomem61;
  QLineEdit* edt_Rate50_mem60;
  zelu::db::SqlQuery& SQLQuery1;

  void FormCreate() override;
  void bbtSearchClick() override;
  void bbtSaveClick() override;
  void bbtCancelClick() override;

  // A rate field's value: the typed number cut toward zero ("12345.9" 12345, "-1.5" -1);
  // empty or unreadable text is 0.
  static qint64 RateValue(const QLineEdit* edit);

 private:
  QList<QLineEdit*> RateEdits() const;
  // The date is no calendar day: says why and gives the date the focus.
  bool DateRefused();
  void EnableEntry();
};

// Registers the screen's writer SaveDailyRates with its contract (zelu::db::WriterRegistry).
void RegisterDailyRatesWriter();
