#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "accounting/cards/kai040.h"
#include "accounting/cards/kai040_procs.h"
#include "platform/core/appclock.h"
#include "platform/db/storedproc.h"
#include "platform/grid/gridmodel.h"
#include "shell/createform.h"
#include "shell/zzc000.h"
#include "tests/shell/datamodule_fixture.h"

namespace zelu::accounting {
void RegisterCardDepositScreens();
}  // namespace zelu::accounting

using zelu::test::TestBackend;

namespace {

const QString kZeroAmounts = QStringLiteral("금액과 수수료는 0 을 입력하실수 없습니다.");

// The deposit calls that went through: "STATUS|SEQ_NO|IPGUM_DATE|AMOUNT|COMMISSION", the number
// of a new deposit as the procedure handed it back.
std::vector<QString>& Calls() {
  static std::vector<QString> calls;
  return calls;
}

class Kai040 : public ::testing::TestWithParam<TestBackend> {
 protected:
  void SetUp() override {
    QApplication::setQuitOnLastWindowClosed(false);
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    fx = std::make_unique<zelu::test::DataModuleFixture>(GetParam());
    ZELU_REQUIRE_DB(fx->testDb());
    ASSERT_TRUE(fx->available());
    fx->exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0021', '01', '비씨카드')");
    fx->exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0021', '02', '국민카드')");
    fx->exec("INSERT INTO KA020MS (SALE_DATE, CARD_COMPANY_CODE, USE_CNT, USE_AMT) VALUES ('20261201', '01', 3, 100000)");
    fx->exec("INSERT INTO KA020MS (SALE_DATE, CARD_COMPANY_CODE, USE_CNT, USE_AMT) VALUES ('20261201', '02', 2, 50000)");
    fx->exec("INSERT INTO KA030MS (SALE_DATE, CARD_COMPANY_CODE, SEQ_NO, IPGUM_DATE, IPGUM_AMT, COMMISSION) "
             "VALUES ('20261201', '01', '1', '20261203', 60000, 1000)");
    zelu::accounting::RegisterCardDepositScreens();
    auto real = zelu::db::ProcRegistry::find("PR_KAI040_01");
    zelu::db::ProcRegistry::add("PR_KAI040_01", {}, [real](zelu::db::DbConnection& db, zelu::db::ProcParams& p) {
      real(db, p);
      QStringList call;
      for (const char* name : {"ASTATUS", "ASEQ_NO", "AIPGUM_DATE", "AIPGUM_AMT", "ACOMMISSION"}) call << p.value(name);
      Calls().push_back(call.join('|'));
    });
    Calls().clear();
    form.reset(CreateForm<TfrmKAI040>());
    upperTester = std::make_unique<QAbstractItemModelTester>(form->rgrGrid->gridModel());
    lowerTester = std::make_unique<QAbstractItemModelTester>(form->rgrGrid1->gridModel());
    form->resize(1024, 700);
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  void TearDown() override {
    upperTester.reset();
    lowerTester.reset();
    form.reset();
    zelu::accounting::RegisterCardDepositScreens();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fx.reset();
  }

  void Search(const QString& from, const QString& to, const QString& card = {}) {
    form->med_sale_date_from->setText(from);
    form->med_sale_date_to->setText(to);
    form->edt_card_company_code->setText(card);
    form->bbtSearch->click();
  }
  // Types a value into a deposit cell as a user does (an empty text clears it): a digit opens
  // the editor, the text replaces what it holds, Enter.
  void Type(int row, int col, const QString& text) {
    auto* grid = form->rgrGrid1;
    ASSERT_TRUE(grid->setCurrentCell(row, col));
    grid->view()->setFocus();
    QTest::keyClick(grid->view(), '0');
    QLineEdit* edit = nullptr;
    for (QLineEdit* e : grid->view()->findChildren<QLineEdit*>())
      if (e->isVisible()) edit = e;
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
  }
  // The lower list as "date amount commission seq status" rows.
  QStringList Deposits() const {
    QStringList rows;
    for (int r = 0; r < form->rgrGrid1->rowCount(); ++r) {
      QStringList cells;
      for (int c : {0, 1, 2, 3, 6}) cells << form->rgrGrid1->cell(r, c);
      rows << cells.join(' ');
    }
    return rows;
  }
  QStringList Stored() {
    zelu::db::SqlQuery q(fx->db());
    q.run("SELECT SALE_DATE, CARD_COMPANY_CODE, SEQ_NO, IPGUM_DATE, IPGUM_AMT, COMMISSION FROM KA030MS "
          "ORDER BY SALE_DATE, CARD_COMPANY_CODE, SEQ_NO");
    QStringList rows;
    while (q.next()) rows << QStringList{q.str(0), q.str(1), q.str(2), q.str(3), q.str(4), q.str(5)}.join(' ');
    return rows;
  }
  QStringList Boxes() const {
    QStringList out;
    for (const auto& b : fx->messages.boxes())
      if (b.kind != zelu::MessageService::Kind::Question) out << b.text;
    return out;
  }

  std::unique_ptr<zelu::test::DataModuleFixture> fx;
  std::unique_ptr<TfrmKAI040> form;
  std::unique_ptr<QAbstractItemModelTester> upperTester, lowerTester;
};

TEST_P(Kai040, DepositsAreWrittenOnceWhateverTheUserDoes) {
  EXPECT_EQ(form->med_sale_date_from->Text(), "20261214");  // today when shown
  Search("20261201", "20261201");
  ASSERT_EQ(form->rgrGrid->rowCount(), 2);
  EXPECT_EQ(form->rgrGrid->cell(0, 0), "2026-12-01");
  EXPECT_EQ(form->rgrGrid->cell(1, 2), "국민카드");
  EXPECT_EQ(form->rgrGrid->footerText(3), "2");
  EXPECT_EQ(form->rgrGrid->footerText(4), "150,000");
  EXPECT_EQ(Deposits(), QStringList{"20261203 60000 1000 1  "});
  EXPECT_TRUE(form->rgrGrid1->column(0).isReadOnly());
  if (qEnvironmentVariableIsSet("ZELU_SCREENSHOT")) form->grab().save(qEnvironmentVariable("ZELU_SCREENSHOT") + "/KAI040.png");

  // A new deposit, then another usage row: it is written at once, then shown with its number.
  form->bbtAdd->click();
  EXPECT_FALSE(form->rgrGrid1->column(0).isReadOnly());
  Type(1, 1, "30000");
  EXPECT_EQ(Deposits().value(1), "20261214 30000 0  I");
  ASSERT_TRUE(form->rgrGrid->setCurrentCell(1, 0));
  EXPECT_EQ(Calls(), std::vector<QString>{"I|2|20261214|30000|0"});  // ASEQ_NO handed back
  EXPECT_TRUE(Deposits().isEmpty());
  ASSERT_TRUE(form->rgrGrid->setCurrentCell(0, 0));
  EXPECT_EQ(Deposits(), (QStringList{"20261203 60000 1000 1  ", "20261214 30000 0 2  "}));

  // A loaded deposit edited twice: one change, as it is last; a new row deleted: no call.
  Type(0, 1, "61000");
  ASSERT_TRUE(form->rgrGrid1->setCurrentCell(1, 1));
  ASSERT_TRUE(form->rgrGrid1->setCurrentCell(0, 1));
  Type(0, 2, "1500");
  form->bbtAdd->click();
  Type(2, 2, "100");
  fx->messages.answerNext(true);
  form->bbtDelete->click();
  EXPECT_EQ(form->rgrGrid1->rowCount(), 2);
  EXPECT_EQ(form->ChangeGrid.rowCount(), 1);
  // Shown again over a reloaded list while not saved.
  ASSERT_TRUE(form->rgrGrid->setCurrentCell(1, 0));
  ASSERT_TRUE(form->rgrGrid->setCurrentCell(0, 0));
  EXPECT_EQ(Deposits().value(0), "20261203 61000 1500 1  ");
  Calls().clear();
  form->bbtSave->click();
  EXPECT_EQ(Calls(), (std::vector<QString>{"U|1|20261203|61000|1500"}));
  EXPECT_EQ(form->Message(), "자료를 저장했습니다.");
  EXPECT_EQ(Stored(), (QStringList{"20261201 01 1 20261203 61000 1500", "20261201 01 2 20261214 30000 0"}));

  // A second save and another change of usage row write nothing again.
  Calls().clear();
  form->bbtSave->click();
  ASSERT_TRUE(form->rgrGrid->setCurrentCell(1, 0));
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join('/').toStdString();
  EXPECT_EQ(fx->messages.boxesInTransaction(), 0);

  // A loaded deposit deleted: sent as "D" at the save.
  ASSERT_TRUE(form->rgrGrid->setCurrentCell(0, 0));
  form->rgrGrid1->setCurrentCell(1, 1);
  fx->messages.answerNext(true);
  form->bbtDelete->click();
  form->bbtSave->click();
  EXPECT_EQ(Calls(), std::vector<QString>{"D|2|20261214|30000|0"});
  EXPECT_EQ(Stored(), QStringList{"20261201 01 1 20261203 61000 1500"});
}

TEST_P(Kai040, ZeroAmountAndCommissionAreRefusedOnLeavingAndSaving) {
  Search("20261201", "20261201", "02");
  ASSERT_EQ(form->rgrGrid->rowCount(), 1);  // one company only
  Search("20261201", "20261201");  // the search bar is locked while editing
  EXPECT_EQ(form->rgrGrid->rowCount(), 1);
  form->bbtCancel->click();
  EXPECT_EQ(form->rgrGrid->rowCount(), 0);
  Search("20261201", "20261201");
  ASSERT_EQ(form->rgrGrid->rowCount(), 2);

  form->bbtAdd->click();
  ASSERT_EQ(form->rgrGrid1->rowCount(), 2);
  form->bbtAdd->click();  // a 0/0 row blocks another
  EXPECT_EQ(form->rgrGrid1->rowCount(), 2);
  EXPECT_FALSE(form->rgrGrid->setCurrentCell(1, 0));
  EXPECT_EQ(form->rgrGrid->currentRow(), 0);
  EXPECT_FALSE(form->rgrGrid1->setCurrentCell(0, 1));
  form->bbtSave->click();
  EXPECT_EQ(Boxes(), (QStringList{kZeroAmounts, kZeroAmounts, kZeroAmounts}));
  EXPECT_TRUE(Calls().empty());

  // 0 with a commission of 5 is a deposit.
  Type(1, 2, "5");
  fx->messages.clear();
  form->bbtSave->click();
  EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join('/').toStdString();
  EXPECT_EQ(Calls(), std::vector<QString>{"I|2|20261214|0|5"});
  EXPECT_EQ(Stored().value(1), "20261201 01 2 20261214 0 5");
}

TEST_P(Kai040, ProcedureRefusesADepositWithoutItsUsageRowAndSavesNothing) {
  auto proc = zelu::db::ProcRegistry::find("PR_KAI040_01");
  zelu::db::ProcParams p;
  for (auto [name, value] : {std::pair{"ASALE_DATE", "20261202"}, {"ACARD_COMPANY_CODE", "01"}, {"AIPGUM_DATE", "20261205"},
                             {"ASEQ_NO", ""}, {"AIPGUM_AMT", "1000"}, {"ACOMMISSION", "10"}, {"ASTATUS", "I"}})
    p.setValue(name, value);
  {
    zelu::db::DbTransaction tx(fx->db());
    EXPECT_THROW(proc(fx->db(), p), zelu::db::DbError);
  }
  // A failed save keeps the pending rows; nothing of it is stored.
  Search("20261201", "20261201");
  form->bbtAdd->click();
  Type(1, 1, "700");
  fx->exec("DELETE FROM KA020MS WHERE CARD_COMPANY_CODE = '01'");
  form->bbtSave->click();
  EXPECT_EQ(Boxes(), QStringList{"입금할 카드사용 자료가 없습니다."});
  EXPECT_EQ(fx->messages.boxesInTransaction(), 0);
  EXPECT_EQ(Deposits().value(1), "20261214 700 0  I");
  EXPECT_EQ(Stored(), QStringList{"20261201 01 1 20261203 60000 1000"});
}

// Called by name, a new deposit takes no slip number: no screen gives one.
TEST_P(Kai040, ANewDepositTakesNoSlipNumber) {
  zelu::db::ProcParams p;
  for (auto [name, value] : {std::pair{"ASALE_DATE", "20261201"}, {"ACARD_COMPANY_CODE", "02"}, {"AIPGUM_DATE", "20261214"},
                             {"ASEQ_NO", ""}, {"AIPGUM_AMT", "1000"}, {"ACOMMISSION", "10"}, {"ASLIP_NO", "S-77"},
                             {"ASTATUS", "I"}, {"AU_EMP_NO", "DEMO01"}, {"AU_IP", "10.0.0.1"}})
    p.setValue(name, value);
  zelu::db::ProcRegistry::find("PR_KAI040_01")(fx->db(), p);
  EXPECT_EQ(fx->scalar("SELECT IPGUM_AMT || '|' || COALESCE(SLIP_NO, '-') FROM KA030MS WHERE CARD_COMPANY_CODE = '02'"),
            "1000|-");
}

// A deposit of neither an amount nor a commission records nothing: the procedure called by name
// refuses it with the screen's words, whatever the screen would have said first; one of either
// is stored.
TEST_P(Kai040, ProcedureRefusesADepositOfNothingAsTheScreenDoes) {
  auto proc = zelu::db::ProcRegistry::find("PR_KAI040_01");
  const auto deposit = [](const char* status, const char* amount, const char* commission) {
    zelu::db::ProcParams p;
    for (auto [name, value] : {std::pair{"ASALE_DATE", "20261201"}, {"ACARD_COMPANY_CODE", "01"}, {"AIPGUM_DATE", "20261205"},
                               {"ASEQ_NO", "1"}, {"AIPGUM_AMT", amount}, {"ACOMMISSION", commission}, {"ASTATUS", status},
                               {"AERROR_MSG", ""}})
      p.setValue(name, value);
    return p;
  };
  const struct {
    const char* name;
    zelu::db::ProcParams params;
    QString refusal;
  } cases[] = {
      {"NewOfNothing", deposit("I", "0", "0"), "금액과 수수료는 0 을 입력하실수 없습니다."},
      {"NewOfEmptiedAmounts", deposit("I", "", " "), "금액과 수수료는 0 을 입력하실수 없습니다."},
      {"ChangedToNothing", deposit("U", "0", "0"), "금액과 수수료는 0 을 입력하실수 없습니다."},
      {"NewOfACommissionOnly", deposit("I", "0", "10"), ""},
  };
  const QStringList before = Stored();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zelu::db::ProcParams p = c.params;
    zelu::db::DbTransaction tx(fx->db());
    proc(fx->db(), p);
    EXPECT_EQ(p.value("AERROR_MSG"), c.refusal);
    EXPECT_EQ(DepositAmountsRefusal(c.params), c.refusal);  // the check the screen asks
    if (c.refusal.isEmpty()) tx.commit();
  }
  EXPECT_EQ(Stored().size(), before.size() + 1);
}

// A new deposit typed with a date that is no calendar day, written by "저장(F2)" or by moving
// to another usage row: refused on both roads, nothing stored.
TEST_P(Kai040, ADepositDatedOnNoCalendarDayIsRefusedOnEveryRoad) {
  Search("20261201", "20261201");
  const struct {
    const char* typed;
    bool bySave;
  } cases[] = {{"20261345", true}, {"", true}, {"20261345", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.bySave ? " save" : " row change"));
    form->bbtAdd->click();
    ASSERT_EQ(form->rgrGrid1->rowCount(), 2);
    Type(1, 0, QString::fromLatin1(c.typed));
    Type(1, 1, "30000");
    fx->messages.clear();
    if (c.bySave) form->bbtSave->click();
    else EXPECT_FALSE(form->rgrGrid->setCurrentCell(1, 0));
    EXPECT_EQ(Boxes(), QStringList{"입금일자을(를) 정확히 입력하십시오."});
    EXPECT_EQ(fx->messages.boxesInTransaction(), 0);
    EXPECT_EQ(Stored(), QStringList{"20261201 01 1 20261203 60000 1000"});
    fx->messages.answerNext(true);
    form->bbtDelete->click();
    ASSERT_EQ(form->rgrGrid1->rowCount(), 1);
  }
}

// Deleted, listed again on coming back to its usage row, then typed over: the deposit takes
// no edit, so the save (which deletes it) does not fail on updating it afterwards.
TEST_P(Kai040, ADepositWhoseDeletionWaitsTakesNoEdit) {
  Search("20261201", "20261201");
  fx->messages.answerNext(true);
  form->bbtDelete->click();
  ASSERT_EQ(form->rgrGrid1->rowCount(), 0);
  ASSERT_TRUE(form->rgrGrid->setCurrentCell(1, 0));
  ASSERT_TRUE(form->rgrGrid->setCurrentCell(0, 0));
  ASSERT_EQ(form->rgrGrid1->rowCount(), 1);  // listed again, its deletion still pending
  ASSERT_TRUE(form->rgrGrid1->setCurrentCell(0, 1));
  form->rgrGrid1->view()->setFocus();
  QTest::keyClicks(form->rgrGrid1->view(), "7");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(form->rgrGrid1->cell(0, 1), "60000");
  form->bbtSave->click();
  EXPECT_EQ(form->Message(), "자료를 저장했습니다.") << Boxes().join('/').toStdString();
  EXPECT_TRUE(Stored().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Backends, Kai040, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
