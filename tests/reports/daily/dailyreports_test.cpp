// The divisional daily business reports (KFS011, KFS111, KFS050, KFS013) and the collection
// daily report (KFS012) with its lodging balances, on a small closed fixture.
#include <QStandardPaths>

#include "reports/daily/kfs012.h"
#include "tests/support/cannotrun.h"
#include "tests/reports/closedreport_fixture.h"

using zelu::test::ClosedReports;
using zelu::test::TestBackend;

namespace {

std::string Lines(const QStringList& rows) { return rows.join('\n').toStdString(); }

class DailyReports : public ClosedReports {
 protected:
  void SetUp() override {
    ClosedReports::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    for (const auto& [head, code, name] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"J0013", "010101", "객실A"}, {"J0013", "010199", "기타A"}, {"J0013", "020101", "리프트A"},
             {"J1013", "010101", "객실1"}, {"J1013", "010199", "기타1"}, {"S0008", "01", "개인"}, {"S0008", "02", "단체"}})
      fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES (:H, :D, :N)",
              {{"H", head}, {"D", code}, {"N", QString::fromUtf8(name)}});
    for (const auto& [code, name] : {std::pair{"1001", "콘도"}, std::pair{"1002", "호텔"}, std::pair{"1003", "유스"},
                                     std::pair{"2001", "스키"}})
      fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES (:C, :N)", {{"C", code}, {"N", QString::fromUtf8(name)}});
  }
  std::string table() const { return Lines(rows()); }
  // A closing row; the eight other-tax parts are 0 but `excise`, or empty where `emptyPart`.
  void addClosed(const char* table, const char* date, const char* place, const char* triple, qint64 guests, qint64 net,
                 qint64 tip, qint64 vat, qint64 sale, qint64 excise = 0, bool emptyPart = false) {
    const QStringList t = QString::fromLatin1(triple).split(' ');
    fx.exec(QStringLiteral("INSERT INTO %1 (SALE_DATE, UPJANG_CODE, GUBUN1, GUBUN2, GUBUN3, GUESTS, NET_AMT, TIP_AMT, VAT_AMT, "
                           "SALE_AMT, EXCISE_AMT, EDU_AMT, VILLAGE_AMT, SPORTS_AMT, TOUR_AMT, ASSOC_AMT, ETC1_AMT, ETC2_AMT) "
                           "VALUES (:D, :P, :G1, :G2, :G3, :GU, :N, :T, :V, :S, :E, :EDU, 0, 0, 0, 0, 0, 0)")
                .arg(QString::fromLatin1(table)),
            {{"D", date}, {"P", place}, {"G1", t[0]}, {"G2", t[1]}, {"G3", t[2]}, {"GU", guests}, {"N", net}, {"T", tip},
             {"V", vat}, {"S", sale}, {"E", excise}, {"EDU", emptyPart ? QVariant() : QVariant(qint64(0))}});
  }
  // The month of 13 December 2026: line 010101 at two places on the date (one with an empty
  // tax part) and on the 1st; line 010199 only on the 5th; line 020101 with guests but no sales.
  void addMonth() {
    addClosed("KF060MS", "20261213", "1001", "01 0101 010101", 10, 1000, 100, 110, 1210, 5);
    addClosed("KF060MS", "20261213", "1011", "01 0101 010101", 2, 200, 0, 20, 220, 7, true);
    addClosed("KF060MS", "20261201", "1001", "01 0101 010101", 1, 300, 0, 30, 330, 4);
    addClosed("KF060MS", "20261205", "1002", "01 0199 010199", 3, 500, 0, 50, 550);
    addClosed("KF060MS", "20261213", "2001", "02 0201 020101", 7, 0, 0, 0, 0);
    addClosed("KF060MS", "20261113", "1001", "01 0101 010101", 9, 9000, 0, 900, 9900);  // last month
  }
};

TEST_P(DailyReports, DayBesideTheMonthInBothNamingSets) {
  addMonth();
  open("KFS011");
  EXPECT_EQ(screen->medSaleDate->Text(), "20261213");
  EXPECT_EQ(screen->wlbEngYoil->text(), "SUNDAY");
  EXPECT_FALSE(screen->rgrGrid->column(5).isVisible());
  search("20261213");
  EXPECT_TRUE(fx.messages.boxes().isEmpty()) << fx.messages.lastText().toStdString();
  // A line sold earlier in the month only shows zero day figures; a line with guests but no
  // sales is a line too, with its subtotals: every total is the sum of the lines shown.
  const QString line = "12|1,300|0|130|12|1,430|13|1,600|100|160|16|1,760";
  const QString other = "0|0|0|0|0|0|3|500|0|50|0|550";
  const QString division = "12|1,300|0|130|12|1,430|16|2,100|100|210|16|2,310";
  const QString guests = "7|0|0|0|0|0|7|0|0|0|0|0";
  EXPECT_EQ(table(), Lines({"콘도사업부|객실팀|객실A|" + line, "콘도사업부|객실팀|Sub Total|" + line,
                                 "콘도사업부|기타팀|기타A|" + other, "콘도사업부|기타팀|Sub Total|" + other,
                                 "콘도사업부|콘도사업부 Total|Sub Total|" + division, "스키사업부|리프트팀|리프트A|" + guests,
                                 "스키사업부|리프트팀|Sub Total|" + guests, "스키사업부|스키사업부 Total|Sub Total|" + guests,
                                 "Daily Total| Total|Total|19|1,300|0|130|12|1,430|23|2,100|100|210|16|2,310"}));
  zelu::grid::CellStyle style;
  screen->rgrGrid->cellStyler()(1, 0, style);
  EXPECT_EQ(style.background, zelu::report::kSubtotalShade);
  screen->rgrGrid->cellStyler()(8, 0, style);
  EXPECT_EQ(style.background, zelu::report::kTotalShade);

  // The same lines with the month's service column 0: the line sold earlier in the month only
  // is a row too; names on first rows; the month's other taxes count an empty part as 0 (16,
  // as on KFS011).
  open("KFS111");
  search("20261213");
  const QString joined = "12|1,300|0|130|12|1,430|13|1,600|0|160|16|1,760";
  EXPECT_EQ(table(), Lines({"숙박부문|객실|객실1|" + joined, "||Sub Total|" + joined, "|기타|기타1|" + other,
                                 "||Sub Total|" + other, "||Sub Total|12|1,300|0|130|12|1,430|16|2,100|0|210|16|2,310",
                                 "레저부문|리프트||" + guests, "||Sub Total|" + guests, "||Sub Total|" + guests,
                                 "||Total|19|1,300|0|130|12|1,430|23|2,100|0|210|16|2,310"}));
}

// A period touching the 2020 archive shows each table's rows with their own totals; a
// period without closed rows gives the notice.
TEST_P(DailyReports, PeriodOverTheClosingTableAndTheArchive) {
  addClosed("KF060MS", "20210101", "1001", "01 0101 010101", 4, 100, 10, 11, 121);
  addClosed("KF060MS_2020", "20201231", "1001", "01 0101 010101", 2, 50, 0, 5, 55);
  addClosed("KF060MS_2020", "20201230", "2001", "02 0201 020101", 2, 0, 0, 0, 0);
  open("KFS050");
  ASSERT_NE(screen->findChild<QWidget*>("medSaleDate"), nullptr);
  ASSERT_NE(screen->findChild<QWidget*>("wlbEngYoilTo"), nullptr);
  for (int c = 9; c < 15; ++c) EXPECT_FALSE(screen->rgrGrid->column(c).isVisible());
  search("20201230", "20210101");
  // The archive's line with guests only is listed with its subtotals.
  const QString now = "4|110|0|11|0|121", archived = "2|50|0|5|0|55", lift = "2|0|0|0|0|0", months = "|0|0|0|0|0|0";
  EXPECT_EQ(table(), Lines({"콘도사업부|객실팀|객실A|" + now + months, "콘도사업부|객실팀|Sub Total|" + now + months,
                                 "콘도사업부|콘도사업부 Total|Sub Total|" + now + months, "Daily Total| Total|Total|" + now + months,
                                 "콘도사업부|객실팀|객실A|" + archived + months, "콘도사업부|객실팀|Sub Total|" + archived + months,
                                 "콘도사업부|콘도사업부 Total|Sub Total|" + archived + months,
                                 "스키사업부|리프트팀|리프트A|" + lift + months, "스키사업부|리프트팀|Sub Total|" + lift + months,
                                 "스키사업부|스키사업부 Total|Sub Total|" + lift + months,
                                 "Daily Total| Total|Total|4|50|0|5|0|55" + months}));
  search("20261101", "20261130");
  EXPECT_EQ(rows().size(), 0);
  EXPECT_EQ(fx.messages.lastText(), "마감하지 않은 일자의 데이타는 마감작업이 끝난 후에 보여집니다.");
}

// Business places against the same period a year earlier: every place, or one and the total.
TEST_P(DailyReports, BusinessPlacesAgainstLastYear) {
  const struct {
    const char *date, *place, *division;
    qint64 guests, sale;
  } rowsIn[] = {{"20261213", "1001", "01", 10, 1000}, {"20261213", "1001", "02", 5, 500},
                {"20261213", "2001", "01", 20, 3000}, {"20251213", "1001", "01", 8, 800},
                {"20251212", "2001", "01", 99, 9900}, {"20261213", "1002", "02", 3, 0}};
  for (const auto& r : rowsIn)
    fx.exec("INSERT INTO SA030MS (SALE_DATE, UPJANG_CODE, DIVISION, GUESTS, SALE_AMT, NET_AMT) VALUES (:D, :P, :V, :G, :S, :S)",
            {{"D", r.date}, {"P", r.place}, {"V", r.division}, {"G", r.guests}, {"S", r.sale}});
  open("KFS013");
  // 1002 sold nothing in either year but had guests: a row, counted in the grand total.
  auto* place = screen->findChild<QLineEdit*>("edtUpjangCode");
  ASSERT_NE(place, nullptr);
  search("20261213", "20261213");
  EXPECT_EQ(table(), Lines({"콘도|개인|10|1,000|8|800|125%|125%", "콘도|단체|5|500|0|0|100%|100%",
                                 "콘도|소 계|15|1,500|8|800|187.5%|187.5%", "호텔|단체|3|0|0|0|100%|0%",
                                 "호텔|소 계|3|0|0|0|100%|0%", "스키|개인|20|3,000|0|0|100%|100%",
                                 "스키|소 계|20|3,000|0|0|100%|100%", "|합 계|38|4,500|8|800|475%|562.5%"}));
  place->setText("1001");
  search("20261213", "20261213");
  EXPECT_EQ(table(), Lines({"콘도|개인|10|1,000|8|800|125%|125%", "콘도|단체|5|500|0|0|100%|100%",
                                 "콘도|소 계|15|1,500|8|800|187.5%|187.5%", "|합 계|15|1,500|8|800|187.5%|187.5%"}));
}

class CollectionReport : public DailyReports {
 protected:
  void addStay(const char* place, const char* rsv, const char* in, const char* out, const char* outYn) {
    fx.exec("INSERT INTO DA010MS (UPJANG_CODE, RSV_NO, MANAGE_NO, CHECKIN_DATE, CHECKOUT_DATE, OUT_YN) "
            "VALUES (:P, :R, '001', :I, :O, :Y)",
            {{"P", place}, {"R", rsv}, {"I", in}, {"O", out}, {"Y", outYn}});
  }
  void addFolio(const char* table, const char* place, const char* rsv, const char* date, qint64 amount) {
    fx.exec(QStringLiteral("INSERT INTO %1 (UPJANG_CODE, RSV_NO, MANAGE_NO, TASK_DATE, AMT) VALUES (:P, :R, '001', :D, :A)")
                .arg(QString::fromLatin1(table)),
            {{"P", place}, {"R", rsv}, {"D", date}, {"A", amount}});
  }
  void addPayment(const char* place, const char* rsv, const char* date, const char* kind, const char* stat, qint64 amount) {
    fx.exec("INSERT INTO DC030MS (UPJANG_CODE, RSV_NO, MANAGE_NO, TASK_DATE, PAY_AMT, ITEM_STAT, RAISE_GUBUN) "
            "VALUES (:P, :R, '001', :D, :A, :S, :K)",
            {{"P", place}, {"R", rsv}, {"D", date}, {"A", amount}, {"S", stat}, {"K", kind}});
  }
  std::vector<std::string> balances(const char* date) {
    zelu::db::SqlQuery q(fx.db());
    std::vector<std::string> out;
    for (const LodgingBalance& b : LodgingBalances(q, date))
      out.push_back(QStringLiteral("%1 %2 %3 %4").arg(b.upjangCode, b.upjangName).arg(b.beginning).arg(b.ending).toStdString());
    return out;
  }
};

TEST_P(CollectionReport, SalesBesideCollectionsByKind) {
  addMonth();
  fx.exec("INSERT INTO KF070MS (SALE_DATE, GUBUN1, GUBUN2, GUBUN3, DEPOSIT_AMT, CASH_AMT, CARD_AMT, DEFERED_AMT, "
          "TRANSPER_DEPOSIT, REFUND1_AMT, REFUND2_AMT, TICKET_AMT, ETC_AMT, TRANSPER_UPJANG, TOTAL_AMT) "
          "VALUES ('20261213', '01', '0101', '010101', 1, 2, 3, 4, 5, 6, 7, 8, 9, NULL, 45)");
  open("KFS012");
  search("20261213");
  const QString a = "12|1,430|1|2|3|4|5|6|7|8|9|0|45", b = "7|0|0|0|0|0|0|0|0|0|0|0|0";
  const QString sum = "19|1,430|1|2|3|4|5|6|7|8|9|0|45";
  EXPECT_EQ(table(), Lines({"콘도사업부|객실팀|객실A|" + a, "||Sub Total|" + a, "||Sub Total|" + a,
                                 "스키사업부|리프트팀|리프트A|" + b, "||Sub Total|" + b, "||Sub Total|" + b, "||Total|" + sum}));
  search("20261120");
  EXPECT_EQ(rows().size(), 0);
}

// Collections of a line without a sales row on the date (the office's payment lines of a
// place that sold nothing) are a row of their own and count in the totals.
TEST_P(CollectionReport, CollectionsWithoutASalesRowAreListed) {
  addMonth();
  fx.exec("INSERT INTO KF070MS (SALE_DATE, GUBUN1, GUBUN2, GUBUN3, DEPOSIT_AMT, CASH_AMT, CARD_AMT, DEFERED_AMT, "
          "TRANSPER_DEPOSIT, REFUND1_AMT, REFUND2_AMT, TICKET_AMT, ETC_AMT, TRANSPER_UPJANG, TOTAL_AMT) "
          "VALUES ('20261213', '01', '0199', '010199', 0, -5000, 0, 0, 0, 0, 0, 0, 0, 0, -5000)");
  open("KFS012");
  search("20261213");
  const QString a = "12|1,430|0|0|0|0|0|0|0|0|0|0|0", b = "0|0|0|-5,000|0|0|0|0|0|0|0|0|-5,000";
  const QString c = "7|0|0|0|0|0|0|0|0|0|0|0|0", division = "12|1,430|0|-5,000|0|0|0|0|0|0|0|0|-5,000";
  EXPECT_EQ(table(), Lines({"콘도사업부|객실팀|객실A|" + a, "||Sub Total|" + a, "|기타팀|기타A|" + b, "||Sub Total|" + b,
                                 "||Sub Total|" + division, "스키사업부|리프트팀|리프트A|" + c, "||Sub Total|" + c,
                                 "||Sub Total|" + c, "||Total|19|1,430|0|-5,000|0|0|0|0|0|0|0|0|-5,000"}));
}

// The lodging balance lines: 1002 only with stays on both days; 1001 and 1003 zero-filled
// when either side is above zero; a stay checking out on the date counts for BEGINNING only.
TEST_P(CollectionReport, LodgingBalanceLines) {
  addStay("1001", "R1", "20261210", "20261213", "Y");  // leaves on the date
  addStay("1001", "R2", "20261212", "20261215", "N");
  addStay("1003", "R3", "20261213", "20261214", "N");  // arrives on the date
  addStay("1003", "R4", "20261210", "20261220", "C");  // cancelled
  addStay("1002", "R5", "20261210", "20261213", "Y");  // 1002 only the day before
  addFolio("DC020MS", "1001", "R1", "20261211", 100000);
  addFolio("DC020MS", "1001", "R2", "20261212", 50000);
  addFolio("DC020MS", "1001", "R2", "20261213", 20000);
  addFolio("DC040MS", "1001", "R2", "20261212", 30000);
  addPayment("1001", "R2", "20261212", "30", "N", 10000);
  addPayment("1001", "R2", "20261213", "30", "D", 5000);  // not a valid line
  addPayment("1001", "R2", "20261213", "21", "N", 7000);  // another kind
  addFolio("DC020MS", "1003", "R3", "20261213", 40000);
  addFolio("DC020MS", "1003", "R4", "20261211", 99999);
  addFolio("DC020MS", "1002", "R5", "20261212", 12345);
  EXPECT_EQ(balances("20261213"), (std::vector<std::string>{"1003 유스 0 40000", "1001 콘도 170000 90000"}));
  addStay("1002", "R6", "20261213", "20261216", "N");
  EXPECT_EQ(balances("20261213"),
            (std::vector<std::string>{"1002 호텔 12345 0", "1003 유스 0 40000", "1001 콘도 170000 90000"}));
  EXPECT_TRUE(balances("20261101").empty());

  // On paper: the balance lines on the first page, page numbers, the shaded total lines.
  for (const char* tool : {"pdftotext", "pdftoppm"})
    if (QStandardPaths::findExecutable(tool).isEmpty()) ZELU_CANNOT_RUN(std::string(tool) + " not installed (poppler-utils)");
  addMonth();
  open("KFS012");
  search("20261213");
  const QString text = printedText(screen->bbtPrint, "kfp012");
  for (const char* expected : {"수납일보", "영업일자 : 2026-12-13 일요일", "업장명 BEGINNING ENDING", "호텔 12,345 0",
                               "유스 0 40,000", "콘도 170,000 90,000", "Sub Total 12 1,430", "Total 19 1,430", "1/1", "KFP012"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  EXPECT_LT(text.indexOf("호텔"), text.indexOf("유스"));
  EXPECT_LT(text.indexOf("유스"), text.indexOf("콘도 170,000"));
}

INSTANTIATE_TEST_SUITE_P(Backends, DailyReports, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
INSTANTIATE_TEST_SUITE_P(Backends, CollectionReport, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
