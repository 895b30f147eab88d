/*
 * Writes message and detail as one log entry, turning the message's carriage returns and the
 * detail's whitespace runs into blanks.
 */
#include "platform/core/detaillog.h"

#include <algorithm>

namespace zelu {

Q_LOGGING_CATEGORY(detailLog, "zelu.detail")

QString LoggedDetail(const QString& shown, const QString& detail) {
  if (!detail.trimmed().isEmpty())
    qCInfo(detailLog).noquote() << QString(shown).replace(QLatin1Char('\r'), QLatin1Char(' ')) << "|" << detail.simplified();
  return shown;
}

bool HasHangul(const QString& text) {
  return std::any_of(text.cbegin(), text.cend(), IsHangul);
}

}  // namespace zelu
