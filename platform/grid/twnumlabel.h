#pragma once
#include <QLabel>

// A label of the edit pack that shows whole won (qint64) with a display format ("#,##0"
// unless set), right-aligned.
class TwNumLabel : public QLabel {
  Q_OBJECT
  Q_PROPERTY(qint64 Value READ Value WRITE setValue)
  Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE setDisplayFormat)
  Q_PROPERTY(QString Hint READ Hint WRITE setHint)
  Q_PROPERTY(int Tag READ Tag WRITE setTag)

 public:
  explicit TwNumLabel(QWidget* parent = nullptr);

  qint64 Value() const { return value_; }
  void setValue(qint64 value);
  QString DisplayFormat() const { return format_; }
  void setDisplayFormat(const QString& format);
  QString Hint() const { return hint_; }
  void setHint(const QString& hint) { hint_ = hint; }
  int Tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 private:
  qint64 value_ = 0;
  QString format_ = QStringLiteral("#,##0");
  QString hint_;
  int tag_ = 0;
};
