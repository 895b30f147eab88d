/*
 * Writes and deletes hand-entered cash receipts in KA046MS, each in one transaction. A save checks
 * the values against a contract, confirms that a loaded entry is still as it was read, settles its
 * number within the sales day and then inserts or updates. An empty key is what makes an entry
 * new. A delete makes the same check for changes first. The save is also offered through the
 * writer registry, where it can only insert.
 */
#include "accounting/cashreceipts/kai050_procs.h"

#include "platform/core/appclock.h"
#include "platform/db/dialect.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"

using zelu::db::DbConnection;
using zelu::db::Meaning;
using zelu::db::ParamKind;
using zelu::db::ProcParams;
using zelu::db::SqlQuery;

namespace {

// What a save accepts, as the entry panel's fields: both dates are days the lists read (a
// receipt is recorded for a bill of any day, closed or not), the codes and texts fit their
// columns (the card number its field; the column holds it protected), and the amount is one
// received: a receipt is stored as a sale (SALE_YN "Y"), never as its cancellation.
const zelu::db::ProcContract kSaveCashReceiptContract = [] {
  // Built by a function run once, because the field names are filled in by the loop after the
  // list: SALE_DATE becomes "KAI050 edt_SALE_DATE" and AGREE_YN "KAI050 cb_AGREE_YN". A
  // parameter's name must therefore match its widget's name after the prefix.
  zelu::db::ProcContract c{
    .params = {{.name = "SALE_DATE", .label = "영업일자", .kind = ParamKind::Day, .required = true, .meaning = Meaning::Day,
                .why = "the bill's day as the clerk typed it: any calendar day (a receipt for a bill of any day)"},
               {.name = "UPJANG_CODE", .label = "영업장", .kind = ParamKind::Code, .length = 4, .required = true,
                .master = {.table = "JA010MS", .column = "UPJANG_CODE", .filterColumn = "USE_YN", .filterValue = "Y",
                           .namedBy = "UPJANG_NAME"}},
               {.name = "POS_NO", .label = "POS", .kind = ParamKind::Code, .length = 2, .required = true,
                .meaning = Meaning::Code, .why = "the bill's POS as the clerk typed it from the receipt"},
               {.name = "BILL_NO", .label = "빌번호", .kind = ParamKind::Code, .length = 4, .required = true,
                .meaning = Meaning::Code, .why = "the bill's number as the clerk typed it from the receipt"},
               {.name = "AGREE_YN", .label = "승인여부", .kind = ParamKind::Code, .required = true, .values = {"Y", "N"}},
               {.name = "INDIVIDUAL_YN", .label = "개별여부", .kind = ParamKind::Code, .required = true, .values = {"Y", "N"}},
               {.name = "CARD_NO", .label = "카드번호", .kind = ParamKind::Code, .length = 30, .required = true,
                .meaning = Meaning::Code, .why = "the card or phone number the receipt was issued to, typed by the clerk"},
               {.name = "TRACK_TWO", .label = "추가번호", .kind = ParamKind::Code, .length = 30, .meaning = Meaning::Code,
                .why = "the further number the clerk typed"},
               {.name = "AGREE_AMT", .label = "승인금액", .kind = ParamKind::Amount, .accepts = zelu::db::kTypedNumber,
                .meaning = Meaning::Amount, .why = "the receipt's amount as the clerk typed it: not negative by the form"},
               {.name = "AGREE_NO", .label = "승인번호", .kind = ParamKind::Code, .length = 30, .required = true,
                .meaning = Meaning::Code, .why = "the receipt's approval number, typed from the receipt"},
               {.name = "AGREE_DATE", .label = "승인일자", .kind = ParamKind::Day, .required = true, .meaning = Meaning::Day,
                .why = "the receipt's approval day: any calendar day"},
               {.name = "MESSAGE", .label = "참고사항", .kind = ParamKind::Text, .length = 50, .meaning = Meaning::FreeText,
                .why = "the clerk's remark"},
               {.name = "U_EMP_NO", .label = "작업자 사번", .kind = ParamKind::Text, .length = 20, .meaning = Meaning::Session},
               {.name = "U_IP", .label = "작업자 IP", .kind = ParamKind::Text, .length = 40, .meaning = Meaning::Session}},
    .needs = "the business place in use (JA010MS); a loaded entry stored and unchanged since it was read"};
  // Every value but the login is typed or picked in the entry panel, in the field of its name.
  for (zelu::db::ParamRule& r : c.params)
    if (r.meaning != Meaning::Session)
      r.field = (r.name.endsWith(QLatin1String("_YN")) ? QStringLiteral("KAI050 cb_") : QStringLiteral("KAI050 edt_")) + r.name;
  return c;
}();

// Puts the entry under the parameter names of the contract, with the amount as text. The names
// have to be the same in both places; a new field needs a rule there and a value here.
ProcParams SaveCashReceiptContractParams(const CashReceiptEntry& e, const QString& empNo, const QString& ip) {
  ProcParams p;
  p.setValue(QStringLiteral("SALE_DATE"), e.saleDate);
  p.setValue(QStringLiteral("UPJANG_CODE"), e.upjangCode);
  p.setValue(QStringLiteral("POS_NO"), e.posNo);
  p.setValue(QStringLiteral("BILL_NO"), e.billNo);
  p.setValue(QStringLiteral("AGREE_YN"), e.agreeYn);
  p.setValue(QStringLiteral("INDIVIDUAL_YN"), e.individualYn);
  p.setValue(QStringLiteral("CARD_NO"), e.cardNo);
  p.setValue(QStringLiteral("TRACK_TWO"), e.trackTwo);
  p.setValue(QStringLiteral("AGREE_AMT"), QString::number(e.agreeAmt));
  p.setValue(QStringLiteral("AGREE_NO"), e.agreeNo);
  p.setValue(QStringLiteral("AGREE_DATE"), e.agreeDate);
  p.setValue(QStringLiteral("MESSAGE"), e.message);
  p.setValue(QStringLiteral("U_EMP_NO"), empNo);
  p.setValue(QStringLiteral("U_IP"), ip);
  return p;
}

// The card number is stored through FN_ZA010MS_03, and COALESCE hands it a blank instead of a
// null. The update must use the same expression, or the two would store the number differently.
const char* const kInsertSql = R"(
INSERT INTO KA046MS (SALE_DATE, PAY_SEQ, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, AGREE_YN, INDIVIDUAL_YN, CARD_NO,
                     TRACK_TWO, AGREE_AMT, AGREE_NO, AGREE_DATE, MESSAGE, U_EMP_NO, U_DATE, U_IP)
VALUES (:SALE_DATE, :PAY_SEQ, :UPJANG_CODE, :POS_NO, :BILL_NO, 'Y', :AGREE_YN, :INDIVIDUAL_YN,
        FN_ZA010MS_03(COALESCE(:CARD_NO, ' ')), :TRACK_TWO, :AGREE_AMT, :AGREE_NO, :AGREE_DATE, :MESSAGE,
        :U_EMP_NO, :U_DATE, :U_IP))";

// The row is found by its old key, because the SET part may give it a new date and number.
const char* const kUpdateSql = R"(
UPDATE KA046MS
   SET SALE_DATE = :SALE_DATE, PAY_SEQ = :PAY_SEQ, UPJANG_CODE = :UPJANG_CODE, POS_NO = :POS_NO,
       BILL_NO = :BILL_NO, SALE_YN = 'Y', AGREE_YN = :AGREE_YN, INDIVIDUAL_YN = :INDIVIDUAL_YN,
       CARD_NO = FN_ZA010MS_03(COALESCE(:CARD_NO, ' ')), TRACK_TWO = :TRACK_TWO, AGREE_AMT = :AGREE_AMT,
       AGREE_NO = :AGREE_NO, AGREE_DATE = :AGREE_DATE, MESSAGE = :MESSAGE, U_EMP_NO = :U_EMP_NO,
       U_DATE = :U_DATE, U_IP = :U_IP
 WHERE SALE_DATE = :OLD_SALE_DATE AND PAY_SEQ = :OLD_PAY_SEQ)";

// The next free number within a sales day: 8 after a highest of 7, and 1 for a day without rows.
// The table is locked before the highest number is read, so two saves cannot take the same one;
// call it inside the transaction that also writes the row.
int NextPaySeq(DbConnection& db, const QString& saleDate) {
  db.dialect().lockForNumbering(db, QStringLiteral("KA046MS"));
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT COALESCE(MAX(PAY_SEQ), 0) + 1 AS PAY_SEQ FROM KA046MS WHERE SALE_DATE = :SALE_DATE"),
        {{QStringLiteral("SALE_DATE"), saleDate}});
  return q.next() ? static_cast<int>(q.int64(QStringLiteral("PAY_SEQ"))) : 1;
}

// Inside the save's transaction: a loaded entry is written only while it is as it was read.
void RequireAsShown(DbConnection& db, const CashReceiptKey& shown) {
  // Finds the stored row by its key and compares it with the values remembered when it was shown.
  // Nothing is returned, so a difference has to end the save or delete by an exception.
  zelu::db::RequireUnchanged(
      db, {QStringLiteral("KA046MS"), {{QStringLiteral("SALE_DATE"), shown.saleDate}, {QStringLiteral("PAY_SEQ"), shown.paySeq}},
           shown.read});
}

}  // namespace

// The columns ShowRowInPanel remembers and RequireAsShown compares. The sales date and PAY_SEQ are
// absent because they find the row. A column added to the update belongs here too, or another
// user's change to it would be overwritten unnoticed.
QStringList CashReceiptWrittenColumns() {
  return {QStringLiteral("UPJANG_CODE"), QStringLiteral("POS_NO"),    QStringLiteral("BILL_NO"),
          QStringLiteral("AGREE_YN"),    QStringLiteral("INDIVIDUAL_YN"), QStringLiteral("CARD_NO"),
          QStringLiteral("TRACK_TWO"),   QStringLiteral("AGREE_AMT"), QStringLiteral("AGREE_NO"),
          QStringLiteral("AGREE_DATE"),  QStringLiteral("MESSAGE")};
}

int SaveCashReceipt(DbConnection& db, const CashReceiptEntry& e, const CashReceiptKey& shown, const QString& sentEmpNo,
                    const QString& sentIp) {
  // Opened before the checks, so that the comparison, the numbering and the write belong together.
  // An exception from any step leaves before the commit.
  zelu::db::DbTransaction tx(db);
  // The session's login, whoever calls: no caller chooses whose name the row carries.
  const zelu::db::ProcAudit login = zelu::db::StampedLogin({sentEmpNo, sentIp});
  const QString& empNo = login.empNo;
  const QString& ip = login.ip;
  // Comes before the lock for numbering and before any write, so a refused value costs neither. It
  // sees the codes as typed; they are padded only when bound.
  zelu::db::RequireContract(db, kSaveCashReceiptContract, SaveCashReceiptContractParams(e, empNo, ip));
  const bool isNew = shown.saleDate.isEmpty();
  if (!isNew) RequireAsShown(db, shown);
  // A loaded entry keeps its number while its sales date stays. Number 3 of 20261201 moved to
  // 20261202, where the highest is 5, becomes number 6 there; a new entry gets the next number of
  // its day.
  const int paySeq = !isNew && shown.saleDate == e.saleDate ? shown.paySeq : NextPaySeq(db, e.saleDate);
  SqlQuery q(db);
  q.prepare(QString::fromUtf8(isNew ? kInsertSql : kUpdateSql));
  q.bind(QStringLiteral("SALE_DATE"), e.saleDate);
  q.bind(QStringLiteral("PAY_SEQ"), paySeq);
  q.bind(QStringLiteral("UPJANG_CODE"), e.upjangCode);
  // Codes are stored at full width with leading zeros, so POS "7" becomes "07" and, in the line
  // below, bill "12" becomes "0012". An empty code stays empty and is not turned into zeros.
  q.bind(QStringLiteral("POS_NO"), e.posNo.isEmpty() ? e.posNo : e.posNo.rightJustified(2, QLatin1Char('0'), true));
  q.bind(QStringLiteral("BILL_NO"), e.billNo.isEmpty() ? e.billNo : e.billNo.rightJustified(4, QLatin1Char('0'), true));
  q.bind(QStringLiteral("AGREE_YN"), e.agreeYn);
  q.bind(QStringLiteral("INDIVIDUAL_YN"), e.individualYn);
  q.bind(QStringLiteral("CARD_NO"), e.cardNo);
  q.bind(QStringLiteral("TRACK_TWO"), e.trackTwo);
  q.bind(QStringLiteral("AGREE_AMT"), e.agreeAmt);
  q.bind(QStringLiteral("AGREE_NO"), e.agreeNo);
  q.bind(QStringLiteral("AGREE_DATE"), e.agreeDate);
  q.bind(QStringLiteral("MESSAGE"), e.message);
  q.bind(QStringLiteral("U_EMP_NO"), empNo);
  q.bind(QStringLiteral("U_DATE"), zelu::AppClock::now().toString(Qt::ISODate));
  q.bind(QStringLiteral("U_IP"), ip);
  // The old key's placeholders exist only in the update text. The old values are bound even when
  // the key stays the same, because the WHERE part uses nothing else.
  if (!isNew) {
    q.bind(QStringLiteral("OLD_SALE_DATE"), shown.saleDate);
    q.bind(QStringLiteral("OLD_PAY_SEQ"), shown.paySeq);
  }
  q.execOrThrow();
  // An update that finds no row is no database error by itself, so the count is checked before the
  // commit.
  if (!isNew) zelu::db::RequireRowsAffected(q);
  tx.commit();
  return paySeq;
}

// Deletes only the row as the clerk saw it: a row changed since then is refused before the DELETE
// runs, and the affected rows are checked before the commit.
void DeleteCashReceipt(DbConnection& db, const CashReceiptKey& key) {
  zelu::db::DbTransaction tx(db);
  RequireAsShown(db, key);
  SqlQuery q(db);
  q.run(QStringLiteral("DELETE FROM KA046MS WHERE SALE_DATE = :SALE_DATE AND PAY_SEQ = :PAY_SEQ"),
        {{QStringLiteral("SALE_DATE"), key.saleDate}, {QStringLiteral("PAY_SEQ"), key.paySeq}});
  zelu::db::RequireRowsAffected(q);
  tx.commit();
}

void RegisterCashReceiptWriters() {
  // A new entry of valid values with the parameters over it.
  zelu::db::WriterRegistry::add(QStringLiteral("SaveCashReceipt"), kSaveCashReceiptContract, [](DbConnection& db, ProcParams& p) {
    const auto value = [&](const char* name) { return p.value(QString::fromLatin1(name)); };
    // The texts fill the members of CashReceiptEntry by position, so their order here must follow
    // the order of declaration. The amount is no text and is set on its own below; an empty one
    // becomes 0.
    CashReceiptEntry e{value("SALE_DATE"), value("UPJANG_CODE"), value("POS_NO"),     value("BILL_NO"),
                       value("AGREE_YN"),  value("INDIVIDUAL_YN"), value("CARD_NO"),  value("TRACK_TWO"),
                       value("AGREE_NO"),  value("AGREE_DATE"),    value("MESSAGE")};
    e.agreeAmt = value("AGREE_AMT").trimmed().toLongLong();
    // The empty key makes each call through the registry an insert with a new number, never a
    // change of a stored receipt.
    SaveCashReceipt(db, e, CashReceiptKey{}, value("U_EMP_NO"), value("U_IP"));
  });
}
