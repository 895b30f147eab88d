#pragma once
#include <QString>

// The conditions a statement that sums money joins and filters by, written once, so that a
// figure reads the rows it means. Each returns SQL text over the aliases it is given (plain
// names of the statement, never input); the statements bind their values as usual.
namespace zelu::db {

// Rows of two season-ticket tables that share a per-season number (a reception's ACCEPT_NO,
// an earlier deposit's SEQ_NO): the numbers restart every season, so a number names a row only
// together with its season. "A.SEASON_YEAR = B.SEASON_YEAR AND A.<number> = B.<number>".
QString SameSeasonNumber(const QString& a, const QString& b, const QString& number = QStringLiteral("ACCEPT_NO"));

// A master row with a validity period (DATE_FROM to DATE_TO, both days inclusive) that holds
// on `day`, an SQL expression of a "YYYYMMDD" text: the row of that day, never last year's
// beside this year's.
QString ValidOn(const QString& master, const QString& day);

// The menu row (JB010MS `menu`) of a sales line (`line`, IA010MS or its per-menu sums) valid
// on `day`: the same place, menu code and five menu items (an empty item matches an empty
// one) and the day inside the row's period, so a line has at most one menu row.
QString MenuRowOn(const QString& menu, const QString& line, const QString& day);

// A folio payment line (DC030MS) that stands: ITEM_STAT "N". Lines in any other state were
// taken back or moved on the folio and are no money received.
QString ValidFolioLine(const QString& folio);

// The name shown for a code: its name, or "(미등록)" when the code has no name row, so that a
// line whose code has no name stays a line with its amount. Joins to the name table are outer
// joins; `name` is the joined name column.
QString NameOrUnregistered(const QString& name);

// Two codes alike, an empty (NULL) code alike with another empty one, so that the detail of a
// line without a code finds that line's rows: "COALESCE(a, '') = COALESCE(b, '')". Empty text is
// NULL in this database, so the two never differ in meaning.
QString SameCode(const QString& a, const QString& b);

// A stored text (`text`, an SQL expression) that is a whole number above zero, written in digits
// (blanks around them allowed): "12" and " 7" are, "0", "", NULL, "A1" and "1.5" are not. Unlike a
// cast, a text that is no number never fails the statement, and both backends answer alike.
QString PositiveWholeNumber(const QString& text);

// A contractor row (QI120MS `contractor`) whose contract runs on `day`, an SQL expression of a
// "YYYYMMDD" text: it has begun (a begin date) and has not ended before the day (no end date,
// or one on the day or later). Lists and lookups of contractors take only these.
QString RunningContract(const QString& contractor, const QString& day);

}  // namespace zelu::db
