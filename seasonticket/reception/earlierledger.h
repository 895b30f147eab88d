#pragma once
#include <optional>

#include <QPair>
#include <QString>
#include <QVariantMap>

namespace zelu::db {
class DbConnection;
}

// Numbering and inserting rows of the earlier ledger, shared by the procedures that write
// deposits (KG010MS) and receptions (KG020MS). Both need the save's open transaction and
// throw zelu::db::DbError when a statement fails.

// The season's largest deposit number plus one (1 for the first), under the numbering lock
// of KG010MS.
qint64 NextDepositNo(zelu::db::DbConnection& db, const QString& seasonYear);

// Numbers and inserts one reception under the numbering lock of KG020MS: the season's next
// reception number (five digits) and the next ticket number of series "60" (with MEMBER_NO)
// or "61" (without), the season's two-digit year and a six-digit serial. `values` holds the
// row's clear fields by column name (SEASON_YEAR, SEQ_NO, ACCEPT_DATE, MEMBER_NO,
// APPLICANT_NAME, SEX, ID_NO, TEL_NO, EMAIL, ZIP_CODE, ADDRESS1, ADDRESS2, DAESO_GUBUN,
// ACCEPT_GUBUN, ISSUE_GUBUN, RATE_GUBUN, SEASON_TICKET_AMT, REMARKS; APPLICANT_NAME_ENG and
// AFRESERVENO when known) and EMP_NO, IP, NOW; identification, telephone and e-mail are
// stored through FN_ZA010MS_03, the addresses through FN_ZA010MS_10. Returns the reception
// number and the ticket number. Its first check is its contract: the row's fields by column name
// within their columns (personal fields in clear so that their cipher text fits), the date a
// calendar day, the amount a whole number. Then it locks the deposit SEQ_NO and refuses one not
// stored or an amount beyond its unspent balance (DepositDrawRefusal), and a first address line
// the zip code does not name (ZipAddressRefusal). A refusal is a zelu::db::ProcRefusal.
QPair<QString, QString> InsertEarlierReception(zelu::db::DbConnection& db, QVariantMap values);
// Registers InsertEarlierReception with its contract (zelu::db::WriterRegistry).
void RegisterEarlierReceptionWriter();

// The unspent balance of a deposit, over its row aliased D: the deposit total with the cancelled
// part added (CANCEL_AMT is 0 or negative) less the amounts of every reception it paid. The
// reception screen lists it; every write that takes money from a deposit or gives it back
// checks against it, so the two never disagree.
extern const char* const kDepositBalanceOfD;

// Locks the deposit (SEASON_YEAR, SEQ_NO) for the rest of the transaction (its row FOR UPDATE
// on PostgreSQL; SQLite's write transaction holds the whole file) and returns its unspent
// balance; nothing when the number is empty or there is no such deposit. Every write that
// takes money from a deposit or gives it back (its cancel lines, its receptions) calls it
// before reading anything else of the deposit's, so two desks never both spend one won.
std::optional<qint64> LockedDepositBalance(zelu::db::DbConnection& db, const QString& seasonYear, const QString& seqNo);

// The refusal of a reception write that takes `draw` more won (a new reception's amount, a
// corrected amount's increase; a negative draw gives money back) from deposit seqNo, whose
// locked balance is `balance`: it names the balance. Empty when the write may go on: enough
// money, a draw of 0 or less, or no deposit (a reception kept without one).
QString DepositDrawRefusal(const std::optional<qint64>& balance, qint64 draw, const QString& seqNo);

// "1,234,567원": an amount as the refusals name it.
QString WonText(qint64 amount);
