/*
 * A guard joins one process-wide list when built and leaves it when destroyed; windows whose close
 * was refused wait in a second list, which the last guard to leave empties. Neither list has a
 * lock.
 */
#include "shell/moneyinflight.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace {

struct Registry {
  QList<const MoneyInFlight*> guards;
  QList<QPointer<QWidget>> closeLater;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

MoneyInFlight::MoneyInFlight(QWidget* screen) : screen_(screen) { registry().guards.append(this); }

MoneyInFlight::~MoneyInFlight() {
  Registry& r = registry();
  r.guards.removeOne(this);
  if (!r.guards.isEmpty()) return;
  // The list is emptied before any close is queued, so each entry is used once; a window deleted
  // meanwhile reads as null and is skipped.
  const QList<QPointer<QWidget>> waiting = std::exchange(r.closeLater, {});
  for (const QPointer<QWidget>& window : waiting)
    if (window) QMetaObject::invokeMethod(window.data(), &QWidget::close, Qt::QueuedConnection);
}

bool MoneyInFlight::Active() { return !registry().guards.isEmpty(); }

bool MoneyInFlight::Holds(const QWidget* window) {
  for (const MoneyInFlight* guard : registry().guards) {
    const QWidget* screen = guard->screen_;
    // A guard whose screen is deleted holds no window here, though Active() still counts it.
    if (screen && (screen == window || window->isAncestorOf(screen))) return true;
  }
  return false;
}

void MoneyInFlight::CloseWhenSettled(QWidget* window) {
  Registry& r = registry();
  for (const QPointer<QWidget>& w : r.closeLater)
    if (w.data() == window) return;
  r.closeLater.append(QPointer<QWidget>(window));
}

QString MoneyInFlight::HeldMessage() {
  return QStringLiteral("결제를 처리하는 중입니다. 처리가 끝나면 화면을 닫습니다.");
}
