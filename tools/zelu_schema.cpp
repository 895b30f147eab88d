// Applies the program's schema to a database:
//   zelu-schema [--demo] [--key-file FILE] DATA_SOURCE [USER]
// DATA_SOURCE is a SQLite file or a PostgreSQL URI / conninfo; the PostgreSQL password is
// read from PGPASSWORD. --key-file creates the workstation's personal-data key file when it
// does not exist (SQLite).
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include "platform/db/connection.h"
#include "platform/db/schemarunner.h"
#include "platform/db/sqlfunctions.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  QTextStream err(stderr);
  bool demo = false;
  QString keyFile;
  QStringList positional;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--demo")) demo = true;
    else if (args[i] == QLatin1String("--key-file") && i + 1 < args.size()) keyFile = args[++i];
    else positional << args[i];
  }
  if (positional.isEmpty()) {
    err << "usage: zelu-schema [--demo] [--key-file FILE] DATA_SOURCE [USER]\n";
    return 2;
  }
  if (!keyFile.isEmpty() && !QFileInfo::exists(keyFile) && !zelu::db::personal::writeNewKeyFile(keyFile)) {
    err << "cannot write the key file " << keyFile << "\n";
    return 1;
  }
  zelu::db::DbConnection db;
  db.setDataSource(positional[0]);
  db.setUserName(positional.value(1));
  db.setPassword(qEnvironmentVariable("PGPASSWORD"));
  if (!keyFile.isEmpty()) db.setPersonalDataKey(zelu::db::personal::readKeyFile(keyFile));
  QString error;
  if (!db.open(&error)) {
    err << "cannot connect: " << error << "\n";
    return 1;
  }
  const zelu::db::SchemaRunner runner;
  if (!runner.apply(db, demo, &error)) {
    err << error << "\n";
    return 1;
  }
  QTextStream(stdout) << "schema version " << runner.databaseVersion(db) << "\n";
  return 0;
}
