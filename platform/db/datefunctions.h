#pragma once

namespace zelu::db {

// Date arithmetic on "YYYYMMDD" text inside SQL, under the same names on both backends:
//   YMD_ADD_MONTHS(date, months)  moved by whole months; the day is kept where the target
//                                 month has it, otherwise, and always from a month's last
//                                 day, the target month's last day (20250228 - 12 → 20240229)
//   YMD_ADD_DAYS(date, days)
//   YMD_FIRST_DAY(date)           the first day of the date's month
// A NULL argument gives NULL; a text that is no calendar day fails the statement with an
// error naming the text. SQLite gets them registered on every connection; PostgreSQL
// gets them from the schema (007_date_functions.pg.sql).
void addDateFunctions();

}  // namespace zelu::db
