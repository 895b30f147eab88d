// Member help benchmark: KGH031's search for "%" over 10,000 resort members (with their
// contracts) and 10,000 other members whose contact data is kept on 20,000 receptions of the
// earlier ledger, every personal value protected:
//   MemberHelp     the list's statement loaded into its dataset (every listed number read in
//                  clear in one batch for the order, the mask made from it), its first
//                  screenful read as shown, and the contact data of one chosen other member;
//   BareMemberHelp the bare read of the same member and contract rows, every value;
//   Former         the statement as it was before, reading every personal value and the
//                  receptions' contact data in clear in the statement, read to its last value.
// On SQLite and, when ZELU_TEST_PG names a server, PostgreSQL; the ratios follow.
#include <benchmark/benchmark.h>

#include "bench/backenddatabase.h"
#include "platform/db/connection.h"
#include "platform/db/sqlfunctions.h"
#include "platform/db/sqlquery.h"
#include "platform/grid/dataset.h"
#include "seasonticket/lookups/kgh031.h"

namespace {

using zelu::db::Backend;

const int kMembers = bench::size(10000, 500);  // of each set
const QByteArray kKey(32, '\x5c');
const QString kToday = QStringLiteral("20261214");

// Numbers whose first seven digits (the mask) differ, in no order of the member numbers.
QString idOf(int i) { return QString::number(1000000 + (i * 7919) % 9000000) + QStringLiteral("123456"); }
QString number(const char* prefix, int i) { return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')); }

void fill(zelu::db::DbConnection& db) {
  zelu::db::SqlQuery contract(db), resort(db), other(db), reception(db);
  contract.prepare(QStringLiteral("INSERT INTO AA010MS (APPLICATION_NO, USE_DATE_TO, CANCEL_DATE) VALUES (:A, '20341231', '')"));
  resort.prepare(QStringLiteral(
      "INSERT INTO BA020MS (MEMBER_NO, MEMBER_NAME, APPLICATION_NO, GUEST_TYPE, ID_NO, MOBILE_TEL, E_MAIL, HOME_POST, "
      "HOME_ADDRESS1, HOME_ADDRESS2) VALUES (:M, '리조트회원', :A, '010', FN_ZA010MS_03(:I), "
      "FN_ZA010MS_03('010-2345-6789'), FN_ZA010MS_03('m@example.com'), '25440', FN_ZA010MS_03('강원도 평창군'), "
      "FN_ZA010MS_03('101동'))"));
  other.prepare(QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, GUEST_TYPE, ID_NO, USE_DATE_TO) "
                               "VALUES (:M, '사이버회원', '211', FN_ZA010MS_03(:I), '20341231')"));
  reception.prepare(QStringLiteral(
      "INSERT INTO KG020MS (SEASON_YEAR, SEQ_NO, ACCEPT_NO, ID_NO, EMAIL, TEL_NO, ZIP_CODE, ADDRESS1, ADDRESS2) "
      "VALUES (:S, '1', :A, FN_ZA010MS_03(:I), FN_ZA010MS_03('a@example.com'), FN_ZA010MS_03('010-9999-0000'), "
      "'56001', FN_ZA010MS_03('전라북도 젤루군'), FN_ZA010MS_03('리조트로 1'))"));
  for (int i = 0; i < kMembers; ++i) {
    contract.bind(QStringLiteral("A"), number("A", i));
    contract.execOrThrow();
    resort.bind(QStringLiteral("M"), number("20", i));
    resort.bind(QStringLiteral("A"), number("A", i));
    resort.bind(QStringLiteral("I"), idOf(2 * i));
    resort.execOrThrow();
    other.bind(QStringLiteral("M"), number("11", i));
    other.bind(QStringLiteral("I"), idOf(2 * i + 1));
    other.execOrThrow();
    for (const char* season : {"2010", "2011"}) {
      reception.bind(QStringLiteral("S"), QString::fromLatin1(season));
      reception.bind(QStringLiteral("A"), QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')));
      reception.bind(QStringLiteral("I"), idOf(2 * i + 1));
      reception.execOrThrow();
    }
  }
}

struct Members {
  bench::BackendDatabase base;
  Members(Backend backend) : base(backend, [](zelu::db::SqlQuery& q) { fill(q.connection()); }, kKey) {
    base.vacuumOnce();
  }
};
bench::Kept<Members> members;

zelu::db::DbConnection* database(Backend backend) {
  Members& m = members.get(backend);
  return m.base.available ? m.base.db.get() : nullptr;
}

void MemberHelp(benchmark::State& state, Backend backend) {
  zelu::db::DbConnection* db = database(backend);
  if (!db) return state.SkipWithError("no PostgreSQL server (ZELU_TEST_PG)");
  zelu::db::SqlQuery q(*db);
  zelu::grid::Dataset ds;
  TfrmKGH031::SetUpList(ds, [db](const QStringList& stored) { return zelu::db::personal::clearTexts(*db, stored); });
  for (auto _ : state) {
    q.prepare(TfrmKGH031::SearchSql());
    q.bind(QStringLiteral("MEMBER_NO"), QStringLiteral("%"));
    q.bind(QStringLiteral("TODAY"), kToday);
    ds.open(q);
    if (ds.rowCount() != 2 * kMembers) state.SkipWithError("wrong row count");
    // The first screenful as the grid shows it, then a member chosen.
    qsizetype shown = 0;
    for (int r = 0; r < 40; ++r)
      for (int f = 0; f < 6; ++f) shown += ds.displayText(r, f).size();
    int chosen = 0;
    while (chosen < ds.rowCount() - 1 && ds.text(chosen, QStringLiteral("OTHER_MEMBER")) != QLatin1String("Y")) ++chosen;
    const QStringList contact = TfrmKGH031::ContactOf(*db, ds, chosen);
    if (!ds.text(0, QStringLiteral("ID_NO")).endsWith(QLatin1String("******")) || contact.value(4).isEmpty())
      state.SkipWithError("not read in clear");
    benchmark::DoNotOptimize(shown);
  }
}

void BareMemberHelp(benchmark::State& state, Backend backend) {
  zelu::db::DbConnection* db = database(backend);
  if (!db) return state.SkipWithError("no PostgreSQL server (ZELU_TEST_PG)");
  zelu::db::SqlQuery q(*db);
  for (auto _ : state) {
    q.prepare(QStringLiteral("SELECT A.*, C.USE_DATE_TO, C.CANCEL_DATE FROM BA020MS A "
                             "JOIN AA010MS C ON C.APPLICATION_NO = A.APPLICATION_NO"));
    qint64 rows = bench::readAllValues(q);
    q.prepare(QStringLiteral("SELECT * FROM BB010MS"));
    rows += bench::readAllValues(q);
    if (rows != 2 * kMembers) state.SkipWithError("wrong row count");
  }
}

// The statement as it was: every personal value read in clear in the statement, another
// member's number four more times for its receptions' contact data, ordered by the mask.
void Former(benchmark::State& state, Backend backend) {
  zelu::db::DbConnection* db = database(backend);
  if (!db) return state.SkipWithError("no PostgreSQL server (ZELU_TEST_PG)");
  const auto contact = [](const char* expr) {
    return QStringLiteral("(SELECT MAX(%1) FROM KG020MS K WHERE K.ID_NO_BIX = ZELU_BLIND_INDEX(FN_ZA010MS_04(A.ID_NO)))")
        .arg(QString::fromLatin1(expr));
  };
  const QString masked = QStringLiteral(
      "SUBSTR(FN_ZA010MS_04(A.ID_NO), 1, 6) || '-' || SUBSTR(FN_ZA010MS_04(A.ID_NO), 7, 1) || '******'");
  const QString sql = QStringLiteral(R"(
    SELECT * FROM (SELECT A.MEMBER_NO, A.MEMBER_NAME, %1 AS ID_NO, A.GUEST_TYPE, C.CANCEL_DATE,
                          FN_ZA010MS_04(A.E_MAIL) AS E_MAIL, FN_ZA010MS_04(A.MOBILE_TEL) AS M_TEL, A.HOME_POST,
                          FN_ZA010MS_04(A.HOME_ADDRESS1) AS ADDRESS1, FN_ZA010MS_04(A.HOME_ADDRESS2) AS ADDRESS2
                     FROM BA020MS A JOIN AA010MS C ON C.APPLICATION_NO = A.APPLICATION_NO
                    WHERE (A.MEMBER_NO LIKE :MEMBER_NO OR A.MEMBER_NAME LIKE :MEMBER_NO) AND C.USE_DATE_TO >= :TODAY
                   UNION ALL
                   SELECT A.MEMBER_NO, A.MEMBER_NAME, %1 AS ID_NO, A.GUEST_TYPE, A.CANCEL_DATE, %2, %3, %4, %5, %6
                     FROM BB010MS A
                    WHERE (A.MEMBER_NO LIKE :MEMBER_NO OR A.MEMBER_NAME LIKE :MEMBER_NO) AND A.USE_DATE_TO >= :TODAY
                      AND SUBSTR(A.MEMBER_NO, 1, 2) <> '00') M
     ORDER BY ID_NO)")
                          .arg(masked, contact("FN_ZA010MS_04(K.EMAIL)"), contact("FN_ZA010MS_04(K.TEL_NO)"),
                               contact("K.ZIP_CODE"), contact("FN_ZA010MS_04(K.ADDRESS1)"),
                               contact("FN_ZA010MS_04(K.ADDRESS2)"));
  zelu::db::SqlQuery q(*db);
  for (auto _ : state) {
    q.prepare(sql);
    q.bind(QStringLiteral("MEMBER_NO"), QStringLiteral("%"));
    q.bind(QStringLiteral("TODAY"), kToday);
    if (bench::readAllValues(q) != 2 * kMembers) state.SkipWithError("wrong row count");
  }
}

}  // namespace

int main(int argc, char** argv) {
  bench::KeptUntilEndOfMain keptUntilEnd;
  benchmark::Initialize(&argc, argv);
  for (auto* b : bench::RegisterOverBackends({{"MemberHelp", MemberHelp}, {"BareMemberHelp", BareMemberHelp},
                                              {"Former", Former}}))
    b->Unit(benchmark::kMillisecond);
  bench::BackendRatioReporter ratios({{"MemberHelp", "BareMemberHelp", "MemberHelp / BareMemberHelp"},
                                      {"Former", "BareMemberHelp", "Former / BareMemberHelp"}});
  benchmark::RunSpecifiedBenchmarks(&ratios);
  benchmark::Shutdown();
  return 0;
}
