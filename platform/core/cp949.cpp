/*
 * Converts between Qt strings and CP949 through iconv, with UTF-8 as the step between. Encoding
 * and decoding share one loop that replaces what it cannot convert, and the length functions
 * measure text by encoding it. The two checks at the end report bad input and replace nothing.
 */
#include "platform/core/cp949.h"

#include <iconv.h>

#include <QStringDecoder>

#include <cerrno>
#include <vector>

namespace zelu::cp949 {
namespace {

QByteArray convert(const char* to, const char* from, const QByteArray& in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  QByteArray out;
  std::vector<char> buf(in.size() * 2 + 16);
  char* src = const_cast<char*>(in.constData());
  size_t srcLeft = static_cast<size_t>(in.size());
  while (srcLeft > 0) {
    char* dst = buf.data();
    size_t dstLeft = buf.size();
    size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buf.data(), static_cast<qsizetype>(buf.size() - dstLeft));
    if (rc == static_cast<size_t>(-1)) {
      // A full buffer is no error: its content is already appended and src points at the rest, so
      // the loop just continues.
      if (errno == E2BIG) continue;
      // A character the target cannot hold becomes '?', and the conversion goes on.
      out.append('?');
      // skip one source unit: one UTF-8 sequence or one CP949 byte
      size_t skip = 1;
      if (std::string_view(from) == "UTF-8") {
        unsigned char c = static_cast<unsigned char>(*src);
        // The lead byte gives the sequence length: 0xE2 skips 3 bytes, so one character yields one
        // '?' and not three.
        skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      }
      // A sequence cut off at the end must not carry src past the input or wrap srcLeft below
      // zero.
      skip = std::min(skip, srcLeft);
      src += skip;
      srcLeft -= skip;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

QByteArray encode(const QString& text) { return convert("CP949", "UTF-8", text.toUtf8()); }

QString decode(const QByteArray& bytes) { return QString::fromUtf8(convert("UTF-8", "CP949", bytes)); }

int byteLength(const QString& text) { return static_cast<int>(encode(text).size()); }

QString truncateToBytes(const QString& text, int maxBytes) {
  int used = 0;
  qsizetype i = 0;
  while (i < text.size()) {
    qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    int bytes = byteLength(text.mid(i, len));
    // Three Hangul syllables with a limit of 5 stop at 4 bytes, since the third would make 6.
    if (used + bytes > maxBytes) break;
    used += bytes;
    i += len;
  }
  return text.left(i);
}

bool isValid(const QByteArray& bytes) {
  iconv_t cd = iconv_open("UTF-8", "CP949");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  // Two CP949 bytes become at most three in UTF-8, so this buffer suffices for a single call.
  std::vector<char> buf(static_cast<size_t>(bytes.size()) * 2 + 16);
  char* src = const_cast<char*>(bytes.constData());
  size_t srcLeft = static_cast<size_t>(bytes.size());
  char* dst = buf.data();
  size_t dstLeft = buf.size();
  const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1) && srcLeft == 0;
  iconv_close(cd);
  return ok;
}

// Pure ASCII gives false, as it reads the same in both encodings.
bool isUtf8Korean(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(bytes);
  if (utf8.hasError()) return false;
  for (QChar c : text)
    if ((c.unicode() >= 0xac00 && c.unicode() <= 0xd7a3) || (c.unicode() >= 0x3131 && c.unicode() <= 0x318e)) return true;
  return false;
}

}  // namespace zelu::cp949
