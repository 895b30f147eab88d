/*
 * Runs an enquiry on two levels: a search totals the credit and deferred payments per day and
 * place in the upper grid, and its current row decides which payment lines the lower grid shows.
 * bbtSearchClick checks the dates, opens cdsQuery and fills the upper footers by hand, then
 * GetGridDetail reads the lines. GetGridDetail takes the day and place from cdsQuery by the grid's
 * row number, so the two must stay in the same order. Both statements must filter on the same pay
 * codes, or the lines stop adding up to the amount above them.
 */
#include "accounting/receivables/kbs060.h"

#include <QDateTime>
#include <QVBoxLayout>

#include "accounting/excelexport/excelautomationexport.h"
#include "accounting/receivables/receivableconditions.h"
#include "platform/db/readrules.h"
#include "shell/norowsfound.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/searchdates.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {
// The credit and deferred payments per day and place, also of a place without its name row.
const char* const kCreditSql = R"(
SELECT A.SALE_DATE, A.UPJANG_CODE, %1 AS UPJANG_NAME, SUM(A.SALE_AMT) AS SALE_AMT
  FROM IA020MS A
  LEFT JOIN JA010MS J ON J.UPJANG_CODE = A.UPJANG_CODE
 WHERE A.PAY_CODE IN ('130', '140', '150', '170')
   AND A.SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO
   AND A.UPJANG_CODE = COALESCE(:UPJANG_CODE, A.UPJANG_CODE)
 GROUP BY A.SALE_DATE, A.UPJANG_CODE, J.UPJANG_NAME
 ORDER BY A.SALE_DATE, A.UPJANG_CODE)";

// Every line of the day and place, so the lines add up to the list's amount: an employee or
// a method missing from its table leaves its name empty. A payment line of an event carries
// the event number as its member number; the organiser is the event's member.
const char* const kDetailSql = R"(
SELECT A.POS_NO, A.BILL_NO, A.PAY_SEQ, Z.DETAIL_NAME, A.MEMBER_NO, A.MEMBER_NAME,
       F.MEMBER_NO AS EVENT_MEMBER_NO, M.MEMBER_NAME AS EVENT_MEMBER_NAME, A.SALE_AMT, E.EMP_NAME, A.U_DATE,
       CASE WHEN SUBSTR(A.REMARKS, 1, 6) = '907315' THEN A.REMARKS END AS SUNBUL_CARDNO,
       S.SEQ_NO, S.COMPANY_NAME
  FROM IA020MS A
  LEFT JOIN ZX010MS Z ON Z.HEAD = 'Z0016' AND Z.DETAIL = A.PAY_CODE
  LEFT JOIN ZA010MS E ON E.EMP_NO = A.U_EMP_NO
  LEFT JOIN FA010MS F ON F.EVENT_NO = A.MEMBER_NO
  LEFT JOIN BA040MS M ON M.MEMBER_NO = F.MEMBER_NO
  LEFT JOIN BB040MS S ON S.SUNBUL_CARDNO = A.REMARKS
 WHERE A.SALE_DATE = :SALE_DATE AND A.UPJANG_CODE = :UPJANG_CODE
   AND A.PAY_CODE IN ('130', '140', '150', '170')
 ORDER BY A.POS_NO, A.BILL_NO, A.U_DATE, A.PAY_SEQ)";

// An entry's position in kDetail is both its grid column and its result column in kDetailSql.
struct DetailColumn {
  const char* field;
  const char* title;
  int width;
};
// Keep this order equal to the select list of kDetailSql, because GetGridDetail copies by index
// and does not look at the field names. SALE_AMT, for example, is entry 8 here and the ninth
// selected column.
const DetailColumn kDetail[] = {
    {"POS_NO", "POS", 40},          {"BILL_NO", "BILL_NO", 60},          {"PAY_SEQ", "순번", 40},
    {"DETAIL_NAME", "입금구분", 70}, {"MEMBER_NO", "우대번호", 90},        {"MEMBER_NAME", "명", 80},
    {"EVENT_MEMBER_NO", "회원번호", 90}, {"EVENT_MEMBER_NAME", "명", 80}, {"SALE_AMT", "금액", 90},
    {"EMP_NAME", "판매자", 70},      {"U_DATE", "판매시간", 150},          {"SUNBUL_CARDNO", "선불카드번호", 130},
    {"SEQ_NO", "선불카드순번", 80},  {"COMPANY_NAME", "선불카드판매계열사", 130},
};
// Zero-based position of SALE_AMT in kDetail, which gets the number format and the summed footer;
// it must move with the entry.
constexpr int kDetailAmount = 8;
// Zero-based position of U_DATE, whose values go through TimeText before they are shown.
constexpr int kDetailTime = 10;

// A change time as "YYYY-MM-DD HH:MM:SS", whichever way the backend hands it back.
QString TimeText(const QVariant& value) {
  // A line without a change time shows an empty cell.
  if (value.isNull()) return {};
  QDateTime time = value.toDateTime();
  // Text the variant could not convert itself is tried as ISO 8601: "2027-01-03T09:05:00" is shown
  // as "2027-01-03 09:05:00".
  if (!time.isValid()) time = QDateTime::fromString(value.toString(), Qt::ISODate);
  // Text that fits neither form is shown as it came, so the value is not lost from the list.
  return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : value.toString();
}
}  // namespace

// Fills panels that the base class supplies. The row-change connection comes last, when RealGrid1,
// which its handler clears and fills, already exists.
TfrmKBS060::TfrmKBS060(QWidget* parent) : TfrmZZS020(parent) {
  setObjectName(QStringLiteral("frmKBS060"));
  setWindowTitle(QStringLiteral("외상,후불발생 내역조회"));
  lblSaleDate = new QLabel(QStringLiteral("* 발생일자"));
  lblSaleDate->setObjectName(QStringLiteral("lblSaleDate"));
  AddSearchControl(lblSaleDate);
  AddSearchDates(this, medSaleDateFrom, "medSaleDateFrom", medSaleDateTo, "medSaleDateTo");
  AddSearchControl(new QLabel(QStringLiteral("영업장")));
  edtUpjangCode = new TwEdit;
  edtUpjangCode->setObjectName(QStringLiteral("edtUpjangCode"));
  edtUpjangCode->setMaxLength(4);
  edtUpjangCode->setFixedWidth(50);
  AddSearchControl(edtUpjangCode);
  sbtUpjangCode = new QToolButton;
  sbtUpjangCode->setObjectName(QStringLiteral("sbtUpjangCode"));
  sbtUpjangCode->setText(QStringLiteral("..."));
  // Without a focus policy a click on the button leaves the focus in the field being typed.
  sbtUpjangCode->setFocusPolicy(Qt::NoFocus);
  AddSearchControl(sbtUpjangCode);
  wlbUpjangCodeName = new TwLabel;
  wlbUpjangCodeName->setObjectName(QStringLiteral("wlbUpjangCodeName"));
  wlbUpjangCodeName->setLabelStyle(TwLabelStyle::mlbsDeep);
  wlbUpjangCodeName->setFixedWidth(130);
  wlbUpjangCodeName->setFixedHeight(21);
  AddSearchControl(wlbUpjangCodeName);
  for (QWidget* w : {static_cast<QWidget*>(bbtPrint), static_cast<QWidget*>(bbtPreview)}) {
    w->hide();
    w->setEnabled(false);
  }
  // The hotkey entries are objects of their own, so hiding the buttons would not switch them off.
  popHotkeyPrint->setEnabled(false);
  popHotkeyPreview->setEnabled(false);

  rgrGrid->addColumn(QStringLiteral("SALE_DATE"), QStringLiteral("발생일자"), 90)
      .setType(DataType::Date)
      .setDisplayFormat(QStringLiteral("yyyy-mm-dd"))
      .setAlignment(Qt::AlignCenter)
      .setFooter(FooterKind::Text);
  // Hidden, but it still takes column index 1, which makes the amount column 3 for the footer.
  rgrGrid->addColumn(QStringLiteral("UPJANG_CODE"), QStringLiteral("영업장코드"), 60).setVisible(false);
  rgrGrid->addColumn(QStringLiteral("UPJANG_NAME"), QStringLiteral("영업장명"), 120);
  rgrGrid->addColumn(QStringLiteral("SALE_AMT"), QStringLiteral("발생금액"), 100)
      .setType(DataType::Long)
      .setDisplayFormat(QStringLiteral("#,##0"))
      .setAlignment(Qt::AlignRight | Qt::AlignVCenter)
      .setFooter(FooterKind::Text);
  for (int c = 0; c < rgrGrid->columnCount(); ++c) rgrGrid->column(c).setReadOnly(true);
  rgrGrid->setFooterVisible(true);

  RealGrid1 = new zelu::grid::Grid(panInfo);
  RealGrid1->setObjectName(QStringLiteral("RealGrid1"));
  RealGrid1->setEditable(false);
  for (const DetailColumn& c : kDetail) {
    auto& col = RealGrid1->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width);
    // The loop variable is a reference, so comparing addresses tells which entry this is; a copy
    // would match none of them. The first column's footer counts the lines.
    if (&c == kDetail) col.setFooter(FooterKind::Count, QStringLiteral("#,##0"));
    if (&c == kDetail + kDetailAmount)
      col.setType(DataType::Long)
          .setDisplayFormat(QStringLiteral("#,##0"))
          .setAlignment(Qt::AlignRight | Qt::AlignVCenter)
          .setFooter(FooterKind::Sum, QStringLiteral("#,##0"));
  }
  RealGrid1->setFooterVisible(true);
  auto* info = new QVBoxLayout(panInfo);
  info->setContentsMargins(0, 0, 0, 0);
  info->addWidget(RealGrid1);
  panInfo->show();
  splSplitter->setOrientation(Qt::Vertical);
  splSplitter->setSizes({260, 300});

  BindEdits(panSearch);
  BindClick(sbtUpjangCode, &TfrmKBS060::sbtUpjangCodeClick);
  connect(rgrGrid, &zelu::grid::Grid::rowChanged, this, [this] { Handle([this] { rgrGridRowChange(); }); });
}

// Presets both dates to today, so a search for the current day needs no typing.
void TfrmKBS060::FormCreate() {
  TfrmZZS020::FormCreate();
  medSaleDateFrom->setText(GetTodayText());
  medSaleDateTo->setText(GetTodayText());
  SetEditColor(medSaleDateFrom, QColor(0xFF, 0xFF, 0xCC));
}

void TfrmKBS060::edtEnter(QWidget* sender) {
  TfrmZZS020::edtEnter(sender);
  if (sender == medSaleDateFrom && medSaleDateFrom->Text().trimmed().isEmpty()) medSaleDateFrom->setText(GetTodayText());
  // A blank to-date copies the from-date, which makes a single day the default range.
  if (sender == medSaleDateTo && medSaleDateTo->Text().trimmed().isEmpty()) medSaleDateTo->setText(medSaleDateFrom->Text());
}

void TfrmKBS060::edtExit(QWidget* sender) {
  TfrmZZS020::edtExit(sender);
  // Looks the name up again on leaving, so an edited code does not keep the former place's name.
  if (sender == edtUpjangCode) wlbUpjangCodeName->setText(GetUpjangName(edtUpjangCode->text()));
}

void TfrmKBS060::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS020::edtKeyDown(sender, key, shift);
  if (key == Qt::Key_F1 && sender == edtUpjangCode) {
    // A zeroed key tells the caller that the key has been used up.
    key = 0;
    sbtUpjangCodeClick();
    return;
  }
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  if (sender == medSaleDateFrom) {
    medSaleDateTo->setFocus(Qt::TabFocusReason);
  } else if (sender == medSaleDateTo) {
    edtUpjangCode->setFocus(Qt::TabFocusReason);
  } else if (sender == edtUpjangCode) {
    // Enter searches without leaving the field first, so the name is refreshed here and does not
    // wait for edtExit.
    wlbUpjangCodeName->setText(GetUpjangName(edtUpjangCode->text()));
    bbtSearch->click();
  } else {
    // Enter in another control keeps its key, since nothing here handled it.
    return;
  }
  key = 0;
}

void TfrmKBS060::sbtUpjangCodeClick() {
  QString code, name;
  // A cancelled lookup changes neither code nor name and puts the focus back in the code.
  if (ShowUpjangHelp(code, name)) {
    edtUpjangCode->setText(code);
    wlbUpjangCodeName->setText(name);
  } else {
    edtUpjangCode->setFocus(Qt::OtherFocusReason);
  }
}

void TfrmKBS060::bbtSearchClick() {
  // Read once, so the texts that pass the checks are the same ones bound below.
  const QString from = medSaleDateFrom->Text(), to = medSaleDateTo->Text();
  for (auto [text, edit] : {std::pair{from, medSaleDateFrom}, std::pair{to, medSaleDateTo}})
    if (!IsOracleDate(text)) {
      ShowErrorMessage(lblSaleDate->text() + QStringLiteral("을(를) 정확히 입력하십시오."));
      edit->setFocus(Qt::OtherFocusReason);
      return;
    }
  // This is a text comparison; it follows the calendar as long as both dates are written year,
  // month, day at fixed width. Equal dates pass and search one day.
  if (from > to) {
    ShowErrorMessage(QStringLiteral("발생일자 범위를을(를) 정확히 입력하십시오."));
    medSaleDateFrom->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Reached after the checks, so a refused date leaves cdsQuery and both grids as they were.
  TfrmZZS020::bbtSearchClick();
  // The name is an SQL expression, so it is put into the text at %1; the conditions themselves are
  // bound as parameters.
  qryQuery.prepare(QString::fromUtf8(kCreditSql).arg(zelu::db::NameOrUnregistered(QStringLiteral("J.UPJANG_NAME"))));
  qryQuery.bind(QStringLiteral("SALE_DATE_FROM"), from);
  qryQuery.bind(QStringLiteral("SALE_DATE_TO"), to);
  // When this parameter is null, COALESCE compares the column with itself and lets the other
  // places through too.
  qryQuery.bind(QStringLiteral("UPJANG_CODE"), edtUpjangCode->text().trimmed());
  cdsQuery.open(qryQuery);
  cdsQuery.setFieldType(QStringLiteral("SALE_DATE"), DataType::Date);
  cdsQuery.setFieldType(QStringLiteral("SALE_AMT"), DataType::Long);

  const int rows = cdsQuery.rowCount();
  qint64 sum = 0;
  // The footers are plain text, so the total is added up here: rows of 10,000, 20,000 and 5,000
  // show 3 under the date and 35,000 under the amount.
  for (int row = 0; row < rows; ++row) sum += cdsQuery.int64(row, QStringLiteral("SALE_AMT"));
  rgrGrid->setFooterText(0, FormatWon(rows));
  rgrGrid->setFooterText(3, FormatWon(sum));
  // GetGridDetail is not called on this path, so the lines of the previous search are removed
  // here. The dates stay for another try.
  if (rows == 0) {
    ShowInfoMessage(NoRowsFoundText);
    edtUpjangCode->clear();
    wlbUpjangCodeName->clear();
    medSaleDateFrom->setFocus(Qt::OtherFocusReason);
    RealGrid1->clearRows();
    RealGrid1->recalcFooters();
    return;
  }
  rgrGrid->setFocus();
  // Loads the first detail without relying on a row-change signal. If one fires as well, the lines
  // are read again but not doubled, because GetGridDetail clears the grid first.
  GetGridDetail();
}

void TfrmKBS060::rgrGridRowChange() {
  // Row changes can arrive before the first search or while the list is empty.
  if (cdsQuery.isOpen() && cdsQuery.rowCount() > 0) GetGridDetail();
}

void TfrmKBS060::GetGridDetail() {
  RealGrid1->clearRows();
  const int row = rgrGrid->currentRow();
  // Covers a grid without a current row and a row number beyond the result; the detail then stays
  // empty.
  if (row >= 0 && row < cdsQuery.rowCount()) {
    zelu::db::SqlQuery query(FormConnection());
    query.prepare(QString::fromLatin1(kDetailSql));
    query.bind(QStringLiteral("SALE_DATE"), cdsQuery.text(row, QStringLiteral("SALE_DATE")));
    query.bind(QStringLiteral("UPJANG_CODE"), cdsQuery.text(row, QStringLiteral("UPJANG_CODE")));
    query.execOrThrow();
    while (query.next()) {
      const int r = RealGrid1->appendRow();
      for (int c = 0; c < RealGrid1->columnCount(); ++c)
        RealGrid1->setCell(r, c, c == kDetailTime ? QVariant(TimeText(query.value(c))) : query.value(c));
    }
  }
  // Outside the condition, so the count and the sum are also reset when no line was loaded.
  RealGrid1->recalcFooters();
}

// The list to its spreadsheet file first, then the detail to the spreadsheet program.
void TfrmKBS060::bbtExcelClick() {
  TfrmZZS020::bbtExcelClick();
  // Before the first search there is no detail to hand over.
  if (!cdsQuery.isOpen()) return;
  ExcelAutomationExport(RealGrid1, windowTitle());
}
