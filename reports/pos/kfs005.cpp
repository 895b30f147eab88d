/*
 * Shows one day's sales per business place in a grid and opens a server report for the same date.
 * The constructor builds the date field, the columns and the viewer strip, FormCreate puts in
 * today's date, and bbtSearchClick checks the date, loads cdsQuery through qryQuery and then calls
 * the viewer. The statement's aliases, the grid's field names and the type list in the search must
 * stay in step.
 */
#include "reports/pos/kfs005.h"

#include <QHBoxLayout>

#include "shell/norowsfound.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {

// The lines of the day; rooms "1001" to "1003" only with a net amount, and with the day's
// guest count of the place in place of the line quantity (taken once per place). "4053" is
// listed under "1002" with its own name.
const char* const kKfs005Statement = R"(
SELECT X.SALE_DATE, X.GUBUN, X.UPJANG_CODE,
       CASE WHEN X.UPJANG_CODE IN ('1001', '1002', '1003') THEN MAX(X.QTY) ELSE SUM(X.QTY) END AS SALE_QTY,
       SUM(X.NET_AMT) AS NET_AMT, SUM(X.VAT_AMT) AS VAT_AMT, SUM(X.TIP_AMT) AS TIP_AMT,
       SUM(X.EXCISE_AMT) AS EXCISE_AMT, SUM(X.EDU_AMT) AS EDU_AMT, SUM(X.VILLAGE_AMT) AS VILLAGE_AMT,
       SUM(X.SPORTS_AMT) AS SPORTS_AMT,
       SUM(X.NET_AMT + X.VAT_AMT + X.TIP_AMT + X.EXCISE_AMT + X.EDU_AMT + X.VILLAGE_AMT + X.SPORTS_AMT) AS TOT
  FROM (SELECT L.SALE_DATE, P.UPJANG_NAME AS GUBUN, L.UPJANG_CODE,
               CASE WHEN L.UPJANG_CODE = '4053' THEN '1002' ELSE L.UPJANG_CODE END AS SHOWN_CODE,
               CASE WHEN L.UPJANG_CODE IN ('1001', '1002', '1003') THEN COALESCE(G.D_GUESTS, 0)
                    ELSE COALESCE(L.SALE_QTY, 0) END AS QTY,
               COALESCE(L.NET_AMT, 0) AS NET_AMT, COALESCE(L.VAT_AMT, 0) AS VAT_AMT, COALESCE(L.TIP_AMT, 0) AS TIP_AMT,
               COALESCE(L.EXCISE_AMT, 0) AS EXCISE_AMT, COALESCE(L.EDU_AMT, 0) AS EDU_AMT,
               COALESCE(L.VILLAGE_AMT, 0) AS VILLAGE_AMT, COALESCE(L.SPORTS_AMT, 0) AS SPORTS_AMT
          FROM IA010MS L
          LEFT JOIN JA010MS P ON P.UPJANG_CODE = L.UPJANG_CODE
          LEFT JOIN SA090MS G ON G.SALE_DATE = L.SALE_DATE AND G.UPJANG_CODE = L.UPJANG_CODE
         WHERE L.SALE_DATE = :TASK_DATE_FROM
           AND (L.UPJANG_CODE NOT IN ('1001', '1002', '1003') OR COALESCE(L.NET_AMT, 0) <> 0)) X
 GROUP BY X.SALE_DATE, X.GUBUN, X.SHOWN_CODE, X.UPJANG_CODE
 ORDER BY X.SHOWN_CODE, X.UPJANG_CODE)";

}  // namespace

// The join to SA090MS repeats the guest count on each sales line, so MAX keeps it single: three
// lines of "1001" on a day with 40 guests give 40, not 120. Grouping by UPJANG_CODE as well as
// SHOWN_CODE keeps "4053" a row of its own, sorted after "1002" and before "1003".
QString Kfs005Sql() { return QString::fromUtf8(kKfs005Statement); }

TfrmKFS005::TfrmKFS005(QWidget* parent) : TfrmZZS020(parent) {
  setObjectName(QStringLiteral("frmKFS005"));
  setWindowTitle(QStringLiteral("부문별 매출 조회(일일)"));
  auto* label = new QLabel(QStringLiteral("조회일자 :"));
  label->setObjectName(QStringLiteral("lblTaskDateFrom"));
  AddSearchControl(label);
  medTaskDateFrom = new TwMaskEdit;
  medTaskDateFrom->setObjectName(QStringLiteral("medTaskDateFrom"));
  // The 0 in the mask keeps the hyphens out of Text(): a field showing 2014-10-19 yields 20141019,
  // while the maximum length of 10 counts the hyphens.
  medTaskDateFrom->setEditMask(QStringLiteral("9999-99-99;0; "));
  medTaskDateFrom->setMaxLength(10);
  medTaskDateFrom->setFixedWidth(86);
  AddSearchControl(medTaskDateFrom);
  BindEnterExit(medTaskDateFrom);

  rgrGrid->addColumn(QStringLiteral("GUBUN"), QStringLiteral("부  문  명"), 160).setFooter(FooterKind::Count, QStringLiteral("#,##0"));
  // This footer adds the guest counts of "1001" to "1003" to the line quantities of the other
  // places.
  rgrGrid->addColumn(QStringLiteral("SALE_QTY"), QStringLiteral("판매수량"), 70)
      .setType(DataType::Long)
      .setDisplayFormat(QStringLiteral("###,##0"))
      .setFooter(FooterKind::Sum, QStringLiteral("#,##0"));
  const std::pair<const char*, const char*> amounts[] = {
      {"NET_AMT", "순매출액"}, {"VAT_AMT", "부가가치세"}, {"TIP_AMT", "봉 사 료"},   {"EXCISE_AMT", "특 소 세"},
      {"EDU_AMT", "교 육 세"}, {"VILLAGE_AMT", "농 특 세"}, {"SPORTS_AMT", "체육기금"}, {"TOT", "영업장 합계"}};
  for (const auto& [field, title] : amounts)
    rgrGrid->addColumn(QString::fromLatin1(field), QString::fromUtf8(title), 90)
        .setType(DataType::Long)
        .setDisplayFormat(QStringLiteral("###,###,##0"))
        .setFooter(FooterKind::Sum, QStringLiteral("#,##0"));
  rgrGrid->setFooterVisible(true);
  rgrGrid->setEditable(false);
  rgrGrid->setDataset(&cdsQuery);

  // Paper through the report server; the screen's own print, preview and Excel buttons go.
  Rdviewer401 = new zelu::report::TRdviewer40(panButtons);
  Rdviewer401->setPlacement(zelu::report::TRdviewer40::Placement::Strip, QSize(380, 25));
  buttonRow()->insertWidget(0, Rdviewer401);
  // The casts give the braced list one element type, which the loop needs to deduce it.
  for (QWidget* b : {static_cast<QWidget*>(bbtPrint), static_cast<QWidget*>(bbtPreview), static_cast<QWidget*>(bbtExcel)})
    b->hide();
}

void TfrmKFS005::FormCreate() {
  TfrmZZS020::FormCreate();
  medTaskDateFrom->setText(GetTodayText());
}

void TfrmKFS005::bbtSearchClick() {
  // A bad date returns before anything is closed, so the rows of the previous search stay on
  // screen.
  if (!IsOracleDate(medTaskDateFrom->Text())) {
    medTaskDateFrom->setFocus();
    return;
  }
  cdsQuery.close();
  qryQuery.close();
  qryQuery.prepare(Kfs005Sql());
  qryQuery.bind(QStringLiteral("TASK_DATE_FROM"), medTaskDateFrom->Text());
  cdsQuery.open(qryQuery);
  // Every numeric grid column is named here, before the footers are recalculated; a new amount
  // column needs its name added.
  for (const char* f : {"SALE_QTY", "NET_AMT", "VAT_AMT", "TIP_AMT", "EXCISE_AMT", "EDU_AMT", "VILLAGE_AMT", "SPORTS_AMT", "TOT"})
    cdsQuery.setFieldType(QString::fromLatin1(f), DataType::Long);
  // cdsQuery still supplies the row count and the grid after this, so only the query behind it is
  // closed, and only once the rows are loaded.
  qryQuery.close();
  rgrGrid->recalcFooters();
  if (cdsQuery.rowCount() == 0) {
    ShowInfoMessage(NoRowsFoundText);
    medTaskDateFrom->setFocus();
  } else {
    rgrGrid->setFocus();
  }
  TfrmZZS020::bbtSearchClick();
  using namespace zelu::report;
  // This runs after an empty result too, since that branch does not return. The report receives
  // just the date, not the grid's rows.
  Rdviewer401->Open(ServerReportRequest::make(ReportHosts::read(AppPath), QStringLiteral("Daily_bumun"),
                                              ReportOptions(QStringList{medTaskDateFrom->Text()}), UrlForm::Standard));
}
