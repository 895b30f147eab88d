#pragma once
#include <QByteArray>
#include <QString>

// Code page 949 (Korean) conversions. Lengths of typed text are CP949 byte lengths: a
// Hangul syllable counts 2.
namespace zelu::cp949 {

QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);
int byteLength(const QString& text);
// The longest prefix of text whose CP949 form fits in maxBytes (never splits a character).
QString truncateToBytes(const QString& text, int maxBytes);
// Whether every byte of `bytes` belongs to a character of code page 949 (no stray or cut
// double-byte sequence).
bool isValid(const QByteArray& bytes);
// Whether `bytes` are Korean text saved as UTF-8: valid UTF-8 holding a Hangul letter. Read as
// code page 949 such text is misplaced (a syllable takes three bytes instead of two).
bool isUtf8Korean(const QByteArray& bytes);

}  // namespace zelu::cp949
