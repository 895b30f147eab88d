/*
 * Formats whole amounts by inserting commas from the right, with the sign set aside meanwhile.
 */
#include "payment/moneytext.h"

namespace zelu::payment {

QString thousands(qint64 value) {
  QString digits = QString::number(value).remove(QLatin1Char('-'));
  // "1234567" gets a comma at 4, then at 1; stopping at 0 avoids a leading comma.
  for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(','));
  return value < 0 ? QLatin1Char('-') + digits : digits;
}

}  // namespace zelu::payment
