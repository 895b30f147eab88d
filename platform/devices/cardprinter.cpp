/*
 * Chooses a driver from the [CARDPRINTER] settings and forwards the calls of the two printer
 * classes to it. Each printer object owns one driver, made from the settings or handed in, and
 * keeps no other state. A print call is packed into a CardPrintJob twice: by role, for the driver
 * to draw and encode, and as the argument list in call order, for the record. The result text
 * comes back through the last reference parameter; when the driver throws, the exception passes
 * through and that parameter keeps its old value.
 */
#include "platform/devices/cardprinter.h"

#include "platform/core/inifile.h"
#include "platform/devices/cardspool.h"

namespace zelu::devices {

// Four photo numbers and then x, y, font and size of each line: 4 + 3 * 4 = 16 values. The order
// is fixed, so a layout never filled in gives "0,0,0,0,0,0,,0,0,0,,0,0,0,,0".
QString CardLayout::text() const {
  QStringList values{QString::number(photoX), QString::number(photoY), QString::number(photoWidth),
                     QString::number(photoHeight)};
  for (const Line& line : lines) values << QString::number(line.x) << QString::number(line.y) << line.font << QString::number(line.size);
  return values.join(QLatin1Char(','));
}

namespace {
// A missing or blank key gives the fallback. The separator is added only when none is there,
// because callers append names directly: "D:/cards" becomes "D:/cards/", while a trailing
// backslash stays as it is.
QString folderSetting(const IniFile& ini, const char* key, const QString& fallback) {
  QString folder = ini.readString(QStringLiteral("CARDPRINTER"), QString::fromLatin1(key)).trimmed();
  if (folder.isEmpty()) folder = fallback;
  if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\'))) folder += QLatin1Char('/');
  return folder;
}
}  // namespace

// The initial values of CardPrinterSettings are passed as the defaults, so they are stated in one
// place, the struct.
CardPrinterSettings ReadCardPrinterSettings(const QString& iniPath, const QString& dataFolder) {
  const IniFile ini(iniPath);
  const QString section = QStringLiteral("CARDPRINTER");
  CardPrinterSettings s;
  // Lower-cased here because CreateCardPrinterDriver compares exactly: " Spool " is read as
  // "spool".
  s.driver = ini.readString(section, QStringLiteral("DRIVER"), s.driver).trimmed().toLower();
  s.spoolFolder = folderSetting(ini, "SPOOL_FOLDER", dataFolder + QStringLiteral("cardspool/"));
  s.rfPrefix = ini.readString(section, QStringLiteral("RF_PREFIX"), s.rfPrefix).trimmed();
  s.workFolder = folderSetting(ini, "WORK_FOLDER", dataFolder + QStringLiteral("젤루/"));
  s.staffWorkFolder = folderSetting(ini, "STAFF_WORK_FOLDER", dataFolder + QStringLiteral("젤루인사시즌권/"));
  s.cardWidth = ini.readInteger(section, QStringLiteral("CARD_WIDTH"), s.cardWidth);
  s.cardHeight = ini.readInteger(section, QStringLiteral("CARD_HEIGHT"), s.cardHeight);
  return s;
}

// A blank driver name counts as "spool"; an unknown one throws instead of falling back to it. The
// class name matters beyond the log: the spool driver picks the unit of the text sizes by it.
std::unique_ptr<CardPrinterDriver> CreateCardPrinterDriver(const CardPrinterSettings& settings, const QString& className) {
  if (settings.driver == QLatin1String("device")) throw CardPrinterError(QStringLiteral("카드 프린터 드라이버가 없습니다."));
  if (!settings.driver.isEmpty() && settings.driver != QLatin1String("spool"))
    throw CardPrinterError(QStringLiteral("카드 프린터 드라이버가 없습니다."));
  return std::make_unique<SpoolCardPrinter>(settings, className);
}

// ---- CX7000ClassLibrary

CX7000ClassLibrary::CX7000ClassLibrary(const CardPrinterSettings& settings)
    : driver_(CreateCardPrinterDriver(settings, QStringLiteral("CX7000ClassLibrary"))) {}
// Takes ownership of a ready driver. It must not be null, since every call goes through it
// unchecked.
CX7000ClassLibrary::CX7000ClassLibrary(std::unique_ptr<CardPrinterDriver> driver) : driver_(std::move(driver)) {}
CX7000ClassLibrary::~CX7000ClassLibrary() = default;

void CX7000ClassLibrary::Open(const QString& port) { driver_->Open(port); }
void CX7000ClassLibrary::Eject() { driver_->Eject(); }
void CX7000ClassLibrary::SetOwnerWindow(qint64 windowId) { driver_->SetOwnerWindow(windowId); }
void CX7000ClassLibrary::SetPort(const QString& port) { driver_->SetPort(port); }
void CX7000ClassLibrary::Close() { driver_->Close(); }
// The driver gives no text for a layout, so `out` is emptied once the call has succeeded.
void CX7000ClassLibrary::SetLayout(const CardLayout& layout, QString& out) {
  driver_->SetLayout(layout);
  out = QString();
}

// `zero` reaches only the argument record. `line3` follows the chip data in the call but is drawn
// as the third text line.
void CX7000ClassLibrary::PrintCard(const QString& background, const QString& photo, const QString& line1,
                                   const QString& line2, int zero, const QString& chipData, const QString& line3,
                                   QString& result) {
  // The braces fill CardPrintJob by position, so its fields must keep their order: operation,
  // background, photo, lines, chip data, arguments.
  result = driver_->Print({QStringLiteral("PrintCard"), background, photo, {line1, line2, line3}, chipData,
                           {background, photo, line1, line2, QString::number(zero), chipData, line3}});
}

void CX7000ClassLibrary::PrintBarcode(int x, int y, const QString& font, int size, const QString& copies, QString& result) {
  // For example 10, 20, "Arial", 12 and "1" are drawn as "10 20 Arial 12 1" in the first text
  // line.
  const QStringList args{QString::number(x), QString::number(y), font, QString::number(size), copies};
  // The barcode card carries no data of the screen: its arguments are what is drawn.
  result = driver_->Print({QStringLiteral("PrintBarcode"), {}, {}, {args.join(QLatin1Char(' ')), {}, {}}, {}, args});
}

// The barcode picture takes the photo box and `line1` the first text line, both placed by the last
// SetLayout. The numbers, copies, position and font of this call go into the argument record only.
void CX7000ClassLibrary::PrintBarcodeCard(const QString& background, const QString& barcodeImage, const QString& line1,
                                          int zero1, int zero2, const QString& copies, const QString& chipData,
                                          int zero3, int x, int y, const QString& font, int size, QString& result) {
  result = driver_->Print({QStringLiteral("PrintBarcodeCard"), background, barcodeImage, {line1, {}, {}}, chipData,
                           {background, barcodeImage, line1, QString::number(zero1), QString::number(zero2), copies,
                            chipData, QString::number(zero3), QString::number(x), QString::number(y), font,
                            QString::number(size)}});
}

// The chip data is left empty, so nothing is encoded.
void CX7000ClassLibrary::PrintImageCard(const QString& background, const QString& barcodeImage, const QString& line1,
                                        QString& result) {
  result = driver_->Print({QStringLiteral("PrintImageCard"), background, barcodeImage, {line1, {}, {}}, {},
                           {background, barcodeImage, line1}});
}

// ---- evPrimacyLibrary

evPrimacyLibrary::evPrimacyLibrary(const CardPrinterSettings& settings)
    : driver_(CreateCardPrinterDriver(settings, QStringLiteral("evPrimacyLibrary"))) {}
evPrimacyLibrary::evPrimacyLibrary(std::unique_ptr<CardPrinterDriver> driver) : driver_(std::move(driver)) {}
evPrimacyLibrary::~evPrimacyLibrary() = default;

void evPrimacyLibrary::SetLayout(const CardLayout& layout, QString& out) {
  driver_->SetLayout(layout);
  out = QString();
}
void evPrimacyLibrary::Open(const QString& port, QString& out) {
  driver_->Open(port);
  out = QString();
}
void evPrimacyLibrary::Close() { driver_->Close(); }

// This printer passes no background. `extra` is recorded as the last argument and neither drawn
// nor encoded.
void evPrimacyLibrary::PrintCard(const QString& photo, const QString& line1, const QString& line2, const QString& line3,
                                 const QString& chipData, const QString& extra, QString& result) {
  result = driver_->Print({QStringLiteral("PrintCard"), {}, photo, {line1, line2, line3}, chipData,
                           {photo, line1, line2, line3, chipData, extra}});
}

}  // namespace zelu::devices
