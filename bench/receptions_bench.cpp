// Reception screen benchmark of the earlier ledger on a season of 30,000 receptions (15,000
// deposits of two), 20,000 club members and 20,000 purchase rows behind the view BB020VE:
//   Search     KGI030's statement for a deposit period holding 2,000 receptions (the deposit
//              balance per row) loaded into the grid's dataset and its first screenful read as
//              shown, the personal fields in clear, the club and the view's count looked up, against
//              the bare read of the same reception and deposit rows;
//   Duplicate  the count of a season's receptions of one identification number, as on leaving
//              the number field, against the bare read of the season's stored numbers.
// Both on SQLite and, when ZELU_TEST_PG names a server, PostgreSQL, where the argument
// "upgraded:1" runs them again over the same rows written in the iterated protected form of
// before the cheaper one and brought up by the upgrade (SQLite has only ever had one form);
// the ratios follow.
#include <benchmark/benchmark.h>

#include "bench/backenddatabase.h"
#include "platform/db/connection.h"
#include "platform/db/sqlfunctions.h"
#include "platform/db/sqlquery.h"
#include "platform/grid/dataset.h"
#include "seasonticket/desk/earlierledger/kgi030.h"

namespace {

using zelu::db::Backend;

const int kDeposits = bench::size(15000, 600);
const int kPeriodDeposits = bench::size(1000, 100);  // two receptions each: 2,000 in the period
const int kMembers = bench::size(20000, 500);
// Identification numbers repeat after this many: reception 7 shares its number with one later.
const int kIds = bench::size(25000, 1000);
const QByteArray kKey(32, '\x5c');

QString idOf(int i) { return QStringLiteral("80%1").arg(i % kIds, 11, 10, QLatin1Char('0')); }

struct Season {
  bench::BackendDatabase base;
  zelu::db::DbConnection* db;
  bool available;

  Season(Backend backend, bench::RowForm form)
      : base(backend, [](zelu::db::SqlQuery& q) { fill(q.connection()); }, kKey, form),
        db(base.db.get()),
        available(base.available) {}

  static void fill(zelu::db::DbConnection& db) {
    zelu::db::SqlQuery deposit(db), reception(db), member(db), purchase(db);
    deposit.prepare(QStringLiteral("INSERT INTO KG010MS (SEASON_YEAR, SEQ_NO, IPGUM_DATE, IPGUM_NAME, IPGUM_AMT, CANCEL_AMT) "
                                   "VALUES ('2011', :S, :D, '입금자', 600000, 0)"));
    reception.prepare(QStringLiteral(
        "INSERT INTO KG020MS (SEASON_YEAR, SEQ_NO, ACCEPT_NO, ACCEPT_DATE, APPLICANT_NAME, SEX, ID_NO, TEL_NO, EMAIL, "
        "ZIP_CODE, ADDRESS1, ADDRESS2, DAESO_GUBUN, ACCEPT_GUBUN, ISSUE_GUBUN, RATE_GUBUN, SEASON_TICKET_AMT, "
        "SEASON_TICKET_NO, I_EMP_NO) VALUES ('2011', :S, :A, :D, '신청자', '1', FN_ZA010MS_03(:I), "
        "FN_ZA010MS_03('010-1234-5678'), FN_ZA010MS_03('a@example.com'), '232952', FN_ZA010MS_10('강원도 평창군'), "
        "FN_ZA010MS_10('올림픽로 715'), '1', '11', '1', '1', 300000, :T, 'BENCH')"));
    member.prepare(QStringLiteral("INSERT INTO TMEMMEM (M_NAME, M_JUMIN, M_JOB) VALUES ('회원', :I, '동호회')"));
    purchase.prepare(QStringLiteral("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, YEAR_CHASU, ID_NO) "
                                    "VALUES ('2010', :A, 'Y', '2', FN_ZA010MS_03(:I))"));
    int acceptNo = 0;
    for (int d = 1; d <= kDeposits; ++d) {
      const QString date = d <= kPeriodDeposits ? QStringLiteral("20111205") : QStringLiteral("20111120");
      deposit.bind(QStringLiteral("S"), QString::number(d));
      deposit.bind(QStringLiteral("D"), date);
      deposit.execOrThrow();
      for (int k = 0; k < 2; ++k) {
        ++acceptNo;
        reception.bind(QStringLiteral("S"), QString::number(d));
        reception.bind(QStringLiteral("A"), QStringLiteral("%1").arg(acceptNo, 5, 10, QLatin1Char('0')));
        reception.bind(QStringLiteral("D"), date);
        reception.bind(QStringLiteral("I"), idOf(acceptNo));
        reception.bind(QStringLiteral("T"), QStringLiteral("6111%1").arg(acceptNo, 6, 10, QLatin1Char('0')));
        reception.execOrThrow();
      }
    }
    for (int m = 1; m <= kMembers; ++m) {
      member.bind(QStringLiteral("I"), idOf(m * 3));
      member.execOrThrow();
      purchase.bind(QStringLiteral("A"), QStringLiteral("%1").arg(m, 5, 10, QLatin1Char('0')));
      purchase.bind(QStringLiteral("I"), idOf(m * 2));
      purchase.execOrThrow();
    }
  }
};

// By the benchmarks' argument: 0 rows of the current form, 1 rows upgraded.
bench::Kept<Season> seasons[2];

Season* season(Backend backend) {
  Season& s = seasons[static_cast<int>(bench::rowFormNow)].get(backend, bench::rowFormNow);
  s.base.vacuumOnce();  // as the server's autovacuum soon would after the fill
  return s.available ? &s : nullptr;
}

void Search(benchmark::State& state, Backend backend) {
  Season* s = season(backend);
  if (!s) return state.SkipWithError("no PostgreSQL server (ZELU_TEST_PG)");
  zelu::db::SqlQuery q(*s->db);
  zelu::grid::Dataset ds;
  ds.setProtection({{QStringLiteral("ID_NO"), QStringLiteral("TEL_NO"), QStringLiteral("EMAIL"), QStringLiteral("ADDRESS1"),
                     QStringLiteral("ADDRESS2")},
                    {},
                    [s](const QStringList& stored) { return zelu::db::personal::clearTexts(*s->db, stored); }});
  ds.setLookup(TReceptionLedgerForm::ClubAndYears([s]() -> zelu::db::DbConnection& { return *s->db; }));
  for (auto _ : state) {
    q.prepare(TReceptionLedgerForm::SearchSql(true));
    q.bind(QStringLiteral("CRLF"), QStringLiteral("\r\n"));
    q.bind(QStringLiteral("LF"), QStringLiteral("\n"));
    q.bind(QStringLiteral("IPGUM_DATE_FROM"), QStringLiteral("20111201"));
    q.bind(QStringLiteral("IPGUM_DATE_TO"), QStringLiteral("20111231"));
    q.bind(QStringLiteral("IPGUM_NO"), QString());
    ds.open(q);
    if (ds.rowCount() != 2 * kPeriodDeposits) state.SkipWithError("wrong row count");
    // The first screenful as the grid shows it.
    qsizetype shown = 0;
    for (int r = 0; r < 40; ++r)
      for (int f = 0; f < ds.fieldCount(); ++f) shown += ds.displayText(r, f).size();
    if (!ds.text(0, QStringLiteral("ID_NO")).startsWith(QLatin1String("80"))) state.SkipWithError("not read in clear");
    benchmark::DoNotOptimize(shown);
  }
}

void BareSearch(benchmark::State& state, Backend backend) {
  Season* s = season(backend);
  if (!s) return state.SkipWithError("no PostgreSQL server (ZELU_TEST_PG)");
  zelu::db::SqlQuery q(*s->db);
  for (auto _ : state) {
    q.prepare(QStringLiteral("SELECT A.*, D.IPGUM_AMT, D.CANCEL_AMT FROM KG020MS A JOIN KG010MS D "
                             "ON D.SEASON_YEAR = A.SEASON_YEAR AND D.SEQ_NO = A.SEQ_NO "
                             "WHERE D.IPGUM_DATE BETWEEN :F AND :T ORDER BY A.ACCEPT_NO"));
    q.bind(QStringLiteral("F"), QStringLiteral("20111201"));
    q.bind(QStringLiteral("T"), QStringLiteral("20111231"));
    if (bench::readAllValues(q) != 2 * kPeriodDeposits) state.SkipWithError("wrong row count");
  }
}

void Duplicate(benchmark::State& state, Backend backend) {
  Season* s = season(backend);
  if (!s) return state.SkipWithError("no PostgreSQL server (ZELU_TEST_PG)");
  for (auto _ : state)
    if (TReceptionLedgerForm::CountReceptionsOfId(*s->db, QStringLiteral("2011"), idOf(7)) != 2)
      state.SkipWithError("wrong count");
}

void BareDuplicate(benchmark::State& state, Backend backend) {
  Season* s = season(backend);
  if (!s) return state.SkipWithError("no PostgreSQL server (ZELU_TEST_PG)");
  zelu::db::SqlQuery q(*s->db);
  for (auto _ : state) {
    q.prepare(QStringLiteral("SELECT ID_NO FROM KG020MS WHERE SEASON_YEAR = :Y"));
    q.bind(QStringLiteral("Y"), QStringLiteral("2011"));
    if (bench::readAllValues(q) != 2 * kDeposits) state.SkipWithError("wrong row count");
  }
}

}  // namespace

int main(int argc, char** argv) {
  bench::KeptUntilEndOfMain keptUntilEnd;
  benchmark::Initialize(&argc, argv);
  for (auto* b : bench::RegisterOverBackends({{"Search", Search}, {"BareSearch", BareSearch}, {"Duplicate", Duplicate},
                                              {"BareDuplicate", BareDuplicate}}))
    b->Unit(benchmark::kMillisecond);
  bench::BackendRatioReporter ratios({{"Search", "BareSearch", "Search / BareSearch"},
                                      {"Duplicate", "BareDuplicate", "Duplicate / BareDuplicate"}});
  benchmark::RunSpecifiedBenchmarks(&ratios);
  benchmark::Shutdown();
  return 0;
}
