/*
 * Builds and runs three one-day lists in one form class: cash and card folio payments by building,
 * the golf front's payments, and house-use and complimentary rooms. The form's kind picks a row of
 * kDescriptions, which supplies the caption, grid columns, statement, summed field and report
 * name. A search checks the date, completes and binds the statement, loads cdsQuery and writes the
 * footers from it. It then opens the matching server report in the strip with the same date. The
 * golf list has no code field, so the methods test edtUpjangCode before using it.
 */
#include "reports/launchers/auditdaylists.h"

#include <QHBoxLayout>
#include <QLabel>
#include <span>

#include "platform/db/readrules.h"
#include "platform/grid/twformat.h"
#include "platform/reportviewer/serverreportrequest.h"
#include "reports/codefield.h"
#include "shell/norowsfound.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {

// Background of each grid column in all three lists.
const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);
// Shared by the cells and the footers so a total reads like the amounts above it: 1234567 shows as
// 1,234,567 and zero as 0.
const QString kAmountFormat = QStringLiteral("#,##0");

// Cash ("110") and card ("120") folio payments of the day by building and pay code, the valid
// lines only (a payment taken back on the folio is no money received). A payment is listed
// when its reservation has a stay; it counts once however many stays the reservation has. An
// empty building takes every building, also the payments that name none (a line of their own).
const char* const kRoomCashSql = R"(
SELECT SUBSTR(A1.TASK_DATE, 1, 4) || '-' || SUBSTR(A1.TASK_DATE, 5, 2) || '-' || SUBSTR(A1.TASK_DATE, 7, 2) AS TASK_DATE,
       A1.DONG_GUBUN, D.DONG_SHORT_NAME, C.DETAIL_NAME AS PAY_NAME, CAST(SUM(A1.PAY_AMT) AS BIGINT) AS PAY_AMT
  FROM DC030MS A1
  LEFT JOIN DZ021MS D ON D.DONG_GUBUN = A1.DONG_GUBUN
  LEFT JOIN ZX010MS C ON C.HEAD = 'Z0016' AND C.DETAIL = A1.PAY_CODE
 WHERE A1.PAY_CODE IN ('110', '120') AND A1.TASK_DATE = :ATASK_DATE AND {VALID}
   AND (A1.DONG_GUBUN = :DONG_GUBUN OR COALESCE(:DONG_GUBUN, '') = '')
   AND EXISTS (SELECT 1 FROM DA010MS B1 WHERE B1.RSV_NO = A1.RSV_NO)
 GROUP BY A1.TASK_DATE, A1.DONG_GUBUN, A1.PAY_CODE, D.DONG_SHORT_NAME, C.DETAIL_NAME
 ORDER BY COALESCE(A1.DONG_GUBUN, ''), A1.PAY_CODE)";

// The golf front desk's cash and card payments of the day; the front's name on every row.
const char* const kGolfFrontSql = R"(
SELECT H.SALE_DATE, (SELECT J.UPJANG_NAME FROM JA010MS J WHERE J.UPJANG_CODE = '2001') AS UPJANG_NAME,
       H.PAY_CODE, C.DETAIL_NAME AS PAY_NAME, CAST(SUM(H.PAY_AMT) AS BIGINT) AS PAY_AMT
  FROM HA050MS H
  LEFT JOIN ZX010MS C ON C.HEAD = 'Z0016' AND C.DETAIL = H.PAY_CODE
 WHERE H.PAY_CODE IN ('110', '120') AND H.SALE_DATE = :ASALE_DATE
 GROUP BY H.SALE_DATE, H.PAY_CODE, C.DETAIL_NAME
 ORDER BY H.SALE_DATE, H.PAY_CODE)";

// House-use ("900") and complimentary ("910") rooms of the three fronts whose stay covers the
// night of the day (in on or before it, out after it), neither cancelled nor unassigned (a
// management number above 0; one that is no number is none, never a failed search).
const char* const kHouseUseSql = R"(
SELECT S.UPJANG_CODE, J.UPJANG_NAME, S.GUEST_TYPE AS GUBUN, C.DETAIL_NAME AS GUEST_TYPE2, S.ROOM_NO,
       COUNT(*) AS ROOM_CNT, S.GUEST_NAME, S.CHECKIN_DATE, S.CHECKOUT_DATE, S.REMARKS
  FROM DA010MS S
  LEFT JOIN JA010MS J ON J.UPJANG_CODE = S.UPJANG_CODE
  LEFT JOIN ZX010MS C ON C.HEAD = 'Z0006' AND C.DETAIL = S.GUEST_TYPE
 WHERE S.UPJANG_CODE IN ('1001', '1002', '1003') AND S.CHECKIN_DATE <= :ATASK_DATE AND S.CHECKOUT_DATE > :ATASK_DATE
   AND S.GUEST_TYPE IN ('900', '910') AND {MANAGED} AND COALESCE(S.OUT_YN, ' ') <> 'C'
   AND S.UPJANG_CODE = COALESCE(:AUPJANG_CODE, S.UPJANG_CODE)
 GROUP BY S.UPJANG_CODE, J.UPJANG_NAME, S.GUEST_TYPE, C.DETAIL_NAME, S.ROOM_NO, S.GUEST_NAME, S.CHECKIN_DATE,
          S.CHECKOUT_DATE, S.REMARKS
 ORDER BY S.UPJANG_CODE, S.GUEST_TYPE, S.ROOM_NO, S.GUEST_NAME)";

// The lookup rows; the first row carries the column titles.
const char* const kBuildingHelpSql = R"(
SELECT CODE, NAME FROM (
  SELECT '동 구분 코드' AS CODE, '동 영업장 명' AS NAME, 0 AS SEQ
  UNION ALL
  SELECT DONG_GUBUN, DONG_SHORT_NAME, 1 FROM DZ021MS) T
 ORDER BY SEQ, CODE)";
// Offers the same three fronts that kHouseUseSql admits, so a code picked here is one the list can
// contain. SEQ keeps the title row first whatever the codes sort as.
const char* const kFrontHelpSql = R"(
SELECT CODE, NAME FROM (
  SELECT '영업장' AS CODE, '영업장명 ' AS NAME, 0 AS SEQ
  UNION ALL
  SELECT UPJANG_CODE, UPJANG_NAME, 1 FROM JA010MS WHERE UPJANG_CODE IN ('1001', '1002', '1003')) T
 ORDER BY SEQ, CODE)";

// One grid column. The field must be spelled as the statement's result column, because the grid
// and the footer sum both go by that name.
struct Column {
  const char* field;
  const char* title;
  int width;
  bool number;  // right-aligned whole number
};
// The order here is the order on screen, and the first column also carries the row count in its
// footer, in this table and the two below.
constexpr Column kRoomCashColumns[] = {{"TASK_DATE", "영업일자", 90, false},
                                       {"DONG_GUBUN", "동구분", 60, false},
                                       {"DONG_SHORT_NAME", "동이름", 120, false},
                                       {"PAY_NAME", "현금", 100, false},
                                       {"PAY_AMT", "금액", 120, true}};
constexpr Column kGolfFrontColumns[] = {{"SALE_DATE", "판매일자", 90, false},
                                        {"UPJANG_NAME", "영업장명", 140, false},
                                        {"PAY_CODE", "입금코드", 70, false},
                                        {"PAY_NAME", "입금코드명", 120, false},
                                        {"PAY_AMT", "판매금액", 120, true}};
// The statement also returns UPJANG_CODE and GUBUN, which the grid leaves out; it shows their
// names instead.
constexpr Column kHouseUseColumns[] = {{"UPJANG_NAME", "영업장명", 120, false},  {"GUEST_TYPE2", "구분", 90, false},
                                       {"ROOM_NO", "객실", 60, false},           {"ROOM_CNT", "객실수", 60, true},
                                       {"GUEST_NAME", "고객명", 100, false},     {"CHECKIN_DATE", "체크인", 80, false},
                                       {"CHECKOUT_DATE", "체크아웃", 80, false}, {"REMARKS", "비 고", 200, false}};

// What sets one list apart from the others. The span only points at a column table, so that table
// must outlive the description; the ones used here are constants of the whole program.
struct Description {
  const char* programId;
  const char* caption;
  std::span<const Column> columns;
  // It must also be a column marked as number, since the constructor gives a footer only to number
  // columns and the first one.
  const char* summed;  // the field whose footer is the sum
  const char* sql;
  const char* report;
};
// The rows must stand in the order of the AuditDayList values, because Of uses the value as the
// index. A new kind needs its row at the matching place, and a case in the binding switch of
// bbtSearchClick.
const Description kDescriptions[] = {
    {"KES100", "객실현금 수불현황", kRoomCashColumns, "PAY_AMT", kRoomCashSql, "Daily_610"},
    {"KES110", "골프프론트 매출현황", kGolfFrontColumns, "PAY_AMT", kGolfFrontSql, "Daily_611"},
    {"KES120", "H/U,COMP 현황", kHouseUseColumns, "ROOM_CNT", kHouseUseSql, "Daily_612"},
};
// There is no range check: a value without a row would read past the table.
const Description& Of(AuditDayList kind) { return kDescriptions[static_cast<int>(kind)]; }

}  // namespace

// Lays out the form from the description of its kind, which stays fixed afterwards. No data is
// read here; the date is filled in by FormCreate and the rows by a search.
TAuditDayList::TAuditDayList(AuditDayList k, QWidget* parent) : TfrmZZS020(parent), kind(k) {
  const Description& d = Of(kind);
  setObjectName(QStringLiteral("frm") + QLatin1String(d.programId));
  setWindowTitle(QString::fromUtf8(d.caption));

  AddSearchControl(new QLabel(QStringLiteral("조회일자 :")));
  medTaskDateFrom = new TwMaskEdit;
  medTaskDateFrom->setObjectName(QStringLiteral("medTaskDateFrom"));
  medTaskDateFrom->setEditMask(QStringLiteral("9999-99-99;0; "));
  medTaskDateFrom->setFixedWidth(86);
  AddSearchControl(medTaskDateFrom);
  // The golf list covers a single front, so there is nothing to choose and its statement takes
  // only the date.
  if (kind != AuditDayList::GolfFront) {
    const CodeField code = AddCodeField(this, "edtUpjangCode", "sbtUpjangCode", "wlbUpjangName", 140);
    edtUpjangCode = code.edit;
    sbtUpjangCode = code.button;
    wlbUpjangName = code.label;
    BindClick(sbtUpjangCode, &TAuditDayList::sbtUpjangCodeClick);
    BindEdit(edtUpjangCode);
  }
  BindEdit(medTaskDateFrom);

  // The list's own print, preview and spreadsheet buttons give way to the report strip.
  for (QPushButton* b : {bbtPrint, bbtPreview, bbtExcel}) {
    b->hide();
    b->setEnabled(false);
  }
  // The menu actions are separate from the buttons, so hiding the buttons alone would leave their
  // shortcuts working.
  for (QAction* a : {popHotkeyPrint, popHotkeyPreview, popHotkeyExcel}) a->setEnabled(false);
  panViewer = new QFrame(panButtons);
  panViewer->setObjectName(QStringLiteral("panViewer"));
  panViewer->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panViewer->setFixedSize(392, 27);
  auto* strip = new QHBoxLayout(panViewer);
  strip->setContentsMargins(1, 1, 1, 1);
  Rdviewer401 = new zelu::report::TRdviewer40(panViewer);
  Rdviewer401->setPlacement(zelu::report::TRdviewer40::Placement::Strip);
  strip->addWidget(Rdviewer401);
  buttonRow()->insertWidget(0, panViewer);

  for (const Column& c : d.columns) {
    auto& column = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width)
                       .setReadOnly(true)
                       .setColor(kMoneyGreen);
    if (c.number) column.setType(DataType::Long).setDisplayFormat(kAmountFormat).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The address comparison finds the first column, so the loop variable must stay a reference; a
    // copy would never match. The footers are text because WriteFooters computes and sets them
    // itself.
    if (c.number || &c == d.columns.data()) column.setFooter(FooterKind::Text);
  }
  rgrGrid->setSelectionColors(QColor(0x00, 0x80, 0x00), Qt::white);
  rgrGrid->setFooterVisible(true);
}

void TAuditDayList::FormCreate() {
  TfrmZZS020::FormCreate();
  medTaskDateFrom->setText(GetTodayText());
}

void TAuditDayList::edtEnter(QWidget* sender) {
  TfrmZZS020::edtEnter(sender);
  // Only a blank date is refilled; one already typed is kept when the field is entered again.
  if (sender == medTaskDateFrom && medTaskDateFrom->Text().trimmed().isEmpty()) medTaskDateFrom->setText(GetTodayText());
}

// Leaving the code names it; a code without a name keeps its text (it still filters).
void TAuditDayList::edtExit(QWidget* sender) {
  TfrmZZS020::edtExit(sender);
  if (!edtUpjangCode || sender != edtUpjangCode) return;
  // The same field holds a building code in the room cash list and a business place code in the
  // house-use list, so each needs its own name lookup.
  const QString name = kind == AuditDayList::RoomCash ? GetDongShortName(edtUpjangCode->text())
                                                      : GetUpjangName(edtUpjangCode->text());
  wlbUpjangName->setText(name.trimmed().isEmpty() ? QString() : name);
}

void TAuditDayList::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  // The base form sees the key first and may change it, so Enter is tested only afterwards.
  TfrmZZS020::edtKeyDown(sender, key, shift);
  if (!edtUpjangCode) return;
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (sender == medTaskDateFrom && enter) {
    // Zero marks the key as used, so that it has no second effect.
    key = 0;
    edtUpjangCode->setFocus(Qt::TabFocusReason);
  } else if (sender == edtUpjangCode && enter) {
    key = 0;
    // A click from code does not move the focus, so the leave step is run by hand to name the code
    // before the search starts.
    edtExit(edtUpjangCode);
    bbtSearch->click();
  } else if (sender == edtUpjangCode && key == Qt::Key_F1) {
    key = 0;
    sbtUpjangCode->click();
  }
}

void TAuditDayList::sbtUpjangCodeClick() {
  QString code, name;
  // A cancelled lookup keeps the code and its name.
  if (ShowBasicHelp(QStringLiteral("영업장"),
                    QString::fromUtf8(kind == AuditDayList::RoomCash ? kBuildingHelpSql : kFrontHelpSql), code, name)) {
    edtUpjangCode->setText(code);
    wlbUpjangName->setText(name);
  }
  // The focus returns to the code after a choice and after a cancelled lookup alike, so Enter can
  // start the search at once.
  edtUpjangCode->setFocus(Qt::OtherFocusReason);
}

void TAuditDayList::bbtSearchClick() {
  const QString date = medTaskDateFrom->Text();
  // A refused date ends the search before anything is closed, so the earlier rows, footers and
  // report stay as they were.
  if (!IsOracleDate(date)) {
    medTaskDateFrom->setFocus(Qt::OtherFocusReason);
    return;
  }
  const Description& d = Of(kind);
  cdsQuery.close();
  // The folio lines' state test is the one every reader of folio payments applies.
  qryQuery.prepare(QString::fromUtf8(d.sql)
                       .replace(QStringLiteral("{VALID}"), zelu::db::ValidFolioLine(QStringLiteral("A1")))
                       .replace(QStringLiteral("{MANAGED}"), zelu::db::PositiveWholeNumber(QStringLiteral("S.MANAGE_NO"))));
  // Each statement names its parameters differently, so the names bound here must change together
  // with the SQL above.
  switch (kind) {
    case AuditDayList::RoomCash:
      qryQuery.bind(QStringLiteral("ATASK_DATE"), date);
      qryQuery.bind(QStringLiteral("DONG_GUBUN"), edtUpjangCode->text());
      break;
    case AuditDayList::GolfFront: qryQuery.bind(QStringLiteral("ASALE_DATE"), date); break;
    case AuditDayList::HouseUse:
      qryQuery.bind(QStringLiteral("ATASK_DATE"), date);
      qryQuery.bind(QStringLiteral("AUPJANG_CODE"), edtUpjangCode->text());
      break;
  }
  cdsQuery.open(qryQuery);
  qryQuery.close();
  // The footer sum reads this field as a whole number, so its type is set before WriteFooters
  // runs.
  cdsQuery.setFieldType(QString::fromLatin1(d.summed), DataType::Long);
  WriteFooters();

  if (cdsQuery.isEmpty()) {
    ShowInfoMessage(NoRowsFoundText);
    if (edtUpjangCode) {
      wlbUpjangName->clear();
      edtUpjangCode->clear();
    }
    medTaskDateFrom->setFocus(Qt::OtherFocusReason);
  } else {
    rgrGrid->setFocus(Qt::OtherFocusReason);
  }
  OpenReport(date);
  // Reached with or without rows, and also when OpenReport has refused its request.
  TfrmZZS020::bbtSearchClick();
}

// The row count under the first column, the sum under the summed one.
void TAuditDayList::WriteFooters() {
  const Description& d = Of(kind);
  rgrGrid->setFooterText(0, TwFormatNumber(cdsQuery.rowCount(), kAmountFormat));
  const QString summed = QString::fromLatin1(d.summed);
  qint64 sum = 0;
  // The two footers can differ in the house-use list, where stays alike in every grouped field
  // share a row. Three rows with room counts 1, 1 and 2 give a row count of 3 and a sum of 4.
  // Without rows both show 0.
  for (int row = 0; row < cdsQuery.rowCount(); ++row) sum += cdsQuery.int64(row, summed);
  rgrGrid->setFooterText(rgrGrid->columnIndex(summed), TwFormatNumber(sum, kAmountFormat));
}

void TAuditDayList::OpenReport(const QString& date) {
  using namespace zelu::report;
  ReportOptions options;
  options.add(date);
  // The options go by position: the date first, then the code where the list has one. The golf
  // report gets the date alone.
  if (edtUpjangCode) options.add(edtUpjangCode->text(), QString());
  const auto request = ServerReportRequest::make(ReportHosts::read(AppPath), QString::fromUtf8(Of(kind).report), options);
  // An invalid request is reported and the viewer left untouched; the grid keeps the rows just
  // found.
  if (!request.isValid()) {
    ShowErrorMessage(request.error());
    return;
  }
  Rdviewer401->Open(request);
}
