#pragma once
#include <QString>
#include <functional>
#include <type_traits>

class QPrinter;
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
  // The preview window (QPrintPreviewDialog), modal, on the report's paper; printing from
  // it remembers the printer. A report that cannot be drawn closes the window and throws
  // std::runtime_error with the reason, for the handler's error box.
  void preview(const Report& report, QWidget* parent = nullptr);

  // Tests and the headless demo: print() writes this PDF file (empty: the printer).
  void setOutputFile(const QString& path) { outputFile_ = path; }
  QString outputFile() const { return outputFile_; }
  // Tests: runs in place of the modal preview window, with the printer set up as the
  // window would get it; a handler may also take the report alone. nullptr (or {}) ends it.
  using PreviewHandler = std::function<void(const Report&, QPrinter&)>;
  template <typename Handler>
  void setPreviewHandler(Handler handler) {
    if constexpr (std::is_invocable_v<Handler&, const Report&, QPrinter&>)
      previewHandler_ = std::move(handler);
    else
      previewHandler_ = [h = std::move(handler)](const Report& report, QPrinter&) mutable { h(report); };
  }
  void setPreviewHandler(std::nullptr_t) { previewHandler_ = nullptr; }

 private:
  PrinterService() = default;
  QString printerName_;
  QString outputFile_;
  PreviewHandler previewHandler_;
};

}  // namespace zelu::report
