#pragma once
// A test-only log of every row a call writes: triggers on every table of the test database put a
// line "TABLE OP row" into ZT_CHANGE_LOG for each row inserted or updated (its new values) or
// deleted (its old values). Writes undone by a rollback take their lines with them, so a call made
// inside a transaction the test rolls back is read by one read of the log before the rollback.
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/sqlfunctions.h"
#include "platform/db/sqlquery.h"

namespace zelu::test {

class ChangeLog {
 public:
  // Installs the log table and the triggers on every table the schema holds now.
  explicit ChangeLog(zelu::db::DbConnection& db) : db_(db) {
    using zelu::db::SqlQuery;
    SqlQuery q(db);
    const bool pg = db.dialect().backend() == zelu::db::Backend::Postgres;
    q.run(pg ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
                              "AND table_type = 'BASE TABLE' ORDER BY table_name")
             : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
    QStringList tables;
    while (q.next()) tables << q.str(0).toUpper();
    q.run(QStringLiteral("CREATE TABLE ZT_CHANGE_LOG (LINE TEXT)"));
    if (pg) {
      // One function for every table: the row as JSON, the table's name upper-cased.
      q.run(QStringLiteral(
          "CREATE FUNCTION ZT_LOG_ROW() RETURNS trigger AS $$ BEGIN "
          "IF TG_OP = 'DELETE' THEN INSERT INTO ZT_CHANGE_LOG (LINE) VALUES (upper(TG_TABLE_NAME) || ' D ' || row_to_json(OLD)::text); "
          "ELSE INSERT INTO ZT_CHANGE_LOG (LINE) VALUES (upper(TG_TABLE_NAME) || ' ' || left(TG_OP, 1) || ' ' || row_to_json(NEW)::text); "
          "END IF; RETURN NULL; END $$ LANGUAGE plpgsql"));
      for (const QString& table : tables)
        q.run(QStringLiteral("CREATE TRIGGER ZT_LOG_%1 AFTER INSERT OR UPDATE OR DELETE ON %1 FOR EACH ROW "
                             "EXECUTE PROCEDURE ZT_LOG_ROW()")
                  .arg(table));
    } else {
      // Per table, from its column list: each column's value as SQLite quotes it.
      for (const QString& table : tables) {
        q.run(QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(table));
        QStringList columns;
        while (q.next()) columns << q.str(0);
        const auto row = [&](const QString& which) {
          QStringList cells;
          for (const QString& c : columns) cells << QStringLiteral("'%1=' || quote(%2.\"%1\")").arg(c, which);
          return cells.join(QStringLiteral(" || ',' || "));
        };
        const QStringList ops{QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")};
        for (const QString& op : ops) {
          const QString which = op == QLatin1String("DELETE") ? QStringLiteral("OLD") : QStringLiteral("NEW");
          q.run(QStringLiteral("CREATE TRIGGER ZT_LOG_%1_%2 AFTER %2 ON %1 FOR EACH ROW BEGIN "
                               "INSERT INTO ZT_CHANGE_LOG (LINE) VALUES ('%1 %3 ' || %4); END")
                    .arg(table, op, op.left(1), row(which)));
        }
      }
    }
  }

  // Empties the log (inside the caller's transaction: a rollback brings the lines back).
  void clear() { zelu::db::SqlQuery(db_).run(QStringLiteral("DELETE FROM ZT_CHANGE_LOG")); }

  // The lines written since the log was empty, sorted, each personal value in clear (its stored
  // form is a cipher text drawn anew on every write).
  QStringList lines() {
    zelu::db::SqlQuery q(db_);
    q.run(QStringLiteral("SELECT LINE FROM ZT_CHANGE_LOG"));
    QStringList out;
    while (q.next()) out << q.str(0);
    static const QRegularExpression cipher(QStringLiteral("(ZE1|ZP[0-9]):[A-Za-z0-9+/=]+"));
    QStringList stored;
    for (const QString& line : std::as_const(out))
      for (auto m = cipher.globalMatch(line); m.hasNext();) stored << m.next().captured();
    if (!stored.isEmpty()) {
      stored.removeDuplicates();
      const QStringList clear = zelu::db::personal::clearTexts(db_, stored);
      for (QString& line : out)
        for (qsizetype i = 0; i < stored.size(); ++i)
          if (line.contains(stored[i])) line.replace(stored[i], QStringLiteral("<%1>").arg(clear.value(i)));
    }
    out.sort();
    return out;
  }

 private:
  zelu::db::DbConnection& db_;
};

}  // namespace zelu::test
