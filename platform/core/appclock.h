#pragma once
#include <QDate>
#include <QDateTime>

namespace zelu {

// The program's one clock. Everything that needs "now" or "today" (the database's SYSDATE
// included) asks here, so tests can fix the time.
class AppClock {
 public:
  static QDateTime now();
  static QDate today() { return now().date(); }
  // Fixes the clock at the given time; an invalid value returns to the system clock.
  static void set(const QDateTime& fixed);
  static void reset() { set(QDateTime()); }
};

}  // namespace zelu
