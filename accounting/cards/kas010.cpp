/*
 * Lists the card payments of a period from IA030MS, narrowed by one typed number, and voids an
 * approval number through one of two stored procedures. A search checks the dates, fills the grid
 * and enters the result state, in which the number can't be edited. Both void buttons run the same
 * steps, which take their conditions from the search fields and not from the selected row. After a
 * void the search runs again, so the grid shows what the database now holds.
 */
#include "accounting/cards/kas010.h"

#include "accounting/cards/cardprocs.h"

#include <QLabel>

#include "platform/db/connection.h"
#include "platform/db/readrules.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "shell/norowsfound.h"
#include "shell/panelinput.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {
const CardListLayout kLayout{"medSaleDateFrom", "medSaleDateTo", " * 영업일자", true};

struct SalesColumn {
  const char* title;
  int width;
};
// Same order as the select list of kSalesSql: the grid's fields are named F0 to F14, so only the
// position ties a title to its value. Inserting a column shifts the indexes 0, 5 and 7 and the
// name F6 that the constructor uses.
const SalesColumn kSalesColumns[] = {{"판매일자", 80}, {"업장명", 110}, {"POS", 40},       {"빌번호", 60},   {"판매구분", 65},
                           {"판매금액", 85}, {"카드번호", 130}, {"유효기간", 60}, {"할부기간", 60}, {"승인번호", 75},
                           {"원승인번호", 75}, {"카드사명", 100}, {"승인일자", 80}, {"승인여부", 90}, {"승인시간", 140}};

// The period's card rows; one search text, matched against the card number, the amount and
// the approval number, or every row when it is empty. A stored number is read in clear only
// where its kept last four digits are the text's, and for the rows shown, where the grid shows
// it masked (the stored number comes last).
const char* const kSalesSql = R"(
SELECT T1.SALE_DATE, %1 AS UPJANG_NAME, T1.POS_NO, T1.BILL_NO,
       CASE T1.AGREE_YN WHEN 'Y' THEN '승인' WHEN 'N' THEN '승인취소' END AS AGREE_KIND,
       T1.SALE_AMT, CAST(NULL AS VARCHAR(40)) AS CARD_NO, T1.VALID_THRU, T1.HALBU_MONTH, T1.AGREE_NO, T1.ORG_AGREE_NO,
       T1.CARD_COMPANY_NAME, T1.AGREE_DATE,
       CASE T1.NORMAL_AGREE_YN WHEN 'Y' THEN '승인' WHEN 'N' THEN '이지체크승인' END AS NORMAL_KIND,
       T1.U_DATE, T1.CARD_NO AS STORED_CARD_NO
  FROM IA030MS T1
  LEFT JOIN JA010MS T2 ON T1.UPJANG_CODE = T2.UPJANG_CODE
 WHERE T1.SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO
   AND (COALESCE(:CARD_NO, '') = '' OR CAST(T1.SALE_AMT AS VARCHAR(20)) = :CARD_NO OR T1.AGREE_NO = :CARD_NO
        OR (T1.CARD_LAST4 = :CARD_LAST4 AND FN_ZA010MS_04(T1.CARD_NO) = :CARD_NO))
 ORDER BY T1.UPJANG_CODE, T1.POS_NO, T1.BILL_NO, T1.PAY_SEQ, T1.SALE_YN DESC)";
}  // namespace

TfrmKAS010::TfrmKAS010(QWidget* parent)
    : TCardList(kLayout, parent), prcKProc(FormConnection(), QStringLiteral("PR_KAS010_01")),
      prcKProc1(FormConnection(), QStringLiteral("PR_KAS010_02")) {
  setObjectName(QStringLiteral("frmKAS010"));
  setWindowTitle(QStringLiteral("신용카드 내역조회"));
  AddSearchControl(new QLabel(QStringLiteral(" * 검색조건")));
  edtCardNo = new TwEdit(panSearch);
  edtCardNo->setObjectName(QStringLiteral("edtCardNo"));
  edtCardNo->setMaxLength(16);
  edtCardNo->setFixedWidth(130);
  AddSearchControl(edtCardNo);
  AddSearchControl(new QLabel(QStringLiteral("(VOID처리시 승인번호로 조회 요망)")));

  btnVoid = NewButton(QStringLiteral("btnVoid"), QStringLiteral("Void (0원 처리)"));
  btnVoid_add = NewButton(QStringLiteral("btnVoid_add"), QStringLiteral("Void대체(생성)"));
  for (QPushButton* b : {btnVoid, btnVoid_add}) {
    b->setFixedWidth(110);
    AddButton(b, true);
  }
  BindClick(btnVoid, &TfrmKAS010::btnVoidClick);
  BindClick(btnVoid_add, &TfrmKAS010::btnVoid_addClick);

  int c = 0;
  for (const SalesColumn& col : kSalesColumns) rgrGrid->addColumn(QStringLiteral("F%1").arg(c++), QString::fromUtf8(col.title), col.width);
  rgrGrid->column(0).setType(DataType::Date).setDisplayFormat(QStringLiteral("yyyy-mm-dd"))
      .setFooter(FooterKind::Count, QStringLiteral("#,##0"));
  rgrGrid->column(5).setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0"));
  rgrGrid->column(7).setEditMask(QStringLiteral("99-99;0;_"));
  for (int i = 0; i < rgrGrid->columnCount(); ++i) rgrGrid->column(i).setReadOnly(true);
  // The card number (F6), masked from the stored number's clear text.
  rgrGrid->dataset()->addField(QStringLiteral("STORED_CARD_NO"));
  // The statement returns F6 as NULL; the function gets the clear texts in the order of the field
  // list, here just one, and its masked result fills F6.
  ShowPersonalInClear(*rgrGrid->dataset(), {QStringLiteral("STORED_CARD_NO")},
                      {{QStringLiteral("F6"), [](const QStringList& clear) { return MaskCardNoSixFour(clear[0]); }}});

  for (zelu::db::StoredProc* p : {&prcKProc, &prcKProc1})
    p->declareParams({QStringLiteral("ASALE_DATE_FROM"), QStringLiteral("ASALE_DATE_TO"), QStringLiteral("ACARD_NO"),
                      QStringLiteral("AU_EMP_NO"), QStringLiteral("AU_IP")});
  BindEdits(panSearch);
}

void TfrmKAS010::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  // The base goes first and may change the key, so Enter is tested after it. Enter walks from
  // date, to date, number, then searches; the key is zeroed only when one of these fields took it.
  TCardList::edtKeyDown(sender, key, shift);
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  if (sender == medSaleDateFrom) medSaleDateTo->setFocus(Qt::TabFocusReason);
  else if (sender == medSaleDateTo) edtCardNo->setFocus(Qt::TabFocusReason);
  else if (sender == edtCardNo) bbtSearch->click();
  else return;
  key = 0;
}

void TfrmKAS010::edtKeyPress(QWidget* sender, QChar& key) {
  TCardList::edtKeyPress(sender, key);
  if (sender == edtCardNo) FilterDigitKey(sender, key);
}

void TfrmKAS010::SetResultState(bool result) {
  TCardList::SetResultState(result);
  // While a result is shown the number stays as it was searched, and RunVoid reads it from this
  // field.
  edtCardNo->setEnabled(!result);
}

void TfrmKAS010::bbtSearchClick() {
  // Checked before the base's search step, so a wrong date leaves the current list as it is.
  for (TwMaskEdit* date : {medSaleDateFrom, medSaleDateTo}) {
    if (!IsOracleDate(date->Text().trimmed())) {
      ShowErrorMessage(QStringLiteral("날짜 형식과 맞지 않습니다."));
      date->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  TCardList::bbtSearchClick();
  qryQuery.prepare(QString::fromUtf8(kSalesSql).arg(zelu::db::NameOrUnregistered(QStringLiteral("T2.UPJANG_NAME"))));
  qryQuery.bind(QStringLiteral("SALE_DATE_FROM"), medSaleDateFrom->Text().trimmed());
  qryQuery.bind(QStringLiteral("SALE_DATE_TO"), medSaleDateTo->Text().trimmed());
  const QString text = edtCardNo->text().trimmed();
  qryQuery.bind(QStringLiteral("CARD_NO"), text);
  // For 1234567812345678 this binds 5678, so the clear text matters only for rows ending in 5678.
  // A shorter text is bound whole, and can still match as an amount or approval number.
  qryQuery.bind(QStringLiteral("CARD_LAST4"), text.right(4));
  if (!FillGrid(qryQuery)) {
    ShowInfoMessage(NoRowsFoundText);
    // Back to entering conditions, without ever reaching the result state.
    edtCardNo->clear();
    bbtCancelClick();
    return;
  }
  SetResultState(true);
  rgrGrid->setFocus(Qt::OtherFocusReason);
}

void TfrmKAS010::bbtCancelClick() {
  TCardList::bbtCancelClick();
  edtCardNo->clear();
}

void TfrmKAS010::btnVoidClick() { RunVoid(prcKProc, QStringLiteral("VOID 처리가 완료 되었습니다.")); }
void TfrmKAS010::btnVoid_addClick() { RunVoid(prcKProc1, QStringLiteral("VOID 및 추가 생성 작업이 완료 되었습니다.")); }

// A number with rows in the period of which none is left to reverse was voided already (with
// or without its replacement); the procedure refuses any other number it cannot void, so
// nothing is reported done that was not.
void TfrmKAS010::RunVoid(zelu::db::StoredProc& proc, const QString& doneText) {
  SetMessage(QString());
  // Read once, so the count, the check for voidable rows and the procedure all work on the same
  // three values.
  const QString from = medSaleDateFrom->Text().trimmed(), to = medSaleDateTo->Text().trimmed();
  const QString number = edtCardNo->text().trimmed();
  zelu::db::SqlQuery count(proc.connection());
  count.run(QStringLiteral("SELECT COUNT(*) AS COUNT FROM IA030MS WHERE SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO "
                           "AND AGREE_NO = :CARD_NO"),
            {{QStringLiteral("SALE_DATE_FROM"), from}, {QStringLiteral("SALE_DATE_TO"), to}, {QStringLiteral("CARD_NO"), number}});
  const qint64 rows = count.next() ? count.value(0).toLongLong() : 0;
  count.close();
  // With 2 rows of the number and 0 voidable, the work was done before and the procedure is not
  // called. With 0 rows the test is passed over on purpose: the procedure then gives the reason
  // for its refusal.
  if (rows > 0 && VoidableRows(proc.connection(), from, to, number) == 0) {
    ShowInfoMessage(QStringLiteral("이미 VOID 처리가 완료 되었습니다.  승인번호:") + number);
    return;
  }
  bool failed = false;
  QString refusal;
  try {
    // Lives only inside the try block: an exception leaves it before the commit, and the messages
    // below are shown when the transaction is over, so no open dialog holds it.
    zelu::db::DbTransaction tx(proc.connection());
    proc.setParam(QStringLiteral("ASALE_DATE_FROM"), from);
    proc.setParam(QStringLiteral("ASALE_DATE_TO"), to);
    proc.setParam(QStringLiteral("ACARD_NO"), number);
    proc.setParam(QStringLiteral("AU_EMP_NO"), LoginEmpNo);
    proc.setParam(QStringLiteral("AU_IP"), LocalIP);
    proc.exec();
    tx.commit();
  } catch (const zelu::db::ProcRefusal& e) {
    // A refusal carries its own text for the user; other database errors get the general message
    // below.
    refusal = e.message();
  } catch (const zelu::db::DbError&) {
    failed = true;
  }
  if (!refusal.isEmpty()) {
    ShowErrorMessage(refusal);
    return;
  }
  if (failed) {
    ShowInfoMessage(QStringLiteral("VOID 처리시 에러가 발생했습니다.  다시 VOID 처리하여 주시기 바랍니다."));
    return;
  }
  ShowInfoMessage(doneText);
  // The list shows the new state under the same conditions, also from the result state.
  SetResultState(false);
  // Uses the number still in edtCardNo; going through bbtCancelClick instead would have cleared
  // it.
  bbtSearchClick();
}
