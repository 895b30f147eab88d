#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>

#include "seasonticket/registration/kgi150_fee.h"
#include "shell/kxh010.h"
#include "tests/seasonticket/registration/kgi150_fixture.h"

using namespace kgi150test;

namespace {

// The first value of the first quantisation table of a JPEG stream: 3 for libjpeg's
// quality 90, 8 for its default 75.
int firstQuantValue(const QByteArray& jpeg) {
  const qsizetype dqt = jpeg.indexOf(QByteArray("\xFF\xDB", 2));
  return dqt < 0 || dqt + 5 >= jpeg.size() ? -1 : static_cast<unsigned char>(jpeg.at(dqt + 5));
}

TEST(FeeRules, YearsItemFreeKindsAndTheMemberKindWindow) {
  const std::pair<const char*, const char*> years[] = {{"6", "5"}, {"5", "5"}, {"1", "1"}, {"10", "5"}, {"", ""}};
  for (const auto& [count, item] : years) EXPECT_EQ(kgi150::FeeYearsItem(count), item) << count;

  const std::pair<const char*, bool> kinds[] = {{"30", true}, {"40", true}, {"90", true}, {"34", true}, {"64", true},
                                                {"60", false}, {"", false}, {"3", false}, {"0,", false}, {"92", false}};
  for (const auto& [kind, free] : kinds) EXPECT_EQ(kgi150::IsFreeTicketMemberKind(kind), free) << kind;

  const std::pair<const char*, bool> days[] = {{"20270311", true}, {"20270312", false}, {"20270831", false},
                                               {"20260901", true}, {"20261214", true}};
  for (const auto& [today, required] : days) EXPECT_EQ(kgi150::MemberKindRequired(today), required) << today;
}

// The fee check, the confirmation and the free registration as the clerk drives them.
class FeeAndFreeRegistration : public NewRegistration {
 protected:
  void SetUp() override {
    NewRegistration::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // The checks count every sale line and POS line.
    for (const char* table : {"KG210MS", "IA010MS", "IA020MS"}) fx.exec(QStringLiteral("DELETE FROM ") + table);
    // The demo's own card approvals stay: the checks count the rows beyond them.
    demoCards = rows("IA030MS");
  }
  int demoCards = 0;
  // Name, birth digits and telephone of an applicant without a previous season.
  void enterApplicant(const QString& name, const QString& idNo, const QString& tel) {
    typeName(name);
    typeIdNo(idNo);
    typeInto(screen->edtTelNo, tel);
  }
  // Picks a code in the picker that the button opens.
  void pick(QAbstractButton* button, const QString& code) {
    onModal([code](QDialog* d) {
      auto* picker = static_cast<TfrmKXH010*>(d);
      for (int r = 0; r < picker->cdsQuery.rowCount(); ++r)
        if (picker->cdsQuery.text(r, 0) == code) picker->cdsQuery.setRecNo(r);
      QTest::keyClick(d, Qt::Key_F10);
    });
    click(button);
  }
  // Loads a picture file through the photo button's dialog.
  void loadPhoto(const QString& file) {
    onModal([file](QDialog* d) {
      auto* dialog = qobject_cast<QFileDialog*>(d);
      ASSERT_NE(dialog, nullptr);
      dialog->findChild<QLineEdit*>("fileNameEdit")->setText(file);
      d->done(QDialog::Accepted);
    });
    click(screen->bbt_Photo_Reg);
  }
  QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = QDir(fx.testDb().folder()).filePath(name);
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
    return path;
  }
  int rows(const QString& table, const QString& where = "1 = 1") {
    return fx.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
  }
};

TEST_F(FeeAndFreeRegistration, FeeCheckAsksForTheRequiredFieldsThenShowsThePrice) {
  search("");
  // Each press stops at the first empty field, which gets the focus; the clerk fills it in.
  struct Step {
    const char* notice;
    QLineEdit* field;
    const char* value;
  };
  const Step steps[] = {
      {"필수입력항목인 신청자명이 등록되지 않았습니다.", screen->edtAcceptName, "홍길동"},
      {"필수입력항목인 주민번호가 등록되지 않았습니다.", screen->medIDNo, "9001011"},
      {"필수입력항목인 전화번호가 등록되지 않았습니다.", screen->edtTelNo, "010-1234-5678"},
      {"필수입력항목인 회원구분이 선택되지 않았습니다.", screen->edtGuestGubun, "10"},  // December
      {"필수입력항목인 권종구분이 선택되지 않았습니다.", screen->edtRateGubun, "10"},
      {"필수입력항목인 발권종류가 선택되지 않았습니다.", screen->edtPrintGubun, "10"},
  };
  for (const Step& s : steps) {
    click(screen->bbtRate);
    EXPECT_EQ(fx.messages.lastText(), s.notice);
    EXPECT_EQ(screen->focusWidget(), s.field) << s.notice;
    EXPECT_EQ(screen->wlbMenu_Code->text(), "");
    if (s.field == screen->medIDNo)
      typeIdNo(s.value);
    else
      typeInto(s.field, s.value);
  }
  fx.messages.clear();
  click(screen->bbtRate);
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
  // Member kind 10, season ticket, regular phase, adult, first year, no club: 30 % off.
  EXPECT_EQ(screen->wlbMenu_Code->text(), "101030110");
  EXPECT_EQ(screen->edt_UnitAmt->text(), "600,000");
  EXPECT_EQ(screen->edt_DCAmt->text(), "180,000");
  EXPECT_EQ(screen->edt_SaleAmt->text(), "420,000");
  EXPECT_EQ(screen->wneSeasonTicketAmt->Value(), 420000);
  EXPECT_TRUE(screen->bbtipgum->isVisibleTo(screen.get()));
  EXPECT_FALSE(screen->bbtipgum1->isVisibleTo(screen.get()));
  const TfrmKGI150::FeeState fee = screen->CurrentFee();
  EXPECT_EQ(fee.unitAmt, 600000);
  EXPECT_EQ(fee.dcAmt, 180000);
  EXPECT_EQ(fee.saleAmt, 420000);
  EXPECT_FALSE(screen->ReceptionConfirmed());

  // The years item is capped as a number: "6" and "10" both price the fifth year.
  for (const char* years : {"6", "10"}) {
    screen->edt_YearCnt1->setText(years);
    click(screen->bbtRate);
    EXPECT_EQ(screen->wlbMenu_Code->text(), "101030150") << years;
    EXPECT_EQ(screen->edt_SaleAmt->Value(), 372000) << years;
  }
  EXPECT_TRUE(fx.messages.boxes().isEmpty());

  // A free member kind shows "무료등록" instead.
  typeInto(screen->edtGuestGubun, "34");
  click(screen->bbtRate);
  EXPECT_FALSE(screen->bbtipgum->isVisibleTo(screen.get()));
  EXPECT_TRUE(screen->bbtipgum1->isVisibleTo(screen.get()));
}

TEST_F(FeeAndFreeRegistration, MemberKindMayBeEmptyFromTwelfthMarch) {
  for (const auto& [day, required] : {std::pair{11, true}, std::pair{12, false}}) {
    zelu::AppClock::set(QDateTime(QDate(2027, 3, day), QTime(9, 0)));
    search("");
    enterApplicant("홍길동", "9001011", "010-1234-5678");
    typeInto(screen->edtRateGubun, "10");
    typeInto(screen->edtPrintGubun, "10");
    ASSERT_EQ(screen->edtGuestGubun->text(), "");
    fx.messages.clear();
    click(screen->bbtRate);
    if (required) {
      EXPECT_EQ(fx.messages.lastText(), "필수입력항목인 회원구분이 선택되지 않았습니다.");
      EXPECT_EQ(screen->wlbMenu_Code->text(), "");
    } else {
      EXPECT_TRUE(fx.messages.boxes().isEmpty());
      EXPECT_EQ(screen->wlbMenu_Code->text(), "1050110");  // begins with the ticket kind
      EXPECT_TRUE(screen->bbtipgum->isVisibleTo(screen.get()));  // an empty member kind is not free
    }
    press(Qt::Key_F8);
  }
}

TEST_F(FeeAndFreeRegistration, ConfirmationChecksTheFeeOnlyWhenNoneIsShownAndLocksIt) {
  search("");
  enterApplicant("홍길동", "9001011", "010-1234-5678");
  for (QLineEdit* field : {screen->edtGuestGubun, screen->edtRateGubun, screen->edtPrintGubun}) typeInto(field, "10");
  screen->edtAcceptGubun1->clear();
  press(Qt::Key_F2);
  EXPECT_EQ(fx.messages.lastText(), "필수입력항목인 영업방법 항목이  등록되지 않았습니다.");
  EXPECT_EQ(screen->focusWidget(), screen->edtAcceptGubun1);
  EXPECT_TRUE(screen->bbtRate->isEnabled());
  typeInto(screen->edtAcceptGubun1, "10");

  // No amount yet: F2 runs the fee check first, then locks it.
  press(Qt::Key_F2);
  EXPECT_EQ(screen->edt_SaleAmt->Value(), 420000);
  EXPECT_FALSE(screen->bbtRate->isEnabled());
  EXPECT_FALSE(screen->bbtAccept->isEnabled());
  EXPECT_TRUE(screen->ReceptionConfirmed());

  // An amount already shown is not checked again.
  fx.messages.clear();
  press(Qt::Key_F2);
  EXPECT_EQ(screen->wlbMenu_Code->text(), "101030110");
  EXPECT_EQ(screen->edt_SaleAmt->Value(), 420000);
  EXPECT_TRUE(fx.messages.boxes().isEmpty());

  // A code the fee priced changes: the fee and the confirmation go; F2 prices the new codes.
  typeInto(screen->edtGuestGubun, "60");
  EXPECT_EQ(screen->wlbMenu_Code->text(), "");
  EXPECT_EQ(screen->edt_SaleAmt->Value(), 0);
  EXPECT_TRUE(screen->bbtRate->isEnabled());
  EXPECT_FALSE(screen->ReceptionConfirmed());
  press(Qt::Key_F2);
  EXPECT_EQ(screen->wlbMenu_Code->text(), "601030110");
  EXPECT_EQ(screen->edt_SaleAmt->Value(), 600000);
  EXPECT_FALSE(screen->bbtRate->isEnabled());

  // Cancel unlocks with the next search.
  press(Qt::Key_F8);
  EXPECT_FALSE(screen->ReceptionConfirmed());
  search("");
  EXPECT_TRUE(screen->bbtRate->isEnabled());
}

// The emptied number takes the fee it priced with it, so nothing stays confirmed.
TEST_F(FeeAndFreeRegistration, NoToTheSameHolderEmptiesTheNumberAndTheFee) {
  search("");
  typeName("김시즌");  // received this season in the demo
  fx.messages.answerNext(true);  // leaving the field asks first
  typeIdNo("8505052");
  typeInto(screen->edtTelNo, "010-8888-5678");
  for (QLineEdit* field : {screen->edtGuestGubun, screen->edtRateGubun, screen->edtPrintGubun}) typeInto(field, "10");
  fx.messages.answerNext(true);   // the fee check's question
  fx.messages.answerNext(false);  // the confirmation's question
  press(Qt::Key_F2);
  int asked = 0;
  for (const auto& box : fx.messages.boxes()) asked += box.text == "신청자명 / 생년월일이 같습니다. 계속 하시겠습니까?";
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(screen->medIDNo->Text(), "");
  EXPECT_EQ(screen->focusWidget(), screen->medIDNo);
  EXPECT_EQ(screen->wlbMenu_Code->text(), "");
  EXPECT_EQ(screen->edt_SaleAmt->Value(), 0);
  EXPECT_TRUE(screen->bbtRate->isEnabled());
  EXPECT_TRUE(screen->bbtAccept->isEnabled());
  EXPECT_FALSE(screen->ReceptionConfirmed());
}

TEST_F(FeeAndFreeRegistration, AFoundReceptionIsNeitherConfirmedNorRegisteredAgain) {
  search("김시즌");  // paid: ticket 6126000001
  ASSERT_EQ(screen->rgrGrid->rowCount(), 1);
  EXPECT_TRUE(screen->ReceptionShownFromGrid());
  fx.messages.clear();
  press(Qt::Key_F2);
  ASSERT_EQ(fx.messages.boxes().size(), 1);
  EXPECT_EQ(fx.messages.lastText(), "시즌권 발급이 완료되어 수정할수 없습니다.");
  EXPECT_FALSE(screen->ReceptionConfirmed());
  click(screen->bbtipgum1);
  EXPECT_EQ(fx.messages.lastText(), "입금이 완료된 상태입니다. 확인하세요.");

  // A found reception without a ticket is stored as well.
  addReception("2026", "00007", "박미발권", "8801012", "1");
  fx.exec("UPDATE KG220MS SET SEASON_TICKET_NO = NULL WHERE ACCEPT_NO = '00007'");
  press(Qt::Key_F8);
  search("박미발권");
  click(screen->bbtipgum1);
  EXPECT_EQ(fx.messages.lastText(), "조회된 접수건은 다시 등록할 수 없습니다. 신규 접수하십시오.");
  EXPECT_EQ(rows("KG220MS", "SEASON_YEAR = '2026'"), 2);
  EXPECT_EQ(rows("KG210MS"), 0);
}

// The clerk registers a free ticket from start to end: applicant, codes from the pickers, a
// photo, the fee check, the confirmation and "무료등록".
TEST_F(FeeAndFreeRegistration, FreeRegistrationWritesReceptionBuyerAndPaymentInOneGo) {
  writeFile("ZELU_K.ini", "[CONFIG]\nCAP_MEMBER_NO=7000000001\n");
  const QByteArray jpeg = jpegOf(Qt::darkGreen);
  const QString photo = writeFile("holder.jpg", jpeg);
  search("");
  enterApplicant("박무료", "8807071", "010-4444-5555");
  typeInto(screen->edtEmail, "free@example.com");
  pick(screen->sbtGuestGubun, "30");  // member kind 30 fills the free-ticket defaults
  EXPECT_EQ(screen->edtGuestGubun11->text(), "92");
  EXPECT_EQ(screen->edtRateGubun->text(), "10");
  EXPECT_EQ(screen->edtPrintGubun->text(), "10");
  pick(screen->sbtSaleGubun, "20");
  EXPECT_EQ(screen->wlbSaleName->text(), "2차 할인");
  loadPhoto(photo);
  click(screen->bbtRate);
  EXPECT_EQ(screen->wlbMenu_Code->text(), "301020110");
  EXPECT_EQ(screen->edt_SaleAmt->Value(), 0);
  EXPECT_TRUE(screen->bbtipgum1->isVisibleTo(screen.get()));
  EXPECT_FALSE(screen->bbtipgum->isVisibleTo(screen.get()));
  press(Qt::Key_F2);
  EXPECT_FALSE(screen->bbtRate->isEnabled());
  const QString shot = qEnvironmentVariable("ZELU_KGI150_FEE_SCREENSHOT");
  if (!shot.isEmpty()) {
    EXPECT_TRUE(screen->grab().save(shot));
  }

  // A database error keeps nothing and leaves the entry on the screen: the buyer row's key
  // is taken already.
  fx.exec("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES ('6026000001', '선점')");
  fx.messages.clear();
  click(screen->bbtipgum1);
  ASSERT_EQ(fx.messages.boxes().size(), 2);
  EXPECT_EQ(fx.messages.boxes()[0].text, "시즌권 판매 금액이 0원입니다. 계속 하시겠습니까?");
  EXPECT_EQ(fx.messages.boxes()[1].kind, zelu::MessageService::Kind::Error);
  EXPECT_EQ(rows("KG220MS", "APPLICANT_NAME = '박무료'"), 0);
  EXPECT_EQ(rows("KG210MS"), 0);
  EXPECT_EQ(screen->edtAcceptName->text(), "박무료");

  fx.exec("DELETE FROM BA040MS WHERE MEMBER_NO = '6026000001'");
  fx.messages.clear();
  click(screen->bbtipgum1);
  EXPECT_EQ(fx.messages.lastText(), "정상적으로 처리 하였습니다.");
  EXPECT_EQ(screen->edtAcceptName->text(), "");  // cancelled: back in search mode
  EXPECT_FALSE(screen->edtAcceptName->isEnabled());

  zelu::db::SqlQuery q(fx.db());
  q.run("SELECT K.*, FN_ZA010MS_04(K.ID_NO) AS ID_TEXT, FN_ZA010MS_04(K.EMAIL) AS EMAIL_TEXT FROM KG220MS K "
        "WHERE APPLICANT_NAME = '박무료'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.str("ACCEPT_NO"), "00002");
  EXPECT_EQ(q.str("USE_YN"), "Y");
  EXPECT_EQ(q.str("SEASON_TICKET_NO"), "6026000001");  // member kind 30: series 60
  EXPECT_EQ(q.str("ID_TEXT"), "8807071");
  EXPECT_EQ(q.str("EMAIL_TEXT"), "free@example.com");
  EXPECT_EQ(q.str("MEM_GUBUN"), "30");
  EXPECT_EQ(q.str("FREE_GUBUN"), "92");
  EXPECT_EQ(q.str("CHASU"), "20");
  EXPECT_EQ(q.str("TO_DATE"), "20270331");
  EXPECT_EQ(q.str("ACCEPT_DATE"), "20261214");
  EXPECT_EQ(q.int64("SEASON_TICKET_AMT"), 0);
  EXPECT_EQ(q.bytes("PICTURE"), jpeg);  // the JPEG file as it was loaded
  EXPECT_FALSE(q.next());

  q.run("SELECT B.*, FN_ZA010MS_04(B.ID_NO) AS ID_TEXT FROM BA040MS B WHERE MEMBER_NO = '6026000001'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.str("MEMBER_NAME"), "박무료");
  EXPECT_EQ(q.str("ID_TEXT"), "880707");
  EXPECT_EQ(q.str("MEMBER_GROUP_CODE"), "60");
  EXPECT_EQ(q.str("GUEST_TYPE"), "207");
  EXPECT_EQ(q.str("USE_DATE_TO"), "20271120");
  EXPECT_EQ(q.str("CAP_MEMBER_NO"), "7000000001");

  q.run("SELECT * FROM KG210MS");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.str("ACCEPT_NO"), "00002");
  EXPECT_EQ(q.str("ORG_ACCEPT_NO"), "00002");
  EXPECT_EQ(q.str("PAY_CODE"), "000");
  EXPECT_EQ(q.int64("PAY_SEQ"), 0);
  EXPECT_EQ(q.str("SALE_YN"), "Y");
  EXPECT_EQ(q.str("SEASON_TICKET_NO"), "6026000001");
  for (const char* amount : {"UNIT_AMT", "SALE_AMT", "IPGUM_AMT", "CHANGE_FEE", "IPGUM_TOT"})
    EXPECT_EQ(q.int64(amount), 0) << amount;
  EXPECT_EQ(q.str("CONFIRM_DATE"), "20261214");
  EXPECT_EQ(q.str("APPLICANT_NAME"), "박무료");
  EXPECT_EQ(q.str("I_EMP_NO"), "DEMO01");
  EXPECT_FALSE(q.next());
  for (const char* pos : {"IA010MS", "IA020MS", "IA035MS"}) EXPECT_EQ(rows(pos), 0) << pos;
  EXPECT_EQ(rows("IA030MS"), demoCards);
}

TEST_F(FeeAndFreeRegistration, FreeRegistrationIsCancelledForAFeeOrANo) {
  // A price row for the free member kind: the fee check finds 10,000 won.
  fx.exec("INSERT INTO KM010MS (UPJANG_CODE, SEASON_YEAR, MENU_CODE, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, MENU_ITEM4, "
          "MENU_ITEM5, MENU_ITEM6, UNIT_AMT, SALE_AMT) VALUES ('5057', '2026', '301030110', '30', '10', '30', '1', "
          "'1', '0', 10000, 10000)");
  for (const bool priced : {true, false}) {
    search("");
    enterApplicant("박무료", "8807071", "010-4444-5555");
    pick(screen->sbtGuestGubun, priced ? "30" : "90");
    click(screen->bbtRate);
    EXPECT_EQ(screen->edt_SaleAmt->Value(), priced ? 10000 : 0);
    fx.messages.clear();
    if (!priced) fx.messages.answerNext(false);
    click(screen->bbtipgum1);
    // A fee asks nothing; the question answered No ends the same way.
    EXPECT_EQ(fx.messages.boxes().size(), priced ? 1 : 2);
    EXPECT_EQ(fx.messages.lastText(), "무료 등록을 취소하였습니다.");
    EXPECT_EQ(screen->edtAcceptName->text(), "");
    EXPECT_EQ(rows("KG220MS", "APPLICANT_NAME = '박무료'"), 0);
    EXPECT_EQ(rows("BA040MS", "MEMBER_NAME = '박무료'"), 0);
  }
}

TEST_F(FeeAndFreeRegistration, ABitmapPhotoIsShownFittedAndStoredAsJpegOfQualityNinety) {
  QImage bitmap(300, 400, QImage::Format_RGB32);
  bitmap.fill(Qt::darkBlue);
  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(bitmap.save(&buffer, "BMP"));
  const QString photo = writeFile("holder.bmp", bmp);
  search("");
  enterApplicant("최비트", "9203041", "010-7777-8888");
  pick(screen->sbtGuestGubun, "90");
  loadPhoto(photo);
  EXPECT_EQ(screen->image2->pixmap().size(), QSize(124, 165));  // wider than the box is high
  click(screen->bbtRate);
  click(screen->bbtipgum1);
  EXPECT_EQ(fx.messages.lastText(), "정상적으로 처리 하였습니다.");
  EXPECT_EQ(fx.scalar("SELECT SEASON_TICKET_NO FROM KG220MS WHERE APPLICANT_NAME = '최비트'"), "6126000002");
  zelu::db::SqlQuery q(fx.db());
  q.run("SELECT PICTURE FROM KG220MS WHERE APPLICANT_NAME = '최비트'");
  ASSERT_TRUE(q.next());
  const QByteArray stored = q.bytes("PICTURE");
  EXPECT_TRUE(stored.startsWith("\xFF\xD8"));
  EXPECT_EQ(firstQuantValue(stored), 3);
  EXPECT_EQ(QImage::fromData(stored, "JPEG").size(), QSize(300, 400));
}

}  // namespace
