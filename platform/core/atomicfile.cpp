#include "platform/core/atomicfile.h"

#include <QSaveFile>

namespace zelu {

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile f(path);
  if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit()) return true;
  if (error) *error = f.errorString();
  return false;  // an uncommitted save file is discarded
}

}  // namespace zelu
