/*
 * Joins relative paths to two folders compiled in as string literals; an empty source path gives
 * the bare root.
 */
#include "tests/support/testpaths.h"

namespace zelu::test {

QString SourcePath(const QString& relative) {
  const QString root = QStringLiteral(ZELU_SOURCE_DIR);
  return relative.isEmpty() ? root : root + QLatin1Char('/') + relative;
}

QString BinPath(const QString& relative) { return QStringLiteral(ZELU_BIN_DIR) + QLatin1Char('/') + relative; }

}  // namespace zelu::test
