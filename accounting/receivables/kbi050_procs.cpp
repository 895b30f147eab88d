#include "accounting/receivables/kbi050_procs.h"

#include <QVariantMap>

#include "platform/core/appclock.h"
#include "platform/db/sqlquery.h"

void PR_KBI050_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params) {
  using zelu::db::DbError;
  const QString memberNo = params.value(QStringLiteral("AMEMBER_NO"));
  if (memberNo.trimmed().isEmpty()) throw DbError(QStringLiteral("회원번호가 없습니다."));
  const QString status = params.value(QStringLiteral("AEDITSTATUS"));
  if (status != QLatin1String("1") && status != QLatin1String("2") && status != QLatin1String("3"))
    throw DbError(QStringLiteral("처리할 수 없는 작업입니다."));

  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral("SELECT COUNT(*) FROM KB010MS WHERE MEMBER_NO = :M"), {{QStringLiteral("M"), memberNo}});
  const bool exists = q.next() && q.str(0).toLongLong() > 0;
  if (status == QLatin1String("2") && exists)
    throw DbError(QStringLiteral("회원번호 %1은(는) 이미 외상가능고객으로 등록되어 있습니다.").arg(memberNo));
  if (status != QLatin1String("2") && !exists)
    throw DbError(QStringLiteral("회원번호 %1은(는) 외상가능고객으로 등록되어 있지 않습니다.").arg(memberNo));

  const QString checkBalance = params.value(QStringLiteral("ACHECK_BALANCE"));
  const QVariantMap values{
      {QStringLiteral("M"), memberNo},
      {QStringLiteral("C_CODE"), params.value(QStringLiteral("AC_CODE"))},
      {QStringLiteral("DATE_FROM"), params.value(QStringLiteral("ADATE_FROM"))},
      {QStringLiteral("DATE_TO"), params.value(QStringLiteral("ADATE_TO"))},
      {QStringLiteral("TEL_NO"), params.value(QStringLiteral("ATEL_NO"))},
      {QStringLiteral("REMARKS"), params.value(QStringLiteral("AREMARKS"))},
      {QStringLiteral("TRUST_YN"), params.value(QStringLiteral("ATRUST_YN"))},
      {QStringLiteral("CHECK_BALANCE"), checkBalance.isEmpty() ? QStringLiteral("N") : checkBalance},
      {QStringLiteral("I_EMP"), params.value(QStringLiteral("AI_EMP_NO"))},
      {QStringLiteral("U_EMP"), params.value(QStringLiteral("AU_EMP_NO"))},
      {QStringLiteral("IP"), params.value(QStringLiteral("AU_IP"))},
      {QStringLiteral("NOW"), zelu::AppClock::now()}};
  if (status == QLatin1String("2"))
    q.run(QStringLiteral("INSERT INTO KB010MS (MEMBER_NO, C_CODE, DATE_FROM, DATE_TO, TEL_NO, REMARKS, TRUST_YN, "
                         "CHECK_BALANCE, I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP) VALUES (:M, :C_CODE, "
                         ":DATE_FROM, :DATE_TO, :TEL_NO, :REMARKS, :TRUST_YN, :CHECK_BALANCE, :I_EMP, :NOW, :IP, "
                         ":U_EMP, :NOW, :IP)"),
          values);
  else if (status == QLatin1String("1"))
    q.run(QStringLiteral("UPDATE KB010MS SET C_CODE = :C_CODE, DATE_FROM = :DATE_FROM, DATE_TO = :DATE_TO, "
                         "TEL_NO = :TEL_NO, REMARKS = :REMARKS, TRUST_YN = :TRUST_YN, CHECK_BALANCE = :CHECK_BALANCE, "
                         "U_EMP_NO = :U_EMP, U_DATE = :NOW, U_IP = :IP WHERE MEMBER_NO = :M"),
          values);
  else
    q.run(QStringLiteral("DELETE FROM KB010MS WHERE MEMBER_NO = :M"), values);
}
