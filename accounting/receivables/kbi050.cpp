/*
 * Runs the form that lists credit customers with their allowed period and lets one be added,
 * changed or deleted. A search remembers the member number and opens the grid query; a change of
 * the current row copies that row into the entry panel, and Add or Cancel empties the panel. Save
 * and delete share one routine, which sends the panel's values to a stored procedure inside a
 * transaction and then reopens the list for the remembered number. A hidden label filled from the
 * row decides whether a save goes out as new or changed, so the panel must be filled and emptied
 * through its two routines.
 */
#include "accounting/receivables/kbi050.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>

#include "accounting/receivables/kbi050_procs.h"
#include "accounting/receivables/receivablemember.h"
#include "platform/db/connection.h"
#include "platform/db/storedproc.h"
#include "shell/services.h"
#include "shell/zzc000.h"

namespace {
// The contact number comes protected and is read in clear for the rows shown.
const char* const kListSql = R"(
SELECT T1.MEMBER_NO, T2.MEMBER_NAME, T1.DATE_FROM, T1.DATE_TO, T1.TEL_NO, T1.REMARKS, T1.TRUST_YN, T1.CHECK_BALANCE
  FROM KB010MS T1
  LEFT JOIN BB010MS T2 ON T2.MEMBER_NO = T1.MEMBER_NO
 WHERE T1.MEMBER_NO = COALESCE(:MEMBER_NO, T1.MEMBER_NO)
 ORDER BY T1.MEMBER_NO)";

// One grid column. The field must match a column name of kListSql; the texts are UTF-8 literals
// and are converted when the grid is built.
struct ListColumn {
  const char* field;
  const char* title;
  int width;
  const char* group;
  bool shown;
};
// The array order is the order in which the columns are added. The two hidden columns are left out
// of view only: rgrGridRowChange reads their values from the dataset, not from the grid.
const ListColumn kColumns[] = {
    {"MEMBER_NO", "회원번호", 90, "회원", true},   {"MEMBER_NAME", "회원명", 120, "회원", true},
    {"DATE_FROM", "FROM", 90, "외상가능기간", true}, {"DATE_TO", "TO", 90, "외상가능기간", true},
    {"TEL_NO", "연락처", 120, "연락처", true},      {"REMARKS", "비   고", 280, "연락처", true},
    {"TRUST_YN", "외상가능", 60, "연락처", false},  {"CHECK_BALANCE", "거래처코드", 60, "연락처", false},
};

TwEdit* memberEdit(QWidget* parent, const char* name) {
  auto* e = new TwEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  // Ten characters hold the longest padded number: an eight-character one with "00" before it.
  e->setMaxLength(10);
  e->setFixedWidth(90);
  return e;
}
QToolButton* lookupButton(QWidget* parent, const char* name) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(QStringLiteral("..."));
  // Without focus on the button, a click leaves it in the field beside it, and Tab or
  // focusNextChild passes the button by.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}
TwLabel* nameLabel(QWidget* parent, const char* name) {
  auto* l = new TwLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setLabelStyle(TwLabelStyle::mlbsDeep);
  l->setFixedWidth(130);
  l->setFixedHeight(21);
  return l;
}
TwMaskEdit* dateEdit(QWidget* parent, const char* name) {
  auto* m = new TwMaskEdit(parent);
  m->setObjectName(QString::fromLatin1(name));
  m->setEditMask(TwMaskEdit::DateMask);
  m->setFixedWidth(86);
  return m;
}
}  // namespace

TfrmKBI050::TfrmKBI050(QWidget* parent) : TfrmZZI020(parent) {
  setObjectName(QStringLiteral("frmKBI050"));
  setWindowTitle(QStringLiteral("외상가능고객관리"));
  AddSearchControl(new QLabel(QStringLiteral("회원번호")));
  edtMemberNo = memberEdit(panSearch, "edtMemberNo");
  AddSearchControl(edtMemberNo);
  bbtMemberNo = lookupButton(panSearch, "bbtMemberNo");
  AddSearchControl(bbtMemberNo);
  wlbMemberName = nameLabel(panSearch, "wlbMemberName");
  AddSearchControl(wlbMemberName);

  Panel1 = new QFrame(panMain);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* entry = new QGridLayout(Panel1);
  entry->setContentsMargins(8, 6, 8, 6);
  edtMemberNo1 = memberEdit(Panel1, "edtMemberNo1");
  bbtMemberNo1 = lookupButton(Panel1, "bbtMemberNo1");
  wlbMemberName1 = nameLabel(Panel1, "wlbMemberName1");
  medDateFrom = dateEdit(Panel1, "medDateFrom");
  medDateTo = dateEdit(Panel1, "medDateTo");
  edtTelNo = new TwEdit(Panel1);
  edtTelNo->setObjectName(QStringLiteral("edtTelNo"));
  edtTelNo->setMaxLength(20);
  edtTelNo->setFixedWidth(140);
  // Starts at "Y" and takes the row's flag afterwards. ClearPanel does not reset it, so a new
  // entry begun after a row with "N" starts at "N".
  cbbTrustYN = new TwCombo(Panel1);
  cbbTrustYN->setObjectName(QStringLiteral("cbbTrustYN"));
  cbbTrustYN->addItems({QStringLiteral("Y"), QStringLiteral("N")});
  cbbTrustYN->setText(QStringLiteral("Y"));
  cbbTrustYN->setFixedWidth(50);
  edtRemarks = new TwEdit(Panel1);
  edtRemarks->setObjectName(QStringLiteral("edtRemarks"));
  edtRemarks->setMaxLength(100);
  // Never shown: it carries the loaded row's CHECK_BALANCE, and SaveRow takes an empty text here
  // to mean that the panel holds no existing row.
  wlbCHECK_BALANCE = new TwLabel(Panel1);
  wlbCHECK_BALANCE->setObjectName(QStringLiteral("wlbCHECK_BALANCE"));
  wlbCHECK_BALANCE->hide();

  // Packs the widgets to the left of one grid cell, the stretch taking the rest. The layout is
  // made without a parent and gets its owner when addLayout takes it.
  const auto row = [](std::initializer_list<QWidget*> widgets) {
    auto* line = new QHBoxLayout;
    for (QWidget* w : widgets) line->addWidget(w);
    line->addStretch(1);
    return line;
  };
  entry->addWidget(new QLabel(QStringLiteral("회원번호"), Panel1), 0, 0);
  entry->addLayout(row({edtMemberNo1, bbtMemberNo1, wlbMemberName1}), 0, 1);
  entry->addWidget(new QLabel(QStringLiteral("외상가능기간"), Panel1), 0, 2);
  entry->addLayout(row({medDateFrom, new QLabel(QStringLiteral("~"), Panel1), medDateTo}), 0, 3);
  entry->addWidget(new QLabel(QStringLiteral("연락처"), Panel1), 1, 0);
  entry->addLayout(row({edtTelNo}), 1, 1);
  entry->addWidget(new QLabel(QStringLiteral("외상가능"), Panel1), 1, 2);
  entry->addLayout(row({cbbTrustYN, wlbCHECK_BALANCE}), 1, 3);
  entry->addWidget(new QLabel(QStringLiteral("비   고"), Panel1), 2, 0);
  entry->addWidget(edtRemarks, 2, 1, 1, 3);
  entry->setColumnStretch(3, 1);
  mainLayout()->insertWidget(0, Panel1);

  for (const ListColumn& c : kColumns)
    rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width)
        .setReadOnly(true)
        .setVisible(c.shown)
        .setGroup(QString::fromUtf8(c.group));
  rgrGrid->setEditable(false);
  // edtTelNo is filled from this column and written back on a save, which is why SaveRow asks
  // PersonalReadInClear about the row before it sends a change.
  ShowPersonalInClear(cdsGrid, {QStringLiteral("TEL_NO")});

  BindEdits(panSearch);
  BindEdits(Panel1);
  // The button is captured by value, as the loop variable is gone by the time of a click; bbtCode
  // finds the field to fill from it.
  for (QToolButton* b : {bbtMemberNo, bbtMemberNo1})
    connect(b, &QToolButton::clicked, this, [this, b] { Handle([this, b] { bbtCode(b); }); });
  connect(rgrGrid, &zelu::grid::Grid::rowChanged, this, [this] { Handle([this] { rgrGridRowChange(); }); });
}

// Maps a member field or its lookup button to the field. Null for other widgets, which the key and
// exit handlers use as their test for a member field.
TwEdit* TfrmKBI050::MemberEdit(QWidget* sender) const {
  if (sender == edtMemberNo || sender == bbtMemberNo) return edtMemberNo;
  if (sender == edtMemberNo1 || sender == bbtMemberNo1) return edtMemberNo1;
  return nullptr;
}

// Enter moves on; in the search member field it searches too.
void TfrmKBI050::edtKeyPress(QWidget* sender, QChar& key) {
  TfrmZZI020::edtKeyPress(sender, key);
  if (key != QLatin1Char('\r') && key != QLatin1Char('\n')) return;
  key = QChar();
  // The number is completed before the click because bbtSearchClick takes the field's text as it
  // stands.
  if (sender == edtMemberNo) {
    edtMemberNoExit(edtMemberNo);
    bbtSearch->click();
    return;
  }
  focusNextChild();
}

void TfrmKBI050::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZI020::edtKeyDown(sender, key, shift);
  if (key == Qt::Key_F1 && MemberEdit(sender)) {
    key = 0;
    // MemberEdit has already ruled out other fields, so a sender that is not the search field
    // belongs to the entry panel.
    bbtCode(sender == edtMemberNo ? bbtMemberNo : bbtMemberNo1);
  }
}

void TfrmKBI050::edtExit(QWidget* sender) {
  TfrmZZI020::edtExit(sender);
  if (MemberEdit(sender)) edtMemberNoExit(sender);
}

// The number trimmed, "00" before its six- and eight-character short forms, and its name. A
// number this made already is left as it is, so leaving the field again (or the save, which
// runs this first) pads it no further.
void TfrmKBI050::edtMemberNoExit(QWidget* sender) {
  TwEdit* edit = MemberEdit(sender);
  // A row loaded from the list makes the entry field read-only, so its number and name stay as the
  // row gave them.
  if (!edit || edit->isReadOnly()) return;
  // Each field has its own remembered number, taken by reference so that the assignment below
  // updates the right one.
  QString& made = edit == edtMemberNo ? madeMemberNo_ : madeMemberNo1_;
  // Typed "123456" becomes "00123456". Without this test the next exit would take that for an
  // eight-character short form and make it "0000123456".
  if (edit->text() != made) {
    made = ReceivableMemberNo(edit->text());
    edit->setText(made);
  }
  (edit == edtMemberNo ? wlbMemberName : wlbMemberName1)->setText(GetMemberName(edit->text()));
}

// Fills the field and its name from the member help; a cancelled help leaves both as they were. A
// read-only field, that of a loaded row, opens no help.
void TfrmKBI050::bbtCode(QToolButton* sender) {
  TwEdit* edit = MemberEdit(sender);
  if (!edit || edit->isReadOnly()) return;
  QString key, name, grade;
  if (ShowMemberNameHelp(key, name, grade)) {
    edit->setText(key);
    (edit == edtMemberNo ? wlbMemberName : wlbMemberName1)->setText(name);
  }
  // Focus is put on the field first because focusNextChild moves on from the widget that has it.
  // This happens after a cancelled help too.
  edit->setFocus(Qt::OtherFocusReason);
  focusNextChild();
}

void TfrmKBI050::bbtSearchClick() {
  TfrmZZI020::bbtSearchClick();
  // Kept apart from the field so that the reopening after a save repeats this search, even if
  // another number has been typed since.
  searchedMemberNo_ = edtMemberNo->text();
  OpenGrid();
}

void TfrmKBI050::OpenGrid() {
  qryGrid.prepare(QString::fromLatin1(kListSql));
  // When the bound value is null, COALESCE compares MEMBER_NO with itself and the query is not
  // narrowed to one member.
  qryGrid.bind(QStringLiteral("MEMBER_NO"), searchedMemberNo_);
  cdsGrid.open(qryGrid);
  cdsGrid.first();
  // Called directly so that the panel is refreshed even if the current row index is the same as
  // before, as when row 0 is followed by row 0. An empty result clears the panel here.
  rgrGridRowChange();
}

// Copies the current row into the entry panel. The grid's row number is used as the dataset's row
// number, so the two must keep the same order.
void TfrmKBI050::rgrGridRowChange() {
  const int row = rgrGrid->currentRow();
  if (!cdsGrid.isOpen() || row < 0 || row >= cdsGrid.rowCount()) {
    ClearPanel();
    return;
  }
  const auto text = [&](const char* field) { return cdsGrid.text(row, QString::fromLatin1(field)); };
  edtMemberNo1->setText(text("MEMBER_NO"));
  wlbMemberName1->setText(text("MEMBER_NAME"));
  medDateFrom->setText(text("DATE_FROM"));
  medDateTo->setText(text("DATE_TO"));
  edtTelNo->setText(text("TEL_NO"));
  cbbTrustYN->setText(text("TRUST_YN"));
  edtRemarks->setText(text("REMARKS"));
  wlbCHECK_BALANCE->setText(text("CHECK_BALANCE"));
  // The row's member stays its own: another member is a new row.
  edtMemberNo1->setReadOnly(true);
  bbtMemberNo1->setEnabled(false);
}

void TfrmKBI050::bbtAddClick() {
  TfrmZZI020::bbtAddClick();
  // This also empties the hidden flag and unlocks the member number, so the next save goes out as
  // a new row.
  ClearPanel();
  edtMemberNo1->setFocus(Qt::OtherFocusReason);
}

void TfrmKBI050::bbtCancelClick() {
  TfrmZZI020::bbtCancelClick();
  ClearPanel();
}

// Empties the entry panel's edits and labels (the hidden flag too); the credit flag keeps its
// text. The member number can be typed again.
void TfrmKBI050::ClearPanel() {
  // The search goes through nested children, so it would also find the line edit inside an
  // editable combo box; the parent test spares that one.
  for (QLineEdit* edit : Panel1->findChildren<QLineEdit*>()) {
    if (qobject_cast<QComboBox*>(edit->parent())) continue;
    edit->clear();
  }
  // Only TwLabel texts go: the member name and the hidden flag. The captions are plain QLabels and
  // stay.
  for (TwLabel* label : Panel1->findChildren<TwLabel*>()) label->clear();
  for (QCheckBox* box : Panel1->findChildren<QCheckBox*>()) box->setChecked(false);
  for (QRadioButton* button : Panel1->findChildren<QRadioButton*>()) button->setChecked(false);
  edtMemberNo1->setReadOnly(false);
  bbtMemberNo1->setEnabled(true);
}

void TfrmKBI050::bbtSaveClick() {
  TfrmZZI020::bbtSaveClick();
  SaveRow(false);
}

void TfrmKBI050::bbtDeleteClick() {
  TfrmZZI020::bbtSaveClick();
  SaveRow(true);
}

// Saves or deletes what the panel holds. The checks run before the transaction opens, and each one
// that fails returns with the panel as typed. A deletion asks for confirmation but skips the
// clear-read check and the credit customer refusal.
void TfrmKBI050::SaveRow(bool remove) {
  // A number still being typed (F2 in the field) is completed as leaving the field does.
  edtMemberNoExit(edtMemberNo1);
  // A typed date must be a calendar date; an empty one goes as it is.
  for (TwMaskEdit* date : {medDateFrom, medDateTo})
    if (!date->Text().trimmed().isEmpty() && !CheckDateText(date->Text())) {
      ShowErrorMessage(QStringLiteral("외상가능기간을(를) 정확히 입력하십시오."));
      date->setFocus(Qt::OtherFocusReason);
      return;
    }
  QString status;
  if (remove) {
    if (!ShowQuestionMessage(QStringLiteral("데이타를 삭제하시겠습니까?"))) return;
    status = QStringLiteral("3");
  } else {
    // The flag is filled by rgrGridRowChange and emptied by ClearPanel. A loaded row with "N" is
    // sent as "1", changed; after Add the label is empty and the status is "2", new.
    status = wlbCHECK_BALANCE->text().isEmpty() ? QStringLiteral("2") : QStringLiteral("1");
    // A row whose contact number could not be read in clear is not written back.
    if (status == QLatin1String("1") && !PersonalReadInClear(cdsGrid, rgrGrid->currentRow())) return;
    // Said before the save, which checks again.
    const QString refusal = CreditCustomerRefusal(FormConnection(), edtMemberNo1->text(), medDateFrom->Text(),
                                                  medDateTo->Text(), edtTelNo->text());
    if (!refusal.isEmpty()) {
      ShowErrorMessage(refusal);
      return;
    }
  }
  zelu::db::StoredProc proc(FormConnection(), QStringLiteral("PR_KBI050_01"));
  // All three statuses send the same parameters, and AEDITSTATUS tells them apart. ACHECK_BALANCE
  // goes as "N" whatever the hidden label holds.
  const std::pair<const char*, QString> values[] = {
      {"AMEMBER_NO", edtMemberNo1->text()}, {"AC_CODE", QString()},
      {"ADATE_FROM", medDateFrom->Text()},  {"ADATE_TO", medDateTo->Text()},
      {"ATEL_NO", edtTelNo->text()},        {"AREMARKS", edtRemarks->text()},
      {"ATRUST_YN", cbbTrustYN->currentText()}, {"ACHECK_BALANCE", QStringLiteral("N")},
      {"AI_EMP_NO", LoginEmpNo},            {"AU_EMP_NO", LoginEmpNo},
      {"AI_DATE", QString()},               {"AU_DATE", QString()},
      {"AU_IP", LocalIP},                   {"AEDITSTATUS", status},
  };
  for (const auto& [name, value] : values) proc.setParam(QString::fromLatin1(name), value);
  QString failure;
  // A flag of its own, since the error's message may be empty and that must still count as a
  // failure.
  bool failed = false;
  try {
    // If exec or commit throws, tx is destroyed before the handler runs. The error box comes after
    // the block, so the transaction object does not live on while the user reads it.
    zelu::db::DbTransaction tx(FormConnection());
    proc.exec();
    tx.commit();
  } catch (const zelu::db::DbError& e) {
    failed = true;
    failure = e.message();
  }
  if (failed) {
    ShowErrorMessage(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r") +
                     (failure.isEmpty() ? QStringLiteral("오라클 프로시져") : failure));
    // The list is not reopened after a failure, because that would overwrite the typed values with
    // the first row.
    return;
  }
  ShowInfoMessage(status == QLatin1String("3")   ? QStringLiteral("자료를 정상적으로 삭제했습니다.")
                  : status == QLatin1String("1") ? QStringLiteral("자료를 정상적으로 변경했습니다.")
                                                 : QStringLiteral("자료를 정상적으로 저장했습니다."));
  // Repeats the last search and goes to its first row. After a search for one member, a new row
  // saved for another is therefore not in the list.
  OpenGrid();
}
