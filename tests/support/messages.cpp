#include "tests/support/messages.h"

#include <gtest/gtest.h>

namespace zelu::test {

MessageRecorder::MessageRecorder() {
  previous_ = MessageService::setHandler([this](MessageService::Kind kind, const QString& caption, const QString& text) {
    boxes_.append({kind, caption, text});
    // A box under an open transaction keeps every other desk waiting on its locks.
    if (MessageService::transactionOpen()) {
      ++boxesInTransaction_;
      ADD_FAILURE() << "message box opened while a database transaction is open: " << text.toStdString();
    }
    if (kind != MessageService::Kind::Question) return true;
    if (answers_.empty()) return defaultAnswer_;
    const bool yes = answers_.front();
    answers_.pop_front();
    return yes;
  });
}

MessageRecorder::~MessageRecorder() { MessageService::setHandler(std::move(previous_)); }

}  // namespace zelu::test
