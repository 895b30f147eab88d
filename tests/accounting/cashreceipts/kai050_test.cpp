// The hand-entered cash receipts driven as the office drives them: numbering per sales date
// (also when a row moves to another date and when two workstations save at once), padding of
// POS and bill, the whole-won amount, the protected card number, the checks with their
// messages and focus, delete of the shown key, and the search by date kind and one text.
// Both backends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <atomic>
#include <thread>

#include "accounting/cashreceipts/kai050.h"
#include "platform/core/appclock.h"
#include "platform/grid/twcombo.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumedit.h"
#include "shell/norowsfound.h"
#include "shell/screenfactory.h"
#include "tests/platform/grid/qtprint.h"
#include "tests/shell/datamodule_fixture.h"

void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

class CashReceiptEntryScreen : public ::testing::TestWithParam<TestBackend> {
 protected:
  CashReceiptEntryScreen() : fx(GetParam()) {}
  void SetUp() override {
    QApplication::setQuitOnLastWindowClosed(false);
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 20), QTime(9, 30)));
    ZELU_REQUIRE_DB(fx.testDb());
    // Card numbers are personal data: the workstation's key, as the program sets it.
    fx.db().setPersonalDataKey(zelu::test::TestDatabase::testKey());
    fx.db().close();
    ASSERT_TRUE(fx.db().open());
    RegisterScreensUnderTest();
    fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, USE_YN) VALUES ('1001', '리조트 프런트', 'Y'), "
            "('3020', '구 매점', 'N')");
    // Another date has rows already.
    addStored("20261219", 1, "1001", "01", "0001", "01011112222", 30000, "70190001", "20261219");
    addStored("20261219", 2, "1001", "01", "0002", "01033334444", 12000, "70190002", "20261220");
  }
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  void addStored(const char* date, int seq, const char* place, const char* pos, const char* bill, const char* card,
                 qint64 amount, const char* agreeNo, const char* agreeDate) {
    fx.exec("INSERT INTO KA046MS (SALE_DATE, PAY_SEQ, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, AGREE_YN, INDIVIDUAL_YN, "
            "CARD_NO, AGREE_AMT, AGREE_NO, AGREE_DATE) VALUES (:D, :S, :U, :P, :B, 'Y', 'Y', 'N', FN_ZA010MS_03(:C), "
            ":A, :N, :AD)",
            {{"D", date}, {"S", seq}, {"U", place}, {"P", pos}, {"B", bill}, {"C", card}, {"A", amount},
             {"N", agreeNo}, {"AD", agreeDate}});
  }
  TfrmKAI050* open() {
    screen.reset(static_cast<TfrmKAI050*>(ScreenFactory::createProgram("KAI050")));
    screen->resize(1024, 768);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    fx.messages.clear();
    return screen.get();
  }
  void search(const QString& from, const QString& to, const QString& text = {}, int dateKind = 0) {
    screen->cb_DateType->setCurrentIndex(dateKind);
    screen->medSaleDateFrom->setText(from);
    screen->medSaleDateTo->setText(to);
    screen->edtCardNo->setText(text);
    screen->bbtSearch->click();
  }
  // Types into a panel field and leaves it, as the user does.
  void type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    if (text.isEmpty()) field->clear();
    else QTest::keyClicks(field, text);
    (field == screen->edt_MESSAGE ? static_cast<QWidget*>(screen->edt_SALE_DATE) : screen->edt_MESSAGE)->setFocus();
  }
  void fillNew(const QString& date, const QString& place, const QString& pos, const QString& bill, const QString& card,
               const QString& amount, const QString& agreeNo) {
    screen->bbtAdd->click();
    screen->edt_SALE_DATE->setText(date);
    type(screen->edt_UPJANG_CODE, place);
    type(screen->edt_POS_NO, pos);
    type(screen->edt_BILL_NO, bill);
    type(screen->edt_CARD_NO, card);
    type(screen->edt_AGREE_AMT, amount);
    type(screen->edt_AGREE_NO, agreeNo);
  }
  QStringList stored() {
    zelu::db::SqlQuery q(fx.db());
    q.run("SELECT SALE_DATE, PAY_SEQ, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, AGREE_YN, INDIVIDUAL_YN, "
          "FN_ZA010MS_04(CARD_NO), AGREE_AMT, AGREE_NO, AGREE_DATE, U_EMP_NO FROM KA046MS ORDER BY 1, 2");
    QStringList out;
    while (q.next()) {
      QStringList cells;
      for (int i = 0; i < 13; ++i) cells << q.str(i);
      out << cells.join('|');
    }
    return out;
  }
  QStringList listed() const {
    QStringList out;
    for (int r = 0; r < screen->rgrGrid->rowCount(); ++r)
      out << QStringList{screen->rgrGrid->cell(r, 0), screen->rgrGrid->cell(r, 1), screen->rgrGrid->cell(r, 3),
                         screen->rgrGrid->cell(r, 8), screen->rgrGrid->cell(r, 10)}
                 .join('|');
    return out;
  }

  zelu::test::DataModuleFixture fx;
  std::unique_ptr<TfrmKAI050> screen;
};

TEST_P(CashReceiptEntryScreen, NewRowsAreNumberedPerDatePaddedAndCutToWholeWon) {
  open();
  EXPECT_EQ(screen->cb_DateType->currentText(), "판매일자");
  EXPECT_EQ(screen->medSaleDateFrom->Text(), "20261213");
  EXPECT_EQ(screen->medSaleDateTo->Text(), "20261220");
  EXPECT_EQ(screen->cb_AGREE_YN->currentText(), "N");

  // Nothing on the day: the status line says so, the panel waits for a new row with its defaults.
  search("20261220", "20261220");
  EXPECT_EQ(screen->Message(), NoRowsFoundText);
  EXPECT_EQ(screen->mode(), TfrmKAI050::Mode::New);
  EXPECT_EQ(screen->edt_SALE_DATE->Text(), "20261220");
  EXPECT_EQ(screen->cb_AGREE_YN->currentText(), "Y");
  EXPECT_EQ(screen->cb_INDIVIDUAL_YN->currentText(), "N");
  EXPECT_FALSE(screen->bbtExcel->isEnabled());
  EXPECT_TRUE(screen->bbtAdd->isEnabled());

  fillNew("20261220", "1001", "1", "7", "01099998888", "1234.9", "80200001");
  EXPECT_EQ(screen->edt_AGREE_DATE->Text(), "20261220");
  EXPECT_EQ(screen->wlb_upjang_code_name->text(), "리조트 프런트");
  screen->bbtSave->click();
  EXPECT_TRUE(fx.messages.boxes().isEmpty()) << fx.messages.lastText().toStdString();
  // The screen is back in search mode, emptied.
  EXPECT_EQ(screen->rgrGrid->rowCount(), 0);
  EXPECT_FALSE(screen->bbtSave->isEnabled());
  EXPECT_TRUE(screen->bbtSearch->isEnabled());

  search("20261220", "20261220");
  fillNew("20261220", "1001", "12", "345", "01077776666", "5000", "80200002");
  screen->bbtSave->click();
  const QStringList rows = stored();
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[2].toStdString(), "20261220|1|1001|01|0007|Y|Y|N|01099998888|1234|80200001|20261220|DEMO01");
  EXPECT_EQ(rows[3].toStdString(), "20261220|2|1001|12|0345|Y|Y|N|01077776666|5000|80200002|20261220|DEMO01");
  // Stored protected, shown readable.
  EXPECT_NE(fx.scalar("SELECT CARD_NO FROM KA046MS WHERE SALE_DATE = '20261220' AND PAY_SEQ = 1"), "01099998888");
  EXPECT_EQ(fx.scalar("SELECT U_DATE FROM KA046MS WHERE SALE_DATE = '20261220' AND PAY_SEQ = 1").left(16),
            "2026-12-20T09:30");
  search("20261220", "20261220");
  EXPECT_EQ(listed().join(";").toStdString(), "20261220|1|리조트 프런트|01099998888|1234;20261220|2|리조트 프런트|01077776666|5000");
  // A whole number typed finds its row (through the number's blind index).
  screen->bbtCancel->click();
  search("20261220", "20261220", "01077776666");
  EXPECT_EQ(listed().join(";").toStdString(), "20261220|2|리조트 프런트|01077776666|5000");
}

TEST_P(CashReceiptEntryScreen, MovingARowToAnotherDateRenumbersItAndKeepingTheDateKeepsItsNumber) {
  open();
  search("20261219", "20261219");
  ASSERT_EQ(screen->rgrGrid->rowCount(), 2);
  EXPECT_EQ(screen->mode(), TfrmKAI050::Mode::Loaded);
  EXPECT_EQ(screen->edt_CARD_NO->text(), "01011112222");
  EXPECT_EQ(screen->edt_BILL_NO->text(), "0001");
  // The second row, kept on its date, with a bill typed short: its number stays, the bill is padded.
  screen->rgrGrid->setCurrentCell(1, 0);
  EXPECT_EQ(screen->shownKey().paySeq, 2);
  type(screen->edt_POS_NO, "3");
  type(screen->edt_BILL_NO, "9");
  // The remark is typed in the panel; the list's cell only shows it (the save reads the panel).
  EXPECT_TRUE(screen->rgrGrid->column(13).isReadOnly());
  type(screen->edt_MESSAGE, "MANUAL");
  screen->bbtSave->click();
  EXPECT_EQ(stored()[1], "20261219|2|1001|03|0009|Y|Y|N|01033334444|12000|70190002|20261220|DEMO01");
  EXPECT_EQ(fx.scalar("SELECT MESSAGE FROM KA046MS WHERE SALE_DATE = '20261219' AND PAY_SEQ = 2"), "MANUAL");

  // The first row moves to a date with no rows: it takes 1 there and frees 20261219/1.
  search("20261219", "20261219");
  screen->edt_SALE_DATE->setText("20261221");
  screen->bbtSave->click();
  EXPECT_EQ(stored(), (QStringList{"20261219|2|1001|03|0009|Y|Y|N|01033334444|12000|70190002|20261220|DEMO01",
                                   "20261221|1|1001|01|0001|Y|Y|N|01011112222|30000|70190001|20261219|DEMO01"}));
  // And moving the other one there too makes it 2.
  search("20261219", "20261219");
  screen->edt_SALE_DATE->setText("20261221");
  screen->bbtSave->click();
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) || '/' || MAX(PAY_SEQ) FROM KA046MS WHERE SALE_DATE = '20261221'"), "2/2");
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KA046MS WHERE SALE_DATE = '20261219'"), "0");
}

TEST_P(CashReceiptEntryScreen, EachMissingFieldIsRefusedWithItsMessageAndFocus) {
  open();
  search("20261220", "20261220");
  screen->bbtAdd->click();
  struct Case {
    QLineEdit* field;  // filled after the refusal
    const char* value;
    const char* message;
    QWidget* focus;
  };
  TwMaskEdit* date = screen->edt_SALE_DATE;
  const Case cases[] = {
      {screen->edt_UPJANG_CODE, "3030", "영업장을 입력하십시오.", screen->edt_UPJANG_CODE},  // no such place
      {screen->edt_UPJANG_CODE, "1001", "영업장을 입력하십시오.", screen->edt_UPJANG_CODE},
      {screen->edt_POS_NO, "1", "POS 번호를 입력하십시오.", screen->edt_POS_NO},
      {screen->edt_BILL_NO, "7", "빌번호를 입력하십시오.", screen->edt_BILL_NO},
      {screen->edt_CARD_NO, "0101", "카드번호를 입력하십시오.", screen->edt_CARD_NO},
      {screen->edt_AGREE_NO, "8001", "승인번호를 입력하십시오.", screen->edt_AGREE_NO},
  };
  date->setText(QString());
  screen->bbtSave->click();
  EXPECT_EQ(fx.messages.lastText(), "영업일자를 입력하십시오.");
  EXPECT_EQ(QApplication::focusWidget(), date);
  date->setText("20261220");
  for (const Case& c : cases) {
    fx.messages.clear();
    screen->bbtSave->click();
    EXPECT_EQ(fx.messages.lastText(), QString::fromUtf8(c.message));
    EXPECT_EQ(QApplication::focusWidget(), c.focus) << c.message;
    type(c.field, QString::fromUtf8(c.value));
  }
  screen->edt_AGREE_DATE->setText(QString());
  fx.messages.clear();
  screen->bbtSave->click();
  EXPECT_EQ(fx.messages.lastText(), "승인일자를 입력하십시오.");
  EXPECT_EQ(QApplication::focusWidget(), screen->edt_AGREE_DATE);
  EXPECT_EQ(stored().size(), 2);
  // A date that is no calendar day is no date either.
  for (TwMaskEdit* wrong : {date, screen->edt_AGREE_DATE}) {
    for (TwMaskEdit* d : {date, screen->edt_AGREE_DATE}) d->setText(d == wrong ? "20261345" : "20261220");
    fx.messages.clear();
    screen->bbtSave->click();
    EXPECT_EQ(fx.messages.lastText(), "날짜 형식과 맞지 않습니다.");
    EXPECT_EQ(QApplication::focusWidget(), wrong);
    EXPECT_EQ(stored().size(), 2);
  }
  screen->edt_AGREE_DATE->setText("20261220");
  fx.messages.clear();
  screen->bbtSave->click();
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
  EXPECT_EQ(stored().size(), 3);
}

TEST_P(CashReceiptEntryScreen, DeleteRemovesTheShownKeyAndANewRowGoesWithoutAQuestion) {
  open();
  // An added row that was never saved leaves without a question and deletes nothing.
  search("20261219", "20261219");
  screen->bbtAdd->click();
  screen->bbtDelete->click();
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
  EXPECT_EQ(stored().size(), 2);

  screen->bbtCancel->click();
  search("20261219", "20261219");
  screen->rgrGrid->setCurrentCell(1, 0);
  fx.messages.answerNext(false);
  screen->bbtDelete->click();
  EXPECT_EQ(fx.messages.lastText(), "데이타를 삭제하시겠습니까?");
  EXPECT_EQ(stored().size(), 2);

  fx.messages.clear();
  screen->bbtDelete->click();
  ASSERT_EQ(fx.messages.boxes().size(), 2);
  EXPECT_EQ(fx.messages.lastText(), "자료가 삭제되었습니다.");
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  ASSERT_EQ(stored().size(), 1);
  EXPECT_TRUE(stored()[0].startsWith("20261219|1|"));
}

TEST_P(CashReceiptEntryScreen, SearchByDateKindAndOneText) {
  open();
  addStored("20261218", 1, "3020", "02", "0003", "01055556666", 12000, "70180001", "20261219");
  struct Case {
    const char* from;
    const char* to;
    const char* text;
    int dateKind;
    QStringList rows;
  };
  const Case cases[] = {
      // The whole period; a closed place keeps its name.
      {"20261218", "20261219", "", 0,
       {"20261218|1|구 매점|01055556666|12000", "20261219|1|리조트 프런트|01011112222|30000",
        "20261219|2|리조트 프런트|01033334444|12000"}},
      // An amount finds the rows of that amount; the card number and the approval number too.
      {"20261218", "20261219", "12000", 0,
       {"20261218|1|구 매점|01055556666|12000", "20261219|2|리조트 프런트|01033334444|12000"}},
      {"20261218", "20261219", "01011112222", 0, {"20261219|1|리조트 프런트|01011112222|30000"}},
      {"20261218", "20261219", "70190002", 0, {"20261219|2|리조트 프런트|01033334444|12000"}},
      // By approval date: 20261219 approvals of two sales dates, still ordered by sales date.
      {"20261219", "20261219", "", 1,
       {"20261218|1|구 매점|01055556666|12000", "20261219|1|리조트 프런트|01011112222|30000"}},
  };
  for (const Case& c : cases) {
    screen->bbtCancel->click();
    search(c.from, c.to, c.text, c.dateKind);
    EXPECT_EQ(listed(), c.rows) << c.text << " " << c.dateKind;
    EXPECT_EQ(screen->rgrGrid->footerText(0), QString::number(c.rows.size()));
  }
  EXPECT_TRUE(screen->bbtExcel->isEnabled());
  // Digits only in the numbers.
  screen->bbtCancel->click();
  screen->edtCardNo->clear();
  QTest::keyClicks(screen->edtCardNo, "12a-3");
  EXPECT_EQ(screen->edtCardNo->text(), "123");
  // A wrong period date is refused with the focus on it.
  screen->medSaleDateTo->setText("20261232");
  screen->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "날짜 형식과 맞지 않습니다.");
  EXPECT_EQ(QApplication::focusWidget(), screen->medSaleDateTo);
  if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty()) {
    screen->medSaleDateTo->setText("20261219");
    search("20261218", "20261219");
    screen->grab().save(dir + "/kai050.png");
  }
}

// Workstations saving new rows of one date at once never share a number.
TEST_P(CashReceiptEntryScreen, ConcurrentSavesOnOneDateGetDistinctNumbers) {
  QString source = fx.testDb().dataSource();
  if (GetParam() == TestBackend::Postgres)
    source += " options=-csearch_path=" + fx.scalar("SELECT current_schema()") + ",public";
  constexpr int kDesks = 3, kEach = 5;
  std::atomic<int> failures{0};
  std::vector<std::thread> desks;
  for (int desk = 0; desk < kDesks; ++desk)
    desks.emplace_back([&, desk] {
      zelu::db::DbConnection db(QStringLiteral("cashdesk%1").arg(desk));
      db.setDataSource(source);
      db.setUserName(qEnvironmentVariable("ZELU_TEST_PG_USER", "postgres"));
      db.setPersonalDataKey(zelu::test::TestDatabase::testKey());
      if (!db.open()) {
        ++failures;
        return;
      }
      if (GetParam() == TestBackend::Postgres)
        zelu::db::SqlQuery(db).run("SET zelu.personal_key TO '" + zelu::test::TestDatabase::testKey().toHex() + "'");
      for (int i = 0; i < kEach; ++i) {
        CashReceiptEntry e{"20261219", "1001", "1", "7", "Y", "N", "0101", {}, "8001", "20261219", {}, 1000};
        try {
          SaveCashReceipt(db, e, {}, "DEMO01", "10.0.0.1");
        } catch (const zelu::db::DbError&) {
          ++failures;
        }
      }
    });
  for (std::thread& t : desks) t.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) || '/' || COUNT(DISTINCT PAY_SEQ) || '/' || MAX(PAY_SEQ) FROM KA046MS "
                      "WHERE SALE_DATE = '20261219'"),
            "17/17/17");
}

// The save function, called without the screen's check, refuses a sales or approval date that
// is no calendar day, new or moved, and stores nothing.
TEST_P(CashReceiptEntryScreen, TheSaveRefusesADateThatIsNoCalendarDayOnItsOwn) {
  const auto stored = [this] {
    return fx.scalar("SELECT COUNT(*) || '/' || MIN(SALE_DATE) || '/' || MAX(AGREE_DATE) FROM KA046MS");
  };
  const QString before = stored();
  struct Case {
    const char* saleDate;
    const char* agreeDate;
    CashReceiptKey shown;
    const char* refusal;
  };
  const Case cases[] = {
      {"20261345", "20261219", {}, "영업일자이(가) 날짜가 아닙니다 (20261345)."},
      {"", "20261219", {}, "영업일자이(가) 없습니다."},
      {"20261219", "20260230", {}, "승인일자이(가) 날짜가 아닙니다 (20260230)."},
      {"2026121", "20261219", {"20261219", 1}, "영업일자이(가) 날짜가 아닙니다 (2026121)."},
      {"20261219", "", {"20261219", 2}, "승인일자이(가) 없습니다."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.saleDate) + "/" + c.agreeDate);
    CashReceiptEntry e{c.saleDate, "1001", "1", "7", "Y", "N", "0101", {}, "8001", c.agreeDate, {}, 1000};
    QString refusal;
    try {
      SaveCashReceipt(fx.db(), e, c.shown, "DEMO01", "10.0.0.1");
    } catch (const zelu::db::DbError& error) {
      refusal = error.message();
    }
    EXPECT_EQ(refusal, c.refusal);
    EXPECT_EQ(stored(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, CashReceiptEntryScreen, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
