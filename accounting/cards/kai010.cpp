/*
 * Loads the card payment rows of one sales date into an editable grid and saves the corrected ones
 * through a stored procedure. bbtSearchClick reads the rows and notes the kind and date searched;
 * entering a row takes a snapshot of its cells, and leaving it puts a changed row into ChangeGrid
 * with its original key and the values read. bbtSaveClick records the current row as well, then
 * SaveChanges locks and writes the recorded rows in one transaction. Afterwards the form is
 * cleared and searched again. Column numbers tie the grid, the query, the change list and the
 * procedure parameters together.
 */
#include "accounting/cards/kai010.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounting/cards/cardprocs.h"
#include "accounting/salesamounts.h"
#include "platform/db/connection.h"
#include "platform/db/readrules.h"
#include "platform/grid/gridmodel.h"
#include "platform/grid/twcombo.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "shell/closedday.h"
#include "shell/norowsfound.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {
const QColor kKeyColour(0xFF, 0xFF, 0xBB);  // $BBFFFF: the key and amount columns
const QColor clMoneyGreen(0xC0, 0xDC, 0xC0);
// Positions in kGrid, which are the grid's column numbers as well. STATUS comes last at 20, so the
// key copies in ChangeGrid start right after it, at 21.
constexpr int kColumns = 21, kStatus = 20;
constexpr int kAgreeDate = 7, kValidThru = 8, kHalbu = 9, kCardCompany = 12, kIssueCompany = 14;
// The key columns of a row (place, POS, bill, payment sequence, sale flag) and their
// parameters, sent as the row was entered beside its edited values.
const int kKeyColumns[] = {0, 2, 3, 4, 18};
// Paired by index with kKeyColumns: entry k names the parameter for the value kept in ChangeGrid
// column 21 + k. AKEY_POS_NO is entry 1, so it is taken from grid column 2 and kept in column 22.
const char* const kKeyParams[] = {"AKEY_UPJANG_CODE", "AKEY_POS_NO", "AKEY_BILL_NO", "AKEY_PAY_SEQ", "AKEY_SALE_YN"};

struct CorrectionColumn {
  const char* field;
  const char* title;
  int width;
  const char* param;  // the procedure's parameter of the cell
};
// The order is shared with the select list of kSearchSql, because the rows are opened by position.
// A column added or moved here has to be added or moved there, and the fixed column numbers used
// below have to follow.
const CorrectionColumn kGrid[kColumns] = {
    {"UPJANG_CODE", "영업장코드", 70, "AUPJANG_CODE"},
    {"UPJANG_NAME", "영업장명", 110, nullptr},
    {"POS_NO", "POS번호", 55, "APOS_NO"},
    {"BILL_NO", "순번1", 60, "ABILL_NO"},
    {"PAY_SEQ", "순번2", 45, "APAY_SEQ"},
    {"SALE_AMT", "판매금액", 90, "ASALE_AMT"},
    {"CARD_NO", "카드번호", 130, "ACARD_NO"},
    {"AGREE_DATE", "승인일자", 85, "AAGREE_DATE"},
    {"VALID_THRU", "유효기간", 60, "AVALID_THRU"},
    {"HALBU_MONTH", "할부기간", 60, "AHALBU_MONTH"},
    {"AGREE_NO", "승인번호", 75, "AAGREE_NO"},
    {"ORG_AGREE_NO", "원승인번호", 75, "AORG_AGREE_NO"},
    {"CARD_COMPANY_CODE", "집계카드사", 70, "ACARD_COMPANY_CODE"},
    {"CARD_COMPANY_NAME", "집계카드사명", 100, "ACARD_COMPANY_NAME"},
    {"ISSUE_COMPANY_CODE", "발급카드사", 70, "AISSUE_COMPANY_CODE"},
    {"ISSUE_COMPANY_NAME", "발급카드사명", 100, "AISSUE_COMPANY_NAME"},
    {"CARD_JOIN_NO", "가맹번호", 90, "ACARD_JOIN_NO"},
    {"NORMAL_AGREE_YN", "카드 승인구분", 80, "ANORMAL_AGREE_YN"},
    {"SALE_YN", "판매구분", 60, "ASALE_YN"},
    {"AGREE_YN", "승인구분", 60, "AAGREE_YN"},
    {"STATUS", "STATUS", 50, "ASTATUS"},
};

// The card rows of a date, optionally of one place, narrowed by the approval kind (%1), also
// at a place without its name row (%2 names it); the card number as stored (the grid reads
// the shown rows in clear).
const char* const kSearchSql = R"(
SELECT T1.UPJANG_CODE, %2 AS UPJANG_NAME, T1.POS_NO, T1.BILL_NO, T1.PAY_SEQ, T1.SALE_AMT,
       T1.CARD_NO, T1.AGREE_DATE, T1.VALID_THRU, T1.HALBU_MONTH, T1.AGREE_NO,
       T1.ORG_AGREE_NO, T1.CARD_COMPANY_CODE, T1.CARD_COMPANY_NAME, T1.ISSUE_COMPANY_CODE,
       T1.ISSUE_COMPANY_NAME, T1.CARD_JOIN_NO,
       CASE T1.NORMAL_AGREE_YN WHEN 'Y' THEN 'Y' WHEN 'N' THEN 'N' ELSE ' ' END AS NORMAL_AGREE_YN,
       T1.SALE_YN, T1.AGREE_YN,
       CASE T1.NORMAL_AGREE_YN WHEN 'Y' THEN 'Y' WHEN 'N' THEN 'N' ELSE ' ' END AS STATUS
  FROM IA030MS T1
  LEFT JOIN JA010MS T2 ON T1.UPJANG_CODE = T2.UPJANG_CODE
 WHERE T1.UPJANG_CODE = COALESCE(:UPJANG_CODE, T1.UPJANG_CODE)%1
   AND T1.SALE_DATE = :ASALE_DATE
 ORDER BY T1.UPJANG_CODE, T1.POS_NO, T1.BILL_NO, T1.PAY_SEQ)";
// Indexed by Kind, so the order has to match both the enum and the items of cbbNormalAgreeYN.
// Index 2 filters on SALE_YN instead of the approval flag, and the empty last entry leaves every
// kind in.
const char* const kKindFilter[] = {" AND T1.NORMAL_AGREE_YN = 'N'", " AND T1.NORMAL_AGREE_YN = 'Y'",
                                   " AND T1.SALE_YN = 'N'", ""};
}  // namespace

TfrmKAI010::TfrmKAI010(QWidget* parent) : TfrmZZI010(parent), SQLStoredProc1(FormConnection(), QStringLiteral("PR_KAI010_01")) {
  setObjectName(QStringLiteral("frmKAI010"));
  setWindowTitle(QStringLiteral("신용카드 발생조정"));
  const auto label = [this](const QString& caption) {
    auto* l = new QLabel(caption, panSearch);
    AddSearchControl(l);
    return l;
  };
  label(QStringLiteral(" * 발생일자"));
  medSaleDate = new TwMaskEdit(panSearch);
  medSaleDate->setObjectName(QStringLiteral("medSaleDate"));
  medSaleDate->setEditMask(TwMaskEdit::DateMask);
  medSaleDate->setFixedWidth(86);
  AddSearchControl(medSaleDate);
  wlbYoil = new TwLabel(panSearch);
  wlbYoil->setObjectName(QStringLiteral("wlbYoil"));
  wlbYoil->setFixedWidth(60);
  AddSearchControl(wlbYoil);
  label(QStringLiteral("승인구분"));
  cbbNormalAgreeYN = new TwCombo(panSearch);
  cbbNormalAgreeYN->setObjectName(QStringLiteral("cbbNormalAgreeYN"));
  cbbNormalAgreeYN->addItems({QStringLiteral("이지체크승인건"), QStringLiteral("정상승인건"), QStringLiteral("승인취소"),
                              QStringLiteral("전체")});
  cbbNormalAgreeYN->setCurrentIndex(EasyCheck);
  AddSearchControl(cbbNormalAgreeYN);
  label(QStringLiteral("영업장"));
  const UpjangFields upjang = AddUpjangFields(panSearch, [this](QWidget* w) { AddSearchControl(w); });
  edt_upjang_code = upjang.code;
  sbt_upjang_code = upjang.picker;
  wlb_upjang_code_name = upjang.name;
  edt_upjang_code->setObjectName(QStringLiteral("edt_upjang_code"));
  sbt_upjang_code->setObjectName(QStringLiteral("sbt_upjang_code"));
  wlb_upjang_code_name->setObjectName(QStringLiteral("wlb_upjang_code_name"));

  auto* layout = new QVBoxLayout(panMain);
  layout->setContentsMargins(0, 0, 0, 0);
  rgrGrid = new zelu::grid::Grid(panMain);
  rgrGrid->setObjectName(QStringLiteral("rgrGrid"));
  layout->addWidget(rgrGrid);
  QStringList titles;
  for (int c = 0; c < kColumns; ++c) {
    auto& col = rgrGrid->addColumn(QString::fromLatin1(kGrid[c].field), QString::fromUtf8(kGrid[c].title), kGrid[c].width);
    titles << col.title();
  }
  rgrGrid->column(0).setMaxLength(4).setFooter(FooterKind::Count, QStringLiteral("#,##0"));
  rgrGrid->column(5).setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0")).setFooter(FooterKind::Sum);
  rgrGrid->column(6).setMaxLength(16);
  rgrGrid->column(kAgreeDate).setEditMask(QStringLiteral("9999-99-99;0;_"));
  rgrGrid->column(kValidThru).setEditMask(QStringLiteral("99-99;0;_"));
  rgrGrid->column(kHalbu).setMaxLength(2);
  rgrGrid->column(10).setMaxLength(8);
  rgrGrid->column(kCardCompany).setMaxLength(4);
  rgrGrid->column(kIssueCompany).setMaxLength(4);
  for (int c : {0, 1, 2, 3, 4, 5, 13, 15, 16}) rgrGrid->column(c).setReadOnly(true);
  // Both columns take digits only, so their key presses go through rgrGridKeyPress.
  for (int c : {kValidThru, kHalbu})
    rgrGrid->column(c).setKeyHook([this](int, int col, const QKeyEvent& key) { return rgrGridKeyPress(col, key); });
  rgrGrid->setFooterVisible(true);
  rgrGrid->setEditable(true);
  ShowPersonalInClear(*rgrGrid->dataset(), {QStringLiteral("CARD_NO")});
  // Each key column is kept a second time, as the row stood when it was entered.
  for (const char* param : kKeyParams) titles << QString::fromLatin1(param);
  // The titles now hold 21 cell columns and 5 key columns, 26 in all. rgrGridRowExit builds its
  // rows in the same order.
  ChangeGrid.setColumns(titles);

  connect(rgrGrid, &zelu::grid::Grid::rowChanged, this, [this](int row, int) { Handle([&] { rgrGridRowEnter(row); }); });
  connect(rgrGrid, &zelu::grid::Grid::rowExit, this, [this](int row, bool*) { Handle([&] { rgrGridRowExit(row); }); });
  connect(rgrGrid, &zelu::grid::Grid::cellExit, this,
          [this](int row, int col, bool* allow) { Handle([&] { rgrGridCellExit(row, col, allow); }); });
  BindKeys(rgrGrid->view());
  BindEdits(panSearch);
  BindClick(sbt_upjang_code, &TfrmKAI010::sbt_upjang_codeClick);
  connect(medSaleDate, &TwMaskEdit::Change, this, [this] { Handle([this] { medSaleDateChange(); }); });

  QStringList params;
  // A null parameter becomes an empty string here and is removed on the next line. That leaves 20
  // cell parameters; with the 5 key parameters and the 3 common ones, 28 are declared.
  for (const CorrectionColumn& c : kGrid) params << QString::fromLatin1(c.param ? c.param : "");
  params.removeAll(QString());
  for (const char* p : kKeyParams) params << QString::fromLatin1(p);
  SQLStoredProc1.declareParams(params + QStringList{QStringLiteral("ASALE_DATE"), QStringLiteral("AU_EMP_NO"), QStringLiteral("AU_IP")});
  medSaleDate->setText(GetTodayText());
}

void TfrmKAI010::FormShow() {
  TfrmZZI010::FormShow();
  medSaleDate->setText(GetTodayText());
  // Called directly, so the weekday is filled even if setting a text the field already holds
  // raises no change.
  medSaleDateChange();
}

void TfrmKAI010::medSaleDateChange() {
  const QString text = medSaleDate->Text().trimmed();
  // A date still being typed, with fewer than eight characters, leaves the label alone. Eight
  // characters that are no valid date blank it.
  if (text.size() == 8) wlbYoil->setText(IsOracleDate(text) ? GetWeekdayName(text) : QString());
}

// Setting key to 0 marks the key as used. Enter leads from the date or the place to the approval
// kind and from there to the search; other keys keep their value.
void TfrmKAI010::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZI010::edtKeyDown(sender, key, shift);
  if (sender == rgrGrid->view()) {
    rgrGridKeyDown(key);
    return;
  }
  if (key == Qt::Key_F1 && sender == edt_upjang_code) {
    key = 0;
    sbt_upjang_codeClick();
  } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (sender == medSaleDate || sender == edt_upjang_code) cbbNormalAgreeYN->setFocus(Qt::TabFocusReason);
    else if (sender == cbbNormalAgreeYN) bbtSearch->click();
    else return;
    key = 0;
  }
}

void TfrmKAI010::edtExit(QWidget* sender) {
  TfrmZZI010::edtExit(sender);
  if (sender == edt_upjang_code) wlb_upjang_code_name->setText(GetUpjangName(edt_upjang_code->text()));
}

void TfrmKAI010::sbt_upjang_codeClick() { LookUpUpjang(edt_upjang_code, wlb_upjang_code_name); }

void TfrmKAI010::bbtSearchClick() {
  const QString date = medSaleDate->Text().trimmed();
  if (!IsOracleDate(date)) {
    ShowErrorMessage(QStringLiteral("날짜 형식과 맞지 않습니다.\r확인하시고 다시 입력하시기 바랍니다."));
    medSaleDate->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (cbbNormalAgreeYN->currentIndex() < 0) {
    ShowErrorMessage(QStringLiteral("승인구분을 선택하세요."));
    return;
  }
  // The base search runs only after both inputs have passed, so a refused date or kind leaves the
  // rows on screen as they are.
  TfrmZZI010::bbtSearchClick();
  // Kind and date are kept as searched, because the controls can be changed while the rows are
  // still shown. The row handlers and the save go by these copies.
  searchedKind_ = cbbNormalAgreeYN->currentIndex();
  searchedDate_ = date;
  qryQuery.prepare(QString::fromLatin1(kSearchSql)
                       .arg(QString::fromLatin1(kKindFilter[searchedKind_]),
                            zelu::db::NameOrUnregistered(QStringLiteral("T2.UPJANG_NAME"))));
  qryQuery.bind(QStringLiteral("UPJANG_CODE"), edt_upjang_code->text().trimmed());
  qryQuery.bind(QStringLiteral("ASALE_DATE"), date);
  // rgrGridRowExit records nothing while the snapshot is empty, so a new list is not compared with
  // a row of the previous one.
  RowSnapshot.clear();
  rgrGrid->dataset()->openByPosition(qryQuery);
  qryQuery.close();
  const int rows = rgrGrid->rowCount();
  // For the first kind an empty result on a closed day gets its own message. For the other kinds,
  // and on open days, the general message below appears.
  if (searchedKind_ == EasyCheck && rows == 0 && IsDayClosed(date)) {
    ShowInfoMessage(kClosedDayText);
    bbtCancel->click();
    return;
  }
  if (rows == 0) {
    ShowInfoMessage(NoRowsFoundText);
    bbtCancel->click();
    return;
  }
  rgrGrid->setFocus(Qt::OtherFocusReason);
  if (searchedKind_ != All) HighlightColumns();
  // Takes the snapshot of the first row by hand, so an edit there is noticed even if the grid has
  // not reported a row change.
  rgrGridRowEnter(rgrGrid->currentRow());
}

void TfrmKAI010::HighlightColumns() {
  // Columns 0 to 5 include four of the five key columns. Once they can be edited, the cells no
  // longer tell which stored row is meant, which is why the key as entered is kept beside the
  // edited values.
  for (int c = 0; c <= 5; ++c) rgrGrid->column(c).setColor(kKeyColour).setReadOnly(false);
  for (int c : {13, 15, 16, 17}) rgrGrid->column(c).setColor(clMoneyGreen);
}

QStringList TfrmKAI010::RowTexts(int row) const {
  QStringList texts;
  for (int c = 0; c < kColumns; ++c) texts << rgrGrid->cell(row, c);
  return texts;
}

void TfrmKAI010::rgrGridRowEnter(int row) {
  if (row < 0 || row >= rgrGrid->rowCount()) return;
  // This is what rgrGridRowExit compares with, so it has to be taken before the first edit in the
  // row.
  RowSnapshot = RowTexts(row);
  if (searchedKind_ == EasyCheck || searchedKind_ == Normal) HighlightColumns();
}

void TfrmKAI010::rgrGridRowExit(int row) {
  if (row < 0 || row >= rgrGrid->rowCount()) return;
  const QStringList texts = RowTexts(row);
  int filled = 0;
  // Counts the filled cells among the first ten columns. A row with only place, POS number and
  // bill number gives 3 and is dropped without being recorded.
  for (int c = 0; c <= 9; ++c) filled += texts[c].trimmed().isEmpty() ? 0 : 1;
  if (filled == 3) {
    // A row left nearly empty is dropped from the grid once the move has ended.
    QPersistentModelIndex index(rgrGrid->gridModel()->index(row, 0));
    // The persistent index follows the row if others are added or removed before the queued call
    // runs, and turns invalid if the row itself has gone by then. A plain row number could delete
    // a different row.
    QMetaObject::invokeMethod(
        this, [this, index] { if (index.isValid()) rgrGrid->dataset()->deleteRow(index.row()); }, Qt::QueuedConnection);
    return;
  }
  // All 21 cells are compared as text, so a row that was only passed through, or edited back to
  // its old values, is not recorded on this exit.
  if (RowSnapshot.isEmpty() || texts == RowSnapshot) return;
  QStringList change = texts;
  // The mark goes into the copy only; the grid's own STATUS cell keeps what was read.
  change[kStatus] = QStringLiteral("U");
  // A row is written once, from the key it was read under and against what was read of it: a
  // second visit's change replaces the first's and keeps its key.
  const int record = rgrGrid->dataset()->recordId(row);
  const int recorded = ChangeGrid.findRecord(record);
  // On the first record the key comes from the snapshot, later from the recorded entry. If a POS
  // number read as 01 is changed to 02 and on a second visit to 03, the entry holds 03 as the
  // value and still 01 as the key.
  for (int k = 0; k < int(std::size(kKeyColumns)); ++k)
    change << (recorded >= 0 ? ChangeGrid.cell(recorded, kColumns + k) : RowSnapshot.value(kKeyColumns[k]));
  if (recorded >= 0) {
    ChangeGrid.setRow(recorded, change, zelu::grid::TEditStatus::Updated);
  } else {
    QStringList read;
    // The values read go with the entry, since SaveChanges sends them beside the new ones. The
    // record number lets findRecord recognise this row on the next visit.
    for (int c = 0; c < kColumns; ++c) read << rgrGrid->readCell(row, c);
    ChangeGrid.appendRow(change, zelu::grid::TEditStatus::Updated, read, record);
  }
  // The row keeps its place in the list: a second visit starts from what was recorded.
  RowSnapshot = texts;
}

// Refuses to leave the cell by clearing allow. Only the approval date and the valid-through column
// are checked; an empty error text means the cell is accepted.
void TfrmKAI010::rgrGridCellExit(int row, int col, bool* allow) {
  const QString text = rgrGrid->cell(row, col).trimmed();
  QString error;
  if (col == kAgreeDate && !IsOracleDate(text)) {
    error = QStringLiteral("날짜 형식과 맞지 않습니다.\r승인일자를 확인하시고 다시 입력하시기 바랍니다.");
  } else if (col == kValidThru) {
    error = ValidThruRefusal(text);  // the writer's own check
  }
  if (error.isEmpty()) return;
  *allow = false;
  ShowErrorMessage(error);
}

// Returns true for digits and for the keys that correct, leave or end an edit. Other keys return
// false after a message that names the column by its title.
bool TfrmKAI010::rgrGridKeyPress(int col, const QKeyEvent& key) {
  const int k = key.key();
  if ((k >= Qt::Key_0 && k <= Qt::Key_9) || k == Qt::Key_Backspace || k == Qt::Key_Tab || k == Qt::Key_Return ||
      k == Qt::Key_Enter || k == Qt::Key_Escape)
    return true;
  ShowInfoMessage(QStringLiteral("입력하신 %1은(는) 올바르지 않은 문자입니다.\r0 ~ 9 까지의 숫자를 입력하시기 바랍니다.")
                      .arg(rgrGrid->column(col).title()));
  return false;
}

void TfrmKAI010::rgrGridKeyDown(int& key) {
  // Help opens only in the two company code columns, and not after a search for all kinds. In the
  // other cases the key is left unused.
  if (key != Qt::Key_F1 || searchedKind_ == All) return;
  const int row = rgrGrid->currentRow(), col = rgrGrid->currentColumn();
  if (row < 0 || (col != kCardCompany && col != kIssueCompany)) return;
  key = 0;
  QString code = rgrGrid->cell(row, col), name;
  // The present code goes in as the starting value and the chosen one comes back in the same
  // variable. Closing the help without a choice leaves both cells as they were.
  if (!ShowCommonCodeHelp(col == kCardCompany ? QStringLiteral("Z0021") : QStringLiteral("Z0022"), code, name)) return;
  rgrGrid->setCell(row, col, code);
  // The name column stands directly right of its code, 13 after 12 and 15 after 14, so this line
  // depends on the order in kGrid.
  rgrGrid->setCell(row, col + 1, name);
}

void TfrmKAI010::bbtSaveClick() {
  TfrmZZI010::bbtSaveClick();
  // The cell being edited is checked and taken first; a refused cell keeps the cursor.
  if (!rgrGrid->post()) return;
  if (!PersonalEditsAccepted(*rgrGrid->dataset())) return;
  // The current row has not been left yet, so its edits are not in ChangeGrid. Without this call
  // the save would miss them.
  rgrGridRowExit(rgrGrid->currentRow());
  SetMessage(QString());
  if (ShowQuestionMessage(QStringLiteral("저장하시겠습니까?"))) SaveChanges();
  // Runs after a no or a failed save too: the recorded changes are dropped and the rows read
  // again, so the grid shows what is stored. The cancel has to come first because it empties
  // ChangeGrid.
  bbtCancelClick();
  bbtSearchClick();
}

// Every recorded change in order, in one transaction; the first failure undoes them all and
// is shown once the transaction is over.
void TfrmKAI010::SaveChanges() {
  bool failed = false;
  QString error;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    zelu::db::DbTransaction tx(SQLStoredProc1.connection());
    const auto setRow = [&](int row) {
      // The date of the search, not the one now in the field, because the recorded rows belong to
      // it.
      SQLStoredProc1.setParam(QStringLiteral("ASALE_DATE"), searchedDate_);
      for (int c = 0; c < kColumns; ++c) {
        // The place name has no parameter. STATUS is set further down, since it is a mark for the
        // procedure and has no read value to be compared.
        if (!kGrid[c].param || c == kStatus) continue;
        const QString param = QString::fromLatin1(kGrid[c].param);
        SQLStoredProc1.setParam(param, ChangeGrid.cell(row, c));
        // As the row was read (the card number in its stored form): written only while it holds that.
        SQLStoredProc1.setParam(zelu::db::ReadParam(param), ChangeGrid.readCell(row, c));
      }
      SQLStoredProc1.setParam(QStringLiteral("ASTATUS"), ChangeGrid.cell(row, kStatus));
      for (int k = 0; k < int(std::size(kKeyParams)); ++k)
        SQLStoredProc1.setParam(QString::fromLatin1(kKeyParams[k]), ChangeGrid.cell(row, kColumns + k));
      SQLStoredProc1.setParam(QStringLiteral("AU_EMP_NO"), LoginEmpNo);
      SQLStoredProc1.setParam(QStringLiteral("AU_IP"), LocalIP);
    };
    // Every row the save writes is locked first, in one order, so that two desks queue.
    SQLStoredProc1.lockRows(ChangeGrid.rowCount(), setRow);
    // One parameter set serves all rows, and locking has already run through them, so each row is
    // set again right before its own call.
    for (int row = 0; row < ChangeGrid.rowCount(); ++row) {
      setRow(row);
      SQLStoredProc1.exec();
    }
    tx.commit();
  } catch (const zelu::db::DbError& e) {
    failed = true;
    error = e.message();
  }
  // Reached after success and failure alike, and before any message box, so the message does not
  // appear under the wait cursor.
  QApplication::restoreOverrideCursor();
  if (!failed) SetMessage(QStringLiteral("자료를 저장했습니다."));
  else if (!error.isEmpty()) ShowErrorMessage(error);
}

void TfrmKAI010::bbtCancelClick() {
  TfrmZZI010::bbtCancelClick();
  for (int c = 0; c < kColumns; ++c) rgrGrid->column(c).setColor(Qt::white).setReadOnly(false);
  // Cleared before the rows, so a row exit raised by clearRows has nothing to compare and records
  // no change.
  RowSnapshot.clear();
  rgrGrid->clearRows();
  ChangeGrid.clearRows();
  medSaleDate->setFocus(Qt::OtherFocusReason);
}
