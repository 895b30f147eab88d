#pragma once
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace zelu::db::gate {

// The gate system's own database (its pass table gatelog), reached over a second connection
// of its own. ZELU_K.ini [GATEDB]: DRIVER "QSQLITE" with FILE (tests, demo) or "QODBC"
// (production) with HOST, CATALOG, USER and PASSWORD. The login lives only there.
struct GateDbSettings {
  QString driver;
  QString file;
  QString host;
  QString catalog;
  QString user;
  QString password;

  bool isOdbc() const { return driver.compare(QLatin1String("QODBC"), Qt::CaseInsensitive) == 0; }
  // Missing keys: QSQLITE on dataFolder + "gatedb.db" (dataFolder ends with "/").
  static GateDbSettings read(const QString& iniPath, const QString& dataFolder);
};

class GateDatabase {
 public:
  explicit GateDatabase(GateDbSettings settings);
  ~GateDatabase();
  GateDatabase(const GateDatabase&) = delete;
  GateDatabase& operator=(const GateDatabase&) = delete;

  // Opens unless open; false with what the clerk reads: the file (or server) that is missing
  // or cannot be opened, in Korean (never the password, never the driver's own text).
  bool open(QString* error);
  // What the clerk reads when the pass table cannot be read from the open database.
  QString unreadableMessage() const;
  QSqlDatabase database() const;
  const GateDbSettings& settings() const { return settings_; }

  // The day of a pass as "YYYY-MM-DD", one expression per driver.
  QString dayKey() const;
  // A pass time as the driver compares it with PassTime.
  QVariant passTimeValue(const QDateTime& time) const;
  // The passes with an RF card per day and card from :from up to, not including, :to, of one
  // card (SerialNo) or of all when the card is empty; the largest counts first. Parameters,
  // in order: from, to, card, card.
  QString passCountSql() const;

 private:
  // The file, or the server and catalogue, as the messages name it.
  QString place() const;

  GateDbSettings settings_;
  QString connectionName_;
};

}  // namespace zelu::db::gate
