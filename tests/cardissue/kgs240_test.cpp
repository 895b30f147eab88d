// The daily rate table driven as the office drives it, on both backends (today 14 December
// 2026).
#include <gtest/gtest.h>

#include <QTest>

#include "cardissue/kgs240.h"
#include "platform/db/connection.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "shell/zzc000.h"
#include "tests/cardissue/cardfixture.h"

using zelu::test::TestBackend;

namespace {

class DailyRates : public zelu::test::CardScreenTest<TfrmKGS240> {
 protected:
  void type(QLineEdit* edit, const char* text) {
    edit->clear();
    QTest::keyClicks(edit, text);
  }
  void typeAll(const char* a, const char* b, const char* c, const char* d) {
    type(screen->edt_Rate10_Nomem61, a);
    type(screen->edt_Rate10_mem60, b);
    type(screen->edt_Rate50_Nomem61, c);
    type(screen->edt_Rate50_mem60, d);
  }
  void search(const char* date) {
    screen->medAcceptDate->setText(date);
    screen->bbtSearch->click();
  }
  QString stored(const char* date) {
    return fx.scalar("SELECT RATE10_NOMEM61 || '|' || RATE10_MEM60 || '|' || RATE50_NOMEM61 || '|' || RATE50_MEM60 "
                     "|| '|' || U_EMP_NO || '|' || COALESCE(I_EMP_NO, '-') FROM KG240MS WHERE ACCEPT_DATE = :D",
                     {{"D", date}});
  }
  QStringList plainBoxes() const {
    QStringList out;
    for (const auto& box : fx.messages.boxes())
      if (box.kind == zelu::MessageService::Kind::Plain) out << box.text;
    return out;
  }
};

TEST_P(DailyRates, ANewDateIsInsertedAndAKnownDateUpdatedAsTheLastSearchSays) {
  fx.exec("INSERT INTO KG240MS (ACCEPT_DATE, RATE10_NOMEM61, RATE10_MEM60, RATE50_NOMEM61, RATE50_MEM60, U_EMP_NO) "
          "VALUES ('20261213', 1, 2, 3, 4, 'OLD'), ('20261220', 5, 6, 7, 8, 'OLD')");
  open("KGS240");
  EXPECT_EQ(screen->medAcceptDate->Text(), "20261214");
  EXPECT_EQ(screen->wlbyoil->text(), "월요일");
  EXPECT_FALSE(screen->edt_Rate10_Nomem61->isEnabled());
  // F2 before any search does nothing.
  QTest::keyClick(screen.get(), Qt::Key_F2);
  EXPECT_TRUE(fx.messages.boxes().isEmpty());

  // A date without a row: announced as new; the save inserts it, cut toward zero.
  search("20261214");
  EXPECT_EQ(plainBoxes(), QStringList{"신규 등록입니다."});
  EXPECT_TRUE(screen->edt_Rate10_Nomem61->isEnabled() && screen->bbtSave->isEnabled());
  EXPECT_FALSE(screen->bbtAdd->isEnabled() || screen->bbtDelete->isEnabled());
  // The label keeps the weekday of the opening date.
  EXPECT_EQ(screen->wlbyoil->text(), "월요일");
  typeAll("12345.9", "-1.5", "", "99999999");
  fx.messages.clear();
  QTest::keyClick(screen.get(), Qt::Key_F2);
  EXPECT_EQ(plainBoxes(), QStringList{"신규자료 저장입입니다."});
  EXPECT_EQ(stored("20261214"), "12345|-1|0|99999999|DEMO01|-");
  // The search after the save shows the row; 저장 waits for the next search.
  ASSERT_EQ(screen->rgrGrid->rowCount(), 1);
  EXPECT_EQ(screen->rgrGrid->cell(0, 1), "12345");
  EXPECT_FALSE(screen->bbtSave->isEnabled());
  fx.messages.clear();
  QTest::keyClick(screen.get(), Qt::Key_F2);
  EXPECT_TRUE(fx.messages.boxes().isEmpty());

  // A date with a row: the edits show it, the save updates that date only.
  search("20261213");
  EXPECT_EQ(screen->edt_Rate50_mem60->text(), "4");
  type(screen->edt_Rate10_Nomem61, "70000");
  fx.messages.clear();
  screen->bbtSave->click();
  EXPECT_EQ(plainBoxes(), QStringList{"update 자료저장입니다."});
  EXPECT_EQ(stored("20261213"), "70000|2|3|4|DEMO01|-");
  EXPECT_EQ(stored("20261220"), "5|6|7|8|OLD|-");
  EXPECT_FALSE(fx.scalar("SELECT U_DATE FROM KG240MS WHERE ACCEPT_DATE = '20261213'").isEmpty());

  // The date changed after a search that found a row: that date's row was never shown, so the
  // update is refused (a date without a row as well as one with other rates), nothing is
  // written and 저장 stays enabled.
  for (const char* other : {"20261225", "20261220"}) {
    SCOPED_TRACE(other);
    search("20261213");
    screen->medAcceptDate->setText(other);
    fx.messages.clear();
    screen->bbtSave->click();
    EXPECT_EQ(plainBoxes(), QStringList{"update 자료저장입니다."});
    EXPECT_EQ(fx.messages.lastText(), zelu::db::kChangedSinceRead);
    EXPECT_EQ(fx.messages.boxes().last().kind, zelu::MessageService::Kind::Error);
    EXPECT_TRUE(screen->bbtSave->isEnabled());
  }
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG240MS"), "3");
  EXPECT_EQ(stored("20261213"), "70000|2|3|4|DEMO01|-");
  EXPECT_EQ(stored("20261220"), "5|6|7|8|OLD|-");
}

// Another desk changed the date's rates after the search: the save, which writes all four
// rates back, is refused and that desk's rates stay.
TEST_P(DailyRates, RatesChangedMeanwhileAreNotWrittenOver) {
  fx.exec("INSERT INTO KG240MS (ACCEPT_DATE, RATE10_NOMEM61, RATE10_MEM60, RATE50_NOMEM61, RATE50_MEM60, U_EMP_NO) "
          "VALUES ('20261213', 1, 2, 3, 4, 'OLD')");
  open("KGS240");
  search("20261213");
  type(screen->edt_Rate10_Nomem61, "70000");
  zelu::db::SqlQuery(fx.testDb().db()).run("UPDATE KG240MS SET RATE50_MEM60 = 44, U_EMP_NO = 'B' WHERE ACCEPT_DATE = '20261213'");
  fx.messages.clear();
  screen->bbtSave->click();
  EXPECT_EQ(fx.messages.lastText(), zelu::db::kChangedSinceRead);
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  EXPECT_EQ(stored("20261213"), "1|2|3|44|B|-");
}

TEST_P(DailyRates, AFailingInsertIsReportedAndSaveStaysEnabledCancelKeepsTheValues) {
  open("KGS240");
  search("20261214");
  typeAll("1", "2", "3", "4");
  // Another desk stores the date meanwhile: the insert fails on the key.
  fx.exec("INSERT INTO KG240MS (ACCEPT_DATE, RATE10_NOMEM61) VALUES ('20261214', 9)");
  fx.messages.clear();
  screen->bbtSave->click();
  ASSERT_EQ(fx.messages.boxes().size(), 2);
  EXPECT_EQ(fx.messages.boxes()[1].kind, zelu::MessageService::Kind::Error);
  EXPECT_EQ(fx.scalar("SELECT RATE10_NOMEM61 FROM KG240MS WHERE ACCEPT_DATE = '20261214'"), "9");
  EXPECT_TRUE(screen->bbtSave->isEnabled());
  EXPECT_EQ(screen->rgrGrid->rowCount(), 0);

  screen->bbtCancel->click();
  EXPECT_FALSE(screen->bbtSave->isEnabled());
  EXPECT_TRUE(screen->edt_Rate10_mem60->isEnabled());
  EXPECT_EQ(screen->edt_Rate10_mem60->text(), "2");
}

// The date is the row's key: one that is no calendar day is refused with its reason, by the
// search and again by the save (the date changed after a search), and no row is stored.
TEST_P(DailyRates, ADateThatIsNoDayIsNeverStored) {
  open("KGS240");
  const struct {
    const char* searched;  // the date of the search
    const char* saved;     // the date in the field at the save
  } cases[] = {{"2026", "2026"}, {"20270230", "20270230"}, {"20270228", "2026"}, {"20270228", "20270230"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.searched) + " " + c.saved);
    screen->bbtCancel->click();
    fx.messages.clear();
    search(c.searched);
    typeAll("1", "2", "3", "4");
    screen->medAcceptDate->setText(c.saved);
    QTest::keyClick(screen.get(), Qt::Key_F2);
    const QString reason = QStringLiteral("조정일자이(가) 날짜가 아닙니다 (%1).").arg(c.saved);
    ASSERT_FALSE(fx.messages.boxes().isEmpty());
    EXPECT_EQ(fx.messages.boxes().last().text, reason);
    EXPECT_EQ(fx.messages.boxes().last().kind, zelu::MessageService::Kind::Error);
    EXPECT_FALSE(plainBoxes().contains("신규자료 저장입입니다."));
    EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG240MS"), "0");
  }
}

// The row carries the session's login, whatever employee and workstation the call names.
TEST_P(DailyRates, TheRowCarriesTheSessionsLoginWhateverTheCallNames) {
  const QString emp = LoginEmpNo, ip = LocalIP;
  LoginEmpNo = QStringLiteral("DEMO01");
  LocalIP = QStringLiteral("10.0.0.1");
  InstallSessionLogin();
  RegisterDailyRatesWriter();
  zelu::db::ProcParams p;
  for (const auto& [name, value] : {std::pair{"ACCEPT_DATE", "20261215"}, {"RATE10_NOMEM61", "1"}, {"RATE10_MEM60", "2"},
                                    {"RATE50_NOMEM61", "3"}, {"RATE50_MEM60", "4"}, {"AU_EMP_NO", "X9999"},
                                    {"AU_IP", "10.66.66.66"}})
    p.setValue(name, value);
  {
    zelu::db::DbTransaction tx(fx.db());
    zelu::db::WriterRegistry::find(QStringLiteral("SaveDailyRates"))(fx.db(), p);
    tx.commit();
  }
  LoginEmpNo = emp;
  LocalIP = ip;
  EXPECT_EQ(fx.scalar("SELECT U_EMP_NO || '|' || U_IP FROM KG240MS WHERE ACCEPT_DATE = '20261215'"), "DEMO01|10.0.0.1");
}

INSTANTIATE_TEST_SUITE_P(Backends, DailyRates, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
