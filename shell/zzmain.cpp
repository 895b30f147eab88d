#include "shell/zzmain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QMenuBar>
#include <QPainter>
#include <QSerialPort>
#include <QShortcut>
#include <QVBoxLayout>

#include "platform/core/inifile.h"
#include "platform/db/dberror.h"
#include "platform/devices/serialport.h"
#include "shell/handlerguard.h"
#include "shell/keyboard.h"
#include "shell/inipaths.h"
#include "shell/moneyinflight.h"
#include "shell/launchernotice.h"
#include "shell/menuloader.h"
#include "shell/tabsheet.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"
#include "shell/zzi000.h"

namespace {
// The two marks of the tabs and their window-menu items: a sheet of paper, grey while
// inactive, blue for the active one.
QIcon tabMark(const QColor& fill) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(0x40, 0x40, 0x40));
  p.setBrush(fill);
  p.drawRect(QRectF(3.5, 1.5, 9, 13));
  p.setPen(QColor(0x40, 0x40, 0x40, 160));
  for (int y = 5; y <= 11; y += 3) p.drawLine(QPointF(5.5, y + 0.5), QPointF(10.5, y + 0.5));
  return QIcon(pm);
}

// The empty workspace behind the tabs, in the application-workspace grey. Painted here
// rather than through the palette, which the screens on the tabs would inherit.
class WorkspaceFrame : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xAB, 0xAB, 0xAB));
    p.end();
    QFrame::paintEvent(event);
  }
};
}  // namespace

TfrmZZMain::TfrmZZMain(const QString& designCaption, QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(designCaption);
  // Qt sizes the inner area; the window's outer size is that plus its title bar.
  setMinimumSize(LeastClientSize());
  resize(kOuterSize - QSize(0, kTitleBarHeight));
  QFont font(QStringLiteral("굴림체"));
  font.setPixelSize(12);
  setFont(font);

  panTabs = new WorkspaceFrame(this);
  panTabs->setObjectName(QStringLiteral("panTabs"));
  panTabs->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panTabs->setLineWidth(1);
  auto* tabsLayout = new QVBoxLayout(panTabs);
  tabsLayout->setContentsMargins(1, 1, 1, 1);
  pgcTabs = new QTabWidget(panTabs);
  pgcTabs->setObjectName(QStringLiteral("pgcTabs"));
  pgcTabs->setAutoFillBackground(true);
  pgcTabs->hide();
  tabsLayout->addWidget(pgcTabs);
  setCentralWidget(panTabs);
  connect(pgcTabs, &QTabWidget::currentChanged, this, [this] { pgcTabsChange(); });

  imlMenuImages = {tabMark(QColor(0xE8, 0xE8, 0xE8)), tabMark(QColor(0x5B, 0x9B, 0xE6))};

  mmuMenu = menuBar();
  mmuMenu->setObjectName(QStringLiteral("mmuMenu"));
  mmuMenu->setNativeMenuBar(false);
  mmuMenuWindow = mmuMenu->addMenu(QStringLiteral("창(&W)"));
  mmuMenuWindow->setObjectName(QStringLiteral("mmuMenuWindow"));
  mmuMenuWindowClose = new QAction(QStringLiteral("종료"), this);
  mmuMenuWindowClose->setObjectName(QStringLiteral("mmuMenuWindowClose"));
  mmuMenuWindowClose->setVisible(false);  // reached by F12 only
  mmuMenuWindow->addAction(mmuMenuWindowClose);
  connect(mmuMenuWindowClose, &QAction::triggered, this, [this] { RunHandler([this] { mmuMenuWindowCloseClick(); }); });
  auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
  f12->setObjectName(QStringLiteral("mmuMenuWindowCloseKey"));
  f12->setContext(Qt::WindowShortcut);
  connect(f12, &QShortcut::activated, this, [this] { RunHandler([this] { mmuMenuWindowCloseClick(); }); });

  FormCreate();
}

TfrmZZMain::~TfrmZZMain() { FormDestroy(); }

void TfrmZZMain::FormCreate() {
  // The card unit writes its step log here.
  QDir().mkpath(AppPath + QStringLiteral("log"));
  ReadIniFiles();
  BuildMenu();
  setWindowTitle(windowTitle() + QStringLiteral("(") + ConnectionTitle + QStringLiteral(")"));
  OpenCardReader();
}

void TfrmZZMain::ReadIniFiles() {
  FProgramCount = zelu::IniFile(MainIniPath()).readInteger(QStringLiteral("MAIN"), QStringLiteral("PROGRAM_COUNT"), 10);
  FRFPort = zelu::IniFile(ProgramIniPath()).readInteger(QStringLiteral("RF15693"), QStringLiteral("PORT"), 0);
}

void TfrmZZMain::BuildMenu() {
  if (!frmZZD000 || !frmZZD000->dbsDB.isConnected()) return;  // the program ends without a window
  mayShow_ = true;
  try {
    ConnectionTitle = LoadConnectionTitle(frmZZD000->qryQuery, frmZZD000->launcherArgs().value(1));
    const QList<MenuEntry> menus = LoadPermittedMenu(frmZZD000->qryQuery, frmZZD000->qryQuery2, ProjectId, LoginEmpNo);
    for (const MenuEntry& entry : menus) {
      auto* menu = new QMenu(entry.menuName, mmuMenu);
      menu->setObjectName(QStringLiteral("mmu") + entry.menuId);
      mmuMenu->insertMenu(mmuMenuWindow->menuAction(), menu);  // "창(&W)" stays last
      for (const MenuProgram& program : entry.programs) {
        QAction* item = menu->addAction(program.programName);
        item->setObjectName(QStringLiteral("mmuProgram") + program.programId);
        item->setData(program.programId);
        item->setProperty("Hint", program.programId);
        connect(item, &QAction::triggered, this, [this, item] { MenuProgramClick(item); });
        granted_.insert(program.programId);
      }
    }
  } catch (const zelu::db::DbError& e) {
    ShowErrorMessage(e.message());
  }
}

void TfrmZZMain::OpenCardReader() {
  if (FRFPort <= 0) return;
  comRF15693 = new QSerialPort(this);
  comRF15693->setObjectName(QStringLiteral("comRF15693"));
  comRF15693->setPortName(zelu::devices::serialDevicePath(zelu::IniFile(ProgramIniPath()), FRFPort));
  comRF15693->setBaudRate(19200);
  connect(comRF15693, &QSerialPort::readyRead, this,
          [this] { RunHandler([this] { comRF15693RxChar(comRF15693->readAll()); }); });
  if (!comRF15693->open(QIODevice::ReadWrite))
    ShowErrorMessage(QStringLiteral("RFID리더 포트(COM%1)를 열 수 없습니다.\r해당 포트를 다른 장치나 프로그램에서 사용중일 수 있습니다.")
                         .arg(FRFPort));
}

void TfrmZZMain::FormDestroy() {
  if (comRF15693 && comRF15693->isOpen()) comRF15693->close();
}

QAction* TfrmZZMain::FindMenuProgram(const QString& programId) const {
  for (QAction* top : mmuMenu->actions()) {
    if (!top->menu() || top->menu() == mmuMenuWindow) continue;
    for (QAction* item : top->menu()->actions())
      if (item->data().toString() == programId) return item;
  }
  return nullptr;
}

TTabSheet* TfrmZZMain::Tab(int index) const { return qobject_cast<TTabSheet*>(pgcTabs->widget(index)); }

QWidget* TfrmZZMain::ActiveScreen() const {
  TTabSheet* sheet = Tab(pgcTabs->currentIndex());
  return sheet ? sheet->Screen() : nullptr;
}

QWidget* TfrmZZMain::ProgramScreen(const QString& programId) const {
  for (int i = 0; i < pgcTabs->count(); ++i)
    if (Tab(i)->Hint() == programId) return Tab(i)->Screen();
  return nullptr;
}

void TfrmZZMain::MenuProgramClick(QAction* sender) {
  RunHandler([&] { OpenProgram(sender->text(), sender->data().toString()); });
}

bool TfrmZZMain::OpenProgram(const QString& caption, const QString& programId) {
  // Only what the menu build granted the employee opens, from the menu or from a screen.
  if (!IsProgramGranted(programId)) return false;
  for (int i = 0; i < pgcTabs->count(); ++i) {
    if (Tab(i)->Hint() == programId) {
      pgcTabs->setCurrentIndex(i);
      pgcTabsChange();
      return false;
    }
  }
  if (pgcTabs->count() >= FProgramCount) {
    ShowErrorMessage(QStringLiteral("최대 %1개의 프로그램만 동시에 실행할 수 있습니다.").arg(FProgramCount));
    return false;
  }
  QString tabCaption = caption;
  if (const qsizetype cut = tabCaption.indexOf(QLatin1String("(&")); cut >= 0) tabCaption.truncate(cut);

  pgcTabs->show();
  auto* sheet = new TTabSheet(programId);
  connect(sheet, &TTabSheet::resized, this, &TfrmZZMain::SendProgramResize);
  pgcTabs->addTab(sheet, imlMenuImages[0], tabCaption);
  pgcTabs->setCurrentWidget(sheet);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);  // the new sheet takes its size

  QWidget* screen = nullptr;
  RunHandler([&] { screen = CreateProgram(programId); });
  sheet->setScreen(screen);
  bool opened = false;
  if (!screen) {
    pgcTabs->removeTab(pgcTabs->indexOf(sheet));
    delete sheet;
    pgcTabs->setVisible(pgcTabs->count() > 0);
  } else {
    QAction* item = mmuMenuWindow->addAction(imlMenuImages[0], tabCaption);
    item->setData(programId);
    item->setProperty("Hint", programId);
    connect(item, &QAction::triggered, this, [this, item] { MenuProgramClick(item); });
    opened = true;
  }
  pgcTabsChange();
  return opened;
}

QWidget* TfrmZZMain::CreateProgram(const QString&) { return nullptr; }

QWidget* TfrmZZMain::EmbedProgram(QWidget* form) {
  TTabSheet* sheet = Tab(pgcTabs->count() - 1);
  if (!sheet || !form) return nullptr;
  form->setParent(sheet, Qt::Widget);  // borderless, inside the tab
  form->move(0, 0);
  form->resize(sheet->size());
  sheet->setScreen(form);
  form->show();
  // The Tab key press that moves the focus into the new screen.
  if (auto* screen = qobject_cast<TfrmZZI000*>(form)) screen->FocusFirstControl();
  return form;
}

void TfrmZZMain::WMProgramOpen(const QString& caption, const QString& programId) {
  // A screen asked for a program the clerk's menu does not grant: said, not silently dropped.
  if (!IsProgramGranted(programId)) {
    ShowErrorMessage(QStringLiteral("%1(%2) 프로그램의 사용 권한이 없습니다.\r관리자에게 문의하십시오.").arg(caption, programId));
    return;
  }
  OpenProgram(caption, programId);
}

void TfrmZZMain::WMProgramClose(QWidget* screen) {
  // The tab of the screen that asked, whichever tab is active.
  for (int i = 0; i < pgcTabs->count(); ++i) {
    if (screen && Tab(i)->Screen() == screen) {
      RemoveTab(i);
      return;
    }
  }
}

bool TfrmZZMain::closeProgram(const QString& programId) {
  for (int i = 0; i < pgcTabs->count(); ++i) {
    if (Tab(i)->Hint() == programId) {
      // A screen of the shell closes as its close button closes it: held back by money in
      // flight, asking before its unsaved rows go. Whether the tab went is the answer.
      TTabSheet* sheet = Tab(i);
      if (auto* screen = qobject_cast<TfrmZZI000*>(sheet->Screen())) {
        screen->close();
        return pgcTabs->indexOf(sheet) < 0;
      }
      if (QWidget* screen = sheet->Screen(); screen && MoneyInFlight::Holds(screen)) return screen->close();
      RemoveTab(i);
      return true;
    }
  }
  return false;
}

void TfrmZZMain::RemoveTab(int index) {
  TTabSheet* sheet = Tab(index);
  if (!sheet) return;
  const QList<QAction*> items = mmuMenuWindow->actions();
  if (index + 1 < items.size()) {
    QAction* item = items[index + 1];
    mmuMenuWindow->removeAction(item);
    item->deleteLater();
  }
  const bool wasActive = index == pgcTabs->currentIndex();
  pgcTabs->removeTab(index);
  // The tab after the closed one becomes active, the first one after the last.
  if (wasActive && pgcTabs->count() > 0) pgcTabs->setCurrentIndex(index < pgcTabs->count() ? index : 0);
  // The screen may still be inside its own close handling: the tab goes at once, the sheet
  // and the screen on it once that handling has returned.
  sheet->hide();
  disconnect(sheet, nullptr, this, nullptr);
  sheet->deleteLater();
  if (pgcTabs->count() == 0) pgcTabs->hide();
  pgcTabsChange();
}

void TfrmZZMain::pgcTabsChange() {
  const QList<QAction*> items = mmuMenuWindow->actions();
  for (int i = 0; i < pgcTabs->count(); ++i) pgcTabs->setTabIcon(i, imlMenuImages[0]);
  for (int i = 1; i < items.size(); ++i) items[i]->setIcon(imlMenuImages[0]);
  const int active = pgcTabs->currentIndex();
  if (pgcTabs->count() > 0 && active >= 0) {
    pgcTabs->setTabIcon(active, imlMenuImages[1]);
    if (active + 1 < items.size()) items[active + 1]->setIcon(imlMenuImages[1]);
  }
}

void TfrmZZMain::SendProgramResize(TTabSheet* sheet) {
  QWidget* screen = sheet ? sheet->Screen() : nullptr;
  if (!screen) return;
  emit WM_PROGRAMRESIZE(screen, sheet->width(), sheet->height());
  if (auto* form = qobject_cast<TfrmZZI000*>(screen))
    form->WMProgramResize(sheet->width(), sheet->height());
  else
    screen->resize(sheet->size());
}

void TfrmZZMain::FormResize() {
  if (pgcTabs->currentIndex() < 0) return;
  for (int i = 0; i < pgcTabs->count(); ++i) SendProgramResize(Tab(i));
}

void TfrmZZMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

void TfrmZZMain::mmuMenuWindowCloseClick() {
  // The standard close request; the screen asks to be closed (WM_PROGRAMCLOSE) or refuses.
  QWidget* screen = ActiveScreen();
  if (screen && !HotkeyOfGreyedButton(screen, QKeySequence(Qt::Key_F12))) screen->close();
}

void TfrmZZMain::comRF15693RxChar(const QByteArray& received) {
  RFCardNo = QString::fromLatin1(received);  // this event's characters replace the last read
  if (pgcTabs->count() == 0) {
    RFCardNo.clear();
    return;
  }
  if (RFCardNo.size() > 10) RFCardNo.truncate(10);
  if (RFCardNo.size() == 10 && pgcTabs->currentIndex() >= 0) emit WM_RFCARDREAD(ActiveScreen());
}

void TfrmZZMain::FormCloseQuery(bool& canClose) {
  const int tabs = pgcTabs->count();
  for (int i = 0; i < tabs; ++i) mmuMenuWindowCloseClick();
  canClose = pgcTabs->count() == 0;
  // The launcher hears of the closing whether or not a screen refused.
  emit WM_PROJECTCLOSED();
  SendProjectClosed();
}

void TfrmZZMain::closeEvent(QCloseEvent* event) {
  if (MoneyInFlight::Active()) {
    // No screen goes while money is between the card network and the database: the window
    // closes once the action has ended.
    for (int i = 0; i < pgcTabs->count(); ++i)
      if (auto* screen = qobject_cast<TfrmZZI000*>(Tab(i)->Screen()); screen && MoneyInFlight::Holds(screen))
        screen->SetMessage(MoneyInFlight::HeldMessage());
    MoneyInFlight::CloseWhenSettled(this);
    event->ignore();
    return;
  }
  bool canClose = false;
  RunHandler([&] { FormCloseQuery(canClose); });
  if (canClose)
    event->accept();
  else
    event->ignore();
}
