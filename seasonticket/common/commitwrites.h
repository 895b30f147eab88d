#pragma once
#include <QString>
#include <functional>

namespace zelu::db {
class DbConnection;
}  // namespace zelu::db

// Runs a screen's writes in one transaction on the program's connection with the hourglass
// shown; a failure is rolled back first and then shown with the database's message. True
// after the commit.
bool CommitOrShowError(const std::function<void()>& writes);

// The same without a message: the failure's text, empty after the commit.
QString CommitWrites(const std::function<void()>& writes);

// A screen's early word on a posting day, before any money is taken or any number reserved:
// true when `day` is a calendar day of an open sale day (PostingDayRefusal); else the refusal,
// or the database's message, is shown and false returned. The writers check again.
bool PostingDayOrShowError(zelu::db::DbConnection& db, const QString& label, const QString& day);
