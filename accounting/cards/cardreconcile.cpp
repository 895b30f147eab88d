/*
 * Runs the flow shared by the card reconciliation forms and leaves the detail queries and matching
 * to the derived form's overrides. SearchSummary fills the summary grid; a later row change there
 * calls rgrGridRowChange, and a double click in a right-hand list calls RealGrid1DblClick with
 * that list. While the summary loads, searching_ mutes the row changes, so the detail is read once
 * at the end through GetGridDetail. PlaceLists must follow construction, since it puts the panel
 * and lists into the layout.
 */
#include "accounting/cards/cardreconcile.h"

#include <QApplication>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "accounting/cards/cardperiodbar.h"
#include "accounting/excelexport/excelautomationexport.h"
#include "platform/grid/fieldtypes.h"
#include "shell/norowsfound.h"
#include "shell/zzc000.h"
#include "shell/searchdates.h"

using zelu::grid::Grid;

TCardReconcile::TCardReconcile(const QString& name, const QString& title, const QString& firstDate, Columns summary,
                               Columns ownList, Columns networkList, QWidget* parent)
    : TfrmZZS020(parent), qryDetail(CreateQuery()) {
  setObjectName(name);
  setWindowTitle(title);
  lblSaleDate = new QLabel(QStringLiteral("* 발생일자"));
  AddSearchControl(lblSaleDate);
  AddSearchDates(this, med_sale_date_from, "med_sale_date_from", med_sale_date_to, "med_sale_date_to");
  for (TwMaskEdit* date : {med_sale_date_from, med_sale_date_to}) {
    date->setText(firstDate);
    BindEdit(date);
  }
  med_sale_date_from->setColor(QColor(0xFF, 0xFF, 0xCC));
  for (QWidget* hidden : std::initializer_list<QWidget*>{bbtPrint, bbtPreview}) hidden->hide();
  // The shortcuts belong to actions of their own, so hiding the buttons would not silence the
  // keys.
  for (QAction* key : {popHotkeyPrint, popHotkeyPreview}) key->setShortcut(QKeySequence());

  AddCardListColumns(rgrGrid, summary.data(), static_cast<int>(summary.size()));
  RealGrid1 = NewCardList("RealGrid1", ownList.data(), static_cast<int>(ownList.size()));
  RealGrid2 = NewCardList("RealGrid2", networkList.data(), static_cast<int>(networkList.size()));
  // Has no parent until PlaceLists adds it to the layout of panInfo, which then owns it.
  panEachMenu = new CardMatchPanel;

  // The pointer names a pure virtual method, so a click reaches the derived form's override.
  BindClick(panEachMenu->bbt_Menu_Save, &TCardReconcile::bbt_Menu_SaveClick);
  BindClick(panEachMenu->bbt_Menu_Cancel, &TCardReconcile::bbt_Menu_CancelClick);
  connect(rgrGrid, &Grid::rowChanged, this, [this] {
    if (!searching_) Handle([this] { rgrGridRowChange(); });
  });
  for (Grid* list : {RealGrid1, RealGrid2})
    connect(list->view(), &QAbstractItemView::doubleClicked, this,
            [this, list] { Handle([this, list] { RealGrid1DblClick(list); }); });
}

void TCardReconcile::PlaceLists(QWidget* filter, int leftWidth, int rightWidth) {
  auto* right = new QVBoxLayout(panInfo);
  right->setContentsMargins(2, 0, 0, 0);
  right->addWidget(panEachMenu);
  right->addWidget(RealGrid1, 1);
  if (filter) right->addWidget(filter);
  right->addWidget(RealGrid2, 1);
  panInfo->show();
  splSplitter->setSizes({leftWidth, rightWidth});
}

void TCardReconcile::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS020::edtKeyDown(sender, key, shift);
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  if (sender == med_sale_date_from) {
    // Enter overwrites the end date with the start date, giving a one-day period; a longer one
    // needs the end date typed afterwards.
    med_sale_date_to->setText(med_sale_date_from->Text());
    med_sale_date_to->setFocus();
    key = 0;
  } else if (sender == med_sale_date_to) {
    bbtSearch->setFocus();
    key = 0;
  }
}

bool TCardReconcile::SearchSummary(const char* sql, Columns summary, int countColumn, int firstSum, int sumCount) {
  if (!CheckSalePeriod(lblSaleDate, med_sale_date_from, med_sale_date_to)) return false;
  TfrmZZS020::bbtSearchClick();
  searching_ = true;
  QList<qint64> sums(sumCount, 0);
  {
    // The footers are written however the walk ends.
    const auto footers = qScopeGuard([&] {
      // Cleared in the guard because an exception from open would otherwise leave row changes
      // ignored from then on.
      searching_ = false;
      rgrGrid->setFooterText(countColumn, QString::number(cdsQuery.rowCount()));
      for (int c = 0; c < sumCount; ++c)
        rgrGrid->setFooterText(firstSum + c, zelu::grid::formatInteger(sums[c], QStringLiteral("#,##0")));
    });
    qryQuery.prepare(QString::fromUtf8(sql));
    qryQuery.bind(QStringLiteral("F"), med_sale_date_from->Text());
    qryQuery.bind(QStringLiteral("T"), med_sale_date_to->Text());
    RememberSearch(qryQuery);  // the right-hand lists read this period, whatever the fields hold later
    cdsQuery.open(qryQuery);
    // Column firstSum + c supplies both the field and the footer: with firstSum 3 and sumCount 2,
    // columns 3 and 4 add up in sums[0] and sums[1]. firstSum + sumCount must not exceed
    // summary.size().
    for (int r = 0; r < cdsQuery.rowCount(); ++r)
      for (int c = 0; c < sumCount; ++c) sums[c] += cdsQuery.int64(r, QString::fromLatin1(summary[firstSum + c].field));
  }
  if (cdsQuery.isEmpty()) {
    ShowInfoMessage(NoRowsFoundText);
    med_sale_date_from->setFocus();
    RealGrid1->clearRows();
    return false;
  }
  rgrGrid->setFocus();
  GetGridDetail();
  return true;
}

bool TCardReconcile::SavePanel() {
  if (!ShowQuestionMessage(QStringLiteral("저장 하시겠습니까?"))) return false;
  SetMessage(QString());
  QString failure;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The block ends before the outcome is shown, so the wait cursor is gone by the time an error
    // message opens.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    failure = panEachMenu->Save(FormConnection(), LoginEmpNo, LocalIP);
  }
  if (failure.isEmpty())
    SetMessage(QStringLiteral("자료를 저장했습니다."));
  else
    ShowErrorMessage(failure);
  // True after a failed save as well: it tells the caller that the user confirmed, not that the
  // data was stored.
  return true;
}

void TCardReconcile::bbt_Menu_CancelClick() { panEachMenu->showMode(CardMatchPanel::Mode::Hidden); }

void TCardReconcile::bbtExcelClick() {
  TfrmZZS020::bbtExcelClick();
  ExcelAutomationExport(RealGrid1, windowTitle());
}
