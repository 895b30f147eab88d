#pragma once
#include "accounting/cards/cardreconcile.h"
#include "platform/grid/twedit.h"
#include "shell/taskpanel.h"

// Card reconciliation against the network approvals (KAI043): the own card approvals of a period
// (IA030MS) beside the KSNET approvals (KA040MS). Left the count and amount of both sides per
// business place; right the own approvals without a network row (RealGrid1) and the network
// approvals without an own row (RealGrid2, filtered by the bar between them). "카드자료 비교"
// matches both sides through PR_KAI043_03; the panel matches or corrects single rows through
// PR_KAI043_02.
class TfrmKAI043 : public TCardReconcile {
  Q_OBJECT
 public:
  explicit TfrmKAI043(QWidget* parent = nullptr);

  QPushButton* bbtCheck;
  TwEdit* edt_CardNo2;
  TwEdit* edt_AgreeNo2;
  TwEdit* edt_AgreeAmt2;
  QPushButton* bbt_NiceCardSearch;
  // The comparison's steps while "카드자료 비교" runs.
  TaskPanel* panTask;

  void FormCreate() override;
  void edtEnter(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void bbtSearchClick() override;
  void rgrGridRowChange() override;
  void GetGridDetail() override;
  void bbt_NiceCardSearchClick();
  void RealGrid1RowChange();
  void RealGrid1DblClick(zelu::grid::Grid* sender) override;
  void bbt_Menu_SaveClick() override;
  void bbtCheckClick();

 private:
  void ClearFilters();
  void LoadNetworkSide();
};
