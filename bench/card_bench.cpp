// Card reconciliation benchmark over a month (1-30 November 2026) of 300,000 own card rows
// (10,000 a day over ten places, 2 % cancellations, card numbers protected through
// FN_ZA010MS_03) and 306,000 network rows: 297,000 matched to own rows, 3,000 approvals the
// resort lacks and 3,000 approvals fully cancelled at the network (a row and its
// cancellation), so 1 % stays unmatched on each side. On SQLite and, when ZELU_TEST_PG names a
// server, on PostgreSQL, each in the same run as its bare baseline read with a bare QSqlQuery:
// - KAI043: the search with its three lists filled into the grids, and PR_KAI043_03 over the
//   period from an unmatched state, against the bare join of both sides on approval date and
//   number; PR_KAI043_03 against its floor: its matches found and written in one statement,
//   then the rest of the period stamped as compared, checked before the timing to write what
//   the comparison writes (the run ends when it does not), and for reference against the bare
//   write of its matches by row id, prepared untimed; at a quarter, half and the whole month
//   with the complexity fit;
// - KAS010: the search by one card number (every card number of the month read in clear) and
//   KAS046: the comparison of both sides per day and place, against the bare read of the same
//   rows (no decryption, no grouping), over the whole month.
// Prints the ratios after the figures.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "bench/runonce.h"
#include "accounting/cards/kai043.h"
#include "accounting/cards/kas010.h"
#include "accounting/cards/kas046.h"
#include "bench/backenddatabase.h"
#include "platform/core/appclock.h"
#include "platform/core/messageservice.h"
#include "platform/db/storedproc.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "shell/screenfactory.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

void RegisterCardsScreens();

namespace {

using namespace zelu::db;

// Run as a check, 500 rows a day: still every place, kind and unmatched row of each day.
const int kRowsPerDay = bench::size(10000, 500);
const int kOwnRows = 30 * kRowsPerDay;
constexpr int kNetworkOnly = 3000;  // approvals the resort lacks; 6,000 more rows cancel each other

const QByteArray& personalKey() {
  static const QByteArray key(32, '\x6b');
  return key;
}

// Row I of the month: a sale, or (I % 50 = 49) the cancellation of sale I - 1 on its bill with
// its own approval number and the sale's as the original. Every 100th row from the 8th on has
// no network row.
const char* const kOwnRowsSql = R"(
INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, PAY_SEQ, AGREE_YN, SALE_AMT, CARD_NO,
                     VALID_THRU, HALBU_MONTH, AGREE_NO, AGREE_DATE, ORG_AGREE_NO, ORG_AGREE_DATE, CARD_COMPANY_CODE,
                     CARD_COMPANY_NAME, NORMAL_AGREE_YN)
WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %1),
R AS (SELECT I, CASE WHEN I % 50 = 49 THEN I - 1 ELSE I END AS S, I % 50 = 49 AS CANCELLED,
             YMD_ADD_DAYS('20261101', I / %2) AS D FROM N)
SELECT D, '60' || CAST(10 + S % 10 AS VARCHAR(2)), '0' || CAST(1 + S % 5 AS VARCHAR(1)), CAST(S AS VARCHAR(10)), 1,
       CASE WHEN CANCELLED THEN 'N' ELSE 'Y' END, 1, CASE WHEN CANCELLED THEN 'N' ELSE 'Y' END,
       CASE WHEN CANCELLED THEN -1000 ELSE 1000 END * (1 + S % 97),
       FN_ZA010MS_03(CAST(9410000000000000 + S AS VARCHAR(16))), '2812', 0,
       CAST(CASE WHEN CANCELLED THEN 50000000 ELSE 10000000 END + I AS VARCHAR(20)), D,
       CASE WHEN CANCELLED THEN CAST(10000000 + S AS VARCHAR(20)) END, CASE WHEN CANCELLED THEN D END,
       '01', '비씨카드', CASE WHEN S % 4 = 0 THEN 'N' ELSE 'Y' END
  FROM R)";

// The network's row of each own row but every 100th from the 8th on, matched as the comparison
// leaves it; a cancellation carries the sale's approval number.
const char* const kMatchedNetworkSql = R"(
INSERT INTO KA040MS (AGREE_DATE, AGREE_NO, CARD_NO, AGREE_AMT, CANCEL_YN, CARD_COMPANY_NAME, CARD_COMPANY_CODE,
                     TID_GUBUN, SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, SALE_AMT, COMPARE_DATE)
SELECT AGREE_DATE, COALESCE(ORG_AGREE_NO, AGREE_NO), '9410-00**-****-' || SUBSTR(CAST(9410000000000000 + CAST(BILL_NO AS BIGINT) AS VARCHAR(16)), 13, 4),
       SALE_AMT, SALE_YN, '비씨', '01', CASE WHEN NORMAL_AGREE_YN = 'N' THEN 'Y' ELSE 'N' END,
       SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, SALE_AMT, SALE_DATE
  FROM IA030MS WHERE CAST(BILL_NO AS INTEGER) % 100 <> 7 OR SALE_YN = 'N')";

// The network alone, 300 rows a day: 100 approvals the resort lacks, then 100 approvals each
// followed by its full cancellation.
const char* const kNetworkOnlySql = R"(
INSERT INTO KA040MS (AGREE_DATE, AGREE_NO, CARD_NO, AGREE_AMT, CANCEL_YN, CARD_COMPANY_NAME, CARD_COMPANY_CODE,
                     TID_GUBUN)
WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < 8999)
SELECT YMD_ADD_DAYS('20261101', I / 300), CAST(CASE WHEN I % 300 < 100 THEN 80000000 + I ELSE 90000000 + I / 2 END AS VARCHAR(20)),
       '9420-00**-****-' || SUBSTR(CAST(10000 + (I / 2) % 10000 AS VARCHAR(5)), 2, 4),
       CASE WHEN I % 300 >= 100 AND I % 2 = 1 THEN -7000 ELSE 7000 END,
       CASE WHEN I % 300 >= 100 AND I % 2 = 1 THEN 'N' ELSE 'Y' END, '비씨', '01', 'N'
  FROM N)";

QString lastDay(int days) { return QDate(2026, 11, days).toString(QStringLiteral("yyyyMMdd")); }
const QString kFirstDay = QStringLiteral("20261101");

struct CardDatabase {
  bench::BackendDatabase data;
  QTemporaryDir programDir;
  std::unique_ptr<TfrmZZD000> dataModule;

  explicit CardDatabase(Backend backend)
      : data(backend,
             [](SqlQuery& q) {
               q.run(QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, USE_YN) WITH RECURSIVE N(I) AS "
                                    "(SELECT 10 UNION ALL SELECT I + 1 FROM N WHERE I < 19) "
                                    "SELECT '60' || CAST(I AS VARCHAR(2)), '영업장 ' || CAST(I AS VARCHAR(2)), 'Y' FROM N"));
               q.run(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0021', '01', '비씨카드')"));
               q.run(QString::fromUtf8(kOwnRowsSql).arg(kOwnRows - 1).arg(kRowsPerDay));
               q.run(QString::fromUtf8(kMatchedNetworkSql));
               q.run(QString::fromUtf8(kNetworkOnlySql));
             },
             personalKey()) {
    if (!data.available) return;
    // The data module of the screens, on the same tables, with the workstation's key file.
    AppPath = programDir.path() + QLatin1Char('/');
    QDir().mkpath(AppPath + QStringLiteral("data"));
    QFile key(AppPath + QStringLiteral("data/personal.key"));
    key.open(QIODevice::WriteOnly);
    key.write(personalKey().toHex());
    key.close();
    const bool pg = !data.pgSchema.isEmpty();
    const QString user = pg ? qEnvironmentVariable("ZELU_TEST_PG_USER", "postgres") : QStringLiteral("ZELU");
    dataModule = std::make_unique<TfrmZZD000>(
        QStringList{data.dataSource(), user, QStringLiteral("BENCH"), QStringLiteral("벤치")});
    if (pg && !dataModule->dbsDB.isConnected()) dataModule->dbsDB.open();
    if (!dataModule->dbsDB.isConnected()) qFatal("the data module did not connect");
    SqlQuery check(*data.db);
    check.run(QStringLiteral("SELECT COUNT(*) FROM IA030MS"));
    check.next();
    if (check.value(0).toLongLong() != kOwnRows) qFatal("own rows not filled");
  }
};

// One data module at a time: the SQLite database goes before the PostgreSQL one is filled.
bench::Kept<CardDatabase> databases;

CardDatabase& database(Backend backend) {
  static Backend openBackend = backend;
  if (backend != openBackend) {
    databases.clear();
    openBackend = backend;
  }
  return databases.get(backend);
}

bool unavailable(benchmark::State& state, CardDatabase& d) {
  if (d.data.available) return false;
  state.SkipWithError("ZELU_TEST_PG not set");
  return true;
}

// Reads every value of a prepared statement with a bare QSqlQuery; the rows read.
qint64 bareRead(DbConnection& db, const char* sql, const QStringList& values) {
  QSqlQuery q(db.database());
  q.setForwardOnly(true);
  q.prepare(QString::fromUtf8(sql));
  for (const QString& v : values) q.addBindValue(v);
  if (!q.exec()) qFatal("%s", qPrintable(q.lastError().text()));
  qint64 rows = 0;
  const int columns = q.record().count();
  while (q.next()) {
    for (int c = 0; c < columns; ++c) {
      QVariant v = q.value(c);
      benchmark::DoNotOptimize(v);
    }
    ++rows;
  }
  return rows;
}

// Both sides joined on approval date and number.
const char* const kBareJoinSql = R"(
SELECT N.AGREE_DATE, N.AGREE_NO, N.CARD_NO, N.AGREE_AMT, N.CANCEL_YN, O.SALE_DATE, O.UPJANG_CODE, O.POS_NO,
       O.BILL_NO, O.SALE_YN, O.PAY_SEQ, O.SALE_AMT
  FROM KA040MS N JOIN IA030MS O ON O.AGREE_DATE = N.AGREE_DATE AND O.AGREE_NO = N.AGREE_NO
 WHERE N.AGREE_DATE BETWEEN ? AND ?)";

int days(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void BareJoin(benchmark::State& state, Backend backend) {
  CardDatabase& d = database(backend);
  if (unavailable(state, d)) return;
  for (auto _ : state) benchmark::DoNotOptimize(bareRead(*d.data.db, kBareJoinSql, {kFirstDay, lastDay(days(state))}));
  state.SetComplexityN(days(state) * kRowsPerDay);
}

void Kai043Search(benchmark::State& state, Backend backend) {
  CardDatabase& d = database(backend);
  if (unavailable(state, d)) return;
  std::unique_ptr<TfrmKAI043> screen(static_cast<TfrmKAI043*>(ScreenFactory::createProgram(QStringLiteral("KAI043"))));
  screen->resize(1024, 700);
  screen->show();
  screen->med_sale_date_from->setText(kFirstDay);
  screen->med_sale_date_to->setText(lastDay(days(state)));
  // 1 % of each side unmatched: every 100th own row, the network's approvals the resort lacks.
  const int ownUnmatched = days(state) * kRowsPerDay / 100;
  const int networkUnmatched = days(state) * kNetworkOnly / 30;
  for (auto _ : state) {
    screen->bbtSearchClick();
    if (screen->rgrGrid->rowCount() != 10 || screen->RealGrid1->rowCount() != ownUnmatched ||
        screen->RealGrid2->rowCount() != networkUnmatched) {
      // The library keeps the message's pointer beyond the run.
      static std::string counts;
      counts = QStringLiteral("wrong row counts %1, %2, %3")
                                     .arg(screen->rgrGrid->rowCount()).arg(screen->RealGrid1->rowCount())
                                     .arg(screen->RealGrid2->rowCount()).toStdString();
      std::fprintf(stderr, "%s\n", counts.c_str());
      state.SkipWithError(counts.c_str());
    }
  }
  state.SetComplexityN(days(state) * kRowsPerDay);
}

// The network rows of the period as they arrive, before any comparison: committed and, on
// PostgreSQL, vacuumed, so the timed runs do not pay for the benchmark's own row versions.
void unmatch(DbConnection& db, const QVariantMap& period) {
  SqlQuery q(db);
  q.run(QStringLiteral("UPDATE KA040MS SET SALE_DATE = NULL, UPJANG_CODE = NULL, POS_NO = NULL, BILL_NO = NULL, "
                       "SALE_YN = NULL, PAY_SEQ = NULL, SALE_AMT = NULL, COMPARE_DATE = NULL "
                       "WHERE AGREE_DATE BETWEEN :F AND :T"),
        period);
  if (db.backend() == Backend::Postgres) q.run(QStringLiteral("VACUUM ANALYZE KA040MS"));
}

// PR_KAI043_03 over the first `days` days, its parameters set once.
StoredProc& comparison(DbConnection& db, int days);

void Kai043Compare(benchmark::State& state, Backend backend) {
  CardDatabase& d = database(backend);
  if (unavailable(state, d)) return;
  DbConnection& db = d.dataModule->dbsDB;
  const QVariantMap period{{QStringLiteral("F"), kFirstDay}, {QStringLiteral("T"), lastDay(days(state))}};
  SqlQuery q(db);
  StoredProc& proc = comparison(db, days(state));
  const qint64 expected = static_cast<qint64>(days(state)) * kRowsPerDay * 99 / 100;
  unmatch(db, period);
  for (auto _ : state) {
    state.PauseTiming();
    db.beginTransaction();
    state.ResumeTiming();
    proc.exec();
    state.PauseTiming();
    q.run(QStringLiteral("SELECT COUNT(*) FROM KA040MS WHERE SALE_DATE IS NOT NULL AND AGREE_DATE BETWEEN :F AND :T"),
          period);
    q.next();
    if (q.value(0).toLongLong() != expected) state.SkipWithError("wrong number of matches");
    q.close();
    db.rollback();
    if (backend == Backend::Postgres) q.run(QStringLiteral("VACUUM KA040MS"));
    state.ResumeTiming();
  }
  // The matched state the other benchmarks read.
  db.beginTransaction();
  proc.exec();
  db.commit();
  if (backend == Backend::Postgres) q.run(QStringLiteral("VACUUM ANALYZE KA040MS"));
  state.SetComplexityN(days(state) * kRowsPerDay);
}

// The floor of the comparison: each network row of the period not yet matched gets the own row
// of its approval (a sale by its own approval number, a cancellation by its original one, the
// same amount and last four digits) in one statement; then every other row of the period is
// stamped as compared, as the comparison's last step does.
const char* const kFloorMatchSql = R"(
UPDATE KA040MS
   SET SALE_DATE = O.SALE_DATE, UPJANG_CODE = O.UPJANG_CODE, POS_NO = O.POS_NO, BILL_NO = O.BILL_NO,
       SALE_YN = O.SALE_YN, PAY_SEQ = O.PAY_SEQ, SALE_AMT = O.SALE_AMT, COMPARE_DATE = :TODAY, U_EMP_NO = :EMP,
       U_DATE = :NOW, U_IP = :IP
  FROM (SELECT AGREE_DATE AS KEY_DATE, AGREE_NO AS KEY_NO, SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ,
               SALE_AMT, CARD_LAST4
          FROM IA030MS WHERE SALE_YN = 'Y' AND AGREE_DATE BETWEEN :F AND :T
        UNION ALL
        SELECT ORG_AGREE_DATE, ORG_AGREE_NO, SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, SALE_AMT,
               CARD_LAST4
          FROM IA030MS WHERE SALE_YN = 'N' AND ORG_AGREE_DATE BETWEEN :F AND :T) O
 WHERE KA040MS.AGREE_DATE = O.KEY_DATE AND KA040MS.AGREE_NO = O.KEY_NO AND KA040MS.AGREE_AMT = O.SALE_AMT
   AND SUBSTR(KA040MS.CARD_NO, LENGTH(KA040MS.CARD_NO) - 3, 4) = O.CARD_LAST4
   AND KA040MS.SALE_DATE IS NULL AND KA040MS.AGREE_DATE BETWEEN :F AND :T)";
const char* const kFloorStampSql = R"(
UPDATE KA040MS SET COMPARE_DATE = :TODAY, U_EMP_NO = :EMP, U_DATE = :NOW, U_IP = :IP
 WHERE SALE_DATE IS NULL AND AGREE_DATE BETWEEN :F AND :T)";

// The floor stamps the login the comparison stamps: the session's, else the one it is called with.
QVariantMap writeValues(const QVariantMap& period) {
  const zelu::db::ProcAudit login = zelu::db::StampedLogin({QStringLiteral("BENCH"), QStringLiteral("10.0.0.1")});
  QVariantMap values{{QStringLiteral("TODAY"), QStringLiteral("20261201")},
                     {QStringLiteral("EMP"), login.empNo},
                     {QStringLiteral("NOW"), zelu::AppClock::now()},
                     {QStringLiteral("IP"), login.ip}};
  values.insert(period);
  return values;
}

// What the comparison leaves in the period's network rows, sorted.
QStringList networkRows(DbConnection& db, const QVariantMap& period) {
  SqlQuery q(db);
  q.prepare(QStringLiteral("SELECT AGREE_DATE, AGREE_NO, AGREE_AMT, CARD_NO, SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, "
                           "SALE_YN, PAY_SEQ, SALE_AMT, COMPARE_DATE, U_EMP_NO, U_IP FROM KA040MS "
                           "WHERE AGREE_DATE BETWEEN :F AND :T"));
  for (auto it = period.begin(); it != period.end(); ++it) q.bind(it.key(), it.value());
  return bench::rowTexts(q);
}

// Checks, once a backend and period, that the floor writes what the comparison writes, each
// from the unmatched state and rolled back.
void checkFloor(DbConnection& db, StoredProc& proc, const QVariantMap& period, const QString& what) {
  static std::set<QString> checked;
  if (!checked.insert(what).second) return;
  SqlQuery q(db);
  const auto written = [&](const std::function<void()>& write) {
    db.beginTransaction();
    write();
    QStringList rows = networkRows(db, period);
    db.rollback();
    for (const QString& statement : db.dialect().bulkWorkEndStatements()) q.run(statement);
    if (db.backend() == Backend::Postgres) q.run(QStringLiteral("VACUUM KA040MS"));
    return rows;
  };
  const QVariantMap values = writeValues(period);
  const QStringList program = written([&] { proc.exec(); });
  const QStringList floor = written([&] {
    for (const QString& statement : db.dialect().bulkWorkStatements(64)) q.run(statement);
    q.run(QString::fromUtf8(kFloorMatchSql), values);
    q.run(QString::fromUtf8(kFloorStampSql), values);
  });
  bench::requireSameRows(qPrintable(QStringLiteral("PR_KAI043_03 (%1)").arg(what)), program, floor, false);
}

StoredProc& comparison(DbConnection& db, int days) {
  static std::map<std::pair<DbConnection*, int>, std::unique_ptr<StoredProc>> procs;
  std::unique_ptr<StoredProc>& proc = procs[{&db, days}];
  if (!proc) {
    proc = std::make_unique<StoredProc>(db, QStringLiteral("PR_KAI043_03"));
    for (const auto& [name, value] : {std::pair{"AGUBUN", "2"}, {"AU_EMP_NO", "BENCH"}, {"AU_IP", "10.0.0.1"}})
      proc->setParam(QString::fromLatin1(name), QString::fromLatin1(value));
    proc->setParam(QStringLiteral("ASALE_DATE_FROM"), kFirstDay);
    proc->setParam(QStringLiteral("ASALE_DATE_TO"), lastDay(days));
  }
  return *proc;
}

// The floor's runs, from the same unmatched state and rolled back as the comparison's are.
void Floor(benchmark::State& state, Backend backend) {
  CardDatabase& d = database(backend);
  if (unavailable(state, d)) return;
  DbConnection& db = d.dataModule->dbsDB;
  const QVariantMap period{{QStringLiteral("F"), kFirstDay}, {QStringLiteral("T"), lastDay(days(state))}};
  const qint64 expected = static_cast<qint64>(days(state)) * kRowsPerDay * 99 / 100;
  const QVariantMap values = writeValues(period);
  SqlQuery q(db);
  unmatch(db, period);
  checkFloor(db, comparison(db, days(state)), period,
             QStringLiteral("%1, days %2").arg(backend == Backend::Postgres ? "postgres" : "sqlite").arg(days(state)));
  const auto write = [&] {
    q.run(QString::fromUtf8(kFloorMatchSql), values);
    const qint64 matched = q.numRowsAffected();
    q.run(QString::fromUtf8(kFloorStampSql), values);
    return matched;
  };
  // The comparison's settings for its bulk work (memory for the join, no JIT), set untimed.
  const auto begin = [&] {
    db.beginTransaction();
    for (const QString& statement : db.dialect().bulkWorkStatements(64)) q.run(statement);
  };
  const auto end = [&] {
    for (const QString& statement : db.dialect().bulkWorkEndStatements()) q.run(statement);
  };
  for (auto _ : state) {
    state.PauseTiming();
    begin();
    state.ResumeTiming();
    const qint64 matched = write();
    state.PauseTiming();
    if (matched != expected) state.SkipWithError("wrong number of matches");
    db.rollback();
    end();
    if (backend == Backend::Postgres) q.run(QStringLiteral("VACUUM KA040MS"));
    state.ResumeTiming();
  }
  // The matched state the other benchmarks read.
  begin();
  write();
  db.commit();
  end();
  if (backend == Backend::Postgres) q.run(QStringLiteral("VACUUM ANALYZE KA040MS"));
  state.SetComplexityN(days(state) * kRowsPerDay);
}

// The matches the comparison stores, found untimed by a plain join of the fixture's pairs (an
// approval by its own approval number, a cancellation by its original one, the same amount),
// keyed by the network row's id as it stands unmatched.
const char* const kBareMatchesSql = R"(
INSERT INTO BENCH_MATCH
SELECT N.%1 AS RID, O.SALE_DATE, O.UPJANG_CODE, O.POS_NO, O.BILL_NO, O.SALE_YN, O.PAY_SEQ, O.SALE_AMT
  FROM KA040MS N JOIN IA030MS O ON O.AGREE_DATE = N.AGREE_DATE AND COALESCE(O.ORG_AGREE_NO, O.AGREE_NO) = N.AGREE_NO
                               AND O.SALE_AMT = N.AGREE_AMT
 WHERE N.AGREE_DATE BETWEEN :F AND :T)";

// The matches written into the network rows by row id in one statement, the columns the
// comparison writes, the ids looked up among the period's rows.
const char* const kBareWriteSql = R"(
UPDATE KA040MS
   SET SALE_DATE = M.SALE_DATE, UPJANG_CODE = M.UPJANG_CODE, POS_NO = M.POS_NO, BILL_NO = M.BILL_NO,
       SALE_YN = M.SALE_YN, PAY_SEQ = M.PAY_SEQ, SALE_AMT = M.SALE_AMT, COMPARE_DATE = :TODAY, U_EMP_NO = :EMP,
       U_DATE = :NOW, U_IP = :IP
  FROM BENCH_MATCH M
 WHERE KA040MS.%1 = M.RID AND KA040MS.AGREE_DATE BETWEEN :F AND :T)";

// The floor of the comparison's write: the same matches, prepared untimed, written from the
// same unmatched state and rolled back as the comparison's runs are.
void BareWrite(benchmark::State& state, Backend backend) {
  CardDatabase& d = database(backend);
  if (unavailable(state, d)) return;
  DbConnection& db = d.dataModule->dbsDB;
  const QVariantMap period{{QStringLiteral("F"), kFirstDay}, {QStringLiteral("T"), lastDay(days(state))}};
  const QString rowId = db.dialect().rowIdColumn();
  const qint64 expected = static_cast<qint64>(days(state)) * kRowsPerDay * 99 / 100;
  SqlQuery q(db);
  unmatch(db, period);
  q.run(QStringLiteral("CREATE TABLE BENCH_MATCH AS SELECT %1 AS RID, SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, "
                       "PAY_SEQ, SALE_AMT FROM KA040MS WHERE 1 = 0")
            .arg(rowId));
  q.run(QString::fromUtf8(kBareMatchesSql).arg(rowId), period);
  if (backend == Backend::Postgres) q.run(QStringLiteral("ANALYZE BENCH_MATCH"));
  const QVariantMap values = writeValues(period);
  const QString write = QString::fromUtf8(kBareWriteSql).arg(rowId);
  for (auto _ : state) {
    state.PauseTiming();
    db.beginTransaction();
    state.ResumeTiming();
    q.run(write, values);
    state.PauseTiming();
    if (q.numRowsAffected() != expected) state.SkipWithError("wrong number of matches");
    db.rollback();
    if (backend == Backend::Postgres) q.run(QStringLiteral("VACUUM KA040MS"));
    state.ResumeTiming();
  }
  // The matched state the other benchmarks read.
  db.beginTransaction();
  q.run(write, values);
  db.commit();
  q.run(QStringLiteral("DROP TABLE BENCH_MATCH"));
  if (backend == Backend::Postgres) q.run(QStringLiteral("VACUUM ANALYZE KA040MS"));
  state.SetComplexityN(days(state) * kRowsPerDay);
}

// The month's card rows as the search reads them, without the clear card number.
const char* const kBareCardRowsSql = R"(
SELECT T1.SALE_DATE, T2.UPJANG_NAME, T1.POS_NO, T1.BILL_NO, T1.AGREE_YN, T1.SALE_AMT, T1.CARD_NO, T1.VALID_THRU,
       T1.HALBU_MONTH, T1.AGREE_NO, T1.ORG_AGREE_NO, T1.CARD_COMPANY_NAME, T1.AGREE_DATE, T1.NORMAL_AGREE_YN, T1.U_DATE
  FROM IA030MS T1 JOIN JA010MS T2 ON T1.UPJANG_CODE = T2.UPJANG_CODE
 WHERE T1.SALE_DATE BETWEEN ? AND ?)";

void BareCardRows(benchmark::State& state, Backend backend) {
  CardDatabase& d = database(backend);
  if (unavailable(state, d)) return;
  for (auto _ : state)
    if (bareRead(*d.data.db, kBareCardRowsSql, {kFirstDay, lastDay(30)}) != kOwnRows) state.SkipWithError("wrong row count");
}

void Kas010Search(benchmark::State& state, Backend backend) {
  CardDatabase& d = database(backend);
  if (unavailable(state, d)) return;
  std::unique_ptr<TfrmKAS010> screen(static_cast<TfrmKAS010*>(ScreenFactory::createProgram(QStringLiteral("KAS010"))));
  screen->resize(1024, 700);
  screen->show();
  for (auto _ : state) {
    screen->medSaleDateFrom->setText(kFirstDay);
    screen->medSaleDateTo->setText(lastDay(30));
    // A sale and its cancellation (a sale's row number ends in 48 or 98).
    screen->edtCardNo->setText(QStringLiteral("94100000%1").arg(bench::size(123448, 12348), 8, 10, QLatin1Char('0')));
    screen->bbtSearchClick();
    if (screen->rgrGrid->rowCount() != 2) state.SkipWithError("wrong row count");
    state.PauseTiming();
    screen->bbtCancelClick();
    state.ResumeTiming();
  }
}

// Both sides' rows of the month as the comparison reads them.
const char* const kBareBothSidesSql = R"(
SELECT SALE_DATE, UPJANG_CODE, NORMAL_AGREE_YN, SALE_YN, SALE_AMT FROM IA030MS WHERE SALE_DATE BETWEEN ? AND ?
UNION ALL
SELECT SALE_DATE, UPJANG_CODE, TID_GUBUN, CANCEL_YN, AGREE_AMT FROM KA040MS
 WHERE SALE_DATE IS NOT NULL AND SALE_DATE BETWEEN ? AND ?)";

void BareBothSides(benchmark::State& state, Backend backend) {
  CardDatabase& d = database(backend);
  if (unavailable(state, d)) return;
  for (auto _ : state)
    benchmark::DoNotOptimize(bareRead(*d.data.db, kBareBothSidesSql, {kFirstDay, lastDay(30), kFirstDay, lastDay(30)}));
}

void Kas046Compare(benchmark::State& state, Backend backend) {
  CardDatabase& d = database(backend);
  if (unavailable(state, d)) return;
  std::unique_ptr<TfrmKAS046> screen(static_cast<TfrmKAS046*>(ScreenFactory::createProgram(QStringLiteral("KAS046"))));
  screen->resize(1024, 700);
  screen->show();
  for (auto _ : state) {
    screen->medSaleDateFrom->setText(kFirstDay);
    screen->medSaleDateTo->setText(lastDay(30));
    screen->bbtSearchClick();
    if (screen->rgrGrid->rowCount() != 300) state.SkipWithError("wrong row count");  // 30 days x 10 places
    state.PauseTiming();
    screen->bbtCancelClick();
    state.ResumeTiming();
  }
}

// A quarter, half and the whole month, in days (a quarter only when run as a check).
void Periods(benchmark::internal::Benchmark* b) {
  b->Arg(8);
  if (!bench::runOnce()) b->Arg(15)->Arg(30)->Complexity();
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}

#define CARD_BENCH(backend, kind)                                                                              \
  BENCHMARK_CAPTURE(BareJoin, backend, kind)->Apply(Periods)->MinTime(bench::minTime(1.0));                                    \
  BENCHMARK_CAPTURE(Kai043Search, backend, kind)->Apply(Periods)->MinTime(bench::minTime(1.0));                                \
  BENCHMARK_CAPTURE(Kai043Compare, backend, kind)->Apply(Periods)->MinWarmUpTime(bench::warmUpTime(0.1))->MinTime(bench::minTime(0.5));         \
  BENCHMARK_CAPTURE(Floor, backend, kind)->Apply(Periods)->MinWarmUpTime(bench::warmUpTime(0.1))->MinTime(bench::minTime(0.5));                 \
  BENCHMARK_CAPTURE(BareWrite, backend, kind)->Apply(Periods)->MinWarmUpTime(bench::warmUpTime(0.1))->MinTime(bench::minTime(0.5));             \
  BENCHMARK_CAPTURE(BareCardRows, backend, kind)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(bench::minTime(1.0));  \
  BENCHMARK_CAPTURE(Kas010Search, backend, kind)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(bench::minTime(1.0));  \
  BENCHMARK_CAPTURE(BareBothSides, backend, kind)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(bench::minTime(1.0)); \
  BENCHMARK_CAPTURE(Kas046Compare, backend, kind)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(bench::minTime(1.0))

CARD_BENCH(sqlite, Backend::Sqlite);
CARD_BENCH(postgres, Backend::Postgres);

// Prints each screen's or procedure's time over its baseline's, per backend and period, and the
// complexity each one was fitted to.
class CardRatioReporter : public benchmark::ConsoleReporter {
 public:
  static std::string bigOText(benchmark::BigO o) {
    switch (o) {
      case benchmark::o1: return "fit O(1)";
      case benchmark::oN: return "fit O(N)";
      case benchmark::oNLogN: return "fit O(N log N)";
      case benchmark::oNSquared: return "fit O(N^2)";
      case benchmark::oNCubed: return "fit O(N^3)";
      case benchmark::oLogN: return "fit O(log N)";
      default: return "fit ?";
    }
  }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred && r.report_big_o) bigO_[r.run_name.function_name] = bigOText(r.complexity);
    runs_.add(runs);
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // The bare write over the bare join is the floor the comparison's ratio can reach while its
    // matches are stored in the network rows.
    const std::pair<const char*, const char*> pairs[] = {{"Kai043Search", "BareJoin"}, {"Kai043Compare", "Floor"},
                                                         {"Kai043Compare", "BareJoin"}, {"BareWrite", "BareJoin"},
                                                         {"Kas010Search", "BareCardRows"},
                                                         {"Kas046Compare", "BareBothSides"}};
    for (const char* backend : {"sqlite", "postgres"})
      for (const auto& [ours, bare] : pairs)
        for (const char* args : {"8", "15", "30", ""}) {
          const std::string o = std::string(ours) + "/" + backend, b = std::string(bare) + "/" + backend;
          bench::RatioReporter::printMatched(std::string(ours) + " / " + bare,
                                             {backend, *args ? std::string("days ") + args : std::string()},
                                             bench::PairedRuns::matched(runs_.runs(o, args), runs_.runs(b, args)), false);
          if (const auto* thirty = std::string(args) == "30" ? runs_.runs(o, args) : nullptr) {
            bool repeated = false;
            for (const auto& [w, t] : *thirty) repeated = repeated || w == "median";
            std::printf("  %s%s", bigO_[o].c_str(), realTimeFit(o, repeated ? "median" : "").c_str());
          }
        }
    // For reference: the comparison against the bare join and the bare write together.
    for (const char* backend : {"sqlite", "postgres"})
      for (const char* args : {"8", "15", "30"}) {
        const std::string b = std::string("/") + backend;
        const auto joins = bench::PairedRuns::matched(runs_.runs("Kai043Compare" + b, args), runs_.runs("BareJoin" + b, args));
        const auto writes = bench::PairedRuns::matched(runs_.runs("Kai043Compare" + b, args), runs_.runs("BareWrite" + b, args));
        std::vector<bench::PairedRuns::Ratio> both;
        for (const auto& join : joins)
          for (const auto& write : writes)
            if (join.which == write.which) {
              bench::PairedRuns::Ratio r = join;
              r.bare.real += write.bare.real;
              both.push_back(r);
            }
        bench::RatioReporter::printMatched("Kai043Compare / (BareJoin + BareWrite)", {backend, std::string("days ") + args},
                                           both, false);
      }
    std::printf("\n");
  }

 private:
  // The library fits the complexity on the client's CPU time, which on PostgreSQL stays near
  // nothing while the server works: the fit of the real times over the three periods as well.
  std::string realTimeFit(const std::string& function, const std::string& which) {
    const auto time = [&](const char* days) {
      if (const auto* runs = runs_.runs(function, days))
        for (const auto& [w, t] : *runs)
          if (w == which) return t.real;
      return 0.0;
    };
    struct Model {
      const char* name;
      double (*f)(double);
    };
    const Model models[] = {{"O(N)", [](double n) { return n; }},
                            {"O(N log N)", [](double n) { return n * std::log2(n); }},
                            {"O(N^2)", [](double n) { return n * n; }}};
    const std::pair<double, double> runs[] = {
        {8.0 * kRowsPerDay, time("8")}, {15.0 * kRowsPerDay, time("15")}, {30.0 * kRowsPerDay, time("30")}};
    const char* best = "";
    double bestError = -1;
    for (const Model& m : models) {
      double tf = 0, ff = 0, error = 0;
      for (const auto& [n, t] : runs) tf += t * m.f(n), ff += m.f(n) * m.f(n);
      for (const auto& [n, t] : runs) error += std::pow(t - tf / ff * m.f(n), 2);
      if (bestError < 0 || error < bestError) bestError = error, best = m.name;
    }
    return std::string(", real time ") + best;
  }
  bench::PairedRuns runs_;
  std::map<std::string, std::string> bigO_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::KeptUntilEndOfMain keptUntilEnd;
  zelu::AppClock::set(QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
  // A box a screen opens (no rows found, a refusal) is printed and answered "no", not waited on:
  // the benchmark's own row count then reports it.
  zelu::MessageService::setHandler([](zelu::MessageService::Kind, const QString&, const QString& text) {
    std::fprintf(stderr, "box: %s\n", qPrintable(text));
    return false;
  });
  RegisterCardsScreens();
  benchmark::Initialize(&argc, argv);
  CardRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
