#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTextEdit>
#include <QToolButton>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/grid/twnumedit.h"
#include "shell/createform.h"
#include "tests/shell/shellfixture.h"

namespace {
QColor Background(QWidget* w) { return w->palette().color(QPalette::Base); }
// The control's own enabled state, whatever its panels' state.
bool OwnEnabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }
}  // namespace

// The root form, with the data module logged in and no main window needed.
class BaseForms : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    StartMain();
  }
};

TEST_F(BaseForms, StatusPanelsShowProgramUserAndRole) {
  struct Case {
    const char* role;
    const char* panel3;
    QString* code;
  };
  const Case cases[] = {
      {"Type=1\nCode=S1\nName=평창", "사업장 - 평창", &RoleSiteCode},
      {"Type=2\nCode=T7\nName=경리팀", "팀 - 경리팀", &RoleTeamCode},
      {"Type=3\nCode=5057\nName=시즌권", "영업장 - 시즌권", &RoleUpjangCode},
      {"Type=2\nCode=T9\nName=", "", &RoleTeamCode},  // code kept, panel empty and 0 wide
      {"Type=4\nCode=X\nName=무엇", "", nullptr},
      {"", "", nullptr},
  };
  for (const Case& c : cases) {
    WriteIni("ZELU_K.ini", QStringLiteral("[Role]\n") + QString::fromUtf8(c.role) + "\n");
    std::unique_ptr<TestRootScreen> form(CreateForm<TestRootScreen>(QStringLiteral("frmKGS207")));
    EXPECT_EQ(form->stbMessage->panelText(0), "KGS207");
    EXPECT_EQ(form->stbMessage->panelText(2), QStringLiteral("사용자 : 홍길동"));
    EXPECT_EQ(form->stbMessage->panelText(3), QString::fromUtf8(c.panel3)) << c.role;
    if (c.code) {
      EXPECT_EQ(*c.code, QString::fromUtf8(c.role).section(QLatin1Char(10), 1, 1).mid(5)) << c.role;
    }
    const QFontMetrics fm = form->fontMetrics();
    EXPECT_EQ(form->stbMessage->panelWidth(0), fm.horizontalAdvance("KGS207") + 20);
    EXPECT_EQ(form->stbMessage->panelWidth(3), c.panel3[0] ? fm.horizontalAdvance(QString::fromUtf8(c.panel3)) + 20 : 0);
    int total = 0;
    for (int i = 0; i < 4; ++i) total += form->stbMessage->panelWidth(i);
    EXPECT_EQ(total, form->width());
  }
  // In a tab, the screen takes the size it is given.
  QWidget sheet;
  std::unique_ptr<TestRootScreen> form(CreateForm<TestRootScreen>());
  form->setParent(&sheet);
  sheet.show();
  form->show();
  form->SetMessage(QStringLiteral("조회 중..."));
  EXPECT_EQ(form->stbMessage->panelText(1), QStringLiteral("조회 중..."));
  form->WMProgramResize(800, 600);
  EXPECT_EQ(form->size(), QSize(800, 600));
  EXPECT_EQ(form->stbMessage->panelWidth(1),
            800 - form->stbMessage->panelWidth(0) - form->stbMessage->panelWidth(2) - form->stbMessage->panelWidth(3));
}

TEST_F(BaseForms, EditScreenHotKeysRunTheButtonsUnderTheGuard) {
  std::unique_ptr<TestEditScreen> form(CreateForm<TestEditScreen>());
  ShowActive(form.get());
  // Search mode: search condition usable, edit area and bottom buttons not, close always.
  EXPECT_TRUE(form->edtFrom->isEnabled());
  EXPECT_FALSE(form->edtName->isEnabled());
  EXPECT_FALSE(form->bbtSave->isEnabled());
  EXPECT_TRUE(form->bbtClose->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), form->edtFrom);

  // F2 and F8 while their buttons are disabled: nothing runs, the message stays.
  form->SetMessage("old");
  QTest::keyClick(form->edtFrom, Qt::Key_F2);
  QTest::keyClick(form->edtFrom, Qt::Key_F8);
  EXPECT_EQ(form->saves + form->cancels, 0);
  EXPECT_EQ(form->Message(), "old");

  // F3 searches: edit mode, the focus on panMain.
  QTest::keyClick(form->edtFrom, Qt::Key_F3);
  EXPECT_EQ(form->searches, 1);
  EXPECT_FALSE(form->edtFrom->isEnabled());
  EXPECT_FALSE(form->bbtSearch->isEnabled());
  EXPECT_TRUE(form->edtName->isEnabled());
  EXPECT_TRUE(form->bbtSave->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), form->panMain);
  form->edtName->setFocus();
  QTest::keyClick(form->edtName, Qt::Key_F3);  // search button disabled in edit mode
  EXPECT_EQ(form->searches, 1);
  QTest::keyClick(form->edtName, Qt::Key_F2);
  EXPECT_EQ(form->saves, 1);

  // A hidden save button stops the hot key too.
  form->bbtSave->hide();
  QTest::keyClick(form->edtName, Qt::Key_F2);
  EXPECT_EQ(form->saves, 1);

  // F8 cancels back to search mode, the focus on the first search condition.
  QTest::keyClick(form->edtName, Qt::Key_F8);
  EXPECT_EQ(form->cancels, 1);
  EXPECT_TRUE(form->edtFrom->isEnabled());
  EXPECT_FALSE(form->edtName->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), form->edtFrom);
}

TEST_F(BaseForms, GuardLooksAtTheButtonItselfNotAtVisibility) {
  // A screen that is not showing (a start-up instance, a tab in the background) still runs
  // its search from code, and stops when its search button is disabled or hidden.
  std::unique_ptr<TestEditScreen> form(CreateForm<TestEditScreen>());
  ASSERT_FALSE(form->isVisible());
  form->popHotkeySearch->trigger();
  EXPECT_EQ(form->searches, 1);
  form->SetSearchMode(true);
  form->bbtSearch->setEnabled(false);
  form->popHotkeySearch->trigger();
  EXPECT_EQ(form->searches, 1);
  form->bbtSearch->setEnabled(true);
  form->bbtSearch->hide();
  form->bbtSearch->click();
  form->popHotkeySearch->trigger();
  EXPECT_EQ(form->searches, 1);
}

TEST_F(BaseForms, SearchModeRuleCountsSixAncestors) {
  std::unique_ptr<TestEditScreen> form(CreateForm<TestEditScreen>());
  // A chain of panels below panMain; the control at depth d has panMain as its d-th ancestor.
  QWidget* parent = form->panMain;
  QList<QLineEdit*> byDepth;  // byDepth[d - 1] has panMain d levels up
  for (int depth = 1; depth <= 7; ++depth) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("edtDepth%1").arg(depth));
    byDepth << edit;
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("panDepth%1").arg(depth));
    parent = panel;
  }
  auto* onButtons = new QToolButton(form->panButtons);
  onButtons->setObjectName("sbtFirst");
  auto* buttonsPanel = new QFrame(form->panButtons);
  buttonsPanel->setObjectName("panNav");
  auto* belowButtons = new QToolButton(buttonsPanel);
  belowButtons->setObjectName("sbtNext");
  auto* looseLabel = new QLabel("조회기간", form->panSearch);
  looseLabel->setObjectName("lblFrom");

  struct Case {
    QWidget* control;
    bool editArea;
  };
  const QList<Case> cases = {
      {byDepth[0], true},  {byDepth[5], true},  {byDepth[6], false},  // seven deep: not edit area
      {form->bbtSave, true}, {form->bbtCancel, true}, {onButtons, true},
      {belowButtons, false}, {form->edtFrom, false}, {form->bbtSearch, false}, {form->panSearch, false},
  };
  for (bool searchMode : {false, true}) {
    form->SetSearchMode(searchMode);
    for (const Case& c : cases)
      EXPECT_EQ(OwnEnabled(c.control), c.editArea != searchMode) << c.control->objectName().toStdString()
                                                                  << " search mode " << searchMode;
    // Always usable, whatever the mode.
    EXPECT_TRUE(form->bbtClose->isEnabled());
    EXPECT_TRUE(form->panMain->isEnabled());
    EXPECT_TRUE(form->panButtons->isEnabled());
    EXPECT_TRUE(OwnEnabled(looseLabel));  // labels follow their panel
  }
  // In edit mode the seventh level is usable while the sixth is: the rule counts six levels.
  form->SetSearchMode(false);
  EXPECT_TRUE(byDepth[5]->isEnabled());
  EXPECT_FALSE(byDepth[6]->isEnabled());
}

TEST_F(BaseForms, FocusColours) {
  std::unique_ptr<TestRootScreen> form(CreateForm<TestRootScreen>());
  const QColor infoBk(0xFF, 0xFF, 0xE1), white(Qt::white), gray(0x80, 0x80, 0x80), red(Qt::red);
  auto* readOnly = new QLineEdit(form->panMain);
  readOnly->setReadOnly(true);
  auto* amount = new TwNumEdit(form->panMain);
  auto* combo = new QComboBox(form->panMain);
  auto* memo = new QTextEdit(form->panMain);
  memo->setReadOnly(true);
  auto* label = new QLabel(form->panMain);
  const QColor labelBefore = Background(label);

  TfrmZZI000::SetEditColor(form->edtName, red);
  EXPECT_EQ(Background(form->edtName), red);
  TfrmZZI000::SetEditColor(readOnly, red);
  EXPECT_EQ(Background(readOnly), gray);
  TfrmZZI000::SetEditColor(amount, red);
  EXPECT_EQ(Background(amount), red);
  amount->setReadOnly(true);
  TfrmZZI000::SetEditColor(amount, red);
  EXPECT_EQ(Background(amount), gray);
  TfrmZZI000::SetEditColor(combo, red);
  EXPECT_EQ(combo->palette().color(QPalette::Button), red);
  TfrmZZI000::SetEditColor(memo, red);
  EXPECT_EQ(Background(memo), gray);
  TfrmZZI000::SetEditColor(label, red);
  EXPECT_EQ(Background(label), labelBefore);

  // Bound to the enter and exit of a field: info colour while focused, white after; a
  // read-only field stays grey.
  auto* other = new QLineEdit(form->panMain);
  other->move(0, 60);
  form->BindEnterExit(form->edtName);
  form->BindEnterExit(readOnly);
  ShowActive(form.get());
  form->edtName->setFocus();
  EXPECT_EQ(Background(form->edtName), infoBk);
  readOnly->setFocus();
  EXPECT_EQ(Background(form->edtName), white);
  EXPECT_EQ(Background(readOnly), gray);
  other->setFocus();
  EXPECT_EQ(Background(readOnly), gray);
}

TEST_F(BaseForms, ScreenInItsOwnWindowClosesItself) {
  QPointer<TestRootScreen> form(CreateForm<TestRootScreen>());
  form->show();
  form->bbtClose->click();
  EXPECT_FALSE(form->isVisible());
  FlushDeletes();
  EXPECT_TRUE(form.isNull());
}

// A screen whose handler fails halfway through its own transaction.
class FailingScreen : public TfrmZZI010 {
 public:
  FailingScreen() { setObjectName("frmKXI001"); }
  std::function<void()> failure;
  bool finished = false;
  void bbtSaveClick() override {
    TfrmZZI010::bbtSaveClick();
    frmZZD000->dbsDB.beginTransaction();
    qryQuery.run("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('T0001', '01', 'x')");
    failure();
    finished = true;
  }
};

TEST_F(BaseForms, HandlerGuardTurnsErrorsIntoTheErrorBox) {
  struct Case {
    std::function<void()> failure;
    const char* box;  // nullptr: no box
  };
  const Case cases[] = {
      {[] { throw zelu::db::DbError(QStringLiteral("ORA-00001: 무결성 제약 조건")); }, "ORA-00001: 무결성 제약 조건"},
      {[] { throw std::runtime_error("disk full"); }, "disk full"},
      {[] { Abort(); }, nullptr},
  };
  for (const Case& c : cases) {
    messages_.clear();
    std::unique_ptr<FailingScreen> form(CreateForm<FailingScreen>());
    form->failure = c.failure;
    form->EnterEditMode();
    form->bbtSave->click();
    EXPECT_FALSE(form->finished);
    if (c.box) {
      ASSERT_EQ(messages_.boxes().size(), 1);
      EXPECT_EQ(messages_.boxes()[0].kind, zelu::MessageService::Kind::Error);
      EXPECT_EQ(messages_.lastText(), QString::fromUtf8(c.box));
    } else {
      EXPECT_TRUE(messages_.boxes().isEmpty());
    }
    // The open transaction was rolled back: the row is gone.
    EXPECT_FALSE(frmZZD000->dbsDB.inTransaction());
    zelu::db::SqlQuery q(frmZZD000->dbsDB);
    q.run("SELECT COUNT(*) FROM ZX010MS WHERE HEAD = 'T0001'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
  }
}
