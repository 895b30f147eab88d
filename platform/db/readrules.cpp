/*
 * Builds SQL conditions by putting the given aliases and expressions into the text unchanged;
 * nothing here touches a database. MenuRowOn joins SameCode and ValidOn into one condition, the
 * others stand alone. Some results are bare AND chains, so a caller that negates one or joins it
 * by OR has to add parentheses.
 */
#include "platform/db/readrules.h"

#include <QStringList>

namespace zelu::db {

QString SameSeasonNumber(const QString& a, const QString& b, const QString& number) {
  return QStringLiteral("%1.SEASON_YEAR = %2.SEASON_YEAR AND %1.%3 = %2.%3").arg(a, b, number);
}

QString ValidOn(const QString& master, const QString& day) {
  return QStringLiteral("%2 BETWEEN %1.DATE_FROM AND %1.DATE_TO").arg(master, day);
}

QString MenuRowOn(const QString& menu, const QString& line, const QString& day) {
  QStringList conditions{QStringLiteral("%1.UPJANG_CODE = %2.UPJANG_CODE").arg(menu, line),
                         QStringLiteral("%1.MENU_CODE = %2.MENU_CODE").arg(menu, line)};
  for (int item = 1; item <= 5; ++item) {
    const QString column = QStringLiteral(".MENU_ITEM%1").arg(item);
    conditions << SameCode(menu + column, line + column);
  }
  conditions << ValidOn(menu, day);
  return conditions.join(QStringLiteral(" AND "));
}

QString SameCode(const QString& a, const QString& b) {
  return QStringLiteral("COALESCE(%1, '') = COALESCE(%2, '')").arg(a, b);
}

// Digits only once the blanks are trimmed, and not only zeros. TRIM(text, characters) trims
// those characters on both backends.
QString PositiveWholeNumber(const QString& text) {
  // " 7" trims to "7", leaves nothing once digits are stripped, and keeps "7" once zeros are, so
  // it passes. "0" fails the last test, "1.5" leaves "." in the second.
  return QStringLiteral("(TRIM(%1) <> '' AND TRIM(TRIM(%1), '0123456789') = '' AND TRIM(TRIM(%1), '0') <> '')").arg(text);
}

QString ValidFolioLine(const QString& folio) { return QStringLiteral("%1.ITEM_STAT = 'N'").arg(folio); }

QString NameOrUnregistered(const QString& name) {
  return QStringLiteral("CASE WHEN COALESCE(%1, '') = '' THEN '(미등록)' ELSE %1 END").arg(name);
}

QString RunningContract(const QString& contractor, const QString& day) {
  // Without the inner parentheses a late end date alone would admit a row with no begin date.
  return QStringLiteral("(%1.MPCM_BGN_DATE IS NOT NULL AND (%1.MPCM_END_DATE IS NULL OR %1.MPCM_END_DATE >= %2))")
      .arg(contractor, day);
}

}  // namespace zelu::db
