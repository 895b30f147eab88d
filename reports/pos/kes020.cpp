/*
 * Shows one day's sales of a business place by terminal and member place, and below a selected row
 * its payments and card lines. A search checks the inputs, runs the rollup query, locks the inputs
 * and selects the first row; LoadDetails then fills the two detail grids from that row, and again
 * on each row change. The details take the date remembered from the search, and the place and
 * terminal from the row's cells. Grids are filled by position, so the column order of a SELECT and
 * of its grid must change together. Cancel unlocks the inputs and empties the grids.
 */
#include "reports/pos/kes020.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "platform/db/rollup.h"
#include "reports/closedreport.h"
#include "shell/norowsfound.h"
#include "shell/outletpayment.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {

// The day's sales per terminal of the member places of the place entered.
const char* const kTerminalSales = R"(
SELECT S.POS_NO, S.UPJANG_CODE AS MULTI_UPJANG_CODE, S.SALE_AMT
  FROM (SELECT POS_NO, UPJANG_CODE, SUM(SALE_AMT) AS SALE_AMT
          FROM IA010MS WHERE SALE_DATE = :SALE_DATE
         GROUP BY POS_NO, UPJANG_CODE, SALE_DATE) S
  JOIN (SELECT DISTINCT MULTI_UPJANG_CODE FROM JA020MS WHERE UPJANG_CODE = :UPJANG_CODE) M
    ON M.MULTI_UPJANG_CODE = S.UPJANG_CODE)";

// Terminal or "합계"; member name, "소계" on a terminal's subtotal; sales; member code.
const char* const kKes020Sales = R"(
SELECT CASE WHEN R.GROUPING_POS_NO = 1 THEN '합계' ELSE R.POS_NO END AS POS_NO,
       CASE WHEN R.GROUPING_POS_NO = 1 THEN NULL WHEN R.GROUPING_MULTI_UPJANG_CODE = 1 THEN '소계'
            ELSE (SELECT UPJANG_NAME FROM JA010MS WHERE UPJANG_CODE = R.MULTI_UPJANG_CODE) END AS UPJANG_NAME,
       CAST(COALESCE(R.SALE_AMT, 0) AS BIGINT) AS SALE_AMT, R.MULTI_UPJANG_CODE
  FROM (SELECT X.*, COUNT(*) OVER () AS ROLLUP_ROWS FROM ({ROLLUP}) X) R
 WHERE R.ROLLUP_ROWS > 1
 ORDER BY R.ROLLUP_SEQ)";

// The five result columns match rgrGrid1's columns by position. The pay name is a subselect, so a
// code absent from ZX010MS still gives a row, with a null name. The text put in for
// {OUTLET_PAYMENT} follows NOT directly and must therefore read as one condition.
const char* const kKes020Payments = R"(
SELECT (SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Z0016' AND DETAIL = L.PAY_CODE) AS PAY_NAME,
       SUM(L.SALE_AMT) AS SALE_AMT, L.UPJANG_CODE, L.PAY_CODE, L.SALE_DATE
  FROM IA020MS L
 WHERE L.SALE_DATE = :SALE_DATE AND L.UPJANG_CODE = :UPJANG_CODE AND L.POS_NO = :POS_NO AND L.PAY_CODE <> '000'
   AND NOT {OUTLET_PAYMENT}
 GROUP BY L.PAY_CODE, L.UPJANG_CODE, L.SALE_DATE
 ORDER BY L.PAY_CODE)";

// The card number as stored, last: the grid shows it masked from its clear text, read for the
// rows shown.
const char* const kCards = R"(
SELECT C.SALE_DATE, C.POS_NO, C.BILL_NO, C.PAY_SEQ, C.SALE_AMT, CAST(NULL AS VARCHAR(40)) AS CARD_NO, C.AGREE_NO,
       C.CARD_NO AS STORED_CARD_NO
  FROM IA030MS C
 WHERE C.SALE_DATE = :SALE_DATE AND C.UPJANG_CODE = :UPJANG_CODE AND C.POS_NO = :POS_NO
 ORDER BY C.BILL_NO, C.PAY_SEQ)";

// Adding the grid to the box's layout makes the box its parent, which settles ownership of a grid
// that NewGrid returned without one.
QGroupBox* Panel(const QString& caption, zelu::grid::Grid* grid) {
  auto* box = new QGroupBox(caption);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(grid);
  return box;
}

zelu::grid::Grid* NewGrid(const QString& name) {
  auto* grid = new zelu::grid::Grid;
  grid->setObjectName(name);
  grid->setEditable(false);
  return grid;
}

// Returns the new column so that a caller can go on configuring it, as the detail grids do to add
// a sum footer.
zelu::grid::GridColumn& Amount(zelu::grid::Grid* grid, const char* field, const char* title, int width) {
  return grid->addColumn(QString::fromLatin1(field), QString::fromUtf8(title), width)
      .setType(DataType::Long)
      .setDisplayFormat(QStringLiteral("#,##0"))
      .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace

// Built on the first call and kept, since the text has no part that varies between searches; date
// and place are bound later.
QString Kes020SalesSql() {
  static const QString sql = [] {
    // Groups by terminal, then member place. Two terminals with two and one member places give
    // three detail rows, two subtotals and a grand total, six rows in all. A day without sales
    // would leave the grand total alone, and the ROLLUP_ROWS > 1 condition drops it, so the search
    // sees an empty result.
    zelu::db::Rollup rollup{QString::fromUtf8(kTerminalSales),
                            {QStringLiteral("POS_NO"), QStringLiteral("MULTI_UPJANG_CODE")},
                            {{zelu::db::RollupAggregate::Sum, QStringLiteral("SALE_AMT"), {}}}};
    return QString::fromUtf8(kKes020Sales).replace(QStringLiteral("{ROLLUP}"), zelu::db::rollupSql(rollup));
  }();
  return sql;
}
QString Kes020PaymentsSql() {
  return QString::fromUtf8(kKes020Payments).replace(QStringLiteral("{OUTLET_PAYMENT}"), QLatin1String(kOutletPaymentLine));
}
QString Kes020CardsSql() { return QString::fromUtf8(kCards); }

// The two detail queries are separate from qryQuery, which the search itself uses. The constructor
// builds the controls and their wiring; the opening date is set in FormCreate.
TfrmKES020::TfrmKES020(QWidget* parent) : TfrmZZS010(parent), SQLQuery1(CreateQuery()), SQLQuery2(CreateQuery()) {
  setObjectName(QStringLiteral("frmKES020"));
  setWindowTitle(QStringLiteral("POS별 매출 입금현황"));
  lblSaleDate = new QLabel(QStringLiteral(" * 영업일자"));
  lblSaleDate->setObjectName(QStringLiteral("lblSaleDate"));
  AddSearchControl(lblSaleDate);
  medSaleDate = new TwMaskEdit;
  medSaleDate->setObjectName(QStringLiteral("medSaleDate"));
  medSaleDate->setEditMask(QStringLiteral("9999-99-99;0; "));
  medSaleDate->setMaxLength(10);
  medSaleDate->setFixedWidth(86);
  AddSearchControl(medSaleDate);
  wlbYoil = new QLabel;
  wlbYoil->setObjectName(QStringLiteral("wlbYoil"));
  wlbYoil->setMinimumWidth(60);
  AddSearchControl(wlbYoil);
  lbl_upjang_code = new QLabel(QStringLiteral("* 영업장"));
  lbl_upjang_code->setObjectName(QStringLiteral("lbl_upjang_code"));
  AddSearchControl(lbl_upjang_code);
  edt_upjang_code = new QLineEdit;
  edt_upjang_code->setObjectName(QStringLiteral("edt_upjang_code"));
  edt_upjang_code->setMaxLength(4);
  edt_upjang_code->setFixedWidth(50);
  AddSearchControl(edt_upjang_code);
  sbt_upjang_code = new QToolButton;
  sbt_upjang_code->setObjectName(QStringLiteral("sbt_upjang_code"));
  sbt_upjang_code->setText(QStringLiteral("..."));
  AddSearchControl(sbt_upjang_code);
  // This label doubles as the validity mark of the place code: bbtSearchClick refuses to run while
  // it is empty.
  wlb_upjang_code_name = new QLabel;
  wlb_upjang_code_name->setObjectName(QStringLiteral("wlb_upjang_code_name"));
  wlb_upjang_code_name->setMinimumWidth(140);
  AddSearchControl(wlb_upjang_code_name);
  BindEdit(medSaleDate);
  BindEdit(edt_upjang_code);
  BindClick(sbt_upjang_code, &TfrmKES020::sbt_upjang_codeClick);

  bbtCancel = NewButton(QStringLiteral("bbtCancel"), QStringLiteral("취소(F8)"), panButtons);
  AddButton(bbtCancel);
  BindClick(bbtCancel, &TfrmKES020::bbtCancelClick);
  popHotkeyCancel = AddHotkey(QStringLiteral("popHotkeyCancel"), QStringLiteral("취소"), QKeySequence(Qt::Key_F8), [this] {
    // The key follows the button's state, so it does nothing while the button is disabled.
    if (bbtCancel->isEnabled()) bbtCancelClick();
  });
  // No print and no viewer on this screen.
  for (QPushButton* b : {bbtPrint, bbtPreview}) {
    b->hide();
    b->setEnabled(false);
  }

  rgrGrid = NewGrid(QStringLiteral("rgrGrid"));
  // LoadDetails reads the terminal from this column, also on rows where a repeated number is
  // displayed blank, so the cell must keep its value there.
  rgrGrid->addColumn(QStringLiteral("POS_NO"), QStringLiteral("POS번호"), 70).setBlankRepeats();
  rgrGrid->addColumn(QStringLiteral("UPJANG_NAME"), QStringLiteral("영업장명"), 150);
  Amount(rgrGrid, "SALE_AMT", "판매금액", 110);
  // Hidden but needed: LoadDetails takes the member place from this column, index 3.
  rgrGrid->addColumn(QStringLiteral("MULTI_UPJANG_CODE"), QStringLiteral("멀티영업장코드"), 80).setVisible(false);

  rgrGrid1 = NewGrid(QStringLiteral("rgrGrid1"));
  rgrGrid1->addColumn(QStringLiteral("PAY_NAME"), QStringLiteral("입구구분"), 120);
  Amount(rgrGrid1, "SALE_AMT", "입금액", 110).setFooter(FooterKind::Sum, QStringLiteral("#,##0"));
  // These columns stay hidden, yet they hold positions 2 to 4 of the payments query, which fills
  // the grid by position.
  for (const char* f : {"UPJANG_CODE", "PAY_CODE", "SALE_DATE"})
    rgrGrid1->addColumn(QString::fromLatin1(f), QString::fromLatin1(f), 60).setVisible(false);
  rgrGrid1->column(2).setTitle(QStringLiteral("영업장코드"));
  rgrGrid1->column(3).setTitle(QStringLiteral("입금구분코드"));
  rgrGrid1->column(4).setTitle(QStringLiteral("입금일자"));
  rgrGrid1->setFooterVisible(true);

  rgrGrid2 = NewGrid(QStringLiteral("rgrGrid2"));
  rgrGrid2->addColumn(QStringLiteral("SALE_DATE"), QStringLiteral("발생일자"), 80).setFooter(FooterKind::Count, QStringLiteral("#,##0"));
  rgrGrid2->addColumn(QStringLiteral("POS_NO"), QStringLiteral("POS번호"), 60);
  rgrGrid2->addColumn(QStringLiteral("BILL_NO"), QStringLiteral("순번1"), 80);
  rgrGrid2->addColumn(QStringLiteral("PAY_SEQ"), QStringLiteral("순번2"), 50);
  Amount(rgrGrid2, "SALE_AMT", "발생금액", 100).setFooter(FooterKind::Sum, QStringLiteral("#,##0"));
  rgrGrid2->addColumn(QStringLiteral("CARD_NO"), QStringLiteral("카드번호"), 150);
  rgrGrid2->addColumn(QStringLiteral("AGREE_NO"), QStringLiteral("승인번호"), 90);
  // Last, like its column in the cards query. It holds the stored number from which the visible
  // CARD_NO, null in the query, is derived.
  rgrGrid2->addColumn(QStringLiteral("STORED_CARD_NO"), QString(), 0).setVisible(false);
  // The function receives the clear text of the one listed source column as clear[0] and returns
  // its masked form, so the visible column gets the masked number.
  ShowPersonalInClear(*rgrGrid2->dataset(), {QStringLiteral("STORED_CARD_NO")},
                      {{QStringLiteral("CARD_NO"), [](const QStringList& clear) { return MaskCardNo(clear[0]); }}});
  rgrGrid2->setFooterVisible(true);

  auto* layout = new QHBoxLayout(panMain);
  layout->setContentsMargins(0, 0, 0, 0);
  // Stretch 4 against 6 gives the sales grid about two fifths of the width; on the right, payments
  // and cards share the height 2 to 3.
  layout->addWidget(Panel(QStringLiteral("POS별 매출"), rgrGrid), 4);
  auto* right = new QVBoxLayout;
  right->addWidget(Panel(QStringLiteral("POS별 입금"), rgrGrid1), 2);
  right->addWidget(Panel(QStringLiteral("POS별 신용카드 상세내역"), rgrGrid2), 3);
  layout->addLayout(right, 6);
  connect(rgrGrid, &zelu::grid::Grid::rowChanged, this, [this] { Handle([this] { rgrGridRowChange(); }); });
}

void TfrmKES020::FormCreate() {
  TfrmZZS010::FormCreate();
  medSaleDate->setText(GetTodayText());
  RefreshWeekdayLabels(medSaleDate->Text(), wlbYoil);
}

// Cancel is deliberately not in this list: it is the way back from the locked state.
void TfrmKES020::SetInputEnabled(bool on) {
  for (QWidget* w : {static_cast<QWidget*>(bbtSearch), static_cast<QWidget*>(sbt_upjang_code),
                     static_cast<QWidget*>(edt_upjang_code), static_cast<QWidget*>(medSaleDate)})
    w->setEnabled(on);
}

// Both checks come before the base call and the query, so a refused search leaves the present rows
// and inputs untouched.
void TfrmKES020::bbtSearchClick() {
  if (!IsOracleDate(medSaleDate->Text())) {
    ShowErrorMessage(QStringLiteral("날짜 형식과 맞지 않습니다."));
    medSaleDate->setFocus();
    return;
  }
  if (wlb_upjang_code_name->text().isEmpty()) {
    ShowInfoMessage(lbl_upjang_code->text() + QStringLiteral("을(를) 정확히 입력하십시오."));
    edt_upjang_code->setFocus();
    return;
  }
  TfrmZZS010::bbtSearchClick();
  qryQuery.close();
  qryQuery.prepare(Kes020SalesSql());
  qryQuery.bind(QStringLiteral("SALE_DATE"), medSaleDate->Text());
  // Trimmed as in edtExit, so the query uses the same code for which the name was looked up.
  qryQuery.bind(QStringLiteral("UPJANG_CODE"), edt_upjang_code->text().trimmed());
  RememberSearch(qryQuery);  // the details read its date
  qryQuery.execOrThrow();
  FillGridByPosition(*rgrGrid, qryQuery);
  qryQuery.close();
  // A first row without a terminal number is treated like an empty result.
  if (rgrGrid->rowCount() > 0 && !rgrGrid->cell(0, 0).isEmpty()) {
    SetInputEnabled(false);
    // The field that had the focus may just have been disabled, so the focus is moved to the grid
    // explicitly.
    rgrGrid->setFocus();
    rgrGrid->setCurrentCell(0, 0);
    // Called directly so that the details load whether or not setting the current cell reports a
    // row change.
    LoadDetails();
  } else {
    rgrGrid->clearRows();
    ShowInfoMessage(NoRowsFoundText);
    edt_upjang_code->clear();
    wlb_upjang_code_name->clear();
    // Cancel also empties the detail grids and puts the focus on the date. The date itself is
    // kept, so only the place has to be entered again.
    bbtCancelClick();
  }
}

// Refills both detail grids for the current sales row. With no current row the place is empty, and
// both grids are just cleared.
void TfrmKES020::LoadDetails() {
  const int row = rgrGrid->currentRow();
  const QString place = row >= 0 ? rgrGrid->cell(row, 3) : QString();
  const QString pos = row >= 0 ? rgrGrid->cell(row, 0) : QString();
  // A subtotal ("소계") or total ("합계") row has no member place: both details stay empty.
  for (auto [query, sql, grid] : {std::tuple{&SQLQuery1, Kes020PaymentsSql(), rgrGrid1},
                                  std::tuple{&SQLQuery2, Kes020CardsSql(), rgrGrid2}}) {
    // Cleared before the place is tested, so moving to a subtotal row removes the previous
    // terminal's lines.
    grid->clearRows();
    if (!place.isEmpty()) {
      query->close();
      query->prepare(sql);
      // Taken from the remembered search and not from the edit, so the details belong to the same
      // day as the sales rows.
      query->bind(QStringLiteral("SALE_DATE"), SearchedText(QStringLiteral("SALE_DATE")));
      query->bind(QStringLiteral("UPJANG_CODE"), place);
      query->bind(QStringLiteral("POS_NO"), pos);
      // Has to be set before the query runs.
      query->raw().setForwardOnly(true);  // read once, front to back
      query->execOrThrow();
      // The cards are loaded as stored, so that the grid reads the shown rows in clear.
      if (grid == rgrGrid2) grid->dataset()->openByPosition(*query);
      else FillGridByPosition(*grid, *query);
      query->close();
    }
    // Outside the condition, so the sums and the count also follow when a grid was only cleared.
    grid->recalcFooters();
  }
  // Column 0 is the sale date, reformatted for display once the rows are in; with no card rows the
  // loop does nothing.
  for (int r = 0; r < rgrGrid2->rowCount(); ++r) rgrGrid2->setCell(r, 0, FormatDateText(rgrGrid2->cell(r, 0)));
}

void TfrmKES020::rgrGridRowChange() {
  // A row change can also come from emptying the grid, and then there is no row to load details
  // for.
  if (rgrGrid->rowCount() > 0) LoadDetails();
}

void TfrmKES020::bbtCancelClick() {
  // Enabled first, because Qt does not give the focus to a disabled widget.
  SetInputEnabled(true);
  medSaleDate->setFocus();
  edt_upjang_code->clear();
  wlb_upjang_code_name->clear();
  for (zelu::grid::Grid* g : {rgrGrid, rgrGrid1, rgrGrid2}) {
    g->clearRows();
    g->recalcFooters();
  }
}

void TfrmKES020::sbt_upjang_codeClick() {
  QString code = edt_upjang_code->text(), name = wlb_upjang_code_name->text();
  if (ShowUpjangHelp(code, name)) {
    edt_upjang_code->setText(code);
    wlb_upjang_code_name->setText(name);
  } else {
    // When the help returns false, the code and name stay and the user continues in the code
    // field.
    edt_upjang_code->setFocus();
  }
}

void TfrmKES020::edtExit(QWidget* sender) {
  TfrmZZS010::edtExit(sender);
  if (sender == medSaleDate) {
    RefreshWeekdayLabels(medSaleDate->Text(), wlbYoil);
  } else if (sender == edt_upjang_code) {
    const QString name = GetUpjangName(edt_upjang_code->text().trimmed());
    // An unknown code or a blank name empties the label, which makes the next search stop and ask
    // for the place.
    wlb_upjang_code_name->setText(name.trimmed().isEmpty() ? QString() : name);
  }
}

void TfrmKES020::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS010::edtKeyDown(sender, key, shift);
  if (sender == edt_upjang_code && key == Qt::Key_F1) {
    // Setting the key to 0 marks it as handled here.
    key = 0;
    sbt_upjang_codeClick();
    return;
  }
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  if (sender == medSaleDate) {
    key = 0;
    edt_upjang_code->setFocus();
  } else if (sender == edt_upjang_code) {
    key = 0;
    // The focus is still in the field, so the name lookup that leaving it would do is run by hand.
    // Otherwise the search would test the name of the code entered before.
    edtExit(edt_upjang_code);
    bbtSearch->click();
  }
}
