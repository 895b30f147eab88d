/*
 * Runs the printing of staff cards from a grid: one card for the current row, the checked rows, or
 * the rows that have no card number yet. The three runs share PrintCard, which wraps a row in a
 * StoredCardAct and turns its outcome into printed, failed or changed. The screen supplies its own
 * parts as callbacks (Prepare, Ready, ReadStored, RecordInputs and others), and `card` holds what
 * goes to the printer. The controls are switched off during a run and on again after it. Free
 * functions open the printer, show pictures and compare listed rows with stored ones.
 */
#include "cardissue/staffcardrun.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <algorithm>

#include "platform/devices/cardspool.h"
#include "platform/db/sqlquery.h"
#include "platform/grid/grid.h"
#include "shell/zzc000.h"
#include "shell/zzi000.h"

namespace cardissue {

void OpenStaffCardPrinter(std::unique_ptr<zelu::devices::CX7000ClassLibrary>& printer, QComboBox* portList,
                          QPlainTextEdit* memo, const QString& ownerForm, const zelu::devices::CardLayout* layout) {
  const QString port = ReadPrinterPortFile(QStringLiteral("COM5"));
  DeletePrintCheckFile();
  FillPortList(portList, port);
  // The owner window lives as long as the program, so the printer object never outlives it.
  const qint64 owner = OwnerWindowId(ownerForm);
  // The old printer object is destroyed first; assigning alone would build the new one while the
  // old one still existed.
  printer.reset();
  printer = std::make_unique<zelu::devices::CX7000ClassLibrary>(CardPrinterSetup());
  memo->appendPlainText(QString::number(owner));
  printer->SetOwnerWindow(owner);
  printer->SetPort(port);
  if (layout) {
    QString out;
    printer->SetLayout(*layout, out);
  }
}

void ResetStaffCardPrinter(zelu::devices::CX7000ClassLibrary* printer, const QString& port) {
  // The port is saved before the null test, so a choice made with no printer object is still there
  // when OpenStaffCardPrinter reads the file.
  WritePrinterPortFile(port);
  if (!printer) return;
  printer->Close();
  printer->Open(port);
}

void ShowCardPicture(QLabel* label, const QString& path) {
  const QString found = zelu::devices::SpoolCardPrinter::FindFileIgnoringCase(path);
  const QImage picture = found.isEmpty() ? QImage() : QImage(found);
  if (picture.isNull()) {
    // Clears the label when the file is missing or unreadable, so the previous row's picture does
    // not stay beside the new one.
    label->clear();
    return;
  }
  label->setPixmap(QPixmap::fromImage(picture.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// The printer is held by reference to the caller's pointer, so one made later by
// OpenStaffCardPrinter is the one used; that pointer must outlive this object.
StaffCardRun::StaffCardRun(std::unique_ptr<zelu::devices::CX7000ClassLibrary>& printer, Options options)
    : printer_(printer), options_(options) {}

void StaffCardRun::SetControls(bool enabled, QWidget* keep) {
  // Controls a screen does not have may be null. `keep` is the button that started the run and
  // stays enabled.
  for (QWidget* w : {controls.search, controls.single, controls.checked, controls.all, static_cast<QWidget*>(controls.grid)})
    if (w && w != keep) w->setEnabled(enabled);
}

void StaffCardRun::MakeCurrent(int row) {
  zelu::grid::Grid* grid = controls.grid;
  // Keeps the user's column while moving; with no current column (-1) it takes column 0.
  if (grid->currentRow() != row) grid->setCurrentCell(row, std::max(0, grid->currentColumn()));
}

StaffCardRun::Outcome StaffCardRun::PrintCard(CardAction action, int row, QString* changed) {
  if (!printer_) throw zelu::devices::CardPrinterError(QStringLiteral("카드 프린터가 열려 있지 않습니다."));
  QString result;
  StoredCardAct act;
  if (Locks) act.locks = Locks(row);
  // Without a ReadStored callback the row passes with no comparison against the database.
  act.readStored = [this, row](zelu::db::DbConnection& db) { return ReadStored ? ReadStored(db, row) : QString(); };
  // `result` is a local taken by reference, so the act must not be kept beyond this call. The
  // fields of `card` are read when this runs, not when the act is built.
  act.print = [this, &result] {
    printer_->PrintCard(card.background, card.photo, card.line1, card.line2, 0, card.chipData, card.line3, result);
    return result;
  };
  act.procName = recordProc;
  // RecordInputs is called without a test, unlike Locks, ReadStored and Printed, so a screen has
  // to set it.
  act.recordInputs = [this, row](const CardPrintResult& printed) { return RecordInputs(row, printed); };
  const StoredCardOutcome out = PrintOnStoredRow(*controls.screen, act);
  switch (out.kind) {
    // The reason goes back to the caller and is not shown here, so a run over many rows can
    // collect the reasons into one message.
    case StoredCardOutcome::Kind::NotPrinted:
      *changed = out.message;
      return Outcome::Changed;
    case StoredCardOutcome::Kind::PrinterRefused:
      ShowPlainMessage(out.message);
      return Outcome::Failed;
    case StoredCardOutcome::Kind::NotRecorded:
      if (!out.message.trimmed().isEmpty()) ShowErrorMessage(out.message);
      // The callback is told with false that the record step failed; a card the printer refused
      // does not reach it.
      if (Printed) Printed(action, row, out.printed, result, false);
      return Outcome::Failed;
    case StoredCardOutcome::Kind::Printed:
      break;
  }
  if (Printed) Printed(action, row, out.printed, result, true);
  return Outcome::Printed;
}

void StaffCardRun::ShowChanged(const QStringList& changed) const {
  if (changed.isEmpty()) return;
  ShowInfoMessage(QStringLiteral("조회 후 다른 곳에서 변경되어 출력하지 않은 자료 (%1 건) :\r%2\r다시 조회한 후 출력하세요.")
                      .arg(changed.size())
                      .arg(changed.join(QLatin1Char('\r'))));
}

bool StaffCardRun::PrintSingle(QWidget* button) {
  // The card printed is the current row's, however the row became current (a click prepares
  // it, a key does not): once a card was prepared, the current row's is prepared again here,
  // so the row marked is the row printed. With no current row nothing was prepared: no card.
  const int row = controls.grid->currentRow();
  if (row < 0) return false;
  SetControls(false, button);
  if (Prepare && Ready && Ready()) Prepare(row);
  bool done = false;
  // Asked again because Prepare may just have changed the answer for this row.
  if (Ready()) {
    QString changed;
    const Outcome outcome = PrintCard(CardAction::Single, row, &changed);
    if (outcome == Outcome::Printed) ShowInfoMessage(QStringLiteral("출력이 완료 되었습니다."));
    if (outcome == Outcome::Changed) ShowInfoMessage(changed);
    done = outcome == Outcome::Printed;
  } else if (!options_.silentWhenNotReady) {
    ShowInfoMessage(QStringLiteral("사진 화일이 없습니다."));
  }
  SetControls(true, nullptr);
  return done;
}

bool StaffCardRun::PrintChecked(QWidget* button) {
  zelu::grid::Grid* grid = controls.grid;
  grid->post();
  SetControls(false, button);
  const int rows = grid->rowCount();
  // Ten rows give a range of 0 to 9, filled by the last row index; max keeps an empty list from
  // asking for 0 to -1.
  controls.progress->setRange(0, std::max(0, rows - 1));
  controls.progress->setValue(0);
  int last = -1;
  QStringList changed;
  for (int row = 0; row < rows; ++row) {
    if (grid->cell(row, options_.checkColumn) == QLatin1String("Y")) {
      last = row;
      MakeCurrent(row);
      if (BeforeCheckedCard) BeforeCheckedCard(row);
      Prepare(row);
      if (!Ready()) {
        ShowInfoMessage(QStringLiteral("사진 화일이 없습니다."));
        // A missing photo ends the whole run and leaves later rows checked. A card that failed or
        // changed does not: the loop goes on to the next row.
        break;
      }
      QString why;
      const Outcome outcome = PrintCard(CardAction::Checked, row, &why);
      if (outcome == Outcome::Changed) changed << why;
      if (outcome == Outcome::Printed && options_.clearCheckWhenPrinted) {
        grid->setCell(row, options_.checkColumn, QStringLiteral("N"));
        // Set after the cell is written, so clearing the check does not leave the row marked as
        // edited.
        grid->setRowStatus(row, zelu::grid::TEditStatus::Unchanged);
      }
    }
    controls.progress->setValue(row);
  }
  SetControls(true, nullptr);
  // Ends on the last checked row reached, or on the first row when none was checked.
  if (rows > 0) MakeCurrent(last < 0 ? 0 : last);
  ShowChanged(changed);
  // Speaks only of rows skipped as changed; a missing photo or a printer failure is reported by
  // message and does not alter it.
  return changed.isEmpty();
}

bool StaffCardRun::PrintAll(QWidget* button) {
  zelu::grid::Grid* grid = controls.grid;
  SetControls(false, button);
  const int rows = grid->rowCount();
  controls.progress->setRange(0, std::max(0, rows - 1));
  controls.progress->setValue(0);
  QStringList changed;
  for (int row = 0; row < rows; ++row) {
    // The cell is not trimmed, so only a truly empty card number selects the row; a blank in it
    // counts as a card.
    if (grid->cell(row, options_.rfColumn).isEmpty()) {
      MakeCurrent(row);
      Prepare(row);
      if (!Ready()) {
        ShowInfoMessage(QStringLiteral("사진 화일이 없습니다."));
        break;
      }
      // A row given its card elsewhere since the list was read is skipped, never printed again.
      QString why;
      if (PrintCard(CardAction::All, row, &why) == Outcome::Changed) changed << why;
    }
    controls.progress->setValue(row);
  }
  SetControls(true, nullptr);
  ShowChanged(changed);
  return changed.isEmpty();
}

// One set of column numbers serves both the grid and the query, so the query must select its
// columns in the grid's order. The first row with the same trimmed key is copied; with no match
// the grid row stays as it is.
void ShowListedRowAsStored(zelu::grid::Grid* grid, int row, zelu::db::SqlQuery& stored, int keyColumn,
                           const QList<int>& columns) {
  const QString key = grid->cell(row, keyColumn).trimmed();
  while (stored.next()) {
    if (stored.str(keyColumn).trimmed() != key) continue;
    for (int col : columns) grid->setCell(row, col, stored.str(col));
    grid->setRowStatus(row, zelu::grid::TEditStatus::Unchanged);
    return;
  }
}

// Reads the query forward from where it stands, so it needs one freshly run, with columns in the
// grid's order. Blanks around values are ignored.
QString ListedRowChangedSinceShown(const zelu::grid::Grid* grid, int row, zelu::db::SqlQuery& stored, int keyColumn,
                                   const QList<int>& columns) {
  const QString key = grid->cell(row, keyColumn);
  const QString changed = QStringLiteral("%1 : 조회 후 다른 곳에서 변경된 자료입니다. 다시 조회한 후 출력하세요.").arg(key);
  while (stored.next()) {
    if (stored.str(keyColumn).trimmed() != key.trimmed()) continue;
    for (int col : columns)
      if (stored.str(col).trimmed() != grid->cell(row, col).trimmed()) return changed;
    return {};
  }
  // The key is no longer among the stored rows, which counts as a change.
  return changed;
}

}  // namespace cardissue
