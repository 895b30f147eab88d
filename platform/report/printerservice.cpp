#include "platform/report/printerservice.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "platform/report/renderer.h"

namespace zelu::report {

PrinterService& PrinterService::instance() {
  static PrinterService service;
  return service;
}

bool PrinterService::choosePrinter(QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  if (!printerName_.isEmpty()) printer.setPrinterName(printerName_);
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  printerName_ = printer.printerName();
  return true;
}

bool PrinterService::print(const Report& report, QString* error) {
  if (!outputFile_.isEmpty()) return printToPdf(report, outputFile_, error);
  QPrinter printer(QPrinter::HighResolution);
  if (!printerName_.isEmpty()) printer.setPrinterName(printerName_);
  printer.setDocName(report.name);
  if (!printer.isValid()) {
    if (error) *error = QStringLiteral("사용할 수 있는 프린터가 없습니다.");
    return false;
  }
  return render(report, &printer, error);
}

bool PrinterService::printToPdf(const Report& report, const QString& path, QString* error) {
  return renderToPdf(report, path, error);
}

void PrinterService::preview(const Report& report, QWidget* parent) {
  if (previewHandler_) {
    previewHandler_(report);
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  if (!printerName_.isEmpty()) printer.setPrinterName(printerName_);
  printer.setDocName(report.name);
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), report.orientation, QMarginsF(0, 0, 0, 0)));
  QPrintPreviewDialog dialog(&printer, parent);
  dialog.setWindowState(Qt::WindowMaximized);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&report](QPrinter* p) { render(report, p); });
  dialog.exec();
  if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty())
    printerName_ = printer.printerName();
}

}  // namespace zelu::report
