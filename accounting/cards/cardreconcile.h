#pragma once
#include <QLabel>
#include <span>

#include "accounting/cards/cardmatchpanel.h"
#include "platform/grid/grid.h"
#include "platform/grid/twmaskedit.h"
#include "shell/zzs020.h"

// What the card reconciliation screens (KAI043, KAI044) share: the sale-date range as search
// condition, the summary per business place with its footers, the two lists of unmatched rows
// on the right and the matching panel above them, saved through PR_KAI043_02.
class TCardReconcile : public TfrmZZS020 {
  Q_OBJECT
 public:
  using Columns = std::span<const CardListColumn>;

  QLabel* lblSaleDate;
  TwMaskEdit* med_sale_date_from;
  TwMaskEdit* med_sale_date_to;
  zelu::grid::Grid* RealGrid1;
  zelu::grid::Grid* RealGrid2;
  CardMatchPanel* panEachMenu;
  zelu::db::SqlQuery& qryDetail;

  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  virtual void rgrGridRowChange() = 0;
  virtual void GetGridDetail() = 0;
  virtual void RealGrid1DblClick(zelu::grid::Grid* sender) = 0;
  virtual void bbt_Menu_SaveClick() = 0;
  void bbt_Menu_CancelClick();
  void bbtExcelClick() override;

 protected:
  // The date range starts at firstDate; print and preview are hidden. The lists are made here
  // and placed by PlaceLists.
  TCardReconcile(const QString& name, const QString& title, const QString& firstDate, Columns summary,
                 Columns ownList, Columns networkList, QWidget* parent);
  // The panel and the lists on the right, filter (when given) between the two lists.
  void PlaceLists(QWidget* filter, int leftWidth, int rightWidth);
  // The date range checked (message and focus on the first wrong date), the summary opened with
  // :F and :T bound and kept as the last search, the row count under countColumn and the sums of the sumCount columns from
  // firstSum under them; then the detail of the first row. False when a check failed or nothing
  // was found.
  bool SearchSummary(const char* sql, Columns summary, int countColumn, int firstSum, int sumCount);
  // Asks, saves the panel and tells the outcome. False when the user declined.
  bool SavePanel();

  bool searching_ = false;
};
