/*
 * Lists the KG050DT rows of a period in a read-only grid and lets the clerk correct one row at a
 * time in a panel. The constructor builds filters, grid and panel and declares the parameters of
 * PR_KGI402_01; the search binds the filters and leaves the rest to the base class. A double-click
 * copies the current row into the panel and keeps its three correctable values, as read, in
 * panelRead_. The panel's save sends the key, the new values and the read ones to the procedure in
 * one transaction, then updates grid and panelRead_ to match. A save therefore depends on the
 * double-click before it, which supplies both the key and the values to compare.
 */
#include "cardissue/kgi402.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QScopeGuard>
#include <stdexcept>

#include "platform/db/connection.h"
#include "shell/exportgrid.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

using zelu::grid::DataType;

namespace {

struct Kgi402Column {
  const char* field;
  const char* title;
  int width;
};
// The enum below numbers these entries by position, so an entry inserted or moved here has to move
// there as well. SUM_YN, the last entry, has no number because no code here reads it.
constexpr Kgi402Column kKgi402Columns[] = {
    {"USE_DATE", "이용일자", 70},  {"STAFF_GUBUN", "직원구분", 60}, {"WORK_GUBUN", "이용구분", 60},
    {"DEPT_NAME", "부서명", 100},  {"EMP_NO", "사번", 70},          {"EMP_NAME", "성명", 70},
    {"RF_NUMBER", "RF_NUMBER", 90}, {"USE_CNT", "이용횟수", 60},     {"REMARKS", "REMARKS", 200},
    {"SEQ_NO", "순번", 45},        {"SUM_YN", "합산여부", 60},
};
// These serve as indexes into kKgi402Columns and as grid column numbers alike, since the
// constructor adds the columns in array order: kRemarks is 8, the ninth entry.
enum { kUseDate, kStaffGubun, kWorkGubun, kDeptName, kEmpNo, kEmpName, kKgi402RfNumber, kUseCnt, kRemarks, kSeqNo };
// The columns the remark panel writes, in the order of panelRead_.
constexpr int kPanelWritten[] = {kDeptName, kWorkGubun, kRemarks};

// The period's rows; each filter takes every row while it is empty.
const char* const kListSql = R"(
SELECT USE_DATE, STAFF_GUBUN, WORK_GUBUN, DEPT_NAME, EMP_NO, EMP_NAME, RF_NUMBER, USE_CNT, REMARKS, SEQ_NO, SUM_YN
  FROM KG050DT
 WHERE USE_DATE BETWEEN :FROM_DATE AND :TO_DATE
   AND (DEPT_NAME = :DEPT_NAME OR CAST(:DEPT_NAME AS VARCHAR(50)) IS NULL)
   AND (WORK_GUBUN = :WORK_GUBUN OR CAST(:WORK_GUBUN AS VARCHAR(50)) IS NULL)
   AND (STAFF_GUBUN = :STAFF_GUBUN OR CAST(:STAFF_GUBUN AS VARCHAR(50)) IS NULL)
   AND (SUM_YN = :SUM_YN OR CAST(:SUM_YN AS VARCHAR(50)) IS NULL)
 ORDER BY USE_DATE, SEQ_NO)";

const QColor kPanelColor(0xCC, 0xFF, 0xCC);  // light green

// The combo is editable, so a value outside the list can be typed as a filter. It is returned
// without a parent; the layout it is added to gives it one.
QComboBox* FilterCombo(const char* name, const QStringList& items) {
  auto* combo = new QComboBox;
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(true);
  combo->addItems(items);
  combo->setFixedWidth(90);
  return combo;
}

}  // namespace

TfrmKGI402::TfrmKGI402(QWidget* parent)
    : TfrmZZI090(parent), prcChange(FormConnection(), QStringLiteral("PR_KGI402_01")) {
  setObjectName(QStringLiteral("frmKGI402"));
  // The form's own caption; the tab shows the menu's name.
  setWindowTitle(QStringLiteral("frmKGI402"));

  // Two lines of conditions, the period above the filters: in one line they are wider than
  // the screen.
  auto* conditions = new QWidget;
  auto* lines = new QVBoxLayout(conditions);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(4);
  auto* periodLine = new QHBoxLayout;
  auto* filterLine = new QHBoxLayout;
  // Both rows join the outer layout before they are filled, so a widget added to them later gets
  // conditions as its parent at once.
  for (QHBoxLayout* line : {periodLine, filterLine}) {
    line->setSpacing(4);
    lines->addLayout(line);
  }
  // The label pointers are taken by reference, so the same lambda fills the members for either end
  // of the period. The object names of the labels are set by the caller, because only the date's
  // name is passed in.
  const auto dateWithLabels = [this, periodLine](const char* name, QLabel*& local, QLabel*& english) {
    auto* date = new TwMaskEdit;
    date->setObjectName(QString::fromLatin1(name));
    date->setEditMask(QStringLiteral("9999-99-99;0; "));
    date->setFixedWidth(86);
    local = new QLabel;
    english = new QLabel;
    local->setFixedWidth(45);
    english->setFixedWidth(75);
    for (QWidget* w : std::initializer_list<QWidget*>{date, local, english}) periodLine->addWidget(w);
    BindEdit(date);
    return date;
  };
  periodLine->addWidget(new QLabel(QStringLiteral(" * 이용일자")));
  medSaleDate = dateWithLabels("medSaleDate", wlbYoil, wlbYoilEng);
  wlbYoil->setObjectName(QStringLiteral("wlbYoil"));
  wlbYoilEng->setObjectName(QStringLiteral("wlbYoilEng"));
  periodLine->addWidget(new QLabel(QStringLiteral("~")));
  medSaleDateTo = dateWithLabels("medSaleDateTo", wlbYoilTo, wlbYoilEngTo);
  wlbYoilTo->setObjectName(QStringLiteral("wlbYoilTo"));
  wlbYoilEngTo->setObjectName(QStringLiteral("wlbYoilEngTo"));
  periodLine->addStretch(1);
  const auto filter = [filterLine](const char* caption, QWidget* input) {
    filterLine->addWidget(new QLabel(QString::fromUtf8(caption)));
    filterLine->addWidget(input);
  };
  edtDeptName = new QLineEdit;
  edtDeptName->setObjectName(QStringLiteral("edtDeptName"));
  edtDeptName->setMaxLength(20);
  edtDeptName->setFixedWidth(90);
  filter("부서명", edtDeptName);
  cmbWorkGubun = FilterCombo("cmbWorkGubun", {QString(), QStringLiteral("업무"), QStringLiteral("복리후생")});
  filter("이용구분", cmbWorkGubun);
  cmbStaffGubun = FilterCombo("cmbStaffGubun", {QString(), QStringLiteral("A/B"), QStringLiteral("임직원")});
  filter("Staff 구분", cmbStaffGubun);
  cmb_SumYN = FilterCombo("cmb_SumYN", {QString(), QStringLiteral("Y"), QStringLiteral("N")});
  cmb_SumYN->setFixedWidth(50);
  filter("합산여부", cmb_SumYN);
  filterLine->addStretch(1);
  AddSearchControl(conditions);
  panSearch->setFixedHeight(66);
  for (QWidget* input : std::initializer_list<QWidget*>{edtDeptName, cmbWorkGubun, cmbStaffGubun, cmb_SumYN})
    BindEdit(input);
  QWidget::setTabOrder(cmb_SumYN, bbtSearch);
  // The change handlers throw on an impossible date, and an exception must not escape from a slot
  // into Qt's event loop, so the call runs inside Handle.
  connect(medSaleDate, &TwMaskEdit::Change, this, [this] { Handle([this] { medSaleDateChange(); }); });
  connect(medSaleDateTo, &TwMaskEdit::Change, this, [this] { Handle([this] { medSaleDateToChange(); }); });

  for (QWidget* hidden : std::initializer_list<QWidget*>{bbtSave, bbtAdd, bbtDelete}) hidden->hide();
  // Hiding a button does not switch off its separate hotkey action. Without the empty shortcuts
  // the base's save, add and delete could still be started from the keyboard.
  for (QAction* key : {popHotkeySave, popHotkeyAdd, popHotkeyDelete}) key->setShortcut(QKeySequence());
  bbtExcel = NewButton(QStringLiteral("bbtExcel"), QStringLiteral("Excel"));
  AddButton(bbtExcel);

  rgrGrid->setEditable(false);
  for (const Kgi402Column& c : kKgi402Columns) {
    auto& column = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width).setReadOnly(true);
    if (qstrcmp(c.field, "USE_CNT") == 0) column.setType(DataType::Long);
  }
  // Has to come before the click bindings below, which need the save and cancel buttons created
  // there.
  BuildRemarkPanel();

  // The values read earlier are not declared here; the save adds them under the names that
  // ReadParam forms.
  prcChange.declareParams({"ASEQ_NO", "AUSE_DATE", "AEMP_NO", "AWORK_GUBUN", "AEMP_NAME", "ARF_NUMBER", "ADEPT_NAME",
                           "AREMARKS", "AU_EMP_NO", "AU_IP"});
  prcChange.declareOutput(QStringLiteral("AERROR_MSG"));
  BindClick(bbtExcel, &TfrmKGI402::bbtExcelClick);
  BindClick(bbt_Menu_Save, &TfrmKGI402::bbt_Menu_SaveClick);
  BindClick(bbt_Menu_Cancel, &TfrmKGI402::bbt_Menu_CancelClick);
  connect(rgrGrid->view(), &QAbstractItemView::doubleClicked, this, [this] { Handle([this] { rgrGridDblClick(); }); });
}

// Builds the panel that stays hidden until a double-click. Only department, use kind and remark
// can be edited; the read-only fields carry the row's key and name unchanged from the double-click
// to the save.
void TfrmKGI402::BuildRemarkPanel() {
  panConfirmSave = new QGroupBox(QStringLiteral(" [ Remarks 입력 ] "));
  panConfirmSave->setObjectName(QStringLiteral("panConfirmSave"));
  panConfirmSave->setAutoFillBackground(true);
  QPalette pal = panConfirmSave->palette();
  pal.setColor(QPalette::Window, kPanelColor);
  panConfirmSave->setPalette(pal);
  auto* fields = new QGridLayout(panConfirmSave);
  fields->setContentsMargins(6, 4, 6, 4);
  const auto field = [this](const char* name, bool editable) {
    auto* edit = new QLineEdit(panConfirmSave);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(!editable);
    return edit;
  };
  edt_UseDate = field("edt_UseDate", false);
  edt_RfNumber = field("edt_RfNumber", false);
  edt_EmpNo = field("edt_EmpNo", false);
  edt_EmpName = field("edt_EmpName", false);
  edt_DeptName2 = field("edt_DeptName2", true);
  // The same length that the contract of PR_KGI402_01 gives ADEPT_NAME; the 100 of edt_Remarks
  // likewise matches AREMARKS.
  edt_DeptName2->setMaxLength(50);
  cmb_WorkGubun = new QComboBox(panConfirmSave);
  cmb_WorkGubun->setObjectName(QStringLiteral("cmb_WorkGubun"));
  // Being editable matters for more than typing: setCurrentText on a fixed list would ignore a
  // stored use kind that is not one of the two items, and the panel would show, and save, another
  // one.
  cmb_WorkGubun->setEditable(true);
  cmb_WorkGubun->addItems({QStringLiteral("복리후생"), QStringLiteral("업무")});
  edt_SeqNo = field("edt_SeqNo", false);
  edt_Remarks = field("edt_Remarks", true);
  edt_Remarks->setMaxLength(100);
  bbt_Menu_Save = NewButton(QStringLiteral("bbt_Menu_Save"), QStringLiteral("저장"), panConfirmSave);
  bbt_Menu_Cancel = NewButton(QStringLiteral("bbt_Menu_Cancel"), QStringLiteral("취소"), panConfirmSave);

  const std::pair<const char*, QWidget*> cells[] = {
      {"이용일자", edt_UseDate},     {"RF번호", edt_RfNumber}, {"사     번", edt_EmpNo},
      {"성    명", edt_EmpName},     {"부 서 명", edt_DeptName2}, {"이용구분", cmb_WorkGubun},
      {"순      번", edt_SeqNo},
  };
  int i = 0;
  // Four caption and field pairs fill a row, which makes eight grid columns. Pair 5, the use kind,
  // goes to row 5 / 4 = 1 and to columns (5 % 4) * 2 = 2 and 3. The seven pairs end in row 1,
  // which leaves row 2 to the remark.
  for (const auto& [caption, widget] : cells) {
    fields->addWidget(new QLabel(QString::fromUtf8(caption), panConfirmSave), i / 4, (i % 4) * 2);
    fields->addWidget(widget, i / 4, (i % 4) * 2 + 1);
    ++i;
  }
  fields->addWidget(new QLabel(QStringLiteral("Remarks"), panConfirmSave), 2, 0);
  // The remark spans columns 1 to 5, so that the buttons get the last two of the eight.
  fields->addWidget(edt_Remarks, 2, 1, 1, 5);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(bbt_Menu_Save);
  buttons->addWidget(bbt_Menu_Cancel);
  fields->addLayout(buttons, 2, 6, 1, 2);
  for (QWidget* input : std::initializer_list<QWidget*>{edt_DeptName2, cmb_WorkGubun, edt_Remarks}) BindEdit(input);
  panConfirmSave->hide();
  panel1Layout()->insertWidget(0, panConfirmSave);
}

// Both ends of the period start at yesterday. The explicit ShowWeekday calls fill the labels
// without relying on setText to raise Change.
void TfrmKGI402::FormShow() {
  TfrmZZI090::FormShow();
  const QString yesterday = AddDaysToDateText(GetTodayText(), -1);
  medSaleDate->setText(yesterday);
  medSaleDateTo->setText(yesterday);
  ShowWeekday(medSaleDate, wlbYoil, wlbYoilEng);
  ShowWeekday(medSaleDateTo, wlbYoilTo, wlbYoilEngTo);
}

// Runs at every change of a date input, so it also meets half-typed dates. With 2024013 (seven
// characters) it returns and the labels keep the weekday of the last full date; 20240230 has eight
// characters but is no date, so it throws.
void TfrmKGI402::ShowWeekday(const TwMaskEdit* date, QLabel* local, QLabel* english) {
  const QString text = date->Text();
  if (text.size() != 8) return;
  // A full date that is no date is reported by the handler's error box; the labels stay.
  if (!IsValidDateText(text))
    throw std::invalid_argument(NotADateText(FormatDateText(text)).toStdString());
  local->setText(GetWeekdayName(text));
  english->setText(GetEnglishWeekdayName(text));
}

void TfrmKGI402::medSaleDateChange() { ShowWeekday(medSaleDate, wlbYoil, wlbYoilEng); }
void TfrmKGI402::medSaleDateToChange() { ShowWeekday(medSaleDateTo, wlbYoilTo, wlbYoilEngTo); }

// Prepares and binds first, because the base's handler called last works on qryQuery as it finds
// it. The text filters compare for equality, so a department has to be entered with its full name.
// An empty one has to arrive in the statement as null to take every row.
void TfrmKGI402::bbtSearchClick() {
  qryQuery.prepare(QString::fromLatin1(kListSql));
  qryQuery.bind(QStringLiteral("FROM_DATE"), medSaleDate->Text());
  qryQuery.bind(QStringLiteral("TO_DATE"), medSaleDateTo->Text());
  qryQuery.bind(QStringLiteral("DEPT_NAME"), edtDeptName->text());
  qryQuery.bind(QStringLiteral("WORK_GUBUN"), cmbWorkGubun->currentText());
  qryQuery.bind(QStringLiteral("STAFF_GUBUN"), cmbStaffGubun->currentText());
  qryQuery.bind(QStringLiteral("SUM_YN"), cmb_SumYN->currentText());
  TfrmZZI090::bbtSearchClick();
}

void TfrmKGI402::rgrGridDblClick() {
  const int row = rgrGrid->currentRow();
  if (row < 0 || row >= rgrGrid->rowCount()) return;
  panConfirmSave->show();
  edt_UseDate->setText(rgrGrid->cell(row, kUseDate));
  edt_RfNumber->setText(rgrGrid->cell(row, kKgi402RfNumber));
  edt_EmpNo->setText(rgrGrid->cell(row, kEmpNo));
  edt_EmpName->setText(rgrGrid->cell(row, kEmpName));
  edt_DeptName2->setText(rgrGrid->cell(row, kDeptName));
  cmb_WorkGubun->setCurrentText(rgrGrid->cell(row, kWorkGubun));
  edt_SeqNo->setText(rgrGrid->cell(row, kSeqNo));
  edt_Remarks->setText(rgrGrid->cell(row, kRemarks));
  // readCell gives the value as read from the table, not the one displayed. After a save this is
  // the saved value, put there by setReadValue, so a second correction of the same row is not
  // refused as changed by someone else.
  panelRead_ = QStringList{};
  for (int col : kPanelWritten) panelRead_ << rgrGrid->readCell(row, col);
}

// The inner block exists for its end: an exception destroys tx without a commit, which undoes the
// write, and leaving the block restores the cursor. Only then does the code below look at failure
// and open a box.
void TfrmKGI402::bbt_Menu_SaveClick() {
  QString failure;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    try {
      ConnectDB();
      // The transaction is opened on the procedure's own connection; on another one the commit
      // would not cover the procedure's update.
      zelu::db::DbTransaction tx(prcChange.connection());
      prcChange.setParam(QStringLiteral("ASEQ_NO"), edt_SeqNo->text());
      prcChange.setParam(QStringLiteral("AUSE_DATE"), edt_UseDate->text());
      prcChange.setParam(QStringLiteral("ARF_NUMBER"), edt_RfNumber->text());
      prcChange.setParam(QStringLiteral("AEMP_NO"), edt_EmpNo->text());
      prcChange.setParam(QStringLiteral("AEMP_NAME"), edt_EmpName->text());
      prcChange.setParam(QStringLiteral("ADEPT_NAME"), edt_DeptName2->text());
      prcChange.setParam(QStringLiteral("AWORK_GUBUN"), cmb_WorkGubun->currentText());
      prcChange.setParam(QStringLiteral("AREMARKS"), edt_Remarks->text());
      // panelRead_ and kPanelWritten run in parallel. For i = 0 the column is kDeptName, its field
      // DEPT_NAME becomes ADEPT_NAME, and ReadParam turns that into RADEPT_NAME, the name the
      // procedure compares with the stored row.
      for (int i = 0; i < panelRead_.size(); ++i)
        prcChange.setParam(zelu::db::ReadParam(QLatin1Char('A') + QString::fromLatin1(kKgi402Columns[kPanelWritten[i]].field)),
                           panelRead_[i]);
      prcChange.setParam(QStringLiteral("AU_EMP_NO"), LoginEmpNo);
      prcChange.setParam(QStringLiteral("AU_IP"), LocalIP);
      prcChange.exec();
      // A remark for a row that is no longer there is refused, not reported as saved.
      const QString refusal = prcChange.param(QStringLiteral("AERROR_MSG"));
      // The procedure reports a missing row through its output parameter and returns normally. The
      // throw is what keeps the commit below from running in that case.
      if (!refusal.isEmpty()) throw zelu::db::ProcRefusal(refusal);
      tx.commit();
    } catch (const zelu::db::DbError& e) {
      failure = e.message();
    }
  }
  // The box opens only after the rollback; the panel keeps its entries.
  if (!failure.isEmpty()) {
    ShowErrorMessage(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r") + failure);
    return;
  }
  SetMessage(QStringLiteral("자료를 저장했습니다."));
  DataChanged = false;
  ChangeGrid.clearRows();
  // Only the remark shows at once, on the row it was saved for (the panel's, found by its key,
  // wherever the cursor went since); department and use kind show after the next search. The
  // row is taken as read with all three saved values, which it now holds.
  const QStringList saved{edt_DeptName2->text(), cmb_WorkGubun->currentText(), edt_Remarks->text()};
  // saved has to keep the order of kPanelWritten (department, use kind, remark), because the loop
  // below pairs the two by index.
  panelRead_ = saved;
  for (int row = 0; row < rgrGrid->rowCount(); ++row) {
    // These are the four key fields of the procedure's WHERE clause, compared as text. If a search
    // has meanwhile dropped the row from the list, nothing matches and the grid stays as it is.
    if (rgrGrid->cell(row, kSeqNo) == edt_SeqNo->text() && rgrGrid->cell(row, kUseDate) == edt_UseDate->text() &&
        rgrGrid->cell(row, kEmpNo) == edt_EmpNo->text() && rgrGrid->cell(row, kKgi402RfNumber) == edt_RfNumber->text()) {
      rgrGrid->setCell(row, kRemarks, edt_Remarks->text());
      for (int i = 0; i < saved.size(); ++i)
        rgrGrid->dataset()->setReadValue(row, rgrGrid->column(kPanelWritten[i]).fieldIndex(), saved[i]);
      break;
    }
  }
  panConfirmSave->hide();
}

// The entries are left in the hidden fields; the next double-click overwrites them all, along with
// panelRead_.
void TfrmKGI402::bbt_Menu_CancelClick() { panConfirmSave->hide(); }

// Exports what the grid holds now, without a new query: the rows of the last search, with the
// remarks saved since.
void TfrmKGI402::bbtExcelClick() {
  Guard(bbtExcel);
  bbtExcel->setFocus(Qt::OtherFocusReason);
  ExportGridAndOfferOpen(rgrGrid, windowTitle(), QStringLiteral("KGI402"));
}
