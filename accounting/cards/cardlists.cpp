/*
 * Fills a card list's footer from the rows loaded at the time of the call, so it must run again
 * after a reload; no rows give zeros.
 */
#include "accounting/cards/cardlists.h"

#include "platform/grid/twformat.h"

void SetCountAndSums(zelu::grid::Grid* grid, const zelu::grid::Dataset& data, const QStringList& fields) {
  const QString format = QStringLiteral("#,##0");
  grid->setFooterText(0, TwFormatNumber(data.rowCount(), format));
  for (const QString& field : fields) {
    qint64 sum = 0;
    for (int row = 0; row < data.rowCount(); ++row) sum += data.int64(row, field);
    grid->setFooterText(grid->columnIndex(field), TwFormatNumber(sum, format));
  }
}
