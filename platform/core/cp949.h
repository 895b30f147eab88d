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

}  // namespace zelu::cp949
