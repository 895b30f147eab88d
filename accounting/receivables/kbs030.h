#pragma once
#include "accounting/receivables/receivableconditions.h"
#include "shell/zzs020.h"

// 고객미수금 입금현황 조회: the receivable settlements of a range of payment dates, for one
// member or every member, named by their payment method; printed on KBP030 with the same rows.
class TfrmKBS030 : public TfrmZZS020 {
  Q_OBJECT
 public:
  explicit TfrmKBS030(QWidget* parent = nullptr);

  QLabel* lbl_sale_date;
  TwMaskEdit* med_ipgum_date_from;
  TwMaskEdit* med_ipgum_date_to;
  TwEdit* edt_Member_No;
  QToolButton* bbt_Member_No;
  TwLabel* wlb_Member_Name;

  // The settlements of IPGUM_DATE_FROM..IPGUM_DATE_TO (MEMBER_NO empty: every member), also
  // those whose payment code has no name; the list and its print read the same rows.
  static QString SettlementSql();

  void FormCreate() override;
  void edtEnter(QWidget* sender) override;
  void edtExit(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void bbt_Member_NoClick();
  void bbtSearchClick() override;
  void bbtPrintClick() override;
  void bbtPreviewClick() override;

 private:
  void Print(bool preview);
  ReceivableConditions conditions_;
};
