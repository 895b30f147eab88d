// Enter on a screen's buttons and on fields that leave the key unused: a clerk walking a search
// row with Enter is never stopped dead.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QToolButton>

#include "shell/createform.h"
#include "shell/zzs010.h"
#include "tests/shell/shellfixture.h"

namespace {

// The edit screen's search row with a box, a picker of each button kind and the search.
class ButtonRowScreen : public TestEditScreen {
 public:
  ButtonRowScreen() {
    chkAll = new QCheckBox(QStringLiteral("전체"));
    rdoOne = new QRadioButton(QStringLiteral("개별"));
    bbtPick = new QPushButton(QStringLiteral("…"));
    sbtPick = new QToolButton;
    sbtPick->setText(QStringLiteral("…"));
    for (QWidget* w : std::initializer_list<QWidget*>{chkAll, rdoOne, bbtPick, sbtPick}) AddSearchControl(w);
    connect(bbtPick, &QPushButton::clicked, this, [this] { ++picks; });
    connect(sbtPick, &QToolButton::clicked, this, [this] { ++picks; });
  }
  QCheckBox* chkAll;
  QRadioButton* rdoOne;
  QPushButton* bbtPick;
  QToolButton* sbtPick;
  int picks = 0;
};

// A list screen whose date conditions come after its search button in the focus chain (added
// once the row was built) and whose close button comes first.
class DatesScreen : public TfrmZZS010 {
 public:
  DatesScreen() {
    setObjectName(QStringLiteral("frmKES110"));
    for (QLineEdit** date : {&medFrom, &medTo}) {
      *date = new QLineEdit(QStringLiteral("20260101"));
      AddSearchControl(*date);
    }
    medFrom->setObjectName(QStringLiteral("medTaskDateFrom"));
    medTo->setObjectName(QStringLiteral("medTaskDateTo"));
  }
  void bbtSearchClick() override {
    TfrmZZS010::bbtSearchClick();
    ++searches;
  }
  QLineEdit* medFrom;
  QLineEdit* medTo;
  int searches = 0;
};

// An edit screen's search row with the season year and its steppers before another condition,
// and a save that runs its own checks without the base's guard.
class YearScreen : public TfrmZZI010 {
 public:
  YearScreen() {
    setObjectName(QStringLiteral("frmKGI170"));
    medYear = new QLineEdit(QStringLiteral("2026"));
    medYear->setObjectName(QStringLiteral("medYear"));
    AddSearchControl(medYear);
    btnMinus = NewButton(QStringLiteral("btnMinus"), QStringLiteral("-"));
    btnPlus = NewButton(QStringLiteral("btnPlus"), QStringLiteral("+"));
    for (QPushButton* b : {btnMinus, btnPlus}) AddSearchControl(b);
    connect(btnMinus, &QPushButton::clicked, this, [this] { medYear->setText(QString::number(medYear->text().toInt() - 1)); });
    connect(btnPlus, &QPushButton::clicked, this, [this] { medYear->setText(QString::number(medYear->text().toInt() + 1)); });
    edtName = new QLineEdit;
    edtName->setObjectName(QStringLiteral("edt_AppName"));
    AddSearchControl(edtName);
    // A kind that may be typed in: a field with a line edit of its own.
    cbbKind = new QComboBox;
    cbbKind->setObjectName(QStringLiteral("cbbKind"));
    cbbKind->setEditable(true);
    cbbKind->addItems({QStringLiteral("10. 신청자"), QStringLiteral("20. 시즌권")});
    AddSearchControl(cbbKind);
  }
  void bbtSearchClick() override {
    TfrmZZI010::bbtSearchClick();
    ++searches;
  }
  void bbtSaveClick() override {
    SetMessage(QStringLiteral("저장할 자료를 선택하십시오."));
    ++saveChecks;
  }
  QLineEdit* medYear;
  QPushButton* btnMinus;
  QPushButton* btnPlus;
  QLineEdit* edtName;
  QComboBox* cbbKind;
  int searches = 0, saveChecks = 0;
};

// Enter pressed from `first` until the screen searched (at most `presses` times); the names of
// the controls it passed.
QStringList WalkToSearch(QWidget* first, const int& searches, int presses) {
  QStringList road;
  first->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < presses && searches == 0; ++i) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) break;
    road << focus->objectName();
    QTest::keyClick(focus, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return road;
}

class EnterKeys : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    StartMain();
  }
};

TEST_F(EnterKeys, EnterPressesAFocusedButtonAndMovesOnFromAFieldOrBox) {
  std::unique_ptr<ButtonRowScreen> form(CreateForm<ButtonRowScreen>());
  ShowActive(form.get());
  const struct {
    const char* name;
    QWidget* focus;
    QWidget* then;  // where the focus is after Enter (the search moves it on its own)
    int picks, searches;
  } cases[] = {
      {"field the screen leaves Enter to", form->edtFrom, form->chkAll, 0, 0},
      {"check box", form->chkAll, form->rdoOne, 0, 0},
      {"radio button: the pickers of the search row are not on Enter's road", form->rdoOne, form->bbtSearch, 0, 0},
      {"push button", form->bbtPick, form->bbtPick, 1, 0},
      {"tool button", form->sbtPick, form->sbtPick, 1, 0},
      {"search button", form->bbtSearch, nullptr, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form->picks = form->searches = 0;
    const bool checked = form->chkAll->isChecked();
    c.focus->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), c.focus);
    QTest::keyClick(c.focus, Qt::Key_Return);
    if (c.then) {
      EXPECT_EQ(QApplication::focusWidget(), c.then);
    }
    EXPECT_EQ(form->picks, c.picks);
    EXPECT_EQ(form->searches, c.searches);
    EXPECT_EQ(form->chkAll->isChecked(), checked);  // Enter moves on, it does not tick
  }
}

// From the search dates Enter reaches the search, never the close button the focus chain has
// after them; from the season year it passes the year steppers by, and an editable combo's own
// line edit is no stop on the way.
TEST_F(EnterKeys, EnterFromTheConditionsReachesTheSearchPastCloseAndSteppers) {
  {
    QPointer<DatesScreen> form(CreateForm<DatesScreen>());
    ShowActive(form.get());
    const QStringList road = WalkToSearch(form->medFrom, form->searches, 6);
    ASSERT_FALSE(form.isNull()) << road.join('>').toStdString();
    EXPECT_EQ(road.join('>'), "medTaskDateFrom>medTaskDateTo>bbtSearch");
    EXPECT_EQ(form->searches, 1);
    EXPECT_TRUE(form->isVisible());
    delete form.data();
  }
  {
    std::unique_ptr<YearScreen> form(CreateForm<YearScreen>());
    ShowActive(form.get());
    const QStringList road = WalkToSearch(form->medYear, form->searches, 6);
    EXPECT_EQ(road.join('>'), "medYear>edt_AppName>cbbKind>bbtSearch");
    EXPECT_EQ(form->medYear->text(), "2026");
    EXPECT_EQ(form->searches, 1);
  }
}

// Enter on a focused close button closes the screen only when the clerk says yes.
TEST_F(EnterKeys, EnterOnTheCloseButtonAsksFirst) {
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    QPointer<DatesScreen> form(CreateForm<DatesScreen>());
    ShowActive(form.get());
    form->bbtClose->setFocus(Qt::TabFocusReason);
    messages_.answerNext(yes);
    QTest::keyClick(form->bbtClose, Qt::Key_Return);
    FlushDeletes();
    ASSERT_EQ(messages_.boxes().size(), 1);
    EXPECT_EQ(messages_.lastText(), "화면을 닫으시겠습니까?");
    EXPECT_EQ(form.isNull(), yes);
    messages_.clear();
    delete form.data();
  }
}

// The F-key of a greyed button does nothing at all, whatever its handler would check; the
// same key runs it once the button can be pressed.
TEST_F(EnterKeys, TheFKeyOfAGreyedButtonDoesNothing) {
  std::unique_ptr<YearScreen> form(CreateForm<YearScreen>());
  ShowActive(form.get());
  ASSERT_FALSE(form->bbtSave->isEnabled());
  form->SetMessage(QStringLiteral("조회하였습니다."));
  QTest::keyClick(form->edtName, Qt::Key_F2);
  EXPECT_EQ(form->saveChecks, 0);
  EXPECT_EQ(form->Message(), "조회하였습니다.");
  form->bbtSave->setEnabled(true);
  QTest::keyClick(form->edtName, Qt::Key_F2);
  EXPECT_EQ(form->saveChecks, 1);
}

}  // namespace
