/*
 * Converts a password to 64 hexadecimal digits and back through two layers. The inner one XORs
 * each character with the high byte of a running key and writes the result as hex padded to 32
 * characters; the outer one shifts those characters by the table and writes hex again. Both
 * directions advance the key on the XORed byte, so they stay in step only with the same key and
 * constants.
 */
#include "shell/password.h"

#include "platform/core/inifile.h"

namespace {
// A pair that does not parse gives a zero byte, and an odd last digit is dropped.
QByteArray hexPairs(const QString& text) {
  QByteArray out;
  for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
    bool ok = false;
    out.append(static_cast<char>(text.mid(i, 2).toUInt(&ok, 16) & 0xFF));
  }
  return out;
}
}  // namespace

ScrambleConstants ScrambleConstants::fromIni(const QString& iniPath) {
  ScrambleConstants c;
  const zelu::IniFile ini(iniPath);
  auto number = [&](const char* key, uint16_t& target) {
    const QString v = ini.readString(QStringLiteral("PASSWORD"), QString::fromLatin1(key));
    bool ok = false;
    const uint value = v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? v.mid(2).toUInt(&ok, 16) : v.toUInt(&ok);
    // A missing, malformed or too large number leaves the built-in value; 65536 is refused, not
    // wrapped to 0.
    if (ok && value <= 0xFFFF) target = static_cast<uint16_t>(value);
  };
  number("KEY", c.key);
  number("MULTIPLIER", c.multiplier);
  number("ADDEND", c.addend);
  const QString table = ini.readString(QStringLiteral("PASSWORD"), QStringLiteral("TABLE"));
  // The check guarantees the 32 bytes that the loop reads.
  if (IsValidStoredPassword(table)) {
    const QByteArray bytes = QByteArray::fromHex(table.toLatin1());
    for (int i = 0; i < 32; ++i) c.table[i] = static_cast<uint8_t>(bytes[i]);
  }
  return c;
}

bool IsValidStoredPassword(const QString& hex) {
  if (hex.size() != 64) return false;
  // A character beyond ASCII is tested as 'g', which is no hexadecimal digit.
  for (QChar ch : hex)
    if (!isxdigit(ch.unicode() < 128 ? ch.toLatin1() : 'g')) return false;
  return true;
}

QString UnscramblePassword(const QString& hex, uint16_t key, const ScrambleConstants& c) {
  // Stage 1: hex pairs, each byte shifted by its table entry, read as text and trimmed.
  QByteArray stage1 = hexPairs(hex);
  // The sum wraps at 256 and undoes the subtraction: with entry 0x50, 0x41 is stored as 0xF1, and
  // 0xF1 + 0x50 = 0x141 gives 0x41.
  for (qsizetype i = 0; i < stage1.size(); ++i)
    stage1[i] = static_cast<char>(static_cast<uint8_t>(stage1[i]) + c.table[i % 32]);
  QString inner = QString::fromLatin1(stage1);
  qsizetype b = 0, e = inner.size();
  while (b < e && inner[b].unicode() <= 32) ++b;
  while (e > b && inner[e - 1].unicode() <= 32) --e;
  const QByteArray bytes = hexPairs(inner.mid(b, e - b));
  // Stage 2: XOR with the key's high byte, the key running on the stored bytes.
  uint16_t k = key;
  QString out;
  for (char ch : bytes) {
    const uint8_t byte = static_cast<uint8_t>(ch);
    out += QChar(static_cast<char16_t>(byte ^ static_cast<uint8_t>(k >> 8)));
    k = static_cast<uint16_t>((byte + k) * c.multiplier + c.addend);
  }
  return out;
}

std::optional<QString> ScramblePassword(const QString& password, const ScrambleConstants& c) {
  // 16 characters make 32 hex digits, the full width of the table.
  if (password.size() > 16) return std::nullopt;
  QByteArray bytes;
  uint16_t k = c.key;
  for (QChar ch : password) {
    if (ch.unicode() > 0xFF) return std::nullopt;
    const uint8_t byte = static_cast<uint8_t>(ch.unicode()) ^ static_cast<uint8_t>(k >> 8);
    bytes.append(static_cast<char>(byte));
    k = static_cast<uint16_t>((byte + k) * c.multiplier + c.addend);
  }
  QByteArray inner = bytes.toHex().toUpper();
  inner = inner.leftJustified(32, ' ');
  QByteArray stored(32, '\0');
  for (int i = 0; i < 32; ++i) stored[i] = static_cast<char>(static_cast<uint8_t>(inner[i]) - c.table[i]);
  return QString::fromLatin1(stored.toHex().toUpper());
}
