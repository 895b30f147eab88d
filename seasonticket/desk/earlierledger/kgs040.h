#pragma once
#include "seasonticket/desk/earlierledger/desklistprint.h"
#include "seasonticket/desk/earlierledger/ticketstatus.h"

// The printed reception list "시즌권접수 현황": the rows the reception list shows.
class TfrmKGP040 : public TDeskListPrint {
  Q_OBJECT
 public:
  TfrmKGP040();
  zelu::report::Element *qrlCondition1, *qrlCondition2, *qrlCondition3;
  // The list's statement with its conditions' parameters, and LINE_BREAK.
  static QString Statement();
};

// 시즌권 접수현황 조회: the receptions (KG220MS) of a reception-date period, one line per
// sale row of the reception's state, with a detail panel; prints the reception list.
class TfrmKGS040 : public TTicketStatusList {
  Q_OBJECT
 public:
  explicit TfrmKGS040(QWidget* parent = nullptr);

 protected:
  QString Statement() const override;
  void ShowRow(int row) override;
  void PrintList(bool preview) override;
};
