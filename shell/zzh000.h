#pragma once
#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <functional>

#include "shell/handlerguard.h"

class QHBoxLayout;
class QVBoxLayout;

// The root of the modal lookup popups: OK "확인(F10)" and close "종료(F12)" on a button bar
// under the main area panMain. Enter takes the screens' road (it moves on, never closes the
// popup and never presses OK): the action runs from its button or F-key, or where the popup's
// own Enter on its last field leads there. Its size and place fit the clerk's desktop
// (shell/popupfit.h) after its own FormShow. A wrapper creates the popup (CreateForm), seeds it, runs
// exec() and reads the chosen row when the answer is Accepted (mrOk).
//
// Handlers are virtual: a derived popup's handler calls the base one first; the base's guard
// ends the whole action silently when its button is hidden or disabled. Handlers reached
// from buttons, hot keys and events run under RunHandler (errors become the error box and
// the popup stays open).
class TfrmZZH000 : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmZZH000(QWidget* parent = nullptr);
  ~TfrmZZH000() override;

  QFrame* panMain;
  QFrame* panButtons;
  QFrame* bvlButtons;
  QPushButton* bbtOK;
  QPushButton* bbtClose;
  QMenu* popHotkey;
  QAction* popHotkeyOK;
  QAction* popHotkeyClose;

  // Runs FormCreate once; CreateForm calls it right after construction.
  void RunFormCreate();

  // Published handlers.
  virtual void FormCreate() {}
  virtual void FormShow() {}
  virtual void bbtOKClick();
  virtual void bbtCloseClick();
  virtual void edtEnter(QWidget* sender);
  virtual void edtExit(QWidget* sender);

  // Binds a control's focus-in and focus-out to edtEnter / edtExit.
  void BindEnterExit(QWidget* control);
  // Connects a button to a handler of this popup, run under the guard.
  template <class T>
  void BindClick(QAbstractButton* button, void (T::*handler)()) {
    connect(button, &QAbstractButton::clicked, this,
            [this, handler] { RunHandler([&] { (static_cast<T*>(this)->*handler)(); }); });
  }
  // An invisible entry of popHotkey with a shortcut, running handler under the guard.
  QAction* AddHotkey(const QString& name, const QString& caption, const QKeySequence& key,
                     const std::function<void()>& handler);

 protected:
  // Ends the whole action silently when the button is hidden or disabled.
  static void Guard(QWidget* button);
  // Places a button on the bar left of the OK button, or at the left end.
  void AddButton(QAbstractButton* button, bool atLeft = false);
  // Sets the size of the client area (the popup's own layout fills it).
  void SetClientSize(int width, int height) { resize(width, height); }
  QVBoxLayout* formLayout() const { return formLayout_; }

  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QVBoxLayout* formLayout_;
  QHBoxLayout* buttonRow_;
  int leftButtons_ = 0;
  bool created_ = false;
  QSet<QObject*> enterExitControls_;
};
