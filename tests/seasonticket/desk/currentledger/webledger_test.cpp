// The web-application screens of the earlier ledger driven as the desk drives them: the
// payment state and transfer details of bank applications, a paid application turned into a
// deposit with its reception and every refusal before it, the lists' filters and conversions,
// and the report request after every search; both backends.
#include <QAbstractItemModelTester>
#include <atomic>
#include <thread>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "platform/db/connection.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "platform/grid/gridmodel.h"
#include "platform/reportviewer/rdviewer40.h"
#include "seasonticket/desk/currentledger/kgs077.h"
#include "seasonticket/desk/currentledger/kgs077_procs.h"
#include "seasonticket/desk/currentledger/kgs078.h"
#include "shell/screenfactory.h"
#include "tests/platform/reportviewer/reportstub.h"
#include "tests/seasonticket/desk/deskfixture.h"
#include "tests/seasonticket/desk/listrows.h"
#include "tests/support/proccall.h"

namespace {

// PR_KGI010_90's values for a bank application of 450,000 won on 10 December 2031.
zelu::db::ProcParams handlingOf(const QString& no) {
  zelu::db::ProcParams p;
  for (const auto& [name, value] : std::initializer_list<std::pair<const char*, QString>>{
           {"ASEASON_YEAR", "2011"}, {"AIPGUM_DATE", "20311210"}, {"AIPGUM_AMT_BANK", "450000"},
           {"AAFRESERVENO", no}, {"ASEASON_TICKET_AMT", "450000"}})
    p.setValue(QString::fromLatin1(name), value);
  return p;
}

struct Application {
  const char* no;
  const char* name;
  const char* cash;
  const char* state;
  qint64 price = 450000;
  const char* date = "20311210";
};

class WebLedger : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(stub.ready()) << stub.error().toStdString();
    QFile ini(AppPath + "ZELU_K.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[REPORT]\nHOST=rpt.zelu.local\nCONNECT=" + stub.address().toUtf8() + "\n");
  }
  void TearDown() override {
    tester.reset();
    screen.reset();
    DeskTest::TearDown();
  }

  void add(const Application& a) {
    fx->exec(
        "INSERT INTO KG015MS (FRESERVENO, FRESERVEDATE, FCASH, FCOMPLETECODE, FAPPSTATE, FRESERVESTATE, FTOTALPRICE, "
        "FMEM_GU, FMEMBERNO, FMEMBERNAME, FMEMBERNAME_ENG, FJUMINNO, FZIPCODE, FADDRESS, FMOBILE, FEMAIL, RECEIPT_KIND, "
        "DAESO_KIND, SEASON_KIND, FCHASU, MEM_NAME) VALUES (:NO, :DATE, :CASH, :STATE, '입금', '예약', :PRICE, '일반', "
        "'M0000012345678', :NAME, 'HONG GILDONG', FN_ZA010MS_03('800101-1234567'), '245-440', '강원도 평창군', "
        "'010-1234-5678', 'hong@example.com', '택배', '대인', '통합', '3', '젤루스키클럽')",
        {{"NO", a.no}, {"DATE", QString::fromLatin1(a.date) + "101500"}, {"CASH", a.cash}, {"STATE", a.state},
         {"PRICE", a.price}, {"NAME", QString::fromUtf8(a.name)}});
  }
  void addDepositFor(const QString& seq, const QString& webNo) {
    fx->exec("INSERT INTO KG010MS (SEASON_YEAR, SEQ_NO, IPGUM_DATE, IPGUM_NAME, PAY_CODE, IPGUM_AMT, AFRESERVENO) "
             "VALUES ('2011', :S, '20101101', '앞선입금', '110', 1000, :W)",
             {{"S", seq}, {"W", webNo}});
  }

  template <class T>
  T* open(const char* program) {
    screen.reset(ScreenFactory::createProgram(program));
    screen->resize(1024, 768);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    auto* list = static_cast<TWebApplicationList*>(screen.get());
    tester = std::make_unique<QAbstractItemModelTester>(list->rgrGrid->gridModel());
    list->medAcceptDateFrom->setText("20311201");
    list->medAcceptDateTo->setText("20311214");
    return static_cast<T*>(screen.get());
  }
  TWebApplicationList* list() const { return static_cast<TWebApplicationList*>(screen.get()); }
  // Runs `action` and waits for the report request it ends with.
  void andReport(const std::function<void()>& action) {
    QSignalSpy done(list()->Rdviewer401, &zelu::report::TRdviewer40::reportFinished);
    action();
    ASSERT_TRUE(done.wait(10000));
  }
  void search() { andReport([this] { list()->bbtSearch->click(); }); }
  QStringList rows(const QStringList& fields) const { return zelu::test::ListRows(list()->cdsQuery, fields); }
  void pick(const QString& number) {
    for (int r = 0; r < list()->cdsQuery.rowCount(); ++r)
      if (list()->cdsQuery.text(r, "FRESERVENO") == number) list()->rgrGrid->setCurrentCell(r, 0);
    ASSERT_EQ(list()->panDetail->Text("wlbAcceptNo"), number);
  }
  QString lastOptions() const { return stub.requests().isEmpty() ? QString() : stub.requests().last().options; }

  zelu::test::ReportStub stub;
  std::unique_ptr<QWidget> screen;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

// A paid bank application becomes one deposit of the ledger's season and one reception that
// hangs off it, with the list's converted values and the personal fields protected; the
// refreshed list shows the new ticket and a second press is refused.
TEST_P(WebLedger, PaidBankApplicationBecomesDepositAndReception) {
  add({"000101", "홍길동", "Bank", "Y"});
  addDeposit("7", "20311201", "다른입금", 1000);  // another season: numbering is per season
  fx->exec("INSERT INTO KG010MS (SEASON_YEAR, SEQ_NO, IPGUM_DATE, IPGUM_NAME, IPGUM_AMT) VALUES ('2011', '41', '20101101', '가', 1)");
  QImage photo(40, 50, QImage::Format_RGB32);
  photo.fill(Qt::darkCyan);
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  photo.save(&buffer, "JPEG");
  fx->exec("INSERT INTO KG091MS (FRESERVE_NO, MEMBER_NO, MEMBER_PHOTO) VALUES ('000101', NULL, :P)", {{"P", jpeg}});

  auto* kgs078 = open<TfrmKGS078>("KGS078");
  EXPECT_TRUE(kgs078->btn_handling->isVisible());
  EXPECT_FALSE(kgs078->btn_Save->isVisible());
  EXPECT_FALSE(kgs078->bbtPrint->isVisible());
  EXPECT_FALSE(kgs078->bbtExcel->isVisible());
  search();
  EXPECT_EQ(rows({"F_DATE", "FRESERVENO", "SEASON_TICKET_NO", "FMEM_GU", "FJUMINNO", "FZIPCODE", "SEX", "RECEIPT_KIND",
                  "DAESO_KIND", "SEASON_KIND", "MEMBER_PHOTOYN", "FMEMBERNO", "FCHASU", "MEM_NAME"}),
            QStringList{"20311210|000101||2|8001011234567|245440|1|33|1|1|Y|M000001234|3|젤루스키클럽"});
  EXPECT_TRUE(kgs078->panDetail->imgPhoto->isVisible());
  if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty())
    kgs078->grab().save(dir + "/kgs078-row.png");
  EXPECT_EQ(kgs078->panDetail->Text("wlbYear"), "3");

  andReport([&] { kgs078->btn_handling->click(); });
  EXPECT_EQ(boxes(), QStringList{"접수처리가 완료 되었습니다."});
  EXPECT_EQ(fx->messages.boxesInTransaction(), 0);
  EXPECT_EQ(scalar("SELECT SEQ_NO || '|' || IPGUM_DATE || '|' || IPGUM_NAME || '|' || PAY_CODE || '|' || IPGUM_AMT || '|' || "
                   "IPGUM_AMT_BANK || '|' || IPGUM_AMT_CARD || '|' || CANCEL_AMT || '|' || I_EMP_NO "
                   "FROM KG010MS WHERE SEASON_YEAR = '2011' AND AFRESERVENO = '000101'"),
            "42|20311210|홍길동|110|0|450000|0|0|DEMO01");
  EXPECT_EQ(scalar("SELECT SEQ_NO || '|' || ACCEPT_NO || '|' || SEASON_TICKET_NO || '|' || ACCEPT_DATE || '|' || "
                   "MEMBER_NO || '|' || APPLICANT_NAME || '|' || APPLICANT_NAME_ENG || '|' || SEX || '|' || ZIP_CODE || '|' || "
                   "ACCEPT_GUBUN || '|' || ISSUE_GUBUN || '|' || DAESO_GUBUN || '|' || RATE_GUBUN || '|' || "
                   "SEASON_TICKET_AMT || '|' || FN_ZA010MS_04(ID_NO) || '|' || FN_ZA010MS_04(TEL_NO) || '|' || "
                   "FN_ZA010MS_04(EMAIL) || '|' || TRIM(FN_ZA010MS_04(ADDRESS2)) "
                   "FROM KG020MS WHERE SEASON_YEAR = '2011' AND AFRESERVENO = '000101'"),
            "42|00001|6011000001|20311210|M000001234|홍길동|HONG GILDONG|1|245440|33|2|1|1|450000|8001011234567|"
            "010-1234-5678|hong@example.com|강원도 평창군");
  // Stored protected: nothing personal reads in clear from the table itself.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG020MS WHERE ID_NO = '8001011234567' OR TEL_NO = '010-1234-5678' "
                   "OR EMAIL = 'hong@example.com'"),
            "0");
  EXPECT_EQ(rows({"FRESERVENO", "SEASON_TICKET_NO"}), QStringList{"000101|6011000001"});

  fx->messages.clear();
  kgs078->btn_handling->click();
  EXPECT_EQ(boxes(), QStringList{"이미 접수완료 처리가 되었습니다.  시즌권번호:6011000001"});
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG020MS WHERE AFRESERVENO = '000101'"), "1");
}

// Every refusal comes before anything is written: unpaid and cancelled applications, one or
// two deposits of the season already carrying the number, a method without an amount, and a
// resident number that could not be read in clear.
TEST_P(WebLedger, HandlingRefusesWhatMustNotBecomeADeposit) {
  add({"000201", "미입금", "Bank", "N"});
  add({"000202", "취소", "Bank", "C"});
  add({"000203", "한번", "Bank", "Y"});
  add({"000204", "두번", "Card", "Y"});
  add({"000205", "씨뱅크", "Cbank", "Y"});
  addDepositFor("1", "000203");
  addDepositFor("2", "000204");
  addDepositFor("3", "000204");
  auto* kgs078 = open<TfrmKGS078>("KGS078");
  kgs078->CbxGubun->setCurrentIndex(3);  // 전 체: paid ones only
  search();
  EXPECT_EQ(rows({"FRESERVENO"}), (QStringList{"000203", "000204", "000205"}));
  kgs078->CbxGubun->setCurrentIndex(0);
  search();
  EXPECT_EQ(rows({"FRESERVENO"}), (QStringList{"000201", "000202", "000203"}));
  const struct {
    int filter;
    const char* number;
    const char* message;
  } cases[] = {
      {0, "000201", "입금완료 여부를 확인하세요."},
      {0, "000202", "입금완료 여부를 확인하세요."},
      {0, "000203", "이미 입금처리가 완료 되었습니다.  예약번호:000203"},
      {2, "000204", "이미 입금처리가 완료 되었습니다.  예약번호:000204"},
      {1, "000205", "입금방법이 Bank, Card인 신청만 접수처리할 수 있습니다.  입금방법:Cbank"},
  };
  for (const auto& c : cases) {
    kgs078->CbxGubun->setCurrentIndex(c.filter);
    search();
    pick(c.number);
    fx->messages.clear();
    kgs078->btn_handling->click();
    EXPECT_EQ(boxes(), QStringList{QString::fromUtf8(c.message)}) << c.number;
  }
  // A number whose clear text cannot be read shows its stored text: it is not written again.
  add({"000206", "못읽음", "Bank", "Y"});
  fx->exec("UPDATE KG015MS SET FJUMINNO = :J WHERE FRESERVENO = '000206'",
           {{"J", GetParam() == TestBackend::Postgres ? "ZP2:AAAA" : "ZE1:AAAA"}});
  kgs078->CbxGubun->setCurrentIndex(0);
  search();
  pick("000206");
  fx->messages.clear();
  kgs078->btn_handling->click();
  ASSERT_EQ(boxes().size(), 1);
  EXPECT_TRUE(boxes()[0].startsWith("개인정보를 읽지 못해 처리할 수 없습니다.\r")) << boxes()[0].toStdString();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG010MS"), "3");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG020MS"), "0");
}

// The deposit lands on the application's day: a closed day is refused by the screen and by the
// procedure called on its own, with the closed-day text, and nothing is written.
TEST_P(WebLedger, AnApplicationOfAClosedDayIsRefused) {
  add({"000401", "마감일", "Bank", "Y"});
  fx->exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20311210', 'Y')");
  auto* kgs078 = open<TfrmKGS078>("KGS078");
  search();
  pick("000401");
  fx->messages.clear();
  kgs078->btn_handling->click();
  ASSERT_EQ(boxes().size(), 1);
  EXPECT_TRUE(boxes()[0].contains(QStringLiteral("(마감일자 2031-12-10)"))) << boxes()[0].toStdString();

  zelu::db::ProcParams p = handlingOf("000401");
  zelu::db::DbTransaction tx(fx->db());
  PR_KGI010_90(fx->db(), p);
  EXPECT_TRUE(p.value("AERROR_MSG").contains(QStringLiteral("(마감일자 2031-12-10)"))) << p.value("AERROR_MSG").toStdString();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG010MS"), "0");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG020MS"), "0");
}

// Paid and unpaid in turn; a cancelled application calls nothing and refreshes; the transfer's
// date and payer as typed; a call that fails shows the database's reason and keeps the list.
TEST_P(WebLedger, PaymentStateAndTransferDetails) {
  add({"000301", "홍길동", "Bank", "N"});
  add({"000302", "취소자", "Bank", "C"});
  add({"000303", "카드", "Card", "Y"});  // not a bank transfer: never listed here
  auto* kgs077 = open<TfrmKGS077>("KGS077");
  EXPECT_FALSE(kgs077->btn_handling->isVisible());
  search();
  EXPECT_EQ(rows({"FRESERVENO", "FCOMPLETECODE", "FJUMINNO"}),
            (QStringList{"000301|N|800101-1234567", "000302|C|800101-1234567"}));
  const auto state = [&] { return scalar("SELECT FCOMPLETECODE FROM KG015MS WHERE FRESERVENO = '000301'"); };
  for (const char* expected : {"Y", "N"}) {
    pick("000301");
    andReport([&] { kgs077->btn_Save->click(); });
    EXPECT_EQ(state(), expected);
    pick("000301");
    EXPECT_EQ(kgs077->panDetail->Text("wlbState1"), expected);
  }
  pick("000302");
  const auto before = stub.requests().size();
  andReport([&] { kgs077->btn_Save->click(); });
  EXPECT_EQ(stub.requests().size(), before + 1);
  EXPECT_EQ(scalar("SELECT FCOMPLETECODE FROM KG015MS WHERE FRESERVENO = '000302'"), "C");

  pick("000301");
  kgs077->edt_date->setText("20311213");
  kgs077->edt_name->setText("홍입금");
  andReport([&] { kgs077->btnSave->click(); });
  EXPECT_EQ(scalar("SELECT RECEIVE_DATE || '|' || RECEIVE_NAME FROM KG015MS WHERE FRESERVENO = '000301'"), "20311213|홍입금");
  pick("000301");
  EXPECT_EQ(kgs077->panDetail->Text("wlbName"), "홍입금");
  EXPECT_EQ(kgs077->edt_date->text(), "20311213");
  EXPECT_TRUE(boxes().isEmpty());

  // The application went away after the search: the reason is shown, nothing is searched.
  fx->exec("DELETE FROM KG015MS WHERE FRESERVENO = '000301'");
  const auto requests = stub.requests().size();
  kgs077->btn_Save->click();
  EXPECT_EQ(boxes(), QStringList{"해당 접수번호의 신청 자료가 없습니다."});
  EXPECT_EQ(fx->messages.boxesInTransaction(), 0);
  QTest::qWait(200);
  EXPECT_EQ(stub.requests().size(), requests);
}

// The payer and the payment state are written only over what the desk read: another desk's
// payer saved since the search, or a state turned since (paid at another desk), is refused and kept.
TEST_P(WebLedger, AnotherDesksPayerOrStateSinceTheSearchIsKept) {
  add({"000321", "홍길동", "Bank", "N"});
  fx->exec("UPDATE KG015MS SET RECEIVE_DATE = '20311201', RECEIVE_NAME = '앞입금' WHERE FRESERVENO = '000321'");
  auto* kgs077 = open<TfrmKGS077>("KGS077");
  search();
  pick("000321");
  fx->exec("UPDATE KG015MS SET RECEIVE_NAME = '입금자B' WHERE FRESERVENO = '000321'");
  kgs077->edt_date->setText("20311202");
  fx->messages.clear();
  kgs077->btnSave->click();
  EXPECT_EQ(boxes(), QStringList{zelu::db::kChangedSinceRead});
  EXPECT_EQ(scalar("SELECT RECEIVE_DATE || '|' || RECEIVE_NAME || '|' || FCOMPLETECODE FROM KG015MS "
                   "WHERE FRESERVENO = '000321'"),
            "20311201|입금자B|N");
  search();
  pick("000321");
  fx->exec("UPDATE KG015MS SET FCOMPLETECODE = 'Y' WHERE FRESERVENO = '000321'");
  fx->messages.clear();
  kgs077->btn_Save->click();
  EXPECT_EQ(boxes(), QStringList{zelu::db::kChangedSinceRead});
  EXPECT_EQ(scalar("SELECT FCOMPLETECODE FROM KG015MS WHERE FRESERVENO = '000321'"), "Y");
}

// The web site cancels an application after the desk's search: neither "입금 처리" nor
// "시즌권 접수 처리" writes from the list's copy; each procedure reads the state and refuses.
TEST_P(WebLedger, AnApplicationCancelledSinceTheSearchIsNeitherPaidNorTakenIn) {
  add({"000601", "미입금", "Bank", "N"});
  add({"000602", "입금", "Bank", "Y"});
  const auto stored = [&] {
    return scalar("SELECT FCOMPLETECODE FROM KG015MS WHERE FRESERVENO = '000601'") + "|" +
           scalar("SELECT FCOMPLETECODE FROM KG015MS WHERE FRESERVENO = '000602'") + "|" +
           scalar("SELECT COUNT(*) FROM KG010MS") + "|" + scalar("SELECT COUNT(*) FROM KG020MS");
  };
  auto* kgs077 = open<TfrmKGS077>("KGS077");
  search();
  pick("000601");
  fx->exec("UPDATE KG015MS SET FCOMPLETECODE = 'C' WHERE FRESERVENO = '000601'");
  fx->messages.clear();
  kgs077->btn_Save->click();
  EXPECT_EQ(boxes(), QStringList{"홈페이지에서 취소된 신청입니다.  예약번호:000601"});
  EXPECT_EQ(stored(), "C|Y|0|0");

  auto* kgs078 = open<TfrmKGS078>("KGS078");
  search();
  pick("000602");
  fx->exec("UPDATE KG015MS SET FCOMPLETECODE = 'C' WHERE FRESERVENO = '000602'");
  fx->messages.clear();
  kgs078->btn_handling->click();
  EXPECT_EQ(boxes(), QStringList{"홈페이지에서 취소된 신청입니다.  예약번호:000602"});
  EXPECT_EQ(fx->messages.boxesInTransaction(), 0);
  EXPECT_EQ(stored(), "C|C|0|0");

  // Called on their own: an unpaid application is no deposit; a paid one is not paid twice.
  fx->exec("UPDATE KG015MS SET FCOMPLETECODE = 'N' WHERE FRESERVENO = '000602'");
  zelu::db::ProcParams p = handlingOf("000602");
  {
    zelu::db::DbTransaction tx(fx->db());
    PR_KGI010_90(fx->db(), p);
    EXPECT_EQ(p.value("AERROR_MSG"), "입금완료 여부를 확인하세요.  예약번호:000602");
  }
  fx->exec("UPDATE KG015MS SET FCOMPLETECODE = 'Y' WHERE FRESERVENO = '000602'");
  zelu::db::ProcParams pay;
  pay.setValue("ACHECK", "1");
  pay.setValue("SEASON_TICKET_NO", "000602");
  {
    zelu::db::DbTransaction tx(fx->db());
    PR_KGS077_01(fx->db(), pay);
    EXPECT_EQ(pay.value("AERROR_MSG"), "다른 곳에서 먼저 변경된 자료입니다. 다시 조회한 후 처리하세요.");
  }
  // Nor is one whose money is a ledger deposit turned unpaid.
  addDepositFor("1", "000602");
  pay.setValue("ACHECK", "2");
  {
    zelu::db::DbTransaction tx(fx->db());
    PR_KGS077_01(fx->db(), pay);
    EXPECT_EQ(pay.value("AERROR_MSG"), "이미 입금처리가 완료 되었습니다.  예약번호:000602");
  }
  EXPECT_EQ(stored(), "C|Y|1|0");
}

// The transfer's date as typed is a calendar day or nothing: anything else is refused by the
// procedure with its reason, and the application keeps what it had.
TEST_P(WebLedger, ATransferDateThatIsNoDayIsRefused) {
  add({"000311", "홍길동", "Bank", "N"});
  fx->exec("UPDATE KG015MS SET RECEIVE_DATE = '20311201093000', RECEIVE_NAME = '앞입금' WHERE FRESERVENO = '000311'");
  auto* kgs077 = open<TfrmKGS077>("KGS077");
  search();
  const auto stored = [&] {
    return scalar("SELECT COALESCE(RECEIVE_DATE, '-') || '|' || COALESCE(RECEIVE_NAME, '-') FROM KG015MS "
                  "WHERE FRESERVENO = '000311'");
  };
  for (const char* typed : {"20311345", "20310230", "2031", "2031121x"}) {
    SCOPED_TRACE(typed);
    pick("000311");
    kgs077->edt_date->setText(typed);
    kgs077->edt_name->setText("홍입금");
    fx->messages.clear();
    kgs077->btnSave->click();
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("입금 일자이(가) 날짜가 아닙니다 (%1).").arg(typed)});
    EXPECT_EQ(fx->messages.boxesInTransaction(), 0);
    EXPECT_EQ(stored(), "20311201093000|앞입금");
  }
  // Nothing typed clears the date, as before.
  pick("000311");
  kgs077->edt_date->clear();
  kgs077->edt_name->setText("홍입금");
  fx->messages.clear();
  andReport([&] { kgs077->btnSave->click(); });
  EXPECT_TRUE(boxes().isEmpty());
  EXPECT_EQ(stored().section('|', 1), "홍입금");
  EXPECT_TRUE(stored().section('|', 0, 0) == "-" || stored().section('|', 0, 0).isEmpty());
}

// Every search that passed its checks asks for the report of the same selection, found rows
// or not; a bad date asks nothing.
TEST_P(WebLedger, ReportRequestFollowsEverySearch) {
  add({"000401", "홍길동", "Bank", "Y"});
  auto* kgs077 = open<TfrmKGS077>("KGS077");
  search();
  EXPECT_EQ(lastOptions(), "/rp [20311201] [20311214] [] [] [Bank] []");
  EXPECT_TRUE(stub.requests().last().path.endsWith("/report/영업회계관리/KGS077.mrd")) << stub.requests().last().path.toStdString();
  kgs077->edtApplicantName->setText("없는");
  kgs077->edtSeasonTicketNo->setText("0009");
  search();
  EXPECT_EQ(boxes().last(), "조회할 내용이 없습니다.");
  EXPECT_EQ(lastOptions(), "/rp [20311201] [20311214] [없는] [0009] [Bank] []");
  EXPECT_EQ(kgs077->edtApplicantName->text(), "");
  EXPECT_EQ(kgs077->medAcceptDateTo->Text().trimmed(), "");

  const auto requests = stub.requests().size();
  kgs077->medAcceptDateTo->setText("20311301");
  kgs077->bbtSearch->click();
  EXPECT_EQ(boxes().last(), "* 접수일자을(를) 정확히 입력하십시오.");
  kgs077->medAcceptDateTo->setText("20311130");
  kgs077->bbtSearch->click();
  EXPECT_EQ(boxes().last(), "접수일자 범위를을(를) 정확히 입력하십시오.");
  QTest::qWait(200);
  EXPECT_EQ(stub.requests().size(), requests);

  auto* kgs078 = open<TfrmKGS078>("KGS078");
  const char* expected[] = {"/rp [20311201] [20311214] [홍] [Bank] []", "/rp [20311201] [20311214] [홍] [Cbank] [Y]",
                            "/rp [20311201] [20311214] [홍] [Card] [Y]", "/rp [20311201] [20311214] [홍] [] [Y]"};
  for (int i = 0; i < 4; ++i) {
    kgs078->edtApplicantName->setText("홍");  // an empty search cleared the boxes
    kgs078->edtSeasonTicketNo->setText("0004");
    kgs078->medAcceptDateTo->setText("20311214");
    kgs078->CbxGubun->setCurrentIndex(i);
    search();
    EXPECT_EQ(lastOptions().toStdString(), expected[i]) << i;
    EXPECT_TRUE(stub.requests().last().path.endsWith("/HomePage_Accept.mrd"));
    EXPECT_EQ(kgs078->cdsQuery.rowCount(), i == 0 || i == 3 ? 1 : 0) << i;  // a paid bank application
  }
}

// Two desks taking the same paid applications at once: each application becomes exactly one
// deposit and one reception, the other desk is refused, and no number is shared.
TEST_P(WebLedger, TwoDesksNeverTakeOneApplicationTwice) {
  constexpr int kApplications = 8;
  for (int i = 1; i <= kApplications; ++i) {
    const QByteArray no = QByteArray::number(500 + i).rightJustified(6, '0');
    add({no.constData(), "동시", i % 2 ? "Bank" : "Card", "Y"});
  }
  const QString source = otherDeskSource();
  std::atomic<int> failures{0}, refusals{0};
  std::string firstError;
  std::vector<std::thread> desks;
  for (int d = 0; d < 2; ++d) {
    desks.emplace_back([&, d] {
      zelu::db::DbConnection db(QStringLiteral("kgs078desk%1").arg(d));
      if (!openOtherDesk(db, source)) {
        failures += kApplications;
        return;
      }
      for (int i = 1; i <= kApplications; ++i) {
        zelu::db::ProcParams p;
        for (const auto& [name, value] : std::initializer_list<std::pair<const char*, QString>>{
                 {"ASEASON_YEAR", "2011"}, {"AIPGUM_DATE", "20311210"}, {"AIPGUM_NAME", "동시"},
                 {i % 2 ? "AIPGUM_AMT_BANK" : "AIPGUM_AMT_CARD", "450000"},
                 {"AAFRESERVENO", QString::number(500 + i).rightJustified(6, '0')},
                 {"AMEMBER_NO", d ? "M000000001" : ""}, {"AAPPLICANT_NAME", "동시"}, {"AID_NO", "8001011234567"},
                 {"ASEASON_TICKET_AMT", "450000"}, {"AI_EMP_NO", "DESK"}})
          p.setValue(QString::fromLatin1(name), value);
        try {
          zelu::db::DbTransaction tx(db);
          PR_KGI010_90(db, p);
          tx.commit();
          if (!p.value("AERROR_MSG").isEmpty()) ++refusals;
        } catch (const zelu::db::DbError& e) {
          if (!failures++) firstError = e.message().toStdString();
        }
      }
      db.close();
    });
  }
  for (std::thread& t : desks) t.join();
  EXPECT_EQ(failures.load(), 0) << firstError;
  EXPECT_EQ(refusals.load(), kApplications);
  EXPECT_EQ(scalar("SELECT COUNT(*) || '|' || COUNT(DISTINCT AFRESERVENO) || '|' || COUNT(DISTINCT SEQ_NO) FROM KG010MS"),
            "8|8|8");
  EXPECT_EQ(scalar("SELECT COUNT(*) || '|' || COUNT(DISTINCT AFRESERVENO) || '|' || COUNT(DISTINCT ACCEPT_NO) || '|' || "
                   "COUNT(DISTINCT SEASON_TICKET_NO) FROM KG020MS"),
            "8|8|8|8");
  // Every reception hangs off the deposit written with it.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG020MS R JOIN KG010MS D ON D.SEASON_YEAR = R.SEASON_YEAR "
                   "AND D.SEQ_NO = R.SEQ_NO AND D.AFRESERVENO = R.AFRESERVENO"),
            "8");
}

// The reception written with a web deposit spends that deposit: an amount above what the deposit
// holds is refused with the balance named, and neither row stays.
TEST_P(WebLedger, AWebReceptionSpendsNoMoreThanItsDeposit) {
  add({"000301", "웹", "Bank", "Y"});
  const struct {
    const char* bank;
    const char* cancel;
    const char* ticket;
    const char* refusal;
  } cases[] = {
      {"450000", "0", "450001", "입금 잔액(450,000원)보다 많은 금액을 접수할 수 없습니다.  입금순번:1  예약번호:000301"},
      {"450000", "-50000", "450000", "취소금액(-50000)이(가) 0이어야 합니다."},
      {"450000", "0", "450000", ""},
  };
  for (const auto& c : cases) {
    zelu::db::ProcParams p;
    for (const auto& [name, value] : std::initializer_list<std::pair<const char*, QString>>{
             {"ASEASON_YEAR", "2011"}, {"AIPGUM_DATE", "20311210"}, {"AIPGUM_NAME", "웹"}, {"AIPGUM_AMT_BANK", c.bank},
             {"ACANCEL_AMT", c.cancel}, {"AAFRESERVENO", "000301"}, {"AAPPLICANT_NAME", "웹"},
             {"AID_NO", "8001011234567"}, {"ASEASON_TICKET_AMT", c.ticket}, {"AI_EMP_NO", "DESK"}})
      p.setValue(QString::fromLatin1(name), value);
    zelu::db::DbTransaction tx(fx->db());
    PR_KGI010_90(fx->db(), p);
    EXPECT_EQ(p.value("AERROR_MSG"), QString::fromUtf8(c.refusal)) << c.ticket;
    if (p.value("AERROR_MSG").isEmpty()) tx.commit();
  }
  EXPECT_EQ(scalar("SELECT COUNT(*) || '|' || MAX(SEQ_NO) FROM KG010MS"), "1|1");
  EXPECT_EQ(scalar("SELECT COUNT(*) || '|' || MAX(SEASON_TICKET_AMT) FROM KG020MS"), "1|450000");
}

// The money a web deposit takes in is the application's price, read under its lock, in the part
// of its method: called by name with other amounts (a second desk changed the application, or
// a caller made them up) it is refused and nothing is written, whether or not the caller reads
// AERROR_MSG; so is a method the ledger's deposit does not record.
TEST_P(WebLedger, TheMoneyTakenInIsTheApplicationsPrice) {
  add({"000601", "웹", "Bank", "Y"});
  add({"000602", "무통장", "NoBank", "Y"});
  using zelu::test::ProcArgs;
  const ProcArgs bank{{"ASEASON_YEAR", "2011"}, {"AIPGUM_DATE", "20311210"}, {"AIPGUM_NAME", "웹"},
                      {"AIPGUM_AMT_BANK", "450000"}, {"AIPGUM_AMT_CARD", "0"}, {"AAFRESERVENO", "000601"},
                      {"AAPPLICANT_NAME", "웹"}, {"AID_NO", "8001011234567"}, {"ASEASON_TICKET_AMT", "450000"},
                      {"AI_EMP_NO", "DESK"}};
  const QString changed = QStringLiteral("다른 곳에서 변경되었습니다. 다시 조회하십시오.  예약번호:000601");
  const std::vector<zelu::test::ProcCase> cases = {
      {"TwiceThePrice", "PR_KGI010_90",
       zelu::test::WithArg(zelu::test::WithArg(bank, "AIPGUM_AMT_BANK", "900000"), "ASEASON_TICKET_AMT", "900000"),
       "예금입금(900,000원)이(가) 신청 금액(450,000원)과 다릅니다. " + changed},
      {"CashBesideTheBankPart", "PR_KGI010_90", bank + ProcArgs{{"AIPGUM_AMT", "1000"}},
       "현금입금(1,000원)이(가) 신청 금액(0원)과 다릅니다. " + changed},
      {"CardPartOfABankApplication", "PR_KGI010_90",
       zelu::test::WithArg(zelu::test::WithArg(bank, "AIPGUM_AMT_BANK", "0"), "AIPGUM_AMT_CARD", "450000"),
       "예금입금(0원)이(가) 신청 금액(450,000원)과 다릅니다. " + changed},
      {"ReceptionBelowThePrice", "PR_KGI010_90", zelu::test::WithArg(bank, "ASEASON_TICKET_AMT", "400000"),
       "금액(400,000원)이(가) 신청 금액(450,000원)과 다릅니다. " + changed},
      {"MethodTheDepositDoesNotRecord", "PR_KGI010_90",
       zelu::test::WithArg(zelu::test::WithArg(zelu::test::WithArg(bank, "AAFRESERVENO", "000602"), "AIPGUM_NAME", "무통장"),
                           "AAPPLICANT_NAME", "무통장"),
       "입금방법이 Bank, Card인 신청만 접수처리할 수 있습니다.  입금방법:NoBank"},
      {"ThePriceInTheBankPart", "PR_KGI010_90", bank, ""},
  };
  zelu::test::ExpectRefusals(
      fx->db(), cases, {{"AU_EMP_NO", "DESK"}, {"AU_IP", "10.0.0.1"}},
      [this] {
        return scalar("SELECT COUNT(*) || '/' || COALESCE(SUM(IPGUM_AMT_BANK), 0) FROM KG010MS") + '|' +
               scalar("SELECT COUNT(*) || '/' || COALESCE(SUM(SEASON_TICKET_AMT), 0) FROM KG020MS");
      },
      true);
  EXPECT_EQ(scalar("SELECT COUNT(*) || '/' || SUM(IPGUM_AMT_BANK) || '/' || MAX(AFRESERVENO) FROM KG010MS"), "1/450000/000601");
  EXPECT_EQ(scalar("SELECT COUNT(*) || '/' || SUM(SEASON_TICKET_AMT) FROM KG020MS"), "1/450000");
}

// A web deposit copies the application the clerk takes in as it is stored: its day, the payer
// and applicant, their contacts. Called by name with other values (the application changed
// since the list was read, or a caller made them up) it is refused and nothing is written,
// whether or not the caller reads AERROR_MSG; the values the list shows are taken.
TEST_P(WebLedger, TheDepositCopiesTheApplicationAsStored) {
  add({"000601", "웹", "Bank", "Y"});
  using zelu::test::ProcArgs;
  using zelu::test::WithArg;
  const ProcArgs listed{{"ASEASON_YEAR", "2011"}, {"AIPGUM_DATE", "20311210"}, {"AIPGUM_NAME", "웹"},
                        {"AIPGUM_AMT_BANK", "450000"}, {"AIPGUM_AMT_CARD", "0"}, {"AAFRESERVENO", "000601"},
                        {"AACCEPT_DATE", ""}, {"AMEMBER_NO", "M000001234"}, {"AAPPLICANT_NAME", "웹"}, {"AAPPLICANT_NAME_ENG", "HONG GILDONG"},
                        {"ASEX", "1"}, {"AID_NO", "8001011234567"}, {"ATEL_NO", "010-1234-5678"},
                        {"AEMAIL", "hong@example.com"}, {"AZIP_CODE", "245440"}, {"AADDRESS1", " "},
                        {"AADDRESS2", "강원도 평창군"}, {"AACCEPT_GUBUN", "33"}, {"AISSUE_GUBUN", "2"},
                        {"ADAESO_GUBUN", "1"}, {"ARATE_GUBUN", "1"}, {"ASEASON_TICKET_AMT", "450000"}};
  const auto differs = [](const char* label, const char* sent, const char* stored) {
    return QStringLiteral("%1(%2)이(가) 저장된 값(%3)과 다릅니다. 다른 곳에서 변경되었을 수 있으니 다시 조회하십시오.")
        .arg(QString::fromUtf8(label), QString::fromUtf8(sent), QString::fromUtf8(stored));
  };
  const std::vector<zelu::test::ProcCase> cases = {
      {"AnotherDay", "PR_KGI010_90", WithArg(listed, "AIPGUM_DATE", "20311211"), differs("입금일자", "20311211", "20311210")},
      {"AnotherReceptionDay", "PR_KGI010_90", WithArg(listed, "AACCEPT_DATE", "20311201"),
       differs("접수일자", "20311201", "20311210")},
      {"AnotherPayer", "PR_KGI010_90", WithArg(listed, "AIPGUM_NAME", "남"), differs("입금자명", "남", "웹")},
      {"AnotherApplicant", "PR_KGI010_90", WithArg(listed, "AAPPLICANT_NAME", "남"), differs("신청자명", "남", "웹")},
      {"AnotherEnglishName", "PR_KGI010_90", WithArg(listed, "AAPPLICANT_NAME_ENG", "KIM"),
       differs("영문이름", "KIM", "HONG GILDONG")},
      {"AnotherMember", "PR_KGI010_90", WithArg(listed, "AMEMBER_NO", "M000009999"),
       differs("회원번호", "M000009999", "M000001234")},
      {"AnotherIdentification", "PR_KGI010_90", WithArg(listed, "AID_NO", "9001011234567"),
       differs("주민등록번호", "9001011234567", "8001011234567")},
      {"AnotherPhone", "PR_KGI010_90", WithArg(listed, "ATEL_NO", "010-0000-0000"),
       differs("전화번호", "010-0000-0000", "010-1234-5678")},
      {"AnotherEmail", "PR_KGI010_90", WithArg(listed, "AEMAIL", "x@example.com"),
       differs("E-Mail", "x@example.com", "hong@example.com")},
      {"AnotherZip", "PR_KGI010_90", WithArg(listed, "AZIP_CODE", "100100"), differs("우편번호", "100100", "245440")},
      {"AnotherAddress", "PR_KGI010_90", WithArg(listed, "AADDRESS2", "서울"), differs("주소2", "서울", "강원도 평창군")},
      {"AKindTheListNeverGives", "PR_KGI010_90", WithArg(listed, "ARATE_GUBUN", "7"), differs("요금구분", "7", "1")},
      {"AsListed", "PR_KGI010_90", listed, ""},
  };
  zelu::test::ExpectRefusals(
      fx->db(), cases, {{"AU_EMP_NO", "DESK"}, {"AU_IP", "10.0.0.1"}},
      [this] { return scalar("SELECT COUNT(*) FROM KG010MS") + '|' + scalar("SELECT COUNT(*) FROM KG020MS"); }, true);
  EXPECT_EQ(scalar("SELECT IPGUM_DATE || '|' || IPGUM_NAME FROM KG010MS WHERE AFRESERVENO = '000601'"), "20311210|웹");
  EXPECT_EQ(scalar("SELECT ACCEPT_DATE || '|' || APPLICANT_NAME || '|' || FN_ZA010MS_04(TEL_NO) FROM KG020MS "
                   "WHERE AFRESERVENO = '000601'"),
            "20311210|웹|010-1234-5678");
}

// Called by name, the web deposit stores the application's own values, converted as the list
// converts them: the reception method, the issue, adult/child and ticket kinds and the sex of
// the identification; a kind or sex sent otherwise is refused, and the member number, telephone
// and every other copied value sent empty are read from the application, never stored empty.
TEST_P(WebLedger, TheWebDepositStoresTheApplicationsConvertedValues) {
  for (const char* no : {"000701", "000702"}) {
    add({no, "웹", "Card", "Y"});
    fx->exec("UPDATE KG015MS SET RECEIPT_KIND = '현장', DAESO_KIND = '소인', SEASON_KIND = '야심', FMEM_GU = '정회원', "
             "FJUMINNO = FN_ZA010MS_03('050101-4234567') WHERE FRESERVENO = :NO",
             {{"NO", no}});
  }
  add({"000703", "가족", "Card", "Y"});
  fx->exec("UPDATE KG015MS SET SEASON_KIND = '3대가족' WHERE FRESERVENO = '000703'");
  using zelu::test::ProcArgs;
  using zelu::test::WithArg;
  // The screen's day, payer, season and money; every value it copies or converts sent empty.
  const ProcArgs copiesEmpty{{"ASEASON_YEAR", "2011"}, {"AIPGUM_DATE", "20311210"}, {"APAY_CODE", "110"},
                             {"AIPGUM_NAME", "웹"}, {"AIPGUM_AMT", ""}, {"AIPGUM_AMT_BANK", "0"},
                             {"AIPGUM_AMT_CARD", "450000"}, {"ACANCEL_AMT", "0"}, {"AAFRESERVENO", "000701"},
                             {"AACCEPT_DATE", ""}, {"AMEMBER_NO", ""}, {"AAPPLICANT_NAME", ""},
                             {"AAPPLICANT_NAME_ENG", ""}, {"ASEX", ""}, {"AID_NO", ""}, {"ATEL_NO", ""}, {"AEMAIL", ""},
                             {"AZIP_CODE", ""}, {"AADDRESS1", ""}, {"AADDRESS2", ""}, {"AACCEPT_GUBUN", ""},
                             {"AISSUE_GUBUN", ""}, {"ADAESO_GUBUN", ""}, {"ARATE_GUBUN", ""},
                             {"ASEASON_TICKET_AMT", "450000"}, {"AREMARKS", ""}};
  // The application alone.
  ProcArgs onlyTheApplication = copiesEmpty;
  for (auto& [name, value] : onlyTheApplication)
    if (name != QLatin1String("AAFRESERVENO")) value.clear();
  onlyTheApplication = WithArg(onlyTheApplication, "AAFRESERVENO", "000702");
  const auto differs = [](const char* label, const char* sent, const char* stored) {
    return QStringLiteral("%1(%2)이(가) 저장된 값(%3)과 다릅니다. 다른 곳에서 변경되었을 수 있으니 다시 조회하십시오.")
        .arg(QString::fromUtf8(label), QString::fromUtf8(sent), QString::fromUtf8(stored));
  };
  const std::vector<zelu::test::ProcCase> cases = {
      {"ASexNotTheIdentifications", "PR_KGI010_90", WithArg(copiesEmpty, "ASEX", "1"), differs("성별", "1", "2")},
      {"AnotherReceptionMethod", "PR_KGI010_90", WithArg(copiesEmpty, "AACCEPT_GUBUN", "33"),
       differs("접수방법", "33", "03")},
      {"AnotherIssueKind", "PR_KGI010_90", WithArg(copiesEmpty, "AISSUE_GUBUN", "2"), differs("발급종류", "2", "1")},
      {"AnAdultForAChild", "PR_KGI010_90", WithArg(copiesEmpty, "ADAESO_GUBUN", "1"), differs("대소구분", "1", "2")},
      {"AnotherTicketKind", "PR_KGI010_90", WithArg(copiesEmpty, "ARATE_GUBUN", "1"), differs("요금구분", "1", "3")},
      {"AKindOfTwoCharacters", "PR_KGI010_90", WithArg(onlyTheApplication, "AAFRESERVENO", "000703"),
       "접수할 수 없는 권종의 신청입니다(요금구분 12).  예약번호:000703"},
      {"TheCopiesEmpty", "PR_KGI010_90", copiesEmpty, ""},
      {"OnlyTheApplication", "PR_KGI010_90", onlyTheApplication, ""},
  };
  zelu::test::ExpectRefusals(
      fx->db(), cases, {{"AU_EMP_NO", "DESK"}, {"AU_IP", "10.0.0.1"}},
      [this] { return scalar("SELECT COUNT(*) FROM KG010MS") + '|' + scalar("SELECT COUNT(*) FROM KG020MS"); }, true);
  for (const char* no : {"000701", "000702"}) {
    SCOPED_TRACE(no);
    const QVariantMap key{{"NO", no}};
    EXPECT_EQ(fx->scalar("SELECT SEASON_YEAR || '|' || IPGUM_DATE || '|' || IPGUM_NAME || '|' || PAY_CODE || '|' || IPGUM_AMT || "
                     "'|' || IPGUM_AMT_BANK || '|' || IPGUM_AMT_CARD || '|' || CANCEL_AMT || '|' || I_EMP_NO "
                     "FROM KG010MS WHERE AFRESERVENO = :NO",
                     key),
              "2011|20311210|웹|110|0|0|450000|0|DESK");
    EXPECT_EQ(fx->scalar("SELECT ACCEPT_DATE || '|' || MEMBER_NO || '|' || APPLICANT_NAME || '|' || APPLICANT_NAME_ENG || '|' || "
                     "SEX || '|' || ZIP_CODE || '|' || ACCEPT_GUBUN || '|' || ISSUE_GUBUN || '|' || DAESO_GUBUN || '|' || "
                     "RATE_GUBUN || '|' || SEASON_TICKET_AMT || '|' || FN_ZA010MS_04(ID_NO) || '|' || "
                     "FN_ZA010MS_04(TEL_NO) || '|' || FN_ZA010MS_04(EMAIL) || '|' || TRIM(FN_ZA010MS_04(ADDRESS2)) "
                     "FROM KG020MS WHERE AFRESERVENO = :NO",
                     key),
              "20311210|M000001234|웹|HONG GILDONG|2|245440|03|1|2|3|450000|0501014234567|010-1234-5678|"
              "hong@example.com|강원도 평창군");
  }
}

DESK_BACKENDS(WebLedger);

}  // namespace
