// The advance-payment lists driven as the office drives them, on one small fixture (a room and
// a golf reservation, a member-less one, a receipt without a penalty, a checked-out stay with
// two advance-payment rows), on both backends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "accounting/closing/kcs010.h"
#include "platform/core/appclock.h"
#include "platform/office/desktop.h"
#include "platform/office/handoff.h"
#include "platform/report/printerservice.h"
#include "shell/screenfactory.h"
#include "tests/shell/datamodule_fixture.h"
#include "tests/support/cannotrun.h"

void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

// Holds one open screen at a time. A test calls open() with a program name, then search(), and
// compares rows() and footers() with literal text; the data of SetUp is written anew for each test
// and backend.
class AdvanceLists : public ::testing::TestWithParam<TestBackend> {
 protected:
  AdvanceLists() : fx(GetParam()) {}
  void SetUp() override {
    // The clock is frozen so that the date the screens fill in as today is known:
    // EnterWalksTheDatesAndSearches expects 20261214.
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DB(fx.testDb());
    // Comes before the first open(), which asks ScreenFactory for the screens by program name.
    RegisterScreensUnderTest();
    // RS00000101 has two received receipts and one penalty, RS00000102 two settlement days in
    // HA010MS, and RS00000104 two payment rows for one stay. These are the places where a plain
    // join would repeat a receipt or an amount. The rows with IPGUM_YN 'N' (9,000 and 7,000) must
    // stay out of the lists.
    for (const char* sql : {
             "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('7101', '콘도A')",
             "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0016', '10', '현금입금')",
             "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0016', '20', '온라인입금')",
             "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('C0101', '01', 'EAST')",
             "INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES ('M001', '홍길동')",
             // A room reservation with a member and a penalty, a member-less golf reservation
             // without one, a receipt not received, and a stay paid in advance on two rows.
             "INSERT INTO CA010MS (RSV_NO, MEMBER_NO, GUEST_NAME, CHECKIN_DATE, CHECKIN_YN, UPJANG_CODE, ROOM_TYPE, "
             "ROOM_VIEW, NIGHTS, ROOM_CNT) VALUES ('RS00000101', 'M001', '홍투숙', '20261224', 'N', '7101', '31A', 'XX', 2, 1)",
             "INSERT INTO CA020MS (RSV_NO, GUEST_NAME, COME_DATE, COME_TIME, CHECKIN_YN, COURSE_CODE) "
             "VALUES ('RS00000102', '김골프', '20261205', '07:30', 'Y', '01')",
             "INSERT INTO CA010MS (RSV_NO, GUEST_NAME, CHECKIN_DATE, CHECKIN_YN, UPJANG_CODE, ROOM_TYPE, ROOM_VIEW, "
             "NIGHTS, ROOM_CNT) VALUES ('RS00000104', '박객실', '20261208', 'Y', '7101', '25B', 'OC', 2, 12)",
             "INSERT INTO CB010MS (RSV_NO, APP_DATE, PAY_CODE, RSV_AMT, IPGUM_NAME, USE_YN, IPGUM_YN, I_EMP_NO) VALUES "
             "('RS00000101', '20261201', '10', 3000000000, '홍길동', 'N', 'Y', 'INT'), "
             "('RS00000102', '20261202', '20', 50000, '김골프', 'Y', 'Y', 'E01'), "
             "('RS00000104', '20261203', '10', 9000, '미입금', 'N', 'N', 'E01'), "
             "('RS00000104', '20261130', '20', 70000, '박객실', 'Y', 'Y', 'E01'), "
             "('RS00000101', '20261204', '20', 100000, '홍길동', 'N', 'Y', 'E01'), "
             "('RS00000102', '20261203', '20', 7000, '골프미입금', 'N', 'N', 'E01')",
             "INSERT INTO CB020MS (RSV_NO, REFUND_AMT) VALUES ('RS00000101', 30000)",
             "INSERT INTO DA010MS (UPJANG_CODE, RSV_NO, MANAGE_NO, OUT_YN, CHECKIN_DATE, CHECKOUT_DATE, GUEST_NAME) VALUES "
             "('7101', 'RS00000104', '1', 'Y', '20261208', '20261210', '박투숙'), ('7101', 'RS00000101', '1', 'Y', '20261208', '20261210', '홍투숙')",
             "INSERT INTO DC030MS (UPJANG_CODE, RSV_NO, MANAGE_NO, TASK_DATE, PAY_CODE, PAY_AMT, ITEM_STAT, RAISE_GUBUN) VALUES "
             "('7101', 'RS00000104', '1', '20261208', '10', 40000, 'N', '20'), "
             "('7101', 'RS00000104', '1', '20261209', '20', 30000, 'N', '20'), "
             "('7101', 'RS00000101', '1', '20261209', '10', 10000, 'N', '21')",
             "INSERT INTO HA010MS (RSV_NO, SALE_DATE) VALUES ('RS00000102', '20261205'), ('RS00000102', '20261206')",
         })
      fx.exec(QString::fromUtf8(sql));
  }

  // The program must name a TfrmKCS screen, as the cast is not checked. The new screen is created
  // before reset() destroys the old one, so pointers from an earlier open() are dead afterwards.
  // The fixture class keeps ownership of what is returned.
  TfrmKCS* open(const char* program) {
    screen.reset(static_cast<TfrmKCS*>(ScreenFactory::createProgram(program)));
    screen->resize(1024, 768);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    return screen.get();
  }
  // Clears the messages first, so a later look at them concerns this search alone.
  void search(const QString& from, const QString& to = {}) {
    fx.messages.clear();
    screen->medDateFrom->setText(from);
    // The one-date lists have no date to; their medDateTo is null and the argument is ignored.
    if (screen->medDateTo) screen->medDateTo->setText(to);
    screen->bbtSearch->click();
  }
  // Joins the displayed text of all columns with bars, so blanks and empty columns count in the
  // comparison. An expected row therefore keeps details such as the trailing space in "온라인입금 ".
  QStringList rows() const {
    QStringList out;
    for (int r = 0; r < screen->rgrGrid->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < screen->rgrGrid->columnCount(); ++c) cells << screen->rgrGrid->displayText(r, c);
      out << cells.join('|');
    }
    return out;
  }
  // Gives one entry per column, empty where there is no footer. In "2|||||||3,000,050,000|30,000|"
  // the count stands in column 0, the receipts in column 7 and the penalties in column 8.
  QString footers() const {
    QStringList cells;
    for (int c = 0; c < screen->rgrGrid->columnCount(); ++c) cells << screen->rgrGrid->footerText(c);
    return cells.join('|');
  }

  // Declared before the screen on purpose of order: members are destroyed in reverse, so the
  // screen goes while the fixture still exists.
  zelu::test::DataModuleFixture fx;
  std::unique_ptr<TfrmKCS> screen;
};

TEST_P(AdvanceLists, EachListShowsItsRowsAndFooters) {
  struct Case {
    const char* program;
    const char* from;
    // Null for the one-date lists, and that also selects the weekday check in the loop.
    const char* to;
    QStringList rows;
    const char* footers;
  };
  // From 12-01 to 12-03 the receipts are 3,000,000,000 + 50,000 = 3,000,050,000, more than a
  // signed 32-bit integer holds; the 9,000 and 7,000 of 12-03 were not received. On KCS012 the
  // stay of RS00000101 also ended on 12-10, yet it is not listed, because its only payment line is
  // a "21". KCS020 counts 2 nights from 12-08 to 12-10. It shows the reservation number in full,
  // while the other lists drop the leading RS.
  const Case cases[] = {
      // Every received receipt of the range, also the one without a penalty row; the golf
      // reservation has no member.
      {"KCS010", "20261201", "20261203",
       {"00000101|12/24 콘도A 31A  2박   1실  |M001|홍길동|홍투숙|2026-12-01|현금입금 (Internet)|3,000,000,000|30,000|N",
        "00000102|12/05 07:30 EAST CHECKIN Y|||김골프|2026-12-02|온라인입금 |50,000||Y"},
       "2|||||||3,000,050,000|30,000|"},
      // The penalty of RS00000101 (30,000) is counted once, on its first receipt: 위약금액
      // 30,000, not 30,000 + 30,000; 입금금액 3,000,000,000 + 100,000 + 50,000 = 3,000,150,000.
      {"KCS010", "20261201", "20261204",
       {"00000101|12/24 콘도A 31A  2박   1실  |M001|홍길동|홍투숙|2026-12-01|현금입금 (Internet)|3,000,000,000|30,000|N",
        "00000101|12/24 콘도A 31A  2박   1실  |M001|홍길동|홍투숙|2026-12-04|온라인입금 |100,000||N",
        "00000102|12/05 07:30 EAST CHECKIN Y|||김골프|2026-12-02|온라인입금 |50,000||Y"},
       "3|||||||3,000,150,000|30,000|"},
      {"KCS010", "20261130", "20261130",
       {"00000104|12/08 콘도A 25B OC 2박  12실 CHECKIN Y|||박객실|2026-11-30|온라인입금 |70,000||Y"},
       "1|||||||70,000|0|"},
      {"KCS011", "20261201", nullptr, {"2026-12-01|현금입금|3,000,000,000|홍길동|00000101|N"}, "||3,000,000,000|||"},
      // Two advance-payment rows of the stay: its received receipt is listed once; the receipt
      // not received (9,000) is no advance and not listed.
      {"KCS012", "20261210", nullptr, {"2026-11-30|온라인입금|70,000|박객실|00000104|Y"}, "||70,000|||"},
      // The stays' advance-payment rows ("21" is no advance payment), nights counted.
      {"KCS020", "20261208", "20261209",
       {"콘도A|RS00000104|1||박투숙|2026-12-08|2|2026-12-10|||2026-12-08|40,000|현금입금",
        "콘도A|RS00000104|1||박투숙|2026-12-08|2|2026-12-10|||2026-12-09|30,000|온라인입금"},
       "2|||||||||||70,000|"},
      // The latest settlement day decides; the receipt not received is left out.
      {"KCS013", "20261206", nullptr, {"2026-12-02|온라인입금|50,000|김골프|00000102|Y"}, "||50,000|||"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.from);
    // Every case starts on a new screen, so no list or date is left over from the case before.
    open(c.program);
    search(c.from, c.to);
    // Comparing the joined text checks the number and the order of the rows together with their
    // content.
    EXPECT_EQ(rows().join('\n').toStdString(), c.rows.join('\n').toStdString());
    EXPECT_EQ(footers().toStdString(), c.footers);
    EXPECT_TRUE(fx.messages.boxes().isEmpty());
    // A valid single date must have its weekday shown beside it.
    if (!c.to) { EXPECT_FALSE(screen->wlbYoil->text().isEmpty()); }
    if (qEnvironmentVariableIsSet("ZELU_SCREENSHOT"))
      screen->grab().save(qEnvironmentVariable("ZELU_SCREENSHOT") + "/" + c.program + ".png");
  }
}

// A receipt or an advance line whose reservation or stay row is missing is still a line, its
// reservation columns empty: on 12-11 a room reservation's 50,000 and 30,000 of a reservation in
// neither table; on 12-12 a stay's folio line and one whose stay row is missing. Each list's
// total is the stored rows' total under its conditions (as the closing sums advance receipts).
TEST_P(AdvanceLists, AReceiptWithoutItsReservationIsStillALine) {
  // These rows are added to those of SetUp and use dates of their own, 12-11 and 12-12, so the
  // totals stay easy to follow: 50,000 + 30,000 = 80,000 receipts and 20,000 + 15,000 = 35,000
  // advance payments.
  for (const char* sql : {
           "INSERT INTO CA010MS (RSV_NO, GUEST_NAME, CHECKIN_DATE, CHECKIN_YN, UPJANG_CODE, ROOM_TYPE, ROOM_VIEW, NIGHTS, "
           "ROOM_CNT) VALUES ('RS00000105', '최객실', '20261220', 'N', '7101', '31A', 'XX', 1, 1)",
           "INSERT INTO CB010MS (RSV_NO, APP_DATE, PAY_CODE, RSV_AMT, IPGUM_NAME, USE_YN, IPGUM_YN, I_EMP_NO) VALUES "
           "('RS00000105', '20261211', '10', 50000, '최객실', 'N', 'Y', 'E01'), "
           "('RS00000106', '20261211', '20', 30000, '무예약', 'N', 'Y', 'E01')",
           "INSERT INTO DA010MS (UPJANG_CODE, RSV_NO, MANAGE_NO, OUT_YN, CHECKIN_DATE, CHECKOUT_DATE, GUEST_NAME) VALUES "
           "('7101', 'RS00000105', '1', 'N', '20261220', '20261221', '최투숙')",
           "INSERT INTO DC030MS (UPJANG_CODE, RSV_NO, MANAGE_NO, TASK_DATE, PAY_CODE, PAY_AMT, ITEM_STAT, RAISE_GUBUN) VALUES "
           "('7101', 'RS00000105', '1', '20261212', '10', 20000, 'N', '20'), "
           "('7101', 'RS00000107', '1', '20261212', '20', 15000, 'N', '20')",
       })
    fx.exec(QString::fromUtf8(sql));
  struct Case {
    const char* program;
    const char* from;
    const char* to;
    QStringList rows;
    const char* footers;
    const char* stored;  // the total of the stored rows the list claims
  };
  // RS00000106 was stored with USE_YN 'N'. KCS011 shows that N, but the last column of KCS010 is
  // empty for it, as the reservation is missing. For RS00000107 the place and the stay number
  // still appear, since the payment row carries them itself.
  const Case cases[] = {
      {"KCS010", "20261211", "20261211",
       {"00000105|12/20 콘도A 31A  1박   1실  |||최객실|2026-12-11|현금입금 |50,000||N",
        "00000106|||||2026-12-11|온라인입금 |30,000||"},
       "2|||||||80,000|0|", "SELECT SUM(RSV_AMT) FROM CB010MS WHERE IPGUM_YN = 'Y' AND APP_DATE = '20261211'"},
      {"KCS011", "20261211", nullptr,
       {"2026-12-11|현금입금|50,000|최객실|00000105|N", "2026-12-11|온라인입금|30,000|무예약|00000106|N"},
       "||80,000|||", "SELECT SUM(RSV_AMT) FROM CB010MS WHERE IPGUM_YN = 'Y' AND APP_DATE = '20261211'"},
      {"KCS020", "20261212", "20261212",
       {"콘도A|RS00000105|1||최투숙|2026-12-20|1|2026-12-21|||2026-12-12|20,000|현금입금",
        "콘도A|RS00000107|1||||||||2026-12-12|15,000|온라인입금"},
       "2|||||||||||35,000|",
       "SELECT SUM(PAY_AMT) FROM DC030MS WHERE ITEM_STAT = 'N' AND RAISE_GUBUN = '20' AND TASK_DATE = '20261212'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.from);
    open(c.program);
    search(c.from, c.to);
    EXPECT_EQ(rows().join('\n').toStdString(), c.rows.join('\n').toStdString());
    EXPECT_EQ(footers().toStdString(), c.footers);
    // The expected footer is literal text, so this ties it to the database as well: the stored
    // sum, for example 80000, is written with separators as 80,000 and must occur among the
    // footers.
    EXPECT_TRUE(footers().contains(QLocale(QLocale::English).toString(fx.scalar(QString::fromLatin1(c.stored)).toLongLong())));
  }
}

// A refused search must leave both the dates and the shown list as they were, while a valid search
// without result empties the list and clears a date. Each case first fills the list, then makes
// the search under test.
TEST_P(AdvanceLists, WrongDatesAndEmptyResultsKeepOrClearTheList) {
  struct Case {
    const char* program;
    const char* from;
    const char* to;
    const char* message;
    const char* fromAfter;  // the date from after the search
    const char* toAfter;
    int rowsAfter;          // -1: the list shown before stays
  };
  // The refused dates are a month 13, a date of seven digits, a 32nd of December, a 31st of
  // November and two reversed periods. Two cases are valid but find nothing. No receipt is dated
  // 12-05 or 12-06, and KCS013 has nothing on 12-05 because the latest settlement day of
  // RS00000102 is 12-06.
  const Case cases[] = {
      {"KCS010", "20261301", "20261203", "* 기     간을(를) 정확히 입력하십시오.", "20261301", "20261203", -1},
      {"KCS010", "20261201", "2026120", "* 기     간을(를) 정확히 입력하십시오.", "20261201", "2026120", -1},
      {"KCS010", "20261204", "20261203", "기간 범위를을(를) 정확히 입력하십시오.", "20261204", "20261203", -1},
      {"KCS010", "20261205", "20261206", "검색된 결과가 없습니다.", "20261205", "", 0},
      {"KCS020", "20261209", "20261208", "기 간  범위를을(를) 정확히 입력하십시오.", "20261209", "20261208", -1},
      {"KCS012", "20261232", nullptr,
       "날짜 형식과 맞지 않습니다.\r퇴실일자를 확인하시고 다시 입력하시기 바랍니다.", "20261232", nullptr, -1},
      {"KCS011", "20261131", nullptr,
       "날짜 형식과 맞지 않습니다.\r입금일자를 확인하시고 다시 입력하시기 바랍니다.", "20261131", nullptr, -1},
      {"KCS013", "20261205", nullptr, "조회할 내용이 없습니다.", "", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.from);
    open(c.program);
    const bool range = c.to != nullptr;
    // Picks a date or period known to have rows for each program. For the one-date lists the
    // second argument is dropped by search().
    search(range ? (c.program == std::string("KCS020") ? "20261208" : "20261130") : c.program == std::string("KCS012") ? "20261210"
                              : c.program == std::string("KCS011") ? "20261201" : "20261206",
           c.program == std::string("KCS020") ? "20261209" : "20261130");
    const int before = screen->rgrGrid->rowCount();
    // With an empty list to begin with, "the list stays" and "the list is cleared" could not be
    // told apart.
    ASSERT_GT(before, 0);
    search(c.from, range ? c.to : QString());
    EXPECT_EQ(fx.messages.lastText().toStdString(), c.message);
    EXPECT_EQ(screen->medDateFrom->Text(), c.fromAfter);
    // A period without result loses its date to and keeps its date from; a one-date list loses its
    // only date, and its weekday must go with it.
    if (range) { EXPECT_EQ(screen->medDateTo->Text(), c.toAfter); }
    else if (!*c.fromAfter) { EXPECT_TRUE(screen->wlbYoil->text().isEmpty()); }
    EXPECT_EQ(screen->rgrGrid->rowCount(), c.rowsAfter < 0 ? before : c.rowsAfter);
  }
}

TEST_P(AdvanceLists, EnterWalksTheDatesAndSearches) {
  open("KCS010");
  screen->medDateFrom->setText(QString());
  screen->medDateTo->setText(QString());
  // Focus is parked on the grid so that moving it to the date from is a real change and the
  // field's entry handling runs.
  screen->rgrGrid->setFocus();
  QApplication::processEvents();
  screen->medDateFrom->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(screen->medDateFrom->Text(), "20261214");  // today
  // Replaces today's date with another one, so the copy checked in the date to cannot be today
  // filled in by itself.
  screen->medDateFrom->setText("20261201");
  QTest::keyClick(screen->medDateFrom, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(screen->medDateTo->hasFocus());
  EXPECT_EQ(screen->medDateTo->Text(), "20261201");  // copied from the date from
  screen->medDateTo->setText("20261203");
  QTest::keyClick(screen->medDateTo, Qt::Key_Return);
  // Two receipts were received from 12-01 to 12-03; Enter in the date to has started the search
  // without the button.
  EXPECT_EQ(screen->rgrGrid->rowCount(), 2);

  open("KCS013");
  // Here the date is already filled when the screen opens, with no focus change by the test.
  EXPECT_EQ(screen->medDateFrom->Text(), "20261214");
  screen->medDateFrom->setText("20261206");
  QTest::keyClick(screen->medDateFrom, Qt::Key_Return);
  EXPECT_EQ(screen->rgrGrid->rowCount(), 1);
  // Typing an impossible date is enough to blank the weekday; no search is made.
  screen->medDateFrom->setText("20261399");
  EXPECT_TRUE(screen->wlbYoil->text().isEmpty());
}

// The one-date lists hand their grid to the spreadsheet program; a failure is told.
TEST_P(AdvanceLists, OneDateListsHandTheGridToTheSpreadsheetProgram) {
  open("KCS012");
  search("20261210");
  QTemporaryDir dir;
  // The exported file goes to a temporary folder, which disappears with dir at the end of the
  // test.
  zelu::office::setHandOffFolder(dir.path());
  QStringList opened;
  // The handler records the path in place of starting a program, and the one it replaces is kept
  // for the end. It holds a reference to the local list, so it must not stay installed after the
  // test.
  auto previous = zelu::office::setOpenDocumentHandler([&](const QString& path) {
    opened << path;
    return true;
  });
  screen->bbtExcel->click();
  EXPECT_EQ(opened.size(), 1);
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
  // A handler returning false plays the part of a machine where the file cannot be opened.
  zelu::office::setOpenDocumentHandler([](const QString&) { return false; });
  screen->bbtExcel->click();
  EXPECT_EQ(fx.messages.lastText(), "Excel이 설치되어 있지 않습니다.");
  // The handler and the folder outlast the test unless put back. The checks above are EXPECT and
  // not ASSERT, so a failed one does not return early and skip these two lines.
  zelu::office::setOpenDocumentHandler(previous);
  zelu::office::setHandOffFolder({});
  EXPECT_EQ(screen->rgrGrid->rowCount(), 1);
}

// Returns the whole document as one line: simplified() turns column gaps, line ends and page
// breaks into single blanks, so a phrase is found however the layout spaces it.
QString pdfText(const QString& path) {
  QProcess p;
  p.start("pdftotext", {"-layout", path, "-"});
  p.waitForFinished();
  return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// The print is the last search's: dates typed after it change neither the printed rows nor the
// printed period under the search's footers.
TEST_P(AdvanceLists, PrintsTheLastSearchLandscapeAndPortrait) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) ZELU_CANNOT_RUN("pdftotext not installed (poppler-utils)");
  QTemporaryDir dir;
  struct Case {
    const char* program;
    const char* from;
    const char* to;
    QStringList expected;
    const char* typedFrom = nullptr;  // typed after the search
    const char* typedTo = nullptr;
    // Texts that would appear if the print took the typed dates or counted rows it should leave
    // out.
    QStringList absent = {};
  };
  // For KCS010 the absent texts belong to 11-30 and 12-04, which only the wider typed period
  // covers. For KCS012, 79,000 would be 70,000 plus the 9,000 not received, and 140,000 would be
  // the same receipt counted once for each of the two payment rows.
  const Case cases[] = {
      {"KCS010", "20261201", "20261203",
       {"예약선수금 현황", "기    간   : 2026-12-01 ~ 2026-12-03", "합 계 :2", "3,000,050,000", "3,000,000,000", "30,000",
        "현금입금 (Internet)", "(주)젤루펼마산리조트", "KCP010", "1/1"},
       "20261130", "20261204", {"2026-11-30", "2026-12-04", "70,000", "100,000"}},
      {"KCS012", "20261210", nullptr,
       {"예약선수금 현황(퇴실기준)", "퇴실일자   : 2026-12-10", "70,000", "00000104", "(주)달목펼마산리조트", "KCP012",
        "1/1"},  // the received receipt once, not once per payment row; the one not received left out
       "20261211", nullptr, {"2026-12-11", "79,000", "140,000", "미입금"}},
      {"KCS020", "20261208", "20261209",
       {"객실선수금 현황", "기    간   : 2026-12-08 ~ 2026-12-09", "합 계 :2", "박투숙 2026-12-08 2 2026-12-10",
        "2026-12-09 30,000 온라인입금", "70,000", "(주)달목펼마산리조트", "KCP020", "1/1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    const QString path = dir.filePath(QString(c.program) + ".pdf");
    open(c.program);
    // Set before the first print, so the refused attempt can be checked by the absence of the
    // file. The path differs per program, so no file of an earlier case is in the way.
    zelu::report::PrinterService::instance().setOutputFile(path);
    // Before a search there is nothing to print.
    screen->bbtPrint->click();
    EXPECT_EQ(fx.messages.lastText(), "조회 결과가 없습니다. 조회를 먼저 하십시오.");
    EXPECT_FALSE(QFile::exists(path));
    search(c.from, c.to);
    // Only the fields change here; no search follows, so the list on the screen still belongs to
    // the earlier dates.
    if (c.typedFrom) screen->medDateFrom->setText(c.typedFrom);
    if (c.typedTo) screen->medDateTo->setText(c.typedTo);
    screen->bbtPrint->click();
    // The printer service is one shared instance, and an output file left set would also catch
    // later prints.
    zelu::report::PrinterService::instance().setOutputFile({});
    const QString text = pdfText(path);
    // The expected text gets the same squeezing of blanks as the document, otherwise "기    간"
    // could never match.
    for (const QString& s : c.expected) EXPECT_TRUE(text.contains(s.simplified())) << s.toStdString() << "\n" << text.toStdString();
    for (const QString& s : c.absent) EXPECT_FALSE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    if (qEnvironmentVariableIsSet("ZELU_KEEP_PDF"))
      QFile::copy(path, qEnvironmentVariable("ZELU_KEEP_PDF") + "/" + c.program + ".pdf");
  }
}

}  // namespace

// Runs every test of the fixture once per backend, with the backend's name in the test name.
INSTANTIATE_TEST_SUITE_P(Backends, AdvanceLists, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
