/*
 * Lists the gate system's use rows for a period and shows, below the current row, either the
 * card's registry rows or its sale lines of that day. A search checks the period, loads the rows
 * into cdsQuery and then calls ShowDetail; later row changes in the list reach the same method
 * through rgrGridRowChange. ShowDetail works from cdsQuery's current record, so that dataset is
 * the state the list and the detail share. The row's GUBUN decides which of the two detail grids
 * is visible and which statement fills it.
 */
#include "cardissue/kgs311.h"

#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include "cardissue/gateuse.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "shell/gridworkbook.h"
#include "shell/norowsfound.h"
#include "shell/panelinput.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;
using zelu::grid::Grid;

namespace {

struct Kgs311Column {
  const char* field;
  const char* title;
  int width;  // 0: hidden
  bool number;
};
// The card number is loaded with the list but hidden; ShowDetail takes it from cdsQuery as the key
// of both detail statements.
constexpr Kgs311Column kListColumns[] = {
    {"USE_DATE", "이용일자", 80, false}, {"GUBUN", "구분", 70, false},      {"TICKET_KIND", "권종", 110, false},
    {"RF_NUMBER", "RF_NUMBER", 0, false}, {"USE_TOTAL", "총이용수", 70, true}, {"USE_KARUN", "카룬", 60, true},
    {"USE_LUCHEN", "루첸", 60, true},     {"USE_KUREN", "쿠렌", 60, true},
};
// ShowDetail fills this grid by position, so the entries must keep the column order of
// kRegistrySql. The same holds for kSalesColumns and kSalesSql.
constexpr Kgs311Column kRegistryColumns[] = {
    {"RF_NUMBER", "RF_NUMBER", 95, false}, {"MEMBER_NO", "MEMBER_NO", 95, false}, {"SEQ_NO", "순번", 45, false},
    {"ISSUE_DATE", "발급일자", 80, false}, {"USE_YN", "사용여부", 60, false},     {"REASON", "사유", 150, false},
    {"REMARKS", "참고사항", 200, false},
};
constexpr Kgs311Column kSalesColumns[] = {
    {"RF_NUMBER", "RF_NUMBER", 95, false},   {"UPJANG_CODE", "영업장명", 70, false}, {"POS_NO", "POS", 45, false},
    {"BILL_NO", "Bill_No", 80, false},       {"ACCEPT_MEMBER_NO", "회원번호", 95, false},
    {"SALE_AMT", "판매금액", 90, true},      {"REMARKS", "참고사항", 200, false},
};

// Both ends of the period are included. A null :RF_NUMBER makes the last condition true for every
// row, which turns the card filter off; the CAST gives the bare parameter a type for that test.
const char* const kKgs311ListSql = R"(
SELECT USE_DATE, GUBUN, TICKET_KIND, RF_NUMBER, USE_TOTAL, USE_KARUN, USE_LUCHEN, USE_KUREN
  FROM RFGATE.GATEUSE
 WHERE USE_DATE BETWEEN :FROM_DATE AND :TO_DATE
   AND (RF_NUMBER = :RF_NUMBER OR CAST(:RF_NUMBER AS VARCHAR(20)) IS NULL)
 ORDER BY USE_DATE, RF_NUMBER, MEMBER_NO)";

const char* const kRegistrySql = R"(
SELECT RF_NUMBER, MEMBER_NO, SEQ_NO, ISSUE_DATE, USE_YN, REASON, REMARKS
  FROM BB020MS
 WHERE RF_NUMBER = :RF_NUMBER
 ORDER BY SEQ_NO, MEMBER_NO)";

// BILL_SEQ is not selected but keeps the lines of one bill in a fixed order.
const char* const kSalesSql = R"(
SELECT RF_NUMBER, UPJANG_CODE, POS_NO, BILL_NO, ACCEPT_MEMBER_NO, SALE_AMT, REMARKS
  FROM IA010MS
 WHERE SALE_DATE = :USE_DATE AND RF_NUMBER = :RF_NUMBER
 ORDER BY UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ)";

// The order of the table becomes the order of the grid's columns. Number columns show thousands
// separators, so 12345 reads 12,345.
void AddColumns(Grid* grid, const Kgs311Column* columns, int count, const QString& group = {}) {
  for (int i = 0; i < count; ++i) {
    const Kgs311Column& c = columns[i];
    auto& column = grid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width).setReadOnly(true);
    if (!group.isEmpty()) column.setGroup(group);
    if (c.width == 0) column.setVisible(false);
    if (c.number) column.setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0")).setAlignment(Qt::AlignRight);
  }
}

// The parent widget owns the grid returned. The row count sits in the footer of the first column,
// which is why ClearDetail recalculates footers after removing rows.
Grid* NewDetailGrid(const char* name, const Kgs311Column* columns, int count, QWidget* parent) {
  auto* grid = new Grid(parent);
  grid->setObjectName(QString::fromLatin1(name));
  grid->setEditable(false);
  AddColumns(grid, columns, count);
  grid->column(0).setFooter(FooterKind::Count, QStringLiteral("#,##0"));
  grid->setFooterVisible(true);
  return grid;
}

}  // namespace

TfrmKGS311::TfrmKGS311(QWidget* parent) : TfrmZZS020(parent), panel(this) {
  setObjectName(QStringLiteral("frmKGS311"));
  setWindowTitle(QStringLiteral("RF카드 사용현황 조회"));
  panel.medFromDate->setText(SeasonSaleStart(qryQuery));
  panel.medToDate->setText(GetTodayText());
  // Hiding alone would still let click() fire the buttons; a disabled button ignores it.
  for (QPushButton* b : {bbtPrint, bbtPreview}) {
    b->hide();
    b->setEnabled(false);
  }

  rgrGrid->setEditable(false);
  AddColumns(rgrGrid, kListColumns, int(std::size(kListColumns)), QStringLiteral("RF_NUMBER 사용현황"));

  // The day list above, the current row's detail below: one of two grids in one place.
  auto* split = new QSplitter(Qt::Vertical);
  split->setObjectName(QStringLiteral("splDetail"));
  splSplitter->insertWidget(0, split);
  // Adding the list grid to the new splitter takes it out of its former parent, so it exists in
  // one place only.
  split->addWidget(rgrGrid);
  auto* panDetail = new QFrame(split);
  panDetail->setObjectName(QStringLiteral("panDetail"));
  auto* details = new QVBoxLayout(panDetail);
  details->setContentsMargins(0, 0, 0, 0);
  // Both grids sit in one layout with one of them hidden, and a hidden widget takes no room there,
  // so the visible one fills the frame.
  rgrRegistry = NewDetailGrid("rgrRegistry", kRegistryColumns, int(std::size(kRegistryColumns)), panDetail);
  rgrSales = NewDetailGrid("rgrSales", kSalesColumns, int(std::size(kSalesColumns)), panDetail);
  details->addWidget(rgrRegistry);
  details->addWidget(rgrSales);
  rgrSales->hide();
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);

  connect(rgrGrid, &Grid::rowChanged, this, [this](int, int) { Handle([this] { rgrGridRowChange(); }); });
  BindEdits(panSearch);
}

void TfrmKGS311::edtEnter(QWidget* sender) {
  TfrmZZS020::edtEnter(sender);
  panel.FillEmpty(sender);
}

void TfrmKGS311::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  // key is passed by reference, so MoveOnEnter sees whatever value the base handler left in it.
  TfrmZZS020::edtKeyDown(sender, key, shift);
  panel.MoveOnEnter(sender, key, bbtSearch);
}

bool TfrmKGS311::CheckPeriod() {
  const QString from = panel.medFromDate->Text().trimmed(), to = panel.medToDate->Text().trimmed();
  for (auto [date, edit] : {std::pair{from, panel.medFromDate}, std::pair{to, panel.medToDate}})
    if (date.isEmpty() || !IsValidDateText(date)) {
      ShowErrorMessage(panel.lblDate->text() + QStringLiteral("을(를) 정확히 입력하십시오."));
      edit->setFocus(Qt::OtherFocusReason);
      return false;
    }
  // The dates are compared as text, which matches calendar order only while both have the same
  // fixed-width, year-first form: 20240131 sorts before 20240201. Equal dates pass as a one-day
  // period.
  if (from > to) {
    // The message text is the system's own, doubled particle included.
    ShowErrorMessage(QStringLiteral("발생일자 범위를을(를) 정확히 입력하십시오."));
    panel.medFromDate->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

void TfrmKGS311::bbtSearchClick() {
  if (!CheckPeriod()) return;
  TfrmZZS020::bbtSearchClick();
  cdsQuery.close();
  PrepareGateSql(qryQuery, QString::fromLatin1(kKgs311ListSql));
  qryQuery.bind(QStringLiteral("FROM_DATE"), panel.medFromDate->Text().trimmed());
  qryQuery.bind(QStringLiteral("TO_DATE"), panel.medToDate->Text().trimmed());
  qryQuery.bind(QStringLiteral("RF_NUMBER"), panel.edtRfNumber->text().trimmed());
  cdsQuery.open(qryQuery);
  qryQuery.close();
  // ShowDetail is not reached for an empty result, so the detail of the previous search has to be
  // cleared here.
  if (cdsQuery.isEmpty()) {
    ShowInfoMessage(NoRowsFoundText);
    panel.edtRfNumber->clear();
    panel.medFromDate->setFocus(Qt::OtherFocusReason);
    ClearDetail();
    return;
  }
  rgrGrid->setFocus(Qt::OtherFocusReason);
  // Called directly, so the first detail does not depend on the grid reporting a row change.
  ShowDetail();
}

void TfrmKGS311::rgrGridRowChange() {
  if (!cdsQuery.isEmpty()) ShowDetail();
}

void TfrmKGS311::ShowDetail() {
  const int row = cdsQuery.recNo();
  if (row < 0) return;
  const QString gubun = cdsQuery.text(row, QStringLiteral("GUBUN"));
  const bool season = gubun == QStringLiteral("시즌권");
  // Another kind has no detail: nothing of the card shown before stays under its row.
  if (!season && gubun != QStringLiteral("일반권")) {
    ClearDetail();
    return;
  }
  Grid* shown = season ? rgrRegistry : rgrSales;
  (season ? rgrSales : rgrRegistry)->hide();
  shown->show();
  // The detail query is created on first use and then reused, so it must be closed before the
  // other statement is prepared on it.
  if (!detailQuery_) detailQuery_ = &CreateQuery();
  zelu::db::SqlQuery& q = *detailQuery_;
  q.close();
  q.prepare(QString::fromLatin1(season ? kRegistrySql : kSalesSql));
  q.bind(QStringLiteral("RF_NUMBER"), cdsQuery.text(row, QStringLiteral("RF_NUMBER")));
  // Only the sales statement has :USE_DATE; the registry is read by card number alone, whatever
  // the day.
  if (!season) q.bind(QStringLiteral("USE_DATE"), cdsQuery.text(row, QStringLiteral("USE_DATE")));
  shown->clearRows();
  FillGridByPosition(shown, q);
}

void TfrmKGS311::ClearDetail() {
  // Clears the hidden grid too, so no old rows reappear when it is shown again.
  for (Grid* detail : {rgrRegistry, rgrSales}) {
    detail->clearRows();
    detail->recalcFooters();
  }
}

void TfrmKGS311::bbtExcelClick() {
  TfrmZZS020::bbtExcelClick();
  // The registry rows go to the spreadsheet program as a workbook of their own.
  if (!HandGridToSpreadsheet(rgrRegistry, clYellow, QStringLiteral("KGS311")))
    ShowInfoMessage(QStringLiteral("Excel이 설치되어 있지 않습니다."));
}
