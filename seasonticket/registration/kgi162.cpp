/*
 * Drives a screen that records the hand-out of a season ticket under one locked change code. A
 * search fills the result grid. The current row is loaded into the shared entry panel, and the
 * field states are applied after that, as they depend on the loaded values. Saving reads the panel
 * and the current row back into one change input and writes it in a transaction. Cancel and close
 * first ask the database whether the hand-out date is stored. searching_ mutes row signals while
 * the grid fills, and Timer1 returns the focus to the name field afterwards.
 */
#include "seasonticket/registration/kgi162.h"

#include <QApplication>
#include <QGridLayout>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include "platform/core/cp949.h"
#include "platform/db/dberror.h"
#include "seasonticket/entrypanel/formparts.h"
#include "seasonticket/entrypanel/receptionsearch.h"
#include "seasonticket/lookups/seasonlookups.h"
#include "seasonticket/reception/applicant.h"
#include "seasonticket/reception/changecode.h"
#include "seasonticket/reception/numbering.h"
#include "shell/middlescroll.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

namespace {
const QString kHandOutName = QStringLiteral("시즌권불출");

// A control and the caption beside it in its entry grid, both hidden: the control is absent
// on this screen.
void hideWithCaption(QWidget* control) {
  // The control sits in the grid itself or in a row of controls that does.
  const auto gridOf = [](QWidget* w) {
    return w && w->parentWidget() ? qobject_cast<QGridLayout*>(w->parentWidget()->layout()) : nullptr;
  };
  QWidget* cell = control;
  QGridLayout* grid = gridOf(cell);
  // indexOf gives -1 when the parent's grid does not hold the control directly. The enclosing row
  // widget then takes its place, so the whole row of controls disappears with it.
  if (!grid || grid->indexOf(cell) < 0) {
    cell = control->parentWidget();
    grid = gridOf(cell);
  }
  cell->hide();
  if (!grid) return;
  const int index = grid->indexOf(cell);
  if (index < 0) return;
  int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
  grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
  if (column == 0) return;
  // The caption is taken to be the widget one column to the left: a control at row 2, column 1
  // hides the one at row 2, column 0. An empty cell or a nested layout there is left alone.
  if (QLayoutItem* item = grid->itemAtPosition(row, column - 1); item && item->widget()) item->widget()->hide();
}
}  // namespace

// The order of the steps matters. The panel's controls are hidden, moved and bound only after
// Build, and BuildHandOutFields must run before the bindings, because it creates medBlood_EdtDate
// and meoBloodRemarks.
TfrmKGI162::TfrmKGI162(QWidget* parent) : TfrmZZI090(parent), RegistrationScreenMembers(this), qryRegCheck(CreateQuery()) {
  setObjectName(QStringLiteral("frmKGI162"));
  const receptionsearch::SearchBar bar = receptionsearch::AddSearchBar(*this);
  medYear = bar.medYear;
  edtSelect = bar.edtSelect;
  sbtSelectGubun = bar.sbtSelectGubun;
  wlbSelectName = bar.wlbSelectName;
  edt_AppName = bar.edt_AppName;
  bbtAcceptHelp = bar.bbtAcceptHelp;
  lbl_AcceptName = bar.lbl_AcceptName;
  bbtSearch->setText(QStringLiteral("Search(F3)"));
  BuildButtons();

  // Panel1: the result grid at the top, the entry panel below it.
  rgrGrid->setFixedHeight(150);
  panEntry->Build(RegistrationPanel::Layout::Modification);
  panel1Layout()->addWidget(panEntry, 1);
  ScrollMiddle(this, panMain);
  HideAbsentControls();
  grpSign->show();
  for (TwEdit* e : {edtChasu, edtApplyGubun, edtPrintGubun, edtGuestGubun, edtRateGubun}) e->setMaxLength(1);
  BuildHandOutFields();
  rgrGrid->setEditable(false);  // the grid only shows what the search found; it is never saved
  receptionsearch::AddColumns(rgrGrid, true);

  // Not single-shot: once started it fires every 1.5 seconds until Timer1Timer finds the name
  // field enabled and stops it.
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1500);
  connect(Timer1, &QTimer::timeout, this, [this] { Handle([this] { Timer1Timer(); }); });

  // Handlers.
  BindClick(bbtipgum, &TfrmKGI162::bbtipgumClick);
  BindClick(bbtRate, &TfrmKGI162::bbtRateClick);
  // bbtAccept runs the reception check, not the hand-out save; that one belongs to bbtipgum.
  BindClick(bbtAccept, &TfrmKGI162::bbtSaveClick);
  BindClick(bbtAcceptHelp, &TfrmKGI162::bbtAcceptHelpClick);
  BindClick(sbtSelectGubun, &TfrmKGI162::sbtSelectGubunClick);
  panEntry->BindPickers([this](const std::function<void()>& pick) { Handle(pick); });
  BindClick(sbtMemberNo, &TfrmKGI162::sbtMemberNoClick);
  BindClick(bbt_Photo_Reg, &TfrmKGI162::bbt_Photo_RegClick);
  BindKeys(edt_AppName);
  // Focus colours, Enter and F1 for the entry fields; their changes run edtMemberNoChange.
  for (QWidget* input : panEntry->ModificationInputs()) BindEdit(input);
  for (QWidget* input : std::initializer_list<QWidget*>{medBlood_AcceptDate, medBlood_EdtDate, meoBloodRemarks})
    BindEdit(input);
  panEntry->ConnectChanges([this](QWidget* field) { FieldChanged(field); });
  // Filling the grid moves its current row, so signals during a search are dropped and
  // bbtSearchClick loads the final row itself. A negative row means that no row is current.
  connect(rgrGrid, &zelu::grid::Grid::rowChanged, this, [this](int row, int) {
    if (!searching_ && row >= 0) Handle([this] { rgrGridRowChange(); });
  });
  // A double click on the row that is already current need not change the row, so it loads the row
  // by itself.
  connect(rgrGrid->view(), &QAbstractItemView::doubleClicked, this, [this] { Handle([this] { rgrGridRowChange(); }); });
}

void TfrmKGI162::BuildButtons() {
  bbtipgum = NewButton(QStringLiteral("bbtipgum"), QStringLiteral("일자 등록"));
  bbtPrint = NewButton(QStringLiteral("bbtPrint"), QStringLiteral("출력(F11)"));
  for (QPushButton* b : {bbtipgum, bbtPrint}) AddButton(b);
  bbtCancel->setText(QStringLiteral("Cancel(F8)"));
  bbtClose->setText(QStringLiteral("Close(F12)"));
  bbtAdd->setText(QStringLiteral("New(F4)"));
  bbtSave->setText(QStringLiteral("Save(F2)"));
  // The hand-out is stored through bbtipgum, so the base form's save and delete and the print
  // button are not offered.
  for (QWidget* hidden : std::initializer_list<QWidget*>{bbtSave, bbtDelete, bbtPrint}) hidden->hide();
  // "New(F4)" names a key that is not bound here; F9 belongs to the hidden delete.
  popHotkeyAdd->setShortcut(QKeySequence());
  popHotkeyDelete->setShortcut(QKeySequence());
}

void TfrmKGI162::HideAbsentControls() {
  for (QWidget* control : std::initializer_list<QWidget*>{lb_Main_SeasonTicketNo, meoRemarks3, edt_CompanyName,
                                                          edt_CompanyNo, edt_CompanyPerson1, rb_ski,
                                                          edt_FAMILY_NAME})
    hideWithCaption(control);
  bbt_Photo_Del->hide();
  RadioButton1->parentWidget()->hide();  // the season choice: "사진 등록" loads a file only
}

// Existing panel controls are moved to new parents, not copied, so the panel's code goes on
// working with the same objects. The layouts are used unchecked: GroupBox4 and Panel3 must have
// grid layouts, and the first four rows of GroupBox4 a widget in columns 0 and 1.
void TfrmKGI162::BuildHandOutFields() {
  // The cash-receipt entry fields get their own group; the approval stays in GroupBox4.
  GroupBox3 = new QGroupBox(QStringLiteral("현금 영수증 정보"), GroupBox4->parentWidget());
  GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
  auto* receipt = new QGridLayout(GroupBox3);
  receipt->setContentsMargins(6, 4, 6, 4);
  receipt->setVerticalSpacing(2);
  auto* approvalGrid = static_cast<QGridLayout*>(GroupBox4->layout());
  // Adding a widget to the new grid takes it out of the old one. QGridLayout does not renumber its
  // rows when that happens, so r still finds the next pair.
  for (int r = 0; r < 4; ++r) {
    QWidget* captionLabel = approvalGrid->itemAtPosition(r, 0)->widget();
    QWidget* controls = approvalGrid->itemAtPosition(r, 1)->widget();
    receipt->addWidget(captionLabel, r, 0);
    receipt->addWidget(controls, r, 1);
  }
  if (auto* right = qobject_cast<QGridLayout*>(GroupBox4->parentWidget()->layout())) right->addWidget(GroupBox3, 3, 0);

  // The hand-out fields under the photo.
  auto* l3 = static_cast<QGridLayout*>(Panel3->layout());
  auto* handOut = new QWidget(Panel3);
  auto* h = new QGridLayout(handOut);
  h->setContentsMargins(0, 0, 0, 0);
  h->setVerticalSpacing(2);
  medBlood_AcceptDate->setParent(handOut);
  // setParent() hides a widget that moves to another parent, so the date has to be shown again.
  medBlood_AcceptDate->show();
  h->addWidget(new QLabel(QStringLiteral("불 출\n일 자"), handOut), 0, 0);
  h->addWidget(medBlood_AcceptDate, 0, 1);
  auto* flagCaption = new QLabel(QStringLiteral("불 출\n유 무"), handOut);
  flagCaption->hide();
  // The flag stays out of sight, but the combo is still in use: ApplyFieldStates sets it to "Y"
  // when a row is loaded for hand-out.
  CbxBlood_PrintYN->setParent(handOut);
  CbxBlood_PrintYN->hide();
  h->addWidget(flagCaption, 0, 2);
  h->addWidget(CbxBlood_PrintYN, 0, 3);
  Checkedt_date = new QCheckBox(handOut);
  Checkedt_date->setObjectName(QStringLiteral("Checkedt_date"));
  medBlood_EdtDate = new TwMaskEdit(handOut);
  medBlood_EdtDate->setObjectName(QStringLiteral("medBlood_EdtDate"));
  medBlood_EdtDate->setEditMask(QStringLiteral("9999-99-99;0; "));
  medBlood_EdtDate->setFixedWidth(86);
  h->addWidget(Checkedt_date, 1, 0);
  h->addWidget(new QLabel(QStringLiteral("일 자\n수 정"), handOut), 1, 1);
  // Spans columns 2 and 3, which hold the hidden flag caption and combo in the first row.
  h->addWidget(medBlood_EdtDate, 1, 2, 1, 2);
  meoBloodRemarks = formparts::memo(QStringLiteral("meoBloodRemarks"), 100, handOut);
  meoBloodRemarks->setFixedHeight(40);
  h->addWidget(meoBloodRemarks, 2, 0, 1, 4);
  l3->addWidget(handOut, 4, 0, 1, 3);
  for (QWidget* input : std::initializer_list<QWidget*>{medBlood_AcceptDate, medBlood_EdtDate, meoBloodRemarks})
    BindEdit(input);
}

// ---------------------------------------------------------------- creation, show, search

void TfrmKGI162::FormCreate() {
  TfrmZZI090::FormCreate();
  // Comes after the base form's creation step, so nothing done there can replace the locked code.
  RestoreHandOutCode();
  Label31->show();
  Label41->hide();
}

// Needed again after each reset, because ClearEntryFields empties both the code and its name.
// ApplyFieldStates compares the code with the same constant to choose the hand-out states.
void TfrmKGI162::RestoreHandOutCode() {
  edtSelect->setText(changecode::kHandOut);
  wlbSelectName->setText(kHandOutName);
  edtSelect->setEnabled(false);
  sbtSelectGubun->setEnabled(false);
}

void TfrmKGI162::FormShow() {
  TfrmZZI090::FormShow();
  medYear->setText(GetSeasonYear());
  // With the year locked, the search, the fee check, the date query and the save all work on the
  // same season.
  medYear->setEnabled(false);
  Checkedt_date->setChecked(false);
}

// The search keeps the photo, and starts a new registration only for short names.
void TfrmKGI162::bbtSearchClick() {
  if (!receptionsearch::ConditionsGiven(edtSelect, edt_AppName, lbl_AcceptName)) return;
  // Both names are copied and handed to the query before bbtNewRegClick can empty the search
  // fields.
  const QString name = edt_AppName->text();
  const QString acceptName = lbl_AcceptName->text();
  receptionsearch::Prepare(qryQuery, true, medYear->Text(), name, acceptName, edt_AcceptNo->text());
  // Lengths count CP949 bytes, where a Hangul syllable takes two. One syllable with no applicant
  // name gives 2 and 0, so a new registration starts; two syllables give 4, and the current row is
  // loaded instead. Both names must be short for the first branch.
  if (zelu::cp949::byteLength(name) < 3 && zelu::cp949::byteLength(acceptName) < 4)
    bbtNewRegClick();
  else
    rgrGridRowChange();
  {
    // The rollback resets the flag at the end of the block even if the search throws; otherwise
    // row changes would stay ignored from then on.
    const QScopedValueRollback filling(searching_, true);
    TfrmZZI090::bbtSearchClick();
  }
  // Loads the found row once, after the fill. With an empty result it returns at once and the
  // panel keeps what it shows.
  rgrGridRowChange();
}

// The rows go first, so that changes fired by the clearing already see an empty grid. The defaults
// come last, or the clearing would wipe them.
void TfrmKGI162::bbtNewRegClick() {
  rgrGrid->clearRows();
  ClearEntryFields();
  panEntry->NewRegistrationDefaults();
}

void TfrmKGI162::edt_AppNameKeyPress(QChar& key) {
  if (key != QLatin1Char('\r')) return;
  // Blanking the key consumes the Enter, so it does nothing further after the search has started.
  key = QChar();
  if (!edt_AppName->text().isEmpty()) bbtSearch->click();
}

void TfrmKGI162::edtKeyPress(QWidget* sender, QChar& key) {
  // Enter with a name searches; without one it moves on like any field's.
  if (sender == edt_AppName && !edt_AppName->text().isEmpty()) {
    // While the name field has text, its other keys take this path too: they pass unchanged and
    // skip the base form's handler.
    edt_AppNameKeyPress(key);
    return;
  }
  TfrmZZI090::edtKeyPress(sender, key);
}

void TfrmKGI162::sbtSelectGubunClick() { panEntry->PickCode(QStringLiteral("K0071"), edtSelect, wlbSelectName); }

void TfrmKGI162::bbtAcceptHelpClick() {
  receptionsearch::PickApplicant(edt_AcceptNo, lbl_AcceptName);
  // The focus moves to the search button whether or not an applicant was picked.
  bbtSearch->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- row load

void TfrmKGI162::rgrGridRowChange() {
  const int r = rgrGrid->currentRow();
  if (rgrGrid->rowCount() == 0 || r < 0) return;
  const RegistrationPanel::RowCells cells = RegistrationPanel::GridRow(rgrGrid, r);
  // Must precede ApplyFieldStates, which reads edtRateGubun to decide on the edtPrintGubun
  // controls.
  panEntry->LoadRow(cells, {.seasonYear = medYear->Text(), .handOut = true});
  ApplyFieldStates(edtSelect->text());
  // This memo belongs to the screen, not the panel, so it is filled here. A missing cell empties
  // it, so the remark of the previous row cannot stay behind.
  meoBloodRemarks->setPlainText(cells(QStringLiteral("BLOOD_REMARKS")).value_or(QString()));
  panEntry->RowShown(RegistrationPanel::GridStored(rgrGrid, r));
}

// Joins what the panel shows with the cells of the current grid row. SaveHandOut adds the remark
// and the corrected date, which the panel does not know.
changecode::ChangeInput TfrmKGI162::ReadChangeInput() const {
  return panEntry->ReadChangeInput(medYear->Text(), RegistrationPanel::GridRow(rgrGrid, rgrGrid->currentRow()),
                                   wlbSelectName->text());
}

// Works in two layers, and the later call wins. The first sets the states for every row; for the
// hand-out code the second disables again everything the first enabled. For example, edtMemberNo
// is switched on and then off. A control added to the first layer may therefore need an entry in
// the second.
void TfrmKGI162::ApplyFieldStates(const QString& code) {
  // Every row.
  SetEnabled({edtMemberNo, edtAcceptName, edtTelNo, edtEmail, medZipCode, sbtZipCode, edtAddress2}, true);
  SetEnabled({medAcceptDate, edt_AcceptNo, medIDNo, lblDaeSo, edt_sex, lblSex, edt_daeso}, false);
  SetEnabled({edtChasu, sbtSaleGubun, wlbSaleName, edtGuestGubun, sbtGuestGubun, wlbGuestName, edtApplyGubun,
              sbtApplyGubun, wlbApplyName, edtAcceptGubun, sbtAcceptGubun, wlbAcceptName},
             false);
  // Open only for "99"; under the hand-out code the list below closes these controls whatever the
  // value.
  SetEnabled({edtPrintGubun, sbtPrintGubun, wlbPrintName}, edtRateGubun->text() == QLatin1String("99"));
  if (code != changecode::kHandOut) return;
  CbxBlood_PrintYN->setCurrentText(QStringLiteral("Y"));
  SetEnabled({medAcceptDate, edtMemberNo, sbtMemberNo, wlbMemberName, edtAcceptName, medIDNo, edt_daeso, lblDaeSo,
              edtTelNo, edtEmail, medZipCode, sbtZipCode, edtAddress2, edtRateGubun, sbtRateGubun, wlbRateGubunName,
              edtPrintGubun, sbtPrintGubun, wlbPrintName, edtAcceptGubun, sbtAcceptGubun, wlbAcceptName,
              edtAcceptGubun1, sbtAcceptGubun1, wlbAcceptName1, edt_YearCnt1, edt_YearCnt10, edt_MjobDC1,
              wlbMenu_Code, bbtRate, bbtAccept, wlbInternet_YN, wlbInternet_Number, edt_OrgAcceptNo, edt_Print_YN,
              edtAreaGubun, sbrAreaGubun, wlbAreaName, edtSignGubun, sbrSignGubun, wlbSignName,
              medBlood_AcceptDate1, wlbBlood_Print_Yn, bbt_Photo_Reg},
             false);
  Label31->hide();
  Label41->hide();
  // The input left for a hand-out: remarks, edt_Season_No and the hand-out date fields.
  SetEnabled({meoRemarks, meoRemarks1, edt_Season_No, medBlood_AcceptDate, Checkedt_date, medBlood_EdtDate,
              meoBloodRemarks},
             true);
}

// ---------------------------------------------------------------- fields

void TfrmKGI162::FieldChanged(QWidget* field) {
  // Changes reach edtMemberNoChange through the panel's cascade, which is given both the handler
  // and the Handle wrapper to run it in.
  panEntry->Cascade().changed([this, field] { edtMemberNoChange(field); },
                              [this](const std::function<void()>& handler) { Handle(handler); });
}

void TfrmKGI162::edtExit(QWidget* sender) {
  TfrmZZI090::edtExit(sender);
  if (sender == medIDNo) panEntry->IdNumberLeft();
}

void TfrmKGI162::bbtRateClick() { panEntry->CheckFee(medYear->Text()); }

// F2: the reception check. It never falls back on the grid save of the base form.
void TfrmKGI162::bbtSaveClick() { panEntry->CheckReception(medYear->Text()); }

void TfrmKGI162::edtMemberNoChange(QWidget* sender) {
  panEntry->FieldChanged(sender, rgrGrid->rowCount() > 0);
  if (sender != medIDNo) return;
  const QString idNo = medIDNo->Text();
  // Runs on every change, so a number still being typed is skipped. Going from 7 to 13 characters,
  // the values worked out at 7 stay in place through 8 to 12.
  if (idNo.size() != 7 && idNo.size() != 13) return;
  // Age in the season: the season year minus the birth year.
  const int age = seasonticket::AgeInYear(idNo, GetSeasonYear().toInt());
  const seasonticket::CodeValue ageGroup = seasonticket::AgeGroupFor(age);
  SetText(edt_daeso, ageGroup.code);
  lblDaeSo->setText(ageGroup.name);
  wlbMenu_Item4->setText(ageGroup.name);
  lblAge->setText(QString::number(age));
}

void TfrmKGI162::sbtMemberNoClick() {
  MemberHelpRow member;
  if (!ShowMemberHelpFull(member)) {
    // A dismissed member help leaves the fields as they are.
    medIDNo->setFocus(Qt::OtherFocusReason);
    return;
  }
  SetText(edtMemberNo, member.memberNo);
  wlbMemberName->setText(member.memberName);
  SetText(edtGuestGubun, member.memCode);
}

void TfrmKGI162::bbt_Photo_RegClick() {
  formparts::PhotoFile photo;
  // Without an opened file the photo shown so far stays.
  if (formparts::OpenPhotoFile(this, dlgOpenPic, photo)) panEntry->ShowPhoto(photo.picture, photo.jpeg);
}

// ---------------------------------------------------------------- reset, reminders, save

void TfrmKGI162::ClearEntryFields() {
  // The change code is emptied as well, so a caller that returns to the search must call
  // RestoreHandOutCode afterwards.
  for (QWidget* field : std::initializer_list<QWidget*>{edtSelect, wlbSelectName, edt_AppName, lbl_AcceptName})
    SetText(field, QString());
  panEntry->ClearFields();
  SetText(medBlood_AcceptDate, QString());
  // Index -1 leaves the combo without a choice; 0 would select its first entry.
  CbxBlood_PrintYN->setCurrentIndex(-1);
  SetText(medBlood_EdtDate, QString());
  meoBloodRemarks->clear();
  // A tick left over from one reception would make the next save use the corrected date instead of
  // today.
  Checkedt_date->setChecked(false);
  edtSelect->setEnabled(false);
  sbtSelectGubun->setEnabled(false);
}

// Asks the database rather than the screen, because a date shown in the field may not have been
// saved. With no reception shown there is nothing to remind of.
bool TfrmKGI162::HandOutDateMissing() {
  if (edt_AcceptNo->text().isEmpty()) return false;
  qryRegCheck.run(QStringLiteral("SELECT BLOOD_ACCEPT_DATE FROM KG220MS WHERE SEASON_YEAR = :SEASON_YEAR "
                                 "AND ACCEPT_NO = :ACCEPT_NO"),
                  {{QStringLiteral("SEASON_YEAR"), medYear->Text()}, {QStringLiteral("ACCEPT_NO"), edt_AcceptNo->text()}});
  // A missing row and an empty column both end as an empty string. "20240115" has 8 characters and
  // counts as stored; an empty value has 0 and counts as missing.
  const QString stored = qryRegCheck.next() ? qryRegCheck.str(QStringLiteral("BLOOD_ACCEPT_DATE")) : QString();
  qryRegCheck.close();
  return stored.size() != 8;
}

// The conditions run in order: date missing, clerk agrees, save fails. Only all three together
// keep the screen; declining the question resets it without saving. After a successful save
// SaveFromReminder clicks cancel itself; that inner call finds the date stored, asks nothing and
// resets, and the outer call then resets once more.
void TfrmKGI162::bbtCancelClick() {
  if (HandOutDateMissing() &&
      ShowQuestionMessage(QStringLiteral("불출일자가 저장되지 않았습니다. 저장하시고 취소하시겠습니까?")) &&
      !SaveFromReminder())
    return;
  ResetToSearch();
}

// The code is restored after the clearing that empties it, and the year is locked last so that the
// base form's cancel cannot leave it open.
void TfrmKGI162::ResetToSearch() {
  TfrmZZI090::bbtCancelClick();
  ClearEntryFields();
  RestoreHandOutCode();
  medYear->setEnabled(false);
}

void TfrmKGI162::bbtCloseClick() {
  if (HandOutDateMissing() &&
      ShowQuestionMessage(QStringLiteral("불출일자가 저장되지 않았습니다. 저장하시고 종료하시겠습니까?")) &&
      !SaveFromReminder())
    return;
  // Reached after a successful reminder save too, when the screen has already gone back to the
  // search.
  TfrmZZI090::bbtCloseClick();
}

bool TfrmKGI162::SaveFromReminder() {
  // A save refused again stays on the screen with its message instead of asking once more.
  if (!SaveHandOut()) return false;
  bbtCancel->click();
  Timer1->start();
  return true;
}

bool TfrmKGI162::SaveHandOut() {
  // The panel shows the current row: one not read in clear would save its stored values.
  if (!PersonalReadInClear(*rgrGrid->dataset(), rgrGrid->currentRow())) return false;
  changecode::ChangeOutcome outcome;
  QString failure, early;
  bool failed = false;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out of the block, which closes before any message box
    // opens.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // Must come before ReadChangeInput, so that today's date is already in the field when the
    // panel is read.
    if (!Checkedt_date->isChecked()) SetText(medBlood_AcceptDate, GetTodayText());
    changecode::ChangeInput in = ReadChangeInput();
    in.handOutRemarks = meoBloodRemarks->toPlainText();
    in.useCorrectedHandOutDate = Checkedt_date->isChecked();
    in.correctedHandOutDate = medBlood_EdtDate->Text();
    if (!ConnectDB(&failure)) {
      failed = true;
    } else {
      try {
        // The save's own check of the date, said before the save with the focus on the date.
        early = changecode::HandOutDateRefusal(FormConnection(), in);
        if (early.isEmpty()) {
          zelu::db::DbTransaction tx(FormConnection());
          outcome = changecode::RecordHandOut(FormConnection(), in);
          // An outcome that is not done leaves the block without a commit.
          if (outcome.done()) tx.commit();
        }
      } catch (const zelu::db::DbError& e) {
        failed = true;
        failure = e.message();
      }
    }
  }
  // Shown once the transaction has ended.
  if (!early.isEmpty()) {
    ShowInfoMessage(early);
    medBlood_EdtDate->setFocus(Qt::OtherFocusReason);
    return false;
  }
  if (failed) {
    // A failure without text shows no box but still counts as not stored.
    if (!failure.isEmpty()) ShowErrorMessage(failure);
    return false;
  }
  ReportChangeOutcome(outcome);
  // The reminders rely on this result to decide whether the screen may be left.
  return outcome.done();
}

void TfrmKGI162::bbtipgumClick() {
  // Back to the search, also after an error; the cancel's reminder then offers the save once
  // more, and a save refused again stays on the screen.
  SaveHandOut();
  bbtCancel->click();
  // Started even when the reminder kept the screen open; the timer then waits until the name field
  // is enabled.
  Timer1->start();
}

void TfrmKGI162::Timer1Timer() {
  if (!edt_AppName->isEnabled()) return;  // not back in search mode yet
  // Stopped before the focus moves, so one start gives one focus change and later typing is not
  // interrupted.
  Timer1->stop();
  edt_AppName->setFocus(Qt::OtherFocusReason);
}
