// The use ranking and blacklist (KXI130, KXI140) driven as the office drives them, on both
// backends (today 20 January 2027, season 2026 selling from 1 November 2026).
#include <gtest/gtest.h>

#include "cardissue/kxi130.h"
#include "platform/db/gate.h"
#include "tests/cardissue/cardfixture.h"
#include "tests/seasonticket/registration/screenfixture.h"
#include "tests/support/panelstate.h"

using zelu::test::TestBackend;

namespace {

// Checks the gate use ranking and its blacklist entry by writing rows with SQL, working the
// screen's own controls, and reading back the grids, the message boxes and the stored entries. The
// set-up seeds five cards whose days, passes and tickets differ, and a test adds its own rows
// before it searches. Expected places rest on all seeded rows together, so another card in the
// set-up would shift them in several tests. The enum gives the grid columns; a name without a
// number counts on from the one before, so kSearch is 19 and kRemarks 21.
enum { kSeq, kRf, kKind, kDays, kPasses, kGubun, kMember, kMemberName = 7, kTicketNo = 14, kBlack = 18, kSearch, kGate, kRemarks };

class GateRanking : public zelu::test::CardScreenTest<TfrmKXI130> {
 protected:
  void SetUp() override {
    CardScreenTest::SetUp();
    // A fatal failure or a skip in the base set-up only returns from that function, so without
    // this check the inserts below would run on a fixture that is not ready.
    if (HasFatalFailure() || IsSkipped()) return;
    // The search ends its period on this day, so every seeded use must lie on or before it to
    // count; the longest run, card A's, ends on 30 December 2026.
    zelu::AppClock::set(QDateTime(QDate(2027, 1, 20), QTime(10, 0)));
    fx.exec("INSERT INTO KG280MS (SEASON_YEAR, ACCEPT_GUBUN, FROM_DATE, SALE_YN) VALUES ('2026', '10', '20261101', 'Y')");
    // A: 60 days, one pass each; B: 10 days of 20 passes; C: 10 days of 15; D: 5 days, not to
    // be searched; E: 3 days and a day before the season that does not count.
    days("RF0000000A", 60, 1);
    days("RF0000000B", 10, 20);
    days("RF0000000C", 10, 15);
    days("RF0000000D", 5, 1);
    days("RF0000000E", 3, 1);
    // 99 passes on 31 October, one day before FROM_DATE. If they counted, card E would show 4 days
    // and 102 passes instead of 3 and 3.
    use("20261031", "시즌권", "RF0000000E", "", 99);
    ticket("00001", "Y", "RF0000000A", "6026000001", "가카드");
    ticket("00002", "C", "RF0000000B", "6026000002", "나카드");
    ticket("00003", "Y", "RF0000000B", "6026000003", "나카드");
    ticket("00004", "Y", "RF0000000C", "6026000004", "다카드");
    // GATE_USE_YN is left out of the insert, and the ranking is expected to show Y for it.
    black("시즌권", "RF0000000D", "", "Y", "N");
  }
  void use(const QString& date, const QString& gubun, const QString& rf, const QString& member, int total) {
    fx.exec(zelu::db::gate::gateSql(fx.db(), "INSERT INTO RFGATE.GATEUSE (USE_DATE, GUBUN, TICKET_KIND, RF_NUMBER, MEMBER_NO, "
                                             "USE_TOTAL) VALUES (:D, :G, '성인', :R, :M, :T)"),
            {{"D", date}, {"G", gubun}, {"R", rf}, {"M", member}, {"T", total}});
  }
  // Writes one use row per day from 1 November on, each with the given passes: 10 days of 20 make
  // 10 days and 200 passes in the ranking.
  void days(const QString& rf, int count, int passes) {
    for (int d = 0; d < count; ++d) use(QDate(2026, 11, 1).addDays(d).toString("yyyyMMdd"), "시즌권", rf, "", passes);
  }
  // The ticket number goes into both MEMBER_NO and SEASON_TICKET_NO. An empty picture is bound as
  // NULL, and the identity number is stored through the database function, while the screen is
  // expected to show it in clear.
  void ticket(const char* acceptNo, const char* useYn, const char* rf, const char* ticketNo, const char* name,
              const QByteArray& picture = {}, const char* season = "2026") {
    fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, APPLICANT_NAME, MEMBER_NO, RF_NUMBER, SEASON_TICKET_NO, "
            "ID_NO, PICTURE) VALUES (:S, :A, :U, :N, :T, :R, :T, FN_ZA010MS_03('8001011234567'), :P)",
            {{"S", season}, {"A", acceptNo}, {"U", useYn}, {"N", name}, {"R", rf}, {"T", ticketNo},
             {"P", picture.isEmpty() ? QVariant() : QVariant(picture)}});
  }
  void black(const char* gubun, const char* rf, const char* member, const char* blackYn, const char* searchYn) {
    fx.exec(zelu::db::gate::gateSql(fx.db(), "INSERT INTO RFGATE.BLACKLIST (GUBUN, RF_NUMBER, MEMBER_NO, BLACK_YN, SEARCH_YN) "
                                             "VALUES (:G, :R, :M, :B, :S)"),
            {{"G", gubun}, {"R", rf}, {"M", member}, {"B", blackYn}, {"S", searchYn}});
  }
  // Gives the entries as one comma-joined string, without the one the set-up wrote for card D.
  // COALESCE is needed because joining a NULL with || makes the whole text NULL; a "-" therefore
  // means NULL, while a stored blank stays visible as a blank.
  QString blacklist() {
    zelu::db::SqlQuery q(fx.db());
    q.run(zelu::db::gate::gateSql(fx.db(), "SELECT GUBUN || '/' || COALESCE(RF_NUMBER, '-') || '/' || COALESCE(MEMBER_NO, '-') || '/' || "
                                           "BLACK_YN || SEARCH_YN || GATE_USE_YN || '/' || COALESCE(REMARKS, '-') || '/' || "
                                           "COALESCE(I_EMP_NO, '-') FROM RFGATE.BLACKLIST WHERE BLACK_YN <> 'Y' OR RF_NUMBER <> 'RF0000000D' "
                                           "ORDER BY RF_NUMBER, MEMBER_NO"));
    QStringList out;
    while (q.next()) out << q.str(0);
    return out.join(',');
  }
  QStringList ranking() { return rows(screen->rgrGrid, {kSeq, kRf, kDays, kPasses, kTicketNo, kBlack, kSearch, kGate}); }
};

// Card A leads with 60 passes over B's 200 because it has 60 days against 10. B and C tie on 10
// days, so passes decide: 200 before 150.
TEST_P(GateRanking, DaysRankBeforePassesAndExcludedCardsLeaveTheirPlace) {
  open("KXI130");
  // A typed period gives way to the season's at the search.
  screen->medFromDate->setText("20270101");
  screen->medToDate->setText("20270102");
  screen->bbtSearch->click();
  EXPECT_EQ(screen->medFromDate->Text(), "20261101");
  EXPECT_EQ(screen->medToDate->Text(), "20270120");
  // B is in two KG220MS rows and listed once per row; a card without an entry shows N, Y, Y.
  EXPECT_EQ(ranking(), (QStringList{"1|RF0000000A|60|60|6026000001|N|Y|Y", "2|RF0000000B|10|200|6026000002|N|Y|Y",
                                    "3|RF0000000B|10|200|6026000003|N|Y|Y", "4|RF0000000C|10|150|6026000004|N|Y|Y",
                                    "5|RF0000000D|5|5||Y|N|Y", "6|RF0000000E|3|3||N|Y|Y"}));
  // No row has been clicked: the search itself puts the holder and the daily uses of the first row
  // on the screen.
  EXPECT_EQ(screen->edtName->text(), "가카드");
  EXPECT_EQ(screen->edtIdNo->text(), "8001011234567");
  EXPECT_EQ(screen->rgrDetail->rowCount(), 60);
  EXPECT_EQ(rows(screen->rgrDetail, {0, 2, 5}).first(), "20261101|RF0000000A|1");

  screen->bbtCancelClick();
  EXPECT_EQ(screen->rgrDetail->rowCount(), 0);
  EXPECT_TRUE(screen->edtName->text().isEmpty());
  screen->rbExclude->setChecked(true);
  screen->bbtSearch->click();
  // Card D is searched as N and drops out, and the numbering closes up: E moves from 6 to 5.
  EXPECT_EQ(ranking().last(), "5|RF0000000E|3|3||N|Y|Y");
  EXPECT_EQ(ranking().size(), 5);
}

TEST_P(GateRanking, FiftyPlacesAreKeptAfterTheExclusion) {
  // Builds RF100000000 to RF100000049, each with one day and one pass, so all of them rank behind
  // the seeded cards and tie with each other.
  for (int i = 0; i < 50; ++i) use("20261201", "시즌권", QString("RF1%1").arg(i, 8, 10, QChar('0')), "", 1);
  open("KXI130");
  screen->bbtSearch->click();
  ASSERT_EQ(screen->rgrGrid->rowCount(), 50);
  EXPECT_EQ(screen->rgrGrid->cell(49, kSeq), "50");
  // The seeded cards take six rows, as B has two, which leaves 44 for the new ones. Numbered from
  // 0 in card order, the last to fit is 43.
  EXPECT_EQ(screen->rgrGrid->cell(49, kRf), "RF100000043");
  screen->bbtCancelClick();
  screen->rbExclude->setChecked(true);
  screen->bbtSearch->click();
  ASSERT_EQ(screen->rgrGrid->rowCount(), 50);
  // Without card D the seeded rows are five, so 45 new cards fit and the last is 44. Were the list
  // cut to 50 before the exclusion, only 49 rows would remain.
  EXPECT_EQ(screen->rgrGrid->cell(49, kRf), "RF100000044");
}

TEST_P(GateRanking, TheTicketScreenRanksCurrentTicketsAndOneTicketOnly) {
  // KXI140 is held through the KXI130 class, so the fixture's members serve both programs.
  // Controls that one of them lacks are null and must be tested before use.
  screen.reset(static_cast<TfrmKXI130*>(ScreenFactory::createProgram("KXI140")));
  ASSERT_NE(screen, nullptr);
  screen->show();
  EXPECT_EQ(screen->bbtBlackList, nullptr);
  screen->bbtSearch->click();
  // Card B appears once, under its row in state Y; its row in state C is left out. D and E have no
  // ticket and still keep their places.
  EXPECT_EQ(rows(screen->rgrGrid, {kSeq, kRf, kTicketNo}),
            (QStringList{"1|RF0000000A|6026000001", "2|RF0000000B|6026000003", "3|RF0000000C|6026000004",
                         "4|RF0000000D|", "5|RF0000000E|"}));
  screen->bbtCancelClick();
  EXPECT_TRUE(screen->edtTicketNo->text().isEmpty());
  screen->edtTicketNo->setText("6026000004");
  screen->bbtSearch->click();
  // The place is counted within the search result, so card C, third before, is now 1.
  EXPECT_EQ(rows(screen->rgrGrid, {kSeq, kRf, kTicketNo}), (QStringList{"1|RF0000000C|6026000004"}));
}

// The photo of a card is its present holder's: after a transfer that kept the card (the
// replaced holder's rows come first in the table) and for a card encoded again for a ticket of a
// later season, every row of the card shows the holder of its live ticket.
TEST_P(GateRanking, ACardShowsThePhotoOfItsPresentHolder) {
  // The seeded rows of both cards go first, so that the former holder's rows are written before
  // the present holder's.
  fx.exec("DELETE FROM KG220MS WHERE RF_NUMBER IN ('RF0000000B', 'RF0000000C')");
  const QByteArray former = zelu::test::jpegOf(Qt::red), present = zelu::test::jpegOf(Qt::blue);
  ticket("00002", "C", "RF0000000B", "6026000002", "나카드", former);
  ticket("00002", "T", "RF0000000B", "6026000002", "나카드", former);
  ticket("00003", "Y", "RF0000000B", "6026000003", "새주인", present);
  ticket("00004", "Y", "RF0000000C", "6025000004", "지난시즌", former, "2025");
  ticket("00004", "Y", "RF0000000C", "6026000004", "다카드", present);
  open("KXI130");
  screen->bbtSearch->click();
  int shown = 0;
  for (int r = 0; r < screen->rgrGrid->rowCount(); ++r) {
    const QString rf = screen->rgrGrid->cell(r, kRf);
    // Only these two cards were given pictures in this test.
    if (rf != "RF0000000B" && rf != "RF0000000C") continue;
    ASSERT_TRUE(screen->rgrGrid->setCurrentCell(r, 0));
    SCOPED_TRACE(screen->rgrGrid->cell(r, kTicketNo).toStdString());
    const QPixmap photo = screen->imgPhoto->pixmap();
    ASSERT_FALSE(photo.isNull());
    const QColor middle = photo.toImage().pixelColor(photo.width() / 2, photo.height() / 2);
    // JPEG does not keep colours exactly, so the middle pixel is tested against limits rather than
    // for pure blue.
    EXPECT_GT(middle.blue(), 200);
    EXPECT_LT(middle.red(), 60);
    ++shown;
  }
  // Three rows for card B (states C, T and Y) and one for card C. The count also keeps the test
  // from passing when the loop meets neither card.
  EXPECT_EQ(shown, 4);  // last season's reception of card C ranks nothing
}

// A card encoded again this season ranks once, under this season's reception: last season's
// ticket of the card ranks nothing, and a search by its number finds nothing.
TEST_P(GateRanking, ThisSeasonsUseRanksUnderThisSeasonsReceptionOnly) {
  ticket("00009", "Y", "RF0000000A", "6025000009", "지난시즌", {}, "2025");
  for (const char* program : {"KXI130", "KXI140"}) {
    SCOPED_TRACE(program);
    open(program);
    screen->bbtSearch->click();
    EXPECT_EQ(rows(screen->rgrGrid, {kSeq, kRf, kTicketNo}).first(), "1|RF0000000A|6026000001");
    // The first row alone would not reveal a second listing of the card further down, so its rows
    // are counted over the whole grid.
    EXPECT_EQ(rows(screen->rgrGrid, {kRf}).count("RF0000000A"), 1);
    // A program without a ticket number field has nothing more to check here.
    if (!screen->edtTicketNo) continue;
    screen->bbtCancelClick();
    screen->edtTicketNo->setText("6025000009");
    screen->bbtSearch->click();
    EXPECT_EQ(screen->rgrGrid->rowCount(), 0);
  }
}

// The entry's choices show the row the ranking stands on: a stored value that is none of them
// (written by the gate system) shows no choice, never the row before's.
TEST_P(GateRanking, TheEntryShowsTheChoicesOfItsOwnRow) {
  black("시즌권", "RF0000000C", "", "x", "Y");
  open("KXI130");
  screen->bbtSearch->click();
  const int rows = screen->rgrGrid->rowCount();
  int c = -1;
  for (int r = 0; r < rows; ++r)
    if (screen->rgrGrid->cell(r, kRf) == "RF0000000C") c = r;
  ASSERT_GE(c, 0);
  // Stands on another row first, one showing N, so that a choice left over from it would be seen
  // on card C's row.
  ASSERT_TRUE(screen->rgrGrid->setCurrentCell(c == 0 ? 1 : 0, 0));
  ASSERT_EQ(screen->cmbBlackYN->currentText(), "N");
  ASSERT_TRUE(screen->rgrGrid->setCurrentCell(c, 0));
  EXPECT_EQ(screen->cmbBlackYN->currentText(), "");
  // Walks the detail panel through all rows; an empty result means that no panel kept something
  // from the row before.
  EXPECT_EQ(zelu::test::PanelsLeftFromThePreviousRow(screen->findChild<QWidget*>("panDetail"), rows,
                                                     [&](int r) { screen->rgrGrid->setCurrentCell(r, 0); }),
            "");
}

TEST_P(GateRanking, RegistrationInsertsTheEntryOfTheKeyAndThenUpdatesIt) {
  open("KXI130");
  screen->bbtSearch->click();
  // Row 5 is the sixth place, card E, which has no blacklist entry yet.
  ASSERT_TRUE(screen->rgrGrid->setCurrentCell(5, 0));
  EXPECT_EQ(screen->edtMemberNo->text(), "");
  screen->cmbBlackYN->setCurrentText("Y");
  screen->cmbSearchYN->setCurrentText("N");
  screen->cmbGateUseYN->setCurrentText("N");
  screen->edtRemarks->setText("분실 신고");
  screen->bbtBlackList->click();
  EXPECT_EQ(fx.messages.lastText(), "블랙리스트로 등록하시겠습니까?");
  EXPECT_EQ(screen->Message(), "자료를 저장했습니다.");
  // The empty member number is stored as NULL, hence the "-".
  EXPECT_EQ(blacklist().toStdString(), "시즌권/RF0000000E/-/YNN/분실 신고/DEMO01");
  // With "N" the warning comes first, and the entry is saved all the same.
  fx.messages.clear();
  screen->cmbBlackYN->setCurrentText("N");
  screen->bbtBlackList->click();
  ASSERT_EQ(fx.messages.boxes().size(), 2);
  EXPECT_EQ(fx.messages.boxes().first().text, "블랙리스트 여부가 Y가 아닙니다.\r블랙리스트로 관리가 이루어지지 않습니다.");
  // Still a single entry with the first flag changed: the second registration updated the row
  // instead of adding another.
  EXPECT_EQ(blacklist().toStdString(), "시즌권/RF0000000E/-/NNN/분실 신고/DEMO01");
  // No: nothing is written.
  screen->cmbBlackYN->setCurrentText("Y");
  fx.messages.clear();
  // Black is Y again, so no warning comes first and this No goes to the question whether to
  // register.
  fx.messages.answerNext(false);
  screen->bbtBlackList->click();
  EXPECT_EQ(blacklist().toStdString(), "시즌권/RF0000000E/-/NNN/분실 신고/DEMO01");
}

TEST_P(GateRanking, LiftModeRanksMembersAndRegistersByMemberNumber) {
  fx.exec("INSERT INTO BA020MS (MEMBER_NO, MEMBER_NAME, MOBILE_TEL) VALUES ('M000000001', '리프트회원', FN_ZA010MS_03('01012345678'))");
  // Four days, 1 to 4 December, under the other GUBUN value and with a member number, which the
  // season cards' uses lack.
  for (int d = 0; d < 4; ++d) use(QString("2026120%1").arg(d + 1), "일반권", "RF9", "M000000001", 2);
  open("KXI130");
  screen->rbLift->setChecked(true);
  screen->bbtSearch->click();
  ASSERT_EQ(screen->rgrGrid->rowCount(), 1);
  // The uses carry RF9, but this mode ranks by member and shows a single blank for the card. The
  // entry registered below stores the same blank.
  EXPECT_EQ(screen->rgrGrid->cell(0, kRf), " ");
  EXPECT_EQ(screen->edtName->text(), "리프트회원");
  EXPECT_EQ(screen->edtTel->text(), "01012345678");
  EXPECT_EQ(screen->rgrDetail->rowCount(), 4);
  screen->bbtBlackList->click();
  EXPECT_EQ(blacklist().toStdString(), "일반권/ /M000000001/NYY/-/DEMO01");
}

TEST_P(GateRanking, AFailedRegistrationLeavesNoTraceAndShowsTheMessage) {
  open("KXI130");
  screen->bbtSearch->click();
  // Renamed only after the search, so the ranking is already loaded and just the write fails. The
  // name is put back before blacklist() reads that column.
  fx.exec(zelu::db::gate::gateSql(fx.db(), "ALTER TABLE RFGATE.BLACKLIST RENAME COLUMN GATE_USE_YN TO GATE_USE_OLD"));
  screen->bbtBlackList->click();
  fx.exec(zelu::db::gate::gateSql(fx.db(), "ALTER TABLE RFGATE.BLACKLIST RENAME COLUMN GATE_USE_OLD TO GATE_USE_YN"));
  const auto boxes = fx.messages.boxes();
  ASSERT_GE(boxes.size(), 3);
  EXPECT_TRUE(boxes[boxes.size() - 2].text.startsWith("자료를 저장하지 못했습니다.\r\r에러내용:\r"));
  EXPECT_EQ(boxes.last().kind, zelu::MessageService::Kind::Error);
  // A box waits for the user, and one opened inside a transaction would hold its locks for that
  // time; the rollback has to come first.
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  EXPECT_FALSE(fx.db().inTransaction());
  EXPECT_EQ(blacklist().toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Backends, GateRanking, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
