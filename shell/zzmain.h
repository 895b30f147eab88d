#pragma once
#include <QFrame>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QTabWidget>

#include "shell/screenhost.h"

class QSerialPort;
class TTabSheet;

// The tabbed main window: the menu of the programs the logged-in employee may use (built
// from the authority tables at creation), a page control whose tabs hold the open screens,
// the window menu "창(&W)" with one item per tab and the hidden "종료" (F12), the RF card
// reader, and the close protocol that asks every tab's screen and tells the launcher.
//
// The window messages of the screens are calls and signals of the same names:
// WM_PROGRAMOPEN and WM_PROGRAMCLOSE are the ScreenHost calls of the screens
// (TfrmZZI000::CallProgram, the close protocol); WM_PROGRAMRESIZE, WM_RFCARDREAD and
// WM_PROJECTCLOSED are emitted.
class TfrmZZMain : public QMainWindow, public ScreenHost {
  Q_OBJECT
 public:
  // designCaption is the window's own caption before the connection's name is added.
  explicit TfrmZZMain(const QString& designCaption = QStringLiteral(" 관리"), QWidget* parent = nullptr);
  ~TfrmZZMain() override;

  QFrame* panTabs;
  QTabWidget* pgcTabs;
  QMenuBar* mmuMenu;
  QMenu* mmuMenuWindow;
  QAction* mmuMenuWindowClose;
  QList<QIcon> imlMenuImages;  // 0 an inactive tab, 1 the active one
  QSerialPort* comRF15693 = nullptr;

  // The window's outer size as designed; its inner area is that less the title bar.
  static constexpr QSize kOuterSize{1024, 746};
  static constexpr int kTitleBarHeight = 31;
  // The least inner area: what a 1024×768 desktop leaves below a title bar and above a
  // 40-pixel taskbar, so the whole window, its status line and buttons included, stays in view.
  static constexpr QSize LeastClientSize() { return {1024, 768 - 40 - kTitleBarHeight}; }

  // False when the menu build found no open connection: the window must not be shown.
  bool mayShow() const { return mayShow_; }
  int ProgramCount() const { return FProgramCount; }
  int RFPort() const { return FRFPort; }

  // Opens the program in a new tab; false when its open tab was activated, the tab limit was
  // reached, the employee was not granted the id, or no screen could be made.
  bool OpenProgram(const QString& caption, const QString& programId);
  // Puts a newly made screen into the last tab and shows it; returns the screen.
  QWidget* EmbedProgram(QWidget* form);
  // Closes the tab of a program together with its "창(&W)" item, its screen closing as its
  // close button closes it (money in flight holds it back; unsaved rows ask first); false when
  // no tab of the id is open or its screen stayed. Openers that reopen a target use it.
  bool closeProgram(const QString& programId);

  // True when the menu build granted the employee the program id.
  bool IsProgramGranted(const QString& programId) const { return granted_.contains(programId); }
  // The menu item of a program id (its hint), or nullptr when the employee's menu lacks it.
  QAction* FindMenuProgram(const QString& programId) const;
  int TabCount() const { return pgcTabs->count(); }
  TTabSheet* Tab(int index) const;
  // The screen of the active tab, or of an open program id; nullptr when none.
  QWidget* ActiveScreen() const;
  QWidget* ProgramScreen(const QString& programId) const;

  // Window messages from screens.
  void WM_PROGRAMOPEN(const QString& caption, const QString& programId) override { WMProgramOpen(caption, programId); }
  void WM_PROGRAMCLOSE(QWidget* screen) override { WMProgramClose(screen); }

  // Handlers.
  void FormResize();
  void pgcTabsChange();
  void mmuMenuWindowCloseClick();
  void MenuProgramClick(QAction* sender);
  // The reader's receive event with the characters it delivered.
  void comRF15693RxChar(const QByteArray& received);
  void FormCloseQuery(bool& canClose);

 signals:
  void WM_PROGRAMRESIZE(QWidget* screen, int width, int height);
  void WM_RFCARDREAD(QWidget* screen);
  void WM_PROJECTCLOSED();

 protected:
  // Makes and embeds the screen of a program id; the base makes none.
  virtual QWidget* CreateProgram(const QString& programId);
  void WMProgramOpen(const QString& caption, const QString& programId);
  void WMProgramClose(QWidget* screen);

  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  void FormDestroy();
  void ReadIniFiles();
  void BuildMenu();
  void OpenCardReader();
  void RemoveTab(int index);
  void SendProgramResize(TTabSheet* sheet);

  int FProgramCount = 10;
  int FRFPort = 0;
  bool mayShow_ = false;
  QSet<QString> granted_;
};
