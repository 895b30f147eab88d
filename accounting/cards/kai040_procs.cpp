/*
 * Writes card deposits to KA030MS, and passes approval sheet rows on to the sheet's own writer,
 * behind one procedure that picks the path from the parameters present. For a deposit the values
 * are gathered into one bind map, the posting days are checked, and then the row is inserted,
 * updated or deleted according to ASTATUS. The contract describes both parameter sets, and the
 * lock function names what a deposit call must hold, so the two have to stay in step with the
 * writer. Refusals are thrown as errors and nothing is committed here, so the transaction stays
 * with the caller.
 */
#include "accounting/cards/kai040_procs.h"

#include "accounting/cards/approvalsheet.h"

#include <QHash>
#include <algorithm>

#include "accounting/cards/vanapprovalsheet.h"
#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "platform/db/proccontract.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "shell/closedday.h"

using zelu::db::DbError;
using zelu::db::ProcParams;
using zelu::db::SqlQuery;

namespace {

// One clock reading serves the whole statement: an insert binds the same NOW to I_DATE and U_DATE,
// so a deposit never changed carries equal stamps, while an update touches only the U_ columns.
QVariantMap auditValues(const ProcParams& p) {
  return {{QStringLiteral("EMP_NO"), p.value(QStringLiteral("AU_EMP_NO"))},
          {QStringLiteral("IP"), p.value(QStringLiteral("AU_IP"))},
          {QStringLiteral("NOW"), zelu::AppClock::now()}};
}

// Turns the named parameter into a number before it is bound; text that does not parse is thrown
// back with the value in the message. Both amounts are converted before the status is looked at,
// so unreadable text stops a delete too.
qint64 depositAmountOf(const ProcParams& p, const QString& name) {
  qint64 amount = 0;
  if (!VanApprovalSheet::Amount(p.value(name), &amount)) throw DbError(QStringLiteral("금액이 숫자가 아닙니다: ") + p.value(name));
  return amount;
}

// A listed deposit is changed or deleted only while it holds what the caller read of it.
void RequireDepositAsRead(zelu::db::DbConnection& db, const ProcParams& p, const QVariantMap& v) {
  // The key comes from the bind map, where the company is held as CARD, while the values read
  // earlier come from `p`. The three compared columns are the ones an update may change.
  zelu::db::RequireUnchangedSinceRead(db, p, QStringLiteral("KA030MS"),
                                      {{QStringLiteral("SALE_DATE"), v.value(QStringLiteral("SALE_DATE"))},
                                       {QStringLiteral("CARD_COMPANY_CODE"), v.value(QStringLiteral("CARD"))},
                                       {QStringLiteral("SEQ_NO"), v.value(QStringLiteral("SEQ_NO"))}},
                                      {QStringLiteral("IPGUM_DATE"), QStringLiteral("IPGUM_AMT"), QStringLiteral("COMMISSION")});
}

// The bind map is filled once and shared by every statement, each of which names only part of it.
// The day checks come before any write. `p` is altered only by an insert, which hands back the new
// number.
void saveDeposit(zelu::db::DbConnection& db, ProcParams& p) {
  QVariantMap v = auditValues(p);
  v.insert(QStringLiteral("SALE_DATE"), p.value(QStringLiteral("ASALE_DATE")));
  v.insert(QStringLiteral("CARD"), p.value(QStringLiteral("ACARD_COMPANY_CODE")));
  v.insert(QStringLiteral("SEQ_NO"), p.value(QStringLiteral("ASEQ_NO")));
  v.insert(QStringLiteral("IPGUM_DATE"), p.value(QStringLiteral("AIPGUM_DATE")));
  v.insert(QStringLiteral("IPGUM_AMT"), depositAmountOf(p, QStringLiteral("AIPGUM_AMT")));
  v.insert(QStringLiteral("COMMISSION"), depositAmountOf(p, QStringLiteral("ACOMMISSION")));
  // A deposit gets its slip number from no screen: the one sent is not taken.
  v.insert(QStringLiteral("SLIP_NO"), QString());
  SqlQuery q(db);
  // A status outside the three still passes through both day checks, being neither "D" nor "I",
  // and is refused only at the last branch.
  const QString status = p.value(QStringLiteral("ASTATUS"));
  // The month's card figures count a deposit on its deposit date: the date it gets must be a
  // calendar day of an open sale day, and the one it had must be open.
  if (status != QLatin1String("D"))
    RequirePostingDay(db, QStringLiteral("입금일자"), v.value(QStringLiteral("IPGUM_DATE")).toString());
  // The old date is read from the table, not taken from the caller, so moving a deposit out of a
  // closed day is refused even when its new date is open. For a change from day A to day B, B is
  // checked above and A here.
  if (status != QLatin1String("I")) {
    q.run(QStringLiteral("SELECT IPGUM_DATE FROM KA030MS WHERE SALE_DATE = :SALE_DATE AND CARD_COMPANY_CODE = :CARD "
                         "AND SEQ_NO = :SEQ_NO"),
          v);
    // No matching row leaves this empty; the missing deposit itself is dealt with by the checks in
    // the branches below.
    const QString had = q.next() ? q.str(0) : QString();
    q.close();
    RequireOpenDays(db, {had});
  }
  // The number the caller sent is ignored for a new deposit and overwritten in the bind map below.
  if (status == QLatin1String("I")) {
    q.run(QStringLiteral("SELECT COUNT(*) FROM KA020MS WHERE SALE_DATE = :SALE_DATE AND CARD_COMPANY_CODE = :CARD"), v);
    if (!q.next() || q.value(0).toLongLong() == 0) throw DbError(QStringLiteral("입금할 카드사용 자료가 없습니다."));
    // The lock must come before the maximum is read: otherwise two writers could both read 3 and
    // both try to insert 4.
    db.dialect().lockForNumbering(db, QStringLiteral("KA030MS"));
    // The cast makes the maximum numeric: compared as text, "9" would rank above "10" and 10 would
    // be given out again instead of 11. COALESCE starts a usage row without deposits at 1. Numbers
    // run per sale date and company, and deleting the highest one frees it for reuse.
    q.run(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM KA030MS WHERE SALE_DATE = :SALE_DATE AND CARD_COMPANY_CODE = :CARD")
              .arg(db.dialect().castToInteger(QStringLiteral("SEQ_NO"))),
          v);
    q.next();
    const QString seqNo = QString::number(q.value(0).toLongLong());
    v.insert(QStringLiteral("SEQ_NO"), seqNo);
    q.run(QStringLiteral(R"(
INSERT INTO KA030MS (SALE_DATE, CARD_COMPANY_CODE, SEQ_NO, IPGUM_DATE, IPGUM_AMT, COMMISSION, SLIP_NO,
                     I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP)
VALUES (:SALE_DATE, :CARD, :SEQ_NO, :IPGUM_DATE, :IPGUM_AMT, :COMMISSION, :SLIP_NO, :EMP_NO, :NOW, :IP, :EMP_NO, :NOW, :IP))"),
          v);
    // Hands the number back so the caller can address the new row in a later change or delete.
    p.setValue(QStringLiteral("ASEQ_NO"), seqNo);
  } else if (status == QLatin1String("U")) {
    // Compared before the update, since afterwards the row would hold the new values.
    RequireDepositAsRead(db, p, v);
    q.run(QStringLiteral(R"(
UPDATE KA030MS SET IPGUM_DATE = :IPGUM_DATE, IPGUM_AMT = :IPGUM_AMT, COMMISSION = :COMMISSION,
                   U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
 WHERE SALE_DATE = :SALE_DATE AND CARD_COMPANY_CODE = :CARD AND SEQ_NO = :SEQ_NO)"),
          v);
    // An UPDATE that matches no row is no error in SQL, so the count has to be checked for a
    // vanished deposit to be noticed.
    zelu::db::RequireRowsAffected(q);
  } else if (status == QLatin1String("D")) {
    RequireDepositAsRead(db, p, v);
    q.run(QStringLiteral("DELETE FROM KA030MS WHERE SALE_DATE = :SALE_DATE AND CARD_COMPANY_CODE = :CARD AND SEQ_NO = :SEQ_NO"),
          v);
    // As with the update, a DELETE of nothing would otherwise pass as success.
    zelu::db::RequireRowsAffected(q);
  } else {
    throw DbError(QStringLiteral("처리할 수 없는 작업입니다."));
  }
}

}  // namespace

namespace {
using zelu::db::Meaning;
using zelu::db::ParamKind;
using zelu::db::ParamRule;
// A deposit's rule (the call passes ACOMMISSION), for the states it holds in.
ParamRule deposit(ParamRule rule, QStringList statuses = {}) {
  // ASTATUS is not wrapped by this helper because both parameter sets carry it. Keys needed in
  // every state are given no status list, while the date and amounts list "I" and "U", as a delete
  // does not need them.
  rule.onlyWith = QStringLiteral("ACOMMISSION");
  rule.statuses = std::move(statuses);
  rule.statusParam = QStringLiteral("ASTATUS");
  return rule;
}
// A sheet row's rule (the call passes AAGREE_NO); its dates and amount come in the sheet's
// forms ("2016-12-01", "1,000") and are checked by the sheet's own row check.
ParamRule sheet(ParamRule rule) {
  rule.onlyWith = QStringLiteral("AAGREE_NO");
  return rule;
}
}  // namespace

// An empty result means no objection. Each figure is tested on its own, not their sum: amount 0
// with commission 500 passes, and 0 with 0 is refused, as are two empty values, which convert to
// 0. Deletes and sheet rows are let through.
QString DepositAmountsRefusal(const ProcParams& params) {
  if (!params.contains(QStringLiteral("ACOMMISSION")) || params.contains(QStringLiteral("AAGREE_NO"))) return {};
  const QString status = params.value(QStringLiteral("ASTATUS"));
  if (status != QLatin1String("I") && status != QLatin1String("U")) return {};
  if (params.value(QStringLiteral("AIPGUM_AMT")).trimmed().toLongLong() != 0 ||
      params.value(QStringLiteral("ACOMMISSION")).trimmed().toLongLong() != 0)
    return {};
  return QStringLiteral("금액과 수수료는 0 을 입력하실수 없습니다.");
}

// Built by a lambda run once, so the rules can still be adjusted in the loop below before the
// contract becomes const.
const zelu::db::ProcContract kKAI040_01 = [] {
  zelu::db::ProcContract c{
    {{.name = "ASTATUS", .label = "처리구분", .kind = ParamKind::Code, .required = true, .values = {"I", "U", "D"}},
     deposit({.name = "ASALE_DATE", .label = "매출일자", .kind = ParamKind::Day, .required = true, .meaning = Meaning::Key,
              .why = "the day of the card usage row the deposit is booked against; no usage row is refused"}),
     deposit({.name = "ACARD_COMPANY_CODE", .label = "카드사", .kind = ParamKind::Code, .length = 10, .required = true,
              .meaning = Meaning::Key,
              .why = "the company of the card usage row the deposit is booked against; no usage row is refused"}),
     deposit({.name = "AIPGUM_DATE", .label = "입금일자", .kind = ParamKind::PostingDay, .required = true}, {"I", "U"}),
     deposit({.name = "ASEQ_NO", .label = "순번", .kind = ParamKind::Code, .length = 10, .required = true,
              .meaning = Meaning::Key,
              .why = "the deposit changed or deleted (none matched is refused); numbered by the writer for a new one"},
             {"U", "D"}),
     deposit({.name = "AIPGUM_AMT", .label = "금액", .kind = ParamKind::Amount, .meaning = Meaning::Amount,
              .why = "the amount the company paid, typed by the clerk; not negative, with the commission not both 0"},
             {"I", "U"}),
     deposit({.name = "ACOMMISSION", .label = "수수료", .kind = ParamKind::Amount, .meaning = Meaning::Amount,
              .why = "the commission the company kept, typed by the clerk; not negative"},
             {"I", "U"}),
     deposit({.name = "ASLIP_NO", .label = "전표번호", .kind = ParamKind::Code, .length = 20, .meaning = Meaning::Code,
              .why = "not taken: no screen gives a deposit its slip number; a new deposit is stored without one"}),
     sheet({.name = "AAGREE_NO", .label = "승인번호", .kind = ParamKind::Code, .length = 20, .required = true,
            .meaning = Meaning::Code, .why = "the approval number as the network's sheet gives it"}),
     sheet({.name = "AAGREE_DATE", .label = "거래일자", .kind = ParamKind::Text, .required = true, .meaning = Meaning::Day,
            .why = "the sheet's transaction day in the sheet's form; a calendar day by the sheet's row check"}),
     sheet({.name = "ACANCEL_YN", .label = "구분", .kind = ParamKind::Code, .required = true, .values = {"Y", "N"}}),
     sheet({.name = "ACARD_NO", .label = "카드번호", .kind = ParamKind::Text, .length = 400, .meaning = Meaning::FreeText,
            .why = "the card number as the sheet prints it (masked)"}),
     sheet({.name = "ACARD_COMPANY_NAME", .label = "매입사", .kind = ParamKind::Text, .length = 100, .meaning = Meaning::FreeText,
            .why = "the acquirer's name as the sheet gives it"}),
     sheet({.name = "AT_ID", .label = "단말기", .kind = ParamKind::Text, .length = 20, .meaning = Meaning::FreeText,
            .why = "the terminal id as the sheet gives it"}),
     sheet({.name = "ATID_GUBUN", .label = "일반단말기여부", .kind = ParamKind::Text, .length = 1, .meaning = Meaning::FreeText,
            .why = "the terminal kind as the sheet gives it"}),
     zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    "a deposit: card usage of the day and company; a changed or deleted deposit stored and as read, its "
    "deposit day open. A sheet row: the sheet's row check (dates, amount and its sign)",
    {{.name = "a deposit of an amount or a commission",
      .badClass = zelu::db::badclass::kNothing,
      .refusal = [](zelu::db::DbConnection&, const ProcParams& p) { return DepositAmountsRefusal(p); },
      // The deposit set: no sheet parameters, a new deposit of nothing.
      .breaking =
          [](zelu::db::DbConnection&, ProcParams& p) {
            // With AAGREE_NO left in, the refusal would return early as for a sheet row. Setting
            // ACOMMISSION also marks the parameters as a deposit, so "I" with 0 and 0 reaches the
            // refusal text.
            p.remove(QStringLiteral("AAGREE_NO"));
            p.setValue(QStringLiteral("ASTATUS"), QStringLiteral("I"));
            p.setValue(QStringLiteral("AIPGUM_AMT"), QStringLiteral("0"));
            p.setValue(QStringLiteral("ACOMMISSION"), QStringLiteral("0"));
          }}}};
  // The clerk's: the deposit added, edited or deleted in the lower list (the usage row and the
  // deposit it names are keys); a sheet row as the approval sheet's grid holds it.
  for (ParamRule& r : c.params) {
    // ASLIP_NO has to be excluded by name because its meaning is Code, which other rules that do
    // get a field share.
    if (r.meaning == Meaning::Session || r.meaning == Meaning::Key || r.name == QLatin1String("ASLIP_NO")) continue;
    r.field = r.onlyWith == QLatin1String("AAGREE_NO") ? QStringLiteral("KAI041 rgrGrid") : QStringLiteral("KAI040 rgrGrid1");
  }
  return c;
}();
// The key columns match those in the writer's WHERE clauses; a change to one needs the same change
// in the other.
zelu::db::SaveLocks DepositLocks(const ProcParams& params) {
  // Same precedence as the dispatch in PR_KAI040_01: AAGREE_NO makes it a sheet row even if
  // ACOMMISSION is there too.
  if (params.contains(QStringLiteral("AAGREE_NO")) || !params.contains(QStringLiteral("ACOMMISSION"))) return {};
  const QString status = params.value(QStringLiteral("ASTATUS"));
  // The first part of the result lists rows, the second tables. A new deposit has no number yet,
  // so there is no row to name and the table is given instead.
  if (status == QLatin1String("I")) return {{}, {QStringLiteral("KA030MS")}};
  if (status != QLatin1String("U") && status != QLatin1String("D")) return {};
  return {{{QStringLiteral("KA030MS"),
            {{QStringLiteral("SALE_DATE"), params.value(QStringLiteral("ASALE_DATE"))},
             {QStringLiteral("CARD_COMPANY_CODE"), params.value(QStringLiteral("ACARD_COMPANY_CODE"))},
             {QStringLiteral("SEQ_NO"), params.value(QStringLiteral("ASEQ_NO"))}}}},
          {}};
}

void PR_KAI040_01(zelu::db::DbConnection& db, ProcParams& params) {
  // The span covers the caller's own object without copying it, so a value the sheet writer sets
  // in it reaches the caller.
  if (params.contains(QStringLiteral("AAGREE_NO"))) SaveApprovalSheetRows(db, std::span(&params, 1));
  else if (params.contains(QStringLiteral("ACOMMISSION"))) saveDeposit(db, params);
  else throw DbError(QStringLiteral("PR_KAI040_01: 알 수 없는 매개변수입니다."));
}
