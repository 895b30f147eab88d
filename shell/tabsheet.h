#pragma once
#include <QPointer>
#include <QWidget>

// One tab of the main window's page control: its hint is the program id, and it holds the
// screen of that program (none while the screen is being made, or when it failed).
class TTabSheet : public QWidget {
  Q_OBJECT
 public:
  explicit TTabSheet(const QString& programId, QWidget* parent = nullptr);

  const QString& Hint() const { return hint_; }
  QWidget* Screen() const { return screen_; }
  void setScreen(QWidget* screen) { screen_ = screen; }

 signals:
  // The sheet changed size: its screen is to take the new size.
  void resized(TTabSheet* sheet);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString hint_;
  QPointer<QWidget> screen_;
};
