#pragma once
#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QWidget>
#include <deque>
#include <memory>

#include "platform/db/sqlquery.h"
#include "platform/grid/dataset.h"
#include "shell/handlerguard.h"
#include "shell/statusbar.h"

class QHBoxLayout;
class QVBoxLayout;

// The root of every screen shown in a tab: a button bar at the bottom with the close
// button, the main area panMain for the screen's content, a four-panel status bar (program
// id, message, user, workstation role), the focus colours of input fields, the close
// protocol with the main window and the resize message.
//
// A screen class sets its objectName to "frm" + its program id in its constructor, builds
// its components there, and is made with CreateForm<T>() (or the screen factory), which runs
// FormCreate once the whole object exists. Handlers are virtual: a derived screen's handler
// calls the base one first, and the base's guard ends the whole action when its button is
// hidden or disabled. Every handler reached from a button, hot key or event runs under
// RunHandler (an exception becomes the error box, an open transaction is rolled back).
class TfrmZZI000 : public QWidget {
  Q_OBJECT
  // First, so that qryQuery can be made from it.
  std::deque<std::unique_ptr<zelu::db::SqlQuery>> queries_;

 public:
  explicit TfrmZZI000(QWidget* parent = nullptr);
  ~TfrmZZI000() override;

  QFrame* panButtons;
  QFrame* bvlButtons;
  QPushButton* bbtClose;
  QFrame* panMain;
  TStatusBar* stbMessage;
  QMenu* popHotkey;
  zelu::db::SqlQuery& qryQuery;

  // Runs FormCreate once; CreateForm calls it right after construction.
  void RunFormCreate();
  bool isCreated() const { return created_; }

  // Shows Value in status panel 1 at once.
  void SetMessage(const QString& value);
  QString Message() const { return stbMessage->panelText(1); }
  // Background of an input control: a read-only text field grey ($808080), else color.
  static void SetEditColor(QWidget* control, const QColor& color);
  // WM_PROGRAMRESIZE from the main window: the sheet's width and height.
  void WMProgramResize(int width, int height);
  // Asks the main window to open a program in a tab; returns when it is open.
  void CallProgram(const QString& caption, const QString& programId);

  // The focus move of a Tab press into the form: the first usable control of panSearch when
  // it can take the focus, else of panMain, else of the form.
  void FocusFirstControl();
  // Binds a control's focus-in and focus-out to edtEnter / edtExit.
  void BindEnterExit(QWidget* control);
  // Binds a control's key presses to edtKeyDown (every key) and then edtKeyPress (keys that
  // type a character, Enter, Backspace and Esc).
  void BindKeys(QWidget* control);
  // Both of the above.
  void BindEdit(QWidget* control) {
    BindEnterExit(control);
    BindKeys(control);
  }
  // BindEdit for every text field, memo and combo box under container.
  void BindEdits(QWidget* container);
  // The connection the form's queries and procedures run on: the data module's, or an
  // unopened one when there is no data module.
  static zelu::db::DbConnection& FormConnection();
  // The list's personal fields arrive protected and are read in clear on the form's
  // connection for the rows shown (see Dataset::Protection); derived fields are made from
  // their clear texts, in the order of `fields`.
  static void ShowPersonalInClear(zelu::grid::Dataset& ds, const QStringList& fields,
                                  std::vector<zelu::grid::Dataset::Protection::Derived> derived = {});
  // False, after telling the user, when the row's personal fields show their protected text
  // because their clear text could not be read: nothing of the row may be written anywhere.
  static bool PersonalReadInClear(const zelu::grid::Dataset& ds, int row);
  // False, after telling the user, when the dataset refused an edit or a copy of a row whose
  // personal fields were not read in clear (Dataset::writable): the save must not run.
  static bool PersonalEditsAccepted(const zelu::grid::Dataset& ds);
  // The status line's text for a list whose values could not be read in clear (they show their
  // stored text) or looked up (left empty), with the reason.
  static QString ReadFailureText(bool protectedValues, const QString& reason);
  // Runs a handler of this screen under the guard (for screens' own signal connections).
  void Handle(const std::function<void()>& handler) { RunHandler(handler); }
  // Connects a button to a handler of this screen, run under the guard.
  template <class T>
  void BindClick(QAbstractButton* button, void (T::*handler)()) {
    connect(button, &QAbstractButton::clicked, this, [this, handler] { RunHandler([&] { (static_cast<T*>(this)->*handler)(); }); });
  }
  // Adds an invisible entry with a shortcut to popHotkey, running handler under the guard.
  QAction* AddHotkey(const QString& name, const QString& caption, const QKeySequence& key, const std::function<void()>& handler);
  // A query on the data module's connection owned by the form, closed when the form closes.
  zelu::db::SqlQuery& CreateQuery();

  // Published handlers.
  virtual void FormCreate();
  virtual void FormShow() {}
  virtual void FormResize();
  virtual void FormClose();
  virtual void FormCloseQuery(bool& canClose);
  // Whether the screen holds rows the clerk typed and did not save; closing such a screen,
  // whoever closes it, asks first. None here.
  virtual bool HoldsUnsavedRows() { return false; }
  virtual void edtEnter(QWidget* sender);
  virtual void edtExit(QWidget* sender);
  // key := 0 swallows the key (edtKeyPress then does not run).
  virtual void edtKeyDown(QWidget* /*sender*/, int& /*key*/, Qt::KeyboardModifiers /*shift*/) {}
  // key := a null QChar swallows the character.
  virtual void edtKeyPress(QWidget* /*sender*/, QChar& /*key*/) {}
  virtual void bbtCloseClick();

 protected:
  // The guard of a base button handler: clears the message; ends the whole action silently
  // when the button itself is hidden or disabled.
  void Guard(QWidget* button);
  // Places a button on panButtons, left of the close button (or at the left end).
  void AddButton(QAbstractButton* button, bool atLeft = false);
  // An 80 x 25 button of the button panel's kind, named as its component.
  static QPushButton* NewButton(const QString& name, const QString& caption, QWidget* parent = nullptr);
  // The search panel above panMain with its row and "조회(F3)" button at the right.
  QPushButton* CreateSearchPanel(QFrame*& panel, QHBoxLayout*& row);
  static QWidget* FirstControlIn(QWidget* panel);

  QVBoxLayout* formLayout() const { return formLayout_; }
  QHBoxLayout* buttonRow() const { return buttonRow_; }

  void setVisible(bool visible) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QVBoxLayout* formLayout_;
  QHBoxLayout* buttonRow_;
  int leftButtons_ = 0;
  bool created_ = false;
  bool shown_ = false;
  QSet<QObject*> enterExitControls_;
  QSet<QObject*> keyControls_;
};
