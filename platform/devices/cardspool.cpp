/*
 * Stands in for a card printer: each printed card becomes a folder with its picture, chip data and
 * job record, and each driver call adds a row to index.csv. Print first asks FAULTS.TXT whether to
 * refuse or throw, and only then takes a number, draws the card and writes the files. Port, owner
 * and layout are kept from earlier calls and used by later prints, so SetLayout has to come before
 * Print. The index and the counter belong to the folder rather than the object, hence their lock
 * files.
 */
#include "platform/devices/cardspool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QLockFile>
#include <QPainter>
#include <QRegularExpression>

#include "platform/core/appclock.h"
#include "platform/core/atomicfile.h"
#include "platform/core/detaillog.h"

namespace zelu::devices {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// Line breaks become the visible characters \r\n so that a row stays on one line. Only a field
// with a comma or a quote is wrapped: a,"b" becomes "a,""b""".
QString csvField(QString text) {
  text.replace(kCrLf, QStringLiteral("\\r\\n"));
  if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))) return text;
  // Inner quotes are doubled before the outer ones are added, or the outer ones would be doubled
  // too.
  text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + text + QLatin1Char('"');
}

QString oneLine(QString text) { return text.replace(kCrLf, QStringLiteral("\\r\\n")); }

// Append mode creates the file when it is missing. A file that cannot be opened throws, so a
// printer call fails when its row cannot be logged.
void appendFile(const QString& path, const QString& text) {
  QFile file(path);
  if (!file.open(QIODevice::Append)) throw CardPrinterError(QStringLiteral("카드 스풀에 쓸 수 없습니다: ") + path);
  file.write(text.toUtf8());
}

// Cuts at the first CR or LF, since the print result is one line of comma-separated parts.
QString firstLine(const QString& text) {
  const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
  return end < 0 ? text : text.left(end);
}
}  // namespace

SpoolCardPrinter::SpoolCardPrinter(CardPrinterSettings settings, QString className)
    : settings_(std::move(settings)), className_(std::move(className)) {
  // Reads the member because the parameter has been moved from. mkpath also succeeds for an
  // existing folder.
  if (!QDir().mkpath(settings_.spoolFolder))
    throw CardPrinterError(QStringLiteral("카드 스풀 폴더를 만들 수 없습니다: ") + settings_.spoolFolder);
}

// The seven fields must stay in the order of the header row below. The port is the one held now,
// which is why Open and SetPort store it before they log.
void SpoolCardPrinter::logCall(const QString& operation, const QString& arguments, const QString& result, const QString& job) {
  const QString line = QStringList{AppClock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")), className_,
                                   operation, csvField(port_), csvField(arguments), csvField(result), csvField(job)}
                           .join(QLatin1Char(','));
  const QString index = settings_.spoolFolder + QStringLiteral("index.csv");
  // Held over the existence check and the appends; otherwise two writers could both find no file
  // and both write the header.
  QLockFile lock(settings_.spoolFolder + QStringLiteral("index.lock"));
  lock.lock();
  if (!QFileInfo::exists(index)) appendFile(index, QStringLiteral("time,class,operation,port,arguments,result,job\n"));
  appendFile(index, line + QLatin1Char('\n'));
}

void SpoolCardPrinter::Open(const QString& port) {
  port_ = port;
  logCall(QStringLiteral("Open"), port, {});
}
// Only logged: port and layout stay in force for a later Print.
void SpoolCardPrinter::Close() { logCall(QStringLiteral("Close"), {}, {}); }
void SpoolCardPrinter::Eject() { logCall(QStringLiteral("Eject"), {}, {}); }
void SpoolCardPrinter::SetOwnerWindow(qint64 windowId) {
  owner_ = windowId;
  logCall(QStringLiteral("SetOwnerWindow"), QString::number(windowId), {});
}
void SpoolCardPrinter::SetPort(const QString& port) {
  port_ = port;
  logCall(QStringLiteral("SetPort"), port, {});
}
void SpoolCardPrinter::SetLayout(const CardLayout& layout) {
  layout_ = layout;
  // Tells a layout that was set from the initial one; until then the job record's layout stays
  // empty.
  hasLayout_ = true;
  logCall(QStringLiteral("SetLayout"), layout.text(), {});
}

// The counter of the spool folder, shared by every object and process writing into it.
int SpoolCardPrinter::nextSequence() {
  // Held from the read to the write back, so that two printers do not take the same number.
  QLockFile lock(settings_.spoolFolder + QStringLiteral("COUNTER.lock"));
  if (!lock.lock()) throw CardPrinterError(QStringLiteral("카드 스풀의 번호를 잠글 수 없습니다."));
  const QString path = settings_.spoolFolder + QStringLiteral("COUNTER.TXT");
  QFile file(path);
  int last = 0;
  // A missing or non-numeric file counts as 0, so numbering starts at 1.
  if (file.open(QIODevice::ReadOnly)) last = QString::fromLatin1(file.readAll()).trimmed().toInt();
  file.close();
  const int next = last + 1;
  QString error;
  if (!writeFileAtomically(path, QByteArray::number(next) + '\n', &error))
    throw CardPrinterError(LoggedDetail(QStringLiteral("카드 스풀의 번호 파일(%1)을 쓸 수 없습니다.").arg(path), error));
  return next;
}

// Takes the scripted outcome of one print: the first PASS, REFUSE or THROW line, which is removed
// from the file so that it serves once. REFUSE_EMPTY_PORT is a standing switch, found anywhere in
// the file and left there. Empty when no outcome is waiting.
QString SpoolCardPrinter::takeFault(bool* refuseEmptyPort) {
  *refuseEmptyPort = false;
  const QString path = settings_.spoolFolder + QStringLiteral("FAULTS.TXT");
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  file.close();
  QString fault;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.compare(QLatin1String("REFUSE_EMPTY_PORT"), Qt::CaseInsensitive) == 0) *refuseEmptyPort = true;
    // Once an outcome is found the loop goes on only to look for the switch.
    if (!fault.isEmpty() || line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const QString word = line.section(QLatin1Char(' '), 0, 0).toUpper();
    if (word == QLatin1String("PASS") || word == QLatin1String("REFUSE") || word == QLatin1String("THROW")) {
      fault = line;
      // Stepping back keeps the line that moves into this index from being skipped.
      lines.removeAt(i--);
    }
  }
  if (!fault.isEmpty()) writeFileAtomically(path, lines.join(QLatin1Char('\n')).toUtf8());
  return fault;
}

// A scripted throw or a refusal is logged and ends the call before a number is taken or a folder
// made.
QString SpoolCardPrinter::Print(const CardPrintJob& job) {
  bool refuseEmptyPort = false;
  const QString fault = takeFault(&refuseEmptyPort);
  const QString word = fault.section(QLatin1Char(' '), 0, 0).toUpper();
  const QString faultText = fault.section(QLatin1Char(' '), 1).trimmed();
  if (word == QLatin1String("THROW")) {
    logCall(job.operation, job.arguments.join(QLatin1Char('|')), QStringLiteral("THROW ") + faultText);
    throw CardPrinterError(faultText);
  }
  QString refusal;
  // PASS uses up its line but does not lift the empty-port check.
  if (word == QLatin1String("REFUSE")) refusal = faultText;
  else if (refuseEmptyPort && port_.trimmed().isEmpty()) refusal = QStringLiteral("0,프린터 포트가 지정되지 않았습니다.");
  if (!refusal.isEmpty()) {
    logCall(job.operation, job.arguments.join(QLatin1Char('|')), refusal);
    return refusal;
  }

  const int sequence = nextSequence();
  // At most 9 characters of prefix leave room for a digit in the 10 of the number: "SP" and 42
  // give "SP00000042".
  const QString prefix = settings_.rfPrefix.left(9);
  const QString rfNumber = prefix + QStringLiteral("%1").arg(sequence, 10 - static_cast<int>(prefix.size()), 10, QLatin1Char('0'));
  // Without a third line the result ends in a comma, as in "1,SP00000042,".
  const QString result = QStringLiteral("1,") + rfNumber + QLatin1Char(',') + firstLine(job.lines[2]);
  const QDateTime now = AppClock::now();
  // The time sorts the folders, and the sequence keeps cards of the same second apart.
  const QString jobName = now.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral("-%1-").arg(sequence, 6, 10, QLatin1Char('0')) + rfNumber;
  const QString folder = settings_.spoolFolder + jobName + QLatin1Char('/');
  if (!QDir().mkpath(folder)) throw CardPrinterError(QStringLiteral("카드 스풀 폴더를 만들 수 없습니다: ") + folder);

  // CX7000ClassLibrary gives text sizes in dots, the other class in points.
  if (!RenderCard(job, layout_, settings_.cardWidth, settings_.cardHeight, className_ == QLatin1String("CX7000ClassLibrary")).save(folder + QStringLiteral("card.png")))
    throw CardPrinterError(QStringLiteral("카드 그림을 쓸 수 없습니다: ") + folder);
  QString chip = job.chipData + QLatin1Char('\n');
  if (!job.chipData.isEmpty()) chip += DecodeChipData(job.chipData) + QLatin1Char('\n');
  writeFileAtomically(folder + QStringLiteral("chip.txt"), chip.toUtf8());
  QStringList record{QStringLiteral("class=") + className_, QStringLiteral("operation=") + job.operation,
                     QStringLiteral("port=") + port_, QStringLiteral("owner=") + QString::number(owner_),
                     QStringLiteral("layout=") + (hasLayout_ ? layout_.text() : QString())};
  for (int i = 0; i < job.arguments.size(); ++i) record << QStringLiteral("arg%1=").arg(i + 1) + oneLine(job.arguments[i]);
  record << QStringLiteral("result=") + result << QStringLiteral("time=") + now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  writeFileAtomically(folder + QStringLiteral("job.txt"), (record.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
  // Logged last, after the job's files have been written.
  logCall(job.operation, job.arguments.join(QLatin1Char('|')), result, jobName);
  return result;
}

// The exact path wins. Otherwise only the file name is compared without case; the folder must
// exist as spelled. Empty when nothing matches.
QString SpoolCardPrinter::FindFileIgnoringCase(const QString& path) {
  if (path.isEmpty()) return {};
  if (QFileInfo::exists(path)) return path;
  const QFileInfo info(path);
  const QDir dir(info.absolutePath());
  for (const QString& name : dir.entryList(QDir::Files))
    if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0) return dir.filePath(name);
  return {};
}

// Characters 6 to 9 and 16 to 19 are left out: "ABCDEF0000GHIJKL0000MNOP" gives "from ABCDEF to
// GHIJKL class MNOP". Any other length comes back unchanged.
QString SpoolCardPrinter::DecodeChipData(const QString& chipData) {
  if (chipData.size() != 24) return chipData;
  return QStringLiteral("from %1 to %2 class %3").arg(chipData.mid(0, 6), chipData.mid(10, 6), chipData.mid(20, 4));
}

// Paints in layers: white, background stretched to the card, photo, text on top. A picture that is
// missing or unreadable is skipped without an error.
QImage SpoolCardPrinter::RenderCard(const CardPrintJob& job, const CardLayout& layout, int width, int height, bool sizeInDots) {
  QImage card(width, height, QImage::Format_RGB32);
  card.fill(Qt::white);
  QPainter painter(&card);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QString background = FindFileIgnoringCase(job.background);
  if (!background.isEmpty()) {
    const QImage picture(background);
    if (!picture.isNull()) painter.drawImage(QRect(0, 0, width, height), picture);
  }
  const QString photoPath = FindFileIgnoringCase(job.photo);
  const QRect box(layout.photoX, layout.photoY, layout.photoWidth, layout.photoHeight);
  // A box without width or height is not valid, so no photo is drawn before a layout gives it a
  // size.
  if (!photoPath.isEmpty() && box.isValid()) {
    const QImage photo(photoPath);
    if (!photo.isNull()) {
      const QImage scaled = photo.scaled(box.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
      // Centres the photo: a square one in a 200 by 300 box is scaled to 200 by 200 and drawn 50
      // dots down.
      painter.drawImage(box.x() + (box.width() - scaled.width()) / 2, box.y() + (box.height() - scaled.height()) / 2, scaled);
    }
  }
  painter.setPen(Qt::black);
  for (size_t i = 0; i < job.lines.size(); ++i) {
    const CardLayout::Line& place = layout.lines[i];
    QFont font(place.font);
    // Points become dots at 300 per inch: 12 * 300 / 72 = 50. Multiplying first matters, as 300 /
    // 72 alone would be cut to 4. Qt accepts no pixel size below 1, and an unset layout has 0.
    font.setPixelSize(std::max(1, sizeInDots ? place.size : place.size * 300 / 72));
    painter.setFont(font);
    const QFontMetrics metrics(font);
    // drawText places the baseline, so the ascent is added to make the layout's y the top of the
    // text.
    int y = place.y + metrics.ascent();
    for (const QString& text : job.lines[i].split(kCrLf)) {
      painter.drawText(place.x, y, text);
      y += metrics.lineSpacing();
    }
  }
  return card;
}

}  // namespace zelu::devices
