/*
 * Compares cash sales with issued cash receipts over a period, in one form with two layouts that
 * the constructor picks by kind: per place with a detail list below, or per sales date and place.
 * A search checks the dates, keeps them in from_ and to_, wraps the shared union in the statement
 * of the kind, fills cdsQuery, writes the footers and opens the server report. The detail list and
 * the report take the kept period instead of the date edits, so they stay in step with the listed
 * rows.
 */
#include "accounting/cashreceipts/kas055.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <span>
#include <QToolButton>

#include "platform/grid/twedit.h"
#include "platform/db/readrules.h"
#include "platform/grid/twformat.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/reportviewer/rdviewer40.h"
#include "shell/norowsfound.h"
#include "shell/outletpayment.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {
// Groups thousands and shows no decimals, so 1234567 reads 1,234,567. The row counts in the
// footers use it too.
const QString kAmountFormat = QStringLiteral("#,##0");
const QColor kDateColour(0xFF, 0xFF, 0xCC);  // $CCFFFF

// Cash lines and cash receipts of the period, each grouped per sales date and place; one
// period and one place (empty: every place) for both halves. The office's cash paid to the
// deposit-refund outlet is no cash sale and is left out.
const char* const kUnionSql = R"(
SELECT 'IA020' AS KIND, SALE_DATE, UPJANG_CODE, COUNT(*) AS CNT, SUM(SALE_AMT) AS AMT
  FROM IA020MS
 WHERE PAY_CODE = '110' AND SALE_DATE BETWEEN :APP_DATE_FROM AND :APP_DATE_TO AND NOT {OUTLET_PAYMENT}
   AND (UPJANG_CODE = :APP_UPJANG_CODE OR COALESCE(:APP_UPJANG_CODE, '') = '')
 GROUP BY SALE_DATE, UPJANG_CODE
UNION ALL
SELECT 'IA035' AS KIND, SALE_DATE, UPJANG_CODE, COUNT(*) AS CNT, SUM(AGREE_AMT) AS AMT
  FROM IA035MS
 WHERE SALE_DATE BETWEEN :APP_DATE_FROM AND :APP_DATE_TO
   AND (UPJANG_CODE = :APP_UPJANG_CODE OR COALESCE(:APP_UPJANG_CODE, '') = '')
 GROUP BY SALE_DATE, UPJANG_CODE)";

// Per place over the whole period, also a place without its name row ("(미등록)"); a side
// without rows stays empty.
const char* const kByPlaceSql = R"(
SELECT %2 AS CARD_NO1,
       SUM(CASE WHEN U.KIND = 'IA020' THEN U.CNT END) AS COUNT1,
       SUM(CASE WHEN U.KIND = 'IA020' THEN U.AMT END) AS SALE_AMT,
       SUM(CASE WHEN U.KIND = 'IA035' THEN U.AMT END) AS SALE_AMT1,
       U.UPJANG_CODE AS UP_CODE
  FROM (%1) U
  LEFT JOIN JA010MS J ON J.UPJANG_CODE = U.UPJANG_CODE
 GROUP BY U.UPJANG_CODE, J.UPJANG_NAME
 ORDER BY U.UPJANG_CODE)";

// Per sales date and place; the difference counts a missing side as 0.
const char* const kByDaySql = R"(
SELECT D.SALE_DATE, D.UPJANG_CODE, D.UPJANG_NAME, D.COUNT2, D.SALE_AMT2, D.CARD_NO1, D.COUNT1, D.SALE_AMT,
       COALESCE(D.SALE_AMT2, 0) - COALESCE(D.SALE_AMT, 0) AS AMT, D.REMARKS
  FROM (SELECT U.SALE_DATE, U.UPJANG_CODE, %2 AS UPJANG_NAME,
               SUM(CASE WHEN U.KIND = 'IA020' THEN U.CNT END) AS COUNT2,
               SUM(CASE WHEN U.KIND = 'IA020' THEN U.AMT END) AS SALE_AMT2,
               CAST(NULL AS VARCHAR(4)) AS CARD_NO1,
               SUM(CASE WHEN U.KIND = 'IA035' THEN U.CNT END) AS COUNT1,
               SUM(CASE WHEN U.KIND = 'IA035' THEN U.AMT END) AS SALE_AMT,
               CAST(NULL AS VARCHAR(10)) AS REMARKS
          FROM (%1) U
          LEFT JOIN JA010MS J ON J.UPJANG_CODE = U.UPJANG_CODE
         GROUP BY U.SALE_DATE, U.UPJANG_CODE, J.UPJANG_NAME) D
 ORDER BY D.SALE_DATE, D.UPJANG_CODE)";

// The receipts of one place in the period; the payer's number as stored (protected).
const char* const kDetailSql = R"(
SELECT T.SALE_DATE, T.POS_NO, T.BILL_NO,
       (SELECT MAX(D.CARD_TID) FROM JA010DT D WHERE D.UPJANG_CODE = T.UPJANG_CODE) AS CARD_TID,
       T.AGREE_NO, T.AGREE_AMT, T.CARD_NO
  FROM IA035MS T
 WHERE T.SALE_DATE BETWEEN :APP_DATE_FROM AND :APP_DATE_TO AND T.UPJANG_CODE = :UP_CODE
 ORDER BY T.SALE_DATE, T.POS_NO, T.BILL_NO, T.PAY_SEQ)";

// field must equal an output alias of the kind's statement, because setFieldType and WriteFooters
// address cdsQuery by that name. The two flags are independent: COUNT2 is an amount without a sum.
struct ListColumn {
  const char* field;
  const char* title;
  int width;
  bool amount;  // a whole-won number
  bool summed;  // its footer is the sum
};
// The order matters: the constructor hides index 4, UP_CODE, which GetGridDetail still reads as
// the key of the current place. CARD_NO1 carries the place name here.
const ListColumn kPlaceColumns[] = {{"CARD_NO1", "단말기번호", 160, false, false},
                                    {"COUNT1", "발생건수", 80, true, true},
                                    {"SALE_AMT", "매출발생 금액", 120, true, true},
                                    {"SALE_AMT1", "현금영수증 금액", 120, true, true},
                                    {"UP_CODE", "업장코드", 60, false, false}};
// The aliases swap sides against the list above: COUNT2 and SALE_AMT2 are the cash sales, COUNT1
// and SALE_AMT the receipts. Sales of 50,000 with receipts of 30,000 give an AMT of 20,000, and
// without any receipt 50,000. CARD_NO1 at index 5 is NULL in each row and gets hidden.
const ListColumn kDayColumns[] = {{"SALE_DATE", "판매일자", 85, false, false},
                                  {"UPJANG_CODE", "영업장 코드", 75, false, false},
                                  {"UPJANG_NAME", "영 업 장  명", 130, false, false},
                                  {"COUNT2", "판매 수량", 70, true, false},
                                  {"SALE_AMT2", "금액(매출액)", 110, true, true},
                                  {"CARD_NO1", "영업장 코드", 60, false, false},
                                  {"COUNT1", "수량(현금)", 70, true, false},
                                  {"SALE_AMT", "금액 (현금)", 110, true, true},
                                  {"AMT", "차   액", 110, true, true},
                                  {"REMARKS", "비    고", 100, false, false}};
// Stands in the order of the columns kDetailSql selects, since the rows are loaded by position.
// The constructor also finds the amount and the payer's number by comparing these titles, so a
// changed title must be changed there too.
const char* const kDetailTitles[] = {"발생일자", "POS", "BILL", "단말기 번호", "승인 번호", "발생금액", "거래자 번호"};
}  // namespace

TCashBillSummary::TCashBillSummary(Kind k, QWidget* parent) : TfrmZZS020(parent), kind(k) {
  const bool byPlace = kind == ByPlace;
  setObjectName(byPlace ? QStringLiteral("frmKAS055") : QStringLiteral("frmKAS056"));
  setWindowTitle(byPlace ? QStringLiteral("현금영수증 집계(단말기)") : QStringLiteral("현금영수증조회(일자별)"));
  lblDate = new QLabel(byPlace ? QStringLiteral("* 발생일자") : QStringLiteral("* 기     간"));
  lblDate->setObjectName(QStringLiteral("lblDate"));
  AddSearchControl(lblDate);
  const auto dateEdit = [this](const char* name) {
    auto* m = new TwMaskEdit(panSearch);
    m->setObjectName(QString::fromLatin1(name));
    m->setEditMask(TwMaskEdit::DateMask);
    m->setFixedWidth(86);
    AddSearchControl(m);
    return m;
  };
  medDateFrom = dateEdit("med_sale_date_from");
  AddSearchControl(new QLabel(QStringLiteral("~")));
  medDateTo = dateEdit("med_sale_date_to");
  // Only the start is preset. The end stays empty until edtEnter copies the start into it.
  medDateFrom->setText(GetTodayText());
  // Controls that a layout lacks stay null. edtKeyDown and bbtSearchClick test the place edit or
  // its button for null, and RealGrid1 is used only behind a check of the kind.
  edt_upjang_code = nullptr;
  SpeedButton1 = nullptr;
  wlb_upjang_code_name = nullptr;
  RealGrid1 = nullptr;
  if (byPlace) {
    medDateFrom->setColor(kDateColour);
  } else {
    AddSearchControl(new QLabel(QStringLiteral("영업장")));
    edt_upjang_code = new TwEdit(panSearch);
    edt_upjang_code->setObjectName(QStringLiteral("edt_upjang_code"));
    edt_upjang_code->setMaxLength(4);
    edt_upjang_code->setFixedWidth(50);
    AddSearchControl(edt_upjang_code);
    SpeedButton1 = new QToolButton(panSearch);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    // Without a focus policy a click on the button does not take the keyboard focus from the edit
    // being filled.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    AddSearchControl(SpeedButton1);
    wlb_upjang_code_name = new TwLabel(panSearch);
    wlb_upjang_code_name->setObjectName(QStringLiteral("wlb_upjang_code_name"));
    wlb_upjang_code_name->setFixedWidth(120);
    AddSearchControl(wlb_upjang_code_name);
    BindClick(SpeedButton1, &TCashBillSummary::SpeedButton1Click);
  }

  // The list's own print, preview and spreadsheet buttons give way to the report strip.
  for (QPushButton* b : {bbtPrint, bbtPreview, bbtExcel}) {
    b->hide();
    b->setEnabled(false);
  }
  // Hiding or disabling a button does not reach a separate QAction, so these three are switched
  // off on their own.
  for (QAction* a : {popHotkeyPrint, popHotkeyPreview, popHotkeyExcel}) a->setEnabled(false);
  Rdviewer401 = new zelu::report::TRdviewer40(panButtons);
  Rdviewer401->setFixedSize(180, 26);
  // Only the viewer's tool bar shows in the strip; the report is printed or saved from there.
  if (auto* page = Rdviewer401->findChild<QWidget*>(QStringLiteral("pagReport"))) page->hide();
  buttonRow()->insertWidget(0, Rdviewer401);

  // The two arrays differ in length, so each becomes a span: in a plain conditional both would
  // decay to pointers and the loop would lose their sizes.
  for (const ListColumn& c : byPlace ? std::span<const ListColumn>(kPlaceColumns) : std::span<const ListColumn>(kDayColumns)) {
    auto& col = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width).setReadOnly(true);
    if (byPlace) col.setGroup(QStringLiteral("단말기 매출 집계 내역"));
    if (c.amount) col.setType(DataType::Long).setDisplayFormat(kAmountFormat);
    // A text footer, not a computed one: WriteFooters puts the sum in. The detail grid below uses
    // computed footers and recalcFooters instead.
    if (c.summed) col.setFooter(FooterKind::Text);
  }
  // The first column is not summed. Its footer takes the row count.
  rgrGrid->column(0).setFooter(FooterKind::Text);
  // Index 4 is UP_CODE by place, index 5 the empty CARD_NO1 by day. A column inserted ahead of
  // them shifts these numbers.
  rgrGrid->column(byPlace ? 4 : 5).setVisible(false);
  if (!byPlace) rgrGrid->column(0).setAlignment(Qt::AlignCenter);
  rgrGrid->setFooterVisible(true);

  if (byPlace) {
    // The list above, the receipts of its current place below.
    auto* split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("splLists"));
    splSplitter->insertWidget(0, split);
    // addWidget reparents rgrGrid out of its former position. RealGrid1 needs no such call, as a
    // QSplitter takes in a child created with it as parent, here below the list.
    split->addWidget(rgrGrid);
    RealGrid1 = new zelu::grid::Grid(split);
    RealGrid1->setObjectName(QStringLiteral("RealGrid1"));
    int d = 0;
    // D0 to D6 are mere placeholders, unrelated to the column names in kDetailSql.
    for (const char* title : kDetailTitles) {
      auto& col = RealGrid1->addColumn(QStringLiteral("D%1").arg(d++), QString::fromUtf8(title), 95)
                      .setGroup(QStringLiteral("단말기별 상세 내역")).setReadOnly(true);
      if (col.title() == QStringLiteral("발생금액"))
        col.setType(DataType::Long).setDisplayFormat(kAmountFormat).setFooter(FooterKind::Sum, kAmountFormat);
      if (col.title() == QStringLiteral("거래자 번호")) col.setWidth(200);
    }
    RealGrid1->column(0).setFooter(FooterKind::Count, kAmountFormat);
    RealGrid1->setFooterVisible(true);
    connect(rgrGrid, &zelu::grid::Grid::rowChanged, this, [this](int, int) { Handle([this] { rgrGridRowChange(); }); });
  }
  BindEdits(panSearch);
}

// Fills an empty date on entry: the start with today, the end with the start. Passing through both
// edits therefore gives a one-day period, and a date already typed is kept.
void TCashBillSummary::edtEnter(QWidget* sender) {
  TfrmZZS020::edtEnter(sender);
  if (sender == medDateFrom && medDateFrom->Text().trimmed().isEmpty()) medDateFrom->setText(GetTodayText());
  if (sender == medDateTo && medDateTo->Text().trimmed().isEmpty()) medDateTo->setText(medDateFrom->Text());
}

// Enter: start -> end, and on KAS056 end -> search. KAS055 has no further condition after
// its end date, so Enter there searches too.
void TCashBillSummary::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  // The base runs first and gets key by reference; should it set the key to 0, nothing below
  // matches.
  TfrmZZS020::edtKeyDown(sender, key, shift);
  if (key == Qt::Key_F1 && SpeedButton1 && sender == edt_upjang_code) {
    key = 0;
    SpeedButton1Click();
    return;
  }
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  if (sender == medDateFrom) medDateTo->setFocus(Qt::TabFocusReason);
  else if (sender == medDateTo) bbtSearch->click();
  else if (edt_upjang_code && sender == edt_upjang_code) bbtSearch->click();
  else return;
  // Reached only when one of the edits has used Enter. Other senders return above with their key
  // untouched.
  key = 0;
}

// Works on local copies, so a lookup that returns false leaves code and name as they were. Needs
// the by-day layout, where the edit exists.
void TCashBillSummary::SpeedButton1Click() {
  QString code = edt_upjang_code->text(), name;
  if (!ShowUpjangHelp(code, name)) {
    edt_upjang_code->setFocus(Qt::OtherFocusReason);
    return;
  }
  edt_upjang_code->setText(code);
  wlb_upjang_code_name->setText(name);
}

// The checks return before the base search and before from_ and to_ change, so a rejected input
// leaves the listed rows and their period together.
void TCashBillSummary::bbtSearchClick() {
  const QString from = medDateFrom->Text().trimmed(), to = medDateTo->Text().trimmed();
  const bool byPlace = kind == ByPlace;
  // Each text is paired with its edit so that the first wrong date gets the focus.
  for (auto [date, edit] : {std::pair{from, medDateFrom}, std::pair{to, medDateTo}}) {
    const bool ok = byPlace ? !date.isEmpty() && IsValidDateText(date) : IsOracleDate(date);
    if (ok) continue;
    ShowErrorMessage(lblDate->text() + QStringLiteral("을(를) 정확히 입력하십시오."));
    edit->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Year-first texts of equal length compare in date order. Equal ends pass and mean a single day.
  if (from > to) {
    ShowErrorMessage(byPlace ? QStringLiteral("발생일자 범위를을(를) 정확히 입력하십시오.")
                             : QStringLiteral("기간 범위를을(를) 정확히 입력하십시오."));
    medDateFrom->setFocus(Qt::OtherFocusReason);
    return;
  }
  TfrmZZS020::bbtSearchClick();
  from_ = from;
  to_ = to;
  cdsQuery.close();
  // The outlet condition goes into the union first. The two-argument arg() then fills %1 and %2 in
  // one pass, so a percent sign inside an inserted text is not taken for a placeholder.
  qryQuery.prepare(QString::fromUtf8(byPlace ? kByPlaceSql : kByDaySql)
                       .arg(QString::fromUtf8(kUnionSql).replace(QStringLiteral("{OUTLET_PAYMENT}"), QLatin1String(kOutletPaymentLine)),
                            zelu::db::NameOrUnregistered(QStringLiteral("J.UPJANG_NAME"))));
  qryQuery.bind(QStringLiteral("APP_DATE_FROM"), from);
  qryQuery.bind(QStringLiteral("APP_DATE_TO"), to);
  // The by-place layout has no place edit and binds an empty code, which the union reads as every
  // place.
  qryQuery.bind(QStringLiteral("APP_UPJANG_CODE"), edt_upjang_code ? edt_upjang_code->text() : QString());
  {
    // The guard runs at the end of this block, after the field types are set, and also when open
    // throws, so the footers match whatever rows were read.
    const auto footers = qScopeGuard([this] { WriteFooters(); });
    cdsQuery.open(qryQuery);
    qryQuery.close();
    for (int c = 0; c < rgrGrid->columnCount(); ++c)
      if (rgrGrid->column(c).type() == DataType::Long) cdsQuery.setFieldType(rgrGrid->column(c).fieldName(), DataType::Long);
  }
  if (cdsQuery.isEmpty()) {
    ShowInfoMessage(NoRowsFoundText);
    if (byPlace) {
      RealGrid1->clearRows();
      RealGrid1->recalcFooters();
    } else {
      // With the end emptied, edtEnter copies the start into it again on the next entry.
      medDateTo->setText(QString());
    }
    medDateFrom->setFocus(Qt::OtherFocusReason);
  } else {
    rgrGrid->setFocus(Qt::OtherFocusReason);
    // Loads the receipts of the current row directly, without depending on a rowChanged signal.
    if (byPlace) GetGridDetail();
  }
  // The report opens for an empty list as well.
  OpenReport();
}

// The row count under the first column and the sums under the summed ones, from the rows
// read so far.
void TCashBillSummary::WriteFooters() {
  rgrGrid->setFooterText(0, TwFormatNumber(cdsQuery.rowCount(), kAmountFormat));
  // Starts at 1 because column 0 also has a text footer but holds the count. Two rows of 12,000
  // and 8,000 give 20,000.
  for (int c = 1; c < rgrGrid->columnCount(); ++c) {
    if (rgrGrid->column(c).footer() != FooterKind::Text) continue;
    const QString field = rgrGrid->column(c).fieldName();
    qint64 sum = 0;
    for (int row = 0; row < cdsQuery.rowCount(); ++row) sum += cdsQuery.int64(row, field);
    rgrGrid->setFooterText(c, TwFormatNumber(sum, kAmountFormat));
  }
}

// The options go by position: start, end and, by day only, the place code. That code is read from
// the edit, which is why this runs within the search. A request that is not valid shows its own
// error and leaves the list standing.
void TCashBillSummary::OpenReport() {
  using namespace zelu::report;
  ReportOptions options;
  options.add(from_).add(to_);
  if (kind == ByDay) options.add(edt_upjang_code->text());
  const auto request = ServerReportRequest::make(ReportHosts::read(AppPath),
                                                 kind == ByPlace ? QStringLiteral("CashBill_Sale") : QStringLiteral("CashBill_Sale_Daily"),
                                                 options);
  if (!request.isValid()) {
    ShowErrorMessage(request.error());
    return;
  }
  Rdviewer401->Open(request);
}

// The kind check protects the by-day layout, where RealGrid1 is null; the empty check skips row
// changes while there is nothing listed.
void TCashBillSummary::rgrGridRowChange() {
  if (kind == ByPlace && !cdsQuery.isEmpty()) GetGridDetail();
}

// Clears first and recalculates the footers last, so without a current row the detail list ends up
// empty with matching footers.
void TCashBillSummary::GetGridDetail() {
  RealGrid1->clearRows();
  const int row = cdsQuery.recNo();
  if (row >= 0) {
    // Created on the first use and reused for later rows. The pointer refers to the object
    // CreateQuery returned and is not deleted here.
    if (!detailQuery_) detailQuery_ = &CreateQuery();
    zelu::db::SqlQuery& q = *detailQuery_;
    q.prepare(QString::fromUtf8(kDetailSql));
    q.bind(QStringLiteral("APP_DATE_FROM"), from_);
    q.bind(QStringLiteral("APP_DATE_TO"), to_);
    q.bind(QStringLiteral("UP_CODE"), cdsQuery.text(row, QStringLiteral("UP_CODE")));
    RealGrid1->dataset()->openByPosition(q);
    q.close();
  }
  RealGrid1->recalcFooters();
}
