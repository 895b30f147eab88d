/*
 * Lists stored cash receipts of a period, chosen by sales or approval date, or, with the reprint
 * box ticked, those whose bill was printed again. Both statements return the same thirteen columns
 * in the same order, so one grid laid out in the constructor serves both. A search checks the
 * dates, builds and binds its statement, fills the grid, rewrites the time stamps and enters the
 * result state, which locks the search text. Without rows it reports that and cancels.
 */
#include "accounting/cashreceipts/kas057.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>

#include "platform/db/readrules.h"
#include "platform/grid/twcombo.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "shell/norowsfound.h"
#include "shell/panelinput.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {
const CardListLayout kLayout{"medSaleDateFrom", "medSaleDateTo", " * ", true};
// Both the combo entry and the value bbtSearchClick compares with, so the two cannot drift apart.
const QString kApprovalDateTitle = QStringLiteral("승인일자");

// Carries no field name: the constructor numbers the fields F0 to F12, and rows are matched to
// them by position.
struct ReceiptColumn {
  const char* title;
  int width;
};
const ReceiptColumn kReceiptColumns[] = {{"판매일자", 80}, {"업장명", 110},   {"POS", 40},      {"빌번호", 55},   {"승인여부", 65},
                           {"개별여부", 60}, {"카드번호", 130}, {"추가번호", 130}, {"승인금액", 85}, {"승인번호", 80},
                           {"승인일자", 75}, {"비고", 120},     {"등록일시", 140}};
// Positions in kReceiptColumns and in both select lists, so moving a column means changing all of
// them. colRemarks shows MESSAGE for receipts and the print count for reprints.
enum { colReceiptSaleDate = 0, colReceiptCardNo = 6, colReceiptTrackTwo = 7, colReceiptAgreeAmt = 8, colRemarks = 11, colUDate = 12 };

// Both numbers are stored protected by the deposit posting and come back as stored: the grid
// reads the shown rows in clear. A search text finds them by their blind index, the text's
// hash worked out once (a value written in the clear has the hash of its text).
const char* const kReceiptsSql = R"(
SELECT T.SALE_DATE, FN_GET_UPJANG_NAME(T.UPJANG_CODE) AS UPJANG_NAME, T.POS_NO, T.BILL_NO,
       CASE T.AGREE_YN WHEN 'Y' THEN '승인' WHEN 'N' THEN '승인취소' END AS AGREE_KIND, T.INDIVIDUAL_YN,
       T.CARD_NO, T.TRACK_TWO, T.AGREE_AMT, T.AGREE_NO, T.AGREE_DATE, T.MESSAGE, T.U_DATE
  FROM IA035MS T
 WHERE ((:DATE_TYPE = 'S' AND T.SALE_DATE BETWEEN :DATE_FROM AND :DATE_TO)
        OR (:DATE_TYPE = 'A' AND T.AGREE_DATE BETWEEN :DATE_FROM AND :DATE_TO)))";
// Appended only for a search text. The outer parentheses keep the OR terms within the period
// condition. Amounts match whole: 5000 finds 5,000 but not 15,000.
const char* const kBlindIndexSearchSql = R"(
   AND (CAST(T.AGREE_AMT AS VARCHAR(20)) = :CARD_NO OR T.AGREE_NO = :CARD_NO
        OR (SELECT ZELU_BLIND_INDEX(:CARD_NO)) IN (T.CARD_NO_BIX, T.TRACK_TWO_BIX)))";
// Kept apart because the search condition has to be inserted ahead of it.
const char* const kReceiptsOrder = R"(
 ORDER BY T.UPJANG_CODE, T.POS_NO, T.BILL_NO, T.U_DATE)";

// Receipts whose valid bill line was printed more than once: its print counter, text written by
// the point of sale, a whole number above 0 (compared as a number: "00" is none).
const char* const kReprintSql = R"(
SELECT T.SALE_DATE, FN_GET_UPJANG_NAME(T.UPJANG_CODE) AS UPJANG_NAME, T.POS_NO, T.BILL_NO,
       CASE T.AGREE_YN WHEN 'Y' THEN '승인' WHEN 'N' THEN '승인취소' END AS AGREE_KIND, T.INDIVIDUAL_YN,
       T.CARD_NO, T.TRACK_TWO, T.AGREE_AMT,
       T.AGREE_NO, T.AGREE_DATE, B.SET_MENU_BILL_SEQ || '회' AS PRINTS, T.U_DATE
  FROM IA035MS T
  JOIN IA010MS B ON B.SALE_DATE = T.SALE_DATE AND B.UPJANG_CODE = T.UPJANG_CODE AND B.POS_NO = T.POS_NO
                AND B.BILL_NO = T.BILL_NO AND B.BILL_SEQ = T.PAY_SEQ
 WHERE T.SALE_YN = 'Y' AND B.SALE_YN = 'Y' AND %1
   AND T.SALE_DATE BETWEEN :DATE_FROM AND :DATE_TO
 ORDER BY T.SALE_DATE, T.UPJANG_CODE, T.POS_NO, T.BILL_NO)";

// A timestamp as "YYYY-MM-DD HH:MM:SS", whether the backend hands it over as a time or as text.
QVariant DateTimeText(const QVariant& v) {
  // A null stays null instead of turning into text. Text that cannot be read as a time comes back
  // as it was, so the stored value still shows.
  if (v.isNull()) return v;
  QDateTime t = v.toDateTime();
  if (!t.isValid()) t = QDateTime::fromString(v.toString(), Qt::ISODate);
  return t.isValid() ? QVariant(t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))) : QVariant(v.toString());
}
}  // namespace

TfrmKAS057::TfrmKAS057(QWidget* parent) : TCardList(kLayout, parent) {
  setObjectName(QStringLiteral("frmKAS057"));
  setWindowTitle(QStringLiteral("현금영수증 내역조회"));
  cb_DateType = new TwCombo(panSearch);
  cb_DateType->setObjectName(QStringLiteral("cb_DateType"));
  cb_DateType->addItems({QStringLiteral("판매일자"), kApprovalDateTitle});
  cb_DateType->setFixedWidth(90);
  lblCardNo = new QLabel(QStringLiteral(" * 검색조건"));
  AddSearchControl(lblCardNo);
  edtCardNo = new TwEdit(panSearch);
  edtCardNo->setObjectName(QStringLiteral("edtCardNo"));
  edtCardNo->setMaxLength(16);
  edtCardNo->setFixedWidth(130);
  AddSearchControl(edtCardNo);
  lblCardNoNote = new QLabel(QStringLiteral("(카드번호/추가번호/승인금액/승인번호)"));
  AddSearchControl(lblCardNoNote);
  chkRePrint = new QCheckBox(QStringLiteral("POS 영수증 재발행 내역(판매일자)"));
  chkRePrint->setObjectName(QStringLiteral("chkRePrint"));
  AddSearchControl(chkRePrint);
  // clicked fires for the user's clicks but not for setChecked, so code that ticks the box has to
  // call chkRePrintClick itself.
  connect(chkRePrint, &QCheckBox::clicked, this, [this] { Handle([this] { chkRePrintClick(); }); });
  // The date kind stands before the period it chooses (placed last: the row counts its controls).
  AddSearchControl(cb_DateType);
  if (auto* row = qobject_cast<QHBoxLayout*>(panSearch->layout())) {
    // Taken out first, so that indexOf counts the row without the combo and the insertion lands
    // directly before the start date.
    row->removeWidget(cb_DateType);
    row->insertWidget(row->indexOf(medSaleDateFrom), cb_DateType);
  }

  int c = 0;
  for (const ReceiptColumn& col : kReceiptColumns)
    rgrGrid->addColumn(QStringLiteral("F%1").arg(c++), QString::fromUtf8(col.title), col.width).setReadOnly(true);
  rgrGrid->column(colReceiptSaleDate).setType(DataType::Date).setFooter(FooterKind::Count, QStringLiteral("#,##0"));
  rgrGrid->column(colReceiptAgreeAmt).setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0"));
  rgrGrid->column(colRemarks).setReadOnly(false);
  rgrGrid->column(colUDate).setReadOnly(false);
  // The names are built from the same positions as in the loop above, here F6 and F7, the two
  // numbers stored protected.
  ShowPersonalInClear(*rgrGrid->dataset(),
                      {QStringLiteral("F%1").arg(colReceiptCardNo), QStringLiteral("F%1").arg(colReceiptTrackTwo)});

  // BETWEEN includes both ends, so going back 7 days from today covers eight calendar days.
  medSaleDateFrom->setText(AddDaysToDateText(GetTodayText(), -7));
  medSaleDateTo->setText(GetTodayText());
  BindEdits(panSearch);
}

// Enter walks from start to end to search text and then searches. While reprints hide the search
// text, Enter in the end date searches at once.
void TfrmKAS057::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TCardList::edtKeyDown(sender, key, shift);
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  if (sender == medSaleDateFrom) medSaleDateTo->setFocus(Qt::TabFocusReason);
  else if (sender == medSaleDateTo && edtCardNo->isVisible()) edtCardNo->setFocus(Qt::TabFocusReason);
  else if (sender == medSaleDateTo || sender == edtCardNo) bbtSearch->click();
  else return;
  key = 0;
}

void TfrmKAS057::edtKeyPress(QWidget* sender, QChar& key) {
  TCardList::edtKeyPress(sender, key);
  if (sender == edtCardNo) FilterDigitKey(sender, key);
}

// The search text is locked while a result is shown and opens again when the state is set to
// false.
void TfrmKAS057::SetResultState(bool result) {
  TCardList::SetResultState(result);
  edtCardNo->setEnabled(!result);
}

void TfrmKAS057::bbtSearchClick() {
  if (!bbtSearch->isEnabled()) return;
  // Both dates are checked before the base search runs, so a wrong one leaves the form as it is.
  for (TwMaskEdit* date : {medSaleDateFrom, medSaleDateTo}) {
    if (!IsOracleDate(date->Text().trimmed())) {
      ShowErrorMessage(QStringLiteral("날짜 형식과 맞지 않습니다."));
      date->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  TCardList::bbtSearchClick();
  const bool reprints = chkRePrint->isChecked();
  // Ticking the reprint box only hides the edit and its text may remain, so it is ignored here.
  // That also keeps CARD_NO from being bound to a statement without it.
  const QString searchText = reprints ? QString() : edtCardNo->text().trimmed();
  qryQuery.prepare(reprints ? QString::fromUtf8(kReprintSql).arg(zelu::db::PositiveWholeNumber(QStringLiteral("B.SET_MENU_BILL_SEQ")))
                            : QString::fromUtf8(kReceiptsSql) +
                                  (searchText.isEmpty() ? QString() : QString::fromUtf8(kBlindIndexSearchSql)) +
                                  QString::fromUtf8(kReceiptsOrder));
  qryQuery.bind(QStringLiteral("DATE_FROM"), medSaleDateFrom->Text().trimmed());
  qryQuery.bind(QStringLiteral("DATE_TO"), medSaleDateTo->Text().trimmed());
  // The reprint statement has no DATE_TYPE and always filters on the sales date.
  if (!reprints) qryQuery.bind(QStringLiteral("DATE_TYPE"), cb_DateType->currentText() == kApprovalDateTitle ? "A" : "S");
  if (!searchText.isEmpty()) qryQuery.bind(QStringLiteral("CARD_NO"), searchText);
  // Receipts show their sales date as a date, reprints as the stored eight digits.
  rgrGrid->column(colReceiptSaleDate).setDisplayFormat(reprints ? QString() : QStringLiteral("yyyy-mm-dd"));
  if (!FillGrid(qryQuery)) {
    ShowInfoMessage(NoRowsFoundText);
    edtCardNo->clear();
    bbtCancelClick();
    return;
  }
  zelu::grid::Dataset* data = rgrGrid->dataset();
  // Rewriting the time stamp is no user edit, so each row is set back to Unchanged afterwards. The
  // order of the two calls matters.
  for (int row = 0; row < data->rowCount(); ++row) {
    data->setValue(row, colUDate, DateTimeText(data->value(row, colUDate)));
    data->setRowStatus(row, zelu::grid::TEditStatus::Unchanged);
  }
  SetResultState(true);
  rgrGrid->setFocus(Qt::OtherFocusReason);
}

// Also empties the search text; the period and the date kind are not touched here.
void TfrmKAS057::bbtCancelClick() {
  TCardList::bbtCancelClick();
  edtCardNo->clear();
}

// Reprints are looked up by sales date only: the search text and its labels go away.
void TfrmKAS057::chkRePrintClick() {
  const bool reprints = chkRePrint->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(lblCardNo), static_cast<QWidget*>(edtCardNo), static_cast<QWidget*>(lblCardNoNote)})
    w->setVisible(!reprints);
  // Entry 0 is the sales date, the one reprints are filtered on. Unticking the box leaves the
  // choice there.
  if (reprints) cb_DateType->setCurrentIndex(0);
}
