#pragma once
#include <QStringList>

#include "platform/grid/dataset.h"

namespace zelu::test {

// The loaded rows of a list as "value|value|..." of the given fields, in the order shown.
inline QStringList ListRows(const grid::Dataset& data, const QStringList& fields) {
  QStringList out;
  for (int r = 0; r < data.rowCount(); ++r) {
    QStringList cells;
    for (const QString& f : fields) cells << data.text(r, f);
    out << cells.join('|');
  }
  return out;
}

}  // namespace zelu::test
