#pragma once
#include <QColor>
#include <QLineEdit>

// A one-line text field of the edit pack. Its maximum length counts code-page 949 bytes (a
// Hangul syllable counts 2), a read-only field looks read-only, Hint and Tag carry the values
// screens bind by, and Change fires whenever the text changes: typed by the user or set in
// code (a field set in code runs its change handler).
class TwEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
  Q_PROPERTY(QString Hint READ Hint WRITE setHint)
  Q_PROPERTY(int Tag READ Tag WRITE setTag)
  Q_PROPERTY(QColor Color READ Color WRITE setColor)

 public:
  explicit TwEdit(QWidget* parent = nullptr);

  // Largest length in CP949 bytes the user may type or paste; 0 = no limit. Text set in
  // code is not cut.
  int MaxLength() const { return maxBytes_; }
  void setMaxLength(int bytes);
  QString Hint() const { return hint_; }
  void setHint(const QString& hint) { hint_ = hint; }
  int Tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  // Background of the editable field; a read-only field shows the read-only colour.
  QColor Color() const { return color_; }
  void setColor(const QColor& color);

 signals:
  void Change();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  friend class TwEditByteLimit;
  void applyLook();
  bool userEditing_ = false;
  QString lastText_;
  int maxBytes_ = 0;
  QString hint_;
  int tag_ = 0;
  QColor color_;
};
