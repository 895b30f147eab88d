#pragma once
#include "platform/grid/twmaskedit.h"
#include "shell/zzi090.h"

// 시즌권 미불출 현황 (KGS201): the season's tickets not handed out yet, counted per waiting
// state ("취소대기", "정상", "사진미접수"), member group and issue kind in the status list
// (rgrGrid); the ticket list (rgrTicket) shows the tickets behind the current status row and is
// what "Excel" exports. Read-only: the base's save, add and delete are hidden.
class TfrmKGS201 : public TfrmZZI090 {
  Q_OBJECT
 public:
  explicit TfrmKGS201(QWidget* parent = nullptr);

  TwMaskEdit* medYear;
  zelu::grid::Grid* rgrTicket;
  QPushButton* bbtExcel;

  void FormShow() override;
  void bbtSearchClick() override;
  void bbtCancelClick() override;
  void bbtExcelClick();
  // Fills the ticket list with the tickets of the current status row.
  void rgrGridRowChange();

 private:
  zelu::db::SqlQuery& qryTicket;
};
