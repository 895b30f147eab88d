/*
 * Reaches the gate system's pass table over a Qt connection separate from the program's own.
 * Settings read from the ini file choose between a SQLite file opened read-only and SQL Server
 * through ODBC. open() registers the connection under a name unique to the object, and the
 * destructor closes and removes it. The SQL text and the time values follow the same driver
 * choice, so passCountSql() and passTimeValue() must come from the same object.
 */
#include "platform/db/gatedb.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include "platform/core/inifile.h"

namespace zelu::db::gate {

GateDbSettings GateDbSettings::read(const QString& iniPath, const QString& dataFolder) {
  const IniFile ini(iniPath);
  const QString section = QStringLiteral("GATEDB");
  GateDbSettings s;
  s.driver = ini.readString(section, QStringLiteral("DRIVER"));
  // isOdbc() tests only for QODBC, so any other driver name is opened as a SQLite file too.
  if (s.driver.isEmpty()) s.driver = QStringLiteral("QSQLITE");
  s.file = ini.readString(section, QStringLiteral("FILE"));
  if (s.file.isEmpty()) s.file = dataFolder + QStringLiteral("gatedb.db");
  s.host = ini.readString(section, QStringLiteral("HOST"));
  s.catalog = ini.readString(section, QStringLiteral("CATALOG"));
  s.user = ini.readString(section, QStringLiteral("USER"));
  s.password = ini.readString(section, QStringLiteral("PASSWORD"));
  return s;
}

// Qt keeps connections in one table by name, and adding a name again replaces the earlier
// connection. The UUID keeps two objects apart.
GateDatabase::GateDatabase(GateDbSettings settings)
    : settings_(std::move(settings)), connectionName_(QStringLiteral("GateDB_") + QUuid::createUuid().toString(QUuid::Id128)) {}

GateDatabase::~GateDatabase() {
  {
    // The handle lives in its own block because Qt wants no QSqlDatabase copy left when
    // removeDatabase() runs; otherwise it warns that the connection is still in use.
    QSqlDatabase db = database();
    if (db.isValid() && db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(connectionName_);
}

// The false keeps Qt from opening the connection as a side effect. Before the first open() the
// name is unknown and the result is invalid, which open() uses to tell a first call from a retry.
QSqlDatabase GateDatabase::database() const { return QSqlDatabase::database(connectionName_, false); }

bool GateDatabase::open(QString* error) {
  QSqlDatabase db = database();
  if (db.isValid() && db.isOpen()) return true;
  if (!db.isValid()) {
    // The connection is registered and configured once. After a failed open it stays registered,
    // so the next call goes straight to db.open() with the same settings.
    db = QSqlDatabase::addDatabase(settings_.isOdbc() ? QStringLiteral("QODBC") : QStringLiteral("QSQLITE"), connectionName_);
    if (settings_.isOdbc()) {
      db.setDatabaseName(QStringLiteral("DRIVER={ODBC Driver 18 for SQL Server};SERVER=%1;DATABASE=%2;Encrypt=yes;TrustServerCertificate=yes")
                             .arg(settings_.host, settings_.catalog));
      db.setUserName(settings_.user);
      db.setPassword(settings_.password);
    } else {
      db.setDatabaseName(settings_.file);
      // The gate system writes the file; this program only reads it.
      db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    }
  }
  if (db.open()) return true;
  if (!error) return false;
  if (settings_.isOdbc())
    *error = QStringLiteral("게이트 데이터베이스(%1)에 연결할 수 없습니다.").arg(place());
  else if (!QFileInfo::exists(settings_.file))
    *error = QStringLiteral("게이트 데이터베이스 파일(%1)이 없습니다.").arg(place());
  else
    *error = QStringLiteral("게이트 데이터베이스 파일(%1)을 열 수 없습니다.").arg(place());
  return false;
}

QString GateDatabase::unreadableMessage() const {
  return QStringLiteral("게이트 데이터베이스(%1)의 통과 기록을 읽을 수 없습니다.").arg(place());
}

QString GateDatabase::place() const {
  if (settings_.isOdbc()) return settings_.host + QLatin1Char('/') + settings_.catalog;
  return QDir::toNativeSeparators(settings_.file);
}

QString GateDatabase::dayKey() const {
  // Style 120 writes "2016-01-31 08:15:00" and char(10) keeps "2016-01-31", the same text substr()
  // cuts from SQLite's stored time.
  return settings_.isOdbc() ? QStringLiteral("CONVERT(char(10), PassTime, 120)") : QStringLiteral("substr(PassTime, 1, 10)");
}

QVariant GateDatabase::passTimeValue(const QDateTime& time) const {
  // An invalid time becomes a NULL text. A comparison with NULL is not true, so passCountSql()
  // finds no rows for it.
  if (!time.isValid()) return QVariant(QMetaType(QMetaType::QString));
  if (settings_.isOdbc()) return time;
  // SQLite compares these as text; with every part zero-padded and the largest unit first, text
  // order is time order.
  return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString GateDatabase::passCountSql() const {
  // The card is bound twice because the markers are positional: once to match, once to let every
  // card through when it is empty or NULL. The day expression is repeated in GROUP BY because SQL
  // Server does not accept a select alias there.
  return QStringLiteral(
             "SELECT CardType, Gubun, SerialNo, %1 AS PASS_DAY, COUNT(*) AS PASS_CNT FROM gatelog "
             "WHERE RF_Code = 'R' AND PassTime >= ? AND PassTime < ? AND (SerialNo = ? OR COALESCE(?, '') = '') "
             "GROUP BY %1, CardType, Gubun, SerialNo ORDER BY COUNT(*) DESC, %1, SerialNo")
      .arg(dayKey());
}

}  // namespace zelu::db::gate
