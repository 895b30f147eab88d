#include "platform/grid/twcombo.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include "platform/grid/twformat.h"

TwCombo::TwCombo(QWidget* parent) : QComboBox(parent), color_(TwWindowColor) {
  connect(this, &QComboBox::currentIndexChanged, this, &TwCombo::Change);
  connect(this, &QComboBox::editTextChanged, this, [this](const QString&) {
    // An editable combo reports its typed text; the index signal already covers a choice.
    if (isEditable() && currentText() != itemText(currentIndex())) emit Change();
  });
  TwSetBackground(this, color_);
}

void TwCombo::setReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  if (lineEdit()) lineEdit()->setReadOnly(readOnly);
  TwSetBackground(this, readOnly ? TwReadOnlyColor : color_);
}

void TwCombo::setColor(const QColor& color) {
  color_ = color;
  if (!readOnly_) TwSetBackground(this, color_);
}

void TwCombo::setText(const QString& text) { setCurrentIndex(findText(text, Qt::MatchExactly)); }

void TwCombo::showPopup() {
  if (!readOnly_) QComboBox::showPopup();
}

void TwCombo::keyPressEvent(QKeyEvent* event) {
  // Tab, Enter and Escape still move on; keys that would change the item do nothing.
  if (readOnly_) {
    switch (event->key()) {
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Escape:
        break;
      default:
        event->ignore();
        return;
    }
  }
  QComboBox::keyPressEvent(event);
}

void TwCombo::wheelEvent(QWheelEvent* event) {
  if (readOnly_) {
    event->ignore();
    return;
  }
  QComboBox::wheelEvent(event);
}
