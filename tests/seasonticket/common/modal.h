#pragma once
// Driving modal popups from tests: a popup shown through exec() is answered by a drive that
// runs once it is visible.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "shell/createform.h"

namespace zelu::test {

// Drives still waiting for their popup.
inline QList<QPointer<QTimer>>& pendingModalDrives() {
  static QList<QPointer<QTimer>> drives;
  return drives;
}

// Drops the drives whose popup never came, so they cannot answer a later test's popup;
// returns how many there were.
inline int dropModalDrives() {
  int dropped = 0;
  for (const QPointer<QTimer>& timer : pendingModalDrives())
    if (timer && timer->isActive()) {
      ++dropped;
      timer->stop();
      timer->deleteLater();
    }
  pendingModalDrives().clear();
  return dropped;
}

// Drives the next modal popup once its exec() has shown it; the drive must answer it.
inline void onModal(std::function<void(QDialog*)> drive) {
  auto* timer = new QTimer;
  pendingModalDrives().append(timer);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, drive] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    // Hot keys reach the active window only.
    QApplication::setActiveWindow(dialog);
    drive(dialog);
    // A drive that leaves the popup open would block the test for ever.
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the popup is still open";
      dialog->reject();
    }
  });
  timer->start();
}

// Types text as the user does, Hangul included (QTest::keyClicks takes Latin-1 only).
inline void typeText(QWidget* widget, const QString& text) {
  for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Types a date into a masked date field as the clerk does: the old date cleared, the digits
// typed from the first position (a short text stays short).
inline void typeDate(QLineEdit* field, const QString& digits) {
  field->setFocus();
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Delete);
  QTest::keyClick(field, Qt::Key_Home);
  QTest::keyClicks(field, digits);
}

// A popup shown without exec(), to be driven directly.
template <class T>
std::unique_ptr<T> openPopup(const std::function<void(T*)>& seed = {}) {
  std::unique_ptr<T> popup(CreateForm<T>());
  if (seed) seed(popup.get());
  popup->show();
  QApplication::setActiveWindow(popup.get());
  return popup;
}

}  // namespace zelu::test
