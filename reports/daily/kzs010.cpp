#include "reports/daily/kzs010.h"

#include <QApplication>
#include <QGridLayout>
#include <QVBoxLayout>

#include "platform/db/readrules.h"
#include "platform/db/rollup.h"
#include "reports/closedreport.h"
#include "reports/daily/roombalance.h"
#include "shell/outletpayment.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;

namespace {

// Rows per code and name with the grand total "총계" (empty code) last; the per-code
// subtotals are left out. A code without a name keeps its row ("(미등록)"), so the total is
// the sum of the rows shown.
// A source without rows gives no rows.
const char* const kTotalled = R"(
SELECT CASE WHEN R.GROUPING_GRP_CODE = 1 THEN NULL ELSE R.GRP_CODE END AS GRP_CODE,
       CASE WHEN R.GROUPING_GRP_CODE = 1 THEN '총계' ELSE {NAME} END AS GRP_NAME, {CASTS}
  FROM (SELECT X.*, COUNT(*) OVER () AS ROLLUP_ROWS FROM ({ROLLUP}) X) R
 WHERE R.ROLLUP_ROWS > 1
   AND (R.GROUPING_GRP_CODE = 1 OR R.GROUPING_GRP_NAME = 0)
 ORDER BY R.ROLLUP_SEQ)";

QString Totalled(const QString& source, const QStringList& measures) {
  zelu::db::Rollup rollup{source, {QStringLiteral("GRP_CODE"), QStringLiteral("GRP_NAME")}, {}};
  QStringList casts;
  for (const QString& m : measures) {
    rollup.measures.push_back({zelu::db::RollupAggregate::Sum, m, {}});
    casts << QStringLiteral("CAST(COALESCE(R.%1, 0) AS BIGINT) AS %1").arg(m);
  }
  return QString::fromUtf8(kTotalled)
      .replace(QStringLiteral("{NAME}"), zelu::db::NameOrUnregistered(QStringLiteral("R.GRP_NAME")))
      .replace(QStringLiteral("{CASTS}"), casts.join(QStringLiteral(", ")))
      .replace(QStringLiteral("{ROLLUP}"), zelu::db::rollupSql(rollup));
}

// Room credit of every place on a date, also of a place without its name row.
QString RoomCredit(const char* date) {
  return Totalled(QStringLiteral("SELECT B.UPJANG_CODE AS GRP_CODE, J.UPJANG_NAME AS GRP_NAME, B.BALANCE "
                                 "FROM (%1) B LEFT JOIN JA010MS J ON J.UPJANG_CODE = B.UPJANG_CODE")
                      .arg(RoomBalanceSql(QString::fromLatin1(date))),
                  {QStringLiteral("BALANCE")});
}

// The day's sales of the closing, one row (empty cells on a day without closed rows).
const char* const kSales = R"(
SELECT SUM(NET_AMT) AS NET_AMT, SUM(TIP_AMT) AS SVC_AMT, SUM(VAT_AMT) AS VAT_AMT,
       SUM(COALESCE(EXCISE_AMT, 0) + COALESCE(EDU_AMT, 0) + COALESCE(VILLAGE_AMT, 0) + COALESCE(SPORTS_AMT, 0) +
           COALESCE(TOUR_AMT, 0) + COALESCE(ASSOC_AMT, 0) + COALESCE(ETC1_AMT, 0) + COALESCE(ETC2_AMT, 0)) AS ETC_AMT,
       SUM(SALE_AMT) AS TOTAL
  FROM KF060MS WHERE SALE_DATE = :SALE_DATE)";

// Advance receipts: the folios' advance deposits (RAISE_GUBUN "21"), refunds of kind 2
// (pay code "320") and reservation transfers in (pay code "002") at the point of sale. Here and
// below every line counts, also of a place or pay code without its name row.
const char* const kDeposits = R"(
SELECT X.UPJANG_CODE AS GRP_CODE, J.UPJANG_NAME AS GRP_NAME, X.DEPOSIT_AMT, X.REFUND2_AMT, X.RSV_TRANS_AMT
  FROM (SELECT UPJANG_CODE, COALESCE(PAY_AMT, 0) AS DEPOSIT_AMT, 0 AS REFUND2_AMT, 0 AS RSV_TRANS_AMT
          FROM DC030MS WHERE TASK_DATE = :SALE_DATE AND RAISE_GUBUN = '21' AND ITEM_STAT = 'N'
        UNION ALL
        SELECT I.UPJANG_CODE, 0, CASE WHEN I.PAY_CODE = '320' THEN COALESCE(I.SALE_AMT, 0) ELSE 0 END,
               CASE WHEN I.PAY_CODE = '002' THEN COALESCE(I.SALE_AMT, 0) ELSE 0 END
          FROM IA020MS I
         WHERE I.SALE_DATE = :SALE_DATE AND I.PAY_CODE IN ('320', '002')) X
  LEFT JOIN JA010MS J ON J.UPJANG_CODE = X.UPJANG_CODE)";

// Collections of the listed pay codes, named or not; the office's payments to the refund
// outlet are no takings, as in the daily closing.
const char* const kCollections = R"(
SELECT I.PAY_CODE AS GRP_CODE, Z.DETAIL_NAME AS GRP_NAME, COALESCE(I.SALE_AMT, 0) AS PAY_AMT
  FROM IA020MS I
  LEFT JOIN ZX010MS Z ON Z.HEAD = 'Z0016' AND Z.DETAIL = I.PAY_CODE
 WHERE I.SALE_DATE = :SALE_DATE AND I.PAY_CODE IN ('110', '310', '160', '120', '125') AND NOT {OUTLET_PAYMENT})";

// Advance-payment transfers (pay codes 410, 211, 400, 420, 430, 440) and reservation sales
// (pay code 001).
const char* const kTransfers = R"(
SELECT I.UPJANG_CODE AS GRP_CODE, J.UPJANG_NAME AS GRP_NAME,
       CASE WHEN I.PAY_CODE = '001' THEN 0 ELSE COALESCE(I.SALE_AMT, 0) END AS TRANS_AMT,
       CASE WHEN I.PAY_CODE = '001' THEN COALESCE(I.SALE_AMT, 0) ELSE 0 END AS RSV_SALE_AMT
  FROM IA020MS I
  LEFT JOIN JA010MS J ON J.UPJANG_CODE = I.UPJANG_CODE
 WHERE I.SALE_DATE = :SALE_DATE AND I.PAY_CODE IN ('410', '211', '400', '420', '430', '440', '001'))";

// Deferred payments (pay codes 150 and 170) per place and pay code, without a total.
const char* const kDeferred = R"(
SELECT I.UPJANG_CODE, {PLACE_NAME} AS UPJANG_NAME, {PAY_NAME} AS DETAIL_NAME, CAST(SUM(COALESCE(I.SALE_AMT, 0)) AS BIGINT) AS AMT
  FROM IA020MS I
  LEFT JOIN JA010MS J ON J.UPJANG_CODE = I.UPJANG_CODE
  LEFT JOIN ZX010MS Z ON Z.HEAD = 'Z0016' AND Z.DETAIL = I.PAY_CODE
 WHERE I.SALE_DATE = :SALE_DATE AND I.PAY_CODE IN ('150', '170')
 GROUP BY I.UPJANG_CODE, J.UPJANG_NAME, I.PAY_CODE, Z.DETAIL_NAME
 ORDER BY I.UPJANG_CODE, I.PAY_CODE)";

struct Column {
  const char* title;
  int width;
  bool amount;
};
struct Panel {
  const char* title;
  std::vector<Column> columns;
};
const Column kPlace{"영업장", 50, false};
const Column kPlaceName{"영업장명", 120, false};
const Panel kPanels[7] = {
    {"전일외상", {kPlace, kPlaceName, {"전일외상", 110, true}}},
    {"판매",
     {{"매출(NET_AMT)", 100, true}, {"서비스(SVC_AMT)", 105, true}, {"부가세(VAT_AMT)", 105, true},
      {"기타(ETC_AMT)", 95, true}, {"판매금액(TOTAL)", 95, true}}},
    {"선수입금", {kPlace, kPlaceName, {"선수금", 90, true}, {"Refund2", 80, true}, {"예약대체(입금)", 100, true}}},
    {"당일외상", {kPlace, kPlaceName, {"당일외상", 110, true}}},
    {"수납", {{"입금코드", 60, false}, {"입금코드명", 120, false}, {"입금액", 110, true}}},
    {"선수대체", {kPlace, kPlaceName, {"선수대체", 100, true}, {"예약(판매)", 100, true}}},
    {"후불", {kPlace, kPlaceName, {"입금코드명", 90, false}, {"금액", 100, true}}},
};
// Left column panels 1-3, right column panels 4-7.
constexpr int kLeftPanels = 3;

}  // namespace

QString Kzs010Sql(int panel) {
  static const QString sql[7] = {
      RoomCredit("YMD_ADD_DAYS(:SALE_DATE, -1)"),
      QString::fromUtf8(kSales),
      Totalled(QString::fromUtf8(kDeposits), {QStringLiteral("DEPOSIT_AMT"), QStringLiteral("REFUND2_AMT"), QStringLiteral("RSV_TRANS_AMT")}),
      RoomCredit(":SALE_DATE"),
      Totalled(QString::fromUtf8(kCollections).replace(QStringLiteral("{OUTLET_PAYMENT}"), QLatin1String(kOutletPaymentLine)),
               {QStringLiteral("PAY_AMT")}),
      Totalled(QString::fromUtf8(kTransfers), {QStringLiteral("TRANS_AMT"), QStringLiteral("RSV_SALE_AMT")}),
      QString::fromUtf8(kDeferred)
          .replace(QStringLiteral("{PLACE_NAME}"), zelu::db::NameOrUnregistered(QStringLiteral("J.UPJANG_NAME")))
          .replace(QStringLiteral("{PAY_NAME}"), zelu::db::NameOrUnregistered(QStringLiteral("Z.DETAIL_NAME"))),
  };
  return sql[panel - 1];
}

TfrmKZS010::TfrmKZS010(QWidget* parent) : TfrmZZS010(parent) {
  setObjectName(QStringLiteral("frmKZS010"));
  setWindowTitle(QStringLiteral("영업일보"));
  auto* label = new QLabel(QStringLiteral("영업일자"));
  label->setObjectName(QStringLiteral("lblSaleDate"));
  AddSearchControl(label);
  medSaleDate = new TwMaskEdit;
  medSaleDate->setObjectName(QStringLiteral("medSaleDate"));
  medSaleDate->setEditMask(QStringLiteral("9999-99-99;0; "));
  medSaleDate->setMaxLength(10);
  medSaleDate->setFixedWidth(86);
  AddSearchControl(medSaleDate);
  BindEdit(medSaleDate);
  wlbYoil = new QLabel;
  wlbYoil->setObjectName(QStringLiteral("wlbYoil"));
  wlbYoil->setMinimumWidth(60);
  AddSearchControl(wlbYoil);
  connect(medSaleDate, &TwMaskEdit::Change, this, [this] { medSaleDateChange(); });
  bbtPrint->hide();
  bbtPreview->hide();

  auto* layout = new QGridLayout(panMain);
  layout->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 7; ++i) {
    const Panel& p = kPanels[i];
    auto* panel = new QWidget(panMain);
    panel->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(2, 2, 2, 2);
    box->setSpacing(2);
    auto* title = new QLabel(QString::fromUtf8(p.title), panel);
    title->setObjectName(QStringLiteral("lblTitle%1").arg(i + 1));
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    box->addWidget(title);
    auto* grid = new zelu::grid::Grid(panel);
    grid->setObjectName(QStringLiteral("RealGrid%1").arg(i + 1));
    grid->setEditable(false);
    int c = 0;
    for (const Column& col : p.columns) {
      auto& column = grid->addColumn(QStringLiteral("F%1").arg(c++), QString::fromUtf8(col.title), col.width);
      if (col.amount)
        column.setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0")).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    box->addWidget(grid);
    RealGrid[static_cast<size_t>(i)] = grid;
    // The sales panel is one row high; the others share the column's height.
    const bool left = i < kLeftPanels;
    layout->addWidget(panel, left ? i : i - kLeftPanels, left ? 0 : 1, 1, 1);
    if (i == 1) panel->setMaximumHeight(90);
  }
  layout->setColumnStretch(0, 1);
  layout->setColumnStretch(1, 1);
}

void TfrmKZS010::FormCreate() {
  TfrmZZS010::FormCreate();
  medSaleDate->setText(GetTodayText());
  RefreshWeekdayLabels(medSaleDate->Text(), wlbYoil);
}

void TfrmKZS010::medSaleDateChange() { RefreshWeekdayLabels(medSaleDate->Text(), wlbYoil); }

void TfrmKZS010::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS010::edtKeyDown(sender, key, shift);
  if (sender == medSaleDate && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    key = 0;
    bbtSearch->click();
  }
}

void TfrmKZS010::bbtSearchClick() {
  TfrmZZS010::bbtSearchClick();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  struct RestoreCursor {
    ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
  } restore;
  // Every grid is emptied first, so a failing query leaves no grid with an earlier date's rows.
  for (zelu::grid::Grid* grid : RealGrid) grid->clearRows();
  // The date goes as typed; the database's date conversion refuses an impossible one.
  for (int panel = 1; panel <= 7; ++panel) {
    qryQuery.close();
    qryQuery.prepare(Kzs010Sql(panel));
    qryQuery.bind(QStringLiteral("SALE_DATE"), medSaleDate->Text());
    qryQuery.execOrThrow();
    FillGridByPosition(*RealGrid[static_cast<size_t>(panel - 1)], qryQuery);
    qryQuery.close();
  }
}
