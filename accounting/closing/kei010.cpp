/*
 * Closes the sales accounts of one day and cancels such a closing. The search reads the day's
 * sales, deposits, payments, receivables and closing state, fills the grids, compares the sales
 * total with the receipts total and sets the buttons from the result. Saving the places' flags,
 * closing and cancelling then go through ExecuteJob, which asks first, does the work in one
 * transaction, and after success clears the screen and searches again. The flags read by the
 * search are kept in readFlags_ and sent along with a save, so a search has to come first. Someone
 * who is neither approver nor exempt needs a re-closing request before cancelling, which the
 * request panel files and an approver confirms there.
 */
#include "accounting/closing/kei010.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QSet>
#include <QVBoxLayout>

#include "accounting/closing/kei010_grids.h"
#include "accounting/closing/kei010_procs.h"
#include "shell/closedday.h"
#include "shell/outletpayment.h"
#include "shell/selfclosedplaces.h"
#include "platform/core/cp949.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/readrules.h"
#include "platform/db/storedproc.h"
#include "platform/grid/dataset.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

using zelu::db::DbError;
using zelu::grid::DataType;
using zelu::grid::FooterKind;
using namespace kei010grids;

namespace {

// Shown from both places that lead to a new request: the cancel button and the request panel.
const char* const kNoApproverMessage =
    "재마감 요청을 결재할 본부장이 설정되어 있지 않아 요청할 수 없습니다.\r"
    "ZELU_K.ini [CONFIG] CLOSE_APPROVER_EMP_NO 설정을 확인하십시오.";

// Sales of the date per place and source (POS sales, then additional sales), also of a place
// without its name row: the closing takes every place's sales, and so does this list. A place
// this program posts to alone ({SELF_CLOSED}) is closed by this program: no point of sale
// writes its closing row.
const char* const kMaechulSql = R"(
SELECT M.UPJANG_CODE, %1 AS UPJANG_NAME,
       CASE WHEN K.UPJANG_CODE IS NULL AND M.UPJANG_CODE NOT IN {SELF_CLOSED} THEN 'N' ELSE 'Y' END AS UPJANG_CLOSE_YN,
       M.SALE_AMT, COALESCE(K.CLOSE_YN, 'N') AS CHECK_CLOSED
  FROM (SELECT UPJANG_CODE, SUM(SALE_AMT) AS SALE_AMT, 1 AS SRC FROM IA010MS WHERE SALE_DATE = :ASALE_DATE GROUP BY UPJANG_CODE
        UNION ALL
        SELECT UPJANG_CODE, SUM(SALE_AMT), 2 FROM KE030MS WHERE SALE_DATE = :ASALE_DATE GROUP BY UPJANG_CODE) M
  LEFT JOIN JA010MS J ON J.UPJANG_CODE = M.UPJANG_CODE
  LEFT JOIN KE020MS K ON K.SALE_DATE = :ASALE_DATE AND K.UPJANG_CODE = M.UPJANG_CODE
 ORDER BY M.UPJANG_CODE, M.SRC)";

// Payments of the date per pay code ("Z0016" names it; "(미등록)" without its row): POS payment
// lines and additional sales. The office's payments to the deposit-refund outlet are no takings
// ({OUTLET_PAYMENT}).
const char* const kIpgumSql = R"(
SELECT P.PAY_CODE, {PAY_NAME} AS DETAIL_NAME, CAST(SUM(P.AMT) AS BIGINT) AS AMT
  FROM (SELECT PAY_CODE, SUM(SALE_AMT) AS AMT FROM IA020MS
         WHERE SALE_DATE = :ASALE_DATE AND NOT {OUTLET_PAYMENT} GROUP BY PAY_CODE
        UNION ALL
        SELECT PAY_CODE, SUM(SALE_AMT) FROM KE030MS WHERE SALE_DATE = :ASALE_DATE GROUP BY PAY_CODE) P
  LEFT JOIN ZX010MS Z ON Z.HEAD = 'Z0016' AND Z.DETAIL = P.PAY_CODE
 GROUP BY P.PAY_CODE, Z.DETAIL_NAME
 ORDER BY P.PAY_CODE)";

// A place's name, "(미등록)" without its name row.
QString PlaceName() { return zelu::db::NameOrUnregistered(QStringLiteral("J.UPJANG_NAME")); }

// UNPAID_SUB is added with the sign it is stored with: 50000 and -20000 give an UNPAID_TODAY of
// 30000. A null part counts as 0, because one null would otherwise make the whole sum null. The
// search adds this column to the receipts total.
const char* const kMisuSql = R"(
SELECT K.UPJANG_CODE, %1 AS UPJANG_NAME, K.UNPAID_TRANS,
       COALESCE(K.UNPAID_ADD, 0) + COALESCE(K.UNPAID_SUB, 0) AS UNPAID_TODAY, K.UNPAID_SUM
  FROM KF050MS K LEFT JOIN JA010MS J ON J.UPJANG_CODE = K.UPJANG_CODE
 WHERE K.SALE_DATE = :ASALE_DATE
 ORDER BY K.UPJANG_CODE)";

// The closing state of a calendar day: no row when the day is not in the calendar.
const char* const kClosingStateSql = R"(
SELECT COALESCE(K.CLOSE_YN, 'N') AS CLOSE_YN, K.SLIP_NO
  FROM ZX020MS C LEFT JOIN KE010MS K ON K.SALE_DATE = C.CALN_DATE
 WHERE C.CALN_DATE = :ASALE_DATE)";

// The highest SEQ_NO comes first, so row 0, which FillRemagamList selects, is the latest request.
// The panel reads SEQ_NO as column 1 and the reason as column 2, so the order of the fields
// matters. A request without a confirming employee still gets its row.
const char* const kRemagamSql = R"(
SELECT R.SALE_DATE, R.SEQ_NO, R.REMAGAM_REMARKS, E.EMP_NAME AS CONFIRM_NAME, R.CONFIRM_YN
  FROM KE020DT R LEFT JOIN ZA010MS E ON E.EMP_NO = R.CONFIRM_ID
 WHERE R.SALE_DATE = :ASALE_DATE
 ORDER BY R.SEQ_NO DESC)";

// The eight closing steps in their order: the task caption and the procedure.
const std::pair<const char*, const char*> kClosingSteps[] = {
    {"마감여부 파악 중..", "PR_KEI010_11"},       {"일일 매출집계 중..", "PR_KEI010_12"},
    {"일일 입금집계 중..", "PR_KEI010_13"},       {"고객미수금 집계 중..", "PR_KEI010_14"},
    {"선수금 집계 중..", "PR_KEI010_15"},         {"신용카드 미수금 집계 중..", "PR_KEI010_16"},
    {"상품권 미수금 집계 중..", "PR_KEI010_17"},  {"완료 표시 중..", "PR_KEI010_02"}};

// Adds up the cells of the grid, not a second query, so a total agrees with the rows on screen. A
// grid without rows gives 0.
qint64 columnSum(const zelu::grid::Grid* grid, int col) {
  qint64 sum = 0;
  for (int r = 0; r < grid->rowCount(); ++r) sum += zelu::grid::toInt64(grid->cell(r, col));
  return sum;
}

// Works on a copy of the label's own palette, so its other colours stay as they are.
void paintTotal(QLabel* label, const QColor& color) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, color);
  label->setPalette(p);
}

// Reads the button's own switch. isEnabled() would also be false while a parent widget is
// disabled, and a button the closing state allows would then count as greyed.
bool buttonEnabled(const QWidget* button) { return !button->testAttribute(Qt::WA_ForceDisabled); }

}  // namespace

// ---------------------------------------------------------------- opening and the date

void TfrmKEI010::FormShow() {
  TfrmZZI010::FormShow();
  // Today stands in the field before the connection is tried, so a failed connection leaves
  // today's date there.
  medSaleDate->setText(GetTodayText());
  if (!ConnectDB()) return;
  // The day before today, when today is a calendar day; else the date stays empty.
  qryQuery1.close();
  qryQuery1.run(QStringLiteral("SELECT YMD_ADD_DAYS(CALN_DATE, -1) FROM ZX020MS WHERE CALN_DATE = :TODAY"),
                {{QStringLiteral("TODAY"), GetTodayText()}});
  medSaleDate->setText(qryQuery1.next() ? qryQuery1.str(0) : QString());
  qryQuery1.close();
  medSaleDateChange();
}

// A date that is incomplete or invalid empties the weekday label, so the weekday of an earlier
// date never stands beside it.
void TfrmKEI010::medSaleDateChange() {
  const QString text = medSaleDate->Text();
  wlbSaleDate->setText(CheckDateText(text) ? GetWeekdayName(text.trimmed()) : QString());
}

void TfrmKEI010::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZI010::edtKeyDown(sender, key, shift);
  if (sender == medSaleDate && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    // The key is passed by reference: with zero the caller no longer sees Enter once the search
    // takes it over.
    key = 0;
    bbtSearchClick();
  }
}

// ---------------------------------------------------------------- search

void TfrmKEI010::FillGridFromQuery(zelu::grid::Grid* grid, zelu::db::SqlQuery& query, const QString& queryName) {
  // Copies a query into a grid by position: field 0 goes to column 0, and so on. The statement's
  // field order must therefore follow the grid's columns. A query without a statement leaves the
  // grid untouched.
  if (query.sql().isEmpty()) return;
  query.close();
  // Run before the rows are cleared, so a statement that fails leaves the grid's earlier rows in
  // place.
  query.execOrThrow();
  grid->clearRows();
  // Runs on every way out, also when the count check or a fetch throws, so the query is closed and
  // the footers match whatever rows did arrive.
  const auto closeQuery = qScopeGuard([&] {
    query.close();
    grid->recalcFooters();
  });
  // Only the number of fields is checked. Two fields swapped in the statement would pass and land
  // in each other's columns.
  if (query.fieldCount() != grid->columnCount())
    throw DbError(queryName + QStringLiteral("의 필드수와") + grid->objectName() + QStringLiteral("의 컬럼수가 일치하지 않습니다."));
  while (query.next()) {
    const int row = grid->appendRow();
    for (int c = 0; c < grid->columnCount(); ++c) grid->setCell(row, c, query.str(c));
    // Rows start as unchanged, which lets SetAllFlags recognise the first edit of a row.
    grid->setRowStatus(row, zelu::grid::TEditStatus::Unchanged);
  }
}

// A refused date returns before the base step and before anything is read, so the grids go on
// showing the previous result.
void TfrmKEI010::bbtSearchClick() {
  Guard(bbtSearch);
  const QString date = medSaleDate->Text().trimmed();
  // The trimmed text goes back into the field, because saving, closing and the request panel take
  // the date from there again.
  medSaleDate->setText(date);
  if (date.isEmpty() || !CheckDateText(date)) {
    ShowErrorMessage(date.isEmpty() ? QStringLiteral("마감일자를 입력하여 주십시요.") : QStringLiteral("마감일자가 잘못 입력되었습니다."));
    medSaleDate->setFocus(Qt::OtherFocusReason);
    return;
  }
  TfrmZZI010::bbtSearchClick();
  // The outcome is only noted inside the block below. The message boxes open after it, when the
  // snapshot has ended and the cursor is restored, so no transaction stays open while a box waits
  // for an answer.
  QString failure;
  bool requestOpen = false;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    try {
      // Sales, deposits, collections and the closing state are compared with each other: read
      // them at one moment while desks keep posting.
      zelu::db::DbTransaction snapshot(FormConnection(), zelu::db::TransactionKind::ReadSnapshot);
      const QVariantMap day{{QStringLiteral("ASALE_DATE"), date}};
      // The place name goes in through arg before the place list is inserted, so arg sees only the
      // statement's own %1.
      qryMaechul.prepare(QString::fromUtf8(kMaechulSql)
                             .arg(PlaceName())
                             .replace(QStringLiteral("{SELF_CLOSED}"), QLatin1String(kSelfClosedPlaceList)));
      qryMaechul.bind(QStringLiteral("ASALE_DATE"), date);
      FillGridFromQuery(rgrMaechul, qryMaechul, QStringLiteral("qryMaechul"));
      // Keeps the flags as the database had them, before the user edits the grid;
      // SaveUpjangCloseFlags passes them along as the values read. A place with both POS and
      // additional sales has two rows but one entry here.
      readFlags_.clear();
      for (int r = 0; r < rgrMaechul->rowCount(); ++r)
        readFlags_.insert(rgrMaechul->cell(r, 0), rgrMaechul->cell(r, kCheckClosedCol));

      qryQuery.close();
      // SUM over a day without deposits still returns one row, holding null, which reads as 0.
      qryQuery.run(QStringLiteral("SELECT CAST(SUM(DEPOSIT_AMT) AS BIGINT) FROM KF030MS WHERE SALE_DATE = :ASALE_DATE"), day);
      nlbDeposit->setValue(qryQuery.next() ? qryQuery.value(0).toLongLong() : 0);
      qryQuery.close();
      // Needs the deposit label and the sales grid filled first. Deposits of 100000 and sales of
      // 900000 give a sales total of 1000000.
      nlbMaechul->setValue(nlbDeposit->Value() + columnSum(rgrMaechul, kSaleAmtCol));

      qryIpgum.prepare(
          QString::fromUtf8(kIpgumSql)
              .replace(QStringLiteral("{OUTLET_PAYMENT}"), QLatin1String(kOutletPaymentLine))
              .replace(QStringLiteral("{PAY_NAME}"), zelu::db::NameOrUnregistered(QStringLiteral("Z.DETAIL_NAME"))));
      qryIpgum.bind(QStringLiteral("ASALE_DATE"), date);
      FillGridFromQuery(rgrIpgum, qryIpgum, QStringLiteral("qryIpgum"));
      qryMisu.prepare(QString::fromUtf8(kMisuSql).arg(PlaceName()));
      qryMisu.bind(QStringLiteral("ASALE_DATE"), date);
      FillGridFromQuery(rgrMisu, qryMisu, QStringLiteral("qryMisu"));
      // Sales left unpaid today count on the receipts side, so that both totals can agree:
      // payments of 850000 and a receivables change of 150000 give 1000000. The carried balance is
      // left out because it belongs to earlier days.
      nlbIpgum->setValue(columnSum(rgrIpgum, kIpgumAmtCol) + columnSum(rgrMisu, kMisuTodayCol));

      qryQuery.close();
      qryQuery.run(QString::fromUtf8(kClosingStateSql), day);
      // A day missing from the calendar has no row here and is treated as open and without a slip.
      const bool found = qryQuery.next();
      const bool closed = found && IsYes(qryQuery.str(QStringLiteral("CLOSE_YN")));
      const QString slipNo = found ? qryQuery.str(QStringLiteral("SLIP_NO")) : QString();
      qryQuery.close();
      wlbSlipNo->setText(slipNo);

      // Stays true for a day without sales rows, so such a day has no place that holds its closing
      // back.
      bool allChecked = true;
      for (int r = 0; r < rgrMaechul->rowCount(); ++r)
        if (rgrMaechul->cell(r, kCheckClosedCol) == QLatin1String("N")) allChecked = false;
      // Has to follow the totals, since it compares the two labels, and come before the request
      // check, which overrides the closing button it sets.
      UpdateButtonStates(closed, !slipNo.isEmpty(), allChecked);
      rgrMaechul->setFocus(Qt::OtherFocusReason);

      const QString state = RequestStateOf(FormConnection(), date);
      // While the day's request is in state N, anyone but an approver loses the closing button and
      // is told so after the read. For an approver the button stays as UpdateButtonStates left it.
      if (state == QLatin1String("N")) {
        requestOpen = !IsCloseApprover(LoginEmpNo);
        if (requestOpen) bbtCloseSale->setEnabled(false);
      } else {
        bbtCloseSale->setEnabled(!buttonEnabled(bbtCancelClose) && allChecked);
      }
      snapshot.commit();
    } catch (const DbError& e) {
      failure = e.message();
    }
  }
  // The read may have stopped halfway, with some grids of the new date and totals of the old one.
  // Saving, closing and cancelling stay off until a search succeeds.
  if (!failure.isEmpty()) {
    panTask->hide();
    for (QPushButton* b : {bbtSave, bbtCloseSale, bbtCancelClose}) b->setEnabled(false);
    ShowErrorMessage(QStringLiteral("데이타 조회 중 오류가 발생되었습니다.\r\r") + failure);
    return;
  }
  if (requestOpen) ShowInfoMessage(QStringLiteral("본부장님 결재 득 후 마감을 진행하시기 바랍니다."));
}

// How each closing state sets the buttons and the status line; the first matching row holds.
struct ButtonStateRow {
  // The table rows in UpdateButtonStates are filled in this order, which is not the parameter
  // order of SetButtonsEnabled: there cancelClose comes before closeSale and deleteSlip before
  // makeSlip.
  int select, save, closeSale, cancelClose, makeSlip, deleteSlip;
  const char* message;
};

// Takes the balance from the two total labels, so they must already hold the day's values. On an
// open day a difference shows only in the red colour; it affects the buttons' row only once the
// day is closed.
void TfrmKEI010::UpdateButtonStates(bool closed, bool slipPresent, bool allChecked) {
  const bool balanced = nlbMaechul->Value() == nlbIpgum->Value();
  for (TwNumLabel* total : {nlbMaechul, nlbIpgum}) paintTotal(total, balanced ? Qt::blue : Qt::red);
  static const ButtonStateRow kRows[] = {
      {0, 0, 0, 0, 0, 1, ""},
      {0, 0, 0, 1, 0, 0, "판매계와 입금계가 일치하지 않습니다."},
      {0, 0, 0, 1, 1, 0, ""},
      {1, 1, 1, 0, 0, 0, ""},
      {1, 1, 0, 0, 0, 0, "영업장의 '마감여부'가 모두 체크되어야 영업회계 마감이 가능합니다."}};
  // A slip outranks everything else. Without one, a closed day takes row 2 when balanced and row 1
  // when not; an open day takes row 3 when all flags are set, else row 4. For example, a closed
  // day with totals of 1000000 and 990000 takes row 1: only cancelling is enabled, and the message
  // says that the totals differ.
  const int index = slipPresent ? 0 : closed ? (balanced ? 2 : 1) : (allChecked ? 3 : 4);
  const ButtonStateRow& row = kRows[index];
  // All the arguments convert to bool, so the compiler would not notice two of them swapped; they
  // are matched by name here.
  SetButtonsEnabled(row.select, row.save, row.cancelClose, row.closeSale, row.deleteSlip, row.makeSlip);
  SetMessage(QString::fromUtf8(row.message));
}

void TfrmKEI010::SetButtonsEnabled(bool select, bool save, bool cancelClose, bool closeSale, bool deleteSlip,
                                   bool makeSlip) {
  for (QPushButton* b : {bbtSelectAll, bbtSeletNone, bbtReverse}) b->setEnabled(select);
  bbtSave->setEnabled(save);
  bbtCancelClose->setEnabled(cancelClose);
  bbtCloseSale->setEnabled(closeSale);
  bbtDeleteSlip->setEnabled(deleteSlip);
  bbtMakeSlip->setEnabled(makeSlip);
}

// ---------------------------------------------------------------- the close flags

void TfrmKEI010::SetAllFlags(const std::function<QString(const QString&)>& change, bool alwaysChanged) {
  // With alwaysChanged the data counts as changed even if no cell differs, as on an empty grid.
  // Otherwise at least one flag has to take a new value.
  bool changed = alwaysChanged;
  for (int r = 0; r < rgrMaechul->rowCount(); ++r) {
    const QString before = rgrMaechul->cell(r, kCheckClosedCol);
    const QString after = change(before);
    if (after == before) continue;
    rgrMaechul->setCell(r, kCheckClosedCol, after);
    // Only an unchanged row becomes updated; a row that already has another status keeps it.
    if (rgrMaechul->rowStatus(r) == zelu::grid::TEditStatus::Unchanged)
      rgrMaechul->setRowStatus(r, zelu::grid::TEditStatus::Updated);
    changed = true;
  }
  // Only ever set here, not reset: checking all and then clearing all again still counts as a
  // change.
  if (changed) DataChanged = true;
  rgrMaechul->post();
}

void TfrmKEI010::bbtSelectAllClick() {
  Guard(bbtSelectAll);
  // Also checks places whose own closing is still N; bbtSaveClick then refuses to save them.
  SetAllFlags([](const QString&) { return QStringLiteral("Y"); }, false);
}

void TfrmKEI010::bbtSeletNoneClick() {
  Guard(bbtSeletNone);
  SetAllFlags([](const QString&) { return QStringLiteral("N"); }, false);
}

void TfrmKEI010::bbtReverseClick() {
  Guard(bbtReverse);
  // Whatever is not Y, an empty cell included, becomes Y, so each row gets a new value.
  SetAllFlags([](const QString& v) { return v == QLatin1String("Y") ? QStringLiteral("N") : QStringLiteral("Y"); }, true);
}

// Checks in turn that no place is flagged before its own closing, that the rows of a place agree,
// and that something has changed. The first check that fails ends the save before the question is
// asked or anything is written.
void TfrmKEI010::bbtSaveClick() {
  TfrmZZI010::bbtSaveClick();
  rgrMaechul->post();
  for (int r = 0; r < rgrMaechul->rowCount(); ++r)
    if (rgrMaechul->cell(r, kUpjangCloseCol) == QLatin1String("N") && rgrMaechul->cell(r, kCheckClosedCol) == QLatin1String("Y")) {
      ShowErrorMessage(QStringLiteral("영업장마감이 이루어지지 않은 영업장에 대하여 마감여부가 체크되었습니다."));
      return;
    }
  // A place with POS sales and additional sales is listed twice, but the save writes one flag per
  // place, taken from its first row. If the first row says Y and the second N, the second would be
  // lost unseen, so the save stops and the cursor goes to that second row.
  QHash<QString, QString> flagOfPlace;
  for (int r = 0; r < rgrMaechul->rowCount(); ++r) {
    const QString place = rgrMaechul->cell(r, 0);
    const QString flag = rgrMaechul->cell(r, kCheckClosedCol);
    if (flagOfPlace.contains(place) && flagOfPlace.value(place) != flag) {
      ShowErrorMessage(QStringLiteral("한 영업장(%1)의 마감여부가 서로 다르게 체크되었습니다.").arg(place));
      rgrMaechul->setCurrentCell(r, kCheckClosedCol);
      return;
    }
    flagOfPlace.insert(place, flag);
  }
  if (!DataChanged) {
    ShowErrorMessage(QStringLiteral("변경된 자료가 없습니다."));
    rgrMaechul->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The button's tooltip serves as the job's name in the question and in the completion message.
  ExecuteJob(1, bbtSave->toolTip());
}

// Runs inside the write transaction of ExecuteJob and leaves the commit to it.
void TfrmKEI010::SaveUpjangCloseFlags() {
  QSet<QString> seen;
  std::vector<int> places;  // the first row of each place: one flag per place
  for (int r = 0; r < rgrMaechul->rowCount(); ++r)
    if (!seen.contains(rgrMaechul->cell(r, 0))) {
      seen.insert(rgrMaechul->cell(r, 0));
      places.push_back(r);
    }
  // Used twice for each place, to lock its row and then to write it, so both passes work with the
  // same values.
  const auto setPlace = [&](int r) {
    prcSave.setParam(QStringLiteral("ASALE_DATE"), medSaleDate->Text());
    prcSave.setParam(QStringLiteral("AUPJANG_CODE"), rgrMaechul->cell(r, 0));
    prcSave.setParam(QStringLiteral("ACLOSE_YN"), rgrMaechul->cell(r, kCheckClosedCol));
    // Every place's flag is written: each is compared with what the search read of it.
    prcSave.setParam(zelu::db::ReadParam(QStringLiteral("ACLOSE_YN")), readFlags_.value(rgrMaechul->cell(r, 0)));
    prcSave.setParam(QStringLiteral("AU_EMP_NO"), LoginEmpNo);
    prcSave.setParam(QStringLiteral("AU_IP"), LocalIP);
  };
  // Every place's row is locked first, in one order, so that two desks saving flags queue.
  prcSave.lockRows(static_cast<int>(places.size()), [&](int i) { setPlace(places[static_cast<size_t>(i)]); });
  for (const int r : places) {
    // The locking pass went through all the places, so the parameters have to be set for this one
    // again.
    setPlace(r);
    prcSave.exec();
    const QString error = prcSave.param(QStringLiteral("AERROR_MSG"));
    // Thrown so that ExecuteJob never reaches its commit: one refused place undoes the flags
    // already written for the others.
    if (!error.isEmpty()) throw zelu::db::ProcRefusal(error);
  }
}

// ---------------------------------------------------------------- closing and cancelling

void TfrmKEI010::bbtCloseSaleClick() {
  // A greyed 마감 does nothing at all, however the handler is reached.
  Guard(bbtCloseSale);
  // Said before the question; the first closing step checks it again.
  if (const QString refusal = ClosingOrderRefusal(FormConnection(), medSaleDate->Text(), true); !refusal.isEmpty()) {
    ShowErrorMessage(refusal);
    bbtCancel->setFocus(Qt::OtherFocusReason);
    return;
  }
  ExecuteJob(2, bbtCloseSale->toolTip());
}

void TfrmKEI010::bbtCancelCloseClick() {
  // Only a closed day is cancelled: on any other day (마감취소 greyed, or the day reopened at
  // another desk) nothing happens, no reason is asked and no request is filed.
  Guard(bbtCancelClose);
  if (!DayClosed(FormConnection(), medSaleDate->Text())) return;
  // The last argument gives the direction: false before cancelling, true before closing.
  if (const QString refusal = ClosingOrderRefusal(FormConnection(), medSaleDate->Text(), false); !refusal.isEmpty()) {
    ShowErrorMessage(refusal);
    bbtCancel->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Approvers and exempt employees go straight to the job. For others, request state F opens the
  // panel to enter a reason and ends here with nothing cancelled; in any other state the
  // cancellation goes on. So the button is normally pressed twice, with the request filed in
  // between.
  if (!IsCloseApprover(LoginEmpNo) && !IsCloseExempt(LoginEmpNo)) {
    if (RequestStateOf(FormConnection(), medSaleDate->Text()) == QLatin1String("F")) {
      // Without an approver a request could never be approved and the day never closed again.
      if (CloseApprovers().isEmpty()) {
        ShowErrorMessage(QString::fromUtf8(kNoApproverMessage));
        return;
      }
      ShowInfoMessage(QStringLiteral("영업회계 전체마감 사유를 입력하시고 다시 마감취소 버튼을 눌러주시기 바랍니다."));
      panRemagam->show();
      FillRemagamList();
      edt_Remarks->setFocus(Qt::OtherFocusReason);
      return;
    }
    bbtCloseSale->setEnabled(false);
  }
  ExecuteJob(3, bbtCancelClose->toolTip());
}

void TfrmKEI010::ShowTaskCaption(const QString& text) {
  if (text.isEmpty()) {
    panTask->hide();
    return;
  }
  panTask->showStep(text, prbTask->value(), prbTask->maximum());
}

// Closing (2) and cancelling (3) run the same procedures in the same order. The last one gets
// ACLOSE_YN as Y in both cases, so only AEDITSTATUS tells them apart.
void TfrmKEI010::RunClosingSteps(int editStatus) {
  prbTask->setMaximum(9);
  prbTask->setValue(0);
  zelu::db::StoredProc step(FormConnection());
  for (const auto& [caption, procedure] : kClosingSteps) {
    ShowTaskCaption(QString::fromUtf8(caption));
    step.setProcName(QString::fromLatin1(procedure));
    // One object serves all the steps. Without clearing, the AUPJANG_CODE of the earlier steps
    // would still be set when PR_KEI010_02 runs.
    step.clearParams();
    step.setParam(QStringLiteral("ASALE_DATE"), medSaleDate->Text());
    if (step.procName() == QLatin1String("PR_KEI010_02"))
      step.setParam(QStringLiteral("ACLOSE_YN"), QStringLiteral("Y"));
    else
      step.setParam(QStringLiteral("AUPJANG_CODE"), QStringLiteral("%"));
    step.setParam(QStringLiteral("AU_EMP_NO"), LoginEmpNo);
    step.setParam(QStringLiteral("AU_IP"), LocalIP);
    step.setParam(QStringLiteral("AEDITSTATUS"), QString::number(editStatus));
    step.declareOutput(QStringLiteral("AERROR_MSG"));
    step.exec();
    const QString error = step.param(QStringLiteral("AERROR_MSG"));
    // A step can refuse by text without a database error. Throwing skips the remaining steps and
    // the commit, so the earlier steps' work is undone too.
    if (!error.isEmpty()) throw zelu::db::ProcRefusal(error);
    panTask->setDone(prbTask->value() + 1);
  }
}

// Kind 1 saves the places' flags, 2 closes the day and 3 cancels its closing. The question comes
// before the transaction, so no rows are locked while the user decides.
void TfrmKEI010::ExecuteJob(int kind, const QString& title) {
  if (!ShowQuestionMessage(QStringLiteral("'") + title + QStringLiteral("' 작업을 진행하시겠습니까?"))) return;
  SetMessage(QString());
  if (!ConnectDB()) return;
  QString failure;
  // Kept apart from the text, because an error may carry an empty message. The job then ends
  // without a box, but also without reporting success.
  bool failed = false;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    try {
      // The closing steps read sales, collections and card lines one after another while desks
      // post bills: they read one moment, so the closed sales and collections agree.
      zelu::db::DbTransaction tx(FormConnection(), kind == 1 ? zelu::db::TransactionKind::Write
                                                             : zelu::db::TransactionKind::Snapshot);
      if (kind == 1)
        SaveUpjangCloseFlags();
      else
        RunClosingSteps(kind == 2 ? 2 : 3);
      tx.commit();
    } catch (const DbError& e) {
      failed = true;
      failure = e.message();
    }
  }
  // The box opens only after the transaction has been rolled back.
  ShowTaskCaption(QString());
  if (failed) {
    if (!failure.isEmpty()) ShowErrorMessage(QStringLiteral("데이타 저장 중 오류가 발생되었습니다.\r\r") + failure);
    return;
  }
  const QString done = QStringLiteral("'") + title + QStringLiteral("' 작업이 정상적으로 완료되었습니다.");
  SetMessage(done);
  // Cleared before bbtCancelClick, which would otherwise ask whether to discard the flags just
  // saved. After closing or cancelling, flags edited but not saved still bring up that question.
  if (kind == 1) DataChanged = false;
  bbtCancelClick();
  bbtSearchClick();
  // The search rewrites the status line through UpdateButtonStates. A warning such as differing
  // totals stays; if the line came back empty, the completion message is put there again.
  if (Message().isEmpty()) SetMessage(done);
  QWidget* focused = QApplication::focusWidget();
  // Posted, not sent, so Shift+Tab takes effect only after this handler has returned. The event
  // queue owns the event and deletes it.
  QCoreApplication::postEvent(focused ? focused : this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier));
}

// ---------------------------------------------------------------- slips, cancel, close

void TfrmKEI010::bbtMakeSlipClick() {
  // Hidden, but its key works while it is enabled.
  if (!buttonEnabled(bbtMakeSlip)) return;
  ShowErrorMessage(QStringLiteral("전표생성작업은 아직 준비중입니다."));
}

void TfrmKEI010::bbtDeleteSlipClick() {
  Guard(bbtDeleteSlip);
  ShowErrorMessage(QStringLiteral("전표삭제작업은 아직 준비중입니다."));
}

void TfrmKEI010::bbtCancelClick() {
  // Answering no leaves the grids, the totals and the edited flags as they are.
  if (DataChanged && !ShowQuestionMessage(QStringLiteral("변경된 자료가 있습니다.\r\r정말 취소하시겠습니까?"))) return;
  for (zelu::grid::Grid* grid : {rgrMaechul, rgrIpgum, rgrMisu}) {
    grid->clearRows();
    grid->recalcFooters();
  }
  for (TwNumLabel* total : {nlbDeposit, nlbMaechul, nlbIpgum}) {
    total->setValue(0);
    // Black stands for no result: blue or red would go on judging a balance that has just been
    // cleared.
    paintTotal(total, Qt::black);
  }
  panRemagam->hide();
  DataChanged = false;
  wlbSlipNo->clear();
  TfrmZZI010::bbtCancelClick();
}

void TfrmKEI010::bbtCloseClick() {
  if (DataChanged && !ShowQuestionMessage(QStringLiteral("변경된 자료가 있습니다.\r\r정말 취소하시겠습니까?"))) return;
  TfrmZZI010::bbtCloseClick();
}

// ---------------------------------------------------------------- re-closing requests

void TfrmKEI010::FillRemagamList() {
  qryRemagam.close();
  qryRemagam.run(QString::fromUtf8(kRemagamSql), {{QStringLiteral("ASALE_DATE"), medSaleDate->Text()}});
  rgrMagam->clearRows();
  while (qryRemagam.next()) {
    const int row = rgrMagam->appendRow();
    for (int c = 0; c < rgrMagam->columnCount(); ++c) rgrMagam->setCell(row, c, qryRemagam.str(c));
    rgrMagam->setRowStatus(row, zelu::grid::TEditStatus::Unchanged);
  }
  qryRemagam.close();
  // Selects the latest request and puts its reason into the edit box, where an approver can read
  // it. Without any request the box keeps its text.
  if (rgrMagam->rowCount() > 0) {
    rgrMagam->setCurrentCell(0, 0);
    edt_Remarks->setText(rgrMagam->cell(rgrMagam->currentRow(), 2));
  }
  bbt_MagamPanClose->setEnabled(true);
}

void TfrmKEI010::bbt_RemagamConfirmClick() {
  panRemagam->show();
  bbtSearchClick();
  // The search reports a bad date itself but returns nothing, so the date is tested again before
  // the requests are read.
  if (!CheckDateText(medSaleDate->Text())) return;
  const bool approver = IsCloseApprover(LoginEmpNo);
  // Just one of the two buttons shows: an approver can confirm a request, anyone else can file
  // one.
  bbt_SaveConfirmY->setVisible(approver);
  bbt_SaveConfirmN->setVisible(!approver);
  FillRemagamList();
}

// Handles both panel buttons and tells them apart by the sender. The reason is checked in either
// case, so an approval also needs an acceptable text in the box.
void TfrmKEI010::bbt_SaveConfirmNClick(QPushButton* sender) {
  if (const QString refusal = ReclosingReasonRefusal(edt_Remarks->text()); !refusal.isEmpty()) {
    ShowErrorMessage(refusal);
    return;
  }
  const bool approve = sender == bbt_SaveConfirmY;
  if (!approve && CloseApprovers().isEmpty()) {
    ShowErrorMessage(QString::fromUtf8(kNoApproverMessage));
    return;
  }
  // The approval takes the request number from the selected row, so it cannot go on without one.
  if (approve && rgrMagam->currentRow() < 0) {
    ShowErrorMessage(QStringLiteral("결재할 재마감 요청이 없습니다."));
    return;
  }
  if (!ConnectDB()) return;
  QString failure;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    try {
      zelu::db::DbTransaction tx(FormConnection());
      prcRemagam.setParam(QStringLiteral("ASALE_DATE"), medSaleDate->Text());
      if (approve) {
        prcRemagam.setParam(QStringLiteral("ASEQ_NO"), rgrMagam->cell(rgrMagam->currentRow(), 1));
        prcRemagam.setParam(QStringLiteral("ASTAT_GUBUN"), QStringLiteral("U"));
      } else {
        prcRemagam.setParam(QStringLiteral("ASTAT_GUBUN"), QStringLiteral("I"));
        prcRemagam.setParam(QStringLiteral("AREMAGAM_REMARKS"), edt_Remarks->text());
      }
      prcRemagam.setParam(QStringLiteral("AU_EMP_NO"), LoginEmpNo);
      prcRemagam.setParam(QStringLiteral("AU_IP"), LocalIP);
      prcRemagam.exec();
      tx.commit();
    } catch (const DbError& e) {
      // A blank stands in for an empty message, so that the test below still sees the failure; it
      // is trimmed off again for display.
      failure = e.message().isEmpty() ? QStringLiteral(" ") : e.message();
    }
  }
  if (!failure.isEmpty()) {
    ShowErrorMessage(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r") + failure.trimmed());
    // Has to end the handler here, since the lines below hide the panel and report that the data
    // was saved.
    Abort();
  }
  panRemagam->hide();
  bbtCancelClick();
  bbtSearchClick();
  // Set last, because the search before it writes its own text to the status line.
  SetMessage(QStringLiteral("자료를 저장했습니다."));
}

void TfrmKEI010::bbt_MagamPanCloseClick() { panRemagam->hide(); }
