// Package coupon lists benchmark: KHS051 (one row per coupon with its package, room amount and
// outlet sums) and KHS052 (a room line and a line per day and outlet of each coupon) for a
// month of 15,000 coupons inside IA010MS of 2,000,000 rows of which 60,000 are coupon uses,
// against a bare sum of the uses per coupon and, for KHS052, against bare lines of the same
// grouping (a sum per coupon, day and outlet and a room line per coupon), in the same run, on
// SQLite and, when ZELU_TEST_PG names a server, on PostgreSQL; beside them KHS052's own finished
// rows read back from a table. The two lists are read as their screens read them (their own
// read-only snapshot and its settings); the baselines are bare statements. Prints the ratios
// after the figures.
#include <benchmark/benchmark.h>

#include <optional>

#include <QCoreApplication>

#include "bench/backenddatabase.h"
#include "reports/refunds/khs051.h"

namespace {

using namespace zelu::db;

constexpr int kCoupons = 15000;  // 500 a day over December 2026
constexpr int kUses = 60000;     // four outlets a coupon
constexpr int kLines = 2000000;
const QString kFrom = QStringLiteral("20261201");
const QString kTo = QStringLiteral("20261230");

QString numbers(int count) {
  return QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %1) ").arg(count - 1);
}

// Coupon I: day I / 500, reservation "R" + I, coupon "76" + I in eight digits; every fifth a
// "664" family coupon, the others "612".
const QString kCouponNo = QStringLiteral("'76' || SUBSTR(CAST(100000000 + %1 AS VARCHAR(9)), 2, 8)");
const QString kCouponDay = QStringLiteral("YMD_ADD_DAYS('20261201', %1 / 500)");

bench::Kept<> databases;

bench::BackendDatabase& database(Backend backend) {
  bench::BackendDatabase& d = databases.get(backend, [](SqlQuery& q) {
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
    q.run(QStringLiteral("INSERT INTO COUPON_USE_ROWS SELECT * FROM (%1) R").arg(PackageCouponUseSql()),
          {{QStringLiteral("FROM_DATE"), kFrom}, {QStringLiteral("TO_DATE"), kTo}});
  });
  d.vacuumOnce();
  return d;
}

// Reads the statement's every value; `asListed`: as the screens read it (PackageListRead).
void Run(benchmark::State& state, Backend backend, const QString& sql, bool asListed = false) {
  bench::BackendDatabase& d = database(backend);
  if (!d.available) return state.SkipWithError("ZELU_TEST_PG not set");
  qint64 rows = 0;
  for (auto _ : state) {
    std::optional<PackageListRead> read;
    if (asListed) read.emplace(*d.db);
    SqlQuery q(*d.db);
    q.prepare(sql);
    q.bind(QStringLiteral("FROM_DATE"), kFrom);
    q.bind(QStringLiteral("TO_DATE"), kTo);
    if (q.parameterNames().contains(QStringLiteral("PKG_NO"))) q.bind(QStringLiteral("PKG_NO"), QString());
    rows = bench::readAllValues(q);
    if (read) read->commit();
  }
  state.counters["rows"] = static_cast<double>(rows);
}

void CouponRows(benchmark::State& state, Backend backend) { Run(state, backend, PackageCouponSql(), true); }
void CouponUses(benchmark::State& state, Backend backend) { Run(state, backend, PackageCouponUseSql(), true); }
void CouponUseRowsRead(benchmark::State& state, Backend backend) {
  Run(state, backend,
      QStringLiteral("SELECT * FROM COUPON_USE_ROWS WHERE TASK_DATE BETWEEN :FROM_DATE AND :TO_DATE "
                     "ORDER BY TASK_DATE, COUPON_NO, UPJANG_CODE, SALE_DATE"));
}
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

BENCHMARK_CAPTURE(BareUseSums, sqlite, Backend::Sqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(CouponRows, sqlite, Backend::Sqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BareUseLines, sqlite, Backend::Sqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(CouponUses, sqlite, Backend::Sqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(CouponUseRowsRead, sqlite, Backend::Sqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BareUseSums, postgres, Backend::Postgres)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(CouponRows, postgres, Backend::Postgres)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BareUseLines, postgres, Backend::Postgres)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(CouponUses, postgres, Backend::Postgres)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(CouponUseRowsRead, postgres, Backend::Postgres)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bench::KeptUntilEndOfMain keptUntilEnd;
  benchmark::Initialize(&argc, argv);
  bench::BackendRatioReporter reporter({{"CouponRows", "BareUseSums", "KHS051 coupon rows / bare use sum per coupon"},
                                        {"CouponUses", "BareUseLines", "KHS052 coupon use lines / bare use lines"},
                                        {"CouponUseRowsRead", "BareUseLines", "KHS052's finished rows read back sorted / bare use lines"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
