/*
 * Searches cash receipts into a read-only grid and edits one of them at a time in the data panel.
 * A search prepares the query for the base form; a row change then copies the row into the panel
 * and keeps its key and read values in shown_. The actions share mode_ and shown_: a save in
 * Loaded mode passes shown_ and updates that row, while one in New mode passes an empty key and
 * inserts. Add, cancel, a finished save and a search without rows all go back to New with an empty
 * key.
 */
#include "accounting/cashreceipts/kai050.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScopeGuard>

#include "platform/grid/twcombo.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumedit.h"
#include "platform/office/desktop.h"
#include "shell/exportgrid.h"
#include "shell/norowsfound.h"
#include "shell/panelinput.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {
// Both the combo's second entry and the text bbtSearchClick compares it with, so the choice of
// date column keeps working if the wording changes.
const QString kApprovalDate = QStringLiteral("승인일자");

struct Column {
  const char* field;
  const char* title;
  int width;
};
const Column kColumns[] = {{"SALE_DATE", "판매일자", 80},   {"PAY_SEQ", "순번", 40},        {"UPJANG_CODE", "업장코드", 60},
                           {"UPJANG_NAME", "업장명", 110},  {"POS_NO", "POS", 40},          {"BILL_NO", "빌번호", 55},
                           {"AGREE_YN", "승인여부", 60},    {"INDIVIDUAL_YN", "개별여부", 60}, {"CARD_NO", "카드번호", 130},
                           {"TRACK_TWO", "추가번호", 110},  {"AGREE_AMT", "승인금액", 85},   {"AGREE_NO", "승인번호", 80},
                           {"AGREE_DATE", "승인일자", 75},  {"MESSAGE", "참고사항", 200}};
// Grid column indexes, in the order of kColumns. A column added or moved there must be added or
// moved here too, or ShowRowInPanel copies the wrong cells into the panel.
enum { colSaleDate, colPaySeq, colUpjangCode, colUpjangName, colPosNo, colBillNo, colAgreeYn, colIndividualYn,
       colCardNo, colTrackTwo, colAgreeAmt, colAgreeNo, colAgreeDate, colMessage };

// The period on the sales date, or on the approval date (DATE_TYPE 'A'); the order stays by
// sales date. One search text, matched against the readable card number, the additional
// number, the amount and the approval number, or every row when it is empty. The card number
// is returned as stored (the grid reads the shown rows in clear) and found by its blind index,
// the text's hash worked out once.
const char* const kListSql = R"(
SELECT T1.SALE_DATE, T1.PAY_SEQ, T1.UPJANG_CODE, T2.UPJANG_NAME, T1.POS_NO, T1.BILL_NO, T1.AGREE_YN,
       T1.INDIVIDUAL_YN, T1.CARD_NO, T1.TRACK_TWO, T1.AGREE_AMT, T1.AGREE_NO, T1.AGREE_DATE, T1.MESSAGE
  FROM KA046MS T1
  LEFT JOIN JA010MS T2 ON T2.UPJANG_CODE = T1.UPJANG_CODE
 WHERE ((:DATE_TYPE = 'S' AND T1.SALE_DATE BETWEEN :DATE_FROM AND :DATE_TO)
        OR (:DATE_TYPE = 'A' AND T1.AGREE_DATE BETWEEN :DATE_FROM AND :DATE_TO)))";
// Goes between kListSql and kListOrder, only when there is a search text. Each comparison is for
// the whole value: "50000" finds an amount of 50000 but not one of 150000.
const char* const kSearchTextSql = R"(
   AND (T1.TRACK_TWO = :CARD_NO OR CAST(T1.AGREE_AMT AS VARCHAR(20)) = :CARD_NO OR T1.AGREE_NO = :CARD_NO
        OR T1.CARD_NO_BIX = (SELECT ZELU_BLIND_INDEX(:CARD_NO))))";
const char* const kListOrder = R"(
 ORDER BY T1.SALE_DATE, T1.UPJANG_CODE, T1.POS_NO, T1.BILL_NO, T1.PAY_SEQ)";

TwCombo* yesNoCombo(QWidget* parent, const char* name) {
  auto* c = new TwCombo(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->addItems({QStringLiteral("Y"), QStringLiteral("N")});
  c->setFixedWidth(50);
  return c;
}
}  // namespace

TfrmKAI050::TfrmKAI050(QWidget* parent) : TfrmKZI020(parent) {
  setObjectName(QStringLiteral("frmKAI050"));
  setWindowTitle(QStringLiteral("현금영수증 입력처리(수기입력)"));

  // Search panel.
  AddSearchControl(new QLabel(QStringLiteral(" * ")));
  cb_DateType = new TwCombo(panSearch);
  cb_DateType->setObjectName(QStringLiteral("cb_DateType"));
  cb_DateType->addItems({QStringLiteral("판매일자"), kApprovalDate});
  cb_DateType->setFixedWidth(90);
  AddSearchControl(cb_DateType);
  const auto dateEdit = [](QWidget* parent, const char* name) {
    auto* m = new TwMaskEdit(parent);
    m->setObjectName(QString::fromLatin1(name));
    m->setEditMask(TwMaskEdit::DateMask);
    m->setFixedWidth(86);
    return m;
  };
  medSaleDateFrom = dateEdit(panSearch, "medSaleDateFrom");
  AddSearchControl(medSaleDateFrom);
  AddSearchControl(new QLabel(QStringLiteral("~")));
  medSaleDateTo = dateEdit(panSearch, "medSaleDateTo");
  AddSearchControl(medSaleDateTo);
  AddSearchControl(new QLabel(QStringLiteral(" * 검색조건")));
  edtCardNo = new TwEdit(panSearch);
  edtCardNo->setObjectName(QStringLiteral("edtCardNo"));
  edtCardNo->setMaxLength(16);
  edtCardNo->setFixedWidth(130);
  AddSearchControl(edtCardNo);
  AddSearchControl(new QLabel(QStringLiteral("(카드번호/추가번호/승인금액/승인번호)")));

  bbtExcel = NewButton(QStringLiteral("bbtExcel"), QStringLiteral("Excel"));
  AddButton(bbtExcel);
  BindClick(bbtExcel, &TfrmKAI050::bbtExcelClick);

  // The list.
  for (const Column& c : kColumns) {
    auto& col = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width).setReadOnly(true);
    if (c.field != QLatin1String("UPJANG_NAME") && c.field != QLatin1String("MESSAGE")) col.setAlignment(Qt::AlignCenter);
  }
  // The sales date column carries the number of rows in its footer, as a date has no sum.
  rgrGrid->column(colSaleDate).setFooter(FooterKind::Count, QStringLiteral("#,##0"));
  // Hidden but still needed: ShowRowInPanel takes the row's key from PAY_SEQ and the panel's place
  // code from UPJANG_CODE.
  rgrGrid->column(colPaySeq).setVisible(false);
  rgrGrid->column(colUpjangCode).setVisible(false);
  rgrGrid->column(colAgreeAmt).setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0"))
      .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  rgrGrid->setFooterVisible(true);
  ShowPersonalInClear(*rgrGrid->dataset(), {QStringLiteral("CARD_NO")});

  // The data panel: three rows of fields.
  auto* layout = new QGridLayout(panData);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->setHorizontalSpacing(6);
  const auto edit = [this](const char* name, int maxLength, int width) {
    auto* e = new TwEdit(panData);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    e->setFixedWidth(width);
    return e;
  };
  edt_SALE_DATE = dateEdit(panData, "edt_SALE_DATE");
  edt_UPJANG_CODE = edit("edt_UPJANG_CODE", 4, 50);
  sbt_upjang_code = new QToolButton(panData);
  sbt_upjang_code->setObjectName(QStringLiteral("sbt_upjang_code"));
  // A click on the help button leaves the focus where it is, so it does not by itself make the
  // code field lose focus and run its exit handler.
  sbt_upjang_code->setFocusPolicy(Qt::NoFocus);
  wlb_upjang_code_name = new TwLabel(panData);
  wlb_upjang_code_name->setObjectName(QStringLiteral("wlb_upjang_code_name"));
  wlb_upjang_code_name->setFixedWidth(130);
  edt_POS_NO = edit("edt_POS_NO", 2, 40);
  edt_BILL_NO = edit("edt_BILL_NO", 4, 60);
  cb_AGREE_YN = yesNoCombo(panData, "cb_AGREE_YN");
  cb_INDIVIDUAL_YN = yesNoCombo(panData, "cb_INDIVIDUAL_YN");
  edt_CARD_NO = edit("edt_CARD_NO", 30, 190);
  edt_TRACK_TWO = edit("edt_TRACK_TWO", 30, 190);
  edt_AGREE_AMT = new TwNumEdit(panData);
  edt_AGREE_AMT->setObjectName(QStringLiteral("edt_AGREE_AMT"));
  edt_AGREE_AMT->setFixedWidth(110);
  edt_AGREE_NO = edit("edt_AGREE_NO", 30, 190);
  edt_AGREE_DATE = dateEdit(panData, "edt_AGREE_DATE");
  edt_MESSAGE = edit("edt_MESSAGE", 50, 420);
  const auto label = [this](const char* caption) { return new QLabel(QString::fromUtf8(caption), panData); };
  auto* place = new QHBoxLayout;
  place->setSpacing(2);
  place->addWidget(edt_UPJANG_CODE);
  place->addWidget(sbt_upjang_code);
  place->addWidget(wlb_upjang_code_name);
  layout->addWidget(label("영업일자"), 0, 0);
  layout->addWidget(edt_SALE_DATE, 0, 1);
  layout->addWidget(label("영업장"), 0, 2);
  layout->addLayout(place, 0, 3);
  layout->addWidget(label("POS"), 0, 4);
  layout->addWidget(edt_POS_NO, 0, 5);
  layout->addWidget(label("빌번호"), 0, 6);
  layout->addWidget(edt_BILL_NO, 0, 7);
  layout->addWidget(label("승인여부"), 1, 0);
  layout->addWidget(cb_AGREE_YN, 1, 1);
  layout->addWidget(label("개별여부"), 1, 2);
  layout->addWidget(cb_INDIVIDUAL_YN, 1, 3);
  layout->addWidget(label("카드번호"), 1, 4);
  layout->addWidget(edt_CARD_NO, 1, 5, 1, 3);
  layout->addWidget(label("추가번호"), 2, 0);
  layout->addWidget(edt_TRACK_TWO, 2, 1, 1, 3);
  layout->addWidget(label("승인금액"), 2, 4);
  layout->addWidget(edt_AGREE_AMT, 2, 5, 1, 3);
  layout->addWidget(label("승인번호"), 3, 0);
  layout->addWidget(edt_AGREE_NO, 3, 1, 1, 3);
  layout->addWidget(label("승인일자"), 3, 4);
  layout->addWidget(edt_AGREE_DATE, 3, 5, 1, 3);
  layout->addWidget(label("참고사항"), 4, 0);
  layout->addWidget(edt_MESSAGE, 4, 1, 1, 7);
  layout->setColumnStretch(8, 1);
  // Links each field to the one after it, so Tab follows PanelOrder and not the order in which the
  // widgets were created.
  const QList<QWidget*> order = PanelOrder();
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  BindEdits(panSearch);
  BindEdits(panData);
  BindClick(sbt_upjang_code, &TfrmKAI050::sbt_upjang_codeClick);
}

// The one list of the panel's input fields. It sets the tab order, tells EnablePanel what to
// enable and tells edtKeyDown whether a key came from the panel, so a new field belongs here as
// well. The help button is not part of it.
QList<QWidget*> TfrmKAI050::PanelOrder() const {
  return {edt_SALE_DATE, edt_UPJANG_CODE, edt_POS_NO,    edt_BILL_NO,  cb_AGREE_YN,    cb_INDIVIDUAL_YN,
          edt_CARD_NO,   edt_TRACK_TWO,   edt_AGREE_AMT, edt_AGREE_NO, edt_AGREE_DATE, edt_MESSAGE};
}

// The period starts out as the last seven days and today: on the 10th it runs from the 3rd to the
// 10th, both included. The two Y/N fields start at "N"; SetNewRowDefaults later turns the approval
// one to "Y" for a new row.
void TfrmKAI050::FormCreate() {
  TfrmKZI020::FormCreate();
  cb_DateType->setCurrentIndex(0);
  const QString today = GetTodayText();
  medSaleDateFrom->setText(AddDaysToDateText(today, -7));
  medSaleDateTo->setText(today);
  cb_AGREE_YN->setText(QStringLiteral("N"));
  cb_INDIVIDUAL_YN->setText(QStringLiteral("N"));
}

// The help button is enabled by itself because PanelOrder leaves it out.
void TfrmKAI050::EnablePanel() {
  for (QWidget* w : PanelOrder()) w->setEnabled(true);
  sbt_upjang_code->setEnabled(true);
}

// Fills in what a new receipt usually has. Without withAgreeDate the approval date keeps whatever
// the panel holds; the search that finds nothing calls it that way, the add button asks for today.
void TfrmKAI050::SetNewRowDefaults(bool withAgreeDate) {
  const QString today = GetTodayText();
  edt_SALE_DATE->setText(today);
  if (withAgreeDate) edt_AGREE_DATE->setText(today);
  cb_AGREE_YN->setText(QStringLiteral("Y"));
  cb_INDIVIDUAL_YN->setText(QStringLiteral("N"));
}

// ---------------------------------------------------------------- search and rows

// False (with the message and the focus on the first wrong one) when a date is no calendar day.
static bool CalendarDays(std::initializer_list<TwMaskEdit*> dates) {
  for (TwMaskEdit* date : dates) {
    if (IsOracleDate(date->Text().trimmed())) continue;
    ShowErrorMessage(QStringLiteral("날짜 형식과 맞지 않습니다."));
    date->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

// Only prepares and binds the query here; the rows are in the grid when the base search returns,
// which is why the footers and the row count are looked at after it. A wrong date stops the search
// before the query or the mode is touched.
void TfrmKAI050::bbtSearchClick() {
  Guard(bbtSearch);
  if (!CalendarDays({medSaleDateFrom, medSaleDateTo})) return;
  const QString searchText = edtCardNo->text().trimmed();
  // The fragment and the CARD_NO value below go together: without a search text the query has no
  // such placeholder, so neither is used.
  const QString searchSql = searchText.isEmpty() ? QString() : QString::fromUtf8(kSearchTextSql);
  qryQuery.prepare(QString::fromUtf8(kListSql) + searchSql + QString::fromUtf8(kListOrder));
  qryQuery.bind(QStringLiteral("DATE_TYPE"), cb_DateType->currentText() == kApprovalDate ? "A" : "S");
  qryQuery.bind(QStringLiteral("DATE_FROM"), medSaleDateFrom->Text().trimmed());
  qryQuery.bind(QStringLiteral("DATE_TO"), medSaleDateTo->Text().trimmed());
  if (!searchText.isEmpty()) qryQuery.bind(QStringLiteral("CARD_NO"), searchText);
  // Set before the base search, so that the mode already fits a row shown while the grid fills. It
  // is taken back below when no row was found.
  mode_ = Mode::Loaded;
  TfrmKZI020::bbtSearchClick();
  rgrGrid->recalcFooters();
  if (rgrGrid->rowCount() > 0) {
    bbtExcel->setEnabled(true);
    return;
  }
  // Nothing found: the panel waits for a new row.
  EnterEditMode();
  mode_ = Mode::New;
  bbtExcel->setEnabled(false);
  // Drops the key of the row shown before the search, so that saving the new entry cannot carry
  // the old row's key.
  shown_ = {};
  SetNewRowDefaults(false);
  bbtAdd->setEnabled(true);
  edt_SALE_DATE->setFocus(Qt::OtherFocusReason);
  ShowNoRowsFound(*this);
}

void TfrmKAI050::rgrGridRowChange(int row) {
  TfrmKZI020::rgrGridRowChange(row);
  // An inserted row has no stored key or values to remember, so it is not copied and the panel
  // keeps its input.
  if (row >= 0 && row < rgrGrid->rowCount() && rgrGrid->rowStatus(row) != zelu::grid::TEditStatus::Inserted) ShowRowInPanel();
}

// Does two jobs for the current row: remembers what identifies it and what was read, then fills
// the panel. Without a current row it leaves the panel and shown_ as they were.
void TfrmKAI050::ShowRowInPanel() {
  const int row = rgrGrid->currentRow();
  if (rgrGrid->rowCount() == 0 || row < 0) return;
  const auto cell = [&](int col) { return rgrGrid->cell(row, col); };
  // The key is the sales date and the number within that day as read from the grid, not from the
  // panel, so it still finds the stored row after the clerk changes the date.
  shown_ = {cell(colSaleDate), cell(colPaySeq).toInt(), {}};
  // Keeps the value of each column a save writes, as it was read. Save and delete compare these
  // with the stored row to notice a change made in the meantime.
  for (const QString& column : CashReceiptWrittenColumns())
    shown_.read.insert(column, rgrGrid->readCell(row, rgrGrid->columnIndex(column)));
  edt_SALE_DATE->setText(cell(colSaleDate));
  edt_UPJANG_CODE->setText(cell(colUpjangCode));
  wlb_upjang_code_name->setText(cell(colUpjangName));
  edt_POS_NO->setText(cell(colPosNo));
  edt_BILL_NO->setText(cell(colBillNo));
  // Anything but "Y", a blank included, is shown as "N", since the combo has only these two
  // entries.
  cb_AGREE_YN->setText(cell(colAgreeYn) == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"));
  cb_INDIVIDUAL_YN->setText(cell(colIndividualYn) == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"));
  edt_CARD_NO->setText(cell(colCardNo));
  edt_TRACK_TWO->setText(cell(colTrackTwo));
  edt_AGREE_AMT->setValue(zelu::grid::toInt64(cell(colAgreeAmt)));
  edt_AGREE_NO->setText(cell(colAgreeNo));
  edt_AGREE_DATE->setText(cell(colAgreeDate));
  edt_MESSAGE->setText(cell(colMessage));
}

// Empties the list and the remembered key before the base form starts its new row, so a save that
// follows inserts. The defaults go in last, over whatever the base call left in the panel.
void TfrmKAI050::bbtAddClick() {
  Guard(bbtAdd);
  rgrGrid->clearRows();
  mode_ = Mode::New;
  shown_ = {};
  EnablePanel();
  edt_SALE_DATE->setFocus(Qt::OtherFocusReason);
  edt_SALE_DATE->selectAll();
  TfrmKZI020::bbtAddClick();
  SetNewRowDefaults(true);
}

// ---------------------------------------------------------------- save, delete, cancel

void TfrmKAI050::bbtSaveClick() {
  Guard(bbtSave);
  // The panel shows the current row: one not read in clear would save its stored card number.
  if (rgrGrid->currentRow() >= 0 && !PersonalReadInClear(*rgrGrid->dataset(), rgrGrid->currentRow())) return;
  const std::pair<QWidget*, const char*> required[] = {
      {edt_SALE_DATE, "영업일자를 입력하십시오."}, {edt_UPJANG_CODE, "영업장을 입력하십시오."},
      {edt_POS_NO, "POS 번호를 입력하십시오."},    {edt_BILL_NO, "빌번호를 입력하십시오."},
      {edt_CARD_NO, "카드번호를 입력하십시오."},   {edt_AGREE_NO, "승인번호를 입력하십시오."},
      {edt_AGREE_DATE, "승인일자를 입력하십시오."}};
  // Checked in the order of the panel, stopping at the first missing field, which gets the message
  // and the focus. The additional number, the amount and the remark may stay empty.
  for (const auto& [field, message] : required) {
    QString value;
    // A field that is no TwMaskEdit is cast to TwEdit unchecked, so the list above may hold only
    // these two types; a combo or number field would need its own branch.
    if (auto* m = qobject_cast<TwMaskEdit*>(field)) value = m->Text();
    else value = static_cast<TwEdit*>(field)->text();
    // A business place needs its name as well: a code without a row is no place.
    const bool missing = value.trimmed().isEmpty() || (field == edt_UPJANG_CODE && wlb_upjang_code_name->text().isEmpty());
    if (!missing) continue;
    ShowErrorMessage(QString::fromUtf8(message));
    field->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The closing and the lists read both dates as days.
  if (!CalendarDays({edt_SALE_DATE, edt_AGREE_DATE})) return;
  // The entry is taken from the panel, not from the grid, whose cells still hold the values as
  // read.
  CashReceiptEntry e;
  e.saleDate = edt_SALE_DATE->Text().trimmed();
  e.upjangCode = edt_UPJANG_CODE->text();
  e.posNo = edt_POS_NO->text().trimmed();
  e.billNo = edt_BILL_NO->text().trimmed();
  e.agreeYn = cb_AGREE_YN->currentText() == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
  e.individualYn = cb_INDIVIDUAL_YN->currentText() == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
  e.cardNo = edt_CARD_NO->text().trimmed();
  e.trackTwo = edt_TRACK_TWO->text().trimmed();
  e.agreeAmt = edt_AGREE_AMT->Value();
  e.agreeNo = edt_AGREE_NO->text().trimmed();
  e.agreeDate = edt_AGREE_DATE->Text().trimmed();
  e.message = edt_MESSAGE->text().trimmed();
  // In Loaded mode the key makes this an update of the row shown; the empty key makes it an
  // insert.
  SaveCashReceipt(FormConnection(), e, mode_ == Mode::Loaded ? shown_ : CashReceiptKey{}, LoginEmpNo, LocalIP);
  // Reached only when the save went through. A failed one throws, so the panel, the mode and the
  // key stay as they are and the clerk can correct the entry.
  TfrmKZI020::bbtCancelClick();
  EnablePanel();
  mode_ = Mode::New;
  shown_ = {};
}

void TfrmKAI050::bbtDeleteClick() {
  // The record id and the key are taken before the base delete, because removing the row can move
  // the grid to another one, and rgrGridRowChange would then put that row's key into shown_.
  const int record = rgrGrid->dataset()->recordId(rgrGrid->currentRow());
  const CashReceiptKey key = shown_;
  TfrmKZI020::bbtDeleteClick();
  // Only a loaded row the user agreed to delete is recorded; an added row goes unrecorded.
  const int recorded = ChangeGrid.findRecord(record);
  if (recorded < 0 || ChangeGrid.rowStatus(recorded) != zelu::grid::TEditStatus::Deleted || mode_ != Mode::Loaded) return;
  DeleteCashReceipt(FormConnection(), key);
  // The recorded change is dropped and the grid's changes are merged only after the database
  // delete has succeeded; if that throws, neither line runs.
  ChangeGrid.clearRows();
  rgrGrid->dataset()->mergeChanges();
  ShowInfoMessage(QStringLiteral("자료가 삭제되었습니다."));
}

// Going back to New with an empty key keeps a later save from writing over the row that was shown
// before.
void TfrmKAI050::bbtCancelClick() {
  TfrmKZI020::bbtCancelClick();
  EnablePanel();
  mode_ = Mode::New;
  shown_ = {};
}

void TfrmKAI050::bbtExcelClick() {
  Guard(bbtExcel);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Gives the cursor back if the export throws. On the normal path it is dismissed and the cursor
  // restored by hand, once, so that the messages below do not appear under a wait cursor.
  auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  const QString result = ExportGridToExcel(rgrGrid, QStringLiteral("KAI050"), true, QStringLiteral("KAI050"));
  restore.dismiss();
  QApplication::restoreOverrideCursor();
  // The export returns either the file's name or, after a leading '^', an error text: "^disk full"
  // is shown as "disk full".
  if (result.startsWith(QLatin1Char('^'))) {
    ShowErrorMessage(result.mid(1));
    return;
  }
  if (ShowQuestionMessage(QStringLiteral("저장한 파일(") + result + QStringLiteral(")을 Excel로 불러올까요?")))
    zelu::office::openDocument(result);
}

// ---------------------------------------------------------------- keys and small handlers

void TfrmKAI050::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  const QList<QWidget*> order = PanelOrder();
  if (order.contains(sender)) {
    // A key pressed in a panel field enables the whole panel first, whatever the key does
    // afterwards.
    EnablePanel();
    // F1 in the place code opens the place help. Setting key to 0 marks it as used up, and the
    // return keeps the base form from handling it too.
    if (key == Qt::Key_F1 && sender == edt_UPJANG_CODE) {
      key = 0;
      sbt_upjang_codeClick();
      return;
    }
    // The remark is the last field, so Enter has no next field to go to and runs the search
    // instead.
    if (sender == edt_MESSAGE && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      key = 0;
      bbtSearch->click();
      return;
    }
  }
  TfrmKZI020::edtKeyDown(sender, key, shift);
}

void TfrmKAI050::edtKeyPress(QWidget* sender, QChar& key) {
  TfrmKZI020::edtKeyPress(sender, key);
  // Only fields holding numbers go through FilterDigitKey, the search text among them; the remark
  // and the codes are left to the base form.
  if (sender == edt_CARD_NO || sender == edt_TRACK_TWO || sender == edt_AGREE_NO || sender == edtCardNo)
    FilterDigitKey(sender, key);
}

// Fills an empty period date on entry and leaves a typed one alone. An empty start becomes today
// and an empty end becomes the start, which gives a period of one day.
void TfrmKAI050::edtEnter(QWidget* sender) {
  TfrmKZI020::edtEnter(sender);
  if (sender == medSaleDateFrom && medSaleDateFrom->Text().trimmed().isEmpty()) medSaleDateFrom->setText(GetTodayText());
  if (sender == medSaleDateTo && medSaleDateTo->Text().trimmed().isEmpty()) medSaleDateTo->setText(medSaleDateFrom->Text());
}

void TfrmKAI050::edtExit(QWidget* sender) {
  TfrmKZI020::edtExit(sender);
  if (sender == edt_UPJANG_CODE) edt_UPJANG_CODEExit();
}

// Looks the name up again from the code. bbtSaveClick takes an empty name as a place that does not
// exist, so the label has to follow each change of the code.
void TfrmKAI050::edt_UPJANG_CODEExit() { wlb_upjang_code_name->setText(GetUpjangName(edt_UPJANG_CODE->text())); }

void TfrmKAI050::sbt_upjang_codeClick() {
  // The help works on copies: when it is left without a choice, the code and the name stay as they
  // were and the focus returns to the code.
  QString code = edt_UPJANG_CODE->text(), name;
  if (!ShowUpjangHelp(code, name)) {
    edt_UPJANG_CODE->setFocus(Qt::OtherFocusReason);
    return;
  }
  edt_UPJANG_CODE->setText(code);
  wlb_upjang_code_name->setText(name);
}
