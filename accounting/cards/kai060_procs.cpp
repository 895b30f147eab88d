/*
 * Holds the rules for a card-number prefix and the procedure that writes one. The digit checks
 * work from one small table and serve both the screen, part by part, and the contract, as a whole.
 * The contract describes the parameters, their master list and the screen fields they come from.
 * PR_KAI060_01 then inserts, updates or deletes by AEDITSTATUS, and reports a refusal by throwing
 * DbError with a text for the user.
 */
#include "accounting/cards/kai060_procs.h"

#include <tuple>

#include "platform/core/appclock.h"
#include "platform/core/fieldcheck.h"
#include "platform/db/proccontract.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"

using zelu::db::ParamKind;

namespace {
// Parameter name, label for the message and exact number of digits. The counts must equal the
// lengths given for the same parameters in kKAI060_01.
const std::tuple<const char*, const char*, int> kPrefixParts[] = {{"ACARD_NO_CLASS_1", "카드번호 앞자리", 4},
                                                                  {"ACARD_NO_CLASS_4", "카드번호 끝자리", 2}};
}  // namespace

// An empty result means accepted, which is also the answer for a parameter that is not in the
// table. Length and digits must both be right: for ACARD_NO_CLASS_1, 1234 passes, 12 fails on
// length and 12a4 on the letter. The value is cut to 20 characters to keep the message short, and
// goes in last so that a percent sign typed in it is not taken for a place marker.
QString CardPrefixPartRefusal(const QString& param, const QString& value) {
  for (const auto& [name, label, digits] : kPrefixParts)
    if (param == QLatin1String(name) && (value.size() != digits || !zelu::fieldcheck::IsDigits(value)))
      return QStringLiteral("%1은(는) 숫자 %2자리여야 합니다 (%3).").arg(QString::fromUtf8(label)).arg(digits).arg(value.left(20));
  return {};
}

// Tests the parts in table order and returns the first refusal, so with both parts wrong the
// message speaks of the first four digits. A missing value comes out as a wrong length.
QString CardPrefixRefusal(const zelu::db::ProcParams& params) {
  for (const auto& [name, label, digits] : kPrefixParts)
    if (QString refusal = CardPrefixPartRefusal(QLatin1String(name), params.value(QLatin1String(name))); !refusal.isEmpty())
      return refusal;
  return {};
}

// A prefix matches card numbers only as 4 and 2 digits, and is listed only with a company of
// the card companies' list (Z0021).
const zelu::db::ProcContract kKAI060_01 = [] {
  // The company is tied to statuses 2 and 1 because a delete, status 3, finds its row by the
  // prefix and does not write a company. The breaking sample sets the first part to 12, two digits
  // where four are needed, which CardPrefixRefusal turns down.
  zelu::db::ProcContract c{
    {{.name = "AEDITSTATUS", .label = "작업구분", .kind = ParamKind::Code, .required = true, .values = {"2", "1", "3"}},
     {.name = "ACARD_NO_CLASS_1", .label = "카드번호 앞자리", .kind = ParamKind::Code, .length = 4, .required = true,
      .meaning = zelu::db::Meaning::Code,
      .why = "the prefix the clerk types (digits by the check): a new one free, a changed or deleted one stored as read"},
     {.name = "ACARD_NO_CLASS_4", .label = "카드번호 끝자리", .kind = ParamKind::Code, .length = 2, .required = true,
      .meaning = zelu::db::Meaning::Code,
      .why = "the prefix the clerk types (digits by the check): a new one free, a changed or deleted one stored as read"},
     {.name = "ACARD_COMPANY_CODE", .label = "카드사", .kind = ParamKind::Code, .length = 4, .required = true,
      .statuses = {"2", "1"},
      .master = {.table = "ZX010MS", .column = "DETAIL", .filterColumn = "HEAD", .filterValue = "Z0021",
                 .namedBy = "DETAIL_NAME"}},
     zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    "a prefix names one card company; a changed or deleted row still holds what was read",
    {{.name = "a prefix of 4 and 2 digits",
      .badClass = zelu::db::badclass::kWrongDigits,
      .refusal = [](zelu::db::DbConnection&, const zelu::db::ProcParams& p) { return CardPrefixRefusal(p); },
      .breaking = [](zelu::db::DbConnection&, zelu::db::ProcParams& p) { p.setValue(QStringLiteral("ACARD_NO_CLASS_1"), QStringLiteral("12")); }}}};
  // The row added, changed or deleted in the grid, and the panel's fields.
  for (zelu::db::ParamRule& r : c.params) {
    // Rules are found by name, so their order in the list above may change freely. The status has
    // no field in the panel and points to the grid; the two audit parameters match no branch and
    // keep the field they came with.
    if (r.name == QLatin1String("AEDITSTATUS")) r.field = QStringLiteral("KAI060 rgrGrid");
    else if (r.name == QLatin1String("ACARD_NO_CLASS_1")) r.field = QStringLiteral("KAI060 edtCardNoClass1");
    else if (r.name == QLatin1String("ACARD_NO_CLASS_4")) r.field = QStringLiteral("KAI060 edtCardNoClass4");
    else if (r.name == QLatin1String("ACARD_COMPANY_CODE")) r.field = QStringLiteral("KAI060 edtCardcompanyCode");
  }
  return c;
}();
// The key is the two prefix parts, the same columns the UPDATE and DELETE below search by. The
// company stays out of it, since that is the value a change replaces.
zelu::db::RowKey CardPrefixRow(const zelu::db::ProcParams& params) {
  return {QStringLiteral("KA010MS"),
          {{QStringLiteral("CARD_NO_CLASS_1"), params.value(QStringLiteral("ACARD_NO_CLASS_1"))},
           {QStringLiteral("CARD_NO_CLASS_4"), params.value(QStringLiteral("ACARD_NO_CLASS_4"))}}};
}

void PR_KAI060_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params) {
  // One set of values serves all the statements. The time is taken once, so a new row gets the
  // same I_DATE and U_DATE.
  const QVariantMap values{{QStringLiteral("C1"), params.value(QStringLiteral("ACARD_NO_CLASS_1"))},
                           {QStringLiteral("C4"), params.value(QStringLiteral("ACARD_NO_CLASS_4"))},
                           {QStringLiteral("CODE"), params.value(QStringLiteral("ACARD_COMPANY_CODE"))},
                           {QStringLiteral("EMP_NO"), params.value(QStringLiteral("AU_EMP_NO"))},
                           {QStringLiteral("IP"), params.value(QStringLiteral("AU_IP"))},
                           {QStringLiteral("NOW"), zelu::AppClock::now()}};
  zelu::db::SqlQuery q(db);
  const QString status = params.value(QStringLiteral("AEDITSTATUS"));
  if (status == QLatin1String("2")) {
    // A prefix names one card company: a second row of it is refused in words, on both backends.
    q.run(QStringLiteral("SELECT COUNT(*) FROM KA010MS WHERE CARD_NO_CLASS_1 = :C1 AND CARD_NO_CLASS_4 = :C4"), values);
    if (q.next() && q.value(0).toLongLong() > 0)
      throw zelu::db::DbError(QStringLiteral("카드번호 %1-%2은(는) 이미 등록되어 있습니다.")
                                  .arg(values.value(QStringLiteral("C1")).toString(),
                                       values.value(QStringLiteral("C4")).toString()));
    // Ends the count's result before the same query object runs the INSERT.
    q.close();
    q.run(QStringLiteral("INSERT INTO KA010MS (CARD_NO_CLASS_1, CARD_NO_CLASS_4, CARD_COMPANY_CODE, "
                         "I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP) "
                         "VALUES (:C1, :C4, :CODE, :EMP_NO, :NOW, :IP, :EMP_NO, :NOW, :IP)"),
          values);
    // Leaves before the checks below, which concern a row read earlier; a new prefix has no
    // earlier reading to compare.
    return;
  }
  // A listed row is written only while it holds the company it was read with.
  if (status == QLatin1String("1") || status == QLatin1String("3"))
    zelu::db::RequireUnchangedSinceRead(db, params, QStringLiteral("KA010MS"), CardPrefixRow(params).key,
                                        {QStringLiteral("CARD_COMPANY_CODE")});
  // The I_ columns are left out, so the record of who created the row survives a change. A status
  // other than 1, 2 or 3, an empty one included, ends in the error below without having written
  // anything.
  if (status == QLatin1String("1"))
    q.run(QStringLiteral("UPDATE KA010MS SET CARD_COMPANY_CODE = :CODE, U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP "
                         "WHERE CARD_NO_CLASS_1 = :C1 AND CARD_NO_CLASS_4 = :C4"),
          values);
  else if (status == QLatin1String("3"))
    q.run(QStringLiteral("DELETE FROM KA010MS WHERE CARD_NO_CLASS_1 = :C1 AND CARD_NO_CLASS_4 = :C4"), values);
  else
    throw zelu::db::DbError(QStringLiteral("처리할 수 없는 작업입니다."));
  // Reached after an UPDATE or DELETE. SQL does not treat a statement that matches no row as an
  // error, so a row that has meanwhile gone would otherwise pass for a successful save.
  zelu::db::RequireRowsAffected(q);
}
