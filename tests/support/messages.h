#pragma once
#include <QList>
#include <QString>
#include <deque>

#include "platform/core/messageservice.h"

namespace zelu::test {

// Records every message box while alive and answers questions from a queue (Yes when the
// queue is empty).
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
  const QList<Box>& boxes() const { return boxes_; }
  QString lastText() const { return boxes_.isEmpty() ? QString() : boxes_.last().text; }
  void clear() { boxes_.clear(); }

 private:
  QList<Box> boxes_;
  std::deque<bool> answers_;
  MessageService::Handler previous_;
};

}  // namespace zelu::test
