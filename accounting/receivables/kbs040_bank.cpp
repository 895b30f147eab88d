/*
 * Lists the deposit accounts in a popup that searches as soon as it is shown, and lets OK through
 * only with a row chosen, after which the caller reads the current record.
 */
#include "accounting/receivables/kbs040_bank.h"

#include "shell/norowsfound.h"
#include "shell/zzc000.h"

TfrmKBH040::TfrmKBH040(QWidget* parent) : TfrmZZH020(parent) {
  setObjectName(QStringLiteral("frmKBH040"));
  setWindowTitle(QStringLiteral("입금계좌정보 Help"));
  rgrGrid->addColumn(QStringLiteral("ITEM2"), QStringLiteral("은행명"), 120);
  rgrGrid->addColumn(QStringLiteral("DETAIL_NAME"), QStringLiteral("계좌번호"), 160);
  rgrGrid->addColumn(QStringLiteral("ITEM1"), QStringLiteral("예금주"), 140);
  SetClientSize(460, 320);
}

void TfrmKBH040::FormShow() {
  TfrmZZH020::FormShow();
  bbtSearch->click();
}

void TfrmKBH040::bbtOKClick() {
  if (!RowChosen()) return;
  TfrmZZH020::bbtOKClick();
}

void TfrmKBH040::bbtSearchClick() {
  TfrmZZH020::bbtSearchClick();
  cdsQuery.close();
  // TfrmKBS040 reads these fields by position, so their order must stay. Codes with a blank DETAIL
  // are left out.
  qryQuery.prepare(QStringLiteral("SELECT ITEM2, DETAIL_NAME, ITEM1 FROM ZX010MS "
                                  "WHERE HEAD = 'K0007' AND DETAIL > ' ' ORDER BY DETAIL"));
  cdsQuery.open(qryQuery);
  qryQuery.close();
  if (!cdsQuery.isEmpty()) rgrGrid->view()->setFocus();
  else ShowInfoMessage(NoRowsFoundText);
}
