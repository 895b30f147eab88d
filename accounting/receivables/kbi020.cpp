/*
 * Lists a member's charges of a date range beside the member's settlements and opens the
 * collection popup for the balance. A search checks the dates and the member, fills the charges,
 * selects the first row and reads the settlements of that row's member; moving to another row
 * reads them again. The two column sums then decide whether the payment button is enabled. The
 * button does not use those sums as the amount: it asks for the balance afresh and passes it to
 * the popup. The name label doubles as the sign that the member number was found, so code that
 * changes the number has to set the label too.
 */
#include "accounting/receivables/kbi020.h"

#include <QHBoxLayout>
#include <memory>
#include <utility>

#include "accounting/receivables/kbi020_popup.h"
#include "accounting/receivables/kbi020_procs.h"
#include "accounting/receivables/receivablemember.h"
#include "platform/db/readrules.h"
#include "shell/createform.h"
#include "shell/k0main.h"
#include "shell/norowsfound.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/searchdates.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {
// Appended to a field's caption, which keeps its leading "* ".
const QString kIncorrect = QStringLiteral("을(를) 정확히 입력하십시오.");
// Column positions in the grids, equal to the positions in the two SELECT lists; a column added or
// moved there has to be followed here.
constexpr int kOccAmount = 3;
constexpr int kOccMemberNo = 5;
constexpr int kPayAmount = 2;

// The money columns: whole won, "#,##0", a blue bold sum under them.
void moneyColumn(zelu::grid::GridColumn& column) {
  // Long makes the cells numbers for the footer's sum and the thousands format.
  column.setType(DataType::Long)
      .setDisplayFormat(QStringLiteral("#,##0"))
      .setFooter(FooterKind::Sum)
      .setFooterStyle(QColor(Qt::blue), true);
}

// A member's settlements, whatever their date, named by the pay-code list ("(미등록)" for a
// code without its name row, %1); zero rows left out.
const char* const kSettlementSql = R"(
SELECT T1.REAL_DATE, %1 AS DETAIL_NAME, T1.INCOMING, T1.REMARKS
  FROM KB020DS T1
  LEFT JOIN ZX010MS T2 ON T2.HEAD = 'Z0016' AND T2.DETAIL = T1.PAY_CODE
 WHERE T1.MEMBER_NO = :M AND T1.INCOMING <> 0
 ORDER BY T1.REAL_DATE, T1.PAY_CODE)";
}  // namespace

// Every charge its own row: two equal charges of a day and place are two rows and count
// twice in the total to collect; a charge at a place without its name row too ("(미등록)", %1).
const char* const TfrmKBI020::OccurrenceSql = R"(
SELECT T1.SALE_DATE, %1 AS UPJANG_NAME, T3.MEMBER_NAME, T1.SALE_AMT, T1.UPJANG_CODE, T1.MEMBER_NO
  FROM KB020MS T1
  LEFT JOIN JA010MS T2 ON T2.UPJANG_CODE = T1.UPJANG_CODE
  LEFT JOIN BB010MS T3 ON T3.MEMBER_NO = T1.MEMBER_NO
 WHERE T1.SALE_DATE BETWEEN :F AND :T AND T1.MEMBER_NO = :M
 ORDER BY T1.SALE_DATE, T1.UPJANG_CODE)";

// Builds the search row, the two grids side by side and the payment buttons. The settlements have
// a query object of their own beside the one the charges are read with.
TfrmKBI020::TfrmKBI020(QWidget* parent) : TfrmZZI010(parent), qryQuery1(CreateQuery()) {
  setObjectName(QStringLiteral("frmKBI020"));
  setWindowTitle(QStringLiteral("고객미수금 입금"));

  lbl_sale_date = new QLabel(QStringLiteral("* 발생일자"));
  lbl_sale_date->setObjectName(QStringLiteral("lbl_sale_date"));
  AddSearchControl(lbl_sale_date);
  AddSearchDates(this, med_sale_date_from, "med_sale_date_from", med_sale_date_to, "med_sale_date_to");
  lbl_member_no = new QLabel(QStringLiteral("* 회원번호"));
  lbl_member_no->setObjectName(QStringLiteral("lbl_member_no"));
  AddSearchControl(lbl_member_no);
  edt_Member_No = new TwEdit;
  edt_Member_No->setObjectName(QStringLiteral("edt_Member_No"));
  edt_Member_No->setMaxLength(10);
  edt_Member_No->setFixedWidth(90);
  AddSearchControl(edt_Member_No);
  bbt_Member_No = new QToolButton;
  bbt_Member_No->setObjectName(QStringLiteral("bbt_Member_No"));
  bbt_Member_No->setText(QStringLiteral("..."));
  // Without focus of its own, the button leaves the cursor in the member edit when clicked, so the
  // click does not set off edtExit there.
  bbt_Member_No->setFocusPolicy(Qt::NoFocus);
  AddSearchControl(bbt_Member_No);
  wlb_Member_Name = new TwLabel;
  wlb_Member_Name->setObjectName(QStringLiteral("wlb_Member_Name"));
  wlb_Member_Name->setLabelStyle(TwLabelStyle::mlbsDeep);
  wlb_Member_Name->setFixedWidth(140);
  AddSearchControl(wlb_Member_Name);

  auto* grids = new QHBoxLayout(panMain);
  grids->setContentsMargins(4, 4, 4, 4);
  rgrGrid = new zelu::grid::Grid(panMain);
  rgrGrid->setObjectName(QStringLiteral("rgrGrid"));
  rgrGrid->addColumn(QStringLiteral("SALE_DATE"), QStringLiteral("발생일자"), 80).setAlignment(Qt::AlignCenter);
  rgrGrid->addColumn(QStringLiteral("UPJANG_NAME"), QStringLiteral("영업장명"), 120);
  rgrGrid->addColumn(QStringLiteral("MEMBER_NAME"), QStringLiteral("회원명"), 90);
  moneyColumn(rgrGrid->addColumn(QStringLiteral("SALE_AMT"), QStringLiteral("발생금액"), 90));
  // The two hidden columns complete the SELECT list; GetGridDetail takes the member number from
  // the second.
  rgrGrid->addColumn(QStringLiteral("UPJANG_CODE"), QStringLiteral("영업장코드"), 60).setVisible(false);
  rgrGrid->addColumn(QStringLiteral("MEMBER_NO"), QStringLiteral("회원번호"), 80).setVisible(false);
  rgrGrid->setFooterVisible(true);
  grids->addWidget(rgrGrid, 1);

  rgrGrid1 = new zelu::grid::Grid(panMain);
  rgrGrid1->setObjectName(QStringLiteral("rgrGrid1"));
  rgrGrid1->addColumn(QStringLiteral("REAL_DATE"), QStringLiteral("입금일자"), 80).setAlignment(Qt::AlignCenter);
  rgrGrid1->addColumn(QStringLiteral("DETAIL_NAME"), QStringLiteral("입금수단"), 90).setAlignment(Qt::AlignCenter);
  moneyColumn(rgrGrid1->addColumn(QStringLiteral("INCOMING"), QStringLiteral("입금금액"), 90));
  rgrGrid1->addColumn(QStringLiteral("REMARKS"), QStringLiteral("비고"), 160).setMaxLength(100);
  for (int c = 0; c < rgrGrid1->columnCount(); ++c) rgrGrid1->column(c).setReadOnly(true);
  rgrGrid1->setFooterVisible(true);
  grids->addWidget(rgrGrid1, 1);

  bbtIpgum = NewButton(QStringLiteral("bbtIpgum"), QStringLiteral("입금처리"));
  // The "Hint" property travels to the popup as SaleYN, "Y" for a payment; the handler shared by
  // both buttons reads it from the one clicked.
  bbtIpgum->setProperty("Hint", QStringLiteral("Y"));
  AddButton(bbtIpgum);
  // A payment cancel is not offered: the button stays hidden.
  bbtIpgumCancel = NewButton(QStringLiteral("bbtIpgumCancel"), QStringLiteral("입금취소"));
  bbtIpgumCancel->setProperty("Hint", QStringLiteral("N"));
  AddButton(bbtIpgumCancel);
  bbtIpgumCancel->hide();
  // Payments are posted from the popup, so the form's own save is taken away both as a button and
  // as a hotkey.
  bbtSave->hide();
  popHotkeySave->setEnabled(false);

  BindEdits(panSearch);
  BindClick(bbt_Member_No, &TfrmKBI020::bbt_Member_NoClick);
  for (QPushButton* button : {bbtIpgum, bbtIpgumCancel})
    connect(button, &QPushButton::clicked, this, [this, button] { Handle([this, button] { bbtIpgumClick(button); }); });
  connect(rgrGrid, &zelu::grid::Grid::rowChanged, this, [this] { Handle([this] { rgrGridRowChange(); }); });
}

// Runs each time the tab is shown; the part below the shown_ test runs on the first showing.
void TfrmKBI020::FormShow() {
  TfrmZZI010::FormShow();
  bbtSave->setEnabled(false);
  // Once: a tab shown again keeps what the user has typed since.
  if (std::exchange(shown_, true)) return;
  // The slots are the opener's: read here, written and cleared by it.
  const QString slotMemberNo = frmK0Main ? frmK0Main->MemberNo : QString();
  // The dates come before the search below, which reads them from these edits.
  med_sale_date_from->setText(frmK0Main ? frmK0Main->SaleDateFrom : QString());
  med_sale_date_to->setText(frmK0Main ? frmK0Main->SaleDateTo : QString());
  edt_Member_No->setText(slotMemberNo);
  wlb_Member_Name->setText(GetMemberName(edt_Member_No->text()));
  // With a member handed over the form searches at once. Opened without one, the first date
  // becomes today, whatever the slot held. If a member was handed over but the edit ended up
  // empty, neither happens and the user completes the fields.
  if (!slotMemberNo.isEmpty() && !edt_Member_No->text().isEmpty())
    bbtSearchClick();
  else if (slotMemberNo.isEmpty())
    med_sale_date_from->setText(GetTodayText());
}

// Fills an empty date when the cursor enters it: the first with today, the second with the first,
// so that Enter through both gives a range of one day. A date already typed is kept.
void TfrmKBI020::edtEnter(QWidget* sender) {
  TfrmZZI010::edtEnter(sender);
  if (sender == med_sale_date_from && med_sale_date_from->Text().trimmed().isEmpty())
    med_sale_date_from->setText(GetTodayText());
  if (sender == med_sale_date_to && med_sale_date_to->Text().trimmed().isEmpty())
    med_sale_date_to->setText(med_sale_date_from->Text());
}

// Replaces the typed text by the member number the receivables use, then looks the name up by that
// number. The order matters, since a lookup by the raw text could miss the member and leave the
// label empty, which stops the search.
void TfrmKBI020::ApplyMemberNoRule() {
  edt_Member_No->setText(ReceivableMemberNo(edt_Member_No->text()));
  wlb_Member_Name->setText(GetMemberName(edt_Member_No->text()));
}

void TfrmKBI020::edtExit(QWidget* sender) {
  TfrmZZI010::edtExit(sender);
  if (sender == edt_Member_No) ApplyMemberNoRule();
}

// A key set to 0 counts as used up. Enter leads from the first date to the second, then to the
// member number, and from there starts the search.
void TfrmKBI020::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZI010::edtKeyDown(sender, key, shift);
  if (sender == edt_Member_No && key == Qt::Key_F1) {
    key = 0;
    bbt_Member_NoClick();
    return;
  }
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  if (sender == med_sale_date_from) {
    key = 0;
    med_sale_date_to->setFocus(Qt::OtherFocusReason);
  } else if (sender == med_sale_date_to) {
    key = 0;
    edt_Member_No->setFocus(Qt::OtherFocusReason);
  } else if (sender == edt_Member_No) {
    key = 0;
    // Enter does not leave the edit, so edtExit has not run yet and the number must be converted
    // here before the search reads it.
    ApplyMemberNoRule();
    bbtSearchClick();
  }
}

// Takes number and name together from the help window, so no lookup is needed. When nothing is
// chosen, the old number stays and the cursor returns to it.
void TfrmKBI020::bbt_Member_NoClick() {
  QString key, name, grade;
  if (ShowMemberNameHelp(key, name, grade)) {
    edt_Member_No->setText(key);
    wlb_Member_Name->setText(name);
  } else {
    edt_Member_No->setFocus(Qt::OtherFocusReason);
  }
}

// Each failed check reports, puts the cursor on the field and returns before anything is cleared,
// so the lists of the last search stay on screen.
void TfrmKBI020::bbtSearchClick() {
  Guard(bbtSearch);
  const QString from = med_sale_date_from->Text().trimmed();
  const QString to = med_sale_date_to->Text().trimmed();
  // The first date is tested first, so with two bad dates the user is sent to that one.
  for (TwMaskEdit* date : {med_sale_date_from, med_sale_date_to}) {
    if (IsOracleDate(date->Text())) continue;
    ShowErrorMessage(lbl_sale_date->text() + kIncorrect);
    date->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The dates are compared as text, which is date order as long as year, month and day stand in
  // that sequence.
  if (from > to) {
    ShowErrorMessage(QStringLiteral("발생일자 범위를") + kIncorrect);
    med_sale_date_from->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The label is tested rather than the number: an unknown number has text in the edit but no
  // name.
  if (wlb_Member_Name->text().isEmpty()) {
    ShowErrorMessage(lbl_member_no->text() + kIncorrect);
    edt_Member_No->setFocus(Qt::OtherFocusReason);
    return;
  }
  TfrmZZI010::bbtSearchClick();
  rgrGrid->clearRows();
  rgrGrid1->clearRows();
  qryQuery.run(QString::fromUtf8(OccurrenceSql).arg(zelu::db::NameOrUnregistered(QStringLiteral("T2.UPJANG_NAME"))),
               {{QStringLiteral("F"), from}, {QStringLiteral("T"), to}, {QStringLiteral("M"), edt_Member_No->text()}});
  {
    QSignalBlocker quiet(rgrGrid);  // the detail is read once, after the fill
    while (qryQuery.next()) {
      const int row = rgrGrid->appendRow();
      // Column 0 is formatted for display; columns 1 to 5 take the SELECT list as it comes.
      rgrGrid->setCell(row, 0, FormatDateText(qryQuery.str(0)));
      for (int c = 1; c < 6; ++c) rgrGrid->setCell(row, c, qryQuery.str(c));
    }
  }
  qryQuery.close();
  // With no charges, the second date and the member are emptied for a new entry while the first
  // date stays. The return skips the settlements and the payment button.
  if (rgrGrid->rowCount() == 0) {
    ShowInfoMessage(NoRowsFoundText);
    med_sale_date_to->clear();
    edt_Member_No->clear();
    wlb_Member_Name->clear();
    bbtCancelClick();
    return;
  }
  rgrGrid->setCurrentCell(0, 0);
  rgrGrid->setFocus(Qt::OtherFocusReason);
  // Read explicitly, so that the settlements do not depend on whether setCurrentCell reports a
  // changed row.
  GetGridDetail();
  if (rgrGrid1->rowCount() == 0) rgrGrid1->setFooterText(kPayAmount, QStringLiteral("0"));
  UpdatePaymentButton();
}

// Clearing the grid can change the current row too; an empty grid has no member to read for.
void TfrmKBI020::rgrGridRowChange() {
  if (rgrGrid->rowCount() > 0) GetGridDetail();
}

void TfrmKBI020::GetGridDetail() {
  const int row = rgrGrid->currentRow();
  if (row < 0 || row >= rgrGrid->rowCount()) return;
  // The member comes from the row, not from the edit, which may have been retyped since the
  // search.
  qryQuery1.run(QString::fromUtf8(kSettlementSql).arg(zelu::db::NameOrUnregistered(QStringLiteral("T2.DETAIL_NAME"))),
                {{QStringLiteral("M"), rgrGrid->cell(row, kOccMemberNo)}});
  rgrGrid1->clearRows();
  while (qryQuery1.next()) {
    const int r = rgrGrid1->appendRow();
    rgrGrid1->setCell(r, 0, FormatDateText(qryQuery1.str(0)));
    for (int c = 1; c < 4; ++c) rgrGrid1->setCell(r, c, qryQuery1.str(c));
  }
  qryQuery1.close();
}

// A cell that holds no number counts as 0, and an empty grid gives 0.
qint64 TfrmKBI020::ColumnSum(const zelu::grid::Grid* grid, int col) {
  qint64 sum = 0;
  for (int r = 0; r < grid->rowCount(); ++r) sum += grid->cell(r, col).toLongLong();
  return sum;
}

// The totals are compared as numbers, not as the footers' texts.
void TfrmKBI020::UpdatePaymentButton() {
  // Charges of 30,000 and 20,000 against settlements of 50,000 disable the button; against
  // settlements of 20,000 they leave it enabled.
  bbtIpgum->setEnabled(ColumnSum(rgrGrid, kOccAmount) != ColumnSum(rgrGrid1, kPayAmount));
}

QString TfrmKBI020::GetNextBillNo() { return PeekCollectionBillNo(FormConnection(), GetTodayText()); }

void TfrmKBI020::bbtIpgumClick(QPushButton* sender) {
  Guard(sender);
  // What is owed, not the listed charges: the settlements made are taken off, whatever dates
  // the list shows (the collection refuses more).
  const qint64 total = ReceivableBalance(FormConnection(), edt_Member_No->text());
  // A balance of 0 or below leaves nothing to collect, even when the button was enabled by the
  // listed sums.
  if (total <= 0) {
    ShowErrorMessage(QStringLiteral("입금처리할 금액이 없는 항목입니다."));
    return;
  }
  // The unique_ptr deletes the popup on return; left to its parent window it would live as long as
  // that window.
  std::unique_ptr<TfrmKBH020> popup(CreateForm<TfrmKBH020>(window()));
  popup->wne_SaleAmt->setValue(total);
  // Set here as well, because the popup works the remainder out again only when its entered total
  // changes.
  popup->wne_NoIpgumAmt->setValue(total);
  popup->edtMemberNo->setText(edt_Member_No->text());
  popup->BillNo = GetNextBillNo();
  popup->SaleYN = sender->property("Hint").toString();
  popup->exec();
}

// Empties both lists together, so no settlements remain beside missing charges; a search without
// result ends here too.
void TfrmKBI020::bbtCancelClick() {
  TfrmZZI010::bbtCancelClick();
  rgrGrid->clearRows();
  rgrGrid1->clearRows();
}
