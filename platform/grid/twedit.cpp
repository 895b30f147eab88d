#include "platform/grid/twedit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QValidator>

#include "platform/core/cp949.h"
#include "platform/grid/twformat.h"

// Refuses a typed edit that makes the text longer than the field's CP949 byte limit. Text
// set in code is taken as it is, and a field left too long that way may still be shortened.
class TwEditByteLimit : public QValidator {
 public:
  explicit TwEditByteLimit(TwEdit* edit) : QValidator(edit), edit_(edit) {}
  State validate(QString& input, int&) const override {
    if (!edit_->userEditing_ || edit_->maxBytes_ <= 0) return Acceptable;
    const int bytes = zelu::cp949::byteLength(input);
    return bytes <= edit_->maxBytes_ || bytes < zelu::cp949::byteLength(edit_->lastText_) ? Acceptable : Invalid;
  }

 private:
  TwEdit* edit_;
};

TwEdit::TwEdit(QWidget* parent) : QLineEdit(parent), color_(TwWindowColor) {
  setValidator(new TwEditByteLimit(this));
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    lastText_ = text;
    emit Change();
  });
  applyLook();
}

void TwEdit::setMaxLength(int bytes) { maxBytes_ = std::max(0, bytes); }

// The ways the user edits the text; the byte limit applies to these only.
void TwEdit::inputMethodEvent(QInputMethodEvent* event) {
  const QScopedValueRollback editing(userEditing_, true);
  QLineEdit::inputMethodEvent(event);
}
void TwEdit::dropEvent(QDropEvent* event) {
  const QScopedValueRollback editing(userEditing_, true);
  QLineEdit::dropEvent(event);
}
void TwEdit::contextMenuEvent(QContextMenuEvent* event) {
  const QScopedValueRollback editing(userEditing_, true);
  QLineEdit::contextMenuEvent(event);
}

void TwEdit::setColor(const QColor& color) {
  color_ = color;
  applyLook();
}

void TwEdit::keyPressEvent(QKeyEvent* event) {
  // A paste longer than the room left is cut to fit, as the system's edit control does,
  // instead of being refused as a whole.
  if (maxBytes_ > 0 && !isReadOnly() && event->matches(QKeySequence::Paste)) {
    const int room = maxBytes_ - zelu::cp949::byteLength(text()) + zelu::cp949::byteLength(selectedText());
    const QString clip = QApplication::clipboard()->text().split('\n').value(0).remove('\r');
    const QScopedValueRollback editing(userEditing_, true);
    insert(zelu::cp949::truncateToBytes(clip, std::max(0, room)));
    return;
  }
  const QScopedValueRollback editing(userEditing_, true);
  QLineEdit::keyPressEvent(event);
}

void TwEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::ReadOnlyChange) applyLook();
}

void TwEdit::applyLook() { TwSetBackground(this, isReadOnly() ? TwReadOnlyColor : color_); }
