/*
 * Lists the KE040MS rows of one date and business place and saves them through PR_KEI030_01. The
 * constructor builds the search fields and the amount panel and declares the procedure's
 * parameters. Search and save both read date and place from the search fields: the search binds
 * them to qryQuery, the save puts them into prcKProc, and each then goes on in the base class. A
 * refused date, place or key ends the handler before the base is called.
 */
#include "accounting/closing/kei030.h"

#include <QLabel>
#include <QToolButton>

#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

namespace {
// Follows a field's caption or hint, as in "조정일자을(를) 정확히 입력하십시오."; both particle forms are given
// because the name before it varies.
const QString kKei030Incorrect = QStringLiteral("을(를) 정확히 입력하십시오.");
}

TfrmKEI030::TfrmKEI030(QWidget* parent) : TfrmKZI020(parent) {
  setObjectName(QStringLiteral("frmKEI030"));
  setWindowTitle(QStringLiteral("매출 조정 입력"));
  lblSaleDate = new QLabel(QStringLiteral("조정일자"), panSearch);
  lblSaleDate->setObjectName(QStringLiteral("lblSaleDate"));
  AddSearchControl(lblSaleDate);
  medSaleDate = new TwMaskEdit(panSearch);
  medSaleDate->setObjectName(QStringLiteral("medSaleDate"));
  // The 0 in the mask keeps the dashes out of the text, so a full date is the eight digits
  // medSaleDateChange waits for.
  medSaleDate->setEditMask(QStringLiteral("9999-99-99;0; "));
  medSaleDate->setFixedWidth(80);
  AddSearchControl(medSaleDate);
  wlbyoil = new TwLabel(panSearch);
  wlbyoil->setObjectName(QStringLiteral("wlbyoil"));
  wlbyoil->setFixedWidth(50);
  AddSearchControl(wlbyoil);
  lblUpjangCode = new QLabel(QStringLiteral("* 영업장"), panSearch);
  lblUpjangCode->setObjectName(QStringLiteral("lblUpjangCode"));
  AddSearchControl(lblUpjangCode);
  const UpjangFields upjang = AddUpjangFields(panSearch, [this](QWidget* w) { AddSearchControl(w); });
  edtUpjangCode = upjang.code;
  sbtUpjangCode = upjang.picker;
  wlbUpjangName = upjang.name;

  BuildSalesAmountPanel(this, amounts);
  BindEdits(panSearch);
  BindEdits(panData);
  BindClick(sbtUpjangCode, &TfrmKEI030::sbtUpjangCodeClick);
  connect(medSaleDate, &QLineEdit::textChanged, this, [this] { Handle([this] { medSaleDateChange(); }); });
  // A hidden button does not silence its shortcut, so the hotkey action is disabled too.
  bbtDelete->hide();
  bbtDelete->setEnabled(false);
  popHotkeyDelete->setEnabled(false);
  EditWhenEmpty = true;

  prcKProc.setProcName(QStringLiteral("PR_KEI030_01"));
  prcKProc.declareParams(QStringList{QStringLiteral("ASALE_DATE"), QStringLiteral("AUPJANG_CODE")} + SalesAmountProcParams());
  // Set after the textChanged connection, so that today's weekday appears with the date.
  medSaleDate->setText(GetTodayText());
}

void TfrmKEI030::medSaleDateChange() {
  const QString date = medSaleDate->Text();
  // While a date is half typed the label stays as it was; eight digits that are no calendar day
  // empty it.
  if (date.size() != 8) return;
  wlbyoil->setText(IsOracleDate(date) ? GetWeekdayName(date) : QString());
}

void TfrmKEI030::sbtUpjangCodeClick() {
  LookUpUpjang(edtUpjangCode, wlbUpjangName);
}

void TfrmKEI030::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  // The base sees the key first and can change it through the reference; zeroing it below marks F1
  // as used.
  TfrmKZI020::edtKeyDown(sender, key, shift);
  if (key == Qt::Key_F1 && sender == edtUpjangCode) {
    key = 0;
    sbtUpjangCodeClick();
  }
}

bool TfrmKEI030::ValidateRow() {
  const int row = rgrGrid->currentRow();
  // Only a blank column 12, reported as the remark, refuses a row; without a current row there is
  // nothing to check.
  if (row < 0 || row >= rgrGrid->rowCount() || !rgrGrid->cell(row, 12).trimmed().isEmpty()) return true;
  ShowErrorMessage(amounts.edtRemarks->property("Hint").toString() + kKei030Incorrect);
  amounts.edtRemarks->setFocus(Qt::OtherFocusReason);
  return false;
}

void TfrmKEI030::bbtSearchClick() {
  // The rows are saved under the searched date: it must be a calendar day.
  if (!IsOracleDate(medSaleDate->Text())) {
    ShowErrorMessage(lblSaleDate->text() + kKei030Incorrect);
    medSaleDate->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (!UpjangChosen(edtUpjangCode, wlbUpjangName)) {
    ShowInfoMessage(lblUpjangCode->text() + kKei030Incorrect);
    edtUpjangCode->setFocus(Qt::OtherFocusReason);
    return;
  }
  qryQuery.prepare(QStringLiteral("SELECT %1 FROM KE040MS WHERE SALE_DATE = :SALE_DATE AND UPJANG_CODE = :UPJANG_CODE "
                                  "ORDER BY SEQ_NO")
                       .arg(SalesAmountSelectList()));
  qryQuery.bind(QStringLiteral("SALE_DATE"), medSaleDate->Text());
  qryQuery.bind(QStringLiteral("UPJANG_CODE"), edtUpjangCode->text());
  TfrmKZI020::bbtSearchClick();
}

void TfrmKEI030::bbtSaveClick() {
  // Date and place go in before the key check, which reads them from the procedure's parameters.
  prcKProc.setParam(QStringLiteral("ASALE_DATE"), medSaleDate->Text());
  prcKProc.setParam(QStringLiteral("AUPJANG_CODE"), edtUpjangCode->text());
  // The writer's own check of the place the rows go under.
  if (ConnectDB())
    if (const QString why = SalesAmountKeyRefusal(prcKProc.connection(), prcKProc.params(), false); !why.isEmpty()) {
      ShowErrorMessage(why);
      edtUpjangCode->setFocus(Qt::OtherFocusReason);
      return;
    }
  TfrmKZI020::bbtSaveClick();
}
