/*
 * Turns mask notation into a QLineEdit input mask, and the editor's text back into the text to
 * store. The constructor builds the input mask together with a list marking which shown positions
 * are literals, and storedText relies on that list to skip them.
 */
#include "platform/grid/editmask.h"

#include <QStringList>

namespace zelu::grid {

EditMask::EditMask(const QString& notation) : notation_(notation) {
  if (notation.isEmpty()) return;
  // Split at ';' that is not escaped.
  QStringList parts;
  QString cur;
  for (qsizetype i = 0; i < notation.size(); ++i) {
    // The backslash stays with its character, so "\;" does not split here and is unescaped in the
    // loop below.
    if (notation[i] == '\\' && i + 1 < notation.size()) {
      cur += notation[i];
      cur += notation[++i];
    } else if (notation[i] == ';') {
      parts << cur;
      cur.clear();
    } else {
      cur += notation[i];
    }
  }
  parts << cur;
  const QString mask = parts.value(0);
  if (parts.size() > 1) saveLiterals_ = parts[1].trimmed() != QLatin1String("0");
  if (parts.size() > 2 && !parts[2].isEmpty()) blank_ = parts[2][0];

  static const QString qtMeta = QStringLiteral("AaNnXx90DdHhBb#><!\\[]{};");
  for (qsizetype i = 0; i < mask.size(); ++i) {
    const QChar c = mask[i];
    QChar qt;
    switch (c.unicode()) {
      case '!': continue;  // trimming of blanks: the stored text is trimmed anyway
      // Case switches take up no place in the editor, so they get no entry in literal_.
      case '>': case '<': qtMask_ += c; continue;
      case '0': qt = '9'; break;   // required digit
      case '9': qt = '0'; break;   // optional digit
      case '#': qt = '#'; break;   // optional digit or sign
      case 'L': qt = 'A'; break;   // required letter
      case 'l': qt = 'a'; break;
      case 'A': qt = 'N'; break;   // required letter or digit
      case 'a': qt = 'n'; break;
      case 'C': qt = 'X'; break;   // required character
      case 'c': qt = 'x'; break;
      default: break;
    }
    if (!qt.isNull()) {
      qtMask_ += qt;
      literal_ << false;
      continue;
    }
    QChar lit = c;
    if (c == '\\' && i + 1 < mask.size()) lit = mask[++i];
    else if (c == '_') lit = ' ';
    if (qtMeta.contains(lit)) qtMask_ += '\\';
    qtMask_ += lit;
    literal_ << true;
  }
  qtMask_ += ';';
  qtMask_ += blank_;
}

QString EditMask::storedText(const QString& shown) const {
  if (isEmpty() || saveLiterals_) {
    QString t = shown;
    // Blanks become spaces and only the trailing ones go, so inner gaps hold their places:
    // "12_-3__" gives "12 -3".
    t.replace(blank_, QLatin1Char(' '));
    while (t.endsWith(' ')) t.chop(1);
    return t;
  }
  QString out;
  for (qsizetype i = 0; i < shown.size(); ++i) {
    // With the mask "9999-99;0;_" position 4 is a literal, so "1234-56" is stored as "123456".
    if (i < literal_.size() && literal_[i]) continue;
    if (shown[i] == blank_ || shown[i] == ' ') continue;
    out += shown[i];
  }
  return out;
}

}  // namespace zelu::grid
