#pragma once
#include <QColor>
#include <QLineEdit>
#include <QList>

// A masked field of the edit pack. The mask is written in the forms' mask notation,
// "mask;save literals;blank" ("9999-99-99;0;_": a date whose Text() is the eight digits
// only). Change fires whenever the text changes, typed or set in code; setText takes the
// digits with or without the mask's literals.
class TwMaskEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(QString EditMask READ EditMask WRITE setEditMask)
  Q_PROPERTY(QString Hint READ Hint WRITE setHint)
  Q_PROPERTY(int Tag READ Tag WRITE setTag)
  Q_PROPERTY(QColor Color READ Color WRITE setColor)

 public:
  // The date mask most screens use.
  static inline const QString DateMask = QStringLiteral("9999-99-99;0;_");

  explicit TwMaskEdit(QWidget* parent = nullptr);

  QString EditMask() const { return mask_; }
  void setEditMask(const QString& mask);
  // The text as the form reads it: without the mask's literals when the mask says so
  // (save literals 0), and without blanks.
  QString Text() const;
  QString Hint() const { return hint_; }
  void setHint(const QString& hint) { hint_ = hint; }
  int Tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  QColor Color() const { return color_; }
  void setColor(const QColor& color);

 signals:
  void Change();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QString mask_;
  QList<bool> inputPositions_;  // per displayed character: typed (true) or literal
  bool saveLiterals_ = false;
  QChar blank_ = '_';
  QString hint_;
  int tag_ = 0;
  QColor color_;
};
