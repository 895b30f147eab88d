#pragma once
#include <QPointer>
#include <QWidget>

class QScrollBar;

// One tab of the main window's page control: its hint is the program id, and it holds the
// screen of that program (none while the screen is being made, or when it failed). The screen
// never gets smaller than its layout needs; where the tab is smaller than that, the tab's
// scroll bars move the screen inside it.
class TTabSheet : public QWidget {
  Q_OBJECT
 public:
  explicit TTabSheet(const QString& programId, QWidget* parent = nullptr);

  const QString& Hint() const { return hint_; }
  QWidget* Screen() const { return screen_; }
  void setScreen(QWidget* screen);

 signals:
  // The sheet changed size: its screen is to take the new size.
  void resized(TTabSheet* sheet);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The screen takes the visible width and height, but never less than its layout's minimum;
  // the scroll bars show what is left over.
  void FitScreen();

  QString hint_;
  QPointer<QWidget> screen_;
  QScrollBar* horizontal_;
  QScrollBar* vertical_;
  bool fitting_ = false;
};
