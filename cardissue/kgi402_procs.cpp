#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "cardissue/cardprocs.h"

namespace {
// The row of the call: an empty EMP_NO or RF_NUMBER matches a row without one.
const char* const kRowWhere = R"(
     WHERE SEQ_NO = :SEQ_NO AND USE_DATE = :USE_DATE
       AND COALESCE(EMP_NO, '') = COALESCE(:EMP_NO, '') AND COALESCE(RF_NUMBER, '') = COALESCE(:RF_NUMBER, ''))";
}  // namespace

// The use row is the one the clerk double-clicked (its key fills the panel's read-only fields);
// the department, use kind and remark are what the clerk types or picks in the panel.
namespace {
const QString kUseRowWhy = QStringLiteral("the use row the clerk chose; none matched, or one changed since read, is refused");
}  // namespace
const zelu::db::ProcContract kKGI402_01{
    {{.name = "ASEQ_NO", .label = "순번", .kind = zelu::db::ParamKind::Count, .required = true,
      .max = zelu::db::kIntegerColumnMax, .meaning = zelu::db::Meaning::Key, .why = kUseRowWhy, .field = "KGI402 rgrGrid"},
     {.name = "AUSE_DATE", .label = "이용일자", .kind = zelu::db::ParamKind::Day, .required = true, .meaning = zelu::db::Meaning::Key,
      .why = kUseRowWhy, .field = "KGI402 rgrGrid"},
     {.name = "AEMP_NO", .label = "사번", .kind = zelu::db::ParamKind::Code, .length = 20, .meaning = zelu::db::Meaning::Key,
      .why = kUseRowWhy, .field = "KGI402 rgrGrid"},
     {.name = "ARF_NUMBER", .label = "RF번호", .kind = zelu::db::ParamKind::Code, .length = 20, .meaning = zelu::db::Meaning::Key,
      .why = kUseRowWhy, .field = "KGI402 rgrGrid"},
     {.name = "AEMP_NAME", .label = "성명", .kind = zelu::db::ParamKind::Text, .length = 50, .meaning = zelu::db::Meaning::FreeText,
      .why = "not the clerk's: the use row's name as the gate system wrote it, shown read-only; never written (ignored)"},
     {.name = "ADEPT_NAME", .label = "부서명", .kind = zelu::db::ParamKind::Text, .length = 50, .meaning = zelu::db::Meaning::FreeText,
      .why = "the department as the office corrects it", .field = "KGI402 edt_DeptName2"},
     {.name = "AWORK_GUBUN", .label = "이용구분", .kind = zelu::db::ParamKind::Text, .length = 20, .meaning = zelu::db::Meaning::FreeText,
      .why = "the use kind as the office corrects it (picked or typed: free text of the gate system's)",
      .field = "KGI402 cmb_WorkGubun"},
     {.name = "AREMARKS", .label = "Remarks", .kind = zelu::db::ParamKind::Text, .length = 100, .meaning = zelu::db::Meaning::FreeText,
      .why = "the office's remark on the use row", .field = "KGI402 edt_Remarks"},
     zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    "the use row of the key exists, unchanged since it was read"};

// PR_KGI402_01: the office's remark on one staff lift-use row.
//
//   Inputs (text): ASEQ_NO, AUSE_DATE, AEMP_NO, ARF_NUMBER (the row), ADEPT_NAME, AWORK_GUBUN,
//   AREMARKS (the new values), AEMP_NAME (not written: the name comes from the gate system),
//   AU_EMP_NO, AU_IP. Output AERROR_MSG.
//
//   Updates DEPT_NAME, WORK_GUBUN, REMARKS and U_EMP_NO, U_DATE, U_IP of the KG050DT row with
//   that SEQ_NO, USE_DATE, EMP_NO and RF_NUMBER (an empty EMP_NO or RF_NUMBER matches a row
//   without one). When no row matches, nothing is written and AERROR_MSG says so. When the
//   caller passed the values it read (RADEPT_NAME, RAWORK_GUBUN, RAREMARKS) and the row no
//   longer holds them, nothing is written (ProcRefusal kChangedSinceRead).
void PR_KGI402_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params) {
  // The session's login, whatever the call names.
  const zelu::db::ProcAudit login =
      zelu::db::StampedLogin({params.value(QStringLiteral("AU_EMP_NO")), params.value(QStringLiteral("AU_IP"))});
  bool isNumber = false;
  const qint64 seqNo = params.value(QStringLiteral("ASEQ_NO")).trimmed().toLongLong(&isNumber);
  const QString notFound = QStringLiteral("이용내역이 없습니다. 다시 조회하십시오.");
  if (!isNumber) {
    params.setValue(QStringLiteral("AERROR_MSG"), notFound);
    return;
  }
  const QVariantMap key{{QStringLiteral("SEQ_NO"), seqNo},
                        {QStringLiteral("USE_DATE"), params.value(QStringLiteral("AUSE_DATE"))},
                        {QStringLiteral("EMP_NO"), params.value(QStringLiteral("AEMP_NO"))},
                        {QStringLiteral("RF_NUMBER"), params.value(QStringLiteral("ARF_NUMBER"))}};
  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral("SELECT COUNT(*) FROM KG050DT") + QString::fromLatin1(kRowWhere), key);
  if (!q.next() || q.value(0).toLongLong() == 0) {
    params.setValue(QStringLiteral("AERROR_MSG"), notFound);
    return;
  }
  // Only while the row still holds the department, use kind and remark the caller read.
  const auto keyText = [&key](const QString& column) {
    const QString value = key.value(column).toString();
    return value.isEmpty() ? QVariant() : QVariant(value);
  };
  zelu::db::RequireUnchangedSinceRead(db, params, QStringLiteral("KG050DT"),
                                      {{QStringLiteral("SEQ_NO"), seqNo},
                                       {QStringLiteral("USE_DATE"), key.value(QStringLiteral("USE_DATE"))},
                                       {QStringLiteral("EMP_NO"), keyText(QStringLiteral("EMP_NO"))},
                                       {QStringLiteral("RF_NUMBER"), keyText(QStringLiteral("RF_NUMBER"))}},
                                      {QStringLiteral("DEPT_NAME"), QStringLiteral("WORK_GUBUN"), QStringLiteral("REMARKS")});
  QVariantMap values = key;
  values.insert(QVariantMap{{QStringLiteral("DEPT_NAME"), params.value(QStringLiteral("ADEPT_NAME"))},
                 {QStringLiteral("WORK_GUBUN"), params.value(QStringLiteral("AWORK_GUBUN"))},
                 {QStringLiteral("REMARKS"), params.value(QStringLiteral("AREMARKS"))},
                 {QStringLiteral("U_EMP_NO"), login.empNo},
                 {QStringLiteral("U_DATE"), zelu::AppClock::now()},
                 {QStringLiteral("U_IP"), login.ip}});
  q.run(QStringLiteral("UPDATE KG050DT SET DEPT_NAME = :DEPT_NAME, WORK_GUBUN = :WORK_GUBUN, REMARKS = :REMARKS, "
                       "U_EMP_NO = :U_EMP_NO, U_DATE = :U_DATE, U_IP = :U_IP") +
            QString::fromLatin1(kRowWhere),
        values);
  if (q.numRowsAffected() <= 0) params.setValue(QStringLiteral("AERROR_MSG"), notFound);
}
