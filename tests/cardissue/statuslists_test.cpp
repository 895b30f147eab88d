// The hand-out list (KGS200) and the waiting list (KGS201) driven as the season-ticket office
// drives them, on tickets of season 2026 (today 14 December 2026), on both backends.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <map>

#include "cardissue/kgs200.h"
#include "cardissue/kgs201.h"
#include "tests/cardissue/cardfixture.h"

using zelu::test::TestBackend;

namespace {

// One KG220MS row to insert. The tests fill it by position, and nearly all members are const
// char*, so reordering them would still compile while putting values into the wrong columns.
// Trailing members may be left out: {"00004", "Y", "01", "10", "20"} has no photo, no hand-out
// date and season 2026.
struct StatusTicket {
  const char* acceptNo;
  const char* useYn = "Y";
  const char* acceptGubun = "11";
  const char* memGubun = "10";
  const char* issueGubun = "10";
  bool photo = false;
  // nullptr here and in webNo is stored as SQL NULL, which is how a ticket not yet handed out, or
  // without a web reservation, is set up.
  const char* bloodDate = nullptr;
  const char* season = "2026";
  const char* webNo = nullptr;
};

// The base class depends on Screen, so inherited members need this-> inside the template. The test
// bodies use concrete aliases and can name them directly.
template <class Screen>
class StatusList : public zelu::test::CardScreenTest<Screen> {
 protected:
  void SetUp() override {
    zelu::test::CardScreenTest<Screen>::SetUp();
    // A fatal failure or skip in the base SetUp returns only from that function, so this check
    // keeps the inserts from running on a fixture that is not ready.
    if (this->HasFatalFailure() || this->IsSkipped()) return;
    // The gaps matter: K0032 has no "99" and K0043 has no "30", and the waiting list test expects
    // a placeholder for the first and a blank for the second.
    for (const auto& [head, detail, name] :
         {std::tuple{"K0043", "10", "정회원"}, {"K0043", "34", "임직원"}, {"K0043", "61", "일반"}, {"K0043", "05", "기타"},
          {"K0031", "10", "시즌권"}, {"K0032", "10", "시즌권"}, {"K0032", "20", "주중시즌권"}, {"K0032", "90", "마스터"}})
      this->fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES (:H, :D, :N)",
                    {{"H", head}, {"D", detail}, {"N", name}});
  }
  // Derives the distinguishing values from the accept number, which must therefore be numeric:
  // "00012" gives ticket 6126000012, holder 홀더00012, phone 010-0000-0012 and amount 100012. A
  // wrong row in a list can be traced back to its ticket this way.
  void add(const StatusTicket& t) {
    const QString no = QString::fromLatin1(t.acceptNo);
    // ID_NO and TEL_NO go in through FN_ZA010MS_03, while the KGS201 ticket list is expected to
    // show the plain values. A missing photo is bound as a null of byte array type, not as empty
    // bytes.
    this->fx.exec(
        "INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, APPLICANT_NAME, ID_NO, TEL_NO, MEM_GUBUN, RATE_GUBUN, "
        "ISSUE_GUBUN, ACCEPT_GUBUN, SEASON_SALE_AMT, SEASON_TICKET_NO, CONFIRM_DATE, PRINT_DATE, BLOOD_ACCEPT_DATE, "
        "AFRESERVENO, PICTURE) VALUES (:S, :A, :U, :N, FN_ZA010MS_03(:ID), FN_ZA010MS_03(:TEL), :M, '10', :I, :G, "
        ":AMT, :T, '20261101', '20261110', :B, :W, :P)",
        {{"S", t.season}, {"A", no}, {"U", t.useYn}, {"N", "홀더" + no}, {"ID", "900101" + no.right(1)},
         {"TEL", "010-0000-" + no.right(4)}, {"M", t.memGubun}, {"I", t.issueGubun}, {"G", t.acceptGubun},
         {"AMT", 100000 + no.toLongLong()}, {"T", "61260" + no}, {"B", t.bloodDate ? QVariant(t.bloodDate) : QVariant()},
         {"W", t.webNo ? QVariant(t.webNo) : QVariant()},
         {"P", t.photo ? QVariant(QByteArray("jpeg")) : QVariant(QMetaType(QMetaType::QByteArray))}});
  }
  // Export through the hooked dialog: a cancelled dialog shows the export's error; a name
  // writes the file and asks before opening it.
  void checkExport(QPushButton* excel, const char* programId) {
    // Three clicks in a fixed order: no file name, a name with opening declined, then the same
    // name with opening accepted. The hook has to be in place before the first click.
    this->hookExport();
    excel->click();
    EXPECT_EQ(this->fx.messages.lastText(), "저장할 파일 이름을 지정하지 않았습니다.");
    EXPECT_EQ(this->fx.messages.boxes().last().kind, zelu::MessageService::Kind::Error);
    EXPECT_TRUE(this->offered.contains(programId)) << this->offered.toStdString();
    EXPECT_TRUE(this->opened.isEmpty());
    // Set without an extension, since the screen is expected to append .xls itself. The name stays
    // set for the third click.
    this->saveAs = this->fx.testDb().folder() + "/" + programId;
    // Declines only the next question, so the second click writes the file but opens nothing, and
    // the third click opens it.
    this->fx.messages.answerNext(false);
    excel->click();
    EXPECT_EQ(this->fx.messages.lastText(), "저장한 Excel 파일을 불러올까요?");
    EXPECT_TRUE(this->opened.isEmpty());
    EXPECT_GT(QFileInfo(*this->saveAs + ".xls").size(), 0);
    excel->click();
    // Must be fatal, because the next line indexes the first entry.
    ASSERT_EQ(this->opened.size(), 1);
    EXPECT_TRUE(this->opened[0].endsWith(QStringLiteral("%1.xls").arg(programId)));
  }
};

// ---------------------------------------------------------------- KGS200

using HandOut = StatusList<TfrmKGS200>;

TEST_P(HandOut, RangeStatesAndWaitingTicketsAsTheBoxesSay) {
  add({"00001", "Y", "11", "10", "10", true, "20261210"});
  add({"00002", "Y", "11", "10", "10", true, "20261212"});
  add({"00003", "C", "11", "10", "10", true, "20261212"});
  add({"00004", "Y", "01", "10", "20"});
  add({"00005", "C", "01", "10", "20"});
  add({"00006", "Y", "01", "10", "20", false, nullptr, "2025"});  // another season
  open("KGS200");
  EXPECT_EQ(screen->medYear->Text(), "2026");
  EXPECT_EQ(screen->medBloodDateFrom->Text(), "20261214");
  EXPECT_TRUE(screen->chkUseY->isChecked() && screen->chkUseC->isChecked() && screen->rbBlood->isChecked());
  // isVisibleTo asks whether the button would show along with its screen, so the result does not
  // depend on the window itself being visible.
  EXPECT_FALSE(screen->bbtSave->isVisibleTo(screen.get()));

  struct Case {
    const char *from, *to;
    bool normal, cancelled, handedOut;
    QStringList expected;  // 접수번호|USE_YN|불출일자|발권종류 명
  };
  // The first case has equal bounds and still finds 00002 and 00003, so both ends of the range are
  // inclusive. With neither state box checked the list is empty, even over the whole of December.
  const Case cases[] = {
      {"20261212", "20261212", true, true, true, {"00002|Y|20261212|시즌권", "00003|C|20261212|시즌권"}},
      {"20261201", "20261213", true, false, true, {"00001|Y|20261210|시즌권", "00002|Y|20261212|시즌권"}},
      {"20261201", "20261213", false, true, true, {"00003|C|20261212|시즌권"}},
      // Waiting tickets whatever the range.
      {"20261201", "20261201", true, true, false, {"00004|Y||주중시즌권", "00005|C||주중시즌권"}},
      {"20261201", "20261201", true, false, false, {"00004|Y||주중시즌권"}},
      {"20261201", "20261231", false, false, true, {}},
      {"20261201", "20261231", false, false, false, {}},
  };
  for (const Case& c : cases) {
    // Cancel comes before the inputs are set, so each case starts from the reset screen and
    // nothing it resets can undo the new values.
    screen->bbtCancel->click();
    screen->medBloodDateFrom->setText(c.from);
    screen->medBloodDateTo->setText(c.to);
    screen->chkUseY->setChecked(c.normal);
    screen->chkUseC->setChecked(c.cancelled);
    (c.handedOut ? screen->rbBlood : screen->rbNoBlood)->setChecked(true);
    screen->bbtSearch->click();
    const auto shown = rows(screen->rgrGrid, {0, 1, 7, 13});
    EXPECT_EQ(shown, c.expected) << c.from << c.to << c.normal << c.cancelled << c.handedOut;
    // The footer of the last column holds the row count, "0" for an empty list.
    EXPECT_EQ(screen->rgrGrid->footerText(13), QString::number(c.expected.size()));
    EXPECT_EQ(screen->Message(), c.expected.isEmpty() ? "조회할 내용이 없습니다." : "");
  }
  // Every cell of a row; the amount with thousands separators.
  screen->bbtCancel->click();
  // Narrowed to the one day on which only 00001 was handed out, so the row's cells can be compared
  // whole.
  screen->medBloodDateFrom->setText("20261210");
  screen->medBloodDateTo->setText("20261210");
  screen->chkUseY->setChecked(true);
  screen->rbBlood->setChecked(true);
  screen->bbtSearch->click();
  ASSERT_EQ(screen->rgrGrid->rowCount(), 1);
  QStringList cells;
  for (int c = 0; c < 14; ++c) cells << screen->rgrGrid->displayText(0, c);
  EXPECT_EQ(cells.join('|').toStdString(),
            "00001|Y|홀더00001|6126000001|100,001|20261101|20261110|20261210|10|정회원|10|시즌권|10|시즌권");

  checkExport(screen->bbtExcel, "KGS200");
}

// ---------------------------------------------------------------- KGS201

using Waiting = StatusList<TfrmKGS201>;

// Five of the ten tickets are counted, and 00012 appears under two states, which makes the
// expected total 6. The other five would each show up as an extra count if its exclusion broke.
TEST_P(Waiting, CountsEachWaitingStateAndListsTheTicketsOfTheCurrentRow) {
  add({"00011", "Y", "11", "10", "10", false});                  // on site, no photo: nowhere
  add({"00012", "Y", "01", "34", "10", true});                   // delivery with photo: twice
  add({"00013", "Y", "01", "61", "10", false});                  // group 9, "일반"
  add({"00014", "Y", "21", "05", "20", false});                  // "0" gives group 1 "일반"
  add({"00015", "Y", "11", "10", "90", true});                   // "마스터": never counted
  add({"00016", "Y", "11", "10", "99", true});                   // no issue-kind name: "(미등록)"
  add({"00017", "Y", "11", "10", "10", true, "20261201"});       // handed out
  add({"00018", "C", "21", "10", "20", false});                  // not current
  add({"00019", "Y", "11", "30", "10", true, nullptr, "2026", "W00019"});  // "3": group 1 "회원"
  add({"00020", "Y", "21", "10", "20", false, nullptr, "2025"});           // another season
  fx.exec("INSERT INTO KG015MS (FRESERVENO, FCASH) VALUES ('W00019', 'Card')");
  open("KGS201");
  EXPECT_EQ(screen->medYear->Text(), "2026");
  screen->bbtSearch->click();

  // Column 4 is the group code: member kinds "10", "34", "30" and "05" all come out as 1, "61" as
  // 9. Column 5 is the issue kind.
  EXPECT_EQ(rows(screen->rgrGrid, {0, 1, 2, 3, 4, 5}),
            (QStringList{"취소대기|일반|주중시즌권|1|1|20", "정상|회원|시즌권|2|1|10", "정상|회원|(미등록)|1|1|99",
                         "사진미접수|회원|시즌권|1|1|10", "사진미접수|일반|시즌권|1|9|10"}));
  // These columns are hidden from the user, yet their cells can still be read, as the check above
  // does.
  for (int c = 4; c < 8; ++c) EXPECT_FALSE(screen->rgrGrid->column(c).isVisible()) << c;
  // 수량 adds up to the tickets behind all rows.
  EXPECT_EQ(screen->rgrGrid->footerText(3), "6");

  // The first row's tickets at once; each row change refills the list.
  EXPECT_EQ(rows(screen->rgrTicket, {0, 2}), (QStringList{"취소대기|6126000014"}));
  screen->rgrGrid->setCurrentCell(1, 0);
  // 00019 has a blank member kind because "30" has no name row, and shows "Card" through its
  // reservation number W00019. 00012 has no reservation, so that cell is blank. The footer is
  // 100012 + 100019 = 200031.
  EXPECT_EQ(rows(screen->rgrTicket, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}).join('\n').toStdString(),
            "정상|2026|6126000012|홀더00012|9001012|010-0000-0012|임직원|시즌권|시즌권||100012\n"
            "정상|2026|6126000019|홀더00019|9001019|010-0000-0019||시즌권|시즌권|Card|100019");
  EXPECT_EQ(screen->rgrTicket->footerText(10), "200,031");
  screen->rgrGrid->setCurrentCell(2, 0);  // the issue kind without its name row has its tickets
  EXPECT_EQ(rows(screen->rgrTicket, {0, 2}), (QStringList{"정상|6126000016"}));
  // Ticket 00012 is also in 사진미접수, but under 회원, so this 일반 row must list 00013 alone.
  screen->rgrGrid->setCurrentCell(4, 0);
  EXPECT_EQ(rows(screen->rgrTicket, {0, 2}), (QStringList{"사진미접수|6126000013"}));

  checkExport(screen->bbtExcel, "KGS201");

  // Cancel empties both lists.
  screen->bbtCancel->click();
  EXPECT_EQ(screen->rgrGrid->rowCount(), 0);
  EXPECT_EQ(screen->rgrTicket->rowCount(), 0);
}

// Group code "1" holds both "회원" and "일반": the list behind each status row holds exactly
// the tickets its 수량 counts, its amount footer their sum.
TEST_P(Waiting, TicketListHoldsExactlyTheRowsItsStatusRowCounts) {
  add({"00021", "Y", "21", "10", "10", false});  // "1": group 1 "회원"
  add({"00022", "Y", "21", "05", "10", false});  // "0": group 1 "일반"
  add({"00023", "Y", "21", "05", "10", false});
  open("KGS201");
  screen->bbtSearch->click();
  // Sorted because the order of the two rows is not part of what this test checks.
  QStringList counts = rows(screen->rgrGrid, {0, 1, 3, 4});
  counts.sort();
  EXPECT_EQ(counts, (QStringList{"취소대기|일반|2|1", "취소대기|회원|1|1"}));
  // Keyed by group name, since both rows carry code 1 and the code could not tell them apart. The
  // 일반 amount is 100022 + 100023 = 200045.
  const std::map<QString, std::pair<QStringList, QString>> behind{
      {"회원", {{"6126000021"}, "100,021"}}, {"일반", {{"6126000022", "6126000023"}, "200,045"}}};
  for (int row = 0; row < screen->rgrGrid->rowCount(); ++row) {
    screen->rgrGrid->setCurrentCell(row, 0);
    const auto it = behind.find(screen->rgrGrid->cell(row, 1));
    // Stops the test on an unexpected group name, before the iterator is dereferenced below.
    ASSERT_NE(it, behind.end()) << row;
    EXPECT_EQ(rows(screen->rgrTicket, {2}), it->second.first) << row;
    EXPECT_EQ(QString::number(screen->rgrTicket->rowCount()), screen->rgrGrid->cell(row, 3)) << row;
    EXPECT_EQ(screen->rgrTicket->footerText(10), it->second.second) << row;
  }
}

// Runs every HandOut test once per backend, with the backend's name as the suffix of the test
// name.
INSTANTIATE_TEST_SUITE_P(Backends, HandOut, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
INSTANTIATE_TEST_SUITE_P(Backends, Waiting, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
