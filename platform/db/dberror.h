#pragma once
#include <QString>
#include <stdexcept>

namespace zelu::db {

// A failed statement, transaction or procedure. The storage layer throws or returns it;
// only screens turn it into a message.
class DbError : public std::runtime_error {
 public:
  explicit DbError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

}  // namespace zelu::db
