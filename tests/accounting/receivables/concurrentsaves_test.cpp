// Many desks saving the same rows at once on PostgreSQL, each with a connection of its own,
// through the grid bases' save (WriteChanges) and the procedure component's (saveRows): saves of
// several credit customers in random orders beside a desk writer of one row, and saves of the
// day's entry lines that change lines in random orders and add one (numbered under the table's
// lock). Every save reads, adds one to each row's counter and writes with what it read: none
// deadlocks, none loses another's change, every refusal is Korean. Counts are printed.
#include <gtest/gtest.h>

#include <iostream>
#include <mutex>
#include <random>
#include <thread>

#include "accounting/receivables/kbi050_procs.h"
#include "accounting/salesamounts.h"
#include "platform/core/appclock.h"
#include "platform/core/detaillog.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "shell/changegrid.h"
#include "tests/support/testdb.h"

using namespace zelu::db;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;

namespace {

constexpr int kGridDesks = 6;
constexpr int kSavesPerDesk = 30;
const QString kDay = QStringLiteral("20261214");

// The rows the desks share: the grid's columns (procedure parameters "A" + column), the key
// column, the counter column (a number as text) and the statement that reads them all.
struct Rows {
  const char* procedure;
  QStringList columns;
  int key, counter;
  QString select;
  bool adds;  // each save adds a new row too
};
const Rows kCustomers{"PR_KBI050_01",
                      {"MEMBER_NO", "C_CODE", "DATE_FROM", "DATE_TO", "REMARKS", "TRUST_YN", "CHECK_BALANCE"},
                      0,
                      4,
                      "SELECT MEMBER_NO, C_CODE, DATE_FROM, DATE_TO, REMARKS, TRUST_YN, CHECK_BALANCE FROM KB010MS",
                      false};
const Rows kEntries{"PR_KEI020_01",
                    {"SALE_DATE", "UPJANG_CODE", "PAY_CODE", "SEQ_NO", "REMARKS", "SALE_AMT", "NET_AMT"},
                    3,
                    4,
                    "SELECT SALE_DATE, UPJANG_CODE, PAY_CODE, SEQ_NO, REMARKS, SALE_AMT, NET_AMT FROM KE030MS",
                    true};

struct Tally {
  std::mutex mutex;
  QMap<QString, int> added;  // key -> saves committed that added one
  int saved = 0, refused = 0, deadlocks = 0, rowsAdded = 0;
  QStringList notKorean;
};

// Each row as read: cells in the columns' order, by key.
QMap<QString, QStringList> ReadRows(DbConnection& db, const Rows& rows) {
  QMap<QString, QStringList> read;
  SqlQuery q(db);
  q.run(rows.select);
  while (q.next()) {
    QStringList cells;
    for (int c = 0; c < rows.columns.size(); ++c) cells << q.str(c).trimmed();
    read.insert(cells[rows.key], cells);
  }
  return read;
}

void Count(Tally& tally, const QStringList& keys, bool addsRow, const QString& error) {
  const std::lock_guard<std::mutex> lock(tally.mutex);
  if (error.isEmpty()) {
    ++tally.saved;
    tally.rowsAdded += addsRow ? 1 : 0;
    for (const QString& k : keys) ++tally.added[k];
    return;
  }
  ++tally.refused;
  if (error.contains(QStringLiteral("서로 기다리게")) || error.contains(QLatin1String("40P01"))) ++tally.deadlocks;
  if (!zelu::HasHangul(error)) tally.notKorean << error;
}

// One desk: `kSavesPerDesk` saves of random rows in random order (the desk writer one row each,
// written alone through the procedure).
void Desk(const QString& dataSource, const Rows& rows, int desk, Tally& tally) {
  DbConnection db(QStringLiteral("desk%1").arg(desk));
  db.setDataSource(dataSource);
  db.setUserName(qEnvironmentVariable("ZELU_TEST_PG_USER", QStringLiteral("postgres")));
  db.setPassword(qEnvironmentVariable("PGPASSWORD"));
  QString openError;
  if (!db.open(&openError)) {
    Count(tally, {}, false, QStringLiteral("not open: ") + openError);
    return;
  }
  std::mt19937 random(static_cast<unsigned>(desk) * 7919u + 1u);
  StoredProc proc(db, QString::fromLatin1(rows.procedure));
  for (const QString& c : rows.columns) proc.declareParams({QStringLiteral("A") + c});
  proc.declareParams({"AEDITSTATUS", "AU_EMP_NO", "AU_IP"});
  proc.declareOutput(QStringLiteral("AERROR_MSG"));
  const bool deskWriter = desk == kGridDesks;
  const bool addsRow = rows.adds && !deskWriter;
  for (int i = 0; i < kSavesPerDesk; ++i) {
    QString error;
    QStringList keys;
    try {
      const QMap<QString, QStringList> read = ReadRows(db, rows);
      keys = read.keys();
      std::shuffle(keys.begin(), keys.end(), random);
      keys = keys.mid(0, deskWriter ? 1 : 2 + static_cast<int>(random() % 3));
      TChangeGrid changes;
      changes.setColumns(rows.columns);
      for (const QString& k : keys) {
        QStringList cells = read.value(k);
        cells[rows.counter] = QString::number(cells[rows.counter].toInt() + 1);
        changes.appendRow(cells, TChangeGrid::TEditStatus::Updated, read.value(k));
      }
      if (addsRow) {
        QStringList cells = read.first();
        cells[rows.key] = QString();
        cells[rows.counter] = QStringLiteral("0");
        changes.appendRow(cells, TChangeGrid::TEditStatus::Inserted);
      }
      const ProcAudit audit{QStringLiteral("D%1").arg(desk), QStringLiteral("10.0.0.%1").arg(desk)};
      if (deskWriter || desk % 2 == 0) {
        DbTransaction tx(db);
        if (deskWriter)
          proc.execRow(changes.procRow(0, QStringLiteral("A")), audit);
        else
          WriteChanges(proc, changes, QStringLiteral("A"), audit);
        tx.commit();
      } else {
        proc.saveRows(changes.procRows(QStringLiteral("A")), audit);
      }
    } catch (const DbError& e) {
      error = e.message();
    }
    Count(tally, keys, addsRow, error);
  }
}

const Rows* const kCases[] = {&kCustomers, &kEntries};

class ConcurrentSaves : public ::testing::TestWithParam<int> {};

TEST_P(ConcurrentSaves, DesksSavingTheSameRowsInAnyOrderQueueAndKeepEveryChange) {
  const Rows& rows = *kCases[GetParam()];
  zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
  TestDatabase tdb(TestBackend::Postgres);
  ZELU_REQUIRE_DB(tdb);
  ProcRegistry::add(QStringLiteral("PR_KBI050_01"), kKBI050_01, PR_KBI050_01, CreditCustomerLocks);
  ProcRegistry::add(
      QStringLiteral("PR_KEI020_01"), SalesAmountContract(true),
      [](DbConnection& db, ProcParams& p) { SaveSalesAmountRow(db, p, true); },
      [](const ProcParams& p) { return SalesAmountRowLocks(p, true); });
  SqlQuery q(tdb.db());
  // The place and pay code the entries are saved under.
  q.run(QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('1001', '콘도')"));
  q.run(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0016', '110', '현금')"));
  for (int n = 1; n <= 4; ++n) {
    const QVariantMap v{{"M", QStringLiteral("C%1").arg(n)}, {"D", kDay}, {"N", n}};
    q.run(QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES (:M, '외상')"), v);
    q.run(QStringLiteral("INSERT INTO KB010MS (MEMBER_NO, DATE_FROM, DATE_TO, REMARKS, TRUST_YN, CHECK_BALANCE) "
                         "VALUES (:M, '20261101', '20270331', '0', 'Y', 'N')"),
          v);
    q.run(QStringLiteral("INSERT INTO KE030MS (SALE_DATE, UPJANG_CODE, PAY_CODE, SEQ_NO, SALE_AMT, NET_AMT, REMARKS) "
                         "VALUES (:D, '1001', '110', :N, 1000, 1000, '0')"),
          v);
  }
  const int before = static_cast<int>(ReadRows(tdb.db(), rows).size());
  q.run(QStringLiteral("SELECT current_schema()"));
  ASSERT_TRUE(q.next());
  const QString dataSource =
      qEnvironmentVariable("ZELU_TEST_PG") + QStringLiteral(" options=-csearch_path=%1,public").arg(q.str(0));

  Tally tally;
  std::vector<std::thread> desks;
  for (int d = 0; d <= kGridDesks; ++d) desks.emplace_back(Desk, dataSource, std::cref(rows), d, std::ref(tally));
  for (std::thread& t : desks) t.join();
  zelu::AppClock::reset();

  const QMap<QString, QStringList> stored = ReadRows(tdb.db(), rows);
  int lost = 0;
  for (auto it = tally.added.cbegin(); it != tally.added.cend(); ++it)
    lost += it.value() - stored.value(it.key()).value(rows.counter).toInt();
  const int addedRows = static_cast<int>(stored.size()) - before;
  std::cout << "[ concurrent saves ] " << rows.procedure << ": desks " << kGridDesks + 1 << ", saves "
            << tally.saved + tally.refused << ", saved " << tally.saved << ", refused " << tally.refused
            << ", deadlocks " << tally.deadlocks << ", lost changes " << lost << ", rows added " << addedRows
            << std::endl;
  EXPECT_EQ(tally.deadlocks, 0);
  EXPECT_EQ(lost, 0);
  // A save that adds a row adds one when it commits, under a number of its own.
  EXPECT_EQ(addedRows, tally.rowsAdded);
  EXPECT_TRUE(tally.notKorean.isEmpty()) << tally.notKorean.join(QStringLiteral(" | ")).toStdString();
  EXPECT_GT(tally.saved, kSavesPerDesk);
}

INSTANTIATE_TEST_SUITE_P(Rows, ConcurrentSaves, ::testing::Values(0, 1),
                         [](const auto& info) { return std::string(info.param == 0 ? "Customers" : "Entries"); });

}  // namespace
