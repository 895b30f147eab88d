/*
 * Loads query rows into an editable grid, records the user's changes and writes them through a
 * stored procedure. A search numbers the loaded rows in a hidden id column; posting, deleting or
 * block-copying a row then updates its record in ChangeGrid, found by that id and not by its
 * position, which sorting can change. Saving passes the records to SaveRows inside a transaction
 * and clears them after the commit, while cancelling drops rows and records together. Nothing can
 * be recorded before the first search, which adds the id column.
 */
#include "shell/zzi090.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTextEdit>
#include <QVBoxLayout>
#include <utility>

#include "platform/db/connection.h"
#include "platform/grid/twformat.h"
#include "platform/grid/twmaskedit.h"
#include "shell/panelinput.h"
#include "shell/keyboard.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

using zelu::grid::DataType;
using zelu::grid::SortMark;
using zelu::grid::TEditStatus;

namespace {
const QColor kEnterColor(0xFF, 0xFF, 0xCC);     // light yellow of the field being edited
const QColor kReadOnlyColumn(0xEC, 0xEC, 0xEC);  // cells the user cannot change

QToolButton* zzi090NavigationButton(const QString& name, const QString& arrow, const QString& hint) {
  auto* b = new QToolButton;
  b->setObjectName(name);
  b->setText(arrow);
  b->setToolTip(hint);
  b->setAutoRaise(true);
  b->setFixedSize(25, 25);
  return b;
}

QPushButton* barButton(const QString& name, const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setFixedSize(80, 25);
  return b;
}

// The controls whose colour follows the focus on this form.
bool isInputControl(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}
}  // namespace

// The grid's signals reach virtual handlers through lambdas, so a derived screen overrides a
// handler without connecting again. prcProc uses the form's connection, on which the save opens
// its transaction.
TfrmZZI090::TfrmZZI090(QWidget* parent)
    : TfrmZZI010(parent), qryTemp(CreateQuery()), prcProc(FormConnection()) {
  setObjectName(QStringLiteral("frmZZI090"));
  bbtClose->setText(QStringLiteral("Close(F12)"));
  bbtSave->setText(QStringLiteral("Save(F2)"));
  bbtCancel->setText(QStringLiteral("Cancel(F8)"));
  bbtSearch->setText(QStringLiteral("Search(F3)"));

  sbtFirst = zzi090NavigationButton(QStringLiteral("sbtFirst"), QStringLiteral("|◀"), QStringLiteral("처음 자료"));
  sbtPrior = zzi090NavigationButton(QStringLiteral("sbtPrior"), QStringLiteral("◀"), QStringLiteral("앞 자료"));
  sbtNext = zzi090NavigationButton(QStringLiteral("sbtNext"), QStringLiteral("▶"), QStringLiteral("다음 자료"));
  sbtLast = zzi090NavigationButton(QStringLiteral("sbtLast"), QStringLiteral("▶|"), QStringLiteral("마지막 자료"));
  for (QToolButton* b : {sbtFirst, sbtPrior, sbtNext, sbtLast}) AddButton(b, true);
  bbtAdd = barButton(QStringLiteral("bbtAdd"), QStringLiteral("New(F4)"), panButtons);
  buttonRow()->insertWidget(buttonRow()->indexOf(bbtSave), bbtAdd);
  bbtDelete = barButton(QStringLiteral("bbtDelete"), QStringLiteral("Delete(F9)"), panButtons);
  buttonRow()->insertWidget(buttonRow()->indexOf(bbtSave), bbtDelete);

  auto* mainLayout = new QVBoxLayout(panMain);
  mainLayout->setContentsMargins(0, 0, 0, 0);
  mainLayout->setSpacing(0);
  panMaster = new QFrame(panMain);
  panMaster->setObjectName(QStringLiteral("panMaster"));
  panMaster->setFixedHeight(1);
  panMaster->hide();
  mainLayout->addWidget(panMaster);
  Panel1 = new QFrame(panMain);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  mainLayout->addWidget(Panel1, 1);
  panel1Layout_ = new QVBoxLayout(Panel1);
  panel1Layout_->setContentsMargins(0, 0, 0, 0);
  panel1Layout_->setSpacing(0);

  rgrGrid = new zelu::grid::Grid(Panel1);
  rgrGrid->setObjectName(QStringLiteral("rgrGrid"));
  rgrGrid->setEditable(true);
  rgrGrid->setEnterMovesToNextCell(true);
  rgrGrid->setSkipReadOnly(true);
  rgrGrid->setHeaderHeight(30);
  rgrGrid->setDefaultRowHeight(25);
  const QPalette pal = QApplication::palette();
  BlockBackColor = pal.color(QPalette::Highlight);
  BlockFontColor = pal.color(QPalette::HighlightedText);
  rgrGrid->setSelectionColors(BlockBackColor, BlockFontColor);
  rgrGrid->setFooterVisible(false);
  panel1Layout_->addWidget(rgrGrid, 1);

  connect(rgrGrid, &zelu::grid::Grid::titleClick, this, [this](int col) { Handle([&] { GridColumnTitleClick(col); }); });
  connect(rgrGrid, &zelu::grid::Grid::afterCalcFooters, this, [this] { Handle([&] { rgrGridAfterCalcFooters(); }); });
  connect(rgrGrid, &zelu::grid::Grid::rowPosted, this, [this](int row) { Handle([&] { GridAfterPost(row); }); });
  // The answer goes back through the pointer. If RunHandler returns false, the delete is refused,
  // since the handler may not have got as far as recording it.
  connect(rgrGrid, &zelu::grid::Grid::beforeDelete, this, [this](int row, bool* allow) {
    if (!RunHandler([&] { GridBeforeDelete(row, *allow); })) *allow = false;
  });
  connect(rgrGrid, &zelu::grid::Grid::beforeInsert, this, [this](bool* allow) {
    if (!RunHandler([&] { GridBeforeInsert(*allow); })) *allow = false;
  });
  connect(rgrGrid, &zelu::grid::Grid::valueChanged, this,
          [this](int row, int col) { Handle([&] { rgrGridValueChanged(row, col); }); });
  rgrGrid->setCellStyler([this](int row, int col, zelu::grid::CellStyle& style) { GridDrawCell(row, col, style); });
  rgrGrid->view()->installEventFilter(this);

  BindClick(bbtAdd, &TfrmZZI090::bbtAddClick);
  BindClick(bbtDelete, &TfrmZZI090::bbtDeleteClick);
  popHotkeyAdd = AddHotkey(QStringLiteral("popHotkeyAdd"), QStringLiteral("신규"), Qt::Key_F4, [this] { bbtAddClick(); });
  popHotkeyDelete =
      AddHotkey(QStringLiteral("popHotkeyDelete"), QStringLiteral("삭제"), Qt::Key_F9, [this] { bbtDeleteClick(); });
}

// rgrGrid is a child widget, destroyed by the QWidget base after this class's part is gone. The
// event filter and the styler lead back into this object, so they are detached while it is still
// whole.
TfrmZZI090::~TfrmZZI090() {
  rgrGrid->view()->removeEventFilter(this);
  rgrGrid->setCellStyler({});
}

void TfrmZZI090::FormCreate() {
  TfrmZZI010::FormCreate();
  BlockAnchorRow = BlockAnchorCol = BlockEndRow = BlockEndCol = -1;
  RowSerial = 0;
}

// ---------------------------------------------------------------- input fields

void TfrmZZI090::edtEnter(QWidget* sender) {
  TfrmZZI010::edtEnter(sender);
  if (isInputControl(sender)) TwSetBackground(sender, kEnterColor);
}

void TfrmZZI090::edtExit(QWidget* sender) {
  TfrmZZI010::edtExit(sender);
  if (isInputControl(sender)) TwSetBackground(sender, clWindow);
}

void TfrmZZI090::edtKeyPress(QWidget* sender, QChar& key) {
  TfrmZZI010::edtKeyPress(sender, key);
  if (key == '\r') {
    key = QChar();
    if (QWidget* next = NextOnEnterRoad(this, sender)) next->setFocus(Qt::TabFocusReason);
    return;
  }
  if (qobject_cast<TwMaskEdit*>(sender)) {
    // Backspace, tab and escape are listed because they arrive here as characters too and would
    // otherwise be swallowed. The character after the escape code must not be a hex digit, which
    // would be read as part of that code.
    static const QString accepted = QStringLiteral("\b\t\x1b-.0123456789");
    if (!accepted.contains(key)) key = QChar();
  }
}

void TfrmZZI090::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZI010::edtKeyDown(sender, key, shift);
  if (key != Qt::Key_F1) return;
  // Cuts the three-letter prefix: edtHead gives Head, so sbtHead is tried first, then bbtHead.
  // click() does nothing on a disabled button, so F1 cannot get round the current mode.
  const QString rest = sender->objectName().mid(3);
  if (rest.isEmpty()) return;
  auto* button = findChild<QAbstractButton*>(QStringLiteral("sbt") + rest);
  if (!button) button = findChild<QAbstractButton*>(QStringLiteral("bbt") + rest);
  if (button) button->click();
}

// ---------------------------------------------------------------- search

void TfrmZZI090::PrepareChangeGrid() {
  FieldNames = qryQuery.fieldNames();
  const int designed = rgrGrid->columnCount();
  for (int c = 0; c < designed; ++c)
    if (rgrGrid->column(c).isReadOnly()) rgrGrid->column(c).setColor(kReadOnlyColumn);
  rowIdColumn_ = designed;
  rgrGrid->addColumn(QStringLiteral("ROWID"), QStringLiteral("RowID"), 0).setType(DataType::Float).setVisible(false);
  QStringList titles;
  for (int c = 0; c < rgrGrid->columnCount(); ++c)
    titles << (c < designed && c < FieldNames.size() ? QStringLiteral("A") + FieldNames[c] : QString());
  ChangeGrid.setColumns(titles);
}

void TfrmZZI090::bbtSearchClick() {
  TfrmZZI010::bbtSearchClick();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Runs however the search is left, early exits included. Guards unwind in reverse order, so the
  // dataset's controls are enabled again before the footers are recalculated here.
  const auto finish = qScopeGuard([this] {
    rgrGrid->setFocus(Qt::OtherFocusReason);
    rgrGrid->recalcFooters();
    if (rgrGrid->rowCount() == 0) SetMessage(QStringLiteral("조회할 내용이 없습니다."));
    QApplication::restoreOverrideCursor();
    DataChanged = false;
  });
  if (qryQuery.sql().trimmed().isEmpty()) {
    ShowErrorMessage(QStringLiteral("qryQuery의 쿼리문이 없습니다."));
    Abort();
  }
  // A cell still being edited is recorded before the rows are replaced.
  if (rowIdColumn_ >= 0 && !rgrGrid->post()) Abort();
  qryQuery.close();
  // The rows go straight into the grid's dataset: no copy of every row kept in the driver.
  qryQuery.raw().setForwardOnly(true);
  qryQuery.execOrThrow();
  // Sits between running the query and loading the rows: it needs the field names of the query,
  // and the loop below needs the id column it adds.
  if (FieldNames.isEmpty()) PrepareChangeGrid();
  // Every field by position; the rows come in as updated rows with a new row id each.
  zelu::grid::Dataset* ds = rgrGrid->dataset();
  ds->disableControls();
  const auto enable = qScopeGuard([ds] { ds->enableControls(); });
  ds->openByPosition(qryQuery.raw());
  const int idField = rgrGrid->column(rowIdColumn_).fieldIndex();
  // Three loaded rows get the ids 1, 2 and 3, and a row added next gets 4. A further search
  // without a cancel goes on counting, so its rows do not share an id with a record still pending.
  for (int r = 0; r < ds->rowCount(); ++r) {
    ds->setValueAsRead(r, idField, ++RowSerial);  // the screen's own id: no edit of the row
    ds->setRowStatus(r, TEditStatus::Updated);
  }
  qryQuery.close();
}

// ---------------------------------------------------------------- recording changes

QStringList TfrmZZI090::RowCells(int row) const {
  QStringList cells;
  for (int c = 0; c < rgrGrid->columnCount(); ++c) cells << rgrGrid->cell(row, c);
  return cells;
}

// An empty result means the row has no read values, which is different from a row read with empty
// fields. The order is that of RowCells.
std::optional<QStringList> TfrmZZI090::RowReadCells(int row) const {
  if (!rgrGrid->dataset()->hasReadValues(row)) return std::nullopt;
  QStringList cells;
  for (int c = 0; c < rgrGrid->columnCount(); ++c) cells << rgrGrid->readCell(row, c);
  return cells;
}

// A record's position in ChangeGrid is not the row's position in the grid, hence the search by id.
// The ids are counted whole numbers, which a double holds exactly, so == is enough.
int TfrmZZI090::RowWithId(double id) const {
  for (int r = 0; r < rgrGrid->rowCount(); ++r)
    if (rgrGrid->cell(r, rowIdColumn_).toDouble() == id) return r;
  return -1;
}

// The column test comes first, so that cell() is not asked for column -1 before the first search.
// An empty id marks an added row that has not been recorded yet.
bool TfrmZZI090::RowHasId(int row) const {
  return rowIdColumn_ >= 0 && !rgrGrid->cell(row, rowIdColumn_).isEmpty();
}

// Keeps one record per row. A row already recorded is overwritten with its present cells, a loaded
// row changed for the first time is appended with its read values, and an added row first gets an
// id. After loading three rows, a new row is posted as id 4; posting it again finds 4 and replaces
// that record.
void TfrmZZI090::GridAfterPost(int row) {
  if (rowIdColumn_ < 0 || row < 0 || row >= rgrGrid->rowCount()) return;
  // A row whose personal fields were not read in clear is not recorded (the save then refuses).
  if (!rgrGrid->dataset()->writable(row)) return;
  if (RowHasId(row)) {
    const int found = ChangeGrid.findNumber(rowIdColumn_, rgrGrid->cell(row, rowIdColumn_).toDouble());
    if (found >= 0) {
      ChangeGrid.setRow(found, RowCells(row), rgrGrid->rowStatus(row));
      return;
    }
  } else {
    bool anyValue = false;
    for (int c = 0; c < rgrGrid->columnCount() && !anyValue; ++c) anyValue = !rgrGrid->cell(row, c).isEmpty();
    if (!anyValue) {
      rgrGrid->deleteRow(row);  // a new row left empty is dropped, not recorded
      return;
    }
    // Must come before RowCells copies the row, or the record would lack the id by which later
    // posts and deletes find it.
    rgrGrid->setCell(row, rowIdColumn_, ++RowSerial);
  }
  ChangeGrid.appendRow(RowCells(row), rgrGrid->rowStatus(row), RowReadCells(row));
}

// Needs the row still in the grid, as its cells are copied into the record. A row without an id
// was not recorded, so there is nothing to undo or send.
void TfrmZZI090::GridBeforeDelete(int row, bool& /*allow*/) {
  if (!RowHasId(row)) return;
  const int found = ChangeGrid.findNumber(rowIdColumn_, rgrGrid->cell(row, rowIdColumn_).toDouble());
  if (rgrGrid->rowStatus(row) != TEditStatus::Inserted) {
    // A pending change of the row becomes its delete: the delete is checked against what was
    // read, which a change written first would no longer match.
    if (found >= 0)
      ChangeGrid.setRow(found, RowCells(row), TEditStatus::Deleted);
    else
      ChangeGrid.appendRow(RowCells(row), TEditStatus::Deleted, RowReadCells(row));
    DataChanged = true;
    return;
  }
  // A row added since the last save goes with its pending insert: nothing is sent for it.
  if (found >= 0) ChangeGrid.removeRow(found);
}

void TfrmZZI090::rgrGridValueChanged(int /*row*/, int /*col*/) { DataChanged = true; }

// ---------------------------------------------------------------- add, delete, save, cancel

void TfrmZZI090::bbtAddClick() {
  Guard(bbtAdd);
  // isVisibleTo looks at the grid and the panels around it, not at whether the form is showing. A
  // screen that hides its grid gets no new row.
  if (!rgrGrid->isVisibleTo(this)) return;
  rgrGrid->setFocus(Qt::OtherFocusReason);
  rgrGrid->appendRow();
}

void TfrmZZI090::bbtDeleteClick() {
  Guard(bbtDelete);
  if (rgrGrid->rowCount() == 0 || !ShowQuestionMessage(QStringLiteral("현재 자료를 삭제하시겠습니까?"))) return;
  rgrGrid->setFocus(Qt::OtherFocusReason);
  rgrGrid->deleteRow(rgrGrid->currentRow());
}

// Posting comes first, because a cell still being edited may be the only change and DataChanged is
// tested after it. Each Abort must leave the method, as the later steps rely on the earlier
// checks.
void TfrmZZI090::bbtSaveClick() {
  TfrmZZI010::bbtSaveClick();
  if (!rgrGrid->post()) Abort();  // the grid has shown which required cell is empty
  if (!PersonalEditsAccepted(*rgrGrid->dataset())) Abort();
  if (!DataChanged) {
    ShowErrorMessage(QStringLiteral("변경된 데이타가 존재하지 않습니다."));
    Abort();
  }
  if (!ShowQuestionMessage(QStringLiteral("저장 하시겠습니까?"))) Abort();
  if (!ConnectDB()) Abort();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  const auto failed = [](const QString& text) {
    ShowErrorMessage(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r") + text);
  };
  // Entries of a save that failed are still here, since they are taken out after a commit. Left
  // in, they would be applied by the next save.
  givenBack_.clear();
  try {
    zelu::db::DbTransaction tx(prcProc.connection());
    SaveChanges();
    tx.commit();
  } catch (const zelu::db::DbError& e) {
    failed(e.message());
    throw;
  } catch (const std::exception& e) {
    failed(QString::fromUtf8(e.what()));
    throw;
  }
  // A new row takes what its procedure gave it (its number), so that it is saved again as
  // the stored row. Only a committed save forgets what it wrote; a failed one leaves every
  // row pending.
  for (const GivenBack& g : std::exchange(givenBack_, {}))
    if (const int row = RowWithId(g.rowId); row >= 0) rgrGrid->setCell(row, g.column, g.value);
  // Follows the loop above so that the values given back are merged too. DataChanged is reset
  // last, as setting those cells can raise it again through the grid's valueChanged.
  rgrGrid->dataset()->mergeChanges();
  ChangeGrid.clearRows();
  SetMessage(QStringLiteral("자료를 저장했습니다."));
  DataChanged = false;
}

void TfrmZZI090::SaveChanges() { SaveRows(rgrGrid, ChangeGrid, prcProc); }

void TfrmZZI090::SaveRows(zelu::grid::Grid* grid, TChangeGrid& changes, zelu::db::StoredProc& proc) {
  const zelu::db::ProcAudit audit{LoginEmpNo, LocalIP, false};
  const auto execute = [&] {
    if (grid == rgrGrid) ExecSaveProc();
  };
  // The last callback keeps what the procedure gave back for an inserted row, together with the
  // row's id, until bbtSaveClick has committed. It passes over other grids because their rows do
  // not carry rgrGrid's ids.
  WriteChanges(proc, changes, {}, audit, execute, [&](int r) {
    if (grid != rgrGrid || changes.rowStatus(r) != TEditStatus::Inserted) return;
    const double id = changes.cell(r, rowIdColumn_).toDouble();
    for (const auto& [column, value] : changes.valuesGivenBack(r, proc.params())) givenBack_.push_back({id, column, value});
  });
}

void TfrmZZI090::ExecSaveProc() { prcProc.exec(); }

// Answering no keeps edit mode and all changes. Otherwise rows and records go together, since a
// record left behind would be written by the next save. RowSerial can then start at 0 again, with
// no old id remaining.
void TfrmZZI090::bbtCancelClick() {
  Guard(bbtCancel);
  if (DataChanged && !ShowQuestionMessage(QStringLiteral("변경된 자료가 있습니다. 정말 취소하시겠습니까?"))) return;
  TfrmZZI010::bbtCancelClick();
  ClearSortMarks(-1, rgrGrid);
  ChangeGrid.clearRows();
  rgrGrid->clearRows();
  rgrGrid->recalcFooters();
  RowSerial = 0;
  DataChanged = false;
}

// ---------------------------------------------------------------- sorting and footers

void TfrmZZI090::ClearSortMarks(int index, zelu::grid::Grid* grid) {
  for (int c = 0; c < grid->columnCount(); ++c)
    if (c != index) grid->setSortMark(c, SortMark::None);
  if (index < 0) grid->dataset()->clearSort();
}

void TfrmZZI090::GridColumnTitleClick(int col) {
  // The row being edited is posted first: a sort must not drop its change.
  if (!rgrGrid->post()) return;
  // The clicked column keeps its mark, which decides the direction: the first click sorts
  // ascending, the second descending, the third ascending again.
  ClearSortMarks(col, rgrGrid);
  const bool descending = rgrGrid->sortMark(col) == SortMark::Ascending;
  rgrGrid->sortRows(col, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  rgrGrid->setSortMark(col, descending ? SortMark::Descending : SortMark::Ascending);
}

// Rewrites footers as whole numbers: 1234567 becomes 1,234,567. Commas are removed first because
// toLongLong rejects them, and text that does not parse, blank included, is shown as 0.
void TfrmZZI090::rgrGridAfterCalcFooters() {
  if (!rgrGrid->isFooterVisible()) return;
  for (int c : rgrGrid->visibleColumnsInDisplayOrder()) {
    if (rgrGrid->column(c).footer() == zelu::grid::FooterKind::None) continue;
    QString text = rgrGrid->footerText(c);
    text.remove(QLatin1Char(','));
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    rgrGrid->setFooterText(c, zelu::grid::formatInteger(ok ? value : 0, QStringLiteral("#,##0")));
  }
}

// ---------------------------------------------------------------- block copy

void TfrmZZI090::GridEnter() { TwSetBackground(rgrGrid->view(), clWindow); }

// Called before the view handles the key, so the current cell is the one the user starts from.
// Ctrl+Down anchors the block there and limits it to that column; Ctrl+Right leaves the end column
// open until the key is released.
void TfrmZZI090::GridKeyDown(int key, Qt::KeyboardModifiers shift) {
  if (key == Qt::Key_Down) SetMessage(QString());
  if (rgrGrid->rowCount() == 0 || shift != Qt::ControlModifier) return;
  if (key == Qt::Key_Down && BlockAnchorRow == -1) {
    BlockAnchorRow = rgrGrid->currentRow();
    BlockAnchorCol = BlockEndCol = rgrGrid->currentColumn();
  } else if (key == Qt::Key_Right && BlockAnchorCol == -1) {
    BlockAnchorRow = rgrGrid->currentRow();
    BlockAnchorCol = rgrGrid->currentColumn();
  }
  rgrGrid->view()->viewport()->update();
}

// Called after the cursor has moved. Starting at row 2, column 1 with Ctrl held, Right to column 2
// sets the end column; Down to row 3 then copies columns 1 and 2 of row 2 into it, and another
// Down fills row 4 from row 2. Releasing Ctrl ends the block.
void TfrmZZI090::GridKeyUp(int key, Qt::KeyboardModifiers shift) {
  if (key == Qt::Key_Control) {
    BlockAnchorRow = BlockAnchorCol = BlockEndRow = BlockEndCol = -1;
    rgrGrid->view()->viewport()->update();
    return;
  }
  if (rgrGrid->rowCount() == 0 || shift != Qt::ControlModifier) return;
  if (key == Qt::Key_Right) {
    BlockEndCol = rgrGrid->currentColumn();
  } else if (key == Qt::Key_Down && BlockAnchorRow >= 0 && BlockAnchorCol >= 0) {
    BlockEndRow = rgrGrid->currentRow();
    if (BlockEndRow >= 0 && RowHasId(BlockEndRow)) {
      const int last = BlockEndCol >= 0 ? BlockEndCol : rgrGrid->columnCount() - 1;
      // The end column can lie left of the anchor, say 2 against 3, so the bounds are ordered
      // first. The id column is skipped, or the target would take the anchor row's id and
      // overwrite its record.
      for (int c = std::min(BlockAnchorCol, last); c <= std::max(BlockAnchorCol, last); ++c) {
        const auto& column = rgrGrid->column(c);
        if (c == rowIdColumn_ || column.isReadOnly() || !column.isVisible()) continue;
        rgrGrid->setCell(BlockEndRow, c, rgrGrid->value(BlockAnchorRow, c));
      }
      // An added row must stay Inserted, or it would be recorded as a change to a stored row.
      // GridAfterPost copies cells and status, so it comes after both are set.
      if (rgrGrid->rowStatus(BlockEndRow) != TEditStatus::Inserted) rgrGrid->setRowStatus(BlockEndRow, TEditStatus::Updated);
      GridAfterPost(BlockEndRow);
      DataChanged = true;
    }
  }
  rgrGrid->view()->viewport()->update();
}

// An end of -1 stretches the highlight to the last column or row. After Ctrl+Down is pressed at
// row 2, column 1, that column is lit from row 2 to the bottom until the key is released.
void TfrmZZI090::GridDrawCell(int row, int col, zelu::grid::CellStyle& style) {
  if (BlockAnchorRow == -1 && BlockAnchorCol == -1) return;
  const int lastCol = BlockEndCol >= 0 ? BlockEndCol : rgrGrid->columnCount() - 1;
  const int lastRow = BlockEndRow >= 0 ? BlockEndRow : rgrGrid->rowCount() - 1;
  if (col >= BlockAnchorCol && col <= lastCol && row >= BlockAnchorRow && row <= lastRow) {
    style.background = BlockBackColor;
    style.foreground = BlockFontColor;
  }
}

bool TfrmZZI090::eventFilter(QObject* watched, QEvent* event) {
  if (watched == rgrGrid->view()) {
    switch (event->type()) {
      case QEvent::FocusIn: Handle([this] { GridEnter(); }); break;
      case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        Handle([&] { GridKeyDown(k->key(), k->modifiers()); });
        break;
      }
      case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(event);
        // A held key also sends repeated releases. Skipping them leaves one copy, made at the real
        // release into the row reached by then.
        if (!k->isAutoRepeat()) Handle([&] { GridKeyUp(k->key(), k->modifiers()); });
        break;
      }
      default: break;
    }
  }
  return TfrmZZI010::eventFilter(watched, event);
}
