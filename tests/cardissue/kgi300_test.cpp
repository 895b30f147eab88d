// The reception amount correction driven as the office drives it, on both backends (today
// 14 December 2026, season 2026).
#include <gtest/gtest.h>

#include "cardissue/kgi300.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "seasonticket/reception/receptionstate.h"
#include "shell/closedday.h"
#include "tests/cardissue/cardfixture.h"

using zelu::test::TestBackend;

namespace {

class AmountCorrection : public zelu::test::CardScreenTest<TfrmKGI300> {
 protected:
  void SetUp() override {
    CardScreenTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // Reception 00031: its sale in state "Y" (two payments) and the negative copy of a
    // cancel in state "N"; the same number in the season before.
    for (const auto& [season, useYn, amount] :
         {std::tuple{"2026", "Y", 480000}, {"2026", "N", -480000}, {"2025", "Y", 300000}})
      fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, APPLICANT_NAME, SEASON_SALE_AMT) "
              "VALUES (:S, '00031', :U, :N, :A)",
              {{"S", season}, {"U", useYn}, {"N", QString("양도") + season}, {"A", amount}});
    line("2026", "Y", "120", 1, 280000);
    line("2026", "Y", "110", 1, 200000);
    line("2026", "N", "110", 1, -480000);
    line("2025", "Y", "110", 1, 300000);
  }
  void line(const char* season, const char* saleYn, const char* payCode, int seq, qint64 amount) {
    fx.exec("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, APPLICANT_NAME, SALE_AMT, "
            "IPGUM_AMT, CHANGE_FEE, IPGUM_TOT) VALUES (:S, '00031', :Y, :P, :Q, '양도인', :A, :A, 0, :A)",
            {{"S", season}, {"Y", saleYn}, {"P", payCode}, {"Q", seq}, {"A", amount}});
  }
  void search() {
    screen->edt_AcceptNo->setText("00031");
    screen->bbtSearch->click();
  }
  QString joined(const QString& sql) {
    zelu::db::SqlQuery q(fx.db());
    q.run(sql);
    QStringList out;
    while (q.next()) out << q.str(0);
    return out.join(',');
  }
  QString masters() {
    return joined("SELECT SEASON_YEAR || USE_YN || ':' || SEASON_SALE_AMT || ':' || COALESCE(U_EMP_NO, '-') "
                  "FROM KG220MS ORDER BY SEASON_YEAR, USE_YN");
  }
  QString lines() {
    return joined("SELECT SEASON_YEAR || SALE_YN || PAY_CODE || ':' || SALE_AMT || '/' || IPGUM_AMT || '/' || "
                  "CHANGE_FEE || '/' || IPGUM_TOT FROM KG210MS ORDER BY SEASON_YEAR, SALE_YN, PAY_CODE");
  }
};

TEST_P(AmountCorrection, TheNameFollowsFiveCharacterNumbersAndTheSearchListsTheSeasonsLines) {
  open("KGI300");
  EXPECT_EQ(screen->medYear->Text(), "2026");
  EXPECT_FALSE(screen->medYear->isEnabled());
  screen->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "접수번호가 선택되지 않았습니다.");
  // Only a number of exactly 5 characters looks the name up.
  screen->edt_AcceptNo->setText("0003");
  EXPECT_EQ(screen->lbl_AcceptName->text(), "");
  screen->edt_AcceptNo->setText("00031");
  EXPECT_EQ(screen->lbl_AcceptName->text(), "양도2026");
  screen->edt_AcceptNo->setText("000319");
  EXPECT_EQ(screen->lbl_AcceptName->text(), "양도2026");
  screen->edt_AcceptNo->setText("00099");
  EXPECT_EQ(screen->lbl_AcceptName->text(), "");

  search();
  EXPECT_EQ(rows(screen->rgrGrid, {0, 1, 2, 3, 4, 5, 6, 7, 8}),
            (QStringList{"00031|N|양도인|110|1|-480000|-480000|0|-480000", "00031|Y|양도인|110|1|200000|200000|0|200000",
                         "00031|Y|양도인|120|1|280000|280000|0|280000"}));
  EXPECT_FALSE(screen->edt_AcceptNo->isEnabled());
}

TEST_P(AmountCorrection, SaveWritesEveryLineAndEachMasterIsWhatItsLinesSay) {
  open("KGI300");
  search();
  // Nothing changed: refused.
  screen->bbtSave->click();
  EXPECT_EQ(fx.messages.lastText(), "변경된 데이타가 존재하지 않습니다.");
  const QString before = lines() + masters();

  TypeCell(screen->rgrGrid, 0, 5, "-450000");
  TypeCell(screen->rgrGrid, 1, 6, "190000");
  TypeCell(screen->rgrGrid, 2, 5, "250000");
  TypeCell(screen->rgrGrid, 2, 7, "5000");
  // No writes nothing.
  fx.messages.answerNext(false);
  screen->bbtSave->click();
  EXPECT_EQ(fx.messages.lastText(), "저장 하시겠습니까?");
  EXPECT_EQ(lines() + masters(), before);

  screen->bbtSave->click();
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  EXPECT_EQ(screen->Message(), "자료를 저장했습니다.");
  // Each line gets its own amounts (lines of one state share PAY_SEQ 1), 입금합계 stays as
  // stored, the other season is untouched.
  EXPECT_EQ(lines().toStdString(), "2025Y110:300000/300000/0/300000,2026N110:-450000/-480000/0/-480000,"
                                   "2026Y110:200000/190000/0/200000,2026Y120:250000/280000/5000/280000");
  // Each master row is what its lines now say: 2026Y was the sum of its lines (280,000 card +
  // 200,000 cash = 480,000), so with the card line at 250,000 it is 250,000 + 200,000 =
  // 450,000; 2026N has the one line -450,000.
  EXPECT_EQ(masters().toStdString(), "2025Y:300000:-,2026N:-450000:DEMO01,2026Y:450000:DEMO01");
  EXPECT_EQ(screen->rgrGrid->cell(2, 8), "280000");

  // Only the cash line edited: 200,000 -> 210,000, the card line 250,000 stays; the sale is
  // 250,000 + 210,000 = 460,000.
  screen->bbtCancel->click();
  search();
  TypeCell(screen->rgrGrid, 1, 5, "210000");
  screen->bbtSave->click();
  EXPECT_EQ(screen->Message(), "자료를 저장했습니다.");
  EXPECT_EQ(masters().toStdString(), "2025Y:300000:-,2026N:-450000:DEMO01,2026Y:460000:DEMO01");

  // Lines that each repeat the sale amount (the registration's way): the master takes the
  // amount the changed line now carries. Reception 00032: master 300,000 over one line of
  // 300,000 and a second line repeating it -> the master was not their sum (600,000).
  fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, APPLICANT_NAME, SEASON_SALE_AMT) "
          "VALUES ('2026', '00032', 'Y', '반복', 300000)");
  fx.exec("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, APPLICANT_NAME, SALE_AMT, "
          "IPGUM_AMT, CHANGE_FEE, IPGUM_TOT) VALUES ('2026', '00032', 'Y', '110', 1, '반복', 300000, 300000, 0, 300000), "
          "('2026', '00032', 'Y', '120', 2, '반복', 300000, 0, 0, 0)");
  screen->bbtCancel->click();
  screen->edt_AcceptNo->setText("00032");
  screen->bbtSearch->click();
  TypeCell(screen->rgrGrid, 0, 5, "290000");
  TypeCell(screen->rgrGrid, 1, 5, "290000");
  screen->bbtSave->click();
  EXPECT_EQ(joined("SELECT SEASON_SALE_AMT || ':' || U_EMP_NO FROM KG220MS WHERE ACCEPT_NO = '00032'"), "290000:DEMO01");
  EXPECT_EQ(joined("SELECT SEASON_YEAR || USE_YN || ':' || SEASON_SALE_AMT FROM KG220MS WHERE ACCEPT_NO = '00031' "
                   "ORDER BY SEASON_YEAR, USE_YN"),
            "2025Y:300000,2026N:-450000,2026Y:460000");
}

// Called by name, as another program would: only a line of the season the screen works in (the
// business date's, 2026) is corrected. The same reception number's line of 2025 is refused with
// nothing written; a call naming no season corrects this season's line.
TEST_P(AmountCorrection, ByNameOnlyTheBusinessDatesSeasonIsCorrected) {
  const auto call = [&](const QString& season, qint64 amount) -> QString {
    zelu::db::ProcParams p;
    for (const auto& [name, value] : {std::pair<const char*, QString>{"SEASON_YEAR", season},
                                      {"ACCEPT_NO", "00031"},
                                      {"SALE_YN", "Y"},
                                      {"PAY_CODE", "110"},
                                      {"PAY_SEQ", "1"},
                                      {"SALE_AMT", QString::number(amount)},
                                      {"IPGUM_AMT", QString::number(amount)},
                                      {"CHANGE_FEE", "0"}})
      p.setValue(QString::fromLatin1(name), value);
    try {
      zelu::db::DbTransaction tx(fx.db());
      zelu::db::WriterRegistry::find(QStringLiteral("SaveReceptionAmounts"))(fx.db(), p);
      tx.commit();
    } catch (const zelu::db::DbError& e) {
      return e.message();
    }
    return {};
  };
  const QString before = lines() + masters();
  EXPECT_TRUE(call("2025", 290000).contains("2025"));
  EXPECT_EQ(lines() + masters(), before);
  EXPECT_EQ(call("", 210000).toStdString(), "");
  EXPECT_EQ(lines().toStdString(), "2025Y110:300000/300000/0/300000,2026N110:-480000/-480000/0/-480000,"
                                   "2026Y110:210000/210000/0/200000,2026Y120:280000/280000/0/280000");
}

TEST_P(AmountCorrection, AFailingUpdateRollsTheScreensUpdatesBack) {
  open("KGI300");
  search();
  TypeCell(screen->rgrGrid, 2, 5, "1");
  const QString before = lines() + masters();
  // The line update fails after the master update of the first row has run.
  fx.exec("ALTER TABLE KG210MS RENAME COLUMN CHANGE_FEE TO CHANGE_FEE_OLD");
  screen->bbtSave->click();
  fx.exec("ALTER TABLE KG210MS RENAME COLUMN CHANGE_FEE_OLD TO CHANGE_FEE");
  EXPECT_EQ(fx.messages.boxes().last().kind, zelu::MessageService::Kind::Error);
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  EXPECT_EQ(lines() + masters(), before);
  EXPECT_NE(screen->Message(), "자료를 저장했습니다.");
}

// Another desk corrected, transferred or cancelled the reception after the search: the save
// writes every searched line back, so it is refused after the rollback, never "saved", and
// that desk's rows stay as it left them.
TEST_P(AmountCorrection, ASaveFromAnOlderSearchIsRefusedAndWritesNothing) {
  const struct {
    const char* label;
    QStringList otherDesk;
  } cases[] = {
      {"corrected", {"UPDATE KG210MS SET SALE_AMT = 470000, CHANGE_FEE = 10000 WHERE SEASON_YEAR = '2026' "
                     "AND SALE_YN = 'Y' AND PAY_CODE = '120'"}},
      // A transfer or a cancellation closes the reception's live lines and row.
      {"transferred or cancelled",
       {"UPDATE KG210MS SET SALE_YN = 'C', CANCEL_DATE = '20261214' WHERE SEASON_YEAR = '2026' AND SALE_YN = 'Y'",
        "UPDATE KG220MS SET USE_YN = 'C', CANCEL_DATE = '20261214' WHERE SEASON_YEAR = '2026' AND USE_YN = 'Y'"}},
  };
  open("KGI300");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    if (screen->bbtCancel->isEnabled()) screen->bbtCancel->click();
    search();
    ASSERT_EQ(screen->rgrGrid->rowCount(), 3);
    TypeCell(screen->rgrGrid, 1, 6, "190000");
    zelu::db::DbConnection& other = fx.testDb().db();
    {
      zelu::db::DbTransaction tx(other);
      for (const QString& sql : c.otherDesk) zelu::db::SqlQuery(other).run(sql);
      tx.commit();
    }
    const QString after = lines() + masters();
    fx.messages.clear();
    screen->bbtSave->click();
    EXPECT_EQ(fx.messages.lastText(), zelu::db::kChangedSinceRead);
    EXPECT_EQ(fx.messages.boxes().last().kind, zelu::MessageService::Kind::Error);
    EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
    EXPECT_NE(screen->Message(), "자료를 저장했습니다.");
    EXPECT_EQ(lines() + masters(), after);
  }
}

// A live line holds money received: none of its amounts goes below 0. The reversal copy keeps
// its negative amounts (the first test corrects one).
TEST_P(AmountCorrection, ALiveLineTakesNoNegativeAmount) {
  const struct {
    int row, column;
    const char* title;
  } cases[] = {{1, 6, "입금금액"}, {2, 5, "판매금액"}, {2, 7, "명의개서료"}};
  open("KGI300");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    if (screen->bbtCancel->isEnabled()) screen->bbtCancel->click();
    search();
    ASSERT_EQ(screen->rgrGrid->cell(c.row, 1), "Y");
    TypeCell(screen->rgrGrid, c.row, c.column, "-5000");
    const QString before = lines() + masters();
    fx.messages.clear();
    screen->bbtSave->click();
    EXPECT_TRUE(fx.messages.lastText().contains(c.title)) << fx.messages.lastText().toStdString();
    EXPECT_EQ(fx.messages.boxes().last().kind, zelu::MessageService::Kind::Error);
    EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
    EXPECT_NE(screen->Message(), "자료를 저장했습니다.");
    EXPECT_EQ(lines() + masters(), before);
  }
}

// A reception suspended, cancelled or transferred before the search has no amounts to correct,
// and a line booked on a closed day keeps the figures its closing read: the save is refused
// after the rollback, names why, and writes nothing.
TEST_P(AmountCorrection, OnlyALiveReceptionOnOpenDaysIsCorrected) {
  const struct {
    const char* label;
    const char* state;  // the 2026 reception's live rows turn this state
    const char* closedDay;
    QString refusal;
  } cases[] = {
      {"suspended", "L", "", receptionstate::kMsgSuspended},
      {"cancelled", "C", "", receptionstate::kMsgCancelled},
      {"transferred", "T", "", receptionstate::kMsgTransferred},
      {"closed day", "Y", "20261213", kClosedDayText},
  };
  fx.exec("UPDATE KG210MS SET ACCEPT_DATE = '20261213'");
  open("KGI300");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fx.exec("UPDATE KG220MS SET USE_YN = :S WHERE SEASON_YEAR = '2026' AND USE_YN <> 'N'", {{"S", c.state}});
    fx.exec("UPDATE KG210MS SET SALE_YN = :S WHERE SEASON_YEAR = '2026' AND SALE_YN <> 'N'", {{"S", c.state}});
    zelu::test::CloseOnly(fx.db(), c.closedDay);
    if (screen->bbtCancel->isEnabled()) screen->bbtCancel->click();
    search();
    ASSERT_EQ(screen->rgrGrid->rowCount(), 3);
    TypeCell(screen->rgrGrid, 1, 6, "190000");
    const QString before = lines() + masters();
    fx.messages.clear();
    screen->bbtSave->click();
    EXPECT_TRUE(fx.messages.lastText().contains(c.refusal)) << fx.messages.lastText().toStdString();
    EXPECT_EQ(fx.messages.boxes().last().kind, zelu::MessageService::Kind::Error);
    EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
    EXPECT_NE(screen->Message(), "자료를 저장했습니다.");
    EXPECT_EQ(lines() + masters(), before);
  }
  // Live again on an open day: the correction is saved.
  fx.exec("UPDATE KG220MS SET USE_YN = 'Y' WHERE SEASON_YEAR = '2026' AND USE_YN <> 'N'");
  fx.exec("UPDATE KG210MS SET SALE_YN = 'Y' WHERE SEASON_YEAR = '2026' AND SALE_YN <> 'N'");
  zelu::test::CloseOnly(fx.db(), {});
  screen->bbtCancel->click();
  search();
  TypeCell(screen->rgrGrid, 1, 6, "190000");
  screen->bbtSave->click();
  EXPECT_EQ(screen->Message(), "자료를 저장했습니다.");
}

INSTANTIATE_TEST_SUITE_P(Backends, AmountCorrection, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
