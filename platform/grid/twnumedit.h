#pragma once
#include <QColor>
#include <QLineEdit>

// A number field of the edit pack holding whole won (qint64). Away from the focus it shows
// the value with its display format ("#,##0" unless set); while the user types it shows the
// plain digits. A typed decimal part is taken and cut off (1234.9 is 1234): refusing the "."
// would let the digits after it run on into the whole part. Change fires whenever the value
// changes, typed or set in code.
class TwNumEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(qint64 Value READ Value WRITE setValue NOTIFY Change)
  Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE setDisplayFormat)
  Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
  Q_PROPERTY(QString Hint READ Hint WRITE setHint)
  Q_PROPERTY(int Tag READ Tag WRITE setTag)
  Q_PROPERTY(QColor Color READ Color WRITE setColor)

 public:
  explicit TwNumEdit(QWidget* parent = nullptr);

  qint64 Value() const { return value_; }
  void setValue(qint64 value);
  QString DisplayFormat() const { return format_; }
  void setDisplayFormat(const QString& format);
  // Largest number of characters (digits and sign) the user may type; 0 = no limit.
  int MaxLength() const { return maxChars_; }
  void setMaxLength(int chars) { maxChars_ = std::max(0, chars); }
  QString Hint() const { return hint_; }
  void setHint(const QString& hint) { hint_ = hint; }
  int Tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  QColor Color() const { return color_; }
  void setColor(const QColor& color);

 signals:
  void Change();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  friend class TwNumEditValidator;
  void showValue();
  void textWasChanged(const QString& text);
  qint64 value_ = 0;
  QString format_ = QStringLiteral("#,##0");
  int maxChars_ = 0;
  QString hint_;
  int tag_ = 0;
  QColor color_;
  bool updating_ = false;
  QString lastText_;
};
