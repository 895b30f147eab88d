#pragma once
#include "accounting/cards/cardperiodbar.h"
#include "shell/zzs020.h"

// Deposits and receivables by card company (KAS050): each usage row of a period (sales day and
// card company) with the deposits booked against it and the receivable left, printed with the
// portrait form KAP050.
class TfrmKAS050 : public TfrmZZS020 {
  Q_OBJECT
 public:
  explicit TfrmKAS050(QWidget* parent = nullptr);

  CardPeriodBar bar;
  TwMaskEdit*& med_sale_date_from = bar.medFrom;
  TwMaskEdit*& med_sale_date_to = bar.medTo;
  TwEdit*& edt_card_company_code = bar.edtCode;
  TwLabel*& wlb_card_company_name = bar.wlbName;

  void edtEnter(QWidget* sender) override;
  void edtExit(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void bbtSearchClick() override;
  void bbtPrintClick() override;
  void bbtPreviewClick() override;

  // The list into a dataset: of the condition fields (the search) or of the last search's
  // conditions (the print).
  void OpenList(zelu::db::SqlQuery& query, zelu::grid::Dataset& data, bool searched) const;

 private:
  void Print(bool preview);
};
