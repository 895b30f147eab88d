#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <stdexcept>

// The card printers: two printer classes with the call shapes the card screens use, over one
// driver interface. A failing call throws CardPrinterError, which the screen's handler guard
// shows. No real printer is driven here: the spool driver writes every card as a picture
// and its chip data into a folder (cardspool.h).
namespace zelu::devices {

class CardPrinterError : public std::runtime_error {
 public:
  explicit CardPrinterError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Where the photo sits and where the three text lines go (x, y, font name, size: points at
// the card's 300 dots per inch for the season-ticket printer, dots for the staff card printer).
struct CardLayout {
  int photoX = 0, photoY = 0, photoWidth = 0, photoHeight = 0;
  struct Line {
    int x = 0, y = 0;
    QString font;
    int size = 0;
  };
  std::array<Line, 3> lines;
  // The 16 values joined by ",".
  QString text() const;
};

// One print call of either printer class: what it draws and encodes, and every argument as
// it was passed (for the job's record).
struct CardPrintJob {
  QString operation;   // "PrintCard", "PrintBarcode", "PrintBarcodeCard", "PrintImageCard"
  QString background;  // picture under the card; empty for none
  QString photo;       // photo or barcode picture put into the photo box; empty for none
  std::array<QString, 3> lines;
  QString chipData;    // 24 characters written to the chip; empty: nothing encoded
  QStringList arguments;
};

// A printer behind a printer object. Each printer object owns its driver.
class CardPrinterDriver {
 public:
  virtual ~CardPrinterDriver() = default;
  virtual void Open(const QString& port) = 0;
  virtual void Close() = 0;
  virtual void Eject() = 0;
  virtual void SetOwnerWindow(qint64 windowId) = 0;
  virtual void SetPort(const QString& port) = 0;
  virtual void SetLayout(const CardLayout& layout) = 0;
  // Prints (and encodes) one card; returns the printer's result text.
  virtual QString Print(const CardPrintJob& job) = 0;
};

// The [CARDPRINTER] section of the program's settings file.
struct CardPrinterSettings {
  QString driver = QStringLiteral("spool");  // "spool" or "device"
  QString spoolFolder;                        // ends with "/"
  QString rfPrefix = QStringLiteral("SP");
  QString workFolder;       // the card screens' work folder, ends with "/"
  QString staffWorkFolder;  // the staff-ticket card screen's, ends with "/"
  int cardWidth = 648;
  int cardHeight = 1016;
};
// Reads the section from iniPath; folders default under dataFolder (which ends with "/").
CardPrinterSettings ReadCardPrinterSettings(const QString& iniPath, const QString& dataFolder);

// The driver the settings choose for a printer object of className. "device" throws
// "카드 프린터 드라이버가 없습니다.": no real card printer is driven by this program.
std::unique_ptr<CardPrinterDriver> CreateCardPrinterDriver(const CardPrinterSettings& settings,
                                                           const QString& className);

// The printer of the staff, visitor and attendance cards; the season-ticket screen keeps one
// for its owner window and the eject.
class CX7000ClassLibrary {
 public:
  explicit CX7000ClassLibrary(const CardPrinterSettings& settings);
  explicit CX7000ClassLibrary(std::unique_ptr<CardPrinterDriver> driver);
  ~CX7000ClassLibrary();

  void Open(const QString& port);
  void Eject();
  void SetOwnerWindow(qint64 windowId);
  void SetPort(const QString& port);
  void Close();
  void SetLayout(const CardLayout& layout, QString& out);
  void PrintCard(const QString& background, const QString& photo, const QString& line1, const QString& line2,
                 int zero, const QString& chipData, const QString& line3, QString& result);
  void PrintBarcode(int x, int y, const QString& font, int size, const QString& copies, QString& result);
  void PrintBarcodeCard(const QString& background, const QString& barcodeImage, const QString& line1, int zero1,
                        int zero2, const QString& copies, const QString& chipData, int zero3, int x, int y,
                        const QString& font, int size, QString& result);
  void PrintImageCard(const QString& background, const QString& barcodeImage, const QString& line1, QString& result);

 private:
  std::unique_ptr<CardPrinterDriver> driver_;
};

// The season-ticket card printer.
class evPrimacyLibrary {
 public:
  explicit evPrimacyLibrary(const CardPrinterSettings& settings);
  explicit evPrimacyLibrary(std::unique_ptr<CardPrinterDriver> driver);
  ~evPrimacyLibrary();

  void SetLayout(const CardLayout& layout, QString& out);
  void Open(const QString& port, QString& out);
  void Close();
  void PrintCard(const QString& photo, const QString& line1, const QString& line2, const QString& line3,
                 const QString& chipData, const QString& extra, QString& result);

 private:
  std::unique_ptr<CardPrinterDriver> driver_;
};

}  // namespace zelu::devices
