// Cancellation by change code: the reception row turns "C" beside a reversing row "N", each
// paid row likewise, and the buyer account ends; codes 60 and 70 also take the card out of
// use and charge a fee.
#include <QList>

#include "platform/core/appclock.h"
#include "platform/core/fieldcheck.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "seasonticket/reception/changecode.h"
#include "seasonticket/reception/changesql.h"
#include "seasonticket/reception/receptionstate.h"
#include "shell/closedday.h"
#include "shell/zzc000.h"

using zelu::db::DbConnection;
using zelu::db::SqlQuery;

namespace changecode {

const ChangeRules& RegistrationRules() {
  static const ChangeRules rules = [] {
    ChangeRules r;
    r.codes = {kReceptionData, kReceptionDate, kHandOut, kCancelOnSite, kCancelInternet, kCancelTenPercent,
               kCancelFlatFee, kCardInvalidated, kSuspension, kResumption, kIssueAgain};
    // The hand-out (its day and flag) and the original ticket are shown locked: a data change
    // keeps them as stored, so only the hand-out's own writer records a hand-out.
    r.dataColumns = {"USE_YN", "MEMBER_NO", "APPLICANT_NAME", "ID_NO", "TEL_NO", "EMAIL", "ZIP_CODE", "ADDRESS1",
                     "ADDRESS2", "DAESO_GUBUN", "RATE_GUBUN", "ISSUE_GUBUN", "ACCEPT_GUBUN", "FREE_GUBUN", "PICTURE",
                     "REMARKS", "NOTICE2", "NOTICE3", "AREA_CODE", "AREA_NAME", "EQUIPMENT", "FAMILY_NAME", "AGE",
                     "SIGN_NOSIGN", "COMPANY_NAME", "COMPANY_NO", "COMPANY_PERSON1", "COMPANY_PERSON2"};
    r.dataLineColumns = {"SALE_YN", "MEMBER_NO", "APPLICANT_NAME", "TAX_GUBUN", "TAX_PHONE", "TAX_COM_GUBUN"};
    r.reversingExtras = {"NOTICE3", "AREA_CODE", "AREA_NAME", "AGE", "ORG_SEASON_TICKET_NO", "SIGN_NOSIGN",
                         "BLOOD_ACCEPT_DATE", "BLOOD_PRINT_YN", "EQUIPMENT"};
    r.flatFee = kFlatCancelFee;
    r.cardCodes = {kCancelTenPercent, kCancelFlatFee};
    return r;
  }();
  return rules;
}

QString MasterTable(TablePair pair) {
  return pair == TablePair::StaffTickets ? QStringLiteral("KG320MS") : QStringLiteral("KG220MS");
}
QString LineTable(TablePair pair) {
  return pair == TablePair::StaffTickets ? QStringLiteral("KG310MS") : QStringLiteral("KG210MS");
}

QString OnTables(const QString& sql, TablePair tables) {
  return QString(sql)
      .replace(QLatin1String("{MASTER}"), MasterTable(tables))
      .replace(QLatin1String("{LINES}"), LineTable(tables));
}

StoredHolder ReadStoredHolder(DbConnection& db, TablePair tables, const ChangeInput& in) {
  StoredHolder stored;
  SqlQuery q(db);
  q.prepare(OnTables(QStringLiteral("SELECT ID_NO, ZIP_CODE, FN_ZA010MS_04(ADDRESS1) AS ADDRESS1, "
                                    "FN_ZA010MS_04(ID_NO) AS ID_TEXT, AGE, DAESO_GUBUN FROM {MASTER} "
                                    "WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = :USE_YN"),
                     tables));
  bindReceptionKey(q, in);
  q.bind("USE_YN", in.rowUseYn);
  q.execOrThrow();
  if (q.next()) {
    stored.found = true;
    if (in.idNoUntouched) stored.idNo = q.str(QStringLiteral("ID_NO"));
    if (in.zipCodeUntouched) stored.zipCode = q.str(QStringLiteral("ZIP_CODE"));
    stored.address1 = q.str(QStringLiteral("ADDRESS1"));
    stored.idText = q.str(QStringLiteral("ID_TEXT")).trimmed();
    stored.age = q.str(QStringLiteral("AGE"));
    stored.daeso = q.str(QStringLiteral("DAESO_GUBUN"));
  }
  return stored;
}

void bindStoredHolder(SqlQuery& q, const StoredHolder& stored) {
  q.bind("ID_NO_STORED", stored.idNo);
  q.bind("ZIP_CODE_STORED", stored.zipCode);
}

QString PaddedAcceptNo(const QString& acceptNo) {
  const QString text = acceptNo.trimmed();
  return text.size() >= 5 ? text : QString(5 - text.size(), QLatin1Char('0')) + text;
}

void bindReceptionKey(SqlQuery& q, const ChangeInput& in) {
  q.bind("SEASON_YEAR", in.seasonYear);
  q.bind("ACCEPT_NO", PaddedAcceptNo(in.acceptNo));
}

void bindAudit(SqlQuery& q) {
  q.bind("EMP_NO", LoginEmpNo);
  q.bind("NOW", zelu::AppClock::now().toString(Qt::ISODate));
  q.bind("IP", LocalIP);
}

void bindReceptionWrite(SqlQuery& q, const ChangeInput& in) {
  bindReceptionKey(q, in);
  bindAudit(q);
}

void bindHolder(SqlQuery& q, const ChangeInput& in) {
  q.bind("MEMBER_NO", in.memberNo);
  q.bind("APPLICANT_NAME", in.applicantName);
  q.bind("ID_NO", in.idNo);
  q.bind("TEL_NO", in.telNo);
  q.bind("EMAIL", in.email);
  q.bind("ZIP_CODE", in.zipCode);
}

void bindCardWrite(SqlQuery& q, const ChangeInput& in) {
  bindAudit(q);
  q.bind("REASON", in.changeName);
  q.bind("RF_NUMBER", in.rfNumber);
  q.bind("MEMBER_NO", in.seasonTicketNo);
}

QVariant photoValue(const QByteArray& jpeg) {
  return jpeg.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(jpeg);
}

bool IsReceptionCancelled(DbConnection& db, TablePair tables, const ChangeInput& in) {
  if (in.rowUseYn == QLatin1String("C") || in.rowUseYn == QLatin1String("N")) return true;
  SqlQuery q(db);
  q.prepare(OnTables(QStringLiteral(R"(
    SELECT COUNT(*) AS CNT FROM {MASTER}
     WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND USE_YN IN ('C', 'N'))"), tables));
  bindReceptionKey(q, in);
  q.execOrThrow();
  return q.next() && q.int64(QStringLiteral("CNT")) > 0;
}

void InvalidateCard(DbConnection& db, const ChangeInput& in, bool anyState) {
  SqlQuery q(db);
  q.prepare(QStringLiteral(R"(
    UPDATE BB020MS SET USE_YN = 'N', REASON = :REASON, I_EMP_NO = :EMP_NO, I_DATE = :NOW, I_IP = :IP
     WHERE RF_NUMBER = :RF_NUMBER AND MEMBER_NO = :MEMBER_NO AND (:ANY_STATE = 'Y' OR USE_YN = :USE_YN))"));
  bindCardWrite(q, in);
  q.bind("USE_YN", in.rowUseYn);
  q.bind("ANY_STATE", anyState ? QStringLiteral("Y") : QStringLiteral("N"));
  q.execOrThrow();
}

void EndBuyerAccount(DbConnection& db, const ChangeInput& in, const QString& lastDay) {
  SqlQuery q(db);
  q.prepare(QStringLiteral(R"(
    UPDATE BA040MS SET USE_DATE_TO = :USE_DATE_TO, U_EMP_NO = :EMP_NO, U_SYS_DATE = :NOW, U_IP = :IP
     WHERE MEMBER_NO = :MEMBER_NO)"));
  bindAudit(q);
  q.bind("USE_DATE_TO", lastDay);
  q.bind("MEMBER_NO", in.seasonTicketNo);
  q.execOrThrow();
}

QString ShownDateRefusal(const ChangeInput& in) {
  const QString problem = zelu::fieldcheck::DateProblem(kAcceptDateLabel, in.acceptDate, true);
  return problem.isEmpty() ? problem : problem + QLatin1Char('.');
}

bool IsCancelCode(const QString& code) {
  return code == kCancelOnSite || code == kCancelInternet || code == kCancelTenPercent || code == kCancelFlatFee;
}

QString StateRefusal(DbConnection& db, TablePair tables, const QString& code, const ChangeInput& in) {
  using receptionstate::Operation;
  static const QList<std::pair<QStringList, Operation>> operations = {
      {{kReceptionData}, Operation::ChangeData},
      {{kReceptionDate}, Operation::ChangeDate},
      {{kHandOut}, Operation::HandOut},
      {{kCancelOnSite, kCancelInternet, kCancelTenPercent, kCancelFlatFee}, Operation::Cancel},
      {{kCardInvalidated}, Operation::CardEnd},
      {{kSuspension}, Operation::Suspend},
      {{kResumption}, Operation::Resume},
      {{kIssueAgain}, Operation::IssueAgain},
  };
  for (const auto& [codes, op] : operations)
    if (codes.contains(code)) return receptionstate::Check(db, op, in.seasonYear, in.acceptNo, tables);
  throw zelu::db::DbError(QStringLiteral("change code %1 has no reception state rule").arg(code));
}

qint64 TenPercentFee(qint64 paidAmount) {
  return paidAmount >= 0 ? (paidAmount + 5) / 10 : -((-paidAmount + 5) / 10);
}

namespace {

ChangeOutcome refusal(ChangeStatus status, const QString& message) { return {status, message, {}, {}}; }

// A cancellation stores the shown reception date as the cancel date of the rows it closes, and
// books its reversal, with the money given back and the fee, on `bookingDay`: the first must be a
// calendar day, the second a calendar day of an open sale day. Empty when both are.
QString cancellationDayRefusal(DbConnection& db, const ChangeInput& in, const QString& bookingDay) {
  if (const QString shown = ShownDateRefusal(in); !shown.isEmpty()) return shown;
  return PostingDayRefusal(db, QStringLiteral("처리일자"), bookingDay);
}

// The reception row's columns its reversing row copies from the screen: the cancelled row must
// still hold what was read in them, or the reversal would not undo what is stored.
QStringList reversedColumns(const ChangeRules& rules) {
  QStringList columns = {"GROUP_NO",       "MEMBER_NO",    "APPLICANT_NAME", "ID_NO",         "TEL_NO",
                         "EMAIL",          "ZIP_CODE",     "ADDRESS1",       "ADDRESS2",      "DAESO_GUBUN",
                         "CHASU",          "MEM_GUBUN",    "RATE_GUBUN",     "APP_GUBUN",     "ACCEPT_GUBUN",
                         "ISSUE_GUBUN",    "SEASON_UNIT_AMT", "SEASON_SALE_AMT", "PICTURE",    "SEASON_TICKET_NO",
                         "YEAR_CHASU",     "D_NAME",       "SEX",            "AFRESERVENO",   "INTERNET_YN",
                         "REMARKS",        "ORG_ACCEPT_NO", "NOTICE2"};
  for (const QString& extra : rules.reversingExtras)
    if (!columns.contains(extra)) columns << extra;
  return columns;
}

// What the reversal after a fee paid at the desk writes besides the change code's columns:
// the print flag reset (PRINT_YN "N" on both rows, PRINT_DATE the business date on the new
// one) and the card's RF number on the new row.
struct ReversalExtras {
  bool printReset = false;
  bool rfNumber = false;
  QString businessDate;  // PRINT_DATE of the new row
};

// The reception row of the grid's state turns "C", dated today where the rules say so. Returns
// the rows changed.
int cancelReceptionRow(DbConnection& db, const ChangeRules& rules, const ChangeInput& in,
                       const ReversalExtras& extras = {}) {
  SqlQuery q(db);
  q.prepare(OnTables(QStringLiteral("UPDATE {MASTER} SET USE_YN = 'C', %1%2U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP "
                                    "WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = :USE_YN")
                         .arg(rules.closedRowCancelDate ? QStringLiteral("CANCEL_DATE = :TODAY, ") : QString(),
                              extras.printReset ? QStringLiteral("PRINT_YN = 'N', ") : QString()),
                     rules.tables));
  bindReceptionWrite(q, in);
  if (rules.closedRowCancelDate) q.bind("TODAY", GetTodayText());
  q.bind("USE_YN", in.rowUseYn);
  q.execOrThrow();
  return q.numRowsAffected();
}

// The reversing reception row, copied from the reception row in its shown state while it still
// holds it, under the change's lock: the holder, kinds, amounts (negated), photo, ticket and dates
// as stored, never as a caller hands them. Only the clerk's remarks are the screen's. Returns the
// rows written.
int insertReversingReception(DbConnection& db, const ChangeRules& rules, const QString& code, const ChangeInput& in,
                             const ReversalExtras& extras = {}) {
  const bool internet = code == kCancelInternet;
  QString extraColumns, extraValues;
  for (const QString& column : rules.reversingExtras) {
    extraColumns += QStringLiteral(", ") + column;
    // The lesson note is the clerk's on a web cancellation and left out otherwise.
    extraValues += column == QLatin1String("NOTICE3") ? QStringLiteral(", :NOTICE3") : QStringLiteral(", ") + column;
  }
  if (extras.printReset) {
    extraColumns += QStringLiteral(", PRINT_YN, PRINT_DATE");
    extraValues += QStringLiteral(", 'N', :PRINT_DATE");
  }
  // An internet cancellation marks the application number of the reversing row, where the rules
  // say so; the card's RF number only where the reversal carries it. Both are this file's constants.
  const QString internetNo = internet && rules.internetMark ? QStringLiteral("COALESCE(AFRESERVENO, '') || '_1'")
                                                            : QStringLiteral("AFRESERVENO");
  const QString rfNumber = extras.rfNumber ? QStringLiteral("RF_NUMBER") : QStringLiteral("NULL");
  SqlQuery q(db);
  q.prepare(OnTables(QStringLiteral(R"(
    INSERT INTO {MASTER} (SEASON_YEAR, ACCEPT_NO, USE_YN, GROUP_NO, ACCEPT_DATE, MEMBER_NO, APPLICANT_NAME,
      ID_NO, TEL_NO, EMAIL, ZIP_CODE, ADDRESS1, ADDRESS2, DAESO_GUBUN, CHASU, MEM_GUBUN, RATE_GUBUN, APP_GUBUN,
      ACCEPT_GUBUN, ISSUE_GUBUN, SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_AMT, PICTURE,
      SEASON_TICKET_NO, CONFIRM_DATE, FROM_DATE, TO_DATE, YEAR_CHASU, D_NAME, SEX, AFRESERVENO, INTERNET_YN,
      REMARKS, ORG_ACCEPT_NO, CANCEL_DATE, RF_NUMBER, NOTICE1, NOTICE2,
      I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP%1)
    SELECT SEASON_YEAR, ACCEPT_NO, 'N', GROUP_NO, :TODAY, MEMBER_NO, APPLICANT_NAME,
      ID_NO, TEL_NO, EMAIL, ZIP_CODE, ADDRESS1, ADDRESS2, DAESO_GUBUN, CHASU, MEM_GUBUN, RATE_GUBUN, APP_GUBUN,
      ACCEPT_GUBUN, ISSUE_GUBUN, -SEASON_UNIT_AMT, -1, -SEASON_SALE_AMT, -SEASON_SALE_AMT, PICTURE,
      SEASON_TICKET_NO, ACCEPT_DATE, NULL, NULL, YEAR_CHASU, D_NAME, SEX, %3, INTERNET_YN,
      :REMARKS, ORG_ACCEPT_NO, :TODAY, %4, NULL, :NOTICE2,
      :EMP_NO, :NOW, :IP, :EMP_NO, :NOW, :IP%2
      FROM {MASTER} WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = :USE_YN)")
                         .arg(extraColumns, extraValues, internetNo, rfNumber),
                     rules.tables));
  bindReceptionWrite(q, in);
  q.bind("USE_YN", in.rowUseYn);
  q.bind("TODAY", GetTodayText());
  q.bind("REMARKS", in.remarks);
  q.bind("NOTICE2", in.remarks1);
  if (rules.reversingExtras.contains(QStringLiteral("NOTICE3"))) q.bind("NOTICE3", internet ? in.remarks3 : QString());
  if (extras.printReset) q.bind("PRINT_DATE", extras.businessDate);
  q.execOrThrow();
  return q.numRowsAffected();
}

// A paid row as read before anything is written beside it.
struct PaidRow {
  QVariant payCode, paySeq;
  qint64 unitAmt = 0, saleAmt = 0, paidAmount = 0, fee = 0, paidTotal = 0;
  QString acceptDate, memberNo, memberName, applicantName, ticketNo, confirmDate, orgAcceptNo, rfNumber, remarks;
};

QList<PaidRow> paidRows(DbConnection& db, TablePair tables, const ChangeInput& in) {
  SqlQuery q(db);
  q.prepare(OnTables(QStringLiteral(R"(
    SELECT PAY_CODE, PAY_SEQ, UNIT_AMT, SALE_AMT, IPGUM_AMT, CHANGE_FEE, IPGUM_TOT, ACCEPT_DATE, MEMBER_NO,
           MEMBER_NAME, APPLICANT_NAME, SEASON_TICKET_NO, CONFIRM_DATE, ORG_ACCEPT_NO, RF_NUMBER, REMARKS
      FROM {LINES}
     WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND SALE_YN = 'Y'
     ORDER BY PAY_CODE, PAY_SEQ)"), tables));
  bindReceptionKey(q, in);
  q.execOrThrow();
  QList<PaidRow> rows;
  while (q.next()) {
    PaidRow r;
    r.payCode = q.value(QStringLiteral("PAY_CODE"));
    r.paySeq = q.value(QStringLiteral("PAY_SEQ"));
    r.unitAmt = q.int64(QStringLiteral("UNIT_AMT"));
    r.saleAmt = q.int64(QStringLiteral("SALE_AMT"));
    r.paidAmount = q.int64(QStringLiteral("IPGUM_AMT"));
    r.fee = q.int64(QStringLiteral("CHANGE_FEE"));
    r.paidTotal = q.int64(QStringLiteral("IPGUM_TOT"));
    r.acceptDate = q.str(QStringLiteral("ACCEPT_DATE"));
    r.memberNo = q.str(QStringLiteral("MEMBER_NO"));
    r.memberName = q.str(QStringLiteral("MEMBER_NAME"));
    r.applicantName = q.str(QStringLiteral("APPLICANT_NAME"));
    r.ticketNo = q.str(QStringLiteral("SEASON_TICKET_NO"));
    r.confirmDate = q.str(QStringLiteral("CONFIRM_DATE"));
    r.orgAcceptNo = q.str(QStringLiteral("ORG_ACCEPT_NO"));
    r.rfNumber = q.str(QStringLiteral("RF_NUMBER"));
    r.remarks = q.str(QStringLiteral("REMARKS"));
    rows.append(r);
  }
  q.close();
  return rows;
}

// The fee of a reversing row: 30 and 50 negate the paid row's fee, 60 takes ten per cent of
// the paid amount, 70 the rules' flat fee, charged once for the cancellation: on its first
// reversing row, 0 on the rows of further payments.
qint64 reversingFee(const ChangeRules& rules, const QString& code, const PaidRow& row, bool firstRow) {
  if (code == kCancelTenPercent) return TenPercentFee(row.paidAmount);
  if (code == kCancelFlatFee) return firstRow ? rules.flatFee : 0;
  return -row.fee;
}

void closePaidRows(DbConnection& db, TablePair tables, const ChangeInput& in, const QString& cancelDate);

// The input with the stored row's facts, read under the caller's lock: the ticket and card the
// reversal ends are the row's (a handed one that is not throws ProcRefusal, as does a row no
// longer in its shown state); what it copies is copied from the row.
ChangeInput storedFactsOf(DbConnection& db, const ChangeRules& rules, const ChangeInput& handed) {
  const StoredFacts facts = ReadStoredFacts(db, rules.tables, handed);
  if (!facts.found) throw zelu::db::ProcRefusal(kMsgRowUnchanged);
  if (const QString why = FactRefusal(facts, handed, FactScope::Card); !why.isEmpty())
    throw zelu::db::ProcRefusal(why);
  return WithStoredFacts(handed, facts);
}

}  // namespace

int ReversePaymentRows(DbConnection& db, const ChangeRules& rules, const QString& code, const ChangeInput& in) {
  // First every reversing row, copied from its paid row while that row is still "Y".
  const QList<PaidRow> rows = paidRows(db, rules.tables, in);
  const bool fixedPayCode = code == kCancelFlatFee && !rules.flatFeePayCode.isEmpty();
  SqlQuery ins(db);
  ins.prepare(OnTables(QStringLiteral(R"(
    INSERT INTO {LINES} (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, UNIT_AMT, SALE_AMT, IPGUM_AMT,
      CHANGE_FEE, IPGUM_TOT, ACCEPT_DATE, MEMBER_NO, MEMBER_NAME, APPLICANT_NAME, SEASON_TICKET_NO,
      CONFIRM_DATE, CANCEL_DATE, AFRESERVENO, INTERNET_YN, ORG_ACCEPT_NO, RF_NUMBER, REMARKS,
      I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP)
    VALUES (:SEASON_YEAR, :ACCEPT_NO, 'N', :PAY_CODE, :PAY_SEQ, :UNIT_AMT, :SALE_AMT, :IPGUM_AMT,
      :CHANGE_FEE, :IPGUM_TOT, :TODAY, :MEMBER_NO, :MEMBER_NAME, :APPLICANT_NAME, :SEASON_TICKET_NO,
      :CONFIRM_DATE, :CANCEL_DATE, :AFRESERVENO, :INTERNET_YN, :ORG_ACCEPT_NO, :RF_NUMBER, :REMARKS,
      :EMP_NO, :NOW, :IP, :EMP_NO, :NOW, :IP))"), rules.tables));
  for (const PaidRow& row : rows) {
    bindReceptionWrite(ins, in);
    ins.bind("PAY_CODE", fixedPayCode ? QVariant(rules.flatFeePayCode) : row.payCode);
    ins.bind("PAY_SEQ", row.paySeq);
    ins.bind("UNIT_AMT", -row.unitAmt);
    ins.bind("SALE_AMT", -row.saleAmt);
    ins.bind("IPGUM_AMT", -row.paidAmount);
    ins.bind("CHANGE_FEE", reversingFee(rules, code, row, &row == &rows.front()));
    ins.bind("IPGUM_TOT", -row.paidTotal);
    ins.bind("TODAY", GetTodayText());
    ins.bind("MEMBER_NO", row.memberNo);
    ins.bind("MEMBER_NAME", row.memberName);
    ins.bind("APPLICANT_NAME", row.applicantName);
    ins.bind("SEASON_TICKET_NO", row.ticketNo);
    ins.bind("CONFIRM_DATE", row.confirmDate);
    ins.bind("CANCEL_DATE", row.acceptDate);  // the day the payment was taken
    ins.bind("AFRESERVENO", in.internetNo);
    ins.bind("INTERNET_YN", in.internetYn);
    ins.bind("ORG_ACCEPT_NO", row.orgAcceptNo);
    ins.bind("RF_NUMBER", row.rfNumber);
    ins.bind("REMARKS", row.remarks);
    ins.execOrThrow();
  }

  closePaidRows(db, rules.tables, in, in.acceptDate);
  return static_cast<int>(rows.size());
}

namespace {
void closePaidRows(DbConnection& db, TablePair tables, const ChangeInput& in, const QString& cancelDate) {
  // Every paid row is cancelled, dated as the caller says.
  const QList<PaidRow> again = paidRows(db, tables, in);
  SqlQuery upd(db);
  upd.prepare(OnTables(QStringLiteral(R"(
    UPDATE {LINES} SET SALE_YN = 'C', CANCEL_DATE = :CANCEL_DATE,
           I_EMP_NO = :EMP_NO, I_DATE = :NOW, I_IP = :IP, U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
     WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND SALE_YN = 'Y'
       AND PAY_CODE = :PAY_CODE AND PAY_SEQ = :PAY_SEQ)"), tables));
  for (const PaidRow& row : again) {
    bindReceptionWrite(upd, in);
    upd.bind("CANCEL_DATE", cancelDate);
    upd.bind("PAY_CODE", row.payCode);
    upd.bind("PAY_SEQ", row.paySeq);
    upd.execOrThrow();
  }
}
}  // namespace

ChangeOutcome CheckCancellable(DbConnection& db, const ChangeRules& rules, const ChangeInput& in) {
  if (in.acceptNo.trimmed().isEmpty()) return refusal(ChangeStatus::Failed, kMsgNoReception);
  if (!ShownWhole(in)) return refusal(ChangeStatus::Failed, kMsgNotShown);
  if (IsReceptionCancelled(db, rules.tables, in)) return refusal(ChangeStatus::Failed, kMsgAlreadyCancelled);
  SqlQuery q(db);
  q.prepare(OnTables(QStringLiteral("SELECT COUNT(*) AS CNT FROM {MASTER} "
                                    "WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = :USE_YN"),
                     rules.tables));
  bindReceptionKey(q, in);
  q.bind("USE_YN", in.rowUseYn);
  q.execOrThrow();
  if (!q.next() || q.int64(QStringLiteral("CNT")) == 0) return refusal(ChangeStatus::Failed, kMsgRowUnchanged);
  q.close();
  zelu::db::DbTransaction readOnly(db);  // reads only: never committed
  if (const QString why = StateRefusal(db, rules.tables, kCancelFlatFee, in); !why.isEmpty())
    return refusal(ChangeStatus::Refused, why);
  if (const QString why = cancellationDayRefusal(db, in, GetTodayText()); !why.isEmpty())
    return refusal(ChangeStatus::Refused, why);
  // Said before any money is taken; the reversal checks again.
  try {
    RequireShownRow(db, rules.tables, in, reversedColumns(rules));
  } catch (const zelu::db::ProcRefusal& e) {
    return refusal(ChangeStatus::Failed, e.message());
  }
  return {};
}

void ReverseFeeCancellation(DbConnection& db, const ChangeRules& rules, const ChangeInput& in,
                            const QString& businessDate) {
  // Another desk may have closed, suspended or changed the reception since the check: nothing
  // of the fee is kept then.
  if (!ShownWhole(in)) throw zelu::db::ProcRefusal(kMsgNotShown);
  if (const QString why = StateRefusal(db, rules.tables, kCancelFlatFee, in); !why.isEmpty())
    throw zelu::db::DbError(why);
  if (const QString why = cancellationDayRefusal(db, in, businessDate); !why.isEmpty())
    throw zelu::db::ProcRefusal(why);
  RequireShownRow(db, rules.tables, in, reversedColumns(rules));
  const ChangeInput stored = storedFactsOf(db, rules, in);
  const ReversalExtras extras{.printReset = true, .rfNumber = true, .businessDate = businessDate};
  if (insertReversingReception(db, rules, kCancelFlatFee, stored, extras) == 0 ||
      cancelReceptionRow(db, rules, stored, extras) == 0)
    throw zelu::db::DbError(kMsgRowUnchanged);
  closePaidRows(db, rules.tables, stored, businessDate);
  InvalidateCard(db, stored, true);
}

ChangeOutcome CancelReception(DbConnection& db, const ChangeRules& rules, const QString& code,
                              const ChangeInput& handed) {
  if (code.isEmpty()) return refusal(ChangeStatus::Failed, kMsgNoCode);
  if (!IsCancelCode(code) || !rules.codes.contains(code)) return refusal(ChangeStatus::Failed, kMsgUnknownCode);
  if (handed.acceptNo.trimmed().isEmpty()) return refusal(ChangeStatus::Failed, kMsgNoReception);
  if (!ShownWhole(handed)) return refusal(ChangeStatus::Failed, kMsgNotShown);
  if (IsReceptionCancelled(db, rules.tables, handed)) return refusal(ChangeStatus::Failed, kMsgAlreadyCancelled);
  // The ticket, card, amounts, internet flag and date a cancellation acts on are the stored
  // row's, read under the change's lock.
  const StoredFacts facts = ReadStoredFacts(db, rules.tables, handed);
  if (!facts.found) return refusal(ChangeStatus::Failed, kMsgRowUnchanged);
  const ChangeInput in = WithStoredFacts(handed, facts);
  if (code == kCancelOnSite && in.internetYn == QLatin1String("Y")) return refusal(ChangeStatus::Refused, kMsgNotOnSite);
  if (code == kCancelInternet && in.internetYn == QLatin1String("N"))
    return refusal(ChangeStatus::Refused, kMsgNotInternet);
  // A suspended reception's payments are "L": it is resumed before it is cancelled.
  if (const QString why = StateRefusal(db, rules.tables, code, in); !why.isEmpty())
    return refusal(ChangeStatus::Refused, why);
  // The reversal is booked today.
  if (const QString why = cancellationDayRefusal(db, in, GetTodayText()); !why.isEmpty())
    return refusal(ChangeStatus::Refused, why);

  // Only a row that still holds what was read is reversed, and only by a caller that names its
  // stored facts.
  try {
    RequireShownRow(db, rules.tables, handed, reversedColumns(rules));
  } catch (const zelu::db::ProcRefusal& e) {
    return refusal(ChangeStatus::Failed, e.message());
  }
  if (const QString why = FactRefusal(facts, handed, FactScope::Cancellation); !why.isEmpty())
    return refusal(ChangeStatus::Failed, why);
  // The reversing row is copied while the row is still in its shown state.
  if (insertReversingReception(db, rules, code, in) == 0 || cancelReceptionRow(db, rules, in) == 0)
    return refusal(ChangeStatus::Failed, kMsgRowUnchanged);
  ReversePaymentRows(db, rules, code, in);
  if (rules.cardCodes.contains(code)) InvalidateCard(db, in);
  if (rules.buyerAccount) EndBuyerAccount(db, in, GetTodayText());
  return {};
}

}  // namespace changecode
