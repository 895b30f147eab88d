#pragma once
#include <QStringList>
#include <QVariantMap>

#include "platform/db/storedproc.h"

// The key of one card payment row of IA030MS from the values of its key columns (SALE_DATE,
// UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ), for zelu::db::RequireUnchanged.
QVariantMap CardPaymentKey(const QVariantMap& values, const QStringList& names);

// PR_KAI010_01: corrects one card payment row of IA030MS.
//   inputs  ASALE_DATE (the searched date); the row's key as it was loaded: AKEY_UPJANG_CODE,
//           AKEY_POS_NO, AKEY_BILL_NO, AKEY_PAY_SEQ, AKEY_SALE_YN; the 20 values as edited:
//           AUPJANG_CODE, APOS_NO, ABILL_NO, APAY_SEQ, ASALE_AMT, ACARD_NO (plain),
//           AAGREE_DATE, AVALID_THRU, AHALBU_MONTH, AAGREE_NO, AORG_AGREE_NO,
//           ACARD_COMPANY_CODE, ACARD_COMPANY_NAME, AISSUE_COMPANY_CODE, AISSUE_COMPANY_NAME,
//           ACARD_JOIN_NO, ANORMAL_AGREE_YN, ASALE_YN, AAGREE_YN; AU_EMP_NO, AU_IP; ASTATUS.
//   writes  the one row of (ASALE_DATE, key as loaded) gets the values (the card number
//           protected through FN_ZA010MS_03, a blank text as NULL) and the U_ audit columns;
//           the company names are read from the codes' rows (Z0021, Z0022; the stored name for a
//           code kept outside its list) and the merchant number is the stored one, or the new
//           acquirer's (ITEM1 of its Z0021 row) when the acquirer changes: the names and
//           merchant number sent are not taken;
//           with the key edited, the KA040MS rows matched to the payment (its key as loaded,
//           PAY_SEQ included) carry the edited key.
//   refuses (DbError, nothing written) ASTATUS other than "U", an amount or sequence that is
//           no whole number, a key that finds no row or more than one, and an edited key that
//           another row of the date carries, naming the key;
//           (ProcRefusal) an approval date changed to a text that is no calendar day, a
//           company code changed to one not of its list (CardCompanyRefusal), and a change of
//           the amount, the kind or the card company on a closed day.
// Runs inside the caller's transaction. No output.
void PR_KAI010_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
extern const zelu::db::ProcContract kKAI010_01;
// Why a card's valid-thru "YYMM" is none, "" when it is: not 4 characters, or a month outside
// 01-12. KAI010 asks it as the field is left; PR_KAI010_01 checks it of a valid-thru that differs
// from the one read (RAVALID_THRU), or of any given when no read value is passed.
QString ValidThruRefusal(const QString& validThru);
// What a call of PR_KAI010_01 locks (zelu::db::ProcLocks): the payment row of its key as loaded,
// and the table's lock when the key is edited.
zelu::db::SaveLocks CardPaymentLocks(const zelu::db::ProcParams& params);

// Why the companies of a call of PR_KAI010_01 cannot be stored, "" when they can: an acquirer
// (ACARD_COMPANY_CODE) or issuer (AISSUE_COMPANY_CODE) code other than the payment row's stored
// one that names no row of its list ("Z0021", "Z0022") with a name.
QString CardCompanyRefusal(zelu::db::DbConnection& db, const zelu::db::ProcParams& params);

// PR_KAS010_01: voids the card payment of one approval number.
//   inputs  ASALE_DATE_FROM, ASALE_DATE_TO, ACARD_NO (the approval number), AU_EMP_NO, AU_IP.
//   writes  for the IA030MS sale row (SALE_YN "Y") of the period with AGREE_NO = ACARD_NO
//           whose payment (date, place, POS, bill, payment sequence) has no cancel row yet
//           and that is not itself a replacement (ORG_AGREE_NO = AGREE_NO), its reversal: a
//           copy under the same payment key with SALE_YN "N", AGREE_YN "N", the amount
//           negated, CARD_REMARKS "VOID", AGREE_NO and ORG_AGREE_NO the number, U_ audit
//           columns. One voided approval therefore holds two rows of that number.
//   refuses (DbError, nothing written) when no such row exists: an unknown or empty number,
//           or one already voided; (ProcRefusal) when the period holds more than one such
//           row (an approval number is unique only per issuer and day, and a void reverses
//           one payment: the refusal lists them, and the clerk narrows the period to one),
//           and when the row to void is of a closed day.
// PR_KAS010_02: the same void, then a replacement copy of the original as a new sale under
//           the bill's next payment sequence, ORG_AGREE_NO the number.
// Both run inside the caller's transaction. No output.
void PR_KAS010_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
void PR_KAS010_02(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
// Both voids accept the same.
extern const zelu::db::ProcContract kKAS010;

// How many rows of the approval number in the period the void would still reverse (0 once
// it was voided, with or without a replacement).
int VoidableRows(zelu::db::DbConnection& db, const QString& from, const QString& to, const QString& number);
