#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/core/appclock.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "platform/report/printerservice.h"
#include "platform/reportviewer/rdviewer40.h"
#include "seasonticket/lookups/kgh036.h"
#include "seasonticket/reception/receptionderive.h"
#include "seasonticket/registration/kgi160.h"
#include "seasonticket/registration/registration.h"
#include "shell/screenfactory.h"
#include "shell/services.h"
#include "tests/platform/reportviewer/reportstub.h"
#include "tests/seasonticket/registration/screenfixture.h"

using zelu::test::jpegOf;
using zelu::test::onModal;
using zelu::test::SeasonDataModule;
using zelu::test::TestBackend;
using zelu::test::typeText;

namespace {

// One reception row as the desk and the web write it; what a case does not set is the
// demo holder's.
struct Reception {
  QString acceptNo, name, useYn = "Y", idNo = "8203152", chasu = "20", rateGubun = "10", appGubun = "30";
  QString yearChasu = "3", season = "2026", ticketNo;
  QByteArray photo;
  Reception(const QString& a, const QString& n) : acceptNo(a), name(n) {}
  Reception& state(const QString& v) { useYn = v; return *this; }
  Reception& id(const QString& v) { idNo = v; return *this; }
  Reception& phase(const QString& v) { chasu = v; return *this; }
  Reception& years(const QString& v) { yearChasu = v; return *this; }
  Reception& inSeason(const QString& v) { season = v; return *this; }
  Reception& ticket(const QString& v) { ticketNo = v; return *this; }
  Reception& withPhoto(const QByteArray& v) { photo = v; return *this; }
};

// The registration and modification screen on the demo database (season 2026, today
// 14 December 2026), shown and active.
class ModificationScreen : public zelu::test::ScreenTest<TfrmKGI160> {
 protected:
  explicit ModificationScreen(TestBackend backend = TestBackend::Sqlite) : ScreenTest(backend) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    RegisterRegistrationScreens();
    savedEmpNo_ = LoginEmpNo;
    open();
  }
  void TearDown() override {
    ScreenTest::TearDown();
    LoginEmpNo = savedEmpNo_;
  }
  void open() { show(static_cast<TfrmKGI160*>(ScreenFactory::createProgram("KGI160")), 1280, 820); }

  void addReception(const Reception& r) {
    fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, GROUP_NO, ACCEPT_DATE, MEMBER_NO, APPLICANT_NAME, "
            "ID_NO, TEL_NO, EMAIL, ZIP_CODE, ADDRESS1, ADDRESS2, DAESO_GUBUN, CHASU, MEM_GUBUN, RATE_GUBUN, "
            "ISSUE_GUBUN, APP_GUBUN, ACCEPT_GUBUN, SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_NO, "
            "CONFIRM_DATE, YEAR_CHASU, D_NAME, REMARKS, NOTICE3, ORG_ACCEPT_NO, PICTURE, SEX, INTERNET_YN, "
            "AFRESERVENO, NOTICE2, PRINT_YN, RF_NUMBER, FREE_GUBUN, AREA_CODE, AREA_NAME, AGE, ORG_SEASON_TICKET_NO, "
            "SIGN_NOSIGN, BLOOD_ACCEPT_DATE, BLOOD_PRINT_YN, COMPANY_NAME, COMPANY_NO, COMPANY_PERSON1, "
            "COMPANY_PERSON2, EQUIPMENT, FAMILY_NAME) "
            "VALUES (:S, :A, :U, '00002', '20261102', '1100000001', :N, FN_ZA010MS_03(:I), "
            "FN_ZA010MS_03('010-2222-3333'), FN_ZA010MS_03('choi@example.com'), '25440', "
            "FN_ZA010MS_03('강원도 평창군'), FN_ZA010MS_03('올림픽로 715'), '1', :C, '60', :R, '10', :AG, '11', "
            "600000, 1, 450000, :T, '20261103', :Y, '젤루 보드 동호회', '접수 메모', '스키학교', '00009', :P, "
            "'2', 'Y', 'W123', '영업 메모', 'N', 'RF0001', '92', '36', '강원', '44', '6125000009', '60', "
            "'20261201', 'Y', '젤루상사', '1234567890', '동료가', '동료나', '2', '최가족')",
            {{"S", r.season},
             {"A", r.acceptNo},
             {"U", r.useYn},
             {"N", r.name},
             {"I", r.idNo},
             {"C", r.chasu},
             {"R", r.rateGubun},
             {"AG", r.appGubun},
             {"T", r.ticketNo.isEmpty() ? "61" + r.season.right(2) + "0" + r.acceptNo : r.ticketNo},
             {"Y", r.yearChasu},
             {"P", r.photo.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(r.photo)}});
  }
  void addSale(const QString& acceptNo, const QString& saleYn, int paySeq, const QString& season = "2026") {
    fx.exec("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, TAX_GUBUN, TAX_PHONE, "
            "TAX_COM_GUBUN, TAX_PRINT_YN) VALUES (:S, :A, :Y, '100', :Q, '1', FN_ZA010MS_03('010-2222-3333'), '1', 'N')",
            {{"S", season}, {"A", acceptNo}, {"Y", saleYn}, {"Q", paySeq}});
  }
  void addCashReceipt(const QString& saleDate, const QString& posNo, const QString& billNo, const QString& saleYn,
                      qint64 amount, const QString& agreeNo) {
    fx.exec("INSERT INTO IA035MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, AGREE_YN, AGREE_AMT, "
            "AGREE_NO, AGREE_DATE) VALUES (:D, '5057', :P, :B, :Y, 1, 'Y', :M, :N, :D)",
            {{"D", saleDate}, {"P", posNo}, {"B", billNo}, {"Y", saleYn}, {"M", amount}, {"N", agreeNo}});
  }
  // The demo's holder 최변경 with a photo and a paid sale row.
  void addHolder() {
    addReception(Reception("00031", "최변경").withPhoto(jpegOf(Qt::blue)));
    addSale("00031", "Y", 1);
  }
  QStringList column(int col) const {
    QStringList cells;
    for (int r = 0; r < screen->rgrGrid->rowCount(); ++r) cells << screen->rgrGrid->cell(r, col);
    return cells;
  }
  QString savedEmpNo_;
};

TEST_F(ModificationScreen, RegisteredForTheMenuAndStartUp) {
  EXPECT_TRUE(ScreenFactory::hasFormClass("TfrmKGI160"));
  EXPECT_EQ(screen->objectName(), "frmKGI160");
  EXPECT_EQ(screen->medYear->Text(), "2026");
  EXPECT_FALSE(screen->medYear->isEnabled());
  EXPECT_EQ(screen->edtSelect->text(), "10");
  EXPECT_EQ(screen->wlbSelectName->text(), "등록수정");
  EXPECT_FALSE(screen->bbtSave->isVisibleTo(screen.get()));
  EXPECT_FALSE(screen->pan_ID_NO->isVisibleTo(screen.get()));
  EXPECT_FALSE(screen->edtAcceptName->isEnabled());  // search mode
}

TEST_F(ModificationScreen, NameSearchListsTheJoinedRowsAndLoadsTheFirst) {
  addHolder();
  addCashReceipt("20261103", "01", "00031", "Y", 450000, "A-7788");
  addCashReceipt("20261104", "02", "00031", "Y", 450000, "B-cancelled");
  addCashReceipt("20261104", "02", "00031", "N", -450000, "B-cancelled");
  addCashReceipt("20250101", "03", "00031", "Y", 99000, "outside");  // before the season's window
  // 최변경2 paid with two current sale rows; its replaced row and sale row are in state C.
  addReception(Reception("00032", "최변경2"));
  addSale("00032", "Y", 1);
  addSale("00032", "Y", 2);
  addReception(Reception("00032", "최변경2").state("C"));
  addSale("00032", "C", 1);
  addReception(Reception("00033", "최변경3"));  // no sale row: not listed
  search("변경");

  EXPECT_EQ(column(TfrmKGI160::colAcceptNo), QStringList({"00031", "00032", "00032", "00032"}));
  EXPECT_EQ(column(TfrmKGI160::colUseYn), QStringList({"Y", "C", "Y", "Y"}));
  QStringList paySeqs = column(TfrmKGI160::colPaySeq).mid(2);
  paySeqs.sort();
  EXPECT_EQ(paySeqs, QStringList({"1", "2"}));
  EXPECT_EQ(screen->rgrGrid->cell(0, TfrmKGI160::colTaxPhone), "010-2222-3333");  // read in clear
  EXPECT_EQ(screen->rgrGrid->cell(0, TfrmKGI160::colSignName), "무기명");

  // The first reception in every control.
  EXPECT_EQ(screen->edt_AcceptNo->text(), "00031");
  EXPECT_EQ(screen->medAcceptDate->Text(), "20261102");
  EXPECT_EQ(screen->edtAcceptName->text(), "최변경");
  EXPECT_EQ(screen->edtMemberNo->text(), "1100000001");
  EXPECT_EQ(screen->wlbMemberName->text(), "이사이버");
  EXPECT_EQ(screen->medIDNo->Text(), "8203152");
  EXPECT_EQ(screen->lblSex->text(), "여자");
  EXPECT_EQ(screen->lblDaeSo->text(), "대인");
  EXPECT_EQ(screen->lblAge->text(), "44");  // the row's age
  EXPECT_EQ(screen->edtTelNo->text(), "010-2222-3333");
  EXPECT_EQ(screen->edtEmail->text(), "choi@example.com");
  EXPECT_EQ(screen->medZipCode->Text(), "25440");
  EXPECT_EQ(screen->wlbAddress1->text(), "강원도 평창군");
  EXPECT_EQ(screen->edtAddress2->text(), "올림픽로 715");
  EXPECT_EQ(screen->wlbSaleName->text(), "2차 할인");
  EXPECT_EQ(screen->wlbMenu_Item5->text(), "2차 할인");
  EXPECT_EQ(screen->wlbGuestName->text(), "일반");
  EXPECT_EQ(screen->wlbRateGubunName->text(), "시즌권");
  EXPECT_EQ(screen->wlbPrintName->text(), "시즌권");
  EXPECT_EQ(screen->wlbApplyName->text(), "재발급");  // a later change kind is named in K0051
  EXPECT_EQ(screen->wlbAcceptName->text(), "현장접수");
  EXPECT_EQ(screen->edt_Season_No->text(), "6126000031");
  EXPECT_EQ(screen->edt_UnitAmt->Value(), 600000);
  EXPECT_EQ(screen->edt_DCAmt->Value(), 150000);
  EXPECT_EQ(screen->edt_SaleAmt->Value(), 450000);
  EXPECT_EQ(screen->wneSeasonTicketAmt->Value(), 450000);
  EXPECT_EQ(screen->wlbMenu_Item6->text(), "3년");
  EXPECT_EQ(screen->edt_YearCnt10->text(), "2");
  EXPECT_EQ(screen->wlbMenu_Item7->text(), "젤루 보드 동호회");
  EXPECT_EQ(screen->wlbMenu_Code->text(), "6010201" "31");
  EXPECT_EQ(screen->meoRemarks->toPlainText(), "접수 메모");
  EXPECT_EQ(screen->meoRemarks1->toPlainText(), "영업 메모");
  EXPECT_EQ(screen->meoRemarks3->toPlainText(), "스키학교");
  EXPECT_EQ(screen->edt_OrgAcceptNo->text(), "00009");
  EXPECT_EQ(screen->wlbInternet_YN1->text(), "Internet");
  EXPECT_EQ(screen->wlbInternet_Number->text(), "W123");
  EXPECT_EQ(screen->edtRF_Number->text(), "RF0001");
  EXPECT_EQ(screen->edtTaxPhone->toPlainText(), "010-2222-3333");
  EXPECT_EQ(screen->wlbTaxComGubunName->text(), "개인");
  EXPECT_EQ(screen->wlbGuestName11->text(), "회원무료");
  EXPECT_EQ(screen->wlbAreaName->text(), "강원");
  EXPECT_EQ(screen->wlbOrgSeasonTicket_no->text(), "6125000009");
  EXPECT_EQ(screen->wlbSignName->text(), "무기명");
  EXPECT_EQ(screen->medBlood_AcceptDate1->Text(), "20261201");
  EXPECT_EQ(screen->edt_CompanyName->text(), "젤루상사");
  EXPECT_TRUE(screen->rb_board->isChecked());
  EXPECT_FALSE(screen->rb_ski->isChecked());
  EXPECT_EQ(screen->edt_FAMILY_NAME->text(), "최가족");
  EXPECT_FALSE(screen->image2->pixmap().isNull());
  EXPECT_FALSE(screen->HeldPhotoJpeg().isEmpty());
  EXPECT_TRUE(screen->mmo_Message->isHidden());
  // Code 10: the cash receipt whose approvals outnumber its cancels, within the season.
  EXPECT_EQ(screen->wlbAgree_No->text(), "A-7788");
  EXPECT_EQ(screen->wlbAgree_Date->text(), "20261103");
  EXPECT_EQ(screen->edt_Agree_Amt->Value(), 450000);
  EXPECT_EQ(screen->edtTaxPrintYN->text(), "Y");
  // Phase 20 offers no main ticket.
  EXPECT_FALSE(screen->sbtMain_SeasonTicketNo->isEnabled());

  if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty())
    screen->grab().save(dir + "/kgi160.png");

  // The next row: no photo shows the notice; no cash receipt empties the approval.
  screen->rgrGrid->setCurrentCell(1, 0);
  EXPECT_EQ(screen->edt_AcceptNo->text(), "00032");
  EXPECT_TRUE(screen->image2->pixmap().isNull());
  EXPECT_FALSE(screen->mmo_Message->isHidden());
  EXPECT_EQ(screen->wlbAgree_No->text(), "");
  EXPECT_EQ(screen->wlbAgree_Date->text(), "");
  EXPECT_EQ(screen->edt_Agree_Amt->Value(), 0);
}

TEST_F(ModificationScreen, SearchRules) {
  addHolder();
  addReception(Reception("00040", "Ann"));
  addSale("00040", "Y", 1);

  // Without a change code, and without a name.
  screen->edtSelect->clear();
  search("최변경");
  EXPECT_EQ(fx.messages.lastText(), "필수입력항목인 등록수정 항목이 등록되지 않았습니다.");
  EXPECT_EQ(screen->rgrGrid->rowCount(), 0);
  screen->edtSelect->setText("10");
  search("");
  EXPECT_EQ(fx.messages.lastText(), "필수입력항목인 신청자명을 선택하세요.");

  // The looked-up reception wins over the typed name.
  onModal([](QDialog* d) {
    auto* popup = static_cast<TfrmKGH036*>(d);
    typeText(popup->edtMemberNo, "최변경");
    QTest::keyClick(popup->edtMemberNo, Qt::Key_Return);
    QTest::keyClick(popup, Qt::Key_F10);
  });
  screen->bbtAcceptHelp->click();
  EXPECT_EQ(screen->lbl_AcceptName->text(), "최변경");
  search("Ann");
  EXPECT_EQ(column(TfrmKGI160::colAcceptNo), QStringList({"00031"}));
  EXPECT_EQ(screen->edtSelect->text(), "10");  // a two-byte name keeps the change code

  // A one-byte name without a looked-up reception resets the screen and empties the code.
  press(Qt::Key_F8);
  EXPECT_EQ(screen->edtSelect->text(), "10");
  search("A");
  EXPECT_EQ(column(TfrmKGI160::colAcceptNo), QStringList({"00040"}));
  EXPECT_EQ(screen->edtSelect->text(), "");
  EXPECT_EQ(screen->edt_AppName->text(), "");
  EXPECT_EQ(screen->edt_AcceptNo->text(), "00040");
  // Searching again stops at the change code until one is picked or the screen is cancelled.
  press(Qt::Key_F8);
  EXPECT_EQ(screen->edtSelect->text(), "10");
  EXPECT_EQ(screen->wlbSelectName->text(), "등록수정");
}

// The field states each change code sets on a loaded reception.
TEST_F(ModificationScreen, RowLoadSetsTheFieldStatesOfEachChangeCode) {
  addHolder();
  struct Case {
    const char* code;
    bool name, idNo, issue, method, salesMethod, area, acceptDate, handOut, remarks, tel, ticketNo, label31;
  };
  const Case cases[] = {
      //  code  name   idNo   issue  method sales  area   date   handout remarks tel   ticket  L31
      {"10", true, false, true, true, false, true, false, false, true, true, true, true},
      {"15", false, false, false, false, false, false, true, false, true, false, false, false},
      {"20", false, false, false, false, false, false, false, false, true, false, false, false},
      {"30", true, false, false, false, false, false, false, false, true, true, true, true},
      {"50", true, false, true, false, false, false, false, false, true, true, true, true},
      {"70", false, false, false, false, true, false, true, false, true, false, true, true},
      {"75", false, false, false, false, false, false, false, false, true, false, true, false},
      {"80", false, false, false, false, true, false, false, false, true, false, false, true},
      {"90", false, false, false, false, true, false, false, false, true, false, false, true},
      {"60", true, false, false, false, true, true, false, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    open();
    screen->edtSelect->setText(c.code);
    search("최변경");
    ASSERT_EQ(screen->edt_AcceptNo->text(), "00031");
    EXPECT_EQ(screen->edtAcceptName->isEnabled(), c.name);
    EXPECT_EQ(screen->medIDNo->isEnabled(), c.idNo);
    EXPECT_EQ(screen->edtPrintGubun->isEnabled(), c.issue);
    EXPECT_EQ(screen->edtAcceptGubun->isEnabled(), c.method);
    EXPECT_EQ(screen->edtAcceptGubun1->isEnabled(), c.salesMethod);
    EXPECT_EQ(screen->edtAreaGubun->isEnabled(), c.area);
    EXPECT_EQ(screen->medAcceptDate->isEnabled(), c.acceptDate);
    EXPECT_EQ(screen->medBlood_AcceptDate1->isEnabled(), c.handOut);
    EXPECT_EQ(screen->meoRemarks->isEnabled(), c.remarks);
    EXPECT_EQ(screen->edtTelNo->isEnabled(), c.tel);
    EXPECT_EQ(screen->edt_Season_No->isEnabled(), c.ticketNo);
    EXPECT_EQ(!screen->Label31->isHidden(), c.label31);
    EXPECT_TRUE(screen->Label41->isHidden());
    EXPECT_FALSE(screen->edtChasu->isEnabled());  // the phase is never changed here
    // Only code 20 stamps today's hand-out date.
    EXPECT_EQ(screen->medBlood_AcceptDate->Text(), QString(c.code) == "20" ? "20261214" : "");
  }
}

TEST_F(ModificationScreen, AnnualTicketShowsItsMainTicketLink) {
  addReception(Reception("00050", "최연간").phase("70").ticket("6126000050"));
  addSale("00050", "Y", 1);
  fx.exec("INSERT INTO KG220PR (SEASON_TICKET_NO, MAIN_SEASON_TICKET_NO, MAIN_APPLICANT_NAME, USE_DATE_TO) "
          "VALUES ('6126000050', '6126000001', '김시즌', '20270630')");
  search("최연간");
  EXPECT_EQ(screen->MainTicketNo, "6126000001");
  EXPECT_EQ(screen->lb_Main_SeasonTicketNo->text(), "6126000001");
  EXPECT_EQ(screen->lb_Main_SeasonTicketName->text(), "김시즌");
  EXPECT_TRUE(screen->sbtMain_SeasonTicketNo->isEnabled());
  screen->bbtMain_SeasonTicketNo_Clear->click();
  EXPECT_EQ(screen->lb_Main_SeasonTicketNo->text(), "");
  EXPECT_EQ(screen->MainTicketNo, "6126000001");  // the stored link, for the modification to compare
}

// The age rule: season year minus birth year, the digit after the birth date giving the
// century; the purchase history only while the grid is empty, one value per season.
TEST_F(ModificationScreen, IdentificationDerivesAgeAndOnlyANewEntryThePurchaseHistory) {
  for (const auto& [acceptNo, years] : {std::pair{"00061", "2"}, std::pair{"00062", "5"}})
    addReception(Reception(acceptNo, "최연속").id("0503153").years(years).inSeason("2025"));
  addReception(Reception("00063", "최연속").id("0503153").years("1").inSeason("2024"));
  search("A");  // nothing found: a new entry with an empty grid
  ASSERT_EQ(screen->rgrGrid->rowCount(), 0);

  struct Case {
    const char* idNo;
    const char* age;
    const char* daeso;
    const char* sex;
  };
  const Case cases[] = {{"0503153", "21", "대인", "남자"},
                        {"9906252", "27", "대인", "여자"},
                        {"2103153", "5", "소인", "남자"},
                        {"2705054", "-1", "소인", "여자"},
                        {"0101017", "25", "대인", "여자"},  // sex digit 7 leaves the sex as it was
                        {"2503151", "101", "대인", "남자"},  // born 1925 and 1928: adults
                        {"2811152", "98", "대인", "여자"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idNo);
    screen->medIDNo->setText(c.idNo);
    EXPECT_EQ(screen->lblAge->text(), c.age);
    EXPECT_EQ(screen->lblDaeSo->text(), c.daeso);
    EXPECT_EQ(screen->lblSex->text(), c.sex);
  }
  screen->medIDNo->setText("0503153");
  EXPECT_EQ(screen->edt_YearCnt1->text(), "5");  // the highest last-season count + 1; 6 stays 5
  EXPECT_EQ(screen->edt_YearCnt10->text(), "5");
  EXPECT_EQ(screen->edt_Use_YN->text(), "Y");
  EXPECT_EQ(screen->wlbMenu_Item6->text(), "5년");

  // A loaded reception keeps its row's count.
  press(Qt::Key_F8);
  addHolder();
  search("최변경");
  screen->medIDNo->setText("0503153");
  EXPECT_EQ(screen->lblAge->text(), "21");
  EXPECT_EQ(screen->edt_YearCnt1->text(), "3");
}

TEST_F(ModificationScreen, ReceptionCheckFillsTheFeeAndRefusesADuplicate) {
  addHolder();
  fx.exec("DELETE FROM KM010MS WHERE SEASON_YEAR = '2026' AND MENU_CODE = '601020131'");
  fx.exec("INSERT INTO KM010MS (UPJANG_CODE, SEASON_YEAR, MENU_CODE, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, MENU_ITEM4, "
          "MENU_ITEM5, MENU_ITEM6, UNIT_AMT, SALE_AMT) VALUES ('5057', '2026', '601020131', '60', '10', '20', '1', "
          "'3', '1', 700000, 520000)");
  search("최변경");
  screen->wneSeasonTicketAmt->setValue(0);
  press(Qt::Key_F2);
  EXPECT_EQ(screen->edt_UnitAmt->Value(), 700000);
  EXPECT_EQ(screen->edt_DCAmt->Value(), 180000);
  EXPECT_EQ(screen->wneSeasonTicketAmt->Value(), 520000);
  // The shown reception is the identification's only master row this season.
  EXPECT_EQ(fx.messages.lastText(), "같은 주민번호로 이미 시즌권 접수등록 되었습니다.");
}

TEST_F(ModificationScreen, PhotoDeleteClearsTheHeldPhotoAndOnlyTheCurrentRow) {
  addHolder();
  addReception(Reception("00031", "최변경").state("C").withPhoto(jpegOf(Qt::red)));
  addSale("00031", "C", 1);
  // Nothing shown: refused.
  screen->Handle([&] { screen->bbt_Photo_DelClick(); });
  EXPECT_EQ(fx.messages.lastText(), "조회된 접수가 없습니다.");

  search("최변경");
  ASSERT_EQ(screen->rgrGrid->cell(screen->rgrGrid->currentRow(), TfrmKGI160::colUseYn), "C");
  screen->rgrGrid->setCurrentCell(1, 0);  // the current row, state Y
  ASSERT_FALSE(screen->HeldPhotoJpeg().isEmpty());
  fx.messages.answerNext(true);
  screen->bbt_Photo_Del->click();
  EXPECT_EQ(fx.messages.lastText(), "사진 자료를 삭제했습니다.");
  EXPECT_EQ(screen->rgrGrid->cell(1, TfrmKGI160::colPicture), "N");
  EXPECT_TRUE(screen->image2->pixmap().isNull());
  EXPECT_TRUE(screen->HeldPhotoJpeg().isEmpty());
  EXPECT_TRUE(screen->HeldPhoto().isNull());
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG220MS WHERE ACCEPT_NO = '00031' AND PICTURE IS NULL AND USE_YN = 'Y'"), "1");
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG220MS WHERE ACCEPT_NO = '00031' AND PICTURE IS NOT NULL"), "1");
  EXPECT_EQ(fx.scalar("SELECT U_EMP_NO FROM KG220MS WHERE ACCEPT_NO = '00031' AND USE_YN = 'Y'"), "DEMO01");

  // A flag "N" does nothing, not even the question.
  const int boxes = fx.messages.boxes().size();
  screen->bbt_Photo_Del->click();
  EXPECT_EQ(fx.messages.boxes().size(), boxes);
}

TEST_F(ModificationScreen, PrintSendsTheReceptionSheetToTheReportServer) {
  using zelu::report::TRdviewer40;
  zelu::test::ReportStub stub;
  ASSERT_TRUE(stub.ready()) << stub.error().toStdString();
  ASSERT_TRUE(stub.writeSettings(AppPath));
  QTemporaryDir out;
  zelu::report::PrinterService::instance().setOutputFile(out.filePath("kgs161.pdf"));
  const auto resetPrinter = qScopeGuard([] { zelu::report::PrinterService::instance().setOutputFile({}); });

  // Nothing shown: refused.
  screen->Handle([&] { screen->bbtPrintClick(); });
  EXPECT_EQ(fx.messages.lastText(), "조회된 접수가 없습니다.");

  addHolder();
  search("최변경");
  QSignalSpy printed(screen->Rdviewer401, &TRdviewer40::printFinished);
  screen->bbtPrint->click();
  ASSERT_TRUE(printed.wait(10000));
  EXPECT_TRUE(printed.first().first().toBool()) << screen->Rdviewer401->lastPrintError().toStdString();
  const auto requests = stub.requests();
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests[0].path, "/report/영업회계관리/KGS161.mrd");
  EXPECT_EQ(requests[0].options, "/rp [2026] [00031] [최변경][Y] /rwait");
  // The viewer, of no size here, shows the server's answer.
  EXPECT_EQ(screen->Rdviewer401->size(), QSize(0, 0));
  EXPECT_EQ(screen->Rdviewer401->state(), TRdviewer40::State::Shown);
  EXPECT_TRUE(screen->Rdviewer401->shownText().contains("/rp [2026] [00031] [최변경][Y] /rwait"));

  // A bracket in a value would shift the report's parameters: refused, nothing sent.
  screen->edtAcceptName->setText("최[변경]");
  screen->bbtPrint->click();
  EXPECT_TRUE(fx.messages.lastText().contains("최[변경]"));
  EXPECT_EQ(stub.requests().size(), 1);
}

// The identification change runs through PR_KGI160_01, on both backends.
class IdentificationChange : public ModificationScreen, public ::testing::WithParamInterface<TestBackend> {
 protected:
  IdentificationChange() : ModificationScreen(GetParam()) {}
  QString storedIdNo() {
    return fx.scalar("SELECT FN_ZA010MS_04(ID_NO) FROM KG220MS WHERE SEASON_YEAR = '2026' AND ACCEPT_NO = '00031'");
  }
  // PR_KGI160_01 called by name on reception 00031, sending a supervisor's number as AU_EMP_NO,
  // committed when it went through: its refusal, or "".
  QString changeByName(const QString& idNo) {
    zelu::db::ProcParams params;
    for (const auto& [name, value] : {std::pair{"ASEASON_YEAR", QString("2026")}, {"AACCEPT_NO", QString("00031")},
                                      {"AID_NO", idNo}, {"AU_EMP_NO", QString("47265531")}, {"AU_IP", QString("10.0.0.1")}})
      params.setValue(name, value);
    params.setValue("AERROR_MSG", QString());
    zelu::db::DbTransaction tx(fx.db());
    zelu::db::ProcRegistry::find("PR_KGI160_01")(fx.db(), params);
    if (params.value("AERROR_MSG").isEmpty()) tx.commit();
    return params.value("AERROR_MSG");
  }
};

TEST_P(IdentificationChange, CommitsForASupervisorAndIsRefusedForAnyoneElse) {
  addHolder();
  LoginEmpNo = "47265531";  // one of the desk's supervisors by default
  search("최변경");
  ASSERT_TRUE(screen->pan_ID_NO->isVisibleTo(screen.get()));
  EXPECT_EQ(screen->edt_ChangeIDNO->text(), "8203152");
  EXPECT_TRUE(screen->sbtGuestGubun->isEnabled());
  screen->edt_ChangeIDNO->setText("8203162");
  screen->bbtChangeIDNO->click();
  EXPECT_EQ(fx.messages.lastText(), "주민등록번호 변경이 완료되었습니다");
  EXPECT_EQ(screen->Message(), "자료를 저장했습니다.");
  EXPECT_EQ(storedIdNo(), "8203162");
  EXPECT_EQ(screen->medIDNo->Text(), "8203152");  // not reloaded
  press(Qt::Key_F8);
  EXPECT_FALSE(screen->pan_ID_NO->isVisibleTo(screen.get()));

  // Anyone else: no panel, and the procedure itself refuses.
  LoginEmpNo = "DEMO01";
  search("최변경");
  EXPECT_FALSE(screen->pan_ID_NO->isVisibleTo(screen.get()));
  screen->edt_ChangeIDNO->setText("1111111");
  fx.messages.clear();
  screen->Handle([&] { screen->bbtChangeIDNOClick(); });  // as a stale panel would
  ASSERT_FALSE(fx.messages.boxes().isEmpty());
  EXPECT_EQ(fx.messages.boxes().first().text,
            "자료를 저장하지 못했습니다.\r\r에러내용:\r주민등록번호를 변경할 권한이 없습니다.");
  EXPECT_EQ(storedIdNo(), "8203162");
  EXPECT_FALSE(fx.db().inTransaction());

  // The right is a setting.
  QFile ini(AppPath + "ZELU_K.ini");
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[CONFIG]\nID_CHANGE_EMP_NO=DEMO01, DEMO02\n");
  ini.close();
  fx.messages.clear();
  screen->Handle([&] { screen->bbtChangeIDNOClick(); });
  EXPECT_EQ(fx.messages.lastText(), "주민등록번호 변경이 완료되었습니다");
  EXPECT_EQ(storedIdNo(), "1111111");
}

// Only seven digits (the birth date and the sex digit) are an identification number: the screen
// refuses anything else before it saves, and the procedure, called by name, refuses it too.
TEST_P(IdentificationChange, OnlySevenDigitsAreTaken) {
  addHolder();
  LoginEmpNo = "47265531";
  search("최변경");
  ASSERT_TRUE(screen->pan_ID_NO->isVisibleTo(screen.get()));
  const QString refusal = "변경주민번호이(가) 7자리 숫자가 아닙니다";
  for (const QString& bad : {QString("82031"), QString("820316A"), QString("8203-16")}) {
    SCOPED_TRACE(bad.toStdString());
    fx.messages.clear();
    screen->edt_ChangeIDNO->setText(bad);
    screen->bbtChangeIDNO->click();
    EXPECT_EQ(fx.messages.lastText(), refusal);
    EXPECT_EQ(storedIdNo(), "8203152");
    EXPECT_FALSE(fx.db().inTransaction());
    EXPECT_EQ(changeByName(bad), refusal);
    EXPECT_EQ(storedIdNo(), "8203152");
  }
}

// The seven digits are a birth date and the sex digit: a birth date that is no day (a month 13,
// 30 February, day 00) is refused by the screen before it saves and by the procedure called by
// name, and the stored number stays.
TEST_P(IdentificationChange, ABirthDateThatIsNoDayIsRefused) {
  addHolder();
  LoginEmpNo = "47265531";
  search("최변경");
  ASSERT_TRUE(screen->pan_ID_NO->isVisibleTo(screen.get()));
  const QString refusal = "변경주민번호의 생년월일이 올바르지 않습니다.";
  for (const QString& bad : {QString("8213152"), QString("8202302"), QString("8203002"), QString("0002292")}) {
    SCOPED_TRACE(bad.toStdString());
    fx.messages.clear();
    screen->edt_ChangeIDNO->setText(bad);
    screen->bbtChangeIDNO->click();
    EXPECT_EQ(fx.messages.lastText(), refusal);
    EXPECT_FALSE(fx.db().inTransaction());
    EXPECT_EQ(changeByName(bad), refusal);
    EXPECT_EQ(storedIdNo(), "8203152");
  }
  // 29 February is a day in 2000, not in 1900.
  EXPECT_EQ(changeByName("0002293"), "");
  EXPECT_EQ(storedIdNo(), "0002293");
}

// The authority is the session's login: a desk logged in as anyone else is refused even when
// it sends a supervisor's number as AU_EMP_NO; a supervisor's session is stamped as itself.
TEST_P(IdentificationChange, TheRightIsTheLoggedInEmployeesNotTheNumberSent) {
  addHolder();
  LoginEmpNo = "DEMO01";
  EXPECT_EQ(changeByName("9001011"), "주민등록번호를 변경할 권한이 없습니다.");
  EXPECT_EQ(storedIdNo(), "8203152");
  LoginEmpNo = "47261958";
  EXPECT_EQ(changeByName("9001011"), "");
  EXPECT_EQ(storedIdNo(), "9001011");
  EXPECT_EQ(fx.scalar("SELECT U_EMP_NO FROM KG220MS WHERE SEASON_YEAR = '2026' AND ACCEPT_NO = '00031'"), "47261958");
}

INSTANTIATE_TEST_SUITE_P(Backends, IdentificationChange, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

// Desk A's panel against desk B's writes on its own connection, on both backends.
class PanelFromRead : public ModificationScreen, public ::testing::WithParamInterface<TestBackend> {
 protected:
  PanelFromRead() : ModificationScreen(GetParam()) {}
  void otherDesk(const QString& sql, const QVariantMap& values = {}) {
    zelu::db::SqlQuery(fx.testDb().db()).run(sql, values);
  }
  QString stored(const QString& expression, const QString& acceptNo) {
    return fx.scalar("SELECT " + expression + " FROM KG220MS WHERE ACCEPT_NO = :A AND USE_YN = 'Y'", {{"A", acceptNo}});
  }
  QByteArray photoOf(const QString& acceptNo) {
    zelu::db::SqlQuery q(fx.db());
    q.run("SELECT PICTURE FROM KG220MS WHERE ACCEPT_NO = :A AND USE_YN = 'Y'", {{"A", acceptNo}});
    return q.next() ? q.bytes("PICTURE") : QByteArray();
  }
};

// Desk A found the reception; desk B then corrected its telephone and photo (or remarks). A's
// save of other fields from the older read is refused after the rollback, and B's values stay.
TEST_P(PanelFromRead, ASaveFromAnOlderReadNeverUndoesAnotherDesksChange) {
  const QByteArray otherPhoto = jpegOf(Qt::green);
  const struct {
    const char* label;
    QString acceptNo, name, code;
    QString otherDesk;
    std::function<void()> save;
    QString message;
  } cases[] = {
      {"등록수정 after the telephone and photo", "00041", QStringLiteral("최전화"), "10",
       "UPDATE KG220MS SET TEL_NO = FN_ZA010MS_03('010-9999-0000'), PICTURE = :P WHERE ACCEPT_NO = '00041'",
       [&] {
         screen->meoRemarks->setPlainText(QStringLiteral("창구 A"));
         screen->bbtipgum->click();
       },
       zelu::db::kChangedSinceRead},
      {"code 15 after the remarks", "00042", QStringLiteral("최메모"), "15",
       "UPDATE KG220MS SET REMARKS = '창구 B', PICTURE = :P WHERE ACCEPT_NO = '00042'",
       [&] {
         screen->meoRemarks1->setPlainText(QStringLiteral("창구 A"));
         screen->bbtipgum->click();
       },
       zelu::db::kChangedSinceRead},
      {"photo delete after a new photo", "00043", QStringLiteral("최사진"), "10",
       "UPDATE KG220MS SET PICTURE = :P WHERE ACCEPT_NO = '00043'",
       [&] {
         fx.messages.answerNext(true);
         screen->bbt_Photo_Del->click();
       },
       QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r") + zelu::db::kChangedSinceRead},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    addReception(Reception(c.acceptNo, c.name).withPhoto(jpegOf(Qt::blue)));
    addSale(c.acceptNo, "Y", 1);
    press(Qt::Key_F8);
    screen->edtSelect->setText(c.code);
    search(c.name);
    ASSERT_EQ(screen->edt_AcceptNo->text(), c.acceptNo);
    const QString before = stored("REMARKS || '/' || COALESCE(NOTICE2, '')", c.acceptNo);
    otherDesk(c.otherDesk, {{"P", otherPhoto}});
    fx.messages.clear();
    c.save();
    ASSERT_EQ(count(c.message), 1) << fx.messages.lastText().toStdString();
    EXPECT_EQ(count(QStringLiteral("정상적으로 처리 하였습니다.")) + count(QStringLiteral("사진 자료를 삭제했습니다.")), 0);
    EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
    EXPECT_EQ(photoOf(c.acceptNo), otherPhoto);
    if (c.acceptNo == "00041") {
      EXPECT_EQ(stored("FN_ZA010MS_04(TEL_NO)", c.acceptNo), "010-9999-0000");
    }
    EXPECT_EQ(stored("REMARKS || '/' || COALESCE(NOTICE2, '')", c.acceptNo),
              c.acceptNo == "00042" ? QStringLiteral("창구 B/영업 메모") : before);
  }
}

// Called by name, the photo delete refuses a row without a photo, as its screen does (flag
// "N"), and writes nothing: the row keeps its checked mark, its stamp and its error entry.
TEST_P(PanelFromRead, PhotoDeleteByNameRefusesARowWithoutAPhoto) {
  addReception(Reception("00044", "최무사진"));
  fx.exec("UPDATE KG220MS SET M_VIRTUALID = 'Y', U_EMP_NO = 'B' WHERE ACCEPT_NO = '00044'");
  fx.exec("INSERT INTO KG220PT (SEASON_YEAR, ACCEPT_NO) VALUES ('2026', '00044')");
  const zelu::db::ProcFunction remove = zelu::db::WriterRegistry::find("DeleteReceptionPhoto");
  ASSERT_TRUE(remove);
  zelu::db::ProcParams p;
  for (const auto& [name, value] : {std::pair{"SEASON_YEAR", "2026"}, {"ACCEPT_NO", "00044"}, {"USE_YN", "Y"},
                                    {"AU_EMP_NO", "A"}, {"AU_IP", "1"}})
    p.setValue(name, value);
  QString refusal;
  try {
    zelu::db::DbTransaction tx(fx.db());
    remove(fx.db(), p);
    tx.commit();
  } catch (const zelu::db::ProcRefusal& e) {
    refusal = e.message();
  }
  EXPECT_EQ(refusal, QStringLiteral("삭제할 사진 자료가 없습니다."));
  EXPECT_EQ(stored("M_VIRTUALID || U_EMP_NO", "00044"), "YB");
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG220PT WHERE ACCEPT_NO = '00044'"), "1");
}

// A reception whose stored photo is no JPEG: the display completes, the photo box says the
// photo cannot be read, and "등록수정" keeps the stored photo and the whole number instead of
// writing the previous holder's.
TEST_P(PanelFromRead, APhotoThatIsNoJpegIsShownAsSuchAndKeptAsStored) {
  const QByteArray png = zelu::test::PictureBytes(Qt::yellow, "PNG");
  addReception(Reception("00051", QStringLiteral("최사진")).withPhoto(jpegOf(Qt::blue)));
  addSale("00051", "Y", 1);
  addReception(Reception("00052", QStringLiteral("최사진둘")).withPhoto(png).id("8203152123456"));
  addSale("00052", "Y", 1);
  search(QStringLiteral("최사진"));
  ASSERT_EQ(screen->rgrGrid->rowCount(), 2);
  fx.messages.clear();
  screen->rgrGrid->setCurrentCell(1, 0);
  EXPECT_TRUE(fx.messages.boxes().isEmpty()) << fx.messages.lastText().toStdString();
  EXPECT_EQ(screen->edt_AcceptNo->text(), "00052");
  EXPECT_TRUE(screen->image2->pixmap().isNull());
  EXPECT_TRUE(screen->mmo_Message->isVisibleTo(screen.get()));
  EXPECT_EQ(screen->mmo_Message->toPlainText(), QStringLiteral("사진 자료를 JPEG 이미지로 읽을 수 없습니다."));

  screen->meoRemarks->setPlainText(QStringLiteral("사진 확인 필요"));
  screen->bbtipgum->click();
  EXPECT_EQ(fx.messages.lastText(), QStringLiteral("정상적으로 처리 하였습니다."));
  EXPECT_EQ(photoOf("00052"), png);
  EXPECT_EQ(stored("FN_ZA010MS_04(ID_NO)", "00052"), "8203152123456");
  EXPECT_EQ(stored("REMARKS", "00052"), QStringLiteral("사진 확인 필요"));
  EXPECT_EQ(photoOf("00051"), jpegOf(Qt::blue));
}

INSTANTIATE_TEST_SUITE_P(Backends, PanelFromRead, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
