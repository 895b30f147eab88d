// Two seasons sold side by side: early sales of the next season, or a late one of the
// previous, beside the season of the program's clock.
#include <gtest/gtest.h>

#include <QScopeGuard>

#include "platform/core/appclock.h"
#include "platform/db/storedproc.h"
#include "seasonticket/money/deposit.h"
#include "seasonticket/registration/kgi150_free.h"
#include "seasonticket/registration/kgi160_procs.h"
#include "tests/seasonticket/registration/savefixture.h"

using namespace kgi150;
using registrationsave::Record;
using zelu::db::DbConnection;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;

namespace {

// Received today: a reception is never dated after the business date.
ReceptionRecord record(const QString& season, const QString& name, const QString& memberKind) {
  ReceptionRecord r = Record(name, memberKind, season);
  r.acceptDate = zelu::AppClock::today().toString(QStringLiteral("yyyyMMdd"));
  return r;
}

// Sold at 1,000 in cash: the fee menu of the record's codes in its season, priced so.
void priceAtThousand(DbConnection& db, seasondeposit::DepositInput& in) {
  const ReceptionRecord& r = in.reception;
  in.item.menuCode = "S" + r.memGubun;
  zelu::db::SqlQuery(db).run("DELETE FROM KM010MS WHERE UPJANG_CODE = '5057' AND SEASON_YEAR = :S AND MENU_CODE = :M",
                             {{"S", r.seasonYear}, {"M", in.item.menuCode}});
  zelu::db::SqlQuery(db).run(
      "INSERT INTO KM010MS (UPJANG_CODE, SEASON_YEAR, MENU_CODE, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, MENU_ITEM4, "
      "UNIT_AMT, SALE_AMT) VALUES ('5057', :S, :M, :K, :R, :C, :D, 1000, 1000)",
      {{"S", r.seasonYear}, {"M", in.item.menuCode}, {"K", r.memGubun}, {"R", r.rateGubun}, {"C", r.chasu},
       {"D", r.daeso}});
  in.reception.unitAmt = in.reception.saleAmt = in.asked = in.cashTotal = 1000;
}

// A registration paid in cash: its number reserved first, as the desk does before the payment.
seasonticket::ReceptionNumbers payReceptionInCash(DbConnection& db, const QString& season, const QString& name,
                                         const QString& memberKind) {
  seasondeposit::DepositInput in;
  in.reception = record(season, name, memberKind);
  priceAtThousand(db, in);
  in.salesMethod = "10";
  in.acceptNo = seasonticket::ReserveAcceptNo(db, season, in.reception.acceptDate);
  const seasondeposit::DepositResult saved = seasondeposit::SaveDeposit(db, in);
  if (!saved.saved)
    throw zelu::db::DbError(saved.messages.isEmpty() ? QStringLiteral("not saved") : saved.messages[0].text);
  return saved.numbers;
}

class SecondSeason : public registrationsave::SaveTest {};

// The season of the clock holds tickets of both series; a desk then sells the other season,
// free and paid. Its numbers are its own season's, and its tickets end after its own season.
TEST_P(SecondSeason, AnotherSeasonIsNumberedByItsOwnYear) {
  ZELU_REQUIRE_DB(*tdb);
  struct Case {
    const char* what;
    QDate today;
    const char *held, *sold;
  };
  const Case cases[] = {
      {"the previous season sold in winter", QDate(2026, 12, 14), "2026", "2025"},
      {"the next season sold in spring", QDate(2026, 4, 1), "2025", "2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tdb = std::make_unique<TestDatabase>(GetParam());
    zelu::AppClock::set(QDateTime(c.today, QTime(10, 0)));
    const QString held = QString::fromLatin1(c.held), sold = QString::fromLatin1(c.sold);
    const QString heldYy = held.right(2), soldYy = sold.right(2);
    for (int i = 0; i < 2; ++i) {
      SaveFreeRegistration(tdb->db(), record(held, QStringLiteral("보유60-%1").arg(i), "30"));
      payReceptionInCash(tdb->db(), held, QStringLiteral("보유61-%1").arg(i), "90");
    }

    QStringList tickets;
    try {
      tickets << SaveFreeRegistration(tdb->db(), record(sold, "무료60", "30")).ticketNo;
      tickets << payReceptionInCash(tdb->db(), sold, "유료60", "10").ticketNo;
      tickets << payReceptionInCash(tdb->db(), sold, "유료61", "90").ticketNo;
      tickets << SaveFreeRegistration(tdb->db(), record(sold, "무료61", "64")).ticketNo;
    } catch (const zelu::db::DbError& e) {
      ADD_FAILURE() << e.message().toStdString();
    }
    EXPECT_EQ(tickets, (QStringList{"60" + soldYy + "000001", "60" + soldYy + "000002", "61" + soldYy + "000001",
                                    "61" + soldYy + "000002"}));
    // The season already selling goes on with its own series.
    EXPECT_EQ(SaveFreeRegistration(tdb->db(), record(held, "보유다음", "30")).ticketNo, "60" + heldYy + "000003");

    const QString soldFilter = QStringLiteral("SEASON_YEAR = '%1'").arg(sold);
    EXPECT_EQ(scalar("SELECT COUNT(*) || '/' || COUNT(DISTINCT SEASON_TICKET_NO) FROM KG220MS"), "9/9");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220MS WHERE " + soldFilter), "4");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM BA040MS B JOIN KG220MS K ON K.SEASON_TICKET_NO = B.MEMBER_NO "
                     "WHERE K." + soldFilter),
              "4");
    const QString nextYear = QString::number(sold.toInt() + 1);
    EXPECT_EQ(scalar("SELECT MIN(TO_DATE) || '/' || MAX(TO_DATE) FROM KG220MS WHERE " + soldFilter),
              nextYear + "0331/" + nextYear + "0331");
    EXPECT_EQ(scalar("SELECT MIN(B.USE_DATE_TO) || '/' || MAX(B.USE_DATE_TO) FROM BA040MS B JOIN KG220MS K "
                     "ON K.SEASON_TICKET_NO = B.MEMBER_NO WHERE K." + soldFilter),
              nextYear + "1120/" + nextYear + "1120");
    // The paid ones of both seasons are bills of one place and day: none shares a number.
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT BILL_NO) FROM IA020MS WHERE SALE_DATE = '" + c.today.toString("yyyyMMdd") + "'"),
              "4");
  }
}

// Money is booked today whatever day the reception is dated: a number reserved on another day
// may be another season's bill of today, and is refused before anything is stored.
TEST_P(SecondSeason, ANumberReservedOnAnotherDayNeverJoinsAnotherSeasonsBill) {
  ZELU_REQUIRE_DB(*tdb);
  zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
  payReceptionInCash(tdb->db(), "2026", "오늘", "30");
  seasondeposit::DepositInput in;
  in.reception = record("2025", "앞날", "30");
  in.reception.acceptDate = "20261212";
  priceAtThousand(tdb->db(), in);
  in.salesMethod = "10";
  in.acceptNo = seasonticket::ReserveAcceptNo(tdb->db(), "2025", in.reception.acceptDate);
  const QString rows = "SELECT (SELECT COUNT(*) FROM IA010MS) || '/' || (SELECT COUNT(*) FROM IA020MS) || '/' || "
                       "(SELECT COUNT(*) FROM KG220MS)";
  const QString before = scalar(rows);
  const seasondeposit::DepositResult saved = seasondeposit::SaveDeposit(tdb->db(), in);
  EXPECT_FALSE(saved.saved);
  ASSERT_FALSE(saved.messages.isEmpty());
  EXPECT_TRUE(saved.messages[0].text.contains("영수증번호 00001은(는) 오늘 이미 다른 영수증에 쓰였습니다."))
      << saved.messages[0].text.toStdString();
  EXPECT_EQ(scalar(rows), before);
}

// The supervisors' identification change reaches the buyer's guest account as well.
TEST_P(SecondSeason, IdentificationChangeUpdatesTheBuyerRow) {
  ZELU_REQUIRE_DB(*tdb);
  const ReceptionNumbers changed = SaveFreeRegistration(tdb->db(), record("2026", "변경", "30"));
  const ReceptionNumbers other = SaveFreeRegistration(tdb->db(), record("2026", "그대로", "30"));
  zelu::db::ProcParams params;
  params.setValue("ASEASON_YEAR", "2026");
  params.setValue("AACCEPT_NO", changed.acceptNo);
  params.setValue("AID_NO", "9001022");
  params.setValue("AU_EMP_NO", "47265531");
  params.setValue("AU_IP", "10.9.9.9");
  // The right is the session's login.
  const QString savedEmpNo = LoginEmpNo;
  LoginEmpNo = "47265531";
  const auto restore = qScopeGuard([&] { LoginEmpNo = savedEmpNo; });
  {
    zelu::db::DbTransaction tx(tdb->db());
    PR_KGI160_01(tdb->db(), params);
    tx.commit();
  }
  ASSERT_TRUE(params.value("AERROR_MSG").isEmpty()) << params.value("AERROR_MSG").toStdString();
  const auto buyer = [&](const QString& ticketNo) {
    return scalar("SELECT FN_ZA010MS_04(ID_NO) || '/' || U_IP FROM BA040MS WHERE MEMBER_NO = '" + ticketNo + "'");
  };
  EXPECT_EQ(scalar("SELECT FN_ZA010MS_04(ID_NO) FROM KG220MS WHERE ACCEPT_NO = '" + changed.acceptNo + "'"), "9001022");
  EXPECT_EQ(buyer(changed.ticketNo), "900102/10.9.9.9");
  EXPECT_EQ(buyer(other.ticketNo), "880707/10.1.2.3");
}

INSTANTIATE_TEST_SUITE_P(Backends, SecondSeason, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

// Eight desks on their own connections sell two seasons at once, free and paid, in both
// series: none is refused and no ticket or bill number is shared. Several writers at once need
// the shared server.
class SecondSeasonDesks : public SecondSeason {};

TEST_P(SecondSeasonDesks, EightDesksSellingTwoSeasonsNeverShareANumber) {
  ZELU_REQUIRE_DB(*tdb);
  // The clock's season is 2026. Desks alternate the season; pairs of them the series; the
  // last four take the money in cash, the first four register free tickets.
  saveAtOnce(8, 25, [](DbConnection& db, int desk, int i) {
    const QString season = desk % 2 ? QStringLiteral("2025") : QStringLiteral("2026");
    const QString kind = (desk / 2) % 2 ? QStringLiteral("90") : QStringLiteral("30");
    const QString name = QStringLiteral("데스크%1-%2").arg(desk).arg(i);
    if (desk >= 4) payReceptionInCash(db, season, name, kind);
    else SaveFreeRegistration(db, record(season, name, kind));
  });
  EXPECT_EQ(scalar("SELECT COUNT(*) || '/' || COUNT(DISTINCT SEASON_TICKET_NO) FROM KG220MS"), "200/200");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM BA040MS"), "200");
  for (const char* season : {"2025", "2026"}) {
    const QString yy = QString::fromLatin1(season).right(2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT ACCEPT_NO) || '/' || MIN(SEASON_TICKET_NO) || '/' || "
                                    "MAX(SEASON_TICKET_NO) FROM KG220MS WHERE SEASON_YEAR = '%1'")
                         .arg(season)),
              "100/60" + yy + "000001/61" + yy + "000050")
        << season;
  }
  EXPECT_EQ(scalar("SELECT COUNT(DISTINCT BILL_NO) FROM IA020MS WHERE SALE_DATE = '20261214'"), "100");
}

INSTANTIATE_TEST_SUITE_P(SharedServer, SecondSeasonDesks, ::testing::Values(TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
