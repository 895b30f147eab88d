#pragma once
#include <QImage>
#include <QString>

#include "platform/devices/cardprinter.h"

namespace zelu::devices {

// The spool driver: stands in for a card printer of either class, in process. Every print
// call makes one job folder in the spool folder, named "<yyyyMMdd-HHmmss>-<sequence>-<RF
// number>", holding
//   card.png  the card face (background, photo in the photo box, the text lines; CR LF in a
//             line starts a second line),
//   chip.txt  the chip data as passed and its decoded from, to and class characters,
//   job.txt   class, port, owner window, layout in force, every argument, result and time;
// and every call (Open, Close, Eject, SetLayout ... too) adds a line to index.csv. A printed
// card returns "1," + RF number + "," + the first line of line 3; the RF number is the
// RF_PREFIX setting followed by the spool folder's counter, 10 characters in all.
//
// Faults for trying out the screens: FAULTS.TXT in the spool folder, one line per coming
// print call, each used once and removed ("#" lines are notes):
//   PASS              the call prints as usual
//   REFUSE <text>     the call returns <text>, e.g. "REFUSE 0,카드 걸림"
//   THROW <text>      the call fails with <text>
// and the standing line REFUSE_EMPTY_PORT: a print on an object without a port is refused.
class SpoolCardPrinter : public CardPrinterDriver {
 public:
  SpoolCardPrinter(CardPrinterSettings settings, QString className);

  void Open(const QString& port) override;
  void Close() override;
  void Eject() override;
  void SetOwnerWindow(qint64 windowId) override;
  void SetPort(const QString& port) override;
  void SetLayout(const CardLayout& layout) override;
  QString Print(const CardPrintJob& job) override;

  const QString& port() const { return port_; }

  // The card face of a job as the spool draws it (card.png). The staff card printer takes its
  // font sizes in dots (sizeInDots), the season-ticket printer in points.
  static QImage RenderCard(const CardPrintJob& job, const CardLayout& layout, int width, int height, bool sizeInDots = false);
  // The decoded line of chip data: "from YYMMDD to YYMMDD class cccc"; the text itself when
  // it is not 24 characters.
  static QString DecodeChipData(const QString& chipData);
  // The file at path, its name matched without regard to case in its folder; empty when none.
  static QString FindFileIgnoringCase(const QString& path);

 private:
  void logCall(const QString& operation, const QString& arguments, const QString& result, const QString& job = {});
  int nextSequence();
  // The next line of FAULTS.TXT meant for a print call, removed from the file; empty: none.
  QString takeFault(bool* refuseEmptyPort);

  CardPrinterSettings settings_;
  QString className_;
  QString port_;
  qint64 owner_ = 0;
  bool hasLayout_ = false;
  CardLayout layout_;
};

}  // namespace zelu::devices
