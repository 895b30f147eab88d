#pragma once
#include <QSplitter>

#include "shell/zzs020.h"

class QLabel;
class QToolButton;
class TwEdit;
class TwLabel;
class TwMaskEdit;

// The card sales lists over IA030MS, each an upper list with the payments of its current row
// below: per business place (KAS020, with a grand total "총계"), per card company (KAS030)
// and per card terminal of one day (KAS011).
class TCardSalesList : public TfrmZZS020 {
  Q_OBJECT
 public:
  enum Kind { ByPlace, ByCompany, ByTerminal };
  TCardSalesList(Kind kind, QWidget* parent);

  const Kind kind;
  QLabel* lblSaleDate;
  TwMaskEdit* medDateFrom;   // med_sale_date_from, or medSaleDate of KAS011
  TwMaskEdit* medDateTo;     // med_sale_date_to; nullptr on KAS011
  TwLabel* wlbYoil;          // KAS011 only
  TwEdit* edtCode;           // edt_card_comp_code, edt_upjang_code or edtCardTid
  QToolButton* sbtCode;      // sbt_card_comp_code or sbt_upjang_code; nullptr on KAS011
  TwLabel* wlbCodeName;      // wlb_card_comp_name or wlb_upjang_code_name; nullptr on KAS011
  QSplitter* splLists;
  zelu::grid::Grid* RealGrid1;

  void edtEnter(QWidget* sender) override;
  void edtExit(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void edtKeyPress(QWidget* sender, QChar& key) override;
  void sbtCodeClick();
  void bbtSearchClick() override;
  void bbtPrintClick() override;
  void bbtPreviewClick() override;
  void bbtExcelClick() override;
  void rgrGridRowChange();
  void GetGridDetail();

 private:
  void ShowCodeName();
  void Print(bool preview);
  void WriteTotals();
  QString from_, to_, code_, codeName_;
  bool searched_ = false;
  zelu::db::SqlQuery* detailQuery_ = nullptr;
};

class TfrmKAS020 : public TCardSalesList {
 public:
  explicit TfrmKAS020(QWidget* parent = nullptr) : TCardSalesList(ByPlace, parent) {}
};
class TfrmKAS030 : public TCardSalesList {
 public:
  explicit TfrmKAS030(QWidget* parent = nullptr) : TCardSalesList(ByCompany, parent) {}
};
class TfrmKAS011 : public TCardSalesList {
 public:
  explicit TfrmKAS011(QWidget* parent = nullptr) : TCardSalesList(ByTerminal, parent) {}
};
