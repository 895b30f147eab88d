// The entry panel of the earlier registration screens: its adjustment to the variant, the
// display of the grid's current row with the locks of the change code, the lookups and the
// photo.
#include <QGridLayout>
#include <QHBoxLayout>

#include "platform/core/cp949.h"
#include "seasonticket/earlier/registrationfamily.h"
#include "seasonticket/entrypanel/formparts.h"
#include "seasonticket/lookups/seasonlookups.h"
#include "shell/services.h"

namespace {
using Controls = QList<QWidget*>;
// Puts one enabled state on the controls of several groups. A control keeps the state of the last
// call that named it, so in ApplyLocks the order of the calls decides the result.
void enableGroups(std::initializer_list<Controls> groups, bool enabled) {
  for (const Controls& g : groups) RegistrationPanel::SetEnabled(g, enabled);
}
}  // namespace

// ---------------------------------------------------------------- the panel for the variant

void RegistrationFamilyForm::AdaptEntryPanel() {
  // Call this once per form: it creates new buttons and adds them to the panel's layouts, so a
  // second call would add a second set. Lines the variant lacks are hidden and not deleted,
  // because later steps still use their widgets, such as meoRemarks3 for placing the button row.
  RegistrationPanel* p = panEntry;
  // Lines of the current registration screens that these screens do not have.
  for (QWidget* line : std::initializer_list<QWidget*>{
           p->edt_CompanyName, p->edt_CompanyNo, p->edt_CompanyPerson1, p->edt_FAMILY_NAME, p->edtGuestGubun11,
           p->edtAreaGubun, p->medBlood_AcceptDate1, p->wlbBlood_Print_Yn, p->lb_Main_SeasonTicketNo,
           p->wlbOrgSeasonTicket_no, p->meoRemarks3, p->RadioButton1})
    p->HideLine(line);
  if (!variant_.equipment) p->HideLine(p->rb_ski);
  if (variant_.cashReceipt) {
    // Shown only: nothing writes the cash receipt of a line here.
    p->CaptionOf(p->edtTaxPrintYN)->setText(QStringLiteral("출력 여부"));
  } else {
    p->GroupBox4->hide();
  }
  p->bbt_Photo_Del->hide();
  p->lblAge->hide();
  // The caption has no member of its own, so it is found by its text among the direct children of
  // the same parent. If the panel's caption text changes, this comparison must change with it.
  for (QLabel* l : p->lblAge->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (l->text() == QLatin1String("AGE")) l->hide();

  p->edtAcceptName->setMaxLength(variant_.applicantNameBytes);
  p->medIDNo->setEditMask(variant_.idNoMask);
  p->medZipCode->setEditMask(variant_.zipCodeMask);
  p->CaptionOf(p->edt_YearCnt1)->setText(variant_.yearCountCaption);
  // KGI180 and KGI360 keep the second count and the use flag. The other screens hide both, and
  // with them the separator label, which is matched by its exact text including the leading space.
  if (!variant_.yearCountEditable) {
    p->edt_YearCnt10->hide();
    p->edt_Use_YN->hide();
    for (QLabel* l : p->edt_YearCnt1->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
      if (l->text() == QLatin1String(" /")) l->hide();
  }
  p->CaptionOf(p->wlbInternet_Number)->setText(variant_.internetCaption);
  p->CaptionOf(p->edt_OrgAcceptNo)->setText(variant_.orgAcceptCaption);

  // The check buttons and "시즌권취소" under the notes.
  bbtipgum1 = new QPushButton(QStringLiteral("시즌권취소"), p->GroupBox1);
  bbtipgum1->setObjectName(QStringLiteral("bbtipgum1"));
  QWidget* notes = p->meoRemarks3->parentWidget();
  auto* grid = static_cast<QGridLayout*>(notes->layout());
  int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
  // The buttons go into the first row below the notes: if meoRemarks3 starts at row 5 and spans 2
  // rows, they land in row 7. The hidden notes field must still be an item of this grid, otherwise
  // the four numbers stay 0 and the buttons are placed at row 0.
  grid->getItemPosition(grid->indexOf(p->meoRemarks3), &row, &column, &rowSpan, &columnSpan);
  grid->addWidget(formparts::row({p->bbtRate, p->bbtAccept, bbtipgum1}, notes), row + rowSpan, column);
  p->bbtRate->setVisible(variant_.rateButtonShown);
  p->bbtAccept->hide();
  // Starts hidden. ApplyLocks shows it for change code 70, and only where the variant has
  // ticketCancellation.
  bbtipgum1->hide();

  // The photo and ticket panel: the hidden group controls, and KGI200's ticket number.
  auto* photoGrid = static_cast<QGridLayout*>(p->Panel3->layout());
  // Both group buttons get Panel3 as parent, which owns and deletes them, but they are put in no
  // layout and stay hidden.
  bbt_GroupSearch = new QPushButton(QStringLiteral("..."), p->Panel3);
  bbt_GroupSearch->setObjectName(QStringLiteral("bbt_GroupSearch"));
  bbtGroup = new QPushButton(QStringLiteral("Group 조회"), p->Panel3);
  bbtGroup->setObjectName(QStringLiteral("bbtGroup"));
  bbt_GroupSearch->hide();
  bbtGroup->hide();
  // The field is created only for a variant with ticketNoField, so code that uses edtSeason_no
  // must test the pointer first, as rgrGridRowChange does.
  if (variant_.ticketNoField) {
    edtSeason_no = new QLineEdit(p->Panel3);
    edtSeason_no->setObjectName(QStringLiteral("edtSeason_no"));
    edtSeason_no->setReadOnly(true);
    edtSeason_no->setFixedWidth(100);
    photoGrid->addWidget(edtSeason_no, 4, 1);
  }
  p->edtRF_Number->setReadOnly(variant_.rfNumberReadOnly);
  p->SetPhotoBox(variant_.photoBox);
}

// The applicant entry: the seven-digit screen derives from the birth date and sex digit and
// counts the consecutive purchases in the receptions of the season it shows; the others need
// the whole number and read the purchase view.
void RegistrationFamilyForm::SetApplicantRules() {
  using earlier::ConsecutiveSource;
  RegistrationPanel::ApplicantRules rules;
  // An explicit list wins. Without one, a single length follows from idNoFirstSeven: KGI180 gets
  // 7, while KGI170, KGI190 and KGI200 get 13. KGI360 brings its own list of 7 and 13.
  rules.deriveLengths = variant_.deriveLengths.isEmpty() ? QList<int>{variant_.idNoFirstSeven ? 7 : 13}
                                                          : variant_.deriveLengths;
  rules.memberIdFirstSeven = variant_.memberIdFirstSeven;
  rules.sevenDigitId = variant_.idNoFirstSeven;
  // True for KGI180 and KGI360, the two screens that count purchases in a master table and not in
  // the purchase view.
  rules.seasonReceptionShown = variant_.consecutive != ConsecutiveSource::PurchaseView;
  if (variant_.tables == earlier::TablePair::StaffTickets) rules.masterTable = reception::MasterTable::StaffTickets;
  // The functions stored here run later, when the panel asks for a count. This one captures the
  // form and reads medYear at that moment, so a season year stepped after the setup is the one
  // counted. The form must therefore outlive the panel's use of the rule.
  if (variant_.consecutive == ConsecutiveSource::ReceptionMaster)
    rules.purchase = [this](const QString& idNo) {
      return reception::ConsecutivePurchase(FormConnection(), reception::MasterTable::Receptions, idNo,
                                            medYear->Text());
    };
  else if (variant_.consecutive == ConsecutiveSource::StaffTicketsPrevious)
    // The staff tickets of the season before the current one, whatever year the screen shows.
    rules.purchase = [](const QString& idNo) {
      // The previous season is also worked out at the time of the call, not when the rules are
      // set.
      return reception::ConsecutivePurchase(FormConnection(), reception::MasterTable::StaffTickets, idNo,
                                            GetPrevSeasonYear());
    };
  else
    rules.purchase = [](const QString& idNo) { return reception::ViewedPurchase(FormConnection(), idNo); };
  panEntry->SetApplicantRules(std::move(rules));
}

// ---------------------------------------------------------------- record display

void RegistrationFamilyForm::rgrGridRowChange() {
  // With an empty grid or no current row the panel keeps what it showed, and its locks stay as
  // they were.
  const int r = rgrGrid->currentRow();
  if (rgrGrid->rowCount() == 0 || r < 0) return;
  // Every value comes whole from the grid's row by field name; the equipment is shown below,
  // where only a known code changes the buttons.
  const RegistrationPanel::RowCells cells =
      RegistrationPanel::GridRow(rgrGrid, r, {{QStringLiteral("EQUIPMENT"), QString()}});
  panEntry->LoadRow(cells, {.seasonYear = medYear->Text(),
                            .laterKindsFromK0051 = true,
                            .photoMustBeJpeg = true,
                            .handOut = false,
                            .photoState = rgrGrid->cell(r, colUseYn),
                            .photoTable = variant_.tables == earlier::TablePair::StaffTickets
                                              ? reception::MasterTable::StaffTickets
                                              : reception::MasterTable::Receptions});
  if (edtSeason_no) edtSeason_no->setText(rgrGrid->cell(r, colTicketNo));
  if (variant_.equipment) {
    const QString equipment = rgrGrid->cell(r, colEquipment);
    if (equipment == QLatin1String("1") || equipment == QLatin1String("2"))
      formparts::selectEquipment(panEntry->rb_ski, panEntry->rb_board, equipment);
  }
  // Runs after LoadRow because the locks depend on the ticket kind in the panel's edtRateGubun.
  // The code comes from the change code field, not from the row, so the same row can be locked
  // differently under another code.
  ApplyLocks(edtSelect->text());
  panEntry->RowShown(RegistrationPanel::GridStored(rgrGrid, r));
}

// Works in layers, each overriding the one before: first the state common to every row, then the
// identification and print kind rules, then the branch of the change code. A branch therefore
// names only what it changes or repeats. Code 85 has no branch and keeps the common state. Moving
// the common part below the branches would undo them.
void RegistrationFamilyForm::ApplyLocks(const QString& code) {
  RegistrationPanel* p = panEntry;
  const Controls printKind = {p->edtPrintGubun, p->sbtPrintGubun, p->wlbPrintName};
  const Controls method = {p->edtAcceptGubun, p->sbtAcceptGubun, p->wlbAcceptName};
  const Controls salesMethod = {p->edtAcceptGubun1, p->sbtAcceptGubun1, p->wlbAcceptName1};
  const Controls changeKind = {p->edtApplyGubun, p->sbtApplyGubun, p->wlbApplyName};
  const Controls ticketKind = {p->edtRateGubun, p->sbtRateGubun, p->wlbRateGubunName};

  // Every row.
  enableGroups({{p->medAcceptDate, p->edt_AcceptNo, p->edt_daeso, p->lblDaeSo, p->edt_sex, p->lblSex, p->edtChasu,
               p->sbtSaleGubun, p->wlbSaleName, p->edtGuestGubun, p->sbtGuestGubun, p->wlbGuestName},
              changeKind},
             false);
  enableGroups({{p->edtMemberNo, p->edtAcceptName, p->medIDNo, p->edtTelNo, p->edtEmail, p->medZipCode, p->sbtZipCode,
               p->edtAddress2}},
             true);
  // Must follow the call above, which has just opened medIDNo. Of the variants, KGI360 sets this.
  if (variant_.idNoLockedOnShown) p->medIDNo->setEnabled(false);
  // The print kind is open by default only for ticket kind 99. Codes 10 and 50 open it for any
  // ticket kind, and codes 15, 70, 75, 80 and 90 close it even for 99.
  enableGroups({printKind}, p->edtRateGubun->text() == QLatin1String("99"));

  // Then the change code; any other code adds nothing.
  if (code == QLatin1String("10")) {
    // The ticket kind and sales method are closed, while the holder fields opened for every row
    // stay open.
    enableGroups({ticketKind, salesMethod}, false);
    enableGroups({printKind}, true);
    p->Label31->show();
  } else if (code == QLatin1String("15") && variant_.changeRules &&
             variant_.changeRules->codes.contains(changecode::kReceptionDate)) {
    // Only the reception date and the two notes stay open.
    enableGroups({{p->edtMemberNo, p->sbtMemberNo, p->wlbMemberName, p->edtAcceptName, p->medIDNo, p->edt_daeso,
                 p->lblDaeSo, p->edtTelNo, p->edtEmail, p->medZipCode, p->sbtZipCode, p->edtAddress2},
                ticketKind, printKind, method, salesMethod,
                {p->edt_YearCnt1, p->edt_YearCnt10, p->edt_MjobDC1, p->edt_Season_No, p->wlbMenu_Code, p->bbtRate,
                 p->bbtAccept, p->wlbInternet_YN, p->wlbInternet_Number, p->edt_OrgAcceptNo, p->edt_Print_YN}},
               false);
    // The common part closed the reception date, so it has to be opened again here. KGI180's rules
    // do not contain this code, so there a 15 would fall through to the common state.
    enableGroups({{p->medAcceptDate, p->meoRemarks, p->meoRemarks1}}, true);
    for (QWidget* w : std::initializer_list<QWidget*>{bbtipgum1, p->Label31, p->Label41}) w->hide();
  } else if (code == QLatin1String("75") && variant_.changeRules &&
             variant_.changeRules->codes.contains(changecode::kCardInvalidated)) {
    // Unlike code 15, this branch leaves the two notes alone and keeps the reception date closed.
    enableGroups({{p->edtMemberNo, p->sbtMemberNo, p->wlbMemberName, p->edtAcceptName, p->medIDNo, p->edt_daeso,
                 p->lblDaeSo, p->edtTelNo, p->edtEmail, p->medZipCode, p->sbtZipCode, p->edtAddress2},
                ticketKind, printKind, method, salesMethod, {p->medAcceptDate, p->bbtRate}},
               false);
    for (QWidget* w : std::initializer_list<QWidget*>{bbtipgum1, p->Label31, p->Label41}) w->hide();
  } else if (code == QLatin1String("30")) {
    enableGroups({salesMethod}, false);
    p->Label31->show();
  } else if (code == QLatin1String("50")) {
    // The print kind opens whatever the ticket kind: with kind 10 the common part has closed it,
    // and this call reverses that. The change kind is already closed by the common part.
    enableGroups({printKind, method}, true);
    enableGroups({salesMethod, changeKind}, false);
    p->Label31->show();
  } else if (code == QLatin1String("70")) {
    enableGroups({{p->edtMemberNo, p->sbtMemberNo, p->wlbMemberName, p->edtAcceptName, p->medIDNo, p->edt_daeso,
                 p->lblDaeSo, p->edtTelNo, p->edtEmail, p->medZipCode, p->sbtZipCode, p->edtAddress2},
                ticketKind, printKind, method},
               false);
    // Visible on KGI180 and hidden on KGI360, which sets ticketCancellation to false.
    bbtipgum1->setVisible(variant_.ticketCancellation);
    // The sales method must be open here because CancelSeasonTicket refuses to start while
    // edtAcceptGubun1 is empty. The open reception date does not move the fee, which is booked on
    // the current business date.
    enableGroups({salesMethod, {p->medAcceptDate}}, true);
    p->Label31->show();
    p->Label41->hide();
  } else if (code == QLatin1String("80") || code == QLatin1String("90")) {
    enableGroups({{p->medAcceptDate, p->edt_AcceptNo, p->edtMemberNo, p->edtAcceptName, p->medIDNo, p->edt_daeso,
                 p->lblDaeSo, p->edtTelNo, p->edtEmail, p->medZipCode, p->edtAddress2, p->edtChasu, p->wlbSaleName,
                 p->edtGuestGubun, p->wlbGuestName, p->edtRateGubun, p->wlbRateGubunName},
                printKind,
                {p->edtApplyGubun, p->wlbApplyName},
                method,
                {p->edt_YearCnt1, p->edt_MjobDC1, p->edt_Season_No, p->wlbMenu_Code, p->bbtRate, p->bbtAccept,
                 p->wlbInternet_YN, p->wlbInternet_Number, p->edt_OrgAcceptNo}},
               false);
    bbtipgum1->hide();
    p->Label31->show();
    // The two notes are the only fields this branch opens.
    enableGroups({{p->meoRemarks, p->meoRemarks1}}, true);
  }
}

// ---------------------------------------------------------------- change and key handlers

void RegistrationFamilyForm::FieldChanged(QWidget* field) {
  // The change is not handled directly. The panel's cascade receives the handler together with
  // Handle as the means of running it, so new reactions to a field belong in edtMemberNoChange and
  // not here.
  panEntry->Cascade().changed([this, field] { edtMemberNoChange(field); },
                              [this](const std::function<void()>& handler) { Handle(handler); });
}

void RegistrationFamilyForm::edtMemberNoChange(QWidget* sender) {
  // The flag tells the panel whether the grid holds any rows, not whether one of them is selected.
  panEntry->FieldChanged(sender, rgrGrid->rowCount() > 0);
}

void RegistrationFamilyForm::edtExit(QWidget* sender) {
  // The common exit handling comes first, so the panel reacts to the identification number only
  // after it.
  TfrmZZI090::edtExit(sender);
  if (sender == panEntry->medIDNo) panEntry->IdNumberLeft();
}

void RegistrationFamilyForm::edtKeyPress(QWidget* sender, QChar& key) {
  // The search field has its own key handling, which replaces the base handling entirely.
  if (sender == edt_AppName) return edt_AppNameKeyPress(key);
  TfrmZZI090::edtKeyPress(sender, key);
}

void RegistrationFamilyForm::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  // Here the base handler runs first and takes the key by reference, so the search field's handler
  // sees any change made to it.
  TfrmZZI090::edtKeyDown(sender, key, shift);
  if (sender == edt_AppName) edt_AppNameKeyDown(key);
}

// ---------------------------------------------------------------- lookups and photo

void RegistrationFamilyForm::sbtSelectGubunClick() {
  panEntry->PickCode(QStringLiteral("K0071"), edtSelect, wlbSelectName);
}

void RegistrationFamilyForm::sbtMemberNoClick() {
  RegistrationPanel* p = panEntry;
  // KGI200 and KGI360 leave the whole lookup to the panel. The other screens continue below and
  // fill in only a few fields.
  if (variant_.memberFill == earlier::MemberFill::Everything) return p->PickMember();
  MemberHelpRow member;
  if (!ShowMemberHelpFull(member)) {
    // Leaving the lookup without a member changes no field and moves the focus to the
    // identification number.
    p->medIDNo->setFocus(Qt::OtherFocusReason);
    return;
  }
  p->SetText(p->edtMemberNo, member.memberNo);
  p->wlbMemberName->setText(member.memberName);
  p->SetText(p->edtGuestGubun, member.memCode);
  // KGI170 and KGI190 also take the name of the guest kind from the member. On KGI180 this handler
  // writes the kind's code only.
  if (variant_.memberFill == earlier::MemberFill::NumberNameKindAndName) p->wlbGuestName->setText(member.memGubun);
}

void RegistrationFamilyForm::bbt_Photo_RegClick() {
  formparts::PhotoFile photo;
  // The picture is only shown in the panel and nothing is stored here. If no photo is opened, the
  // present one stays.
  if (formparts::OpenPhotoFile(this, dlgOpenPic, photo)) panEntry->ShowPhoto(photo.picture, photo.jpeg);
}
