/*
 * Builds the daily collection report: one statement that sets a day's sales beside its collections
 * per reporting line, and a small table of lodging balances for the printed page. Kfs012Sql
 * assembles the statement from column lists and kKfs012 describes the screen, which
 * TfrmClosedReport then runs. When the print form has been opened, PrintFormOpened reads the
 * balances for the date of the last search through LodgingBalances and adds them to the page
 * header. The balances therefore appear on paper only, not in the grid.
 */
#include "reports/daily/kfs012.h"

#include "platform/db/rollup.h"
#include "reports/daily/roombalance.h"
#include "shell/zzd000.h"

using zelu::db::Rollup;
using zelu::db::RollupMeasure;

namespace {

// Kfs012Sql makes both union branches, the sums and the output columns from this list, so its
// order has to match columns 5 to 15 of kKfs012. TOTAL_AMT is read from the table like the others;
// it is not added up here.
const char* const kKfs012Collections[] = {"DEPOSIT_AMT", "CASH_AMT",    "CARD_AMT",   "DEFERED_AMT",
                                    "TRANSPER_DEPOSIT", "REFUND1_AMT", "REFUND2_AMT", "TICKET_AMT",
                                    "ETC_AMT",     "TRANSPER_UPJANG", "TOTAL_AMT"};

// The lines closed on the date with their sales (none: zeros) and their collections (none:
// zeros): a line with collections but no sales row is a row too, so the collection total is
// every collection of the day. The roll-up adds each line's rows.
const char* const kLines = R"(
SELECT GUBUN1, GUBUN2, GUBUN3, COALESCE(GUESTS, 0) AS GUESTS, COALESCE(SALE_AMT, 0) AS SALE_AMT, {NONE}
  FROM KF060MS WHERE SALE_DATE = :SALE_DATE
UNION ALL
SELECT GUBUN1, GUBUN2, GUBUN3, 0, 0, {COLLECTED}
  FROM KF070MS WHERE SALE_DATE = :SALE_DATE)";

// Names on the first row of their division and department, "Sub Total" and "Total" in the
// line column, in the roll-up's order; an empty day has no rows.
const char* const kKfs012Outer = R"(
SELECT CASE WHEN R.GROUPING_GUBUN1 = 0 AND ROW_NUMBER() OVER (PARTITION BY R.GROUPING_GUBUN1, R.GUBUN1 ORDER BY R.ROLLUP_SEQ) = 1
            THEN (SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'J0011' AND DETAIL = R.GUBUN1) END AS GUBUN_NAME1,
       CASE WHEN R.GROUPING_GUBUN2 = 0
             AND ROW_NUMBER() OVER (PARTITION BY R.GROUPING_GUBUN2, R.GUBUN1, R.GUBUN2 ORDER BY R.ROLLUP_SEQ) = 1
            THEN (SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'J0012' AND DETAIL = R.GUBUN2) END AS GUBUN_NAME2,
       CASE WHEN R.GROUPING_GUBUN1 = 1 THEN 'Total' WHEN R.GROUPING_GUBUN3 = 1 THEN 'Sub Total'
            ELSE (SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'J0013' AND DETAIL = R.GUBUN3) END AS GUBUN_NAME3,
       {COLUMNS}
  FROM (SELECT GUBUN1, GUBUN2, GUBUN3, GROUPING_GUBUN1, GROUPING_GUBUN2, GROUPING_GUBUN3, ROLLUP_SEQ, {CASTS},
               COUNT(*) OVER () AS ROLLUP_ROWS
          FROM ({ROLLUP}) X) R
 WHERE R.ROLLUP_ROWS > 1
 ORDER BY R.ROLLUP_SEQ)";

// The three lodging places with their balances the day before and on the date.
const char* const kBalances = R"(
SELECT P.UPJANG_CODE, (SELECT UPJANG_NAME FROM JA010MS WHERE UPJANG_CODE = P.UPJANG_CODE) AS UPJANG_NAME,
       CAST(COALESCE(B.BALANCE, 0) AS BIGINT) AS BEGINNING, COALESCE(B.STAYS, 0) AS BEGINNING_STAYS,
       CAST(COALESCE(E.BALANCE, 0) AS BIGINT) AS ENDING, COALESCE(E.STAYS, 0) AS ENDING_STAYS
  FROM (SELECT '1002' AS UPJANG_CODE, 1 AS LINE_NO UNION ALL SELECT '1003', 2 UNION ALL SELECT '1001', 3) P
  LEFT JOIN ({BEGINNING}) B ON B.UPJANG_CODE = P.UPJANG_CODE
  LEFT JOIN ({ENDING}) E ON E.UPJANG_CODE = P.UPJANG_CODE
 ORDER BY P.LINE_NO)";

using K = ClosedColumnKind;
const char* const kKfs012Section = "구  분";
const char* const kKfs012Sales = "매  출";
const char* const kCollected = "수  납";

// Leaving the date input at its default, one date, makes SALE_DATE the search parameter that
// PrintFormOpened reads later. The shade texts have to equal those kKfs012Outer writes into
// GUBUN_NAME3, column 2. The empty strip means no viewer; the named print form turns on the print
// pair.
const ClosedReport kKfs012 = {
    .programId = "KFS012",
    .caption = "수납일보",
    .sql = &Kfs012Sql,
    .columns = {{"GUBUN_NAME1", "대분류", 80, K::Text, kKfs012Section},
                {"GUBUN_NAME2", "중분류", 80, K::Text, kKfs012Section},
                {"GUBUN_NAME3", "소분류", 90, K::Text, kKfs012Section},
                {"GUESTS", "이용객수", 60, K::Amount, kKfs012Sales},
                {"SALE_AMT", "매출", 80, K::Amount, kKfs012Sales},
                {"DEPOSIT_AMT", "선수금", 75, K::Amount, kCollected},
                {"CASH_AMT", "현금", 75, K::Amount, kCollected},
                {"CARD_AMT", "신용카드", 75, K::Amount, kCollected},
                {"DEFERED_AMT", "외상", 75, K::Amount, kCollected},
                {"TRANSPER_DEPOSIT", "선수금대체", 75, K::Amount, kCollected},
                {"REFUND1_AMT", "Refund1", 70, K::Amount, kCollected},
                {"REFUND2_AMT", "Refund2", 70, K::Amount, kCollected},
                {"TICKET_AMT", "상품권", 70, K::Amount, kCollected},
                {"ETC_AMT", "기타", 70, K::Amount, kCollected},
                {"TRANSPER_UPJANG", "업장대체", 75, K::Amount, kCollected},
                {"TOTAL_AMT", "계", 80, K::Amount, kCollected}},
    .shade = {2, "Sub Total", "Total"},
    .strip = {},
    .print = {"frmKFP012", "수납일보", "영업일자   : ", 13, false},
};

}  // namespace

QString Kfs012Sql() {
  static const QString sql = [] {
    // The source stays empty for now; it is set once the loops have collected the column texts
    // that go into it.
    Rollup rollup{{}, {QStringLiteral("GUBUN1"), QStringLiteral("GUBUN2"), QStringLiteral("GUBUN3")}, {}};
    QStringList collected, none, casts, columns;
    // The two sales measures go first because the select list follows the order of these loops and
    // the grid is filled by position.
    for (const char* m : {"GUESTS", "SALE_AMT"}) {
      rollup.measures.push_back(RollupMeasure{zelu::db::RollupAggregate::Sum, QString::fromLatin1(m), {}});
      casts << QStringLiteral("CAST(COALESCE(%1, 0) AS BIGINT) AS %1").arg(QString::fromLatin1(m));
      columns << QStringLiteral("R.") + QString::fromLatin1(m);
    }
    // CASH_AMT, for example, becomes "0 AS CASH_AMT" in the sales branch, which gives the union
    // its column names, and "COALESCE(CASH_AMT, 0)" in the collection branch. A line with sales of
    // 500 and 300 in cash gives the rows 500 / 0 and 0 / 300, which the roll-up adds to 500 / 300.
    for (const char* c : kKfs012Collections) {
      const QString name = QString::fromLatin1(c);
      collected << QStringLiteral("COALESCE(%1, 0)").arg(name);
      none << QStringLiteral("0 AS %1").arg(name);
      rollup.measures.push_back(RollupMeasure{zelu::db::RollupAggregate::Sum, name, {}});
      casts << QStringLiteral("CAST(COALESCE(%1, 0) AS BIGINT) AS %1").arg(name);
      columns << QStringLiteral("R.") + name;
    }
    rollup.source = QString::fromUtf8(kLines)
                        .replace(QStringLiteral("{NONE}"), none.join(QStringLiteral(", ")))
                        .replace(QStringLiteral("{COLLECTED}"), collected.join(QStringLiteral(", ")));
    return QString::fromUtf8(kKfs012Outer)
        .replace(QStringLiteral("{COLUMNS}"), columns.join(QStringLiteral(", ")))
        .replace(QStringLiteral("{CASTS}"), casts.join(QStringLiteral(", ")))
        .replace(QStringLiteral("{ROLLUP}"), zelu::db::rollupSql(rollup));
  }();
  return sql;
}

// Returns up to three lines in the order 1002, 1003, 1001. The same balance statement is put in
// twice, for the day before taskDate and for taskDate itself. The query belongs to the caller:
// whatever it had open is closed first, and it is closed again after reading.
std::vector<LodgingBalance> LodgingBalances(zelu::db::SqlQuery& query, const QString& taskDate) {
  static const QString sql = QString::fromUtf8(kBalances)
                                 .replace(QStringLiteral("{BEGINNING}"), RoomBalanceSql(QStringLiteral("YMD_ADD_DAYS(:ATASK_DATE, -1)")))
                                 .replace(QStringLiteral("{ENDING}"), RoomBalanceSql(QStringLiteral(":ATASK_DATE")));
  query.close();
  query.prepare(sql);
  query.bind(QStringLiteral("ATASK_DATE"), taskDate);
  query.execOrThrow();
  std::vector<LodgingBalance> lines;
  while (query.next()) {
    // Results 3 and 5 are the numbers of stays; they only decide whether the place is listed.
    const LodgingBalance line{query.str(0), query.str(1), query.value(2).toLongLong(), query.value(4).toLongLong()};
    const bool bothDays = query.value(3).toLongLong() > 0 && query.value(5).toLongLong() > 0;
    // Place 1002 needs stays on both days, whatever its balances: 3 stays before and none on the
    // date leave it out. The other two need a balance above zero on either day, so 500 before and
    // 0 on the date is listed, while 0 and 0 is not.
    const bool listed = line.upjangCode == QLatin1String("1002") ? bothDays : line.beginning > 0 || line.ending > 0;
    if (listed) lines.push_back(line);
  }
  query.close();
  return lines;
}

TfrmKFS012::TfrmKFS012(QWidget* parent) : TfrmClosedReport(kKfs012, parent) {}

void TfrmKFS012::PrintFormOpened(TClosedReportPrint& form) {
  // The balance lines under their captions, right of the title area on the first page.
  zelu::db::SqlQuery query(frmZZD000->dbsDB);
  // The date comes from the last search and not from the date edit, which may have been changed
  // since, so the balances fit the printed rows.
  const std::vector<LodgingBalance> lines = LodgingBalances(query, Parameters().value(QStringLiteral("SALE_DATE")).toString());
  zelu::report::Band& head = *form.qrbHeader;
  // The old height is kept as the top of the new block before the band grows. Four rows of 16 and
  // a margin of 4 add 68, enough for the captions and three places: with a height of 100 the
  // captions stand at 100, the lines at 116, 132 and 148, and the band ends at 168. The room is
  // taken even when fewer places are listed.
  const double row = 16, top = head.height;
  head.height += row * 4 + 4;
  // Four edges for three columns; each width is the distance to the next edge, 160, 120 and 120.
  const double x[] = {0, 160, 280, 400};
  const char* const captions[] = {"업장명", "BEGINNING", "ENDING"};
  for (int i = 0; i < 3; ++i)
    head.addLabel(QStringLiteral("qrlBalanceCaption%1").arg(i), {x[i], top, x[i + 1] - x[i], row}, QString::fromUtf8(captions[i]))
        .setFont(QString(), 8, true)
        .setAlignment(i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
  // A fixed locale gives the same thousands separators on every machine: 1234567 prints as
  // "1,234,567".
  const QLocale locale(QLocale::English);
  double y = top + row;
  for (const LodgingBalance& line : lines) {
    // The place code ends each label's name and keeps the names distinct, as a place comes up once
    // at most.
    const QString code = line.upjangCode;
    head.addLabel(QStringLiteral("qrlUPJANG_NAME_") + code, {x[0], y, x[1] - x[0], row}, line.upjangName).setFont(QString(), 8);
    head.addLabel(QStringLiteral("qrlBEGINNING_") + code, {x[1], y, x[2] - x[1], row}, locale.toString(line.beginning))
        .setFont(QString(), 8)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    head.addLabel(QStringLiteral("qrlENDING_") + code, {x[2], y, x[3] - x[2], row}, locale.toString(line.ending))
        .setFont(QString(), 8)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    y += row;
  }
}
