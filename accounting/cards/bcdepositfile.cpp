#include "accounting/cards/bcdepositfile.h"

#include "platform/core/cp949.h"

namespace {
// Bytes from position `from` (counted from 1), at most `length` of them, as text.
QString field(const QByteArray& line, int from, int length) {
  if (line.size() < from) return {};
  return zelu::cp949::decode(line.mid(from - 1, length)).trimmed();
}

bool allDigits(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

// Why a deposit line cannot be saved; empty when it reads whole.
QString problemOf(const QByteArray& line, const BcDepositLine& d) {
  if (line.size() < 46) return QStringLiteral("판매금액까지 읽을 수 없는 짧은 줄입니다");
  if (!allDigits(d.saleDate.mid(2)) || d.saleDate.size() != 8) return QStringLiteral("매출일자를 읽을 수 없습니다 (%1)").arg(d.saleDate.mid(2));
  if (d.cardNo.isEmpty()) return QStringLiteral("카드번호가 없습니다");
  if (!allDigits(d.saleAmt)) return QStringLiteral("판매금액이 숫자가 아닙니다 (%1)").arg(d.saleAmt);
  if (line.size() < 143) return QStringLiteral("승인번호까지 읽을 수 없는 짧은 줄입니다");
  if (d.agreeNo.isEmpty()) return QStringLiteral("승인번호가 없습니다");
  return {};
}
}  // namespace

QList<BcDepositLine> ParseBcDepositFile(const QByteArray& bytes) {
  QList<BcDepositLine> out;
  qsizetype start = 0;
  int lineNo = 0;
  while (start < bytes.size()) {
    ++lineNo;
    qsizetype end = start;
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
    const QByteArray line = bytes.mid(start, end - start);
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

QString BcDepositFileName(const QString& todayText) { return QStringLiteral("BC") + todayText.mid(2, 6) + QStringLiteral(".xls"); }
