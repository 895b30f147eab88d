#pragma once
#include <QObject>
#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"

// The data module: the program's one database connection and the scratch components of the
// shell's shared services.
class TfrmZZD000 : public QObject {
  Q_OBJECT
 public:
  // launcherArgs are the command-line arguments without the program name.
  explicit TfrmZZD000(const QStringList& launcherArgs, QObject* parent = nullptr);
  ~TfrmZZD000() override;

  zelu::db::DbConnection dbsDB;
  zelu::db::SqlQuery qryQuery{dbsDB};
  zelu::db::SqlQuery qryQuery2{dbsDB};
  zelu::db::SqlQuery qryTemp{dbsDB};
  zelu::db::StoredProc prcProc{dbsDB};

  const QStringList& launcherArgs() const { return args_; }
  // True when start-up must end: a wrong argument count (the connection stays closed).
  bool terminateRequested() const { return terminate_; }

  void DataModuleCreate();
  void DataModuleDestroy();

 private:
  QStringList args_;
  bool terminate_ = false;
};

// The one instance, alive from start-up to the end of the process.
inline TfrmZZD000* frmZZD000 = nullptr;

// The password to connect with: the unscrambled PASS of VMUpdate.ini, or launcher argument 2
// when there is none. Nothing when PASS is present but malformed.
std::optional<QString> GetDBPassword();
// Opens dbsDB unless open; on failure shows the connection error message and returns false.
bool ConnectDB();
void DisconnectDB();
// A missing SQLite file is created with the demo data only when asked (ZELU_DEMO=1, or
// [DATABASE] DEMO=Y in ZELU_K.ini).
bool DemoRequested();
// Creates this workstation's personal-data key file when it has none, and uses it.
void EnsurePersonalDataKey();
// The message ConnectDB shows for a connection error text.
QString ConnectErrorMessage(const QString& errorText, const QString& dataSource);
