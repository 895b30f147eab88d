#pragma once
#include <QCheckBox>
#include <QLabel>

#include "platform/grid/twmaskedit.h"
#include "shell/zzs020.h"

// Sales and deposit status: per business place the day's sales with their tax and fee parts,
// the money taken by pay code, the quantity and the sales by menu kind, and the difference
// between sales and money, read from the point-of-sale lines and the additional amounts.
// Three statements: the earlier one for dates up to 20141019, after that the reference one,
// or with "분개조정 전" ticked the one without the adjustment terminal 83.
class TfrmKFS020 : public TfrmZZS020 {
  Q_OBJECT
 public:
  explicit TfrmKFS020(QWidget* parent = nullptr);

  QLabel* lblSaleDate;
  TwMaskEdit* medSaleDate;
  QLabel* wlbYoil;
  QCheckBox* chkOldData;  // "분개조정 전"

  void FormCreate() override;
  void bbtSearchClick() override;
  void bbtPrintClick() override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;

  // The print dataset and its condition line come from the last search's statement.
  QString ConditionText() const;

 private:
  void PrintFrom(QObject* sender);
  QString statement_;
  QString searchedDate_, searchedWeekday_;  // the last search's date, for the print
};

enum class Kfs020Variant { Earlier, Reference, BeforeAdjustment };
QString Kfs020Sql(Kfs020Variant variant);  // SALE_DATE
// The statement a search on `date` runs, with the box ticked or not (today: GetTodayText).
Kfs020Variant Kfs020VariantFor(const QString& date, bool beforeAdjustment);
