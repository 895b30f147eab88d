// The desk lists and group screens at 1024×768: every search and panel control lies inside
// the screen and no two overlap.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "seasonticket/desk/currentledger/kgs178.h"
#include "seasonticket/desk/kgi070.h"
#include "seasonticket/desk/kgs020.h"
#include "seasonticket/desk/kgs077.h"
#include "seasonticket/desk/kgs078.h"
#include "seasonticket/desk/kgs080.h"
#include "seasonticket/desk/salesstatuslaunchers.h"
#include "seasonticket/desk/sheetprinting.h"
#include "seasonticket/desk/kgs122.h"
#include "seasonticket/desk/photoexport.h"
#include "shell/createform.h"
#include "tests/shell/datamodule_fixture.h"

namespace {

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
      if (o != w && o->parentWidget() == w->parentWidget())
        EXPECT_FALSE(w->geometry().intersects(o->geometry()))
            << w->objectName().toStdString() << " " << o->objectName().toStdString();
  }
  if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty())
    form->grab().save(dir + "/" + QString::fromLatin1(name) + ".png");
}

TEST(DeskLayout, ListsAndGroupScreensFitAt1024) {
  zelu::test::DataModuleFixture fx;
  ASSERT_TRUE(fx.available());
  CheckFits<TfrmKGS020>("kgs020");
  CheckFits<TfrmKGI070>("kgi070");
  CheckFits<TfrmKGS080>("kgs080");
  CheckFits<TfrmKGS178>("kgs178");
  CheckFits<TfrmKGS122>("kgs122");
  CheckFits<TfrmKGS075>("kgs075");
  CheckFits<TfrmKGS076>("kgs076");
  CheckFits<TfrmKGS077>("kgs077");
  CheckFits<TfrmKGS078>("kgs078");
}

TEST(DeskLayout, LaunchersAndSheetPrintingFitAt1024) {
  zelu::test::DataModuleFixture fx;
  ASSERT_TRUE(fx.available());
  CheckFits<TfrmKGS110>("kgs110");
  CheckFits<TfrmKGS321>("kgs321");
  CheckFits<TfrmKGS096>("kgs096");
  CheckFits<TfrmKGS097>("kgs097");
}

}  // namespace
