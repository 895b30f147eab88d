/*
 * Turns the bytes of a fixed-column deposit file into BcDepositLine records. ParseBcDepositFile
 * splits the lines, keeps those starting with "60" and cuts their fields by byte position;
 * problemOf then checks the raw line before BcDepositProblem checks the values. A faulty line is
 * still returned, with its reason in problem, so callers must look there before using it.
 */
#include "accounting/cards/bcdepositfile.h"

#include "platform/core/cp949.h"
#include "platform/core/fieldcheck.h"

using namespace zelu::fieldcheck;

namespace {
// Bytes from position `from` (counted from 1), at most `length` of them, as text.
QString field(const QByteArray& line, int from, int length) {
  // Cutting comes before decoding because positions count bytes, and a Korean character takes two
  // in code page 949.
  if (line.size() < from) return {};
  return zelu::cp949::decode(line.mid(from - 1, length)).trimmed();
}

bool hasControlByte(const QByteArray& line) {
  // Without the unsigned cast, bytes from 0x80 up could be negative where char is signed, and
  // Korean text would count as control bytes.
  for (char c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  return false;
}

// Why a deposit line cannot be saved; empty when it reads whole. The line as a whole first: a
// field of a line in another encoding or with control bytes cannot be trusted.
QString problemOf(const QByteArray& line, const BcDepositLine& d) {
  if (hasControlByte(line)) return QStringLiteral("제어 문자가 있습니다");
  if (zelu::cp949::isUtf8Korean(line)) return QStringLiteral("코드 페이지 949가 아닌 UTF-8 글입니다");
  if (!zelu::cp949::isValid(line)) return QStringLiteral("코드 페이지 949 글이 아닙니다");
  // The amount starts at byte 37 and is 10 long, so it ends at 46; the approval number ends at 136
  // + 8 - 1 = 143.
  if (line.size() < 46) return QStringLiteral("판매금액까지 읽을 수 없는 짧은 줄입니다");
  if (line.size() < 143) return QStringLiteral("승인번호까지 읽을 수 없는 짧은 줄입니다");
  return BcDepositProblem(d);
}
}  // namespace

QString BcDepositProblem(const BcDepositLine& d) {
  // Two-digit years are this century's: "20" + "yymmdd".
  if (!IsCalendarDay(d.saleDate)) return QStringLiteral("매출일자가 날짜가 아닙니다 (%1)").arg(d.saleDate.mid(2).left(20));
  if (d.agreeDate != d.saleDate && !IsCalendarDay(d.agreeDate))
    return QStringLiteral("승인일자가 날짜가 아닙니다 (%1)").arg(d.agreeDate.left(20));
  if (QString p = DigitsProblem(QStringLiteral("카드번호"), d.cardNo, 16, true); !p.isEmpty()) return p;
  if (d.saleAmt.isEmpty()) return QStringLiteral("판매금액이 없습니다");
  if (!IsDigits(d.saleAmt)) return QStringLiteral("판매금액이 숫자가 아닙니다 (%1)").arg(d.saleAmt.left(20));
  // "0000000000" passes the digit test and is caught here.
  if (d.saleAmt.toLongLong() == 0) return QStringLiteral("판매금액이 0입니다");
  if (!d.halbuMonth.isEmpty() && (d.halbuMonth.size() > 2 || !IsDigits(d.halbuMonth)))
    return QStringLiteral("할부기간이 숫자가 아닙니다 (%1)").arg(d.halbuMonth.left(20));
  if (d.agreeNo.isEmpty()) return QStringLiteral("승인번호가 없습니다");
  return DigitsProblem(QStringLiteral("승인번호"), d.agreeNo, 8);
}

QList<BcDepositLine> ParseBcDepositFile(const QByteArray& bytes) {
  QList<BcDepositLine> out;
  qsizetype start = 0;
  int lineNo = 0;
  while (start < bytes.size()) {
    // Skipped lines count too, so lineNo is the place in the whole file.
    ++lineNo;
    qsizetype end = start;
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
    const QByteArray line = bytes.mid(start, end - start);
    // CR LF is stepped over as one break; a lone CR or LF takes one byte.
    start = end + (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
    if (!line.startsWith("60")) continue;
    BcDepositLine d;
    d.saleDate = QStringLiteral("20") + field(line, 7, 6);
    d.agreeDate = d.saleDate;
    d.cardNo = field(line, 19, 16);
    d.halbuMonth = field(line, 35, 2);
    d.saleAmt = field(line, 37, 10);
    d.agreeNo = field(line, 136, 8);
    d.lineNo = lineNo;
    d.problem = problemOf(line, d);
    out.append(d);
  }
  return out;
}

// Expects "YYYYMMDD": "20240315" gives "BC240315.xls".
QString BcDepositFileName(const QString& todayText) { return QStringLiteral("BC") + todayText.mid(2, 6) + QStringLiteral(".xls"); }
