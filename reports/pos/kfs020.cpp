#include "reports/pos/kfs020.h"

#include <QHBoxLayout>
#include <memory>

#include "platform/db/readrules.h"
#include "reports/closedreport.h"
#include "shell/createform.h"
#include "shell/outletpayment.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzp020.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;
using zelu::grid::GroupLayout;

namespace {

const char* const kAdditionalCodes =
    "'110', '115', '120', '130', '140', '150', '160', '170', '000', '001', '002', '210', '401', '410', '310', '320', "
    "'211', '400', '420', '430', '440', '330', '331'";
const char* const kParts[] = {"SALE_AMT",   "NET_AMT", "TIP_AMT", "VAT_AMT",  "SPORTS_AMT",
                              "VILLAGE_AMT", "EXCISE_AMT", "EDU_AMT", "TOUR_AMT", "ASSOC_AMT"};

// The money columns: field suffix and the pay codes it adds up.
struct Money {
  const char* column;
  const char* codes;
};
const Money kMoney[] = {{"401", "'401'"}, {"110", "'110'"}, {"115", "'115'"}, {"120", "'120'"}, {"130", "'130'"},
                        {"140", "'140'"}, {"150", "'150'"}, {"160", "'160'"}, {"170", "'170'"}, {"000", "'000'"},
                        {"210", "'210'"}, {"410", "'410', '211', '400', '420', '430'"}, {"001", "'001'"},
                        {"002", "'002'"}, {"310", "'310'"}, {"320", "'320'"}, {"440", "'440', '331', '330'"}};

// Additional amounts of the day: the hand-entered rows of the listed pay codes and the
// adjustments as code 115, sequence 5 (one total per place, or each row in the earlier
// statement), every row counted: two equal amounts are two amounts. Summed per place beside
// the lines, never paired with them, so every line and every amount counts once.
const char* const kAdditional = R"(
SELECT A.UPJANG_CODE, {PART_SUMS}, {CODE_SUMS},
       SUM(CASE WHEN A.UPJANG_CODE = '6001' AND A.PAY_CODE IN ('150', '401') THEN 0 ELSE COALESCE(A.SALE_AMT, 0) END) AS MONEY
  FROM (SELECT UPJANG_CODE, PAY_CODE, SEQ_NO, {PARTS} FROM KE030MS
         WHERE SALE_DATE = :SALE_DATE AND PAY_CODE IN ({ADDITIONAL_CODES})
        UNION ALL
        {ADJUSTMENTS}) A
 GROUP BY A.UPJANG_CODE)";
const char* const kAdjustmentTotals = R"(SELECT UPJANG_CODE, '115', 5, {PART_TOTALS} FROM KE040MS
         WHERE SALE_DATE = :SALE_DATE GROUP BY UPJANG_CODE)";
const char* const kAdjustmentRows = R"(SELECT UPJANG_CODE, '115', 5, {PARTS} FROM KE040MS WHERE SALE_DATE = :SALE_DATE)";

// Sales lines of the day per place with their menu kinds, each line with the menu row valid on
// the day (a menu keeps last year's row beside this year's). The lines are summed per menu
// first, so the menu join and the kind split run over a few rows a place, not every line.
const char* const kSales = R"(
SELECT G.UPJANG_CODE, {KIND_SUMS}, SUM(G.SALE_ROOMS) AS SALE_ROOMS,
       SUM(CASE WHEN M.MENU_GUBUN_CODE NOT IN ('22', '32', '33', '53', '88', '99') THEN G.SALE_QTY ELSE 0 END) AS KIND_QTY,
       SUM(CASE WHEN M.MENU_GUBUN_CODE IN ('11', '21', '51', '71') THEN G.NET_AMT ELSE 0 END) AS GUB_1,
       SUM(CASE WHEN M.MENU_GUBUN_CODE IN ('22', '23', '42', '52') THEN G.NET_AMT ELSE 0 END) AS GUB_2,
       SUM(CASE WHEN M.MENU_GUBUN_CODE = '31' THEN G.NET_AMT ELSE 0 END) AS GUB_3,
       SUM(CASE WHEN M.MENU_GUBUN_CODE = '33' THEN G.NET_AMT ELSE 0 END) AS GUB_4,
       SUM(CASE WHEN M.MENU_GUBUN_CODE = '88' THEN G.NET_AMT ELSE 0 END) AS GUB_5,
       SUM(CASE WHEN M.MENU_GUBUN_CODE IN ('11', '21', '51', '71', '22', '23', '42', '52', '31', '33', '88') THEN 0
                ELSE G.NET_AMT END) AS GUB_GITA
  FROM (SELECT L.UPJANG_CODE, L.MENU_CODE, L.MENU_ITEM1, L.MENU_ITEM2, L.MENU_ITEM3, L.MENU_ITEM4, L.MENU_ITEM5,
               {LINE_SUMS}, SUM(COALESCE(L.KOREAN_QTY, 0) + COALESCE(L.FOREIGN_QTY, 0)) AS SALE_ROOMS,
               SUM(L.SALE_QTY) AS SALE_QTY
          FROM IA010MS L
         WHERE L.SALE_DATE = :SALE_DATE {TERMINAL}
         GROUP BY L.UPJANG_CODE, L.MENU_CODE, L.MENU_ITEM1, L.MENU_ITEM2, L.MENU_ITEM3, L.MENU_ITEM4, L.MENU_ITEM5) G
  LEFT JOIN JB010MS M ON {MENU_ROW}
 GROUP BY G.UPJANG_CODE)";

// Payment lines of the day per place by pay code: summed per code first, then spread over
// the columns. The office's payments to the deposit-refund outlet are no money taken.
const char* const kPayments = R"(
SELECT UPJANG_CODE, {CODE_SUMS},
       SUM(CASE WHEN UPJANG_CODE = '6001' AND PAY_CODE IN ('150', '401') THEN 0 ELSE COALESCE(SALE_AMT, 0) END) AS MONEY
  FROM (SELECT UPJANG_CODE, PAY_CODE, SUM(SALE_AMT) AS SALE_AMT FROM IA020MS
         WHERE SALE_DATE = :SALE_DATE AND PAY_CODE IN ({ADDITIONAL_CODES}{EXTRA_CODES}) {TERMINAL}
           AND NOT {OUTLET_PAYMENT}
         GROUP BY UPJANG_CODE, PAY_CODE) D
 GROUP BY UPJANG_CODE)";

// The listed places with their sales, money and additional amounts. Before adjustments a
// place's additional amounts count only beside its own lines of that part.
const char* const kPlaces = R"(
SELECT P.UPJANG_CODE, P.UPJANG_NAME, P.SAUP_CODE3, {PLACE_PARTS},
       -(COALESCE(MO.AMT_401, 0) + COALESCE(AM.AMT_401, 0)) AS IPGUM_AMT_401,
       COALESCE(MO.MONEY, 0) + COALESCE(AM.MONEY, 0) AS IPGUM_AMT,
       {PLACE_MONEY},
       CASE WHEN P.UPJANG_CODE IN ('1001', '1002', '1003') THEN COALESCE(S.SALE_ROOMS, 0) ELSE {OTHER_QTY} END AS SALE_QTY,
       COALESCE(S.GUB_1, 0) AS GUB_1, COALESCE(S.GUB_2, 0) AS GUB_2, COALESCE(S.GUB_3, 0) AS GUB_3,
       COALESCE(S.GUB_4, 0) AS GUB_4, COALESCE(S.GUB_5, 0) AS GUB_5, COALESCE(S.GUB_GITA, 0) AS GUB_GITA
  FROM JA010MS P
  LEFT JOIN ({SALES}) S ON S.UPJANG_CODE = P.UPJANG_CODE
  LEFT JOIN ({PAYMENTS}) MO ON MO.UPJANG_CODE = P.UPJANG_CODE
  LEFT JOIN AD AS_ ON AS_.UPJANG_CODE = P.UPJANG_CODE {SALES_PRESENT}
  LEFT JOIN AD AM ON AM.UPJANG_CODE = P.UPJANG_CODE {MONEY_PRESENT}
  {GUESTS}
 WHERE P.DIRECT_MANAGE_YN IN ('Y', 'N'))";

// The additional amounts are read once for both the sales and the money side. A place is
// listed when any of its figures is not zero (a day of refunds only too), so the footers and
// the printed total are the sums of the places listed.
const char* const kStatement = R"(
WITH AD AS ({ADDITIONAL})
SELECT T.UPJANG_CODE, T.UPJANG_NAME, T.SALE_AMT - T.IPGUM_AMT AS CHA_AMT, {PARTS}, 0 AS NULL_A,
       T.IPGUM_AMT_401, T.IPGUM_AMT, T.IPGUM_AMT_110, T.IPGUM_AMT_115, T.IPGUM_AMT_120, T.IPGUM_AMT_130,
       T.IPGUM_AMT_140, T.IPGUM_AMT_150, T.IPGUM_AMT_160, T.IPGUM_AMT_170, T.IPGUM_AMT_000, T.IPGUM_AMT_210,
       T.IPGUM_AMT_410, T.SALE_QTY, T.GUB_1, T.GUB_2, T.GUB_3, T.GUB_4, T.GUB_5, T.GUB_GITA,
       T.IPGUM_AMT_001, T.IPGUM_AMT_002, T.IPGUM_AMT_310, T.IPGUM_AMT_320, T.IPGUM_AMT_440, T.SAUP_CODE3
  FROM ({PLACES}) T
 WHERE {ANY_FIGURE}
 ORDER BY T.UPJANG_CODE)";

QString Join(const QStringList& list) { return list.join(QStringLiteral(", ")); }

QString Build(Kfs020Variant variant) {
  const bool earlier = variant == Kfs020Variant::Earlier;
  const bool before = variant == Kfs020Variant::BeforeAdjustment;
  QStringList parts, partSums, partTotals, lineSums, kindSums, placeParts, outerParts, codeSums, placeMoney;
  QStringList figures{QStringLiteral("T.IPGUM_AMT_401"), QStringLiteral("T.IPGUM_AMT"), QStringLiteral("T.SALE_QTY"),
                      QStringLiteral("T.GUB_1"),         QStringLiteral("T.GUB_2"),    QStringLiteral("T.GUB_3"),
                      QStringLiteral("T.GUB_4"),         QStringLiteral("T.GUB_5"),    QStringLiteral("T.GUB_GITA")};
  for (const char* p : kParts) {
    const QString f = QString::fromLatin1(p);
    parts << f;
    partSums << QStringLiteral("SUM(COALESCE(A.%1, 0)) AS %1").arg(f);
    partTotals << QStringLiteral("CAST(SUM(COALESCE(%1, 0)) AS BIGINT)").arg(f);
    lineSums << QStringLiteral("SUM(L.%1) AS %1").arg(f);
    kindSums << QStringLiteral("SUM(G.%1) AS %1").arg(f);
    placeParts << QStringLiteral("COALESCE(S.%1, 0) + COALESCE(AS_.%1, 0) AS %1").arg(f);
    outerParts << QStringLiteral("T.") + f;
    figures << QStringLiteral("T.") + f;
  }
  for (const Money& m : kMoney) {
    const QString col = QString::fromLatin1(m.column);
    codeSums << QStringLiteral("SUM(CASE WHEN PAY_CODE IN (%1) THEN COALESCE(SALE_AMT, 0) ELSE 0 END) AS AMT_%2")
                    .arg(QLatin1String(m.codes), col);
    if (col == QLatin1String("401")) continue;
    figures << QStringLiteral("T.IPGUM_AMT_") + col;
    QString sum = QStringLiteral("COALESCE(MO.AMT_%1, 0) + COALESCE(AM.AMT_%1, 0)").arg(col);
    // Business place 6001's group-deferred payments are not its money.
    if (col == QLatin1String("150")) sum = QStringLiteral("CASE WHEN P.UPJANG_CODE = '6001' THEN 0 ELSE %1 END").arg(sum);
    placeMoney << sum + QStringLiteral(" AS IPGUM_AMT_") + col;
  }
  const QString terminal = before ? QStringLiteral("AND POS_NO <> '83'") : QString();
  const QString additional =
      QString::fromUtf8(kAdditional)
          .replace(QStringLiteral("{ADJUSTMENTS}"), QString::fromUtf8(earlier ? kAdjustmentRows : kAdjustmentTotals))
          .replace(QStringLiteral("{PART_SUMS}"), Join(partSums))
          .replace(QStringLiteral("{PART_TOTALS}"), Join(partTotals))
          .replace(QStringLiteral("{PARTS}"), Join(parts))
          .replace(QStringLiteral("{CODE_SUMS}"), Join(codeSums).replace(QStringLiteral("PAY_CODE"), QStringLiteral("A.PAY_CODE"))
                                                      .replace(QStringLiteral("COALESCE(SALE_AMT"), QStringLiteral("COALESCE(A.SALE_AMT")))
          .replace(QStringLiteral("{ADDITIONAL_CODES}"), QString::fromLatin1(kAdditionalCodes));
  const QString sales = QString::fromUtf8(kSales)
                            .replace(QStringLiteral("{LINE_SUMS}"), Join(lineSums))
                            .replace(QStringLiteral("{KIND_SUMS}"), Join(kindSums))
                            .replace(QStringLiteral("{MENU_ROW}"), zelu::db::MenuRowOn(QStringLiteral("M"), QStringLiteral("G"),
                                                                                       QStringLiteral(":SALE_DATE")))
                            .replace(QStringLiteral("{TERMINAL}"), before ? QStringLiteral("AND L.POS_NO <> '83'") : QString());
  const QString payments = QString::fromUtf8(kPayments)
                               .replace(QStringLiteral("{CODE_SUMS}"), Join(codeSums))
                               .replace(QStringLiteral("{ADDITIONAL_CODES}"), QString::fromLatin1(kAdditionalCodes))
                               .replace(QStringLiteral("{EXTRA_CODES}"), earlier ? QString() : QStringLiteral(", '402', '403'"))
                               .replace(QStringLiteral("{TERMINAL}"), terminal)
                               .replace(QStringLiteral("{OUTLET_PAYMENT}"), QLatin1String(kOutletPaymentLine));
  const QString places =
      QString::fromUtf8(kPlaces)
          .replace(QStringLiteral("{PLACE_PARTS}"), Join(placeParts))
          .replace(QStringLiteral("{PLACE_MONEY}"), Join(placeMoney))
          .replace(QStringLiteral("{OTHER_QTY}"), earlier ? QStringLiteral("COALESCE(G.D_GUESTS, 0)") : QStringLiteral("COALESCE(S.KIND_QTY, 0)"))
          .replace(QStringLiteral("{GUESTS}"),
                   earlier ? QStringLiteral("LEFT JOIN (SELECT UPJANG_CODE, MAX(D_GUESTS) AS D_GUESTS FROM SA090MS "
                                            "WHERE SALE_DATE = :SALE_DATE GROUP BY UPJANG_CODE) G ON G.UPJANG_CODE = P.UPJANG_CODE")
                           : QString())
          .replace(QStringLiteral("{SALES_PRESENT}"), before ? QStringLiteral("AND S.UPJANG_CODE IS NOT NULL") : QString())
          .replace(QStringLiteral("{MONEY_PRESENT}"), before ? QStringLiteral("AND MO.UPJANG_CODE IS NOT NULL") : QString())
          .replace(QStringLiteral("{SALES}"), sales)
          .replace(QStringLiteral("{PAYMENTS}"), payments);
  return QString::fromUtf8(kStatement)
      .replace(QStringLiteral("{ADDITIONAL}"), additional)
      .replace(QStringLiteral("{PARTS}"), Join(outerParts))
      .replace(QStringLiteral("{ANY_FIGURE}"), figures.join(QStringLiteral(" <> 0 OR ")) + QStringLiteral(" <> 0"))
      .replace(QStringLiteral("{PLACES}"), places);
}

// The grid: code and name, then the measures on three lines (sales, money, quantity and
// kinds); stack k holds the k-th column of each line.
struct Column {
  const char* field;
  const char* title;
  const char* printTitle = nullptr;  // where paper differs
};
const Column kLine1[] = {{"CHA_AMT", "차이금액"},  {"SALE_AMT", "판매금액"},   {"NET_AMT", "순매출액"},  {"TIP_AMT", "봉사료"},
                         {"VAT_AMT", "부가세"},    {"SPORTS_AMT", "체육기금"}, {"VILLAGE_AMT", "농특세"}, {"EXCISE_AMT", "특소세"},
                         {"EDU_AMT", "교육세"},    {"TOUR_AMT", "관광기금"},   {"ASSOC_AMT", "협회비"},   {"NULL_A", ""}};
const Column kLine2[] = {{"IPGUM_AMT_401", "선수금"}, {"IPGUM_AMT", "입금금액"},    {"IPGUM_AMT_110", "현금"},
                         {"IPGUM_AMT_115", "조정"},   {"IPGUM_AMT_120", "신용카드"}, {"IPGUM_AMT_130", "객실후불"},
                         {"IPGUM_AMT_140", "락카후불"}, {"IPGUM_AMT_150", "단체후불"}, {"IPGUM_AMT_160", "상품권"},
                         {"IPGUM_AMT_170", "외상"},   {"IPGUM_AMT_000", "업장대체", "멀티업장대체"}, {"IPGUM_AMT_210", "예약금"},
                         {"IPGUM_AMT_410", "선수금대체(객실)"}};
const Column kLine3[] = {{"SALE_QTY", "판매수량"},      {"GUB_1", "이용료"},          {"GUB_2", "대여료"},
                         {"GUB_3", "식료"},             {"GUB_4", "음료"},            {"GUB_5", "상품"},
                         {"GUB_GITA", "기타"},          {"IPGUM_AMT_001", "예약(판매)"}, {"IPGUM_AMT_002", "예약대체(입금)"},
                         {"IPGUM_AMT_310", "Refund1"},  {"IPGUM_AMT_320", "Package"},  {"IPGUM_AMT_440", "선수금대체(예약)"}};
constexpr int kStacks = 13;

// Column index of the grid (statement order) of line l, slot k; -1 where the line is short.
int IndexOf(int line, int k) {
  const int first[] = {2, 14, 27};
  const int size[] = {12, 13, 12};
  return k < size[line] ? first[line] + k : -1;
}
const Column* ColumnOf(int line, int k) {
  const Column* lines[] = {kLine1, kLine2, kLine3};
  return IndexOf(line, k) < 0 ? nullptr : &lines[line][k];
}

// The print form: the measures on the grid's three lines, one stack a slot (empty boxes
// where a line is short), and the total line "합  계" repeating the screen's footers.
const std::vector<ClosedReportColumn> kPrintColumns = [] {
  std::vector<ClosedReportColumn> columns = {{"UPJANG_CODE", "영업장코드", 45, ClosedColumnKind::Text},
                                             {"UPJANG_NAME", "영업장명", 75, ClosedColumnKind::Text}};
  for (int l = 0; l < 3; ++l)
    for (int k = 0; k < kStacks; ++k) {
      const Column* c = ColumnOf(l, k);
      const bool spacer = !c || qstrcmp(c->field, "NULL_A") == 0;
      columns.push_back({c ? c->field : "", c ? (c->printTitle ? c->printTitle : c->title) : "", 70,
                         spacer ? ClosedColumnKind::Spacer : ClosedColumnKind::Amount, StackTitle(k), GroupLayout::Stacked});
    }
  return columns;
}();

const ClosedReport kKfp020 = {
    .programId = "KFS020",
    .caption = "매출 및 판매현황",
    .sql = nullptr,
    .columns = kPrintColumns,
    .shade = {},
    .strip = {},
    .print = {.printName = "frmKFP020", .title = "매출 및 입금현황", .points = 7},
};

}  // namespace

QString Kfs020Sql(Kfs020Variant variant) {
  static const QString sql[] = {Build(Kfs020Variant::Earlier), Build(Kfs020Variant::Reference),
                                Build(Kfs020Variant::BeforeAdjustment)};
  return sql[static_cast<int>(variant)];
}

Kfs020Variant Kfs020VariantFor(const QString& date, bool beforeAdjustment) {
  if (date > QLatin1String("20141019") || date == GetTodayText())
    return beforeAdjustment ? Kfs020Variant::BeforeAdjustment : Kfs020Variant::Reference;
  return Kfs020Variant::Earlier;
}

TfrmKFS020::TfrmKFS020(QWidget* parent) : TfrmZZS020(parent) {
  setObjectName(QStringLiteral("frmKFS020"));
  setWindowTitle(QStringLiteral("매출 및 입금현황"));
  lblSaleDate = new QLabel(QStringLiteral("마감일자"));
  lblSaleDate->setObjectName(QStringLiteral("lblSaleDate"));
  AddSearchControl(lblSaleDate);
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
  chkOldData = new QCheckBox(QStringLiteral("분개조정 전"));
  chkOldData->setObjectName(QStringLiteral("chkOldData"));
  AddSearchControl(chkOldData);
  connect(medSaleDate, &TwMaskEdit::Change, this, [this] { RefreshWeekdayLabels(medSaleDate->Text(), wlbYoil); });

  rgrGrid->addColumn(QStringLiteral("UPJANG_CODE"), QStringLiteral("영업장코드"), 70);
  rgrGrid->addColumn(QStringLiteral("UPJANG_NAME"), QStringLiteral("영업장명"), 120);
  // Statement order; each measure joins the stack of its slot (stacks titled by blanks).
  for (int l = 0; l < 3; ++l)
    for (int k = 0; k < kStacks; ++k)
      if (const Column* c = ColumnOf(l, k))
        // The spacer's header stays blank rather than showing its field name.
        rgrGrid->addColumn(QString::fromLatin1(c->field), QString(), 84).setTitle(QString::fromUtf8(c->title));
  rgrGrid->addColumn(QStringLiteral("SAUP_CODE3"), QStringLiteral("SAUP_CODE3"), 70);
  for (int l = 0; l < 3; ++l)
    for (int k = 0; k < kStacks; ++k) {
      const int i = IndexOf(l, k);
      if (i < 0) continue;
      rgrGrid->column(i)
          .setGroup(QString::fromLatin1(StackTitle(k)), GroupLayout::Stacked)
          .setType(DataType::Long)
          .setDisplayFormat(QStringLiteral("#,##0"))
          .setAlignment(Qt::AlignRight | Qt::AlignVCenter)
          .setFooter(FooterKind::Text);
    }
  rgrGrid->setFooterVisible(true);
  rgrGrid->setEditable(false);
  rgrGrid->setDataset(&cdsQuery);
  // Rows whose sales and money differ are aqua, the others money green.
  rgrGrid->setCellStyler([this](int row, int, zelu::grid::CellStyle& style) {
    style.background = rgrGrid->value(row, 2).toLongLong() != 0 ? QColor(0x00, 0xFF, 0xFF) : QColor(0xC0, 0xDC, 0xC0);
  });
  disconnect(bbtPrint, &QAbstractButton::clicked, nullptr, nullptr);
  disconnect(bbtPreview, &QAbstractButton::clicked, nullptr, nullptr);
  connect(bbtPrint, &QAbstractButton::clicked, this, [this] { Handle([this] { PrintFrom(bbtPrint); }); });
  connect(bbtPreview, &QAbstractButton::clicked, this, [this] { Handle([this] { PrintFrom(bbtPreview); }); });
}

void TfrmKFS020::FormCreate() {
  TfrmZZS020::FormCreate();
  medSaleDate->setText(GetTodayText());
  RefreshWeekdayLabels(medSaleDate->Text(), wlbYoil);
  chkOldData->setChecked(true);
}

void TfrmKFS020::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS020::edtKeyDown(sender, key, shift);
  if (sender == medSaleDate && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    key = 0;
    bbtSearch->click();
  }
}

void TfrmKFS020::bbtSearchClick() {
  if (!IsOracleDate(medSaleDate->Text())) {
    ShowErrorMessage(kClosedDateError);
    medSaleDate->setFocus();
    return;
  }
  TfrmZZS020::bbtSearchClick();
  cdsQuery.close();
  statement_ = Kfs020Sql(Kfs020VariantFor(medSaleDate->Text(), chkOldData->isChecked()));
  qryQuery.close();
  qryQuery.prepare(statement_);
  qryQuery.bind(QStringLiteral("SALE_DATE"), medSaleDate->Text());
  searchedDate_ = medSaleDate->Text();
  searchedWeekday_ = wlbYoil->text();
  // The footers of columns 2 to 38 are written also when the rows stop coming, with the
  // totals reached so far.
  std::vector<qint64> totals(39, 0);
  struct WriteFooters {
    TfrmKFS020* self;
    std::vector<qint64>& totals;
    ~WriteFooters() {
      for (int c = 2; c <= 38; ++c) self->rgrGrid->setFooterText(c, c == 13 ? QString() : QLocale(QLocale::English).toString(totals[c]));
    }
  } write{this, totals};
  cdsQuery.open(qryQuery);
  qryQuery.close();
  for (int c = 2; c <= 38; ++c) cdsQuery.setFieldType(rgrGrid->column(c).fieldName(), DataType::Long);
  for (int r = 0; r < cdsQuery.rowCount(); ++r)
    for (int c = 2; c <= 38; ++c) totals[c] += rgrGrid->value(r, c).toLongLong();
  if (cdsQuery.rowCount() > 0) {
    rgrGrid->setFocus();
    SetMessage(QStringLiteral("마감하지 않은 일자의 데이타는 마감작업이 끝나기 전까지 누락되어 보여집니다."));
  } else {
    ShowInfoMessage(QStringLiteral("조회할 내용이 없습니다."));
    medSaleDate->clear();
    wlbYoil->clear();
    medSaleDate->setFocus();
  }
}

QString TfrmKFS020::ConditionText() const {
  if (!statement_.isEmpty())
    return QStringLiteral("마감일자   : ") + FormatDateText(searchedDate_) + QStringLiteral("    ") + searchedWeekday_;
  return QStringLiteral("마감일자   : ") + FormatDateText(medSaleDate->Text()) + QStringLiteral("    ") + wlbYoil->text();
}

void TfrmKFS020::bbtPrintClick() { PrintFrom(popHotkeyPrint); }

void TfrmKFS020::PrintFrom(QObject* sender) {
  TfrmZZS010::bbtPrintClick();
  std::unique_ptr<TClosedReportPrint> form(CreateForm<TClosedReportPrint>(kKfp020));
  // The rows the screen shows: the same statement and date.
  form->qryQuery.close();
  // The rows of the last search: its statement and date, whatever the field holds now.
  const QString date = statement_.isEmpty() ? medSaleDate->Text() : searchedDate_;
  form->qryQuery.prepare(statement_.isEmpty() ? Kfs020Sql(Kfs020VariantFor(date, chkOldData->isChecked())) : statement_);
  form->qryQuery.bind(QStringLiteral("SALE_DATE"), date);
  form->cdsQuery.open(form->qryQuery);
  for (int c = 2; c <= 38; ++c) form->cdsQuery.setFieldType(rgrGrid->column(c).fieldName(), DataType::Long);
  // The total line: the sums of the printed rows under the columns the screen totals (not the
  // difference).
  QStringList footers;
  for (int l = 0; l < 3; ++l)
    for (int k = 0; k < kStacks; ++k) {
      const int c = IndexOf(l, k);
      footers << (c > 2 && c != 13 ? form->PrintedSum(rgrGrid->column(c).fieldName()) : QString());
    }
  form->AddTotalLine(QStringLiteral("합  계"), QStringList(2, QString()) + footers);
  form->qrlCondition->text = ConditionText();
  RunPrintForm(*form, sender != bbtPrint);
}
