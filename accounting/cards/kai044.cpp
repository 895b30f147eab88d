/*
 * Compares POS card transactions with the network's for a period and lets the user work down from
 * totals to a row. A search fills the summary grid; moving to a summary row reads its transactions
 * into one of two lower grids and empties the other; a double click there carries the row into
 * panEachMenu, and a successful save reads the lower list again. The text in the summary's third
 * column decides which query and grid serve a row. Detail queries reuse the period of the last
 * search, so a search has to come first.
 */
#include "accounting/cards/kai044.h"

#include <QHeaderView>

#include "platform/db/readrules.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::FooterKind;
using zelu::grid::Grid;

namespace {

using Column = CardListColumn;
// Compared with the third summary column to recognise a network-only row. The two queries that
// produce this text spell it as their own literal, so all must change together: if they differ,
// GetGridDetail takes such a row for a POS row and runs kPosOnlySql.
const char* const kNetworkOnly = "KS_NET만 존재";

// The last six columns are three pairs of count and amount. Take one place and channel with two
// POS sales, 10,000 with a TR_DT and 5,000 without: ZELU shows 2 and 15,000, KSNET 1 and 10,000,
// SUB 1 and 5,000. A network-only transaction of 7,000 gets a separate line, since UP_NAME_GUBUN
// is part of the grouping: ZELU 0 and 0, KSNET 1 and 7,000, SUB 1 and 7,000.
constexpr Column kTransactionSummary[] = {
    {"영업장명", "UPJANG_CODE", "업장코드", 50, false, true, FooterKind::None},
    {"영업장명", "UP_NAME", "업장명", 90, false, true, FooterKind::Text},
    {"영업장명", "UP_NAME_GUBUN", "업장명_구분", 90, false, true, FooterKind::None},
    {"영업장명", "TR_GUBUN", "TR_GUBUN", 50, false, true, FooterKind::None},
    {"펼마산", "ZELU_CNT", "건수", 45, true, true, FooterKind::Text},
    {"펼마산", "ZELU_AMT", "금액", 80, true, true, FooterKind::Text},
    {"KSNET", "KSNET_CNT", "건수", 45, true, true, FooterKind::Text},
    {"KSNET", "KSNET_AMT", "금액", 80, true, true, FooterKind::Text},
    {"차  이", "SUB_CNT", "건수", 45, true, true, FooterKind::Text},
    {"차  이", "SUB_AMT", "금액", 80, true, true, FooterKind::Text},
};
// Positions in kTransactionSummary, used to read cells by number. Moving a column there shifts
// them, as well as the 0 with which GetGridDetail reads UPJANG_CODE.
constexpr int kUpName = 1, kUpNameGubun = 2, kTrGubun = 3, kFirstSum = 4;

const char* const kPosGroup = "[젤루 POS만 존재]  입금비교 ERROR 체크 내역";
// Filled by position: the order here must be that of the select list in kPosOnlySql, whose unnamed
// constant 1 lands in QTY, column 9. RealGrid1DblClick reads by the same numbers, for example 6
// for CRD_NO and 11 for APRV_NO.
constexpr Column kPosOnly[] = {
    {kPosGroup, "SLS_DT", "발생일자", 70, false, true, FooterKind::Count},
    {kPosGroup, "BRS_CD", "업장코드", 50, false, true, FooterKind::None},
    {kPosGroup, "POS_NO", "POS번호", 45, false, true, FooterKind::None},
    {kPosGroup, "SEQ", "순번", 50, false, true, FooterKind::None},
    {kPosGroup, "BLNG_NO", "빌링번호", 70, false, true, FooterKind::None},
    {kPosGroup, "MYJ_TR_SNO", "마이장부번호", 110, false, true, FooterKind::None},
    {kPosGroup, "CRD_NO", "카드번호", 120, false, true, FooterKind::None},
    {kPosGroup, "POS_ENR_DT", "POS등록일자", 70, false, true, FooterKind::None},
    {kPosGroup, "POS_ENR_TM", "POS등록시간", 65, false, true, FooterKind::None},
    {kPosGroup, "QTY", "수량", 35, true, true, FooterKind::None},
    {kPosGroup, "APRV_AMT", "금 액", 75, true, true, FooterKind::Sum},
    {kPosGroup, "APRV_NO", "승인번호", 70, false, true, FooterKind::None},
};

const char* const kNetOnlyGroup = "[KSNET만 존재]  입금비교 ERROR 체크";
// Bound in the same way to the select list of kNetOnlySql. Positions 5, 6 and 9 to 11 hold the
// same columns as in kPosOnly, the others do not: 0 is the place here and the sale date there.
constexpr Column kNetOnly[] = {
    {kNetOnlyGroup, "BRS_CD", "업장코드", 50, false, true, FooterKind::Count},
    {kNetOnlyGroup, "UP_NAME", "업장명", 80, false, true, FooterKind::None},
    {kNetOnlyGroup, "UP_NAME_GUBUN", "업장명_구분", 80, false, true, FooterKind::None},
    {kNetOnlyGroup, "TR_GUBUN", "TR_GUBUN", 50, false, true, FooterKind::None},
    {kNetOnlyGroup, "SEQ", "순번", 50, false, true, FooterKind::None},
    {kNetOnlyGroup, "MYJ_TR_SNO", "마이장부번호", 110, false, true, FooterKind::None},
    {kNetOnlyGroup, "CRD_NO", "카드번호", 120, false, true, FooterKind::None},
    {kNetOnlyGroup, "TR_DT", "등록일자", 70, false, true, FooterKind::None},
    {kNetOnlyGroup, "TR_TM", "등록시간", 65, false, true, FooterKind::None},
    {kNetOnlyGroup, "QTY", "수량", 35, true, true, FooterKind::None},
    {kNetOnlyGroup, "APRV_AMT", "금액", 75, true, true, FooterKind::Sum},
    {kNetOnlyGroup, "APRV_NO", "승인번호", 70, false, true, FooterKind::None},
};

// POS rows of the period (with or without a network transaction) and network-only transactions
// of the period, per business place, kind and channel. A POS row without a transaction counts
// under own and difference; a network-only one under network and difference; the network's
// figures are the transactions the network holds, never a POS row it does not. A row the file
// brought without a business place is a line of its own, a POS row among the own ones.
const char* const kTransactionSummarySql = R"(
SELECT U.BRS_CD AS UPJANG_CODE, U.UP_NAME, U.UP_NAME_GUBUN, U.TR_GUBUN,
       CAST(SUM(CASE WHEN COALESCE(U.OWN_KEY, '') <> '0000' THEN 1 ELSE 0 END) AS BIGINT) AS ZELU_CNT,
       CAST(SUM(CASE WHEN COALESCE(U.OWN_KEY, '') <> '0000' THEN U.APRV_AMT ELSE 0 END) AS BIGINT) AS ZELU_AMT,
       CAST(SUM(U.NET) AS BIGINT) AS KSNET_CNT,
       CAST(SUM(CASE WHEN U.NET = 1 THEN U.APRV_AMT ELSE 0 END) AS BIGINT) AS KSNET_AMT,
       CAST(SUM(U.ERR) AS BIGINT) AS SUB_CNT,
       CAST(SUM(CASE WHEN U.ERR = 1 THEN U.APRV_AMT ELSE 0 END) AS BIGINT) AS SUB_AMT
  FROM (SELECT K.BRS_CD, J.UPJANG_NAME AS UP_NAME, J.UPJANG_NAME AS UP_NAME_GUBUN,
               CASE WHEN K.TR_GUBUN = 'D' THEN '전용선' ELSE '단말기' END AS TR_GUBUN,
               CASE WHEN K.TR_DT IS NULL THEN 1 ELSE 0 END AS ERR, CASE WHEN K.TR_DT IS NULL THEN 0 ELSE 1 END AS NET,
               K.APRV_AMT, K.BRS_CD AS OWN_KEY
          FROM KA100MS K LEFT JOIN JA010MS J ON J.UPJANG_CODE = K.BRS_CD
         WHERE K.SLS_DT BETWEEN :F AND :T AND LENGTH(K.SLS_DT) = 8
        UNION ALL
        SELECT K.BRS_CD, J.UPJANG_NAME, 'KS_NET만 존재',
               CASE WHEN K.TR_GUBUN = 'D' THEN '전용선' ELSE '단말기' END, 1, 1, K.APRV_AMT, '0000'
          FROM KA100MS K LEFT JOIN JA010MS J ON J.UPJANG_CODE = K.BRS_CD
         WHERE K.TR_DT BETWEEN :F AND :T AND LENGTH(COALESCE(K.SLS_DT, '')) < 8) U
 GROUP BY U.BRS_CD, U.UP_NAME, U.UP_NAME_GUBUN, U.TR_GUBUN
 ORDER BY U.BRS_CD, U.UP_NAME_GUBUN, U.TR_GUBUN)";

// The detail of a summary line, also of the line without a business place (%1: its place).
const char* const kPosOnlySql = R"(
SELECT SLS_DT, BRS_CD, POS_NO, SEQ, BLNG_NO, MYJ_TR_SNO, CRD_NO, POS_ENR_DT, POS_ENR_TM, 1, APRV_AMT, APRV_NO
  FROM KA100MS
 WHERE SLS_DT BETWEEN :F AND :T AND LENGTH(SLS_DT) = 8 AND MYJ_TR_EXS_YN = 'N' AND %1
 ORDER BY SLS_DT, POS_NO, SEQ)";

// Network-only means a SLS_DT shorter than 8 characters, the test the summary's second branch
// uses. COALESCE is there for a null SLS_DT, whose LENGTH would be null and drop the row. The left
// join keeps transactions whose place is not in JA010MS. %1 takes the place condition, which must
// use the alias K.
const char* const kNetOnlySql = R"(
SELECT K.BRS_CD, J.UPJANG_NAME, 'KS_NET만 존재',
       CASE WHEN SUBSTR(K.TMN_NO, 1, 1) = 'D' THEN '전용선' ELSE '단말기' END,
       K.SEQ, K.MYJ_TR_SNO, K.CRD_NO, K.TR_DT, K.TR_TM, 1, K.APRV_AMT, K.APRV_NO
  FROM KA100MS K LEFT JOIN JA010MS J ON J.UPJANG_CODE = K.BRS_CD
 WHERE K.TR_DT BETWEEN :F AND :T AND LENGTH(COALESCE(K.SLS_DT, '')) < 8 AND %1
 ORDER BY K.TR_DT, K.TR_TM)";

}  // namespace

// The base constructor must have built the grids by the time the body runs, since the body sets
// them up at once. It is handed yesterday as a date, the same day edtEnter falls back on.
TfrmKAI044::TfrmKAI044(QWidget* parent)
    : TCardReconcile(QStringLiteral("frmKAI044"), QStringLiteral("카드 거래자료 대사"),
                     AddDaysToDateText(GetTodayText(), -1), kTransactionSummary, kPosOnly, kNetOnly, parent) {
  rgrGrid->setSelectionColors(QColor(0x00, 0x80, 0x00), Qt::white);
  rgrGrid->setCellStyler([this](int row, int col, zelu::grid::CellStyle& style) { rgrGridDrawCell(row, col, style); });
  // Column 8 is the time in both lower grids, POS_ENR_TM here and TR_TM in RealGrid2; six digits
  // such as 093015 read as 09:30:15.
  RealGrid1->column(8).setEditMask(QStringLiteral("99:99:99;0;_"));
  RealGrid2->column(8).setEditMask(QStringLiteral("99:99:99;0;_"));
  // On screen the quantity stands before the registration date.
  RealGrid2->header()->moveSection(9, 7);
  PlaceLists(nullptr, 430, 590);
}

// Entering an empty date field puts yesterday in it; a field of blanks counts as empty, and a date
// already there is kept.
void TfrmKAI044::edtEnter(QWidget* sender) {
  TCardReconcile::edtEnter(sender);
  for (TwMaskEdit* date : {med_sale_date_from, med_sale_date_to})
    if (sender == date && date->Text().trimmed().isEmpty()) date->setText(AddDaysToDateText(GetTodayText(), -1));
}

// kFirstSum and 6 span the figures, columns 4 to 9 (ZELU_CNT to SUB_AMT).
void TfrmKAI044::bbtSearchClick() { SearchSummary(kTransactionSummarySql, kTransactionSummary, kUpName, kFirstSum, 6); }

void TfrmKAI044::rgrGridRowChange() {
  if (cdsQuery.rowCount() > 0) GetGridDetail();
}

// The POS-only or the network-only transactions of the selected row's business place.
void TfrmKAI044::GetGridDetail() {
  const int row = rgrGrid->currentRow();
  if (row < 0) return;
  // The row's own text picks the query, the target grid and the column name in the condition. All
  // three hang on this one flag and must stay in step, because the two select lists fill different
  // columns.
  const bool networkOnly = rgrGrid->cell(row, kUpNameGubun) == QString::fromUtf8(kNetworkOnly);
  Grid* filled = networkOnly ? RealGrid2 : RealGrid1;
  (networkOnly ? RealGrid1 : RealGrid2)->clearRows();
  // SameCode supplies the place condition because a plain equality with a null code matches no row
  // in SQL. The condition names the place alone, so two summary rows of one place that differ only
  // in channel list the same transactions.
  qryDetail.prepare(QString::fromUtf8(networkOnly ? kNetOnlySql : kPosOnlySql)
                        .arg(zelu::db::SameCode(networkOnly ? QStringLiteral("K.BRS_CD") : QStringLiteral("BRS_CD"),
                                                QStringLiteral(":BRS_CD"))));
  // The date fields may have been edited since the search; binding them instead would list
  // transactions that the summary on screen does not count.
  BindSearched(qryDetail);  // the period of the last search
  qryDetail.bind(QStringLiteral("BRS_CD"), rgrGrid->cell(row, 0));
  filled->dataset()->openByPosition(qryDetail);  // run forward only
  qryDetail.close();
}

// Network-only rows on a terminal grey, other terminal rows teal, leased-line rows money green.
void TfrmKAI044::rgrGridDrawCell(int row, int, zelu::grid::CellStyle& style) {
  const bool terminal = rgrGrid->cell(row, kTrGubun) != QStringLiteral("전용선");
  if (!terminal)
    style.background = QColor(0xC0, 0xDC, 0xC0);
  else if (rgrGrid->cell(row, kUpNameGubun) == QString::fromUtf8(kNetworkOnly))
    style.background = QColor(0x80, 0x80, 0x80);
  else
    style.background = QColor(0x00, 0x80, 0x80);
}

void TfrmKAI044::RealGrid1DblClick(Grid* sender) {
  const int r = sender->currentRow();
  if (r < 0) return;
  CardMatchPanel& p = *panEachMenu;
  if (sender == RealGrid2) {
    // These are positions in kNetOnly: TR_DT, CRD_NO, APRV_NO and APRV_AMT. Moving the quantity
    // section in the constructor changed the visual order alone, so the numbers still hold.
    p.startMatching(RealGrid2->cell(r, 7), RealGrid2->cell(r, 6), RealGrid2->cell(r, 11), RealGrid2->cell(r, 10));
    return;
  }
  // Done before the mode is looked at, since both outcomes below need the POS row's key: sale date
  // cut to 8 characters, place, POS number and sequence.
  p.setOwn(RealGrid1->cell(r, 0).left(8), RealGrid1->cell(r, 1), RealGrid1->cell(r, 2), RealGrid1->cell(r, 3));
  // While matching, a POS row with the approval number already in the panel completes the pair,
  // and the panel's values must stay. With 30012345 in edt_AgreeNo, a row of 30012345 stops here;
  // a row with another number leaves matching and opens as a correction.
  if (p.mode() == CardMatchPanel::Mode::Matching && p.edt_AgreeNo->text() == RealGrid1->cell(r, 11)) return;
  p.showMode(CardMatchPanel::Mode::Correction);
  p.edt_AgreeDate->clear();
  p.edt_CardNo->setText(RealGrid1->cell(r, 6));
  p.edt_AgreeAmt->setText(RealGrid1->cell(r, 10));
  p.edt_AgreeNo->setText(RealGrid1->cell(r, 11));
  // Kept apart from the fields above, which the user may overtype, so the card and approval
  // numbers the row was read with remain known beside the new ones.
  p.readValues = {{QStringLiteral("ACARD_NO"), RealGrid1->readCell(r, 6)},
                  {QStringLiteral("AAGREE_NO"), RealGrid1->readCell(r, 11)}};
}

// A failed save returns at once, leaving the panel as it is and the list unread. After a
// successful one the row may no longer belong in the lower list, hence the new read; this method
// does not run the summary search again.
void TfrmKAI044::bbt_Menu_SaveClick() {
  if (!SavePanel()) return;
  panEachMenu->showMode(CardMatchPanel::Mode::Hidden);
  if (cdsQuery.rowCount() > 0) GetGridDetail();
}
