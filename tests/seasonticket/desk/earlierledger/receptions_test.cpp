// The reception screens of the earlier ledger driven as the desk drives them.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QPlainTextEdit>

#include "platform/core/inifile.h"
#include "platform/grid/grid.h"
#include "platform/grid/gridmodel.h"
#include "platform/grid/twcombo.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumedit.h"
#include "platform/grid/twnumlabel.h"
#include "seasonticket/desk/earlierledger/kgi030.h"
#include "seasonticket/desk/earlierledger/kgi030_procs.h"
#include "platform/db/rowcheck.h"
#include "shell/screenfactory.h"
#include "shell/zzc000.h"
#include "tests/seasonticket/desk/deskfixture.h"
#include "tests/support/procrefusal.h"

using R = TReceptionLedgerForm;

class ReceptionScreen : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    if (!fx || !fx->available()) return;
    // The earlier ledger's last season is the test's season.
    zelu::IniFile(AppPath + "ZELU_K.ini").writeString("CONFIG", "EARLIER_LEDGER_SEASON", "2031");
    fx->exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('K0011', '1', '대인시즌권')");
    fx->exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('K0011', '9', NULL)");
    fx->exec("INSERT INTO ZA010MS (EMP_NO, EMP_NAME) VALUES ('DEMO01', '김접수')");
  }
  void TearDown() override {
    tester.reset();
    form.reset();
    DeskTest::TearDown();
  }
  R* open(const QString& programId, const QString& number = {}, qint64 handedAmount = 0) {
    form.reset(static_cast<R*>(ScreenFactory::createProgram(programId)));
    form->resize(1024, 700);
    form->show();
    tester = std::make_unique<QAbstractItemModelTester>(form->rgrGrid->gridModel());
    form->medAcceptFrom->setText("20311201");
    form->medAcceptTo->setText("20311231");
    form->edtIpgumNo->setText(number);
    form->wNumLabel1->setValue(handedAmount);
    form->bbtSearch->click();
    return form.get();
  }
  // A reception of deposit seq with its identification number and telephone stored protected.
  void addReception(const QString& seq, const QString& acceptNo, const QString& ticketNo, const QString& idNo,
                    qint64 amount, const QString& memberNo = {}) {
    fx->exec("INSERT INTO KG020MS (SEASON_YEAR, SEQ_NO, ACCEPT_NO, ACCEPT_DATE, MEMBER_NO, APPLICANT_NAME, SEX, ID_NO, "
             "TEL_NO, ADDRESS1, DAESO_GUBUN, RATE_GUBUN, SEASON_TICKET_AMT, SEASON_TICKET_NO, I_EMP_NO, REMARKS) "
             "VALUES ('2031', :S, :A, '20311210', :M, '홍길동', '2', FN_ZA010MS_03(:I), FN_ZA010MS_03('010-1234-5678'), "
             "FN_ZA010MS_10('강원도 평창군'), '1', '1', :T, :K, 'DEMO01', :R)",
             {{"S", seq}, {"A", acceptNo}, {"M", memberNo.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(memberNo)},
              {"I", idNo}, {"T", amount}, {"K", ticketNo}, {"R", QString("첫줄\r\n둘째줄")}});
  }
  QString cell(int row, int col) { return form->rgrGrid->cell(row, col); }
  std::unique_ptr<R> form;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

// Opened for a deposit without receptions: one new row dated today with the deposit number and
// the handed-over amount; the season field reads the earlier ledger's season.
TEST_P(ReceptionScreen, DepositWithoutReceptionsStartsOneNewRow) {
  addDeposit("7", "20311210", "홍길동", 300000);
  open("KGI030", "20317", 150000);
  ASSERT_EQ(form->rgrGrid->rowCount(), 1);
  EXPECT_EQ(form->rgrGrid->rowStatus(0), zelu::grid::TEditStatus::Inserted);
  EXPECT_EQ(cell(0, R::colAcceptDate), "20311214");
  EXPECT_EQ(cell(0, R::colSeqNo), "7");
  EXPECT_EQ(cell(0, R::colAmount), "150000");
  EXPECT_EQ(form->wneSeasonTicketAmt->Value(), 150000);
  EXPECT_EQ(form->edtSeasonYear->text(), "2031");
  // A period turned round reads nothing.
  form->bbtCancel->click();
  form->medAcceptFrom->setText("20311231");
  form->medAcceptTo->setText("20311201");
  fx->messages.clear();
  form->bbtSearch->click();
  EXPECT_EQ(boxes(), QStringList{"입금일자 범위를을(를) 정확히 입력하십시오."});
}

// A deposit's receptions: the balance with the cancelled amount added, readable protected
// fields, the club and the purchase-year count; the duplicate notice at two receptions of one
// number only; a copy numbered "XX".
TEST_P(ReceptionScreen, ReceptionsOfADepositWithBalanceClubAndYears) {
  addDeposit("7", "20311210", "홍길동", 300000, 0, 0, -50000);
  addDeposit("8", "20311211", "김철수", 100000);
  addReception("7", "00001", "6131000001", "9001011234567", 100000);
  addReception("7", "00002", "6131000002", "8502022345678", 120000);
  addReception("8", "00003", "6131000003", "9001011234567", 100000);
  fx->exec("INSERT INTO TMEMMEM (M_NAME, M_JUMIN, M_JOB) VALUES ('홍길동', '9001011234567', '젤루 스키 동호회')");
  // The current ledger keeps the birth date and sex digit only, as every reception writes it;
  // another applicant of the same seven digits is not this one.
  for (const auto& [no, chasu, use, name] : {std::tuple{"00001", "2", "Y", "홍길동"}, {"00002", "3", "Y", "홍길동"},
                                             {"00003", "5", "C", "홍길동"}, {"00004", "7", "Y", "김다른"}})
    fx->exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, YEAR_CHASU, APPLICANT_NAME, ID_NO) "
             "VALUES ('2030', :A, :U, :C, :N, FN_ZA010MS_03('9001011'))",
             {{"A", no}, {"U", use}, {"C", chasu}, {"N", name}});
  fx->exec("INSERT INTO KG030MS (SEASON_TICKET_NO, TICKET_PUB_DATE, ISSUE_YN, AVAILABLE_YN) VALUES ('6131000002', '20311212', 'N', 'Y')");
  open("KGI030", "20317");
  ASSERT_EQ(form->rgrGrid->rowCount(), 2);
  EXPECT_EQ(QStringList({cell(0, R::colIdNo), cell(0, R::colTelNo), cell(0, R::colAddress1), cell(0, R::colSex),
                         cell(0, R::colEmpName), cell(0, R::colRateName), cell(0, R::colJan), cell(0, R::colClub),
                         cell(0, R::colYears), cell(1, R::colClub), cell(1, R::colYears), cell(1, R::colPubTicketNo)}),
            QStringList({"9001011234567", "010-1234-5678", "강원도 평창군", "2", "김접수", "대인시즌권", "30000",
                         "젤루 스키 동호회", "4", "", "1", "6131000002"}));
  EXPECT_EQ(form->rgrGrid->displayText(0, R::colSex), "여자");
  EXPECT_EQ(form->wlbMem->text(), "젤루 스키 동호회");
  EXPECT_EQ(form->wNumEdit1->Value(), 30000);
  EXPECT_EQ(form->meoRemarks->toPlainText(), "첫줄\n둘째줄");
  EXPECT_EQ(form->wLabel3->text(), "6131000001");

  fx->messages.clear();
  form->medIDNo->setText("9001011234567");
  form->edtExit(form->medIDNo);
  EXPECT_EQ(boxes(), QStringList{"시즌권이 2번이상 발급이 되었습니다."});
  fx->messages.clear();
  form->medIDNo->setText("8502022345678");
  form->edtExit(form->medIDNo);
  EXPECT_TRUE(boxes().isEmpty());

  form->rgrGrid->setCurrentCell(1, 0);
  form->bbtCopy->click();
  ASSERT_EQ(form->rgrGrid->rowCount(), 3);
  EXPECT_EQ(cell(2, R::colAcceptNo), "XX");
  EXPECT_EQ(cell(2, R::colTicketNo), "6131000002");
  EXPECT_EQ(cell(2, R::colApplicantName), cell(1, R::colApplicantName));
  EXPECT_EQ(form->rgrGrid->currentRow(), 2);
}

// The list reads its personal fields as stored and asks for the clear text of the rows shown:
// the first screenful and the current row in one call, a row further down when it is reached,
// the club and year columns looked up for the same rows; the rows not reached and the table
// hold no clear number.
TEST_P(ReceptionScreen, ListReadsClearTextOfTheShownRowsOnly) {
  addDeposit("7", "20311210", "홍길동", 300000);
  const auto number = [](int i) { return QString("%1").arg(i, 5, 10, QChar('0')); };
  for (int i = 1; i <= 120; ++i) addReception("7", number(i), "61310" + number(i), "90010112" + number(i), 1000);
  fx->exec("INSERT INTO TMEMMEM (M_NAME, M_JUMIN, M_JOB) VALUES ('홍길동', '9001011200120', '끝 동호회')");
  open("KGI030", "20317");
  ASSERT_EQ(form->rgrGrid->rowCount(), 120);
  QApplication::processEvents();
  const zelu::grid::Dataset* ds = form->rgrGrid->dataset();
  EXPECT_EQ(cell(0, R::colIdNo), "9001011200001");
  EXPECT_EQ(cell(0, R::colTelNo), "010-1234-5678");
  EXPECT_EQ(ds->decodeCalls(), 1);
  EXPECT_FALSE(ds->isDecoded(119));
  const QString stored = ds->storedValue(119, R::colIdNo).toString();
  EXPECT_TRUE(stored.startsWith("ZE1:") || stored.startsWith("ZP2:")) << stored.toStdString();
  EXPECT_EQ(cell(119, R::colIdNo), "9001011200120");
  EXPECT_EQ(ds->decodeCalls(), 2);
  // The club and year columns are looked up with the clear texts, for the same rows.
  EXPECT_EQ(QStringList({cell(0, R::colClub), cell(0, R::colYears), cell(119, R::colClub)}),
            QStringList({"", "1", "끝 동호회"}));
  EXPECT_FALSE(ds->isDecoded(80));
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG020MS WHERE ID_NO LIKE '900101%' OR TEL_NO LIKE '010-%'"), "0");
}

// The duplicate count finds a number through its blind index whatever form it is stored in:
// written now, written in an earlier form (the iterated server form; a clear legacy value on
// SQLite), and after the stored number changed; the index holds no clear number.
TEST_P(ReceptionScreen, DuplicateCountFindsEveryStoredFormThroughTheBlindIndex) {
  addReception("7", "00001", "6131000001", "9001011234567", 100000);
  const QString earlier = GetParam() == TestBackend::Postgres
                              ? "'ZP1:' || translate(encode(pgp_sym_encrypt(:I, :K, 'cipher-algo=aes256'), 'base64'), E'\\n', '')"
                              : ":I";
  fx->exec("INSERT INTO KG020MS (SEASON_YEAR, SEQ_NO, ACCEPT_NO, APPLICANT_NAME, ID_NO) VALUES ('2031', '7', '00002', '홍길동', " +
               earlier + ")",
           {{"I", "9001011234567"}, {"K", QString::fromLatin1(zelu::test::TestDatabase::testKey().toHex())}});
  auto count = [&](const char* id) { return R::CountReceptionsOfId(fx->db(), "2031", id); };
  EXPECT_EQ(count("9001011234567"), 2);
  EXPECT_EQ(count("8502022345678"), 0);
  EXPECT_EQ(R::CountReceptionsOfId(fx->db(), "2030", "9001011234567"), 0);
  fx->exec("UPDATE KG020MS SET ID_NO = FN_ZA010MS_03('8502022345678') WHERE ACCEPT_NO = '00002'");
  EXPECT_EQ(count("9001011234567"), 1);
  EXPECT_EQ(count("8502022345678"), 1);
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG020MS WHERE ID_NO_BIX IS NULL OR ID_NO_BIX LIKE '%1234567%' "
                       "OR ID_NO_BIX LIKE '%2345678%'"),
            "0");
}

// The save of the reception screen deletes the current reception after the question: No keeps
// it, Yes deletes it and its issue row, an issued ticket is refused with its number.
TEST_P(ReceptionScreen, SaveDeletesTheCurrentReceptionAfterTheQuestion) {
  addDeposit("7", "20311210", "홍길동", 300000);
  addReception("7", "00001", "6131000001", "9001011234567", 100000);
  addReception("7", "00002", "6131000002", "8502022345678", 100000);
  fx->exec("INSERT INTO KG030MS (SEASON_TICKET_NO, ISSUE_YN, AVAILABLE_YN) VALUES ('6131000001', 'Y', 'Y')");
  fx->exec("INSERT INTO KG030MS (SEASON_TICKET_NO, ISSUE_YN, AVAILABLE_YN) VALUES ('6131000002', 'N', 'Y')");
  open("KGI030", "20317");
  const QString question = "자료를 삭제하시면 복구할 수 없습니다.\r\n삭제 하시겠습니까?";
  fx->messages.clear();
  fx->messages.answerNext(false);
  form->bbtSave->click();
  EXPECT_EQ(boxes(), QStringList{question});
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG020MS"), "2");

  fx->messages.clear();
  form->bbtSave->click();
  EXPECT_EQ(boxes(), (QStringList{question, "이미 발급이 되었습니다.6131000001"}));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG020MS"), "2");

  form->rgrGrid->setCurrentCell(1, 0);
  fx->messages.clear();
  form->bbtSave->click();
  EXPECT_EQ(boxes(), QStringList{question});
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG020MS WHERE SEASON_TICKET_NO = '6131000002'"), "0");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG030MS"), "1");
  EXPECT_EQ(form->rgrGrid->rowCount(), 1);
  EXPECT_EQ(fx->messages.boxesInTransaction(), 0);
}

// The delete compares the listed reception with what was read: one another desk changed since
// the search is refused and kept; searched again, it is deleted.
TEST_P(ReceptionScreen, DeleteRefusesAReceptionChangedSinceTheSearch) {
  addDeposit("7", "20311210", "홍길동", 300000);
  addReception("7", "00002", "6131000002", "8502022345678", 100000);
  fx->exec("INSERT INTO KG030MS (SEASON_TICKET_NO, ISSUE_YN, AVAILABLE_YN) VALUES ('6131000002', 'N', 'Y')");
  open("KGI030", "20317");
  ASSERT_EQ(form->rgrGrid->rowCount(), 1);
  fx->exec("UPDATE KG020MS SET APPLICANT_NAME = '김다른' WHERE ACCEPT_NO = '00002'");
  fx->messages.clear();
  form->bbtSave->click();
  EXPECT_EQ(boxes(), (QStringList{"자료를 삭제하시면 복구할 수 없습니다.\r\n삭제 하시겠습니까?", zelu::db::kChangedSinceRead}));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG020MS") + scalar("SELECT COUNT(*) FROM KG030MS"), "11");
  open("KGI030", "20317");
  form->bbtSave->click();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG020MS") + scalar("SELECT COUNT(*) FROM KG030MS"), "00");
}

// The correction screen: a reception corrected, then a new one numbered in series 61 (60 with a
// member number), stored protected and read back readable; the series reminder after the save.
TEST_P(ReceptionScreen, CorrectionScreenCorrectsAndAddsReceptions) {
  addDeposit("7", "20311210", "홍길동", 300000);
  addReception("7", "00001", "6131000001", "9001011234567", 100000);
  open("KGI035", "20316131000001");
  ASSERT_EQ(form->rgrGrid->rowCount(), 1);
  EXPECT_FALSE(form->wlbMem->isVisible());
  EXPECT_TRUE(form->wlbEtc->isVisible());
  form->edtTelNo->setText("010-9999-0000");
  form->edtExit(form->edtTelNo);
  fx->messages.clear();
  form->bbtSave->click();
  EXPECT_EQ(boxes(), (QStringList{"데이타를 저장하시겠습니까?", "회원:60, 비회원:61로 시즌권번호 부여 확인"}));
  EXPECT_EQ(scalar("SELECT FN_ZA010MS_04(TEL_NO) || '|' || CASE WHEN TEL_NO = '010-9999-0000' THEN 'clear' ELSE 'protected' END "
                   "|| '|' || FN_ZA010MS_04(ID_NO) || '|' || REMARKS FROM KG020MS"),
            "010-9999-0000|protected|9001011234567|첫줄\r\n둘째줄");
  ASSERT_EQ(form->rgrGrid->rowCount(), 1);
  EXPECT_EQ(cell(0, R::colTelNo), "010-9999-0000");

  for (const auto& [memberNo, expected] : {std::pair{"", "6131000002"}, {"0012345678", "6031000001"}}) {
    form->bbtCancel->click();
    form->edtIpgumNo->setText("20319999999999");
    form->bbtSearch->click();
    ASSERT_EQ(form->rgrGrid->rowCount(), 1);
    form->edtSeasonYear->setText("2031");
    form->edtMemberNo->setText(memberNo);
    form->edtAcceptName->setText("새손님");
    form->medIDNo->setText("9503033456789");
    form->edtTelNo->setText("010-2222-3333");
    form->edtRateGubun->setText("1");
    form->edtExit(form->edtRateGubun);
    form->wneSeasonTicketAmt->setValue(-1);
    form->WritePanelToRow();
    form->rgrGrid->setCell(0, R::colSeqNo, "7");
    fx->messages.clear();
    form->bbtSave->click();
    EXPECT_EQ(fx->messages.lastText(), "회원:60, 비회원:61로 시즌권번호 부여 확인");
    EXPECT_EQ(scalar("SELECT SEASON_TICKET_NO || '|' || SEQ_NO || '|' || SEASON_TICKET_AMT FROM KG020MS "
                     "WHERE APPLICANT_NAME = '새손님' ORDER BY ACCEPT_NO DESC LIMIT 1"),
              QString(expected) + "|7|-1");
  }
  EXPECT_EQ(scalar("SELECT MAX(ACCEPT_NO) FROM KG020MS"), "00003");
  EXPECT_EQ(fx->messages.boxesInTransaction(), 0);
}

// A remark holding "/" shows as stored and rides unchanged through a save of its row, both
// when another field changed and when the memo was not touched.
TEST_P(ReceptionScreen, RemarkWithASlashSurvivesASave) {
  addDeposit("7", "20311210", "홍길동", 300000);
  addReception("7", "00001", "6131000001", "9001011234567", 100000);
  const QString stored = "반납 1/2 완료\r\n둘째줄 a/b";
  fx->exec("UPDATE KG020MS SET REMARKS = :R", {{"R", stored}});
  open("KGI035", "20316131000001");
  ASSERT_EQ(form->rgrGrid->rowCount(), 1);
  EXPECT_EQ(form->meoRemarks->toPlainText(), "반납 1/2 완료\n둘째줄 a/b");
  for (const char* tel : {static_cast<const char*>("010-9999-0000"), static_cast<const char*>(nullptr)}) {
    if (tel) {
      form->edtTelNo->setText(tel);
      form->edtExit(form->edtTelNo);
    }
    fx->messages.clear();
    form->bbtSave->click();
    EXPECT_EQ(scalar("SELECT REMARKS FROM KG020MS"), stored) << (tel ? tel : "untouched");
  }
}

// Row checks in their order; an amount of 0 is refused and -1 accepted; on the correction
// screen a refused row saves nothing and ends without another notice.
TEST_P(ReceptionScreen, RowChecksInOrder) {
  addDeposit("7", "20311210", "홍길동", 300000);
  addReception("7", "00001", "6131000001", "9001011234567", 100000);
  open("KGI035", "20316131000001");
  ASSERT_EQ(form->rgrGrid->rowCount(), 1);
  struct Case {
    int col;
    QString value, message;
  };
  const Case cases[] = {
      {R::colAcceptDate, "20311332", "접수일자을(를) 정확히 입력하십시오."},
      {R::colSeasonYear, "", "시즌연도을(를) 정확히 입력하십시오."},
      {R::colApplicantName, "", "신청자명을(를) 정확히 입력하십시오."},
      {R::colIdNo, "", "주민등록번호을(를) 정확히 입력하십시오."},
      {R::colTelNo, "", "전화번호을(를) 정확히 입력하십시오."},
      {R::colRateGubun, "", "요금구분을(를) 정확히 입력하십시오."},
      // A code with no name: the reception writer's rule, asked by the screen.
      {R::colRateGubun, "9", "요금구분명을(를) 정확히 입력하십시오."},
      {R::colAmount, "0", "금액을(를) 입력하여 주십시요."},
  };
  const QStringList original = [&] {
    QStringList cells;
    for (int c = 0; c < form->rgrGrid->columnCount(); ++c) cells << cell(0, c);
    return cells;
  }();
  // Each case breaks its own field and every field after it (its own value last, as two cases
  // break one field): the earliest check speaks.
  for (size_t i = 0; i < std::size(cases); ++i) {
    for (int c = 0; c < form->rgrGrid->columnCount(); ++c) form->rgrGrid->setCell(0, c, original[c]);
    for (size_t k = std::size(cases); k-- > i;) form->rgrGrid->setCell(0, cases[k].col, cases[k].value);
    fx->messages.clear();
    EXPECT_FALSE(form->ValidateRow()) << i;
    EXPECT_EQ(boxes(), QStringList{cases[i].message}) << i;
  }
  for (int c = 0; c < form->rgrGrid->columnCount(); ++c) form->rgrGrid->setCell(0, c, original[c]);
  form->rgrGrid->setCell(0, R::colAmount, "-1");
  EXPECT_TRUE(form->ValidateRow());

  form->rgrGridRowChange(0);
  form->wneSeasonTicketAmt->setValue(0);
  form->edtExit(form->wneSeasonTicketAmt);
  fx->messages.clear();
  form->bbtSave->click();
  EXPECT_EQ(boxes(), QStringList{"금액을(를) 입력하여 주십시요."});
  EXPECT_EQ(scalar("SELECT SEASON_TICKET_AMT FROM KG020MS"), "100000");
}

// The reception's procedure refuses an accept date that is no calendar day on its own, for a
// new reception and a corrected one: nothing is written, the reason names the date.
TEST_P(ReceptionScreen, TheProcedureRefusesAnAcceptDateThatIsNoDay) {
  addDeposit("7", "20311210", "홍길동", 300000);
  addReception("7", "00001", "6131000001", "9001011234567", 100000);
  const auto stored = [&] {
    return scalar("SELECT COUNT(*) || '|' || MIN(ACCEPT_DATE) || '|' || SUM(SEASON_TICKET_AMT) FROM KG020MS");
  };
  const QString before = stored();
  const struct {
    const char* date;
    const char* reason;
  } dates[] = {{"20311345", "접수일자이(가) 날짜가 아닙니다 (20311345)."},
               {"20310230", "접수일자이(가) 날짜가 아닙니다 (20310230)."},
               {"2031", "접수일자이(가) 날짜가 아닙니다 (2031)."},
               {"", "접수일자이(가) 없습니다."}};
  for (const char* status : {"2", "1"}) {
    for (const auto& d : dates) {
      SCOPED_TRACE(std::string(status) + " " + d.date);
      zelu::db::ProcParams p;
      for (const auto& [name, value] :
           {std::pair{"ASEASON_YEAR", "2031"}, {"AACCEPT_NO", "00001"}, {"AACCEPT_DATE", d.date},
            {"AAPPLICANT_NAME", "홍길동"}, {"ARATE_GUBUN", "1"}, {"ASEASON_TICKET_AMT", "1000"}, {"ASEQ_NO", "7"},
            {"AU_EMP_NO", "DEMO01"}, {"AEDITSTATUS", status}})
        p.setValue(name, QString::fromUtf8(value));
      EXPECT_EQ(zelu::test::RefusalOf(fx->db(), PR_KGI030_02, p), QString::fromUtf8(d.reason));
    }
  }
  EXPECT_EQ(stored(), before);
}

// A reception spends a deposit: the correction screen has no deposit to give a new row, so its
// save is refused kindly, and the procedure refuses a new row without a deposit on its own.
TEST_P(ReceptionScreen, ANewReceptionNeedsItsDeposit) {
  addDeposit("7", "20311210", "홍길동", 300000);
  open("KGI035", "20319999999999");
  ASSERT_EQ(form->rgrGrid->rowCount(), 1);
  form->edtAcceptName->setText("새손님");
  form->medIDNo->setText("9503033456789");
  form->edtTelNo->setText("010-2222-3333");
  form->edtRateGubun->setText("1");
  form->edtExit(form->edtRateGubun);
  form->wneSeasonTicketAmt->setValue(100000);
  form->WritePanelToRow();
  fx->messages.clear();
  form->bbtSave->click();
  EXPECT_EQ(boxes(), QStringList{kReceptionWithoutDeposit});
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG020MS"), "0");

  for (const auto& [seqNo, reason] : {std::pair{"", kReceptionWithoutDeposit},
                                      {"99", QStringLiteral("입금 자료가 없습니다.  입금순번:99")}}) {
    zelu::db::ProcParams p;
    for (const auto& [name, value] :
         {std::pair{"ASEASON_YEAR", "2031"}, {"AACCEPT_DATE", "20311210"}, {"AAPPLICANT_NAME", "새손님"},
          {"ARATE_GUBUN", "1"}, {"ASEASON_TICKET_AMT", "1000"}, {"ASEQ_NO", seqNo}, {"AU_EMP_NO", "DEMO01"},
          {"AEDITSTATUS", "2"}})
      p.setValue(name, QString::fromUtf8(value));
    EXPECT_EQ(zelu::test::RefusalOf(fx->db(), PR_KGI030_02, p), reason) << seqNo;
  }
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG020MS"), "0");
}

DESK_BACKENDS(ReceptionScreen);
