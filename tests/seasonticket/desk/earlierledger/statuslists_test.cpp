// The reception and issue lists and the purchase history by year, driven as the desk drives
// them over a small earlier ledger of the seasons 2011, 2010 and 2009 (the ledger's default
// last season) and a few receptions of the current ledger; both backends.
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "platform/report/printerservice.h"
#include "seasonticket/desk/earlierledger/kgs040.h"
#include "seasonticket/desk/earlierledger/kgs060.h"
#include "seasonticket/desk/earlierledger/purchasehistory.h"
#include "shell/screenfactory.h"
#include "tests/seasonticket/common/paidcancellation.h"
#include "tests/seasonticket/desk/deskfixture.h"
#include "tests/support/cannotrun.h"
#include "tests/support/panelstate.h"

namespace {

const QString kHong = QStringLiteral("8001011234567");

class StatusLists : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    for (const char* sql : {
             "INSERT INTO ZA010MS (EMP_NO, EMP_NAME) VALUES ('E01', '김접수'), ('E02', '이발급')",
             "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('10E01', '김사원')",
             "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('K0010', '1', '신규발급'), ('K0010', '2', '재발급'), "
             "('K0009', '01', '방문'), ('K0011', '1', '대인권'), ('Z0006', '1', '정회원'), ('K0044', '1', '대인'), "
             "('K0031', '10', '주중권'), ('Z0016', '120', '카드')",
             "INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, GUEST_TYPE) VALUES ('M000000001', '김회원', '1')",
             "INSERT INTO KG010MS (SEASON_YEAR, SEQ_NO, IPGUM_DATE, IPGUM_NAME, PAY_CODE, IPGUM_AMT, CANCEL_AMT) VALUES "
             "('2011', '1', '20111105', '홍길동', '10', 450000, -30000), ('2010', '1', '20101101', '홍길동', '10', 280000, 0)",
         })
      fx->exec(QString::fromUtf8(sql));
    // season, seq, accept no, date, name, resident number, ticket, amount, member, issue kind
    addEarlier("2011", "1", "00001", "20111110", "홍길동", kHong, "6011000001", 300000, "M000000001", "1");
    addEarlier("2011", "1", "00002", "20111110", "김철수", "7502021234567", "6111000002", 150000, "", "2");
    addEarlier("2011", "2", "00003", "20111201", "홍길동", kHong, "6012000003", 120000, "", "1");
    addEarlier("2010", "1", "00001", "20101105", "홍길동", kHong, "6010000001", 280000, "", "1");
    addEarlier("2010", "1", "00002", "20101106", "홍길순", kHong, "6010000002", 200000, "", "1");
    addEarlier("2010", "1", "00003", "20101107", "홍길동", kHong, "6010000003", 500000, "", "1");  // never issued
    addEarlier("2009", "1", "00001", "20091105", "홍길동", kHong, "6009000001", 90000, "", "1");
    // ticket, issue date (as stored), issued, usable
    addIssue("6011000001", "20111115", "Y", "Y");
    addIssue("6111000002", "20111120  ", "N", "Y");
    addIssue("6012000003", "20120105", "Y", "N");  // issued after the year's end
    addIssue("6010000001", "20101110", "Y", "N");
    addIssue("6010000002", "20101110", "Y", "Y");
    addIssue("6009000001", "20091110", "Y", "Y");
  }
  void addEarlier(const QString& season, const QString& seq, const QString& acceptNo, const QString& date,
                  const QString& name, const QString& idNo, const QString& ticket, qint64 amount, const QString& member,
                  const QString& issue) {
    fx->exec("INSERT INTO KG020MS (SEASON_YEAR, SEQ_NO, ACCEPT_NO, ACCEPT_DATE, MEMBER_NO, APPLICANT_NAME, SEX, ID_NO, "
             "TEL_NO, ADDRESS1, DAESO_GUBUN, ACCEPT_GUBUN, ISSUE_GUBUN, RATE_GUBUN, SEASON_TICKET_AMT, SEASON_TICKET_NO, "
             "REMARKS, I_EMP_NO) VALUES (:Y, :S, :A, :D, :M, :N, '1', FN_ZA010MS_03(:I), FN_ZA010MS_03('010-1234-5678'), "
             "FN_ZA010MS_10('강원도 평창군'), '1', '01', :G, '1', :T, :K, '첫째\r\n둘째', 'E01')",
             {{"Y", season}, {"S", seq}, {"A", acceptNo}, {"D", date}, {"M", member}, {"N", name}, {"I", idNo},
              {"G", issue}, {"T", amount}, {"K", ticket}});
  }
  void addIssue(const QString& ticket, const QString& date, const QString& issued, const QString& usable) {
    fx->exec("INSERT INTO KG030MS (SEASON_TICKET_NO, TICKET_PUB_DATE, ISSUE_YN, AVAILABLE_YN, REMARKS, I_EMP_NO) "
             "VALUES (:T, :D, :I, :U, '발급 메모', 'E02')",
             {{"T", ticket}, {"D", date}, {"I", issued}, {"U", usable}});
  }
  template <class T>
  std::unique_ptr<T> open(const char* program) {
    std::unique_ptr<T> form(static_cast<T*>(ScreenFactory::createProgram(program)));
    form->resize(1024, 768 - 120);
    form->show();
    return form;
  }
  // The grid's rows as "cell|cell|..." of the given columns.
  static QString rows(zelu::grid::Grid* grid, const QList<int>& columns) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) {
      QStringList cells;
      for (int c : columns) cells << grid->displayText(r, c);
      out << cells.join('|');
    }
    return out.join(',');
  }
  static QString pdfText(const QString& path) {
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
  }
  QString printToPdf(QPushButton* button, const QString& file) {
    for (const char* tool : {"pdftotext", "pdftoppm"})
      if (QStandardPaths::findExecutable(tool).isEmpty()) ADD_FAILURE() << tool << " not installed (poppler-utils)";
    auto& printer = zelu::report::PrinterService::instance();
    printer.setOutputFile(dir.filePath(file));
    fx->messages.clear();
    button->click();
    printer.setOutputFile({});
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('\n').toStdString();
    if (!qEnvironmentVariableIsEmpty("ZELU_KEEP_PDF")) QFile::copy(dir.filePath(file), qEnvironmentVariable("ZELU_KEEP_PDF") + "/" + file);
    return pdfText(dir.filePath(file));
  }
  QTemporaryDir dir;
};

// ---- KGS060: the condition table over the issue rows.
struct IssueCase {
  const char* name;
  const char *from, *to, *applicant, *ticket, *member, *issueKind;
  int issued, usable;  // chosen items
  const char* tickets;  // listed tickets, "," joined
  const char* footers;  // row count | amount sum
};
const IssueCase kIssueCases[] = {
    {"Period", "20111101", "20111231", "", "", "", "", 0, 0, "6011000001,6111000002", "2|390,000"},
    {"IssuedOutsideThePeriodToo", "20111101", "20120131", "", "", "", "", 0, 0,
     "6011000001,6012000003,6111000002", "3|510,000"},
    {"TicketPrefix", "20111101", "20120131", "", "6012", "", "", 0, 0, "6012000003", "1|120,000"},
    {"NotIssued", "20111101", "20120131", "", "", "", "", 2, 0, "6111000002", "1|120,000"},
    {"Issued", "20111101", "20120131", "", "", "", "", 1, 0, "6011000001,6012000003", "2|390,000"},
    {"NotUsable", "20090101", "20120131", "", "", "", "", 0, 2, "6010000001,6012000003", "2|400,000"},
    {"UsableIssuedKind2", "20090101", "20120131", "", "", "", "2", 0, 1, "6111000002", "1|120,000"},
    {"NamePart", "20090101", "20120131", "길순", "", "", "", 0, 0, "6010000002", "1|200,000"},
    {"Member", "20090101", "20120131", "", "", "M000000001", "", 0, 0, "6011000001", "1|270,000"},
};

TEST_P(StatusLists, IssueListConditionsFootersAndPanel) {
  auto form = open<TfrmKGS060>("KGS060");
  for (const IssueCase& c : kIssueCases) {
    SCOPED_TRACE(c.name);
    fx->messages.clear();
    form->medAcceptDateFrom->setText(c.from);
    form->medAcceptDateTo->setText(c.to);
    form->edtApplicantName->setText(QString::fromUtf8(c.applicant));
    form->edtSeasonTicketNo->setText(c.ticket);
    form->edtMemberNo->setText(c.member);
    form->edtIssueGubun->setText(c.issueKind);
    form->rgIssueYN->setItemIndex(c.issued);
    form->rgAvailbleYN->setItemIndex(c.usable);
    form->bbtSearch->click();
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('\n').toStdString();
    EXPECT_EQ(rows(form->rgrGrid, {0}).toStdString(), c.tickets);
    EXPECT_EQ((form->rgrGrid->footerText(0) + "|" + form->rgrGrid->footerText(26)).toStdString(), c.footers);
  }
  // The first ticket: trimmed issue date, readable personal values, names, the cancelled
  // amount added in 금 액 but not in the panel's 금액.
  form->edtMemberNo->clear();
  form->edtIssueGubun->clear();
  form->rgIssueYN->setItemIndex(0);
  form->rgAvailbleYN->setItemIndex(0);
  form->medAcceptDateFrom->setText("20111101");
  form->medAcceptDateTo->setText("20111231");
  form->bbtSearch->click();
  EXPECT_EQ(rows(form->rgrGrid, {0, 1, 3, 5, 6, 7, 8, 9, 10, 26}).toStdString(),
            "6011000001|2011-11-15|김회원|010-1234-5678|8001011234567|신규발급|이발급|발급|가능|270,000,"
            "6111000002|2011-11-20||010-1234-5678|7502021234567|재발급|이발급|미발급|가능|120,000");
  EXPECT_EQ(form->panDetail->Text("medIDNo"), kHong);
  EXPECT_EQ(form->panDetail->Text("wlbEtc"), "정회원");
  EXPECT_EQ(form->panDetail->Text("wneSeasonTicketAmt"), "300000");
  EXPECT_EQ(form->panDetail->Text("wlbIEmpName"), "김접수");
  EXPECT_EQ(form->panDetail->Text("wlbPubEmpName"), "이발급");
  EXPECT_EQ(form->panDetail->Text("meoRemarks"), "발급 메모");
  form->cdsQuery.setRecNo(1);
  EXPECT_EQ(form->panDetail->Text("wlbIssueYN"), "미발급");

  // Nothing found: the message; member, ticket, name and the end date emptied, not the
  // start date nor the issue kind.
  form->edtIssueGubun->setText("2");
  form->edtApplicantName->setText("없는사람");
  form->edtSeasonTicketNo->setText("6");
  fx->messages.clear();
  form->bbtSearch->click();
  EXPECT_EQ(boxes(), QStringList{"조회할 내용이 없습니다."});
  EXPECT_EQ(form->edtApplicantName->text(), "");
  EXPECT_EQ(form->edtSeasonTicketNo->text(), "");
  EXPECT_EQ(form->medAcceptDateTo->Text().trimmed(), "");
  EXPECT_EQ(form->medAcceptDateFrom->Text(), "20111101");
  EXPECT_EQ(form->edtIssueGubun->text(), "2");
  EXPECT_EQ(form->rgrGrid->footerText(26), "0");
  // A bad period reads nothing.
  fx->messages.clear();
  form->bbtSearch->click();
  EXPECT_EQ(boxes(), QStringList{"* 접수일자을(를) 정확히 입력하십시오."});
  form->medAcceptDateFrom->setText("20120101");
  form->medAcceptDateTo->setText("20111231");
  fx->messages.clear();
  form->bbtSearch->click();
  EXPECT_EQ(boxes(), QStringList{"접수일자 범위를을(를) 정확히 입력하십시오."});
}

// ---- KGS040: the current ledger's receptions with their sale rows, in every season.
TEST_P(StatusLists, ReceptionListPairsSaleRowsInEverySeason) {
  fx->exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, ID_NO, TEL_NO, SEX, "
           "DAESO_GUBUN, RATE_GUBUN, SEASON_TICKET_AMT, SEASON_TICKET_NO, MEMBER_NO, D_NAME, YEAR_CHASU) VALUES "
           "('2031', '00001', 'Y', '20311201', '박현재', FN_ZA010MS_03('9001011234567'), FN_ZA010MS_03('010-9999-0000'), "
           "'3', '1', '10', 400000, '6031000001', 'M000000001', '스키클럽', '3'), "
           "('2031', '00002', 'C', '20311201', '최변경', NULL, NULL, '2', '1', '10', 100000, '6031000002', NULL, NULL, NULL), "
           "('2030', '00007', 'Y', '20311203', '이작년', NULL, NULL, '4', '1', '10', 50000, NULL, NULL, NULL, NULL)");
  fx->exec("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT, IPGUM_AMT, CHANGE_FEE, "
           "IPGUM_TOT) VALUES ('2031', '00001', 'Y', '110', 1, 400000, 300000, 0, 300000), "
           "('2031', '00001', 'Y', '120', 2, 400000, 100000, 0, 100000), ('2031', '00002', 'Y', '110', 1, 1, 1, 0, 1), "
           "('2030', '00007', 'Y', '110', 1, 50000, 50000, 0, 50000)");
  auto form = open<TfrmKGS040>("KGS040");
  ASSERT_EQ(form->rgrGrid->columnCount(), 43);
  form->medAcceptDateFrom->setText("20311201");
  form->medAcceptDateTo->setText("20311231");
  form->bbtSearch->click();
  EXPECT_TRUE(boxes().isEmpty()) << boxes().join('\n').toStdString();
  // season, number, date, name, readable number and telephone, sale amount, paid, sex
  EXPECT_EQ(rows(form->rgrGrid, {0, 1, 3, 5, 6, 7, 25, 26, 31}).toStdString(),
            "2030|00007|2031-12-03|이작년|||50,000|50,000|여자,"
            "2031|00001|2031-12-01|박현재|9001011234567|010-9999-0000|400,000|300,000|남자,"
            "2031|00001|2031-12-01|박현재|9001011234567|010-9999-0000|400,000|100,000|남자");
  EXPECT_EQ(form->rgrGrid->footerText(0), "3");
  EXPECT_FALSE(form->rgrGrid->column(4).isVisible());
  form->cdsQuery.setRecNo(1);
  EXPECT_EQ(form->panDetail->Text("wlbMem"), "스키클럽");
  EXPECT_EQ(form->panDetail->Text("wlbYear"), "3");
  EXPECT_EQ(form->panDetail->Text("wlbMemberName"), "김회원");
  EXPECT_EQ(form->panDetail->Text("wneSeasonTicketAmt"), "400000");
  EXPECT_EQ(form->panDetail->Text("wlbRateGubunName"), "주중권");
  // Ticket prefix and member number.
  form->edtSeasonTicketNo->setText("6031");
  form->edtMemberNo->setText("M000000001");
  form->bbtSearch->click();
  EXPECT_EQ(form->rgrGrid->footerText(0), "2");
}

// A paid cancellation whose payment was taken in cash and by card: a line per fee row, its
// amounts on the first line only, so every column's sum counts it once.
TEST_P(StatusLists, ReceptionListCountsAPaidCancellationOnce) {
  ASSERT_TRUE(zelu::test::AddPaidCancellation(fx->db(), QStringLiteral("김취소")));
  auto form = open<TfrmKGS040>("KGS040");
  form->medAcceptDateFrom->setText("20251101");
  form->medAcceptDateTo->setText("20311231");  // the reversing row is of today
  form->edtApplicantName->setText(QStringLiteral("김취소"));
  form->bbtSearch->click();
  EXPECT_TRUE(boxes().isEmpty()) << boxes().join('\n').toStdString();
  // season, number, pay kind, unit, sale, paid, fee, paid total
  EXPECT_EQ(rows(form->rgrGrid, {0, 1, 23, 24, 25, 26, 27, 28}).toStdString(),
            "2025|00042|현금|300,000|270,000|270,000|0|270,000,"     // the cancelled reception's payment
            "2025|00042|현금|-300,000|-270,000|-270,000|20,000|-270,000,"  // its reversal, on the cash row
            "2025|00042|카드|0|0|0|0|0");                            // and nothing again on the card row
  EXPECT_EQ(form->rgrGrid->footerText(0), "3");
}

// ---- the prints: before a search a notice; KGP040 its own statement over the ledger's
// three seasons; KGP060 the screen's conditions.
TEST_P(StatusLists, PrintsToPdf) {
  auto kgs040 = open<TfrmKGS040>("KGS040");
  fx->messages.clear();
  kgs040->bbtPrint->click();
  EXPECT_EQ(boxes(), QStringList{"조회 결과가 없습니다. 조회를 먼저 하십시오."});
  // One reception of December 2031 paid in two lines: the list shows two rows.
  fx->exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, ID_NO, TEL_NO, "
           "SEASON_TICKET_NO, MEMBER_NO, REMARKS) VALUES ('2031', '00001', 'Y', '20311201', '박현재', "
           "FN_ZA010MS_03('9001011234567'), FN_ZA010MS_03('010-9999-0000'), '6031000001', 'M000000001', '첫째')");
  fx->exec("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, ACCEPT_DATE, SALE_AMT, IPGUM_AMT) "
           "VALUES ('2031', '00001', 'Y', '110', 1, '20311202', 400000, 300000), "
           "('2031', '00001', 'Y', '120', 2, '20311203', 400000, 100000)");
  kgs040->medAcceptDateFrom->setText("20311201");
  kgs040->medAcceptDateTo->setText("20311231");
  kgs040->edtApplicantName->setText("박");
  kgs040->bbtSearch->click();
  ASSERT_EQ(kgs040->rgrGrid->footerText(0), "2");
  kgs040->edtApplicantName->setText("홍길");  // typed after the search: the print stays the search's
  QString text = printToPdf(kgs040->bbtPrint, "kgp040.pdf");
  for (const char* expected :
       {"시즌권접수 현황", "접수일자 : 2031-12-01 ~ 2031-12-31", "신청자명 : 박",
        "6031000001 박현재 M000000001 김회원 900101-1XXXXXX 010-XXXX-0000 2031-12-02 2031-12-01",
        "6031000001 박현재 M000000001 김회원 900101-1XXXXXX 010-XXXX-0000 2031-12-03 2031-12-01",
        "(주)젤루펼마산리조트", "KGP040"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains("홍길동"));  // the earlier ledger's receptions are not the list's
  // Paper shows no personal number in full.
  EXPECT_FALSE(text.contains("9001011234567") || text.contains("9999"));
  EXPECT_TRUE(QString(text).remove(' ').contains("합계:2"));

  auto kgs060 = open<TfrmKGS060>("KGS060");
  kgs060->medAcceptDateFrom->setText("20111101");
  kgs060->medAcceptDateTo->setText("20120131");
  kgs060->rgIssueYN->setItemIndex(1);
  kgs060->bbtSearch->click();
  text = printToPdf(kgs060->bbtPrint, "kgp060.pdf");
  for (const char* expected :
       {"시즌권발급 현황", "접수일자 : 2011-11-01 ~ 2012-01-31", "발급일자 :", "발급여부 : 발급", "사용가능여부 : 전체",
        "6011000001 2011-11-15 홍길동 M000000001 김회원 800101-1XXXXXX 010-XXXX-5678 신규발급 발급 가능",
        "6012000003 2012-01-05", "(주)달목펼마산리조트", "DALMOK PYEOLMASAN RESORT"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains("6111000002"));
  EXPECT_FALSE(text.contains("8001011234567") || text.contains("1234-5678"));
  EXPECT_TRUE(QString(text).remove(' ').contains("합계:2"));
  ASSERT_EQ(QProcess::execute("pdftoppm", {"-f", "1", "-l", "1", "-r", "40", "-png", "-singlefile",
                                           dir.filePath("kgp060.pdf"), dir.filePath("p1")}),
            0);
  const QImage page(dir.filePath("p1.png"));
  EXPECT_NEAR(double(page.width()) / page.height(), 297.0 / 210, 0.01);
}

// ---- KGS070: from 2004-10-01, name anywhere, the readable number's start; the history of
// issued tickets above 100,000 with the same name and number.
TEST_P(StatusLists, PurchaseHistoryOfIssuedTicketsAbove100000) {
  auto form = open<TfrmKGS070>("KGS070");
  EXPECT_EQ(form->medAcceptDateFrom->Text(), "20041001");
  EXPECT_TRUE(form->medAcceptDateFrom->isReadOnly());
  EXPECT_TRUE(form->bbtPrint->isHidden());
  EXPECT_FALSE(form->bbtExcel->isHidden());
  form->edtApplicantName->setText("길");
  form->edtID_NO->setText("800101");
  form->bbtSearch->click();
  EXPECT_TRUE(boxes().isEmpty()) << boxes().join('\n').toStdString();
  EXPECT_EQ(rows(form->rgrGrid, {1, 4, 6, 10, 16}).toStdString(),
            "00001|홍길동|8001011234567|2011|6011000001,00001|홍길동|8001011234567|2010|6010000001,"
            "00001|홍길동|8001011234567|2009|6009000001,00002|홍길순|8001011234567|2010|6010000002,"
            "00003|홍길동|8001011234567|2011|6012000003,00003|홍길동|8001011234567|2010|6010000003");
  EXPECT_EQ(form->rgrGrid->footerText(0), "6");
  const QString history = "2010|20101105|6010000001|홍길동|8001011234567,2011|20111110|6011000001|홍길동|8001011234567,"
                          "2011|20111201|6012000003|홍길동|8001011234567";
  EXPECT_EQ(rows(form->rgrGrid1, {0, 1, 2, 3, 4}), history);
  form->cdsQuery.setRecNo(3);  // 홍길순: her one issued ticket
  EXPECT_EQ(rows(form->rgrGrid1, {0, 2}), "2010|6010000002");
  EXPECT_EQ(form->panDetail->Text("wlbApplicantName"), "홍길순");
  EXPECT_EQ(form->panDetail->Text("wlbAddress1"), "강원도 평창군");
  EXPECT_EQ(form->panDetail->Text("meoRemarks"), "첫째\n둘째");
  // The number must match from its start; a wrong end date reads nothing.
  form->edtID_NO->setText("0101");
  fx->messages.clear();
  form->bbtSearch->click();
  EXPECT_EQ(boxes(), QStringList{"조회할 내용이 없습니다."});
  EXPECT_EQ(form->rgrGrid1->rowCount(), 0);
  form->medAcceptDateTo->setText("20041001");
  form->edtApplicantName->setText("김철수");
  form->bbtSearch->click();
  form->medAcceptDateTo->setText("20031231");
  fx->messages.clear();
  form->bbtSearch->click();
  EXPECT_EQ(boxes(), QStringList{"접수일자 범위를을(를) 정확히 입력하십시오."});
  EXPECT_TRUE(form->medAcceptDateTo->hasFocus() || !form->isActiveWindow());
}

// ---- KGS074: exact names unless "%" is typed, the older lists read again on row change.
TEST_P(StatusLists, ThreeSeasonsSideBySide) {
  auto form = open<TfrmKGS074>("KGS074");
  EXPECT_EQ(form->seasons, (QStringList{"2011", "2010", "2009"}));
  const auto search = [&](const char* name, const char* id) {
    fx->messages.clear();
    form->edtApplicantName->setText(QString::fromUtf8(name));
    form->edtID_NO->setText(id);
    form->bbtSearch->click();
  };
  const auto tickets = [](zelu::grid::Grid* g) { return rows(g, {g->columnIndex("SEASON_TICKET_NO")}); };
  search("홍길동", "");
  EXPECT_TRUE(boxes().isEmpty());
  EXPECT_EQ(tickets(form->rgrGrid), "6011000001,6012000003");
  EXPECT_EQ(tickets(form->RealGrid1), "6010000001,6010000003");
  EXPECT_EQ(tickets(form->RealGrid2), "6009000001");
  EXPECT_EQ(form->RealGrid1->columnCount(), 26);
  search("홍길", "");
  EXPECT_EQ(boxes(), QStringList{"조회할 내용이 없습니다."});
  EXPECT_EQ(form->RealGrid1->rowCount() + form->RealGrid2->rowCount(), 0);
  EXPECT_EQ(form->edtApplicantName->text(), "");
  search("홍길%", kHong.toLatin1().constData());
  EXPECT_EQ(tickets(form->RealGrid1), "6010000001,6010000002,6010000003");
  search("홍길순", "");  // no reception of 2011: nothing at all, though she bought in 2010
  EXPECT_EQ(boxes(), QStringList{"조회할 내용이 없습니다."});
  EXPECT_EQ(form->RealGrid1->rowCount(), 0);
  search("", "");  // everything of the three seasons
  EXPECT_EQ(form->rgrGrid->rowCount(), 3);
  EXPECT_EQ(form->RealGrid1->rowCount(), 3);
  EXPECT_EQ(form->RealGrid2->rowCount(), 1);

  // A row change of the newest list reads the older ones again; the panel shows the row it
  // stands on, its reception date too.
  addEarlier("2010", "1", "00009", "20101120", "새로운", "9901011234567", "6010000009", 100000, "", "1");
  form->edtApplicantName->setText("홍길동");  // typed, not searched: the lists stay the last search's
  form->cdsQuery.setRecNo(1);
  EXPECT_EQ(form->RealGrid1->rowCount(), 4);
  EXPECT_EQ(form->panDetail->Text("wlbApplicantName"), "김철수");
  EXPECT_EQ(form->panDetail->Text("medAcceptDate"), "20111110");
  form->cdsQuery.setRecNo(2);
  EXPECT_EQ(form->panDetail->Text("medAcceptDate"), "20111201");
  // A row of an older list shows in the panel, its own amount and date too.
  form->RealGrid1->setCurrentCell(3, form->RealGrid1->columnIndex("SEASON_TICKET_NO"));
  EXPECT_EQ(form->panDetail->Text("wlbApplicantName"), "새로운");
  EXPECT_EQ(form->panDetail->Text("wlbSeasonYear"), "2010");
  EXPECT_EQ(form->panDetail->Text("medAcceptDate"), "20101120");
  EXPECT_EQ(form->panDetail->Text("wneSeasonTicketAmt"), "100000");
  // Whatever row of whichever list came before.
  EXPECT_EQ(zelu::test::PanelsLeftFromThePreviousRow(form->panDetail, 3, [&](int r) { form->cdsQuery.setRecNo(r); }), "");
  EXPECT_EQ(zelu::test::PanelsLeftFromThePreviousRow(form->panDetail, 4, [&](int r) {
              form->RealGrid1->setCurrentCell(r, form->RealGrid1->columnIndex("SEASON_TICKET_NO"));
            }),
            "");
}

// ---- 1024×768: the conditions and the panel inside the screen, none over another.
TEST_P(StatusLists, FitAt1024) {
  const auto check = [](QWidget* form, const char* name) {
    SCOPED_TRACE(name);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QTest::qWait(20);
    for (QWidget* w : form->findChildren<QWidget*>()) {
      if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
      const QRect r(w->mapTo(form, QPoint(0, 0)), w->size());
      EXPECT_TRUE(form->rect().contains(r)) << w->objectName().toStdString();
      for (QWidget* o : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (o != w && o->isVisible() && !o->objectName().isEmpty() && !o->objectName().startsWith("qt_") &&
            w->parentWidget()->objectName() != "splSplitter") {
          EXPECT_FALSE(w->geometry().intersects(o->geometry())) << w->objectName().toStdString() << " "
                                                                << o->objectName().toStdString();
        }
      }
    }
    if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty())
      form->grab().save(dir + "/" + QString::fromLatin1(name) + ".png");
  };
  auto kgs040 = open<TfrmKGS040>("KGS040");
  check(kgs040.get(), "kgs040");
  auto kgs060 = open<TfrmKGS060>("KGS060");
  kgs060->medAcceptDateFrom->setText("20111101");
  kgs060->medAcceptDateTo->setText("20111231");
  kgs060->bbtSearch->click();
  check(kgs060.get(), "kgs060");
  auto kgs070 = open<TfrmKGS070>("KGS070");
  kgs070->bbtSearch->click();
  check(kgs070.get(), "kgs070");
  auto kgs074 = open<TfrmKGS074>("KGS074");
  kgs074->bbtSearch->click();
  check(kgs074.get(), "kgs074");
}

DESK_BACKENDS(StatusLists);

}  // namespace
