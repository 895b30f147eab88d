#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "shell/createform.h"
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
  void FormShow() override { ++shows; }
  QLineEdit* edtFilter;
  int searches = 0, oks = 0, shows = 0;
};

std::unique_ptr<TestLookup> shown() {
  std::unique_ptr<TestLookup> p(CreateForm<TestLookup>());
  p->show();
  QApplication::setActiveWindow(p.get());
  EXPECT_TRUE(QTest::qWaitForWindowActive(p.get()));
  p->edtFilter->setFocus();
  return p;
}

}  // namespace

TEST(LookupBases, OkAndCloseAnswerOnlyWhenUsable) {
  auto p = shown();
  EXPECT_EQ(p->shows, 1);
  EXPECT_EQ(p->bbtOK->text(), "확인(F10)");
  EXPECT_EQ(p->bbtClose->text(), "종료(F12)");
  EXPECT_EQ(p->font().pixelSize(), 12);

  p->bbtOK->setEnabled(false);
  QTest::keyClick(p->edtFilter, Qt::Key_F10);
  EXPECT_TRUE(p->isVisible());
  EXPECT_EQ(p->oks, 0);  // the whole action ended in the base
  p->bbtOK->setEnabled(true);
  // Enter is no OK: it moves on, and never onto 종료.
  QTest::keyClick(p->edtFilter, Qt::Key_Return);
  EXPECT_TRUE(p->isVisible());
  EXPECT_EQ(p->oks, 0);
  p->bbtClose->setFocus();
  QTest::keyClick(p->bbtClose, Qt::Key_Return);
  EXPECT_TRUE(p->isVisible());
  EXPECT_NE(QApplication::focusWidget(), p->bbtClose);
  QTest::keyClick(p->edtFilter, Qt::Key_F10);
  EXPECT_FALSE(p->isVisible());
  EXPECT_EQ(p->result(), QDialog::Accepted);
  EXPECT_EQ(p->oks, 1);

  auto q = shown();
  q->bbtClose->hide();
  QTest::keyClick(q->edtFilter, Qt::Key_F12);
  QTest::keyClick(q->edtFilter, Qt::Key_Escape);
  EXPECT_TRUE(q->isVisible());
  q->bbtClose->show();
  QTest::keyClick(q->edtFilter, Qt::Key_Escape);
  EXPECT_FALSE(q->isVisible());
  EXPECT_EQ(q->result(), QDialog::Rejected);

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
  p->bbtSearch->setEnabled(false);
  QTest::keyClick(p->edtFilter, Qt::Key_F3);
  EXPECT_EQ(p->searches, 1);
  EXPECT_EQ(p->bbtSearch->text(), "조회(F3)");
  // The field that has the focus is coloured; it turns white again when left.
  EXPECT_EQ(p->edtFilter->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xE1));
  p->bbtClose->setFocus();
  EXPECT_EQ(p->edtFilter->palette().color(QPalette::Base), QColor(Qt::white));
}
