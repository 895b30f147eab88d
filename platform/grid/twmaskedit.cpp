/*
 * Translates the forms' mask notation into a Qt input mask and reads the field back by the same
 * mask. setEditMask records for each displayed character whether it is typed or literal, and
 * Text() walks the displayed text alongside that list, so the two must stay in step.
 */
#include "platform/grid/twmaskedit.h"

#include <QEvent>

#include "platform/grid/twformat.h"

namespace {
// One character of the forms' mask notation and its counterpart in Qt's input masks:
// '0' digit required, '9' digit optional, '#' digit or sign, 'L'/'l' letter, 'A'/'a'
// letter or digit, 'C'/'c' any character; upper case required, lower case optional.
QChar qtMaskChar(QChar c) {
  // '0' and '9' swap places because Qt gives them the opposite meanings: its '9' is required and
  // its '0' optional.
  switch (c.unicode()) {
    case '0': return '9';
    case '9': return '0';
    case '#': return '#';
    case 'L': return 'A';
    case 'l': return 'a';
    case 'A': return 'N';
    case 'a': return 'n';
    case 'C': return 'X';
    case 'c': return 'x';
    default: return QChar();
  }
}
bool isQtMetaChar(QChar c) { return QStringLiteral("AaNnXx9D0d#HhBb><!\\{}[];").contains(c); }
}  // namespace

TwMaskEdit::TwMaskEdit(QWidget* parent) : QLineEdit(parent), color_(TwWindowColor) {
  connect(this, &QLineEdit::textChanged, this, &TwMaskEdit::Change);
  TwSetBackground(this, color_);
  setEditMask(DateMask);
}

void TwMaskEdit::setEditMask(const QString& mask) {
  mask_ = mask;
  const QStringList parts = mask.split(';');
  const QString pattern = parts.value(0);
  // Literals are kept unless the second part is exactly "0"; a mask without that part keeps them.
  saveLiterals_ = parts.size() < 2 || parts.value(1).trimmed() != QLatin1String("0");
  blank_ = parts.size() >= 3 && !parts[2].isEmpty() ? parts[2][0] : QChar('_');
  inputPositions_.clear();
  QString qtMask;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    QChar c = pattern[i];
    // These marks take up no displayed character, so they add nothing to inputPositions_. Qt knows
    // '>' and '<' as well, but '!' would start something else there and is dropped.
    if (c == '>' || c == '<' || c == '!') {
      if (c != '!') qtMask += c;
      continue;
    }
    if (c == '\\' && i + 1 < pattern.size()) c = pattern[++i];
    else if (const QChar q = qtMaskChar(c); !q.isNull()) {
      qtMask += q;
      inputPositions_.append(true);
      continue;
    }
    // A literal that Qt would read as a mask character is escaped, yet it still counts as one
    // position.
    if (isQtMetaChar(c)) qtMask += '\\';
    qtMask += c;
    inputPositions_.append(false);
  }
  if (pattern.isEmpty()) {
    setInputMask(QString());
    return;
  }
  setInputMask(qtMask + ';' + blank_);
}

// With the date mask, "2024-01-05" gives "20240105" and an untouched "____-__-__" gives an empty
// string.
QString TwMaskEdit::Text() const {
  if (inputMask().isEmpty()) return text();
  const QString shown = displayText();
  QString out;
  for (qsizetype i = 0; i < shown.size() && i < inputPositions_.size(); ++i) {
    if (shown[i] == blank_ && inputPositions_[i]) continue;
    if (inputPositions_[i] || saveLiterals_) out += shown[i];
  }
  return saveLiterals_ ? text() : out;
}

void TwMaskEdit::setColor(const QColor& color) {
  color_ = color;
  if (!isReadOnly()) TwSetBackground(this, color_);
}

void TwMaskEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::ReadOnlyChange) TwSetBackground(this, isReadOnly() ? TwReadOnlyColor : color_);
}
