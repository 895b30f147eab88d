// Package coupon lists benchmark: KHS051 (one row per coupon with its package, room amount and
// outlet sums) and KHS052 (a room line and a line per day and outlet of each coupon) for a
// month of 15,000 coupons inside IA010MS of 2,000,000 rows of which 60,000 are coupon uses, in
// the same run, on SQLite and, when ZELU_TEST_PG names a server, on PostgreSQL. Each list
// against its floor: one plain statement reading the coupons with everything the list shows, in
// its order, checked before the timing to give the list's rows (the run ends when it does not).
// For reference: a bare sum of the uses per coupon, bare lines of KHS052's grouping (a sum per
// coupon, day and outlet and a room line per coupon) and KHS052's own finished rows read back
// sorted from a table, both into a dataset as its screen loads them and as bare values handed
// to no grid. The two lists are read as their screens read them (their own read-only snapshot
// and its settings); the floors and references are bare statements. Prints the ratios after
// the figures.
#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <set>

#include <QCoreApplication>

#include "bench/backenddatabase.h"
#include "platform/grid/dataset.h"
#include "reports/refunds/khs051.h"

namespace {

using namespace zelu::db;

const int kCoupons = bench::size(15000, 1500);  // 500 a day over December 2026
const int kUses = 4 * kCoupons;                 // four outlets a coupon
const int kLines = bench::size(2000000, 20000);
const QString kFrom = QStringLiteral("20261201");
const QString kTo = QStringLiteral("20261230");
const QString kUsesFrom = QStringLiteral("20261121");  // 10 days before the from date

QString numbers(int count) {
  return QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %1) ").arg(count - 1);
}

// Coupon I: day I / 500, reservation "R" + I, coupon "76" + I in eight digits; every fifth a
// "664" family coupon, the others "612".
const QString kCouponNo = QStringLiteral("'76' || SUBSTR(CAST(100000000 + %1 AS VARCHAR(9)), 2, 8)");
const QString kCouponDay = QStringLiteral("YMD_ADD_DAYS('20261201', %1 / 500)");

bench::Kept<> databases;

QString CouponUseFloorSql();

bench::BackendDatabase& database(Backend backend) {
  bench::BackendDatabase& d = databases.get(backend, [backend](SqlQuery& q) {
    q.run(QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('1001', 'F'), ('5001', 'L'), ('3002', 'R'), "
                         "('5002', 'G'), ('5004', 'S')"));
    q.run(QStringLiteral("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES ('5200000001', 'SKI'), ('5200000002', 'FAMILY')"));
    q.run(QStringLiteral("INSERT INTO JI010MS (PAKAGE_NO, PAKAGE_NAME, PKG_MASTER_NO, SALE_AMT, USE_DATE_FROM, USE_DATE_TO, "
                         "GUEST_TYPE, SEASON_CODE, ROOM_TYPE) ") +
          numbers(6) +
          QStringLiteral("SELECT '530000000' || CAST(I AS VARCHAR(1)), 'P', CASE WHEN I < 3 THEN '5200000001' ELSE '5200000002' END, "
                         "300000 + I * 10000, '20261101', '20270228', CASE WHEN I < 3 THEN '612' ELSE '664' END, 'PK', "
                         "CASE I % 3 WHEN 0 THEN 'STD' WHEN 1 THEN 'DLX' ELSE 'FAM' END FROM N"));
    q.run(QStringLiteral("INSERT INTO CX011MS (UPJANG_CODE, USE_DATE, SEASON_CODE) ") + numbers(31) +
          QStringLiteral("SELECT '1001', YMD_ADD_DAYS('20261201', I), 'PK' FROM N"));
    q.run(QStringLiteral("INSERT INTO DA010MS (UPJANG_CODE, RSV_NO, MANAGE_NO, ROOM_NO, ROOM_TYPE, GUEST_TYPE, MEMBER_NO, "
                         "CHECKIN_DATE, CHECKOUT_DATE) ") +
          numbers(kCoupons) +
          QStringLiteral("SELECT '1001', 'R' || CAST(I AS VARCHAR(6)), '1', CAST(1000 + I % 900 AS VARCHAR(4)), "
                         "CASE I % 3 WHEN 0 THEN 'STD' WHEN 1 THEN 'DLX' ELSE 'FAM' END, '61', 'M' || CAST(I % 100 AS VARCHAR(3)), "
                         "%1, YMD_ADD_DAYS(%1, 1) FROM N")
              .arg(kCouponDay.arg(QStringLiteral("I"))));
    q.run(QStringLiteral("INSERT INTO DA030MS (TASK_DATE, UPJANG_CODE, RSV_NO, MANAGE_NO, UNIT_AMT) ") + numbers(kCoupons) +
          QStringLiteral("SELECT %1, '1001', 'R' || CAST(I AS VARCHAR(6)), '1', 150000 FROM N").arg(kCouponDay.arg(QStringLiteral("I"))));
    q.run(QStringLiteral("INSERT INTO DA091MS (TASK_DATE, UPJANG_CODE, RSV_NO, MANAGE_NO, SEQ_NO, GUEST_TYPE, COUPON_NO) ") +
          numbers(kCoupons) +
          QStringLiteral("SELECT %1, '1001', 'R' || CAST(I AS VARCHAR(6)), '1', '1', "
                         "CASE WHEN I % 5 = 0 THEN '664' ELSE '612' END, %2 FROM N")
              .arg(kCouponDay.arg(QStringLiteral("I")), kCouponNo.arg(QStringLiteral("I"))));
    // Line I < 60,000: a use of coupon I % 15,000 on its day at one of four outlets; the rest
    // are other sales over the year, every tenth with a member account.
    q.run(QStringLiteral("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, SALE_QTY, SALE_AMT, "
                         "DC_RATE, ACCEPT_MEMBER_NO) ") +
          numbers(kLines) +
          QStringLiteral("SELECT CASE WHEN I < %1 THEN %2 ELSE YMD_ADD_DAYS('20260101', I % 365) END, "
                         "CASE WHEN I < %1 THEN CASE I / %3 WHEN 0 THEN '5001' WHEN 1 THEN '3002' WHEN 2 THEN '5002' ELSE '5004' END "
                         "ELSE CAST(1000 + I % 300 AS VARCHAR(4)) END, '01', CAST(I AS VARCHAR(10)), 1, 'Y', 1, 1000 + I % 977, 0, "
                         "CASE WHEN I < %1 THEN %4 WHEN I % 10 = 0 THEN 'M' || CAST(I % 5000 AS VARCHAR(4)) END FROM N")
              .arg(kUses)
              .arg(kCouponDay.arg(QStringLiteral("(I % %1)").arg(kCoupons)))
              .arg(kCoupons)
              .arg(kCouponNo.arg(QStringLiteral("(I % %1)").arg(kCoupons))));
    // KHS052's finished rows, kept to be read back: what fetching its 75,000 sorted rows alone
    // costs beside the bare lines.
    q.run(QStringLiteral("CREATE TABLE COUPON_USE_ROWS (TASK_DATE VARCHAR(8), PKG_NAME VARCHAR(100), ROOM_NO VARCHAR(100), "
                         "ROOM_TYPE VARCHAR(100), PKG_DETAIL_NAME VARCHAR(100), COUPON_QTY VARCHAR(100), OUT_DATE VARCHAR(100), "
                         "PKG_AMT BIGINT, SUB_AMT BIGINT, USE_AMT_TOTAL BIGINT, COUPON_NO VARCHAR(20), SALE_DATE VARCHAR(8), "
                         "UPJANG_CODE VARCHAR(100), AMT BIGINT)"));
    q.run(QStringLiteral("INSERT INTO COUPON_USE_ROWS SELECT * FROM (%1) R").arg(CouponUseFloorSql()),
          {{QStringLiteral("FROM_DATE"), kFrom}, {QStringLiteral("TO_DATE"), kTo}, {QStringLiteral("USES_FROM"), kUsesFrom}});
  });
  d.vacuumOnce();
  return d;
}

void bind(SqlQuery& q) {
  q.bind(QStringLiteral("FROM_DATE"), kFrom);
  q.bind(QStringLiteral("TO_DATE"), kTo);
  if (q.parameterNames().contains(QStringLiteral("PKG_NO"))) q.bind(QStringLiteral("PKG_NO"), QString());
  if (q.parameterNames().contains(QStringLiteral("USES_FROM"))) q.bind(QStringLiteral("USES_FROM"), kUsesFrom);
}

// The coupons of the period with everything both lists show of them: the stay, the room
// amount of the coupon's night, the package of the coupon's guest type, season and room type
// valid on the from date (of several, the one valid from the latest day), and the names.
// TIMES: the "66" guest types count twice.
const char* const kFloorCoupons = R"(
COUPONS AS (
SELECT K.TASK_DATE, K.UPJANG_CODE, K.RSV_NO, K.COUPON_NO, K.GUEST_TYPE, J.UPJANG_NAME, S.ROOM_NO, S.ROOM_TYPE,
       S.MEMBER_NO, COALESCE(S.CHECKIN_DATE, '') || '~' || COALESCE(S.CHECKOUT_DATE, '') AS OUT_DATE,
       COALESCE(N.UNIT_AMT, 0) AS ROOM_AMT, P.PKG_MASTER_NO, P.SALE_AMT AS PKG_PRICE, M.MEMBER_NAME AS PKG_NAME,
       D.MEMBER_NAME AS PKG_DETAIL_NAME, CASE WHEN SUBSTR(K.GUEST_TYPE, 1, 2) = '66' THEN 2 ELSE 1 END AS TIMES
  FROM DA091MS K
  JOIN DA010MS S ON S.RSV_NO = K.RSV_NO AND S.MANAGE_NO = K.MANAGE_NO AND S.CHECKIN_DATE >= :USES_FROM
  LEFT JOIN DA030MS N ON N.TASK_DATE = K.TASK_DATE AND N.UPJANG_CODE = K.UPJANG_CODE AND N.RSV_NO = K.RSV_NO
                     AND N.MANAGE_NO = K.MANAGE_NO
  LEFT JOIN JA010MS J ON J.UPJANG_CODE = K.UPJANG_CODE
  LEFT JOIN CX011MS X ON X.UPJANG_CODE = K.UPJANG_CODE AND X.USE_DATE = K.TASK_DATE
  LEFT JOIN (SELECT V.*, ROW_NUMBER() OVER (PARTITION BY V.GUEST_TYPE, V.SEASON_CODE, V.ROOM_TYPE
                                            ORDER BY V.USE_DATE_FROM DESC, V.PAKAGE_NO DESC) AS PICK
               FROM JI010MS V
              WHERE V.USE_DATE_FROM <= :FROM_DATE AND V.USE_DATE_TO >= :FROM_DATE) P
         ON P.GUEST_TYPE = K.GUEST_TYPE AND P.SEASON_CODE = X.SEASON_CODE AND P.ROOM_TYPE = S.ROOM_TYPE AND P.PICK = 1
  LEFT JOIN BA040MS M ON M.MEMBER_NO = P.PKG_MASTER_NO
  LEFT JOIN BA040MS D ON D.MEMBER_NO = P.PAKAGE_NO
 WHERE K.TASK_DATE BETWEEN :FROM_DATE AND :TO_DATE AND K.COUPON_NO LIKE '76%'))";

// The sale lines of the period's coupons, each with its amount where it counts (since 10 days
// before the from date, discount 0 or 100 %): the condition goes into the sums, so the account
// index is read for the coupon numbers alone.
const char* const kFloorUses = R"(
  FROM (SELECT I.ACCEPT_MEMBER_NO AS COUPON_NO, I.SALE_DATE, I.UPJANG_CODE,
               CASE WHEN I.SALE_DATE >= :USES_FROM AND I.DC_RATE IN (0, 100) THEN I.SALE_AMT END AS AMT
          FROM IA010MS I
         WHERE I.ACCEPT_MEMBER_NO IN (SELECT COUPON_NO FROM DA091MS WHERE TASK_DATE BETWEEN :FROM_DATE AND :TO_DATE)) I)";

// KHS051's floor: each coupon with its uses summed per outlet in one grouping.
QString CouponFloorSql() {
  QStringList outlets;
  for (const char* o : {"5002", "4053", "5073", "5001", "5003", "5012", "5008", "5004"})
    outlets << QStringLiteral("CAST(COALESCE(U.A%1, 0) AS BIGINT) AS AMT_%1").arg(QLatin1String(o));
  QStringList sums;
  for (const char* o : {"5002", "4053", "5073", "5001", "5003", "5008", "5012", "5004"})
    sums << QStringLiteral("SUM(CASE WHEN I.UPJANG_CODE = '%1' THEN I.AMT END) AS A%1").arg(QLatin1String(o));
  return QStringLiteral(R"(
WITH %1,
USES AS (
SELECT I.COUPON_NO,
       SUM(CASE WHEN I.UPJANG_CODE IN ('3002', '3016', '5002', '4053', '5073', '5001', '5003', '5008', '5012', '5004')
                THEN I.AMT END) AS TOTAL,
       SUM(CASE WHEN I.UPJANG_CODE IN ('3002', '3016') THEN I.AMT END) AS A3002, %2
%3
 GROUP BY I.COUPON_NO)
SELECT C.TASK_DATE AS SALE_DATE, C.PKG_MASTER_NO AS PKG_NO, C.PKG_NAME, 1 AS PKG_QTY, C.UPJANG_CODE, C.ROOM_NO AS GUEST_TYPE,
       C.ROOM_TYPE, C.PKG_DETAIL_NAME, C.COUPON_NO, SUBSTR(C.GUEST_TYPE, 3, 1) AS COUPON_QTY, C.OUT_DATE,
       C.PKG_PRICE AS PKG_AMT, C.PKG_PRICE - (C.ROOM_AMT + CAST(COALESCE(U.TOTAL, 0) AS BIGINT)) AS SUB_AMT,
       C.ROOM_AMT + CAST(COALESCE(U.TOTAL, 0) AS BIGINT) AS USE_AMT_TOTAL, C.ROOM_AMT,
       CAST(COALESCE(U.A3002, 0) AS BIGINT) AS AMT_3002, %4, C.MEMBER_NO, B.MEMBER_NAME
  FROM COUPONS C
  LEFT JOIN USES U ON U.COUPON_NO = C.COUPON_NO
  LEFT JOIN BA040MS B ON B.MEMBER_NO = C.MEMBER_NO
 ORDER BY C.TASK_DATE, C.COUPON_NO)")
      .arg(QLatin1String(kFloorCoupons), sums.join(QStringLiteral(", ")), QLatin1String(kFloorUses),
           outlets.join(QStringLiteral(", ")));
}

// KHS052's floor: each coupon's room line and its uses summed per day and outlet (the ski
// school for the "66" guest types only), the coupon's total as the sum of its lines, in the
// list's order.
QString CouponUseFloorSql() {
  return QStringLiteral(R"(
WITH %1,
USES AS (
SELECT I.COUPON_NO, I.SALE_DATE, I.UPJANG_CODE, CAST(SUM(I.AMT) AS BIGINT) AS AMT
%2
 GROUP BY I.COUPON_NO, I.SALE_DATE, I.UPJANG_CODE
HAVING SUM(I.AMT) <> 0 AND I.UPJANG_CODE IN ('3002', '5002', '5073', '5001', '5003', '5008', '5012', '5004')),
LINES AS (
SELECT C.TASK_DATE, C.PKG_NAME, C.ROOM_NO, C.ROOM_TYPE, C.PKG_DETAIL_NAME, SUBSTR(C.GUEST_TYPE, 3, 1) AS COUPON_QTY,
       C.OUT_DATE, C.TIMES * C.PKG_PRICE AS PKG_AMT, C.COUPON_NO,
       (SELECT MIN(N.TASK_DATE) FROM DA030MS N WHERE N.RSV_NO = C.RSV_NO) AS SALE_DATE, C.UPJANG_NAME AS UPJANG_CODE,
       C.TIMES * C.ROOM_AMT AS AMT
  FROM COUPONS C
UNION ALL
SELECT C.TASK_DATE, C.PKG_NAME, C.ROOM_NO, C.ROOM_TYPE, C.PKG_DETAIL_NAME, SUBSTR(C.GUEST_TYPE, 3, 1), C.OUT_DATE,
       C.TIMES * C.PKG_PRICE, C.COUPON_NO, U.SALE_DATE, J.UPJANG_NAME, U.AMT
  FROM COUPONS C
  JOIN USES U ON U.COUPON_NO = C.COUPON_NO AND (U.UPJANG_CODE <> '5004' OR C.TIMES = 2)
  LEFT JOIN JA010MS J ON J.UPJANG_CODE = U.UPJANG_CODE)
SELECT L.TASK_DATE, L.PKG_NAME, L.ROOM_NO, L.ROOM_TYPE, L.PKG_DETAIL_NAME, L.COUPON_QTY, L.OUT_DATE, L.PKG_AMT,
       L.PKG_AMT - L.TOTAL AS SUB_AMT, L.TOTAL AS USE_AMT_TOTAL, L.COUPON_NO, L.SALE_DATE, L.UPJANG_CODE, L.AMT
  FROM (SELECT L.*, CAST(SUM(L.AMT) OVER (PARTITION BY L.TASK_DATE, L.COUPON_NO) AS BIGINT) AS TOTAL FROM LINES L) L
 ORDER BY L.TASK_DATE, L.COUPON_NO, L.UPJANG_CODE, L.SALE_DATE)")
      .arg(QLatin1String(kFloorCoupons), QLatin1String(kFloorUses));
}

// KHS052's rows as its screen reads them, into a dataset.
void ReadCouponUses(bench::BackendDatabase& d, zelu::grid::Dataset& rows) {
  rows.open(PackageCouponUseFields(), [&](const zelu::grid::Dataset::RowSink& add) { ReadPackageCouponUses(*d.db, kFrom, kTo, add); });
}

// Checks, once a backend, that each floor gives its list's rows (KHS051 in its order; KHS052's
// lines of one coupon, day and outlet name may come in either order).
void CheckFloors(bench::BackendDatabase& d) {
  static std::set<const bench::BackendDatabase*> checked;
  if (!checked.insert(&d).second) return;
  const auto rows = [&](const QString& sql, bool asListed) {
    std::optional<PackageListRead> read;
    if (asListed) read.emplace(*d.db);
    SqlQuery q(*d.db);
    q.prepare(sql);
    bind(q);
    QStringList out = bench::rowTexts(q);
    if (read) read->commit();
    return out;
  };
  zelu::grid::Dataset uses;
  ReadCouponUses(d, uses);
  QStringList useRows;
  for (int r = 0; r < uses.rowCount(); ++r) {
    QStringList values;
    for (int f = 0; f < uses.fieldCount(); ++f) values << uses.text(r, f);
    useRows << values.join(QLatin1Char('|'));
  }
  const QString backend = d.pgSchema.isEmpty() ? QStringLiteral("sqlite") : QStringLiteral("postgres");
  bench::requireSameRows(qPrintable(QStringLiteral("KHS051 (%1)").arg(backend)), rows(PackageCouponSql(), true),
                         rows(CouponFloorSql(), false), true);
  bench::requireSameRows(qPrintable(QStringLiteral("KHS052 (%1)").arg(backend)), useRows, rows(CouponUseFloorSql(), false), false);
}

// The backend's database with its floors checked; null when there is none (the run is skipped).
bench::BackendDatabase* Checked(benchmark::State& state, Backend backend) {
  bench::BackendDatabase& d = database(backend);
  if (!d.available) {
    state.SkipWithError("ZELU_TEST_PG not set");
    return nullptr;
  }
  CheckFloors(d);
  return &d;
}

// Reads the statement's every value; `asListed`: as the screens read it (PackageListRead).
void Run(benchmark::State& state, Backend backend, const QString& sql, bool asListed = false) {
  bench::BackendDatabase* checked = Checked(state, backend);
  if (!checked) return;
  bench::BackendDatabase& d = *checked;
  qint64 rows = 0;
  for (auto _ : state) {
    std::optional<PackageListRead> read;
    if (asListed) read.emplace(*d.db);
    SqlQuery q(*d.db);
    q.prepare(sql);
    bind(q);
    rows = bench::readAllValues(q);
    if (read) read->commit();
  }
  state.counters["rows"] = static_cast<double>(rows);
}

// Fills a dataset, as a list screen's grid is filled, by `fill`.
void Load(benchmark::State& state, Backend backend, const std::function<void(bench::BackendDatabase&, zelu::grid::Dataset&)>& fill) {
  bench::BackendDatabase* checked = Checked(state, backend);
  if (!checked) return;
  bench::BackendDatabase& d = *checked;
  qint64 rows = 0;
  for (auto _ : state) {
    zelu::grid::Dataset loaded;
    fill(d, loaded);
    rows = loaded.rowCount();
  }
  state.counters["rows"] = static_cast<double>(rows);
}

void CouponRows(benchmark::State& state, Backend backend) { Run(state, backend, PackageCouponSql(), true); }
void CouponUses(benchmark::State& state, Backend backend) { Load(state, backend, ReadCouponUses); }
void CouponFloor(benchmark::State& state, Backend backend) { Run(state, backend, CouponFloorSql()); }
void CouponUseFloor(benchmark::State& state, Backend backend) { Run(state, backend, CouponUseFloorSql()); }
// KHS052's finished rows read back sorted into a dataset, as its screen would load a statement
// giving them.
const QString kRowsReadBack = QStringLiteral(
    "SELECT * FROM COUPON_USE_ROWS WHERE TASK_DATE BETWEEN :FROM_DATE AND :TO_DATE ORDER BY TASK_DATE, COUPON_NO, UPJANG_CODE, SALE_DATE");
void CouponUseRowsRead(benchmark::State& state, Backend backend) {
  Load(state, backend, [](bench::BackendDatabase& d, zelu::grid::Dataset& rows) {
    SqlQuery q(*d.db);
    q.prepare(kRowsReadBack);
    bind(q);
    rows.open(q);
  });
}
// The same two without the dataset: KHS052's values handed to no grid, and the finished rows'
// values read and dropped.
void CouponUseValues(benchmark::State& state, Backend backend) {
  bench::BackendDatabase* checked = Checked(state, backend);
  if (!checked) return;
  bench::BackendDatabase& d = *checked;
  const int columns = static_cast<int>(PackageCouponUseFields().size());
  qint64 rows = 0;
  for (auto _ : state) {
    rows = 0;
    ReadPackageCouponUses(*d.db, kFrom, kTo, [&](const QVariant* row) {
      for (int c = 0; c < columns; ++c) benchmark::DoNotOptimize(row[c]);
      ++rows;
    });
  }
  state.counters["rows"] = static_cast<double>(rows);
}
void CouponUseRowsValues(benchmark::State& state, Backend backend) { Run(state, backend, kRowsReadBack); }
// KHS052's rows from the same tables by the same grouping, bare: the sale lines of the period's
// coupons summed per coupon, day and outlet, and a room line per coupon with its night's room
// amount (75,000 rows of four columns), no package, no names, no conditions on the lines, no
// order.
void BareUseLines(benchmark::State& state, Backend backend) {
  Run(state, backend,
      QStringLiteral("SELECT K.COUPON_NO, I.SALE_DATE, I.UPJANG_CODE, SUM(I.SALE_AMT) FROM DA091MS K "
                     "JOIN IA010MS I ON I.ACCEPT_MEMBER_NO = K.COUPON_NO WHERE K.TASK_DATE BETWEEN :FROM_DATE AND :TO_DATE "
                     "GROUP BY K.COUPON_NO, I.SALE_DATE, I.UPJANG_CODE "
                     "UNION ALL "
                     "SELECT K.COUPON_NO, N.TASK_DATE, K.UPJANG_CODE, N.UNIT_AMT FROM DA091MS K "
                     "JOIN DA030MS N ON N.TASK_DATE = K.TASK_DATE AND N.UPJANG_CODE = K.UPJANG_CODE AND N.RSV_NO = K.RSV_NO "
                     "AND N.MANAGE_NO = K.MANAGE_NO WHERE K.TASK_DATE BETWEEN :FROM_DATE AND :TO_DATE"));
}
void BareUseSums(benchmark::State& state, Backend backend) {
  Run(state, backend,
      QStringLiteral("SELECT K.COUPON_NO, SUM(I.SALE_AMT) FROM DA091MS K JOIN IA010MS I ON I.ACCEPT_MEMBER_NO = K.COUPON_NO "
                     "WHERE K.TASK_DATE BETWEEN :FROM_DATE AND :TO_DATE GROUP BY K.COUPON_NO"));
}

const bool registered = bench::RegisterOnBothBackends({{"CouponFloor", CouponFloor},
                                                        {"CouponRows", CouponRows},
                                                        {"BareUseSums", BareUseSums},
                                                        {"CouponUseFloor", CouponUseFloor},
                                                        {"CouponUses", CouponUses},
                                                        {"BareUseLines", BareUseLines},
                                                        {"CouponUseRowsRead", CouponUseRowsRead},
                                                        {"CouponUseValues", CouponUseValues},
                                                        {"CouponUseRowsValues", CouponUseRowsValues}},
                                                       2.0);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bench::KeptUntilEndOfMain keptUntilEnd;
  benchmark::Initialize(&argc, argv);
  bench::BackendRatioReporter reporter({{"CouponRows", "CouponFloor", "KHS051 coupon rows / floor"},
                                        {"CouponUses", "CouponUseFloor", "KHS052 coupon use lines / floor"},
                                        {"CouponRows", "BareUseSums", "KHS051 coupon rows / bare use sum per coupon (reference)"},
                                        {"CouponUses", "BareUseLines", "KHS052 coupon use lines / bare use lines (reference)"},
                                        {"CouponUses", "CouponUseRowsRead", "KHS052 coupon use lines / its finished rows read back sorted"},
                                        {"CouponUseValues", "CouponUseRowsValues", "KHS052's values / its finished rows' values read back sorted, no dataset"},
                                        {"CouponUseRowsRead", "BareUseLines", "KHS052's finished rows read back sorted / bare use lines"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
