#include "platform/db/schemarunner.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"

namespace zelu::db {

namespace {

// "{{CALL}} SELECT 'PR_A' AS PROCEDURE, ... AS AX, ...": for each row of the query, in its
// order, the registered procedure the row names runs with the row's other columns as its
// parameters. A procedure not registered, or one that refuses (AERROR_MSG), fails the script.
void runCalls(DbConnection& db, const QString& select) {
  QList<ProcParams> rows;
  {
    SqlQuery q(db);
    q.run(select);
    const QStringList columns = q.fieldNames();
    while (q.next()) {
      ProcParams params;
      for (int c = 0; c < columns.size(); ++c) params.setValue(columns[c], q.str(c));
      rows.append(params);
    }
  }
  for (ProcParams& params : rows) {
    const QString name = params.value(QStringLiteral("PROCEDURE"));
    if (!ProcRegistry::contains(name)) throw DbError(QStringLiteral("procedure '%1' is not registered").arg(name));
    ProcRegistry::find(name)(db, params);
    if (const QString refusal = params.value(QStringLiteral("AERROR_MSG")); !refusal.isEmpty())
      throw DbError(QStringLiteral("%1 (%2): %3").arg(name, params.value(QStringLiteral("ASALE_DATE")), refusal));
  }
}

// "{{NOTICE}} SELECT ... AS NOTICE": the query's non-empty first columns, in order.
QStringList notices(DbConnection& db, const QString& select) {
  QStringList lines;
  SqlQuery q(db);
  q.run(select);
  while (q.next())
    if (const QString line = q.str(0); !line.isEmpty()) lines << line;
  return lines;
}

}  // namespace

SchemaRunner::SchemaRunner(QString root) : root_(std::move(root)) {}

QList<SchemaRunner::Script> SchemaRunner::scripts(const QString& folder, bool postgres) const {
  static const QRegularExpression pattern(QStringLiteral("^(\\d{3})_[A-Za-z0-9_]+(\\.sqlite|\\.pg)?\\.sql$"));
  QList<Script> list;
  const QDir dir(folder);
  for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
    const auto m = pattern.match(name);
    if (!m.hasMatch()) continue;
    const QString only = m.captured(2);
    if ((only == QLatin1String(".pg") && !postgres) || (only == QLatin1String(".sqlite") && postgres)) continue;
    list.append({m.captured(1).toInt(), dir.filePath(name)});
  }
  std::stable_sort(list.begin(), list.end(), [](const Script& a, const Script& b) { return a.number < b.number; });
  return list;
}

int SchemaRunner::programVersion() const {
  const auto list = scripts(root_, false) + scripts(root_, true);
  int v = 0;
  for (const auto& s : list) v = std::max(v, s.number);
  return v;
}

int SchemaRunner::programDemoVersion() const {
  int v = 0;
  for (const auto& s : scripts(root_ + "/demo", false)) v = std::max(v, s.number);
  return v;
}

namespace {
// Whether the database has its version table, asked of its catalogue: an empty database has
// none, and reading the table there would be a failed statement in the log.
bool hasVersionTable(DbConnection& db) {
  SqlQuery q(db);
  q.prepare(db.backend() == Backend::Postgres
                ? QStringLiteral("SELECT COUNT(*) FROM (SELECT TO_REGCLASS('schema_version') AS T) X WHERE T IS NOT NULL")
                : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND UPPER(name) = 'SCHEMA_VERSION'"));
  return q.exec() && q.next() && q.value(0).toLongLong() > 0;
}
}  // namespace

int SchemaRunner::recordedVersion(DbConnection& db, const QString& kind) const {
  if (!hasVersionTable(db)) return 0;  // an empty database
  SqlQuery q(db);
  q.prepare(QStringLiteral("SELECT VERSION FROM SCHEMA_VERSION WHERE KIND = :KIND"));
  q.bind(QStringLiteral("KIND"), kind);
  if (!q.exec()) return 0;
  return q.next() ? static_cast<int>(q.int64(QStringLiteral("VERSION"))) : 0;
}

int SchemaRunner::databaseVersion(DbConnection& db) const {
  if (db.inTransaction()) return recordedVersion(db, QStringLiteral("SCHEMA"));
  // A failed probe must not leave a PostgreSQL transaction aborted, so probe in its own.
  DbTransaction tx(db);
  const int v = recordedVersion(db, QStringLiteral("SCHEMA"));
  tx.commit();
  return v;
}

namespace {

// A SQLite trigger's body ends each statement with ";": the trigger goes on up to the "END"
// that directly follows one of them (a CASE ... END inside a statement never does).
bool insideTriggerBody(const QString& current) {
  const QString text = current.simplified().toUpper();
  if (!text.startsWith(QLatin1String("CREATE TRIGGER")) && !text.startsWith(QLatin1String("CREATE TEMP TRIGGER")))
    return false;
  if (!text.contains(QLatin1String(" BEGIN"))) return false;
  return !(text.endsWith(QLatin1String("; END")) || text.endsWith(QLatin1String(";END")));
}

}  // namespace

QStringList SchemaRunner::splitStatements(const QString& script) {
  QStringList out;
  QString current;
  const qsizetype n = script.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = script[i];
    if (c == '\'') {
      const qsizetype end = script.indexOf('\'', i + 1);
      const qsizetype stop = end < 0 ? n : end + 1;
      current += script.mid(i, stop - i);
      i = stop - 1;
    } else if (c == '-' && i + 1 < n && script[i + 1] == '-') {
      while (i < n && script[i] != '\n') ++i;
      current += '\n';
    } else if (c == '$' && i + 1 < n && script[i + 1] == '$') {
      const qsizetype end = script.indexOf(QLatin1String("$$"), i + 2);
      const qsizetype stop = end < 0 ? n : end + 2;
      current += script.mid(i, stop - i);
      i = stop - 1;
    } else if (c == ';' && insideTriggerBody(current)) {
      current += c;
    } else if (c == ';') {
      if (!current.trimmed().isEmpty()) out << current.trimmed();
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.trimmed().isEmpty()) out << current.trimmed();
  return out;
}

bool SchemaRunner::applyScripts(DbConnection& db, const QString& kind, const QList<Script>& list,
                                QString* error) const {
  const int from = recordedVersion(db, kind);
  const bool pg = db.backend() == Backend::Postgres;
  QMap<int, QList<Script>> byNumber;
  for (const auto& s : list)
    if (s.number > from) byNumber[s.number].append(s);
  for (auto it = byNumber.cbegin(); it != byNumber.cend(); ++it) {
    QStringList said;
    try {
      DbTransaction tx(db);
      // Another run (a second workstation started after the same update) may have applied this
      // step since the version was read: read it again under the step's write lock.
      if (recordedVersion(db, kind) >= it.key()) {
        tx.commit();
        continue;
      }
      for (const Script& s : it.value()) {
        QFile f(s.path);
        if (!f.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("cannot read ") + s.path);
        QString text = QString::fromUtf8(f.readAll());
        text.replace(QLatin1String("{{BLOB}}"), db.dialect().blobType());
        text.replace(QLatin1String("{{TODAY}}"), AppClock::today().toString(QStringLiteral("yyyyMMdd")));
        for (QString statement : splitStatements(text)) {
          const bool call = statement.startsWith(QLatin1String("{{CALL}}"));
          if (call || statement.startsWith(QLatin1String("{{NOTICE}}"))) {
            try {
              if (call) runCalls(db, statement.mid(8).trimmed());
              else said << notices(db, statement.mid(10).trimmed());
            } catch (const DbError& e) {
              throw DbError(QStringLiteral("%1: %2").arg(QFileInfo(s.path).fileName(), e.message()));
            }
            continue;
          }
          const bool repeat = statement.startsWith(QLatin1String("{{REPEAT}}"));
          if (repeat) statement = statement.mid(10).trimmed();
          SqlQuery q(db);
          q.prepare(statement);
          do {
            if (!q.exec()) {
              // PostgreSQL is upgraded by the schema tool, whose reader is the administrator: it
              // reads the driver's own text.
              if (pg && q.lastError() == lockWaitMessage())
                throw DbError(QStringLiteral("%1: a lock another session holds was waited for %2 s; this script "
                                             "was not applied. Retry when the server is idle.")
                                  .arg(QFileInfo(s.path).fileName())
                                  .arg(db.lockTimeout()));
              const QString detail = errorDetail(q.raw().lastError());
              throw DbError(QStringLiteral("%1: %2\n%3").arg(QFileInfo(s.path).fileName(),
                                                             detail.trimmed().isEmpty() ? q.lastError() : detail,
                                                             statement.left(200)));
            }
          } while (repeat && q.numRowsAffected() > 0);
        }
      }
      SqlQuery q(db);
      q.run(QStringLiteral("DELETE FROM SCHEMA_VERSION WHERE KIND = :KIND"), {{QStringLiteral("KIND"), kind}});
      q.run(QStringLiteral("INSERT INTO SCHEMA_VERSION (KIND, VERSION) VALUES (:KIND, :VERSION)"),
            {{QStringLiteral("KIND"), kind}, {QStringLiteral("VERSION"), it.key()}});
      tx.commit();
    } catch (const DbError& e) {
      if (error) *error = e.message();
      return false;
    }
    if (notice_)
      for (const QString& line : said) notice_(line);
  }
  return true;
}

bool SchemaRunner::check(DbConnection& db, QString* error) const {
  const int have = databaseVersion(db);
  const int want = programVersion();
  if (have > want) {
    if (error)
      *error = QStringLiteral("데이터베이스 스키마(버전 %1)가 이 프로그램(버전 %2)보다 새롭습니다.\r"
                              "프로그램을 새 버전으로 바꾸십시오.")
                   .arg(have)
                   .arg(want);
    return false;
  }
  if (have < want) {
    if (error)
      *error = QStringLiteral("데이터베이스 스키마(버전 %1)가 이 프로그램(버전 %2)보다 오래되었습니다.\r"
                              "스키마 도구로 데이터베이스를 갱신하십시오.")
                   .arg(have)
                   .arg(want);
    return false;
  }
  return true;
}

// The lock of one run on PostgreSQL (a session advisory lock, so the server lets it go when
// the session ends, however it ends); nothing on SQLite, whose writes wait for each other.
class SchemaRunner::RunLock {
 public:
  explicit RunLock(DbConnection& db) : db_(db) {}
  ~RunLock() {
    if (!held_) return;
    SqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kKey));
    q.exec();
  }
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;

  // False with the message when another run holds the schema longer than `seconds`.
  bool take(int seconds, const std::function<void(const QString&)>& waiting, QString* error) {
    if (db_.backend() != Backend::Postgres) return true;
    try {
      SqlQuery q(db_);
      q.run(QStringLiteral("SELECT pg_try_advisory_lock(%1) AS GOT").arg(kKey));
      held_ = q.next() && q.value(0).toBool();
      if (held_) return true;
      if (waiting)
        waiting(QStringLiteral("Another run of the schema tool holds this schema (the server process of an "
                               "interrupted upgrade may still be working): waiting up to %1 s for it to end ...")
                    .arg(seconds));
      if (seconds > 0) {
        q.run(QStringLiteral("SET lock_timeout TO '%1s'").arg(seconds));
        SqlQuery wait(db_);
        wait.prepare(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(kKey));
        held_ = wait.exec();
        q.run(QStringLiteral("SET lock_timeout TO '%1s'").arg(db_.lockTimeout()));
        if (!held_ && wait.lastError() != lockWaitMessage()) throw DbError(wait.lastError());
      }
    } catch (const DbError& e) {
      if (error) *error = e.message();
      return false;
    }
    if (!held_ && error)
      *error = QStringLiteral("Another run of the schema tool still holds this schema after %1 s; nothing was "
                              "applied. Retry when the server is idle.")
                   .arg(seconds);
    return held_;
  }

 private:
  static constexpr const char* kKey = "hashtext('zelu-schema'), hashtext(current_schema())";
  DbConnection& db_;
  bool held_ = false;
};

bool SchemaRunner::apply(DbConnection& db, bool withDemo, QString* error) const {
  RunLock lock(db);
  if (!lock.take(lockWaitSeconds_, waiting_, error)) return false;
  if (!applyUpTo(db, programVersion(), error)) return false;
  if (!withDemo) return true;
  const bool pg = db.backend() == Backend::Postgres;
  if (!applyScripts(db, QStringLiteral("DEMO"), scripts(root_ + "/demo", pg), error)) return false;
  return !datedDemo_ || applyScripts(db, QStringLiteral("DEMO_DATED"), scripts(root_ + "/demo/dated", pg), error);
}

bool SchemaRunner::applyThrough(DbConnection& db, int lastScript, QString* error) const {
  RunLock lock(db);
  return lock.take(lockWaitSeconds_, waiting_, error) && applyUpTo(db, lastScript, error);
}

bool SchemaRunner::applyUpTo(DbConnection& db, int lastScript, QString* error) const {
  const bool pg = db.backend() == Backend::Postgres;
  if (databaseVersion(db) > programVersion()) return check(db, error);
  try {
    DbTransaction tx(db);
    SqlQuery q(db);
    q.run(QStringLiteral("CREATE TABLE IF NOT EXISTS SCHEMA_VERSION (KIND VARCHAR(10) NOT NULL PRIMARY KEY, "
                         "VERSION INTEGER NOT NULL)"));
    tx.commit();
  } catch (const DbError& e) {
    if (error) *error = e.message();
    return false;
  }
  QList<Script> list = scripts(root_, pg);
  list.removeIf([lastScript](const Script& s) { return s.number > lastScript; });
  return applyScripts(db, QStringLiteral("SCHEMA"), list, error);
}

void SchemaRunner::setServerPersonalKey(DbConnection& db, const QString& key) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT ZELU_SET_PERSONAL_KEY(:KEY)"), {{QStringLiteral("KEY"), key}});
}

namespace {

// The server settings that would write a statement's text or its values (the driver sends them
// inside the text: a clear number, telephone, e-mail) to the server's log, pinned for the
// program's database: failed statements, statements by kind or duration, sampled statements
// and transactions, bound parameters, and auto_explain's plans with their query text.
struct LogPin {
  const char* name;
  const char* value;
};
constexpr LogPin kLogPins[] = {
    {"log_min_error_statement", "panic"},  {"log_error_verbosity", "terse"},
    {"log_statement", "none"},             {"log_min_duration_statement", "-1"},
    {"log_min_duration_sample", "-1"},     {"log_transaction_sample_rate", "0"},
    {"log_parameter_max_length", "0"},     {"log_parameter_max_length_on_error", "0"},
    {"auto_explain.log_min_duration", "-1"},
};

}  // namespace

QStringList SchemaRunner::secureServer(DbConnection& db) {
  if (db.backend() != Backend::Postgres) return {};
  QStringList advice;
  SqlQuery q(db);
  QStringList sets;
  for (const LogPin& pin : kLogPins)
    sets << QStringLiteral("  EXECUTE format('ALTER DATABASE %I SET %1 = %2', current_database());")
                .arg(QLatin1String(pin.name), QLatin1String(pin.value));
  q.prepare(QStringLiteral("DO $$\nBEGIN\n%1\nEND\n$$").arg(sets.join(QLatin1Char('\n'))));
  if (!q.exec()) {
    // Not this role's to set: fine when the server already keeps such lines out of its log.
    q.run(QStringLiteral("SELECT format('ALTER DATABASE %I SET ', current_database()) AS ALTER_DB"));
    q.next();
    const QString alterDb = q.str(QStringLiteral("ALTER_DB"));
    for (const LogPin& pin : kLogPins) {
      q.run(QStringLiteral("SELECT COALESCE(current_setting(:NAME, true), '') AS VALUE"),
            {{QStringLiteral("NAME"), QString::fromLatin1(pin.name)}});
      q.next();
      if (q.str(QStringLiteral("VALUE")).compare(QLatin1String(pin.value), Qt::CaseInsensitive) != 0)
        advice << alterDb + QStringLiteral("%1 = %2;").arg(QLatin1String(pin.name), QLatin1String(pin.value));
    }
  }
  // The key kept in the server setting as well is readable by every login role.
  q.run(QStringLiteral("SELECT COALESCE(current_setting('zelu.personal_key', true), '') AS KEY_SET, "
                       "format('ALTER DATABASE %I RESET zelu.personal_key;', current_database()) AS RESET_KEY"));
  q.next();
  if (!q.str(QStringLiteral("KEY_SET")).isEmpty()) advice << q.str(QStringLiteral("RESET_KEY"));
  return advice;
}

}  // namespace zelu::db
