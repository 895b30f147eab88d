#include "accounting/cards/bcdepositfile.h"

#include "platform/core/cp949.h"

namespace {
// Bytes from position `from` (counted from 1), at most `length` of them, as text.
QString field(const QByteArray& line, int from, int length) {
  if (line.size() < from) return {};
  return zelu::cp949::decode(line.mid(from - 1, length)).trimmed();
}
}  // namespace

QList<BcDepositLine> ParseBcDepositFile(const QByteArray& bytes) {
  QList<BcDepositLine> out;
  qsizetype start = 0;
  while (start < bytes.size()) {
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
    out.append(d);
  }
  return out;
}

QString BcDepositFileName(const QString& todayText) { return QStringLiteral("BC") + todayText.mid(2, 6) + QStringLiteral(".xls"); }
