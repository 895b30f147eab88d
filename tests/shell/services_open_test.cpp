#include <QPointer>

#include "shell/services.h"
#include "tests/shell/shellfixture.h"

namespace {

// The receivable-balance report as far as the opener is concerned: it reads the values
// handed to it when shown, and clears them.
class TestKES080 : public TfrmZZI000 {
 public:
  TestKES080() { setObjectName(QStringLiteral("frmKES080")); }
  void FormShow() override {
    seen = {frmK0Main->KES080SaleDate, frmK0Main->KES080GuestType};
    frmK0Main->KES080SaleDate.clear();
    frmK0Main->KES080GuestType.clear();
  }
  QStringList seen;
};

using ReportOpeners = ShellFixture;

}  // namespace

TEST_F(ReportOpeners, KES080IsReopenedWithTheNewValues) {
  ScopedPrograms programs;
  programs.add<TestKES080>({"KES080"});
  TfrmK0Main* main = StartMain();

  OpenProgramKES080("20250105", "20");
  auto* first = dynamic_cast<TestKES080*>(main->ProgramScreen("KES080"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->seen, (QStringList{"20250105", "20"}));
  const QStringList windowItems = WindowMenuItems();

  // Open again while it is open: that tab and its window-menu item go, a fresh screen comes.
  QPointer<QWidget> stale = first;
  OpenProgramKES080("20250106", "30");
  auto* second = dynamic_cast<TestKES080*>(main->ProgramScreen("KES080"));
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, stale.data());
  EXPECT_EQ(second->seen, (QStringList{"20250106", "30"}));
  EXPECT_EQ(main->TabCount(), 1);
  EXPECT_EQ(WindowMenuItems(), windowItems);
  FlushDeletes();
  EXPECT_TRUE(stale.isNull());

  // An empty value opens nothing and stores nothing.
  OpenProgramKES080("", "30");
  EXPECT_EQ(main->ProgramScreen("KES080"), second);
  EXPECT_TRUE(main->KES080SaleDate.isEmpty());
}

TEST_F(ReportOpeners, ProgramOutsideTheMenuDoesNothing) {
  ScopedPrograms programs;
  programs.add<TestKES080>({"KES090"});
  TfrmK0Main* main = StartMain("NOBODY");  // an employee whose menu has no KES090
  OpenProgramKES090(2, "1234", "C");
  EXPECT_EQ(main->TabCount(), 0);
  EXPECT_EQ(main->KES090Mode, -1);
  EXPECT_TRUE(main->KES090SearchWord.isEmpty());
  EXPECT_TRUE(messages_.boxes().isEmpty());
}
