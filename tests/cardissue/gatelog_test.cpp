// The gate-use lists of the gate system's passes: KGS301 (TfrmKGS303) over the link log on
// the program's connection, KGS302 over the gate database's gatelog (a SQLite file here; the
// ODBC form is checked by its statement text), and the gate demo generator; both backends
// (today 14 December 2026).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include "cardissue/kgs302.h"
#include "cardissue/kgs303.h"
#include "platform/db/gate.h"
#include "platform/db/gatedb.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "shell/norowsfound.h"
#include "shell/zzc000.h"
#include "tests/cardissue/cardfixture.h"
#include "tools/gatedemo/gatedemo.h"

using zelu::test::TestBackend;

namespace {

// A text that does not match the format gives an invalid QDateTime, so callers must write the
// seconds too.
QDateTime at(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), "yyyy-MM-dd HH:mm:ss"); }

class GateLinkList : public zelu::test::CardScreenTest<TfrmKGS303> {
 protected:
  // The passes go in before the test opens the screen. The base SetUp has to run first, since it
  // sets today's date, prepares the data module and registers the screens.
  void SetUp() override {
    CardScreenTest::SetUp();
    // A fatal failure or skip in the base SetUp returns from that function alone. Without this
    // check the inserts below would still run on a data module that is not ready.
    if (HasFatalFailure() || IsSkipped()) return;
    // RF1 on the 13th (midnight and the day's last second) and the 14th; RF2 on the 14th; the
    // day after, a refused pass, a day ticket: none of them counts.
    pass("2026-12-13 00:00:00", 6, "RF00000001");
    // Gate 99 stands for an id without a lift name; the detail test expects it to show as "99".
    pass("2026-12-13 23:59:59", 99, "RF00000001");
    pass("2026-12-14 09:10:00", 11, "RF00000001");
    pass("2026-12-14 10:00:00", 31, "RF00000002");
    pass("2026-12-14 11:00:00", 2, "RF00000002");
    pass("2026-12-14 00:00:00", 3, "RF00000003", "일반권");
    pass("2026-12-14 12:00:00", 3, "RF00000003", "시즌권", "중복통과");
    // Midnight of the 15th tests the end of the period: a search up to the 14th must stop before
    // this second.
    pass("2026-12-15 00:00:00", 5, "RF00000001");
    // RF4 passed under two kinds on one day: a row for each.
    pass("2026-12-14 13:00:00", 2, "RF00000004", "시즌권", "", "소인");
    pass("2026-12-14 14:00:00", 2, "RF00000004");
  }
  // The defaults describe a pass that counts: a season pass, an adult, no refusal reason. A caller
  // names just what differs, so a non-empty reason makes the pass a refused one.
  void pass(const char* time, int gate, const char* rf, const char* type = "시즌권", const char* reason = "",
            const char* kind = "성인") {
    fx.exec(zelu::db::gate::gateSql(fx.db(), QStringLiteral("INSERT INTO %1 (PASSTIME, GATEID, GUBUN, CARDTYPE, SERIALNO, REASON) "
                                                            "VALUES (:T, :G, :K, :C, :R, :W)")
                                                 .arg(zelu::db::gate::kLinkTable)),
            {{"T", at(time)}, {"G", gate}, {"C", QString::fromUtf8(type)}, {"R", rf}, {"W", QString::fromUtf8(reason)},
             {"K", QString::fromUtf8(kind)}});
  }
  // Needs an opened screen. A search leaves the panel locked, so a caller that searches again
  // presses cancel first, as the loop below does.
  void search(const char* from, const char* to, const char* rf = "") {
    screen->medFromDate->setText(from);
    screen->medToDate->setText(to);
    screen->edtRfNumber->setText(rf);
    screen->bbtSearch->click();
  }
};

TEST_P(GateLinkList, CountsAcceptedSeasonPassesPerDayAndCard) {
  // The program id and the class name differ: KGS301 creates a TfrmKGS303. open() casts without a
  // check, so the object name is compared to confirm which form came back.
  open("KGS301");
  EXPECT_EQ(screen->objectName(), "frmKGS303");
  EXPECT_EQ(screen->medFromDate->Text(), "20261214");
  EXPECT_EQ(screen->medToDate->Text(), "20261214");
  struct Case {
    const char *from, *to, *rf;
    QStringList rows;
  };
  // Expected rows read day, kind, card type, card number, count, and their order matters: by day,
  // then kind, then card, which puts the 소인 row of RF4 after all the 성인 rows of the 14th. RF1 has
  // 2 on the 13th, from its first and last second, and 1 on the 14th. A period whose start lies
  // after its end finds nothing.
  const Case cases[] = {
      // One day from its midnight up to the next midnight.
      {"20261213", "20261213", "", {"20261213|성인|시즌권|RF00000001|2"}},
      {"20261213", "20261214", "",
       {"20261213|성인|시즌권|RF00000001|2", "20261214|성인|시즌권|RF00000001|1", "20261214|성인|시즌권|RF00000002|2",
        "20261214|성인|시즌권|RF00000004|1", "20261214|소인|시즌권|RF00000004|1"}},
      {"20261213", "20261214", "RF00000002", {"20261214|성인|시즌권|RF00000002|2"}},
      {"20261214", "20261213", "", {}},
  };
  for (const Case& c : cases) {
    search(c.from, c.to, c.rf);
    EXPECT_EQ(rows(screen->rgrGrid, {0, 1, 2, 3, 4}), c.rows) << c.from << "-" << c.to << " " << c.rf;
    // The search locks the panel until the cancel.
    EXPECT_FALSE(screen->medFromDate->isEnabled());
    // Cancel unlocks the panel for the next case.
    screen->bbtCancel->click();
  }
  EXPECT_EQ(screen->rgrDetail->rowCount(), 0);
  // The loop cancelled its own search of this reversed period, so it is run once more and the
  // message is read while the result still stands.
  search("20261214", "20261213");
  EXPECT_EQ(screen->Message(), "조회할 내용이 없습니다.");
}

// The detail follows the grid's current row, but takes just the card from it; the period comes
// from the search fields. RF1's row of the 13th therefore also lists its pass of the 14th.
TEST_P(GateLinkList, TheDetailListsTheCardsPassesOfThePeriodWithLiftNames) {
  open("KGS301");
  search("20261213", "20261214");
  // Every day of the period, not only the row's; an unknown gate id shows as its number.
  const QStringList first = {"2026-12-13 00:00:00|카룬|성인|시즌권|RF00000001|", "2026-12-13 23:59:59|99|성인|시즌권|RF00000001|",
                             "2026-12-14 09:10:00|루첸|성인|시즌권|RF00000001|"};
  // No row has been chosen yet: the search itself makes the first row current and fills the
  // detail.
  EXPECT_EQ(rows(screen->rgrDetail, {0, 1, 2, 3, 4, 5}), first);
  // Row 2 is RF2 on the 14th, after RF1's rows of the 13th and the 14th.
  ASSERT_TRUE(screen->rgrGrid->setCurrentCell(2, 0));
  EXPECT_EQ(rows(screen->rgrDetail, {0, 1, 4}), (QStringList{"2026-12-14 10:00:00|RF곤도라|RF00000002", "2026-12-14 11:00:00|테벨|RF00000002"}));
  // Going back to the first row must give the same three passes again, which shows that the detail
  // is replaced and not added to.
  ASSERT_TRUE(screen->rgrGrid->setCurrentCell(0, 0));
  EXPECT_EQ(rows(screen->rgrDetail, {0, 1, 2, 3, 4, 5}), first);
  screen->bbtCancel->click();
  EXPECT_EQ(screen->rgrGrid->rowCount(), 0);
  EXPECT_EQ(screen->rgrDetail->rowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, GateLinkList, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

// KGS302 reads the gate database's file at [GATEDB] FILE, by default data/gatedb.db.
class GateLogList : public zelu::test::CardScreenTest<TfrmKGS302> {
 protected:
  // Builds the gate database as a separate SQLite file where the screen looks for it, whichever
  // backend the program's own connection uses.
  void SetUp() override {
    CardScreenTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "gatelogFixture");
    db.setDatabaseName(AppPath + "data/gatedb.db");
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    // The statement fails if the table exists, so each test needs an AppPath without a gate file
    // from an earlier one. Pass times are fixed-width text, year first, so text order is time
    // order.
    ASSERT_TRUE(q.exec("CREATE TABLE gatelog (PassTime TEXT, CardType TEXT, Gubun TEXT, SerialNo TEXT, RF_Code TEXT)"));
    // RF1: 3 RF passes on the 14th, 1 on the 13th; RF2: 2 on the 14th; a barcode pass and
    // a pass of the 15th do not count.
    const char* const passes[][3] = {
        {"2026-12-14 09:00:00", "RF00000001", "R"}, {"2026-12-14 10:00:00", "RF00000001", "R"},
        {"2026-12-14 23:59:59", "RF00000001", "R"}, {"2026-12-13 23:59:59", "RF00000001", "R"},
        {"2026-12-14 00:00:00", "RF00000002", "R"}, {"2026-12-14 11:00:00", "RF00000002", "R"},
        {"2026-12-14 12:00:00", "RF00000002", "B"}, {"2026-12-15 00:00:00", "RF00000002", "R"},
    };
    // The placeholders are filled by position from one row of passes: time, card number, RF_Code.
    // Card type and kind are the same for all rows.
    q.prepare("INSERT INTO gatelog VALUES (?, '시즌권', '성인', ?, ?)");
    for (const auto& p : passes) {
      for (const char* v : p) q.addBindValue(QString::fromLatin1(v));
      ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // Closed here so that the screen reads the finished file through its own connection.
    db.close();
  }
  void TearDown() override {
    CardScreenTest::TearDown();
    // The name is released so that the next test can add it afresh. The QSqlDatabase and QSqlQuery
    // of SetUp are already gone by then, as Qt requires before a connection is removed.
    QSqlDatabase::removeDatabase("gatelogFixture");
  }
};

TEST_P(GateLogList, GroupsRfPassesPerDayLargestCountFirst) {
  open("KGS302");
  EXPECT_EQ(screen->panSearchFields.medFromDate->Text(), "20261214");
  EXPECT_EQ(screen->panSearchFields.medToDate->Text(), "");
  struct Case {
    const char *from, *to, *rf;
    QStringList rows;
  };
  // For both days RF1 has 3 passes on the 14th and 1 on the 13th, with RF2's 2 between them, so
  // the order is by count and not by day or card. RF2 stays at 2 because its barcode pass and its
  // pass at midnight of the 15th drop out. An empty end date finds nothing, even though the 14th
  // has passes: it is not read as an open end.
  const Case cases[] = {
      {"20261213", "20261214", "",
       {"시즌권|성인|RF00000001|2026-12-14|3", "시즌권|성인|RF00000002|2026-12-14|2", "시즌권|성인|RF00000001|2026-12-13|1"}},
      {"20261213", "20261214", "RF00000002", {"시즌권|성인|RF00000002|2026-12-14|2"}},
      {"20261214", "", "", {}},
  };
  for (const Case& c : cases) {
    screen->panSearchFields.medFromDate->setText(c.from);
    screen->panSearchFields.medToDate->setText(c.to);
    screen->panSearchFields.edtRfNumber->setText(c.rf);
    screen->bbtSearch->click();
    EXPECT_EQ(rows(screen->rgrGrid, {0, 1, 2, 3, 4}), c.rows) << c.from << "-" << c.to << " " << c.rf;
    EXPECT_EQ(screen->Message(), c.rows.isEmpty() ? NoRowsFoundText : QString()) << c.from << "-" << c.to;
  }
  EXPECT_EQ(screen->rgrGrid->column(4).title(), "이용횟수");
}

TEST_P(GateLogList, EnterWalksThePanelAndEmptyDatesAreFilledOnEntering) {
  open("KGS302");
  auto& p = screen->panSearchFields;
  p.medFromDate->setText("");
  // Focus goes elsewhere first, because setting it on a field that already has it sends no focus
  // event, and the fill on entering would not be tested.
  p.medToDate->setFocus();
  p.medFromDate->setFocus();
  EXPECT_EQ(p.medFromDate->Text(), "20261214");
  p.medFromDate->setText("20261213");
  QTest::keyClick(p.medFromDate, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), p.medToDate);
  // The empty end date takes the start date just typed, the 13th, and not today's date.
  EXPECT_EQ(p.medToDate->Text(), "20261213");
  QTest::keyClick(p.medToDate, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), p.edtRfNumber);
  // Enter in the last field starts the search. With both dates on the 13th, just RF1's single pass
  // of that day is found.
  QTest::keyClick(p.edtRfNumber, Qt::Key_Return);
  EXPECT_EQ(rows(screen->rgrGrid, {2, 3, 4}), (QStringList{"RF00000001|2026-12-13|1"}));
}

// A gate database that is missing or cannot be read is named to the clerk in Korean, never
// with the driver's own text.
TEST_P(GateLogList, AGateDatabaseThatCannotBeReadIsNamedInKorean) {
  // The messages show the path with the platform's own separators, so the expected text is built
  // the same way.
  const QString path = QDir::toNativeSeparators(AppPath + "data/gatedb.db");
  const struct {
    const char* name;
    // The content "SQLITE" is a marker and is not written to the file: it asks for a real database
    // that lacks the gatelog table. Other text is written as it stands.
    QByteArray content;  // empty: no file
    QString message;
  } cases[] = {
      {"missing", {}, "게이트 데이터베이스 파일(" + path + ")이 없습니다."},
      {"not a database", "this is not a database file, only text", "게이트 데이터베이스(" + path + ")의 통과 기록을 읽을 수 없습니다."},
      {"without the pass table", "SQLITE", "게이트 데이터베이스(" + path + ")의 통과 기록을 읽을 수 없습니다."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp left a good gate database here, and later cases find the file of the case before. Each
    // must start without one, or "missing" would find passes and the CREATE below would meet a
    // file that is no database.
    QFile::remove(AppPath + "data/gatedb.db");
    if (c.content == "SQLITE") {
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "gatelogEmpty");
      db.setDatabaseName(AppPath + "data/gatedb.db");
      ASSERT_TRUE(db.open());
      QSqlQuery(db).exec("CREATE TABLE other (X TEXT)");
      db.close();
    } else if (!c.content.isEmpty()) {
      QFile f(AppPath + "data/gatedb.db");
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.content);
    }
    open("KGS302");
    // Emptied so that the single box expected below belongs to this case's search.
    fx.messages.clear();
    // Opening has already set the start date to today, so this completes a valid period and the
    // search gets as far as the gate database.
    screen->panSearchFields.medToDate->setText("20261214");
    screen->bbtSearch->click();
    // This has to stop the test when no box came, since last() on an empty list is not allowed.
    ASSERT_EQ(fx.messages.boxes().size(), 1);
    EXPECT_EQ(fx.messages.boxes().last().kind, zelu::MessageService::Kind::Error);
    EXPECT_EQ(fx.messages.boxes().last().text, c.message);
    EXPECT_EQ(screen->rgrGrid->rowCount(), 0);
    // Opening read-only never makes an empty gate database in its place.
    EXPECT_EQ(QFile::exists(AppPath + "data/gatedb.db"), !c.content.isEmpty());
  }
  QSqlDatabase::removeDatabase("gatelogEmpty");
}

INSTANTIATE_TEST_SUITE_P(Backends, GateLogList, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

// The production form: SQL Server over ODBC, the login from the settings only.
TEST(GateDatabaseOdbc, StatementTextAndValuesOfTheSqlServerForm) {
  QTemporaryDir dir;
  QFile ini(dir.filePath("ZELU_K.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[GATEDB]\nDRIVER=QODBC\nHOST=gate-host\nCATALOG=gates\nUSER=reader\nPASSWORD=from-settings\n");
  // Closing writes out the buffered text before the settings are read from the same file.
  ini.close();
  const auto settings = zelu::db::gate::GateDbSettings::read(ini.fileName(), dir.path() + "/");
  EXPECT_TRUE(settings.isOdbc());
  EXPECT_EQ(settings.user, "reader");
  EXPECT_EQ(settings.password, "from-settings");
  const zelu::db::gate::GateDatabase gate(settings);
  // The four placeholders are, in order, the start, the end that is itself excluded, and the card
  // number twice. An empty card number makes the COALESCE test true and so lets all cards through.
  // The day expression is repeated in GROUP BY because SQL Server does not accept a column alias
  // there.
  EXPECT_EQ(gate.passCountSql().toStdString(),
            "SELECT CardType, Gubun, SerialNo, CONVERT(char(10), PassTime, 120) AS PASS_DAY, COUNT(*) AS PASS_CNT FROM gatelog "
            "WHERE RF_Code = 'R' AND PassTime >= ? AND PassTime < ? AND (SerialNo = ? OR COALESCE(?, '') = '') "
            "GROUP BY CONVERT(char(10), PassTime, 120), CardType, Gubun, SerialNo "
            "ORDER BY COUNT(*) DESC, CONVERT(char(10), PassTime, 120), SerialNo");
  // Pass times go to the server as date-times, not as text of one format.
  EXPECT_EQ(gate.passTimeValue(at("2026-12-14 00:00:00")).typeId(), QMetaType::QDateTime);
}

// The generator: the period's rows on the program's connection and in the gate database,
// replaced (not doubled) when it runs again.
class GateDemoGenerator : public ::testing::TestWithParam<TestBackend> {
 protected:
  GateDemoGenerator() : fx(GetParam()) {}
  zelu::test::SeasonDataModule fx;
  // The statement must name its count N, as it is read by that name. Without a row the result is
  // -1, which cannot be mistaken for a real count, not even for an expected 0.
  qint64 count(const QString& sql) {
    zelu::db::SqlQuery q(fx.db());
    q.run(zelu::db::gate::gateSql(fx.db(), sql));
    return q.next() ? q.int64(QStringLiteral("N")) : -1;
  }
};

TEST_P(GateDemoGenerator, FillsThePeriodForTheCardsAndReplacesItOnTheNextRun) {
  ZELU_REQUIRE_DATA_MODULE(fx);
  // A card from the registry, to show that the generator uses stored cards: it is expected below
  // with one season-ticket row for each of the 7 days.
  fx.exec("INSERT INTO BB020MS (RF_NUMBER, MEMBER_NO, SEQ_NO, ISSUE_DATE, USE_YN) VALUES ('RF90000001', 'M1', 1, '20261101', 'Y')");
  QTemporaryDir dir;
  zelu::gatedemo::GateDemoSize size;
  // Seven days ending on the 14th run from the 8th to the 14th of December.
  size.lastDay = QDate(2026, 12, 14);
  size.days = 7;
  size.seasonCards = 5;
  // At 100 percent every season card is used on every day, so the number of rows can be worked out
  // exactly: 7 days of 5 season cards and 3 day tickets give 56.
  size.seasonDayPercent = 100;
  size.dayTicketsPerDay = 3;
  size.linkPassesPerDay = 20;
  size.gatelogPassesPerDay = 10;
  const QString file = dir.filePath("gatedb.db");
  // The second run must report the same counts, and the tables read afterwards must hold one run's
  // rows: 56 and not 112.
  for (int run = 0; run < 2; ++run) {
    const auto counts = zelu::gatedemo::fillGateDemo(fx.db(), file, size);
    EXPECT_EQ(counts.useRows, 7 * (5 + 3));
    EXPECT_EQ(counts.linkPasses, 7 * 20);
    EXPECT_EQ(counts.gatelogPasses, 7 * 10);
  }
  EXPECT_EQ(count("SELECT COUNT(*) AS N FROM RFGATE.GATEUSE WHERE USE_DATE BETWEEN '20261208' AND '20261214'"), 56);
  EXPECT_EQ(count("SELECT COUNT(*) AS N FROM RFGATE.GATEUSE WHERE RF_NUMBER = 'RF90000001' AND GUBUN = '시즌권'"), 7);
  // No row may have more passes at the three lifts together than its total says.
  EXPECT_EQ(count("SELECT COUNT(*) AS N FROM RFGATE.GATEUSE WHERE USE_KARUN + USE_LUCHEN + USE_KUREN > USE_TOTAL"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) AS N FROM gatelink.GATELOG2"), 140);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "generatedGatelog");
    db.setDatabaseName(file);
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    // The times are compared as text. A time on the 8th is longer than the bare date and sorts
    // after it, and anything on the 15th fails the second test. SQLite returns 1 for a comparison
    // that holds.
    ASSERT_TRUE(q.exec("SELECT COUNT(*), MIN(PassTime) >= '2026-12-08', MAX(PassTime) < '2026-12-15' FROM gatelog"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 70);
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toInt(), 1);
  }
  // The block above ends the life of the query and the database object, so the connection is no
  // longer in use when it is removed.
  QSqlDatabase::removeDatabase("generatedGatelog");
}

INSTANTIATE_TEST_SUITE_P(Backends, GateDemoGenerator, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
