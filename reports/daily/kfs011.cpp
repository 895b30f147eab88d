/*
 * Builds the statements and the screens of four sales reports of closed days. A Kfs...Sql function
 * fills the placeholders of SQL templates, has rollupSql add the subtotal and total rows, and
 * keeps the finished text in a static. The ClosedReport constants point to these functions, and
 * each constructor hands its constant to TfrmClosedReport, then hides columns or adds controls of
 * its own. The grid is filled by position, so the select lists, kMeasures, the column tables and
 * the hidden column numbers have to change together. The names a screen binds have to be those its
 * statement uses.
 */
#include "reports/daily/kfs011.h"

#include "platform/db/rollup.h"
#include "shell/services.h"

using zelu::db::Rollup;
using zelu::db::RollupMeasure;

namespace {

// The other taxes and fees of a closing row, each empty part counting 0.
const char* const kEtc =
    "COALESCE(EXCISE_AMT, 0) + COALESCE(EDU_AMT, 0) + COALESCE(VILLAGE_AMT, 0) + COALESCE(SPORTS_AMT, 0) + "
    "COALESCE(TOUR_AMT, 0) + COALESCE(ASSOC_AMT, 0) + COALESCE(ETC1_AMT, 0) + COALESCE(ETC2_AMT, 0)";

// The day's measures of one closing row; the service column is always 0.
const char* const kDayMeasures = R"(COALESCE(GUESTS, 0) AS GUESTS, COALESCE(NET_AMT, 0) + COALESCE(TIP_AMT, 0) AS NET_AMT,
       0 AS TIP_AMT, COALESCE(VAT_AMT, 0) AS VAT_AMT, {ETC} AS ETC_AMT, COALESCE(SALE_AMT, 0) AS SALE_AMT)";

// KFS011 and KFS111: the rows of the date with their day measures, and per reporting line its
// month to date with its month measures, so a line sold earlier in the month only is a row
// too. The month's service column: its TIP_AMT on KFS011, 0 on KFS111.
const char* const kDayAndMonthLines = R"(
SELECT GUBUN1, GUBUN2, GUBUN3, {DAY},
       0 AS GUESTS_MONTH, 0 AS NET_AMT_MONTH, 0 AS TIP_AMT_MONTH, 0 AS VAT_AMT_MONTH, 0 AS ETC_AMT_MONTH, 0 AS SALE_AMT_MONTH
  FROM KF060MS WHERE SALE_DATE = :SALE_DATE
UNION ALL
SELECT GUBUN1, GUBUN2, GUBUN3, 0, 0, 0, 0, 0, 0,
       SUM(COALESCE(GUESTS, 0)), SUM(COALESCE(NET_AMT, 0) + COALESCE(TIP_AMT, 0)), {TIP_MONTH},
       SUM(COALESCE(VAT_AMT, 0)), SUM({ETC}), SUM(COALESCE(SALE_AMT, 0))
  FROM KF060MS WHERE SALE_DATE BETWEEN YMD_FIRST_DAY(:SALE_DATE) AND :SALE_DATE
 GROUP BY GUBUN1, GUBUN2, GUBUN3)";

// Day rows carry zeros in the month columns and month rows zeros in the day columns, so the
// roll-up can add both without counting twice. A line with sales of 100 on the 3rd and 40 on the
// 15th gives, for the 15th, a row 40 / 0 and a row 0 / 140, together 40 / 140. Only {TIP_MONTH} is
// filled here; {DAY} and {ETC} wait for Fill.
QString DayAndMonthLines(const char* tipMonth) {
  return QString::fromUtf8(kDayAndMonthLines).replace(QStringLiteral("{TIP_MONTH}"), QString::fromLatin1(tipMonth));
}

// KFS050: the closing rows of the period in one table, day measures only.
const char* const kPeriodLines = R"(
SELECT GUBUN1, GUBUN2, GUBUN3, {DAY},
       0 AS GUESTS_MONTH, 0 AS NET_AMT_MONTH, 0 AS TIP_AMT_MONTH, 0 AS VAT_AMT_MONTH, 0 AS ETC_AMT_MONTH, 0 AS SALE_AMT_MONTH
  FROM {TABLE} WHERE SALE_DATE BETWEEN :FROM_DATE AND :TO_DATE)";

// The roll-up (line, department, division, grand total) named; a line is listed when it shows
// a figure, so every total is the sum of the lines listed, and a day without lines lists
// nothing. ROW_SEQ and HALF_NO order the rows and stay right of the grid's columns.
const char* const kOuter = R"(
SELECT {NAME1} AS GUBUN_NAME1, {NAME2} AS GUBUN_NAME2,
       CASE WHEN R.GROUPING_GUBUN1 = 1 THEN 'Total' WHEN R.GROUPING_GUBUN3 = 1 THEN 'Sub Total'
            ELSE (SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = '{HEAD}3' AND DETAIL = R.GUBUN3) END AS GUBUN_NAME3,
       R.GUESTS, R.NET_AMT, R.TIP_AMT, R.VAT_AMT, R.ETC_AMT, R.SALE_AMT,
       R.GUESTS_MONTH, R.NET_AMT_MONTH, R.TIP_AMT_MONTH, R.VAT_AMT_MONTH, R.ETC_AMT_MONTH, R.SALE_AMT_MONTH,
       R.ROLLUP_SEQ AS ROW_SEQ, {HALF} AS HALF_NO
  FROM (SELECT * FROM (SELECT GUBUN1, GUBUN2, GUBUN3, GROUPING_GUBUN1, GROUPING_GUBUN2, GROUPING_GUBUN3, ROLLUP_SEQ, {CASTS},
                                COUNT(*) OVER () AS ROLLUP_ROWS
                           FROM ({ROLLUP}) X) Y
         WHERE Y.ROLLUP_ROWS > 1) R)";

// KFS011 and KFS050: every row named, the totals with " Total" names.
const char* const kTotalNames1 =
    "CASE WHEN R.GROUPING_GUBUN1 = 1 THEN 'Daily Total' "
    "ELSE (SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = '{HEAD}1' AND DETAIL = R.GUBUN1) END";
// The grand total is tested first because it is rolled up over the department too and would
// otherwise be taken for a division total. A department subtotal has only GUBUN3 rolled up, so it
// falls through to ELSE and shows the department's name.
const char* const kTotalNames2 =
    "CASE WHEN R.GROUPING_GUBUN1 = 1 THEN ' Total' "
    "WHEN R.GROUPING_GUBUN2 = 1 THEN (SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = '{HEAD}1' AND DETAIL = R.GUBUN1) || ' Total' "
    "ELSE (SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = '{HEAD}2' AND DETAIL = R.GUBUN2) END";
// KFS111: a division's and a department's name on its first shown row only.
const char* const kFirstNames1 =
    "CASE WHEN R.GROUPING_GUBUN1 = 0 AND ROW_NUMBER() OVER (PARTITION BY R.GROUPING_GUBUN1, R.GUBUN1 ORDER BY R.ROLLUP_SEQ) = 1 "
    "THEN (SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = '{HEAD}1' AND DETAIL = R.GUBUN1) END";
// The partition holds GUBUN1 as well, so a department code that occurs in two divisions is named
// once in each. GROUPING_GUBUN2 keeps the total rows, whose department is rolled up, apart from
// the department rows.
const char* const kFirstNames2 =
    "CASE WHEN R.GROUPING_GUBUN2 = 0 AND ROW_NUMBER() OVER (PARTITION BY R.GROUPING_GUBUN2, R.GUBUN1, R.GUBUN2 "
    "ORDER BY R.ROLLUP_SEQ) = 1 THEN (SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = '{HEAD}2' AND DETAIL = R.GUBUN2) END";

// Six day measures, then the same six for the month in the same order. EnglishColumns and the
// hidden column numbers count on this order: a measure's grid column is its index here plus 3.
const char* const kMeasures[] = {"GUESTS",       "NET_AMT",       "TIP_AMT",       "VAT_AMT",
                                 "ETC_AMT",      "SALE_AMT",      "GUESTS_MONTH",  "NET_AMT_MONTH",
                                 "TIP_AMT_MONTH", "VAT_AMT_MONTH", "ETC_AMT_MONTH", "SALE_AMT_MONTH"};

struct Naming {
  const char* name1;
  const char* name2;
  const char* head;  // "J001" or "J101", completed by the level's digit
};
const Naming kTotalNaming{kTotalNames1, kTotalNames2, "J001"};
const Naming kFirstNaming{kFirstNames1, kFirstNames2, "J101"};

// {DAY} has to go first, because the text put in for it contains {ETC} itself.
QString Fill(QString text) {
  return text.replace(QStringLiteral("{DAY}"), QString::fromUtf8(kDayMeasures)).replace(QStringLiteral("{ETC}"), QString::fromLatin1(kEtc));
}

// One roll-up with its names, as one branch of the final union; `half` is its place in the output.
// A single line already gives four rows (line, department, division, grand total), so the
// template's test ROLLUP_ROWS > 1 drops only a grand total that stands alone.
QString Half(const QString& lines, const Naming& naming, int half) {
  Rollup rollup{Fill(lines), {QStringLiteral("GUBUN1"), QStringLiteral("GUBUN2"), QStringLiteral("GUBUN3")}, {}};
  rollup.figuresOnly = true;
  QStringList casts;
  for (const char* m : kMeasures) {
    rollup.measures.push_back(RollupMeasure{zelu::db::RollupAggregate::Sum, QString::fromLatin1(m), {}});
    casts << QStringLiteral("CAST(COALESCE(%1, 0) AS BIGINT) AS %1").arg(QString::fromLatin1(m));
  }
  // The names go in before {HEAD}, since they contain it: "{HEAD}1" with head "J001" becomes
  // "J0011", the code group of the first level.
  return QString::fromUtf8(kOuter)
      .replace(QStringLiteral("{NAME1}"), QString::fromUtf8(naming.name1))
      .replace(QStringLiteral("{NAME2}"), QString::fromUtf8(naming.name2))
      .replace(QStringLiteral("{HEAD}"), QString::fromLatin1(naming.head))
      .replace(QStringLiteral("{HALF}"), QString::number(half))
      .replace(QStringLiteral("{CASTS}"), casts.join(QStringLiteral(", ")))
      .replace(QStringLiteral("{ROLLUP}"), zelu::db::rollupSql(rollup));
}

// The sort stands outside the union so that it covers all branches. HALF_NO comes first because
// ROW_SEQ is numbered within one roll-up; sorting by ROW_SEQ alone would mix the rows of two
// halves.
QString Ordered(const QStringList& halves) {
  return QStringLiteral("SELECT * FROM (%1) U ORDER BY HALF_NO, ROW_SEQ").arg(halves.join(QStringLiteral("\nUNION ALL\n")));
}

// KFS013: this year's figures of the period and the same period twelve months back, per
// business place and guest type, for one place or all.
const char* const kKfs013Lines = R"(
SELECT S.UPJANG_CODE, (SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'S0008' AND DETAIL = S.DIVISION) AS DIVISION_NAME,
       COALESCE(S.GUESTS, 0) AS GUESTS, COALESCE(S.SALE_AMT, 0) AS SALE_AMT, 0 AS BEFORE_GUESTS, 0 AS BEFORE_SALE_AMT
  FROM SA030MS S
 WHERE S.SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO
   AND (CAST(:UPJANG_CODE AS VARCHAR(4)) IS NULL OR S.UPJANG_CODE = :UPJANG_CODE)
UNION ALL
SELECT S.UPJANG_CODE, (SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'S0008' AND DETAIL = S.DIVISION),
       0, 0, COALESCE(S.GUESTS, 0), COALESCE(S.SALE_AMT, 0)
  FROM SA030MS S
 WHERE S.SALE_DATE BETWEEN YMD_ADD_MONTHS(:SALE_DATE_FROM, -12) AND YMD_ADD_MONTHS(:SALE_DATE_TO, -12)
   AND (CAST(:UPJANG_CODE AS VARCHAR(4)) IS NULL OR S.UPJANG_CODE = :UPJANG_CODE))";

// The grand total is rolled up over both keys, so it is tested before the subtotal. The row count
// is taken in the inner select because a window function cannot stand in the WHERE of its own
// level.
const char* const kKfs013Outer = R"(
SELECT (SELECT UPJANG_NAME FROM JA010MS WHERE UPJANG_CODE = R.UPJANG_CODE) AS UPJANG_NAME,
       CASE WHEN R.GROUPING_UPJANG_CODE = 1 THEN '합 계' WHEN R.GROUPING_DIVISION_NAME = 1 THEN '소 계'
            ELSE R.DIVISION_NAME END AS DIVISION_NAME,
       R.GUESTS, R.SALE_AMT, R.BEFORE_GUESTS, R.BEFORE_SALE_AMT, {GUESTS_RATE} AS GUESTS_RATE, {SALE_RATE} AS SALE_RATE
  FROM (SELECT UPJANG_CODE, DIVISION_NAME, GROUPING_UPJANG_CODE, GROUPING_DIVISION_NAME, ROLLUP_SEQ,
               CAST(COALESCE(GUESTS, 0) AS BIGINT) AS GUESTS, CAST(COALESCE(SALE_AMT, 0) AS BIGINT) AS SALE_AMT,
               CAST(COALESCE(BEFORE_GUESTS, 0) AS BIGINT) AS BEFORE_GUESTS,
               CAST(COALESCE(BEFORE_SALE_AMT, 0) AS BIGINT) AS BEFORE_SALE_AMT, COUNT(*) OVER () AS ROLLUP_ROWS
          FROM ({ROLLUP}) X) R
 WHERE R.ROLLUP_ROWS > 1
 ORDER BY R.ROLLUP_SEQ)";

using K = ClosedColumnKind;

std::vector<ClosedReportColumn> EnglishColumns(const char* dayGroup) {
  std::vector<ClosedReportColumn> columns = {{"GUBUN_NAME1", "DIVISION1", 100, K::Text, "DESCRIPTION"},
                                             {"GUBUN_NAME2", "DIVISION2", 110, K::Text, "DESCRIPTION"},
                                             {"GUBUN_NAME3", "DIVISION3", 100, K::Text, "DESCRIPTION"}};
  const char* const titles[] = {"GUEST", "NET", "SVC", "VAT", "ETC", "TOTAL"};
  // The three name columns are already in the table, so its size less 3 is the next measure: size
  // 3 gives GUESTS, size 9 GUESTS_MONTH, size 14 the last one, SALE_AMT_MONTH.
  for (const char* group : {dayGroup, "MONTH"})
    for (int i = 0; i < 6; ++i)
      columns.push_back({kMeasures[columns.size() - 3], titles[i], i == 0 ? 60 : 80, K::Amount, group});
  return columns;
}

// The common description of the three English reports. Shading looks in column 2, GUBUN_NAME3, for
// the very texts that kOuter writes there, so a changed literal has to change in both places. The
// empty print entry means there is no print form.
ClosedReport DailyReport(const char* id, QString (*sql)(), const char* strip) {
  return {.programId = id,
          .caption = "영업일보",
          .sql = sql,
          .columns = EnglishColumns("DAY"),
          .englishWeekday = true,
          .shade = {2, "Sub Total", "Total"},
          .strip = {strip},
          .print = {}};
}

const ClosedReport kKfs011 = DailyReport("KFS011", &Kfs011Sql, "DailyReport");
const ClosedReport kKfs111 = DailyReport("KFS111", &Kfs111Sql, "DailyReport1");
// Takes the one-date description and replaces what a period needs: the heading over the first six
// measures and a second date edit.
const ClosedReport kKfs050 = [] {
  ClosedReport r = DailyReport("KFS050", &Kfs050Sql, "DailyReport_Term");
  r.columns = EnglishColumns("Contents");
  r.dates = ClosedDateInput::Period;
  return r;
}();

const char* const kSection = "구   분";
// The shade texts, inner blank included, are the ones kKfs013Outer writes into DIVISION_NAME,
// column 1.
const ClosedReport kKfs013 = {
    .programId = "KFS013",
    .caption = "영업장별 매출조회(신규)",
    .sql = &Kfs013Sql,
    .columns = {{"UPJANG_NAME", "영업장명", 150, K::Text, kSection},
                {"DIVISION_NAME", "고객유형", 120, K::Text, kSection},
                {"GUESTS", "수량", 80, K::Amount, "당해년도"},
                {"SALE_AMT", "매출액", 110, K::Amount, "당해년도"},
                {"BEFORE_GUESTS", "수량", 80, K::Amount, "전년도"},
                {"BEFORE_SALE_AMT", "매출액", 110, K::Amount, "전년도"},
                {"GUESTS_RATE", "수량", 80, K::Ratio, "전년대비율"},
                {"SALE_RATE", "매출", 80, K::Ratio, "전년대비율"}},
    .dates = ClosedDateInput::Period,
    .shade = {1, "소 계", "합 계"},
    .strip = {"DailyReport_upjang"},
    .print = {},
};

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

QString Kfs011Sql() {
  static const QString sql = Ordered({Half(DayAndMonthLines("SUM(COALESCE(TIP_AMT, 0))"), kTotalNaming, 1)});
  return sql;
}

QString Kfs111Sql() {
  static const QString sql = Ordered({Half(DayAndMonthLines("0"), kFirstNaming, 1)});
  return sql;
}

QString Kfs050Sql() {
  // The period over the closing table, then over the archive of 2020, each with its own totals.
  static const QString sql = [] {
    QStringList halves;
    int half = 0;
    // {TABLE} is filled before Half sees the text. The closing table gets HALF_NO 1 and the
    // archive 2, and each half counts its own rows, so a table without lines in the period adds
    // nothing, not even a total.
    for (const char* table : {"KF060MS", "KF060MS_2020"})
      halves << Half(QString::fromUtf8(kPeriodLines).replace(QStringLiteral("{TABLE}"), QString::fromLatin1(table)),
                     kTotalNaming, ++half);
    return Ordered(halves);
  }();
  return sql;
}

// A place and guest type is listed when it shows a figure in either year; the subtotals and
// the total are the sums of the lines listed.
QString Kfs013Sql() {
  static const QString sql = [] {
    // The second key is the guest type's name, not its code, so types that share a name within a
    // place become one row.
    Rollup rollup{QString::fromUtf8(kKfs013Lines), {QStringLiteral("UPJANG_CODE"), QStringLiteral("DIVISION_NAME")}, {}};
    for (const char* m : {"GUESTS", "SALE_AMT", "BEFORE_GUESTS", "BEFORE_SALE_AMT"})
      rollup.measures.push_back(RollupMeasure{zelu::db::RollupAggregate::Sum, QString::fromLatin1(m), {}});
    rollup.figuresOnly = true;
    // The ratios are worked out on the rolled-up rows, so a subtotal's ratio comes from its summed
    // figures and is not a sum of ratios. 120 guests against 80 give "150%"; 120 against 0 give
    // "100%", since the amount then stands in for the comparison.
    return QString::fromUtf8(kKfs013Outer)
        .replace(QStringLiteral("{GUESTS_RATE}"), RatioTextSql("R.GUESTS", "R.BEFORE_GUESTS"))
        .replace(QStringLiteral("{SALE_RATE}"), RatioTextSql("R.SALE_AMT", "R.BEFORE_SALE_AMT"))
        .replace(QStringLiteral("{ROLLUP}"), zelu::db::rollupSql(rollup));
  }();
  return sql;
}

TfrmKFS011::TfrmKFS011(QWidget* parent) : TfrmClosedReport(kKfs011, parent) {
  // Columns 5 and 11 are TIP_AMT and TIP_AMT_MONTH. They are hidden, not removed, because filling
  // by position would otherwise shift the figures to their right.
  rgrGrid->column(5).setVisible(false);
  rgrGrid->column(11).setVisible(false);
}

TfrmKFS111::TfrmKFS111(QWidget* parent) : TfrmClosedReport(kKfs111, parent) {
  rgrGrid->column(5).setVisible(false);
  rgrGrid->column(11).setVisible(false);
}

TfrmKFS050::TfrmKFS050(QWidget* parent) : TfrmClosedReport(kKfs050, parent) {
  // A period's from date and weekday carry other component names in the base; this screen names
  // them as on a one-date screen.
  medSaleDate->setObjectName(QStringLiteral("medSaleDate"));
  wlbYoil->setObjectName(QStringLiteral("wlbYoil"));
  wlbEngYoilTo = new QLabel;
  wlbEngYoilTo->setObjectName(QStringLiteral("wlbEngYoilTo"));
  wlbEngYoilTo->setMinimumWidth(90);
  AddSearchControl(wlbEngYoilTo);
  // The null first label leaves the local weekday alone; only the English one is set here.
  connect(medSaleDateTo, &TwMaskEdit::Change, this,
          [this] { RefreshWeekdayLabels(medSaleDateTo->Text(), nullptr, wlbEngYoilTo); });
  rgrGrid->column(5).setVisible(false);
  for (int i = 9; i < 15; ++i) rgrGrid->column(i).setVisible(false);  // the month, with its group header
  bbtExcel = NewButton(QStringLiteral("bbtExcel"), QStringLiteral("Excel"));
  AddButton(bbtExcel);
  BindClick(bbtExcel, &TfrmKFS050::bbtExcelClick);
}

void TfrmKFS050::FormCreate() {
  TfrmClosedReport::FormCreate();
  // Runs after the base so that the label fits the to date as the base leaves it, even if no
  // Change signal came.
  RefreshWeekdayLabels(medSaleDateTo->Text(), nullptr, wlbEngYoilTo);
}

// The base is not called, because kPeriodLines uses FROM_DATE and TO_DATE instead of the usual
// period names.
void TfrmKFS050::BindParameters(QVariantMap& parameters) const {
  parameters.insert(QStringLiteral("FROM_DATE"), medSaleDate->Text());
  parameters.insert(QStringLiteral("TO_DATE"), medSaleDateTo->Text());
}

void TfrmKFS050::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  if (sender == medSaleDate && IsEnter(key)) {
    // Enter in the from date searches at once. The key is set to 0 before the click, so it already
    // counts as used while the search runs; other keys and the to date go to the base.
    key = 0;
    bbtSearch->click();
    return;
  }
  TfrmClosedReport::edtKeyDown(sender, key, shift);
}

void TfrmKFS050::bbtExcelClick() {
  // isVisible is also false while the form itself is hidden, so a call from code then does
  // nothing.
  if (!bbtExcel->isEnabled() || !bbtExcel->isVisible()) return;
  bbtExcel->setFocus();
  ExportClosedGrid(rgrGrid, windowTitle(), QStringLiteral("KFS050"));
}

TfrmKFS013::TfrmKFS013(QWidget* parent) : TfrmClosedReport(kKfs013, parent) {
  // The weekday labels belong to the base, which keeps its pointers to them, so they are hidden
  // and not deleted.
  wlbYoil->hide();
  wlbYoilTo->hide();
  auto* label = new QLabel(QStringLiteral("영업장"));
  label->setObjectName(QStringLiteral("lblUpjangCode"));
  AddSearchControl(label);
  const CodeField upjang = AddCodeField(this, "edtUpjangCode", "sbtUpjangCode", "wlbUpjangName", 150);
  // The edit exists only from here on; BindParameters and StripValues read it and must not run
  // earlier.
  edtUpjangCode = upjang.edit;
  sbtUpjangCode = upjang.button;
  wlbUpjangName = upjang.label;
  BindEdit(edtUpjangCode);
  BindClick(sbtUpjangCode, &TfrmKFS013::sbtUpjangCodeClick);
}

void TfrmKFS013::sbtUpjangCodeClick() {
  QString code, name;
  // Code and name change together, and only on a choice; otherwise both stay and the focus returns
  // to the code.
  if (ShowUpjangHelp(code, name)) {
    edtUpjangCode->setText(code);
    wlbUpjangName->setText(name);
  } else {
    edtUpjangCode->setFocus();
  }
}

void TfrmKFS013::BindParameters(QVariantMap& parameters) const {
  // The base adds the two dates, which the statement needs as well. The code is trimmed because it
  // is compared for equality with UPJANG_CODE.
  TfrmClosedReport::BindParameters(parameters);
  parameters.insert(QStringLiteral("UPJANG_CODE"), edtUpjangCode->text().trimmed());
}

// The place code comes after the base's values, trimmed as in BindParameters so that strip and
// grid ask for the same place.
QStringList TfrmKFS013::StripValues() const { return TfrmClosedReport::StripValues() << edtUpjangCode->text().trimmed(); }

void TfrmKFS013::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  if (sender == medSaleDate && IsEnter(key)) {
    key = 0;
    bbtSearch->click();
    return;
  }
  TfrmClosedReport::edtKeyDown(sender, key, shift);
}
