/*
 * Lists what each member was charged in a date range, what was settled and what is left, with
 * totals in the footer. A search checks the dates, runs the shared totals statement and remembers
 * its conditions. The double click and the print then take their period from those remembered
 * conditions and not from the edit fields, which may have changed since. Both therefore depend on
 * an earlier search. The double click hands its row to the payment screen through slots on the
 * main window.
 */
#include "accounting/receivables/kbs010.h"

#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

#include "accounting/receivables/kbs010_print.h"
#include "accounting/receivables/receivablemember.h"
#include "platform/grid/fieldtypes.h"
#include "shell/createform.h"
#include "shell/k0main.h"
#include "shell/norowsfound.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {
// Appended to a field's caption to form the whole message, so it starts with the object particle
// and no space.
const QString kReceivableIncorrect = QStringLiteral("을(를) 정확히 입력하십시오.");
const QColor kReceivableFromDateColor(0xFF, 0xFF, 0xCC);  // $CCFFFF

// %1 takes the totals statement. The LEFT JOIN keeps a member who has no BB010MS row, with an
// empty name. The balance is charged less settled: 50,000 charged and 30,000 settled leaves
// 20,000. Settlements count at any date, so a narrow range can give a negative balance.
const char* const kReceivableSql = R"(
SELECT T.MEMBER_NO, B.MEMBER_NAME, T.SALE_AMT, T.IPGUM_AMT, T.SALE_AMT - T.IPGUM_AMT AS MI_IPGUM_AMT
  FROM (%1) T
  LEFT JOIN BB010MS B ON B.MEMBER_NO = T.MEMBER_NO
 ORDER BY T.MEMBER_NO)";

// The money flag gives a column its integer type, thousands format, right alignment and a footer.
struct ReceivableColumn {
  const char* field;
  const char* title;
  int width;
  bool money;
};
// The order is relied on: bbtSearchClick sums entries 2 to 4 and writes their footers by the same
// index, and entry 0 carries the row count. A column inserted before the amounts would shift all
// of these.
const ReceivableColumn kReceivableColumns[] = {
    {"MEMBER_NO", "회원번호", 100, false}, {"MEMBER_NAME", "회원명", 160, false},
    {"SALE_AMT", "발생금액", 120, true},   {"IPGUM_AMT", "입금금액", 120, true},
    {"MI_IPGUM_AMT", "미입금잔액", 120, true},
};

// "%.0n": thousands separators, no decimals.
QString FormatAmount(qint64 value) { return zelu::grid::formatInteger(value, QStringLiteral("#,##0")); }
}  // namespace

// Builds the search controls in the order they are added to the panel, then the grid columns from
// the table above, and connects the events last, when the widgets they refer to exist.
TfrmKBS010::TfrmKBS010(QWidget* parent) : TfrmZZS020(parent) {
  setObjectName(QStringLiteral("frmKBS010"));
  setWindowTitle(QStringLiteral("고객미수금 현황"));
  const auto label = [this](const char* name, const QString& caption) {
    auto* l = new QLabel(caption, panSearch);
    l->setObjectName(QString::fromLatin1(name));
    AddSearchControl(l);
    return l;
  };
  const auto dateEdit = [this](const char* name) {
    auto* m = new TwMaskEdit(panSearch);
    m->setObjectName(QString::fromLatin1(name));
    m->setEditMask(QStringLiteral("9999-99-99;0; "));
    m->setFixedWidth(80);
    AddSearchControl(m);
    return m;
  };
  lbl_sale_date = label("lbl_sale_date", QStringLiteral("* 발생일자"));
  med_sale_date_from = dateEdit("med_sale_date_from");
  label("lbl_separator", QStringLiteral("~"));
  med_sale_date_to = dateEdit("med_sale_date_to");
  lbl_member_no = label("lbl_member_no", QStringLiteral("회원번호"));
  edt_Member_No = new TwEdit(panSearch);
  edt_Member_No->setObjectName(QStringLiteral("edt_Member_No"));
  edt_Member_No->setMaxLength(10);
  edt_Member_No->setFixedWidth(90);
  AddSearchControl(edt_Member_No);
  bbt_Member_No = new QToolButton(panSearch);
  bbt_Member_No->setObjectName(QStringLiteral("bbt_Member_No"));
  bbt_Member_No->setFocusPolicy(Qt::NoFocus);
  AddSearchControl(bbt_Member_No);
  wlb_Member_Name = new TwLabel(panSearch);
  wlb_Member_Name->setObjectName(QStringLiteral("wlb_Member_Name"));
  wlb_Member_Name->setFixedWidth(120);
  AddSearchControl(wlb_Member_Name);

  grb_Condition = new QGroupBox(panSearch);
  grb_Condition->setObjectName(QStringLiteral("grb_Condition"));
  auto* conditions = new QVBoxLayout(grb_Condition);
  // The layout makes each button a child of grb_Condition, which is how the empty search finds
  // them again. "전체" has to stay first, since that search checks the first button it finds.
  for (const char* item : {"전체", "미입금건", "입금건"}) conditions->addWidget(new QRadioButton(QString::fromUtf8(item)));
  grb_Condition->hide();
  grb_Condition->setEnabled(false);

  for (const ReceivableColumn& c : kReceivableColumns) {
    auto& col = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width).setReadOnly(true);
    if (c.money)
      col.setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0")).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The address comparison picks out the first table entry, whose footer shows the number of
    // members.
    if (c.money || &c == kReceivableColumns) col.setFooter(FooterKind::Text);
  }
  // The occurrence date is not a field of the per-member list: the column stays hidden.
  rgrGrid->addColumn(QStringLiteral("SALE_DATE"), QStringLiteral("발생일자"), 80).setVisible(false);
  rgrGrid->setFooterVisible(true);

  BindEdits(panSearch);
  BindClick(bbt_Member_No, &TfrmKBS010::bbt_Member_NoClick);
  connect(rgrGrid->view(), &QAbstractItemView::doubleClicked, this, [this] { Handle([this] { rgrGridDblClick(); }); });
}

// Only the start date is filled in here. The end date stays empty until the cursor enters it,
// where edtEnter copies the start date.
void TfrmKBS010::FormCreate() {
  TfrmZZS020::FormCreate();
  med_sale_date_from->setText(GetTodayText());
  SetEditColor(med_sale_date_from, kReceivableFromDateColor);
}

// Fills a date only when it is empty, so a typed one is kept. The end date takes the start date
// and not today: with a start of 20240105 the default range is that single day.
void TfrmKBS010::edtEnter(QWidget* sender) {
  TfrmZZS020::edtEnter(sender);
  if (sender == med_sale_date_from && med_sale_date_from->Text().trimmed().isEmpty())
    med_sale_date_from->setText(GetTodayText());
  if (sender == med_sale_date_to && med_sale_date_to->Text().trimmed().isEmpty())
    med_sale_date_to->setText(med_sale_date_from->Text());
}

void TfrmKBS010::edtExit(QWidget* sender) {
  TfrmZZS020::edtExit(sender);
  if (sender == edt_Member_No) ApplyMemberNo();
}

// The number is rewritten first and the name looked up from the rewritten text, so the label
// belongs to the number that will be searched.
void TfrmKBS010::ApplyMemberNo() {
  edt_Member_No->setText(ReceivableMemberNo(edt_Member_No->text()));
  wlb_Member_Name->setText(GetMemberName(edt_Member_No->text()));
}

// The base handler runs first and may alter key, which is passed by reference; the tests below see
// what it left. Setting key to 0 marks it as used. Enter moves from the start date to the end
// date, then to the member number, and from there starts the search.
void TfrmKBS010::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS020::edtKeyDown(sender, key, shift);
  if (key == Qt::Key_F1 && sender == edt_Member_No) {
    key = 0;
    bbt_Member_NoClick();
  } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (sender == med_sale_date_from) {
      med_sale_date_to->setFocus(Qt::TabFocusReason);
    } else if (sender == med_sale_date_to) {
      edt_Member_No->setFocus(Qt::TabFocusReason);
    } else if (sender == edt_Member_No) {
      // Enter does not leave the field, so edtExit has not run yet. Without this call the search
      // would use the number as typed.
      ApplyMemberNo();
      bbtSearch->click();
    } else {
      // For another control Enter is left as it is, so key must not be cleared.
      return;
    }
    key = 0;
  }
}

// A chosen member fills both number and name. Giving up the help leaves both as they were and
// returns the cursor to the number.
void TfrmKBS010::bbt_Member_NoClick() {
  QString key, name, grade;
  if (ShowMemberNameHelp(key, name, grade)) {
    edt_Member_No->setText(key);
    wlb_Member_Name->setText(name);
  } else {
    edt_Member_No->setFocus(Qt::OtherFocusReason);
  }
}

// The dates are checked before the base search step, so a refused search stops before the query is
// touched.
void TfrmKBS010::bbtSearchClick() {
  const QString from = med_sale_date_from->Text().trimmed(), to = med_sale_date_to->Text().trimmed();
  // The start date is tested first, and the first wrong field gets the cursor. Empty counts as
  // wrong, so there is no open-ended range here.
  for (auto [text, edit] : {std::pair{from, med_sale_date_from}, std::pair{to, med_sale_date_to}})
    if (text.isEmpty() || !IsValidDateText(text)) {
      ShowErrorMessage(lbl_sale_date->text() + kReceivableIncorrect);
      edit->setFocus(Qt::OtherFocusReason);
      return;
    }
  // Both texts have passed the date check and are compared as text; equal dates are allowed.
  if (from > to) {
    ShowErrorMessage(QStringLiteral("발생일자 범위를을(를) 정확히 입력하십시오."));
    med_sale_date_from->setFocus(Qt::OtherFocusReason);
    return;
  }
  TfrmZZS020::bbtSearchClick();
  const QString memberNo = edt_Member_No->text().trimmed();
  qryQuery.prepare(QString::fromLatin1(kReceivableSql).arg(QString::fromLatin1(kReceivableTotalsSql)));
  qryQuery.bind(QStringLiteral("SALE_DATE_FROM"), from);
  qryQuery.bind(QStringLiteral("SALE_DATE_TO"), to);
  qryQuery.bind(QStringLiteral("MEMBER_NO"), memberNo);
  // The member searched, whatever the label shows later.
  RememberSearch(qryQuery, {{QStringLiteral("MEMBER_NAME"), GetMemberName(memberNo)}});
  cdsQuery.open(qryQuery);

  // The totals are added up from the rows just opened, so the footer always agrees with the list
  // shown.
  qint64 sums[3] = {0, 0, 0};
  const int rows = cdsQuery.rowCount();
  for (int row = 0; row < rows; ++row)
    for (int i = 0; i < 3; ++i) sums[i] += cdsQuery.int64(row, QString::fromLatin1(kReceivableColumns[2 + i].field));
  // The statement groups by member, so the row count is also the number of members.
  rgrGrid->setFooterText(0, FormatAmount(rows));
  for (int i = 0; i < 3; ++i) rgrGrid->setFooterText(2 + i, FormatAmount(sums[i]));

  // An empty result clears the member and resets the hidden condition group but keeps the dates,
  // ready for another range.
  if (rows == 0) {
    ShowInfoMessage(NoRowsFoundText);
    edt_Member_No->clear();
    wlb_Member_Name->clear();
    grb_Condition->findChildren<QRadioButton*>().first()->setChecked(true);
    med_sale_date_from->setFocus(Qt::OtherFocusReason);
    return;
  }
  rgrGrid->setFocus();
}

void TfrmKBS010::rgrGridDblClick() {
  const int row = rgrGrid->currentRow();
  // A double click can arrive before any search or below the last row; both end here.
  if (!frmK0Main || !cdsQuery.isOpen() || row < 0 || row >= cdsQuery.rowCount()) return;
  const qint64 saleAmt = cdsQuery.int64(row, QStringLiteral("SALE_AMT"));
  const qint64 ipgumAmt = cdsQuery.int64(row, QStringLiteral("IPGUM_AMT"));
  // Asks only when something was charged and it is exactly settled: 30,000 against 30,000 asks,
  // while 30,000 against 10,000 goes straight on.
  if (saleAmt > 0 && saleAmt == ipgumAmt &&
      !ShowQuestionMessage(QStringLiteral("미수금액이 없는 항목입니다\n계속진행하시겠습니까?")))
    return;
  // The payment screen reads the slots when it is shown: every open one is closed first.
  while (frmK0Main->closeProgram(QStringLiteral("KBI020"))) {
  }
  // The period of the row's search, whatever the date fields hold now.
  frmK0Main->SaleDateFrom = SearchedText(QStringLiteral("SALE_DATE_FROM"));
  frmK0Main->SaleDateTo = SearchedText(QStringLiteral("SALE_DATE_TO"));
  frmK0Main->MemberNo = cdsQuery.text(row, QStringLiteral("MEMBER_NO"));
  // The slots hold values only while the call runs, however it ends.
  struct ClearSlots {
    ~ClearSlots() {
      frmK0Main->SaleDateFrom.clear();
      frmK0Main->SaleDateTo.clear();
      frmK0Main->MemberNo.clear();
    }
  } clearSlots;
  CallProgram(QStringLiteral("고객미수금 입금"), QStringLiteral("KBI020"));
}

void TfrmKBS010::bbtPrintClick() {
  TfrmZZS020::bbtPrintClick();
  Print(false);
}

void TfrmKBS010::bbtPreviewClick() {
  TfrmZZS020::bbtPreviewClick();
  Print(true);
}

// Does nothing without an earlier search. The form belongs to this method and is destroyed when it
// returns, after the print or preview call. It must be opened before the labels are filled,
// because the count and sums come from its lines.
void TfrmKBS010::Print(bool preview) {
  if (!CheckSearchedBeforePrint()) return;
  std::unique_ptr<TfrmKBP010> form(CreateForm<TfrmKBP010>());
  const QString from = SearchedText(QStringLiteral("SALE_DATE_FROM")), to = SearchedText(QStringLiteral("SALE_DATE_TO"));
  form->Open(from, to, SearchedText(QStringLiteral("MEMBER_NO")));
  form->qrlCondition->text = QStringLiteral("발생일자   : ") + FormatDateText(from) + QStringLiteral(" ~ ") + FormatDateText(to);
  form->qrlCondition1->text = QStringLiteral("회 원 명   : ") + SearchedText(QStringLiteral("MEMBER_NAME"));
  // The printed lines' own figures: the members they belong to, and their sums.
  QSet<QString> members;
  // A member takes one line per charge, so the line count would be too high: a member with three
  // charges is counted once through the set.
  for (int row = 0; row < form->cdsQuery.rowCount(); ++row) members.insert(form->cdsQuery.text(row, QStringLiteral("MEMBER_NO")));
  form->qrlRecordCnt->text = QStringLiteral("합    계   : ") + FormatAmount(members.size());
  form->qrlSaleAmtSum->text = form->PrintedSum(QStringLiteral("SALE_AMT"));
  form->qrlIpgumAmtSum->text = form->PrintedSum(QStringLiteral("IPGUM_AMT"));
  form->qrlMiIpgumAmtSum->text = form->PrintedSum(QStringLiteral("MI_IPGUM_AMT"));
  RunPrintForm(*form, preview);
}
