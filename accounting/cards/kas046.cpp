/*
 * Compares the own card payments with the network's approvals per sales date and business place,
 * as counts, amounts and differences. The statement brings both sides into one set of rows, each
 * side with zeros in the columns of the other, and the outer grouping adds them up. The
 * constructor builds the grid columns from small tables whose names must match the aliases of the
 * statement. A search checks the dates, fills the grid, and then either switches to the result
 * state or reports that nothing was found and cancels.
 */
#include "accounting/cards/kas046.h"

#include "platform/grid/twmaskedit.h"
#include "shell/norowsfound.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {
const CardListLayout kCountsLayout{"medSaleDateFrom", "medSaleDateTo", " * 영업일자", true};
}  // namespace

// Own rows count +1 for a sale and -1 for a cancel, network rows +1 for an approval
// (CANCEL_YN "Y") and -1 otherwise; the network's cancel kind counts the other way round.
// Network rows count once matched to a sale (their SALE_DATE filled).
const char* const kCardSalesComparisonSql = R"(
SELECT S.SALE_DATE, S.UPJANG_CODE,
       (SELECT J.UPJANG_NAME FROM JA010MS J WHERE J.UPJANG_CODE = S.UPJANG_CODE) AS UPJANG_NAME,
       SUM(S.ZP_CNT) AS ZELU_PID_CNT, SUM(S.ZP_AMT) AS ZELU_PID_AMT, SUM(S.KP_CNT) AS KSNET_PID_CNT,
       SUM(S.KP_AMT) AS KSNET_PID_AMT, SUM(S.ZP_CNT - S.KP_CNT) AS PID_DIFF_CNT, SUM(S.ZP_AMT - S.KP_AMT) AS PID_DIFF_AMT,
       SUM(S.ZC_CNT) AS ZELU_CID_CNT, SUM(S.ZC_AMT) AS ZELU_CID_AMT, SUM(S.KC_CNT) AS KSNET_CID_CNT,
       SUM(S.KC_AMT) AS KSNET_CID_AMT, SUM(S.ZC_CNT - S.KC_CNT) AS CID_DIFF_CNT, SUM(S.ZC_AMT - S.KC_AMT) AS CID_DIFF_AMT,
       SUM(S.ZT_CNT) AS ZELU_TOTAL_CNT, SUM(S.ZT_AMT) AS ZELU_TOTAL_AMT, SUM(S.KT_CNT) AS KSNET_TOTAL_CNT,
       SUM(S.KT_AMT) AS KSNET_TOTAL_AMT, SUM(S.ZT_CNT - S.KT_CNT) AS TOTAL_DIFF_CNT,
       SUM(S.ZT_AMT - S.KT_AMT) AS TOTAL_DIFF_AMT,
       SUM(S.ZX_CNT) AS ZELU_CANCEL_CNT, SUM(S.ZX_AMT) AS ZELU_CANCEL_AMT, SUM(S.KX_CNT) AS KSNET_CANCEL_CNT,
       SUM(S.KX_AMT) AS KSNET_CANCEL_AMT, SUM(S.ZX_CNT - S.KX_CNT) AS CANCEL_DIFF_CNT,
       SUM(S.ZX_AMT - S.KX_AMT) AS CANCEL_DIFF_AMT
  FROM (SELECT SALE_DATE, UPJANG_CODE,
               SUM(CASE WHEN NORMAL_AGREE_YN = 'Y' THEN CNT ELSE 0 END) AS ZP_CNT,
               SUM(CASE WHEN NORMAL_AGREE_YN = 'Y' THEN AMT ELSE 0 END) AS ZP_AMT,
               SUM(CASE WHEN NORMAL_AGREE_YN = 'N' THEN CNT ELSE 0 END) AS ZC_CNT,
               SUM(CASE WHEN NORMAL_AGREE_YN = 'N' THEN AMT ELSE 0 END) AS ZC_AMT,
               SUM(CNT) AS ZT_CNT, SUM(AMT) AS ZT_AMT,
               SUM(CASE WHEN SALE_YN = 'N' THEN CNT ELSE 0 END) AS ZX_CNT,
               SUM(CASE WHEN SALE_YN = 'N' THEN AMT ELSE 0 END) AS ZX_AMT,
               0 AS KP_CNT, 0 AS KP_AMT, 0 AS KC_CNT, 0 AS KC_AMT, 0 AS KT_CNT, 0 AS KT_AMT, 0 AS KX_CNT, 0 AS KX_AMT
          FROM (SELECT SALE_DATE, UPJANG_CODE, NORMAL_AGREE_YN, SALE_YN,
                       CASE WHEN SALE_YN = 'Y' THEN 1 ELSE -1 END AS CNT, COALESCE(SALE_AMT, 0) AS AMT
                  FROM IA030MS
                 WHERE SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO) O
         GROUP BY SALE_DATE, UPJANG_CODE
        UNION ALL
        SELECT SALE_DATE, UPJANG_CODE, 0, 0, 0, 0, 0, 0, 0, 0,
               SUM(CASE WHEN TID_GUBUN = 'N' THEN CNT ELSE 0 END),
               SUM(CASE WHEN TID_GUBUN = 'N' THEN AMT ELSE 0 END),
               SUM(CASE WHEN TID_GUBUN = 'Y' THEN CNT ELSE 0 END),
               SUM(CASE WHEN TID_GUBUN = 'Y' THEN AMT ELSE 0 END),
               SUM(CNT), SUM(AMT), SUM(XCNT), SUM(AMT)
          FROM (SELECT SALE_DATE, UPJANG_CODE, TID_GUBUN,
                       CASE WHEN CANCEL_YN = 'Y' THEN 1 ELSE -1 END AS CNT,
                       CASE WHEN CANCEL_YN = 'N' THEN 1 ELSE -1 END AS XCNT, COALESCE(AGREE_AMT, 0) AS AMT
                  FROM KA040MS
                 WHERE SALE_DATE IS NOT NULL AND SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO) N
         GROUP BY SALE_DATE, UPJANG_CODE) S
 GROUP BY S.SALE_DATE, S.UPJANG_CODE
 ORDER BY S.SALE_DATE, S.UPJANG_CODE)";

TfrmKAS046::TfrmKAS046(QWidget* parent) : TCardList(kCountsLayout, parent) {
  setObjectName(QStringLiteral("frmKAS046"));
  setWindowTitle(QStringLiteral("신용카드 매출현황 조회"));
  rgrGrid->addColumn(QStringLiteral("SALE_DATE"), QStringLiteral("영업일자"), 80)
      .setType(DataType::Date).setDisplayFormat(QStringLiteral("yyyy-mm-dd"));
  rgrGrid->addColumn(QStringLiteral("UPJANG_CODE"), QStringLiteral("영업장"), 50).setAlignment(Qt::AlignCenter);
  rgrGrid->addColumn(QStringLiteral("UPJANG_NAME"), QStringLiteral("영업장명"), 100);
  // The groups and kinds go together by index: the group is the heading on the screen, the kind
  // the middle part of the field name. The order PID, CID, TOTAL is therefore also the order of
  // the headings.
  const char* const groups[] = {"POS 결재", "CHECK 단말기", "TOTAL"};
  const char* const kinds[] = {"PID", "CID", "TOTAL"};
  // The titles and fields go together by index as well, a count at each even place and an amount
  // at each odd one; the column width below relies on that.
  const char* const titles[] = {"젤루_건수", "젤루_금액", "KSN_건수", "KSN_금액", "건수_차이", "금액_차이"};
  const char* const fields[] = {"ZELU_%1_CNT", "ZELU_%1_AMT", "KSNET_%1_CNT", "KSNET_%1_AMT", "%1_DIFF_CNT", "%1_DIFF_AMT"};
  // For g = 1 and t = 3 the field is KSNET_CID_AMT, titled "KSN_금액" under "CHECK 단말기" and 95 wide.
  // The two loops add 18 columns to the three above. A field name that is no alias of the
  // statement would find no value.
  for (int g = 0; g < 3; ++g)
    for (int t = 0; t < 6; ++t)
      rgrGrid->addColumn(QString::fromLatin1(fields[t]).arg(QString::fromLatin1(kinds[g])), QString::fromUtf8(titles[t]),
                         t % 2 ? 95 : 55)
          .setGroup(QString::fromUtf8(groups[g]))
          .setType(DataType::Long)
          .setDisplayFormat(QStringLiteral("#,##0"))
          .setFooter(FooterKind::Sum, QStringLiteral("#,##0"));
  // Has to follow the loops, as it reaches only the columns that exist by then.
  for (int i = 0; i < rgrGrid->columnCount(); ++i) rgrGrid->column(i).setReadOnly(true);
  BindEdits(panSearch);
}

void TfrmKAS046::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  // The base handler sees the key first. If it sets the key to 0, the next line ends the method
  // and the focus does not move twice.
  TCardList::edtKeyDown(sender, key, shift);
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  // The date to has no field after it on this screen: Enter searches.
  if (sender == medSaleDateFrom) medSaleDateTo->setFocus(Qt::TabFocusReason);
  else if (sender == medSaleDateTo) bbtSearch->click();
  else return;
  // Reached only when one of the two dates took the Enter; for another sender the key stays as it
  // was.
  key = 0;
}

void TfrmKAS046::bbtSearchClick() {
  // Stops at the first date that fails and puts the focus there, before the base search or the
  // database is touched.
  for (TwMaskEdit* date : {medSaleDateFrom, medSaleDateTo}) {
    if (!IsOracleDate(date->Text().trimmed())) {
      ShowErrorMessage(QStringLiteral("날짜 형식과 맞지 않습니다."));
      date->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  TCardList::bbtSearchClick();
  // Own payments of three sales and one cancel count 3 - 1 = 2; against two network approvals the
  // difference is 0. Amounts get no sign from the flags and are summed as stored. The online kind
  // is NORMAL_AGREE_YN 'Y' on the own side but TID_GUBUN 'N' on the network's. A row with neither
  // letter counts in the total alone, so the total can differ from the two kinds added together.
  qryQuery.prepare(QString::fromUtf8(kCardSalesComparisonSql));
  // Each name stands twice in the statement, once for the own rows and once for the network rows,
  // and is bound once for both.
  qryQuery.bind(QStringLiteral("SALE_DATE_FROM"), medSaleDateFrom->Text().trimmed());
  qryQuery.bind(QStringLiteral("SALE_DATE_TO"), medSaleDateTo->Text().trimmed());
  // The grid shows the first 21 columns; the cancel kind is computed beside them.
  if (!FillGrid(qryQuery)) {
    // The message comes before the cancel, and the return keeps an empty list out of the result
    // state set below.
    ShowInfoMessage(NoRowsFoundText);
    bbtCancelClick();
    return;
  }
  SetResultState(true);
  rgrGrid->setFocus(Qt::OtherFocusReason);
}
