/*
 * Shows one of two read-only period lists, picked by the kind given at construction. The kind
 * decides three things that must agree: the object name, the column table and the statement. The
 * constructor builds the grid, FormCreate fills in the dates, and each search binds those dates,
 * refills cdsQuery and reports an empty result.
 */
#include "reports/refunds/salesgrids.h"

#include "reports/refunds/rangereport.h"

#include <span>

#include "shell/norowsfound.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;

namespace {

// Gondola ("5002") tickets sold to the prepaid-card account, one row per bill, ticket kind and
// card number; a group whose quantities come to 0 or less (a sale and its return) is left out.
const char* const kTicketSql = R"(
SELECT A.SALE_DATE, A.UPJANG_CODE, A.POS_NO, A.BILL_NO, C.DETAIL_NAME AS TICKET_KIND, B.MEMBER_NAME, A.MEMBER_ADD_NO,
       CAST(SUM(A.SALE_QTY) AS BIGINT) AS QTY, '' AS REMARKS
  FROM IA010MS A
  LEFT JOIN BA040MS B ON B.MEMBER_NO = A.ACCEPT_MEMBER_NO
  LEFT JOIN ZX010MS C ON C.HEAD = 'I0005' AND C.DETAIL = A.TICKET_KIND
 WHERE A.SALE_DATE BETWEEN :FROM_DATE AND :TO_DATE
   AND A.UPJANG_CODE = '5002' AND A.ACCEPT_MEMBER_NO = '9190000108'
 GROUP BY A.SALE_DATE, A.UPJANG_CODE, A.POS_NO, A.BILL_NO, A.TICKET_KIND, C.DETAIL_NAME, A.ACCEPT_MEMBER_NO,
          B.MEMBER_NAME, A.MEMBER_ADD_NO
HAVING SUM(A.SALE_QTY) > 0
 ORDER BY A.SALE_DATE, A.POS_NO, A.BILL_NO)";

// Sales of tax-liable ("F") events in the period, whenever the event began, per event, sale
// date and outlet.
const char* const kEventSql = R"(
SELECT F.EVENT_NO, E.EVENT_NAME, F.SALE_DATE, J.UPJANG_NAME, CAST(SUM(F.SALE_AMT) AS BIGINT) AS SALE_AMT,
       CAST(SUM(F.NET_AMT) AS BIGINT) AS NET_AMT, CAST(SUM(F.VAT_AMT) AS BIGINT) AS VAT_AMT, '' AS REMARKS
  FROM FA040MS F
  JOIN FA010MS E ON E.EVENT_NO = F.EVENT_NO
  LEFT JOIN JA010MS J ON J.UPJANG_CODE = F.UPJANG_CODE
 WHERE F.SALE_DATE BETWEEN :FROM_DATE AND :TO_DATE
   AND E.YUS_NOTAX = 'F'
 GROUP BY F.EVENT_NO, E.EVENT_NAME, F.SALE_DATE, J.UPJANG_NAME
 ORDER BY F.SALE_DATE, F.EVENT_NO, J.UPJANG_NAME)";

// One grid column. Its field must be a name that the list's statement selects, and number marks
// the sums, which the statements cast to BIGINT.
struct Column {
  const char* field;
  const char* title;
  int width;
  bool number;
};
const Column kTicketColumns[] = {{"SALE_DATE", "판매일자", 80, false},      {"UPJANG_CODE", "업장코드", 60, false},
                                 {"POS_NO", "POS번호", 55, false},          {"BILL_NO", "BILL번호", 90, false},
                                 {"TICKET_KIND", "권종구분", 110, false},   {"MEMBER_NAME", "입력우대번호명", 130, false},
                                 {"MEMBER_ADD_NO", "선불카드번호", 140, false}, {"QTY", "수량", 60, true},
                                 {"REMARKS", "비  고", 150, false}};
const Column kEventColumns[] = {{"EVENT_NO", "연회번호", 90, false},   {"EVENT_NAME", "연회명", 160, false},
                                {"SALE_DATE", "매출일자", 80, false},  {"UPJANG_NAME", "업장명", 120, false},
                                {"SALE_AMT", "판매금액", 100, true},   {"NET_AMT", "NET금액", 100, true},
                                {"VAT_AMT", "VAT금액", 90, true},      {"REMARKS", "비    고", 150, false}};

}  // namespace

TSalesGrid::TSalesGrid(SalesGrid k, QWidget* parent) : TfrmZZS020(parent), kind(k) {
  const bool tickets = kind == SalesGrid::Tickets;
  setObjectName(tickets ? QStringLiteral("frmKHS221") : QStringLiteral("frmKHS230"));
  AddPeriodEdits(this, lblTaskDate, medTaskDateFrom, medTaskDateTo);
  HidePrintButtons(this);
  // The two tables differ in length, so both are turned into spans to give the conditional one
  // common type.
  for (const Column& c : tickets ? std::span<const Column>(kTicketColumns) : std::span<const Column>(kEventColumns)) {
    auto& column = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width).setReadOnly(true);
    // A sum of 1234567 shows as 1,234,567, at the right edge.
    if (c.number) column.setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0")).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
}

void TSalesGrid::FormCreate() {
  TfrmZZS020::FormCreate();
  // Comes after the base's FormCreate, so the base cannot overwrite the default dates.
  SetPeriodToYesterday(medTaskDateFrom, medTaskDateTo);
}

void TSalesGrid::bbtSearchClick() {
  TfrmZZS020::bbtSearchClick();
  // The rows of the last search are dropped before the query is prepared again.
  cdsQuery.close();
  qryQuery.prepare(QString::fromUtf8(kind == SalesGrid::Tickets ? kTicketSql : kEventSql));
  // BETWEEN includes both days, so equal dates list one day. A from date after the to date matches
  // nothing and ends in the message for an empty list.
  qryQuery.bind(QStringLiteral("FROM_DATE"), medTaskDateFrom->Text());
  qryQuery.bind(QStringLiteral("TO_DATE"), medTaskDateTo->Text());
  cdsQuery.open(qryQuery);
  qryQuery.close();
  // Asked of cdsQuery after qryQuery is closed, so this relies on the dataset holding its own
  // rows.
  if (cdsQuery.isEmpty()) ShowNoRowsFound(*this);
}
