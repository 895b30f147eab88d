/*
 * Prints a report, writes it as PDF or previews it, all through one shared instance. The calls
 * share the remembered printer name: choosePrinter() and a preview can change it, and each
 * QPrinter made here is given it unless it is empty. Drawing is left to render(), renderToPdf()
 * and renderPreview().
 */
#include "platform/report/printerservice.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <stdexcept>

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
  // Comes first, so no printer is needed when an output file is set.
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
  QPrinter printer(QPrinter::HighResolution);
  if (!printerName_.isEmpty()) printer.setPrinterName(printerName_);
  printer.setDocName(report.name);
  printer.setFullPage(true);
  printer.setPageLayout(report.pageLayout());
  if (previewHandler_) {
    previewHandler_(report, printer);
    return;
  }
  QPrintPreviewDialog dialog(&printer, parent);
  dialog.setWindowState(Qt::WindowMaximized);
  QString error;
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* p) {
    // The window can ask for painting many times; after the first error nothing is drawn again.
    if (error.isEmpty() && !renderPreview(report, p, &error)) {
      if (error.isEmpty()) error = QStringLiteral("미리보기를 만들 수 없습니다.");
      // Queued, so the window closes from the event loop and not in the middle of its own paint
      // request.
      QMetaObject::invokeMethod(&dialog, &QDialog::reject, Qt::QueuedConnection);
    }
  });
  dialog.exec();
  // Thrown only after exec() has returned, so the exception does not pass through Qt's event loop.
  if (!error.isEmpty()) throw std::runtime_error(error.toStdString());
  // Output to a PDF file from the window does not change the remembered printer.
  if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty())
    printerName_ = printer.printerName();
}

}  // namespace zelu::report
