#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

namespace zelu {

// Reads the program's ini files (Main.ini, ZELU_K.ini, VMUpdate.ini, ...). Section and key
// names are case-insensitive; the text is UTF-8, or CP949 when it is not valid UTF-8.
// Writes keep the file's other lines as they are.
class IniFile {
 public:
  explicit IniFile(QString path);

  bool exists() const;
  QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
  int readInteger(const QString& section, const QString& key, int defaultValue) const;
  QStringList sectionKeys(const QString& section) const;
  bool writeString(const QString& section, const QString& key, const QString& value);

  const QString& path() const { return path_; }

 private:
  void load();
  QString path_;
  bool exists_ = false;
  bool cp949_ = false;
  QStringList lines_;
  QHash<QString, QHash<QString, QString>> values_;  // lower-cased section -> lower-cased key
  QHash<QString, QStringList> keyOrder_;
};

}  // namespace zelu
