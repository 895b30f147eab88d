// The credit-allowed customers kept row by row through their procedure (their contact number
// protected), and the outlets' credit and deferred payments with their lines, driven as the
// office drives them. Both backends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "accounting/receivables/kbi050.h"
#include "accounting/receivables/kbi050_procs.h"
#include "accounting/receivables/kbs060.h"
#include "platform/core/appclock.h"
#include "platform/office/desktop.h"
#include "platform/office/handoff.h"
#include "platform/office/workbookreader.h"
#include "platform/db/schemarunner.h"
#include "platform/db/sqlfunctions.h"
#include "shell/screenfactory.h"
#include "tests/shell/biffreader.h"
#include "tests/seasonticket/common/seasonfixture.h"
#include "tests/support/procrefusal.h"

void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

class CreditSales : public ::testing::TestWithParam<TestBackend> {
 protected:
  CreditSales() : fx(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DB(fx.testDb());
    RegisterScreensUnderTest();
    fx.exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES ('0012345678', '김회원'), ('00123456', '박외상')");
  }
  template <class T>
  T* open(const char* id) {
    screen.reset(ScreenFactory::createProgram(id));
    screen->resize(1024, 768);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    return static_cast<T*>(screen.get());
  }
  // The row with its contact number read in clear.
  QString stored(const char* member) {
    return fx.scalar("SELECT MEMBER_NO || '|' || COALESCE(DATE_FROM, '') || '|' || COALESCE(DATE_TO, '') || '|' || "
                     "COALESCE(FN_ZA010MS_04(TEL_NO), '') || '|' || COALESCE(TRUST_YN, '') || '|' || CHECK_BALANCE || "
                     "'|' || COALESCE(I_EMP_NO, '') FROM KB010MS WHERE MEMBER_NO = :M",
                     {{"M", member}});
  }
  // The contact number as it is kept.
  QString storedTel(const char* member) {
    return fx.scalar("SELECT TEL_NO FROM KB010MS WHERE MEMBER_NO = :M", {{"M", member}});
  }
  // Every row as kept, the contact number as stored.
  QString allStored() {
    return zelu::test::RowsAsText(fx.db(), "SELECT MEMBER_NO, DATE_FROM, DATE_TO, TEL_NO, TRUST_YN FROM KB010MS "
                                           "ORDER BY MEMBER_NO").join(" ; ");
  }
  QString count() { return fx.scalar("SELECT COUNT(*) FROM KB010MS"); }
  void shot(const char* name) {
    if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty())
      screen->grab().save(dir + "/" + name);
  }

  // With the test's personal-data key: the contact numbers are protected.
  zelu::test::SeasonDataModule fx;
  std::unique_ptr<QWidget> screen;
};

TEST_P(CreditSales, CreditCustomersAreAddedChangedAndDeletedRowByRow) {
  fx.exec("INSERT INTO KB010MS (MEMBER_NO, DATE_FROM, DATE_TO, TEL_NO, TRUST_YN, CHECK_BALANCE) "
          "VALUES ('0012345678', '20261201', '20270331', '033-1', 'Y', 'Y')");
  auto* s = open<TfrmKBI050>("KBI050");
  EXPECT_EQ(s->cbbTrustYN->currentText(), "Y");
  s->bbtSearch->click();  // an empty member: every row
  ASSERT_EQ(s->rgrGrid->rowCount(), 1);
  EXPECT_EQ(s->rgrGrid->displayText(0, 1), "김회원");
  EXPECT_EQ(s->edtMemberNo1->text(), "0012345678");
  EXPECT_EQ(s->wlbCHECK_BALANCE->text(), "Y");
  // The loaded row keeps its member.
  EXPECT_TRUE(s->edtMemberNo1->isReadOnly());
  shot("kbi050.png");

  // A change is an update; the balance flag always goes as "N".
  s->edtTelNo->setText("033-2");
  s->cbbTrustYN->setText("N");
  s->bbtSave->click();
  EXPECT_EQ(fx.messages.lastText(), "자료를 정상적으로 변경했습니다.");
  EXPECT_EQ(stored("0012345678"), "0012345678|20261201|20270331|033-2|N|N|");
  EXPECT_TRUE(zelu::db::personal::isStoredForm(storedTel("0012345678"))) << storedTel("0012345678").toStdString();
  // The list and the panel show it in clear.
  EXPECT_EQ(s->rgrGrid->displayText(0, 4), "033-2");
  EXPECT_EQ(s->edtTelNo->text(), "033-2");

  // A new row keeps the credit flag shown; the short number gets its zeros; an empty date goes.
  s->bbtAdd->click();
  EXPECT_EQ(s->edtMemberNo1->text(), "");
  EXPECT_EQ(s->wlbCHECK_BALANCE->text(), "");
  EXPECT_EQ(s->cbbTrustYN->currentText(), "N");
  EXPECT_FALSE(s->edtMemberNo1->isReadOnly());
  s->edtMemberNo1->setFocus();
  s->edtMemberNo1->setText("123456");
  s->medDateFrom->setFocus();
  EXPECT_EQ(s->edtMemberNo1->text(), "00123456");
  EXPECT_EQ(s->wlbMemberName1->text(), "박외상");
  s->medDateTo->setText("20261231");
  s->edtTelNo->setText("010-1");
  s->bbtSave->click();
  EXPECT_EQ(fx.messages.lastText(), "자료를 정상적으로 저장했습니다.");
  EXPECT_EQ(stored("00123456"), "00123456||20261231|010-1|N|N|DEMO01");
  EXPECT_EQ(s->rgrGrid->rowCount(), 2);

  // A second row of a member is refused by the procedure; the panel keeps what was typed.
  s->bbtAdd->click();
  s->edtMemberNo1->setText("0012345678");
  s->edtTelNo->setText("999");
  s->bbtSave->click();
  EXPECT_EQ(fx.messages.lastText(), "자료를 저장하지 못했습니다.\r\r에러내용:\r"
                                    "회원번호 0012345678은(는) 이미 외상가능고객으로 등록되어 있습니다.");
  EXPECT_EQ(s->edtTelNo->text(), "999");
  EXPECT_EQ(stored("0012345678"), "0012345678|20261201|20270331|033-2|N|N|");

  // An impossible date is refused before the procedure runs.
  s->edtMemberNo1->setText("0099999999");
  s->medDateFrom->setText("20261332");
  s->bbtSave->click();
  EXPECT_EQ(fx.messages.lastText(), "외상가능기간을(를) 정확히 입력하십시오.");
  EXPECT_EQ(count(), "2");

  // Delete asks first.
  s->rgrGrid->setCurrentCell(0, 0);
  s->rgrGrid->setCurrentCell(1, 0);
  ASSERT_EQ(s->edtMemberNo1->text(), "0012345678");
  fx.messages.answerNext(false);
  s->bbtDelete->click();
  EXPECT_EQ(fx.messages.lastText(), "데이타를 삭제하시겠습니까?");
  EXPECT_EQ(count(), "2");
  s->bbtDelete->click();
  EXPECT_EQ(fx.messages.lastText(), "자료를 정상적으로 삭제했습니다.");
  EXPECT_EQ(count(), "1");
  EXPECT_EQ(s->rgrGrid->rowCount(), 1);
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
}

TEST_P(CreditSales, TheProcedureRefusesAChangeOrDeleteOfAMemberWithoutRow) {
  for (const char* status : {"1", "3"}) {
    zelu::db::ProcParams params;
    params.setValue("AMEMBER_NO", "0000000077");
    params.setValue("AEDITSTATUS", status);
    try {
      PR_KBI050_01(fx.db(), params);
      ADD_FAILURE() << status;
    } catch (const zelu::db::DbError& e) {
      EXPECT_EQ(e.message(), "회원번호 0000000077은(는) 외상가능고객으로 등록되어 있지 않습니다.") << status;
    }
  }
}

// The procedure on its own refuses a row the points of sale could not use, and stores nothing:
// a member number without a member row, the short form of a number, a period that ends before
// it begins or with no calendar day, a contact number that does not fit; an insert and a change.
TEST_P(CreditSales, TheProcedureRefusesARowThePointsOfSaleCannotUse) {
  fx.exec("INSERT INTO KB010MS (MEMBER_NO, DATE_FROM, DATE_TO, TEL_NO, TRUST_YN, CHECK_BALANCE) "
          "VALUES ('00123456', '20261201', '20261231', NULL, 'Y', 'N')");
  const QString before = allStored();
  struct Case {
    const char* status;
    const char* member;
    const char* from;
    const char* to;
    const char* tel;
    const char* refusal;
  };
  const Case cases[] = {
      {"2", "0099999999", "20261201", "20261231", "", "회원번호 0099999999은(는) 회원으로 등록되어 있지 않습니다."},
      {"2", "12345678", "20261201", "20261231", "", "회원번호 12345678은(는) 회원으로 등록되어 있지 않습니다."},
      {"2", "0012345678", "20261231", "20261201", "", "외상가능기간의 종료일(20261201)이 시작일(20261231)보다 앞섭니다."},
      {"1", "00123456", "20270101", "20261231", "", "외상가능기간의 종료일(20261231)이 시작일(20270101)보다 앞섭니다."},
      {"2", "0012345678", "20261345", "", "", "외상가능 시작일이(가) 날짜가 아닙니다 (20261345)."},
      {"1", "00123456", "20261201", "20270230", "", "외상가능 종료일이(가) 날짜가 아닙니다 (20270230)."},
      {"2", "0012345678", "", "", "010-1234-5678-9999-00", "연락처이(가) 20자를 넘습니다 (21자)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.status) + " " + c.member + " " + c.from + "~" + c.to);
    zelu::db::ProcParams params;
    for (const auto& [name, value] :
         {std::pair{"AMEMBER_NO", c.member}, {"ADATE_FROM", c.from}, {"ADATE_TO", c.to}, {"ATEL_NO", c.tel},
          {"ATRUST_YN", "Y"}, {"ACHECK_BALANCE", "N"}, {"AI_EMP_NO", "DEMO01"}, {"AU_EMP_NO", "DEMO01"},
          {"AU_IP", "10.0.0.1"}, {"AEDITSTATUS", c.status}})
      params.setValue(name, value);
    EXPECT_EQ(zelu::test::RefusalOf(fx.db(), PR_KBI050_01, params).toStdString(), c.refusal);
  }
  EXPECT_EQ(allStored().toStdString(), before.toStdString());
}

// The registering employee is the session's login that the audit columns carry, whatever
// employee a caller names: by the procedure itself and through the registry alike.
TEST_P(CreditSales, TheRegisteringEmployeeIsTheLoginNotTheCallersWord) {
  for (const bool byName : {false, true}) {
    SCOPED_TRACE(byName ? "by name" : "the procedure");
    const char* member = byName ? "00123456" : "0012345678";
    zelu::db::ProcParams params;
    for (const auto& [name, value] :
         {std::pair{"AMEMBER_NO", member}, {"ADATE_FROM", "20261201"}, {"ADATE_TO", "20261231"}, {"ATRUST_YN", "Y"},
          {"ACHECK_BALANCE", "N"}, {"AI_EMP_NO", "X9999"}, {"AU_EMP_NO", "DEMO01"}, {"AU_IP", "10.0.0.1"},
          {"AEDITSTATUS", "2"}})
      params.setValue(name, value);
    const zelu::db::ProcFunction proc = byName ? zelu::db::ProcRegistry::find("PR_KBI050_01") : PR_KBI050_01;
    const QString login = zelu::db::SessionLogin().empNo;
    EXPECT_EQ(zelu::test::RefusalOf(fx.db(), proc, params).toStdString(), "");
    EXPECT_EQ(fx.scalar("SELECT I_EMP_NO FROM KB010MS WHERE MEMBER_NO = :M", {{"M", member}}).toStdString(),
              (byName && !login.isEmpty() ? login : QStringLiteral("DEMO01")).toStdString());
  }
}

// The clerk's road: the same refusals on the screen, before the save, in Korean; nothing is
// stored and the panel keeps what was typed.
TEST_P(CreditSales, TheScreenRefusesAnUnknownMemberAndAReversedPeriod) {
  auto* s = open<TfrmKBI050>("KBI050");
  s->bbtSearch->click();
  struct Case {
    const char* member;
    const char* from;
    const char* to;
    const char* refusal;
  };
  const Case cases[] = {
      {"0099999999", "20261201", "20261231", "회원번호 0099999999은(는) 회원으로 등록되어 있지 않습니다."},
      {"0012345678", "20261231", "20261201", "외상가능기간의 종료일(20261201)이 시작일(20261231)보다 앞섭니다."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    s->bbtAdd->click();
    s->edtMemberNo1->setFocus();
    QTest::keyClicks(s->edtMemberNo1, c.member);
    s->medDateFrom->setFocus();
    s->medDateFrom->setText(c.from);
    s->medDateTo->setText(c.to);
    s->edtTelNo->setText("010-1");
    s->bbtSave->click();
    EXPECT_EQ(fx.messages.lastText().toStdString(), c.refusal);
    EXPECT_EQ(count(), "0");
    EXPECT_EQ(s->medDateTo->Text(), c.to);
  }
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
}

// F2 pressed while the number is still being typed saves the number as leaving the field makes
// it ("12345678" is "0012345678"), and the name shows.
TEST_P(CreditSales, F2InTheMemberFieldSavesTheCompletedNumber) {
  auto* s = open<TfrmKBI050>("KBI050");
  ASSERT_TRUE(QTest::qWaitForWindowActive(s));
  s->bbtSearch->click();
  s->bbtAdd->click();
  s->medDateFrom->setText("20261201");
  s->medDateTo->setText("20261231");
  s->edtTelNo->setText("033-330-1234");
  s->edtMemberNo1->setFocus();
  QTest::keyClicks(s->edtMemberNo1, "12345678");
  ASSERT_TRUE(s->edtMemberNo1->hasFocus());
  QTest::keyClick(s->edtMemberNo1, Qt::Key_F2);
  EXPECT_EQ(fx.messages.lastText(), "자료를 정상적으로 저장했습니다.");
  EXPECT_TRUE(zelu::db::personal::isStoredForm(storedTel("0012345678")));
  EXPECT_EQ(stored("0012345678"), "0012345678|20261201|20261231|033-330-1234|Y|N|DEMO01");
  EXPECT_EQ(count(), "1");
  // A six-character number gets its two zeros the same way.
  s->bbtAdd->click();
  s->edtMemberNo1->setFocus();
  QTest::keyClicks(s->edtMemberNo1, "123456");
  QTest::keyClick(s->edtMemberNo1, Qt::Key_F2);
  EXPECT_EQ(stored("00123456"), "00123456||||Y|N|DEMO01");
  EXPECT_EQ(count(), "2");
}

// The upgrade protects the contact numbers kept in clear, in place (the longest the column took
// too); an empty one stays as it is.
TEST_P(CreditSales, TheUpgradeProtectsTheStoredContactNumbers) {
  zelu::test::TestDatabase tdb(GetParam(), false, false, 134);
  ZELU_REQUIRE_DB(tdb);
  zelu::db::SqlQuery q(tdb.db());
  q.run("INSERT INTO KB010MS (MEMBER_NO, TEL_NO, CHECK_BALANCE) VALUES ('0000000001', '033-330-1234', 'N'), "
        "('0000000002', '', 'N'), ('0000000003', NULL, 'N'), ('0000000004', '010-1234-5678 내선12', 'N')");
  QString error;
  ASSERT_TRUE(zelu::db::SchemaRunner().apply(tdb.db(), false, &error)) << error.toStdString();
  EXPECT_GE(zelu::db::SchemaRunner().databaseVersion(tdb.db()), 135);
  const QStringList rows = zelu::test::RowsAsText(tdb.db(), "SELECT MEMBER_NO, TEL_NO FROM KB010MS ORDER BY MEMBER_NO");
  ASSERT_EQ(rows.size(), 4);
  for (int i : {0, 3}) EXPECT_TRUE(zelu::db::personal::isStoredForm(rows[i].section('/', 1))) << rows[i].toStdString();
  EXPECT_EQ(rows[1], "0000000002/");
  EXPECT_EQ(rows[2], "0000000003/");
  EXPECT_EQ(zelu::test::RowsAsText(tdb.db(), "SELECT FN_ZA010MS_04(TEL_NO) FROM KB010MS WHERE MEMBER_NO IN "
                                             "('0000000001', '0000000004') ORDER BY MEMBER_NO"),
            (QStringList{"033-330-1234", "010-1234-5678 내선12"}));
}

class DeferredSales : public CreditSales {
 protected:
  void SetUp() override {
    CreditSales::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, USE_YN) VALUES ('1001', '리조트 프런트', 'Y'), ('3030', '레스토랑', 'Y')");
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0016', '110', '현금'), ('Z0016', '130', '객실후불'), "
            "('Z0016', '140', '골프외상'), ('Z0016', '150', '단체후불'), ('Z0016', '170', '외상')");
    fx.exec("INSERT INTO ZA010MS (EMP_NO, EMP_NAME) VALUES ('POS031', '김판매')");
    fx.exec("INSERT INTO FA010MS (EVENT_NO, EVENT_NAME, MEMBER_NO) VALUES ('E261212001', '송년회', '0012345678')");
    fx.exec("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES ('0012345678', '김회원')");
    fx.exec("INSERT INTO BB040MS (SUNBUL_CARDNO, SEQ_NO, COMPANY_NAME) VALUES ('9073150000000001', 7, '젤루호텔')");
    line("20261212", "3030", "01", "1", "170", 1, 45000, "00123456", "박외상", "", "POS031", "12:30:00");
    line("20261212", "3030", "01", "2", "150", 1, 120000, "E261212001", "송년회", "", "POS031", "19:10:00");
    line("20261212", "3030", "02", "1", "170", 1, 30000, "0012345678", "김회원", "9073150000000001", "GHOST", "13:05:00");
    line("20261212", "3030", "02", "2", "130", 1, 10000, "", "", "9073159999999999", "POS031", "13:06:00");
    line("20261212", "3030", "02", "3", "110", 1, 5000, "", "", "", "POS031", "13:07:00");  // cash: not listed
    line("20261212", "1001", "01", "7", "140", 1, 25000, "", "", "", "POS031", "11:00:00");
    line("20261213", "3030", "01", "3", "140", 1, 8000, "", "", "", "POS031", "10:20:00");
  }
  void line(const char* date, const char* place, const char* pos, const char* bill, const char* code, int seq,
            qint64 amount, const char* member, const char* name, const char* remarks, const char* emp, const char* time) {
    fx.exec("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT, MEMBER_NO, "
            "MEMBER_NAME, REMARKS, U_EMP_NO, U_DATE) VALUES (:D, :U, :P, :B, 'Y', :C, :S, :A, :M, :N, :R, :E, :T)",
            {{"D", date}, {"U", place}, {"P", pos}, {"B", bill}, {"C", code}, {"S", seq}, {"A", amount}, {"M", member},
             {"N", name}, {"R", remarks}, {"E", emp},
             {"T", QDateTime(QDate::fromString(date, "yyyyMMdd"), QTime::fromString(time, "HH:mm:ss"))}});
  }
  static QStringList rows(zelu::grid::Grid* grid) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->column(c).isVisible()) cells << grid->displayText(r, c);
      out << cells.join('|');
    }
    return out;
  }
};

TEST_P(DeferredSales, ListsTheFourKindsPerDayAndPlaceWithTheirLines) {
  auto* s = open<TfrmKBS060>("KBS060");
  EXPECT_EQ(s->medSaleDateFrom->Text(), "20261214");
  EXPECT_EQ(s->medSaleDateTo->Text(), "20261214");
  EXPECT_FALSE(s->bbtPrint->isVisible());
  s->medSaleDateFrom->setText("20261212");
  s->medSaleDateTo->setText("20261213");
  s->bbtSearch->click();
  EXPECT_EQ(rows(s->rgrGrid), (QStringList{"2026-12-12|리조트 프런트|25,000", "2026-12-12|레스토랑|205,000",
                                           "2026-12-13|레스토랑|8,000"}));
  EXPECT_EQ(s->rgrGrid->footerText(0), "3");
  EXPECT_EQ(s->rgrGrid->footerText(3), "238,000");

  s->rgrGrid->setCurrentCell(1, 2);
  // The event's organiser, a known and an unknown prepaid card, a seller missing from the
  // users: every line, so the lines add up to the list's amount.
  EXPECT_EQ(rows(s->RealGrid1),
            (QStringList{"01|1|1|외상|00123456|박외상|||45,000|김판매|2026-12-12 12:30:00|||",
                         "01|2|1|단체후불|E261212001|송년회|0012345678|김회원|120,000|김판매|2026-12-12 19:10:00|||",
                         "02|1|1|외상|0012345678|김회원|||30,000||2026-12-12 13:05:00|9073150000000001|7|젤루호텔",
                         "02|2|1|객실후불|||||10,000|김판매|2026-12-12 13:06:00|9073159999999999||"}));
  EXPECT_EQ(s->RealGrid1->footerText(0), "4");
  EXPECT_EQ(s->RealGrid1->footerText(8), "205,000");
  shot("kbs060.png");

  // One place only; none found empties the detail.
  s->edtUpjangCode->setText("3030");
  s->bbtSearch->click();
  EXPECT_EQ(s->rgrGrid->rowCount(), 2);
  s->medSaleDateFrom->setText("20261201");
  s->medSaleDateTo->setText("20261201");
  s->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "검색된 결과가 없습니다.");
  EXPECT_EQ(s->edtUpjangCode->text(), "");
  EXPECT_EQ(s->RealGrid1->rowCount(), 0);
  s->medSaleDateTo->setText("20261131");
  s->bbtSearch->click();
  EXPECT_EQ(fx.messages.lastText(), "* 발생일자을(를) 정확히 입력하십시오.");
}

// Credit sales of a place without its name row are a line of the list ("(미등록)") and count
// in its total, with their detail.
TEST_P(DeferredSales, APlaceWithoutItsNameRowIsListedAndCounted) {
  line("20261213", "5555", "01", "9", "170", 1, 7000, "", "", "", "POS031", "15:00:00");
  auto* s = open<TfrmKBS060>("KBS060");
  s->medSaleDateFrom->setText("20261213");
  s->medSaleDateTo->setText("20261213");
  s->bbtSearch->click();
  EXPECT_EQ(rows(s->rgrGrid), (QStringList{"2026-12-13|레스토랑|8,000", "2026-12-13|(미등록)|7,000"}));
  EXPECT_EQ(s->rgrGrid->footerText(0), "2");
  EXPECT_EQ(s->rgrGrid->footerText(3), "15,000");
  s->rgrGrid->setCurrentCell(1, 2);
  EXPECT_EQ(s->RealGrid1->footerText(8), "7,000");
}

TEST_P(DeferredSales, ExportsTheListThenTheDetail) {
  auto* s = open<TfrmKBS060>("KBS060");
  s->medSaleDateFrom->setText("20261212");
  s->medSaleDateTo->setText("20261212");
  s->bbtSearch->click();
  s->rgrGrid->setCurrentCell(1, 2);
  QTemporaryDir dir;
  const QString listFile = dir.filePath("list.xls");
  auto dialog = zelu::office::setSaveDialogHandler([&](const QString&, const QString&) { return std::optional(listFile); });
  QStringList opened;
  auto opener = zelu::office::setOpenDocumentHandler([&](const QString& path) {
    opened << path;
    return true;
  });
  zelu::office::setHandOffFolder(dir.path());
  fx.messages.answerNext(false);  // the list file is not opened
  s->bbtExcel->click();
  zelu::office::setSaveDialogHandler(dialog);
  zelu::office::setOpenDocumentHandler(opener);
  zelu::office::setHandOffFolder({});

  QFile f(listFile);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const zelu::test::BiffSheet list = zelu::test::readBiff(f.readAll());
  ASSERT_NE(list.at(0, 0), nullptr);
  EXPECT_EQ(list.at(0, 0)->text, "외상,후불발생 내역조회");
  EXPECT_EQ(list.at(2, 1)->text, "영업장명");
  EXPECT_EQ(list.at(4, 1)->text, "레스토랑");

  ASSERT_EQ(opened.size(), 1);
  QString error;
  auto reader = zelu::office::WorkbookReader::open(opened[0], &error);
  zelu::office::Sheet sheet;
  ASSERT_TRUE(reader && reader->readSheet(0, &sheet, &error)) << error.toStdString();
  EXPECT_EQ(sheet.usedRange.rowCount(), 5);
  EXPECT_EQ(sheet.text(0, 13), "선불카드판매계열사");
  EXPECT_EQ(sheet.text(3, 13), "젤루호텔");
}

INSTANTIATE_TEST_SUITE_P(Backends, CreditSales, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
INSTANTIATE_TEST_SUITE_P(Backends, DeferredSales, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
