// Any bytes as an ini file (UTF-8 or CP949): read and looked up without a fault; rewritten,
// a written key reads back.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>

#include "platform/core/inifile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QString path = QDir::temp().filePath(QStringLiteral("zelu-fuzz-%1.ini").arg(::getpid()));
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  zelu::IniFile ini(path);
  for (const char* section : {"CARD", "DATABASE", ""}) {
    for (const QString& key : ini.sectionKeys(QString::fromLatin1(section))) ini.readString(QString::fromLatin1(section), key);
    ini.readInteger(QString::fromLatin1(section), QStringLiteral("PORT"), 0);
  }
  // A rewrite (flushed to disk) is slow: one input in eight, chosen by the input itself.
  if (size > 0 && data[0] % 8 == 0 && ini.writeString(QStringLiteral("Fuzz"), QStringLiteral("Key"), QStringLiteral("값1")) &&
      ini.readString(QStringLiteral("fuzz"), QStringLiteral("KEY")) != QStringLiteral("값1"))
    std::abort();
  return 0;
}
