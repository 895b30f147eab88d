/*
 * Corrects and voids card payments stored in IA030MS, and declares the rules and locks around
 * those writes. A correction names its row by the key as read (the AKEY_ parameters and the day)
 * and brings the key as edited beside it; PR_KAI010_01 makes its checks first, then updates the
 * row and, for a moved key, its network match in KA040MS. A void leaves the sale row as it is:
 * VoidApproval adds a negative copy and, for PR_KAS010_02, a new sale row. Refusals are thrown as
 * exceptions and nothing here commits, so the transaction belongs to the caller.
 */
#include "accounting/cards/cardprocs.h"

#include "payment/cardcontract.h"
#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/proccontract.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "platform/grid/twformat.h"
#include "shell/closedday.h"

using zelu::db::DbError;
using zelu::db::ProcParams;
using zelu::db::SqlQuery;

namespace {

// Reads a parameter as a 64-bit whole number. Text such as "1,000" or "10.5", or a value out of
// range, throws with the parameter's name. Empty text throws as well, unless nullWhenEmpty is set:
// then it becomes a typed null, so the column is stored as NULL and not as 0.
QVariant WholeNumber(const ProcParams& params, const char* name, bool nullWhenEmpty) {
  const QString text = params.value(QString::fromLatin1(name)).trimmed();
  if (text.isEmpty() && nullWhenEmpty) return QVariant(QMetaType::fromType<qint64>());
  bool ok = false;
  const qint64 value = text.toLongLong(&ok);
  if (!ok) throw DbError(QStringLiteral("%1 값이 숫자가 아닙니다: %2").arg(QString::fromLatin1(name), text));
  return QVariant::fromValue(value);
}

QString Text(const ProcParams& params, const char* name) { return params.value(QString::fromLatin1(name)).trimmed(); }

// A payment's key (KEY_DATE ... KEY_SALE_YN) as the messages name it.
QString KeyText(const QVariantMap& key) {
  // Gives, for example, "(일자 20240131, 영업장 0001, POS 01, 순번1 0000000012, 순번2 1, 판매구분 Y)". It
  // expects the KEY_ names, not the column names.
  QStringList parts;
  for (const auto& [name, caption] : {std::pair{"KEY_DATE", "일자"}, {"KEY_UPJANG", "영업장"}, {"KEY_POS", "POS"},
                                      {"KEY_BILL", "순번1"}, {"KEY_SEQ", "순번2"}, {"KEY_SALE_YN", "판매구분"}})
    parts << QString::fromUtf8(caption) + QLatin1Char(' ') + key.value(QString::fromLatin1(name)).toString();
  return QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The payment rows of one approval number in a period that a void may still reverse: sales
// whose payment has no cancel row yet, not being a replacement written by an earlier void.
const char* const kVoidableSql = R"(
SELECT T.SALE_DATE, T.UPJANG_CODE, T.POS_NO, T.BILL_NO, T.PAY_SEQ, T.SALE_AMT
  FROM IA030MS T
 WHERE T.SALE_DATE BETWEEN :FROM_DATE AND :TO_DATE
   AND T.AGREE_NO = :AGREE_NO
   AND T.SALE_YN = 'Y'
   AND COALESCE(T.ORG_AGREE_NO, '') <> T.AGREE_NO
   AND NOT EXISTS (SELECT 1 FROM IA030MS C
                    WHERE C.SALE_DATE = T.SALE_DATE AND C.UPJANG_CODE = T.UPJANG_CODE AND C.POS_NO = T.POS_NO
                      AND C.BILL_NO = T.BILL_NO AND C.PAY_SEQ = T.PAY_SEQ AND C.SALE_YN = 'N')
 ORDER BY T.SALE_DATE, T.UPJANG_CODE, T.POS_NO, T.BILL_NO, T.PAY_SEQ)";

// A copy of one sale row (:SALE_DATE ... :PAY_SEQ), %1 the changed columns' values.
const char* const kCopySql = R"(
INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, PAY_SEQ, AGREE_YN, SALE_AMT,
                     CARD_NO, TRACK_TWO, VALID_THRU, HALBU_MONTH, AGREE_NO, AGREE_DATE, ORG_AGREE_NO,
                     ORG_AGREE_DATE, CARD_COMPANY_CODE, CARD_COMPANY_NAME, ISSUE_COMPANY_CODE, ISSUE_COMPANY_NAME,
                     CARD_JOIN_NO, NORMAL_AGREE_YN, CARD_REMARKS, MESSAGE, U_EMP_NO, U_DATE, U_IP)
SELECT SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, %1, CARD_NO, TRACK_TWO, VALID_THRU, HALBU_MONTH,
       AGREE_NO, AGREE_DATE, :AGREE_NO, AGREE_DATE, CARD_COMPANY_CODE, CARD_COMPANY_NAME, ISSUE_COMPANY_CODE,
       ISSUE_COMPANY_NAME, CARD_JOIN_NO, NORMAL_AGREE_YN, %2, MESSAGE, :EMP, :NOW, :IP
  FROM IA030MS
 WHERE SALE_DATE = :SALE_DATE AND UPJANG_CODE = :UPJANG_CODE AND POS_NO = :POS_NO AND BILL_NO = :BILL_NO
   AND PAY_SEQ = :PAY_SEQ AND SALE_YN = 'Y')";

// Finds the sales of one approval number in the period, insists on exactly one, and inserts its
// reversal under the same key with SALE_YN 'N'. With replace it also inserts the sale again under
// the bill's next payment sequence. All refusals come before the first insert.
void VoidApproval(zelu::db::DbConnection& db, ProcParams& params, bool replace) {
  // ACARD_NO carries the approval number here, not a card number; it is compared with AGREE_NO.
  const QString number = Text(params, "ACARD_NO");
  // Locked before the search, so that of two desks voiding the same approval the second waits,
  // then finds the first one's 'N' row and is refused. The same lock covers the next payment
  // sequence taken further down.
  db.dialect().lockForNumbering(db, QStringLiteral("IA030MS"));
  SqlQuery q(db);
  q.run(QString::fromLatin1(kVoidableSql), {{QStringLiteral("FROM_DATE"), Text(params, "ASALE_DATE_FROM")},
                                            {QStringLiteral("TO_DATE"), Text(params, "ASALE_DATE_TO")},
                                            {QStringLiteral("AGREE_NO"), number}});
  QList<QVariantMap> rows;
  QStringList sales, dates;
  while (q.next()) {
    rows.append({{QStringLiteral("SALE_DATE"), q.str(0)},
                 {QStringLiteral("UPJANG_CODE"), q.str(1)},
                 {QStringLiteral("POS_NO"), q.str(2)},
                 {QStringLiteral("BILL_NO"), q.str(3)},
                 {QStringLiteral("PAY_SEQ"), q.int64(QStringLiteral("PAY_SEQ"))}});
    const QString day = q.str(0);
    dates << day;
    // One line per match for the refusal of several, with the day "20240131" written as
    // 2024-01-31.
    sales << QStringLiteral("%1-%2-%3 업장 %4 POS %5 빌번호 %6 %7원")
                 .arg(day.left(4), day.mid(4, 2), day.mid(6), q.str(1), q.str(2), q.str(3),
                      TwFormatNumber(q.int64(QStringLiteral("SALE_AMT")), QStringLiteral("#,##0")));
  }
  q.close();
  // A blank number identifies no approval, so it is refused whatever the search returned.
  if (rows.isEmpty() || number.isEmpty())
    throw DbError(QStringLiteral("VOID할 승인 내역이 없거나 이미 VOID 되었습니다. 승인번호:%1").arg(number));
  // An approval number is one issuer's of one day: another card's sale may carry it too. A void
  // reverses one payment; the clerk narrows the period to that payment's day.
  if (rows.size() > 1) {
    QStringList lines{QStringLiteral("승인번호 %1의 승인 내역이 %2건입니다. VOID는 한 건의 결제만 취소합니다.")
                          .arg(number)
                          .arg(rows.size())};
    lines << sales;
    // A narrower period helps only when the days differ. With days 0131 and 0131 the first day
    // counts 2 of 2, and the clerk is told that the void is impossible; with 0131 and 0201 it
    // counts 1 of 2, and the clerk is asked to narrow the period.
    lines << (dates.count(dates.first()) == dates.size()
                  ? QStringLiteral("한 영업일자에 같은 승인번호의 결제가 여러 건이라 VOID할 수 없습니다.")
                  : QStringLiteral("영업일자를 취소할 결제의 일자로 좁혀 다시 처리하시기 바랍니다."));
    throw zelu::db::ProcRefusal(lines.join(QLatin1Char('\r')));
  }
  // The copies carry the sale's own SALE_DATE, not today's, so that is the day which must be open.
  RequireOpenDays(db, dates);

  // AGREE_NO is bound for ORG_AGREE_NO of the copies. A row whose ORG_AGREE_NO equals its AGREE_NO
  // is skipped by kVoidableSql, which is how a replacement is kept from being voided by the same
  // number again.
  const QVariantMap audit{{QStringLiteral("AGREE_NO"), number},
                          {QStringLiteral("EMP"), params.value(QStringLiteral("AU_EMP_NO"))},
                          {QStringLiteral("NOW"), zelu::AppClock::now()},
                          {QStringLiteral("IP"), params.value(QStringLiteral("AU_IP"))}};
  // The first text fills SALE_YN, PAY_SEQ, AGREE_YN and SALE_AMT in the order of the insert's
  // columns, the second CARD_REMARKS. A sale of 50000 with sequence 1 gets a row 'N', 1, 'N',
  // -50000. It must keep the sale's PAY_SEQ, by which kVoidableSql pairs the two, and the remark
  // 'VOID', by which PR_KAI010_01 recognizes a voided payment.
  const QString reversal = QString::fromLatin1(kCopySql).arg(
      QStringLiteral("'N', PAY_SEQ, 'N', -SALE_AMT"), QStringLiteral("'VOID'"));
  // The replacement keeps amount, approval flag and remarks; its new sequence is needed because
  // the voided sale still holds the old one.
  const QString replacement = QString::fromLatin1(kCopySql).arg(
      QStringLiteral("'Y', :NEXT_SEQ, AGREE_YN, SALE_AMT"), QStringLiteral("CARD_REMARKS"));
  for (QVariantMap row : rows) {
    row.insert(audit);
    q.run(reversal, row);
    // PR_KAS010_01 is done with the reversal alone.
    if (!replace) continue;
    SqlQuery next(db);
    // The maximum runs over the whole bill, sales and cancel rows alike: a bill with sequences 1
    // and 2 gives 3. The numbering lock from the start keeps another desk from taking the same
    // number.
    next.run(QStringLiteral("SELECT COALESCE(MAX(PAY_SEQ), 0) + 1 FROM IA030MS WHERE SALE_DATE = :SALE_DATE "
                            "AND UPJANG_CODE = :UPJANG_CODE AND POS_NO = :POS_NO AND BILL_NO = :BILL_NO"),
             row);
    next.next();
    row.insert(QStringLiteral("NEXT_SEQ"), QVariant::fromValue<qint64>(next.value(0).toLongLong()));
    q.run(replacement, row);
  }
}

// A card company code's row of its list (acquirers "Z0021", issuers "Z0022"): its name and,
// for an acquirer, the resort's merchant number there (ITEM1).
struct CompanyRow {
  bool listed = false;
  QString name, merchantNo;
};
CompanyRow CompanyOf(zelu::db::DbConnection& db, const QString& head, const QString& code) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT DETAIL_NAME, ITEM1 FROM ZX010MS WHERE HEAD = :HEAD AND DETAIL = :CODE"),
        {{QStringLiteral("HEAD"), head}, {QStringLiteral("CODE"), code}});
  // A row with a blank name counts as not listed, because the payment's stored company name is
  // taken from here.
  if (!q.next() || q.str(0).trimmed().isEmpty()) return {};
  return {true, q.str(0).trimmed(), q.str(1).trimmed()};
}

// The companies of the payment row a call of PR_KAI010_01 names, as stored.
struct StoredCompanies {
  // Stays false, with all the texts empty, when the sequence is not a number or no payment has the
  // key.
  bool found = false;
  QString acquirer, acquirerName, issuer, issuerName, merchantNo;
};
// Looks the payment up by its key as read, so it has to be called before an update that moves the
// row to another key.
StoredCompanies StoredCompaniesOf(zelu::db::DbConnection& db, const ProcParams& params) {
  bool isNumber = false;
  const qint64 seq = Text(params, "AKEY_PAY_SEQ").toLongLong(&isNumber);
  if (!isNumber) return {};
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT CARD_COMPANY_CODE, CARD_COMPANY_NAME, ISSUE_COMPANY_CODE, ISSUE_COMPANY_NAME, CARD_JOIN_NO "
                       "FROM IA030MS WHERE SALE_DATE = :D AND UPJANG_CODE = :U AND POS_NO = :P AND BILL_NO = :B "
                       "AND PAY_SEQ = :S AND SALE_YN = :Y"),
        {{QStringLiteral("D"), Text(params, "ASALE_DATE")},
         {QStringLiteral("U"), Text(params, "AKEY_UPJANG_CODE")},
         {QStringLiteral("P"), Text(params, "AKEY_POS_NO")},
         {QStringLiteral("B"), Text(params, "AKEY_BILL_NO")},
         {QStringLiteral("S"), seq},
         {QStringLiteral("Y"), Text(params, "AKEY_SALE_YN")}});
  if (!q.next()) return {};
  // The values follow the order of both the select list and the struct's members; a column added
  // to one must be added to all three at the same place.
  return {true, q.str(0).trimmed(), q.str(1).trimmed(), q.str(2).trimmed(), q.str(3).trimmed(), q.str(4).trimmed()};
}

const QString kAcquirers = QStringLiteral("Z0021");
const QString kIssuers = QStringLiteral("Z0022");

}  // namespace

// A company code the clerk changes must be one of its list with a name: the payment's company
// names, and its merchant number, are read from that row. A code kept as stored (the POS may
// have stored one the lists do not hold) stays.
QString CardCompanyRefusal(zelu::db::DbConnection& db, const ProcParams& params) {
  const StoredCompanies stored = StoredCompaniesOf(db, params);
  // A payment that is not there is no matter of its companies: PR_KAI010_01 refuses it with a
  // message of its own before it asks here.
  if (!stored.found) return {};
  const struct {
    const char* param;
    const QString& head;
    const QString& was;
    const char* label;
  } codes[] = {{"ACARD_COMPANY_CODE", kAcquirers, stored.acquirer, "집계카드사"},
               {"AISSUE_COMPANY_CODE", kIssuers, stored.issuer, "발급카드사"}};
  for (const auto& c : codes) {
    const QString code = Text(params, c.param);
    // The stored code passes without a look at the list. A stored "99" that the list lacks may
    // stay "99", but changing it to an unlisted "98" is refused. An emptied code counts as changed
    // too, and the message then shows 빈 값 in its place.
    if (code == c.was || CompanyOf(db, c.head, code).listed) continue;
    return QStringLiteral("%1 코드(%2)는 카드사 목록(%3)에 없습니다. 목록에서 선택하십시오.")
        .arg(QString::fromUtf8(c.label), code.isEmpty() ? QStringLiteral("빈 값") : code, c.head);
  }
  return {};
}

// Turns a key held under other names into one under the column names. The names must come in the
// order of kColumns, where SALE_YN stands before PAY_SEQ; a list that is too short gives empty
// values for the rest.
QVariantMap CardPaymentKey(const QVariantMap& values, const QStringList& names) {
  static const char* const kColumns[] = {"SALE_DATE", "UPJANG_CODE", "POS_NO", "BILL_NO", "SALE_YN", "PAY_SEQ"};
  QVariantMap key;
  for (int i = 0; i < 6; ++i) key.insert(QString::fromLatin1(kColumns[i]), values.value(names.value(i)));
  return key;
}

namespace {
using zelu::db::ParamKind;
using zelu::db::Meaning;
// Must stay above kKAI010_01, whose initializer copies it: objects of one source file are
// initialized from top to bottom.
const QStringList kSaleFlags{"Y", "N"};
}  // namespace

// Returns the message for a valid-thru that is not YYMM, empty when it is accepted. The month is
// compared as two characters: "2612" passes, while "2600" and "2613" are refused. Surrounding
// blanks do not count towards the four characters.
QString ValidThruRefusal(const QString& validThru) {
  const QString text = validThru.trimmed();
  if (text.size() != 4)
    return QStringLiteral("카드 유효기간 자리수는 4자리입니다.\rYYMM(YY년 MM월)형식 4자리로 입력하시기 바랍니다.");
  const QString month = text.mid(2, 2);
  if (month < QLatin1String("01") || month > QLatin1String("12"))
    return QStringLiteral("카드 유효기간은 01(MM) ~ 12(MM) 까지 입니다.\r유효기간을 확인하시고 다시 입력하시기 바랍니다.");
  return {};
}

// Describes the parameters of PR_KAI010_01 and the checks on them. AKEY_UPJANG_CODE and its like
// name the payment as it was read, while AUPJANG_CODE and its like hold the same key parts as
// edited; the day has a single parameter, since a correction cannot move a payment to another day.
const zelu::db::ProcContract kKAI010_01 = [] {
  zelu::db::ProcContract c{
    {{.name = "ASTATUS", .label = "처리구분", .kind = ParamKind::Code, .required = true, .values = {"U"}},
     {.name = "ASALE_DATE", .label = "매출일자", .kind = ParamKind::Day, .required = true, .meaning = Meaning::Key,
      .why = "the searched day of the payment the clerk edits; a key matching no row is refused"},
     {.name = "AKEY_UPJANG_CODE", .label = "영업장", .kind = ParamKind::Code, .length = 4, .required = true,
      .meaning = Meaning::Key, .why = "the stored key of the payment the clerk edits; none matched is refused"},
     {.name = "AKEY_POS_NO", .label = "POS번호", .kind = ParamKind::Code, .length = 2, .required = true,
      .meaning = Meaning::Key, .why = "the stored key of the payment the clerk edits; none matched is refused"},
     {.name = "AKEY_BILL_NO", .label = "영수증번호", .kind = ParamKind::Code, .length = 10, .required = true,
      .meaning = Meaning::Key, .why = "the stored key of the payment the clerk edits; none matched is refused"},
     {.name = "AKEY_PAY_SEQ", .label = "결제순번", .kind = ParamKind::Count, .required = true, .max = zelu::db::kIntegerColumnMax,
      .meaning = Meaning::Key, .why = "the stored key of the payment the clerk edits; none matched is refused"},
     {.name = "AKEY_SALE_YN", .label = "판매구분", .kind = ParamKind::Code, .required = true, .values = kSaleFlags},
     {.name = "AUPJANG_CODE", .label = "영업장", .kind = ParamKind::Code, .length = 4, .required = true,
      .meaning = Meaning::Code, .why = "the payment's key as the clerk edits it in its cell; a key another payment holds is refused"},
     {.name = "APOS_NO", .label = "POS번호", .kind = ParamKind::Code, .length = 2, .required = true, .meaning = Meaning::Code,
      .why = "the payment's key as the clerk edits it in its cell; a key another payment holds is refused"},
     {.name = "ABILL_NO", .label = "영수증번호", .kind = ParamKind::Code, .length = 10, .required = true,
      .meaning = Meaning::Code, .why = "the payment's key as the clerk edits it in its cell; a key another payment holds is refused"},
     {.name = "APAY_SEQ", .label = "결제순번", .kind = ParamKind::Count, .required = true, .max = zelu::db::kIntegerColumnMax,
      .meaning = Meaning::Code, .why = "the payment's key as the clerk edits it in its cell; a key another payment holds is refused"},
     {.name = "ASALE_YN", .label = "판매구분", .kind = ParamKind::Code, .required = true, .values = kSaleFlags},
     {.name = "ASALE_AMT", .label = "금액", .kind = ParamKind::Amount, .required = true, .negative = true,
      .accepts = "negative: a cancel row (판매구분 N) keeps its amount below 0", .meaning = Meaning::Amount,
      .why = "the clerk's corrected amount; a changed amount needs the payment's day open"},
     zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    "the row of the key is there and still holds what was read; its day open when the amount, kind or company "
    "changes; a new key free"};
  // Has to come before the loop, which adjusts rules by name: those of the companies and the
  // merchant number are not in the list above and can only be met among the appended ones.
  c.params.append(zelu::payment::CardPaymentRules());
  for (zelu::db::ParamRule& r : c.params) {
    // The clerk's: the searched day, the row picked and what is edited in its cells.
    if (r.name == QLatin1String("ASALE_DATE")) r.field = QStringLiteral("KAI010 medSaleDate");
    else if (r.name != QLatin1String("ASTATUS") && r.meaning != Meaning::Session) r.field = QStringLiteral("KAI010 rgrGrid");
    if (r.name == QLatin1String("ACARD_COMPANY_NAME") || r.name == QLatin1String("AISSUE_COMPANY_NAME")) {
      // Takes back the grid as source, set just above, because the procedure works this value out
      // itself.
      r.field.clear();
      r.why = QStringLiteral("not taken: the writer stores the name of the code's row of its list (a code kept outside "
                             "the list keeps the stored name)");
    } else if (r.name == QLatin1String("ACARD_JOIN_NO")) {
      r.field.clear();
      r.why = QStringLiteral("not taken: the writer keeps the stored merchant number, or takes the new acquirer's "
                             "(ITEM1 of its Z0021 row) when the acquirer changes");
    } else if (r.name == QLatin1String("ACARD_COMPANY_CODE") || r.name == QLatin1String("AISSUE_COMPANY_CODE")) {
      r.why = QStringLiteral("the company the clerk picks from its list (") +
              (r.name == QLatin1String("ACARD_COMPANY_CODE") ? QStringLiteral("Z0021") : QStringLiteral("Z0022")) +
              QStringLiteral("); a code changed must be one of it, the stored one may stay");
    }
  }
  // The procedure calls the same CardCompanyRefusal before it writes, so the declared check and
  // the writer follow one rule.
  c.checks.append({.name = "a changed card company of its list",
                   .badClass = zelu::db::badclass::kUnknownCode,
                   .refusal = [](zelu::db::DbConnection& db, const ProcParams& p) { return CardCompanyRefusal(db, p); },
                   .breaking = [](zelu::db::DbConnection&, ProcParams& p) {
                     // This value breaks the rule as long as it is neither the payment's stored
                     // code nor a named row of the acquirer list.
                     p.setValue(QStringLiteral("ACARD_COMPANY_CODE"), QStringLiteral("#"));
                   }});
  c.checks.append({.name = "a valid-thru of YYMM",
                   .badClass = zelu::db::badclass::kWrongDigits,
                   .refusal = [](zelu::db::DbConnection&, const ProcParams& p) -> QString {
                     const QString read = zelu::db::ReadParam(QStringLiteral("AVALID_THRU"));
                     const QString given = p.value(QStringLiteral("AVALID_THRU"));
                     // With the value as read at hand, only a change is judged: a stored text that
                     // is not YYMM may stay while the clerk corrects other cells, but clearing it
                     // is a change and is refused. Without it, an empty value passes and anything
                     // else must be YYMM.
                     if (p.contains(read) ? p.value(read) == given : given.trimmed().isEmpty()) return {};
                     return ValidThruRefusal(given);
                   },
                   .breaking = [](zelu::db::DbConnection&, ProcParams& p) {
                     // Month 13 has the right length but is out of range.
                     p.setValue(QStringLiteral("AVALID_THRU"), QStringLiteral("2613"));
                   }});
  return c;
}();
// Names the locks for PR_KAI010_01: the payment's row under its stored key and, for a moved
// payment, the numbering of the table. The parts compared for a move must stay the same as those
// PR_KAI010_01 puts into its edited key.
zelu::db::SaveLocks CardPaymentLocks(const ProcParams& params) {
  bool isNumber = false;
  const qint64 seq = Text(params, "AKEY_PAY_SEQ").toLongLong(&isNumber);
  // Without a numeric sequence no row can be named, so nothing is locked; the procedure refuses
  // the same value when it builds its key.
  if (!isNumber) return {};
  zelu::db::SaveLocks locks{{{QStringLiteral("IA030MS"),
                              {{QStringLiteral("SALE_DATE"), Text(params, "ASALE_DATE")},
                               {QStringLiteral("UPJANG_CODE"), Text(params, "AKEY_UPJANG_CODE")},
                               {QStringLiteral("POS_NO"), Text(params, "AKEY_POS_NO")},
                               {QStringLiteral("BILL_NO"), Text(params, "AKEY_BILL_NO")},
                               {QStringLiteral("SALE_YN"), Text(params, "AKEY_SALE_YN")},
                               {QStringLiteral("PAY_SEQ"), seq}}}},
                            {}};
  // A payment moved to another key takes the table's lock for it (see below).
  const bool moved = Text(params, "AUPJANG_CODE") != Text(params, "AKEY_UPJANG_CODE") ||
                     Text(params, "APOS_NO") != Text(params, "AKEY_POS_NO") ||
                     Text(params, "ABILL_NO") != Text(params, "AKEY_BILL_NO") ||
                     Text(params, "ASALE_YN") != Text(params, "AKEY_SALE_YN") ||
                     Text(params, "APAY_SEQ").toLongLong() != seq;
  // Changing SALE_YN alone is a move as well, since the flag is part of the key.
  if (moved) locks.numbered << QStringLiteral("IA030MS");
  return locks;
}

// Corrects one payment in a fixed order: find the row, check a moved key, compare with what was
// read, check date, open day and companies, then write. The tests read the row as stored, so they
// must stay ahead of the UPDATE.
void PR_KAI010_01(zelu::db::DbConnection& db, ProcParams& params) {
  if (Text(params, "ASTATUS") != QLatin1String("U"))
    throw DbError(QStringLiteral("카드 발생 자료는 수정만 할 수 있습니다. (상태: %1)").arg(Text(params, "ASTATUS")));
  // The KEY_ names differ from the column names on purpose: one statement can then bind the stored
  // key in its WHERE and the new key in its SET. The same condition also serves to look for the
  // edited key.
  QVariantMap key{{QStringLiteral("KEY_DATE"), Text(params, "ASALE_DATE")},
                  {QStringLiteral("KEY_UPJANG"), Text(params, "AKEY_UPJANG_CODE")},
                  {QStringLiteral("KEY_POS"), Text(params, "AKEY_POS_NO")},
                  {QStringLiteral("KEY_BILL"), Text(params, "AKEY_BILL_NO")},
                  {QStringLiteral("KEY_SEQ"), WholeNumber(params, "AKEY_PAY_SEQ", false)},
                  {QStringLiteral("KEY_SALE_YN"), Text(params, "AKEY_SALE_YN")}};
  const QString where = QStringLiteral(
      "SALE_DATE = :KEY_DATE AND UPJANG_CODE = :KEY_UPJANG AND POS_NO = :KEY_POS AND BILL_NO = :KEY_BILL "
      "AND PAY_SEQ = :KEY_SEQ AND SALE_YN = :KEY_SALE_YN");
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT COUNT(*) FROM IA030MS WHERE ") + where, key);
  const qint64 found = q.next() ? q.value(0).toLongLong() : 0;
  q.close();
  // More than one row under the key is refused like none at all, because the UPDATE would change
  // every one of them; the message tells the two cases apart.
  if (found != 1)
    throw DbError(QStringLiteral("%1 카드 발생 자료를 찾을 수 없습니다. %2")
                      .arg(found == 0 ? QStringLiteral("수정할") : QStringLiteral("하나로 정해지는"), KeyText(key)));

  // The key as edited is one payment's: a second row under it could be found by no later edit.
  const QVariantMap edited{{QStringLiteral("KEY_DATE"), key.value(QStringLiteral("KEY_DATE"))},
                           {QStringLiteral("KEY_UPJANG"), Text(params, "AUPJANG_CODE")},
                           {QStringLiteral("KEY_POS"), Text(params, "APOS_NO")},
                           {QStringLiteral("KEY_BILL"), Text(params, "ABILL_NO")},
                           {QStringLiteral("KEY_SEQ"), WholeNumber(params, "APAY_SEQ", false)},
                           {QStringLiteral("KEY_SALE_YN"), Text(params, "ASALE_YN")}};
  // Sequences are compared as numbers, so "01" and "1" are the same key; the other parts are
  // compared as trimmed text. An unchanged key skips the void test, the lock and the search for a
  // taken key.
  if (edited != key) {
    // A voided sale and its reversal are found by their shared key: moving either half would
    // leave the sale voidable a second time.
    q.run(QStringLiteral(R"(
      SELECT COUNT(*) FROM IA030MS
       WHERE SALE_DATE = :KEY_DATE AND UPJANG_CODE = :KEY_UPJANG AND POS_NO = :KEY_POS AND BILL_NO = :KEY_BILL
         AND PAY_SEQ = :KEY_SEQ AND SALE_YN = 'N' AND CARD_REMARKS = 'VOID')"),
          key);
    const qint64 voided = q.next() ? q.value(0).toLongLong() : 0;
    q.close();
    if (voided > 0) throw DbError(QStringLiteral("VOID 처리된 카드 발생 자료는 키를 바꿀 수 없습니다. %1").arg(KeyText(key)));
    // Two desks moving payments onto one key at once: the second waits and finds the first.
    db.dialect().lockForNumbering(db, QStringLiteral("IA030MS"));
    q.run(QStringLiteral("SELECT COUNT(*) FROM IA030MS WHERE ") + where, edited);
    const qint64 taken = q.next() ? q.value(0).toLongLong() : 0;
    q.close();
    if (taken > 0) throw DbError(QStringLiteral("같은 키의 카드 발생 자료가 이미 있습니다. %1").arg(KeyText(edited)));
  }

  // The row is written only while it holds what the caller read of each column it writes (the
  // card number in its stored form).
  zelu::db::RequireUnchangedSinceRead(
      db, params, QStringLiteral("IA030MS"),
      CardPaymentKey(key, {QStringLiteral("KEY_DATE"), QStringLiteral("KEY_UPJANG"), QStringLiteral("KEY_POS"),
                           QStringLiteral("KEY_BILL"), QStringLiteral("KEY_SALE_YN"), QStringLiteral("KEY_SEQ")}),
      QStringList{QStringLiteral("SALE_AMT"), QStringLiteral("CARD_NO"), QStringLiteral("AGREE_DATE"), QStringLiteral("VALID_THRU"),
       QStringLiteral("HALBU_MONTH"), QStringLiteral("AGREE_NO"), QStringLiteral("ORG_AGREE_NO"),
       QStringLiteral("CARD_COMPANY_CODE"), QStringLiteral("CARD_COMPANY_NAME"), QStringLiteral("ISSUE_COMPANY_CODE"),
       QStringLiteral("ISSUE_COMPANY_NAME"), QStringLiteral("CARD_JOIN_NO"), QStringLiteral("NORMAL_AGREE_YN"),
       QStringLiteral("AGREE_YN")});
  // Starts as a copy of the stored key, so the KEY_ names stay bound for the WHERE conditions
  // while the plain names added below carry the edited values.
  QVariantMap values = key;
  // Each parameter is the column's name with an A in front: POS_NO is read from APOS_NO. The two
  // company names and CARD_JOIN_NO taken here are replaced further down.
  for (const char* name : {"UPJANG_CODE", "POS_NO", "BILL_NO", "AGREE_DATE", "VALID_THRU", "AGREE_NO", "ORG_AGREE_NO",
                           "CARD_COMPANY_CODE", "CARD_COMPANY_NAME", "ISSUE_COMPANY_CODE", "ISSUE_COMPANY_NAME",
                           "CARD_JOIN_NO", "NORMAL_AGREE_YN", "SALE_YN", "AGREE_YN"})
    values.insert(QString::fromLatin1(name), Text(params, (QByteArray("A") + name).constData()));
  values.insert(QStringLiteral("PAY_SEQ"), WholeNumber(params, "APAY_SEQ", false));
  values.insert(QStringLiteral("SALE_AMT"), WholeNumber(params, "ASALE_AMT", false));
  // Instalment months may be empty and are then stored as NULL; the sequence and the amount above
  // must be numbers.
  values.insert(QStringLiteral("HALBU_MONTH"), WholeNumber(params, "AHALBU_MONTH", true));
  // Bound as the caller sent it; the UPDATE passes it through FN_ZA010MS_03 to get the form that
  // is stored.
  values.insert(QStringLiteral("CARD_NO"), Text(params, "ACARD_NO"));
  values.insert(QStringLiteral("EMP"), params.value(QStringLiteral("AU_EMP_NO")));
  values.insert(QStringLiteral("IP"), params.value(QStringLiteral("AU_IP")));
  values.insert(QStringLiteral("NOW"), zelu::AppClock::now());
  // The day's card usage counts the row's amount and kind under its card company: changing
  // one of them needs the day open. An approval date typed anew must be a calendar day.
  q.run(QStringLiteral("SELECT SALE_AMT, SALE_YN, CARD_COMPANY_CODE, AGREE_DATE FROM IA030MS WHERE ") + where, key);
  q.next();
  const QString agreeDate = values.value(QStringLiteral("AGREE_DATE")).toString();
  // An approval date left as stored is not checked, so a row with an odd old date can still be
  // corrected in its other columns.
  if (q.str(3).trimmed() != agreeDate) RequireCalendarDay(QStringLiteral("승인일자"), agreeDate, true);
  // The amount is compared as a number, kind and company as trimmed text. Correcting just the
  // approval number or the instalment months meets none of the three conditions and works on a
  // closed day too.
  if (q.int64(QStringLiteral("SALE_AMT")) != values.value(QStringLiteral("SALE_AMT")).toLongLong() ||
      q.str(1).trimmed() != values.value(QStringLiteral("SALE_YN")).toString() ||
      q.str(2).trimmed() != values.value(QStringLiteral("CARD_COMPANY_CODE")).toString())
    RequireOpenDays(db, {key.value(QStringLiteral("KEY_DATE")).toString()});
  q.close();
  // The companies' names are their codes' (a code kept outside its list keeps the stored name),
  // and the merchant number is the acquirer's: the new company's when it changes. Whatever the
  // caller sends for them.
  if (const QString refusal = CardCompanyRefusal(db, params); !refusal.isEmpty()) throw zelu::db::ProcRefusal(refusal);
  // Read before the UPDATE, which overwrites the stored names and may move the row away from the
  // key this looks up.
  const StoredCompanies stored = StoredCompaniesOf(db, params);
  const QString acquirerCode = values.value(QStringLiteral("CARD_COMPANY_CODE")).toString();
  const CompanyRow acquirer = CompanyOf(db, kAcquirers, acquirerCode);
  const CompanyRow issuer = CompanyOf(db, kIssuers, values.value(QStringLiteral("ISSUE_COMPANY_CODE")).toString());
  // After the refusal above, a code outside the list can only be the unchanged one, so the stored
  // name still belongs to it. A listed code takes the list's present name, even when the code
  // itself did not change.
  values.insert(QStringLiteral("CARD_COMPANY_NAME"), acquirer.listed ? acquirer.name : stored.acquirerName);
  values.insert(QStringLiteral("ISSUE_COMPANY_NAME"), issuer.listed ? issuer.name : stored.issuerName);
  // An unchanged acquirer keeps the payment's merchant number, even if the list now holds another;
  // a new acquirer brings its own from the list.
  values.insert(QStringLiteral("CARD_JOIN_NO"), acquirerCode == stored.acquirer ? stored.merchantNo : acquirer.merchantNo);
  q.run(QStringLiteral(R"(
    UPDATE IA030MS
       SET UPJANG_CODE = :UPJANG_CODE, POS_NO = :POS_NO, BILL_NO = :BILL_NO, PAY_SEQ = :PAY_SEQ,
           SALE_AMT = :SALE_AMT, CARD_NO = FN_ZA010MS_03(:CARD_NO), AGREE_DATE = :AGREE_DATE,
           VALID_THRU = :VALID_THRU, HALBU_MONTH = :HALBU_MONTH, AGREE_NO = :AGREE_NO,
           ORG_AGREE_NO = :ORG_AGREE_NO, CARD_COMPANY_CODE = :CARD_COMPANY_CODE,
           CARD_COMPANY_NAME = :CARD_COMPANY_NAME, ISSUE_COMPANY_CODE = :ISSUE_COMPANY_CODE,
           ISSUE_COMPANY_NAME = :ISSUE_COMPANY_NAME, CARD_JOIN_NO = :CARD_JOIN_NO,
           NORMAL_AGREE_YN = :NORMAL_AGREE_YN, SALE_YN = :SALE_YN, AGREE_YN = :AGREE_YN,
           U_EMP_NO = :EMP, U_DATE = :NOW, U_IP = :IP
     WHERE )") + where,
        values);
  // Must come right after the UPDATE, while q still holds its result; the statement for the match
  // below reuses the same query.
  zelu::db::RequireRowsAffected(q);
  // With the key unchanged, the match in KA040MS still points at this payment. The affected rows
  // of the second update are not checked, because a payment need not have a match.
  if (edited == key) return;
  // The payment's network match moves with its key (a match stored without the payment's
  // sequence stands for the whole bill and stays with it).
  q.run(QStringLiteral(R"(
    UPDATE KA040MS
       SET UPJANG_CODE = :UPJANG_CODE, POS_NO = :POS_NO, BILL_NO = :BILL_NO, SALE_YN = :SALE_YN, PAY_SEQ = :PAY_SEQ,
           U_EMP_NO = :EMP, U_DATE = :NOW, U_IP = :IP
     WHERE )") + where,
        values);
}

// Counts with the very query VoidApproval searches by, so the answer agrees with it: 0 means
// nothing to void, 1 that the void finds its payment, more that it will be refused as ambiguous.
// It takes no lock, so the number can change before the void, which searches again for itself.
int VoidableRows(zelu::db::DbConnection& db, const QString& from, const QString& to, const QString& number) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT COUNT(*) FROM (%1) V").arg(QString::fromLatin1(kVoidableSql)),
        {{QStringLiteral("FROM_DATE"), from}, {QStringLiteral("TO_DATE"), to}, {QStringLiteral("AGREE_NO"), number}});
  return q.next() ? static_cast<int>(q.value(0).toLongLong()) : 0;
}

// Describes the parameters common to both void procedures. ACARD_NO is labelled as the approval
// number it carries, and the two days bound the search for it.
const zelu::db::ProcContract kKAS010 = [] {
  zelu::db::ProcContract c{
    {{.name = "ASALE_DATE_FROM", .label = "영업일자", .kind = ParamKind::Day, .required = true, .meaning = Meaning::Day,
      .why = "the first day of the period searched for the approval: any calendar day"},
     {.name = "ASALE_DATE_TO", .label = "영업일자", .kind = ParamKind::Day, .required = true, .meaning = Meaning::Day,
      .why = "the last day of the period searched for the approval: any calendar day"},
     {.name = "ACARD_NO", .label = "승인번호", .kind = ParamKind::Code, .length = 20, .required = true,
      .meaning = Meaning::Key, .why = "the approval the clerk voids; none or several in the period is refused"},
     zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    "one payment of the approval number in the period, not voided yet; its day open"};
  // The period and the approval number the clerk types in the search bar.
  for (zelu::db::ParamRule& r : c.params)
    if (r.meaning != Meaning::Session)
      r.field = r.name == QLatin1String("ACARD_NO") ? QStringLiteral("KAS010 edtCardNo")
                : r.name == QLatin1String("ASALE_DATE_FROM") ? QStringLiteral("KAS010 medSaleDateFrom")
                                                             : QStringLiteral("KAS010 medSaleDateTo");
  return c;
}();

// Void alone: a sale of 50000 and its reversal of -50000 leave 0 on the bill.
void PR_KAS010_01(zelu::db::DbConnection& db, ProcParams& params) { VoidApproval(db, params, false); }
// Void with a replacement: 50000, -50000 and a new 50000 leave the bill at 50000, now under a new
// payment sequence.
void PR_KAS010_02(zelu::db::DbConnection& db, ProcParams& params) { VoidApproval(db, params, true); }
