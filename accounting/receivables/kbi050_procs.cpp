/*
 * Checks and writes one member's credit row in KB010MS. PR_KBI050_01 first settles whether the
 * call itself makes sense, then whether a row exists for the member, then, for an insert or
 * change, whether CreditCustomerRefusal accepts the values. A change or delete must also still
 * match what the caller read. Only after these steps does a single INSERT, UPDATE or DELETE run,
 * so a refusal leaves the table untouched. CreditCustomerRow names the row by its key for both the
 * locks and the comparison.
 */
#include "accounting/receivables/kbi050_procs.h"

#include <QVariantMap>

#include "platform/core/appclock.h"
#include "platform/core/fieldcheck.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"

// Stops at the first problem found, so the clerk sees one reason at a time: member, first day,
// last day, period order, contact number. The field checks return text without a closing full
// stop, which is added here.
QString CreditCustomerRefusal(zelu::db::DbConnection& db, const QString& memberNo, const QString& dateFrom,
                              const QString& dateTo, const QString& telNo) {
  zelu::db::SqlQuery q(db);
  // COUNT(*) gives one row even when nothing matches, so the number decides and not the presence
  // of a row.
  q.run(QStringLiteral("SELECT COUNT(*) FROM BB010MS WHERE MEMBER_NO = :M"), {{QStringLiteral("M"), memberNo}});
  // The number is echoed in the message cut to 20 characters, since nothing has limited its length
  // at this point.
  if (!(q.next() && q.str(0).toLongLong() > 0))
    return QStringLiteral("회원번호 %1은(는) 회원으로 등록되어 있지 않습니다.").arg(memberNo.left(20));
  const QString fromProblem = zelu::fieldcheck::DateProblem(QStringLiteral("외상가능 시작일"), dateFrom, false);
  if (!fromProblem.isEmpty()) return fromProblem + QLatin1Char('.');
  const QString toProblem = zelu::fieldcheck::DateProblem(QStringLiteral("외상가능 종료일"), dateTo, false);
  if (!toProblem.isEmpty()) return toProblem + QLatin1Char('.');
  // Compared as text, which agrees with calendar order for year-first digits of fixed width:
  // 20240301 sorts before 20240315. Equal days pass as a one-day period, and a period with either
  // end empty has no order to check.
  if (!dateFrom.isEmpty() && !dateTo.isEmpty() && dateTo < dateFrom)
    return QStringLiteral("외상가능기간의 종료일(%1)이 시작일(%2)보다 앞섭니다.").arg(dateTo, dateFrom);
  const QString telProblem = zelu::fieldcheck::TextProblem(QStringLiteral("연락처"), telNo, 20);
  if (!telProblem.isEmpty()) return telProblem + QLatin1Char('.');
  return {};
}

// PR_KBI050_01 looks its values up by these names, so renaming an entry means renaming the lookup
// too. The two entries with a single allowed value match constants that the writer stores itself
// without reading the parameter.
const zelu::db::ProcContract kKBI050_01{
    {{.name = "AEDITSTATUS", .label = "작업구분", .kind = zelu::db::ParamKind::Code, .required = true,
      .values = {"2", "1", "3"}, .field = "KBI050 bbtSave bbtDelete"},
     {.name = "AMEMBER_NO", .label = "회원번호", .kind = zelu::db::ParamKind::Code, .length = 10, .required = true,
      .meaning = zelu::db::Meaning::Key,
      .why = "the customer's member: a member of BB010MS to list (the writer's check), a listed customer to change or delete",
      .field = "KBI050 edtMemberNo1"},
     // A client code of the points of sale that the screen does not offer: stored empty.
     {.name = "AC_CODE", .label = "거래처코드", .kind = zelu::db::ParamKind::Code, .length = 10, .values = {""}},
     {.name = "ADATE_FROM", .label = "외상가능기간", .kind = zelu::db::ParamKind::Day, .meaning = zelu::db::Meaning::Day,
      .why = "the first day credit is allowed, as the clerk types it; any calendar day", .field = "KBI050 medDateFrom"},
     {.name = "ADATE_TO", .label = "외상가능기간", .kind = zelu::db::ParamKind::Day, .meaning = zelu::db::Meaning::Day,
      .why = "the last day credit is allowed, as the clerk types it; not before the first (the writer's check)",
      .field = "KBI050 medDateTo"},
     {.name = "ATEL_NO", .label = "연락처", .kind = zelu::db::ParamKind::Text, .length = 20,
      .meaning = zelu::db::Meaning::FreeText, .why = "the customer's contact number as typed; stored protected",
      .field = "KBI050 edtTelNo"},
     {.name = "AREMARKS", .label = "비고", .kind = zelu::db::ParamKind::Text, .length = 100,
      .meaning = zelu::db::Meaning::FreeText, .why = "the clerk's remark", .field = "KBI050 edtRemarks"},
     {.name = "ATRUST_YN", .label = "외상가능", .kind = zelu::db::ParamKind::Code, .required = true, .values = {"Y", "N"},
      .field = "KBI050 cbbTrustYN"},
     // The screen always writes "N": stored "N".
     {.name = "ACHECK_BALANCE", .label = "잔액확인", .kind = zelu::db::ParamKind::Code, .length = 1, .values = {"N"}},
     {.name = "AI_EMP_NO", .label = "등록자 사번", .kind = zelu::db::ParamKind::Text, .length = 20,
      .meaning = zelu::db::Meaning::Session},
     zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    "a member of BB010MS; an insert for a member without a row, a change or delete of one with a row, as read"};
// The member number alone identifies a row. The lock and the comparison with the values read both
// take their key from here, so they cannot drift to different rows.
zelu::db::RowKey CreditCustomerRow(const zelu::db::ProcParams& params) {
  return {QStringLiteral("KB010MS"), {{QStringLiteral("MEMBER_NO"), params.value(QStringLiteral("AMEMBER_NO"))}}};
}

// Uses the same key as the WHERE clauses of the writer, so the row locked is the row later changed
// or deleted.
zelu::db::SaveLocks CreditCustomerLocks(const zelu::db::ProcParams& params) {
  return zelu::db::ChangedRowLocks(params, CreditCustomerRow(params));
}

// The order matters: call errors are thrown as DbError before any query, refusals a clerk can act
// on follow as ProcRefusal, and the write comes last.
void PR_KBI050_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params) {
  using zelu::db::DbError;
  using zelu::db::ProcRefusal;
  const QString memberNo = params.value(QStringLiteral("AMEMBER_NO"));
  // Trimming serves this test only. The number goes on to the queries exactly as passed, including
  // any blanks around it.
  if (memberNo.trimmed().isEmpty()) throw DbError(QStringLiteral("회원번호가 없습니다."));
  const QString status = params.value(QStringLiteral("AEDITSTATUS"));
  // This test protects the final else below, which deletes: without it a status such as "4" for a
  // listed member would remove the row.
  if (status != QLatin1String("1") && status != QLatin1String("2") && status != QLatin1String("3"))
    throw DbError(QStringLiteral("처리할 수 없는 작업입니다."));

  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral("SELECT COUNT(*) FROM KB010MS WHERE MEMBER_NO = :M"), {{QStringLiteral("M"), memberNo}});
  const bool exists = q.next() && q.str(0).toLongLong() > 0;
  // An insert needs the row to be absent, while a change or delete needs it to be present; the two
  // tests together cover the three statuses.
  if (status == QLatin1String("2") && exists)
    throw ProcRefusal(QStringLiteral("회원번호 %1은(는) 이미 외상가능고객으로 등록되어 있습니다.").arg(memberNo));
  if (status != QLatin1String("2") && !exists)
    throw ProcRefusal(QStringLiteral("회원번호 %1은(는) 외상가능고객으로 등록되어 있지 않습니다.").arg(memberNo));
  const QString telNo = params.value(QStringLiteral("ATEL_NO"));
  // A delete skips the content checks, so a row can still be removed when its member has gone from
  // BB010MS or its stored period would no longer pass.
  if (status != QLatin1String("3")) {
    const QString refusal = CreditCustomerRefusal(db, memberNo, params.value(QStringLiteral("ADATE_FROM")),
                                                  params.value(QStringLiteral("ADATE_TO")), telNo);
    if (!refusal.isEmpty()) throw ProcRefusal(refusal);
  }

  // One map serves the three statements, though the DELETE names only :M. NOW is read once, so an
  // insert stamps I_DATE and U_DATE with the same moment. An empty contact number becomes NULL
  // before it reaches the protecting function.
  const QVariantMap values{
      {QStringLiteral("M"), memberNo},
      {QStringLiteral("C_CODE"), QString()},
      {QStringLiteral("DATE_FROM"), params.value(QStringLiteral("ADATE_FROM"))},
      {QStringLiteral("DATE_TO"), params.value(QStringLiteral("ADATE_TO"))},
      {QStringLiteral("TEL_NO"), telNo.isEmpty() ? QVariant() : QVariant(telNo)},
      {QStringLiteral("REMARKS"), params.value(QStringLiteral("AREMARKS"))},
      {QStringLiteral("TRUST_YN"), params.value(QStringLiteral("ATRUST_YN"))},
      {QStringLiteral("CHECK_BALANCE"), QStringLiteral("N")},
      // The registering employee is the session's login, as the audit columns are: never the caller's word.
      {QStringLiteral("I_EMP"), params.value(QStringLiteral("AU_EMP_NO"))},
      {QStringLiteral("U_EMP"), params.value(QStringLiteral("AU_EMP_NO"))},
      {QStringLiteral("IP"), params.value(QStringLiteral("AU_IP"))},
      {QStringLiteral("NOW"), zelu::AppClock::now()}};
  // A listed customer is changed or deleted only while it holds what the caller read of it.
  if (status != QLatin1String("2"))
    zelu::db::RequireUnchangedSinceRead(db, params, QStringLiteral("KB010MS"), CreditCustomerRow(params).key,
                                        {QStringLiteral("DATE_FROM"), QStringLiteral("DATE_TO"), QStringLiteral("TEL_NO"),
                                         QStringLiteral("REMARKS"), QStringLiteral("TRUST_YN")});
  // The registering columns are set here alone. The UPDATE leaves them out, so a changed row keeps
  // who first listed the customer and when.
  if (status == QLatin1String("2"))
    q.run(QStringLiteral("INSERT INTO KB010MS (MEMBER_NO, C_CODE, DATE_FROM, DATE_TO, TEL_NO, REMARKS, TRUST_YN, "
                         "CHECK_BALANCE, I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP) VALUES (:M, :C_CODE, "
                         ":DATE_FROM, :DATE_TO, FN_ZA010MS_03(:TEL_NO), :REMARKS, :TRUST_YN, :CHECK_BALANCE, "
                         ":I_EMP, :NOW, :IP, :U_EMP, :NOW, :IP)"),
          values);
  else if (status == QLatin1String("1"))
    q.run(QStringLiteral("UPDATE KB010MS SET C_CODE = :C_CODE, DATE_FROM = :DATE_FROM, DATE_TO = :DATE_TO, "
                         "TEL_NO = FN_ZA010MS_03(:TEL_NO), REMARKS = :REMARKS, TRUST_YN = :TRUST_YN, "
                         "CHECK_BALANCE = :CHECK_BALANCE, U_EMP_NO = :U_EMP, U_DATE = :NOW, U_IP = :IP "
                         "WHERE MEMBER_NO = :M"),
          values);
  else
    q.run(QStringLiteral("DELETE FROM KB010MS WHERE MEMBER_NO = :M"), values);
  // Covers a statement that ran without touching a row, for instance when the row disappeared
  // after it was counted above.
  zelu::db::RequireRowsAffected(q);
}
