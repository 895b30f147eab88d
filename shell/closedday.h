#pragma once
#include <QString>
#include <QStringList>

namespace zelu::db {
class DbConnection;
}  // namespace zelu::db

// A closed sales day (a row of the closing-state table KE010MS) keeps the figures its closing
// computed: nothing the closing reads may be written for that day until the closing is
// cancelled through the re-closing request of 일마감작업.

// What the card correction shows when a closed day has nothing to correct, and the first line
// of every refusal below.
inline const QString kClosedDayText = QStringLiteral("일마감 작업이 처리되었으로 더 이상 입력할 수 없습니다.");

// Whether the date has a row in KE010MS (its CLOSE_YN is not looked at). Throws DbError.
bool DayClosed(zelu::db::DbConnection& db, const QString& saleDate);

// The refusal of a save that writes figures for the dates (blank ones are skipped): empty when
// none of them is closed, else the text naming the first closed date and the re-closing
// request as the way to enter it. Runs on the save's connection, inside its transaction, before
// anything is written; on PostgreSQL it keeps a closing out until that transaction ends.
// Throws DbError.
QString ClosedDayRefusal(zelu::db::DbConnection& db, const QStringList& dates);

// The same, for a procedure: a refusal is thrown as zelu::db::ProcRefusal.
void RequireOpenDays(zelu::db::DbConnection& db, const QStringList& dates);

// The refusal of money booked, or a row the closing's day rule covers written, on `day`: empty
// when `day` is a calendar day ("YYYYMMDD") of an open sale day not after the business date
// (the program clock's today); else why, the field named by `label`. An empty day is refused too. The writers call it inside their transaction (as
// ClosedDayRefusal, it keeps a closing out until the transaction ends on PostgreSQL); a screen
// may call it earlier, before any money is taken, to say it sooner. Throws DbError.
QString PostingDayRefusal(zelu::db::DbConnection& db, const QString& label, const QString& day);

// The same, thrown as zelu::db::ProcRefusal: the writers' check.
void RequirePostingDay(zelu::db::DbConnection& db, const QString& label, const QString& day);

// The calendar check alone, for a day that no closing counts (an approval date, a comparison
// date): not "YYYYMMDD" of a calendar day is thrown as zelu::db::ProcRefusal naming the field
// by `label`; an empty day passes unless `required`.
void RequireCalendarDay(const QString& label, const QString& day, bool required);
