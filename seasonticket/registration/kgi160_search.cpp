// The search of the registration and modification screen, the loading of a found reception
// into the entry panels with the field states of the change code, the reset and the cancel.
#include <QScopedValueRollback>

#include "platform/core/cp949.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/entrypanel/receptionsearch.h"
#include "seasonticket/reception/ticketlink.h"
#include "seasonticket/registration/kgi160.h"
#include "seasonticket/registration/kgi160_procs.h"
#include "shell/services.h"
#include "shell/zzc000.h"


// ---------------------------------------------------------------- setting fields

void TfrmKGI160::FieldChanged(QWidget* field) {
  panEntry->Cascade().changed([this, field] { edtMemberNoChange(field); },
                              [this](const std::function<void()>& handler) { Handle(handler); });
}

// The photo delete and the print read the grid at currentRow() straight after this test, so a row
// of -1 must fail it; the print also sends the reception number from the screen.
bool TfrmKGI160::ReceptionShown() const {
  return rgrGrid->rowCount() > 0 && rgrGrid->currentRow() >= 0 && !edt_AcceptNo->text().isEmpty();
}

// ---------------------------------------------------------------- creation and show

void TfrmKGI160::FormCreate() {
  TfrmZZI090::FormCreate();
  // The starting change code and its name are set as a pair, and bbtCancelClick puts back the same
  // pair; a change to one place needs the other.
  edtSelect->setText(QStringLiteral("10"));
  wlbSelectName->setText(QStringLiteral("등록수정"));
  Label31->show();
  Label41->hide();
}

void TfrmKGI160::FormShow() {
  TfrmZZI090::FormShow();
  medYear->setText(GetSeasonYear());
  // The season is fixed: searches, row loads and writes here take it from this field, so it is not
  // open to typing.
  medYear->setEnabled(false);
}

// ---------------------------------------------------------------- search

void TfrmKGI160::bbtSearchClick() {
  // Runs before the conditions are checked, so a refused search also drops the photo held by the
  // panel.
  ClearPhoto();
  if (!receptionsearch::ConditionsGiven(edtSelect, edt_AppName, lbl_AcceptName)) return;
  // The conditions are read and passed to Prepare before bbtNewRegClick can empty their fields.
  // Length is counted in CP949 bytes: one Hangul syllable is 2 and counts as a name, one Latin
  // letter is 1 and does not.
  const QString name = edt_AppName->text();
  const QString acceptName = lbl_AcceptName->text();
  receptionsearch::Prepare(qryQuery, false, medYear->Text(), name, acceptName, edt_AcceptNo->text());
  // A short name starts a new registration before the search.
  if (zelu::cp949::byteLength(name) < 2 && zelu::cp949::byteLength(acceptName) < 2)
    bbtNewRegClick();
  else
    rgrGridRowChange();
  {
    // The flag is up only while the base search runs and gets its old value back even when that
    // throws; the block closes before the row load below.
    const QScopedValueRollback filling(searching_, true);
    TfrmZZI090::bbtSearchClick();
  }
  // With no row found, only the supervisor step of the load runs.
  rgrGridRowChange();
}

void TfrmKGI160::edt_AppNameKeyPress(QChar& key) {
  if (key != QLatin1Char('\r')) return;
  // Enter is used up here, so the caller gets an empty key back. click() does nothing while the
  // search button is disabled.
  key = QChar();
  if (!edt_AppName->text().isEmpty()) bbtSearch->click();
}

void TfrmKGI160::edtKeyPress(QWidget* sender, QChar& key) {
  // Enter with a name searches; without one it moves on like any field's.
  if (sender == edt_AppName && !edt_AppName->text().isEmpty()) {
    // Once the name holds text, every key of this field ends here, Enter or not, and the base
    // handler does not see it.
    edt_AppNameKeyPress(key);
    return;
  }
  TfrmZZI090::edtKeyPress(sender, key);
}

// ---------------------------------------------------------------- row load

void TfrmKGI160::rgrGridRowChange() {
  const int r = rgrGrid->currentRow();
  if (rgrGrid->rowCount() > 0 && r >= 0) {
    // The photo shown is the shown row's own: the one a save of it compares with.
    panEntry->LoadRow(RegistrationPanel::GridRow(rgrGrid, r),
                      {.seasonYear = medYear->Text(), .photoState = rgrGrid->cell(r, colUseYn)});
    // The order matters: the field states read the rate code and the main-ticket link reads the
    // phase and ticket number, all from the loaded panel. RowShown comes last, so an error in an
    // earlier step skips it; the photo delete and the identification change refuse unless
    // RowShownWhole() holds.
    ApplyFieldStates(edtSelect->text());
    ShowMainTicketLink();
    panEntry->RowShown(RegistrationPanel::GridStored(rgrGrid, r));
  }
  // Must follow ApplyFieldStates, which closes sbtGuestGubun; a supervisor gets it opened again,
  // with or without a row.
  ShowSupervisorPanel();
}

// States common to every row are set first, then the branch of the change code overrides them, so
// the later call wins. A code with no branch keeps the common states.
void TfrmKGI160::ApplyFieldStates(const QString& code) {
  const QList<QWidget*> member = {edtMemberNo, sbtMemberNo, wlbMemberName};
  const QList<QWidget*> identification = {medIDNo, edt_daeso};
  const QList<QWidget*> contact = {lblDaeSo, edtTelNo, edtEmail, medZipCode, sbtZipCode, edtAddress2};
  const QList<QWidget*> phase = {edtChasu, sbtSaleGubun, wlbSaleName};
  const QList<QWidget*> memberKind = {edtGuestGubun, sbtGuestGubun, wlbGuestName};
  const QList<QWidget*> ticketKind = {edtRateGubun, sbtRateGubun, wlbRateGubunName};
  const QList<QWidget*> issueKind = {edtPrintGubun, sbtPrintGubun, wlbPrintName};
  const QList<QWidget*> apply = {edtApplyGubun, sbtApplyGubun, wlbApplyName};
  const QList<QWidget*> method = {edtAcceptGubun, sbtAcceptGubun, wlbAcceptName};
  const QList<QWidget*> salesMethod = {edtAcceptGubun1, sbtAcceptGubun1, wlbAcceptName1};
  const QList<QWidget*> area = {edtAreaGubun, sbrAreaGubun, wlbAreaName};
  const QList<QWidget*> sign = {edtSignGubun, sbrSignGubun, wlbSignName};
  const QList<QWidget*> handOut = {medBlood_AcceptDate1, wlbBlood_Print_Yn, medBlood_AcceptDate, CbxBlood_PrintYN};
  const QList<QWidget*> lockedDisplay = {edt_YearCnt1, edt_YearCnt10, edt_MjobDC1, edt_Season_No, wlbMenu_Code,
                                         bbtRate, bbtAccept, wlbInternet_YN, wlbInternet_Number, edt_OrgAcceptNo,
                                         edt_Print_YN};
  const auto lockDisplay = [&] {
    Label31->hide();
    Label41->hide();
    SetEnabled(lockedDisplay, false);
    SetEnabled({meoRemarks, meoRemarks1}, true);
  };
  const auto on = [](std::initializer_list<QList<QWidget*>> groups) {
    for (const auto& g : groups) SetEnabled(g, true);
  };
  const auto off = [](std::initializer_list<QList<QWidget*>> groups) {
    for (const auto& g : groups) SetEnabled(g, false);
  };

  // Every row.
  SetEnabled({edtMemberNo, edtAcceptName, edtTelNo, edtEmail, medZipCode, sbtZipCode, edtAddress2}, true);
  // Only codes 15 and 70 open the acceptance date again. No branch opens medIDNo; a supervisor
  // changes the number through edt_ChangeIDNO.
  SetEnabled({medAcceptDate, edt_AcceptNo, medIDNo, lblDaeSo, edt_sex, lblSex}, false);
  off({phase, memberKind, apply, method});
  // Rate 99 opens the issue kind, and a branch may overrule it: code 30 leaves this result, 10 and
  // 50 open it at any rate, 15 closes it even at 99.
  SetEnabled(issueKind, edtRateGubun->text() == QLatin1String("99"));

  if (code == QLatin1String("10")) {
    on({issueKind, method});
    off({salesMethod, apply, handOut});
    Label31->show();
    panEntry->ShowCashReceiptApproval(medYear->Text());
  } else if (code == QLatin1String("15")) {
    medAcceptDate->setEnabled(true);
    off({member, {edtAcceptName}, identification, contact, ticketKind, issueKind, method, salesMethod, area, sign,
         handOut});
    lockDisplay();
  } else if (code == QLatin1String("20")) {
    off({{medAcceptDate}, member, {edtAcceptName}, identification, contact, ticketKind, issueKind, method,
         salesMethod, area, sign, {medBlood_AcceptDate1, wlbBlood_Print_Yn}});
    // Today replaces whatever the field held each time a row is loaded under this code.
    SetText(medBlood_AcceptDate, GetTodayText());
    lockDisplay();
  } else if (code == QLatin1String("30")) {
    off({salesMethod, area, sign, handOut});
    Label31->show();
  } else if (code == QLatin1String("50")) {
    on({issueKind});
    off({method, salesMethod, apply, area, sign, handOut});
    Label31->show();
  } else if (code == QLatin1String("70") || code == QLatin1String("75")) {
    // 70 and 75 share these closed fields; 70 then opens the acceptance date and sales method,
    // while 75 closes both and the fee check.
    off({member, {edtAcceptName}, identification, contact, ticketKind, issueKind, method, area, sign, handOut});
    if (code == QLatin1String("70")) {
      on({{medAcceptDate}, salesMethod});
      Label31->show();
    } else {
      off({{medAcceptDate}, salesMethod, {bbtRate}});
      Label31->hide();
    }
    Label41->hide();
  } else if (code == QLatin1String("80") || code == QLatin1String("90")) {
    SetEnabled({meoRemarks, meoRemarks1}, true);
    off({{medAcceptDate, edt_AcceptNo, edtMemberNo, edtAcceptName}, identification,
         {lblDaeSo, edtTelNo, edtEmail, medZipCode, edtAddress2, edtChasu, wlbSaleName, edtGuestGubun, wlbGuestName,
          edtRateGubun, wlbRateGubunName},
         issueKind, apply, method, area, sign, handOut, lockedDisplay});
    Label31->show();
  }
}

void TfrmKGI160::ShowMainTicketLink() {
  // Cleared before the early returns, so the previous row's link cannot pass to bbtipgumClick as
  // this row's stored one.
  MainTicketNo.clear();
  lb_Main_SeasonTicketNo->clear();
  lb_Main_SeasonTicketName->clear();
  // This 70 is a phase value, not the change code 70 tested in ApplyFieldStates.
  const bool annual = edtChasu->text() == QLatin1String("70");
  SetEnabled({sbtMain_SeasonTicketNo, bbtMain_SeasonTicketNo_Clear}, annual);
  if (!annual || edt_Season_No->text().isEmpty()) return;
  QString mainNo, mainName;
  if (!seasonticket::GetMainSeasonTicket(FormConnection(), edt_Season_No->text(), mainNo, mainName)) return;
  // Member and label start equal; choosing or clearing a main ticket alters only the label, and
  // the modification receives both.
  MainTicketNo = mainNo;
  lb_Main_SeasonTicketNo->setText(mainNo);
  lb_Main_SeasonTicketName->setText(mainName);
}

void TfrmKGI160::ShowSupervisorPanel() {
  if (!IsIdChangeSupervisor(IdChangeSessionEmpNo())) return;
  sbtGuestGubun->setEnabled(true);
  if (edt_AcceptNo->text().isEmpty()) return;
  pan_ID_NO->show();
  // The edit starts from the shown number, of which bbtChangeIDNOClick takes the first seven
  // characters.
  edt_ChangeIDNO->setText(medIDNo->Text());
  SetEnabled({pan_ID_NO, edt_ChangeIDNO, bbtChangeIDNO}, true);
}

// ---------------------------------------------------------------- reset and cancel

void TfrmKGI160::bbtNewRegClick() {
  // The rows go first because the change handler is told whether the grid has any; the defaults go
  // last, or the clearing would wipe them.
  rgrGrid->clearRows();
  ClearEntryFields();
  panEntry->NewRegistrationDefaults();
}

void TfrmKGI160::ClearEntryFields() {
  for (QWidget* field : std::initializer_list<QWidget*>{edtSelect, wlbSelectName, edt_AppName, lbl_AcceptName})
    SetText(field, QString());
  panEntry->ClearFields();
  MainTicketNo.clear();
}

void TfrmKGI160::bbtCancelClick() {
  TfrmZZI090::bbtCancelClick();
  ClearEntryFields();
  // ClearEntryFields has just emptied the change code, so the starting pair is set after it.
  edtSelect->setText(QStringLiteral("10"));
  wlbSelectName->setText(QStringLiteral("등록수정"));
  medYear->setEnabled(false);
  pan_ID_NO->hide();
}
