#pragma once
#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "shell/zzp020.h"
#include "shell/zzs020.h"

// The entertainment discount summary KES060: per employee, what the food-and-beverage outlets
// sold on bills settled with the entertainment pay code under one preferential-discount
// account, for the day and the month to date; printed by KEP060 with a "TOTAL" line.
class TfrmKES060 : public TfrmZZS020 {
  Q_OBJECT
 public:
  explicit TfrmKES060(QWidget* parent = nullptr);

  TwMaskEdit* medSaleDate;
  TwEdit* edtAcceptMemberNo;

  void bbtSearchClick() override;
  void bbtPrintClick() override;
  void bbtPreviewClick() override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;

 private:
  void Print(bool preview);
  QVariantMap lastParameters_;
};

class TfrmKEP060 : public TfrmZZP020 {
  Q_OBJECT
 public:
  TfrmKEP060();
  zelu::db::SqlQuery qrySum;
  zelu::report::Element* qrlTotal[12];
  void Open();
};

// Statements of the summary: rows per employee of QA010MS (ASALE_DATE, AACCEPT_MEMBER_NO,
// AEMP_DUTY_CODE) and the sums over every employee number (ASALE_DATE, AACCEPT_MEMBER_NO).
QString EntertainmentSql();
QString EntertainmentSumSql();
