// A tour of the whole program as a clerk meets it: the start-up of the real program (the data
// module with the launcher's four arguments, the main window as a 1024×768 desktop shows it, the start-up
// screens), then every program id of the demo menu and every id the screen factory knows,
// each opened as its menu item opens it and searched once, its search and button rows in view,
// every popup it opens measured against the desktop. This executable links the screen
// libraries and the generated registration list of ZELU_K, so it sees the screens the clerk
// sees. A screenshot of each screen and a contact sheet of all of them are left in
// build/tour/.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>
#include <csignal>
#include <cstring>
#include <unistd.h>

#include "platform/core/appclock.h"
#include "accounting/closing/kei010_procs.h"
#include "platform/db/sqlquery.h"
#include "platform/grid/grid.h"
#include "shell/k0main.h"
#include "shell/statusbar.h"
#include "shell/screenfactory.h"
#include "shell/startupscreens.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"
#include "shell/zzi000.h"
#include "shell/zzmain.h"
#include "shell/panelinput.h"
#include "tests/support/cutvalues.h"
#include "tests/support/desktop.h"
#include "tests/support/messages.h"
#include "tests/support/rowsinview.h"
#include "tests/platform/reportviewer/reportstub.h"
#include "tests/support/testdb.h"
#include "tests/support/testpaths.h"

void RegisterAllScreens();

namespace {

using zelu::test::TestBackend;
using zelu::test::TestDatabase;

// Screens with a fault that is known and still open, by program id and check. The tour
// passes them on that check only; one that no longer fails it is reported, so the list
// only shrinks.
const QMap<QString, QStringList> kKnownOpen = {};

// The offscreen screen is the clerk's desktop's free area, against which the popups are measured.
const bool kOnTheClerksDesktop = zelu::test::UseTheClerksScreen();

// The program being toured, for the crash report.
char gCurrent[64] = "start-up";

void ReportCrash(int sig) {
  const char head[] = "\ntour: crashed while touring ";
  (void)!write(STDERR_FILENO, head, sizeof head - 1);
  (void)!write(STDERR_FILENO, gCurrent, strlen(gCurrent));
  (void)!write(STDERR_FILENO, "\n", 1);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// Qt's warnings while a screen is open and searched.
QStringList gWarnings;
QtMessageHandler gPreviousHandler = nullptr;
void CollectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtWarningMsg || type == QtCriticalMsg) gWarnings << text;
  if (gPreviousHandler) gPreviousHandler(type, context, text);
}

QString Describe(const QWidget* w) {
  const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  const QRect g = w->geometry();
  return QStringLiteral("%1 (%2,%3 %4×%5)").arg(name).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
}

// Widgets whose children are their own parts (editors, scroll bars, headers), not controls
// laid out by a screen.
bool IsCompound(const QWidget* w) {
  return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QTabBar*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QSplitter*>(w) || qobject_cast<const QLineEdit*>(w);
}

QList<QWidget*> VisibleChildren(const QWidget* parent) {
  QList<QWidget*> out;
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow() || !w->isVisibleTo(parent) || w->width() <= 0 || w->height() <= 0) continue;
    if (w->objectName().startsWith(QLatin1String("qt_"))) continue;
    out << w;
  }
  return out;
}

// Two visible siblings covering each other (more than a shared border line).
QStringList Overlaps(QWidget* screen) {
  QStringList found;
  QList<QWidget*> parents{screen};
  parents += screen->findChildren<QWidget*>();
  for (QWidget* parent : parents) {
    if (!parent->isVisibleTo(screen) || IsCompound(parent)) continue;
    QList<QWidget*> kids = VisibleChildren(parent);
    // An empty label draws nothing, so what lies over it hides nothing (a photo's notice).
    kids.removeIf([](QWidget* w) {
      auto* label = qobject_cast<QLabel*>(w);
      return label && label->text().isEmpty() && label->pixmap().isNull();
    });
    for (int i = 0; i < kids.size(); ++i)
      for (int j = i + 1; j < kids.size(); ++j) {
        const QRect both = kids[i]->geometry() & kids[j]->geometry();
        if (both.width() > 1 && both.height() > 1) found << Describe(kids[i]) + QStringLiteral(" and ") + Describe(kids[j]);
      }
  }
  return found;
}

// Visible controls that stick out of their parent, whose edge then cuts them.
QStringList Clipped(QWidget* screen) {
  QStringList found;
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    QWidget* parent = w->parentWidget();
    if (!parent || w->isWindow() || !w->isVisibleTo(screen) || w->width() <= 0 || w->height() <= 0) continue;
    if (w->objectName().startsWith(QLatin1String("qt_")) || IsCompound(parent) || parent == screen) continue;
    if (parent->objectName().startsWith(QLatin1String("qt_"))) continue;  // a scroll area's content
    if (!parent->rect().adjusted(-1, -1, 1, 1).contains(w->geometry()))
      found << Describe(w) + QStringLiteral(" outside ") + Describe(parent);
  }
  return found;
}

QString PlainText(const QString& text) {
  QString t = text;
  t.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  return t;
}

int TextWidth(const QFontMetrics& fm, const QString& text) {
  int widest = 0;
  for (const QString& line : PlainText(text).split(QRegularExpression(QStringLiteral("[\r\n]"))))
    widest = std::max(widest, fm.horizontalAdvance(line));
  return widest;
}

// Free text (an address, a remark) may be cut in a value label that shows it whole as its
// tooltip; values and captions never.
bool ShownWholeAsTooltip(QLabel* label) {
  if (!zelu::grid::Grid::isFreeText(label->text())) return false;
  if (label->toolTip() == label->text()) return true;
  // The tooltip a hover over the label shows.
  const QPoint at = label->rect().center();
  QHelpEvent hover(QEvent::ToolTip, at, label->mapToGlobal(at));
  QApplication::sendEvent(label, &hover);
  const bool whole = QToolTip::isVisible() && QToolTip::text() == label->text();
  QToolTip::hideText();
  return whole;
}

// Captions, button texts and box titles wider than the room their widget gives them. With
// values false, the labels that show a record's values (not captions) are left out.
QStringList CutTexts(QWidget* screen, bool values = true) {
  QStringList found;
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(screen) || w->width() <= 0) continue;
    if (!values && (w->inherits("TwLabel") || w->inherits("TwNumLabel"))) continue;
    if (w->parentWidget() && IsCompound(w->parentWidget())) continue;
    const QFontMetrics fm = w->fontMetrics();
    int need = 0;
    int room = w->width();
    QString text;
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->wordWrap() || label->text().isEmpty() || Qt::mightBeRichText(label->text()) ||
          label->textFormat() == Qt::RichText)
        continue;
      text = label->text();
      if (ShownWholeAsTooltip(label)) continue;
      need = TextWidth(fm, text) + 2 * label->margin() + std::max(0, label->indent());
      room = label->contentsRect().width();
    } else if (auto* box = qobject_cast<QCheckBox*>(w); box || qobject_cast<QRadioButton*>(w)) {
      auto* button = static_cast<QAbstractButton*>(w);
      text = button->text();
      if (text.isEmpty()) continue;
      const bool check = box != nullptr;
      need = TextWidth(fm, text) +
             w->style()->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) +
             w->style()->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
    } else if (auto* button = qobject_cast<QPushButton*>(w); button || qobject_cast<QToolButton*>(w)) {
      auto* b = static_cast<QAbstractButton*>(w);
      text = b->text();
      if (text.isEmpty()) continue;
      need = TextWidth(fm, text) + 4;
      if (!b->icon().isNull() && !(qobject_cast<QToolButton*>(w) &&
                                   static_cast<QToolButton*>(w)->toolButtonStyle() == Qt::ToolButtonTextUnderIcon))
        need += b->iconSize().width() + 4;
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
      text = group->title();
      if (text.isEmpty()) continue;
      need = TextWidth(fm, text) + 8;
    } else {
      continue;
    }
    if (need > room + 1)
      found << QStringLiteral("\"%1\" needs %2 px, has %3: %4").arg(PlainText(text)).arg(need).arg(room).arg(Describe(w));
  }
  return found;
}

// The values a search filled that the clerk cannot read whole: grid cells of the rows in
// view and footers of every visible grid, and labels cut now that were not before (the
// values the search put in them).
QStringList CutValues(QWidget* screen, const QStringList& cutBefore) {
  QStringList found;
  for (const zelu::grid::Grid* grid : screen->findChildren<zelu::grid::Grid*>())
    if (grid->isVisibleTo(screen)) found += zelu::test::CutGridValues(grid);
  for (const QString& c : CutTexts(screen))
    if (!cutBefore.contains(c)) found << c;
  return found;
}

int GridRows(QWidget* screen) {
  int rows = 0;
  for (QAbstractItemView* view : screen->findChildren<QAbstractItemView*>())
    if (view->isVisibleTo(screen) && view->model()) rows += view->model()->rowCount();
  return rows;
}

QSet<QWidget*> VisibleWindows() {
  QSet<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) out.insert(w);
  return out;
}

void Settle(int ms = 50) {
  QTest::qWait(ms);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The main window's inner area on a 1024×768 desktop with a title bar and a taskbar.
constexpr QSize kClientSize = TfrmZZMain::LeastClientSize();

// The texts of the search row's conditions, which only the clerk or a search may change.
QStringList Conditions(QWidget* row) {
  QStringList texts;
  if (!row) return texts;
  for (QWidget* w : row->findChildren<QWidget*>()) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) texts << w->objectName() + QLatin1Char('=') + e->text();
    else if (auto* c = qobject_cast<QComboBox*>(w)) texts << w->objectName() + QLatin1Char('=') + c->currentText();
    else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable())
      texts << w->objectName() + QLatin1Char('=') + (b->isChecked() ? QLatin1Char('1') : QLatin1Char('0'));
  }
  return texts;
}

// Enter pressed through the search row from its first field, as a clerk walks it: each press
// moves the focus on or acts (a search, a message, a window), what `state` tells. The walk
// ends where a press acts or the focus leaves the row; a press that does neither stops the
// clerk dead there. Enter never closes the screen and never presses a button of the search row
// other than the search (a year stepper, a picker): such a press is a fault, as is a road that
// leaves the search row without reaching its search.
QString EnterWalk(QWidget* screen, const std::function<QString()>& state) {
  QPointer<QWidget> form(screen);
  QPointer<QWidget> row = screen->findChild<QWidget*>(QStringLiteral("panSearch"));
  if (!row || !row->isVisibleTo(screen) || !row->isEnabled()) return {};
  // The clerk starts in the row's first condition, wherever the focus chain has its buttons.
  const QList<QWidget*> order = TabOrderIn(row);
  const auto condition = std::find_if(order.cbegin(), order.cend(), [](QWidget* w) {
    return !qobject_cast<QPushButton*>(w) && !qobject_cast<QToolButton*>(w);
  });
  QWidget* first = condition != order.cend() ? *condition : order.value(0);
  if (!first) return {};
  auto* search = row->findChild<QAbstractButton*>(QStringLiteral("bbtSearch"));
  const bool rowSearches = search && search->isVisibleTo(screen) && search->isEnabled();
  first->setFocus(Qt::TabFocusReason);
  Settle(0);
  QStringList road;
  for (int press = 0; press < 40; ++press) {
    QWidget* focus = QApplication::focusWidget();
    if (!form || !row || !focus) return {};
    if (!row->isAncestorOf(focus)) {
      if (rowSearches && !road.isEmpty())
        return QStringLiteral("left the search row for %1 without its search (%2)").arg(Describe(focus), road.join('>'));
      // Where the road leads on to a button of the screen, the clerk's next Enter presses it:
      // it must not be one that closes the screen unasked.
      auto* button = qobject_cast<QAbstractButton*>(focus);
      if (road.isEmpty() || !button || !form->isAncestorOf(button)) return {};
    }
    road << focus->objectName();
    const QString before = state();
    const QStringList conditions = Conditions(row);
    // A button pressed by the key (the search again, a picker) acts even where nothing shows.
    QStringList pressed;
    QList<QMetaObject::Connection> spies;
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
      spies << QObject::connect(b, &QAbstractButton::clicked, [&pressed, b] { pressed << b->objectName(); });
    QTest::keyClick(focus, Qt::Key_Return);
    Settle(50);
    for (const auto& spy : spies) QObject::disconnect(spy);
    if (!pressed.isEmpty()) road.last() += QStringLiteral("[pressed]");
    if (!form) return QStringLiteral("closed the screen (%1)").arg(road.join('>'));
    for (const QString& name : pressed) {
      auto* b = screen->findChild<QAbstractButton*>(name);
      if (b && row && row->isAncestorOf(b) && name != QLatin1String("bbtSearch"))
        return QStringLiteral("pressed %1, a button that changes a search condition%2 (%3)")
            .arg(name, Conditions(row) != conditions ? QStringLiteral(" (it did)") : QString(), road.join('>'));
    }
    if (!pressed.isEmpty() || state() != before) return {};
    if (QApplication::focusWidget() == focus) return QStringLiteral("stops on ") + Describe(focus);
  }
  return {};
}

// The F-keys of the screen's greyed buttons ("저장(F2)" greyed): each pressed with the
// focus in the screen must do nothing at all. Says which acted.
QStringList FKeysOfGreyedButtons(QWidget* screen, const std::function<QString()>& state) {
  static const QRegularExpression kFKey(QStringLiteral("\\(F(\\d{1,2})\\)"));
  QMap<int, bool> live;  // F-key -> a button showing it can be pressed
  QMap<int, QString> caption;
  for (QAbstractButton* b : screen->findChildren<QAbstractButton*>()) {
    const QRegularExpressionMatch m = kFKey.match(b->text());
    if (!m.hasMatch() || b->isHidden()) continue;  // a hidden button's key may serve another action
    const int n = m.captured(1).toInt();
    live[n] = live.value(n) || b->isEnabled();
    caption[n] = b->text();
  }
  QStringList acted;
  QPointer<QWidget> form(screen);
  for (auto it = live.cbegin(); it != live.cend(); ++it) {
    if (it.value() || !form) continue;
    QWidget* focus = QApplication::focusWidget();
    // A combo box opens its list on F4, its own key: the key goes to the screen instead.
    const bool ownKey = it.key() == 4 && focus && (qobject_cast<QComboBox*>(focus) || qobject_cast<QComboBox*>(focus->parentWidget()));
    if (!focus || !form->isAncestorOf(focus) || ownKey) {
      form->setFocus(Qt::OtherFocusReason);
      focus = form;
    }
    const QString before = state();
    QTest::keyClick(focus, static_cast<Qt::Key>(Qt::Key_F1 + it.key() - 1));
    Settle(50);
    if (!form || state() != before)
      acted << QStringLiteral("F%1 of the greyed %2 acted%3").arg(it.key()).arg(caption[it.key()], form ? QString() : QStringLiteral(" (closed the screen)"));
  }
  return acted;
}

// A database driver's or a library's own English, which a clerk must never read.
const QRegularExpression kDriverText(
    QStringLiteral("unable to (open|fetch|execute|prepare|bind|connect|begin|commit|roll ?back)|error opening|"
                   "no such (table|column|function|file)|driver not loaded|syntax error|\\b(error|fatal|detail|hint):|"
                   "\\bQ(SQLITE|PSQL|ODBC)\\b|database is locked|could not (connect|open|translate)|connection to server|"
                   "parameter count mismatch|constraint failed|violates .* constraint|does not exist|permission denied|"
                   "is not a database|sqlstate|server closed the connection|invalid (input|byte) |unknown error"),
    QRegularExpression::CaseInsensitiveOption);
const QRegularExpression kEnglishSentence(QStringLiteral("\\b[A-Za-z]{2,}(?:'[a-z]+)? [A-Za-z]{2,} [A-Za-z]{2,}\\b"));
// Messages, the status line and the screen's captions and column titles in a driver's English.
QStringList ForeignTexts(QWidget* screen, const QStringList& said) {
  QStringList messages = said;
  for (TStatusBar* bar : screen->findChildren<TStatusBar*>())
    for (int i = 0; i < bar->panelCount(); ++i) messages << bar->panelText(i);
  QStringList texts = messages;
  texts << screen->windowTitle();
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(screen)) continue;
    if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
    if (auto* group = qobject_cast<QGroupBox*>(w)) texts << group->title();
    if (auto* grid = qobject_cast<zelu::grid::Grid*>(w))
      for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->column(c).isVisible()) texts << grid->column(c).title();
  }
  QStringList found;
  for (const QString& t : texts)
    if (kDriverText.match(t).hasMatch()) found << QStringLiteral("\"%1\"").arg(t.simplified());
  // A message or the status line reads Korean: three English words in a row there are a
  // driver's, the file system's or a library's own sentence ("No such file or directory").
  for (const QString& t : messages)
    if (kEnglishSentence.match(t).hasMatch()) found << QStringLiteral("\"%1\"").arg(t.simplified());
  found.removeDuplicates();
  return found;
}

// Our own popups (lookups, the collection and payment popups, request panels): the dialogs a
// clerk types into. The system's print previews and file dialogs are not walked.
bool IsOwnPopup(const QWidget* w) {
  return w && (w->inherits("TfrmZZH000") || w->inherits("TfrmZZH051") || w->inherits("SignatureDialog"));
}

// Enter pressed in each field of a popup, as the clerk walks it: it moves on or does the
// field's own work, and never closes the popup, posts, or presses a button (the search
// excepted, where the conditions lead to it). Only the last field may answer the popup, where
// its own road leads there (a lookup's name field searches and chooses). The grid is left
// out: Enter there chooses the row.
QStringList PopupEnterWalk(QDialog* popup, const std::function<int()>& posted) {
  QStringList found;
  QPointer<QDialog> dialog(popup);
  const QString name = QString::fromLatin1(popup->metaObject()->className());
  QApplication::setActiveWindow(popup);
  QList<QPointer<QWidget>> fields;
  for (QWidget* w : TabOrderIn(popup))
    if (!qobject_cast<QPushButton*>(w) && !qobject_cast<QToolButton*>(w) && !qobject_cast<QAbstractItemView*>(w) &&
        !qobject_cast<QAbstractItemView*>(w->parentWidget()))
      fields << w;
  const QWidget* last = fields.isEmpty() ? nullptr : fields.last().data();
  for (const QPointer<QWidget>& field : fields) {
    if (!dialog || !dialog->isVisible()) break;
    if (!field || !field->isVisible() || !field->isEnabled()) continue;
    field->setFocus(Qt::TabFocusReason);
    if (QApplication::focusWidget() != field) continue;
    QStringList pressed;
    QList<QMetaObject::Connection> spies;
    for (QAbstractButton* b : popup->findChildren<QAbstractButton*>())
      if (b->objectName() != QLatin1String("bbtSearch"))
        spies << QObject::connect(b, &QAbstractButton::clicked, [&pressed, b] { pressed << b->objectName(); });
    const int postedBefore = posted();
    const QString at = field->objectName().isEmpty() ? QString::fromLatin1(field->metaObject()->className()) : field->objectName();
    QTest::keyClick(field, Qt::Key_Return);
    Settle(20);
    for (const auto& spy : spies) QObject::disconnect(spy);
    if (field == last) break;
    if (!pressed.isEmpty()) found << QStringLiteral("%1: Enter in %2 pressed %3").arg(name, at, pressed.join(','));
    if (posted() != postedBefore) found << QStringLiteral("%1: Enter in %2 posted").arg(name, at);
    if (!dialog || !dialog->isVisible()) {
      found << QStringLiteral("%1: Enter in %2 closed it").arg(name, at);
      break;
    }
  }
  return found;
}

struct Visit {
  QString id;
  QStringList failures;  // "check: detail"
  QString shot;
  int rows;    // grid rows after the search
  QString said;  // what a search without rows said
};

class Tour : public ::testing::TestWithParam<TestBackend> {
 protected:
  static QString TourFolder() { return zelu::test::BinPath(QStringLiteral("../tour/")) + QString::fromStdString(zelu::test::backendName(GetParam())); }

  void SetUp() override {
    QApplication::setQuitOnLastWindowClosed(false);
    std::signal(SIGSEGV, ReportCrash);
    std::signal(SIGABRT, ReportCrash);
    std::signal(SIGFPE, ReportCrash);
    // The demo database as run-demo.sh makes it, its office month dated up to today and closed
    // by the daily closing's procedures.
    RegisterClosingProcedures();
    tdb_ = std::make_unique<TestDatabase>(GetParam(), true, true);
    ZELU_REQUIRE_DB(*tdb_);
    savedAppPath_ = AppPath;
    AppPath = appDir_.path() + QStringLiteral("/");
    QDir().mkpath(AppPath + QStringLiteral("data"));
    QFile key(AppPath + QStringLiteral("data/personal.key"));
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    key.write(TestDatabase::testKey().toHex());
    key.close();
    // The report server the launchers and report strips ask.
    ASSERT_TRUE(stub_.ready()) << stub_.error().toStdString();
    ASSERT_TRUE(stub_.writeSettings(AppPath));
  }
  void TearDown() override {
    main_.reset();
    Settle(0);
    startupScreens_.reset();
    dataModule_.reset();
    AppPath = savedAppPath_;
    zelu::AppClock::reset();
  }

  void Exec(const QString& sql, const QVariantMap& values = {}) {
    zelu::db::SqlQuery q(tdb_->db());
    q.run(sql, values);
  }
  // The demo employee's menu, with every registered id the demo menu lacks added to a menu
  // of its own, all granted to the employee.
  QStringList PrepareMenu(QStringList* menuIds) {
    // The items the menu shows (a menu or item of order 0 is hidden by design).
    *menuIds = zelu::test::RowsAsText(tdb_->db(), QStringLiteral("SELECT DISTINCT P.PROGRAM_ID FROM ZA050MS P JOIN ZA040MS M ON M.PROJECT_ID = P.PROJECT_ID "
                                     "AND M.MENU_ID = P.MENU_ID WHERE P.PROJECT_ID = 'ZELU_K' AND P.DISPLAY_SEQ > 0 "
                                     "AND M.DISPLAY_SEQ > 0 ORDER BY P.PROGRAM_ID"));
    QStringList all = *menuIds;
    for (const QString& id : ScreenFactory::programIds())
      if (!all.contains(id)) all << id;
    all.sort();
    Exec(QStringLiteral("INSERT INTO ZA040MS (PROJECT_ID, MENU_ID, MENU_NAME, DISPLAY_SEQ) VALUES ('ZELU_K', 'MTOUR', '둘러보기', 99)"));
    int seq = 1;
    for (const QString& id : all) {
      if (!menuIds->contains(id))
        Exec(QStringLiteral("INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) "
                            "VALUES ('ZELU_K', 'MTOUR', :ID, :ID, :SEQ)"),
             {{QStringLiteral("ID"), id}, {QStringLiteral("SEQ"), seq++}});
      Exec(QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = 'DEMO01' AND PROJECT_ID = 'ZELU_K' AND PROGRAM_ID = :ID"),
           {{QStringLiteral("ID"), id}});
      Exec(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES ('DEMO01', 'ZELU_K', :ID, 'Y')"),
           {{QStringLiteral("ID"), id}});
    }
    return all;
  }

  void StartProgram() {
    QString source = tdb_->dataSource();
    QString user = QStringLiteral("ZELU");
    if (GetParam() == TestBackend::Postgres) {
      zelu::db::SqlQuery q(tdb_->db());
      q.run(QStringLiteral("SELECT current_schema()"));
      q.next();
      source += QStringLiteral(" options=-csearch_path=%1,public").arg(q.str(0));
      user = qEnvironmentVariable("ZELU_TEST_PG_USER", QStringLiteral("postgres"));
    }
    dataModule_ = std::make_unique<TfrmZZD000>(QStringList{source, user, QStringLiteral("DEMO01"), QStringLiteral("홍길동")});
    if (GetParam() == TestBackend::Postgres && !dataModule_->dbsDB.isConnected()) dataModule_->dbsDB.open();
    ASSERT_TRUE(dataModule_->dbsDB.isConnected());
    main_ = std::make_unique<TfrmK0Main>();
    ASSERT_TRUE(main_->mayShow());
    main_->setWindowState(Qt::WindowNoState);
    // As maximised on the desktop: its title bar at the top.
    ASSERT_TRUE(kOnTheClerksDesktop);
    main_->setGeometry(QRect(QPoint(0, TfrmZZMain::kTitleBarHeight), kClientSize));
    main_->show();
    QApplication::setActiveWindow(main_.get());
    Settle();
    startupScreens_ = std::make_unique<StartupScreens>();
    startupScreens_->CreateAll();
  }

  // Closes whatever window a screen opened (a dialog, a preview) and says what it was.
  QStringList CloseOtherWindows(const QSet<QWidget*>& before) {
    QStringList opened;
    for (QWidget* w : VisibleWindows()) {
      if (before.contains(w) || w == main_.get()) continue;
      opened << QString::fromLatin1(w->metaObject()->className());
      if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
      w->close();
    }
    ActivateMain();
    return opened;
  }

  // On the offscreen platform a closed window (a picker, a box, a preview) leaves no window
  // active, where a desktop's window manager hands activation back to the main window; without
  // it a screen's focus is never the application's, and a search that answers by moving the
  // focus to the condition to fill in seems to answer nothing. The tour hands it back.
  void ActivateMain() {
    if (QApplication::activeWindow() == main_.get()) return;
    main_->activateWindow();
    QApplication::setActiveWindow(main_.get());
    Settle(0);
  }

  Visit Tour1(const QString& id) {
    Visit v{id, {}, {}, 0, {}};
    qstrncpy(gCurrent, id.toLatin1().constData(), sizeof gCurrent);
    ActivateMain();
    messages_.clear();
    gWarnings.clear();
    const QSet<QWidget*> before = VisibleWindows();
    QStringList modals;
    QStringList popupFaults;
    // A modal window the screen opens is closed again, so the tour goes on; our own popups are
    // first walked with Enter (a popup opened meanwhile by that walk is closed unwalked).
    QTimer watchdog;
    QPointer<QWidget> walking;
    // Every popup of ours the tour meets, once each, measured against the desktop as shown (a
    // mark on the popup: the next popup may take the address of the last).
    const auto measure = [&](QDialog* popup) {
      if (!popup || !IsOwnPopup(popup) || popup->property("tourMeasured").toBool()) return;
      popup->setProperty("tourMeasured", true);
      ++popupsMeasured_;
      for (const QString& f : zelu::test::OffTheDesktop(popup))
        popupFaults << QStringLiteral("%1 does not fit the desktop: %2")
                           .arg(QString::fromLatin1(popup->metaObject()->className()), f);
    };
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal == main_.get() || modal == walking) return;
      modals << QString::fromLatin1(modal->metaObject()->className());
      auto* dialog = qobject_cast<QDialog*>(modal);
      measure(dialog);
      if (dialog && !walking && IsOwnPopup(dialog)) {
        walking = dialog;
        ++popupsWalked_;
        popupKinds_.insert(QString::fromLatin1(dialog->metaObject()->className()));
        // A timer does not fire inside its own handler: another one closes what the walk opens.
        QTimer inner;
        QObject::connect(&inner, &QTimer::timeout, [&] {
          QWidget* m = QApplication::activeModalWidget();
          if (!m || m == main_.get() || m == walking) return;
          modals << QString::fromLatin1(m->metaObject()->className());
          measure(qobject_cast<QDialog*>(m));
          if (auto* d = qobject_cast<QDialog*>(m)) d->reject(); else m->close();
        });
        inner.start(50);
        for (const QString& f : PopupEnterWalk(dialog, [this] { return Posted(); })) popupFaults << f;
        inner.stop();
        walking = nullptr;
        if (!dialog->isVisible()) return;
      }
      if (dialog) dialog->reject(); else modal->close();
    });
    watchdog.start(100);

    QAction* item = main_->FindMenuProgram(id);
    if (!item) {
      v.failures << QStringLiteral("menu: no menu item");
      return v;
    }
    item->trigger();
    Settle();
    QWidget* screen = main_->ProgramScreen(id);
    if (!screen) {
      v.failures << QStringLiteral("open: no screen opened (%1)").arg(messages_.lastText());
      return v;
    }
    if (QWidget* active = main_->ActiveScreen(); active != screen) v.failures << QStringLiteral("open: not the active tab");
    for (const QString& o : Overlaps(screen)) v.failures << QStringLiteral("overlap: ") + o;
    const QStringList cutOpened = CutTexts(screen);
    for (const QString& c : cutOpened) v.failures << QStringLiteral("cut: ") + c;
    for (const QString& c : Clipped(screen)) v.failures << QStringLiteral("cut: ") + c;
    for (const QString& r : zelu::test::RowsOutOfView(screen)) v.failures << QStringLiteral("view: opened, ") + r;

    // What the clerk can see happen: boxes, windows, rows, the status line, reports asked.
    const auto state = [&] {
      QWidget* now = main_->ProgramScreen(id);
      auto* bar = now ? now->findChild<TStatusBar*>(QStringLiteral("stbMessage")) : nullptr;
      return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
          .arg(messages_.boxes().size())
          .arg(modals.size())
          .arg(VisibleWindows().size())
          .arg(now ? GridRows(now) : -1)
          .arg(bar ? bar->panelText(1) : QString())
          .arg(stub_.requests().size())
          .arg(messages_.lastText());
    };
    for (const QString& f : FKeysOfGreyedButtons(screen, state)) v.failures << QStringLiteral("fkey: opened, ") + f;
    CloseOtherWindows(before);
    screen = main_->ProgramScreen(id);
    if (!screen) {
      v.failures << QStringLiteral("fkey: the screen closed");
      return v;
    }

    // The search, as the clerk starts it.
    const int boxesBefore = messages_.boxes().size();
    const int rowsBefore = GridRows(screen);
    const int requestsBefore = stub_.requests().size();
    auto* status = screen->findChild<TStatusBar*>(QStringLiteral("stbMessage"));
    const QString statusBefore = status ? status->panelText(1) : QString();
    const QWidget* focusBefore = QApplication::focusWidget();
    auto* search = screen->findChild<QAbstractButton*>(QStringLiteral("bbtSearch"));
    const bool hasSearch = search && search->isVisibleTo(screen) && search->isEnabled();
    qstrncpy(gCurrent, (id + QStringLiteral(" (search)")).toLatin1().constData(), sizeof gCurrent);
    if (hasSearch) {
      search->click();
    } else {
      QWidget* focus = QApplication::focusWidget();
      QTest::keyClick(focus && screen->isAncestorOf(focus) ? focus : screen, Qt::Key_F3);
    }
    Settle(150);
    screen = main_->ProgramScreen(id);  // a screen may close itself
    // A report asked of the report server arrives a moment later.
    for (int i = 0; i < 20 && stub_.requests().size() == requestsBefore && screen && hasSearch; ++i) Settle(50);
    const QStringList windows = CloseOtherWindows(before);
    bool stopped = false;  // at a condition: a message, or the focus on an empty field
    if (hasSearch && screen) {
      status = screen->findChild<TStatusBar*>(QStringLiteral("stbMessage"));
      const bool statusSaid = status && !status->panelText(1).isEmpty() && status->panelText(1) != statusBefore;
      // A search that stops at a condition to fill in may say so by the focus alone.
      auto* focus = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      const bool askedToFill = focus && focus != focusBefore && screen->isAncestorOf(focus) &&
                               focus->text().remove(QRegularExpression(QStringLiteral("\\W"))).isEmpty();
      const bool answered = GridRows(screen) > 0 || messages_.boxes().size() > boxesBefore || !windows.isEmpty() ||
                            !modals.isEmpty() || GridRows(screen) != rowsBefore || statusSaid || askedToFill ||
                            stub_.requests().size() > requestsBefore;
      if (!answered) v.failures << QStringLiteral("search: no rows, no message, no page");
      stopped = messages_.boxes().size() > boxesBefore || askedToFill;
    }
    if (screen) {
      // What the search filled must leave the search and button rows in view.
      for (const QString& r : zelu::test::RowsOutOfView(screen)) v.failures << QStringLiteral("view: searched, ") + r;
      for (const QString& c : CutValues(screen, cutOpened)) v.failures << QStringLiteral("cut: searched, ") + c;
      // A search that stopped at a condition the screen has since filled in (the to-date takes
      // the from-date as the focus moves there) is pressed again, as the clerk does, for the
      // picture.
      if (stopped && GridRows(screen) == 0 && search->isEnabled()) {
        search->click();
        Settle(150);
        CloseOtherWindows(before);
        screen = main_->ProgramScreen(id);
        v.said = messages_.lastText().simplified();
        // The rows of this search are the ones the clerk reads: checked as the first search's.
        if (screen) {
          for (const QString& r : zelu::test::RowsOutOfView(screen)) v.failures << QStringLiteral("view: searched, ") + r;
          for (const QString& c : CutValues(screen, cutOpened)) v.failures << QStringLiteral("cut: searched, ") + c;
          v.failures.removeDuplicates();
        }
      }
    }
    if (screen) {
      // The picture: the main window with the screen after its search.
      v.rows = GridRows(screen);
      if (v.rows > 0) v.said.clear();
      v.shot = TourFolder() + QStringLiteral("/%1.png").arg(id);
      main_->grab().save(v.shot);
    }
    if (screen) {
      for (const QString& f : FKeysOfGreyedButtons(screen, state)) v.failures << QStringLiteral("fkey: searched, ") + f;
      CloseOtherWindows(before);
      screen = main_->ProgramScreen(id);
    }
    if (screen) {
      const QString stop = EnterWalk(screen, state);
      if (!stop.isEmpty()) v.failures << QStringLiteral("enter: ") + stop;
      CloseOtherWindows(before);
      screen = main_->ProgramScreen(id);
    }
    if (screen) {
      QStringList said;
      for (const auto& box : messages_.boxes()) said << box.text << box.caption;
      for (const QString& t : ForeignTexts(screen, said)) v.failures << QStringLiteral("language: ") + t;
    }
    if (screen) {
      // The popups the screen's buttons open, each walked with Enter by the watchdog; questions
      // are answered No, so nothing is saved or deleted on the way.
      qstrncpy(gCurrent, (id + QStringLiteral(" (popups)")).toLatin1().constData(), sizeof gCurrent);
      messages_.setDefaultAnswer(false);
      QList<QPointer<QAbstractButton>> buttons;
      // Print, preview and export hand their output to the printer and the spreadsheet program
      // (each screen's own tests check them); closing and searching are walked above.
      static const QStringList kNotWalked = {QStringLiteral("bbtClose"), QStringLiteral("bbtSearch"), QStringLiteral("bbtPrint"),
                                             QStringLiteral("bbtPreview"), QStringLiteral("bbtExcel")};
      for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
        if (!b->isCheckable() && !kNotWalked.contains(b->objectName())) buttons << b;
      const qsizetype warningsBefore = gWarnings.size();
      for (const QPointer<QAbstractButton>& b : buttons) {
        if (!main_->ProgramScreen(id)) break;
        if (!b || !b->isVisible() || !b->isEnabled()) continue;
        b->click();
        Settle(20);
        CloseOtherWindows(before);
      }
      messages_.setDefaultAnswer(true);
      // What the headless test machine cannot do for the walk (size hints, raising, handing a
      // file to its program, a print button's page on a machine without a printer) is no fault
      // of the screen; the print forms are checked as PDF by each screen's tests.
      for (qsizetype i = gWarnings.size() - 1; i >= warningsBefore; --i)
        if (gWarnings[i].startsWith(QStringLiteral("This plugin does not support")) ||
            gWarnings[i] == QStringLiteral("QPainter::begin(): Returned false"))
          gWarnings.removeAt(i);
      screen = main_->ProgramScreen(id);
    }
    for (const QString& f : popupFaults) v.failures << QStringLiteral("popup: ") + f;
    for (const QString& w : gWarnings) v.failures << QStringLiteral("warning: ") + w;
    watchdog.stop();
    qstrncpy(gCurrent, (id + QStringLiteral(" (close)")).toLatin1().constData(), sizeof gCurrent);
    main_->closeProgram(id);
    CloseOtherWindows(before);
    Settle(0);
    return v;
  }

  // Boxes that say money was taken or a row stored.
  int Posted() const {
    int n = 0;
    for (const auto& box : messages_.boxes()) n += box.text.contains(QStringLiteral("정상적으로"));
    return n;
  }

  int popupsWalked_ = 0;
  int popupsMeasured_ = 0;
  QSet<QString> popupKinds_;
  QTemporaryDir appDir_;
  QString savedAppPath_;
  zelu::test::ReportStub stub_;
  std::unique_ptr<TestDatabase> tdb_;
  zelu::test::MessageRecorder messages_;
  std::unique_ptr<TfrmZZD000> dataModule_;
  std::unique_ptr<TfrmK0Main> main_;
  std::unique_ptr<StartupScreens> startupScreens_;
};

// The contact sheet: every screenshot small, under its program id.
void WriteContactSheet(const QList<Visit>& visits, const QString& path) {
  constexpr int kW = 256, kH = 192, kLabel = 18, kCols = 8;
  const int rows = (static_cast<int>(visits.size()) + kCols - 1) / kCols;
  QImage sheet(kCols * kW, std::max(1, rows) * (kH + kLabel), QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter p(&sheet);
  for (int i = 0; i < visits.size(); ++i) {
    const QRect cell((i % kCols) * kW, (i / kCols) * (kH + kLabel), kW, kH + kLabel);
    p.setPen(visits[i].failures.isEmpty() ? Qt::black : Qt::red);
    p.drawText(cell.adjusted(4, 0, 0, 0).topLeft() + QPoint(0, 14), visits[i].id);
    QImage shot(visits[i].shot);
    if (!shot.isNull()) p.drawImage(QRect(cell.x(), cell.y() + kLabel, kW - 2, kH - 2), shot);
  }
  p.end();
  sheet.save(path);
}

TEST_P(Tour, EveryMenuAndRegisteredProgramOpensAndSearches) {
  static const bool registered = (RegisterAllScreens(), true);
  (void)registered;
  QStringList menuIds;
  const QStringList ids = PrepareMenu(&menuIds);
  ASSERT_GT(ScreenFactory::programIds().size(), 100);
  QDir(TourFolder()).removeRecursively();
  QDir().mkpath(TourFolder());
  gPreviousHandler = qInstallMessageHandler(CollectWarnings);
  StartProgram();
  ASSERT_FALSE(HasFailure());
  EXPECT_TRUE(gWarnings.isEmpty()) << "start-up: " << gWarnings.join('\n').toStdString();

  QList<Visit> visits;
  QStringList report;
  QStringList withoutScreen;
  QStringList withoutRows;
  for (const QString& id : ids) {
    if (!ScreenFactory::hasProgram(id)) {
      // A menu item without a screen tells the clerk so.
      messages_.clear();
      QAction* item = main_->FindMenuProgram(id);
      if (!item) {
        report << id + QStringLiteral(": no menu item");
        continue;
      }
      item->trigger();
      Settle(0);
      if (!messages_.lastText().contains(id)) report << id + QStringLiteral(": menu item without a screen says nothing");
      withoutScreen << id;
      continue;
    }
    Visit v = Tour1(id);
    const QStringList known = kKnownOpen.value(id);
    QStringList seenKinds;
    for (const QString& f : v.failures) {
      const QString kind = f.section(':', 0, 0);
      seenKinds << kind;
      if (!known.contains(kind)) report << id + QStringLiteral(": ") + f;
    }
    for (const QString& kind : known)
      if (!seenKinds.contains(kind)) report << id + QStringLiteral(": known fault \"") + kind + QStringLiteral("\" no longer seen");
    if (v.rows == 0) withoutRows << (v.said.isEmpty() ? id : QStringLiteral("%1 (%2)").arg(id, v.said));
    visits << v;
  }
  qInstallMessageHandler(gPreviousHandler);
  qstrncpy(gCurrent, "the contact sheet", sizeof gCurrent);
  WriteContactSheet(visits, TourFolder() + QStringLiteral("/contact-sheet.png"));
  std::printf("tour: %d program ids (%d of the demo menu, %d registered; menu items without a screen: %s), "
              "screenshots in %s\ntour: %d of %d screens show rows after their search; without rows:\n  %s\n",
              static_cast<int>(ids.size()), static_cast<int>(menuIds.size()),
              static_cast<int>(ScreenFactory::programIds().size()), qPrintable(withoutScreen.join(' ')),
              qPrintable(QDir::cleanPath(TourFolder())), static_cast<int>(visits.size() - withoutRows.size()),
              static_cast<int>(visits.size()), qPrintable(withoutRows.join(QStringLiteral("\n  "))));
  QStringList kinds(popupKinds_.cbegin(), popupKinds_.cend());
  kinds.sort();
  std::printf("tour: %d popups walked with Enter, %d kinds: %s\ntour: %d popups measured against the desktop\n",
              popupsWalked_, static_cast<int>(kinds.size()), qPrintable(kinds.join(' ')), popupsMeasured_);
  EXPECT_GT(popupsWalked_, 0);
  EXPECT_GE(popupsMeasured_, popupsWalked_);
  EXPECT_TRUE(report.isEmpty()) << report.join('\n').toStdString();
}

// The desk's busiest screens with a reception of the demo loaded into their entry panels, in the
// main window as a 1024×768 desktop shows it: the search and button rows in view, nothing overlapping or cut. A
// picture of each is left in build/tour/<backend>/reception/ (and in ZELU_SCREENSHOT_DIR).
TEST_P(Tour, DeskScreensShowAReceptionWithTheirRowsInView) {
  static const bool registered = (RegisterAllScreens(), true);
  (void)registered;
  // The demo's receptions are of the 2026 season (the earlier screens' previous one is 2025).
  zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
  QStringList menuIds;
  PrepareMenu(&menuIds);
  StartProgram();
  ASSERT_FALSE(HasFailure());
  const QString folder = TourFolder() + QStringLiteral("/reception");
  QDir().mkpath(folder);
  const QString extra = qEnvironmentVariable("ZELU_SCREENSHOT_DIR");
  // Program, the search field and what is typed into it.
  const struct {
    const char *id, *field, *text;
  } cases[] = {{"KGI160", "edt_AppName", "김시즌"},     {"KGI162", "edt_AppName", "김시즌"},
               {"KGI170", "edt_AppName", "김시즌"},     {"KGI180", "edt_AppName", "한사진"},
               {"KGI190", "edt_AppName", "6126000001"}, {"KGI200", "edt_AppName", "김시즌"},
               {"KGI360", "edt_AppName", "직원1"},      {"KGI250", "edt_AcceptNo", "00001"},
               {"KGI260", "edt_AcceptNo", "00001"}};
  for (const auto& c : cases) {
    const QString id = QString::fromLatin1(c.id);
    SCOPED_TRACE(c.id);
    messages_.clear();
    QAction* item = main_->FindMenuProgram(id);
    ASSERT_NE(item, nullptr);
    item->trigger();
    Settle();
    QWidget* screen = main_->ProgramScreen(id);
    ASSERT_NE(screen, nullptr);
    QWidget* field = screen->findChild<QWidget*>(QString::fromLatin1(c.field));
    ASSERT_NE(field, nullptr);
    field->setProperty("text", QString::fromUtf8(c.text));
    auto* search = screen->findChild<QAbstractButton*>(QStringLiteral("bbtSearch"));
    ASSERT_TRUE(search && search->isEnabled());
    search->click();
    Settle(150);
    auto* grid = screen->findChild<zelu::grid::Grid*>(QStringLiteral("rgrGrid"));
    ASSERT_TRUE(grid && grid->rowCount() > 0) << messages_.lastText().toStdString();
    grid->setCurrentCell(0, 0);
    Settle(100);
    for (const QStringList& faults : {zelu::test::RowsOutOfView(screen), Overlaps(screen), CutTexts(screen, false),
                                      CutValues(screen, CutTexts(screen, false))})
      EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    const QImage shot = main_->grab().toImage();
    shot.save(folder + QStringLiteral("/%1.png").arg(id));
    if (!extra.isEmpty()) shot.save(extra + QStringLiteral("/%1.png").arg(id));
    main_->closeProgram(id);
    Settle(0);
  }
}

// The demo's card week reads as a real week: each day has approvals of its own, so the card
// comparison (KAS041) over the last seven closed days pairs each own approval with network rows
// of its own day only, and the network's rows carry the day's cancellation as the own side does,
// so the comparison shows a gap only where one side lacks a row; every card company the demo's rows name has its name, also on
// the card usage screen (KAI040).
TEST_P(Tour, DemoCardWeekPairsEachApprovalWithItsOwnDay) {
  static const bool registered = (RegisterAllScreens(), true);
  (void)registered;
  QStringList menuIds;
  PrepareMenu(&menuIds);
  StartProgram();
  ASSERT_FALSE(HasFailure());
  const QDate today = zelu::AppClock::today();
  const QString from = today.addDays(-7).toString(QStringLiteral("yyyyMMdd"));
  const QString to = today.addDays(-1).toString(QStringLiteral("yyyyMMdd"));
  // No sale approval number of the own side serves two days.
  EXPECT_EQ(zelu::test::RowsAsText(tdb_->db(), QStringLiteral("SELECT AGREE_NO FROM IA030MS WHERE SALE_YN = 'Y' "
                                                              "GROUP BY AGREE_NO HAVING COUNT(DISTINCT SALE_DATE) > 1")),
            QStringList());
  EXPECT_EQ(zelu::test::RowsAsText(tdb_->db(), QStringLiteral("SELECT DISTINCT C.CODE FROM (SELECT CARD_COMPANY_CODE AS CODE FROM IA030MS "
                                                              "UNION SELECT CARD_COMPANY_CODE FROM KA040MS UNION SELECT CARD_COMPANY_CODE "
                                                              "FROM KA020MS UNION SELECT ISSUE_COMPANY_CODE FROM IA030MS) C "
                                                              "WHERE C.CODE IS NOT NULL AND NOT EXISTS (SELECT 1 FROM ZX010MS Z "
                                                              "WHERE Z.HEAD = 'Z0021' AND Z.DETAIL = C.CODE AND Z.DETAIL_NAME <> '')")),
            QStringList());
  // The program opened from the menu and searched over the week: its grid, null when it shows
  // no rows.
  const auto searched = [&](const char* id) -> zelu::grid::Grid* {
    QAction* item = main_->FindMenuProgram(QString::fromLatin1(id));
    if (!item) return nullptr;
    item->trigger();
    Settle();
    QWidget* screen = main_->ProgramScreen(QString::fromLatin1(id));
    if (!screen) return nullptr;
    for (const char* field : {"med_sale_date_from", "med_sale_date_to"})
      if (QWidget* date = screen->findChild<QWidget*>(QString::fromLatin1(field)))
        date->setProperty("text", std::strcmp(field, "med_sale_date_from") == 0 ? from : to);
    auto* button = screen->findChild<QAbstractButton*>(QStringLiteral("bbtSearch"));
    if (!button || !button->isEnabled()) return nullptr;
    button->click();
    Settle(150);
    auto* grid = screen->findChild<zelu::grid::Grid*>(QStringLiteral("rgrGrid"));
    return grid && grid->rowCount() > 0 ? grid : nullptr;
  };

  zelu::grid::Grid* pairs = searched("KAS041");
  ASSERT_NE(pairs, nullptr) << messages_.lastText().toStdString();
  const QStringList own = zelu::test::RowsAsText(
      tdb_->db(), QStringLiteral("SELECT SALE_DATE FROM IA030MS WHERE SALE_DATE BETWEEN '%1' AND '%2'").arg(from, to));
  // Each own approval listed, with each network row of its number (a sale and its cancel share
  // one); the amounts differ only on a line of an own approval the network lacks.
  EXPECT_GE(pairs->rowCount(), own.size());
  for (int r = 0; r < pairs->rowCount(); ++r) {
    if (pairs->displayText(r, 3) == pairs->displayText(r, 9)) continue;
    EXPECT_TRUE(pairs->displayText(r, 6).isEmpty()) << "row " << r << ": a gap beside a network row";
  }
  int paired = 0;
  for (int r = 0; r < pairs->rowCount(); ++r) {
    if (pairs->displayText(r, 6).isEmpty()) continue;
    ++paired;
    EXPECT_EQ(pairs->displayText(r, 0), pairs->displayText(r, 6)) << "row " << r << ": a pair of two days";
  }
  EXPECT_GT(paired, 0);
  main_->closeProgram(QStringLiteral("KAS041"));
  Settle(0);

  zelu::grid::Grid* usage = searched("KAI040");
  ASSERT_NE(usage, nullptr) << messages_.lastText().toStdString();
  const int name = usage->columnIndex(QStringLiteral("DETAIL_NAME"));
  for (int r = 0; r < usage->rowCount(); ++r)
    EXPECT_FALSE(usage->displayText(r, name).isEmpty()) << "row " << r << ": company " << usage->displayText(r, 1).toStdString();
  main_->closeProgram(QStringLiteral("KAI040"));
  Settle(0);
}

INSTANTIATE_TEST_SUITE_P(Backends, Tour, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
