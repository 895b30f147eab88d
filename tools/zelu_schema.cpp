// Applies the program's schema to a database:
//   zelu-schema [--demo] [--key-file FILE] [--server-key-file FILE] [--run SQL_FILE] DATA_SOURCE [USER]
// DATA_SOURCE is a SQLite file or a PostgreSQL URI / conninfo; the PostgreSQL password is
// read from PGPASSWORD. --key-file creates the workstation's personal-data key file when it
// does not exist (SQLite). --server-key-file does the same for a PostgreSQL server and sets
// the server's personal-data key from it (once; the owner of the schema only). On PostgreSQL
// the database is also set so that failed statements are not logged with their values; what
// this role may not set is printed for the administrator. --run then runs the statements of a
// SQL file in one transaction through the program's connection, so that the functions and
// triggers that protect personal data apply to what it writes. A run on PostgreSQL waits up to
// a minute, saying so, while another run (or an interrupted one's server process) still holds
// the schema; then it applies nothing and says to retry when the server is idle. What an upgrade
// found for the administrator (stored values it listed) is printed as it is applied.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "accounting/closing/kei010_procs.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/schemarunner.h"
#include "platform/db/sqlfunctions.h"
#include "platform/db/sqlquery.h"

namespace {
// Reads the key file, writing a fresh key first when it does not exist. Empty on failure.
QByteArray keyFromFile(const QString& path) {
  if (!QFileInfo::exists(path) && !zelu::db::personal::writeNewKeyFile(path)) return {};
  return zelu::db::personal::readKeyFile(path);
}
}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  QTextStream err(stderr);
  bool demo = false;
  QString keyFile, serverKeyFile, sqlFile;
  QStringList positional;
  // An option it does not know (--help among them), or one without its value, is refused with
  // the usage before anything is opened: it is never taken for a SQLite file to create.
  bool refused = false;
  for (int i = 0; i < args.size(); ++i) {
    const bool valued = i + 1 < args.size();
    if (args[i] == QLatin1String("--demo")) demo = true;
    else if (args[i] == QLatin1String("--key-file") && valued) keyFile = args[++i];
    else if (args[i] == QLatin1String("--server-key-file") && valued) serverKeyFile = args[++i];
    else if (args[i] == QLatin1String("--run") && valued) sqlFile = args[++i];
    else if (args[i].startsWith(QLatin1Char('-'))) refused = true;
    else positional << args[i];
  }
  if (refused || positional.isEmpty() || positional.size() > 2) {
    err << "usage: zelu-schema [--demo] [--key-file FILE] [--server-key-file FILE] [--run SQL_FILE] DATA_SOURCE [USER]\n";
    return 2;
  }
  QByteArray key, serverKey;
  if (!keyFile.isEmpty() && (key = keyFromFile(keyFile)).isEmpty()) {
    err << "cannot read or write the key file " << keyFile << "\n";
    return 1;
  }
  if (!serverKeyFile.isEmpty() && (serverKey = keyFromFile(serverKeyFile)).isEmpty()) {
    err << "cannot read or write the key file " << serverKeyFile << "\n";
    return 1;
  }
  zelu::db::DbConnection db;
  db.setDataSource(positional[0]);
  db.setUserName(positional.value(1));
  db.setPassword(qEnvironmentVariable("PGPASSWORD"));
  db.setPersonalDataKey(key);
  QString error;
  if (!db.open(&error)) {
    err << "cannot connect: " << error << "\n";
    return 1;
  }
  const bool postgres = db.backend() == zelu::db::Backend::Postgres;
  zelu::db::SchemaRunner runner;
  runner.setDatedDemo(demo);
  // Another run on the schema (or what is left of an interrupted one) is waited for, said so.
  runner.setLockWait(zelu::db::SchemaRunner::kDefaultLockWaitSeconds, [&err](const QString& line) {
    err << line << "\n";
    err.flush();
  });
  runner.setNotice([](const QString& line) { QTextStream(stdout) << line << "\n"; });
  // The demo's closed days are closed by the daily closing's own procedures.
  if (demo) RegisterClosingProcedures();
  // The server's key goes in before the demo data, which is written through it.
  if (!runner.apply(db, false, &error)) {
    err << error << "\n";
    return 1;
  }
  if (postgres && !serverKey.isEmpty()) {
    try {
      zelu::db::SchemaRunner::setServerPersonalKey(db, QString::fromLatin1(serverKey.toHex()));
    } catch (const zelu::db::DbError& e) {
      err << "cannot set the server's personal-data key: " << e.message() << "\n";
      return 1;
    }
  }
  if (demo && !runner.apply(db, true, &error)) {
    err << error << "\n";
    return 1;
  }
  if (!sqlFile.isEmpty()) {
    QFile f(sqlFile);
    if (!f.open(QIODevice::ReadOnly)) {
      err << "cannot read " << sqlFile << "\n";
      return 1;
    }
    try {
      zelu::db::DbTransaction tx(db);
      zelu::db::SqlQuery q(db);
      for (const QString& statement : zelu::db::SchemaRunner::splitStatements(QString::fromUtf8(f.readAll())))
        q.run(statement);
      tx.commit();
    } catch (const zelu::db::DbError& e) {
      err << sqlFile << ": " << e.message() << "\n";
      return 1;
    }
  }
  const QStringList advice = zelu::db::SchemaRunner::secureServer(db);
  if (!advice.isEmpty()) {
    err << "The server's set-up is not finished; run as its administrator:\n";
    for (const QString& line : advice) err << "  " << line << "\n";
  }
  QTextStream(stdout) << "schema version " << runner.databaseVersion(db) << "\n";
  return 0;
}
