#pragma once
#include <QList>

#include "accounting/receivables/receivableconditions.h"
#include "platform/grid/twnumlabel.h"
#include "shell/zzs020.h"

// One line of a member's payments with the running unpaid balance after its date.
struct BalanceLine {
  QString date;  // "YYYYMMDD"
  QString method;
  qint64 amount = 0;
  qint64 balance = 0;
  bool operator==(const BalanceLine&) const = default;
};

// Charges (date, amount) and payments (date, method, amount) taken together in date order:
// each payment line gets the sum of charges less payments over every date up to and
// including its own, so lines of one date share one value. Returned in date and method order.
QList<BalanceLine> PaymentBalances(const QList<QPair<QString, qint64>>& charges, QList<BalanceLine> payments);

// 고객미수금 청구작업 출력: a member's receivables of a period per date and business place,
// the member's payments with the running unpaid balance, the mailing address and the account
// to pay into; prints the billing letter KBP040.
class TfrmKBS040 : public TfrmZZS020 {
  Q_OBJECT
 public:
  explicit TfrmKBS040(QWidget* parent = nullptr);

  QLabel* lbl_sale_date;
  TwMaskEdit* med_sale_date_from;
  TwMaskEdit* med_sale_date_to;
  QLabel* lbl_Member_No;
  TwEdit* edt_Member_No;
  QToolButton* bbt_Member_No;
  TwLabel* wlb_Member_Name;

  QFrame* Panel1;
  TwLabel* wLabel2;  // home telephone
  TwMaskEdit* med_Zip_Code;
  QToolButton* bbt_Zip_Code;
  TwLabel* wlb_Address1;
  TwEdit* edt_Address2;

  QFrame* Panel3;
  QToolButton* bbt_bank;
  TwLabel* wlb_bank;
  TwLabel* wlb_gaejano;
  TwLabel* wlb_yaegumju;
  TwNumLabel* wNumLabel1;

  zelu::grid::Grid* RealGrid1;

  void FormCreate() override;
  void edtEnter(QWidget* sender) override;
  void edtExit(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void bbt_Member_NoClick();
  void bbtSearchClick() override;
  void rgrGridRowChange();
  void GetGridDetail();
  void bbt_Zip_CodeClick();
  void bbt_bankClick();
  void bbtPrintClick() override;
  void bbtPreviewClick() override;

 private:
  void Print(bool preview);
  void ClearDetail();
  ReceivableConditions conditions_;
  bool searched_ = false;
  QString from_, to_, memberNo_;  // the conditions of the last search
  QString memberName_;             // the letter's addressee: the member of the last search
};
