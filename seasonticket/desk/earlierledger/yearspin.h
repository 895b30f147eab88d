#pragma once
#include <QLineEdit>
#include <QSpinBox>

// A season-year spin box (1000 to 3000) whose year changes only with its arrows (buttons,
// arrow keys, wheel); typing into it is refused.
class TYearSpin : public QSpinBox {
  Q_OBJECT
 public:
  explicit TYearSpin(QWidget* parent = nullptr) : QSpinBox(parent) {
    setRange(1000, 3000);
    lineEdit()->setReadOnly(true);
    setFixedWidth(70);
  }
};
