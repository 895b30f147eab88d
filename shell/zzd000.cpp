#include "shell/zzd000.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/core/detaillog.h"
#include "platform/core/inifile.h"
#include "platform/core/messageservice.h"
#include "platform/db/dberror.h"
#include "platform/db/gate.h"
#include "platform/db/schemarunner.h"
#include "platform/db/sqlfunctions.h"
#include "platform/office/handoff.h"
#include "shell/password.h"
#include "shell/zzc000.h"

TfrmZZD000::TfrmZZD000(const QStringList& launcherArgs, QObject* parent) : QObject(parent), args_(launcherArgs) {
  frmZZD000 = this;
  zelu::MessageService::setTransactionProbe([this] { return dbsDB.inTransaction(); });
  DataModuleCreate();
}

TfrmZZD000::~TfrmZZD000() {
  DataModuleDestroy();
  if (frmZZD000 == this) {
    frmZZD000 = nullptr;
    zelu::MessageService::setTransactionProbe({});
  }
}

namespace {
QString programIniPath() { return AppPath + QStringLiteral("ZELU_K.ini"); }

// The personal-data key file of this workstation: named in ZELU_K.ini
// ([DATABASE] PERSONAL_KEY_FILE), by default under the program's data folder.
QString personalKeyPath() {
  const zelu::IniFile ini(programIniPath());
  const QString path = ini.readString(QStringLiteral("DATABASE"), QStringLiteral("PERSONAL_KEY_FILE"));
  return path.isEmpty() ? AppPath + QStringLiteral("data/personal.key") : path;
}
QByteArray personalDataKey() { return zelu::db::personal::readKeyFile(personalKeyPath()); }
// Seconds a save waits for another workstation's lock before it gives up with a message.
int lockTimeoutSetting() {
  return zelu::IniFile(programIniPath())
      .readInteger(QStringLiteral("DATABASE"), QStringLiteral("LOCK_TIMEOUT"), zelu::db::DbConnection::kDefaultLockTimeoutSeconds);
}
// The folder of the workbooks handed to the spreadsheet program: ZELU_K.ini [CONFIG]
// WORKBOOK_FOLDER, by default under the program's data folder.
QString workbookFolderSetting() {
  const QString folder = zelu::IniFile(programIniPath()).readString(QStringLiteral("CONFIG"), QStringLiteral("WORKBOOK_FOLDER"));
  return folder.isEmpty() ? AppPath + QStringLiteral("data/workbooks") : folder;
}
// The gate system's attached SQLite files: ZELU_K.ini [GATE] FILE (its RFGATE schema) and
// LINK_FILE (the pass log behind its database link); by default beside the database file,
// which in the demo is the data folder.
void setGateFiles(zelu::db::DbConnection& db) {
  const zelu::IniFile ini(programIniPath());
  const QString gate = ini.readString(QStringLiteral("GATE"), QStringLiteral("FILE"));
  const QString link = ini.readString(QStringLiteral("GATE"), QStringLiteral("LINK_FILE"));
  if (!gate.isEmpty()) db.setAttachedFile(zelu::db::gate::kGateSchema, gate);
  if (!link.isEmpty()) db.setAttachedFile(zelu::db::gate::kLinkSchema, link);
}
}  // namespace

bool DemoRequested() {
  if (qEnvironmentVariable("ZELU_DEMO") == QLatin1String("1")) return true;
  const zelu::IniFile ini(programIniPath());
  return ini.readString(QStringLiteral("DATABASE"), QStringLiteral("DEMO")).compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
}

void EnsurePersonalDataKey() {
  if (!frmZZD000) return;
  if (personalDataKey().isEmpty()) zelu::db::personal::writeNewKeyFile(personalKeyPath());
  frmZZD000->dbsDB.setPersonalDataKey(personalDataKey());
}

void TfrmZZD000::DataModuleCreate() {
  if (AppPath.isEmpty()) {
    AppPath = QCoreApplication::applicationDirPath();
    if (!AppPath.endsWith('/')) AppPath += '/';
  }
  LocalIP = GetLocalIPAddress();
  zelu::office::setHandOffFolder(workbookFolderSetting());
  LoginEmpNo = args_.value(2);
  LoginUserName = args_.value(3);
  if (args_.size() == 4) {
    dbsDB.setDataSource(args_[0]);
    dbsDB.setUserName(args_[1]);
    dbsDB.setPersonalDataKey(personalDataKey());
    dbsDB.setLockTimeout(lockTimeoutSetting());
    setGateFiles(dbsDB);
    const auto password = GetDBPassword();
    if (!password) {
      ShowErrorMessage(QStringLiteral("VMUpdate.ini의 데이터베이스 암호(PASS)가 올바르지 않습니다.\r"
                                      "관리자에게 문의하십시오."));
      return;  // no connection is tried with a garbled password
    }
    dbsDB.setPassword(*password);
    ConnectDB();
  } else {
    ShowErrorMessage(QStringLiteral("이 프로그램은 단독으로 실행되지 않습니다.\r메인 프로그램(Zelu.exe)으로 실행하십시오."));
    terminate_ = true;
  }
}

void TfrmZZD000::DataModuleDestroy() { DisconnectDB(); }

std::optional<QString> GetDBPassword() {
  const zelu::IniFile ini(AppPath + QStringLiteral("VMUpdate.ini"));
  const QString pass = ini.readString(QStringLiteral("PROGRAM"), QStringLiteral("PASS"));
  if (pass.isEmpty()) return frmZZD000 ? frmZZD000->launcherArgs().value(1) : QString();
  if (!IsValidStoredPassword(pass)) return std::nullopt;
  const ScrambleConstants c = ScrambleConstants::fromIni(programIniPath());
  return UnscramblePassword(pass, c.key, c);
}

QString ConnectErrorMessage(const QString& errorText, const QString& dataSource) {
  if (errorText.contains(QLatin1String("ORA-00018")) || errorText.contains(QLatin1String("ORA-00019")) ||
      errorText.contains(QLatin1String("too many clients"), Qt::CaseInsensitive) ||
      errorText.contains(QLatin1String("too many connections"), Qt::CaseInsensitive) ||
      errorText == zelu::db::tooManyUsersMessage())
    return zelu::db::tooManyUsersMessage();
  QString text = errorText;
  // A PostgreSQL data source may carry credentials: it is never echoed.
  const bool server = zelu::db::DbConnection::backendFor(dataSource) == zelu::db::Backend::Postgres;
  if (server && !dataSource.isEmpty()) text.replace(dataSource, QStringLiteral("***"));
  // A driver's or the schema's own text goes to the log; the clerk reads which database
  // could not be opened.
  if (!zelu::HasHangul(text))
    text = zelu::LoggedDetail(server ? QStringLiteral("데이터베이스 서버에 연결할 수 없습니다.\r"
                                                      "서버의 주소와 사용자, 암호를 확인하십시오.")
                                     : QStringLiteral("데이터베이스 파일(%1)을 열 수 없습니다.")
                                           .arg(QDir::toNativeSeparators(dataSource)),
                              text);
  else if (!server && !dataSource.isEmpty() && !text.contains(dataSource))
    text = QStringLiteral("데이터베이스 파일: %1\r%2").arg(QDir::toNativeSeparators(dataSource), text);
  return QStringLiteral("데이터베이스와 연결할 수 없습니다.\r\r에러내용:\r") + text;
}

bool ConnectDB(QString* error) {
  const auto fail = [error](const QString& message) {
    if (error) *error = message;
    return false;
  };
  if (!frmZZD000) return fail(ConnectErrorMessage(QStringLiteral("데이터 모듈이 없습니다."), QString()));
  auto& db = frmZZD000->dbsDB;
  if (db.isConnected()) return true;
  QString text;
  // Decided from the data source: the connection knows its backend only once open.
  const bool sqlite = zelu::db::DbConnection::backendFor(db.dataSource()) == zelu::db::Backend::Sqlite;
  const bool createDemo = sqlite && !QFileInfo::exists(db.dataSource()) && DemoRequested();
  if (sqlite && !createDemo && !QFileInfo::exists(db.dataSource()))
    return fail(ConnectErrorMessage(QStringLiteral("데이터베이스 파일이 없습니다: ") + db.dataSource(), db.dataSource()));
  if (createDemo) EnsurePersonalDataKey();
  if (!db.open(&text)) return fail(ConnectErrorMessage(text, db.dataSource()));
  // The embedded SQLite file follows the program's schema; a shared server is upgraded by
  // its administrator with the schema tool, so it is only checked.
  zelu::db::SchemaRunner runner;
  runner.setDatedDemo(true);  // the demo's month of office rows up to today
  bool ok = sqlite ? runner.apply(db, createDemo || DemoRequested(), &text) : runner.check(db, &text);
  // A new gate file of the demo gets its tables.
  if (ok && sqlite && DemoRequested()) {
    try {
      zelu::db::gate::ensureGateTables(db);
    } catch (const zelu::db::DbError& e) {
      text = e.message();
      ok = false;
    }
  }
  if (!ok) {
    db.close();
    return fail(ConnectErrorMessage(text, db.dataSource()));
  }
  return true;
}

bool ConnectDB() {
  if (!frmZZD000) return false;
  QString error;
  if (ConnectDB(&error)) return true;
  ShowErrorMessage(error);
  return false;
}

void DisconnectDB() {
  if (frmZZD000 && frmZZD000->dbsDB.isConnected()) frmZZD000->dbsDB.close();
}
