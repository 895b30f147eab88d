#pragma once
// What the screen tests of the registration folder share: a screen on the demo database,
// shown and active, with a model tester on its grid, driven as the clerk drives it.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTest>
#include <memory>

#include "platform/grid/gridmodel.h"
#include "tests/seasonticket/common/modal.h"
#include "tests/seasonticket/common/seasonfixture.h"
#include "tests/support/pictures.h"

namespace zelu::test {

// A passport-sized JPEG of one colour.
inline QByteArray jpegOf(const QColor& color) { return PictureBytes(color, "JPEG", QSize(248, 276)); }

template <class Screen>
class ScreenTest : public ::testing::Test {
 protected:
  explicit ScreenTest(TestBackend backend = TestBackend::Sqlite) : fx(backend, true) {}
  void TearDown() override {
    EXPECT_EQ(dropModalDrives(), 0) << "a popup the test expected never opened";
    tester.reset();
    screen.reset();
  }

  // Takes the created screen, shows it at the given size and makes it the active window.
  void show(Screen* created, int width, int height) {
    tester.reset();
    screen.reset(created);
    ASSERT_NE(screen, nullptr);
    screen->resize(width, height);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    tester = std::make_unique<QAbstractItemModelTester>(screen->rgrGrid->gridModel(),
                                                        QAbstractItemModelTester::FailureReportingMode::Warning);
  }
  // A hot key on the screen, made the active window again (a closed popup leaves none).
  void press(Qt::Key key) {
    QApplication::setActiveWindow(screen.get());
    QTest::keyClick(screen.get(), key);
  }
  // The clerk types the applicant name into the search field and presses the key.
  void search(const QString& name, Qt::Key key = Qt::Key_F3) {
    QApplication::setActiveWindow(screen.get());
    screen->edt_AppName->setFocus();
    screen->edt_AppName->clear();
    typeText(screen->edt_AppName, name);
    QTest::keyClick(screen->edt_AppName, key);
  }
  // How often the text was shown in a message box.
  int count(const QString& text) const {
    int n = 0;
    for (const auto& box : fx.messages.boxes()) n += box.text == text;
    return n;
  }

  SeasonDataModule fx;
  std::unique_ptr<Screen> screen;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

}  // namespace zelu::test
