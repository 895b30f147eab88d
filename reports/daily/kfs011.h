#pragma once
#include <QPushButton>

#include "reports/closedreport.h"
#include "reports/codefield.h"

// The divisional daily business report ("영업일보") under English captions: KFS011 the day
// beside the month to date, KFS111 the same in the second naming set joined day to month,
// KFS050 a period over the closing table and its 2020 archive, KFS013 a period of the daily
// figures per business place and guest type against twelve months earlier.
class TfrmKFS011 : public TfrmClosedReport {
  Q_OBJECT
 public:
  explicit TfrmKFS011(QWidget* parent = nullptr);
};

class TfrmKFS111 : public TfrmClosedReport {
  Q_OBJECT
 public:
  explicit TfrmKFS111(QWidget* parent = nullptr);
};

class TfrmKFS050 : public TfrmClosedReport {
  Q_OBJECT
 public:
  explicit TfrmKFS050(QWidget* parent = nullptr);
  QLabel* wlbEngYoilTo;
  QPushButton* bbtExcel;

  void FormCreate() override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void bbtExcelClick();

 protected:
  void BindParameters(QVariantMap& parameters) const override;
};

class TfrmKFS013 : public TfrmClosedReport {
  Q_OBJECT
 public:
  explicit TfrmKFS013(QWidget* parent = nullptr);
  TwEdit* edtUpjangCode;
  QToolButton* sbtUpjangCode;
  TwLabel* wlbUpjangName;

  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void sbtUpjangCodeClick();

 protected:
  void BindParameters(QVariantMap& parameters) const override;
  QStringList StripValues() const override;
};

QString Kfs011Sql();  // SALE_DATE
QString Kfs111Sql();  // SALE_DATE
QString Kfs050Sql();  // FROM_DATE, TO_DATE
QString Kfs013Sql();  // SALE_DATE_FROM, SALE_DATE_TO, UPJANG_CODE (empty: every place)
