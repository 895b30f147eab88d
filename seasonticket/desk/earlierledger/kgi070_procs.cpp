/*
 * Writes one group row of KG040MS, as a new row or over an existing one, and holds the contract
 * that describes the inputs of that write. The writer copies the "A" parameters into one value
 * map, checks the two dates, and then branches on AEDITSTATUS. Both branches bind from the same
 * map, so the insert and the update name their values alike. The clerk's rule lives in the
 * contract alone, and a row check can ask it by itself before anything is saved.
 */
#include "seasonticket/desk/earlierledger/kgi070_procs.h"

#include "platform/core/appclock.h"
#include "platform/core/fieldcheck.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/common/deskcontracts.h"
#include "seasonticket/reception/numbering.h"

namespace {

// Why the group's dates cannot be stored: the day it was accepted, and the day it was given up
// (optional), each a calendar day, the second not before the first. Empty when they can.
QString GroupDatesProblem(const QString& accepted, const QString& cancelled) {
  using zelu::fieldcheck::DateProblem;
  // The accept date stands first, so when both dates are wrong its message is the one returned.
  for (const QString& problem : {DateProblem(QStringLiteral("접수일자"), accepted, true),
                                 DateProblem(QStringLiteral("취소일자"), cancelled, false)})
    if (!problem.isEmpty()) return problem + QLatin1Char('.');
  // This compares text, which follows the calendar because the dates are fixed-width digits with
  // the year first. With an accept date of "20241105" a cancel date of "20241101" sorts lower and
  // is refused, while the same day passes.
  if (!cancelled.isEmpty() && cancelled < accepted) return QStringLiteral("취소일자가 접수일자보다 앞섭니다.");
  return {};
}

}  // namespace

// The group number is required only for status "1", because a new group arrives without one.
// Cancel date and remarks are the group's fields that may stay empty. The date order stands here
// as notBefore and again in GroupDatesProblem, so a change to the rule has to reach both.
const zelu::db::ProcContract kKGI070_01{
    {{.name = "AGROUP_NO", .label = "단체번호", .kind = zelu::db::ParamKind::Code, .length = 5, .required = true,
      .statuses = {"1"}, .meaning = zelu::db::Meaning::Key,
      .why = "the group the clerk changes (a new one is numbered by the writer); none stored is refused"},
     {.name = "AGROUP_NAME", .label = "단체명", .kind = zelu::db::ParamKind::Text, .length = 60, .required = true,
      .meaning = zelu::db::Meaning::FreeText, .why = "the group's name the clerk types"},
     {.name = "ADELEGATE_NAME", .label = "대표자명", .kind = zelu::db::ParamKind::Text, .length = 60, .required = true,
      .meaning = zelu::db::Meaning::FreeText, .why = "the representative's name the clerk types"},
     {.name = "ADELEGATE_TEL", .label = "연락처", .kind = zelu::db::ParamKind::Text, .length = 20, .required = true,
      .meaning = zelu::db::Meaning::FreeText, .why = "the representative's telephone the clerk types"},
     {.name = "ADELEGATE_EMAIL", .label = "E-Mail", .kind = zelu::db::ParamKind::Text, .length = 60, .required = true,
      .meaning = zelu::db::Meaning::FreeText, .why = "the representative's e-mail the clerk types"},
     {.name = "AACCEPT_DATE", .label = "접수일자", .kind = zelu::db::ParamKind::Day, .required = true,
      .meaning = zelu::db::Meaning::Day, .why = "the group's accept day the clerk types: any calendar day, no money on it"},
     {.name = "ACANCEL_DATE", .label = "취소일자", .kind = zelu::db::ParamKind::Day, .notBefore = "AACCEPT_DATE"},
     // An employee with a name: the group list shows the clerk by it.
     {.name = "ACHARGE_EMP_NO", .label = "담당직원", .kind = zelu::db::ParamKind::Code, .length = 10, .required = true,
      .master = {.table = "QA010MS", .column = "EMP_NO", .namedBy = "EMP_K_NAME"}},
     {.name = "AREMARKS", .label = "참고사항", .kind = zelu::db::ParamKind::Text, .length = 200,
      .meaning = zelu::db::Meaning::FreeText, .why = "the clerk's remark"},
     deskcontract::kEditStatus, zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    "the cancel date not before the accept date; a changed group (\"1\"): the group of the key, unchanged since "
    "it was read; a new one takes the next five-digit number under the numbering lock"};

// Fills just the one parameter and lets the contract's master entry decide: EMP_NO must be found
// in QA010MS with an EMP_K_NAME. A change to that entry therefore reaches the row check without an
// edit here.
QString ChargeEmployeeRefusal(zelu::db::DbConnection& db, const QString& empNo) {
  zelu::db::ProcParams params;
  params.setValue(QStringLiteral("ACHARGE_EMP_NO"), empNo);
  return zelu::db::RuleRefusal(db, kKGI070_01, QStringLiteral("ACHARGE_EMP_NO"), params);
}

// The date checks come before any lock or statement, so a refusal there has touched nothing in the
// database. The params are input and output at once: after an insert they carry the new number.
void PR_KGI070_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params) {
  using zelu::db::DbError;
  // The clock is read once into NOW, so I_DATE and U_DATE of a new row are equal.
  QVariantMap values{{QStringLiteral("GROUP_NO"), params.value(QStringLiteral("AGROUP_NO")).trimmed()},
                     {QStringLiteral("EMP_NO"), params.value(QStringLiteral("AU_EMP_NO"))},
                     {QStringLiteral("IP"), params.value(QStringLiteral("AU_IP"))},
                     {QStringLiteral("NOW"), zelu::AppClock::now()}};
  // The column name doubles as the parameter name: GROUP_NAME is read from AGROUP_NAME. A column
  // added here also needs its contract entry, its place in both statements and its place in the
  // unchanged-since-read list.
  for (const char* column : {"GROUP_NAME", "DELEGATE_NAME", "DELEGATE_TEL", "DELEGATE_EMAIL", "CHARGE_EMP_NO", "REMARKS"})
    values.insert(QString::fromLatin1(column), params.value(QLatin1Char('A') + QString::fromLatin1(column)));
  // Trimming turns a date of blanks into an empty one, so a blank cancel date counts as not given.
  const QString accepted = params.value(QStringLiteral("AACCEPT_DATE")).trimmed();
  const QString cancelled = params.value(QStringLiteral("ACANCEL_DATE")).trimmed();
  if (const QString problem = GroupDatesProblem(accepted, cancelled); !problem.isEmpty()) throw zelu::db::ProcRefusal(problem);
  values.insert(QStringLiteral("ACCEPT_DATE"), accepted);
  values.insert(QStringLiteral("CANCEL_DATE"), cancelled);
  zelu::db::SqlQuery q(db);
  const QString status = params.value(QStringLiteral("AEDITSTATUS"));
  if (status == QLatin1String("2")) {
    // The lock has to come before the maximum is read. Otherwise two desks could both read 41 and
    // both try to insert "00042".
    db.dialect().lockForNumbering(db, QStringLiteral("KG040MS"));
    // The number is stored as text, so the cast makes the maximum numeric; as text, "9" would rank
    // above "00010". COALESCE turns the missing maximum of an empty table into 0, which makes the
    // first number 1.
    q.run(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 AS NEXT_NO FROM KG040MS")
              .arg(db.dialect().castToInteger(QStringLiteral("GROUP_NO"))));
    q.next();
    const qint64 next = q.int64(QStringLiteral("NEXT_NO"));
    // After 99999 the next number would be 100000, six digits for a five-character code, so the
    // insert is never reached.
    if (next > 99999) throw DbError(QStringLiteral("단체번호가 99999를 넘었습니다."));
    // Replaces whatever number came in with the parameters: a new group takes the computed one, 42
    // becoming "00042".
    values.insert(QStringLiteral("GROUP_NO"), seasonticket::PadLeft(QString::number(next), 5));
    q.run(QStringLiteral(R"(
INSERT INTO KG040MS (GROUP_NO, GROUP_NAME, DELEGATE_NAME, DELEGATE_TEL, DELEGATE_EMAIL, ACCEPT_DATE, CANCEL_DATE,
                     CHARGE_EMP_NO, REMARKS, I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP)
VALUES (:GROUP_NO, :GROUP_NAME, :DELEGATE_NAME, :DELEGATE_TEL, :DELEGATE_EMAIL, :ACCEPT_DATE, :CANCEL_DATE,
        :CHARGE_EMP_NO, :REMARKS, :EMP_NO, :NOW, :IP, :EMP_NO, :NOW, :IP))"),
          values);
    params.setValue(QStringLiteral("AGROUP_NO"), values.value(QStringLiteral("GROUP_NO")).toString());  // for the caller
  } else if (status == QLatin1String("1")) {
    // Only while the group still holds what the caller read of it.
    zelu::db::RequireUnchangedSinceRead(db, params, QStringLiteral("KG040MS"),
                                        {{QStringLiteral("GROUP_NO"), values.value(QStringLiteral("GROUP_NO"))}},
                                        {QStringLiteral("GROUP_NAME"), QStringLiteral("DELEGATE_NAME"),
                                         QStringLiteral("DELEGATE_TEL"), QStringLiteral("DELEGATE_EMAIL"),
                                         QStringLiteral("ACCEPT_DATE"), QStringLiteral("CANCEL_DATE"),
                                         QStringLiteral("CHARGE_EMP_NO"), QStringLiteral("REMARKS")});
    // Writes the same eight columns that were compared just above. A column updated here but left
    // out of that comparison would overwrite another desk's change unnoticed. The I_ columns keep
    // the values of the first entry.
    q.run(QStringLiteral(R"(
UPDATE KG040MS
   SET GROUP_NAME = :GROUP_NAME, DELEGATE_NAME = :DELEGATE_NAME, DELEGATE_TEL = :DELEGATE_TEL,
       DELEGATE_EMAIL = :DELEGATE_EMAIL, ACCEPT_DATE = :ACCEPT_DATE, CANCEL_DATE = :CANCEL_DATE,
       CHARGE_EMP_NO = :CHARGE_EMP_NO, REMARKS = :REMARKS, U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
 WHERE GROUP_NO = :GROUP_NO)"),
          values);
    // An update that matches no row is no SQL error, so the affected rows have to be checked
    // separately.
    zelu::db::RequireRowsAffected(q);
  } else {
    // Any status other than "1" or "2", an empty one included, ends here without a write.
    throw DbError(QStringLiteral("처리할 수 없는 작업입니다."));
  }
}
