/*
 * Keeps a whole number and the text that shows it in step. Typed text passes the validator, then
 * textWasChanged parses it into value_; setValue goes the other way through showValue, which
 * rewrites the text with updating_ set. Focus changes call showValue too, switching between plain
 * digits and the display format.
 */
#include "platform/grid/twnumedit.h"

#include <QFocusEvent>
#include <QValidator>

#include "platform/grid/twformat.h"

// Lets the user type an optional '-' and digits that fit in qint64, then optionally one '.' and
// digits, which the value leaves out.
class TwNumEditValidator : public QValidator {
 public:
  explicit TwNumEditValidator(TwNumEdit* edit) : QValidator(edit), edit_(edit) {}
  State validate(QString& input, int&) const override {
    // Text written by showValue may hold commas or literal words that the checks below refuse.
    if (edit_->updating_) return Acceptable;
    // Text over the limit is still accepted when it is shorter than before, so a long value set in
    // code can be deleted step by step: with a limit of 5, going from 7 characters to 6 passes.
    if (edit_->maxChars_ > 0 && input.size() > edit_->maxChars_ && input.size() >= edit_->lastText_.size())
      return Invalid;
    if (input.isEmpty() || input == QLatin1String("-")) return Intermediate;
    const qsizetype point = input.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? input : input.left(point);
    for (qsizetype i = point < 0 ? input.size() : point + 1; i < input.size(); ++i)
      if (!(input[i] >= '0' && input[i] <= '9')) return Invalid;
    for (qsizetype i = 0; i < whole.size(); ++i)
      if (!(whole[i] >= '0' && whole[i] <= '9') && !(i == 0 && whole[i] == '-')) return Invalid;
    qint64 v = 0;
    return whole.isEmpty() || whole == QLatin1String("-") || TwParseNumber(whole, &v) ? Acceptable : Invalid;
  }

 private:
  TwNumEdit* edit_;
};

TwNumEdit::TwNumEdit(QWidget* parent) : QLineEdit(parent), color_(TwWindowColor) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setValidator(new TwNumEditValidator(this));
  connect(this, &QLineEdit::textChanged, this, &TwNumEdit::textWasChanged);
  showValue();
  TwSetBackground(this, color_);
}

// Change goes out last, so its handlers see the new value and the new text together.
void TwNumEdit::setValue(qint64 value) {
  const bool changed = value != value_;
  value_ = value;
  showValue();
  if (changed) emit Change();
}

void TwNumEdit::setDisplayFormat(const QString& format) {
  format_ = format;
  showValue();
}

void TwNumEdit::setColor(const QColor& color) {
  color_ = color;
  if (!isReadOnly()) TwSetBackground(this, color_);
}

void TwNumEdit::showValue() {
  // Keeps textWasChanged from parsing the formatted text back into value_ and emitting a second
  // Change.
  updating_ = true;
  setText(hasFocus() && !isReadOnly() ? QString::number(value_) : TwFormatNumber(value_, format_));
  updating_ = false;
}

void TwNumEdit::textWasChanged(const QString& text) {
  lastText_ = text;
  if (updating_) return;
  qint64 v = 0;
  const qsizetype point = text.indexOf(QLatin1Char('.'));
  // Typing "." after "1234" leaves the value at 1234, so no Change is emitted; clearing the field
  // makes it 0.
  if (!TwParseNumber(point < 0 ? text : text.left(point), &v) || v == value_) return;
  value_ = v;
  emit Change();
}

void TwNumEdit::focusInEvent(QFocusEvent* event) {
  // Comes before the base handler, which may select the whole text on focus; replacing the text
  // afterwards would lose that selection.
  showValue();
  QLineEdit::focusInEvent(event);
}

void TwNumEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // The focus is already gone here, so "1234.9" is rewritten as "1,234" under the default format.
  showValue();
}

void TwNumEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::ReadOnlyChange) TwSetBackground(this, isReadOnly() ? TwReadOnlyColor : color_);
}
