#pragma once
#include <QColor>
#include <QLabel>

// How a label of the edit pack is framed: flat, or a sunken box (the look of the name
// labels beside code fields).
enum class TwLabelStyle { mlbsNone, mlbsDeep };

// A display label of the edit pack: plain text (never read as markup), a frame style, and
// Hint and Tag like the edit fields.
class TwLabel : public QLabel {
  Q_OBJECT
  Q_PROPERTY(QString Hint READ Hint WRITE setHint)
  Q_PROPERTY(int Tag READ Tag WRITE setTag)

 public:
  explicit TwLabel(QWidget* parent = nullptr);
  explicit TwLabel(const QString& text, QWidget* parent = nullptr);

  TwLabelStyle LabelStyle() const { return style_; }
  void setLabelStyle(TwLabelStyle style);
  QString Hint() const { return hint_; }
  void setHint(const QString& hint) { hint_ = hint; }
  int Tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  void setColor(const QColor& color);

 private:
  TwLabelStyle style_ = TwLabelStyle::mlbsNone;
  QString hint_;
  int tag_ = 0;
};
