/*
 * Sends key presses to two popups built on the base forms and checks which keys choose, search,
 * close or do nothing. Both popups override click handlers that call the base first and count
 * afterwards, so a counter moves only when the base handler returns normally. A popup is made with
 * CreateForm, shown and activated before a key is sent, because the tests look at a live window's
 * focus, visibility and dialog result. A button's state counts as much as the key: disabling or
 * hiding it takes its shortcut away.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

#include "shell/createform.h"
#include "shell/zzh000.h"
#include "shell/zzh010.h"
#include "tests/support/messages.h"

namespace {

// A search popup that counts what its own handlers did after the base ones let them run.
class TestLookup : public TfrmZZH010 {
 public:
  TestLookup() {
    setObjectName(QStringLiteral("frmTST010"));
    edtFilter = new QLineEdit(panSearch);
    edtFilter->setObjectName(QStringLiteral("edtFilter"));
    BindEnterExit(edtFilter);
  }
  void bbtSearchClick() override {
    TfrmZZH010::bbtSearchClick();
    ++searches;
  }
  void bbtOKClick() override {
    TfrmZZH010::bbtOKClick();
    ++oks;
  }
  // Replaces the inherited handler instead of extending it, so showing the popup here does nothing
  // but count.
  void FormShow() override { ++shows; }
  QLineEdit* edtFilter;
  int searches = 0, oks = 0, shows = 0;
};

// Hands the caller a popup that is active and has the focus in edtFilter. Activation is checked
// with EXPECT because the ASSERT macros of gtest need a function returning void.
std::unique_ptr<TestLookup> shown() {
  std::unique_ptr<TestLookup> p(CreateForm<TestLookup>());
  p->show();
  QApplication::setActiveWindow(p.get());
  EXPECT_TRUE(QTest::qWaitForWindowActive(p.get()));
  p->edtFilter->setFocus();
  return p;
}

// A popup of the base whose OK chooses (or posts): every place the focus may stand, a field,
// a box, a choice, a list, nothing at all.
class ChoosingPopup : public TfrmZZH000 {
 public:
  ChoosingPopup() {
    setObjectName(QStringLiteral("frmTST000"));
    auto* layout = new QVBoxLayout(panMain);
    edtCode = new QLineEdit(panMain);
    edtCode->setObjectName(QStringLiteral("edtCode"));
    chkAll = new QCheckBox(QStringLiteral("전체"), panMain);
    chkAll->setObjectName(QStringLiteral("chkAll"));
    cbxKind = new QComboBox(panMain);
    cbxKind->setObjectName(QStringLiteral("cbxKind"));
    cbxKind->addItems({QStringLiteral("가"), QStringLiteral("나")});
    lstRows = new QListWidget(panMain);
    lstRows->setObjectName(QStringLiteral("lstRows"));
    lstRows->addItems({QStringLiteral("첫째"), QStringLiteral("둘째")});
    // Gives the list a current row, so Enter meets an item that could be chosen.
    lstRows->setCurrentRow(0);
    // The casts give the braced list one element type; without them the loop could not deduce it
    // from four different widget classes.
    for (QWidget* w : {static_cast<QWidget*>(edtCode), static_cast<QWidget*>(chkAll), static_cast<QWidget*>(cbxKind),
                       static_cast<QWidget*>(lstRows)})
      layout->addWidget(w);
  }
  void bbtOKClick() override {
    TfrmZZH000::bbtOKClick();
    ++chosen;
  }
  QLineEdit* edtCode;
  QCheckBox* chkAll;
  QComboBox* cbxKind;
  QListWidget* lstRows;
  int chosen = 0;
};

}  // namespace

// Enter never presses the popup's OK button, wherever the focus stands: nothing is chosen or
// posted and the popup stays open.
TEST(LookupBases, EnterChoosesNothingWhereverTheFocusStands) {
  // The target is a function and not a pointer because a new popup is made for each run, after
  // this table is built.
  struct Case {
    const char* focus;
    std::function<QWidget*(ChoosingPopup*)> target;
  };
  const Case cases[] = {
      {"a field", [](ChoosingPopup* p) { return static_cast<QWidget*>(p->edtCode); }},
      {"a box", [](ChoosingPopup* p) { return static_cast<QWidget*>(p->chkAll); }},
      {"a choice", [](ChoosingPopup* p) { return static_cast<QWidget*>(p->cbxKind); }},
      {"a list, which leaves Enter unused", [](ChoosingPopup* p) { return static_cast<QWidget*>(p->lstRows); }},
      {"the popup itself", [](ChoosingPopup* p) { return static_cast<QWidget*>(p); }},
  };
  for (const Case& c : cases) {
    // Qt reports the main key as Key_Return and the keypad key as Key_Enter. Five places and two
    // keys make ten runs, each with its own popup.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      SCOPED_TRACE(std::string(c.focus) + (key == Qt::Key_Return ? ", Return" : ", Enter"));
      std::unique_ptr<ChoosingPopup> p(CreateForm<ChoosingPopup>());
      p->show();
      QApplication::setActiveWindow(p.get());
      ASSERT_TRUE(QTest::qWaitForWindowActive(p.get()));
      QWidget* target = c.target(p.get());
      if (target == p.get()) {
        // For the popup itself no child may keep the focus, so it is cleared and the key goes
        // straight to the dialog.
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
      } else {
        target->setFocus();
      }
      QTest::keyClick(target, key);
      EXPECT_EQ(p->chosen, 0);
      EXPECT_TRUE(p->isVisible());
      EXPECT_NE(p->result(), QDialog::Accepted);
      EXPECT_FALSE(p->chkAll->isChecked());  // nor ticked on the way
    }
  }
}

TEST(LookupBases, OkAndCloseAnswerOnlyWhenUsable) {
  auto p = shown();
  EXPECT_EQ(p->shows, 1);
  EXPECT_EQ(p->bbtOK->text(), "확인(F10)");
  EXPECT_EQ(p->bbtClose->text(), "종료(F12)");
  EXPECT_EQ(p->font().pixelSize(), 12);

  // With OK disabled, F10 must neither close the popup nor let the override reach its counter.
  p->bbtOK->setEnabled(false);
  QTest::keyClick(p->edtFilter, Qt::Key_F10);
  EXPECT_TRUE(p->isVisible());
  EXPECT_EQ(p->oks, 0);  // the whole action ended in the base
  p->bbtOK->setEnabled(true);
  // Enter is no OK: it moves on, and never onto 종료.
  QTest::keyClick(p->edtFilter, Qt::Key_Return);
  EXPECT_TRUE(p->isVisible());
  EXPECT_EQ(p->oks, 0);
  // Enter on the close button must not press it: the popup stays and the focus goes elsewhere.
  p->bbtClose->setFocus();
  QTest::keyClick(p->bbtClose, Qt::Key_Return);
  EXPECT_TRUE(p->isVisible());
  EXPECT_NE(QApplication::focusWidget(), p->bbtClose);
  QTest::keyClick(p->edtFilter, Qt::Key_F10);
  EXPECT_FALSE(p->isVisible());
  EXPECT_EQ(p->result(), QDialog::Accepted);
  EXPECT_EQ(p->oks, 1);

  auto q = shown();
  // A hidden close button disarms both F12 and Escape; once it is shown again, Escape closes with
  // Rejected.
  q->bbtClose->hide();
  QTest::keyClick(q->edtFilter, Qt::Key_F12);
  QTest::keyClick(q->edtFilter, Qt::Key_Escape);
  EXPECT_TRUE(q->isVisible());
  q->bbtClose->show();
  QTest::keyClick(q->edtFilter, Qt::Key_Escape);
  EXPECT_FALSE(q->isVisible());
  EXPECT_EQ(q->result(), QDialog::Rejected);

  // Fresh popups check the untouched state: F10 ends in Accepted, F12 in Rejected.
  auto r = shown();
  QTest::keyClick(r->edtFilter, Qt::Key_F10);
  EXPECT_EQ(r->result(), QDialog::Accepted);
  auto s = shown();
  QTest::keyClick(s->edtFilter, Qt::Key_F12);
  EXPECT_EQ(s->result(), QDialog::Rejected);
}

TEST(LookupBases, SearchAndFocusColours) {
  auto p = shown();
  QTest::keyClick(p->edtFilter, Qt::Key_F3);
  EXPECT_EQ(p->searches, 1);
  // The counter stays at 1 for the second F3, which shows that the disabled button blocked the
  // search.
  p->bbtSearch->setEnabled(false);
  QTest::keyClick(p->edtFilter, Qt::Key_F3);
  EXPECT_EQ(p->searches, 1);
  EXPECT_EQ(p->bbtSearch->text(), "조회(F3)");
  // The field that has the focus is coloured; it turns white again when left.
  EXPECT_EQ(p->edtFilter->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xE1));
  p->bbtClose->setFocus();
  EXPECT_EQ(p->edtFilter->palette().color(QPalette::Base), QColor(Qt::white));
}
