#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "platform/db/rowlocks.h"
#include "platform/devices/cardprinter.h"

namespace zelu::db {
class DbConnection;
}

class QComboBox;
class TfrmZZI000;

// What the card-printing screens share: the printer port file, the port list, the owner
// window, the work folder and its photo file, line centring, the chip data, the printer's
// result and the recording of a printed card.
namespace cardissue {

// [CARDPRINTER] of the program's settings file, folders under the program's data folder.
zelu::devices::CardPrinterSettings CardPrinterSetup();

// RF_PRINTER.TXT in the program folder: its first line, the printer port. A missing file is
// created holding defaultPort ("COM5"; "COM3" from the season-ticket screen).
QString ReadPrinterPortFile(const QString& defaultPort);
// Rewrites the file with one line.
void WritePrinterPortFile(const QString& port);
// Deletes PRINT_CHK.TXT from the program folder.
void DeletePrintCheckFile();
// Fills the port list with "COM1" to "COM9" and selects the item the port text names by its
// fourth character ("COM7": the seventh); a shorter or other text selects none.
void FillPortList(QComboBox* list, const QString& port);
int PortListIndex(const QString& port);

// The window id of the hidden start-up instance formName ("frmKGS196"); 0 when none exists.
qint64 OwnerWindowId(const QString& formName);

// Centred in width columns: Int((width - L) / 2) blanks before the text, L its CP949 length.
QString CenterText(const QString& text, int width);

// CardChipData: YYMMDD of from, "0000", YYMMDD of to, "0000", then the class characters.
QString CardChipData(const QString& fromDate, const QString& toDate, const QString& classChars);
// The season ticket's class characters: member flag, adult flag, "50".
QString SeasonTicketChipData(const QString& fromDate, const QString& toDate, const QString& memberFlag,
                             const QString& adultFlag);

// CardPrintResult: "1" first means printed, then characters 3 to 12 are the RF number and 14
// to 23 the card's printed number (as far as the text goes, never padded); otherwise message
// is what follows the first comma, or the whole text without a comma.
struct CardPrintResult {
  bool printed = false;
  QString rfNumber;
  QString cardNumber;
  QString message;
};
CardPrintResult ParseCardPrintResult(const QString& result);

// The work folder's photo file "MEM_PIC.JPG": the stored JPEG bytes, unchanged. Throws
// std::runtime_error when the folder is missing or the file cannot be written.
QString PhotoFilePath(const QString& workFolder);
void WritePhotoFile(const QString& workFolder, const QByteArray& jpeg);
void DeletePhotoFile(const QString& workFolder);
// Puts the card's stored photo `jpeg` in the work folder for the printer, dropping any file another
// card left: the refusal when the holder `key` was shown another photo (`shownPhotos`: the digest
// of the photo shown, by key; none shown: any photo) or there is no photo to print, else "".
QString StageStoredPhoto(const QString& workFolder, const QString& key, const QByteArray& jpeg,
                         const QHash<QString, QString>& shownPhotos);


// A card printed and encoded on the stored row: inside the transaction that records the card,
// under the locks of the rows it reads and writes, the row is read again and the card made
// from the stored values; a row changed since it was shown is refused with nothing printed.
struct StoredCardAct {
  zelu::db::SaveLocks locks;
  // Reads the stored row (locked) and prepares the card from it: empty when the card may be
  // printed, else why not.
  std::function<QString(zelu::db::DbConnection& db)> readStored;
  // Prints and encodes the prepared card: the printer's result text.
  std::function<QString()> print;
  // The record procedure and its inputs for the printed card; none for a card the registry
  // does not hold (the act is still done on the stored row).
  QString procName;
  std::function<QList<QPair<QString, QString>>(const CardPrintResult& printed)> recordInputs;
};

struct StoredCardOutcome {
  enum class Kind {
    Printed,         // printed, encoded and recorded
    NotPrinted,      // the stored row refused it: nothing printed (message says why)
    PrinterRefused,  // the printer refused: nothing recorded (message is the printer's)
    NotRecorded,     // printed, but its record failed and was rolled back (message)
  };
  Kind kind = Kind::NotPrinted;
  CardPrintResult printed;
  QString message;
};

// The act on the connection db, in its own transaction (or the caller's): locks, reads, prints,
// records with AU_EMP_NO and AU_IP, commits. Shows nothing; a printer failure is thrown.
StoredCardOutcome RunStoredCardAct(zelu::db::DbConnection& db, const StoredCardAct& act, const QString& empNo,
                                   const QString& ip);
// The same for a screen: connects when needed, "자료를 저장했습니다." when recorded, the mouse
// cursor back to the default. The screen shows the outcome's message after the transaction.
StoredCardOutcome PrintOnStoredRow(TfrmZZI000& screen, const StoredCardAct& act);

// The season-ticket screen's layouts: sent when shown, and at every card preparation.
zelu::devices::CardLayout SeasonLayoutShown();
zelu::devices::CardLayout SeasonLayoutPerCard(int nameFontSize);

}  // namespace cardissue
