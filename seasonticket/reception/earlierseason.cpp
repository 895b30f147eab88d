/*
 * Turns one ini setting, read anew on each call, into the earlier ledger's last season and the
 * list of three seasons ending with it.
 */
#include "seasonticket/reception/earlierseason.h"

#include <QRegularExpression>

#include "platform/core/inifile.h"
#include "shell/inipaths.h"

namespace seasonticket {

QString EarlierLedgerSeason() {
  const QString value = zelu::IniFile(ProgramIniPath())
                            .readString(QStringLiteral("CONFIG"), QStringLiteral("EARLIER_LEDGER_SEASON"))
                            .trimmed();
  static const QRegularExpression year(QStringLiteral("^[0-9]{4}$"));
  // A malformed value such as "11" also ends up as "2011", so the toInt below always gets four
  // digits.
  return year.match(value).hasMatch() ? value : QStringLiteral("2011");
}

QStringList EarlierLedgerSeasons() {
  const int last = EarlierLedgerSeason().toInt();
  return {QString::number(last), QString::number(last - 1), QString::number(last - 2)};
}

}  // namespace seasonticket
