#pragma once
// Statements shared by the in-place changes and the cancellations.
#include <QByteArray>
#include <QString>
#include <QVariant>

#include "platform/db/connection.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/reception/changecode.h"

namespace changecode {

// The reception number as stored: five digits, zero-filled on the left.
QString PaddedAcceptNo(const QString& acceptNo);
// :SEASON_YEAR and :ACCEPT_NO of the reception.
void bindReceptionKey(zelu::db::SqlQuery& q, const ChangeInput& in);
// :EMP_NO, :NOW and :IP of the writing workstation.
void bindAudit(zelu::db::SqlQuery& q);
// A write on the reception's rows: its key and the writing workstation.
void bindReceptionWrite(zelu::db::SqlQuery& q, const ChangeInput& in);
// :MEMBER_NO, :APPLICANT_NAME, :ID_NO, :TEL_NO, :EMAIL and :ZIP_CODE of the holder.
void bindHolder(zelu::db::SqlQuery& q, const ChangeInput& in);
// A write on the ticket's card row: the writing workstation, the code's name as :REASON,
// :RF_NUMBER and the ticket as :MEMBER_NO.
void bindCardWrite(zelu::db::SqlQuery& q, const ChangeInput& in);
// The photo parameter: a null blob when there is none.
QVariant photoValue(const QByteArray& jpeg);

// The statement on the rules' table pair: "{MASTER}" and "{LINES}" become its table names.
QString OnTables(const QString& sql, TablePair tables);

// The stored identification and zip code of the reception row in its shown state, for the
// fields the clerk left untouched (null otherwise): bound as :ID_NO_STORED and
// :ZIP_CODE_STORED, which the statements prefer to the shown values; and its first address line
// in clear, which a data change may keep.
// The shown reception row's holder, read once under the change's lock: the identification
// (cipher) and zip code the write keeps when untouched, and what code 10 derives from or checks
// against (the clear identification, age, adult/child and the first address line).
struct StoredHolder {
  bool found = false;
  QString idNo, zipCode;
  QString idText, age, daeso;
  QString address1;
};
StoredHolder ReadStoredHolder(zelu::db::DbConnection& db, TablePair tables, const ChangeInput& in);
void bindStoredHolder(zelu::db::SqlQuery& q, const StoredHolder& stored);
// The value expressions of the identification and zip code that keep a stored value.
inline const QString kIdNoValue = QStringLiteral("COALESCE(:ID_NO_STORED, FN_ZA010MS_03(COALESCE(:ID_NO, ' ')))");
inline const QString kZipCodeValue = QStringLiteral("COALESCE(:ZIP_CODE_STORED, :ZIP_CODE)");

// The value code 10 writes into a reception row's column (a column without one is a fault of
// the rules: DbError).
QVariant ReceptionColumnValue(const QString& column, const ChangeInput& in);

// The reception date the screen shows names its field in the refusals.
inline const QString kAcceptDateLabel = QStringLiteral("접수일자");
// Why the shown reception date may not be stored (code 15 stores it as the reception's date,
// the cancellations as the closed payment rows' cancel date): it must be a calendar day.
// Empty when it may.
QString ShownDateRefusal(const ChangeInput& in);
// Whether the reception was shown whole: its display completed, for the number the change names.
bool ShownWhole(const ChangeInput& in);
// Inside the change's transaction, before it writes: the shown reception row, in its shown
// state, still holds what was read in `columns` (each of them read, else DbError: a fault of
// the screen). Throws ProcRefusal: kMsgRowUnchanged when the row left its state,
// zelu::db::kChangedSinceRead when a column changed.
void RequireShownRow(zelu::db::DbConnection& db, TablePair tables, const ChangeInput& in, const QStringList& columns);
// The same for the payment line shown with it, on those of `columns` that were read; nothing
// when no line was shown.
void RequireShownLine(zelu::db::DbConnection& db, TablePair tables, const ChangeInput& in, const QStringList& columns);
// After the write: the values of the row's `columns` and of the shown line's `lineColumns`
// (those read) as now stored, which the screen then holds as read.
ShownReception ReadBackShown(zelu::db::DbConnection& db, TablePair tables, const ChangeInput& in,
                             const QStringList& columns, const QStringList& lineColumns = {});

// The facts of the reception row in its shown state that a change acts on and no clerk decides
// there: its ticket and card, its phase, its amounts, its internet flag and number and its date.
// Read under the change's lock from the row in the shown state (else the number's first row in
// state order, as a grid not refreshed shows it); `found` false when the number has no row.
struct StoredFacts {
  bool found = false;
  QString ticketNo, rfNumber, chasu, internetYn, internetNo, acceptDate;
  qint64 unitAmt = 0, saleAmt = 0;
};
StoredFacts ReadStoredFacts(zelu::db::DbConnection& db, TablePair tables, const ChangeInput& in);
// The facts a change acts on: the ticket and card (a card ended against a fee); with the phase
// (the in-place codes and the main-ticket link); with the amounts, internet flag and number and
// reception date too (a cancellation by code, which copies and reverses them).
enum class FactScope { Card, InPlace, Cancellation };
// Why the handed facts of `scope` may not stand: "" when each is the stored one.
QString FactRefusal(const StoredFacts& stored, const ChangeInput& in, FactScope scope);
// The input with the stored facts in place of the handed ones: what the writes act on.
ChangeInput WithStoredFacts(ChangeInput in, const StoredFacts& stored);

// Whether the code is one of the four cancellations.
bool IsCancelCode(const QString& code);
// Why the code may not change the reception in its stored state (receptionstate's table),
// read inside the caller's transaction; empty when it may. Throws zelu::db::DbError.
QString StateRefusal(zelu::db::DbConnection& db, TablePair tables, const QString& code, const ChangeInput& in);
// The same check on the receptions' table pair.
inline bool IsReceptionCancelled(zelu::db::DbConnection& db, const ChangeInput& in) {
  return IsReceptionCancelled(db, TablePair::Receptions, in);
}
// The ticket's card row in the reception row's state becomes invalid, with the code's name
// as reason. A missing card row, or one in another state, is left alone. A refunded ticket's
// card (anyState) becomes invalid whatever its state: it must not open a gate again.
void InvalidateCard(zelu::db::DbConnection& db, const ChangeInput& in, bool anyState = false);
// The buyer account of the ticket ends on the given day.
void EndBuyerAccount(zelu::db::DbConnection& db, const ChangeInput& in, const QString& lastDay);

}  // namespace changecode
