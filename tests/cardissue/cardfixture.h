#pragma once
// A card-issue screen opened from the factory on the season fixture (today 14 December 2026,
// season 2026), with the export's save dialog and the shell open hooked.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <optional>

#include "platform/core/appclock.h"
#include "platform/grid/gridmodel.h"
#include "platform/office/desktop.h"
#include "shell/screenfactory.h"
#include "tests/seasonticket/common/seasonfixture.h"

void RegisterCardIssueScreens();

namespace zelu::test {

template <class Screen>
class CardScreenTest : public ::testing::TestWithParam<TestBackend> {
 protected:
  CardScreenTest() : fx(GetParam()) {}
  void SetUp() override {
    AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    RegisterCardIssueScreens();
  }
  void TearDown() override {
    tester.reset();
    screen.reset();
    if (hooked_) {
      office::setSaveDialogHandler(previousSave_);
      office::setOpenDocumentHandler(previousOpen_);
    }
  }
  void open(const QString& programId) {
    screen.reset(static_cast<Screen*>(ScreenFactory::createProgram(programId)));
    ASSERT_NE(screen, nullptr);
    screen->resize(1024, 700);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    tester = std::make_unique<QAbstractItemModelTester>(screen->rgrGrid->gridModel(),
                                                        QAbstractItemModelTester::FailureReportingMode::Warning);
  }
  // The save dialog answers saveAs (nothing: cancelled); opened files are recorded.
  void hookExport() {
    hooked_ = true;
    previousSave_ = office::setSaveDialogHandler([this](const QString& preset, const QString&) {
      offered = preset;
      return saveAs;
    });
    previousOpen_ = office::setOpenDocumentHandler([this](const QString& path) {
      opened << path;
      return true;
    });
  }
  // Types into a grid cell as a user does: double-click opens the editor, Enter posts it.
  static void TypeCell(grid::Grid* g, int row, int col, const QString& text) {
    ASSERT_TRUE(g->setCurrentCell(row, col));
    QTableView* view = g->view();
    const QRect rect = view->visualRect(g->gridModel()->index(row, col));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != view) << "no cell editor";
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  // The grid's rows, the given columns "|"-joined.
  static QStringList rows(grid::Grid* g, const QList<int>& cols) {
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r) {
      QStringList cells;
      for (int c : cols) cells << g->cell(r, c);
      out << cells.join('|');
    }
    return out;
  }

  SeasonDataModule fx;
  std::unique_ptr<Screen> screen;
  std::unique_ptr<QAbstractItemModelTester> tester;
  std::optional<QString> saveAs;
  QString offered;
  QStringList opened;

 private:
  bool hooked_ = false;
  office::SaveDialogHandler previousSave_;
  office::OpenDocumentHandler previousOpen_;
};

}  // namespace zelu::test
