#pragma once
#include "platform/grid/grid.h"
#include "shell/zzs010.h"

class QLabel;
class TwMaskEdit;

// The card lists on the search screen without print (KAS010, KAS046, KAS042): a period of
// two dates, one unbound read-only grid rgrGrid filling panMain, the "Excel" button (Ctrl+F11)
// handing rgrGrid to the spreadsheet program, and optionally "취소(F8)" with the search and
// result states (search controls disabled while a result is shown).
struct CardListLayout {
  const char* dateFromName;
  const char* dateToName;
  const char* dateLabel;
  bool withCancel;
};

class TCardList : public TfrmZZS010 {
  Q_OBJECT
 public:
  TCardList(const CardListLayout& layout, QWidget* parent);

  QLabel* lblSaleDate;
  TwMaskEdit* medSaleDateFrom;
  TwMaskEdit* medSaleDateTo;
  zelu::grid::Grid* rgrGrid;
  QPushButton* bbtCancel = nullptr;
  QPushButton* bbtExcel;
  QAction* popHotkeyCancel = nullptr;
  QAction* popHotkeyExcel;

  void edtEnter(QWidget* sender) override;
  virtual void bbtCancelClick();
  void popHotkeyCancelClick();
  virtual void bbtExcelClick();

 protected:
  // The search and the result state: the search controls usable, or the result shown.
  virtual void SetResultState(bool result);
  // Fills rgrGrid from the query, column i from field i; false when it found nothing.
  bool FillGrid(zelu::db::SqlQuery& query);
};
