#pragma once
// A desk screen at 1024×768: every search and panel control lies inside the screen and no two
// overlap.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "shell/createform.h"

namespace zelu::test {

template <class T>
void CheckFits(const char* name) {
  SCOPED_TRACE(name);
  std::unique_ptr<T> form(CreateForm<T>());
  form->resize(1024, 768 - 120);  // the tab below the main window's menu, tabs and status line
  form->show();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QTest::qWait(20);
  QList<QWidget*> controls;
  for (QWidget* w : form->template findChildren<QWidget*>()) {
    const QString n = w->objectName();
    if (!w->isVisible() || n.isEmpty() || n.startsWith("qt_")) continue;
    if (!w->parentWidget() || !QStringList{"panSearch", "panData", "panConditions", "panDetail", "panEdit"}.contains(w->parentWidget()->objectName())) continue;
    controls << w;
  }
  ASSERT_FALSE(controls.isEmpty());
  for (QWidget* w : controls) {
    const QRect r(w->mapTo(form.get(), QPoint(0, 0)), w->size());
    EXPECT_TRUE(form->rect().contains(r)) << w->objectName().toStdString();
    for (QWidget* o : controls)
      if (o != w && o->parentWidget() == w->parentWidget()) {
        EXPECT_FALSE(w->geometry().intersects(o->geometry()))
            << w->objectName().toStdString() << " " << o->objectName().toStdString();
      }
  }
  if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty())
    form->grab().save(dir + "/" + QString::fromLatin1(name) + ".png");
}

}  // namespace zelu::test
