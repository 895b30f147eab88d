/*
 * Holds one process-wide time that can be fixed; while it is invalid, the system clock answers.
 */
#include "platform/core/appclock.h"

namespace zelu {
namespace {
QDateTime& fixedTime() {
  static QDateTime t;
  return t;
}
}  // namespace

QDateTime AppClock::now() { return fixedTime().isValid() ? fixedTime() : QDateTime::currentDateTime(); }

void AppClock::set(const QDateTime& fixed) { fixedTime() = fixed; }

}  // namespace zelu
