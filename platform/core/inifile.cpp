/*
 * Reads an INI file into memory, answers lookups without regard to case and rewrites the file when
 * a value is set. Loading keeps the raw lines beside the maps built from them. Lookups use the
 * maps only, while writing edits the lines, so comments and order survive. Each write ends with a
 * fresh load, which brings the maps back in step with the file.
 */
#include "platform/core/inifile.h"

#include <QFile>
#include <QStringConverter>

#include "platform/core/atomicfile.h"
#include "platform/core/cp949.h"

namespace zelu {

IniFile::IniFile(QString path) : path_(std::move(path)) { load(); }

void IniFile::load() {
  QFile f(path_);
  // With no readable file the maps stay empty and lookups return their defaults.
  if (!f.open(QIODevice::ReadOnly)) return;
  exists_ = true;
  QByteArray raw = f.readAll();
  if (raw.startsWith("\xEF\xBB\xBF")) raw.remove(0, 3);
  auto toUtf16 = QStringDecoder(QStringDecoder::Utf8);
  QString text = toUtf16(raw);
  // Text that is not valid UTF-8 is taken as CP949, and the flag makes writeString save it in that
  // encoding again.
  if (toUtf16.hasError()) {
    cp949_ = true;
    text = cp949::decode(raw);
  }
  lines_ = text.split('\n');
  QString section;
  for (QString line : lines_) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
    if (line.startsWith('[') && line.endsWith(']')) {
      section = line.mid(1, line.size() - 2).trimmed().toLower();
      continue;
    }
    const qsizetype eq = line.indexOf('=');
    // A line without a key before the equals sign is skipped. Only the first sign divides, so
    // a=b=c gives key a and value b=c.
    if (eq <= 0) continue;
    const QString key = line.left(eq).trimmed();
    auto& sec = values_[section];
    // A repeated key keeps its first spelling and place but takes the later value: A=1 followed by
    // a=2 lists A once, with value 2.
    if (!sec.contains(key.toLower())) keyOrder_[section].append(key);
    sec.insert(key.toLower(), line.mid(eq + 1).trimmed());
  }
}

bool IniFile::exists() const { return exists_; }

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
  const auto sec = values_.constFind(section.toLower());
  if (sec == values_.cend()) return defaultValue;
  const auto it = sec->constFind(key.toLower());
  return it == sec->cend() ? defaultValue : *it;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
  bool ok = false;
  const int v = readString(section, key).toInt(&ok);
  return ok ? v : defaultValue;
}

QStringList IniFile::sectionKeys(const QString& section) const { return keyOrder_.value(section.toLower()); }

bool IniFile::writeString(const QString& section, const QString& key, const QString& value) {
  // Replace the key's line in its section, or add it at the section's end (or a new section).
  QString current;
  qsizetype sectionEnd = -1;
  bool inSection = false;
  bool done = false;
  for (qsizetype i = 0; i < lines_.size() && !done; ++i) {
    const QString line = lines_[i].trimmed();
    if (line.startsWith('[') && line.endsWith(']')) {
      if (inSection) break;
      inSection = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
      if (inSection) sectionEnd = i + 1;
      continue;
    }
    if (!inSection) continue;
    // Blank lines do not move the insertion point, so a new key lands directly below the section's
    // last text and above the gap before the next header.
    if (!line.isEmpty()) sectionEnd = i + 1;
    const qsizetype eq = line.indexOf('=');
    if (eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
      lines_[i] = key + "=" + value;
      done = true;
    }
  }
  if (!done) {
    // The section was not found, so it is added at the end, set off by a blank line if the file
    // ends in text.
    if (sectionEnd < 0) {
      if (!lines_.isEmpty() && !lines_.last().trimmed().isEmpty()) lines_.append(QString());
      lines_.append("[" + section + "]");
      sectionEnd = lines_.size();
    }
    lines_.insert(sectionEnd, key + "=" + value);
  }
  const QString text = lines_.join('\n');
  const bool written = writeFileAtomically(path_, cp949_ ? cp949::encode(text) : text.toUtf8());
  values_.clear();
  keyOrder_.clear();
  lines_.clear();
  load();  // after a failed write, what the file still holds
  return written;
}

}  // namespace zelu
