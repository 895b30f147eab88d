#pragma once
#include <QColor>
#include <QComboBox>

// A drop-down list of the edit pack. Change fires whenever the chosen item or the typed
// text changes, chosen by the user or set in code. A read-only combo shows its item but
// lets the user change nothing.
class TwCombo : public QComboBox {
  Q_OBJECT
  Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
  Q_PROPERTY(QString Hint READ Hint WRITE setHint)
  Q_PROPERTY(int Tag READ Tag WRITE setTag)
  Q_PROPERTY(QColor Color READ Color WRITE setColor)

 public:
  explicit TwCombo(QWidget* parent = nullptr);

  bool isReadOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly);
  QString Hint() const { return hint_; }
  void setHint(const QString& hint) { hint_ = hint; }
  int Tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  QColor Color() const { return color_; }
  void setColor(const QColor& color);
  // Chooses the item whose text equals text; none (-1) when there is none.
  void setText(const QString& text);

  void showPopup() override;

 signals:
  void Change();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  bool readOnly_ = false;
  QString hint_;
  int tag_ = 0;
  QColor color_;
};
