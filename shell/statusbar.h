#pragma once
#include <QFrame>
#include <QList>

class QLabel;

// A status bar of fixed panels side by side, each with its own width and alignment (the
// screens' stbMessage). Panels take no input.
class TStatusBar : public QFrame {
  Q_OBJECT
 public:
  explicit TStatusBar(const QList<Qt::Alignment>& alignments, QWidget* parent = nullptr);

  int panelCount() const { return static_cast<int>(panels_.size()); }
  QString panelText(int index) const;
  void setPanelText(int index, const QString& text);
  int panelWidth(int index) const { return widths_.value(index); }
  // A panel's width; the last width set is the panel's, drawn as far as the bar reaches.
  void setPanelWidth(int index, int width);
  QLabel* panel(int index) const { return panels_.value(index); }

 private:
  QList<QLabel*> panels_;
  QList<int> widths_;
};
