#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "shell/createform.h"
#include "shell/kah030.h"
#include "shell/kbh010.h"
#include "shell/kxh010.h"
#include "shell/kxh020.h"
#include "shell/sah090.h"
#include "shell/services.h"
#include "tests/shell/datamodule_fixture.h"
#include "tests/support/desktop.h"

using zelu::test::DataModuleFixture;
using zelu::test::TestBackend;

namespace {

const bool kOnTheClerksDesktop = zelu::test::UseTheClerksScreen();

// Drives the next modal popup once its exec() has shown it (the wrappers block in exec());
// the drive must answer it.
void onModal(std::function<void(QDialog*)> drive) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, drive] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    // The popup is the active window, as on the desk, so its hot keys reach it.
    QApplication::setActiveWindow(dialog);
    if (!QTest::qWaitForWindowActive(dialog)) ADD_FAILURE() << "the popup did not become active";
    drive(dialog);
    // A drive that leaves the popup open would block the test for ever.
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the popup is still open";
      dialog->reject();
    }
  });
  timer->start();
}

template <class T>
std::unique_ptr<T> openPopup(const std::function<void(T*)>& seed = {}) {
  std::unique_ptr<T> popup(CreateForm<T>());
  if (seed) seed(popup.get());
  popup->show();
  QApplication::setActiveWindow(popup.get());
  EXPECT_TRUE(QTest::qWaitForWindowActive(popup.get()));
  return popup;
}

QStringList column(const zelu::grid::Dataset& ds, int field) {
  QStringList values;
  for (int r = 0; r < ds.rowCount(); ++r) values << ds.text(r, field);
  return values;
}

class Popups : public ::testing::TestWithParam<TestBackend> {
 protected:
  void SetUp() override {
    fx = std::make_unique<DataModuleFixture>(GetParam());
    if (!fx->available()) {
      if (!fx->testDb().available() && fx->testDb().error().isEmpty()) GTEST_SKIP() << "PostgreSQL test server not set";
      FAIL() << "data module did not connect: " << fx->messages.lastText().toStdString();
    }
    code("K0043", "10", "정회원", "ITEM5", "Y");
    code("K0043", "20", "가족회원", "ITEM5", "Y");
    code("K0043", "30", "O'Neil 회원", "ITEM5", "Y");
    code("K0043", "40", "휴면회원", "ITEM5", "N");
    code("K0043", " ", "빈 코드", "ITEM5", "Y");
    code("K0031", "10", "주중권", "ITEM1", "Y");
    code("K0031", "05", "전일권", "ITEM1", "Y");
    code("K0031", "20", "야간권", "ITEM1", "N");
    code("K0009", "20", "인터넷", "ITEM1", "N");
    code("K0009", "11", "현장", "ITEM1", "Y");
    for (const auto& p : {std::tuple{"5057", "시즌권", "Y"}, std::tuple{"1001", "리조트 프런트", "Y"},
                          std::tuple{"3010", "스키 매점", "Y"}, std::tuple{"3020", "구 매점", "N"}})
      fx->exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, USE_YN) VALUES (:C, :N, :U)",
               {{"C", std::get<0>(p)}, {"N", std::get<1>(p)}, {"U", std::get<2>(p)}});
    code("Z0006", "010", "정회원", "ITEM1", "");
    for (const auto& m : {std::tuple{"0012345678", "김철수", "010"}, std::tuple{"0012345679", "김영희", "099"},
                          std::tuple{"0000001111", "O'Brien 김", "010"}, std::tuple{"0000002222", "박민수", "010"}})
      fx->exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, GUEST_TYPE) VALUES (:N, :M, :G)",
               {{"N", std::get<0>(m)}, {"M", std::get<1>(m)}, {"G", std::get<2>(m)}});
    int seq = 0;
    for (const auto& a : {std::tuple{"56001", "전라북도", "젤루군", "리조트로 1", "설천면 1"},
                          std::tuple{"56002", "전라북도", "젤루군", "리조트로 25", "설천면 2"},
                          std::tuple{"56003", "전라북도", "젤루군", "강변로 3", "설천면 3"},
                          std::tuple{"54001", "전라북도", "전주시", "리조트로 9", "효자동 9"},
                          std::tuple{"25440", "강원도", "평창군", "리조트로 715", "용산리 130"},
                          std::tuple{"24001", "강원도", "춘천시", "중앙로 1", "중앙동 1"}})
      fx->exec("INSERT INTO ZX035MS (ZIP_CODE, SEQ, ADDRESS1, ADDRESS2, ADDRESS3, POST_BOX) "
               "VALUES (:Z, :S, :A1, :A2, :A3, :P)",
               {{"Z", std::get<0>(a)}, {"S", ++seq}, {"A1", std::get<1>(a)}, {"A2", std::get<2>(a)},
                {"A3", std::get<3>(a)}, {"P", std::get<4>(a)}});
  }
  void code(const char* head, const char* detail, const char* name, const char* item, const char* value) {
    fx->exec(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, %1) VALUES (:H, :D, :N, :V)").arg(item),
             {{"H", head}, {"D", detail}, {"N", name}, {"V", value}});
  }
  std::unique_ptr<DataModuleFixture> fx;
};

}  // namespace

TEST_P(Popups, CommonCodeVariants) {
  // K0043: only ITEM5 'Y', by name, the wider window, the name filter offered with the focus.
  auto k0043 = openPopup<TfrmKXH010>([](TfrmKXH010* p) { p->wlbHead->setText("K0043"); });
  EXPECT_EQ(zelu::test::OffTheDesktop(k0043.get()).join('\n').toStdString(), "");
  EXPECT_EQ(column(k0043->cdsQuery, 1), (QStringList{"O'Neil 회원", "가족회원", "정회원"}));
  EXPECT_FALSE(k0043->edtNameFilter->isHidden());
  EXPECT_FALSE(k0043->Label_Name->isHidden());
  EXPECT_EQ(k0043->focusWidget(), k0043->edtNameFilter);
  // A quote in the filter is text, and Enter searches.
  QTest::keyClicks(k0043->edtNameFilter, "'");
  QTest::keyClick(k0043->edtNameFilter, Qt::Key_Return);
  EXPECT_EQ(column(k0043->cdsQuery, 0), QStringList{"30"});
  EXPECT_TRUE(k0043->isVisible());  // Enter in the filter does not answer the popup
  k0043->edtNameFilter->setText(" 회원 ");
  QTest::keyClick(k0043->edtNameFilter, Qt::Key_Enter);
  EXPECT_EQ(column(k0043->cdsQuery, 0), (QStringList{"30", "20", "10"}));
  // F5 from anywhere goes back to the filter.
  k0043->rgrGrid->view()->setFocus();
  QTest::keyClick(k0043->rgrGrid->view(), Qt::Key_F5);
  EXPECT_EQ(k0043->focusWidget(), k0043->edtNameFilter);

  // K0031: only ITEM1 'Y', by code; no name filter, the grid has the focus.
  auto k0031 = openPopup<TfrmKXH010>([](TfrmKXH010* p) { p->wlbHead->setText("K0031"); });
  EXPECT_EQ(column(k0031->cdsQuery, 0), (QStringList{"05", "10"}));
  EXPECT_TRUE(k0031->edtNameFilter->isHidden());
  EXPECT_EQ(k0031->focusWidget(), k0031->rgrGrid->view());
  EXPECT_LT(k0031->height(), k0043->height());
  // F5 does nothing while the filter is hidden.
  QTest::keyClick(k0031->rgrGrid->view(), Qt::Key_F5);
  EXPECT_EQ(k0031->focusWidget(), k0031->rgrGrid->view());

  // Any other list: every code by code.
  auto k0009 = openPopup<TfrmKXH010>([](TfrmKXH010* p) { p->wlbHead->setText("K0009"); });
  EXPECT_EQ(column(k0009->cdsQuery, 0), (QStringList{"11", "20"}));
  EXPECT_EQ(k0009->stbMessage->panelText(0), "KXH010");
  EXPECT_EQ(k0009->windowTitle(), "공통코드");
  EXPECT_TRUE(fx->messages.boxes().isEmpty());
}

// The member kinds' popup, the tallest, over the main window maximised on the clerk's desktop
// (1024×768, task bar at the foot): centred on it, the window, its lower rows and its buttons
// stay on the desktop.
TEST_P(Popups, TheMemberKindsFitTheClerksDesktop) {
  ASSERT_TRUE(kOnTheClerksDesktop);
  QWidget owner;
  owner.setGeometry(QRect(QPoint(0, TfrmZZMain::kTitleBarHeight), TfrmZZMain::LeastClientSize()));
  owner.show();
  QApplication::setActiveWindow(&owner);
  std::unique_ptr<TfrmKXH010> popup(CreateForm<TfrmKXH010>(&owner));
  popup->wlbHead->setText("K0043");
  popup->show();
  EXPECT_EQ(zelu::test::OffTheDesktop(popup.get()).join('\n').toStdString(), "");
  EXPECT_GE(popup->height(), TfrmZZMain::LeastClientSize().height() - 8);  // as tall as the desktop lets it
  // Made larger once shown, it stays on the desktop.
  popup->resize(1200, 900);
  EXPECT_EQ(zelu::test::OffTheDesktop(popup.get()).join('\n').toStdString(), "");
}

TEST_P(Popups, BusinessPlaces) {
  auto popup = openPopup<TfrmKAH030>();
  EXPECT_EQ(popup->cdsQuery.rowCount(), 0);  // no search of its own when shown
  QTest::keyClick(popup->edt_Upjang_Name, Qt::Key_Return);
  EXPECT_EQ(column(popup->cdsQuery, 0), (QStringList{"1001", "3010", "3020", "5057"}));  // in use or not
  EXPECT_EQ(popup->focusWidget(), popup->rgrGrid->view());
  popup->edt_Upjang_Name->setText("매점");  // typed Korean
  QTest::keyClick(popup->edt_Upjang_Name, Qt::Key_Return);
  EXPECT_EQ(column(popup->cdsQuery, 0), QStringList{"3010"});  // only places in use
  popup->edt_Upjang_Name->setText("없는곳");
  QTest::keyClick(popup->edt_Upjang_Name, Qt::Key_F3);
  EXPECT_EQ(fx->messages.lastText(), "검색된 결과가 없습니다.");
  EXPECT_EQ(popup->focusWidget(), popup->edt_Upjang_Name);
}

TEST_P(Popups, Addresses) {
  auto popup = openPopup<TfrmKXH020>();
  EXPECT_EQ(popup->Cbx_Do_Gubun->currentText(), "전라북도");
  EXPECT_EQ(popup->Cbx_City_Gubun->currentText(), "젤루군");
  QTest::keyClick(popup->edt_Address3, Qt::Key_Return);
  EXPECT_EQ(fx->messages.lastText(), "신도로명을(를) 정확히 입력하십시오.");
  EXPECT_EQ(popup->focusWidget(), popup->edt_Address3);

  popup->edt_Address3->setText("리조트");
  QTest::keyClick(popup->edt_Address3, Qt::Key_Return);
  EXPECT_EQ(column(popup->cdsQuery, 0), (QStringList{"56001", "56002"}));  // of the county only
  EXPECT_EQ(column(popup->cdsQuery, 1), (QStringList{"전라북도 젤루군 리조트로 1", "전라북도 젤루군 리조트로 25"}));
  EXPECT_EQ(popup->focusWidget(), popup->rgrGrid->view());
  popup->Cbx_City_Gubun->setCurrentText("");
  QTest::keyClick(popup->edt_Address3, Qt::Key_F3);
  EXPECT_EQ(column(popup->cdsQuery, 0), (QStringList{"54001", "56001", "56002"}));  // the whole province

  // Another province: its cities, the first selected.
  popup->Cbx_Do_Gubun->setCurrentIndex(0);
  emit popup->Cbx_Do_Gubun->activated(0);
  ASSERT_EQ(popup->Cbx_Do_Gubun->currentText(), "강원도");
  EXPECT_EQ(popup->Cbx_City_Gubun->count(), 2);
  EXPECT_EQ(popup->Cbx_City_Gubun->currentText(), "춘천시");
  popup->edt_Address3->setText("없는로");
  QTest::keyClick(popup->edt_Address3, Qt::Key_Return);
  EXPECT_EQ(fx->messages.lastText(), "검색된 결과가 없습니다.");

  // OK takes the current row's zip code and address.
  popup->Cbx_City_Gubun->setCurrentText("평창군");
  popup->edt_Address3->setText("리조트");
  QTest::keyClick(popup->edt_Address3, Qt::Key_Return);
  QTest::keyClick(popup->rgrGrid->view(), Qt::Key_F10);
  EXPECT_EQ(popup->result(), QDialog::Accepted);
  EXPECT_EQ(popup->ResultZipCode, "25440");
  EXPECT_EQ(popup->ResultAddress, "강원도 평창군 리조트로 715");
}

TEST_P(Popups, MemberNames) {
  // No search at opening; the name is matched anywhere, the grade by outer join (none for 099).
  auto popup = openPopup<TfrmKBH010>([](TfrmKBH010* p) { p->edt_Member_Name->setText("김"); });
  EXPECT_FALSE(popup->cdsQuery.isOpen() && popup->cdsQuery.rowCount() > 0);
  EXPECT_FALSE(popup->rgrGrid->column(2).isVisible());
  QTest::keyClick(popup->edt_Member_Name, Qt::Key_Return);
  EXPECT_EQ(column(popup->cdsQuery, 0), (QStringList{"0000001111", "0012345678", "0012345679"}));
  EXPECT_EQ(column(popup->cdsQuery, 2), (QStringList{"정회원", "정회원", ""}));
  if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty())
    popup->grab().save(dir + "/kbh010.png");
  EXPECT_TRUE(popup->rgrGrid->view()->hasFocus());

  // A quote is text to look for, not part of the statement.
  popup->edt_Member_Name->setText("O'B");
  QTest::keyClick(popup->edt_Member_Name, Qt::Key_F3);
  EXPECT_EQ(column(popup->cdsQuery, 1), (QStringList{"O'Brien 김"}));

  // Nothing found: the message, the field emptied and focused.
  fx->messages.clear();
  popup->edt_Member_Name->setText("없는이름");
  QTest::keyClick(popup->edt_Member_Name, Qt::Key_Return);
  EXPECT_EQ(fx->messages.lastText(), "검색된 결과가 없습니다.");
  EXPECT_EQ(popup->edt_Member_Name->text(), "");
  EXPECT_TRUE(popup->edt_Member_Name->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Backends, Popups, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

// ------------------------------------------------------------------ the wrappers

class PopupWrappers : public Popups {};

TEST_P(PopupWrappers, CommonCodeOkCancelAndNoRow) {
  QString detail = "old", name = "old";
  onModal([](QDialog* d) {
    auto* p = static_cast<TfrmKXH010*>(d);
    QTest::keyClick(p->rgrGrid->view(), Qt::Key_Down);
    QTest::keyClick(p->rgrGrid->view(), Qt::Key_Return);  // Enter on a row answers OK
  });
  EXPECT_TRUE(ShowCommonCodeHelp("K0031", detail, name));
  EXPECT_EQ(detail, "10");
  EXPECT_EQ(name, "주중권");

  onModal([](QDialog* d) { QTest::keyClick(static_cast<TfrmKXH010*>(d)->rgrGrid->view(), Qt::Key_Escape); });
  EXPECT_FALSE(ShowCommonCodeHelp("K0031", detail, name));
  EXPECT_EQ(detail, "10");
  EXPECT_EQ(name, "주중권");

  onModal([](QDialog* d) {
    auto* p = static_cast<TfrmKXH010*>(d);
    const QRect cell = p->rgrGrid->view()->visualRect(p->rgrGrid->view()->model()->index(1, 1));
    QTest::mouseClick(p->rgrGrid->view()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(p->rgrGrid->view()->viewport(), Qt::LeftButton, {}, cell.center());
  });
  EXPECT_TRUE(ShowCommonCodeHelp("K0009", detail, name));
  EXPECT_EQ(detail, "20");

  // A list without codes: OK is taken as it is, with nothing chosen.
  onModal([](QDialog* d) { static_cast<TfrmKXH010*>(d)->bbtOK->click(); });
  EXPECT_TRUE(ShowCommonCodeHelp("K9999", detail, name));
  EXPECT_EQ(detail, "");
  EXPECT_EQ(name, "");
}

TEST_P(PopupWrappers, UpjangAndAddress) {
  QString code, name = "매점";
  onModal([](QDialog* d) {
    auto* p = static_cast<TfrmKAH030*>(d);
    QTest::keyClick(p->edt_Upjang_Name, Qt::Key_Return);
    QTest::keyClick(p->rgrGrid->view(), Qt::Key_Return);
  });
  EXPECT_TRUE(ShowUpjangHelp(code, name));
  EXPECT_EQ(code, "3010");
  EXPECT_EQ(name, "스키 매점");

  QString zip = "z", address = "a";
  onModal([](QDialog* d) {
    auto* p = static_cast<TfrmKXH020*>(d);
    EXPECT_EQ(p->edt_Address3->text(), "강변");
    QTest::keyClick(p->edt_Address3, Qt::Key_Return);
    QTest::keyClick(p->rgrGrid->view(), Qt::Key_F10);
  });
  EXPECT_TRUE(ShowAddressHelp("강변", zip, address));
  EXPECT_EQ(zip, "56003");
  EXPECT_EQ(address, "전라북도 젤루군 강변로 3");

  onModal([](QDialog* d) { QTest::keyClick(static_cast<TfrmKXH020*>(d)->edt_Address3, Qt::Key_F12); });
  EXPECT_FALSE(ShowAddressHelp("강변", zip, address));
  EXPECT_EQ(zip, "56003");
}

TEST_P(PopupWrappers, MemberNameHelp) {
  QString key = "민", name = "n", grade = "g";
  onModal([](QDialog* d) {
    auto* p = static_cast<TfrmKBH010*>(d);
    EXPECT_EQ(p->edt_Member_Name->text(), "민");
    EXPECT_EQ(p->cdsQuery.rowCount(), 0);  // the wrapper does not search by itself
    QTest::keyClick(p->edt_Member_Name, Qt::Key_Return);
    QTest::keyClick(p->rgrGrid->view(), Qt::Key_Return);
  });
  EXPECT_TRUE(ShowMemberNameHelp(key, name, grade));
  EXPECT_EQ(key, "0000002222");
  EXPECT_EQ(name, "박민수");
  EXPECT_EQ(grade, "정회원");

  key = "김";
  onModal([](QDialog* d) { QTest::keyClick(static_cast<TfrmKBH010*>(d)->edt_Member_Name, Qt::Key_F12); });
  EXPECT_FALSE(ShowMemberNameHelp(key, name, grade));
  EXPECT_EQ(key, "김");
  EXPECT_EQ(name, "박민수");
  EXPECT_EQ(grade, "정회원");
}

INSTANTIATE_TEST_SUITE_P(Backends, PopupWrappers, ::testing::Values(TestBackend::Sqlite),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

// ------------------------------------------------------------------ the generic popup

namespace {
// Titles first, then the business places whose name contains the search text.
const QString kPlacesSql = QStringLiteral(
    "SELECT '코드' AS CODE, '영업장명' AS NAME "
    "UNION ALL SELECT * FROM (SELECT UPJANG_CODE, UPJANG_NAME FROM JA010MS WHERE UPJANG_NAME LIKE :aParam ORDER BY 1) T");
}  // namespace

TEST_P(PopupWrappers, BasicHelpTitlesWidthsAndAnswers) {
  auto popup = openPopup<TfrmSAH090>([](TfrmSAH090* p) {
    p->HelpCaption = "영업장";
    p->HelpSQL = kPlacesSql;
  });
  EXPECT_EQ(popup->lbl_Help_Form->text(), "영업장");
  ASSERT_EQ(popup->grdR_Help->columnCount(), 2);
  EXPECT_EQ(popup->grdR_Help->column(0).title(), "코드");
  EXPECT_EQ(popup->grdR_Help->column(1).title(), "영업장명");
  EXPECT_EQ(popup->grdR_Help->rowCount(), 4);
  EXPECT_EQ(popup->grdR_Help->column(0).width(), 118);  // short texts: the least width
  EXPECT_EQ(popup->width(), 2 * 118 + 50);
  EXPECT_TRUE(popup->bbtOK->isEnabled());

  // The longest cell has 30 characters: every column 187 wide.
  fx->exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, USE_YN) VALUES ('9001', :N, 'Y')",
           {{"N", QString(30, 'W')}});
  QTest::keyClick(popup->edtR_Help_Form, Qt::Key_F3);
  EXPECT_EQ(popup->MaxTextLength, 30);
  EXPECT_EQ(popup->grdR_Help->column(0).width(), 187);
  EXPECT_EQ(popup->grdR_Help->column(1).width(), 187);
  EXPECT_EQ(popup->width(), 2 * 187 + 50);

  // F8 empties the grid.
  QTest::keyClick(popup->edtR_Help_Form, Qt::Key_F8);
  EXPECT_EQ(popup->grdR_Help->columnCount(), 0);
  EXPECT_EQ(popup->grdR_Help->rowCount(), 0);

  // Enter in the search field searches and takes the first row at once.
  popup->edtR_Help_Form->setText("매점");
  QTest::keyClick(popup->edtR_Help_Form, Qt::Key_Return);
  EXPECT_EQ(popup->result(), QDialog::Accepted);
  EXPECT_EQ(popup->ResultCode, "3010");
  EXPECT_EQ(popup->ResultName, "스키 매점");
}

TEST_P(PopupWrappers, BasicHelpWrapper) {
  QString code = "C0", name = "N0";
  onModal([](QDialog* d) {
    auto* p = static_cast<TfrmSAH090*>(d);
    QTest::keyClick(p->grdR_Help->view(), Qt::Key_Down);
    QTest::keyClick(p->grdR_Help->view(), Qt::Key_Return);
  });
  ShowBasicHelp("영업장", kPlacesSql, code, name);
  EXPECT_EQ(code, "3010");
  EXPECT_EQ(name, "스키 매점");

  // A cancel decides nothing: the code and its name stay.
  onModal([](QDialog* d) { QTest::keyClick(static_cast<TfrmSAH090*>(d)->edtR_Help_Form, Qt::Key_F12); });
  EXPECT_FALSE(ShowBasicHelp("영업장", kPlacesSql, code, name));
  EXPECT_EQ(code, "3010");
  EXPECT_EQ(name, "스키 매점");

  // The first data row's first cell is empty: OK is disabled, Enter searches and takes nothing.
  const QString emptyFirst = QStringLiteral("SELECT '코드' AS CODE, '이름' AS NAME UNION ALL SELECT NULL, '이름없음'");
  bool stayedOpen = false;
  onModal([&](QDialog* d) {
    auto* p = static_cast<TfrmSAH090*>(d);
    EXPECT_FALSE(p->bbtOK->isEnabled());
    QTest::keyClick(p->edtR_Help_Form, Qt::Key_Return);
    QTest::keyClick(p->grdR_Help->view(), Qt::Key_F10);
    stayedOpen = p->isVisible();
    p->bbtClose->click();
  });
  code = "C1";
  ShowBasicHelp("이름", emptyFirst, code, name);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(code, "C1");
}
