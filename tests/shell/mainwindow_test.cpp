/*
 * Tests the main window from its menu to its closing: which programs an employee gets, how they
 * open as screens in tabs, and what happens when tabs or the window close. A test first writes its
 * ini files and grants and registers screen classes, then calls StartMain, and only then opens
 * programs through a menu action, OpenProgram or CallProgram. The results are read from the tabs,
 * the window menu and the message boxes recorded in messages_. Closed screens are deleted later,
 * so checks on their number or on a QPointer follow FlushDeletes.
 */
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <functional>

#include "platform/db/dberror.h"
#include "shell/moneyinflight.h"
#include "shell/tabsheet.h"
#include "tests/shell/shellfixture.h"

namespace {
// Returns the captions in bar order with their accelerator marks, so the window menu reads
// "창(&W)".
QStringList MenuTitles(QMenuBar* bar) {
  QStringList titles;
  for (QAction* a : bar->actions()) titles << a->text();
  return titles;
}
// Joins an item's caption and the program id in its action data, as in "시즌권 교부=KGI162". A title
// that is not on the bar gives an empty list.
QStringList MenuItems(QMenuBar* bar, const QString& title) {
  QStringList items;
  for (QAction* a : bar->actions())
    if (a->text() == title)
      for (QAction* item : a->menu()->actions()) items << item->text() + "=" + item->data().toString();
  return items;
}
}  // namespace

using MainWindow = ShellFixture;

// Compares whole lists, so order counts as well as content: a program added to, removed from or
// moved in the demo data for this employee needs the same change here.
TEST_F(MainWindow, MenuHoldsExactlyWhatTheEmployeeMayUse) {
  TfrmK0Main* main = StartMain();
  ASSERT_TRUE(main->mayShow());
  EXPECT_EQ(main->windowTitle(), QStringLiteral("영업회계관리(영업회계 데모)"));
  // Level 10's programs plus the addition KBI010, minus the removal KEI010; KXI999 and the
  // menu M90 have DISPLAY_SEQ 0. "창(&W)" stays last.
  EXPECT_EQ(MenuTitles(main->mmuMenu),
            (QStringList{"시즌권", "회계관리", "회계보고서", "창(&W)"}));
  // Captions alone would not be enough: "HomePage접수처리" stands here twice, once for KGS178 and once
  // for KGS078.
  EXPECT_EQ(MenuItems(main->mmuMenu, "시즌권"),
            (QStringList{"시즌권 신규등록=KGI150", "시즌권 등록/수정=KGI160", "시즌권 교부=KGI162",
                         "시즌권 등록(이전 1)=KGI170", "시즌권 등록/수정(이전 2)=KGI180", "시즌권 등록(이전 3)=KGI190",
                         "시즌권 등록(이전 4)=KGI200", "시즌권 입금=KGI010", "시즌권 입금 수정=KGI011",
                         "시즌권 입금현황 조회=KGS020", "시즌권단체=KGI070", "시즌권 단체 현황=KGS080",
                         "시즌권 접수현황 조회(경리)=KGI040", "시즌권 접수현황 조회(경리, 시즌)=KGI043",
                         "시즌권접수(사진미등록)=KGI042", "시즌권 양도양수 현황 조회=KGI041", "HomePage접수처리=KGS178",
                         "시즌권 접수=KGI030", "시즌권 접수 수정=KGI035",
                         "시즌권 접수현황 조회=KGS040", "시즌권 발급현황 조회=KGS060", "년도별구입현황=KGS070",
                         "년도별구입현황(3시즌)=KGS074",
                         "시즌권 발송 조회=KGS071", "시즌권 발송 조회(당해)=KGS271", "시즌권 발송 조회(이전)=KGS072",
                         "시즌권 카드발급=KGS197", "시즌권 명의개서=KGI250", "시즌권 회원변경=KGI260",
                         "시즌권 불출 현황=KGS200", "시즌권 미불출 현황=KGS201", "일자별 요금표=KGS240",
                         "시즌권 접수금액 수정=KGI300", "직원 리프트 이용 현황=KGI402",
                         "HomePage입금처리=KGS077", "HomePage접수처리=KGS078", "사진 확인 작업=KGS122", "시즌권 PDA관리=KGS075",
                         "사진 DownLoad=KGS076",
                         "시즌권판매현황 (KGS120)=KGS120", "시즌권판매현황 (KGS121)=KGS121",
                         "시즌권판매현황 (KGS125)=KGS125", "시즌권판매현황 (KGS130)=KGS130",
                         "시즌권판매현황 (KGS320)=KGS320", "시즌권판매현황 (KGS330)=KGS330",
                         "시즌권판매현황 (KGS321)=KGS321", "일일시즌권판매현황 (KGS079)=KGS079",
                         "일일시즌권판매현황 (KGS099)=KGS099", "시즌권판매현황집계=KGS110", "시즌권 출력=KGS090",
                         "시즌권 출력(패밀리)=KGS091", "시즌권 출력(회원 2011)=KGS096",
                         "시즌권 출력(비회원 2011)=KGS097", "시즌권 출력(2011)=KGS098",
                         "시즌권 출력(2011 낱장)=KGS198", "시즌권 출력(1매 2012)=KGS100",
                         "무료시즌권 발급현황=KGS141", "시즌권 판매현황=KGS142", "권종별 판매현황=KGS143",
                         "년차별 판매현황=KGS144", "연령별 판매현황=KGS145", "동호회별 판매현황=KGS146",
                         "직원 및 A/B 리프트 이용현황=KGS401", "리프트 및 곤도라 무료 이용현황=KGS403",
                         "시즌권 쿠폰 제작 및 사용 현황=KGS910", "인사시즌권 등록/수정=KGI360",
                         "직원시즌권 카드발급=KGS296", "사원증 카드발급=KGS207", "출퇴근카드발급=KGS208",
                         "이용현황 및 블랙리스트 관리=KXI130",
                         "시즌권 이용현황=KXI140", "사원증 분실 등록=KGI166", "사원증 분실 해제=KGI167",
                         "시즌권(RFID) 사용 실적 현황=KGS302", "시즌권 게이트 이용현황=KGS301",
                         "RF카드 사용현황 조회=KGS311"}));
  EXPECT_EQ(MenuItems(main->mmuMenu, "회계관리"), (QStringList{"카드매출 대사=KAS020", "미수금 입금=KBI010",
                                                              "추가매출입력=KEI020", "매출 조정 입력=KEI030",
                                                              "보증금 환급소 지급=KEI130", "추가매출 조회,출력=KES040",
                                                              "매출조정 조회,출력=KES050", "예약선수금 현황=KCS010",
                                                              "예약선수금 입금현황=KCS011",
                                                              "예약선수금 현황(퇴실기준)=KCS012",
                                                              "골프선수금 현황(정산기준)=KCS013",
                                                              "객실선수금 현황=KCS020", "고객미수금 입금=KBI020",
                                                              "고객미수금 현황=KBS010", "카드번호별 카드사 관리=KAI060",
                                                              "카드 승인자료 대사=KAI043", "카드 거래자료 대사=KAI044",
                                                              "고객미수금 입금현황 조회=KBS030",
                                                              "고객미수금 청구작업 출력=KBS040",
                                                              "외상가능고객관리=KBI050",
                                                              "외상,후불발생 내역조회=KBS060",
                                                              "신용카드 발생조정=KAI010", "신용카드 내역조회=KAS010",
                                                              "신용카드 매출현황 조회=KAS046",
                                                              "카드사별 카드매출현황 조회,출력=KAS030",
                                                              "신용카드 TID 조회=KAS011", "신용카드 이중결재=KAS042",
                                                              "카드미수금 입금=KAI040", "승인내역 엑셀 등록=KAI041",
                                                              "BC 신용카드입금=KAI042", "신용카드 입금 비교=KAS041",
                                                              "신용카드(BC)입금조회=KAS043", "카드사별 입금및미수금 현황=KAS050",
                                                              "현금영수증 입력처리(수기입력)=KAI050",
                                                              "현금영수증 집계(단말기)=KAS055",
                                                              "현금영수증조회(일자별)=KAS056",
                                                              "현금영수증 내역조회=KAS057"}));
  EXPECT_EQ(MenuItems(main->mmuMenu, "회계보고서"),
            (QStringList{"객실현금 수불현황=KES100", "골프프론트 매출현황=KES110", "H/U,COMP 현황=KES120",
                         "리프트보증금 입금내역=KES140", "영업구분 일자별 집계=KFS051", "VRKD 단체후불정보=KHS090",
                         "VRKD 락카후불=KHS091", "VRKD 단체후불=KHS092", "VRKD 마스터회원=KHS093", "VRKD 객실후불=KHS094",
                         "VRKD 객실패키지=KHS096", "수수료업장 매출정보=KHS190", "가상계좌 입금내역 조회=KHS200",
                         "푸른마루 체험여행=KHS210", "레져선불카드 현황=KHS220", "매출총괄=KFS010", "매출총괄(2)=KFS110",
                         "심사일보=KES010", "심사일보(From~To)=KES011",
                         "영업일보(부문별)=KFS011", "영업일보(부문별 2)=KFS111", "영업일보(기간)=KFS050",
                         "영업장별 매출조회(신규)=KFS013", "수납일보=KFS012", "영업일보(일일)=KZS010", "매출 및 입금현황=KFS020",
                         "입금 상세내역 조회=KFS021", "린델 식음&직영 매출(식/음료)=KFS030", "레져 부문 매출 조회=KFS040",
                         "부문별 매출 조회(일일)=KFS005", "POS별 매출 입금현황=KES020",
                         "접대할인 처리 집계표=KES060", "Accounts Receivable Balance 1=KES070",
                         "Accounts Receivable Balance 2=KES071", "Accounts Receivable Balance 2(회원)=KES080",
                         "Transaction Data Inquiry=KES090", "Refund2 현황=KHS010",
                         "Refund3 현황=KHS040", "선수금대체(객실) 현황=KHS020", "선수금대체(예약) 현황=KHS030",
                         "VRKD 후불 조회=KHS060", "선불카드 권종판매=KHS221", "과세연회 매출=KHS230",
                         "패키지 실적조회=KHS050", "패키지 쿠폰 조회=KHS051", "패키지 쿠폰 사용내역=KHS052"}));
  // The rights check and the menu lookup must agree: KEI010 is refused by the one and not found by
  // the other.
  for (const char* id : {"KEI010", "KXI999", "KZZ001"}) EXPECT_FALSE(main->IsProgramGranted(id)) << id;
  EXPECT_NE(main->FindMenuProgram("KBI010"), nullptr);
  EXPECT_EQ(main->FindMenuProgram("KEI010"), nullptr);
  // Ten tabs is the limit when no ini sets one; TabLimitFromMainIni covers the other case.
  EXPECT_EQ(main->ProgramCount(), 10);  // no Main.ini
  EXPECT_TRUE(QDir(AppPath + "log").exists());
  // isVisibleTo asks whether the control would show together with the main window, so the answer
  // does not depend on the window itself being on screen.
  EXPECT_FALSE(main->pgcTabs->isVisibleTo(main));
  EXPECT_TRUE(messages_.boxes().isEmpty());
}

TEST_F(MainWindow, MenuItemWithoutScreenTellsTheClerk) {
  // The demo's "미수금 입금" names a program this client has no screen for.
  TfrmK0Main* main = StartMain();
  // Guards the premise: if a screen for KBI010 were registered, the click would open it and the
  // checks below would fail for a misleading reason.
  ASSERT_FALSE(ScreenFactory::hasProgram("KBI010"));
  main->FindMenuProgram("KBI010")->trigger();
  ASSERT_EQ(messages_.boxes().size(), 1);
  EXPECT_EQ(messages_.lastText(), QStringLiteral("KBI010 프로그램의 화면이 없습니다.\r관리자에게 문의하십시오."));
  EXPECT_EQ(main->TabCount(), 0);
}

// Without a single program no program menu is built, but the window menu is still there.
TEST_F(MainWindow, EmployeeWithoutProgramsSeesOnlyTheWindowMenu) {
  TfrmK0Main* main = StartMain("NOBODY");
  EXPECT_EQ(MenuTitles(main->mmuMenu), QStringList{"창(&W)"});
}

TEST_F(MainWindow, NoConnectionMeansNoWindow) {
  // Points the data module at a database file that is missing, then builds the main window
  // directly. The constructor still returns, so the caller has to ask mayShow() before showing the
  // window.
  dataModule_ = std::make_unique<TfrmZZD000>(
      QStringList{AppPath + "missing.db", QStringLiteral("zelu"), QStringLiteral("DEMO01"), QStringLiteral("홍길동")});
  main_ = std::make_unique<TfrmK0Main>();
  EXPECT_FALSE(main_->mayShow());
  // The name in the parentheses is missing here, where a connected window has "영업회계 데모".
  EXPECT_EQ(main_->windowTitle(), QStringLiteral("영업회계관리()"));
}

TEST_F(MainWindow, MenuOpensScreensInTabsOnce) {
  ScopedPrograms programs;
  programs.add<TestRootScreen>({"KGI150"});
  programs.add<TestEditScreen>({"KGI160"});
  TfrmK0Main* main = StartMain();

  // The path of a clerk's click: the menu action opens the program, a tab takes the item's
  // caption, its hint keeps the program id, and the page control appears with the first tab.
  main->FindMenuProgram("KGI150")->trigger();
  ASSERT_EQ(main->TabCount(), 1);
  EXPECT_TRUE(main->pgcTabs->isVisibleTo(main));
  EXPECT_EQ(main->pgcTabs->tabText(0), QStringLiteral("시즌권 신규등록"));
  EXPECT_EQ(main->Tab(0)->Hint(), "KGI150");
  auto* first = qobject_cast<TestRootScreen*>(main->ActiveScreen());
  ASSERT_NE(first, nullptr);
  // The screen is a child of its tab and not a window of its own.
  EXPECT_EQ(first->parentWidget(), main->Tab(0));
  EXPECT_FALSE(first->isWindow());
  EXPECT_EQ(first->shows, 1);
  EXPECT_EQ(first->stbMessage->panelText(0), "KGI150");
  // "종료" comes first in the window menu and the open tabs follow in order, so tab 0 has action 1
  // and tab 1 has action 2. The index checks further down rest on this.
  EXPECT_EQ(WindowMenuItems(), (QStringList{"종료", "시즌권 신규등록"}));

  // A second click activates the open tab and makes nothing new.
  main->FindMenuProgram("KGI160")->trigger();
  ASSERT_EQ(main->TabCount(), 2);
  EXPECT_EQ(main->pgcTabs->currentIndex(), 1);
  main->FindMenuProgram("KGI150")->trigger();
  EXPECT_EQ(main->TabCount(), 2);
  EXPECT_EQ(main->pgcTabs->currentIndex(), 0);
  // One living instance and the same pointer show that the first screen was reused, not replaced
  // by a new one.
  EXPECT_EQ(TestRootScreen::alive, 1);
  EXPECT_EQ(main->ActiveScreen(), first);

  // The active tab and its window-menu item carry the active mark.
  const qint64 active = main->imlMenuImages[1].cacheKey();
  // Cache keys stay equal when an icon is copied, so they tell which of the images is in use
  // without comparing pixels.
  EXPECT_EQ(main->pgcTabs->tabIcon(0).cacheKey(), active);
  EXPECT_NE(main->pgcTabs->tabIcon(1).cacheKey(), active);
  EXPECT_EQ(main->mmuMenuWindow->actions()[1]->icon().cacheKey(), active);
  // The window menu's items re-activate their tabs.
  main->mmuMenuWindow->actions()[2]->trigger();
  EXPECT_EQ(main->pgcTabs->currentIndex(), 1);
  EXPECT_EQ(main->mmuMenuWindow->actions()[2]->icon().cacheKey(), active);
}

// With program_count=2, two programs open and the third is refused before its screen is made: the
// tab count and the number of living screens both stay at 2.
TEST_F(MainWindow, TabLimitFromMainIni) {
  WriteIni("Main.ini", "[main]\nprogram_count=2\n");
  ScopedPrograms programs;
  programs.add<TestRootScreen>({"KGI150", "KGI160", "KGI162"});
  TfrmK0Main* main = StartMain();
  // The value from the ini replaces the ten that MenuHoldsExactlyWhatTheEmployeeMayUse finds
  // without a file.
  EXPECT_EQ(main->ProgramCount(), 2);
  EXPECT_TRUE(main->OpenProgram("a", "KGI150"));
  EXPECT_TRUE(main->OpenProgram("b", "KGI160"));
  EXPECT_FALSE(main->OpenProgram("c", "KGI162"));
  ASSERT_EQ(messages_.boxes().size(), 1);
  EXPECT_EQ(messages_.lastText(), QStringLiteral("최대 2개의 프로그램만 동시에 실행할 수 있습니다."));
  EXPECT_EQ(messages_.boxes()[0].kind, zelu::MessageService::Kind::Error);
  EXPECT_EQ(main->TabCount(), 2);
  EXPECT_EQ(TestRootScreen::alive, 2);
  // An open one can still be re-activated at the limit.
  EXPECT_FALSE(main->OpenProgram("a", "KGI150"));
  // OpenProgram returned false although the tab came to the front: false means that no new tab was
  // opened, not that the call failed. The box count is still 1, so the limit was not reported
  // again.
  EXPECT_EQ(main->pgcTabs->currentIndex(), 0);
  EXPECT_EQ(messages_.boxes().size(), 1);
}

// A screen whose creation fails.
class BrokenScreen : public TfrmZZI000 {
 public:
  // Lets the base finish first and then throws, so the error arrives when the screen object
  // already exists and has to be cleaned up together with its tab.
  void FormCreate() override {
    TfrmZZI000::FormCreate();
    throw zelu::db::DbError(QStringLiteral("ORA-00942: table or view does not exist"));
  }
};

// Covers three reasons for opening nothing: no screen registered, no right to the program, and a
// screen that fails while it is made. The first and the last show a message, the second shows
// none.
TEST_F(MainWindow, IdsThatOpenNothing) {
  ScopedPrograms programs;
  // KEI010 gets a screen on purpose: its refusal can then come only from the missing right and not
  // from a missing screen.
  programs.add<TestRootScreen>({"KEI010", "KES080"});
  programs.add<BrokenScreen>({"KAS020"});
  TfrmK0Main* main = StartMain();
  // Granted, but no folder registered a screen: the clerk is told, no tab stays.
  EXPECT_FALSE(main->OpenProgram("시즌권 교부", "KGI162"));
  EXPECT_EQ(messages_.lastText(), QStringLiteral("KGI162 프로그램의 화면이 없습니다.\r관리자에게 문의하십시오."));
  // Emptied here so that the isEmpty() check below proves the next two refusals silent.
  messages_.clear();
  // Registered, but removed from the employee (and an id no menu has): refused, silently.
  EXPECT_FALSE(main->OpenProgram("일마감", "KEI010"));
  EXPECT_FALSE(main->OpenProgram("?", "KXI999"));
  EXPECT_EQ(main->TabCount(), 0);
  EXPECT_FALSE(main->pgcTabs->isVisibleTo(main));
  EXPECT_EQ(WindowMenuItems(), QStringList{"종료"});
  EXPECT_TRUE(messages_.boxes().isEmpty());
  // The refusal comes before the screen is made, so no instance of the registered class exists.
  EXPECT_EQ(TestRootScreen::alive, 0);
  // A screen whose creation fails: the error box, and no tab is left without a screen.
  EXPECT_FALSE(main->OpenProgram("카드매출 대사", "KAS020"));
  EXPECT_EQ(messages_.lastText(), QStringLiteral("ORA-00942: table or view does not exist"));
  // The tab of the failed screen must be gone from both places, the page control and the window
  // menu.
  EXPECT_EQ(main->TabCount(), 0);
  EXPECT_EQ(WindowMenuItems(), QStringList{"종료"});
  // An accelerator suffix is cut from the tab caption; a caption without one stays whole.
  EXPECT_TRUE(main->OpenProgram("영업일보(&R)", "KES080"));
  EXPECT_EQ(main->pgcTabs->tabText(0), QStringLiteral("영업일보"));
  EXPECT_EQ(WindowMenuItems(), (QStringList{"종료", "영업일보"}));
}

TEST_F(MainWindow, OneClassForTwoIdsMakesOneScreenPerTab) {
  // Both ids are granted before StartMain, because OpenProgram refuses an id the employee does not
  // have.
  Grant("M30", "KGS196", "카드발급(1)", 5);
  Grant("M30", "KGS197", "카드발급(2)", 6);
  ScopedPrograms programs;
  programs.add<TestKGS197>({"KGS196", "KGS197"});
  TfrmK0Main* main = StartMain();
  EXPECT_TRUE(main->OpenProgram("카드발급(1)", "KGS196"));
  EXPECT_TRUE(main->OpenProgram("카드발급(2)", "KGS197"));
  ASSERT_EQ(main->TabCount(), 2);
  EXPECT_EQ(main->Tab(0)->Hint(), "KGS196");
  // The class is shared but the objects are not, so state in one tab cannot leak into the other
  // through the screen.
  EXPECT_NE(main->ProgramScreen("KGS196"), main->ProgramScreen("KGS197"));
  // The screen opened as KGS196 still shows KGS197 in its status bar. The id that was asked for is
  // kept in the tab's hint, so look there to learn what a tab was opened as.
  EXPECT_EQ(qobject_cast<TestKGS197*>(main->ProgramScreen("KGS196"))->stbMessage->panelText(0), "KGS197");
}

TEST_F(MainWindow, F12ClosesTheActiveTab) {
  ScopedPrograms programs;
  programs.add<TestRootScreen>({"KGI150", "KAS020"});
  TfrmK0Main* main = StartMain();
  // The window is shown and active here because the test moves the focus and sends keys.
  ShowActive(main);
  main->OpenProgram("시즌권 신규등록", "KGI150");
  main->OpenProgram("카드매출 대사", "KAS020");
  auto* second = qobject_cast<TestRootScreen*>(main->ActiveScreen());
  second->edtName->setFocus();
  // The key goes to an edit field inside the screen and still has to close the tab around it. The
  // pointer named second must not be used after this.
  QTest::keyClick(second->edtName, Qt::Key_F12);
  EXPECT_EQ(main->TabCount(), 1);
  EXPECT_EQ(WindowMenuItems(), (QStringList{"종료", "시즌권 신규등록"}));
  EXPECT_EQ(main->Tab(0)->Hint(), "KGI150");
  // The tab goes at once but the screen object lives until its deferred delete runs; without the
  // flush the count could still be 2.
  FlushDeletes();
  EXPECT_EQ(TestRootScreen::alive, 1);

  // The close button does what F12 does; the last tab gone hides the page control.
  auto* first = qobject_cast<TestRootScreen*>(main->ActiveScreen());
  first->bbtClose->click();
  EXPECT_EQ(main->TabCount(), 0);
  // The main window is on screen in this test, so isVisible() speaks for the page control itself.
  EXPECT_FALSE(main->pgcTabs->isVisible());
  EXPECT_EQ(WindowMenuItems(), QStringList{"종료"});
  FlushDeletes();
  EXPECT_EQ(TestRootScreen::alive, 0);
}

// The tab to remove must be found from the screen that asks, not from the current index; otherwise
// the wrong tab, KAS020, would go.
TEST_F(MainWindow, AScreenThatAsksToCloseClosesItsOwnTab) {
  ScopedPrograms programs;
  programs.add<TestRootScreen>({"KGI150", "KAS020"});
  TfrmK0Main* main = StartMain();
  main->OpenProgram("시즌권 신규등록", "KGI150");
  main->OpenProgram("카드매출 대사", "KAS020");
  auto* first = qobject_cast<TestRootScreen*>(main->ProgramScreen("KGI150"));
  ASSERT_NE(first, nullptr);
  // The second tab is the active one; the first screen closes itself.
  ASSERT_EQ(main->pgcTabs->currentIndex(), 1);
  first->bbtClose->click();
  ASSERT_EQ(main->TabCount(), 1);
  EXPECT_EQ(main->Tab(0)->Hint(), "KAS020");
  EXPECT_EQ(WindowMenuItems(), (QStringList{"종료", "카드매출 대사"}));
  // A program opened from a screen goes through the main window it sits in.
  qobject_cast<TestRootScreen*>(main->ActiveScreen())->CallProgram("시즌권 신규등록", "KGI150");
  // A reopened program does not get its old place back: KGI150 was tab 0 and is now tab 1, behind
  // KAS020.
  EXPECT_EQ(main->TabCount(), 2);
  EXPECT_EQ(main->Tab(1)->Hint(), "KGI150");
}

TEST_F(MainWindow, ClosingAsksEveryTabAndTellsTheLauncher) {
  QLocalServer launcher;
  // The process id keeps test runs on the same machine from sharing one server name.
  const QString name = QStringLiteral("zelu-launcher-%1").arg(QCoreApplication::applicationPid());
  // A run that crashed can leave its socket file behind on Unix, and listen() would then fail.
  QLocalServer::removeServer(name);
  ASSERT_TRUE(launcher.listen(name));
  // The main window learns the launcher's name from this file, so it is written before the window
  // starts.
  WriteIni("ZELU_K.ini", "[LAUNCHER]\nSERVER_NAME=" + name + "\n");
  QStringList notices;
  QObject::connect(&launcher, &QLocalServer::newConnection, [&] {
    // One newConnection signal may stand for several waiting clients, so the queue is emptied
    // until it returns null.
    while (QLocalSocket* s = launcher.nextPendingConnection()) {
      // Bytes may arrive in pieces. canReadLine() lets only complete lines through, and the rest
      // waits for the next signal.
      QObject::connect(s, &QLocalSocket::readyRead, [s, &notices] {
        while (s->canReadLine()) notices << QString::fromUtf8(s->readLine()).trimmed();
      });
    }
  });
  // Waits up to five seconds while events run, which the server needs because it lives in this
  // same thread. It returns as soon as enough notices are there.
  const auto waitForNotices = [&](int count) { return QTest::qWaitFor([&] { return notices.size() >= count; }, 5000); };

  ScopedPrograms programs;
  programs.add<TestRootScreen>({"KGI150", "KAS020", "KES080"});
  TfrmK0Main* main = StartMain();
  ShowActive(main);
  QSignalSpy closed(main, &TfrmZZMain::WM_PROJECTCLOSED);
  main->OpenProgram("a", "KGI150");
  main->OpenProgram("b", "KAS020");
  main->OpenProgram("c", "KES080");
  auto* refusing = qobject_cast<TestRootScreen*>(main->ProgramScreen("KAS020"));
  // The middle of three tabs refuses, so the window has to close tabs on both sides of it and stop
  // with this one left.
  refusing->refuseClose = true;

  // One screen refuses: the window stays, with that tab, and the launcher heard anyway.
  EXPECT_FALSE(main->close());
  EXPECT_TRUE(main->isVisible());
  ASSERT_EQ(main->TabCount(), 1);
  EXPECT_EQ(main->Tab(0)->Hint(), "KAS020");
  // The last tab closed first, then the first (the one after the last), then the refusing
  // one was asked.
  EXPECT_EQ(refusing->closeQueries, 1);
  ASSERT_TRUE(waitForNotices(1));
  // The exact comparison also catches a notice sent twice for one closing attempt.
  EXPECT_EQ(notices, QStringList{"WM_PROJECTCLOSED"});
  EXPECT_EQ(closed.count(), 1);

  // The second attempt meets no refusal: the remaining tab closes, the window goes, and the
  // launcher gets a second notice. The signal count rises from 1 to 2 in step, once per attempt.
  refusing->refuseClose = false;
  EXPECT_TRUE(main->close());
  EXPECT_FALSE(main->isVisible());
  EXPECT_EQ(main->TabCount(), 0);
  ASSERT_TRUE(waitForNotices(2));
  EXPECT_EQ(closed.count(), 2);
}

TEST_F(MainWindow, ClosingWithoutALauncherIsNoError) {
  // No server listens under this name, so the notice cannot be delivered. The window must still
  // close, and without a message box.
  WriteIni("ZELU_K.ini", "[LAUNCHER]\nSERVER_NAME=zelu-nobody-listens\n");
  TfrmK0Main* main = StartMain();
  ShowActive(main);
  EXPECT_TRUE(main->close());
  EXPECT_TRUE(messages_.boxes().isEmpty());
}

TEST_F(MainWindow, OpeningWithParametersReopensTheTarget) {
  ScopedPrograms programs;
  programs.add<TestRootScreen>({"KGI150"});
  // KEI010 has a screen but is not granted, so the last part of the test meets the missing right.
  programs.add<TestParamScreen>({"KBI010", "KEI010"});
  TfrmK0Main* main = StartMain();
  main->OpenProgram("시즌권 신규등록", "KGI150");
  main->OpenProgram("미수금 입금", "KBI010");
  // A QPointer turns null when its object is deleted, so it can follow the old screen to its end
  // without dangling.
  QPointer<QWidget> stale = main->ProgramScreen("KBI010");
  main->OpenProgram("시즌권 신규등록", "KGI150");
  auto* opener = qobject_cast<TfrmZZI000*>(main->ActiveScreen());
  // The first opening of KBI010 above may already have counted; from here the counter covers only
  // the opening with parameters.
  TestParamScreen::opened = 0;

  // The opener's steps: free the target, fill the fields, call, clear.
  EXPECT_TRUE(main->closeProgram("KBI010"));
  // The parameters travel through fields of the global main window and not through the call, so
  // they must be set before CallProgram.
  frmK0Main->SaleDateFrom = "20240101";
  frmK0Main->SaleDateTo = "20240131";
  frmK0Main->MemberNo = "M0001";
  opener->CallProgram("미수금 입금", "KBI010");
  // Cleared right after the call, so a program opened later does not find old values. The target
  // therefore has to take its copies while it is being opened, and its seen list proves below that
  // it did.
  frmK0Main->SaleDateFrom.clear();
  frmK0Main->SaleDateTo.clear();
  frmK0Main->MemberNo.clear();

  auto* target = qobject_cast<TestParamScreen*>(main->ProgramScreen("KBI010"));
  ASSERT_NE(target, nullptr);
  // The old screen must not be reused, since a tab merely brought to the front would not read the
  // new parameters. That is why closeProgram comes first.
  EXPECT_NE(target, stale.data());
  EXPECT_EQ(TestParamScreen::opened, 1);
  EXPECT_EQ(target->seen, (QStringList{"20240101", "20240131", "M0001"}));
  EXPECT_EQ(main->ActiveScreen(), target);
  // One tab and one window-menu item per program: nothing stale is left behind.
  EXPECT_EQ(main->TabCount(), 2);
  EXPECT_EQ(WindowMenuItems(), (QStringList{"종료", "시즌권 신규등록", "미수금 입금"}));
  FlushDeletes();
  // Once the deferred deletes have run, the old screen is really gone and not just hidden.
  EXPECT_TRUE(stale.isNull());

  // A target the employee may not use opens nothing and says so.
  messages_.clear();
  // CallProgram reports a missing right with a message, while OpenProgram refuses the same id
  // silently in IdsThatOpenNothing.
  opener->CallProgram("일마감", "KEI010");
  EXPECT_EQ(messages_.boxes().size(), 1);
  EXPECT_EQ(messages_.lastText(), QStringLiteral("일마감(KEI010) 프로그램의 사용 권한이 없습니다.\r관리자에게 문의하십시오."));
  EXPECT_EQ(main->TabCount(), 2);
  EXPECT_EQ(TestParamScreen::opened, 1);
  // Closing a program that has no open tab returns false and is otherwise harmless to the count
  // above.
  EXPECT_FALSE(main->closeProgram("KEI010"));
}

TEST_F(MainWindow, ScreensTakeTheSizeOfTheirTab) {
  ScopedPrograms programs;
  programs.add<TestRootScreen>({"KGI150"});
  TfrmK0Main* main = StartMain();
  ShowActive(main);
  // Set up before the program opens, so the resize signals of the opening are recorded too.
  QSignalSpy resized(main, &TfrmZZMain::WM_PROGRAMRESIZE);
  main->OpenProgram("a", "KGI150");
  QWidget* screen = main->ActiveScreen();
  // Layout and resize events are handled in the event loop, so sizes are compared after it has
  // run.
  QCoreApplication::processEvents();
  EXPECT_EQ(screen->size(), main->Tab(0)->size());
  main->resize(1200, 900);
  QCoreApplication::processEvents();
  EXPECT_EQ(screen->size(), main->Tab(0)->size());
  // The window is 1200 wide; the bound of 1100 leaves room for frames and margins but fails if the
  // screen kept its old size.
  EXPECT_GT(screen->width(), 1100);
  ASSERT_FALSE(resized.isEmpty());
  // A resize may send several signals, so the last one is read: it carries the screen and the
  // width its tab ended up with.
  EXPECT_EQ(resized.last().at(0).value<QWidget*>(), screen);
  EXPECT_EQ(resized.last().at(1).toInt(), main->Tab(0)->width());
}

TEST_F(MainWindow, TwoTabsCoverTheWorkspace) {
  ScopedPrograms programs;
  programs.add<TestRootScreen>({"KGI150"});
  programs.add<TestEditScreen>({"KGI160"});
  TfrmK0Main* main = StartMain();
  main->show();
  // Being exposed is enough for grab(); this test sends no keys and needs no active window.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
  const QPoint middle(main->width() / 2, main->height() / 2);
  // The grey of the empty workspace. The same pixel is read again after two tabs are open and must
  // then differ, because the page control covers it.
  const QRgb workspace = qRgb(0xAB, 0xAB, 0xAB);
  EXPECT_EQ(main->grab().toImage().pixel(middle), workspace);  // empty workspace, no page control

  main->FindMenuProgram("KGI150")->trigger();
  main->FindMenuProgram("KGI160")->trigger();
  QCoreApplication::processEvents();
  const QImage shot = main->grab().toImage();
  EXPECT_NE(shot.pixel(middle), workspace);
  auto* screen = qobject_cast<TestEditScreen*>(main->ActiveScreen());
  // Compares the lower edges of the screen and its tab, each as top plus height in main window
  // coordinates. They match only if the screen reaches the bottom of the tab.
  EXPECT_EQ(screen->mapTo(main, QPoint(0, 0)).y() + screen->height(), main->Tab(1)->mapTo(main, QPoint(0, 0)).y() + main->Tab(1)->height());
  EXPECT_TRUE(screen->stbMessage->isVisible());
  // Asks the screen for its own focus child, which works even when the window is not active.
  EXPECT_EQ(screen->focusWidget(), screen->edtFrom);  // the new screen starts on its first search field
  // With the variable set, the picture is saved to the path it holds; the checks do not depend on
  // it.
  if (qEnvironmentVariableIsSet("ZELU_SCREENSHOT")) shot.save(qEnvironmentVariable("ZELU_SCREENSHOT"));
}

// Money between the card network and the database: the screen's action waits for its slips
// (events keep flowing) while the clerk closes the screen or the main window. The close is
// held back with a message and done once the action has ended.
class MoneyInFlightWindow : public ShellFixture {
 protected:
  // Runs the given close while an action is in flight and checks both halves: nothing goes away
  // during the action, and the close is carried out afterwards. mainStays says whether the main
  // window should still be visible at the end.
  void closeDuringTheSlips(const std::function<void(TfrmK0Main*, QWidget*)>& close, bool mainStays) {
    ScopedPrograms programs;
    programs.add<TestRootScreen>({"KGI150", "KAS020"});
    TfrmK0Main* main = StartMain();
    ShowActive(main);
    main->OpenProgram("a", "KGI150");
    main->OpenProgram("b", "KAS020");
    // The screen is expected to be deleted during this function, so it is held by a QPointer that
    // can be asked about it.
    QPointer<TestRootScreen> screen = qobject_cast<TestRootScreen*>(main->ProgramScreen("KGI150"));
    ASSERT_NE(screen, nullptr);
    bool aliveThroughout = true;
    QString shown;
    {
      // The block is the action: it counts as in flight as long as this object lives, and leaving
      // the block ends it.
      const MoneyInFlight inFlight(screen);
      // A zero timer fires when the event loop next runs, which is inside the wait below. The
      // close thus arrives in the middle of the action, as a clerk's click would.
      QTimer::singleShot(0, [&] { close(main, screen); });
      // The slips: the window keeps painting and takes events.
      QTest::qWait(100);
      // Carries out a delete that was queued too early, so that a screen closed during the action
      // shows up as a null pointer here and not later.
      FlushDeletes();
      // The state is stored now and checked after the block, because the end of the action lets
      // the held-back close proceed.
      aliveThroughout = !screen.isNull() && main->isVisible();
      if (screen) shown = screen->stbMessage->panelText(1);
    }
    EXPECT_TRUE(aliveThroughout);
    // The message stands in the status bar of the screen whose action is running, also when the
    // main window was the one asked to close.
    EXPECT_EQ(shown, MoneyInFlight::HeldMessage());
    // The action has ended: the held-back close goes through.
    QTest::qWait(20);
    // Runs the deferred delete of the closed screen, so the null check below is reliable.
    FlushDeletes();
    EXPECT_TRUE(screen.isNull());
    EXPECT_EQ(main->isVisible(), mainStays);
  }
};

// Only the screen is closed, so the main window stays visible after the action.
TEST_F(MoneyInFlightWindow, ClosingTheScreenWaitsForTheAction) {
  closeDuringTheSlips([](TfrmK0Main*, QWidget* screen) { screen->close(); }, true);
}

// The main window itself is closed: it has to stay while the action in KGI150 runs, although the
// active tab is KAS020, and go afterwards together with the screen.
TEST_F(MoneyInFlightWindow, ClosingTheMainWindowWaitsForTheAction) {
  closeDuringTheSlips([](TfrmK0Main* main, QWidget*) { main->close(); }, false);
}
