/*
 * Lists season ticket groups by group number and clerk in charge, and lets a clerk add or correct
 * them in a panel tied to the grid's current row. The constructor builds both and names the saving
 * procedure; the searching and saving themselves run in TfrmKZI020, which the handlers here
 * extend. Looked-up clerk names and the remarks memo are carried into the row by this screen's own
 * code. ValidateRow tests the row's cells and not the controls, so input has to reach the row
 * before a save. After a successful save the list is read again.
 */
#include "seasonticket/desk/earlierledger/kgi070.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "seasonticket/desk/earlierledger/kgi070_procs.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::TEditStatus;

namespace {
// Appended to a control's hint, so a missing group name reads "단체명을(를) 정확히 입력하십시오."
const QString kKgi070Incorrect = QStringLiteral("을(를) 정확히 입력하십시오.");
const QString kKgi070DateFormat = QStringLiteral("yyyy-mm-dd");

// The grid's cells follow the statement's columns.
enum Kgi070Column {
  // These values index the grid's cells, so kKgi070Columns has to keep the same order. A column
  // inserted in just one of them would make cRemarks read a neighbouring cell.
  cGroupNo, cGroupName, cDelegateName, cDelegateTel, cDelegateEmail, cAcceptDate, cCancelDate, cEmpName,
  cRemarksList, cChargeEmpNo, cRemarks
};

struct ColumnDef {
  const char* field;
  const char* title;
  int width;
  bool readOnly, visible, date;
};
// GROUP_NO is read-only because a new group shows its number only when the list is read again.
// CHARGE_EMP_NO is hidden but writable: it carries the number that is saved, while the visible
// name beside it is display only.
const ColumnDef kKgi070Columns[] = {
    {"GROUP_NO", "단체번호", 60, true, true, false},       {"GROUP_NAME", "단체명", 150, false, true, false},
    {"DELEGATE_NAME", "대표자명", 80, false, true, false}, {"DELEGATE_TEL", "연락처", 100, false, true, false},
    {"DELEGATE_EMAIL", "E-Mail", 150, false, true, false}, {"ACCEPT_DATE", "접수일자", 80, false, true, true},
    {"CANCEL_DATE", "취소일자", 80, false, true, true},     {"EMP_K_NAME", "담당직원명", 80, true, true, false},
    {"REMARKS_LIST", "참고사항", 200, true, true, false},   {"CHARGE_EMP_NO", "담당직원", 70, false, false, false},
    // The stored remarks with their line breaks: what the memo shows and the save sends.
    {"REMARKS", "참고사항 원문", 0, true, false, false},
};
}  // namespace

TfrmKGI070::TfrmKGI070(QWidget* parent) : TfrmKZI020(parent) {
  setObjectName(QStringLiteral("frmKGI070"));
  setWindowTitle(QStringLiteral("시즌권단체"));
  const TGroupConditionFields f = AddGroupConditionFields(panSearch, [this](QWidget* w) { AddSearchControl(w); });
  lblGroupNo = f.lblGroupNo;
  lblChargeEmpNo = f.lblChargeEmpNo;
  edtGroupNo = f.edtGroupNo;
  edtChargeEmpNo = f.edtChargeEmpNo;
  sbtGroupNo = f.sbtGroupNo;
  sbtChargeEmpNo = f.sbtChargeEmpNo;
  wlbGroupName = f.wlbGroupName;
  wlbChargeEmpName = f.wlbChargeEmpName;

  for (const ColumnDef& c : kKgi070Columns) {
    auto& col = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width)
                    .setReadOnly(c.readOnly)
                    .setVisible(c.visible);
    if (c.date) col.setType(DataType::Date).setDisplayFormat(kKgi070DateFormat).setEditMask(QStringLiteral("9999-99-99;0;_"));
  }
  // The panel's controls are created here, so this has to come before BindEdits(panData) and
  // before the click on sbtChargeEmpNo1 is bound.
  BuildPanel();
  BindEdits(panSearch);
  BindEdits(panData);
  BindClick(sbtGroupNo, &TfrmKGI070::sbtGroupNoClick);
  BindClick(sbtChargeEmpNo, &TfrmKGI070::sbtChargeEmpNoClick);
  BindClick(sbtChargeEmpNo1, &TfrmKGI070::sbtChargeEmpNo1Click);
  // Deleting is closed on both ways in: the button is hidden and disabled, and its hotkey is
  // disabled as well, since hiding a button does not stop a separate shortcut.
  bbtDelete->hide();
  bbtDelete->setEnabled(false);
  popHotkeyDelete->setEnabled(false);
  EditWhenEmpty = true;
  FollowReadOnly = true;

  prcKProc.setProcName(QStringLiteral("PR_KGI070_01"));
  // The names are the grid's columns with a leading "A", plus the audit fields and the edit
  // status. REMARKS_LIST has no parameter: its "/" form is for display, and AREMARKS carries the
  // stored text.
  prcKProc.declareParams({QStringLiteral("AGROUP_NO"), QStringLiteral("AGROUP_NAME"), QStringLiteral("ADELEGATE_NAME"),
                          QStringLiteral("ADELEGATE_TEL"), QStringLiteral("ADELEGATE_EMAIL"), QStringLiteral("AACCEPT_DATE"),
                          QStringLiteral("ACANCEL_DATE"), QStringLiteral("ACHARGE_EMP_NO"), QStringLiteral("AREMARKS"),
                          QStringLiteral("AI_EMP_NO"), QStringLiteral("AI_DATE"), QStringLiteral("AI_IP"),
                          QStringLiteral("AU_EMP_NO"), QStringLiteral("AU_IP"), QStringLiteral("AEDITSTATUS")});
}

void TfrmKGI070::BuildPanel() {
  auto* layout = new QGridLayout(panData);
  layout->setContentsMargins(8, 6, 8, 6);
  const auto label = [&](const QString& caption, int row, int col) { layout->addWidget(new QLabel(caption, panData), row, col); };
  // The hint serves twice: as the caption beside the edit and as the field name in ValidateRow's
  // message. The caption takes the given column and the edit the next one, so pairs start at
  // columns 0 and 2.
  const auto edit = [&](const char* name, const QString& hint, int length, int row, int col) {
    auto* e = new TwEdit(panData);
    e->setObjectName(QString::fromLatin1(name));
    e->setHint(hint);
    e->setMaxLength(length);
    label(hint, row, col);
    layout->addWidget(e, row, col + 1);
    return e;
  };
  const auto date = [&](const char* name, const QString& hint, int row, int col) {
    auto* m = new TwMaskEdit(panData);
    m->setObjectName(QString::fromLatin1(name));
    m->setHint(hint);
    m->setEditMask(QStringLiteral("9999-99-99;0; "));
    m->setFixedWidth(90);
    label(hint, row, col);
    layout->addWidget(m, row, col + 1, Qt::AlignLeft);
    return m;
  };
  // Despite its name this edit holds the group's name: its caption says so, and ValidateRow pairs
  // it with cGroupName.
  edtMemberName = edit("edtMemberName", QStringLiteral("단체명"), 30, 0, 0);
  edtDelegateName = edit("edtDelegateName", QStringLiteral("대표자명"), 30, 0, 2);
  edtDelegateTel = edit("edtDelegateTel", QStringLiteral("연락처"), 20, 1, 0);
  edtDelegateEmail = edit("edtDelegateEmail", QStringLiteral("E-Mail"), 30, 1, 2);
  edtDelegateEmail->setAttribute(Qt::WA_InputMethodEnabled, false);  // Latin input
  medAcceptDate = date("medAcceptDate", QStringLiteral("접수일자"), 2, 0);
  medCancelDate = date("medCancelDate", QStringLiteral("취소일자"), 2, 2);

  label(QStringLiteral("담당직원"), 3, 0);
  auto* emp = new QHBoxLayout;
  // The clerk fields exist twice on this screen, once as a search condition and once in this
  // panel. The members ending in 1 are the panel's.
  const TEmployeeFields e = AddEmployeeFields(panData, [emp](QWidget* w) { emp->addWidget(w); }, QStringLiteral("1"));
  emp->addStretch();
  edtChargeEmpNo1 = e.number;
  edtChargeEmpNo1->setHint(QStringLiteral("담당직원"));
  sbtChargeEmpNo1 = e.button;
  wlbChargeEmpName1 = e.name;
  wlbChargeEmpName1->setHint(QStringLiteral("담당직원명"));
  layout->addLayout(emp, 3, 1, 1, 3);

  // The memo is written into the row by this screen, not through the panel binding: the list
  // shows the remarks' "/" form, the memo and the save keep the stored text.
  label(QStringLiteral("참고사항"), 4, 0);
  meoRemarks = new QPlainTextEdit(panData);
  meoRemarks->setObjectName(QStringLiteral("meoRemarks"));
  meoRemarks->setFixedHeight(48);
  layout->addWidget(meoRemarks, 4, 1, 1, 3);
  layout->setColumnStretch(1, 1);
  layout->setColumnStretch(3, 1);
}

void TfrmKGI070::sbtGroupNoClick() { LookUpGroup(edtGroupNo, wlbGroupName); }
void TfrmKGI070::sbtChargeEmpNoClick() { LookUpEmployee(edtChargeEmpNo, wlbChargeEmpName); }

// The lookup fills the number and name without the clerk leaving the edit, so the row is written
// here and does not wait for edtExit.
void TfrmKGI070::sbtChargeEmpNo1Click() {
  LookUpEmployee(edtChargeEmpNo1, wlbChargeEmpName1);
  WritePanelToRow();
}

// Search conditions just refresh the name beside them. The panel's clerk number refreshes its name
// first and then writes the row, so number and name arrive together. The memo has its own way into
// the row.
void TfrmKGI070::edtExit(QWidget* sender) {
  TfrmKZI020::edtExit(sender);
  if (sender == edtGroupNo) {
    wlbGroupName->setText(GetGroupName(edtGroupNo->text()));
    SetEditColor(edtGroupNo, clGroupNo);
  } else if (sender == edtChargeEmpNo) {
    wlbChargeEmpName->setText(GetEmployeeName(edtChargeEmpNo->text().trimmed()));
  } else if (sender == edtChargeEmpNo1) {
    wlbChargeEmpName1->setText(GetEmployeeName(edtChargeEmpNo1->text().trimmed()));
    WritePanelToRow();
  } else if (sender == meoRemarks) {
    WriteRemarksToRow();
  }
}

void TfrmKGI070::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  if (key == Qt::Key_F1) {
    QToolButton* button = sender == edtGroupNo         ? sbtGroupNo
                          : sender == edtChargeEmpNo  ? sbtChargeEmpNo
                          : sender == edtChargeEmpNo1 ? sbtChargeEmpNo1
                                                      : nullptr;
    if (button) {
      // Clearing the key marks F1 as handled. This happens even when the button is disabled, so F1
      // on these three edits never reaches the base class.
      key = 0;
      if (button->isEnabled()) button->click();
      return;
    }
  }
  // Enter in the memo starts a new line.
  if (sender == meoRemarks && (key == Qt::Key_Return || key == Qt::Key_Enter)) return;
  TfrmKZI020::edtKeyDown(sender, key, shift);
}

void TfrmKGI070::WriteRemarksToRow() {
  const int row = rgrGrid->currentRow();
  // Does nothing without a current row or while the panel is disabled, so a locked row cannot be
  // changed through the memo.
  if (row < 0 || row >= rgrGrid->rowCount() || !panData->isEnabled()) return;
  // The cut to 100 counts a line break as one character, because it comes before the change to CR
  // LF. 100 characters with four breaks give 104 in the cell.
  const QString text = meoRemarks->toPlainText().left(100).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  // Unchanged text stops here; otherwise merely passing through the memo would mark the row as
  // updated.
  if (text == rgrGrid->cell(row, cRemarks)) return;
  rgrGrid->setCell(row, cRemarks, text);
  rgrGrid->setCell(row, cRemarksList, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("/")));
  // An inserted row keeps its status, so it is still saved as a new group and not as a change to
  // an existing one.
  if (rgrGrid->rowStatus(row) != TEditStatus::Inserted) CopyRowToChanges(TEditStatus::Updated, row);
}

void TfrmKGI070::rgrGridRowChange(int row) {
  TfrmKZI020::rgrGridRowChange(row);
  if (row < 0 || row >= rgrGrid->rowCount()) return;
  // The memo works with plain line feeds, so CR LF is turned back here; WriteRemarksToRow does the
  // reverse, which lets its comparison recognise untouched text.
  meoRemarks->setPlainText(QString(rgrGrid->cell(row, cRemarks)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// Reports the first failing field and moves the focus to it. With no current row there is nothing
// to check and the answer is true.
bool TfrmKGI070::ValidateRow() {
  const int row = rgrGrid->currentRow();
  if (row < 0 || row >= rgrGrid->rowCount()) return true;
  const auto empty = [&](int col) { return rgrGrid->cell(row, col).trimmed().isEmpty(); };
  // The conditions are worked out while the table is built, including the employee check on the
  // connection, even if an earlier one failed. The order decides which is reported: a blank clerk
  // number is named by its own entry before the employee rule after it.
  const struct {
    bool failed;
    QWidget* control;
    QString hint;
  } checks[] = {
      {empty(cGroupName), edtMemberName, edtMemberName->Hint()},
      {empty(cDelegateName), edtDelegateName, edtDelegateName->Hint()},
      {empty(cDelegateTel), edtDelegateTel, edtDelegateTel->Hint()},
      {empty(cDelegateEmail), edtDelegateEmail, edtDelegateEmail->Hint()},
      {!IsOracleDate(rgrGrid->cell(row, cAcceptDate)), medAcceptDate, medAcceptDate->Hint()},
      {empty(cChargeEmpNo), edtChargeEmpNo1, edtChargeEmpNo1->Hint()},
      // The group writer's own rule: an employee with a name.
      {!ChargeEmployeeRefusal(FormConnection(), rgrGrid->cell(row, cChargeEmpNo)).isEmpty(), edtChargeEmpNo1,
       wlbChargeEmpName1->Hint()},
  };
  for (const auto& c : checks) {
    if (!c.failed) continue;
    ShowErrorMessage(c.hint + kKgi070Incorrect);
    if (c.control->isEnabled()) c.control->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

void TfrmKGI070::bbtSearchClick() {
  // The statement and its conditions have to be set before the base class's search runs, and they
  // are set anew from the edits on each search.
  qryQuery.prepare(GroupListSql(true));
  BindGroupConditions(qryQuery, edtGroupNo->text(), edtChargeEmpNo->text());
  TfrmKZI020::bbtSearchClick();
}

// After a save the rows are read again, so a new group shows its number and is never sent a
// second time as a new row.
void TfrmKGI070::bbtSaveClick() {
  // Saving by hotkey can leave the focus in the memo, in which case edtExit has not yet carried
  // its text into the row.
  WriteRemarksToRow();
  // F2 from the clerk's number saves without leaving it: the name follows the number first.
  if (panData->isEnabled() && rgrGrid->currentRow() >= 0)
    wlbChargeEmpName1->setText(GetEmployeeName(edtChargeEmpNo1->text().trimmed()));
  // Cleared so that the comparison below cannot match the success message of an earlier save.
  SetMessage(QString());
  TfrmKZI020::bbtSaveClick();
  const QString saved = QStringLiteral("자료를 저장했습니다.");
  // Success is recognised by the message text alone. The wording must equal the one the base class
  // sets, or the list is not read again; after a failed save the clerk's rows stay as entered.
  if (Message() != saved) return;
  bbtSearch->setEnabled(true);
  bbtSearchClick();
  // Set once more because the search may have replaced the message.
  SetMessage(saved);
}
