// The season-ticket card printing driven as the desk drives it, on the demo database with
// tickets of season 2026 of its own (today 14 December 2026), printing into the spool folder.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTest>

#include "cardissue/cardprocs.h"
#include "cardissue/kgs197.h"
#include "platform/db/connection.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "platform/core/appclock.h"
#include "platform/grid/gridmodel.h"
#include "shell/norowsfound.h"
#include "shell/screenfactory.h"
#include "shell/startupscreens.h"
#include "tests/seasonticket/common/seasonfixture.h"

void RegisterCardIssueScreens();

using zelu::test::SeasonDataModule;
using zelu::test::TestBackend;
using C = TfrmKGS197;

namespace {

QByteArray jpegOf(const QColor& color) {
  QImage picture(124, 138, QImage::Format_RGB32);
  picture.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "JPEG");
  return bytes;
}

struct Ticket {
  QString acceptNo, ticketNo, name;
  int seqNo = 1;
  QByteArray photo = jpegOf(Qt::darkCyan);
  QString season = "2026", chasu = "10", rate = "10", daeso = "1", notice3 = "젤루 본점", rf = {}, toDate = "20270430";
};

class CardScreen : public ::testing::TestWithParam<TestBackend> {
 protected:
  CardScreen() : fx(GetParam(), true) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    RegisterCardIssueScreens();
    startup.CreateAll({"TfrmKGS196"});
    QDir().mkpath(AppPath + "data/젤루");
    spool = AppPath + "data/cardspool/";
  }
  void TearDown() override {
    tester.reset();
    screen.reset();
    TfrmKGS197::EvolisPrinter.reset();
    TfrmKGS197::OwnerPrinter.reset();
    RegisterCardProcedures();
  }
  void add(const Ticket& t) {
    fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, APPLICANT_NAME, DAESO_GUBUN, CHASU, RATE_GUBUN, "
            "ISSUE_GUBUN, ACCEPT_GUBUN, SEASON_TICKET_AMT, SEASON_TICKET_NO, FROM_DATE, TO_DATE, NOTICE3, SEQ_NO, "
            "RF_NUMBER, PICTURE) VALUES (:S, :A, 'Y', :N, :D, :C, :R, '10', '11', 450000, :T, '20261016', :TO, :N3, "
            ":SEQ, :RF, :P)",
            {{"S", t.season}, {"A", t.acceptNo}, {"N", t.name}, {"D", t.daeso}, {"C", t.chasu}, {"R", t.rate},
             {"T", t.ticketNo}, {"TO", t.toDate}, {"N3", t.notice3}, {"SEQ", t.seqNo}, {"RF", t.rf},
             {"P", t.photo.isNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(t.photo)}});
  }
  // Three tickets listed in the order 김철수, 이영희, 홍길동 (SEQ_NO), one without photo and one of
  // the season before, which are not.
  void addThree() {
    add({"00101", "6026000101", "홍길동", 3});
    add({"00102", "6126000102", "김철수", 1});
    Ticket extended{"00103", "6126000103", "이영희", 2};
    extended.toDate = "20261215";  // ends by tomorrow: extended at the search
    add(extended);
    Ticket noPhoto{"00104", "6126000104", "사진없음", 4};
    noPhoto.photo = QByteArray();
    add(noPhoto);
    Ticket earlier{"00105", "6125000105", "작년", 1};
    earlier.season = "2025";
    add(earlier);
  }
  void open() {
    screen.reset(static_cast<TfrmKGS197*>(ScreenFactory::createProgram("KGS197")));
    ASSERT_NE(screen, nullptr);
    screen->PauseAfterRow = [this](int ms) { pauses << ms; };
    screen->resize(1024, 700);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    tester = std::make_unique<QAbstractItemModelTester>(screen->BRGrid_R->gridModel(),
                                                        QAbstractItemModelTester::FailureReportingMode::Warning);
  }
  void search() { screen->bbtSearch->click(); }
  QString cell(int row, int col) const { return screen->BRGrid_R->cell(row, col); }
  QStringList column(int col) const {
    QStringList out;
    for (int r = 0; r < screen->BRGrid_R->rowCount(); ++r) out << cell(r, col);
    return out;
  }
  void space() { QTest::keyClick(screen->BRGrid_R->view(), Qt::Key_Space); }
  QStringList jobs() const { return QDir(spool).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name); }
  QString rfOfJob(int i) const { return jobs().value(i).right(10); }
  void faults(const QString& text) {
    QDir().mkpath(spool);
    QFile f(spool + "FAULTS.TXT");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
  }
  QString registry(const QString& ticketNo) {
    return fx.scalar("SELECT RF_NUMBER || '|' || ISSUE_DATE || '|' || USE_YN FROM BB020MS WHERE MEMBER_NO = :M",
                     {{"M", ticketNo}});
  }
  QString ticket(const QString& ticketNo) {
    return fx.scalar("SELECT COALESCE(RF_NUMBER, '-') || '|' || COALESCE(PRINT_DATE, '-') FROM KG220MS "
                     "WHERE SEASON_TICKET_NO = :T AND USE_YN = 'Y'",
                     {{"T", ticketNo}});
  }
  bool controlsEnabled() const {
    return screen->bbtSearch->isEnabled() && screen->RFCARD_PR_BN->isEnabled() && screen->Check_PR_BN->isEnabled() &&
           screen->bbtPrint->isEnabled() && screen->BRGrid_R->isEnabled();
  }
  QString readFile(const QString& path) const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("<missing>");
  }

  SeasonDataModule fx;
  StartupScreens startup;
  std::unique_ptr<TfrmKGS197> screen;
  std::unique_ptr<QAbstractItemModelTester> tester;
  QString spool;
  QList<int> pauses;
};

class CardScreenBothBackends : public CardScreen {};
class CardScreenSqlite : public CardScreen {};

TEST_P(CardScreenBothBackends, CheckedRowsArePrintedAndRecordedInTheRegistry) {
  addThree();
  open();
  // Shown: the port file made with "COM3", the printer on COM5, the owner window logged.
  EXPECT_EQ(readFile(AppPath + "RF_PRINTER.TXT").trimmed(), "COM3");
  EXPECT_EQ(screen->PRNComboBOX->currentText(), "COM5");
  EXPECT_EQ(screen->medYear->text(), "2026");
  const QString owner = QString::number(static_cast<qint64>(StartupScreens::Instance("frmKGS196")->winId()));
  EXPECT_NE(owner, "0");
  EXPECT_EQ(screen->Memo1->toPlainText(), owner);
  const QString index = readFile(spool + "index.csv");
  EXPECT_TRUE(index.contains(",CX7000ClassLibrary,SetOwnerWindow,," + owner + ",")) << index.toStdString();
  EXPECT_TRUE(index.contains(",evPrimacyLibrary,Open,COM5,COM5,"));
  EXPECT_TRUE(index.contains("SetLayout,COM5,\"10,540,220,340,250,580,돋음,12,250,650,돋음,12,250,700,돋음,12\""));

  search();
  EXPECT_EQ(column(C::colName), (QStringList{"김철수", "이영희", "홍길동"}));
  EXPECT_EQ(column(C::colNo), (QStringList{"2", "3", "1"}));  // numbered in ticket-number order
  EXPECT_EQ(column(C::colShortNo), (QStringList{"0102", "0103", "0101"}));
  EXPECT_EQ(column(C::colMember), (QStringList{"", "", "회원"}));
  EXPECT_EQ(column(C::colFrom), (QStringList{"20261016", "20261016", "20261016"}));
  EXPECT_EQ(column(C::colTo), (QStringList{"20270430", "20270430", "20270430"}));
  EXPECT_EQ(column(C::colIssueCount), (QStringList{"0", "0", "0"}));
  EXPECT_EQ(column(C::colIssueName), (QStringList{"시즌권", "시즌권", "시즌권"}));
  EXPECT_EQ(fx.scalar("SELECT TO_DATE FROM KG220MS WHERE ACCEPT_NO = '00103'"), "20270430");

  // The first row's card is prepared.
  EXPECT_EQ(screen->LINE1_E->text(), "시즌권");
  EXPECT_EQ(screen->LINE2_E->text(), "김철수");
  EXPECT_EQ(screen->line3_e->toPlainText(), "26/27시즌  0102\n젤루 본점");
  EXPECT_EQ(screen->ChipData(), "261016000027043000000150");
  EXPECT_EQ(readFile(AppPath + "data/젤루/MEM_PIC.JPG").toUtf8().size() > 0, true);
  QFile pic(AppPath + "data/젤루/MEM_PIC.JPG");
  ASSERT_TRUE(pic.open(QIODevice::ReadOnly));
  EXPECT_EQ(pic.readAll(), jpegOf(Qt::darkCyan));  // the stored bytes, unchanged

  screen->BRGrid_R->view()->setFocus();
  space();
  space();
  EXPECT_EQ(column(C::colCheck), (QStringList{"Y", "Y", "N"}));
  EXPECT_EQ(screen->BRGrid_R->currentRow(), 2);
  EXPECT_EQ(screen->LINE2_E->text(), "홍길동  [회원]");  // the current row's card

  screen->Check_PR_BN->click();
  EXPECT_TRUE(fx.messages.boxes().isEmpty()) << fx.messages.lastText().toStdString();
  ASSERT_EQ(jobs().size(), 2);
  EXPECT_EQ(registry("6126000102"), rfOfJob(0) + "|20261214|Y");
  EXPECT_EQ(registry("6126000103"), rfOfJob(1) + "|20261214|Y");
  EXPECT_EQ(ticket("6126000102"), rfOfJob(0) + "|20261214");
  EXPECT_EQ(ticket("6026000101"), "-|-");
  EXPECT_EQ(column(C::colCheck), (QStringList{"N", "N", "N"}));
  EXPECT_EQ(column(C::colPrintDate), (QStringList{"2026-12-14", "2026-12-14", ""}));
  EXPECT_EQ(column(C::colRfNumber), (QStringList{rfOfJob(0), rfOfJob(1), ""}));
  EXPECT_EQ(column(C::colIssueCount), (QStringList{"1", "1", "0"}));
  EXPECT_TRUE(screen->Memo1->toPlainText().endsWith(rfOfJob(0) + " 6126000102\n" + rfOfJob(1) + " 6126000103"));
  EXPECT_EQ(screen->Message(), "자료를 저장했습니다.");
  EXPECT_EQ(screen->BRGrid_R->currentRow(), 1);  // the last row printed
  EXPECT_TRUE(controlsEnabled());
  const QString job = readFile(spool + jobs()[0] + "/job.txt");
  EXPECT_TRUE(job.contains("arg1=" + AppPath + "data/젤루/MEM_PIC.jpg\n")) << job.toStdString();
  EXPECT_TRUE(job.contains("layout=10,540,200,250,230,570,돋음,10,230,640,돋음,9,230,710,돋음,9\n"));
  EXPECT_EQ(readFile(spool + jobs()[0] + "/chip.txt").section('\n', 0, 0), "261016000027043000000150");

  // The counts come from the registry again at the next search.
  search();
  EXPECT_EQ(column(C::colIssueCount), (QStringList{"1", "1", "0"}));
  EXPECT_EQ(column(C::colRfHidden), (QStringList{rfOfJob(0), rfOfJob(1), ""}));
  screen->CheckBox1->setChecked(true);
  search();
  EXPECT_EQ(column(C::colName), QStringList{"홍길동"});
}

TEST_P(CardScreenSqlite, RefusalOnTheSecondCheckedRowAsksWhetherToStop) {
  for (const bool stop : {true, false}) {
    SCOPED_TRACE(stop ? "Yes" : "No");
    fx.exec("DELETE FROM KG220MS WHERE ACCEPT_NO > '00100'");
    QDir(spool).removeRecursively();
    addThree();
    open();
    search();
    faults("PASS\nREFUSE 0,카드 걸림\n");
    screen->BRGrid_R->view()->setFocus();
    space();
    space();
    space();
    fx.messages.clear();
    fx.messages.answerNext(stop);
    screen->Check_PR_BN->click();
    ASSERT_EQ(fx.messages.boxes().size(), 1);
    EXPECT_EQ(fx.messages.boxes()[0].text, "카드 걸림 시즌권 출력을 중지하시겠습니까?");
    EXPECT_EQ(jobs().size(), stop ? 1 : 2);
    EXPECT_EQ(ticket("6026000101").startsWith("SP"), !stop);  // the third row
    EXPECT_EQ(ticket("6126000103"), "-|-");
    EXPECT_EQ(column(C::colCheck), (QStringList{"N", "Y", stop ? "Y" : "N"}));
    EXPECT_EQ(controlsEnabled(), !stop);
    EXPECT_TRUE(screen->Check_PR_BN->isEnabled());
  }
}

TEST_P(CardScreenSqlite, PrinterFailureEndsTheActionWithTheErrorAndKeepsEarlierCards) {
  addThree();
  open();
  search();
  faults("PASS\nTHROW 프린터 연결이 끊어졌습니다.\n");
  screen->BRGrid_R->view()->setFocus();
  space();
  space();
  fx.messages.clear();
  screen->Check_PR_BN->click();
  ASSERT_EQ(fx.messages.boxes().size(), 1);
  EXPECT_EQ(fx.messages.boxes()[0].kind, zelu::MessageService::Kind::Error);
  EXPECT_EQ(fx.messages.lastText(), "프린터 연결이 끊어졌습니다.");
  EXPECT_EQ(jobs().size(), 1);
  EXPECT_EQ(registry("6126000102"), rfOfJob(0) + "|20261214|Y");
  EXPECT_EQ(registry("6126000103"), "");
  EXPECT_FALSE(screen->bbtSearch->isEnabled());

  // 낱장출력 on a refusal: the printer's message alone, the controls stay disabled.
  open();
  search();
  faults("REFUSE 0,리본 없음\n");
  fx.messages.clear();
  screen->RFCARD_PR_BN->click();
  EXPECT_EQ(fx.messages.lastText(), "리본 없음");
  EXPECT_FALSE(screen->bbtSearch->isEnabled());
  screen->RFCARD_PR_BN->click();
  EXPECT_EQ(fx.messages.lastText(), "출력이 완료 되었습니다.");
  EXPECT_TRUE(controlsEnabled());
}

TEST_P(CardScreenSqlite, RefusedSaveIsRolledBackShownAndTheRunGoesOn) {
  // The procedure refuses the second ticket after it has written: nothing of it may stay.
  zelu::db::ProcRegistry::add("PR_KGS196_01", {}, [](zelu::db::DbConnection& db, zelu::db::ProcParams& p) {
    PR_KGS196_01(db, p);
    if (p.value("ATICKET_NO") == "6126000103") p.setValue("AERROR_MSG", "등록할 수 없는 시즌권입니다.");
  });
  addThree();
  open();
  search();
  screen->BRGrid_R->view()->setFocus();
  space();
  space();
  space();
  fx.messages.clear();
  screen->Check_PR_BN->click();
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  ASSERT_EQ(fx.messages.boxes().size(), 1);
  EXPECT_EQ(fx.messages.lastText(), "등록할 수 없는 시즌권입니다.");
  EXPECT_EQ(jobs().size(), 3);
  EXPECT_EQ(ticket("6126000103"), "-|-");
  EXPECT_EQ(registry("6126000103"), "");
  EXPECT_EQ(registry("6026000101"), rfOfJob(2) + "|20261214|Y");
  EXPECT_EQ(column(C::colPrintDate), (QStringList{"2026-12-14", "", "2026-12-14"}));
  EXPECT_TRUE(controlsEnabled());
}

TEST_P(CardScreenSqlite, PrintAllPrintsRowsWithoutRfNumberAndPausesAfterEveryRow) {
  addThree();
  Ticket printed{"00106", "6126000106", "발급됨", 0};
  printed.rf = "RF00000106";
  add(printed);
  open();
  fx.messages.answerNext(false);
  QTest::keyClick(screen.get(), Qt::Key_F11);
  EXPECT_EQ(fx.messages.lastText(), "그리드 전체 자료(RF_NUMBER 없는 자료)를 출력하시겠습니까?");
  EXPECT_TRUE(jobs().isEmpty());
  EXPECT_EQ(screen->BRGrid_R->rowCount(), 0);
  EXPECT_TRUE(pauses.isEmpty());

  fx.messages.clear();
  screen->bbtPrint->click();  // Yes
  EXPECT_EQ(fx.messages.boxes().size(), 1);
  EXPECT_EQ(screen->BRGrid_R->rowCount(), 4);
  EXPECT_EQ(jobs().size(), 3);
  EXPECT_EQ(pauses, (QList<int>{1200, 1200, 1200, 1200}));
  EXPECT_EQ(screen->ProgressBar1->value(), 3);
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM BB020MS WHERE MEMBER_NO = '6126000106'"), "0");
  EXPECT_TRUE(controlsEnabled());

  // Everything printed: nothing more, yet a pause per row.
  pauses.clear();
  screen->bbtPrint->click();
  EXPECT_EQ(jobs().size(), 3);
  EXPECT_EQ(pauses.size(), 4);
}

// A ticket made by a transfer or a change carries its RF number as one blank: it has no card
// yet, so the unissued list shows it and print-all prints it.
TEST_P(CardScreenBothBackends, ABlankRfNumberIsNoCard) {
  Ticket transferred{"00108", "6126000108", "양수인", 1};
  transferred.rf = " ";
  add(transferred);
  Ticket printed{"00106", "6126000106", "발급됨", 2};
  printed.rf = "RF00000106";
  add(printed);
  open();
  screen->CheckBox1->setChecked(true);
  search();
  EXPECT_EQ(column(C::colName), QStringList{"양수인"});
  EXPECT_EQ(column(C::colRfNumber), QStringList{""});

  screen->CheckBox1->setChecked(false);
  fx.messages.answerNext(true);
  QTest::keyClick(screen.get(), Qt::Key_F11);
  ASSERT_EQ(jobs().size(), 1);
  EXPECT_EQ(registry("6126000108"), rfOfJob(0) + "|20261214|Y");
  EXPECT_EQ(ticket("6126000108"), rfOfJob(0) + "|20261214");
}

TEST_P(CardScreenSqlite, PremiumTicketAndMissingWorkFolder) {
  Ticket premium{"00107", "6026000107", "정프리", 1};
  premium.chasu = "70";
  add(premium);
  fx.exec("INSERT INTO KG220PR (SEASON_TICKET_NO, MAIN_SEASON_TICKET_NO, USE_DATE_TO) "
          "VALUES ('6026000107', '6026000001', '20270430')");
  open();
  search();
  EXPECT_EQ(screen->LINE1_E->text(), "프리미엄");
  EXPECT_EQ(screen->LINE2_E->text(), "정프리  [회원]");
  EXPECT_EQ(screen->line3_e->toPlainText(), "26/27시즌  0107\n6026000001");
  screen->RFCARD_PR_BN->click();
  EXPECT_EQ(fx.messages.lastText(), "출력이 완료 되었습니다.");
  EXPECT_TRUE(readFile(spool + jobs().value(0) + "/job.txt").contains("arg4=26/27시즌  0107\\r\\n6026000001\n"));

  // Without the work folder the photo cannot be written and the card is refused.
  QDir(AppPath + "data/젤루").removeRecursively();
  fx.messages.clear();
  screen->bbtCancel->click();
  EXPECT_EQ(screen->BRGrid_R->rowCount(), 0);
  EXPECT_EQ(screen->edtGUBUN->text(), "11");
  EXPECT_EQ(screen->wlbNAME->text(), "현장");
  search();
  EXPECT_EQ(fx.messages.lastText(), "사진 Data 를 확인 하세요 - 프리미엄");
  screen->RFCARD_PR_BN->click();
  EXPECT_EQ(fx.messages.lastText(), "사진 화일이 없습니다.");
  EXPECT_EQ(jobs().size(), 1);
  EXPECT_TRUE(controlsEnabled());
}

TEST_P(CardScreenSqlite, ReSetReopensThePrinterAndTheRangeNarrowsTheList) {
  addThree();
  open();
  EXPECT_FALSE(screen->RFCARD_OUT_BN->isVisibleTo(screen.get()));
  screen->PRNComboBOX->setCurrentIndex(6);
  screen->Button2->click();
  EXPECT_EQ(readFile(AppPath + "RF_PRINTER.TXT").trimmed(), "COM7");
  const QStringList calls = readFile(spool + "index.csv").split('\n', Qt::SkipEmptyParts);
  ASSERT_GE(calls.size(), 3);
  EXPECT_TRUE(calls[calls.size() - 3].contains(",CX7000ClassLibrary,Close,"));
  EXPECT_TRUE(calls[calls.size() - 2].contains(",evPrimacyLibrary,Close,COM5,"));
  EXPECT_TRUE(calls.last().contains(",evPrimacyLibrary,Open,COM7,COM7,"));

  search();
  screen->BRGrid_R->setCurrentCell(1, C::colName);
  screen->Button3->click();  // Ticket No.참조
  EXPECT_EQ(screen->edtTicket_B->text(), "6126000103");
  search();
  EXPECT_EQ(column(C::colName), QStringList{"이영희"});
  screen->cbbNormalAgreeYN->setCurrentIndex(1);  // the range counts only for kinds 10 and 40
  search();
  EXPECT_EQ(screen->BRGrid_R->rowCount(), 0);
  EXPECT_EQ(screen->Message(), NoRowsFoundText);
  fx.exec("UPDATE KG220MS SET ISSUE_GUBUN = '20' WHERE ACCEPT_NO > '00100'");
  search();
  EXPECT_EQ(screen->BRGrid_R->rowCount(), 3);
}

// What another desk does to a listed ticket after the search, before the card is printed.
enum class Meanwhile { Suspended, Cancelled, TransferKeepingNumber, OtherDeskCard, NewPhoto };

struct ChangedCase {
  const char* name;
  Meanwhile meanwhile;
};

class CardOnStoredRow : public CardScreen {
 protected:
  // Ticket 6126000102 (김철수, reception 00102) is the first row of the list.
  void change(Meanwhile what) {
    switch (what) {
      case Meanwhile::Suspended: fx.exec("UPDATE KG220MS SET USE_YN = 'L' WHERE ACCEPT_NO = '00102'"); break;
      case Meanwhile::Cancelled: fx.exec("UPDATE KG220MS SET USE_YN = 'C' WHERE ACCEPT_NO = '00102'"); break;
      case Meanwhile::TransferKeepingNumber: {
        fx.exec("UPDATE KG220MS SET USE_YN = 'T' WHERE ACCEPT_NO = '00102'");
        Ticket heir{"00199", "6126000102", "박양수", 1};
        heir.photo = jpegOf(Qt::darkRed);
        add(heir);
        break;
      }
      case Meanwhile::OtherDeskCard: otherDeskCard("6126000102"); break;
      case Meanwhile::NewPhoto:
        fx.exec("UPDATE KG220MS SET PICTURE = :P WHERE ACCEPT_NO = '00102'", {{"P", jpegOf(Qt::darkRed)}});
        break;
    }
  }
  // Another desk prints and records a card for the ticket through the record step.
  void otherDeskCard(const QString& ticketNo) {
    zelu::db::DbTransaction tx(fx.db());
    zelu::db::StoredProc proc(fx.db(), "PR_KGS196_01");
    proc.setParam("ATICKET_NO", ticketNo);
    proc.setParam("ARF_NUMBER", "RFOTHER" + ticketNo.right(3));
    proc.setParam("AU_EMP_NO", "OTHER");
    proc.setParam("AU_IP", "10.0.0.2");
    proc.declareOutput("AERROR_MSG");
    proc.exec();
    ASSERT_EQ(proc.param("AERROR_MSG"), "");
    tx.commit();
  }
  // The valid cards of the ticket, "RF|USE_YN" by RF number.
  QString cards(const QString& ticketNo) {
    zelu::db::SqlQuery q(fx.db());
    q.run("SELECT RF_NUMBER || '|' || USE_YN AS CARD FROM BB020MS WHERE MEMBER_NO = :M ORDER BY RF_NUMBER", {{"M", ticketNo}});
    QStringList out;
    while (q.next()) out << q.str("CARD");
    return out.join(',');
  }
};

// Each action of the screen prints from the list read at the search; another desk acts on the
// first ticket meanwhile: nothing is printed or encoded for it, nothing is recorded, the other
// desk's card stays the valid one, and the screen does not say the card was printed.
TEST_P(CardOnStoredRow, ARowChangedSinceShownGetsNoCard) {
  const ChangedCase cases[] = {{"suspended", Meanwhile::Suspended},
                               {"cancelled", Meanwhile::Cancelled},
                               {"transfer keeping the number", Meanwhile::TransferKeepingNumber},
                               {"another desk's card", Meanwhile::OtherDeskCard},
                               {"a new photo", Meanwhile::NewPhoto}};
  for (const ChangedCase& c : cases) {
    for (const char* action : {"낱장출력", "선택출력"}) {
      SCOPED_TRACE(std::string(c.name) + " / " + action);
      fx.exec("DELETE FROM KG220MS WHERE ACCEPT_NO > '00100'");
      fx.exec("DELETE FROM BB020MS");
      QDir(spool).removeRecursively();
      addThree();
      open();
      search();
      ASSERT_EQ(cell(0, C::colTicketNo), "6126000102");
      const QString otherCards = [&] {
        change(c.meanwhile);
        return cards("6126000102");
      }();
      fx.messages.clear();
      if (QString(action) == "낱장출력") {
        screen->RFCARD_PR_BN->click();
      } else {
        screen->BRGrid_R->view()->setFocus();
        space();
        screen->Check_PR_BN->click();
      }
      EXPECT_EQ(jobs().size(), 0) << "a card was printed and encoded";
      EXPECT_EQ(cards("6126000102"), otherCards);
      EXPECT_FALSE(fx.messages.lastText().contains("출력이 완료")) << fx.messages.lastText().toStdString();
      EXPECT_TRUE(fx.messages.lastText().contains("6126000102")) << fx.messages.lastText().toStdString();
      EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
      EXPECT_TRUE(controlsEnabled());
    }
  }
}

// 전체출력 reads the list once and prints row after row: a ticket another desk gave its card
// during the run is skipped, and that desk's card stays valid.
TEST_P(CardOnStoredRow, PrintAllSkipsACardAnotherDeskGaveDuringTheRun) {
  addThree();
  open();
  int pause = 0;
  screen->PauseAfterRow = [this, &pause](int) {
    if (++pause == 1) otherDeskCard("6026000101");  // the last row, 홍길동
  };
  fx.messages.answerNext(true);
  screen->bbtPrint->click();
  ASSERT_EQ(jobs().size(), 2);
  EXPECT_EQ(cards("6026000101"), "RFOTHER101|Y");
  EXPECT_EQ(ticket("6026000101"), "RFOTHER101|20261214");
  EXPECT_EQ(registry("6126000102"), rfOfJob(0) + "|20261214|Y");
  EXPECT_EQ(registry("6126000103"), rfOfJob(1) + "|20261214|Y");
  EXPECT_TRUE(fx.messages.lastText().contains("6026000101")) << fx.messages.lastText().toStdString();
  EXPECT_TRUE(controlsEnabled());
}

// The chip is valid to the season's last day whatever day the card is printed, the days
// around the season year's turn of the half year too.
TEST_P(CardOnStoredRow, TheChipRunsToTheSeasonsLastDay) {
  for (const QDate day : {QDate(2026, 6, 30), QDate(2026, 7, 4), QDate(2026, 12, 14), QDate(2027, 4, 30)}) {
    SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
    zelu::AppClock::set(QDateTime(day, QTime(10, 0)));
    fx.exec("DELETE FROM KG220MS WHERE ACCEPT_NO > '00100'");
    QDir(spool).removeRecursively();
    add({"00102", "6126000102", "김철수", 1});
    open();
    search();
    ASSERT_EQ(screen->BRGrid_R->rowCount(), 1);
    EXPECT_EQ(screen->ChipData().left(20), "26101600002704300000");
    screen->RFCARD_PR_BN->click();
    ASSERT_EQ(jobs().size(), 1);
    EXPECT_EQ(readFile(spool + jobs()[0] + "/chip.txt").section('\n', 0, 0).left(20), "26101600002704300000");
  }
}

// Print-all and 선택출력 print the stored row's name and photo: a stale photo file left in the
// work folder by another card is never used.
TEST_P(CardOnStoredRow, TheCardCarriesTheStoredPhotoNeverAStaleFile) {
  Ticket noPhoto{"00104", "6126000104", "사진없음", 1};
  noPhoto.photo = QByteArray();
  add(noPhoto);
  fx.exec("UPDATE KG220MS SET PICTURE = NULL WHERE ACCEPT_NO = '00104'");
  fx.exec("UPDATE KG220MS SET PICTURE = :P WHERE ACCEPT_NO = '00104'", {{"P", jpegOf(Qt::darkCyan)}});
  open();
  search();
  ASSERT_EQ(screen->BRGrid_R->rowCount(), 1);
  // The photo is taken away after the search, and another card's photo lies in the folder.
  fx.exec("UPDATE KG220MS SET PICTURE = NULL WHERE ACCEPT_NO = '00104'");
  QFile stale(AppPath + "data/젤루/MEM_PIC.JPG");
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
  stale.write(jpegOf(Qt::yellow));
  stale.close();
  fx.messages.clear();
  screen->RFCARD_PR_BN->click();
  EXPECT_EQ(jobs().size(), 0);
  EXPECT_FALSE(fx.messages.lastText().contains("출력이 완료")) << fx.messages.lastText().toStdString();
  EXPECT_EQ(registry("6126000104"), "");
}

// The record step, called by name: a card printed for a reception that is no longer the
// ticket's live holder, or for a ticket that got another card since shown, is refused.
TEST_P(CardOnStoredRow, TheRecordStepRefusesACardOfAChangedRow) {
  addThree();
  otherDeskCard("6126000103");
  fx.exec("UPDATE KG220MS SET USE_YN = 'T' WHERE ACCEPT_NO = '00102'");
  Ticket heir{"00199", "6126000102", "박양수", 1};
  add(heir);
  struct Call {
    const char* ticket;
    const char* acceptNo;
    const char* shownRf;
    bool refused;
  };
  const Call calls[] = {{"6126000102", "00102", "", true},             // replaced by the transfer
                        {"6126000102", "00199", "", false},            // its live holder
                        {"6126000103", "00103", "", true},             // a card given meanwhile
                        {"6126000103", "00103", "RFOTHER103", false}}; // a reissue of the card shown
  int n = 0;
  for (const Call& c : calls) {
    SCOPED_TRACE(std::string(c.ticket) + " " + c.acceptNo);
    zelu::db::DbTransaction tx(fx.db());
    zelu::db::StoredProc proc(fx.db(), "PR_KGS196_01");
    proc.setParam("ATICKET_NO", c.ticket);
    proc.setParam("ARF_NUMBER", QString("RFNEW%1").arg(++n, 5, 10, QChar('0')));
    proc.setParam("ASEASON_YEAR", "2026");
    proc.setParam("AACCEPT_NO", c.acceptNo);
    proc.setParam("RARF_NUMBER", c.shownRf);
    proc.setParam("AU_EMP_NO", "TEST");
    proc.setParam("AU_IP", "127.0.0.1");
    proc.declareOutput("AERROR_MSG");
    proc.exec();
    EXPECT_EQ(!proc.param("AERROR_MSG").isEmpty(), c.refused) << proc.param("AERROR_MSG").toStdString();
    if (!c.refused) tx.commit();
  }
  EXPECT_EQ(cards("6126000103"), "RFNEW00004|Y,RFOTHER103|N");
}

INSTANTIATE_TEST_SUITE_P(Backends, CardOnStoredRow, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

// The tab of a 1024 x 768 main window (about 1020 x 678): every control fits without the tab
// scrolling. ZELU_SCREENSHOT_DIR keeps a picture.
// A card prepared for a row shows nothing of the row before, also when its preparation stops
// (a font size that is no number): no photo of another ticket beside its lines.
TEST_P(CardScreenSqlite, ACardStoppedInItsPreparationShowsNoPhotoOfTheRowBefore) {
  addThree();
  open();
  search();
  ASSERT_EQ(screen->BRGrid_R->rowCount(), 3);
  screen->BRGrid_R->setCurrentCell(0, 0);
  ASSERT_FALSE(screen->Image1->pixmap().isNull());
  screen->edtFontSize->setText("x");
  fx.messages.clear();
  screen->BRGrid_R->setCurrentCell(1, 0);
  EXPECT_FALSE(fx.messages.boxes().isEmpty());  // the font size is named
  EXPECT_TRUE(screen->Image1->pixmap().isNull());
  EXPECT_TRUE(screen->LINE2_E->text().contains(cell(1, TfrmKGS197::colName)));
}

TEST_P(CardScreenSqlite, FitsTheSmallestDesk) {
  addThree();
  open();
  screen->resize(1020, 678);
  search();
  QApplication::processEvents();
  EXPECT_LE(screen->minimumSizeHint().height(), 678);
  for (QWidget* part : {screen->panSearch, screen->panMain, screen->panButtons})
    EXPECT_LE(part->minimumSizeHint().width(), 1020) << part->objectName().toStdString();
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    if (w->objectName().isEmpty() || !w->isVisible()) continue;
    const QRect r(w->mapTo(screen.get(), QPoint(0, 0)), w->size());
    if (w != screen->stbMessage && !screen->stbMessage->isAncestorOf(w)) {  // the base's status line
      EXPECT_TRUE(screen->rect().contains(r)) << w->objectName().toStdString();
    }
  }
  if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty())
    screen->grab().save(dir + "/kgs197_1024x768.png");
}

INSTANTIATE_TEST_SUITE_P(Backends, CardScreenBothBackends, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
INSTANTIATE_TEST_SUITE_P(Sqlite, CardScreenSqlite, ::testing::Values(TestBackend::Sqlite),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
