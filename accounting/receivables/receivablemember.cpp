/*
 * Puts two zeros before short numbers: "123456" becomes "00123456", eight characters.
 */
#include "accounting/receivables/receivablemember.h"

QString ReceivableMemberNo(const QString& typed) {
  const QString number = typed.trimmed();
  if (number.size() == 6 || number.size() == 8) return QStringLiteral("00") + number;
  return number;
}
