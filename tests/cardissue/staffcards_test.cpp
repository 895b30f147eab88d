// The staff-ticket, staff and visitor ID, and attendance card screens driven as the office
// drives them on the demo database (its personnel rows and staff tickets; today 14 December
// 2026), printing into the spool folder.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QTest>

#include "cardissue/cardjob.h"
#include "cardissue/cardprocs.h"
#include "cardissue/kgs207.h"
#include "cardissue/kgs208.h"
#include "cardissue/kgs296.h"
#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/storedproc.h"
#include "platform/grid/gridmodel.h"
#include "shell/screenfactory.h"
#include "shell/startupscreens.h"
#include "tests/seasonticket/common/seasonfixture.h"

void RegisterCardIssueScreens();

using zelu::test::SeasonDataModule;
using zelu::test::TestBackend;

namespace {

TEST(StaffCardLines, LineOneCentringAndByteCuts) {
  EXPECT_EQ(TfrmKGS296::CardLine1("김직원", "0123"), "김직원 - 0123");              // 6 bytes
  EXPECT_EQ(TfrmKGS296::CardLine1("가나다라마바", "0001"), "가나다라 - 0001");      // 12 bytes cut to 8
  EXPECT_EQ(TfrmKGS296::CardLine1("A가나다라", "0001"), "A가나다 - 0001");          // never half a syllable
  EXPECT_EQ(cardissue::CenterText("홍길", 26), QString(11, ' ') + "홍길");          // Int((26 - 4) / 2)
  EXPECT_EQ(cardissue::CenterText("KIM", 51), QString(24, ' ') + "KIM");
  EXPECT_EQ(TfrmKGS208::CardLine1("식음료사업부문", "2"), "식음료사 - 2");
  EXPECT_EQ(TfrmKGS208::CardLine1("F&B사업부", "12"), "F&B사업 - 12");              // 7 bytes: the next syllable would split
  EXPECT_EQ(TfrmKGS208::CardLine1("렌탈", "10"), "렌탈 - 10");
}

TEST(StaffCardChoices, ChipClassAndBackgroundPerKind) {
  const struct {
    const char* kind;
    const char* chipClass;
    const char* background;
  } kinds[] = {{"10", "0190", "사원증"}, {"16", "0150", "사원증"}, {"17", "0150", "입출입마스터"},
               {"13", "0150", "방문증2"}, {"81", "0150", "하랑인력"}};
  for (const auto& k : kinds) {
    EXPECT_EQ(TfrmKGS207::ChipClass(k.kind), k.chipClass) << k.kind;
    EXPECT_EQ(TfrmKGS207::Background(k.kind), QString::fromUtf8(k.background)) << k.kind;
  }
  // The staff ticket: the print kind's picture, "_회" for a member ticket, 통합권 without a name.
  EXPECT_EQ(TfrmKGS296::BackgroundName("시즌권", "1"), "시즌권_회");
  EXPECT_EQ(TfrmKGS296::BackgroundName("시즌권", "0"), "시즌권");
  EXPECT_EQ(TfrmKGS296::BackgroundName("", "1"), "통합권");
}

template <class Screen>
class StaffCardScreen : public ::testing::TestWithParam<TestBackend> {
 protected:
  StaffCardScreen() : fx(GetParam(), true) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    RegisterCardIssueScreens();
    // The registry starts empty: the cards counted are the ones these prints record. The
    // staff-ticket screen's own demo tickets (numbers from 00010) are set aside: the lists here
    // hold the card demo's four.
    fx.exec("DELETE FROM BB020MS");
    fx.exec("DELETE FROM KG320MS WHERE ACCEPT_NO >= '00010'");
    startup.CreateAll({"TfrmKGS296", "TfrmKGS207", "TfrmKGS208"});
    QDir().mkpath(AppPath + "data/젤루");
    QDir().mkpath(AppPath + "data/젤루인사시즌권");
    spool = AppPath + "data/cardspool/";
  }
  void TearDown() override {
    tester.reset();
    screen.reset();
    TfrmKGS296::Printer.reset();
    TfrmKGS207::Printer.reset();
    TfrmKGS208::Printer.reset();
    RegisterCardProcedures();
  }
  void open(const QString& programId) {
    screen.reset(static_cast<Screen*>(ScreenFactory::createProgram(programId)));
    ASSERT_NE(screen, nullptr);
    screen->resize(1020, 678);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    tester = std::make_unique<QAbstractItemModelTester>(screen->BRGrid_R->gridModel(),
                                                        QAbstractItemModelTester::FailureReportingMode::Warning);
  }
  QPoint at(int row) const {
    return screen->BRGrid_R->view()->visualRect(screen->BRGrid_R->gridModel()->index(row, 3)).center();
  }
  void click(int row) { QTest::mouseClick(screen->BRGrid_R->view()->viewport(), Qt::LeftButton, {}, at(row)); }
  void check(int row) {
    click(row);
    QTest::mouseDClick(screen->BRGrid_R->view()->viewport(), Qt::LeftButton, {}, at(row));
  }
  QStringList column(int col) const {
    QStringList out;
    for (int r = 0; r < screen->BRGrid_R->rowCount(); ++r) out << screen->BRGrid_R->cell(r, col);
    return out;
  }
  QStringList jobs() const { return QDir(spool).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name); }
  QString rfOfJob(int i) const { return jobs().value(i).right(10); }
  QString job(int i) const { return readFile(spool + jobs().value(i) + "/job.txt"); }
  void faults(const QString& text) {
    QDir().mkpath(spool);
    QFile f(spool + "FAULTS.TXT");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
  }
  static QString readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("<missing>");
  }
  QString registry(const QString& holder) {
    return fx.scalar("SELECT RF_NUMBER || '|' || ISSUE_DATE || '|' || USE_YN FROM BB020MS WHERE MEMBER_NO = :M ORDER BY SEQ_NO",
                     {{"M", holder}});
  }
  QString cards() { return fx.scalar("SELECT COUNT(*) FROM BB020MS"); }
  // ZELU_SCREENSHOT_DIR keeps the screen and the card faces printed.
  void keepScreenshot(const QString& name) {
    const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    screen->grab().save(dir + "/" + name);
    for (int i = 0; i < jobs().size(); ++i)
      QFile::copy(spool + jobs()[i] + "/card.png", dir + "/" + name.section('_', 0, 0) + QString("_card%1.png").arg(i));
  }

  SeasonDataModule fx;
  StartupScreens startup;
  std::unique_ptr<Screen> screen;
  std::unique_ptr<QAbstractItemModelTester> tester;
  QString spool;
};

// ---- staff tickets

using StaffTickets = StaffCardScreen<TfrmKGS296>;
class StaffTicketsSqlite : public StaffTickets {};
using C296 = TfrmKGS296;

TEST_P(StaffTickets, CheckedTicketsArePrintedAndRecorded) {
  open("KGS296");
  const QString owner = QString::number(static_cast<qint64>(StartupScreens::Instance("frmKGS296")->winId()));
  EXPECT_EQ(screen->Memo1->toPlainText(), owner);
  EXPECT_EQ(readFile(AppPath + "RF_PRINTER.TXT").trimmed(), "COM5");
  EXPECT_TRUE(readFile(spool + "index.csv").contains("SetLayout,COM5,\"60,170,375,520,60,730,돋음,55,60,830,돋음,30,60,930,돋음,30\""));

  screen->bbtSearch->click();
  EXPECT_EQ(column(C296::colName), (QStringList{"김직원", "박가족"}));
  EXPECT_EQ(column(C296::colFrom), (QStringList{"20161202", "20161202"}));
  EXPECT_EQ(column(C296::colClub), (QStringList{"총무팀", "리프트운영팀"}));
  EXPECT_TRUE(screen->LINE1_E->text().isEmpty());  // a search prepares no card
  screen->ChkBox->setChecked(true);
  screen->bbtSearch->click();
  EXPECT_EQ(column(C296::colName), QStringList{"최패밀리"});
  screen->ChkBox->setChecked(false);
  screen->bbtSearch->click();

  click(1);
  EXPECT_EQ(screen->LINE1_E->text(), "박가족 - 0002");
  EXPECT_EQ(screen->LINE2_E->text(), QString(12, ' ') + "리프트운영팀");
  EXPECT_EQ(screen->Card().chipData, "161202000099123100000050");  // not a member, a child
  EXPECT_TRUE(screen->Card().background.endsWith("젤루인사시즌권/시즌권.PNG"));
  check(0);
  check(1);
  EXPECT_EQ(column(C296::colCheck), (QStringList{"Y", "Y"}));
  fx.messages.clear();
  screen->Check_PR_BN->click();
  EXPECT_TRUE(fx.messages.boxes().isEmpty()) << fx.messages.lastText().toStdString();
  ASSERT_EQ(jobs().size(), 2);
  EXPECT_EQ(registry("6016000001"), rfOfJob(0) + "|20261214|Y");
  EXPECT_EQ(registry("6116000002"), rfOfJob(1) + "|20261214|Y");
  EXPECT_EQ(fx.scalar("SELECT RF_NUMBER || '|' || PRINT_DATE FROM KG320MS WHERE SEASON_TICKET_NO = '6016000001'"),
            rfOfJob(0) + "|20261214");
  EXPECT_EQ(column(C296::colCheck), (QStringList{"N", "N"}));
  EXPECT_EQ(column(C296::colRfNumber), (QStringList{rfOfJob(0), rfOfJob(1)}));
  EXPECT_EQ(column(C296::colIssueCount), (QStringList{"1", "1"}));
  EXPECT_TRUE(job(0).contains("arg1=" + AppPath + "data/젤루인사시즌권/시즌권_회.PNG\n")) << job(0).toStdString();
  EXPECT_TRUE(job(0).contains("arg2=" + AppPath + "data/젤루인사시즌권/MEM_PIC.jpg\n"));
  EXPECT_EQ(readFile(spool + jobs()[0] + "/chip.txt").section('\n', 0, 0), "161202000099123100001150");
  EXPECT_TRUE(screen->Memo1->toPlainText().endsWith(rfOfJob(1) + " 6116000002"));
  keepScreenshot("kgs296_1024x768.png");
}

TEST_P(StaffTicketsSqlite, RefusalGoesOnAndAThrowLeavesTheControlsDisabled) {
  open("KGS296");
  screen->bbtSearch->click();
  check(0);
  check(1);
  faults("PASS\nREFUSE 0,카드 걸림\n");
  fx.messages.clear();
  screen->Check_PR_BN->click();
  ASSERT_EQ(fx.messages.boxes().size(), 1);
  EXPECT_EQ(fx.messages.lastText(), "카드 걸림");
  EXPECT_EQ(jobs().size(), 1);
  EXPECT_EQ(column(C296::colCheck), (QStringList{"N", "Y"}));
  EXPECT_TRUE(screen->bbtSearch->isEnabled() && screen->BRGrid_R->isEnabled());
  EXPECT_EQ(screen->BRGrid_R->currentRow(), 1);

  // 낱장출력 prints the card last prepared; ReSet puts COM9 back whatever is chosen.
  screen->RFCARD_PR_BN->click();
  EXPECT_EQ(fx.messages.lastText(), "출력이 완료 되었습니다.");
  EXPECT_EQ(registry("6116000002"), rfOfJob(1) + "|20261214|Y");
  screen->PRNComboBOX->setCurrentIndex(2);
  screen->Button2->click();
  EXPECT_EQ(readFile(AppPath + "RF_PRINTER.TXT").trimmed(), "COM9");
  EXPECT_EQ(screen->PRNComboBOX->currentText(), "COM9");

  // 출력: the rows without an RF number after a new search; a throw ends it disabled.
  fx.exec("UPDATE KG320MS SET RF_NUMBER = NULL");
  faults("THROW 프린터 연결이 끊어졌습니다.\n");
  fx.messages.clear();
  screen->BRGrid_R->view()->setFocus();
  QTest::keyClick(screen->BRGrid_R->view(), Qt::Key_F11);
  EXPECT_EQ(fx.messages.lastText(), "프린터 연결이 끊어졌습니다.");
  EXPECT_FALSE(screen->bbtSearch->isEnabled());
  EXPECT_FALSE(screen->Check_PR_BN->isEnabled());
  EXPECT_EQ(jobs().size(), 2);

  // No photo: reported by the print actions, not by the click.
  fx.exec("UPDATE KG320MS SET PICTURE = NULL WHERE SEASON_TICKET_NO = '6016000001'");
  open("KGS296");
  screen->bbtSearch->click();
  fx.messages.clear();
  click(0);
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
  screen->RFCARD_PR_BN->click();
  EXPECT_EQ(fx.messages.lastText(), "사진 화일이 없습니다.");
}

// ---- staff and visitor ID cards

using IdCards = StaffCardScreen<TfrmKGS207>;
class IdCardsSqlite : public IdCards {};
using C207 = TfrmKGS207;

TEST_P(IdCards, EveryRecordingActionRecordsTheNumberWithDoubleZero) {
  open("KGS207");
  screen->bbtSearch->click();  // 10. 직원
  EXPECT_EQ(column(C207::colName), (QStringList{"김 민 수", "남궁민지", "이 수 진"}));
  EXPECT_EQ(column(C207::colDept), (QStringList{"총무팀", "리프트운영팀", "리프트운영팀"}));
  EXPECT_EQ(column(C207::colPos), (QStringList{"대리", "사원", "과장"}));
  click(1);
  EXPECT_EQ(screen->LINE1_E->text(), QString(9, ' ') + "남궁민지");
  EXPECT_EQ(screen->Card().chipData, "121201000070123100000190");
  EXPECT_TRUE(screen->Card().background.endsWith("/사원증.PNG"));

  screen->RFCARD_PR_BN->click();  // 낱장출력
  ASSERT_EQ(jobs().size(), 1);
  EXPECT_EQ(registry("2012000200"), rfOfJob(0) + "|20261214|Y");
  check(0);
  screen->Check_PR_BN->click();  // 선택출력
  EXPECT_EQ(fx.messages.lastText(), "출력이 완료 되었습니다.");
  EXPECT_EQ(registry("2012000100"), rfOfJob(1) + "|20261214|Y");
  EXPECT_EQ(screen->BRGrid_R->cell(0, C207::colIssueCount), "1");
  EXPECT_TRUE(screen->Memo1->toPlainText().endsWith(rfOfJob(1) + " 2012000100"));

  // Barcode cards: an existing card records nothing; a new card records through PR_KGS207_01.
  click(0);
  screen->bbtBarcodePrt->click();
  EXPECT_EQ(jobs().size(), 3);
  EXPECT_EQ(cards(), "2");
  screen->RadioButton2->setChecked(true);
  screen->chkBuseaPrt->setChecked(true);
  screen->bbtBarcodePrt->click();
  ASSERT_EQ(jobs().size(), 4);
  EXPECT_TRUE(job(3).contains("arg3=" + screen->LINE1_E->text() + " - 총무팀\n")) << job(3).toStdString();
  EXPECT_EQ(fx.scalar("SELECT REMARKS FROM BB020MS WHERE RF_NUMBER = :R", {{"R", rfOfJob(3)}}), "김 민 수");

  // Work-use barcode cards for the checked rows; the staffing-firm button records nothing.
  check(2);
  screen->bbt_RFCardBarcode->click();
  ASSERT_EQ(jobs().size(), 5);
  EXPECT_EQ(registry("2012000300"), rfOfJob(4) + "|20261214|Y");
  EXPECT_EQ(readFile(spool + jobs()[4] + "/chip.txt").section('\n', 0, 0), "121201000070123100000190");
  screen->bbt_haRang->click();
  EXPECT_EQ(jobs().size(), 6);
  EXPECT_TRUE(job(5).contains("PrintImageCard")) << job(5).toStdString();
  EXPECT_EQ(cards(), "4");

  // 출력: the rows without an RF number; the progress text divides by rows - 1.
  screen->edtGUBUN->setText("20120002");
  fx.exec("DELETE FROM BB020MS WHERE MEMBER_NO LIKE '20120002%'");
  fx.messages.clear();
  screen->bbtPrint->click();
  EXPECT_EQ(fx.messages.lastText(), "출력이 완료 되었습니다.");
  EXPECT_EQ(screen->Label5->text(), "0 / 0 ( 100% )");
  EXPECT_FALSE(screen->Label5->isVisible());
  EXPECT_EQ(registry("2012000200"), rfOfJob(6) + "|20261214|Y");
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM BB020MS WHERE LENGTH(MEMBER_NO) <> 10 OR MEMBER_NO NOT LIKE '%00'"), "0");
  keepScreenshot("kgs207_1024x768.png");
}

// "17. 용역업체": Enter finds a contractor only while the contract runs, as the list has them.
TEST_P(IdCards, EnterFindsAContractorOnlyWhileTheContractRuns) {
  fx.exec("INSERT INTO QI120MS (MPCM_NO, MPCM_K_NAME, MPCM_FIRST_NAME, MPCM_AFF_DEPT_CODE, MPCM_REM, MPCM_BGN_DATE, "
          "MPCM_END_DATE) VALUES ('17000012', '끝난이', 'F', '0010', '용역', '20240101', '20261213'), "
          "('17000013', '시작전', 'F', '0010', '용역', NULL, NULL)");
  open("KGS207");
  screen->cbbNormalAgreeYN->setCurrentIndex(2);
  screen->edtGUBUN->setFocus();
  for (const auto& [typed, number] : {std::pair{"17000001", "17000001"}, {"최용역", "17000001"}, {"17000012", ""},
                                      {"끝난이", ""}, {"17000013", ""}, {"시작전", ""}}) {
    screen->edtGUBUN->setText(typed);
    QTest::keyClick(screen->edtGUBUN, Qt::Key_Return);
    EXPECT_EQ(screen->edtGUBUN->text(), number) << typed;
  }
  screen->edtGUBUN->clear();
  screen->bbtSearch->click();
  EXPECT_EQ(column(C207::colNumber), (QStringList{"17000002", "17000001"}));
}

// A new barcode card with the department carries the name of the row it is recorded for, also
// when a key (not a click) made that row current after another row's card was prepared.
TEST_P(IdCards, BarcodeCardNamesTheCurrentRow) {
  open("KGS207");
  screen->bbtSearch->click();  // 10. 직원
  click(1);
  screen->BRGrid_R->view()->setFocus();
  QTest::keyClick(screen->BRGrid_R->view(), Qt::Key_Down);
  ASSERT_EQ(screen->BRGrid_R->cell(screen->BRGrid_R->currentRow(), C207::colName), "이 수 진");
  screen->RadioButton2->setChecked(true);
  screen->chkBuseaPrt->setChecked(true);
  screen->bbtBarcodePrt->click();
  ASSERT_EQ(jobs().size(), 1);
  EXPECT_TRUE(job(0).contains("arg3=" + QString(9, ' ') + "이 수 진 - 리프트운영팀\n")) << job(0).toStdString();
  EXPECT_EQ(fx.scalar("SELECT MEMBER_NO || '|' || REMARKS FROM BB020MS WHERE RF_NUMBER = :R", {{"R", rfOfJob(0)}}),
            "2012000300|이 수 진");
}

TEST_P(IdCardsSqlite, KindsListsAndLookups) {
  open("KGS207");
  // A contractor searched by number is listed alone, though another's contract runs on.
  screen->cbbNormalAgreeYN->setCurrentIndex(2);
  screen->edtGUBUN->setText("17000001");
  screen->bbtSearch->click();
  EXPECT_EQ(column(C207::colNumber), QStringList{"17000001"});
  screen->edtGUBUN->clear();
  screen->bbtSearch->click();
  EXPECT_EQ(column(C207::colNumber), (QStringList{"17000002", "17000001"}));  // by department
  EXPECT_EQ(column(C207::colPos), (QStringList{"총무", "총무"}));

  // Part-timers: from today to 120 days before it, as the chip says.
  screen->cbbNormalAgreeYN->setCurrentIndex(1);
  screen->bbtSearch->click();
  EXPECT_EQ(column(C207::colName), QStringList{"박 알 바"});
  EXPECT_EQ(column(C207::colDept), QStringList{"0058"});
  click(0);
  EXPECT_EQ(screen->Card().chipData, "261214000026081600000150");

  // Facility cards choose 신규카드; employees afterwards leave neither chosen.
  screen->cbbNormalAgreeYN->setCurrentIndex(3);
  screen->bbtSearch->click();
  EXPECT_TRUE(screen->RadioButton2->isChecked());
  click(0);
  EXPECT_EQ(screen->Label6->text(), "0001");
  EXPECT_TRUE(screen->Card().background.endsWith("/방문증2.PNG"));
  EXPECT_TRUE(readFile(spool + "index.csv").contains("\"145,220,381,512,250,650,명조,45,"));
  screen->cbbNormalAgreeYN->setCurrentIndex(0);
  screen->bbtSearch->click();
  EXPECT_FALSE(screen->RadioButton1->isChecked() || screen->RadioButton2->isChecked());
  const int before = jobs().size();
  screen->bbtBarcodePrt->click();
  EXPECT_EQ(jobs().size(), before);

  // Attendance holders: numbered by their management number.
  screen->cbbNormalAgreeYN->setCurrentIndex(5);
  screen->bbtSearch->click();
  EXPECT_EQ(column(C207::colNo), (QStringList{"1", "2", "10"}));

  // Enter looks a person up: by number, and by name with the English family name checked.
  screen->cbbNormalAgreeYN->setCurrentIndex(0);
  screen->edtGUBUN->setFocus();
  screen->edtGUBUN->setText("20120001");
  QTest::keyClick(screen->edtGUBUN, Qt::Key_Return);
  EXPECT_EQ(screen->wlbNAME->text(), "김민수");
  fx.messages.clear();
  screen->edtGUBUN->setText("이수진");
  QTest::keyClick(screen->edtGUBUN, Qt::Key_Return);
  EXPECT_EQ(screen->edtGUBUN->text(), "20120003");
  EXPECT_EQ(fx.messages.lastText(), "영문 성이 등록되어 있지 않습니다. 확인하시기 바랍니다");
  screen->edtGUBUN->setText("없는사람");
  QTest::keyClick(screen->edtGUBUN, Qt::Key_Return);
  EXPECT_EQ(screen->edtGUBUN->text(), "");
  EXPECT_EQ(screen->wlbNAME->text(), "");
}

// The personnel system writes the attendance holders' management number: one that is no number
// is listed last without a sequence, alike on both backends, and never fails the search.
TEST_P(IdCards, AManagementNumberThatIsNoNumberIsListedLast) {
  fx.exec("INSERT INTO QG310MS (ACCEPT_NO, LAB_NO, LAB_K_NAME, MEMBER_NO, USE_YN) VALUES ('A1', '', '문자번호', 'Q0000000A1', 'Y')");
  open("KGS207");
  screen->cbbNormalAgreeYN->setCurrentIndex(5);
  fx.messages.clear();
  screen->bbtSearch->click();
  EXPECT_TRUE(fx.messages.boxes().isEmpty()) << fx.messages.lastText().toStdString();
  EXPECT_EQ(column(C207::colNo), (QStringList{"1", "2", "10", ""}));
  EXPECT_EQ(column(C207::colName).last(), "문자번호");
}

// ---- attendance cards

using Attendance = StaffCardScreen<TfrmKGS208>;
using C208 = TfrmKGS208;

TEST_P(Attendance, PrintsWithoutAnyPhotoFile) {
  open("KGS208");
  EXPECT_FALSE(screen->bbtPrint->isVisibleTo(screen.get()));
  screen->bbtSearch->click();
  EXPECT_EQ(column(C208::colAcceptNo), (QStringList{"1", "10", "2"}));
  QFile::remove(AppPath + "data/젤루/MEM_PIC.JPG");
  fx.messages.clear();
  screen->RFCARD_PR_BN->click();  // nothing prepared yet: silent
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
  EXPECT_TRUE(jobs().isEmpty());

  click(2);
  EXPECT_EQ(screen->LINE1_E->text(), "식음료사 - 2");
  EXPECT_EQ(screen->Card().chipData, "141201000070123100000150");
  screen->RFCARD_PR_BN->click();
  EXPECT_EQ(fx.messages.lastText(), "출력이 완료 되었습니다.");
  ASSERT_EQ(jobs().size(), 1);
  EXPECT_TRUE(job(0).contains("arg2=\n")) << job(0).toStdString();  // no photo
  EXPECT_TRUE(job(0).contains("arg1=" + AppPath + "data/젤루/임시직사원증.PNG\n"));
  EXPECT_EQ(registry("Q000000002"), rfOfJob(0) + "|20261214|Y");
  EXPECT_EQ(screen->BRGrid_R->cell(2, C208::colRfNumber), rfOfJob(0));

  check(0);
  screen->Check_PR_BN->click();
  ASSERT_EQ(jobs().size(), 2);
  EXPECT_EQ(registry("Q000000001"), rfOfJob(1) + "|20261214|Y");
  EXPECT_EQ(screen->BRGrid_R->cell(0, C208::colCheck), "Y");  // stays checked
  EXPECT_TRUE(screen->Memo2->toPlainText().startsWith("1," + rfOfJob(1)));
  EXPECT_TRUE(screen->Memo1->toPlainText().endsWith(rfOfJob(1) + " " + rfOfJob(1).left(4)));
  // F11 does nothing here.
  screen->BRGrid_R->view()->setFocus();
  QTest::keyClick(screen->BRGrid_R->view(), Qt::Key_F11);
  EXPECT_EQ(jobs().size(), 2);

  // 낱장출력 after a keyboard move: row 2 ("2") clicked, Up makes row 1 ("10") current; the
  // card printed, recorded and marked is row 1's, row 2 keeps its earlier card.
  click(2);
  screen->BRGrid_R->view()->setFocus();
  QTest::keyClick(screen->BRGrid_R->view(), Qt::Key_Up);
  ASSERT_EQ(screen->BRGrid_R->currentRow(), 1);
  screen->RFCARD_PR_BN->click();
  ASSERT_EQ(jobs().size(), 3);
  EXPECT_EQ(screen->LINE1_E->text(), "렌탈샵 - 10");
  EXPECT_EQ(registry("Q000000010"), rfOfJob(2) + "|20261214|Y");
  EXPECT_EQ(screen->BRGrid_R->cell(1, C208::colRfNumber), rfOfJob(2));
  EXPECT_EQ(screen->BRGrid_R->cell(2, C208::colRfNumber), rfOfJob(0));
  keepScreenshot("kgs208_1024x768.png");
}

// A holder removed from the HR list since the search: clicking its row prepares no card, so
// 낱장출력 prints nothing rather than its face on the card of the holder clicked before.
TEST_P(Attendance, ARowGoneSinceTheSearchLeavesNoCardOfTheRowBefore) {
  open("KGS208");
  screen->bbtSearch->click();
  ASSERT_EQ(column(C208::colAcceptNo), (QStringList{"1", "10", "2"}));
  click(2);
  fx.exec("DELETE FROM QG310MS WHERE ACCEPT_NO = '10'");
  click(1);
  EXPECT_EQ(screen->LINE1_E->text(), "렌탈샵 - 10");
  fx.messages.clear();
  screen->RFCARD_PR_BN->click();
  EXPECT_TRUE(jobs().isEmpty());
  EXPECT_EQ(cards(), "0");
  EXPECT_TRUE(screen->BRGrid_R->cell(1, C208::colRfNumber).isEmpty());
}

// ---- nothing prepared, and a row changed since shown

// 낱장출력 with no current row (the screen just opened, a search that found nobody) prints
// nothing, whatever photo file another card screen left in the shared work folder.
TEST_P(IdCards, NothingPreparedPrintsNothing) {
  QFile stale(AppPath + "data/젤루/MEM_PIC.JPG");
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
  stale.write("left by another card");
  stale.close();
  open("KGS207");
  for (const char* when : {"just opened", "a search that found nobody"}) {
    SCOPED_TRACE(when);
    if (QString(when) != "just opened") {
      screen->edtGUBUN->setText("99999999");
      screen->bbtSearch->click();
      ASSERT_EQ(screen->BRGrid_R->rowCount(), 0);
    }
    fx.messages.clear();
    screen->RFCARD_PR_BN->click();
    EXPECT_TRUE(jobs().isEmpty()) << "a card was printed and encoded";
    EXPECT_EQ(cards(), "0");
    EXPECT_FALSE(fx.messages.lastText().contains("출력이 완료")) << fx.messages.lastText().toStdString();
  }
}

// The ID card registry, called by name: the "00" suffix alone names no holder.
TEST_P(IdCards, TheRegistryRefusesAHolderWithoutANumber) {
  struct Call {
    const char* holder;
    bool refused;
  };
  for (const Call& c : {Call{"00", true}, Call{" 00", true}, Call{"2012000100", false}}) {
    SCOPED_TRACE(c.holder);
    zelu::db::DbTransaction tx(fx.db());
    zelu::db::StoredProc proc(fx.db(), "PR_KGS206_01");
    proc.setParam("AMEMBER_NO", c.holder);
    proc.setParam("ARF_NUMBER", "RF00000001");
    proc.setParam("AU_EMP_NO", "TEST");
    proc.setParam("AU_IP", "127.0.0.1");
    proc.declareOutput("AERROR_MSG");
    proc.exec();
    EXPECT_EQ(proc.param("AERROR_MSG"), c.refused ? "카드 소지자 번호가 없습니다." : "");
  }
}

// Each staff card screen prints from the list read at the search; the row changes before the
// card: nothing is printed or encoded, nothing recorded, and no "출력이 완료".
TEST_P(IdCards, APersonChangedSinceShownGetsNoCard) {
  struct Case {
    const char* name;
    const char* change;
  };
  const Case cases[] = {
      {"renamed", "UPDATE QA010MS SET EMP_K_NAME = '김민호' WHERE EMP_NO = '20120001'"},
      {"a new photo", "UPDATE QA010DT SET EMP_PIC = :P WHERE EMP_NO = '20120001'"},
      {"another desk's card", "INSERT INTO BB020MS (RF_NUMBER, MEMBER_NO, SEQ_NO, ISSUE_DATE, USE_YN, REASON) "
                              "VALUES ('RFOTHER001', '2012000100', 1, '20261214', 'Y', '카드발급')"},
  };
  const auto jpegOf = [](Qt::GlobalColor color) {
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    return bytes;
  };
  for (const Case& c : cases) {
    for (const char* action : {"낱장출력", "선택출력"}) {
      SCOPED_TRACE(std::string(c.name) + " / " + action);
      fx.exec("DELETE FROM BB020MS");
      QDir(spool).removeRecursively();
      open("KGS207");
      screen->bbtSearch->click();
      ASSERT_EQ(screen->BRGrid_R->cell(0, C207::colNumber), "20120001");
      click(0);
      if (QString(action) == "선택출력") check(0);
      const QByteArray newPhoto = jpegOf(QString(action) == "낱장출력" ? Qt::red : Qt::green);
      fx.exec(c.change, QString(c.change).contains(":P") ? QVariantMap{{"P", newPhoto}} : QVariantMap{});
      const QString before = cards();
      fx.messages.clear();
      (QString(action) == "낱장출력" ? screen->RFCARD_PR_BN : screen->Check_PR_BN)->click();
      EXPECT_TRUE(jobs().isEmpty()) << "a card was printed and encoded";
      EXPECT_EQ(cards(), before);
      EXPECT_FALSE(fx.messages.lastText().contains("출력이 완료")) << fx.messages.lastText().toStdString();
      EXPECT_TRUE(fx.messages.lastText().contains("20120001")) << fx.messages.lastText().toStdString();
      EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
      fx.exec("UPDATE QA010MS SET EMP_K_NAME = '김민수' WHERE EMP_NO = '20120001'");
    }
  }
}

// A staff ticket cancelled since the search gets no card; the others of the run do.
TEST_P(StaffTickets, ATicketChangedSinceShownGetsNoCard) {
  open("KGS296");
  screen->bbtSearch->click();
  ASSERT_EQ(column(C296::colTicketNo), (QStringList{"6016000001", "6116000002"}));
  check(0);
  check(1);
  fx.exec("UPDATE KG320MS SET USE_YN = 'N' WHERE SEASON_TICKET_NO = '6016000001'");
  fx.messages.clear();
  screen->Check_PR_BN->click();
  ASSERT_EQ(jobs().size(), 1);
  EXPECT_EQ(registry("6016000001"), "");
  EXPECT_EQ(registry("6116000002"), rfOfJob(0) + "|20261214|Y");
  EXPECT_TRUE(fx.messages.lastText().contains("6016000001")) << fx.messages.lastText().toStdString();
  EXPECT_EQ(column(C296::colCheck), (QStringList{"Y", "N"}));
}

// An attendance holder given a card by another desk since the search: 낱장출력 prints nothing.
TEST_P(Attendance, AHolderGivenACardMeanwhileGetsNoSecondCard) {
  open("KGS208");
  screen->bbtSearch->click();
  click(2);
  fx.exec("INSERT INTO BB020MS (RF_NUMBER, MEMBER_NO, SEQ_NO, ISSUE_DATE, USE_YN, REASON) "
          "VALUES ('RFOTHER002', 'Q000000002', 1, '20261214', 'Y', '카드발급')");
  fx.messages.clear();
  screen->RFCARD_PR_BN->click();
  EXPECT_TRUE(jobs().isEmpty());
  EXPECT_EQ(registry("Q000000002"), "RFOTHER002|20261214|Y");
  EXPECT_FALSE(fx.messages.lastText().contains("출력이 완료")) << fx.messages.lastText().toStdString();
}

const auto kBoth = ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres);
const auto kSqlite = ::testing::Values(TestBackend::Sqlite);
const auto kName = [](const auto& info) { return zelu::test::backendName(info.param); };
INSTANTIATE_TEST_SUITE_P(Backends, StaffTickets, kBoth, kName);
INSTANTIATE_TEST_SUITE_P(Sqlite, StaffTicketsSqlite, kSqlite, kName);
INSTANTIATE_TEST_SUITE_P(Backends, IdCards, kBoth, kName);
INSTANTIATE_TEST_SUITE_P(Sqlite, IdCardsSqlite, kSqlite, kName);
INSTANTIATE_TEST_SUITE_P(Backends, Attendance, kBoth, kName);

}  // namespace
