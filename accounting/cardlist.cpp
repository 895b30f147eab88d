/*
 * Builds a search screen over TfrmZZS010: a date period in panSearch, a grid in panMain, and
 * buttons paired with hotkeys. FillGrid replaces the grid's rows from a query, and SetResultState
 * locks the search controls while those rows stand. bbtCancelClick reverses both, so the screen
 * returns to a new search.
 */
#include "accounting/cardlist.h"

#include <QLabel>
#include <QVBoxLayout>

#include "accounting/excelexport/excelautomationexport.h"
#include "platform/grid/twmaskedit.h"
#include "shell/zzc000.h"

TCardList::TCardList(const CardListLayout& layout, QWidget* parent) : TfrmZZS010(parent) {
  lblSaleDate = new QLabel(QString::fromUtf8(layout.dateLabel));
  AddSearchControl(lblSaleDate);
  const auto dateEdit = [this](const char* name) {
    auto* m = new TwMaskEdit(panSearch);
    m->setObjectName(QString::fromLatin1(name));
    m->setEditMask(TwMaskEdit::DateMask);
    m->setFixedWidth(86);
    AddSearchControl(m);
    return m;
  };
  medSaleDateFrom = dateEdit(layout.dateFromName);
  AddSearchControl(new QLabel(QStringLiteral("~")));
  medSaleDateTo = dateEdit(layout.dateToName);
  // Only the start date is preset; the end date stays empty until edtEnter copies the start date
  // into it.
  medSaleDateFrom->setText(GetTodayText());

  for (QPushButton* b : {bbtPrint, bbtPreview}) {
    b->hide();
    b->setEnabled(false);
  }
  // The hotkeys are separate actions, so hiding the buttons alone would leave the keys working.
  popHotkeyPrint->setEnabled(false);
  popHotkeyPreview->setEnabled(false);
  // Without withCancel both cancel pointers stay null, which is why popHotkeyCancelClick tests the
  // button first.
  if (layout.withCancel) {
    bbtCancel = NewButton(QStringLiteral("bbtCancel"), QStringLiteral("취소(F8)"));
    AddButton(bbtCancel);
    BindClick(bbtCancel, &TCardList::bbtCancelClick);
    popHotkeyCancel = AddHotkey(QStringLiteral("popHotkeyCancel"), QStringLiteral("취소"), Qt::Key_F8,
                                [this] { popHotkeyCancelClick(); });
  }
  bbtExcel = NewButton(QStringLiteral("bbtExcel"), QStringLiteral("Excel"));
  AddButton(bbtExcel);
  BindClick(bbtExcel, &TCardList::bbtExcelClick);
  popHotkeyExcel = AddHotkey(QStringLiteral("popHotkeyExcel"), QStringLiteral("Excel"), QKeySequence(Qt::CTRL | Qt::Key_F11),
                             [this] { bbtExcelClick(); });

  auto* box = new QVBoxLayout(panMain);
  box->setContentsMargins(0, 0, 0, 0);
  rgrGrid = new zelu::grid::Grid(panMain);
  rgrGrid->setObjectName(QStringLiteral("rgrGrid"));
  rgrGrid->setFooterVisible(true);
  box->addWidget(rgrGrid);
}

// An empty date from gets today, an empty date to the date from.
void TCardList::edtEnter(QWidget* sender) {
  TfrmZZS010::edtEnter(sender);
  if (sender == medSaleDateFrom && medSaleDateFrom->Text().trimmed().isEmpty()) medSaleDateFrom->setText(GetTodayText());
  if (sender == medSaleDateTo && medSaleDateTo->Text().trimmed().isEmpty()) medSaleDateTo->setText(medSaleDateFrom->Text());
}

void TCardList::SetResultState(bool result) {
  for (QWidget* w : {static_cast<QWidget*>(bbtSearch), static_cast<QWidget*>(medSaleDateFrom), static_cast<QWidget*>(medSaleDateTo)})
    w->setEnabled(!result);
}

void TCardList::bbtCancelClick() {
  SetMessage(QString());
  // The date field must be enabled before setFocus, since Qt gives no focus to a disabled widget.
  SetResultState(false);
  medSaleDateFrom->setFocus(Qt::OtherFocusReason);
  rgrGrid->clearRows();
  rgrGrid->recalcFooters();
}

void TCardList::popHotkeyCancelClick() {
  // Going through click() keeps the hotkey on the same path as the button.
  if (bbtCancel && bbtCancel->isEnabled()) bbtCancel->click();
}

void TCardList::bbtExcelClick() {
  SetMessage(QString());
  ExcelAutomationExport(rgrGrid, windowTitle());
}

bool TCardList::FillGrid(zelu::db::SqlQuery& query) {
  rgrGrid->clearRows();
  rgrGrid->dataset()->openByPosition(query);
  // The query is closed only after the grid has read it; the footers follow even when no row came,
  // so they match the emptied grid.
  query.close();
  rgrGrid->recalcFooters();
  return rgrGrid->rowCount() > 0;
}
