// The card-number prefix master driven as the office drives it: loaded prefixes locked, new
// rows checked field by field, the company checked against "Z0021", saves through
// PR_KAI060_01 with a reload, and a refused duplicate that keeps the edits. Both backends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "accounting/cards/kai060.h"
#include "platform/core/appclock.h"
#include "shell/screenfactory.h"
#include "tests/shell/datamodule_fixture.h"
#include "tests/support/cannotrun.h"
#include "tests/support/proccall.h"

// Stores three card prefixes, opens the KAI060 screen through the factory and works its panel
// fields and buttons, comparing the grid with the table after the saves. open() searches at once,
// so a test starts with loaded rows, and it waits for an active window because type() relies on
// focus changes. The grid and the table can differ: a prefix of an unlisted company is only in the
// table, and a refused edit is only in the grid. One test skips the screen and calls the stored
// procedure directly.
void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

class CardPrefixes : public ::testing::TestWithParam<TestBackend> {
 protected:
  CardPrefixes() : fx(GetParam()) {}
  void SetUp() override {
    // By default Qt quits when the last window closes, and here each test takes down its only
    // window.
    QApplication::setQuitOnLastWindowClosed(false);
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DB(fx.testDb());
    RegisterScreensUnderTest();
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0021', '010', '비씨카드'), "
            "('Z0021', '020', '국민카드'), ('Z0022', '099', '발급사')");
    // The row of a company that is no "Z0021" code is kept but not listed.
    fx.exec("INSERT INTO KA010MS (CARD_NO_CLASS_1, CARD_NO_CLASS_4, CARD_COMPANY_CODE) VALUES "
            "('4518', '11', '010'), ('9410', '22', '020'), ('1111', '33', '099')");
  }
  // Objects passed to deleteLater() wait for an event loop, and none runs between tests. They are
  // deleted here, while the fixture's members still exist.
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  TfrmKAI060* open() {
    screen.reset(static_cast<TfrmKAI060*>(ScreenFactory::createProgram("KAI060")));
    screen->resize(1024, 768);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    // Qt delivers focus changes only in an active window. EXPECT is used because GoogleTest's
    // fatal assertions need a function returning void.
    EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    // Drops whatever came up while opening, so that tests see only the messages of the search and
    // later steps.
    fx.messages.clear();
    screen->bbtSearch->click();
    return screen.get();
  }
  // Types into a panel field and leaves it, as the user does.
  void type(TwEdit* field, const QString& text) {
    // The field must hold the focus first, otherwise it could not lose it. The focus then moves to
    // the other prefix field, or to the first one when the company was typed.
    field->setFocus();
    field->setText(text);
    (field == screen->edtCardNoClass1 ? screen->edtCardNoClass4 : screen->edtCardNoClass1)->setFocus();
  }
  // Keeps the grid's own order, so the expected lists also check where a new row stands.
  QStringList rows() const {
    QStringList out;
    for (int r = 0; r < screen->rgrGrid->rowCount(); ++r)
      out << QStringList{screen->rgrGrid->cell(r, 0), screen->rgrGrid->cell(r, 1), screen->rgrGrid->cell(r, 2),
                         screen->rgrGrid->cell(r, 3)}
                 .join('|');
    return out;
  }
  // The employee number shows which rows a save has written: it is empty in the seeded rows. The
  // ORDER BY gives both backends the same sequence.
  QStringList stored() {
    zelu::db::SqlQuery q(fx.db());
    q.run("SELECT CARD_NO_CLASS_1, CARD_NO_CLASS_4, CARD_COMPANY_CODE, U_EMP_NO FROM KA010MS ORDER BY 1, 2");
    QStringList out;
    while (q.next()) out << QStringList{q.str(0), q.str(1), q.str(2), q.str(3)}.join('|');
    return out;
  }
  // Read-only and disabled both count, since either one keeps the user from typing.
  bool locked(const TwEdit* field) const { return field->isReadOnly() || !field->isEnabled(); }

  // Declared before the screen and so destroyed after it, which keeps the database alive for as
  // long as the screen exists.
  zelu::test::DataModuleFixture fx;
  std::unique_ptr<TfrmKAI060> screen;
};

TEST_P(CardPrefixes, LoadedPrefixesAreLockedAndOnlyTheirCompanyChanges) {
  open();
  EXPECT_EQ(rows(), (QStringList{"4518|11|010|비씨카드", "9410|22|020|국민카드"}));
  EXPECT_EQ(screen->rgrGrid->footerText(0), "2");
  EXPECT_TRUE(locked(screen->edtCardNoClass1));
  EXPECT_TRUE(locked(screen->edtCardNoClass4));
  EXPECT_FALSE(locked(screen->edtCardcompanyCode));
  EXPECT_TRUE(screen->rgrGrid->column(0).isReadOnly());

  type(screen->edtCardcompanyCode, "020");
  // The name follows the code as soon as the field is left, before anything is saved.
  EXPECT_EQ(screen->wlbCardCompanyName->text(), "국민카드");
  // Takes a picture only when the variable names a directory; the checks do not depend on it.
  if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty())
    screen->grab().save(dir + "/kai060.png");
  screen->bbtSave->click();
  // Only 4518|11 carries the login's number, so the save wrote the changed row and left the others
  // untouched.
  EXPECT_EQ(stored(), (QStringList{"1111|33|099|", "4518|11|020|" + LoginEmpNo, "9410|22|020|"}));
  EXPECT_EQ(rows(), (QStringList{"4518|11|020|국민카드", "9410|22|020|국민카드"}));

  // Delete: the row goes, the rest stays.
  screen->rgrGrid->setCurrentCell(1, 0);
  // The current row is 9410|22, the second line of the reloaded grid.
  screen->bbtDelete->click();
  screen->bbtSave->click();
  EXPECT_EQ(stored(), (QStringList{"1111|33|099|", "4518|11|020|" + LoginEmpNo}));
}

TEST_P(CardPrefixes, NewRowNeedsAllThreeValuesAndAKnownCompany) {
  open();
  screen->bbtAdd->click();
  EXPECT_FALSE(locked(screen->edtCardNoClass1));
  EXPECT_FALSE(locked(screen->edtCardNoClass4));
  struct Step {
    TwEdit* field;
    const char* text;
    const char* refusal;  // of the save after typing it
  };
  // The steps build on one another in the same new row, so their order matters: each one supplies
  // a value and the save then names the next one that is missing or wrong. The first step types
  // nothing and saves the empty row.
  const Step steps[] = {
      {nullptr, nullptr, "카드번호 첫 4자리을(를) 정확히 입력하십시오."},
      {screen->edtCardNoClass1, "531", "카드번호 첫 4자리을(를) 정확히 입력하십시오."},  // never matches a card
      {screen->edtCardNoClass1, "5310", "카드번호 마지막 2자리을(를) 정확히 입력하십시오."},
      {screen->edtCardNoClass4, "4A", "카드번호 마지막 2자리을(를) 정확히 입력하십시오."},
      {screen->edtCardNoClass4, "44", "카드사(매입사)을(를) 정확히 입력하십시오."},
      {screen->edtCardcompanyCode, "099", "카드사명을(를) 정확히 입력하십시오."},  // an issuer, not an acquirer
  };
  for (const Step& s : steps) {
    if (s.field) type(s.field, s.text);
    // Cleared in each round, so the text compared below comes from this save and not from an
    // earlier one.
    fx.messages.clear();
    screen->bbtSave->click();
    EXPECT_EQ(fx.messages.lastText(), s.refusal);
  }
  // Only the three seeded rows are there, so none of the six refused saves stored anything.
  EXPECT_EQ(stored().size(), 3);
  type(screen->edtCardcompanyCode, "010");
  screen->bbtSave->click();
  EXPECT_EQ(stored(), (QStringList{"1111|33|099|", "4518|11|010|", "5310|44|010|" + LoginEmpNo, "9410|22|020|"}));
  // The reload puts the new prefix in its place between 4518 and 9410 instead of at the end.
  EXPECT_EQ(rows(), (QStringList{"4518|11|010|비씨카드", "5310|44|010|비씨카드", "9410|22|020|국민카드"}));
}

// Called by name as another program could: a prefix that is not 4 and 2 digits could never match
// a card, a company outside "Z0021" would never be listed; each is refused and nothing stored.
TEST_P(CardPrefixes, TheProcedureRefusesAPrefixThatCouldNeverMatchOrBeListed) {
  // Status "2" is used for new prefixes and "1" for changing a stored one, here 4518|11.
  const auto prefix = [](const char* status, const char* first, const char* last, const char* company) {
    return zelu::test::ProcArgs{{"AEDITSTATUS", status}, {"ACARD_NO_CLASS_1", first}, {"ACARD_NO_CLASS_4", last},
                                {"ACARD_COMPANY_CODE", company}};
  };
  // Each case has a name, the procedure, its arguments and the expected refusal; an empty text
  // marks the one call that must succeed. The user and address arguments are common to all cases,
  // and the lambda supplies the table's contents as one string.
  zelu::test::ExpectRefusals(
      fx.db(),
      {{"ThreeDigits", "PR_KAI060_01", prefix("2", "531", "44", "010"), "카드번호 앞자리은(는) 숫자 4자리여야 합니다 (531)."},
       {"LettersAtTheEnd", "PR_KAI060_01", prefix("2", "5310", "4A", "010"), "카드번호 끝자리은(는) 숫자 2자리여야 합니다 (4A)."},
       {"AnIssuer", "PR_KAI060_01", prefix("2", "5310", "44", "099"), "카드사이(가) 등록되지 않은 코드입니다 (099)."},
       {"ChangedToNoCompany", "PR_KAI060_01", prefix("1", "4518", "11", "777"), "카드사이(가) 등록되지 않은 코드입니다 (777)."},
       {"New", "PR_KAI060_01", prefix("2", "5310", "44", "020"), ""}},
      {{"AU_EMP_NO", "DEMO01"}, {"AU_IP", "10.0.0.1"}}, [this] { return stored().join(','); });
  // Three seeded rows and the one accepted prefix, 5310|44.
  EXPECT_EQ(stored().size(), 4);
}

TEST_P(CardPrefixes, DuplicatePrefixIsRefusedAndTheEditsStay) {
  open();
  screen->bbtAdd->click();
  type(screen->edtCardNoClass1, "4518");
  type(screen->edtCardNoClass4, "11");
  type(screen->edtCardcompanyCode, "020");
  fx.messages.clear();
  screen->bbtSave->click();
  // Fatal, because last() on an empty list is not allowed.
  ASSERT_FALSE(fx.messages.boxes().isEmpty());
  EXPECT_EQ(fx.messages.boxes().last().kind, zelu::MessageService::Kind::Error);
  // In words, alike on both backends, not the database's own text.
  EXPECT_EQ(fx.messages.lastText(), "카드번호 4518-11은(는) 이미 등록되어 있습니다.");
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  EXPECT_EQ(stored(), (QStringList{"1111|33|099|", "4518|11|010|", "9410|22|020|"}));
  // The refused row still stands at the end of the grid, which shows that no reload took place.
  // After a successful save it would be sorted in.
  EXPECT_EQ(rows(), (QStringList{"4518|11|010|비씨카드", "9410|22|020|국민카드", "4518|11|020|국민카드"}));
  EXPECT_EQ(screen->edtCardNoClass1->text(), "4518");

  // Corrected, the same row saves.
  type(screen->edtCardNoClass4, "12");
  // The two parts together form the key, so 4518-12 is a different prefix from 4518-11 although
  // the first four digits agree.
  screen->bbtSave->click();
  EXPECT_EQ(stored(), (QStringList{"1111|33|099|", "4518|11|010|", "4518|12|020|" + LoginEmpNo, "9410|22|020|"}));
}

TEST_P(CardPrefixes, EmptyTableStartsANewRow) {
  fx.exec("DELETE FROM KA010MS");
  open();
  // The search itself adds the blank row, with its prefix fields open and without a "nothing
  // found" message.
  EXPECT_EQ(screen->rgrGrid->rowCount(), 1);
  EXPECT_FALSE(locked(screen->edtCardNoClass1));
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
}

}  // namespace

// Stands after the unnamed namespace, whose names remain visible in this source file.
INSTANTIATE_TEST_SUITE_P(Backends, CardPrefixes, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
