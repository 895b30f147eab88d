// The season of the business date beside another: the desk sells only its own season, numbered
// by its own year, while bills of one day are shared with the other season's numbering.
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

// The fee menu of the record's codes in its season, priced 1,000.
void storeMenuAtThousand(DbConnection& db, const ReceptionRecord& r) {
  const QString menuCode = "S" + r.memGubun;
  zelu::db::SqlQuery(db).run("DELETE FROM KM010MS WHERE UPJANG_CODE = '5057' AND SEASON_YEAR = :S AND MENU_CODE = :M",
                             {{"S", r.seasonYear}, {"M", menuCode}});
  zelu::db::SqlQuery(db).run(
      "INSERT INTO KM010MS (UPJANG_CODE, SEASON_YEAR, MENU_CODE, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, MENU_ITEM4, "
      "MENU_ITEM5, MENU_ITEM6, UNIT_AMT, SALE_AMT) VALUES ('5057', :S, :M, :K, :R, :C, :D, '1', '0', 1000, 1000)",
      {{"S", r.seasonYear}, {"M", menuCode}, {"K", r.memGubun}, {"R", r.rateGubun}, {"C", r.chasu}, {"D", r.daeso}});
}

// Sold at 1,000 in cash from that menu; stored first unless the caller stored it already (desks
// selling at once share one menu row).
void priceAtThousand(DbConnection& db, seasondeposit::DepositInput& in, bool menuStored = false) {
  if (!menuStored) storeMenuAtThousand(db, in.reception);
  in.item.menuCode = "S" + in.reception.memGubun;
  in.reception.unitAmt = in.reception.saleAmt = in.asked = in.cashTotal = 1000;
}

// A registration paid in cash: its number reserved first, as the desk does before the payment.
seasonticket::ReceptionNumbers payReceptionInCash(DbConnection& db, const QString& season, const QString& name,
                                                  const QString& memberKind, bool menuStored = false) {
  seasondeposit::DepositInput in;
  in.reception = record(season, name, memberKind);
  priceAtThousand(db, in, menuStored);
  in.salesMethod = "10";
  in.acceptNo = seasonticket::ReserveAcceptNo(db, season, in.reception.acceptDate);
  const seasondeposit::DepositResult saved = seasondeposit::SaveDeposit(db, in);
  if (!saved.saved)
    throw zelu::db::DbError(saved.messages.isEmpty() ? QStringLiteral("not saved") : saved.messages[0].text);
  return saved.numbers;
}

class SecondSeason : public registrationsave::SaveTest {};

// The desk sells the season of the business date only: the season held is numbered by its own
// year, and another season, free or paid, is refused with nothing stored.
TEST_P(SecondSeason, AnotherSeasonThanTheBusinessDatesIsRefused) {
  ZELU_REQUIRE_DB(*tdb);
  struct Case {
    const char* what;
    QDate today;
    const char *held, *other;
  };
  const Case cases[] = {
      {"the previous season in winter", QDate(2026, 12, 14), "2026", "2025"},
      {"the next season in spring", QDate(2026, 4, 1), "2025", "2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tdb = std::make_unique<TestDatabase>(GetParam());
    zelu::test::AddReceptionCodeLists(tdb->db());
    zelu::AppClock::set(QDateTime(c.today, QTime(10, 0)));
    const QString held = QString::fromLatin1(c.held), other = QString::fromLatin1(c.other);
    const QString heldYy = held.right(2);
    QStringList tickets;
    tickets << SaveFreeRegistration(tdb->db(), record(held, "무료60", "30")).ticketNo;
    tickets << payReceptionInCash(tdb->db(), held, "유료61", "90").ticketNo;
    EXPECT_EQ(tickets, (QStringList{"60" + heldYy + "000001", "61" + heldYy + "000001"}));
    EXPECT_THROW(SaveFreeRegistration(tdb->db(), record(other, "무료다른", "30")), zelu::db::ProcRefusal);
    try {
      payReceptionInCash(tdb->db(), other, "유료다른", "10");
      ADD_FAILURE() << "another season sold";
    } catch (const zelu::db::DbError& e) {
      EXPECT_TRUE(e.message().contains(QStringLiteral("시즌년도"))) << e.message().toStdString();
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220MS WHERE SEASON_YEAR = '" + other + "'"), "0");
    const QString nextYear = QString::number(held.toInt() + 1);
    EXPECT_EQ(scalar("SELECT MIN(TO_DATE) || '/' || MAX(TO_DATE) FROM KG220MS"), nextYear + "0331/" + nextYear + "0331");
  }
}

// Money is booked today whatever day the reception is dated: a number reserved on another day
// may be a bill of today that the other season's numbering gave (the fee of the earlier season's
// cancellation), and is refused before anything is stored.
TEST_P(SecondSeason, ANumberReservedOnAnotherDayNeverJoinsAnotherSeasonsBill) {
  ZELU_REQUIRE_DB(*tdb);
  zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
  // The earlier season's fee taken today under the number its own season reserved.
  const QString feeBill = seasonticket::ReserveAcceptNo(tdb->db(), "2025", "20261214");
  zelu::db::SqlQuery(tdb->db()).run("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN) "
                                    "VALUES ('20261214', '5057', '01', :B, 1, 'Y')",
                                    {{"B", feeBill}});
  seasondeposit::DepositInput in;
  in.reception = record("2026", "앞날", "90");
  in.reception.acceptDate = "20261212";
  priceAtThousand(tdb->db(), in);
  in.salesMethod = "10";
  in.acceptNo = seasonticket::ReserveAcceptNo(tdb->db(), "2026", in.reception.acceptDate);
  ASSERT_EQ(in.acceptNo, feeBill);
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

// Eight desks on their own connections sell the season at once, free and paid, in both
// series: none is refused and no ticket or bill number is shared. Several writers at once need
// the shared server.
class SecondSeasonDesks : public SecondSeason {};

TEST_P(SecondSeasonDesks, EightDesksSellingAtOnceNeverShareANumber) {
  ZELU_REQUIRE_DB(*tdb);
  // The clock's season is 2026. Pairs of desks alternate the series; the
  // last four take the money in cash, the first four register free tickets.
  for (const char* kind : {"30", "90"}) storeMenuAtThousand(tdb->db(), record("2026", "메뉴", kind));
  saveAtOnce(8, 25, [](DbConnection& db, int desk, int i) {
    const QString season = QStringLiteral("2026");
    const QString kind = (desk / 2) % 2 ? QStringLiteral("90") : QStringLiteral("30");
    const QString name = QStringLiteral("데스크%1-%2").arg(desk).arg(i);
    if (desk >= 4) payReceptionInCash(db, season, name, kind, /*menuStored=*/true);
    else SaveFreeRegistration(db, record(season, name, kind));
  });
  EXPECT_EQ(scalar("SELECT COUNT(*) || '/' || COUNT(DISTINCT SEASON_TICKET_NO) FROM KG220MS"), "200/200");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM BA040MS"), "200");
  EXPECT_EQ(scalar("SELECT COUNT(DISTINCT ACCEPT_NO) || '/' || MIN(SEASON_TICKET_NO) || '/' || MAX(SEASON_TICKET_NO) "
                   "FROM KG220MS WHERE SEASON_YEAR = '2026'"),
            "200/6026000001/6126000100");
  EXPECT_EQ(scalar("SELECT COUNT(DISTINCT BILL_NO) FROM IA020MS WHERE SALE_DATE = '20261214'"), "100");
}

INSTANTIATE_TEST_SUITE_P(SharedServer, SecondSeasonDesks, ::testing::Values(TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
