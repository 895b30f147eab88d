// The transfer and change screens driven as the clerk drives them, on both backends: search,
// the replaced reception, change kinds, the new holder's ID check, pricing and "입금등록" up to
// the hand-over (the transfer's observed, the change screen's save counted).
#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include "platform/core/appclock.h"
#include "seasonticket/changes/kgi250.h"
#include "seasonticket/changes/kgi260.h"
#include "seasonticket/lookups/kgh031.h"
#include "shell/kxh010.h"
#include "tests/seasonticket/registration/screenfixture.h"

using zelu::test::jpegOf;
using zelu::test::onModal;
using zelu::test::TestBackend;
using zelu::test::typeText;

namespace {

// The transfer screen with its hand-over observed.
class ObservedKGI250 : public TfrmKGI250 {
 public:
  int handedOver = 0;
  QString ticketNo, total;
  void SaveTransferDeposit() override {
    ++handedOver;
    ticketNo = wlbSeasonNum1->text();
    total = QString::number(edt_SaleAmt->Value());
  }
};

// One reception of season 2026 (today 14 December 2026) with a photo, its fee menu and the
// demo member 김회원 who bought a ticket last season.
class ChangeScreens : public zelu::test::ScreenTest<ObservedKGI250>, public ::testing::WithParamInterface<TestBackend> {
 protected:
  ChangeScreens() : ScreenTest(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    fx.exec("DELETE FROM KG220MS");
    fx.exec("DELETE FROM KM010MS WHERE SEASON_YEAR = '2026'");
    addReception("00001", "Y", "10");
    fee("10", 450000);
    fee("30", 550000);
    fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, APPLICANT_NAME, ID_NO, TEL_NO, ISSUE_GUBUN, "
            "MEM_GUBUN, YEAR_CHASU) VALUES ('2025', '00009', 'Y', '김회원', FN_ZA010MS_03('7501011234567'), "
            "FN_ZA010MS_03('010-2345-6789'), '10', '20', '4')");
    show(CreateForm<ObservedKGI250>(), 1024, 700);
  }

  void addReception(const QString& no, const QString& useYn, const QString& appGubun, const QString& org = "00001") {
    fx.exec(R"(INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, MEMBER_NO, APPLICANT_NAME, ID_NO,
          TEL_NO, ZIP_CODE, ADDRESS2, DAESO_GUBUN, CHASU, MEM_GUBUN, RATE_GUBUN, APP_GUBUN, ACCEPT_GUBUN,
          ISSUE_GUBUN, SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_AMT, SEASON_TICKET_NO, YEAR_CHASU,
          SEX, ORG_ACCEPT_NO, INTERNET_YN, AREA_CODE, AREA_NAME, AGE, ORG_SEASON_TICKET_NO, SIGN_NOSIGN, PICTURE)
        VALUES ('2026', :NO, :USE_YN, '20261101', '', '이전주', FN_ZA010MS_03('8503151'),
          FN_ZA010MS_03('010-1111-2222'), '25440', FN_ZA010MS_10('평창군 1'), '1', '20', '10', '10', :APP, '11',
          '10', 500000, 1, 450000, 450000, :TICKET, '1', '1', :ORG, 'N', '36', '강원', '41', '6026000001', '10',
          :PICTURE))",
            {{"NO", no}, {"USE_YN", useYn}, {"APP", appGubun}, {"ORG", org},
             {"TICKET", no == "00001" ? "6026000001" : "6026" + no.rightJustified(6, '9')},
             {"PICTURE", jpegOf(Qt::darkCyan)}});
  }
  void fee(const QString& memGubun, qint64 sale) {
    fx.exec("INSERT INTO KM010MS (UPJANG_CODE, SEASON_YEAR, MENU_CODE, MENU_NAME, MENU_ITEM1, MENU_ITEM2, "
            "MENU_ITEM3, MENU_ITEM4, MENU_ITEM5, MENU_ITEM6, UNIT_AMT, SALE_AMT, NET_AMT, VAT_AMT) VALUES "
            "('5057', '2026', :CODE, '시즌권', :MEM, '10', '20', '1', '1', '0', :UNIT, :SALE, :SALE, 0)",
            {{"CODE", memGubun + "1020110"}, {"MEM", memGubun}, {"UNIT", sale + 50000}, {"SALE", sale}});
  }
  // The rows of every table a change will write, as text.
  QString tables() {
    QString s;
    // Of BA040MS the guest rows of tickets, not the package masters and packages ("52", "53").
    for (const char* t : {"KG220MS", "KG210MS", "KG290MS", "IA010MS", "IA020MS", "BA040MS", "BB020MS", "KG220NO"})
      s += QString::fromLatin1(t) + '=' +
           fx.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t) +
                     (qstrcmp(t, "BA040MS") == 0 ? QStringLiteral(" WHERE SUBSTR(MEMBER_NO, 1, 2) NOT IN ('52', '53')") : QString())) +
           ' ';
    return s + fx.scalar("SELECT MAX(ACCEPT_NO || USE_YN || APP_GUBUN) FROM KG220MS");
  }
  void load(TfrmChangeForm* form, const QString& acceptNo) {
    form->edt_AcceptNo->setText(acceptNo);
    QApplication::setActiveWindow(form);
    QTest::keyClick(form, Qt::Key_F3);
  }
  // Picks a change kind from its popup.
  void pickKind(TfrmChangeForm* form, const QString& kind) {
    onModal([kind](QDialog* d) {
      auto* p = static_cast<TfrmKXH010*>(d);
      for (int r = 0; r < p->rgrGrid->rowCount(); ++r)
        if (p->rgrGrid->cell(r, 0) == kind) p->rgrGrid->setCurrentCell(r, 0);
      QTest::keyClick(p->rgrGrid->view(), Qt::Key_Return);
    });
    form->sbtApplyGubun->click();
    QApplication::setActiveWindow(form);
  }
  // The new holder from the member lookup, found by name.
  void pickMember(const QString& name) {
    onModal([name](QDialog* d) {
      auto* lookup = static_cast<TfrmKGH031*>(d);
      typeText(lookup->edtMemberNo, name);
      QTest::keyClick(lookup->edtMemberNo, Qt::Key_Return);
      QTest::keyClick(lookup->rgrGrid->view(), Qt::Key_Return);
    });
    screen->bbt_ChangeMemNo->click();
  }
};

TEST_P(ChangeScreens, SearchAndTheReplacedReception) {
  press(Qt::Key_F3);
  EXPECT_EQ(fx.messages.lastText(), "접수번호가 선택되지 않았습니다.");
  EXPECT_EQ(screen->rgrGrid->rowCount(), 0);

  load(screen.get(), "00001");
  ASSERT_EQ(screen->rgrGrid->rowCount(), 1);
  EXPECT_EQ(screen->rgrGrid->columnCount(), 47);  // 46 columns and the running number
  EXPECT_EQ(screen->rgrGrid->cell(0, TfrmChangeForm::colUseYn), "접수");
  EXPECT_EQ(screen->rgrGrid->cell(0, TfrmChangeForm::colIdNo), "8503151");
  EXPECT_EQ(screen->edtApplyGubun->text(), "20");
  EXPECT_FALSE(screen->chk_OldTicketYN->isChecked());
  EXPECT_EQ(screen->edt_ChangeAppName->text(), "이전주");
  EXPECT_EQ(screen->lblNewAge->text(), "41");
  EXPECT_EQ(screen->wlbMenu_Item2->text(), "정회원");
  EXPECT_EQ(screen->edt_SaleAmt1->Value(), 450000);
  EXPECT_EQ(screen->edt_DCAmt1->Value(), 50000);
  EXPECT_FALSE(screen->image2->pixmap().isNull());
  EXPECT_TRUE(screen->bbtipgum->isEnabled());
  EXPECT_TRUE(screen->sbtApplyGubun->isEnabled());
  EXPECT_FALSE(screen->edtGuestGubun->isEnabled());
  EXPECT_FALSE(screen->bbtSearch->isEnabled());
  if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty() && GetParam() == TestBackend::Sqlite)
    screen->grab().save(dir + "/kgi250.png");
  // Right after the search: the old price and the reissue fee.
  screen->bbtPreview->click();
  EXPECT_EQ(screen->edt_SubAmt->Value(), 0);
  EXPECT_EQ(screen->edt_FeeAmt->Value(), 40000);
  EXPECT_EQ(screen->edt_FinalAmt->Value(), 40000);
  EXPECT_EQ(screen->wlbMenu_Code->text(), "101020110");

  // A reception with a replaced row.
  press(Qt::Key_F8);
  addReception("00002", "Y", "10", "00002");
  addReception("00002", "C", "10", "00002");
  load(screen.get(), "00002");
  EXPECT_EQ(fx.messages.lastText(), "명의개서 취소된 자료입니다.   접수번호 : 00002");
  for (QWidget* locked : std::initializer_list<QWidget*>{screen->bbtPreview, screen->bbtipgum, screen->bbtipgumcancel,
                                                         screen->sbtApplyGubun, screen->edt_FeeAmt,
                                                         screen->edt_ChangeSaleAmt})
    EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();

  // The change screen says it its own way and fixes the member change.
  std::unique_ptr<TfrmKGI260> change(CreateForm<TfrmKGI260>());
  change->show();
  load(change.get(), "00002");
  EXPECT_EQ(fx.messages.lastText(), "명의개서 취소되어된 자료입니다.   접수번호 : 00002");
  change->bbtCancel->click();
  load(change.get(), "00001");
  EXPECT_EQ(change->edtApplyGubun->text(), "50");
  EXPECT_EQ(change->wlbApplyName->text(), "회원변경");
  EXPECT_FALSE(change->sbtApplyGubun->isEnabled());
  EXPECT_TRUE(change->edtGuestGubun->isEnabled());
  change->bbtPreview->click();
  EXPECT_EQ(change->edt_SaleAmt->Value(), 0);
  const QString before = tables();
  fx.messages.answerNext(true);
  change->bbtipgum->click();
  EXPECT_EQ(fx.messages.boxes().at(fx.messages.boxes().size() - 2).text,
            "회원변경시 금액이 0원 입니다. \r처리하시겠습니까?");
  EXPECT_EQ(fx.messages.lastText(), "정상적으로 처리 하였습니다.");
  EXPECT_EQ(change->edt_AcceptNo->text(), "");  // cleared after the save
  // Saved without money: a reversal and a new row, one sale line each, the new guest row.
  // The POS lines and the card registry hold demo rows of other screens: they are compared as found.
  const auto split = [](QString s) {
    static const QRegularExpression demo(QStringLiteral("(IA010MS|IA020MS|BB020MS)=\\d+ "));
    QStringList found;
    for (auto m = demo.globalMatch(s); m.hasNext();) found << m.next().captured(0);
    return std::pair{s.remove(demo), found};
  };
  const auto [beforeRows, beforeDemo] = split(before);
  const auto [afterRows, afterDemo] = split(tables());
  EXPECT_EQ(beforeRows.toStdString(), "KG220MS=4 KG210MS=8 KG290MS=2 BA040MS=0 KG220NO=0 00002Y10");
  EXPECT_EQ(afterRows.toStdString(), "KG220MS=6 KG210MS=10 KG290MS=2 BA040MS=1 KG220NO=0 00003Y50");
  EXPECT_EQ(afterDemo, beforeDemo);  // no POS line, no card touched
}

TEST_P(ChangeScreens, TheSeventhTransferIsBlocked) {
  for (int i = 1; i <= 6; ++i) addReception(QStringLiteral("0010%1").arg(i), "C", "40");
  load(screen.get(), "00001");
  pickKind(screen.get(), "40");
  EXPECT_EQ(screen->edt_ChangeAppName->text(), "");
  EXPECT_TRUE(screen->edt_ChangeAppName->isEnabled());
  EXPECT_EQ(count("시즌권이 1번이상 재발급되었습니다. 재차 명의변경인지 확인 바랍니다."), 1);
  fx.messages.answerNext(true);  // nothing to pay
  screen->bbtipgum->click();
  EXPECT_EQ(screen->handedOver, 1);

  addReception("00107", "C", "40");
  fx.messages.answerNext(true);
  screen->bbtipgum->click();
  EXPECT_EQ(fx.messages.lastText(), "시즌권이 5번이상 명의변경되었습니다. 확인 바랍니다.");
  EXPECT_EQ(screen->handedOver, 1);
}

TEST_P(ChangeScreens, TheKeptTicketIsItsOwnCandidate) {
  load(screen.get(), "00001");
  pickKind(screen.get(), "30");
  EXPECT_TRUE(screen->chk_OldTicketYN->isChecked());
  EXPECT_TRUE(screen->edtRateGubun->isEnabled());
  EXPECT_FALSE(screen->edtGuestGubun->isEnabled());
  screen->bbtPreview->click();
  EXPECT_EQ(screen->edt_FeeAmt->Value(), 0);
  const QString before = tables();
  fx.messages.answerNext(true);
  screen->bbtipgum->click();
  EXPECT_EQ(screen->handedOver, 1);
  EXPECT_EQ(screen->NewTicketNo60, "6026000001");
  EXPECT_EQ(screen->NewTicketNo61, "6026000001");
  EXPECT_EQ(screen->wlbSeasonNum1->text(), "6026000001");
  EXPECT_EQ(tables(), before);
  // Zero to pay and No: nothing happens.
  fx.messages.answerNext(false);
  screen->bbtipgum->click();
  EXPECT_EQ(fx.messages.lastText(), "판매 금액이 0원 입니다. \r처리하시겠습니까?");
  EXPECT_EQ(screen->handedOver, 1);
}

TEST_P(ChangeScreens, TheIdCheckOnLeaving) {
  load(screen.get(), "00001");
  pickKind(screen.get(), "40");
  const auto typeId = [&](const char* digits) {
    screen->edt_ChangeIDNo->setFocus();
    screen->edt_ChangeIDNo->clear();
    QTest::keyClicks(screen->edt_ChangeIDNo, digits);
  };
  typeId("250315");
  fx.messages.answerNext(false);
  QTest::keyClick(screen->edt_ChangeIDNo, Qt::Key_Tab);
  EXPECT_EQ(fx.messages.lastText(), "주민/사업자번호가 틀립니다. 계속 하시겠습니까?");
  EXPECT_EQ(screen->edt_ChangeIDNo->Text(), "");
  EXPECT_EQ(QApplication::focusWidget(), screen->edt_ChangeIDNo);

  // The transfer screen reads "25" as 2025; a sex digit outside 1 to 4 leaves the sex.
  typeId("2503154");
  EXPECT_EQ(screen->lblNewAge->text(), "1");
  EXPECT_EQ(screen->lbl_ChangeDaeso->text(), "소인");
  EXPECT_EQ(screen->lbl_ChangeSex->text(), "여자");
  typeId("7501015");
  EXPECT_EQ(screen->edt_ChangeSex->text(), "4");
  EXPECT_EQ(screen->lblNewAge->text(), "51");

  // A valid member who bought last season is offered that reception's member kind.
  screen->edt_ChangeAppName->setFocus();
  typeText(screen->edt_ChangeAppName, "김회원");
  typeId("7501011");
  QTest::keyClick(screen->edt_ChangeIDNo, Qt::Key_Tab);
  EXPECT_EQ(screen->edtGuestGubun->text(), "20");
  EXPECT_EQ(screen->wlbGuestName->text(), "창립회원");
  EXPECT_EQ(screen->edt_YearCnt2->text(), "5");
}

// The new holder's age group prices the ticket on both screens, the digit after the birth date
// giving the century: born 1935 is an adult on the transfer screen, born 2020 a child on the
// change screen.
TEST_P(ChangeScreens, TheNewHoldersAgeGroupPricesTheTicket) {
  fx.exec("INSERT INTO KM010MS (UPJANG_CODE, SEASON_YEAR, MENU_CODE, MENU_NAME, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, "
          "MENU_ITEM4, MENU_ITEM5, MENU_ITEM6, UNIT_AMT, SALE_AMT, NET_AMT, VAT_AMT) VALUES "
          "('5057', '2026', '101020210', '시즌권', '10', '10', '20', '2', '1', '0', 300000, 250000, 250000, 0)");
  const auto typeId = [](TfrmChangeForm* form, const char* digits) {
    form->edt_ChangeIDNo->setFocus();
    form->edt_ChangeIDNo->clear();
    QTest::keyClicks(form->edt_ChangeIDNo, digits);
  };
  load(screen.get(), "00001");
  pickKind(screen.get(), "40");
  typeId(screen.get(), "3503151");
  EXPECT_EQ(screen->lblNewAge->text(), "91");
  EXPECT_EQ(screen->lbl_ChangeDaeso->text(), "대인");
  screen->bbtPreview->click();
  EXPECT_EQ(screen->wlbMenu_Code->text().mid(6, 1), "1");
  EXPECT_EQ(screen->edt_ChangeSaleAmt->Value(), 450000);

  std::unique_ptr<TfrmKGI260> change(CreateForm<TfrmKGI260>());
  change->show();
  load(change.get(), "00001");
  typeId(change.get(), "2005153");
  EXPECT_EQ(change->edt_ChangeDaeso->text(), "2");
  EXPECT_EQ(change->lbl_ChangeDaeso->text(), "소인");
  change->bbtPreview->click();
  EXPECT_EQ(change->wlbMenu_Code->text(), "101020210");
  EXPECT_EQ(change->lbl_ChangeUintAmt->Value(), 300000);
}

TEST_P(ChangeScreens, TheWholeRoadReachesTheHandOver) {
  const QString before = tables();
  load(screen.get(), "00001");
  pickKind(screen.get(), "40");
  pickMember(QStringLiteral("김회원"));
  EXPECT_EQ(screen->edt_ChangeMemNo->text(), "2000012345");
  EXPECT_EQ(screen->edt_ChangeAppName->text(), "김회원");
  EXPECT_EQ(screen->edt_ChangeIDNo->Text(), "7501011");
  EXPECT_EQ(screen->edtGuestGubun->text(), "30");
  EXPECT_EQ(screen->edt_ChangeDaeso->text(), "1");
  EXPECT_EQ(screen->edt_ChangeTelNo->text(), "010-2345-6789");

  screen->bbtPreview->click();
  EXPECT_EQ(screen->edt_ChangeSaleAmt->Value(), 550000);
  EXPECT_EQ(screen->lbl_ChangeUintAmt->Value(), 600000);
  EXPECT_EQ(screen->edt_SubAmt->Value(), 100000);
  EXPECT_EQ(screen->edt_FeeAmt->Value(), 40000);
  EXPECT_EQ(screen->edt_SaleAmt->Value(), 140000);
  EXPECT_EQ(screen->wlbMenu_Code->text(), "301020110");

  // The clerk confirms the new price with Enter, then lowers the fee.
  screen->edt_ChangeSaleAmt->setFocus();
  QTest::keyClick(screen->edt_ChangeSaleAmt, Qt::Key_Return);
  EXPECT_EQ(fx.messages.lastText(), "시즌권 판매 가격 차액이 100,000원입니다. 확인하세요.");
  EXPECT_EQ(screen->edt_SubAmt11->Value(), 100000);
  EXPECT_EQ(screen->edt_FinalAmt->Value(), 140000);
  screen->edt_FeeAmt->setFocus();
  screen->edt_FeeAmt->setValue(20000);
  QTest::keyClick(screen->edt_FeeAmt, Qt::Key_Return);
  EXPECT_EQ(fx.messages.lastText(), "시즌권 수수료가 20,000원입니다. 확인하세요.");
  EXPECT_EQ(screen->edt_FinalAmt->Value(), 120000);

  screen->bbtipgum->click();
  EXPECT_EQ(screen->handedOver, 1);
  EXPECT_EQ(screen->ticketNo, "6026000002");
  EXPECT_EQ(screen->NewTicketNo61, "6126000001");
  EXPECT_EQ(screen->total, "120000");
  EXPECT_EQ(tables(), before);
}

// The transfer's price belongs to the codes "요금정보" priced: a changed member kind clears it,
// with its fee and totals, and the hand-over takes no money for the codes.
TEST_P(ChangeScreens, AChangedCodeClearsTheTransferPrice) {
  load(screen.get(), "00001");
  pickKind(screen.get(), "40");
  pickMember(QStringLiteral("김회원"));
  screen->bbtPreview->click();
  ASSERT_EQ(screen->edt_SaleAmt->Value(), 140000);
  screen->edtGuestGubun->setFocus();
  screen->edtGuestGubun->selectAll();
  typeText(screen->edtGuestGubun, "60");
  for (const auto* amount : {screen->edt_ChangeSaleAmt, screen->edt_SubAmt, screen->edt_FeeAmt, screen->edt_SaleAmt,
                             screen->edt_FinalAmt})
    EXPECT_EQ(amount->Value(), 0) << amount->objectName().toStdString();
  EXPECT_EQ(screen->lbl_ChangeUintAmt->Value(), 0);
  EXPECT_EQ(screen->wlbMenu_Code->text(), "");
  screen->bbtPreview->click();
  EXPECT_EQ(screen->wlbMenu_Code->text().left(2), "60");  // priced again for the codes shown
}

// A new price below the replaced one leaves no difference to collect: neither the difference of
// a price entered before nor a negative one reaches the amount the hand-over takes.
TEST_P(ChangeScreens, APriceBelowTheReplacedOneCollectsOnlyTheFee) {
  load(screen.get(), "00001");
  pickKind(screen.get(), "40");
  pickMember(QStringLiteral("김회원"));
  screen->bbtPreview->click();
  ASSERT_EQ(screen->edt_SaleAmt->Value(), 140000);  // difference 100,000 and fee 40,000

  screen->edt_ChangeSaleAmt->setFocus();
  screen->edt_ChangeSaleAmt->setValue(350000);
  QTest::keyClick(screen->edt_ChangeSaleAmt, Qt::Key_Return);
  EXPECT_EQ(fx.messages.lastText(), "시즌권 판매 가격 차액이  -100,000원입니다. 확인하세요.");
  EXPECT_EQ(screen->edt_SubAmt11->Value(), -100000);
  for (const auto* amount : {screen->edt_SubAmt, screen->edt_SaleAmt, screen->edt_FinalAmt})
    EXPECT_EQ(amount->Value(), amount == screen->edt_SubAmt ? 0 : 40000) << amount->objectName().toStdString();

  screen->edt_FeeAmt->setFocus();
  QTest::keyClick(screen->edt_FeeAmt, Qt::Key_Return);
  EXPECT_EQ(screen->edt_SubAmt->Value(), 0);
  EXPECT_EQ(screen->edt_FinalAmt->Value(), 40000);
  screen->bbtipgum->click();
  EXPECT_EQ(screen->total, "40000");
}

TEST_P(ChangeScreens, ANewHolderTakesNothingOfTheReplacedOne) {
  // Reception 00001: 이전주, ID 8503151, 010-1111-2222, 25440 평창군 1, sex 1, age 41, a photo.
  load(screen.get(), "00001");
  EXPECT_FALSE(screen->image2->pixmap().isNull());
  pickKind(screen.get(), "40");
  EXPECT_TRUE(screen->image2->pixmap().isNull());
  screen->edt_ChangeAppName->setFocus();
  typeText(screen->edt_ChangeAppName, "박새로");
  screen->edt_ChangeIDNo->setFocus();
  screen->edt_ChangeIDNo->clear();
  QTest::keyClicks(screen->edt_ChangeIDNo, "9203152");  // 2026 - 1992 = 34, sex 2

  transferbooking::TransferInput in = screen->TransferFromScreen();
  EXPECT_TRUE(in.newHolderPhoto.isEmpty());
  EXPECT_FALSE(in.oldHolderPhoto.isEmpty());
  {
    zelu::db::DbTransaction tx(fx.db());
    transferbooking::SaveNewHolderTicket(fx.db(), in, {"00099", "6026000099"});
    const QStringList fresh = zelu::test::RowsAsText(
        fx.db(), "SELECT APPLICANT_NAME, FN_ZA010MS_04(ID_NO), FN_ZA010MS_04(TEL_NO), FN_ZA010MS_04(EMAIL), "
                 "ZIP_CODE, FN_ZA010MS_04(ADDRESS2), SEX, AGE, CASE WHEN PICTURE IS NULL THEN 'none' END "
                 "FROM KG220MS WHERE ACCEPT_NO = '00099'");
    // Nothing entered for telephone, e-mail and address: stored blank, not the old holder's.
    EXPECT_EQ(fresh, QStringList{QStringLiteral("박새로/9203152/ / // /2/34/none")});
    EXPECT_EQ(zelu::test::RowsAsText(fx.db(), "SELECT MEMBER_NAME, SEX_CODE, FN_ZA010MS_04(MOBILE_TEL) FROM BA040MS "
                                              "WHERE MEMBER_NO = '6026000099'"),
              QStringList{QStringLiteral("박새로/2/ ")});
  }  // rolled back

  // Back to a reissue: the holder and the photo are the replaced ones again.
  pickKind(screen.get(), "20");
  EXPECT_EQ(screen->edt_ChangeAppName->text(), "이전주");
  EXPECT_FALSE(screen->image2->pixmap().isNull());
}

INSTANTIATE_TEST_SUITE_P(Backends, ChangeScreens, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
