#include "seasonticket/desk/earlierledger/kgi070_procs.h"

#include "platform/core/appclock.h"
#include "platform/core/fieldcheck.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/common/numbering.h"

namespace {

// Why the group's dates cannot be stored: the day it was accepted, and the day it was given up
// (optional), each a calendar day, the second not before the first. Empty when they can.
QString GroupDatesProblem(const QString& accepted, const QString& cancelled) {
  using zelu::fieldcheck::DateProblem;
  for (const QString& problem : {DateProblem(QStringLiteral("접수일자"), accepted, true),
                                 DateProblem(QStringLiteral("취소일자"), cancelled, false)})
    if (!problem.isEmpty()) return problem + QLatin1Char('.');
  if (!cancelled.isEmpty() && cancelled < accepted) return QStringLiteral("취소일자가 접수일자보다 앞섭니다.");
  return {};
}

}  // namespace

void PR_KGI070_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params) {
  using zelu::db::DbError;
  QVariantMap values{{QStringLiteral("GROUP_NO"), params.value(QStringLiteral("AGROUP_NO")).trimmed()},
                     {QStringLiteral("EMP_NO"), params.value(QStringLiteral("AU_EMP_NO"))},
                     {QStringLiteral("IP"), params.value(QStringLiteral("AU_IP"))},
                     {QStringLiteral("NOW"), zelu::AppClock::now()}};
  for (const char* column : {"GROUP_NAME", "DELEGATE_NAME", "DELEGATE_TEL", "DELEGATE_EMAIL", "CHARGE_EMP_NO", "REMARKS"})
    values.insert(QString::fromLatin1(column), params.value(QLatin1Char('A') + QString::fromLatin1(column)));
  const QString accepted = params.value(QStringLiteral("AACCEPT_DATE")).trimmed();
  const QString cancelled = params.value(QStringLiteral("ACANCEL_DATE")).trimmed();
  if (const QString problem = GroupDatesProblem(accepted, cancelled); !problem.isEmpty()) throw zelu::db::ProcRefusal(problem);
  values.insert(QStringLiteral("ACCEPT_DATE"), accepted);
  values.insert(QStringLiteral("CANCEL_DATE"), cancelled);
  zelu::db::SqlQuery q(db);
  const QString status = params.value(QStringLiteral("AEDITSTATUS"));
  if (status == QLatin1String("2")) {
    db.dialect().lockForNumbering(db, QStringLiteral("KG040MS"));
    q.run(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 AS NEXT_NO FROM KG040MS")
              .arg(db.dialect().castToInteger(QStringLiteral("GROUP_NO"))));
    q.next();
    const qint64 next = q.int64(QStringLiteral("NEXT_NO"));
    if (next > 99999) throw DbError(QStringLiteral("단체번호가 99999를 넘었습니다."));
    values.insert(QStringLiteral("GROUP_NO"), seasonticket::PadLeft(QString::number(next), 5));
    q.run(QStringLiteral(R"(
INSERT INTO KG040MS (GROUP_NO, GROUP_NAME, DELEGATE_NAME, DELEGATE_TEL, DELEGATE_EMAIL, ACCEPT_DATE, CANCEL_DATE,
                     CHARGE_EMP_NO, REMARKS, I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP)
VALUES (:GROUP_NO, :GROUP_NAME, :DELEGATE_NAME, :DELEGATE_TEL, :DELEGATE_EMAIL, :ACCEPT_DATE, :CANCEL_DATE,
        :CHARGE_EMP_NO, :REMARKS, :EMP_NO, :NOW, :IP, :EMP_NO, :NOW, :IP))"),
          values);
  } else if (status == QLatin1String("1")) {
    q.run(QStringLiteral(R"(
UPDATE KG040MS
   SET GROUP_NAME = :GROUP_NAME, DELEGATE_NAME = :DELEGATE_NAME, DELEGATE_TEL = :DELEGATE_TEL,
       DELEGATE_EMAIL = :DELEGATE_EMAIL, ACCEPT_DATE = :ACCEPT_DATE, CANCEL_DATE = :CANCEL_DATE,
       CHARGE_EMP_NO = :CHARGE_EMP_NO, REMARKS = :REMARKS, U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
 WHERE GROUP_NO = :GROUP_NO)"),
          values);
    if (q.numRowsAffected() != 1) throw DbError(QStringLiteral("수정할 자료가 없습니다."));
  } else {
    throw DbError(QStringLiteral("처리할 수 없는 작업입니다."));
  }
}
