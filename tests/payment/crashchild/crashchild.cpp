// zelu-crashchild: work that the tests end with a kill, to see what a crash leaves behind.
//   zelu-crashchild approve-then-die FOLDER DBFILE   a card approval, then killed inside the
//                                                    save's transaction, before the commit
//   zelu-crashchild approve-and-save FOLDER DBFILE   the same, committed and marked settled
//   zelu-crashchild rewrite-ini FILE                 rewrites one large ini value until killed
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdio>

#include "payment/cardjournal.h"
#include "payment/vmcard.h"
#include "platform/core/inifile.h"

namespace {

bool approve(const QString& folder, QString& approvalDate, QString& approvalNo) {
  QString acquirerCode, acquirerName, issuerCode, issuerName, merchantNo, resultCode, message, signFile, cardNo;
  qint64 approved = 0;
  const bool ok = ApprovalCard(true, QStringLiteral("20240303"), QStringLiteral("5057"), QStringLiteral("01"), 42, 1,
                               QStringLiteral("9410121234561234=2512"), true, 20000, 1818, 0, 0, QString(), QString(),
                               QStringLiteral("DPT0QM4720"), QString(), true, 0, 0, QString(), 0, folder, 3,
                               approvalDate, approvalNo, acquirerCode, acquirerName, issuerCode, issuerName, approved,
                               merchantNo, resultCode, message, signFile, cardNo);
  if (!ok) std::fprintf(stderr, "approval failed: %s\n", qPrintable(message));
  return ok;
}

int saveRun(const QString& folder, const QString& dbFile, bool commit) {
  QString approvalDate, approvalNo;
  if (!approve(folder, approvalDate, approvalNo)) return 2;
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
  db.setDatabaseName(dbFile);
  if (!db.open() || !db.transaction()) return 3;
  QSqlQuery q(db);
  q.prepare(QStringLiteral("INSERT INTO sale(approval_no) VALUES (?)"));
  q.addBindValue(approvalNo);
  if (!q.exec()) return 4;
  if (!commit) ::kill(::getpid(), SIGKILL);  // the program dies before the commit
  if (!db.commit()) return 5;
  zelu::payment::JournalMarkSettled(folder, zelu::payment::JournalKind::Card, approvalDate, approvalNo);
  return 0;
}

int rewriteIni(const QString& file) {
  zelu::IniFile ini(file);
  for (int i = 0;; ++i) {
    ini.writeString(QStringLiteral("DATA"), QStringLiteral("VALUE"), QString(2 << 20, QLatin1Char(i % 2 ? 'B' : 'A')));
    if (i == 0) {
      std::printf("WRITING\n");
      std::fflush(stdout);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const QString mode = args.value(1);
  if (mode == QLatin1String("approve-then-die")) return saveRun(args.value(2), args.value(3), false);
  if (mode == QLatin1String("approve-and-save")) return saveRun(args.value(2), args.value(3), true);
  if (mode == QLatin1String("rewrite-ini")) return rewriteIni(args.value(2));
  return 1;
}
