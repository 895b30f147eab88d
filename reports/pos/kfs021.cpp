#include "reports/pos/kfs021.h"

#include "shell/outletpayment.h"

namespace {

// The eighteen pay codes in column order; the first nine on the upper line of the grid.
const char* const kPayCodes[] = {"110", "120", "170", "130", "150", "140", "400", "000", "002",
                                 "160", "310", "320", "131", "151", "141", "410", "420", "001"};

// One row per directly run place with payment lines on the date, then the grand total of
// the same lines; a day without lines gives no rows at all. The office's payments to the
// deposit-refund outlet are no money taken.
const char* const kKfs021Statement = R"(
SELECT X.UPJANG_CODE, X.UPJANG_NAME, X.IPGUM_AMT, {COLUMNS}
  FROM (SELECT 0 AS LEVEL_NO, P.UPJANG_CODE, P.UPJANG_NAME, SUM(L.SALE_AMT) AS IPGUM_AMT, {SUMS}
          FROM (SELECT * FROM IA020MS WHERE SALE_DATE = :SALE_DATE AND NOT {OUTLET_PAYMENT}) L
          JOIN JA010MS P ON P.UPJANG_CODE = L.UPJANG_CODE AND P.DIRECT_MANAGE_YN = 'Y'
         GROUP BY P.UPJANG_CODE, P.UPJANG_NAME
        UNION ALL
        SELECT 1, '총계', NULL, SUM(L.SALE_AMT), {SUMS}
          FROM (SELECT * FROM IA020MS WHERE SALE_DATE = :SALE_DATE AND NOT {OUTLET_PAYMENT}) L
          JOIN JA010MS P ON P.UPJANG_CODE = L.UPJANG_CODE AND P.DIRECT_MANAGE_YN = 'Y'
        HAVING COUNT(*) > 0) X
 ORDER BY X.LEVEL_NO, X.UPJANG_CODE)";

using K = ClosedColumnKind;
using zelu::grid::GroupLayout;

std::vector<ClosedReportColumn> Columns(const char* title410, const char* title420) {
  const char* titles[] = {"현금",   "신용카드", "외상",    "객실후불",     "단체후불",     "락카후불",
                          "선수금대체", "멀티업장대체", "예약대체(입금)", "상품권", "Refund1", "Refund2",
                          "객실후불대체", "단체후불대체", "락카후불대체", title410, title420, "예약(판매)"};
  // Stack i holds the codes i and i + 9, one above the other.
  std::vector<ClosedReportColumn> columns = {{"UPJANG_CODE", "영업장코드", 70, K::Text},
                                             {"UPJANG_NAME", "영업장명", 110, K::Text},
                                             {"IPGUM_AMT", "입금금액", 90}};
  for (int i = 0; i < 18; ++i) {
    static std::vector<std::string> fields(18);
    fields[i] = std::string("IPGUM_AMT_") + kPayCodes[i];
    columns.push_back({fields[i].c_str(), titles[i], 100, K::Amount, StackTitle(i % 9), GroupLayout::Stacked});
  }
  return columns;
}

// On paper the codes stand on the same two lines; two headings differ.
const std::vector<ClosedReportColumn> kKfs021PrintColumns = Columns("객실선수금대체", "단체선수금대체");

const ClosedReport kKfs021 = {
    .programId = "KFS021",
    .caption = "입금 상세내역 조회",
    .sql = &Kfs021Sql,
    .columns = Columns("선수금대체(객실)", "선수금대체(단체)"),
    .fromDefault = ClosedDateDefault::Today,
    .dateCaption = "마감일자",
    .notice = "마감하지 않은 일자의 데이타는 마감작업이 끝나기 전까지 누락되어 보여집니다.",
    .emptyNotice = nullptr,
    // On paper the grand-total line is light grey.
    .shade = {0, "총계", "\x01"},
    .strip = {},
    .print = {"frmKFP021", "입금상세현황", "마감일자   : ", 4, false, &kKfs021PrintColumns},
};

}  // namespace

QString Kfs021Sql() {
  static const QString sql = [] {
    QStringList columns, sums;
    for (const char* code : kPayCodes) {
      columns << QStringLiteral("X.IPGUM_AMT_%1").arg(QLatin1String(code));
      sums << QStringLiteral("SUM(CASE WHEN L.PAY_CODE = '%1' THEN L.SALE_AMT ELSE 0 END) AS IPGUM_AMT_%1").arg(QLatin1String(code));
    }
    return QString::fromUtf8(kKfs021Statement)
        .replace(QStringLiteral("{COLUMNS}"), columns.join(QStringLiteral(", ")))
        .replace(QStringLiteral("{SUMS}"), sums.join(QStringLiteral(", ")))
        .replace(QStringLiteral("{OUTLET_PAYMENT}"), QLatin1String(kOutletPaymentLine));
  }();
  return sql;
}

TfrmKFS021::TfrmKFS021(QWidget* parent) : TfrmClosedReport(kKfs021, parent) {
  setWindowTitle(QStringLiteral("입금 상세내역 조회"));
  // On screen the grand total is pink, every other row money green.
  rgrGrid->setCellStyler([this](int row, int, zelu::grid::CellStyle& style) {
    style.background = rgrGrid->cell(row, 0) == QStringLiteral("총계") ? QColor(0xFF, 0x8E, 0xFF) : QColor(0xC0, 0xDC, 0xC0);
  });
}
