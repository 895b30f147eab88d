// The reception lists of the accounting office driven as a clerk drives them, on one small
// ledger: payments of every method and channel, a replaced reception with its copy, a deleted
// one, a reception without name or ticket number, one with a photo, one of the last season,
// and a transfer recorded in the change history; both backends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPlainTextEdit>

#include "platform/core/appclock.h"
#include "seasonticket/desk/currentledger/receptionstatus.h"
#include "shell/screenfactory.h"
#include "tests/seasonticket/common/paidcancellation.h"
#include "tests/seasonticket/common/seasonfixture.h"
#include "tests/seasonticket/desk/listrows.h"

// The screens of the folder under test (screens.cpp of each test folder).
void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

using zelu::test::JpegBytes;

class ReceptionLists : public ::testing::TestWithParam<TestBackend> {
 protected:
  ReceptionLists() : fx(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));  // season 2026
    ZELU_REQUIRE_DB(fx.testDb());
    RegisterScreensUnderTest();
    for (const char* sql : {
             "INSERT INTO ZA010MS (EMP_NO, EMP_NAME) VALUES ('E01', '김입력'), ('E02', '이수정')",
             "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('K0043', '10', '정회원'), ('K0061', '20', '양도')",
             // SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, name, ticket, channel, sale amount
             "INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, SEASON_TICKET_NO, "
             "INTERNET_YN, SEASON_SALE_AMT, SEASON_TICKET_AMT, ORG_ACCEPT_NO, MEM_GUBUN, DAESO_GUBUN, EQUIPMENT, "
             "I_EMP_NO, U_EMP_NO, AFRESERVENO, ID_NO, ADDRESS1, ADDRESS2) VALUES "
             "('2026', '00001', 'Y', '20261201', '홍길동', 'T000000001', 'N', 300000, 300000, NULL, '10', '1', '1', "
             "'E01', 'E02', 'W00001', FN_ZA010MS_03('8001011234567'), FN_ZA010MS_10('서울시'), FN_ZA010MS_10(' 강남구')), "
             "('2026', '00002', 'C', '20261201', '김변경', 'T000000002', 'Y', 120000, 120000, '00002', NULL, '2', '2', "
             "'E01', NULL, NULL, FN_ZA010MS_03('0502024345678'), NULL, NULL), "
             "('2026', '00002', 'Y', '20261202', '김변경', 'T000000002', 'Y', 120000, 120000, '00002', NULL, '2', NULL, "
             "'E01', NULL, NULL, NULL, NULL, NULL), "
             "('2026', '00003', 'D', '20261202', '삭제됨', 'T000000003', 'N', 1, 1, NULL, NULL, NULL, NULL, "
             "NULL, NULL, NULL, NULL, NULL, NULL), "
             "('2026', '00004', 'Y', '20261203', NULL, NULL, 'N', 100000, 100000, NULL, NULL, NULL, NULL, "
             "NULL, NULL, NULL, NULL, NULL, NULL), "
             "('2026', '00005', 'L', '20261203', '박인터', 'T000000005', 'Y', 200000, 200000, NULL, NULL, NULL, NULL, "
             "NULL, NULL, NULL, NULL, NULL, NULL), "
             "('2026', '00006', 'Y', '20261203', '최사진', 'T000000006', 'N', 90000, 90000, NULL, NULL, NULL, NULL, "
             "NULL, NULL, NULL, NULL, NULL, NULL), "
             "('2025', '00007', 'Y', '20261203', '작년권', 'T000000007', 'N', 50000, 50000, NULL, NULL, NULL, NULL, "
             "NULL, NULL, NULL, NULL, NULL, NULL)",
             "INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, IPGUM_AMT, CHANGE_FEE, INTERNET_YN) "
             "VALUES ('2026', '00001', 'Y', '110', 1, 100000, 0, 'N'), ('2026', '00001', 'Y', '110', 2, 50000, 0, 'Y'), "
             "('2026', '00001', 'Y', '115', 3, 30000, 0, 'N'), ('2026', '00001', 'Y', '115', 4, 20000, 0, 'Y'), "
             "('2026', '00001', 'Y', '120', 5, 100000, 0, 'N'), ('2025', '00001', 'Y', '110', 1, 999, 0, 'N'), "
             "('2026', '00002', 'C', '120', 1, 120000, 0, 'Y'), ('2026', '00002', 'Y', '110', 2, 5000, 40000, 'N'), "
             "('2026', '00007', 'Y', '110', 1, 7000, 0, 'N'), ('2025', '00007', 'Y', '110', 1, 50000, 0, 'N')",
             "INSERT INTO KG015MS (FRESERVENO, APPROVAL_NO) VALUES ('W00001', '30012345')",
             // The transfer of ticket T000000002: the holder before and after, one change.
             "INSERT INTO KG290MS (SEASON_YEAR, ORG_ACCEPT_NO, CHANGE_SEQ, NEW_OLD_CHECK, CHANGE_DATE, CHANGE_CODE, "
             "CHANGE_FEE, APPLICANT_NAME, SEASON_TICKET_AMT, SEASON_TICKET_NO, I_EMP_NO, ID_NO) VALUES "
             "('2026', '00002', 1, 'O', '20261202', '20', 0, '이전주', 120000, 'T000000002', 'E01', FN_ZA010MS_03('7001011234567')), "
             "('2026', '00002', 1, 'N', '20261202', '20', 40000, '김변경', 0, 'T000000002', 'E01', NULL)",
         })
      fx.exec(QString::fromUtf8(sql));
    fx.exec(QStringLiteral("UPDATE KG220MS SET PICTURE = :P WHERE ACCEPT_NO = '00006'"), {{"P", JpegBytes()}});
  }

  TReceptionList* open(const char* program) {
    screen.reset(static_cast<TReceptionList*>(ScreenFactory::createProgram(program)));
    screen->resize(1024, 768);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    return screen.get();
  }
  void search(const QString& from, const QString& to, const QString& year = {}) {
    fx.messages.clear();
    screen->medAcceptDateFrom->setText(from);
    screen->medAcceptDateTo->setText(to);
    if (screen->medYear) screen->medYear->setText(year);
    screen->bbtSearch->click();
  }
  QStringList rows(const QStringList& fields) const { return zelu::test::ListRows(screen->cdsQuery, fields); }
  QString box(const char* name) const {
    QWidget* w = screen->DetailBox(QString::fromLatin1(name));
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* masked = qobject_cast<TwMaskEdit*>(w)) return masked->Text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) return memo->toPlainText();
    return QStringLiteral("<no box>");
  }

  zelu::test::SeasonDataModule fx;
  std::unique_ptr<TReceptionList> screen;
};

const QStringList kSums{"ACCEPT_NO",        "USE_YN",         "IPGUM_AMT", "IPGUM_AMT_CASH", "IPGUM_AMT_BANK",
                        "IPGUM_AMT_BANK1",  "IPGUM_AMT_NOBANK", "IPGUM_AMT_CARD", "CHANGE_FEE"};

// Every reception of the range but the deleted one, with the current season's payments of its
// own state split by method and channel; no payment rows give empty sums, not zero.
TEST_P(ReceptionLists, StatusSumsPaymentsByMethodAndChannel) {
  open("KGI040");
  search("20261201", "20261203");
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
  EXPECT_EQ(rows(kSums).join('\n').toStdString(),
            QStringList({"00001|Y|300000|100000|50000|30000|20000|100000|0",
                         "00002|C|120000|||||120000|0",  // the replaced copy sums its own "C" rows
                         "00002|Y|5000|5000|||||40000",
                         "00004|Y|||||||",               // no name, no ticket number, no payment
                         "00005|L|||||||", "00006|Y|||||||",
                         "00007|Y|50000|50000|||||0"})  // last season's reception, its own season's sums
                .join('\n')
                .toStdString());
  EXPECT_EQ(screen->rgrGrid->footerText(0), "7");

  // The current row in the detail panel: plain personal values, codes, the editor's name.
  screen->cdsQuery.setRecNo(0);
  EXPECT_EQ(box("medIDNo"), "8001011234567");
  EXPECT_EQ(box("wlbSex"), "남자");
  EXPECT_EQ(box("wlbDaesoGubun"), "대인");
  EXPECT_EQ(box("wlbAddress1"), "서울시");
  EXPECT_EQ(screen->cdsQuery.text(0, "ADDRESS3"), "서울시 강남구");
  EXPECT_EQ(box("wlbIEmpNo"), "E02");
  EXPECT_EQ(box("wlbEmpNoName"), "이수정");
  EXPECT_EQ(box("wlbInternet_YN"), "현장");
  EXPECT_EQ(box("wlbPicture_YN"), "N");
  EXPECT_EQ(box("wneSeasonTicketAmt"), "300000");
  EXPECT_EQ(screen->cdsQuery.text(0, "MEM_GUBUN_NAME"), "정회원");
  EXPECT_TRUE(screen->imgPhoto->isHidden());
  // A reception of 2005 ("4" in the seventh digit) reads as a woman.
  EXPECT_EQ(screen->cdsQuery.text(1, "SEX_GUBUN"), "여자");
  screen->cdsQuery.setRecNo(5);  // 00006 has its photo
  EXPECT_EQ(box("wlbPicture_YN"), "Y");
  EXPECT_FALSE(screen->imgPhoto->isHidden());

  // "사용유무(Y)" keeps the loaded rows in use, the count under them; a new search shows them
  // all again.
  screen->rb_USE_YN_Y->click();
  EXPECT_EQ(screen->cdsQuery.rowCount(), 5);
  EXPECT_EQ(screen->rgrGrid->footerText(0), "5");
  screen->rb_ALL->click();
  EXPECT_EQ(screen->rgrGrid->footerText(0), "7");
  screen->rb_USE_YN_Y->click();
  search("20261201", "20261203");
  EXPECT_TRUE(screen->rb_ALL->isChecked());
  EXPECT_EQ(screen->cdsQuery.rowCount(), 7);
  EXPECT_EQ(screen->rgrGrid->footerText(0), "7");
}

// Reception numbers restart every season: a reception's sums are its own season's payments of
// its number (last season's 00007 paid 50,000, this season's 00007 payment of 7,000 belongs to
// no reception listed); the season list sums the typed season only, so a reception of another
// season shows none.
TEST_P(ReceptionLists, EachReceptionSumsItsOwnSeason) {
  struct Case {
    const char* program;
    const char* year;
    const char* first;  // 2026's 00001
    const char* last;   // 2025's 00007
  };
  const Case cases[] = {
      {"KGI040", "", "00001|300000", "00007|50000"},
      {"KGI042", "", "00001|300000", "00007|50000"},
      {"KGI043", "2026", "00001|300000", "00007|"},
      {"KGI043", "2025", "00001|", "00007|50000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.year);
    open(c.program);
    search("20261201", "20261203", c.year);
    const QStringList got = rows({"ACCEPT_NO", "IPGUM_AMT"});
    ASSERT_FALSE(got.isEmpty());
    EXPECT_EQ(got.first(), c.first);
    EXPECT_EQ(got.last(), c.last);
  }
}

TEST_P(ReceptionLists, FiltersNarrowTheSearchAndEmptyBoxesListEveryReception) {
  open("KGI040");
  struct Case {
    const char* name;
    const char* ticket;
    const char* member;
    QStringList accepts;
  };
  const Case cases[] = {
      {"길", "", "", {"00001"}},
      {"", "T000", "", {"00001", "00002", "00002", "00005", "00006", "00007"}},  // no ticket: not matched
      {"", "", "", {"00001", "00002", "00002", "00004", "00005", "00006", "00007"}},
      {"'", "", "", {}},  // a quote is searched as text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen->edtApplicantName->setText(QString::fromUtf8(c.name));
    screen->edtSeasonTicketNo->setText(c.ticket);
    screen->edtMemberNo->setText(c.member);
    search("20261201", "20261203");
    EXPECT_EQ(rows({"ACCEPT_NO"}), c.accepts);
  }
  // Nothing found: the notice, the boxes and the end date cleared.
  EXPECT_EQ(fx.messages.lastText(), "조회할 내용이 없습니다.");
  EXPECT_TRUE(screen->edtApplicantName->text().isEmpty());
  EXPECT_TRUE(screen->medAcceptDateTo->Text().isEmpty());
  EXPECT_EQ(screen->medAcceptDateFrom->Text(), "20261201");
}

TEST_P(ReceptionLists, WrongDatesAndAnEmptySeasonAreRefused) {
  struct Case {
    const char* program;
    const char* from;
    const char* to;
    const char* year;
    const char* message;
  };
  const Case cases[] = {
      {"KGI040", "20261301", "20261203", "", "* 접수일자을(를) 정확히 입력하십시오."},
      {"KGI042", "20261203", "20261201", "", "접수일자 범위를을(를) 정확히 입력하십시오."},
      {"KGI043", "20261201", "20261203", "", "시즌년도를을(를) 정확히 입력하십시오."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    open(c.program);
    search(c.from, c.to, c.year);
    EXPECT_EQ(fx.messages.lastText(), c.message);
    EXPECT_EQ(screen->cdsQuery.rowCount(), 0);
  }
}

// The season list sums over the typed season and filters the loaded rows five ways.
TEST_P(ReceptionLists, SeasonListSumsTheTypedSeasonAndFiltersFiveWays) {
  open("KGI043");
  search("20261201", "20261203", "2025");
  EXPECT_EQ(rows({"ACCEPT_NO", "IPGUM_AMT"}).first(), "00001|");  // 2025's 00001 is another reception
  search("20261201", "20261203", "2026");
  EXPECT_EQ(rows({"ACCEPT_NO", "APPROVAL_NO", "EQUIPMENT"}).first(), "00001|30012345|스키");
  EXPECT_EQ(screen->rgrGrid->displayText(0, 32), "300,000");  // "#,###"
  const QList<QStringList> expected{
      {"00001", "00002", "00002", "00004", "00005", "00006", "00007"},
      {"00001", "00004", "00006", "00007"},
      {"00001", "00002", "00004", "00006", "00007"},  // the web one of 120,000 in use
      {"00002", "00005"},
      {"00001", "00002", "00004", "00005", "00006", "00007"},
  };
  for (int choice = 0; choice < expected.size(); ++choice) {
    SCOPED_TRACE(choice);
    screen->cb_Filter->setCurrentIndex(choice);
    screen->cb_FilterChange();
    EXPECT_EQ(rows({"ACCEPT_NO"}), expected[choice]);
    EXPECT_EQ(screen->rgrGrid->footerText(0), QString::number(expected[choice].size()));  // the rows shown
  }
  search("20261201", "20261203", "2026");
  EXPECT_EQ(screen->cb_Filter->currentIndex(), 0);
  EXPECT_EQ(screen->cdsQuery.rowCount(), 7);
}

// Leaving the start date of the season list copies it to the end and sets the season.
TEST_P(ReceptionLists, SeasonListTakesTheSeasonFromTheStartDate) {
  open("KGI043");
  screen->medAcceptDateFrom->setFocus();
  screen->medAcceptDateFrom->setText("20261205");
  screen->edtApplicantName->setFocus();
  EXPECT_EQ(screen->medAcceptDateTo->Text(), "20261205");
  EXPECT_EQ(screen->medYear->Text(), "2026");
}

TEST_P(ReceptionLists, AReceptionGivenAPhotoDropsOutOfThePhotoList) {
  open("KGI042");
  search("20261201", "20261203");
  EXPECT_EQ(rows({"ACCEPT_NO"}), (QStringList{"00001", "00002", "00002", "00004", "00005", "00007"}));
  fx.exec(QStringLiteral("UPDATE KG220MS SET PICTURE = :P WHERE ACCEPT_NO = '00001'"), {{"P", JpegBytes()}});
  search("20261201", "20261203");
  EXPECT_EQ(rows({"ACCEPT_NO"}).first(), "00002");
}

// Each side of a change is paired with every reception row of its ticket, the sides in
// descending order of their mark;
// the sums count every state's payments of the reception, of its own season only: last
// season's 00002 is another reception.
TEST_P(ReceptionLists, ChangesPairEachSideWithItsReceptions) {
  fx.exec("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, IPGUM_AMT, CHANGE_FEE, INTERNET_YN) "
          "VALUES ('2025', '00002', 'Y', '110', 1, 888, 0, 'N')");
  open("KGI041");
  EXPECT_TRUE(screen->bbtExcel->isHidden());
  search("20261201", "20261203");
  QStringList got = rows({"CHANGE_SEQ", "NEW_OLD_CHECK", "APPLICANT_NAME", "USE_YN", "IPGUM_AMT", "IPGUM_AMT_CASH",
                          "IPGUM_AMT_CARD", "CHANGE_CODE_NAME", "I_EMP_NAME"});
  ASSERT_EQ(got.size(), 4) << got.join("\n").toStdString();
  EXPECT_TRUE(got[0].startsWith("1|O|이전주|") && got[1].startsWith("1|O|이전주|"));  // "O" sorts after "N"
  EXPECT_TRUE(got[2].startsWith("1|N|김변경|") && got[3].startsWith("1|N|김변경|"));
  for (const QString& row : got) EXPECT_TRUE(row.endsWith("|125000|5000|120000|양도|김입력")) << row.toStdString();
  screen->cdsQuery.setRecNo(1);
  EXPECT_EQ(box("medIDNo"), "7001011234567");  // read in plain text like the other lists
  EXPECT_EQ(box("wlbEmpNoName"), "김입력");
  EXPECT_TRUE(screen->imgPhoto->isHidden());
  search("20261203", "20261203");
  EXPECT_EQ(fx.messages.lastText(), "조회할 내용이 없습니다.");
}

// A paid cancellation of this season whose payment was taken in cash and by card (two fee
// rows): the cancelled reception and its reversal one row each, their amounts counted once.
TEST_P(ReceptionLists, APaidCancellationPaidTwiceCountsOnce) {
  ASSERT_TRUE(zelu::test::AddPaidCancellation(fx.db(), QStringLiteral("김취소"), "2026"));
  const QStringList fields{"ACCEPT_NO", "USE_YN", "SEASON_SALE_AMT", "IPGUM_AMT", "IPGUM_AMT_CASH", "IPGUM_AMT_CARD",
                           "CHANGE_FEE"};
  const QString both = "00042|C|270000|270000|270000||0, 00042|N|-270000|-270000|-270000|0|20000";
  for (const char* program : {"KGI040", "KGI043", "KGI042"}) {
    SCOPED_TRACE(program);
    open(program);
    screen->edtApplicantName->setText(QStringLiteral("김취소"));
    search("20261101", "20261231", "2026");
    EXPECT_TRUE(fx.messages.boxes().isEmpty());
    EXPECT_EQ(rows(fields).join(", ").toStdString(), both.toStdString());
    EXPECT_EQ(screen->rgrGrid->footerText(0), "2");
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, ReceptionLists, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
