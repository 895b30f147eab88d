#pragma once
#include <QString>
#include <exception>

#include "platform/db/dberror.h"

namespace zelu::db::personal {

// A read in clear that the database refused, with the driver's code for it (PostgreSQL's
// SQLSTATE; empty on SQLite, whose functions say why in their text) and the driver's own text,
// which tells why where the message shown is the clerk's.
class ReadError : public DbError {
 public:
  ReadError(const QString& message, QString code, QString detail = {})
      : DbError(message), code_(std::move(code)), detail_(std::move(detail)) {}
  const QString& code() const { return code_; }
  const QString& detail() const { return detail_; }

 private:
  QString code_;
  QString detail_;
};

// Why values were not read in clear or not looked up, as a clerk reads it: the desk has no
// right to read them, they were protected under another key, no key is set, or the database
// could not be read. The database's or library's own text goes to the log only.
QString unreadReason(const std::exception& e);
// Why a value the reading gave back still protected was not read: another key protected it.
QString otherKeyReason();

}  // namespace zelu::db::personal
