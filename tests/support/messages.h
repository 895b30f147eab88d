#pragma once
#include <QList>
#include <QString>
#include <deque>

#include "platform/core/messageservice.h"

namespace zelu::test {

// Records every message box while alive and answers questions from a queue (the default
// answer, Yes unless set, when the queue is empty). A box opened while the data module's connection is inside a transaction
// fails the test.
class MessageRecorder {
 public:
  struct Box {
    MessageService::Kind kind;
    QString caption;
    QString text;
  };
  MessageRecorder();
  ~MessageRecorder();
  void answerNext(bool yes) { answers_.push_back(yes); }
  void setDefaultAnswer(bool yes) { defaultAnswer_ = yes; }
  const QList<Box>& boxes() const { return boxes_; }
  QString lastText() const { return boxes_.isEmpty() ? QString() : boxes_.last().text; }
  void clear() { boxes_.clear(); }
  int boxesInTransaction() const { return boxesInTransaction_; }

 private:
  QList<Box> boxes_;
  std::deque<bool> answers_;
  int boxesInTransaction_ = 0;
  bool defaultAnswer_ = true;
  MessageService::Handler previous_;
};

}  // namespace zelu::test
