// The dispatch lists driven as the desk drives them: plain equalities (an empty field finds
// nothing), the earlier ledger's ticket range with both ends, the joined address, the readable
// telephone and address of an earlier reception stored protected, and the report request each
// screen sends after its search; both backends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "platform/core/appclock.h"
#include "seasonticket/desk/earlierledger/dispatchlists.h"
#include "shell/screenfactory.h"
#include "shell/zzc000.h"
#include "tests/platform/reportviewer/reportstub.h"
#include "tests/seasonticket/common/seasonfixture.h"
#include "tests/seasonticket/desk/listrows.h"

// The screens of the folder under test (screens.cpp of each test folder).
void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

class DispatchLists : public ::testing::TestWithParam<TestBackend> {
 protected:
  DispatchLists() : fx(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));  // season 2025
    ZELU_REQUIRE_DB(fx.testDb());
    ASSERT_TRUE(stub.ready()) << stub.error().toStdString();
    ASSERT_TRUE(stub.writeSettings(AppPath));
    RegisterScreensUnderTest();
    for (const char* sql : {
             "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('K0031', '10', '시즌권'), ('K0009', '20', '택배'), "
             "('K0011', '1', '성인')",
             "INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, APPLICANT_NAME, SEASON_TICKET_NO, RATE_GUBUN, "
             "ACCEPT_GUBUN, ZIP_CODE, TEL_NO, ID_NO, ADDRESS1, ADDRESS2) VALUES "
             "('2025', '00001', 'Y', '나택배', '6125000002', '10', '20', '25440', FN_ZA010MS_03('010-1234-5678'), "
             "FN_ZA010MS_03('8001011234567'), FN_ZA010MS_10('강원도 평창군'), FN_ZA010MS_10(' 대관령면')), "
             "('2025', '00002', 'Y', '가택배', '6125000001', '10', '20', NULL, NULL, NULL, NULL, NULL), "
             "('2025', '00003', 'C', '다취소', '6125000003', '10', '20', NULL, NULL, NULL, NULL, NULL), "
             "('2025', '00004', 'Y', '라현장', '6125000004', '10', '10', NULL, NULL, NULL, NULL, NULL)",
             // The earlier ledger: one stored protected, one readable; one at 100,000 (not listed).
             "INSERT INTO KG020MS (SEASON_YEAR, SEQ_NO, ACCEPT_NO, ACCEPT_DATE, APPLICANT_NAME, SEASON_TICKET_NO, "
             "RATE_GUBUN, ACCEPT_GUBUN, SEASON_TICKET_AMT, TEL_NO, ADDRESS1, ADDRESS2, ID_NO) VALUES "
             "('2011', '1', '00001', '20101101', '김이전', '6011000010', '1', '20', 300000, "
             "FN_ZA010MS_03('010-2222-3333'), FN_ZA010MS_10('서울시'), FN_ZA010MS_10(' 중구'), FN_ZA010MS_03('7001011234567')), "
             "('2011', '2', '00002', '20101102', '박이전', '6011000020', '1', '20', 200000, '02-555-6666', "
             "'부산시', ' 해운대구', NULL), "
             "('2011', '3', '00003', '20101103', '최저가', '6011000015', '1', '20', 100000, NULL, NULL, NULL, NULL)",
         })
      fx.exec(QString::fromUtf8(sql));
  }

  TDispatchList* open(const char* program) {
    screen.reset(static_cast<TDispatchList*>(ScreenFactory::createProgram(program)));
    screen->resize(1024, 700);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    return screen.get();
  }
  QStringList rows(const QStringList& fields) const { return zelu::test::ListRows(screen->cdsQuery, fields); }
  // Searches and waits for the report request that follows every search.
  void search() {
    fx.messages.clear();
    QSignalSpy done(screen->Rdviewer401, &zelu::report::TRdviewer40::reportFinished);
    screen->bbtSearch->click();
    ASSERT_TRUE(done.wait(10000));
  }

  zelu::test::SeasonDataModule fx;
  zelu::test::ReportStub stub;
  std::unique_ptr<TDispatchList> screen;
};

TEST_P(DispatchLists, CurrentLedgerListsTheKindAndMethodInUse) {
  open("KGS071");
  EXPECT_EQ(screen->edtYEAR->text(), "2011");  // the earlier ledger's last season
  screen->edtYEAR->setText("2025");
  screen->edtGUBUN->setText("20");
  search();  // no ticket kind: nothing, plain equality
  EXPECT_EQ(fx.messages.lastText(), "검색된 결과가 없습니다.");
  EXPECT_EQ(screen->cdsQuery.rowCount(), 0);

  screen->edtRate->setText("10");
  search();
  EXPECT_EQ(rows({"SEASON_TICKET_NO", "APPLICANT_NAME", "RATE_NAME", "ACCEPT_NAME", "TEL_NO", "ID_NO", "ADDRESS3"}),
            (QStringList{"6125000001|가택배|시즌권|택배|||",
                         "6125000002|나택배|시즌권|택배|010-1234-5678|8001011234567|강원도 평창군 대관령면"}));
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
  EXPECT_TRUE(screen->edtYEAR->hasFocus());
  // Every search asks for the season's report, here in the second server's form.
  ASSERT_EQ(stub.requests().size(), 2);
  EXPECT_EQ(stub.requests().last().options, "/rp [2025]");
  EXPECT_TRUE(stub.requests().last().path.contains("PDA자료.mrd")) << stub.requests().last().path.toStdString();
  EXPECT_TRUE(screen->Rdviewer401->isHidden());
}

TEST_P(DispatchLists, ThisSeasonsListStartsOnTheCurrentSeasonAndAsksTheMixedForm) {
  open("KGS271");
  EXPECT_EQ(screen->edtYEAR->text(), "2025");  // March 2026 still belongs to the 2025 season
  screen->edtRate->setText("10");
  screen->edtGUBUN->setText("20");
  search();
  EXPECT_EQ(screen->cdsQuery.rowCount(), 2);
  EXPECT_EQ(stub.requests().last().options, "/rp [2025]");
}

TEST_P(DispatchLists, EarlierLedgerNeedsBothEndsOfTheTicketRange) {
  open("KGS072");
  EXPECT_FALSE(screen->rgrGrid->isVisible());
  EXPECT_TRUE(screen->RealDBGrid1->isVisible());
  screen->edtGUBUN1->setText("1");
  screen->edtGUBUN->setText("20");
  screen->edtTicket_B->setText("6011000010");
  search();  // no end of the range: nothing
  EXPECT_EQ(screen->cdsQuery.rowCount(), 0);
  screen->edtTicket_E->setText("6011000020");
  search();
  // Both ends included, 100,000 not above the limit; the protected telephone and address
  // read plain, like the readable ones.
  EXPECT_EQ(rows({"SEASON_TICKET_NO", "APPLICANT_NAME", "TEL_NO", "ADDRESS1", "ID_NO", "RATE_NAME"}),
            (QStringList{"6011000010|김이전|010-2222-3333|서울시|7001011234567|성인",
                         "6011000020|박이전|02-555-6666|부산시||성인"}));
  EXPECT_EQ(stub.requests().last().options, "/rp [2011]");
  EXPECT_TRUE(stub.requests().last().path.contains("/report/영업회계관리/PDA자료.mrd"));
}

TEST_P(DispatchLists, EnterSkipsToTheMethodWhichNamesItselfAndSearches) {
  open("KGS071");
  screen->edtYEAR->setText("2025");
  screen->edtRate->setText("10");
  screen->edtYEAR->setFocus();
  QTest::keyClick(screen->edtYEAR, Qt::Key_Return);
  EXPECT_TRUE(screen->edtGUBUN->hasFocus());
  screen->edtGUBUN->setText("20");
  QSignalSpy done(screen->Rdviewer401, &zelu::report::TRdviewer40::reportFinished);
  QTest::keyClick(screen->edtGUBUN, Qt::Key_Return);
  ASSERT_TRUE(done.wait(10000));
  EXPECT_EQ(screen->wlbNAME->text(), "택배");
  EXPECT_EQ(screen->cdsQuery.rowCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, DispatchLists, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
