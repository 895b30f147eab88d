#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace zelu::report {

class Report;

// The one printer service: remembers the printer the user chose (the system's default
// until then), prints without a dialog, previews, and writes PDF files.
class PrinterService {
 public:
  static PrinterService& instance();

  QString printerName() const { return printerName_; }
  void setPrinterName(const QString& name) { printerName_ = name; }
  // The print dialog; the chosen printer is remembered. False when cancelled.
  bool choosePrinter(QWidget* parent);

  // Prints on the remembered printer. With an output file set, writes that PDF instead.
  bool print(const Report& report, QString* error = nullptr);
  bool printToPdf(const Report& report, const QString& path, QString* error = nullptr);
  // The preview window (QPrintPreviewDialog), modal; printing from it remembers the printer.
  void preview(const Report& report, QWidget* parent = nullptr);

  // Tests and the headless demo: print() writes this PDF file (empty: the printer).
  void setOutputFile(const QString& path) { outputFile_ = path; }
  QString outputFile() const { return outputFile_; }
  // Tests: runs in place of the modal preview window.
  using PreviewHandler = std::function<void(const Report&)>;
  void setPreviewHandler(PreviewHandler handler) { previewHandler_ = std::move(handler); }

 private:
  PrinterService() = default;
  QString printerName_;
  QString outputFile_;
  PreviewHandler previewHandler_;
};

}  // namespace zelu::report
