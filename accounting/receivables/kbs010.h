#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "shell/zzs020.h"

// 고객미수금 현황: per member, the receivables charged in a range of occurrence dates, what the
// member has settled (at any date) and the unpaid balance; printed on KBP010, and a double
// click opens the payment screen KBI020 for the row's member and the list's dates.
class TfrmKBS010 : public TfrmZZS020 {
  Q_OBJECT
 public:
  explicit TfrmKBS010(QWidget* parent = nullptr);

  QLabel* lbl_sale_date;
  TwMaskEdit* med_sale_date_from;
  TwMaskEdit* med_sale_date_to;
  QLabel* lbl_member_no;
  TwEdit* edt_Member_No;
  QToolButton* bbt_Member_No;
  TwLabel* wlb_Member_Name;
  QGroupBox* grb_Condition;  // hidden; set back to "전체" after an empty search

  void FormCreate() override;
  void edtEnter(QWidget* sender) override;
  void edtExit(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void bbt_Member_NoClick();
  void bbtSearchClick() override;
  void rgrGridDblClick();
  void bbtPrintClick() override;
  void bbtPreviewClick() override;

 private:
  void ApplyMemberNo();
  void Print(bool preview);
};
