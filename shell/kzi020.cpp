/*
 * Edits database rows in a grid and, side by side, in a panel of fields bound to the grid's
 * columns. A search fills the grid and gives ChangeGrid the query's fields; moving to a row loads
 * the panel, and leaving a field writes it back. Edits and deletes of loaded rows gather in
 * ChangeGrid, while added rows stay in the grid until bbtSaveClick copies them and writes
 * everything in one transaction. loadingPanel_ stops the panel from being written back while code
 * changes it, and skipping_ stops cell moves from answering themselves. typed_ tells real input
 * from rows that were merely added.
 */
#include "shell/kzi020.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "platform/db/connection.h"
#include "platform/grid/twcombo.h"
#include "platform/grid/twformat.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumedit.h"
#include "platform/grid/twnumlabel.h"
#include "shell/norowsfound.h"
#include "shell/panelinput.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

using zelu::grid::GridColumn;
using zelu::grid::TEditStatus;

namespace {

// Labels show a cell but take no input: they are left out of the read-only handling, and a changed
// label alone records no change of the row.
bool isLabel(const QWidget* w) { return qobject_cast<const TwLabel*>(w) || qobject_cast<const TwNumLabel*>(w); }

bool isBindable(const QWidget* w) {
  return isLabel(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const TwCombo*>(w) ||
         qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// The value a bound field holds, as its cell stores it (a pick-list text as its stored value).
QString fieldValue(const QWidget* w, const GridColumn& col) {
  QString shown;
  // The number and mask fields are asked before the plain line edit, so that their value is taken
  // and not the formatted text they show.
  if (auto* n = qobject_cast<const TwNumEdit*>(w)) return QString::number(n->Value());
  if (auto* nl = qobject_cast<const TwNumLabel*>(w)) return QString::number(nl->Value());
  if (auto* m = qobject_cast<const TwMaskEdit*>(w)) return m->Text();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) shown = e->text();
  else if (auto* c = qobject_cast<const TwCombo*>(w)) shown = c->currentIndex() < 0 ? QString() : c->itemText(c->currentIndex());
  else if (auto* t = qobject_cast<const QTextEdit*>(w)) shown = t->toPlainText();
  else if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) shown = p->toPlainText();
  else if (auto* l = qobject_cast<const TwLabel*>(w)) shown = l->text();
  // The screen shows the pick-list text while the cell holds the stored value, so the text is
  // turned back here; showCell does the reverse.
  return col.pickList().isEmpty() ? shown : col.pickStored(shown);
}

bool isNumberField(const QWidget* w) { return qobject_cast<const TwNumEdit*>(w) || qobject_cast<const TwNumLabel*>(w); }

// Shows a cell in a bound field.
void showCell(QWidget* w, const GridColumn& col, const QString& cell) {
  const QString shown = col.pickList().isEmpty() ? cell : col.pickDisplay(cell);
  // Number fields parse the raw cell, not the pick-list text.
  if (auto* n = qobject_cast<TwNumEdit*>(w)) n->setValue(zelu::grid::toInt64(cell));
  else if (auto* nl = qobject_cast<TwNumLabel*>(w)) nl->setValue(zelu::grid::toInt64(cell));
  else if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(shown);
  else if (auto* c = qobject_cast<TwCombo*>(w)) c->setText(shown);
  else if (auto* t = qobject_cast<QTextEdit*>(w)) t->setPlainText(shown);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setPlainText(shown);
  else if (auto* l = qobject_cast<TwLabel*>(w)) l->setText(shown);
}

// A bound field takes the read-only state of its column.
void followReadOnly(QWidget* w, bool readOnly, QWidget* form) {
  if (isLabel(w)) return;
  if (auto* c = qobject_cast<TwCombo*>(w)) {
    // A combo box has no read-only state, so it is disabled instead.
    c->setEnabled(!readOnly);
  } else {
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(readOnly);
    if (auto* t = qobject_cast<QTextEdit*>(w)) t->setReadOnly(readOnly);
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setReadOnly(readOnly);
    TwSetBackground(w, readOnly ? clBtnFace : clWindow);
  }
  // ClickFocus takes a read-only field out of the tab order, yet a click can still reach it, for
  // instance to copy its text.
  w->setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
  // A code field's lookup button is usable exactly when the field is.
  const bool textField = qobject_cast<QLineEdit*>(w) && !qobject_cast<TwNumEdit*>(w) && !qobject_cast<TwMaskEdit*>(w);
  // The button is found by name: for edtPayCode, mid(3) is "PayCode" and the button
  // sbtSearchPayCode.
  if (textField)
    if (auto* b = form->findChild<QToolButton*>(QStringLiteral("sbtSearch") + w->objectName().mid(3))) b->setEnabled(!readOnly);
}

}  // namespace

TfrmKZI020::TfrmKZI020(QWidget* parent) : TfrmKZI000(parent) {
  setObjectName(QStringLiteral("frmKZI020"));
  bbtAdd = new QPushButton(QStringLiteral("신규(F4)"), panButtons);
  bbtAdd->setObjectName(QStringLiteral("bbtAdd"));
  bbtAdd->setFixedSize(80, 25);
  // The position of bbtSave is looked up again for the second button because this insert shifts
  // it. The row then reads add, delete, save.
  buttonRow()->insertWidget(buttonRow()->indexOf(bbtSave), bbtAdd);
  bbtDelete = new QPushButton(QStringLiteral("삭제(F9)"), panButtons);
  bbtDelete->setObjectName(QStringLiteral("bbtDelete"));
  bbtDelete->setFixedSize(80, 25);
  buttonRow()->insertWidget(buttonRow()->indexOf(bbtSave), bbtDelete);

  mainLayout_ = new QVBoxLayout(panMain);
  mainLayout_->setContentsMargins(0, 0, 0, 0);
  mainLayout_->setSpacing(0);
  rgrGrid = new zelu::grid::Grid(panMain);
  rgrGrid->setObjectName(QStringLiteral("rgrGrid"));
  rgrGrid->setEditable(true);
  mainLayout_->addWidget(rgrGrid, 1);
  panData = new QFrame(panMain);
  panData->setObjectName(QStringLiteral("panData"));
  mainLayout_->addWidget(panData);

  using zelu::grid::Grid;
  connect(rgrGrid, &Grid::cellEnter, this, [this](int row, int col) { Handle([&] { rgrGridCellEnter(row, col); }); });
  connect(rgrGrid, &Grid::rowChanged, this, [this](int row, int) {
    Handle([&] {
      rgrGridRowEnter(row);
      rgrGridRowChange(row);
    });
  });
  connect(rgrGrid, &Grid::rowPosted, this, [this](int row) { Handle([&] { rgrGridAfterPost(row); }); });
  connect(rgrGrid, &Grid::rowExit, this, [this](int row, bool* allow) {
    // A check that fails with an error also holds the row; otherwise an unchecked row could be
    // left.
    if (!RunHandler([&] { rgrGridRowExit(row, *allow); })) *allow = false;
  });
  connect(rgrGrid, &Grid::valueChanged, this, [this](int row, int col) { Handle([&] { rgrGridValueChanged(row, col); }); });
  rgrGrid->view()->installEventFilter(this);

  BindClick(bbtAdd, &TfrmKZI020::bbtAddClick);
  BindClick(bbtDelete, &TfrmKZI020::bbtDeleteClick);
  popHotkeyAdd = AddHotkey(QStringLiteral("popHotkeyAdd"), QStringLiteral("신규"), Qt::Key_F4, [this] { bbtAddClick(); });
  popHotkeyDelete =
      AddHotkey(QStringLiteral("popHotkeyDelete"), QStringLiteral("삭제"), Qt::Key_F9, [this] { bbtDeleteClick(); });
}

// The view is a child widget and is destroyed later, by the QWidget destructor. Without this, its
// last events would still be filtered through a form that is already partly destroyed.
TfrmKZI020::~TfrmKZI020() { rgrGrid->view()->removeEventFilter(this); }

void TfrmKZI020::FormCreate() {
  TfrmKZI000::FormCreate();
  // Worked out once, so the columns and their read-only states must be set before this runs. When
  // it stays true, rgrGridCellEnter has no column to look for and returns at once.
  AllColumnsReadOnly = true;
  for (int c = 0; c < rgrGrid->columnCount(); ++c) AllColumnsReadOnly = AllColumnsReadOnly && rgrGrid->column(c).isReadOnly();
  TwSetBackground(rgrGrid->view(), clBtnFace);
}

// ---------------------------------------------------------------- the panel

bool TfrmKZI020::PanelUsable() const { return panData->isVisibleTo(this) && panData->isEnabled(); }

// The first field in tab order gets the focus; a hidden, disabled or empty panel leaves it to the
// grid.
void TfrmKZI020::FocusPanelOrGrid() {
  const QList<QWidget*> fields = TabOrderIn(panData);
  if (PanelUsable() && !fields.isEmpty())
    fields.first()->setFocus(Qt::OtherFocusReason);
  else
    rgrGrid->setFocus(Qt::OtherFocusReason);
}

// Pairs each control of the form with the column whose title equals the control's "Hint" property.
// The first matching column wins, and several controls may share one column. The pairs are looked
// up on every call, so changing a title or a hint changes the binding from then on.
QList<QPair<QWidget*, int>> TfrmKZI020::BoundControls() const {
  QList<QPair<QWidget*, int>> out;
  for (QWidget* w : findChildren<QWidget*>()) {
    const QString hint = w->property("Hint").toString();
    if (hint.isEmpty() || !isBindable(w)) continue;
    for (int c = 0; c < rgrGrid->columnCount(); ++c)
      if (rgrGrid->column(c).title() == hint) {
        out.append({w, c});
        break;
      }
  }
  return out;
}

void TfrmKZI020::LoadRowIntoPanel(int row) {
  // Until the load ends WritePanelToRow returns at once, so a half-filled panel cannot overwrite
  // the row.
  const QScopedValueRollback loading(loadingPanel_, true);
  // Clearing first removes values of the previous row from fields that no column fills.
  ClearPanelEdits(this, panData);
  for (const auto& [w, c] : BoundControls()) {
    const GridColumn& col = rgrGrid->column(c);
    showCell(w, col, rgrGrid->cell(row, c));
    if (FollowReadOnly) followReadOnly(w, col.isReadOnly(), this);
  }
}

// Returns true only if at least one cell really changed, which callers take as a sign of input.
// Nothing is written during a load, with an unusable panel or without a current row.
bool TfrmKZI020::WritePanelToRow() {
  if (loadingPanel_ || !PanelUsable()) return false;
  const int row = rgrGrid->currentRow();
  if (row < 0 || row >= rgrGrid->rowCount()) return false;
  bool written = false;
  for (const auto& [w, c] : BoundControls()) {
    const GridColumn& col = rgrGrid->column(c);
    const QString value = fieldValue(w, col);
    const QString cell = rgrGrid->cell(row, c);
    // A number field compares as a number: an empty cell and 0 are the same.
    const bool differs = isNumberField(w) ? zelu::grid::toInt64(cell) != value.toLongLong() : value != cell;
    if (!differs) continue;
    rgrGrid->setCell(row, c, value);
    written = true;
    // A copy is taken after each changed field. The first adds a row to ChangeGrid and the next
    // finds the same record and replaces it, so two changed fields still make one update. Added
    // rows wait for the save.
    if (!isLabel(w) && rgrGrid->rowStatus(row) != TEditStatus::Inserted) CopyRowToChanges(TEditStatus::Updated, row);
  }
  return written;
}

void TfrmKZI020::edtExit(QWidget* sender) {
  TfrmKZI000::edtExit(sender);
  if (WritePanelToRow()) typed_ = true;
}

void TfrmKZI020::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmKZI000::edtKeyDown(sender, key, shift);
  // A key the base has used is 0 by now. Escape leads from the panel to the grid, and
  // rgrGridKeyDown leads it back.
  if (key == Qt::Key_Escape && rgrGrid->isEnabled() && rgrGrid->isVisibleTo(this)) {
    key = 0;
    rgrGrid->setFocus(Qt::OtherFocusReason);
  }
}

// ---------------------------------------------------------------- grid events

void TfrmKZI020::rgrGridEnter() { TwSetBackground(rgrGrid->view(), clWindow); }
void TfrmKZI020::rgrGridExit() { TwSetBackground(rgrGrid->view(), clBtnFace); }

void TfrmKZI020::rgrGridKeyDown(int key, Qt::KeyboardModifiers /*shift*/) {
  switch (key) {
    case Qt::Key_Escape:
      if (PanelUsable()) FocusPanelOrGrid();
      break;
    // The direction is noted before the grid moves, so that rgrGridCellEnter can go on the same
    // way past a column it skips.
    case Qt::Key_Left: MoveBackward = true; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: MoveBackward = false; break;
    default: break;
  }
}

// Moves on from a column that takes no input to the nearest one that does, in the direction of the
// last key. A column counts as skipped when it is read-only or painted in clBtnFace.
void TfrmKZI020::rgrGridCellEnter(int row, int col) {
  if (AllColumnsReadOnly || skipping_ || row < 0 || col < 0) return;
  const auto skipped = [this](int c) {
    const GridColumn& column = rgrGrid->column(c);
    return column.isReadOnly() || column.color() == clBtnFace;
  };
  if (!skipped(col)) return;
  // One pass round the columns at most: a row with no column to enter keeps its cell.
  const QList<int> order = rgrGrid->visibleColumnsInDisplayOrder();
  const qsizetype n = order.size();
  const qsizetype at = std::max<qsizetype>(order.indexOf(col), 0);
  for (qsizetype step = 1; step < n; ++step) {
    // Backward steps are written as n - step to keep the index from going negative. With display
    // order 0, 2, 3, 5 and the cell in column 3, at is 2: forward tries (2 + 1) % 4 = 3, column 5;
    // backward tries (2 + 3) % 4 = 1, column 2.
    const int c = order[(at + (MoveBackward ? n - step : step)) % n];
    if (skipped(c)) continue;
    // A cellEnter raised by this move finds skipping_ set and returns, so the search does not
    // start again from inside itself.
    const QScopedValueRollback guard(skipping_, true);
    rgrGrid->setCurrentCell(row, c);
    return;
  }
}

void TfrmKZI020::rgrGridRowEnter(int row) {
  if (row >= 0 && row < rgrGrid->rowCount()) rgrGridCellEnter(row, rgrGrid->currentColumn());
}

void TfrmKZI020::rgrGridRowChange(int row) {
  if (row < 0 || row >= rgrGrid->rowCount()) return;
  rgrGridCellEnter(row, rgrGrid->currentColumn());
  // A row marked Inserted is not loaded; bbtAddClick empties the panel for it instead.
  if (PanelUsable() && rgrGrid->rowStatus(row) != TEditStatus::Inserted) LoadRowIntoPanel(row);
}

void TfrmKZI020::rgrGridAfterPost(int row) {
  // An added row is not copied here, since bbtSaveClick collects those.
  if (rgrGrid->rowStatus(row) == TEditStatus::Updated) CopyRowToChanges(TEditStatus::Updated, row);
}

void TfrmKZI020::rgrGridRowExit(int row, bool& allow) {
  if (row < 0 || row >= rgrGrid->rowCount()) return;
  // The current row is checked, and a refusal keeps the clerk on it. CheckRequired may instead
  // remove an added row that was left blank, and then the move goes ahead.
  if (!ValidateRow() || !CheckRequired()) {
    allow = false;
    rgrGrid->setFocus(Qt::OtherFocusReason);
  }
}

void TfrmKZI020::rgrGridValueChanged(int row, int /*col*/) {
  typed_ = true;
  // Only an unchanged row turns into an updated one. An added row must keep Inserted, or the save
  // would no longer collect it as new.
  if (rgrGrid->rowStatus(row) == TEditStatus::Unchanged) rgrGrid->setRowStatus(row, TEditStatus::Updated);
}

bool TfrmKZI020::eventFilter(QObject* watched, QEvent* event) {
  // The events are only watched, not taken: after its handler each one goes on to the base and
  // then to the view.
  if (watched == rgrGrid->view()) {
    switch (event->type()) {
      case QEvent::FocusIn: Handle([this] { rgrGridEnter(); }); break;
      case QEvent::FocusOut: Handle([this] { rgrGridExit(); }); break;
      case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        Handle([&] { rgrGridKeyDown(k->key(), k->modifiers()); });
        break;
      }
      default: break;
    }
  }
  return TfrmKZI000::eventFilter(watched, event);
}

// ---------------------------------------------------------------- rows

void TfrmKZI020::CopyRowToChanges(TEditStatus state, int row) {
  // A negative row stands for the current one.
  if (row < 0) row = rgrGrid->currentRow();
  if (row < 0 || row >= rgrGrid->rowCount()) return;
  // A row whose personal fields were not read in clear is not copied into a save (the save then
  // refuses); its delete needs none of them.
  if (state != TEditStatus::Deleted && !rgrGrid->dataset()->writable(row)) return;
  // Cells hold stored values already, pick-list columns included.
  QStringList cells;
  // Grid column c and change column c are the same query field, matched by position. Fields beyond
  // the grid's columns are copied as empty: with 12 fields and 10 columns the last two are blank.
  for (int c = 0; c < ChangeGrid.columnCount(); ++c) cells << (c < rgrGrid->columnCount() ? rgrGrid->cell(row, c) : QString());
  // A row is written once, as it is last: a later copy of a loaded row replaces the earlier
  // one (an edit, then its delete), which a write of the earlier would no longer match.
  const int record = rgrGrid->dataset()->recordId(row);
  if (state != TEditStatus::Inserted) {
    const int found = ChangeGrid.findRecord(record);
    // Only a copy of a loaded row is replaced; a copy marked Inserted is left alone and a new one
    // is appended.
    if (found >= 0 && ChangeGrid.rowStatus(found) != TEditStatus::Inserted) {
      ChangeGrid.setRow(found, cells, state);
      return;
    }
  }
  std::optional<QStringList> read;
  // read stays unset when the dataset has no read values for the row, which differs from a list of
  // empty strings.
  if (rgrGrid->dataset()->hasReadValues(row)) {
    read.emplace();
    for (int c = 0; c < ChangeGrid.columnCount(); ++c) *read << (c < rgrGrid->columnCount() ? rgrGrid->readCell(row, c) : QString());
  }
  ChangeGrid.appendRow(cells, state, read, record);
}

// Checks the current row for empty required columns and stops at the first one. No current row
// counts as passed. It can change the grid, so row numbers taken before the call may no longer
// hold.
bool TfrmKZI020::CheckRequired() {
  const int row = rgrGrid->currentRow();
  if (row < 0 || row >= rgrGrid->rowCount()) return true;
  for (int c = 0; c < rgrGrid->columnCount(); ++c) {
    const GridColumn& col = rgrGrid->column(c);
    if (!col.isRequired() || !rgrGrid->cell(row, c).isEmpty()) continue;
    bool anyValue = false;
    for (int k = 0; k < rgrGrid->columnCount() && !anyValue; ++k) anyValue = !rgrGrid->cell(row, k).isEmpty();
    // A loaded row is not removed this way even if all its cells are empty; it gets the message.
    if (!anyValue && rgrGrid->rowStatus(row) == TEditStatus::Inserted) {
      // An added row left empty goes without a word.
      rgrGrid->deleteRow(row);
      NewRowPending = false;
      return true;
    }
    if (col.isVisible()) {
      // The required column may be one that rgrGridCellEnter skips. With skipping_ set the cell
      // stays on it.
      const QScopedValueRollback guard(skipping_, true);
      rgrGrid->setCurrentCell(row, c);
    }
    // If a usable field is bound to the column, the focus goes there, so the clerk can type the
    // missing value after the message.
    for (const auto& [w, bc] : BoundControls())
      if (bc == c && w->isEnabled() && w->isVisibleTo(this)) {
        w->setFocus(Qt::OtherFocusReason);
        break;
      }
    ShowInfoMessage(col.title() + QStringLiteral("을(를) 입력하여 주십시요."));
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- search, add, delete

void TfrmKZI020::bbtSearchClick() {
  Guard(bbtSearch);
  // A derived screen has to put its statement into qryQuery beforehand; without one the search
  // ends here and the rows shown stay.
  if (qryQuery.sql().trimmed().isEmpty()) return;
  qryQuery.close();
  SetMessage(QString());
  // The query is closed on every way out, an exception included.
  const auto closeQuery = qScopeGuard([this] { qryQuery.close(); });
  {
    const QScopedValueRollback loading(loadingPanel_, true);
    zelu::grid::Dataset* ds = rgrGrid->dataset();
    ds->disableControls();
    // Guards are undone in reverse order, so the controls are enabled while loadingPanel_ is still
    // set, and what the grid reports then cannot write old panel values into the new rows.
    const auto enable = qScopeGuard([ds] { ds->enableControls(); });
    ds->openByPosition(qryQuery);  // runs it forward only: no copy of every row kept in the driver
  }
  // Copies of the rows replaced go with them: they name records of the rows read before.
  const QStringList fields = qryQuery.fieldNames();
  typed_ = false;
  ChangeGrid.clear();
  // Taking names and order from the query is what lets CopyRowToChanges match columns by position.
  ChangeGrid.setColumns(fields);
  const bool found = rgrGrid->rowCount() > 0;
  if (EditWhenEmpty || found) {
    EnterEditMode();
    rgrGrid->recalcFooters();
    // Loads the panel explicitly, now that loading is over and the edit mode is on.
    rgrGridRowChange(rgrGrid->currentRow());
    // With EditWhenEmpty, an empty result starts straight away with one new row.
    if (!found) bbtAdd->click();
    if (rgrGrid->view()->isEnabled() && !rgrGrid->view()->hasFocus()) rgrGrid->setFocus(Qt::OtherFocusReason);
  } else {
    ShowNoRowsFound(*this);
    if (QWidget* first = FirstControlIn(panSearch)) first->setFocus(Qt::OtherFocusReason);
  }
  if (rgrGrid->view()->hasFocus()) {
    // A Left key pressed before the search would otherwise send the skip backward from the first
    // column, wrapping to the last ones.
    MoveBackward = false;
    const QList<int> order = rgrGrid->visibleColumnsInDisplayOrder();
    if (!order.isEmpty() && rgrGrid->currentRow() >= 0) rgrGrid->setCurrentCell(rgrGrid->currentRow(), order.first());
  }
}

void TfrmKZI020::bbtAddClick() {
  Guard(bbtAdd);
  // F4 does not move the focus, so edtExit has not run for the field being typed in. Its value
  // must reach the row before the checks read it.
  WritePanelToRow();
  if (rgrGrid->rowCount() > 0 && !ValidateRow()) {
    FocusPanelOrGrid();
    return;
  }
  // CheckRequired drops an added row that is still blank, so pressing add twice leaves one blank
  // row, not two.
  if (!CheckRequired() || !rgrGrid->post()) {
    rgrGrid->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Held to the end of the method: the panel still shows the previous row, and a focus change on
  // the way must not write those values into the new one.
  const QScopedValueRollback loading(loadingPanel_, true);
  const int row = rgrGrid->appendRow();
  if (row < 0) return;
  NewRowPending = true;
  rgrGrid->recalcFooters();
  MoveBackward = false;
  const QList<int> order = rgrGrid->visibleColumnsInDisplayOrder();
  if (!order.isEmpty()) rgrGrid->setCurrentCell(row, order.first());
  if (PanelUsable()) {
    ResetPanelForInput(this, panData);
    ClearPanelEdits(this, panData);
    FocusPanelOrGrid();
  } else {
    rgrGrid->setFocus(Qt::OtherFocusReason);
    // Without a panel the clerk types in the grid, so the cell moves on to the first column that
    // takes input.
    rgrGridCellEnter(row, rgrGrid->currentColumn());
  }
}

void TfrmKZI020::bbtDeleteClick() {
  Guard(bbtDelete);
  const int row = rgrGrid->currentRow();
  if (rgrGrid->rowCount() == 0 || row < 0 || row >= rgrGrid->rowCount()) return;
  if (NewRowPending && rgrGrid->rowStatus(row) == TEditStatus::Inserted) {
    // The added row goes without a question and without a record; a loaded row never
    // goes this way.
    const QScopedValueRollback loading(loadingPanel_, true);
    rgrGrid->deleteRow(row);
    NewRowPending = false;
    // The last row becomes current; max() turns a missing current column (-1) into the first.
    if (rgrGrid->rowCount() > 0) rgrGrid->setCurrentCell(rgrGrid->rowCount() - 1, std::max(rgrGrid->currentColumn(), 0));
  } else {
    if (!ShowQuestionMessage(QStringLiteral("데이타를 삭제하시겠습니까?"))) return;
    // An edit of the row still open is recorded before its delete.
    if (!rgrGrid->post()) return;
    // The copy must come before deleteRow, which takes away the cells and the record id it reads.
    // An added row has nothing stored to delete, so no record is made.
    if (rgrGrid->rowStatus(row) != TEditStatus::Inserted) CopyRowToChanges(TEditStatus::Deleted, row);
    rgrGrid->deleteRow(row);
  }
  rgrGrid->recalcFooters();
  rgrGrid->setFocus(Qt::OtherFocusReason);
  if (rgrGrid->currentRow() >= 0) rgrGridCellEnter(rgrGrid->currentRow(), rgrGrid->currentColumn());
}

// ---------------------------------------------------------------- save and cancel

void TfrmKZI020::bbtSaveClick() {
  TfrmKZI000::bbtSaveClick();
  // As in bbtAddClick, a value still being typed when the save key is pressed is brought into the
  // row first.
  WritePanelToRow();
  if (!ValidateRow()) {
    FocusPanelOrGrid();
    return;
  }
  if (!CheckRequired() || !rgrGrid->post()) {
    rgrGrid->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (rgrGrid->currentRow() >= 0) rgrGridCellEnter(rgrGrid->currentRow(), rgrGrid->currentColumn());
  if (!PersonalEditsAccepted(*rgrGrid->dataset())) return;
  if (!ShowQuestionMessage(QStringLiteral("데이타를 저장하시겠습니까?"))) return;
  // New rows are copied for this save only: a failed save takes its copies back, so the
  // next one sends each new row once.
  const int pending = ChangeGrid.rowCount();
  // Runs after the question, so a refused save leaves ChangeGrid untouched.
  for (int r = 0; r < rgrGrid->rowCount(); ++r)
    if (rgrGrid->rowStatus(r) == TEditStatus::Inserted) CopyRowToChanges(TEditStatus::Inserted, r);
  SetMessage(QString());
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Restores the cursor and the grid's focus on success and on failure alike.
  const auto done = qScopeGuard([this] {
    QApplication::restoreOverrideCursor();
    rgrGrid->setFocus(Qt::OtherFocusReason);
  });
  QString error;
  bool saved = false;
  // Values left from an earlier attempt must not reach the grid with this one.
  givenBack_.clear();
  try {
    if (ConnectDB()) {
      // All changes share one transaction. An error in any row leaves SaveRows by exception, so
      // commit is not reached and saved stays false.
      zelu::db::DbTransaction tx(prcKProc.connection());
      SaveRows();
      tx.commit();
      saved = true;
    }
  } catch (const zelu::db::DbError& e) {
    error = e.message();
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  }
  if (!saved) {
    // With 3 changes waiting and 2 new rows, ChangeGrid holds 5 rows here and goes back to 3. The
    // edits and deletes stay for the next try, and the new rows are still in the grid.
    ChangeGrid.truncate(pending);
    if (!error.isEmpty()) ShowErrorMessage(error);
    return;
  }
  // Only the rows go; the columns are still needed to copy edits made after the save.
  ChangeGrid.clearRows();
  // A new row takes what its procedure gave it (its number), so that a correction right after
  // the save writes the stored row.
  zelu::grid::Dataset* ds = rgrGrid->dataset();
  // exchange() empties givenBack_ while the loop works on its own copy. Rows are matched by record
  // id, not by row number.
  for (const GivenBack& g : std::exchange(givenBack_, {}))
    for (int r = 0; r < rgrGrid->rowCount(); ++r)
      if (ds->recordId(r) == g.record) rgrGrid->setCell(r, g.column, g.value);
  // Comes after the values given back are set, so that they are merged with the rest.
  ds->mergeChanges();
  NewRowPending = false;
  typed_ = false;
  SetMessage(QStringLiteral("자료를 저장했습니다."));
}

void TfrmKZI020::SaveRows() {
  const zelu::db::ProcAudit audit{LoginEmpNo, LocalIP, true};
  // The callback reads the procedure's parameters row by row and only collects them. They reach
  // the grid after the commit, so a failed save leaves the new rows as typed. Fields without a
  // grid column are dropped.
  WriteChanges(prcKProc, ChangeGrid, QStringLiteral("A"), audit, {}, [&](int r) {
    if (ChangeGrid.rowStatus(r) != TEditStatus::Inserted) return;
    for (const auto& [column, value] : ChangeGrid.valuesGivenBack(r, prcKProc.params(), QStringLiteral("A")))
      if (column < rgrGrid->columnCount()) givenBack_.push_back({ChangeGrid.record(r), column, value});
  });
}

bool TfrmKZI020::HoldsUnsavedRows() {
  // Counts a value still in the focused field, which has not been written to its row yet.
  if (WritePanelToRow()) typed_ = true;
  // Copied edits and deletes always count. Other changes in the dataset count only after input, so
  // a row that was added and left blank does not.
  return ChangeGrid.rowCount() > 0 || (typed_ && rgrGrid->dataset()->hasChanges());
}

void TfrmKZI020::bbtCancelClick() {
  Guard(bbtCancel);
  {
    // Emptying the fields must not be taken for input and written into the rows about to go.
    const QScopedValueRollback loading(loadingPanel_, true);
    ClearPanelEdits(this, panData);
    rgrGrid->clearRows();
  }
  rgrGrid->recalcFooters();
  SetMessage(QString());
  TfrmKZI000::bbtCancelClick();
  NewRowPending = false;
  typed_ = false;
  // Drops the edits and deletes still waiting, so a later save cannot write them. The columns are
  // set again by the next search.
  ChangeGrid.clear();
}
