#pragma once
// What the benchmarks over both backends share: a database with the schema and the
// benchmark's rows (SQLite in a temporary folder; PostgreSQL, when ZELU_TEST_PG names a
// server, in a schema of its own dropped at the end), the databases kept between runs until
// the end of main, a statement read to its last value, and a reporter printing one
// benchmark's time over another's for each backend. With a personal-data key the rows may
// hold protected values: the SQLite connection carries the key, the PostgreSQL schema keeps
// it as the administrator sets it. On PostgreSQL the rows may also be those of a server
// written before the blind index and the cheaper protected form: filled under the schema of
// that time with their protected values in the iterated form of then, brought up by the later
// scripts (the upgrade fills the blind index and re-writes the values), then vacuumed as the
// administrator does after it. SQLite has only ever had one form.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/runonce.h"
#include "bench/ratioreporter.h"
#include "platform/db/connection.h"
#include "platform/db/schemarunner.h"
#include "platform/db/sqlquery.h"

namespace bench {

// Which protected form the rows were written in.
enum class RowForm {
  Current,   // through the program's functions
  Upgraded,  // PostgreSQL: the iterated form of before the cheaper one, then the upgrade
};

// The last script of a server written before the blind index and the cheaper protected form:
// the upgrade from it fills the blind index (schema 103) and re-writes the values (schema 104).
constexpr int kLastScriptBeforeUpgrade = 102;

// Until `restore` runs, in the same transaction, protected values are written in the iterated
// form a server wrote before its key derivation was made cheaper (schema 041), as such a
// server wrote its rows. Each clear text is encrypted once and shared by the rows holding it:
// reading one costs the same either way, and the fill stays quick.
class IteratedFormWriter {
 public:
  explicit IteratedFormWriter(zelu::db::SqlQuery& q) : q_(q) {
    q_.run(QStringLiteral("SELECT pg_get_functiondef(to_regprocedure('FN_ZA010MS_03(TEXT)'))"));
    if (!q_.next()) qFatal("no function FN_ZA010MS_03");
    kept_ = q_.str(0);
    q_.run(QStringLiteral("CREATE TEMP TABLE ITERATED_FORM (CLEAR_TEXT TEXT PRIMARY KEY, STORED TEXT NOT NULL) "
                          "ON COMMIT DROP"));
    q_.run(QStringLiteral(R"(DO $$
DECLARE
  crypto TEXT;
BEGIN
  SELECT n.nspname INTO crypto FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace
   WHERE e.extname = 'pgcrypto';
  EXECUTE format($f$CREATE OR REPLACE FUNCTION FN_ZA010MS_03(v TEXT) RETURNS TEXT AS $b$
DECLARE
  s TEXT;
BEGIN
  IF v IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT STORED INTO s FROM pg_temp.ITERATED_FORM WHERE CLEAR_TEXT = v;
  IF s IS NULL THEN
    SELECT 'ZP1:' || translate(encode(%2$I.pgp_sym_encrypt(v, KEY_TEXT, 'cipher-algo=aes256'), 'base64'), E'\n', '')
      INTO s FROM %1$I.PERSONAL_KEY;
    INSERT INTO pg_temp.ITERATED_FORM (CLEAR_TEXT, STORED) VALUES (v, s);
  END IF;
  RETURN s;
END
$b$ LANGUAGE plpgsql VOLATILE$f$, current_schema() || '_private', crypto);
END
$$)"));
  }
  // The function as it was.
  void restore() { q_.run(kept_); }

 private:
  zelu::db::SqlQuery& q_;
  QString kept_;
};

// The row form of the benchmark running now: its argument "upgraded".
inline RowForm rowFormNow = RowForm::Current;

using BackendBenchmark = void (*)(benchmark::State&, zelu::db::Backend);
// Registers each fn(state, backend) as "<name>/sqlite" and "<name>/postgres" with the argument
// "upgraded": 0 on both, 1 (RowForm::Upgraded) on PostgreSQL as well; rowFormNow follows it.
// They run by backend, then by argument, in the order given, so a pair runs side by side.
inline std::vector<benchmark::internal::Benchmark*> RegisterOverBackends(
    std::initializer_list<std::pair<const char*, BackendBenchmark>> benchmarks) {
  std::vector<benchmark::internal::Benchmark*> out;
  for (const auto& [backendName, backend] :
       {std::pair{"sqlite", zelu::db::Backend::Sqlite}, {"postgres", zelu::db::Backend::Postgres}})
    for (const RowForm form : {RowForm::Current, RowForm::Upgraded}) {
      if (form == RowForm::Upgraded && backend != zelu::db::Backend::Postgres) continue;
      for (const auto& [name, fn] : benchmarks) {
        auto* b = benchmark::RegisterBenchmark((std::string(name) + "/" + backendName).c_str(), fn, backend);
        b->Setup([](const benchmark::State& s) { rowFormNow = static_cast<RowForm>(s.range(0)); });
        out.push_back(b->ArgName("upgraded")->Arg(static_cast<int>(form)));
      }
    }
  return out;
}

// Registers each fn(state, backend) as "<name>/sqlite", then each as "<name>/postgres", in
// milliseconds of real time for at least `minTime` seconds a run.
inline bool RegisterOnBothBackends(std::initializer_list<std::pair<const char*, BackendBenchmark>> benchmarks,
                                   double minTime) {
  for (const auto& [backendName, backend] :
       {std::pair{"sqlite", zelu::db::Backend::Sqlite}, {"postgres", zelu::db::Backend::Postgres}})
    for (const auto& [name, fn] : benchmarks)
      benchmark::RegisterBenchmark((std::string(name) + "/" + backendName).c_str(), fn, backend)
          ->Unit(benchmark::kMillisecond)
          ->MinTime(bench::minTime(minTime))
          ->UseRealTime();
  return true;
}

struct BackendDatabase {
  QTemporaryDir dir;
  std::unique_ptr<zelu::db::DbConnection> db;
  QString pgSchema;
  bool available = false;
  bool vacuumed = false;

  // `fill` runs inside one transaction; then the tables are analysed.
  BackendDatabase(zelu::db::Backend backend, const std::function<void(zelu::db::SqlQuery&)>& fill,
                  const QByteArray& personalKey = {}, RowForm form = RowForm::Current) {
    using zelu::db::Backend;
    db = std::make_unique<zelu::db::DbConnection>(backend == Backend::Postgres ? QStringLiteral("benchPg")
                                                                                : QStringLiteral("benchSqlite"));
    if (backend == Backend::Postgres) {
      if (qEnvironmentVariableIsEmpty("ZELU_TEST_PG")) return;
      db->setDataSource(qEnvironmentVariable("ZELU_TEST_PG"));
      db->setUserName(qEnvironmentVariable("ZELU_TEST_PG_USER", QStringLiteral("postgres")));
      db->setPassword(qEnvironmentVariable("PGPASSWORD"));
    } else {
      db->setDataSource(dir.filePath(QStringLiteral("bench.db")));
    }
    db->setPersonalDataKey(personalKey);
    QString error;
    if (!db->open(&error)) qFatal("%s", qPrintable(error));
    zelu::db::SqlQuery q(*db);
    if (backend == Backend::Postgres) {
      pgSchema = QStringLiteral("b_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
      q.run(QStringLiteral("SET client_min_messages TO warning"));
      q.run(QStringLiteral("CREATE SCHEMA %1").arg(pgSchema));
      q.run(QStringLiteral("SET search_path TO %1, public").arg(pgSchema));
    }
    const bool upgraded = backend == Backend::Postgres && form == RowForm::Upgraded;
    const zelu::db::SchemaRunner runner;
    if (!runner.applyThrough(*db, upgraded ? kLastScriptBeforeUpgrade : runner.programVersion(), &error))
      qFatal("%s", qPrintable(error));
    if (backend == Backend::Postgres && !personalKey.isEmpty())
      zelu::db::SchemaRunner::setServerPersonalKey(*db, QString::fromLatin1(personalKey.toHex()));
    {
      zelu::db::DbTransaction tx(*db);
      std::optional<IteratedFormWriter> iterated;
      if (upgraded) iterated.emplace(q);
      fill(q);
      if (iterated) iterated->restore();
      tx.commit();
    }
    if (upgraded) {
      QElapsedTimer upgrade;
      upgrade.start();
      if (!runner.apply(*db, false, &error)) qFatal("%s", qPrintable(error));
      std::fprintf(stderr, "Rows of the iterated form upgraded in %.1f s\n", upgrade.elapsed() / 1000.0);
      // As the administrator does after it (or the server's autovacuum soon after): the row
      // versions the upgrade left behind cleared, else the first reads do it.
      q.run(QStringLiteral("SELECT string_agg(format('%I.%I', schemaname, tablename), ', ') FROM pg_tables "
                           "WHERE schemaname = current_schema()"));
      if (q.next()) q.run(QStringLiteral("VACUUM ") + q.str(0));
    }
    q.run(QStringLiteral("ANALYZE"));
    available = true;
  }
  // On PostgreSQL, vacuums the filled tables once, as the server's autovacuum soon would: until
  // then a read from an index alone still visits every row's page, and the figures would
  // depend on whether the autovacuum had come by.
  void vacuumOnce() {
    if (!available || vacuumed || pgSchema.isEmpty()) return;
    zelu::db::SqlQuery q(*db);
    q.prepare(QStringLiteral("SELECT string_agg(quote_ident(tablename), ', ') FROM pg_tables WHERE schemaname = :S"));
    q.bind(QStringLiteral("S"), pgSchema);
    q.execOrThrow();
    const QString tables = q.next() ? q.value(0).toString() : QString();
    q.close();
    if (!tables.isEmpty()) q.run(QStringLiteral("VACUUM ANALYZE ") + tables);
    vacuumed = true;
  }
  // The data source another connection (the data module's) opens to see the same tables.
  QString dataSource() const {
    if (pgSchema.isEmpty()) return dir.filePath(QStringLiteral("bench.db"));
    return qEnvironmentVariable("ZELU_TEST_PG") + QStringLiteral(" options=-csearch_path=%1,public").arg(pgSchema);
  }
  ~BackendDatabase() {
    if (pgSchema.isEmpty()) return;
    zelu::db::SqlQuery q(*db);
    // The schema script keeps the personal-data key in a schema of its own beside it.
    q.prepare(QStringLiteral("DROP SCHEMA IF EXISTS %1, %1_private, %1_rfgate, %1_gatelink CASCADE").arg(pgSchema));
    q.exec();
  }
};

// What a benchmark builds on first use and keeps between its runs, one per backend (its
// databases). A file-level `Kept<T>` holds them; a `KeptUntilEndOfMain` created in main after
// the application object destroys them all before it, while the application and the database
// connections still exist, so the SQLite folders are removed and the PostgreSQL schemas dropped.
class KeptBase {
 public:
  virtual void clear() = 0;

 protected:
  KeptBase() { all().push_back(this); }
  ~KeptBase() = default;

 private:
  friend class KeptUntilEndOfMain;
  static std::vector<KeptBase*>& all() {
    static std::vector<KeptBase*> kept;
    return kept;
  }
};

template <class T = BackendDatabase>
class Kept : public KeptBase {
 public:
  // The backend's object, built from (backend, args...) on first use.
  template <class... Args>
  T& get(zelu::db::Backend backend, Args&&... args) {
    std::unique_ptr<T>& d = open_[backend];
    if (!d) d = std::make_unique<T>(backend, std::forward<Args>(args)...);
    return *d;
  }
  // Destroys what is kept (all backends).
  void clear() override { open_.clear(); }

 private:
  std::map<zelu::db::Backend, std::unique_ptr<T>> open_;
};

class KeptUntilEndOfMain {
 public:
  KeptUntilEndOfMain() = default;
  KeptUntilEndOfMain(const KeptUntilEndOfMain&) = delete;
  KeptUntilEndOfMain& operator=(const KeptUntilEndOfMain&) = delete;
  ~KeptUntilEndOfMain() {
    for (KeptBase* k : KeptBase::all()) k->clear();
  }
};

// Runs the prepared and bound statement forward only and reads every value; the rows read.
inline qint64 readAllValues(zelu::db::SqlQuery& q) {
  q.raw().setForwardOnly(true);
  q.execOrThrow();
  qint64 rows = 0;
  const int columns = q.fieldCount();
  while (q.next()) {
    for (int c = 0; c < columns; ++c) {
      QVariant v = q.value(c);
      benchmark::DoNotOptimize(v);
    }
    ++rows;
  }
  return rows;
}

// Each row of a prepared and bound statement as its values' texts joined by "|", in the
// order read.
inline QStringList rowTexts(zelu::db::SqlQuery& q) {
  q.execOrThrow();
  QStringList rows;
  const int columns = q.fieldCount();
  while (q.next()) {
    QStringList values;
    for (int c = 0; c < columns; ++c) values << q.value(c).toString();
    rows << values.join(QLatin1Char('|'));
  }
  q.close();
  return rows;
}

// A floor counts only when it gives what the program gives: the same rows (`ordered`: in the
// same order as well). Ends the run loudly, naming the first difference, when they are not.
inline void requireSameRows(const char* what, QStringList program, QStringList floor, bool ordered) {
  if (!ordered) {
    program.sort();
    floor.sort();
  }
  if (program == floor) {
    std::fprintf(stderr, "%s: the floor gives the program's %lld rows\n", what, static_cast<long long>(program.size()));
    return;
  }
  qsizetype i = 0;
  while (i < program.size() && i < floor.size() && program[i] == floor[i]) ++i;
  qFatal("%s: the floor gives other rows than the program (%lld against %lld rows; row %lld: '%s' against '%s')", what,
         static_cast<long long>(floor.size()), static_cast<long long>(program.size()), static_cast<long long>(i),
         qPrintable(floor.value(i)), qPrintable(program.value(i)));
}

// Prints "<label> (<backend>): ours / bare" for sqlite and postgres after the figures (on
// SQLite in real and in CPU time), for each pair; the benchmarks are named "<ours>/<backend>"
// and "<bare>/<backend>". Runs of the same argument are paired, and a run with one (a fixture
// variant) names it after the backend; with repetitions, each repetition and time aggregate.
class BackendRatioReporter : public RatioReporter {
 public:
  BackendRatioReporter(std::string ours, std::string bare, std::string label)
      : RatioReporter({}), pairs_{{std::move(ours), std::move(bare), std::move(label)}} {}
  explicit BackendRatioReporter(std::vector<Pair> pairs) : RatioReporter({}), pairs_(std::move(pairs)) {}
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const Pair& p : pairs_)
      for (const std::string backend : {"sqlite", "postgres"})
        // SQLite works in this process, so its CPU time is the whole work: on a shared
        // machine the steadier figure. A server's work is not in this process's CPU time.
        printRatios(p.ours + "/" + backend, p.bare + "/" + backend, p.label, backend, backend == "sqlite");
    std::printf("\n");
  }

 private:
  std::vector<Pair> pairs_;
};

}  // namespace bench
