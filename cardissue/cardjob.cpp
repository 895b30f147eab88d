/*
 * Prepares what a card printer needs and carries a card from its stored row to its recorded print.
 * The port and photo travel through fixed-name files, while dates and flags are packed into
 * fixed-position text for the chip. A stored print goes through one transaction: lock, read the
 * row again, print, parse the printer's text, then record. The outcome's kind advances with those
 * steps, so a later database error can still be told apart as before or after the physical print.
 * The screen variant adds connecting, the saved message and the cursor reset around the same run.
 */
#include "cardissue/cardjob.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <stdexcept>

#include "cardissue/seasoncardrow.h"
#include "platform/core/cp949.h"
#include "platform/db/connection.h"
#include "platform/db/rowlocks.h"
#include "platform/db/storedproc.h"
#include "shell/inipaths.h"
#include "shell/startupscreens.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"
#include "shell/zzi000.h"

namespace cardissue {

zelu::devices::CardPrinterSettings CardPrinterSetup() {
  return zelu::devices::ReadCardPrinterSettings(ProgramIniPath(), AppPath + QStringLiteral("data/"));
}

namespace {
QString portFilePath() { return AppPath + QStringLiteral("RF_PRINTER.TXT"); }
}  // namespace

QString ReadPrinterPortFile(const QString& defaultPort) {
  QFile file(portFilePath());
  // Creating the file first lets the read below return defaultPort on a first run. A failed
  // creation throws, whereas an existing file that cannot be opened gives an empty port.
  if (!file.exists()) WritePrinterPortFile(defaultPort);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QString text = QString::fromLatin1(file.readAll());
  return text.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r')).trimmed();
}

void WritePrinterPortFile(const QString& port) {
  QFile file(portFilePath());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw std::runtime_error(QStringLiteral("RF_PRINTER.TXT 파일을 쓸 수 없습니다.").toStdString());
  file.write(port.toLatin1() + "\r\n");
}

void DeletePrintCheckFile() { QFile::remove(AppPath + QStringLiteral("PRINT_CHK.TXT")); }

// Zero-based: "COM7" has '7' at position 3 and gives 6. "COM0", a letter there or a text under
// four characters gives -1, which clears the combo box selection.
int PortListIndex(const QString& port) {
  if (port.size() < 4) return -1;
  const int digit = port.at(3).digitValue();
  return digit >= 1 && digit <= 9 ? digit - 1 : -1;
}

void FillPortList(QComboBox* list, const QString& port) {
  // Items are added only to an empty list, so repeated calls move the selection without
  // duplicating ports.
  if (list->count() == 0)
    for (int n = 1; n <= 9; ++n) list->addItem(QStringLiteral("COM%1").arg(n));
  list->setCurrentIndex(PortListIndex(port));
}

qint64 OwnerWindowId(const QString& formName) {
  QWidget* owner = StartupScreens::Instance(formName);
  // winId() makes Qt create the native window if it does not exist yet, so a hidden form also
  // yields an id.
  return owner ? static_cast<qint64>(owner->winId()) : 0;
}

QString CenterText(const QString& text, int width) {
  // Three Hangul syllables take 6 bytes, so width 20 gives (20 - 6) / 2 = 7 blanks. A text as wide
  // as the column or wider comes back unchanged, never cut.
  const int blanks = (width - zelu::cp949::byteLength(text)) / 2;
  return blanks > 0 ? QString(blanks, QLatin1Char(' ')) + text : text;
}

QString CardChipData(const QString& fromDate, const QString& toDate, const QString& classChars) {
  // Dates are expected as yyyyMMdd: "20240315" to "20241130" gives "24031500002411300000", 20
  // characters, before the class characters.
  return fromDate.mid(2, 6) + QStringLiteral("0000") + toDate.mid(2, 6) + QStringLiteral("0000") + classChars;
}

QString SeasonTicketChipData(const QString& fromDate, const QString& toDate, const QString& memberFlag,
                             const QString& adultFlag) {
  return CardChipData(fromDate, toDate, memberFlag + adultFlag + QStringLiteral("50"));
}

CardPrintResult ParseCardPrintResult(const QString& result) {
  CardPrintResult r;
  // In "1,0123456789,9876543210" the RF number starts at position 2 and the card number at 13,
  // each skipping one separator whose character is not checked.
  if (result.startsWith(QLatin1Char('1'))) {
    r.printed = true;
    r.rfNumber = result.mid(2, 10);
    r.cardNumber = result.mid(13, 10);
    return r;
  }
  const qsizetype comma = result.indexOf(QLatin1Char(','));
  r.message = comma < 0 ? result : result.mid(comma + 1);
  return r;
}

QString PhotoFilePath(const QString& workFolder) { return workFolder + QStringLiteral("MEM_PIC.JPG"); }

void WritePhotoFile(const QString& workFolder, const QByteArray& jpeg) {
  // The work folder is installed with the program; it is never created here.
  if (!QDir(workFolder).exists())
    throw std::runtime_error(QStringLiteral("카드 작업 폴더가 없습니다: %1").arg(workFolder).toStdString());
  QFile file(PhotoFilePath(workFolder));
  // A write that takes fewer bytes than the JPEG holds also counts as a failure.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(jpeg) != jpeg.size())
    throw std::runtime_error(QStringLiteral("사진 파일(MEM_PIC.JPG)을 쓸 수 없습니다.").toStdString());
}

void DeletePhotoFile(const QString& workFolder) { QFile::remove(PhotoFilePath(workFolder)); }

QString StageStoredPhoto(const QString& workFolder, const QString& key, const QByteArray& jpeg,
                         const QHash<QString, QString>& shownPhotos) {
  // Removed before the checks, so that a refusal below does not leave the previous holder's
  // picture for the printer.
  DeletePhotoFile(workFolder);
  // Tested before the empty check, so a photo shown earlier and deleted since is reported as
  // changed, not as missing.
  if (shownPhotos.contains(key) && shownPhotos.value(key) != PhotoDigest(jpeg))
    return QStringLiteral("%1 : 조회 후 다른 곳에서 사진이 변경되었습니다. 다시 조회한 후 출력하세요.").arg(key);
  if (jpeg.isEmpty()) return QStringLiteral("사진 화일이 없습니다.");
  try {
    WritePhotoFile(workFolder, jpeg);
  } catch (const std::exception&) {
    return QStringLiteral("사진 화일이 없습니다.");
  }
  return {};
}

StoredCardOutcome RunStoredCardAct(zelu::db::DbConnection& db, const StoredCardAct& act, const QString& empNo,
                                   const QString& ip) {
  StoredCardOutcome out;
  try {
    zelu::db::DbTransaction tx(db);
    // Locks come before readStored, so the values printed are those the record step will still
    // find.
    zelu::db::LockInOrder(db, act.locks);
    out.message = act.readStored(db);
    if (!out.message.isEmpty()) return out;
    out.printed = ParseCardPrintResult(act.print());
    if (!out.printed.printed) {
      out.kind = StoredCardOutcome::Kind::PrinterRefused;
      out.message = out.printed.message;
      return out;
    }
    // Set as soon as the card physically exists: from here until the commit succeeds, a database
    // error means a printed card without a record.
    out.kind = StoredCardOutcome::Kind::NotRecorded;
    if (act.procName.isEmpty()) {  // a card printed without a registry row: nothing to record
      tx.commit();
      out.kind = StoredCardOutcome::Kind::Printed;
      return out;
    }
    zelu::db::StoredProc proc(db, act.procName);
    // recordInputs is called only when procName is set, and receives the numbers the printer has
    // just returned.
    for (const auto& [name, value] : act.recordInputs(out.printed)) proc.setParam(name, value);
    proc.setParam(QStringLiteral("AU_EMP_NO"), empNo);
    proc.setParam(QStringLiteral("AU_IP"), ip);
    proc.declareOutput(QStringLiteral("AERROR_MSG"));
    proc.exec();
    const QString refusal = proc.param(QStringLiteral("AERROR_MSG"));
    // Throwing skips the commit, and kind stays NotRecorded.
    if (!refusal.isEmpty()) throw zelu::db::ProcRefusal(refusal);
    tx.commit();
    out.kind = StoredCardOutcome::Kind::Printed;
  } catch (const zelu::db::DbError& e) {
    // Before the print a database error prints nothing; after it the card is not recorded.
    if (out.kind == StoredCardOutcome::Kind::NotPrinted && out.message.isEmpty()) out.message = e.message();
    if (out.kind == StoredCardOutcome::Kind::NotRecorded) out.message = e.message();
    // An error without text still leaves a non-empty message, so the failure is not mistaken for
    // one with nothing to say.
    if (out.message.isEmpty()) out.message = QStringLiteral(" ");
  }
  return out;
}

StoredCardOutcome PrintOnStoredRow(TfrmZZI000& screen, const StoredCardAct& act) {
  // The destructor runs on every exit, exceptions included, and its loop empties the whole
  // override stack, even cursors set before this call.
  struct RestoreCursor {
    ~RestoreCursor() {
      while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
  } restoreCursor;
  ConnectDB();
  const StoredCardOutcome out = RunStoredCardAct(TfrmZZI000::FormConnection(), act, LoginEmpNo, LocalIP);
  if (out.kind == StoredCardOutcome::Kind::Printed) screen.SetMessage(QStringLiteral("자료를 저장했습니다."));
  return out;
}

zelu::devices::CardLayout SeasonLayoutShown() {
  const QString font = QStringLiteral("돋음");
  return {10, 540, 220, 340, {{{250, 580, font, 12}, {250, 650, font, 12}, {250, 700, font, 12}}}};
}

// Only the middle entry takes its font size from the caller; the outer two stay at 10 and 9.
zelu::devices::CardLayout SeasonLayoutPerCard(int nameFontSize) {
  const QString font = QStringLiteral("돋음");
  return {10, 540, 200, 250, {{{230, 570, font, 10}, {230, 640, font, nameFontSize}, {230, 710, font, 9}}}};
}

}  // namespace cardissue
