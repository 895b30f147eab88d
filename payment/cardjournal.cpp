/*
 * Keeps a text log of payment approvals and works out from it which ones still await an outcome.
 * The writers build tab-separated lines and pass them to appendDurably; existing lines are not
 * changed, so the state of an approval follows from the order of the lines with its id.
 * JournalCancelled and UnsettledApprovals replay the file from the top to find that state. A TAKEN
 * line reopens its id, so it has to be written before the SETTLED line that closes it.
 * TakeUnsettledApprovalsNotice joins both sides: it reads the open approvals, marks them and
 * returns the text.
 */
#include "payment/cardjournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>

#include "payment/paymentline.h"
#include "platform/core/appclock.h"

namespace zelu::payment {
namespace {

// Used both to write times and to read them back, so a change here would leave the times in
// existing journals unreadable.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// A field never carries the separators of the file.
QString clean(QString s) {
  for (QChar& c : s)
    if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
  return s;
}

// Lines are matched by comparing this text, so writers and readers must build it the same way. A
// card approval with date D and number 30000001 gives "C:D:30000001"; blanks around either part do
// not count.
QString entryId(JournalKind kind, const QString& approvalDate, const QString& approvalNo) {
  return QString(kind == JournalKind::Card ? QLatin1Char('C') : QLatin1Char('R')) + QLatin1Char(':') +
         clean(approvalDate.trimmed()) + QLatin1Char(':') + clean(approvalNo.trimmed());
}

QString now() { return AppClock::now().toString(kTimeFormat); }

// Appends the lines and forces them to the disk before returning.
bool appendDurably(const QString& folder, const QStringList& lines) {
  if (lines.isEmpty()) return true;
  const QString path = CardJournalPath(folder);
  // Must be asked before the open below, which creates the file.
  const bool created = !QFileInfo::exists(path);
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
  QByteArray bytes;
  for (const QString& l : lines) bytes += l.toUtf8() + '\n';
  // flush moves Qt's buffer to the system and fsync moves it on to the disk; without both, a power
  // cut could lose a line already reported as written.
  if (f.write(bytes) != bytes.size() || !f.flush() || ::fsync(f.handle()) != 0) return false;
  f.close();
  if (created) {  // the new file's name must reach the disk too
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY);
    if (fd >= 0) {
      ::fsync(fd);
      ::close(fd);
    }
  }
  return true;
}

QString kindName(JournalKind kind) {
  return kind == JournalKind::Card ? QStringLiteral("신용카드") : QStringLiteral("현금영수증");
}

}  // namespace

QString CardJournalPath(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) ? folder + QStringLiteral("CardJournal.txt")
                                           : folder + QStringLiteral("/CardJournal.txt");
}

bool JournalApprovalTaken(const QString& folder, const JournalEntry& e) {
  // UnsettledApprovals reads these fields by position, from 0 for TAKEN to 11 for the approval
  // number, so the order is part of the file format.
  const QStringList fields = {QStringLiteral("TAKEN"),
                              entryId(e.kind, e.approvalDate, e.approvalNo),
                              (e.takenAt.isValid() ? e.takenAt : AppClock::now()).toString(kTimeFormat),
                              clean(e.saleDate),
                              clean(e.upjang),
                              clean(e.posNo),
                              QString::number(e.billNo),
                              e.kind == JournalKind::Card ? QStringLiteral("C") : QStringLiteral("R"),
                              QString::number(e.amount),
                              clean(e.maskedNo),
                              clean(e.approvalDate),
                              clean(e.approvalNo)};
  return appendDurably(folder, {fields.join(QLatin1Char('\t'))});
}

bool JournalMarkSettled(const QString& folder, JournalKind kind, const QString& approvalDate,
                        const QString& approvalNo, const QString& reason, const QString& cancelDate,
                        const QString& cancelNo) {
  QStringList fields{QStringLiteral("SETTLED"), entryId(kind, approvalDate, approvalNo), now(), clean(reason)};
  // The line has four fields, or six with the cancel's own date and number. JournalCancelled needs
  // all six, while UnsettledApprovals takes either form as closing the approval.
  if (!cancelNo.isEmpty()) fields << clean(cancelDate) << clean(cancelNo);
  return appendDurably(folder, {fields.join(QLatin1Char('\t'))});
}

// Reads on to the end instead of stopping at the first match, because a later TAKEN line voids an
// earlier cancel. A journal that cannot be opened gives the same empty answer as one without a
// cancel.
std::optional<JournalCancel> JournalCancelled(const QString& folder, JournalKind kind, const QString& approvalDate,
                                              const QString& approvalNo) {
  QFile f(CardJournalPath(folder));
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QString id = entryId(kind, approvalDate, approvalNo);
  std::optional<JournalCancel> last;
  for (const QByteArray& raw : f.readAll().split('\n')) {
    const QStringList p = QString::fromUtf8(raw).split(QLatin1Char('\t'));
    if (p.size() < 2 || p[1] != id) continue;
    if (p[0] == QLatin1String("TAKEN")) {
      last.reset();  // the same number taken again later is a new approval
    } else if (p[0] == QLatin1String("SETTLED") && p.size() >= 6 && p[3] == QLatin1String("cancelled")) {
      last = JournalCancel{p[4], p[5].trimmed()};
    }
  }
  return last;
}

// Collects the lines of both lists into one append, so the whole sale costs a single sync. When no
// text parses, nothing is written and the result is true.
bool JournalMarkSettled(const QString& folder, const QStringList& cardLines, const QStringList& cashReceiptLines) {
  QStringList lines;
  auto add = [&](const QStringList& paid, JournalKind kind) {
    for (const QString& text : paid)
      if (const auto line = TPaymentLine::parse(text))
        lines.append(QStringList{QStringLiteral("SETTLED"), entryId(kind, line->ApprovalDate, line->ApprovalNo),
                                 now(), QStringLiteral("saved")}
                         .join(QLatin1Char('\t')));
  };
  add(cardLines, JournalKind::Card);
  add(cashReceiptLines, JournalKind::CashReceipt);
  return appendDurably(folder, lines);
}

std::vector<JournalEntry> UnsettledApprovals(const QString& folder) {
  QFile f(CardJournalPath(folder));
  if (!f.open(QIODevice::ReadOnly)) return {};
  std::vector<JournalEntry> taken;
  // Filled together with taken: ids[i] is the id of taken[i].
  QStringList ids;
  QSet<QString> closed;
  // A line cut by a crash (no line end) is read as far as it goes; a TAKEN line without all
  // its fields is still reported with what it has.
  for (const QByteArray& raw : f.readAll().split('\n')) {
    const QStringList p = QString::fromUtf8(raw).split(QLatin1Char('\t'));
    // Also passes over the empty piece that split leaves after the last line end.
    if (p.size() < 2) continue;
    if (p[0] == QLatin1String("SETTLED") || p[0] == QLatin1String("REPORTED")) {
      closed.insert(p[1]);
    } else if (p[0] == QLatin1String("TAKEN")) {
      auto at = [&](int i) { return i < p.size() ? p[i] : QString(); };
      JournalEntry e;
      e.takenAt = QDateTime::fromString(at(2), kTimeFormat);
      e.saleDate = at(3);
      e.upjang = at(4);
      e.posNo = at(5);
      e.billNo = at(6).toInt();
      // A kind missing from a cut line counts as a card.
      e.kind = at(7) == QLatin1String("R") ? JournalKind::CashReceipt : JournalKind::Card;
      e.amount = at(8).toLongLong();
      e.maskedNo = at(9);
      e.approvalDate = at(10);
      e.approvalNo = at(11);
      closed.remove(p[1]);  // the same approval number taken again later is a new approval
      taken.push_back(e);
      ids.append(p[1]);
    }
  }
  // An id closed after its TAKEN line closes it; walk again keeping the order.
  std::vector<JournalEntry> open;
  // An id taken more than once is listed once, at its last TAKEN line. For TAKEN A, SETTLED A,
  // TAKEN A, lastTaken[A] is 1 and A has left closed, so just the second entry is returned.
  QHash<QString, int> lastTaken;
  for (int i = 0; i < ids.size(); ++i) lastTaken[ids[i]] = i;
  for (int i = 0; i < ids.size(); ++i)
    if (lastTaken[ids[i]] == i && !closed.contains(ids[i])) open.push_back(taken[static_cast<size_t>(i)]);
  return open;
}

QString UnsettledApprovalsMessage(const std::vector<JournalEntry>& entries) {
  if (entries.empty()) return {};
  const QLocale korean(QLocale::Korean);
  QString text = QStringLiteral(
                     "저장이 확인되지 않은 승인이 %1건 있습니다.\r결제 후 저장 전에 프로그램이 끝났을 수 있으므로 "
                     "반드시 재무팀에 연락하여 해당 승인을 확인하십시오.\r")
                     .arg(entries.size());
  // The bill number is padded to four digits, so bill 37 appears as 0037.
  for (const JournalEntry& e : entries)
    text += QStringLiteral("\r%1 %2 %3 %4원 승인번호 %5 (%6-%7-%8-%9)")
                .arg(e.takenAt.toString(QStringLiteral("yyyy-MM-dd hh:mm")), kindName(e.kind), e.maskedNo,
                     korean.toString(e.amount), e.approvalNo, e.saleDate, e.upjang, e.posNo)
                .arg(e.billNo, 4, 10, QLatin1Char('0'));
  return text;
}

QString TakeUnsettledApprovalsNotice(const QString& folder) {
  const std::vector<JournalEntry> open = UnsettledApprovals(folder);
  if (open.empty()) return {};
  QStringList lines;
  for (const JournalEntry& e : open)
    lines.append(QStringList{QStringLiteral("REPORTED"), entryId(e.kind, e.approvalDate, e.approvalNo), now()}.join(
        QLatin1Char('\t')));
  // The result is not checked: if the append fails the message is still returned, and approvals
  // left unmarked turn up again on the next call.
  appendDurably(folder, lines);
  return UnsettledApprovalsMessage(open);
}

}  // namespace zelu::payment
