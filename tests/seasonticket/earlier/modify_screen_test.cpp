// "등록수정" on KGI180 driven as the clerk drives it, on both backends: the change code picked
// or typed, the reception searched and chosen, the button pressed; every box comes after the
// transaction has ended (the message recorder fails the test otherwise).
#include <gtest/gtest.h>

#include "platform/core/cp949.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/reception/changecode.h"
#include "shell/kxh010.h"
#include "tests/seasonticket/earlier/entryfixture.h"
#include "tests/support/panelstate.h"
#include "tests/support/pictures.h"

using earliertest::EntryScreen;
using zelu::test::TestBackend;

namespace {

QByteArray jpeg() { return zelu::test::PictureBytes(QColor(90, 120, 200), "JPEG"); }

class Kgi180Modify : public ::testing::TestWithParam<TestBackend> {
 protected:
  Kgi180Modify() : e(GetParam()) {}
  void SetUp() override {
    e.start();
    ZELU_REQUIRE_DATA_MODULE(e.fx);
    e.open("KGI180");
  }
  // A reception of the shown season (2025, beside the demo's) in state "Y", paid in two lines, with its card.
  void addReception(const QString& internetYn) {
    e.fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, ID_NO, ZIP_CODE, "
              "ADDRESS1, ADDRESS2, CHASU, MEM_GUBUN, RATE_GUBUN, ISSUE_GUBUN, APP_GUBUN, ACCEPT_GUBUN, "
              "SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_NO, YEAR_CHASU, PICTURE, INTERNET_YN, "
              "AFRESERVENO, PRINT_YN, RF_NUMBER) VALUES ('2025', '99907', 'Y', '20251101', '김변경', "
              "FN_ZA010MS_03('8501011234567'), '123456', FN_ZA010MS_10(' '), FN_ZA010MS_10('강원도 평창군'), '20', "
              "'60', '10', '10', '10', '11', 150000, 1, 120000, '6125999907', '1', :P, :I, 'W9', 'Y', 'RF99907')",
              {{"P", jpeg()}, {"I", internetYn}});
    for (const auto& [payCode, seq] : {std::pair{"110", 1}, {"120", 2}})
      e.fx.exec("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, IPGUM_AMT, ACCEPT_DATE) "
                "VALUES ('2025', '99907', 'Y', :C, :S, 60000, '20251101')",
                {{"C", QString::fromLatin1(payCode)}, {"S", seq}});
    e.fx.exec("INSERT INTO BB020MS (RF_NUMBER, MEMBER_NO, SEQ_NO, USE_YN) VALUES ('RF99907', '6125999907', 1, 'Y')");
  }
  void pickCode(const QString& code) {
    zelu::test::onModal([code](QDialog* d) {
      auto* picker = static_cast<TfrmKXH010*>(d);
      for (int r = 0; r < picker->cdsQuery.rowCount(); ++r)
        if (picker->cdsQuery.text(r, 0) == code) picker->cdsQuery.setRecNo(r);
      QTest::keyClick(d, Qt::Key_F10);
    });
    e.screen->sbtSelectGubun->click();
  }
  void press() {
    e.fx.messages.clear();
    e.screen->bbtipgum->click();
    EXPECT_FALSE(e.fx.db().inTransaction());
  }
  QStringList states() {
    QStringList out;
    for (int r = 0; r < e.screen->rgrGrid->rowCount(); ++r)
      out << e.screen->rgrGrid->cell(r, RegistrationFamilyForm::colUseYn) + e.screen->rgrGrid->cell(r, RegistrationFamilyForm::colPayCode);
    return out;
  }

  EntryScreen e;
};

TEST_P(Kgi180Modify, TheClerkClosesAReceptionWithCode70AndANewSearchShowsItsRows) {
  addReception("N");
  pickCode("70");
  EXPECT_EQ(e.screen->edtSelect->text(), "70");
  EXPECT_EQ(e.screen->wlbSelectName->text(), QStringLiteral("양도"));
  e.search(QStringLiteral("김변경"));
  ASSERT_EQ(e.screen->rgrGrid->rowCount(), 2);
  e.screen->rgrGrid->setCurrentCell(0, 0);
  EXPECT_EQ(e.p->medIDNo->Text(), "8501011");  // the screen shows seven digits
  press();
  EXPECT_EQ(e.texts(), QStringList{QStringLiteral("정상적으로 처리 하였습니다.")});
  EXPECT_EQ(states(), (QStringList{"Y110", "Y120"}));  // not refreshed
  e.press(Qt::Key_F8);
  e.screen->edtSelect->setText("70");
  e.search(QStringLiteral("김변경"));
  EXPECT_EQ(states(), (QStringList{"C110", "C120", "N115", "N115"}));
  // The flat fee once for the cancellation, on its first reversing row.
  EXPECT_EQ(e.fx.scalar("SELECT SUM(CHANGE_FEE) FROM KG210MS WHERE ACCEPT_NO = '99907' AND SALE_YN = 'N'"), "20000");
  EXPECT_EQ(e.fx.scalar("SELECT FN_ZA010MS_04(ID_NO) FROM KG220MS WHERE ACCEPT_NO = '99907' AND USE_YN = 'N'"), "8501011234567");
  EXPECT_EQ(e.fx.scalar("SELECT USE_YN || REASON FROM BB020MS WHERE RF_NUMBER = 'RF99907'"), QStringLiteral("N양도"));
  // Pressed again on the closed row: refused before anything is written.
  e.screen->rgrGrid->setCurrentCell(0, 0);
  e.fx.messages.clear();
  e.screen->bbtipgum->click();
  EXPECT_EQ(e.texts(), QStringList{changecode::kMsgAlreadyCancelled});
  EXPECT_EQ(e.fx.scalar("SELECT COUNT(*) FROM KG220MS WHERE ACCEPT_NO = '99907'"), "2");
}

TEST_P(Kgi180Modify, TypedCodesReleaseRefuseAndFailAfterTheTransaction) {
  addReception("Y");
  const auto run = [&](const QString& code) {
    e.press(Qt::Key_F8);
    e.screen->edtSelect->setText(code);
    e.search(QStringLiteral("김변경"));
    ASSERT_GT(e.screen->rgrGrid->rowCount(), 0);
    press();
  };
  // "90": the flag as it was on the screen, "N" stored.
  run("90");
  EXPECT_EQ(e.p->edt_Print_YN->text(), "Y");
  EXPECT_EQ(e.fx.scalar("SELECT PRINT_YN FROM KG220MS WHERE ACCEPT_NO = '99907'"), "N");
  EXPECT_EQ(e.texts(), QStringList{QStringLiteral("정상적으로 처리 하였습니다.")});
  // "30" on an internet reception: its notice and nothing else.
  run("30");
  EXPECT_EQ(e.texts(), QStringList{changecode::kMsgNotOnSite});
  // "15" belongs to another screen.
  run("15");
  EXPECT_EQ(e.texts(), QStringList{changecode::kMsgUnknownCode});
  // A statement failing in the middle of "50": everything rolled back, its text shown.
  if (GetParam() == TestBackend::Postgres) {
    e.fx.exec("CREATE FUNCTION FAIL_LINE() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION '거부된 줄'; END $$ "
              "LANGUAGE plpgsql");
    e.fx.exec("CREATE TRIGGER FAIL_LINE BEFORE INSERT ON KG210MS FOR EACH ROW EXECUTE FUNCTION FAIL_LINE()");
  } else {
    e.fx.exec("CREATE TRIGGER FAIL_LINE BEFORE INSERT ON KG210MS BEGIN SELECT RAISE(ABORT, '거부된 줄'); END");
  }
  run("50");
  ASSERT_EQ(e.texts().size(), 1);
  EXPECT_TRUE(e.texts().first().contains("거부된 줄")) << e.texts().first().toStdString();
  EXPECT_EQ(e.fx.scalar("SELECT COUNT(*) FROM KG220MS WHERE ACCEPT_NO = '99907'"), "1");
  EXPECT_EQ(e.fx.scalar("SELECT USE_YN FROM KG220MS WHERE ACCEPT_NO = '99907'"), "Y");
}

TEST_P(Kgi180Modify, TheOtherScreensCannotReachTheAction) {
  addReception("N");
  for (const char* id : {"KGI170", "KGI190", "KGI200"}) {
    e.open(id);
    EXPECT_TRUE(e.screen->bbtipgum->isHidden()) << id;
    e.screen->bbtipgum->click();
  }
  EXPECT_TRUE(e.fx.messages.boxes().isEmpty());
  EXPECT_EQ(e.fx.scalar("SELECT USE_YN || PRINT_YN FROM KG220MS WHERE ACCEPT_NO = '99907'"), "YY");
}

// A reception whose stored photo is no JPEG, listed after one with a photo: its display
// completes (the photo box says the photo cannot be read), and 등록수정 or a cancellation keeps
// its stored photo and whole identification number instead of writing the previous holder's
// photo and the seven digits shown.
TEST_P(Kgi180Modify, APhotoThatIsNoJpegIsKeptAsStoredWithTheWholeNumber) {
  const QByteArray png = zelu::test::PictureBytes(Qt::yellow, "PNG");
  const auto photoOf = [&](const QString& acceptNo, const QString& useYn) {
    zelu::db::SqlQuery q(e.fx.db());
    q.run("SELECT PICTURE FROM KG220MS WHERE ACCEPT_NO = :A AND USE_YN = :U", {{"A", acceptNo}, {"U", useYn}});
    return q.next() ? q.bytes("PICTURE") : QByteArray();
  };
  const struct {
    QString code, written;  // the row the code writes the photo and number into
  } cases[] = {{"10", "Y"}, {"30", "N"}, {"70", "N"}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code.toStdString());
    const QString name = QStringLiteral("사진") + c.code;
    const QString first = QStringLiteral("9980%1").arg(++n), second = QStringLiteral("9990%1").arg(n);
    for (const auto& [acceptNo, holder, idNo, photo] :
         {std::tuple{first, name, QStringLiteral("8501011234567"), jpeg()},
          {second, name + QStringLiteral("둘"), QStringLiteral("9002022345678"), png}}) {
      e.fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, ID_NO, TEL_NO, "
                "ZIP_CODE, CHASU, MEM_GUBUN, RATE_GUBUN, ISSUE_GUBUN, APP_GUBUN, ACCEPT_GUBUN, SEASON_UNIT_AMT, "
                "SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_NO, YEAR_CHASU, PICTURE, INTERNET_YN) VALUES ('2025', :A, "
                "'Y', '20251101', :N, FN_ZA010MS_03(:I), FN_ZA010MS_03('010-1234-5678'), '123456', '20', '60', "
                "'10', '10', '10', '11', 150000, 1, 120000, :T, '1', :P, 'N')",
                {{"A", acceptNo}, {"N", holder}, {"I", idNo}, {"T", "612" + acceptNo}, {"P", photo}});
      e.fx.exec("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, IPGUM_AMT, ACCEPT_DATE) "
                "VALUES ('2025', :A, 'Y', '110', 1, 120000, '20251101')",
                {{"A", acceptNo}});
    }
    e.press(Qt::Key_F8);
    e.screen->edtSelect->setText(c.code);
    e.search(name);
    ASSERT_EQ(e.screen->rgrGrid->rowCount(), 2);
    e.fx.messages.clear();
    e.screen->rgrGrid->setCurrentCell(1, 0);
    EXPECT_TRUE(e.fx.messages.boxes().isEmpty()) << e.fx.messages.lastText().toStdString();
    EXPECT_EQ(e.p->edt_AcceptNo->text(), second);
    EXPECT_EQ(e.p->mmo_Message->toPlainText(), QStringLiteral("사진 자료를 JPEG 이미지로 읽을 수 없습니다."));
    press();
    EXPECT_EQ(e.texts(), QStringList{QStringLiteral("정상적으로 처리 하였습니다.")});
    EXPECT_EQ(photoOf(second, c.written), png);
    EXPECT_EQ(e.fx.scalar("SELECT FN_ZA010MS_04(ID_NO) FROM KG220MS WHERE ACCEPT_NO = :A AND USE_YN = :U",
                          {{"A", second}, {"U", c.written}}),
              "9002022345678");
    EXPECT_EQ(photoOf(first, "Y"), jpeg());
  }
}

// The entry panel shows the reception it stands on, whatever reception was shown before:
// receptions of other equipment, notes, photos and web numbers, each reached from every other.
TEST_P(Kgi180Modify, AFoundReceptionShowsNothingOfTheRowBefore) {
  addReception("Y");
  for (const char* no : {"99908", "99909"})
    e.fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, ID_NO, CHASU, MEM_GUBUN, "
              "RATE_GUBUN, ISSUE_GUBUN, APP_GUBUN, ACCEPT_GUBUN, SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT, YEAR_CHASU) "
              "SELECT SEASON_YEAR, :NO, USE_YN, '20251102', APPLICANT_NAME, ID_NO, CHASU, MEM_GUBUN, RATE_GUBUN, "
              "ISSUE_GUBUN, APP_GUBUN, ACCEPT_GUBUN, SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT, '2' FROM KG220MS "
              "WHERE ACCEPT_NO = '99907'",
              {{"NO", QString::fromLatin1(no)}});
  for (const char* no : {"99908", "99909"})
    e.fx.exec("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, IPGUM_AMT, ACCEPT_DATE) "
              "VALUES ('2025', :NO, 'Y', '110', 1, 120000, '20251102')",
              {{"NO", QString::fromLatin1(no)}});
  e.fx.exec("UPDATE KG220MS SET EQUIPMENT = '1', REMARKS = '메모', APP_GUBUN = '20' WHERE ACCEPT_NO = '99907'");
  e.fx.exec("UPDATE KG220MS SET EQUIPMENT = '2', ZIP_CODE = '654321', TEL_NO = FN_ZA010MS_03('010-9') WHERE ACCEPT_NO = '99908'");
  e.search(QStringLiteral("김변경"));
  const int rows = e.screen->rgrGrid->rowCount();
  ASSERT_GE(rows, 3);
  EXPECT_EQ(zelu::test::PanelsLeftFromThePreviousRow(e.screen->panEntry, rows,
                                                     [&](int r) { e.screen->rgrGrid->setCurrentCell(r, 0); }),
            "");
}

INSTANTIATE_TEST_SUITE_P(Backends, Kgi180Modify, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
