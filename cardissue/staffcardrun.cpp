#include "cardissue/staffcardrun.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <algorithm>

#include "platform/devices/cardspool.h"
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
  WritePrinterPortFile(port);
  if (!printer) return;
  printer->Close();
  printer->Open(port);
}

void ShowCardPicture(QLabel* label, const QString& path) {
  const QString found = zelu::devices::SpoolCardPrinter::FindFileIgnoringCase(path);
  const QImage picture = found.isEmpty() ? QImage() : QImage(found);
  if (picture.isNull()) {
    label->clear();
    return;
  }
  label->setPixmap(QPixmap::fromImage(picture.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

StaffCardRun::StaffCardRun(std::unique_ptr<zelu::devices::CX7000ClassLibrary>& printer, Options options)
    : printer_(printer), options_(options) {}

void StaffCardRun::SetControls(bool enabled, QWidget* keep) {
  for (QWidget* w : {controls.search, controls.single, controls.checked, controls.all, static_cast<QWidget*>(controls.grid)})
    if (w && w != keep) w->setEnabled(enabled);
}

void StaffCardRun::MakeCurrent(int row) {
  zelu::grid::Grid* grid = controls.grid;
  if (grid->currentRow() != row) grid->setCurrentCell(row, std::max(0, grid->currentColumn()));
}

bool StaffCardRun::PrintCard(CardAction action, int row) {
  if (!printer_) throw zelu::devices::CardPrinterError(QStringLiteral("카드 프린터가 열려 있지 않습니다."));
  QString result;
  printer_->PrintCard(card.background, card.photo, card.line1, card.line2, 0, card.chipData, card.line3, result);
  const CardPrintResult printed = ParseCardPrintResult(result);
  if (!printed.printed) {
    ShowPlainMessage(printed.message);
    return false;
  }
  if (Printed) Printed(action, row, printed, result);
  return true;
}

void StaffCardRun::PrintSingle(QWidget* button) {
  SetControls(false, button);
  // The card printed is the current row's, however the row became current (a click prepares
  // it, a key does not): once a card was prepared, the current row's is prepared again here,
  // so the row marked is the row printed.
  const int row = controls.grid->currentRow();
  if (row >= 0 && Prepare && Ready && Ready()) Prepare(row);
  if (Ready()) {
    if (PrintCard(CardAction::Single, row)) ShowInfoMessage(QStringLiteral("출력이 완료 되었습니다."));
  } else if (!options_.silentWhenNotReady) {
    ShowInfoMessage(QStringLiteral("사진 화일이 없습니다."));
  }
  SetControls(true, nullptr);
}

void StaffCardRun::PrintChecked(QWidget* button) {
  zelu::grid::Grid* grid = controls.grid;
  grid->post();
  SetControls(false, button);
  const int rows = grid->rowCount();
  controls.progress->setRange(0, std::max(0, rows - 1));
  controls.progress->setValue(0);
  int last = -1;
  for (int row = 0; row < rows; ++row) {
    if (grid->cell(row, options_.checkColumn) == QLatin1String("Y")) {
      last = row;
      MakeCurrent(row);
      if (BeforeCheckedCard) BeforeCheckedCard(row);
      Prepare(row);
      if (!Ready()) {
        ShowInfoMessage(QStringLiteral("사진 화일이 없습니다."));
        break;
      }
      if (PrintCard(CardAction::Checked, row) && options_.clearCheckWhenPrinted) {
        grid->setCell(row, options_.checkColumn, QStringLiteral("N"));
        grid->setRowStatus(row, zelu::grid::TEditStatus::Unchanged);
      }
    }
    controls.progress->setValue(row);
  }
  SetControls(true, nullptr);
  if (rows > 0) MakeCurrent(last < 0 ? 0 : last);
}

void StaffCardRun::PrintAll(QWidget* button) {
  zelu::grid::Grid* grid = controls.grid;
  SetControls(false, button);
  const int rows = grid->rowCount();
  controls.progress->setRange(0, std::max(0, rows - 1));
  controls.progress->setValue(0);
  for (int row = 0; row < rows; ++row) {
    if (grid->cell(row, options_.rfColumn).isEmpty()) {
      MakeCurrent(row);
      Prepare(row);
      if (!Ready()) {
        ShowInfoMessage(QStringLiteral("사진 화일이 없습니다."));
        break;
      }
      PrintCard(CardAction::All, row);
    }
    controls.progress->setValue(row);
  }
  SetControls(true, nullptr);
}

}  // namespace cardissue
