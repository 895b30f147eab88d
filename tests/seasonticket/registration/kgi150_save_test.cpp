/*
 * Checks how a season ticket reception is numbered, priced, stored and rolled back, with each
 * database test run on both SQLite and PostgreSQL. The tests put a few reception, bill or fee rows
 * in a test database, call the numbering or save functions, and read the tables back with SQL.
 * Reception numbers and ticket numbers are derived from rows already stored, so the order of the
 * inserts decides the numbers expected. A numbering for a save needs an open transaction, while a
 * reservation for a payment refuses to run inside one. The last test covers the plain rules for
 * series, padding and photo size and needs no database.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <functional>

#include "platform/core/appclock.h"
#include "platform/core/inifile.h"
#include <QScopeGuard>
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "seasonticket/registration/kgi150_save.h"
#include "shell/zzc000.h"
#include "tests/support/receptioncodes.h"
#include "tests/support/testdb.h"

using namespace kgi150;
using zelu::db::DbTransaction;
using zelu::db::SqlQuery;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;

namespace {

class ReceptionSave : public ::testing::TestWithParam<TestBackend> {
 protected:
  // The clock and login values are globals, set before the availability check. Without a database
  // SetUp returns before the code lists exist, which is why each TEST_P opens with
  // ZELU_REQUIRE_DB.
  void SetUp() override {
    tdb = std::make_unique<TestDatabase>(GetParam());
    zelu::AppClock::set(QDateTime(QDate(2015, 12, 20), QTime(10, 0)));  // season 2015
    // The save stamps these two values on its rows: they are read back later as I_EMP_NO and U_IP.
    LoginEmpNo = "E100";
    LocalIP = "10.1.2.3";
    if (!tdb->available()) return;
    zelu::test::AddReceptionCodeLists(tdb->db());
    SqlQuery(tdb->db()).run(
        "INSERT INTO ZX035MS (ZIP_CODE, SEQ, ADDRESS1, ADDRESS2) VALUES ('25440', 1, '강원도', '평창군')");
  }
  // The clock is shared by the whole process, so a test that left it at 2015 would shift the dates
  // of the tests after it.
  void TearDown() override { zelu::AppClock::reset(); }

  // Stores just the four columns that numbering depends on, always in season 2015. It runs in
  // whatever transaction the caller has open and is rolled back with it.
  void addReception(const QString& acceptNo, const QString& ticketNo, const QString& useYn = "Y") {
    SqlQuery q(tdb->db());
    q.run("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, SEASON_TICKET_NO) VALUES ('2015', :A, :U, :T)",
          {{"A", acceptNo}, {"U", useYn}, {"T", ticketNo}});
  }
  // A complete holder that SaveReception accepts once priceMenu has stored the matching fee. The
  // blank at the end of address2 and the buyer number of nines are there to be checked: the blank
  // must survive the save, the buyer number must be replaced.
  ReceptionRecord record() const {
    ReceptionRecord r;
    r.seasonYear = "2015";
    r.acceptDate = "20151220";
    r.applicantName = QStringLiteral("김철수");
    r.idNo7 = "8501012";
    r.telNo = "010-1234-5678";
    r.email = "kim@example.com";
    r.zipCode = "25440";
    r.address1 = QStringLiteral("강원도 평창군");
    r.address2 = QStringLiteral("올림픽로 715 ");
    r.chasu = "10";
    r.memGubun = "10";
    r.rateGubun = "10";
    r.issueGubun = "10";
    r.areaCode = "01";
    r.signNosign = "10";
    r.unitAmt = 500000;
    r.saleAmt = 450000;
    r.sex = "2";
    r.capMemberNo = "9999999999";
    return r;
  }
  // The fee menu of a new adult holder's codes in season 2015, listed at 500,000 and sold at 450,000.
  void priceMenu(const QString& memGubun, const QString& chasu) {
    // The menu code is its six items joined together: member kind "20" in phase "70" gives "20" +
    // "10" + "70" + "110" = "201070110". The amounts equal those in record().
    SqlQuery(tdb->db()).run(
        "INSERT INTO KM010MS (UPJANG_CODE, SEASON_YEAR, MENU_CODE, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, MENU_ITEM4, "
        "MENU_ITEM5, MENU_ITEM6, UNIT_AMT, SALE_AMT) VALUES ('5057', '2015', :M, :K, '10', :C, '1', '1', '0', 500000, "
        "450000)",
        {{"M", memGubun + "10" + chasu + "110"}, {"K", memGubun}, {"C", chasu}});
  }
  std::unique_ptr<TestDatabase> tdb;
};

TEST_P(ReceptionSave, ReceptionNumbersCountUpPerSeason) {
  ZELU_REQUIRE_DB(*tdb);
  EXPECT_THROW(GetNextAcceptNo(tdb->db(), "2015", "20261214"), zelu::db::DbError);  // only under the save's lock
  DbTransaction tx(tdb->db());
  EXPECT_EQ(GetNextAcceptNo(tdb->db(), "2015", "20261214"), "00001");
  addReception("00041", "6015000001", "C");
  EXPECT_EQ(GetNextAcceptNo(tdb->db(), "2015", "20261214"), "00042");  // every use state counts
  // Another season starts from its own first number, untouched by 00041 in 2015.
  EXPECT_EQ(GetNextAcceptNo(tdb->db(), "2016", "20261214"), "00001");
  addReception("99999", "6015000002");
  // After 99999 no five-digit number is left, so numbering fails instead of growing to six digits
  // or starting over.
  EXPECT_THROW(GetNextAcceptNo(tdb->db(), "2015", "20261214"), zelu::db::DbError);
}

// A number given to a payment is counted by every later numbering, stored or not.
TEST_P(ReceptionSave, AReservedNumberIsNeverTakenAgain) {
  ZELU_REQUIRE_DB(*tdb);
  addReception("00007", "6015000001");
  EXPECT_EQ(ReserveAcceptNo(tdb->db(), "2015", "20261214"), "00008");
  EXPECT_FALSE(tdb->db().inTransaction());  // its own short transaction, committed
  // No reception 00008 was stored; the reservation alone moves the count on.
  EXPECT_EQ(ReserveAcceptNo(tdb->db(), "2015", "20261214"), "00009");
  EXPECT_EQ(ReserveAcceptNo(tdb->db(), "2016", "20261214"), "00001");
  // Peeking takes nothing: the save below is still given the same 00010.
  EXPECT_EQ(PeekNextAcceptNo(tdb->db(), "2015", "20261214"), "00010");
  {
    DbTransaction tx(tdb->db());
    EXPECT_EQ(GetNextAcceptNo(tdb->db(), "2015", "20261214"), "00010");  // a registration saved without payment
    EXPECT_THROW(ReserveAcceptNo(tdb->db(), "2015", "20261214"), zelu::db::DbError);  // never inside a save
  }
  addReception("00030", "6015000002");
  // The higher of the two sources wins: the last reservation was 00009, but a stored 00030 gives
  // 00031.
  EXPECT_EQ(ReserveAcceptNo(tdb->db(), "2015", "20261214"), "00031");
}

// The reservation is dated on the bill's sale day: a text that is no calendar day is refused
// in Korean before a number is taken, and nothing is written.
TEST_P(ReceptionSave, AReservationOnNoCalendarDayIsRefusedAndTakesNoNumber) {
  ZELU_REQUIRE_DB(*tdb);
  // In turn a thirteenth month, a 30 February, a year alone and no text at all.
  for (const char* day : {"20261345", "20260230", "2026", ""}) {
    try {
      ReserveAcceptNo(tdb->db(), "2015", QString::fromLatin1(day));
      ADD_FAILURE() << "reserved on " << day;
    } catch (const zelu::db::ProcRefusal& e) {
      EXPECT_TRUE(e.message().startsWith(QStringLiteral("매출일자"))) << e.message().toStdString();
    }
    EXPECT_FALSE(tdb->db().inTransaction());
  }
  // Reservations and their numbers sit in two tables; as counts cannot be negative, a sum of 0
  // proves both empty.
  EXPECT_EQ(zelu::test::RowsAsText(tdb->db(), "SELECT (SELECT COUNT(*) FROM KG220NB) + (SELECT COUNT(*) FROM KG220NO)"),
            QStringList{"0"});
  EXPECT_EQ(ReserveAcceptNo(tdb->db(), "2015", "20261214"), "00001");
}

TEST_P(ReceptionSave, TicketNumbersPerSeries) {
  ZELU_REQUIRE_DB(*tdb);
  DbTransaction tx(tdb->db());
  // A ticket number is the series, two digits of the season and a six-digit serial: "60" + "15" +
  // "000001".
  EXPECT_EQ(GetNextTicketNo(tdb->db(), "2015", "60"), "6015000001");
  addReception("00001", "6115000123");
  EXPECT_EQ(GetNextTicketNo(tdb->db(), "2015", "61"), "6115000124");
  // The 61 ticket above does not move series 60, which still stands at its first serial.
  EXPECT_EQ(GetNextTicketNo(tdb->db(), "2015", "60"), "6015000001");
  addReception("00002", "6015999999");
  EXPECT_THROW(GetNextTicketNo(tdb->db(), "2015", "60"), zelu::db::DbError);
}

// A batch's numbering counts on from one read and gives the numbers the one-by-one numbering
// gives: past the sale date's bills of place "5057" POS "01" (not another day's or POS's),
// each series on its own, refused past the last serial.
TEST_P(ReceptionSave, BatchNumberingGivesTheNumbersOfOneByOne) {
  ZELU_REQUIRE_DB(*tdb);
  // With 00002 stored, counting starts at 00003. Bills 00003 and 00004 are passed over for 00005,
  // 00006 for 00007, and 00009 for 00010. The two bills inserted last, of another day and another
  // POS, leave 00005 and 00007 free.
  addReception("00002", "6115000123");
  SqlQuery bills(tdb->db());
  for (const char* bill : {"00003", "00004", "00006", "00009"})
    bills.run("INSERT INTO KG220NB (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO) VALUES ('20151220', '5057', '01', :B)",
              {{"B", bill}});
  bills.run("INSERT INTO KG220NB (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO) VALUES ('20151221', '5057', '01', '00005'), "
            "('20151220', '5057', '02', '00007')");
  const QStringList series = {"60", "61", "60", "61", "60"};
  // Stores each pair before asking for the next, because the one-by-one functions find the last
  // number in the table. The rollback then gives the batch run the same starting data.
  const auto numbersTaken = [&](const std::function<QString()>& acceptNo,
                                const std::function<QString(const QString&)>& ticketNo) {
    DbTransaction tx(tdb->db());  // rolled back
    QStringList taken;
    for (const QString& s : series) {
      const QString a = acceptNo(), t = ticketNo(s);
      addReception(a, t);
      taken << a + '|' + t;
    }
    return taken;
  };
  const QStringList oneByOne = numbersTaken([&] { return GetNextAcceptNo(tdb->db(), "2015", "20151220"); },
                                            [&](const QString& s) { return GetNextTicketNo(tdb->db(), "2015", s); });
  EXPECT_EQ(oneByOne, QStringList({"00005|6015000001", "00007|6115000124", "00008|6015000002", "00010|6115000125",
                                   "00011|6015000003"}));
  // One object serves all five receptions, so it has to remember what it gave out for each series.
  seasonticket::SeasonNumbering batch(tdb->db(), "2015", "20151220");
  EXPECT_EQ(numbersTaken([&] { return batch.nextAcceptNo(); }, [&](const QString& s) { return batch.nextTicketNo(s); }),
            oneByOne);

  addReception("00012", "6015999998");
  DbTransaction tx(tdb->db());
  // A new object is needed to see the ticket just stored; the earlier one has already counted on
  // from older data. One serial, 999999, is left in series 60.
  seasonticket::SeasonNumbering last(tdb->db(), "2015", "20151220");
  EXPECT_EQ(last.nextTicketNo("60"), "6015999999");
  EXPECT_THROW(last.nextTicketNo("60"), zelu::db::DbError);
}

TEST_P(ReceptionSave, WritesReceptionAndBuyerRows) {
  ZELU_REQUIRE_DB(*tdb);
  struct Case {
    QString chasu, issue, memGubun, toDate, useDateTo, group, guestType, ticket;
  };
  // Phase 70 moves both end dates to 30 November 2016, and member kind 92 changes the buyer's
  // group to 63. The cases share one database and each is committed, so the second ticket of a
  // series ends in 2.
  const Case cases[] = {
      {"10", "10", "10", "20160331", "20161120", "60", "207", "6015000001"},
      {"70", "10", "20", "20161130", "20161130", "60", "207", "6015000002"},
      {"50", "80", "50", "20160331", "20161120", "60", "212", "6115000001"},
      {"10", "80", "92", "20160331", "20161120", "63", "208", "6115000002"},
  };
  // The buyer number is the installation's setting, whatever the caller sends.
  zelu::IniFile(AppPath + "ZELU_K.ini").writeString("CONFIG", "CAP_MEMBER_NO", "8888888888");
  // The setting lives in a file that outlasts the test. The guard clears it even when an ASSERT
  // leaves the loop early.
  const auto restore = qScopeGuard([] { zelu::IniFile(AppPath + "ZELU_K.ini").writeString("CONFIG", "CAP_MEMBER_NO", ""); });
  int n = 0;
  for (const Case& c : cases) {
    priceMenu(c.memGubun, c.chasu);
    ReceptionRecord r = record();
    r.chasu = c.chasu;
    r.issueGubun = c.issue;
    r.memGubun = c.memGubun;
    const QString acceptNo = QString::number(++n);
    {
      DbTransaction tx(tdb->db());
      // The reception number goes in unpadded, as "1", and is stored as "00001"; the query below
      // therefore pads it.
      EXPECT_EQ(SaveReception(tdb->db(), r, acceptNo), c.ticket);
      tx.commit();
    }
    SqlQuery q(tdb->db());
    // Personal columns are stored encoded and read through FN_ZA010MS_04. The inner join finds a
    // row only if the buyer row carries the reception's ticket number.
    q.run("SELECT K.*, FN_ZA010MS_04(K.ID_NO) AS ID_TEXT, FN_ZA010MS_04(K.ADDRESS1) AS A1, "
          "FN_ZA010MS_04(K.ADDRESS2) AS A2, B.GUEST_TYPE, B.MEMBER_GROUP_CODE, B.USE_DATE_TO AS B_TO, "
          "FN_ZA010MS_04(B.ID_NO) AS B_ID, FN_ZA010MS_04(B.MOBILE_TEL) AS B_TEL, B.CAP_MEMBER_NO, "
          "CASE WHEN K.PICTURE IS NULL THEN 'Y' ELSE 'N' END AS NO_PICTURE "
          "FROM KG220MS K JOIN BA040MS B ON B.MEMBER_NO = K.SEASON_TICKET_NO WHERE K.ACCEPT_NO = :A",
          {{"A", PadLeft(acceptNo, 5)}});
    ASSERT_TRUE(q.next()) << c.chasu.toStdString();
    EXPECT_EQ(q.str("SEASON_TICKET_NO"), c.ticket);
    EXPECT_EQ(q.str("ORG_SEASON_TICKET_NO"), c.ticket);
    EXPECT_EQ(q.str("ORG_ACCEPT_NO"), PadLeft(acceptNo, 5));
    EXPECT_EQ(q.str("TO_DATE"), c.toDate);
    EXPECT_EQ(q.str("B_TO"), c.useDateTo);
    EXPECT_EQ(q.str("MEMBER_GROUP_CODE"), c.group);
    EXPECT_EQ(q.str("GUEST_TYPE"), c.guestType);
    EXPECT_EQ(q.str("ID_TEXT"), "8501012");
    EXPECT_FALSE(q.str("ID_NO").contains("850101"));
    // The buyer row keeps the six digits of the birth date, while the reception keeps all seven.
    EXPECT_EQ(q.str("B_ID"), "850101");
    EXPECT_EQ(q.str("B_TEL"), "010-1234-5678");
    // Both address parts are joined by a blank into ADDRESS2, and ADDRESS1 is left with a single
    // blank.
    EXPECT_EQ(q.str("A1"), " ");
    EXPECT_EQ(q.str("A2"), QStringLiteral("강원도 평창군 올림픽로 715 "));
    // Both amount columns take the sale price of 450,000, not the list price of 500,000.
    EXPECT_EQ(q.int64("SEASON_SALE_AMT"), 450000);
    EXPECT_EQ(q.int64("SEASON_TICKET_AMT"), 450000);
    EXPECT_EQ(q.str("PRINT_YN"), "N");
    EXPECT_EQ(q.str("I_EMP_NO"), "E100");
    EXPECT_EQ(q.str("U_IP"), "10.1.2.3");
    EXPECT_EQ(q.str("CAP_MEMBER_NO"), "8888888888");
    EXPECT_EQ(q.str("NO_PICTURE"), "Y");
  }
}

TEST_P(ReceptionSave, PhotoIsStoredAsJpegAndAFailedBuyerInsertKeepsNothing) {
  ZELU_REQUIRE_DB(*tdb);
  priceMenu("10", "10");
  QImage bitmap(40, 50, QImage::Format_RGB32);
  bitmap.fill(Qt::red);
  ReceptionRecord r = record();
  r.photoJpeg = HolderPhoto(bitmap, {});
  ASSERT_TRUE(r.photoJpeg.startsWith("\xFF\xD8"));
  {
    DbTransaction tx(tdb->db());
    SaveReception(tdb->db(), r, "1");
    tx.commit();
  }
  SqlQuery q(tdb->db());
  q.run("SELECT PICTURE FROM KG220MS WHERE ACCEPT_NO = '00001'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.bytes("PICTURE"), r.photoJpeg);

  // The buyer row's key is taken: the whole reception is rolled back.
  q.run("INSERT INTO BA040MS (MEMBER_NO) VALUES ('6015000002')");
  // The first save took 6015000001, so this one is given 6015000002 and meets the key inserted
  // above. The exception leaves the block before commit, and the transaction's destructor undoes
  // the reception row.
  EXPECT_THROW(
      {
        DbTransaction tx(tdb->db());
        SaveReception(tdb->db(), r, "2");
        tx.commit();
      },
      zelu::db::DbError);
  q.run("SELECT COUNT(*) AS CNT FROM KG220MS WHERE ACCEPT_NO = '00002'");
  q.next();
  EXPECT_EQ(q.int64("CNT"), 0);
}

// Runs every TEST_P once for each backend and puts the backend's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, ReceptionSave, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

TEST(ReceptionRules, SeriesPaddingAndPhotoFit) {
  EXPECT_EQ(TicketSeriesFor("48"), "60");
  EXPECT_EQ(TicketSeriesFor("50"), "61");
  EXPECT_EQ(TicketSeriesFor("92"), "61");
  EXPECT_EQ(TicketSeriesFor(""), "60");
  EXPECT_EQ(PadLeft("42", 5), "00042");
  EXPECT_EQ(PadLeft("123456", 5), "123456");
  // A width of 300 is brought to 124 and the height follows: 400 × 124 / 300 = 165. The next size
  // is fitted by its height instead: 150 becomes 138, and 100 × 138 / 150 = 92.
  EXPECT_EQ(FitHolderPhotoSize(QSize(300, 400)), QSize(124, 165));
  EXPECT_EQ(FitHolderPhotoSize(QSize(100, 150)), QSize(92, 138));
  // A side of zero yields an invalid size, so there is no ratio to compute.
  EXPECT_EQ(FitHolderPhotoSize(QSize(0, 10)), QSize());
  const QByteArray jpeg("\xFF\xD8 loaded as it was");
  EXPECT_EQ(HolderPhoto(QImage(), jpeg), jpeg);  // JPEG data kept as loaded
  EXPECT_TRUE(HolderPhoto(QImage(), {}).isEmpty());
}

}  // namespace
