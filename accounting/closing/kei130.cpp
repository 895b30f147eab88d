/*
 * Shows a period day by day with running totals and records a payment for the day that is
 * double-clicked. FormShow proposes the period, bbtSearchClick binds it to the day query, and the
 * read-only grid shows the result. A double-click copies the row's day into edt_MagamDate and
 * lists that day's payments; bbt_Menu_SaveClick takes the date from there and saves in a
 * transaction of its own. After a commit it closes the panel and searches again, because the
 * running totals are worked out in the SQL and not in the grid.
 */
#include "accounting/closing/kei130.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>

#include "accounting/closing/kei130_procs.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/office/desktop.h"
#include "shell/closedday.h"
#include "shell/exportgrid.h"
#include "shell/handlerguard.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;

namespace {
// The background of the columns that come from sales and closings (the desktop's inactive
// caption gradient), and of the others.
const QColor kShadedBack(0xD7, 0xE4, 0xF2);
const QColor kWindowBack(Qt::white);

struct DayColumn {
  const char* field;
  const char* title;
  int width;
};
// The fields are the column names of the final SELECT in kDaysSql, in the same order. Their
// positions count from 0 and are used as plain numbers elsewhere: inserting a column means
// adjusting kJibulAmt, kJibulAmtSum, shadedColumn and the numeric range 1 to 13 in the
// constructor.
constexpr DayColumn kDayColumns[] = {
    {"SALE_DATE", "판매일자", 70},          {"QTY", "판매수량", 60},
    {"SALE_SUM", "판매보증금 누계", 95},    {"RETURN_QTY", "환급수량", 60},
    {"RETURN_QTY_SUM", "환급수량 누계", 80}, {"RETURN_AMT", "환급금액", 75},
    {"RETURN_AMT_SUM", "환급금액 누계", 90}, {"MAGAM_QTY", "마감수량", 60},
    {"MAGAM_QTY_SUM", "마감수량 누계", 80},  {"MAGAM_AMT", "마감금액", 75},
    {"MAGAM_AMT_SUM", "마감금액 누계", 90},  {"JIBUL_AMT", "지급금액", 75},
    {"JIBUL_AMT_SUM", "지급금액 누계", 90},  {"REMAIN_RETURN_AMT", "미지급 금액 누계", 100},
    {"REMARKS", "Remarks", 150},
};
// Positions of JIBUL_AMT and JIBUL_AMT_SUM in kDayColumns; GridDrawCellOf finds the payment cells
// by them.
constexpr int kJibulAmt = 11;
constexpr int kJibulAmtSum = 12;

// Shades date, quantity and deposit total (0 to 2), the closing figures (7 to 10) and the unpaid
// total (13). The refund columns 3 to 6, the payments 11 and 12 and the remarks 14 stay white.
bool shadedColumn(int col) { return col <= 2 || (col >= 7 && col <= 10) || col == 13; }

// One row per calendar day from :F to :T. Each source table is summed per day once (the
// refund machines' counter rows from :F120, 120 days before :F); the running totals are
// window sums over those day totals, so the totals restart at :F. The counter machine's rows
// before :F enter every running refund total through PRE9. 지급금액 is the office's payments to
// the outlet (its POS "82" lines), never the outlet's own takings at its other POS. In the
// running and final sums a part without rows yet counts 0 (the machine's refunds count before
// the period's first IA050MS refund, the payments before its first sale, a closing's deposit
// without its confirmed amount, a refund without an amount); a day's own refund figures stay
// empty on a day without IA050MS rows.
const char* const kDaysSql = R"(
WITH SALE AS (
  SELECT SALE_DATE, SUM(CASE WHEN POS_NO <> '82' THEN SALE_QTY END) AS QTY, SUM(SALE_QTY) AS ALL_QTY
    FROM IA010MS WHERE SALE_DATE BETWEEN :F AND :T AND UPJANG_CODE = '9005' GROUP BY SALE_DATE),
RET AS (
  SELECT RETURN_DATE, SUM(CASE WHEN SALE_YN = 'Y' THEN 1 ELSE -1 END) AS CNT, SUM(RETURN_AMT) AS AMT
    FROM IA050MS WHERE RETURN_DATE BETWEEN :F AND :T GROUP BY RETURN_DATE),
DEV9 AS (
  SELECT SALE_DATE, SUM(CONFIRM_CNT) AS CNT, SUM(CONFIRM_AMT) AS AMT
    FROM IA050DT WHERE SALE_DATE BETWEEN :F AND :T AND DEVICE_ID = '9' GROUP BY SALE_DATE),
PRE9 AS (
  SELECT SUM(CONFIRM_CNT) AS CNT, SUM(CONFIRM_AMT) AS AMT
    FROM IA050DT WHERE SALE_DATE >= :F120 AND SALE_DATE < :F AND DEVICE_ID = '9'),
MAGAM AS (
  SELECT IPGO_DATE, SUM(CONFIRM_CNT) AS CNT, COALESCE(SUM(DEPOSIT_AMOUNT), 0) - COALESCE(SUM(CONFIRM_AMT), 0) AS AMT
    FROM IA050DT WHERE IPGO_DATE BETWEEN :F AND :T GROUP BY IPGO_DATE),
PAID AS (
  SELECT SALE_DATE, SUM(SALE_AMT) AS AMT, MAX(CASE WHEN POS_NO = '82' THEN REMARKS END) AS REMARKS
    FROM IA020MS WHERE SALE_DATE BETWEEN :F AND :T AND {OUTLET_PAYMENT}
   GROUP BY SALE_DATE),
DAYS AS (
  SELECT C.CALN_DATE, S.QTY, S.ALL_QTY, R.CNT AS RET_CNT, R.AMT AS RET_AMT, D.CNT AS DEV_CNT, D.AMT AS DEV_AMT,
         M.CNT AS MAGAM_CNT, M.AMT AS MAGAM_AMT, P.AMT AS PAID_AMT, P.REMARKS,
         SUM(S.ALL_QTY) OVER W AS ALL_QTY_SUM, SUM(R.CNT) OVER W AS RET_CNT_SUM, SUM(R.AMT) OVER W AS RET_AMT_SUM,
         SUM(D.CNT) OVER W AS DEV_CNT_SUM, SUM(D.AMT) OVER W AS DEV_AMT_SUM, SUM(M.CNT) OVER W AS MAGAM_CNT_SUM,
         SUM(M.AMT) OVER W AS MAGAM_AMT_SUM, SUM(P.AMT) OVER W AS PAID_AMT_SUM
    FROM ZX020MS C
    LEFT JOIN SALE S ON S.SALE_DATE = C.CALN_DATE
    LEFT JOIN RET R ON R.RETURN_DATE = C.CALN_DATE
    LEFT JOIN DEV9 D ON D.SALE_DATE = C.CALN_DATE
    LEFT JOIN MAGAM M ON M.IPGO_DATE = C.CALN_DATE
    LEFT JOIN PAID P ON P.SALE_DATE = C.CALN_DATE
   WHERE C.CALN_DATE BETWEEN :F AND :T
  WINDOW W AS (ORDER BY C.CALN_DATE ROWS UNBOUNDED PRECEDING))
SELECT CALN_DATE AS SALE_DATE,
       CAST(QTY AS BIGINT) AS QTY,
       CAST(1000 * COALESCE(ALL_QTY_SUM, 0) AS BIGINT) AS SALE_SUM,
       CAST(CASE WHEN RET_CNT IS NOT NULL THEN RET_CNT + COALESCE(DEV_CNT, 0) END AS BIGINT) AS RETURN_QTY,
       CAST(COALESCE(RET_CNT_SUM, 0) + COALESCE(DEV_CNT_SUM, 0) + COALESCE(PRE9.CNT, 0) AS BIGINT) AS RETURN_QTY_SUM,
       CAST(CASE WHEN RET_CNT IS NOT NULL THEN COALESCE(RET_AMT, 0) - COALESCE(DEV_AMT, 0) END AS BIGINT) AS RETURN_AMT,
       CAST(COALESCE(RET_AMT_SUM, 0) - COALESCE(DEV_AMT_SUM, 0) - COALESCE(PRE9.AMT, 0) AS BIGINT) AS RETURN_AMT_SUM,
       CAST(MAGAM_CNT AS BIGINT) AS MAGAM_QTY,
       CAST(CASE WHEN MAGAM_CNT IS NOT NULL THEN MAGAM_CNT_SUM END AS BIGINT) AS MAGAM_QTY_SUM,
       CAST(MAGAM_AMT AS BIGINT) AS MAGAM_AMT,
       CAST(CASE WHEN MAGAM_AMT IS NOT NULL THEN MAGAM_AMT_SUM END AS BIGINT) AS MAGAM_AMT_SUM,
       CAST(PAID_AMT AS BIGINT) AS JIBUL_AMT,
       CAST(CASE WHEN PAID_AMT IS NOT NULL THEN PAID_AMT_SUM END AS BIGINT) AS JIBUL_AMT_SUM,
       CAST(1000 * COALESCE(ALL_QTY_SUM, 0) + COALESCE(PAID_AMT_SUM, 0) AS BIGINT) AS REMAIN_RETURN_AMT,
       REMARKS
  FROM DAYS CROSS JOIN PRE9
 ORDER BY CALN_DATE)";

// The earliest day of the period with a positive takings total of the ski house ("5001").
const char* const kFirstSalesDaySql = R"(
SELECT MIN(SALE_DATE) FROM (
  SELECT SALE_DATE FROM IA020MS WHERE SALE_DATE BETWEEN :F AND :T AND UPJANG_CODE = '5001'
   GROUP BY SALE_DATE HAVING SUM(SALE_AMT) > 0) X)";

// The day's cash payments (pay code "110"; advances are listed in the main grid only).
const char* const kPaymentsSql = R"(
SELECT SALE_DATE, BILL_NO, SALE_AMT, REMARKS FROM IA020MS
 WHERE SALE_DATE = :D AND UPJANG_CODE = '9005' AND POS_NO = '82' AND PAY_CODE = '110'
 ORDER BY BILL_NO)";
}  // namespace

// qryIpgum is a query of its own, so listing a day's payments leaves qryQuery and its day list
// alone.
TfrmKEI130::TfrmKEI130(QWidget* parent)
    : TfrmZZI090(parent), qryIpgum(CreateQuery()), prcJibulIpgum(FormConnection(), QStringLiteral("PR_KEI130_01")) {
  setObjectName(QStringLiteral("frmKEI130"));
  setWindowTitle(QStringLiteral("보증금 환급소 지급"));
  auto* caption = new QLabel(QStringLiteral("조회기간 :"));
  AddSearchControl(caption);
  med_BEGIN = new TwMaskEdit;
  med_END = new TwMaskEdit;
  med_BEGIN->setObjectName(QStringLiteral("med_BEGIN"));
  med_END->setObjectName(QStringLiteral("med_END"));
  AddSearchControl(med_BEGIN);
  AddSearchControl(new QLabel(QStringLiteral("~")));
  AddSearchControl(med_END);
  for (TwMaskEdit* date : {med_BEGIN, med_END}) {
    // The 0 in the mask leaves the slashes out of the text, so the dates can be bound to the
    // queries as bare digits.
    date->setEditMask(QStringLiteral("9999/99/00;0;_"));
    date->setFixedWidth(86);
    BindEdit(date);
  }

  // The base's row saving is not used here.
  for (QWidget* hidden : std::initializer_list<QWidget*>{bbtSave, bbtAdd, bbtDelete}) hidden->hide();
  // Hiding the buttons does not stop their shortcuts, so the key sequences are emptied as well.
  for (QAction* key : {popHotkeySave, popHotkeyAdd, popHotkeyDelete}) key->setShortcut(QKeySequence());
  bbtExcel = NewButton(QStringLiteral("bbtExcel"), QStringLiteral("Excel"));
  AddButton(bbtExcel);

  rgrGrid->setEditable(false);
  for (int c = 0; c < static_cast<int>(std::size(kDayColumns)); ++c) {
    auto& column = rgrGrid->addColumn(QString::fromLatin1(kDayColumns[c].field), QString::fromUtf8(kDayColumns[c].title),
                                      kDayColumns[c].width)
                       .setReadOnly(true);
    // Columns 1 to 13 hold whole numbers, shown as 1,234,567 for 1234567; the date (0) and the
    // remarks (14) stay text.
    if (c >= 1 && c <= 13) column.setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0"));
  }
  BuildPaymentPanel();

  // These names have to match the setParam calls in bbt_Menu_SaveClick, which fills all six before
  // each exec().
  prcJibulIpgum.declareParams({"ACASH_CODE", "ASALE_DATE", "ASALE_AMT", "AREMARKS", "AU_EMP_NO", "AU_IP"});
  BindClick(bbtExcel, &TfrmKEI130::bbtExcelClick);
  BindClick(bbt_Menu_Save, &TfrmKEI130::bbt_Menu_SaveClick);
  BindClick(bbt_Menu_Cancel, &TfrmKEI130::bbt_Menu_CancelClick);
  connect(edt_ConfrimAmt, &TwNumEdit::Change, this, [this] { Handle([this] { edt_ConfrimAmtChange(); }); });
  // The clicked index is dropped here; rgrGridDblClick asks the grid for its current row instead.
  connect(rgrGrid->view(), &QAbstractItemView::doubleClicked, this, [this] { Handle([this] { rgrGridDblClick(); }); });
}

// Builds the panel once and leaves it hidden at the top of the layout; rgrGridDblClick shows it,
// and ClosePaymentPanel hides and empties it.
void TfrmKEI130::BuildPaymentPanel() {
  panConfirmSave = new QGroupBox(QStringLiteral(" [ 지급금액 입력 ] "));
  panConfirmSave->setObjectName(QStringLiteral("panConfirmSave"));
  auto* layout = new QVBoxLayout(panConfirmSave);
  layout->setContentsMargins(6, 4, 6, 4);
  auto* fields = new QHBoxLayout;
  layout->addLayout(fields);
  edt_MagamDate = new TwMaskEdit(panConfirmSave);
  edt_MagamDate->setObjectName(QStringLiteral("edt_MagamDate"));
  edt_MagamDate->setEditMask(QStringLiteral("9999/99/00;0;_"));
  // The day comes from the double-clicked row and is what the save posts under, so it cannot be
  // typed over.
  edt_MagamDate->setReadOnly(true);
  edt_MagamDate->setFixedWidth(86);
  edt_ConfrimAmt = new TwNumEdit(panConfirmSave);
  edt_ConfrimAmt->setObjectName(QStringLiteral("edt_ConfrimAmt"));
  edt_ConfrimAmt->setFixedWidth(110);
  edt_Remarks = new TwEdit(panConfirmSave);
  edt_Remarks->setObjectName(QStringLiteral("edt_Remarks"));
  edt_Remarks->setMaxLength(50);
  chk_OtherCash = new QCheckBox(QStringLiteral("전도금"), panConfirmSave);
  chk_OtherCash->setObjectName(QStringLiteral("chk_OtherCash"));
  bbt_Menu_Save = NewButton(QStringLiteral("bbt_Menu_Save"), QStringLiteral("저장"), panConfirmSave);
  bbt_Menu_Cancel = NewButton(QStringLiteral("bbt_Menu_Cancel"), QStringLiteral("취소"), panConfirmSave);
  fields->addWidget(new QLabel(QStringLiteral("지급일자"), panConfirmSave));
  fields->addWidget(edt_MagamDate);
  fields->addWidget(new QLabel(QStringLiteral("지급금액"), panConfirmSave));
  fields->addWidget(edt_ConfrimAmt);
  fields->addWidget(new QLabel(QStringLiteral("Remarks"), panConfirmSave));
  fields->addWidget(edt_Remarks, 1);
  fields->addWidget(chk_OtherCash);
  fields->addWidget(bbt_Menu_Save);
  fields->addWidget(bbt_Menu_Cancel);
  // Only the two fields that take typing are bound; the date is read-only.
  for (QWidget* input : std::initializer_list<QWidget*>{edt_ConfrimAmt, edt_Remarks}) BindEdit(input);

  rgrIpgumSearch = new zelu::grid::Grid(panConfirmSave);
  rgrIpgumSearch->setObjectName(QStringLiteral("rgrIpgumSearch"));
  rgrIpgumSearch->setEditable(false);
  // The four columns follow the select list of kPaymentsSql, because rgrGridDblClick copies the
  // values by position. A change to one needs the same change in the other.
  rgrIpgumSearch->addColumn(QStringLiteral("SALE_DATE"), QStringLiteral("지급일자"), 80);
  rgrIpgumSearch->addColumn(QStringLiteral("BILL_NO"), QStringLiteral("순번"), 60);
  rgrIpgumSearch->addColumn(QStringLiteral("SALE_AMT"), QStringLiteral("지급금액"), 100)
      .setType(DataType::Long)
      .setDisplayFormat(QStringLiteral("#,##0"));
  rgrIpgumSearch->addColumn(QStringLiteral("REMARKS"), QStringLiteral("비고"), 300);
  rgrIpgumSearch->setFixedHeight(110);
  // This grid shares its painter with the main grid; passing the grid along lets GridDrawCellOf
  // tell the two apart.
  rgrIpgumSearch->setCellStyler(
      [this](int row, int col, zelu::grid::CellStyle& style) { GridDrawCellOf(rgrIpgumSearch, row, col, style); });
  layout->addWidget(rgrIpgumSearch);
  panConfirmSave->hide();
  panel1Layout()->insertWidget(0, panConfirmSave);
}

// ---------------------------------------------------------------- show and search

void TfrmKEI130::FormShow() {
  // The period ends today and starts at the first day with positive takings that kFirstSalesDaySql
  // finds. Both dates are only a proposal and can be changed before a search.
  TfrmZZI090::FormShow();
  const QString today = GetTodayText();
  med_END->setText(today);
  qryTemp.close();
  qryTemp.prepare(QString::fromUtf8(kFirstSalesDaySql));
  // Both ends count in BETWEEN, so the look-back covers 151 days including today. Takings older
  // than that do not move the start date.
  qryTemp.bind(QStringLiteral("F"), AddDaysToDateText(today, -150));
  qryTemp.bind(QStringLiteral("T"), today);
  qryTemp.execOrThrow();
  // MIN without a GROUP BY of its own gives one row even when no day qualifies, and that row then
  // holds NULL; the empty text stands in for a result without any row.
  med_BEGIN->setText(qryTemp.next() ? qryTemp.str(0) : QString());
  qryTemp.close();
}

QString TfrmKEI130::ListSql() {
  // The placeholder stands for a whole condition, which a bound parameter cannot carry, so the
  // text is put into the statement. It therefore has to be a constant of the program and not
  // something typed in.
  return QString::fromUtf8(kDaysSql).replace(QStringLiteral("{OUTLET_PAYMENT}"), QLatin1String(kOutletPaymentLine));
}

void TfrmKEI130::bbtSearchClick() {
  const QString from = med_BEGIN->Text();
  qryQuery.prepare(ListSql());
  qryQuery.bind(QStringLiteral("F"), from);
  qryQuery.bind(QStringLiteral("T"), med_END->Text());
  // The date is moved back only if it passes CheckDateText. Otherwise F120 equals F, and the PRE9
  // part, which reads from F120 up to but not including F, has an empty range and adds nothing to
  // the running refund totals.
  qryQuery.bind(QStringLiteral("F120"), CheckDateText(from) ? AddDaysToDateText(from, -120) : from);
  TfrmZZI090::bbtSearchClick();
}

// ---------------------------------------------------------------- colours

void TfrmKEI130::GridDrawCell(int row, int col, zelu::grid::CellStyle& style) {
  // The base goes first, so the backgrounds and the blue set afterwards win over its own.
  TfrmZZI090::GridDrawCell(row, col, style);
  GridDrawCellOf(rgrGrid, row, col, style);
}

void TfrmKEI130::GridDrawCellOf(zelu::grid::Grid* grid, int row, int col, zelu::grid::CellStyle& style) {
  const bool lastOfPanel = grid == rgrIpgumSearch && col == grid->columnCount() - 1;
  // In the payment panel the same rule shades columns 0 to 2 and leaves the remarks in column 3
  // white.
  style.background = shadedColumn(col) && !lastOfPanel ? kShadedBack : kWindowBack;
  // From here on only filled payment cells of the main grid count; the others keep the text colour
  // they came with.
  if (grid != rgrGrid || (col != kJibulAmt && col != kJibulAmtSum) || grid->cell(row, col).isEmpty()) return;
  // Either amount of the row is enough, so both cells turn blue together: a day amount of 0 with a
  // running total of 5000 colours the two alike.
  if (SafeStrToInt64(grid->cell(row, kJibulAmt)) > 0 || SafeStrToInt64(grid->cell(row, kJibulAmtSum)) > 0)
    style.foreground = Qt::blue;
}

// ---------------------------------------------------------------- the payment panel

void TfrmKEI130::rgrGridDblClick() {
  const int row = rgrGrid->currentRow();
  // Without a current row there is no day to pay for, and the panel is left as it is.
  if (row < 0) return;
  const QString day = rgrGrid->cell(row, 0);
  panConfirmSave->show();
  // The save reads the day from this field and not from the grid, so moving to another row while
  // the panel is open does not change the day being paid.
  edt_MagamDate->setText(day);
  edt_ConfrimAmt->setFocus(Qt::OtherFocusReason);
  // The query object is reused for each double-click, so the last result is closed before the new
  // statement is prepared.
  qryIpgum.close();
  qryIpgum.prepare(QString::fromUtf8(kPaymentsSql));
  qryIpgum.bind(QStringLiteral("D"), day);
  qryIpgum.execOrThrow();
  rgrIpgumSearch->clearRows();
  while (qryIpgum.next()) {
    const int r = rgrIpgumSearch->appendRow();
    for (int c = 0; c < 4; ++c) rgrIpgumSearch->setCell(r, c, qryIpgum.value(c));
    // Rows read from the database are not entries of the user, so they are marked unchanged once
    // their cells are filled.
    rgrIpgumSearch->setRowStatus(r, zelu::grid::TEditStatus::Unchanged);
  }
  qryIpgum.close();
}

void TfrmKEI130::edt_ConfrimAmtChange() {
  // Turns a typed -5000 into 5000. Should setValue raise Change again, the value is no longer
  // negative and the second pass does nothing.
  if (edt_ConfrimAmt->Value() < 0) edt_ConfrimAmt->setValue(-edt_ConfrimAmt->Value());
}

void TfrmKEI130::bbt_Menu_SaveClick() {
  // edt_ConfrimAmtChange already turns a minus into a plus, so what is left to refuse here is an
  // amount of zero.
  if (edt_ConfrimAmt->Value() == 0) {
    ShowErrorMessage(QStringLiteral("입력된 금액이 없습니다. 확인바랍니다."));
    return;
  }
  // Taken from the procedure itself, so that the transaction opened below covers the connection
  // exec() runs on.
  zelu::db::DbConnection& db = prcJibulIpgum.connection();
  // A day after the business date, no calendar day or closed is refused before the save
  // (which checks again inside its transaction).
  if (const QString refusal = PostingDayRefusal(db, kOutletPaymentDayLabel, edt_MagamDate->Text()); !refusal.isEmpty()) {
    ShowErrorMessage(refusal);
    return;
  }
  // Carries the error text out of the block below, so that the cursor is restored before a message
  // box opens.
  QString failure;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on each way out of the block, including an exception other than DbError,
    // which the catch lets through.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    try {
      zelu::db::DbTransaction tx(db);
      // A ticked box saves the payment as an advance under 112. kPaymentsSql reads 110 only, so
      // the advance will not show up in the panel's own list.
      prcJibulIpgum.setParam(QStringLiteral("ACASH_CODE"),
                             chk_OtherCash->isChecked() ? QStringLiteral("112") : QStringLiteral("110"));
      prcJibulIpgum.setParam(QStringLiteral("ASALE_DATE"), edt_MagamDate->Text());
      prcJibulIpgum.setParam(QStringLiteral("ASALE_AMT"), QString::number(edt_ConfrimAmt->Value()));
      prcJibulIpgum.setParam(QStringLiteral("AREMARKS"), edt_Remarks->text());
      prcJibulIpgum.setParam(QStringLiteral("AU_EMP_NO"), LoginEmpNo);
      prcJibulIpgum.setParam(QStringLiteral("AU_IP"), LocalIP);
      prcJibulIpgum.exec();
      // Reached only when exec() did not throw; a DbError skips it and leaves the transaction
      // uncommitted when tx goes out of scope.
      tx.commit();
    } catch (const zelu::db::DbError& e) {
      failure = e.message();
    }
  }
  // The box opens only after the transaction has been rolled back.
  if (!failure.isEmpty()) {
    ShowErrorMessage(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r") + failure);
    // The lines below are meant for a committed payment; Abort() keeps a failed one from clearing
    // the panel and reporting success.
    Abort();
  }
  // Cleared before the cancel and the search run, so that neither meets pending changes of the
  // grid.
  DataChanged = false;
  ChangeGrid.clearRows();
  panConfirmSave->hide();
  // Also runs ClosePaymentPanel, which sets the amount to 0 and empties the remark, so the next
  // payment does not start from the saved figures.
  bbtCancelClick();
  // A payment changes its own day and the running totals from that day on. For one on the third
  // day of the period, the first two rows stay as they were and the later ones can differ, so the
  // whole list is read again.
  bbtSearchClick();
  // After the cancel and the new search, which both rewrite the status line.
  SetMessage(QStringLiteral("자료를 저장했습니다."));
}

void TfrmKEI130::ClosePaymentPanel() {
  panConfirmSave->hide();
  // The day in edt_MagamDate is left standing; the next double-click writes over it.
  edt_ConfrimAmt->setValue(0);
  edt_Remarks->clear();
}

// Leaves the day list alone, unlike bbtCancelClick, which runs the base's cancel as well.
void TfrmKEI130::bbt_Menu_CancelClick() { ClosePaymentPanel(); }

void TfrmKEI130::bbtCancelClick() {
  TfrmZZI090::bbtCancelClick();
  ClosePaymentPanel();
}

// ---------------------------------------------------------------- Excel

void TfrmKEI130::bbtExcelClick() {
  Guard(bbtExcel);
  const QString result = ExportGridToExcel(rgrGrid, windowTitle(), true, QStringLiteral("KEI130"));
  // The export answers with one string for both outcomes: a leading "^" marks an error text,
  // anything else is the file to open. "^no access" is shown as "no access".
  if (result.startsWith(QLatin1Char('^'))) {
    ShowErrorMessage(result.mid(1));
    return;
  }
  if (ShowQuestionMessage(QStringLiteral("저장한 Excel 파일을 불러올까요?"))) zelu::office::openDocument(result);
}
