/*
 * Builds a list screen on top of the search screen and exports its list as an .xls file. The
 * constructor lays out a splitter with the grid and a hidden side panel, and ties the buttons, the
 * hotkey and the right-click menu to virtual handlers that a derived screen can override. Grid,
 * navigation and export all work on the one dataset cdsQuery, so they do nothing useful until a
 * search has opened it. A search also refills the column menu, whose entries match the grid's
 * columns by position alone.
 */
#include "shell/zzs020.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/office/biffwriter.h"
#include "platform/office/desktop.h"
#include "shell/exportgrid.h"
#include "shell/zzc000.h"

using namespace zelu;

namespace {
QToolButton* zzs020NavigationButton(const QString& name, const QString& arrow, const QString& hint) {
  auto* b = new QToolButton;
  b->setObjectName(name);
  b->setText(arrow);
  b->setToolTip(hint);
  b->setAutoRaise(true);
  b->setFixedSize(25, 25);
  return b;
}

// Restores the normal cursor however the action ends.
struct WaitCursor {
  // Qt stacks override cursors, so this push needs exactly the one pop in the destructor.
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

TfrmZZS020::TfrmZZS020(QWidget* parent) : TfrmZZS010(parent) {
  setObjectName(QStringLiteral("frmZZS020"));

  sbtFirst = zzs020NavigationButton(QStringLiteral("sbtFirst"), QStringLiteral("|◀"), QStringLiteral("처음 자료"));
  sbtPrior = zzs020NavigationButton(QStringLiteral("sbtPrior"), QStringLiteral("◀"), QStringLiteral("앞 자료"));
  sbtNext = zzs020NavigationButton(QStringLiteral("sbtNext"), QStringLiteral("▶"), QStringLiteral("다음 자료"));
  sbtLast = zzs020NavigationButton(QStringLiteral("sbtLast"), QStringLiteral("▶|"), QStringLiteral("마지막 자료"));
  for (QToolButton* b : {sbtFirst, sbtPrior, sbtNext, sbtLast}) AddButton(b, true);
  bbtExcel = new QPushButton(QStringLiteral("Excel"));
  bbtExcel->setObjectName(QStringLiteral("bbtExcel"));
  bbtExcel->setFixedSize(80, 25);
  AddButton(bbtExcel);

  auto* layout = new QVBoxLayout(panMain);
  layout->setContentsMargins(0, 0, 0, 0);
  splSplitter = new QSplitter(Qt::Horizontal, panMain);
  splSplitter->setObjectName(QStringLiteral("splSplitter"));
  layout->addWidget(splSplitter);
  rgrGrid = new grid::Grid(splSplitter);
  rgrGrid->setObjectName(QStringLiteral("rgrGrid"));
  rgrGrid->setDataset(&cdsQuery);
  rgrGrid->setHeaderHeight(21);
  rgrGrid->setDefaultRowHeight(18);
  rgrGrid->view()->setFrameShape(QFrame::NoFrame);
  rgrGrid->setEnterMovesToNextCell(true);
  rgrGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  rgrGrid->view()->setContextMenuPolicy(Qt::NoContextMenu);  // the right click reaches the grid
  panInfo = new QFrame(splSplitter);
  panInfo->setObjectName(QStringLiteral("panInfo"));
  panInfo->hide();
  // Index 0 is the grid: it takes the extra width when the window grows, while panInfo keeps its
  // own once shown.
  splSplitter->setStretchFactor(0, 1);

  popGrid = new QMenu(this);
  popGrid->setObjectName(QStringLiteral("popGrid"));
  connect(rgrGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    bool open = false;
    // open starts false, so the menu stays shut unless the check runs to its end and allows it.
    // Before the first search the menu has no entries and is not shown either.
    Handle([&] { open = popGridPopup(); });
    if (open && !popGrid->isEmpty()) popGrid->popup(rgrGrid->mapToGlobal(pos));
  });

  BindClick(sbtFirst, &TfrmZZS020::sbtFirstClick);
  BindClick(sbtPrior, &TfrmZZS020::sbtPriorClick);
  BindClick(sbtNext, &TfrmZZS020::sbtNextClick);
  BindClick(sbtLast, &TfrmZZS020::sbtLastClick);
  BindClick(bbtExcel, &TfrmZZS020::bbtExcelClick);
  popHotkeyExcel = AddHotkey(QStringLiteral("popHotkeyExcel"), QStringLiteral("Excel"),
                             QKeySequence(Qt::CTRL | Qt::Key_F11), [this] { bbtExcelClick(); });
}

void TfrmZZS020::bbtSearchClick() {
  TfrmZZS010::bbtSearchClick();
  RebuildColumnPopup();
}

void TfrmZZS020::RebuildColumnPopup() {
  // clear() also deletes the old entries, and their connections go with them. Add nothing else to
  // this menu: entry c must stand for column c, because popGridClick finds the column by the
  // entry's position.
  popGrid->clear();
  for (int c = 0; c < rgrGrid->columnCount(); ++c) {
    QAction* entry = popGrid->addAction(rgrGrid->column(c).title());
    entry->setCheckable(true);
    entry->setChecked(rgrGrid->column(c).isVisible());
    // triggered fires on a user's choice, not on setChecked, so filling the menu never changes a
    // column.
    connect(entry, &QAction::triggered, this, [this, entry] { Handle([&] { popGridClick(entry); }); });
  }
}

bool TfrmZZS020::popGridPopup() { return !rgrGrid->groupMode(); }

void TfrmZZS020::popGridClick(QAction* entry) {
  // The entry has toggled its own check mark; the column at its position follows it.
  const int c = static_cast<int>(popGrid->actions().indexOf(entry));
  // indexOf gives -1 for an entry no longer in the menu; the upper bound covers a grid that has
  // fewer columns than when the menu was filled.
  if (c >= 0 && c < rgrGrid->columnCount()) rgrGrid->column(c).setVisible(entry->isChecked());
}

void TfrmZZS020::sbtFirstClick() {
  if (cdsQuery.isOpen()) cdsQuery.first();
}
void TfrmZZS020::sbtPriorClick() {
  if (cdsQuery.isOpen()) cdsQuery.prior();
}
void TfrmZZS020::sbtNextClick() {
  if (cdsQuery.isOpen()) cdsQuery.next();
}
void TfrmZZS020::sbtLastClick() {
  if (cdsQuery.isOpen()) cdsQuery.last();
}

void TfrmZZS020::bbtExcelClick() {
  Guard(bbtExcel);
  WaitCursor wait;
  // Empty covers a cancelled dialog, a refusal and a failed write alike; SaveToExcel has dealt
  // with any message, so only a finished file leads to the question.
  const QString file = SaveToExcel();
  if (file.isEmpty()) return;
  if (ShowQuestionMessage(QStringLiteral("저장한 파일(") + QFileInfo(file).fileName() + QStringLiteral(")을 Excel로 불러올까요?")))
    office::openDocument(file);
}

QString TfrmZZS020::SaveToExcel() {
  if (!cdsQuery.isOpen()) {
    SetMessage(QStringLiteral("조회 결과가 없습니다. 조회를 먼저 하십시오."));
    return {};
  }
  const auto chosen = office::askSaveFileName(this, stbMessage->panelText(0), QStringLiteral("Excel 파일(*.xls)"));
  if (!chosen) {
    SetMessage(QStringLiteral("저장할 파일 이름을 지정하지 않았습니다."));
    return {};
  }
  // The extension is settled before the existence check, so the overwrite question is about the
  // very file that will be written.
  const QString fileName = office::withXlsExtension(*chosen);
  if (QFile::exists(fileName) && !ShowQuestionMessage(QStringLiteral("이미 존재하는 파일입니다.\r새 내용으로 덮어쓸까요?")))
    return {};
  const QList<int> columns = rgrGrid->visibleColumnsInDisplayOrder();
  // Columns count from 0, so kMaxColumn + 1 of them fit. Checking before the writer opens the file
  // leaves an existing one untouched when the list is too large.
  if (cdsQuery.rowCount() > kMaxExportRows || columns.size() > office::BiffWriter::kMaxColumn + 1) {
    ShowErrorMessage(ExportRowLimitMessage());
    return {};
  }

  office::BiffWriter out;
  if (out.open(fileName)) {
    // Sheet layout: title in row 0, row 1 blank, headings in row 2, and record k in row k + 3, so
    // the first record lands in row 3.
    out.label(0, 0, windowTitle());
    for (int i = 0; i < columns.size(); ++i) out.label(2, i, rgrGrid->column(columns[i]).title());
    // The rows are read by number: the current record, and with it the grid, stays where it
    // was while the file is written.
    cdsQuery.disableControls();
    cdsQuery.decodeAll();  // personal values in clear in one batch
    // Both lists run parallel to columns, so the field lookup happens once per column instead of
    // once per cell. A column with a negative field index counts as not right-aligned and is
    // written as text.
    std::vector<int> fields;
    std::vector<bool> rightAligned;
    for (int c : columns) {
      const int f = cdsQuery.fieldIndex(rgrGrid->column(c).fieldName());
      fields.push_back(f);
      rightAligned.push_back(f >= 0 && (cdsQuery.field(f).alignment & Qt::AlignRight));
    }
    for (int k = 0; k < cdsQuery.rowCount(); ++k) {
      for (int i = 0; i < columns.size(); ++i) {
        // In a right-aligned field "-5000" becomes the number -5000 and an empty text becomes 0,
        // while "12.5" stays text. A code such as "0101" in a left-aligned field stays text and
        // keeps its leading zero.
        const QString text = cdsQuery.text(k, fields[static_cast<size_t>(i)]);
        // Digits only (a leading "-" allowed, empty too) in a right-aligned field: a number.
        if (rightAligned[static_cast<size_t>(i)] && text == ExtractDigits(text))
          out.number(k + 3, i, text.toDouble());
        else
          out.label(k + 3, i, text);
      }
    }
    cdsQuery.enableControls();
  }
  // The result of open() is not reported above; this is the one place where a failed export shows
  // its message.
  if (!out.finish()) {
    ShowErrorMessage(QStringLiteral("Excel 파일로 저장할 수 없습니다."));
    return {};
  }
  return fileName;
}
