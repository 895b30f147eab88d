// Enter on a screen's buttons and on fields that leave the key unused: a clerk walking a search
// row with Enter is never stopped dead.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "shell/createform.h"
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
      {"radio button", form->rdoOne, form->bbtPick, 0, 0},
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

}  // namespace
