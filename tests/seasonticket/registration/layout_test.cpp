// The registration screens in a tab of the main window at the desk's smallest size: nothing
// overlaps, no caption is cut, and the tab scrolls where the screen needs more room.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

#include "platform/core/appclock.h"
#include "seasonticket/entrypanel/registrationpanel.h"
#include "seasonticket/registration/registration.h"
#include "shell/screenfactory.h"
#include "shell/tabsheet.h"
#include "shell/zzi090.h"
#include "tests/seasonticket/common/modal.h"
#include "tests/seasonticket/common/seasonfixture.h"

using zelu::test::SeasonDataModule;
using zelu::test::typeText;

namespace {

// Visible sibling controls whose rectangles overlap, and captions narrower than their text.
QStringList LayoutFaults(QWidget* root) {
  QStringList faults;
  const auto name = [](const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) +
                                           (qobject_cast<const QLabel*>(w) ? ":" + qobject_cast<const QLabel*>(w)->text()
                                                                           : QString())
                                     : w->objectName();
  };
  const QList<QWidget*> all = root->findChildren<QWidget*>();
  for (QWidget* parent : all + QList<QWidget*>{root}) {
    if (!parent->isVisible() || qobject_cast<QAbstractScrollArea*>(parent)) continue;
    QList<QWidget*> kids;
    for (QObject* o : parent->children())
      // The photo box's "no photo" notice lies over the photo on purpose.
      if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible() && !w->isWindow() && w->width() > 0 &&
                                               w->objectName() != QLatin1String("mmo_Message"))
        kids << w;
    for (int i = 0; i < kids.size(); ++i)
      for (int j = i + 1; j < kids.size(); ++j)
        if (kids[i]->geometry().intersects(kids[j]->geometry()))
          faults << name(kids[i]) + " overlaps " + name(kids[j]);
  }
  for (QWidget* w : all) {
    if (!w->isVisible()) continue;
    if (auto* l = qobject_cast<QLabel*>(w); l && l->objectName().isEmpty() && !l->text().isEmpty() &&
                                            l->sizeHint().width() > l->width())
      faults << "caption cut: " + l->text();
    if (auto* b = qobject_cast<QPushButton*>(w); b && !b->text().isEmpty() &&
                                                 b->fontMetrics().horizontalAdvance(b->text()) > b->contentsRect().width())
      faults << "button cut: " + b->text();
  }
  return faults;
}

class RegistrationLayout : public ::testing::TestWithParam<const char*> {
 protected:
  RegistrationLayout() : fx(zelu::test::TestBackend::Sqlite, true) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    RegisterRegistrationScreens();
    fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, ID_NO, TEL_NO, "
            "EMAIL, ZIP_CODE, ADDRESS1, ADDRESS2, DAESO_GUBUN, CHASU, MEM_GUBUN, RATE_GUBUN, ISSUE_GUBUN, APP_GUBUN, "
            "ACCEPT_GUBUN, SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_NO, YEAR_CHASU, REMARKS, "
            "ORG_ACCEPT_NO, SEX, INTERNET_YN, PRINT_YN, AGE, SIGN_NOSIGN, AREA_CODE, AREA_NAME) "
            "VALUES ('2026', '00042', 'Y', '20261102', '김배치', FN_ZA010MS_03('8203151'), "
            "FN_ZA010MS_03('010-2222-3333'), FN_ZA010MS_03('kim@example.com'), '24000', "
            "FN_ZA010MS_10('강원도 평창군 대관령면'), FN_ZA010MS_10('올림픽로 715'), '1', '20', '60', '10', '10', "
            "'10', '11', 600000, 1, 450000, '6126000421', '3', '접수 메모', '00042', '1', 'N', 'N', '44', '10', "
            "'36', '강원')");
    fx.exec("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT, IPGUM_AMT) "
            "VALUES ('2026', '00042', 'Y', '110', 1, 450000, 450000)");
  }
  void TearDown() override { zelu::AppClock::reset(); }

  // The screen in a tab of the given size, showing the reception found by the name.
  void open(const QSize& tab) {
    sheet = std::make_unique<TTabSheet>(GetParam());
    sheet->resize(tab);
    auto* screen = qobject_cast<TfrmZZI090*>(ScreenFactory::createProgram(GetParam()));
    ASSERT_NE(screen, nullptr);
    screen->setParent(sheet.get(), Qt::Widget);
    screen->resize(tab);
    sheet->setScreen(screen);
    sheet->show();
    QApplication::setActiveWindow(sheet.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
    auto* name = screen->findChild<QLineEdit*>("edt_AppName");
    name->setFocus();
    typeText(name, QStringLiteral("김배치"));
    QTest::keyClick(name, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QTest::qWait(20);
    ASSERT_EQ(screen->findChild<QLabel*>("edt_AcceptNo")->text(), "00042");
    this->screen = screen;
  }
  void shoot(const QString& size) {
    if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty())
      sheet->grab().save(dir + "/" + QString::fromLatin1(GetParam()).toLower() + "_" + size + ".png");
  }

  SeasonDataModule fx;
  std::unique_ptr<TTabSheet> sheet;
  QWidget* screen = nullptr;
};

TEST_P(RegistrationLayout, FitsTheSmallestDeskWithoutOverlapOrCutCaptions) {
  // The tab of a 1024 x 768 main window: its menu, tab bar and status line take about 90 pixels.
  open(QSize(1024, 678));
  shoot("1024x768");
  EXPECT_EQ(LayoutFaults(screen), QStringList());
  const QSize least = screen->minimumSizeHint();
  EXPECT_GE(screen->width(), least.width());
  EXPECT_GE(screen->height(), least.height());
  sheet.reset();
  open(QSize(1920, 990));
  shoot("1920x1080");
  EXPECT_EQ(LayoutFaults(screen), QStringList());
}

TEST_P(RegistrationLayout, EachScreenPlacesTheSharedEntryPanelAndDerivesFromTheBaseFormOnly) {
  open(QSize(1024, 678));
  const QList<RegistrationPanel*> panels = screen->findChildren<RegistrationPanel*>();
  ASSERT_EQ(panels.size(), 1);
  EXPECT_TRUE(panels.first()->isAncestorOf(screen->findChild<QWidget*>("edtAcceptName")));
  EXPECT_STREQ(screen->metaObject()->superClass()->className(), "TfrmZZI090");
}

INSTANTIATE_TEST_SUITE_P(Screens, RegistrationLayout, ::testing::Values("KGI150", "KGI160", "KGI162"));

}  // namespace
