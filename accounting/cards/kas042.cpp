/*
 * Lists the network approvals of each card and sales date on which one amount was approved more
 * than once. The constructor adds the columns to the grid that TCardList provides, and Enter leads
 * through the two dates into the search. The search checks both dates before it runs the base
 * handler, then binds them to the statement and has FillGrid show the rows.
 */
#include "accounting/cards/kas042.h"

#include <QLabel>

#include "platform/grid/twmaskedit.h"
#include "shell/norowsfound.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {
const CardListLayout kDoubleApprovalLayout{"med_sale_date_from", "med_sale_date_to", "* 발생일자", false};

// Every approval of a card and sales date on which one amount was approved two or more times,
// each once: also its other amounts and its cancellations, so the footer is what the card was
// charged that day.
const char* const kDoubleApprovalSql = R"(
SELECT T1.SALE_DATE, T1.CARD_NO, T1.AGREE_NO, T1.SALE_AMT, T1.AGREE_DATE AS AGREE_DATE2
  FROM KA040MS T1
  JOIN (SELECT DISTINCT SALE_DATE, CARD_NO
          FROM (SELECT SALE_DATE, CARD_NO
                  FROM KA040MS
                 WHERE SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO
                 GROUP BY SALE_DATE, CARD_NO, SALE_AMT
                HAVING COUNT(*) > 1) R) T2
    ON T1.SALE_DATE = T2.SALE_DATE AND T1.CARD_NO = T2.CARD_NO
 ORDER BY T1.SALE_DATE, T1.CARD_NO, T1.AGREE_DATE, T1.AGREE_NO, T1.SALE_AMT DESC)";
}  // namespace

TfrmKAS042::TfrmKAS042(QWidget* parent) : TCardList(kDoubleApprovalLayout, parent) {
  setObjectName(QStringLiteral("frmKAS042"));
  setWindowTitle(QStringLiteral("신용카드 이중결재"));
  medSaleDateFrom->setColor(QColor(0xFF, 0xFF, 0xCC));  // $CCFFFF
  const QString group = QStringLiteral("KICC 입금 자료중 이중 결재");
  rgrGrid->addColumn(QStringLiteral("SALE_DATE"), QStringLiteral("발생일자"), 90)
      .setType(DataType::Date).setDisplayFormat(QStringLiteral("yyyy-mm-dd"));
  rgrGrid->addColumn(QStringLiteral("CARD_NO"), QStringLiteral("카드번호"), 150);
  rgrGrid->addColumn(QStringLiteral("AGREE_NO"), QStringLiteral("승인번호"), 90);
  rgrGrid->addColumn(QStringLiteral("SALE_AMT"), QStringLiteral("발생금액"), 110)
      .setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0")).setFooter(FooterKind::Sum, QStringLiteral("#,##0"));
  rgrGrid->addColumn(QStringLiteral("AGREE_DATE2"), QStringLiteral("승인일자"), 90)
      .setType(DataType::Date).setDisplayFormat(QStringLiteral("yyyy-mm-dd"));
  // Runs after the last addColumn, so each column gets the group heading and is read-only.
  for (int i = 0; i < rgrGrid->columnCount(); ++i) rgrGrid->column(i).setGroup(group).setReadOnly(true);
  BindEdits(panSearch);
}

void TfrmKAS042::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TCardList::edtKeyDown(sender, key, shift);
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  // Enter leads from the date-from to the date-to, and from there to the search.
  if (sender == medSaleDateFrom) {
    // The key is the caller's variable: once it is 0, it no longer reads as Enter there.
    key = 0;
    medSaleDateTo->setFocus(Qt::TabFocusReason);
  } else if (sender == medSaleDateTo) {
    key = 0;
    bbtSearch->click();
  }
}

void TfrmKAS042::bbtSearchClick() {
  const QString from = medSaleDateFrom->Text().trimmed(), to = medSaleDateTo->Text().trimmed();
  // The date-from is checked first, so with two bad dates the focus goes to that one.
  for (auto [text, edit] : {std::pair{from, medSaleDateFrom}, std::pair{to, medSaleDateTo}})
    if (text.isEmpty() || !IsValidDateText(text)) {
      ShowErrorMessage(lblSaleDate->text() + QStringLiteral("을(를) 정확히 입력하십시오."));
      edit->setFocus(Qt::OtherFocusReason);
      return;
    }
  // A comparison of texts, which gives the order of dates only while both have the same
  // zero-padded, year-first form. Equal dates pass and search a single day.
  if (from > to) {
    ShowErrorMessage(QStringLiteral("발생일자 범위를을(를) 정확히 입력하십시오."));
    medSaleDateFrom->setFocus(Qt::OtherFocusReason);
    return;
  }
  TCardList::bbtSearchClick();
  // Approvals of 10,000, 10,000 and 5,000 for one card and day give three rows and 25,000 in the
  // footer; 10,000 and 5,000 alone give none. Rows without a card number drop out at the join, as
  // NULL equals nothing.
  qryQuery.prepare(QString::fromUtf8(kDoubleApprovalSql));
  qryQuery.bind(QStringLiteral("SALE_DATE_FROM"), from);
  qryQuery.bind(QStringLiteral("SALE_DATE_TO"), to);
  if (!FillGrid(qryQuery)) ShowNoRowsFound(*this);
}
