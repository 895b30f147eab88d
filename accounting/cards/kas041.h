#pragma once
#include "accounting/cards/cardperiodbar.h"
#include "platform/grid/grid.h"
#include "platform/grid/twcombo.h"
#include "platform/reportviewer/rdviewer40.h"
#include "shell/zzs010.h"

// Card deposit comparison (KAS041): each own card approval of a period beside the network row
// (KSNET approvals and BC deposit lines) with the same approval number and card-number ending,
// all of them ("전     체") or only partners with another amount ("차이부분"); the server
// report "Card_Kicc" of the same period and card company in the button bar's viewer strip.
class TfrmKAS041 : public TfrmZZS010 {
  Q_OBJECT
 public:
  explicit TfrmKAS041(QWidget* parent = nullptr);

  CardPeriodBar bar;
  TwMaskEdit*& med_sale_date_from = bar.medFrom;
  TwMaskEdit*& med_sale_date_to = bar.medTo;
  TwEdit*& edt_card_comp_code = bar.edtCode;
  TwLabel*& wlb_card_comp_name = bar.wlbName;
  TwCombo* combgu;
  zelu::grid::Grid* rgrGrid;
  zelu::report::TRdviewer40* Rdviewer401;

  void edtEnter(QWidget* sender) override;
  void edtExit(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void bbtSearchClick() override;
  // The row colour: aqua when the two amounts read differently, money green when alike.
  void rgrGridDrawRow(int row, int col, zelu::grid::CellStyle& style) const;
};
