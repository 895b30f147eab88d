#pragma once
#include <QList>
#include <QString>

namespace zelu::grid {

// An edit mask written in the forms' mask notation, "mask;save-literals;blank" (for example
// "!9999-99-99;0;_": four, two and two required digits, the dashes shown but not stored),
// turned into a QLineEdit input mask.
class EditMask {
 public:
  EditMask() = default;
  explicit EditMask(const QString& notation);

  bool isEmpty() const { return qtMask_.isEmpty(); }
  const QString& notation() const { return notation_; }
  // For QLineEdit::setInputMask.
  const QString& inputMask() const { return qtMask_; }
  bool savesLiterals() const { return saveLiterals_; }
  // The value to store for the text shown in the editor: without the literals when the mask
  // does not save them, blanks dropped, trailing spaces trimmed.
  QString storedText(const QString& shown) const;

 private:
  QString notation_;
  QString qtMask_;
  QList<bool> literal_;  // per shown character: a literal of the mask
  bool saveLiterals_ = true;
  QChar blank_ = QLatin1Char('_');
};

}  // namespace zelu::grid
