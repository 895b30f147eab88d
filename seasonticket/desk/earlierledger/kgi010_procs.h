#pragma once
#include "platform/db/storedproc.h"
#include "seasonticket/reception/earlierledger.h"

// The writes of the earlier ledger's deposits (KG010MS), their cancel lines (KG011MS) and the
// card row of a card-transfer deposit (IA030MS). Each runs on the caller's connection inside
// the caller's transaction and throws zelu::db::DbError when a statement fails; a refusal is
// left in AERROR_MSG. Every number is taken under the numbering lock of its table, so two
// workstations never share one. Each refuses, before it writes (zelu::db::ProcRefusal), a date
// that is no calendar day or a closed sale day: the money the desk takes or gives back lands
// on an open day.

// PR_KGI010_01: a deposit row kept on the deposit screens.
//   inputs  ASEASON_YEAR, ASEQ_NO, AIPGUM_DATE, APAY_CODE, AIPGUM_NAME, ABILL_NO (unused),
//           AIPGUM_AMT, AIPGUM_AMT_BANK, AIPGUM_AMT_CARD, ACANCEL_AMT (ignored: only cancel
//           lines change it), AREFERENCE, AIPGUM_NAME_ENG, AU_EMP_NO, AU_IP, AEDITSTATUS
//   "2"     SEQ_NO = the season's largest plus one, given back in ASEQ_NO; PAY_CODE "110"
//           when sent empty (the code a desk entry carries, so the row shows in the lists
//           joined to "Z0016"); CANCEL_AMT 0
//   "1"     date, names, the three amounts and the remarks of the row of the key (the date
//           it had must be open too); no such row, or a row that no longer holds the values
//           the caller read of those columns ("RA" + column), is refused (kChangedSinceRead);
//           amounts lowered by more than the unspent balance (the deposit would
//           hold less than its receptions spent) are refused, naming the balance: the row is
//           written first, so the caller rolls back on the refusal
//           a card transfer (PAY_CODE "20") keeps its date, and its card row on "9999"/"03"
//           (IA030MS, by the deposit's BILL_NO) takes the corrected card amount in the same
//           transaction (FollowCardTransferCorrection)
void PR_KGI010_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);

// A correction of deposit seqNo to newDate and card amount newCardAmt, for a card transfer: the
// card row the reconciliation matches takes the new card amount (written here, so the caller
// writes the deposit next in the same transaction). Refused, with nothing written: a new date
// (the card row is keyed by its day), a card amount not above 0, a card row the reconciliation
// already matched, or no card row. "" when written or when the deposit is no card transfer.
QString FollowCardTransferCorrection(zelu::db::DbConnection& db, const QString& seasonYear, const QString& seqNo,
                                    const QString& newDate, qint64 newCardAmt);

// PR_KGH010_01: the card-transfer part of a deposit as a card row of business place "9999",
// POS "03", PAY_SEQ 1 and BILL_SEQ 1.
//   inputs  ASALE_DATE, ASALE_AMT, ACARD_NO (stored through FN_ZA010MS_03), AVALID_THRU,
//           AHALBU_MONTH, AAGREE_NO, ACARD_COMPANY_CODE, ACARD_COMPANY_NAME, AAGREE_DATE,
//           ANORMAL_AGREE_YN, ASALE_YN, AAGREE_YN, AU_EMP_NO, AU_IP (AUPJANG_CODE, APOS_NO,
//           ABILL_SEQ as sent; the original ABILL_NO is not used)
//   output  ABILL_NO: the row's own bill number, the date's largest on "9999"/"03" plus one
//           (five digits), so two card transfers of one day never share a key
void PR_KGH010_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
// Its refusal of a card company that is no code of the card companies ("Z0021"), or none: the
// processing popup's early refusal. "" when the code names one. Throws zelu::db::DbError.
QString CardCompanyRefusal(zelu::db::DbConnection& db, const QString& code);

// PR_KGH010_02: one deposit row of a processing with the number sent.
//   inputs  ASEASON_YEAR, ASEQ_NO, AIPGUM_DATE, AIPGUM_NAME, ABILL_NO, AREFERENCE, APAY_CODE,
//           AIPGUM_AMT, AU_EMP_NO, AU_IP
//           AORG_SEQ_NO (the saved deposit whose cash the processing splits, stored as ORG_SEQ_NO;
//           empty for a total typed and not saved)
//   The amount goes to the column of its pay code ("10" cash IPGUM_AMT, "15" bank
//   IPGUM_AMT_BANK, "20" card IPGUM_AMT_CARD), the other two are 0; CANCEL_AMT 0. Another pay
//   code is refused, and so is a part of 0 or one DepositProcessingRefusal refuses. A
//   card-transfer part (APAY_CODE "20") stores ABILL_NO, the card row it names, refused unless
//   CardTransferPartRefusal passes it; a cash or bank part stores no bill, whatever is sent.
//   The part's amount leaves the split deposit's cash (IPGUM_AMT): its money is counted once,
//   on the part.
void PR_KGH010_02(zelu::db::DbConnection& db, zelu::db::ProcParams& params);

// Why `amount` more may not be split from deposit orgSeqNo, "" when it may (or when no deposit is
// named): a part takes its amount out of the deposit's cash, so the parts (the rows naming it in
// ORG_SEQ_NO) never add up to more than the cash it took in, nor take money its receptions spent
// or its cancels gave back (its balance); a deposit that is itself a part, or none, is refused.
// Inside a transaction; locks the deposit for its rest. PR_KGH010_02 checks each part with it, and
// the deposit screen's "입금처리" the whole total before the popup opens.
QString DepositProcessingRefusal(zelu::db::DbConnection& db, const QString& seasonYear, const QString& orgSeqNo,
                                 qint64 amount);

// Why a card-transfer part of `amount` on `date` may not name card row billNo, "" when it may:
// the part is the card row PR_KGH010_01 wrote (IA030MS on "9999"/"03" of the day, a sale, of
// the part's amount) and no other card-transfer part (KG010MS PAY_CODE "20" of the day) names
// it, so every won of card-transfer deposits stands on a card row. Inside the transaction,
// under the numbering lock of KG010MS.
QString CardTransferPartRefusal(zelu::db::DbConnection& db, const QString& date, const QString& billNo, qint64 amount);

// PR_KGI011_01: one cancel line of a deposit.
//   inputs  ASEASON_YEAR, ASEQ_NO, ASEQ_NO_SUB (the screen's count; the line takes the
//           deposit's next number instead), ACANCEL_DATE, APAY_CODE (unused), ACANCEL_AMT,
//           ACANCEL_NAME, AREFERENCE, AU_EMP_NO, AU_IP
//   The line is numbered as the deposit's largest SEQ_NO_SUB plus one; the deposit's
//   CANCEL_AMT goes down by the line's amount (minus the sum of its lines when
//   every cancel has its line). Refused (DepositCancelCheck): no such deposit, an amount not
//   above 0, an amount that with the earlier cancels passes the deposit's total, or an amount
//   above the deposit's unspent balance (LockedDepositBalance: money its receptions spent is
//   not given back), checked under the deposit's lock.
void PR_KGI011_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);

// PR_KGI011_01's refusal of a cancel of cancelAmt on deposit seqNo, "" when it may be written;
// inside a transaction (the deposit is locked for its rest). The cancel popup's early refusal.
QString DepositCancelCheck(zelu::db::DbConnection& db, const QString& seasonYear, const QString& seqNo,
                           qint64 cancelAmt);

// The refusal of a cancel above the unspent balance, naming what can still be cancelled.
QString DepositCancelRefusal(qint64 balance);

void RegisterDepositProcedures();
