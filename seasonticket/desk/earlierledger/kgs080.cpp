/*
 * Searches season-ticket groups by group number and clerk, lists them in a grid with a row count,
 * and prints them. bbtSearchClick runs the query and then keeps the numbers searched and their
 * names in members. PrintList refuses to run before a search and afterwards queries again with
 * those kept values, so editing the fields after a search does not change what is printed.
 */
#include "seasonticket/desk/earlierledger/kgs080.h"

#include <QLabel>
#include <QToolButton>

#include "platform/grid/fieldtypes.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "shell/createform.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {
const QColor clKgs080MoneyGreen(0xC0, 0xDC, 0xC0);
const QString kKgs080DateFormat = QStringLiteral("yyyy-mm-dd");

struct Kgs080Column {
  const char* field;
  const char* title;
  int width;
  // True gives the column the date type, the yyyy-mm-dd format and centred text.
  bool date;
};
// The first entry must stay the one that carries the row count, because the constructor and
// bbtSearchClick address the footer by position 0.
const Kgs080Column kKgs080Columns[] = {
    {"GROUP_NO", "단체번호", 70, false},       {"GROUP_NAME", "단체명", 150, false},
    {"DELEGATE_NAME", "대표자명", 80, false},  {"DELEGATE_TEL", "연락처", 100, false},
    {"DELEGATE_EMAIL", "E-Mail", 150, false},  {"ACCEPT_DATE", "접수일자", 80, true},
    {"CANCEL_DATE", "취소일자", 80, true},     {"EMP_K_NAME", "담당직원", 80, false},
    {"REMARKS_LIST", "참고사항", 220, false},
};

constexpr Qt::Alignment kKgs080Left = Qt::AlignLeft, kKgs080Center = Qt::AlignHCenter;
// The same nine fields as the grid, in the same order but with widths of their own for the page. A
// field added to one table does not appear in the other by itself.
const TListPrintColumn kKgs080PrintColumns[] = {
    {"GROUP_NO", "단체번호", 50, "", kKgs080Center, nullptr},     {"GROUP_NAME", "단체명", 110, "", kKgs080Left, nullptr},
    {"DELEGATE_NAME", "대표자명", 60, "", kKgs080Left, nullptr},  {"DELEGATE_TEL", "연락처", 80, "", kKgs080Left, nullptr},
    {"DELEGATE_EMAIL", "E-MAIL", 110, "", kKgs080Left, nullptr},  {"ACCEPT_DATE", "접수일자", 60, "yyyy-mm-dd", kKgs080Center, nullptr},
    {"CANCEL_DATE", "취소일자", 60, "yyyy-mm-dd", kKgs080Center, nullptr}, {"EMP_K_NAME", "담당직원", 60, "", kKgs080Center, nullptr},
    {"REMARKS_LIST", "참고사항", 150, "", kKgs080Left, nullptr},
};
}  // namespace

// The 2 goes with conditions[1] used below, the line for the clerk; PrintList writes the group
// into qrlCondition.
TfrmKGP080::TfrmKGP080()
    : TDeskListPrint(QStringLiteral("frmKGP080"), QStringLiteral("시즌권단체 현황"), kKgs080PrintColumns, 2) {
  qrlCondition1 = conditions[1];
}

TfrmKGS080::TfrmKGS080(QWidget* parent) : TfrmZZS020(parent) {
  setObjectName(QStringLiteral("frmKGS080"));
  setWindowTitle(QStringLiteral("시즌권 단체 현황"));
  // The helper creates the condition controls and hands them to the callback, which puts them in
  // the search line. The returned pointers are kept in members because the handlers tell the
  // fields apart by comparing them with sender.
  const TGroupConditionFields f = AddGroupConditionFields(panSearch, [this](QWidget* w) { AddSearchControl(w); });
  lblGroupNo = f.lblGroupNo;
  lblChargeEmpNo = f.lblChargeEmpNo;
  edtGroupNo = f.edtGroupNo;
  edtChargeEmpNo = f.edtChargeEmpNo;
  sbtGroupNo = f.sbtGroupNo;
  sbtChargeEmpNo = f.sbtChargeEmpNo;
  wlbGroupName = f.wlbGroupName;
  wlbChargeEmpName = f.wlbChargeEmpName;

  for (const Kgs080Column& c : kKgs080Columns) {
    auto& col = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width).setColor(clKgs080MoneyGreen);
    if (c.date) col.setType(DataType::Date).setDisplayFormat(kKgs080DateFormat).setAlignment(Qt::AlignCenter);
  }
  rgrGrid->column(0)
      .setAlignment(Qt::AlignCenter)
      .setFooter(FooterKind::Text)
      .setFooterStyle(Qt::blue, true);
  rgrGrid->setFooterVisible(true);

  BindEdits(panSearch);
  BindClick(sbtGroupNo, &TfrmKGS080::sbtGroupNoClick);
  BindClick(sbtChargeEmpNo, &TfrmKGS080::sbtChargeEmpNoClick);
}

void TfrmKGS080::sbtGroupNoClick() { LookUpGroup(edtGroupNo, wlbGroupName); }
void TfrmKGS080::sbtChargeEmpNoClick() { LookUpEmployee(edtChargeEmpNo, wlbChargeEmpName); }

// Refreshes the name beside the field just left. The clerk's number is trimmed before the lookup,
// the group number is passed as typed.
void TfrmKGS080::edtExit(QWidget* sender) {
  TfrmZZS020::edtExit(sender);
  if (sender == edtGroupNo) {
    wlbGroupName->setText(GetGroupName(edtGroupNo->text()));
    SetEditColor(edtGroupNo, clGroupNo);
  } else if (sender == edtChargeEmpNo) {
    wlbChargeEmpName->setText(GetEmployeeName(edtChargeEmpNo->text().trimmed()));
  }
}

// Enter leads from the group number to the clerk and from there to the search.
void TfrmKGS080::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS020::edtKeyDown(sender, key, shift);
  // key is a reference and the base has already run, so a key it has set to 0 ends here and is not
  // handled twice.
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  if (sender == edtGroupNo) {
    // Clearing the key tells the caller that Enter has been dealt with.
    key = 0;
    edtChargeEmpNo->setFocus(Qt::TabFocusReason);
  } else if (sender == edtChargeEmpNo) {
    key = 0;
    // Goes through the button rather than calling the handler, so a disabled search button also
    // blocks Enter.
    bbtSearch->click();
  }
}

void TfrmKGS080::bbtSearchClick() {
  TfrmZZS020::bbtSearchClick();
  qryQuery.prepare(GroupListSql(false));
  BindGroupConditions(qryQuery, edtGroupNo->text(), edtChargeEmpNo->text());
  cdsQuery.open(qryQuery);
  // Set once the query has been opened, also when it found no rows, so a print after an empty
  // search passes this test.
  searched_ = true;
  groupNo_ = edtGroupNo->text();
  chargeEmpNo_ = edtChargeEmpNo->text();
  // The names of the numbers searched (the labels follow the fields when they are left).
  groupName_ = GetGroupName(groupNo_);
  chargeEmpName_ = GetEmployeeName(chargeEmpNo_.trimmed());
  // The footer counts groups, not a sum: 1234 rows show as "1,234".
  rgrGrid->setFooterText(0, zelu::grid::formatInteger(cdsQuery.rowCount(), QStringLiteral("#,##0")));
  if (cdsQuery.rowCount() > 0) {
    rgrGrid->setFocus(Qt::OtherFocusReason);
    return;
  }
  ShowInfoMessage(QStringLiteral("조회할 내용이 없습니다."));
  // Clears the clerk's field and label for the next try. The values kept above are untouched, so
  // they still describe the search just made.
  edtChargeEmpNo->clear();
  wlbChargeEmpName->clear();
  edtGroupNo->setFocus(Qt::OtherFocusReason);
}

void TfrmKGS080::bbtPrintClick() {
  TfrmZZS020::bbtPrintClick();
  PrintList(false);
}

void TfrmKGS080::bbtPreviewClick() {
  TfrmZZS020::bbtPreviewClick();
  PrintList(true);
}

void TfrmKGS080::PrintList(bool preview) {
  if (!CheckSearchedBeforePrint(searched_)) return;
  std::unique_ptr<TfrmKGP080> form(CreateForm<TfrmKGP080>());
  form->qryQuery.prepare(GroupListSql(false));
  // Binds the kept numbers, not the fields, which may have been edited or cleared since the
  // search.
  BindGroupConditions(form->qryQuery, groupNo_, chargeEmpNo_);
  form->cdsQuery.open(form->qryQuery);
  // Both fields carry a yyyy-mm-dd format in the print columns, so both get the date type on this
  // separate dataset.
  for (const char* date : {"ACCEPT_DATE", "CANCEL_DATE"}) form->cdsQuery.setFieldType(QString::fromLatin1(date), DataType::Date);
  // The headings show the names looked up at the search, not the numbers.
  form->qrlCondition->text = QStringLiteral("단체번호   : ") + groupName_;
  form->qrlCondition1->text = QStringLiteral("담당직원   : ") + chargeEmpName_;
  form->qrlRecordCnt->text = QStringLiteral("합    계   : ") + form->PrintedCount();
  RunPrintForm(*form, preview);
}
