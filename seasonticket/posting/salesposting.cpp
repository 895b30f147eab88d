/*
 * Posts season-ticket payments to the POS tables and to the season payment table KG210MS, and
 * reverses them again. A posted sale or payment line is a pair: one row on kSalePos and a negated
 * one on kMirrorPos under the same sequence. PostDeposit splits a deposit into plain cash, cash
 * receipts, cards and terminal payments and gives each one sequence number shared by its rows in
 * all tables; the reversals find the rows by that number. A reversal adds a negated 'N' copy, and
 * the POS selects skip rows that already have one. Nothing here begins or commits a transaction,
 * so the caller must hold one around calls that belong together.
 */
#include "seasonticket/posting/salesposting.h"

#include "payment/paymentline.h"
#include "platform/core/appclock.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "shell/closedday.h"
#include "shell/zzc000.h"

using zelu::db::DbConnection;
using zelu::db::SqlQuery;

namespace seasonpos {

qint64 NetOfAmount(qint64 amount) {
  // amount * 10 / 11 never ends in exactly one half, so rounding half up is exact.
  const qint64 magnitude = amount < 0 ? -amount : amount;
  // Adding 5 before dividing by 11 rounds to the nearest whole: 1005 gives 10055 / 11 = 914, where
  // the exact value is 913.6. The work is done on the magnitude so that -1005 gives -914, the
  // exact mirror of the sale.
  const qint64 net = (magnitude * 10 + 5) / 11;
  return amount < 0 ? -net : net;
}

// Cuts the fraction off, so it can differ by one from the amount less NetOfAmount: for 1000 this
// gives 90, while 1000 - 909 is 91. Do not swap one for the other.
qint64 CashReceiptVat(qint64 amount) { return amount / 11; }

namespace {

QString now() { return zelu::AppClock::now().toString(Qt::ISODate); }

// Every POS row of a bill, and every reversal of one, is dated on the bill's sale date: a
// calendar day of an open sale day, checked inside the writer's transaction.
void requireBillDay(DbConnection& db, const PosBill& bill) { RequirePostingDay(db, kSaleDayLabel, bill.saleDate); }

// The bill's key and the audit values every statement of this file binds.
void bindBill(SqlQuery& q, const PosBill& bill) {
  // Selects without the audit placeholders are bound through here too, so this relies on bind
  // accepting a name the statement does not use.
  q.bind("SALE_DATE", bill.saleDate);
  q.bind("UPJANG_CODE", bill.upjang);
  q.bind("BILL_NO", bill.billNo);
  q.bind("EMP_NO", LoginEmpNo);
  q.bind("IP", LocalIP);
  q.bind("NOW", now());
}

// Takes unitAmt and amount unsigned and applies sign, 1 or -1, to every money column and to the
// quantity. For 11000 with sign -1 the row holds SALE_AMT -11000 and NET_AMT -10000.
void insertSaleLine(DbConnection& db, const PosBill& bill, const QString& posNo, int billSeq, const QString& menuCode,
                    const SaleItem& item, qint64 unitAmt, qint64 amount, int sign) {
  SqlQuery q(db);
  q.prepare(QStringLiteral(R"(
    INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, MENU_CODE, MENU_ITEM1,
      MENU_ITEM2, MENU_ITEM3, MENU_ITEM4, MENU_ITEM5, TAX_YN, TAX_CALCU_CODE, UNIT_AMT, SALE_QTY, DC_RATE, DC_AMT,
      SALE_AMT, NET_AMT, VAT_AMT, U_EMP_NO, U_DATE, U_IP)
    VALUES (:SALE_DATE, :UPJANG_CODE, :POS_NO, :BILL_NO, :BILL_SEQ, 'Y', :MENU_CODE, :MENU_ITEM1, :MENU_ITEM2,
      :MENU_ITEM3, :MENU_ITEM4, :MENU_ITEM5, 'Y', '1', :UNIT_AMT, :SALE_QTY, 0, 0, :SALE_AMT, :NET_AMT, :VAT_AMT,
      :EMP_NO, :NOW, :IP))"));
  bindBill(q, bill);
  q.bind("POS_NO", posNo);
  q.bind("BILL_SEQ", billSeq);
  q.bind("MENU_CODE", menuCode);
  // Index 0 fills MENU_ITEM1 and index 4 MENU_ITEM5, so menuItems must have five entries.
  for (int i = 0; i < 5; ++i) q.bind(QStringLiteral("MENU_ITEM%1").arg(i + 1), item.menuItems[i]);
  q.bind("UNIT_AMT", sign * unitAmt);
  q.bind("SALE_QTY", sign);
  // The net is taken of the positive amount, then signed.
  q.bind("SALE_AMT", sign * amount);
  q.bind("NET_AMT", sign * NetOfAmount(amount));
  q.bind("VAT_AMT", sign * VatOfAmount(amount));
  q.execOrThrow();
}

// Writes the amount as it comes; unlike insertSaleLine it has no sign argument, and the caller
// negates the mirror row.
void insertPaymentLine(DbConnection& db, const PosBill& bill, const QString& posNo, int paySeq, const QString& payCode,
                       qint64 amount) {
  SqlQuery q(db);
  q.prepare(QStringLiteral(R"(
    INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT,
      U_EMP_NO, U_DATE, U_IP)
    VALUES (:SALE_DATE, :UPJANG_CODE, :POS_NO, :BILL_NO, 'Y', :PAY_CODE, :PAY_SEQ, :SALE_AMT, :EMP_NO, :NOW, :IP))"));
  bindBill(q, bill);
  q.bind("POS_NO", posNo);
  q.bind("PAY_CODE", payCode);
  q.bind("PAY_SEQ", paySeq);
  q.bind("SALE_AMT", amount);
  q.execOrThrow();
}

// The writers below without the bill's day check: PostDeposit checks it once for all of them.
void saleLine(DbConnection& db, const PosBill& bill, int billSeq, const SaleItem& item, qint64 unitAmt, qint64 amount) {
  // The two rows share billSeq and cancel each other out over both POS numbers. The mirror row
  // keeps the menu items but has a menu code of zeros, so it can be matched to its sale row by
  // sequence, not by menu code.
  insertSaleLine(db, bill, kSalePos, billSeq, item.menuCode, item, unitAmt, amount, 1);
  insertSaleLine(db, bill, kMirrorPos, billSeq, QStringLiteral("000000000"), item, unitAmt, amount, -1);
}

// The mirror row is stored under kPayMirror whatever the real pay code is, so only paySeq ties it
// to its payment. A sequence must therefore be unique within the bill across pay codes: cash 1 and
// card 1 would give two mirror rows that a reversal cannot tell apart.
void paymentLine(DbConnection& db, const PosBill& bill, int paySeq, const QString& payCode, qint64 amount) {
  insertPaymentLine(db, bill, kSalePos, paySeq, payCode, amount);
  insertPaymentLine(db, bill, kMirrorPos, paySeq, kPayMirror, -amount);
}

// Approvals are written for POS '01' only and have no mirror row. The COALESCE hands FN_ZA010MS_03
// a single blank where the number or track is NULL.
void cashReceiptApproval(DbConnection& db, const PosBill& bill, int paySeq, const TPaymentLine& line) {
  SqlQuery q(db);
  q.prepare(QStringLiteral(R"(
    INSERT INTO IA035MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, AGREE_YN, INDIVIDUAL_YN,
      CARD_NO, TRACK_TWO, AGREE_AMT, AGREE_NO, AGREE_DATE, U_EMP_NO, U_DATE, U_IP)
    VALUES (:SALE_DATE, :UPJANG_CODE, '01', :BILL_NO, 'Y', :PAY_SEQ, 'Y', :INDIVIDUAL_YN,
      FN_ZA010MS_03(COALESCE(:CARD_NO, ' ')), FN_ZA010MS_03(COALESCE(:TRACK_TWO, ' ')), :AGREE_AMT, :AGREE_NO,
      :AGREE_DATE, :EMP_NO, :NOW, :IP))"));
  bindBill(q, bill);
  q.bind("PAY_SEQ", paySeq);
  // Installments 1: a business-proof receipt; anything else: personal deduction.
  q.bind("INDIVIDUAL_YN", line.Installments == 1 ? QStringLiteral("N") : QStringLiteral("Y"));
  q.bind("CARD_NO", line.CardNo);
  q.bind("TRACK_TWO", line.TrackData);
  q.bind("AGREE_AMT", line.Amount);
  q.bind("AGREE_NO", line.ApprovalNo);
  q.bind("AGREE_DATE", line.ApprovalDate);
  q.execOrThrow();
}

// network tells a card approved through this program's payment line from one taken on a separate
// terminal. It is stored as NORMAL_AGREE_YN, which LiveCardApprovals later returns as online.
void cardApproval(DbConnection& db, const PosBill& bill, int paySeq, const TPaymentLine& line, bool network) {
  SqlQuery q(db);
  q.prepare(QStringLiteral(R"(
    INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, AGREE_YN, SALE_AMT, CARD_NO,
      VALID_THRU, HALBU_MONTH, AGREE_NO, CARD_COMPANY_CODE, CARD_COMPANY_NAME, ISSUE_COMPANY_CODE,
      ISSUE_COMPANY_NAME, CARD_JOIN_NO, AGREE_DATE, NORMAL_AGREE_YN, TRACK_TWO, U_EMP_NO, U_DATE, U_IP, MESSAGE)
    VALUES (:SALE_DATE, :UPJANG_CODE, '01', :BILL_NO, 'Y', :PAY_SEQ, 'Y', :SALE_AMT,
      FN_ZA010MS_03(COALESCE(:CARD_NO, ' ')), '0000', :HALBU_MONTH, :AGREE_NO, :CARD_COMPANY_CODE,
      :CARD_COMPANY_NAME, :ISSUE_COMPANY_CODE, :ISSUE_COMPANY_NAME, :CARD_JOIN_NO, :AGREE_DATE, :NORMAL_AGREE_YN,
      FN_ZA010MS_03(COALESCE(:TRACK_TWO, ' ')), :EMP_NO, :NOW, :IP, :MESSAGE))"));
  bindBill(q, bill);
  q.bind("PAY_SEQ", paySeq);
  q.bind("SALE_AMT", line.Amount);
  q.bind("CARD_NO", line.CardNo);
  q.bind("HALBU_MONTH", line.Installments);
  q.bind("AGREE_NO", line.ApprovalNo);
  q.bind("CARD_COMPANY_CODE", line.AcquirerCode);
  q.bind("CARD_COMPANY_NAME", line.AcquirerName);
  q.bind("ISSUE_COMPANY_CODE", line.IssuerCode);
  q.bind("ISSUE_COMPANY_NAME", line.IssuerName);
  q.bind("CARD_JOIN_NO", line.MerchantNo);
  q.bind("AGREE_DATE", line.ApprovalDate);
  q.bind("NORMAL_AGREE_YN", network ? QStringLiteral("Y") : QStringLiteral("N"));
  // Without a network approval no track data is kept, even if the line carries some.
  q.bind("TRACK_TWO", network ? line.TrackData : QString());
  q.bind("MESSAGE", line.Message);
  q.execOrThrow();
}

}  // namespace

// The public writers check the bill's day on each call before they write. Pass the amounts
// positive; the mirror row is derived from them.
void WriteSaleLine(DbConnection& db, const PosBill& bill, int billSeq, const SaleItem& item, qint64 unitAmt,
                   qint64 amount) {
  requireBillDay(db, bill);
  saleLine(db, bill, billSeq, item, unitAmt, amount);
}

void WritePaymentLine(DbConnection& db, const PosBill& bill, int paySeq, const QString& payCode, qint64 amount) {
  requireBillDay(db, bill);
  paymentLine(db, bill, paySeq, payCode, amount);
}

// paySeq must be the one given to WritePaymentLine for the same money, because
// ReverseCashReceiptPayment uses the receipt's sequence to find the payment rows and the KG210MS
// row as well.
void WriteCashReceiptApproval(DbConnection& db, const PosBill& bill, int paySeq, const TPaymentLine& line) {
  requireBillDay(db, bill);
  cashReceiptApproval(db, bill, paySeq, line);
}

// As with cash receipts, paySeq must match the payment line's: ReverseCardPayment looks up both by
// the approval's sequence.
void WriteCardApproval(DbConnection& db, const PosBill& bill, int paySeq, const TPaymentLine& line, bool network) {
  requireBillDay(db, bill);
  cardApproval(db, bill, paySeq, line, network);
}

// Prepares the statement and checks the days anew for this one row; for a run of rows, keep one
// SeasonPaymentWriter and call write on it.
void WriteSeasonPayment(DbConnection& db, const SeasonPayment& p) { SeasonPaymentWriter(db).write(p); }

// The insert is prepared once and run again for each write. ACCEPT_DATE also fills CONFIRM_DATE,
// and ACCEPT_NO stands in for ORG_ACCEPT_NO when that is bound as NULL, so a reception without a
// predecessor points to itself.
SeasonPaymentWriter::SeasonPaymentWriter(DbConnection& db) : db_(db), q_(db) {
  q_.prepare(QStringLiteral(R"(
    INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, UNIT_AMT, SALE_AMT, IPGUM_AMT,
      CHANGE_FEE, IPGUM_TOT, ACCEPT_DATE, MEMBER_NO, MEMBER_NAME, APPLICANT_NAME, SEASON_TICKET_NO, INTERNET_YN,
      CONFIRM_DATE, CANCEL_DATE, ORG_ACCEPT_NO, RF_NUMBER, REMARKS, I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP,
      AFRESERVENO, TAX_GUBUN, TAX_PHONE, TAX_COM_GUBUN)
    VALUES (:SEASON_YEAR, :ACCEPT_NO, :SALE_YN, :PAY_CODE, :PAY_SEQ, :UNIT_AMT, :SALE_AMT, :IPGUM_AMT, :CHANGE_FEE,
      :IPGUM_TOT, :ACCEPT_DATE, :MEMBER_NO, :MEMBER_NAME, :APPLICANT_NAME, :SEASON_TICKET_NO, :INTERNET_YN,
      :ACCEPT_DATE, :CANCEL_DATE, COALESCE(:ORG_ACCEPT_NO, :ACCEPT_NO), :RF_NUMBER, :REMARKS, :EMP_NO, :NOW, :IP, :EMP_NO, :NOW, :IP,
      :AFRESERVENO, :TAX_GUBUN, FN_ZA010MS_03(:TAX_PHONE),
      :TAX_COM_GUBUN))"));
}

void SeasonPaymentWriter::requireDay(const QString& label, const QString& day) {
  // Looked up by day alone: a day accepted under one label is not checked again under another, and
  // the label only serves the refusal. A day is added only after RequirePostingDay returns. It is
  // then not asked about again while the writer lives, so do not keep a writer beyond its run of
  // rows.
  if (openDays_.contains(day)) return;
  RequirePostingDay(db_, label, day);
  openDays_.insert(day);
}

void SeasonPaymentWriter::write(const SeasonPayment& p) {
  // The row's dates (CONFIRM_DATE repeats ACCEPT_DATE): no row is dated on a closed sale day
  // or on no calendar day, though no closing reads this table.
  requireDay(kAcceptDayLabel, p.acceptDate);
  // A row that is not cancelled has no cancel date, and an empty one would be refused as no
  // calendar day.
  if (!p.cancelDate.isEmpty()) requireDay(kCancelDayLabel, p.cancelDate);
  SqlQuery& q = q_;
  // The statement is reused, so every placeholder is bound on each call; one left out could carry
  // over the value of the row before. A new column needs its bind here as well as in the
  // constructor.
  q.bind("SEASON_YEAR", p.seasonYear);
  q.bind("ACCEPT_NO", p.acceptNo);
  q.bind("SALE_YN", p.saleYn);
  q.bind("PAY_CODE", p.payCode);
  q.bind("PAY_SEQ", p.paySeq);
  q.bind("CHANGE_FEE", p.changeFee);
  q.bind("CANCEL_DATE", p.cancelDate);
  q.bind("RF_NUMBER", p.rfNumber);
  q.bind("UNIT_AMT", p.unitAmt);
  q.bind("SALE_AMT", p.saleAmt);
  q.bind("IPGUM_AMT", p.paidAmt);
  // Without a separate total the row counts as paid by this one payment, so IPGUM_TOT equals
  // IPGUM_AMT.
  q.bind("IPGUM_TOT", p.paidTotal.value_or(p.paidAmt));
  q.bind("ORG_ACCEPT_NO", p.orgAcceptNo);
  q.bind("ACCEPT_DATE", p.acceptDate);
  q.bind("MEMBER_NO", p.memberNo);
  q.bind("MEMBER_NAME", p.memberName);
  q.bind("APPLICANT_NAME", p.applicantName);
  q.bind("SEASON_TICKET_NO", p.seasonTicketNo);
  q.bind("REMARKS", p.remarks);
  q.bind("EMP_NO", LoginEmpNo);
  q.bind("NOW", now());
  q.bind("IP", LocalIP);
  q.bind("INTERNET_YN", p.internetYn);
  q.bind("AFRESERVENO", p.afReserveNo);
  q.bind("TAX_GUBUN", p.taxGubun);
  q.bind("TAX_PHONE", p.taxPhone);
  q.bind("TAX_COM_GUBUN", p.taxComGubun);
  q.execOrThrow();
}

SeasonRowWriter PaymentRowWriter(const DepositPosting& d) {
  // The captures are copies, so the returned function may outlive the DepositPosting. Each call
  // starts again from the base payment and replaces only the pay code, sequence and the three
  // amounts.
  return [base = d.payment, unitAmt = d.unitAmt, saleAmt = d.saleAmt](DbConnection& db, const QString& payCode,
                                                                       int paySeq, qint64 amount) {
    SeasonPayment p = base;
    p.payCode = payCode;
    p.paySeq = paySeq;
    p.unitAmt = unitAmt;
    p.saleAmt = saleAmt;
    p.paidAmt = amount;
    WriteSeasonPayment(db, p);
  };
}

// Posts in a fixed order: plain cash, receipts, cards, terminals. With a cash total of 100000, one
// receipt of 30000 and one card of 50000, the plain 70000 takes sequence 1, the receipt 2 and the
// card 3, and posted ends at 3. The KG210MS row is left to writeRow, which gets the same sequence.
PostingResult PostDeposit(DbConnection& db, const DepositPosting& d, const SeasonRowWriter& writeRow) {
  requireBillDay(db, d.bill);
  PostingResult result;
  int seq = 1;
  // seq is captured by reference, so the row gets the number current at the call. posted() must
  // therefore come last in each block, after all rows of that payment are written.
  auto seasonRow = [&](const QString& payCode, qint64 amount) { writeRow(db, payCode, seq, amount); };
  auto posted = [&] {
    ++seq;
    ++result.posted;
  };

  // Payments handed over already parsed come first; those parsed from text are appended and so get
  // the later sequences.
  QList<TPaymentLine> receipts = d.cashReceipts, cards = d.cards, terminals = d.terminals;
  // A text that does not parse is counted, not thrown, and the other payments are still posted. A
  // caller that wants all or nothing has to look at badLines before it commits.
  auto parseAll = [&](const QStringList& lines, QList<TPaymentLine>& out) {
    for (const QString& text : lines) {
      if (const auto line = TPaymentLine::parse(text))
        out << *line;
      else
        ++result.badLines;
    }
  };
  parseAll(d.cashReceiptLines, receipts);
  parseAll(d.cardLines, cards);
  parseAll(d.terminalLines, terminals);

  // cashTotal includes the cash that has receipts, so their sum is taken off to find the rest.
  // Zero or less means that receipts cover all the cash, and no plain row is written.
  qint64 plainCash = d.cashTotal;
  for (const TPaymentLine& r : receipts) plainCash -= r.Amount;
  if (plainCash > 0) {
    // Method "10" writes the full set of POS rows and the season row. Method "20" writes the
    // season row alone, under its own pay code, but still uses up a sequence number.
    if (d.salesMethod == QLatin1String("10")) {
      saleLine(db, d.bill, seq, d.item, d.unitAmt, plainCash);
      paymentLine(db, d.bill, seq, kPayCash, plainCash);
      seasonRow(kPayCash, plainCash);
      posted();
    } else if (d.salesMethod == QLatin1String("20")) {
      seasonRow(kPayCashMethod20, plainCash);
      posted();
    }
    // Any other sales method: the plain cash is not recorded.
  }
  // Cash with a receipt is posted whatever the sales method is; the method decides only about the
  // plain cash above.
  for (const TPaymentLine& r : receipts) {
    saleLine(db, d.bill, seq, d.item, d.unitAmt, r.Amount);
    paymentLine(db, d.bill, seq, kPayCash, r.Amount);
    cashReceiptApproval(db, d.bill, seq, r);
    seasonRow(kPayCash, r.Amount);
    posted();
  }
  for (const TPaymentLine& c : cards) {
    saleLine(db, d.bill, seq, d.item, d.unitAmt, c.Amount);
    paymentLine(db, d.bill, seq, kPayCard, c.Amount);
    cardApproval(db, d.bill, seq, c, true);
    seasonRow(kPayCard, c.Amount);
    posted();
  }
  // Terminal payments post under the card pay code like the cards above; only the false passed to
  // cardApproval marks them as approved elsewhere.
  for (const TPaymentLine& t : terminals) {
    saleLine(db, d.bill, seq, d.item, d.saleAmt, t.Amount);
    paymentLine(db, d.bill, seq, kPayCard, t.Amount);
    cardApproval(db, d.bill, seq, t, false);
    seasonRow(kPayCard, t.Amount);
    posted();
  }
  return result;
}

QString PlainCashNotRecorded(const QString& salesMethod) {
  // An empty result means that the cash is recorded. The two methods must stay the same as the
  // branches in PostDeposit, or the message would contradict what is posted.
  if (salesMethod == QLatin1String("10") || salesMethod == QLatin1String("20")) return {};
  return QStringLiteral("영업방법 %1은(는) 현금을 매출에 기록하지 않습니다.\r현금영수증이나 카드로 결제하십시오.")
      .arg(salesMethod);
}

// ---------------------------------------------------------------- reversals

namespace {

// "No reversal yet" for a POS row of the bill, matched on the given extra key columns.
QString noReversal(const QString& table, const QString& alias, const QStringList& keys) {
  // Returns SQL text to be joined with AND. The names are spliced into the statement, so pass
  // fixed table and column names only. With alias S and the key BILL_SEQ it ends in "AND
  // R.BILL_SEQ = S.BILL_SEQ)", which limits the test to that one line; with too few keys, one
  // reversed line would hide the others of the bill.
  QString sql = QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 R WHERE R.SALE_DATE = %2.SALE_DATE AND "
                               "R.UPJANG_CODE = %2.UPJANG_CODE AND R.POS_NO = %2.POS_NO AND R.BILL_NO = %2.BILL_NO "
                               "AND R.SALE_YN = 'N'")
                    .arg(table, alias);
  for (const QString& k : keys) sql += QStringLiteral(" AND R.%1 = %2.%1").arg(k, alias);
  return sql + QLatin1Char(')');
}

// "No 'N' row of the same pay code and sequence yet" for the KG210MS row selects.
const QString kNoSeasonReversal = QStringLiteral(
    " AND NOT EXISTS (SELECT 1 FROM KG210MS R WHERE R.SEASON_YEAR = KG210MS.SEASON_YEAR AND "
    "R.ACCEPT_NO = KG210MS.ACCEPT_NO AND R.SALE_YN = 'N' AND R.PAY_CODE = KG210MS.PAY_CODE AND "
    "R.PAY_SEQ = KG210MS.PAY_SEQ)");

// Expects the table under the alias S and the three bill keys bound by the caller. It does not
// restrict the POS number, so each statement adds its own.
const QString kBillWhere =
    QStringLiteral("S.SALE_DATE = :SALE_DATE AND S.UPJANG_CODE = :UPJANG_CODE AND S.BILL_NO = :BILL_NO");

// Copies the live 'Y' row as an 'N' row with the amount negated, so a mirror row of -10000 is
// reversed by +10000. If there is no such row, or it is reversed already, the select is empty and
// nothing is inserted, without an error; a repeated call adds nothing.
void reversePaymentLine(DbConnection& db, const PosBill& bill, const QString& posNo, const QString& payCode,
                        int paySeq) {
  SqlQuery q(db);
  q.prepare(QStringLiteral(R"(
    INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT, MEMBER_NO,
      MEMBER_NAME, GOLF_LOCKER_NO, HOTEL_UPJANG_CODE, HOTEL_RSV_NO, HOTEL_MANAGE_NO, HOTEL_SEQ_NO, HOTEL_ROOM_NO,
      REMARKS, GOLF_LOCKER_SEQ, U_EMP_NO, U_DATE, U_IP)
    SELECT S.SALE_DATE, S.UPJANG_CODE, S.POS_NO, S.BILL_NO, 'N', S.PAY_CODE, S.PAY_SEQ, -S.SALE_AMT, S.MEMBER_NO,
      S.MEMBER_NAME, S.GOLF_LOCKER_NO, S.HOTEL_UPJANG_CODE, S.HOTEL_RSV_NO, S.HOTEL_MANAGE_NO, S.HOTEL_SEQ_NO,
      S.HOTEL_ROOM_NO, S.REMARKS, S.GOLF_LOCKER_SEQ, :EMP_NO, :NOW, :IP
      FROM IA020MS S
     WHERE )") + kBillWhere +
            QStringLiteral(" AND S.POS_NO = :POS_NO AND S.SALE_YN = 'Y' AND S.PAY_CODE = :PAY_CODE "
                           "AND S.PAY_SEQ = :PAY_SEQ AND ") +
            noReversal(QStringLiteral("IA020MS"), QStringLiteral("S"), {QStringLiteral("PAY_CODE"), QStringLiteral("PAY_SEQ")}));
  bindBill(q, bill);
  q.bind("POS_NO", posNo);
  q.bind("PAY_CODE", payCode);
  q.bind("PAY_SEQ", paySeq);
  q.execOrThrow();
}

// Works as reversePaymentLine does, but is keyed on BILL_SEQ. The stored net and VAT are negated
// rather than worked out again, so the reversal cancels the sale to the last unit.
void reverseSaleLine(DbConnection& db, const PosBill& bill, const QString& posNo, int billSeq) {
  SqlQuery q(db);
  q.prepare(QStringLiteral(R"(
    INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, MENU_CODE, MENU_ITEM1,
      MENU_ITEM2, MENU_ITEM3, MENU_ITEM4, MENU_ITEM5, TAX_YN, TAX_CALCU_CODE, UNIT_AMT, SALE_QTY, DC_RATE, DC_AMT,
      SALE_AMT, NET_AMT, VAT_AMT, MEMBER_GROUP_CODE, GUEST_TYPE, ACCEPT_MEMBER_NO, MEMBER_NO, MEMBER_ADD_NO,
      REMARKS, DC_REMARKS, U_EMP_NO, U_DATE, U_IP)
    SELECT S.SALE_DATE, S.UPJANG_CODE, S.POS_NO, S.BILL_NO, S.BILL_SEQ, 'N', S.MENU_CODE, S.MENU_ITEM1,
      S.MENU_ITEM2, S.MENU_ITEM3, S.MENU_ITEM4, S.MENU_ITEM5, S.TAX_YN, S.TAX_CALCU_CODE, -S.UNIT_AMT, -S.SALE_QTY,
      S.DC_RATE, S.DC_AMT, -S.SALE_AMT, -S.NET_AMT, -S.VAT_AMT, S.MEMBER_GROUP_CODE, S.GUEST_TYPE,
      S.ACCEPT_MEMBER_NO, S.MEMBER_NO, S.MEMBER_ADD_NO, S.REMARKS, S.DC_REMARKS, :EMP_NO, :NOW, :IP
      FROM IA010MS S
     WHERE )") + kBillWhere +
            QStringLiteral(" AND S.POS_NO = :POS_NO AND S.BILL_SEQ = :BILL_SEQ AND S.SALE_YN = 'Y' AND ") +
            noReversal(QStringLiteral("IA010MS"), QStringLiteral("S"), {QStringLiteral("BILL_SEQ")}));
  bindBill(q, bill);
  q.bind("POS_NO", posNo);
  q.bind("BILL_SEQ", billSeq);
  q.execOrThrow();
}

// The first refusal of the (label, day) pairs, each day checked once; blank days are left out:
// a reversal copies a stored row's dates as they are, and a row without one writes none.
QString labelledDaysRefusal(DbConnection& db, const QList<QPair<QString, QString>>& days) {
  QStringList seen;
  // Days are remembered without their label: if the reception and confirm dates are equal, the day
  // is checked once and a refusal names the reception day.
  for (const auto& [label, day] : days) {
    if (day.trimmed().isEmpty() || seen.contains(day)) continue;
    if (const QString refusal = PostingDayRefusal(db, label, day); !refusal.isEmpty()) return refusal;
    seen << day;
  }
  return {};
}

// The KG210MS reversal of the reception's 'Y' rows matching the filter (see SeasonRowReversal).
// The copies and the closed rows carry the rows' ACCEPT_DATE and CONFIRM_DATE: each must be an
// open sale day.
void reverseSeasonRows(DbConnection& db, const QString& seasonYear, const QString& acceptNo, const QString& filter,
                       const QVariantMap& values, SeasonRowReversal how = SeasonRowReversal::Closed) {
  // Closed gives the 'N' copy the next free sequence and then turns the source row into 'C'.
  // SameSequence keeps the source's sequence and leaves the source as 'Y', so its callers must add
  // kNoSeasonReversal to the filter to avoid a second copy. The filter goes into statements
  // without a table alias and must name its columns plainly or by KG210MS.
  const bool closed = how == SeasonRowReversal::Closed;
  SqlQuery rows(db);
  QVariantMap keys = values;
  keys.insert(QStringLiteral("SEASON_YEAR"), seasonYear);
  keys.insert(QStringLiteral("ACCEPT_NO"), acceptNo);
  rows.run(QStringLiteral("SELECT PAY_CODE, PAY_SEQ, ACCEPT_DATE, CONFIRM_DATE FROM KG210MS WHERE "
                          "SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND SALE_YN = 'Y'") +
               filter + QStringLiteral(" ORDER BY PAY_CODE, PAY_SEQ"),
           keys);
  // The rows are read to the end and the query closed before the inserts into the same table
  // begin. This also lets all days be checked first, so a refusal is thrown before anything is
  // written.
  QList<QPair<QString, qint64>> sources;
  QList<QPair<QString, QString>> days;
  while (rows.next()) {
    sources.append({rows.str(0), rows.int64(QStringLiteral("PAY_SEQ"))});
    days.append({kAcceptDayLabel, rows.str(QStringLiteral("ACCEPT_DATE"))});
    days.append({kConfirmDayLabel, rows.str(QStringLiteral("CONFIRM_DATE"))});
  }
  rows.close();
  if (const QString refusal = labelledDaysRefusal(db, days); !refusal.isEmpty()) throw zelu::db::ProcRefusal(refusal);
  // One insert for each row, because a Closed copy takes MAX(PAY_SEQ) + 1 of the 'N' rows: sources
  // 1 and 2 of one pay code get 1 and 2 when none exist yet. A single insert for both would work
  // out the same number twice.
  for (const auto& [payCode, paySeq] : sources) {
    SqlQuery q(db);
    // The registration's copy also says it is no internet payment; the change's copy writes
    // only the row's columns.
    q.prepare(QStringLiteral(R"(
      INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, UNIT_AMT, SALE_AMT, IPGUM_AMT,
        CHANGE_FEE, IPGUM_TOT, ACCEPT_DATE, MEMBER_NO, MEMBER_NAME, APPLICANT_NAME, SEASON_TICKET_NO,%1
        CONFIRM_DATE, CANCEL_DATE, ORG_ACCEPT_NO, RF_NUMBER, REMARKS, I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP)
      SELECT S.SEASON_YEAR, S.ACCEPT_NO, 'N', S.PAY_CODE, %2,
        -S.UNIT_AMT, -S.SALE_AMT, -S.IPGUM_AMT, -S.CHANGE_FEE, -S.IPGUM_TOT, S.ACCEPT_DATE, S.MEMBER_NO,
        S.MEMBER_NAME, S.APPLICANT_NAME, S.SEASON_TICKET_NO,%3 S.CONFIRM_DATE, S.ACCEPT_DATE, S.ORG_ACCEPT_NO,
        S.RF_NUMBER, S.REMARKS, :EMP_NO, :NOW, :IP, :EMP_NO, :NOW, :IP
        FROM KG210MS S
       WHERE S.SEASON_YEAR = :SEASON_YEAR AND S.ACCEPT_NO = :ACCEPT_NO AND S.SALE_YN = 'Y'
         AND S.PAY_CODE = :PAY_CODE AND S.PAY_SEQ = :PAY_SEQ)")
                  .arg(closed ? QStringLiteral(" INTERNET_YN,") : QString(),
                       closed ? QStringLiteral("(SELECT COALESCE(MAX(N.PAY_SEQ), 0) + 1 FROM KG210MS N WHERE "
                                               "N.SEASON_YEAR = S.SEASON_YEAR AND N.ACCEPT_NO = S.ACCEPT_NO AND "
                                               "N.SALE_YN = 'N' AND N.PAY_CODE = S.PAY_CODE)")
                              : QStringLiteral("S.PAY_SEQ"),
                       closed ? QStringLiteral(" 'N',") : QString()));
    q.bind("SEASON_YEAR", seasonYear);
    q.bind("ACCEPT_NO", acceptNo);
    q.bind("PAY_CODE", payCode);
    q.bind("PAY_SEQ", paySeq);
    q.bind("EMP_NO", LoginEmpNo);
    q.bind("NOW", now());
    q.bind("IP", LocalIP);
    q.execOrThrow();
  }
  // With SameSequence the source rows stay 'Y', and the 'N' copy alone shows that they are
  // reversed.
  if (!closed) return;
  SqlQuery mark(db);
  // The update must hit the rows selected above, so it reuses their keys and filter; the inserts
  // added only 'N' rows and left the 'Y' set alone. A filter with kNoSeasonReversal would not work
  // here, since the new copies could hide their own sources.
  keys.insert(QStringLiteral("EMP_NO"), LoginEmpNo);
  keys.insert(QStringLiteral("NOW"), now());
  keys.insert(QStringLiteral("IP"), LocalIP);
  // Cancelled rows carry the reception date as their cancel date.
  mark.run(QStringLiteral("UPDATE KG210MS SET SALE_YN = 'C', CANCEL_DATE = ACCEPT_DATE, I_EMP_NO = :EMP_NO, "
                          "I_DATE = :NOW, I_IP = :IP, U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP "
                          "WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND SALE_YN = 'Y'") +
               filter,
           keys);
}

}  // namespace

// Lists the approved receipts of the bill on POS '01' that have no 'N' row with their sequence.
// The numbers are read through FN_ZA010MS_04, the counterpart of the function used when writing;
// the reversal copies the stored columns directly and does not need these values.
QList<LiveCashReceipt> LiveCashReceipts(DbConnection& db, const PosBill& bill) {
  SqlQuery q(db);
  q.prepare(QStringLiteral(R"(
    SELECT S.PAY_SEQ, S.AGREE_AMT, FN_ZA010MS_04(S.TRACK_TWO) AS TRACK_TWO, FN_ZA010MS_04(S.CARD_NO) AS CARD_NO,
           S.INDIVIDUAL_YN, S.AGREE_NO, S.AGREE_DATE
      FROM IA035MS S
     WHERE )") + kBillWhere +
            QStringLiteral(" AND S.POS_NO = '01' AND S.SALE_YN = 'Y' AND S.AGREE_YN = 'Y' AND ") +
            noReversal(QStringLiteral("IA035MS"), QStringLiteral("S"), {QStringLiteral("PAY_SEQ")}) +
            QStringLiteral(" ORDER BY S.PAY_SEQ"));
  bindBill(q, bill);
  q.execOrThrow();
  QList<LiveCashReceipt> list;
  while (q.next()) {
    LiveCashReceipt r;
    r.paySeq = static_cast<int>(q.int64(QStringLiteral("PAY_SEQ")));
    r.amount = q.int64(QStringLiteral("AGREE_AMT"));
    r.trackTwo = q.str(QStringLiteral("TRACK_TWO"));
    r.cardNo = q.str(QStringLiteral("CARD_NO"));
    r.individualYn = q.str(QStringLiteral("INDIVIDUAL_YN"));
    r.agreeNo = q.str(QStringLiteral("AGREE_NO"));
    r.agreeDate = q.str(QStringLiteral("AGREE_DATE"));
    list << r;
  }
  return list;
}

// Same selection as LiveCashReceipts, on the card table: a card drops out as soon as
// ReverseCardPayment has written its 'N' row.
QList<LiveCardApproval> LiveCardApprovals(DbConnection& db, const PosBill& bill) {
  SqlQuery q(db);
  q.prepare(QStringLiteral("SELECT S.PAY_SEQ, S.AGREE_NO, S.AGREE_DATE, S.SALE_AMT, FN_ZA010MS_04(S.CARD_NO) AS CARD_NO, "
                           "S.VALID_THRU, FN_ZA010MS_04(S.TRACK_TWO) AS TRACK_TWO, S.HALBU_MONTH, S.NORMAL_AGREE_YN, "
                           "S.CARD_COMPANY_NAME, S.CARD_JOIN_NO FROM IA030MS S WHERE ") + kBillWhere +
            QStringLiteral(" AND S.POS_NO = '01' AND S.SALE_YN = 'Y' AND S.AGREE_YN = 'Y' AND ") +
            noReversal(QStringLiteral("IA030MS"), QStringLiteral("S"), {QStringLiteral("PAY_SEQ")}) +
            QStringLiteral(" ORDER BY S.PAY_SEQ"));
  bindBill(q, bill);
  q.execOrThrow();
  QList<LiveCardApproval> list;
  while (q.next()) {
    LiveCardApproval c;
    c.paySeq = static_cast<int>(q.int64(QStringLiteral("PAY_SEQ")));
    c.agreeNo = q.str(QStringLiteral("AGREE_NO"));
    c.agreeDate = q.str(QStringLiteral("AGREE_DATE"));
    c.amount = q.int64(QStringLiteral("SALE_AMT"));
    c.cardNo = q.str(QStringLiteral("CARD_NO"));
    c.validThru = q.str(QStringLiteral("VALID_THRU"));
    c.trackTwo = q.str(QStringLiteral("TRACK_TWO"));
    c.installments = static_cast<int>(q.int64(QStringLiteral("HALBU_MONTH")));
    // Only an exact "Y" counts as online; any other value, also a blank one, is treated as a
    // terminal approval.
    c.online = q.str(QStringLiteral("NORMAL_AGREE_YN")) == QLatin1String("Y");
    c.acquirerName = q.str(QStringLiteral("CARD_COMPANY_NAME"));
    c.merchantNo = q.str(QStringLiteral("CARD_JOIN_NO"));
    list << c;
  }
  return list;
}

// Finds the days on which the reception may have POS bills: the confirm date or, when that is
// blank, the reception date, each day once and in order. Rows already closed ('C') count as well,
// since their bill was posted; 'N' copies, internet payments, zero totals and pay codes other than
// kPayCash and kPayCard do not.
QStringList PostedBillDates(DbConnection& db, const QString& seasonYear, const QString& acceptNo) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT DISTINCT COALESCE(NULLIF(CONFIRM_DATE, ''), ACCEPT_DATE) AS BILL_DATE FROM KG210MS "
                       "WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND SALE_YN <> 'N' "
                       "AND PAY_CODE IN (:CASH, :CARD) AND COALESCE(INTERNET_YN, 'N') <> 'Y' "
                       "AND COALESCE(IPGUM_TOT, IPGUM_AMT, 0) <> 0 ORDER BY 1"),
        {{QStringLiteral("SEASON_YEAR"), seasonYear},
         {QStringLiteral("ACCEPT_NO"), acceptNo},
         {QStringLiteral("CASH"), kPayCash},
         {QStringLiteral("CARD"), kPayCard}});
  QStringList dates;
  while (q.next()) dates << q.str(0);
  return dates;
}

// True as soon as one sale line or payment line on POS '01' has no reversal. Both tables are tried
// because the lines are reversed separately, and a bill can have its payments reversed while its
// sale lines still stand.
bool BillIsLive(DbConnection& db, const PosBill& bill) {
  for (const auto& [table, keys] :
       {std::pair{QStringLiteral("IA010MS"), QStringList{QStringLiteral("BILL_SEQ")}},
        std::pair{QStringLiteral("IA020MS"), QStringList{QStringLiteral("PAY_CODE"), QStringLiteral("PAY_SEQ")}}}) {
    SqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 S WHERE ").arg(table) + kBillWhere +
              QStringLiteral(" AND S.POS_NO = '01' AND S.SALE_YN = 'Y' AND ") + noReversal(table, QStringLiteral("S"), keys));
    // Bound by hand instead of through bindBill because a count needs no audit values.
    q.bind("SALE_DATE", bill.saleDate);
    q.bind("UPJANG_CODE", bill.upjang);
    q.bind("BILL_NO", bill.billNo);
    q.execOrThrow();
    if (q.next() && q.value(0).toLongLong() > 0) return true;
  }
  return false;
}

QString ReversalDayRefusal(DbConnection& db, const QString& seasonYear, const QString& acceptNo,
                           const std::optional<PosBill>& bill) {
  // Asks ahead what the reversals would refuse and returns the text instead of throwing; empty
  // means that they may go on. Without a bill only the dates of the season rows are checked.
  if (bill)
    if (const QString refusal = PostingDayRefusal(db, kSaleDayLabel, bill->saleDate); !refusal.isEmpty()) return refusal;
  QList<QPair<QString, QString>> days;
  SqlQuery q(db);
  // Covers all 'Y' rows of the reception, so it can refuse because of a row that a reversal of a
  // single payment would not touch.
  q.run(QStringLiteral("SELECT ACCEPT_DATE, CONFIRM_DATE FROM KG210MS WHERE SEASON_YEAR = :SEASON_YEAR AND "
                       "ACCEPT_NO = :ACCEPT_NO AND SALE_YN = 'Y' ORDER BY PAY_CODE, PAY_SEQ"),
        {{QStringLiteral("SEASON_YEAR"), seasonYear}, {QStringLiteral("ACCEPT_NO"), acceptNo}});
  while (q.next()) {
    days.append({kAcceptDayLabel, q.str(QStringLiteral("ACCEPT_DATE"))});
    days.append({kConfirmDayLabel, q.str(QStringLiteral("CONFIRM_DATE"))});
  }
  q.close();
  return labelledDaysRefusal(db, days);
}

// Reverses one receipt everywhere except in the sale lines, which need ReverseSaleLines. The 'N'
// approval row carries the number and date of the cancel approval, while the card number and track
// are copied as stored.
void ReverseCashReceiptPayment(DbConnection& db, const PosBill& bill, const QString& seasonYear,
                               const LiveCashReceipt& receipt, const QString& cancelApprovalNo,
                               const QString& cancelApprovalDate, SeasonRowReversal seasonRow) {
  requireBillDay(db, bill);
  reversePaymentLine(db, bill, kSalePos, kPayCash, receipt.paySeq);
  reversePaymentLine(db, bill, kMirrorPos, kPayMirror, receipt.paySeq);
  SqlQuery q(db);
  q.prepare(QStringLiteral(R"(
    INSERT INTO IA035MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, AGREE_YN, INDIVIDUAL_YN,
      CARD_NO, TRACK_TWO, AGREE_AMT, AGREE_NO, AGREE_DATE, MESSAGE, U_EMP_NO, U_DATE, U_IP)
    SELECT S.SALE_DATE, S.UPJANG_CODE, S.POS_NO, S.BILL_NO, 'N', S.PAY_SEQ, 'N', S.INDIVIDUAL_YN, S.CARD_NO,
      S.TRACK_TWO, -S.AGREE_AMT, :AGREE_NO, :AGREE_DATE, NULL, :EMP_NO, :NOW, :IP
      FROM IA035MS S
     WHERE )") + kBillWhere +
            QStringLiteral(" AND S.POS_NO = '01' AND S.SALE_YN = 'Y' AND S.PAY_SEQ = :PAY_SEQ AND ") +
            noReversal(QStringLiteral("IA035MS"), QStringLiteral("S"), {QStringLiteral("PAY_SEQ")}));
  bindBill(q, bill);
  q.bind("PAY_SEQ", receipt.paySeq);
  q.bind("AGREE_NO", cancelApprovalNo);
  q.bind("AGREE_DATE", cancelApprovalDate);
  q.execOrThrow();
  // The bill number doubles as the reception number here. The season row is found by kPayCash and
  // the receipt's sequence, which works because PostDeposit numbers both alike.
  reverseSeasonRows(db, seasonYear, bill.billNo, QStringLiteral(" AND PAY_CODE = :PAY_CODE AND PAY_SEQ = :PAY_SEQ"),
                    {{QStringLiteral("PAY_CODE"), kPayCash}, {QStringLiteral("PAY_SEQ"), receipt.paySeq}}, seasonRow);
}

// Leaves KG210MS alone, unlike the cash-receipt reversal; the caller reverses the season row
// itself, for example through ReverseSeasonPayment.
void ReverseCardPayment(DbConnection& db, const PosBill& bill, const LiveCardApproval& card,
                        const QString& cancelApprovalNo, const QString& cancelApprovalDate) {
  requireBillDay(db, bill);
  reversePaymentLine(db, bill, kSalePos, kPayCard, card.paySeq);
  reversePaymentLine(db, bill, kMirrorPos, kPayMirror, card.paySeq);
  // A NULL cancel number or date falls back to the original's through COALESCE. The original
  // approval is kept in ORG_AGREE_NO and ORG_AGREE_DATE either way, so the 'N' row can be traced
  // to it.
  SqlQuery q(db);
  q.prepare(QStringLiteral(R"(
    INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, AGREE_YN, SALE_AMT, CARD_NO,
      VALID_THRU, HALBU_MONTH, AGREE_NO, CARD_COMPANY_CODE, CARD_COMPANY_NAME, ISSUE_COMPANY_CODE,
      ISSUE_COMPANY_NAME, CARD_JOIN_NO, AGREE_DATE, NORMAL_AGREE_YN, TRACK_TWO, ORG_AGREE_NO, ORG_AGREE_DATE,
      CARD_REMARKS, MESSAGE, U_EMP_NO, U_DATE, U_IP)
    SELECT S.SALE_DATE, S.UPJANG_CODE, S.POS_NO, S.BILL_NO, 'N', S.PAY_SEQ, 'N', -S.SALE_AMT, S.CARD_NO,
      S.VALID_THRU, S.HALBU_MONTH, COALESCE(:AGREE_NO, S.AGREE_NO), S.CARD_COMPANY_CODE, S.CARD_COMPANY_NAME,
      S.ISSUE_COMPANY_CODE, S.ISSUE_COMPANY_NAME, S.CARD_JOIN_NO, COALESCE(:AGREE_DATE, S.AGREE_DATE),
      S.NORMAL_AGREE_YN, S.TRACK_TWO, S.AGREE_NO, S.AGREE_DATE, 'VOID', NULL, :EMP_NO, :NOW, :IP
      FROM IA030MS S
     WHERE )") + kBillWhere +
            QStringLiteral(" AND S.POS_NO = '01' AND S.SALE_YN = 'Y' AND S.PAY_SEQ = :PAY_SEQ AND ") +
            noReversal(QStringLiteral("IA030MS"), QStringLiteral("S"), {QStringLiteral("PAY_SEQ")}));
  bindBill(q, bill);
  q.bind("PAY_SEQ", card.paySeq);
  q.bind("AGREE_NO", cancelApprovalNo);
  q.bind("AGREE_DATE", cancelApprovalDate);
  q.execOrThrow();
}

// Takes whatever payment lines the receipt and card reversals have left, such as plain cash. It
// does not touch approval rows, so receipts and cards still need their own reversal.
void ReverseRemainingPaymentLines(DbConnection& db, const PosBill& bill) {
  requireBillDay(db, bill);
  SqlQuery q(db);
  q.prepare(QStringLiteral("SELECT S.PAY_CODE, S.PAY_SEQ FROM IA020MS S WHERE ") + kBillWhere +
            QStringLiteral(" AND S.POS_NO = '01' AND S.SALE_YN = 'Y' AND ") +
            noReversal(QStringLiteral("IA020MS"), QStringLiteral("S"), {QStringLiteral("PAY_CODE"), QStringLiteral("PAY_SEQ")}) +
            QStringLiteral(" ORDER BY S.PAY_CODE, S.PAY_SEQ"));
  bindBill(q, bill);
  q.execOrThrow();
  // Collected first so that the select is closed before rows are added to the table it reads.
  QList<QPair<QString, int>> lines;
  while (q.next()) lines.append({q.str(0), static_cast<int>(q.int64(QStringLiteral("PAY_SEQ")))});
  q.close();
  for (const auto& [payCode, paySeq] : lines) {
    reversePaymentLine(db, bill, kSalePos, payCode, paySeq);
    // The mirror row is looked up under kPayMirror, not under payCode, because paymentLine stored
    // it that way.
    reversePaymentLine(db, bill, kMirrorPos, kPayMirror, paySeq);
  }
}

// Walks the sale lines of POS '01' that are not reversed yet and reverses each with its mirror row
// under the same BILL_SEQ. A second call finds no line left and writes nothing.
void ReverseSaleLines(DbConnection& db, const PosBill& bill) {
  requireBillDay(db, bill);
  SqlQuery q(db);
  q.prepare(QStringLiteral("SELECT S.BILL_SEQ FROM IA010MS S WHERE ") + kBillWhere +
            QStringLiteral(" AND S.POS_NO = '01' AND S.SALE_YN = 'Y' AND ") +
            noReversal(QStringLiteral("IA010MS"), QStringLiteral("S"), {QStringLiteral("BILL_SEQ")}) +
            QStringLiteral(" ORDER BY S.BILL_SEQ"));
  bindBill(q, bill);
  q.execOrThrow();
  QList<int> seqs;
  while (q.next()) seqs << static_cast<int>(q.int64(QStringLiteral("BILL_SEQ")));
  q.close();
  for (int seq : seqs) {
    reverseSaleLine(db, bill, kSalePos, seq);
    reverseSaleLine(db, bill, kMirrorPos, seq);
  }
}

// The empty filter takes all 'Y' rows, and the default mode closes them, so a second call finds
// none and adds no copies.
void ReverseSeasonPayments(DbConnection& db, const QString& seasonYear, const QString& acceptNo) {
  reverseSeasonRows(db, seasonYear, acceptNo, QString(), {});
}

void ReverseSeasonPayment(DbConnection& db, const QString& seasonYear, const QString& acceptNo, const QString& payCode,
                          int paySeq, SeasonRowReversal how) {
  // A closed row is no 'Y' row any more; its copy may take any sequence, so only the
  // SameSequence copy looks for one of its own.
  const QString once = how == SeasonRowReversal::SameSequence ? kNoSeasonReversal : QString();
  reverseSeasonRows(db, seasonYear, acceptNo, QStringLiteral(" AND PAY_CODE = :PAY_CODE AND PAY_SEQ = :PAY_SEQ") + once,
                    {{QStringLiteral("PAY_CODE"), payCode}, {QStringLiteral("PAY_SEQ"), paySeq}}, how);
}

// For rows that are to stay 'Y': those with an 'N' row of the same pay code and sequence are
// passed over, so a repeat adds only what is still missing.
void ReverseUnreversedSeasonPayments(DbConnection& db, const QString& seasonYear, const QString& acceptNo) {
  reverseSeasonRows(db, seasonYear, acceptNo, kNoSeasonReversal, {}, SeasonRowReversal::SameSequence);
}

// Only closes the rows and writes no negated copies. The cancel date is the caller's, whereas the
// reversing functions use the reception date; an empty one skips the day check and is stored as
// given.
void CloseSeasonPayments(DbConnection& db, const QString& seasonYear, const QString& acceptNo,
                         const QString& cancelDate) {
  if (!cancelDate.isEmpty()) RequirePostingDay(db, kCancelDayLabel, cancelDate);
  SqlQuery q(db);
  q.run(QStringLiteral("UPDATE KG210MS SET SALE_YN = 'C', CANCEL_DATE = :CANCEL_DATE, I_EMP_NO = :EMP_NO, "
                       "I_DATE = :NOW, I_IP = :IP, U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP "
                       "WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND SALE_YN = 'Y'"),
        {{QStringLiteral("SEASON_YEAR"), seasonYear}, {QStringLiteral("ACCEPT_NO"), acceptNo},
         {QStringLiteral("CANCEL_DATE"), cancelDate}, {QStringLiteral("EMP_NO"), LoginEmpNo},
         {QStringLiteral("NOW"), now()}, {QStringLiteral("IP"), LocalIP}});
}

void ReverseReception(DbConnection& db, const QString& seasonYear, const QString& acceptNo, const QString& acceptDate) {
  const QVariantMap keys = {{QStringLiteral("SEASON_YEAR"), seasonYear}, {QStringLiteral("ACCEPT_NO"), acceptNo},
                            {QStringLiteral("CANCEL_DATE"), acceptDate}, {QStringLiteral("EMP_NO"), LoginEmpNo},
                            {QStringLiteral("NOW"), now()},           {QStringLiteral("IP"), LocalIP}};
  // The copy has to come before the update: it selects the 'Y' row, which the update turns into
  // 'C'. The same change keeps a second call from adding another copy.
  SqlQuery copy(db);
  copy.run(QStringLiteral(R"(
    INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, GROUP_NO, ACCEPT_DATE, APPLICANT_NAME, APPLICANT_NAME_ENG,
      ID_NO, TEL_NO, EMAIL, ZIP_CODE, ADDRESS1, ADDRESS2, DAESO_GUBUN, CHASU, MEM_GUBUN, RATE_GUBUN, APP_GUBUN,
      ACCEPT_GUBUN, ISSUE_GUBUN, SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_AMT, SEASON_TICKET_NO,
      CONFIRM_DATE, FROM_DATE, TO_DATE, YEAR_CHASU, D_NAME, SEX, REMARKS, ORG_ACCEPT_NO, CANCEL_DATE, RF_NUMBER,
      PRINT_YN, INTERNET_YN, EQUIPMENT, I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP)
    SELECT S.SEASON_YEAR, S.ACCEPT_NO, 'N', S.GROUP_NO, S.ACCEPT_DATE, S.APPLICANT_NAME, S.APPLICANT_NAME_ENG,
      S.ID_NO, S.TEL_NO, S.EMAIL, S.ZIP_CODE, S.ADDRESS1, S.ADDRESS2, S.DAESO_GUBUN, S.CHASU, S.MEM_GUBUN,
      S.RATE_GUBUN, S.APP_GUBUN, S.ACCEPT_GUBUN, S.ISSUE_GUBUN, -S.SEASON_UNIT_AMT, -S.SALE_QTY,
      -S.SEASON_SALE_AMT, -S.SEASON_TICKET_AMT, S.SEASON_TICKET_NO, S.CONFIRM_DATE, S.FROM_DATE, S.TO_DATE,
      S.YEAR_CHASU, S.D_NAME, S.SEX, S.REMARKS, S.ORG_ACCEPT_NO, S.ACCEPT_DATE, S.RF_NUMBER, 'N', 'N',
      S.EQUIPMENT, :EMP_NO, :NOW, :IP, :EMP_NO, :NOW, :IP
      FROM KG220MS S
     WHERE S.SEASON_YEAR = :SEASON_YEAR AND S.ACCEPT_NO = :ACCEPT_NO AND S.USE_YN = 'Y')"),
           keys);
  SqlQuery mark(db);
  mark.run(QStringLiteral("UPDATE KG220MS SET USE_YN = 'C', CANCEL_DATE = :CANCEL_DATE, U_EMP_NO = :EMP_NO, "
                          "U_DATE = :NOW, U_IP = :IP "
                          "WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = 'Y'"),
           keys);
}

// Counts rows of every USE_YN, so a reception with one row counts 2 once ReverseReception has
// added its 'N' copy. 0 means that the number is not in the table for that season.
int ReceptionRowCount(DbConnection& db, const QString& seasonYear, const QString& acceptNo) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT COUNT(*) AS CNT FROM KG220MS WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO"),
        {{QStringLiteral("SEASON_YEAR"), seasonYear}, {QStringLiteral("ACCEPT_NO"), acceptNo}});
  return q.next() ? static_cast<int>(q.int64(QStringLiteral("CNT"))) : 0;
}

}  // namespace seasonpos
