#pragma once
#include <QString>

namespace zelu::db {
class DbConnection;
class ProcParams;
}  // namespace zelu::db

// Where the office posts its receivable collections: business place "9991", POS "91".
inline const QString kCollectionUpjang = QStringLiteral("9991");
inline const QString kCollectionPos = QStringLiteral("91");

// The bill number a collection of ipgumDate takes: the largest of that date's collection
// bills ("9991"/"91", in the payment rows and the sale lines) plus one. Takes the numbering
// lock, so it needs the open transaction that writes the collection; two workstations
// collecting at once get different numbers. Throws zelu::db::DbError.
QString NextCollectionBillNo(zelu::db::DbConnection& db, const QString& ipgumDate);

// The largest collection bill number of the date plus one, read without a lock (the number a
// collection would take now).
QString PeekCollectionBillNo(zelu::db::DbConnection& db, const QString& ipgumDate);

// What the member owes: its charges (KB020MS, other than the collection place "9991") less
// its settlements (KB020DS), whatever their dates. Throws zelu::db::DbError.
qint64 ReceivableBalance(zelu::db::DbConnection& db, const QString& memberNo);

// The refusal of a collection of `amount` from a member who owes less (ReceivableBalance);
// empty when it holds. The popup asks it before it posts; PR_KBI020_04 again under the
// collections' lock.
QString CollectionBeyondBalanceRefusal(zelu::db::DbConnection& db, const QString& memberNo, qint64 amount);

// What the member's settlements of the payment date (KB020DS, PR_KBI020_04) hold that the
// collection's records of one kind do not hold yet: the bill's payment line (IA020MS pay code
// "171", PR_KBI020_03: every settlement code) or the payment rows of `payCode` (KB030MS,
// PR_KBI020_02: the settlements of that code, a card's "120" rows those of "120" and "125"). A
// payment line holds exactly that much, a plain kind's payment row too, a card row no more:
// money in the day's takings is money taken off what is owed, or the closed day does not balance.
enum class CollectionRecord { PaymentLine, PaymentRow };
qint64 UnrecordedSettlements(zelu::db::DbConnection& db, CollectionRecord record, const QString& memberNo,
                             const QString& ipgumDate, const QString& payCode = {});

// The rule of the place a collection counts at (AREAL_UPJANG of PR_KBI020_04: a business place
// in use); empty when `place` holds it, else why in Korean. The popup asks it before it posts.
QString CollectionPlaceRefusal(zelu::db::DbConnection& db, const QString& place);

// A settlement counts on the closing of its processing date, the collection's payment line on
// its payment date: both must be one day, or neither day balances. Empty when they are; else
// why, in Korean.
QString SettlementDayRefusal(const QString& ipgumDate, const QString& realDate);

void PR_KBI020_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
void PR_KBI020_02(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
void PR_KBI020_03(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
void PR_KBI020_04(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
void PR_DZM000_92(zelu::db::DbConnection& db, zelu::db::ProcParams& params);

// Registers the procedures above by name, each with what it accepts.
void RegisterCollectionProcedures();
