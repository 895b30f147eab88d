/*
 * Screen for additional sales, the KE030MS rows of one place, one pay code and one sale date. A
 * search checks these three keys, then hands a query to the base form, which runs it. The amounts
 * of the current row are edited in a panel beside the grid, so a save first writes the panel back
 * to its row, then checks the rows, passes the keys to the stored procedure and lets the base form
 * save. The sale date is never typed: it is yesterday at the start and the two arrow buttons set
 * it.
 */
#include "accounting/closing/kei020.h"

#include <QLabel>
#include <QToolButton>

#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumedit.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

namespace {
// Appended to a field's caption or hint, so the caption "* 영업장" gives "* 영업장을(를) 정확히 입력하십시오."
const QString kKei020Incorrect = QStringLiteral("을(를) 정확히 입력하십시오.");
const QString kCheckAmount = QStringLiteral("판매금액을 확인해 주십시요.");
}  // namespace

TfrmKEI020::TfrmKEI020(QWidget* parent) : TfrmKZI020(parent) {
  setObjectName(QStringLiteral("frmKEI020"));
  setWindowTitle(QStringLiteral("추가매출입력"));
  const auto label = [this](const char* name, const QString& caption) {
    auto* l = new QLabel(caption, panSearch);
    l->setObjectName(QString::fromLatin1(name));
    AddSearchControl(l);
    return l;
  };
  const auto button = [this](const char* name) {
    auto* b = new QToolButton(panSearch);
    b->setObjectName(QString::fromLatin1(name));
    // Without focus of its own, a clicked button leaves the focus in the edit, and Tab passes it
    // by.
    b->setFocusPolicy(Qt::NoFocus);
    AddSearchControl(b);
    return b;
  };
  const auto nameLabel = [this](const char* name, int width) {
    auto* l = new TwLabel(panSearch);
    l->setObjectName(QString::fromLatin1(name));
    l->setFixedWidth(width);
    AddSearchControl(l);
    return l;
  };
  lblUpjangCode = label("lblUpjangCode", QStringLiteral("* 영업장"));
  edtUpjangCode = new TwEdit(panSearch);
  edtUpjangCode->setObjectName(QStringLiteral("edtUpjangCode"));
  edtUpjangCode->setMaxLength(4);
  edtUpjangCode->setFixedWidth(50);
  AddSearchControl(edtUpjangCode);
  sbtUpjangCode = button("sbtUpjangCode");
  wlbUpjangName = nameLabel("wlbUpjangName", 120);
  lblPayCode = label("lblPayCode", QStringLiteral("* 입금방법"));
  edtPayCode = new TwEdit(panSearch);
  edtPayCode->setObjectName(QStringLiteral("edtPayCode"));
  edtPayCode->setMaxLength(3);
  edtPayCode->setFixedWidth(40);
  AddSearchControl(edtPayCode);
  sbtSearchPayCode = button("sbtSearchPayCode");
  wlbPayCodeName = nameLabel("wlbPayCodeName", 100);
  lblSaleDate = label("lblSaleDate", QStringLiteral("* 영업일자"));
  medSaleDate = new TwMaskEdit(panSearch);
  medSaleDate->setObjectName(QStringLiteral("medSaleDate"));
  medSaleDate->setEditMask(QStringLiteral("9999-99-99;0; "));
  medSaleDate->setReadOnly(true);
  medSaleDate->setFixedWidth(80);
  AddSearchControl(medSaleDate);
  wlbyoil = nameLabel("wlbyoil", 50);
  btnPlus = button("btnPlus");
  btnPlus->setArrowType(Qt::UpArrow);
  btnMinus = button("btnMinus");
  btnMinus->setArrowType(Qt::DownArrow);

  BuildSalesAmountPanel(this, amounts);
  BindEdits(panSearch);
  BindEdits(panData);
  BindClick(sbtUpjangCode, &TfrmKEI020::sbtUpjangCodeClick);
  BindClick(sbtSearchPayCode, &TfrmKEI020::sbtSearchPayCodeClick);
  BindClick(btnPlus, &TfrmKEI020::btnPlusClick);
  BindClick(btnMinus, &TfrmKEI020::btnMinusClick);
  // Rows are not deleted here. The hotkey is a separate way in, so hiding the button alone would
  // leave it working.
  bbtDelete->hide();
  bbtDelete->setEnabled(false);
  popHotkeyDelete->setEnabled(false);
  EditWhenEmpty = true;

  // Only the names are declared here, the three keys ahead of the amount parameters; bbtSaveClick
  // sets the key values at each save.
  prcKProc.setProcName(QStringLiteral("PR_KEI020_01"));
  prcKProc.declareParams(QStringList{QStringLiteral("ASALE_DATE"), QStringLiteral("AUPJANG_CODE"), QStringLiteral("APAY_CODE")} +
                         SalesAmountProcParams());
  SetSaleDate(AddDaysToDateText(GetTodayText(), -1));
}

// The date field is read-only, so every change of date comes through here, which keeps the weekday
// label in step with it.
void TfrmKEI020::SetSaleDate(const QString& date) {
  medSaleDate->setText(date);
  wlbyoil->setText(GetWeekdayName(date));
}

// Both buttons count from today, not from the date shown: on the 2nd, btnMinus gives the 1st, and
// pressing it again still gives the 1st.
void TfrmKEI020::btnPlusClick() { SetSaleDate(GetTodayText()); }
void TfrmKEI020::btnMinusClick() { SetSaleDate(AddDaysToDateText(GetTodayText(), -1)); }

void TfrmKEI020::sbtUpjangCodeClick() {
  LookUpUpjang(edtUpjangCode, wlbUpjangName);
}

// Code and name are set together because bbtSearchClick compares the name shown with the one it
// looks up for the code. When the lookup returns false both stay as they were.
void TfrmKEI020::sbtSearchPayCodeClick() {
  QString code = edtPayCode->text(), name;
  if (ShowCommonCodeHelp(QStringLiteral("Z0016"), code, name)) {
    edtPayCode->setText(code);
    wlbPayCodeName->setText(name);
  }
}

// The base handles the key first; if it clears the key, the test below fails and no second lookup
// opens.
void TfrmKEI020::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmKZI020::edtKeyDown(sender, key, shift);
  // F1 in the pay code opens its lookup (the base's); anywhere else the business places'.
  if (key == Qt::Key_F1 && sender != edtPayCode) {
    key = 0;
    sbtUpjangCodeClick();
  }
}

// The parts are compared with the sales amount only on leaving wneEtc2Amt, so they may disagree
// while the others are being filled in. bbtSaveClick tests again, which covers a user who never
// enters that field.
void TfrmKEI020::edtExit(QWidget* sender) {
  TfrmKZI020::edtExit(sender);
  if (sender == amounts.wneEtc2Amt && !PanelPartsBalance(amounts)) {
    ShowErrorMessage(kCheckAmount);
    amounts.wneSaleAmt->setFocus(Qt::OtherFocusReason);
  }
}

// Without a current row there is nothing to refuse. Only a zero amount fails, so -5000 with
// remarks passes; a row lacking both is reported for its amount first.
bool TfrmKEI020::ValidateRow() {
  const int row = rgrGrid->currentRow();
  if (row < 0 || row >= rgrGrid->rowCount()) return true;
  QWidget* field = nullptr;
  if (zelu::grid::toInt64(rgrGrid->cell(row, 0)) == 0) field = amounts.wneSaleAmt;
  else if (rgrGrid->cell(row, 12).trimmed().isEmpty()) field = amounts.edtRemarks;
  if (!field) return true;
  ShowErrorMessage(field->property("Hint").toString() + kKei020Incorrect);
  field->setFocus(Qt::OtherFocusReason);
  return false;
}

void TfrmKEI020::bbtSearchClick() {
  const QString date = medSaleDate->Text();
  // A malformed date gets two messages, an empty one only the second.
  if (!IsOracleDate(date)) {
    if (!date.trimmed().isEmpty()) ShowInfoMessage(QStringLiteral("일자가 잘못되었습니다."));
    ShowErrorMessage(lblSaleDate->text() + kKei020Incorrect);
    medSaleDate->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (!UpjangChosen(edtUpjangCode, wlbUpjangName)) {
    ShowInfoMessage(lblUpjangCode->text() + kKei020Incorrect);
    edtUpjangCode->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The empty test comes first: for an unknown code, an empty label could equal an empty looked-up
  // name and pass. The comparison catches a code changed after its name was shown.
  if (wlbPayCodeName->text().isEmpty() ||
      GetCommonCodeName(QStringLiteral("Z0016"), edtPayCode->text()) != wlbPayCodeName->text()) {
    ShowInfoMessage(lblPayCode->text() + kKei020Incorrect);
    edtPayCode->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The rows are read by the same three keys that a save passes to the procedure.
  qryQuery.prepare(QStringLiteral("SELECT %1 FROM KE030MS WHERE SALE_DATE = :SALE_DATE AND UPJANG_CODE = :UPJANG_CODE "
                                  "AND PAY_CODE = :PAY_CODE ORDER BY SEQ_NO")
                       .arg(SalesAmountSelectList()));
  qryQuery.bind(QStringLiteral("SALE_DATE"), date);
  qryQuery.bind(QStringLiteral("UPJANG_CODE"), edtUpjangCode->text());
  qryQuery.bind(QStringLiteral("PAY_CODE"), edtPayCode->text());
  TfrmKZI020::bbtSearchClick();
}

void TfrmKEI020::bbtSaveClick() {
  // Must come before the check, or amounts still only in the panel would be missed.
  WritePanelToRow();
  // Every added or changed row is checked, not only the one in the panel.
  const int bad = FirstRowWithUnbalancedParts(this);
  if (bad >= 0) {
    // The grid may not accept the move, so the panel is refilled only once the bad row is really
    // current; otherwise it would show one row while the grid stands on another.
    if (bad != rgrGrid->currentRow()) {
      rgrGrid->setCurrentCell(bad, 0);
      if (rgrGrid->currentRow() == bad) ShowRowInPanel(this, amounts, bad);
    }
    ShowErrorMessage(kCheckAmount);
    amounts.wneSaleAmt->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Set before the check below, which reads the keys from these parameters.
  prcKProc.setParam(QStringLiteral("ASALE_DATE"), medSaleDate->Text());
  prcKProc.setParam(QStringLiteral("AUPJANG_CODE"), edtUpjangCode->text());
  prcKProc.setParam(QStringLiteral("APAY_CODE"), edtPayCode->text());
  // The writer's own check of the place and pay code the rows go under.
  if (ConnectDB())
    if (const QString why = SalesAmountKeyRefusal(prcKProc.connection(), prcKProc.params(), true); !why.isEmpty()) {
      ShowErrorMessage(why);
      edtUpjangCode->setFocus(Qt::OtherFocusReason);
      return;
    }
  TfrmKZI020::bbtSaveClick();
}
