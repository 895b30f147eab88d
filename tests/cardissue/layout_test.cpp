// The card-issue lists and entries at 1024 x 768: each fits the tab's width without scrolling,
// and every shown control lies inside the screen. ZELU_SCREENSHOT_DIR keeps a picture of each.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include "cardissue/kgi402.h"
#include "tests/cardissue/cardfixture.h"

namespace {

constexpr int kTabWidth = 1016;  // the tab's inside on a 1024-wide main window

class CardLayout : public zelu::test::CardScreenTest<QWidget> {};

TEST_P(CardLayout, ScreensFitA1024By768Desk) {
  fx.exec("INSERT INTO KG050DT (USE_DATE, STAFF_GUBUN, WORK_GUBUN, DEPT_NAME, EMP_NO, EMP_NAME, RF_NUMBER, USE_CNT, "
          "SEQ_NO, SUM_YN) VALUES ('20261213', 'A/B', '업무', '렌탈샵', 'A1', '박렌탈', 'RF1', 3, 1, 'Y')");
  for (const char* id : {"KGS200", "KGS201", "KGS240", "KGI300", "KGI402"}) {
    SCOPED_TRACE(id);
    screen.reset(ScreenFactory::createProgram(QString::fromLatin1(id)));
    ASSERT_NE(screen, nullptr);
    EXPECT_LE(screen->minimumSizeHint().width(), kTabWidth);
    screen->resize(kTabWidth, 650);
    screen->show();
    if (auto* search = screen->findChild<QAbstractButton*>(QStringLiteral("bbtSearch")); search && search->isEnabled())
      search->click();
    if (auto* lift = qobject_cast<TfrmKGI402*>(screen.get())) {  // the remark panel over the grid
      ASSERT_TRUE(lift->rgrGrid->setCurrentCell(0, 0));
      emit lift->rgrGrid->view()->doubleClicked(lift->rgrGrid->gridModel()->index(0, 0));
      ASSERT_TRUE(lift->panConfirmSave->isVisible());
    }
    QApplication::processEvents();
    const QRect inside = screen->rect();
    for (QWidget* w : screen->findChildren<QWidget*>()) {
      if (w->objectName().isEmpty() || w->objectName().startsWith("qt_") || !w->isVisible()) continue;
      const QRect r(w->mapTo(screen.get(), QPoint(0, 0)), w->size());
      EXPECT_TRUE(inside.contains(r)) << w->objectName().toStdString();
    }
    if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty())
      screen->grab().save(dir + "/" + QString::fromLatin1(id).toLower() + ".png");
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, CardLayout, ::testing::Values(zelu::test::TestBackend::Sqlite),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
