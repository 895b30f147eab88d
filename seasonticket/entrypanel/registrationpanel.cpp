// What the registration entry panel does: pickers, the load of a found reception by field
// name, the reset, the photo and the cash receipt (the applicant entry and the checks are in
// registrationpanel_entry.cpp).
#include "seasonticket/entrypanel/registrationpanel.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "platform/core/cp949.h"
#include "platform/db/sqlquery.h"
#include "platform/grid/grid.h"
#include "seasonticket/entrypanel/formparts.h"
#include "seasonticket/lookups/seasonlookups.h"
#include "seasonticket/reception/applicant.h"
#include "seasonticket/reception/changecode.h"
#include "seasonticket/reception/numbering.h"
#include "seasonticket/reception/receptionderive.h"
#include "shell/photo.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzi000.h"

using zelu::db::SqlQuery;

namespace {
// The panel keeps no connection of its own; the queries here ask the form for it each time they
// run.
zelu::db::DbConnection& db() { return TfrmZZI000::FormConnection(); }
}  // namespace

// Takes the first matching row. An unknown code and a code stored without a name both come back as
// an empty string, so a caller cannot tell the two apart.
QString RegistrationPanel::CodeName(const QString& head, const QString& detail) const {
  SqlQuery q(db());
  q.run(QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = :HEAD AND DETAIL = :DETAIL"),
        {{QStringLiteral("HEAD"), head}, {QStringLiteral("DETAIL"), detail}});
  return q.next() ? q.str(QStringLiteral("DETAIL_NAME")) : QString();
}

void RegistrationPanel::SetEnabled(const QList<QWidget*>& controls, bool enabled) {
  for (QWidget* w : controls)
    if (w) w->setEnabled(enabled);
}

// The edits are found with findChildren at the moment of the call, so Build has to run first; a
// field created later would not be connected. A second call would connect each field twice.
void RegistrationPanel::ConnectChanges(const std::function<void(QWidget*)>& changed) {
  // The handler goes first because it may derive further codes from the field, such as adult or
  // child from the identification. Comparing before it ran would test the fee against codes about
  // to change.
  const auto run = [this, changed](QWidget* field) {
    changed(field);
    ClearFeeOfOtherCodes();
  };
  for (TwEdit* e : findChildren<TwEdit*>()) connect(e, &TwEdit::Change, this, [run, e] { run(e); });
  for (TwMaskEdit* e : findChildren<TwMaskEdit*>()) connect(e, &TwMaskEdit::Change, this, [run, e] { run(e); });
  // None of these four texts is among the codes a fee is looked up for, so they skip the fee
  // comparison. Those the layout does not have are null.
  for (QPlainTextEdit* m : {meoRemarks, meoRemarks1, meoRemarks3, edtTaxPhone})
    if (m) connect(m, &QPlainTextEdit::textChanged, this, [changed, m] { changed(m); });
}

// ---------------------------------------------------------------- the fee and its codes

RegistrationPanel::PricedCodes RegistrationPanel::CodesOnScreen() const {
  // The values fill PricedCodes in the order of its members. All seven are strings, so a swapped
  // pair would still compile and only show up as a wrong comparison.
  return {edtGuestGubun->text(), edtRateGubun->text(), edtChasu->text(),   edt_daeso->text(),
          edt_YearCnt1->text(),  edt_MjobDC1->text(),  medIDNo->Text()};
}

// The discount is derived, not passed in: a unit price of 500000 sold at 400000 shows 100000. The
// codes are recorded last, as they stand on screen, and FeeBelongsToCodes and ClearFeeOfOtherCodes
// compare with that record.
void RegistrationPanel::ShowFee(const QString& menuCode, qint64 unitAmt, qint64 saleAmt) {
  wlbMenu_Code->setText(menuCode);
  edt_UnitAmt->setValue(unitAmt);
  edt_DCAmt->setValue(unitAmt - saleAmt);
  edt_SaleAmt->setValue(saleAmt);
  wneSeasonTicketAmt->setValue(saleAmt);
  pricedFor_.set(CodesOnScreen());
}

// Runs after each change of an edit or mask edit, so the usual case is the early return. The
// signal goes out last, when the menu code and the amounts are already emptied, so a receiver
// reads the cleared state.
void RegistrationPanel::ClearFeeOfOtherCodes() {
  if (!pricedFor_.lost(CodesOnScreen())) return;
  wlbMenu_Code->clear();
  for (TwNumLabel* amount : {edt_UnitAmt, edt_DCAmt, edt_SaleAmt}) amount->setValue(0);
  wneSeasonTicketAmt->setValue(0);
  emit FeeCleared();
}

QList<QWidget*> RegistrationPanel::ModificationInputs() const {
  return {medAcceptDate,    edtMemberNo,     edtAcceptName,   medIDNo,           edt_daeso,         edt_sex,
          edtTelNo,         edtEmail,        medZipCode,      edtAddress2,       edtChasu,          edtGuestGubun,
          edtRateGubun,     edtPrintGubun,   edtApplyGubun,   edtAcceptGubun,    edtAcceptGubun1,   edtGuestGubun11,
          edtAreaGubun,     edtSignGubun,    medBlood_AcceptDate1, edt_CompanyName, edt_CompanyNo, edt_CompanyPerson1,
          edt_CompanyPerson2, edt_FAMILY_NAME, meoRemarks,    meoRemarks1,       meoRemarks3,       edtTaxGubun,
          edtTaxComGubun,   edtTaxPhone,     edtTaxPrintYN,   edtRF_Number,      wneSeasonTicketAmt};
}

// ---------------------------------------------------------------- pickers

bool RegistrationPanel::PickCode(const QString& head, TwEdit* field, QLabel* label) {
  QString code, name;
  if (!ShowCommonCodeHelp(head, code, name)) return false;
  label->setText(name);
  SetText(field, code);
  return true;
}

void RegistrationPanel::PickAddress() {
  QString zipCode, address;
  if (!ShowAddressHelp(QString(), zipCode, address)) {
    medZipCode->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The address label is written after the zip code because SetText runs the field's change
  // handler first; whatever that does to the label, the address picked here stands. The detail
  // address in edtAddress2 is left as typed.
  SetText(medZipCode, zipCode);
  wlbAddress1->setText(address);
}

void RegistrationPanel::BindPickers(const std::function<void(const std::function<void()>&)>& guard) {
  // The connection holds its own copies of guard and pick, so they outlive this call and the
  // caller's function object. Binding twice would open a picker twice for one click.
  const auto bind = [&](QAbstractButton* button, std::function<void()> pick) {
    connect(button, &QAbstractButton::clicked, this, [guard, pick] { guard(pick); });
  };
  const auto code = [&](QAbstractButton* button, const char* head, TwEdit* field, QLabel* label) {
    // The head is kept as a plain pointer until the click, which works because the callers below
    // pass string literals. A pointer into a temporary string would be dangling by then.
    bind(button, [this, head, field, label] { PickCode(QString::fromLatin1(head), field, label); });
  };
  code(sbtSaleGubun, "K0042", edtChasu, wlbSaleName);
  code(sbtApplyGubun, "K0041", edtApplyGubun, wlbApplyName);
  code(sbtGuestGubun, "K0043", edtGuestGubun, wlbGuestName);
  code(sbtAcceptGubun, "K0009", edtAcceptGubun, wlbAcceptName);
  code(sbtAcceptGubun1, "K0081", edtAcceptGubun1, wlbAcceptName1);
  code(sbtGuestGubun11, "K0035", edtGuestGubun11, wlbGuestName11);
  code(sbrAreaGubun, "K0053", edtAreaGubun, wlbAreaName);
  code(sbrSignGubun, "K0054", edtSignGubun, wlbSignName);
  code(sbtTaxGubun2, "K0073", edtTaxComGubun, wlbTaxComGubunName);
  bind(sbtRateGubun, [this] { PickRateGubun(); });
  bind(sbtPrintGubun, [this] { PickPrintGubun(); });
  bind(sbtTaxGubun1, [this] { PickTaxGubun(); });
  bind(sbtZipCode, [this] { PickAddress(); });
}

void RegistrationPanel::PickRateGubun() {
  // Closed with Esc, the lookup decides nothing: the issue kind stays as it was.
  if (!PickCode(QStringLiteral("K0031"), edtRateGubun, wlbRateGubunName)) return;
  // The issue kind follows the ticket kind picked.
  const QString kind = edtRateGubun->text();
  // For these three kinds the issue kind has the same code, provided K0032 has it: ticket kind 20
  // sets issue kind 20, or empties the field when K0032 has no 20. Kind 50 has no fixed partner
  // and asks the clerk; any other kind leaves the issue kind alone.
  if (kind == QLatin1String("10") || kind == QLatin1String("20") || kind == QLatin1String("30")) {
    SqlQuery q(db());
    q.run(QStringLiteral("SELECT DETAIL FROM ZX010MS WHERE HEAD = 'K0032' AND DETAIL = :DETAIL"),
          {{QStringLiteral("DETAIL"), kind}});
    const QString issue = q.next() ? q.str(QStringLiteral("DETAIL")) : QString();
    // Closed before SetText, so this query is finished when the field's change handler runs and
    // possibly queries the same connection.
    q.close();
    SetText(edtPrintGubun, issue);
  } else if (kind == QLatin1String("50")) {
    PickPrintGubun();
  }
}

// The result of the lookup is not tested, so the comparison also runs after a cancelled lookup,
// with the issue kind still in the field. A difference is only reported; both codes stay as they
// are.
void RegistrationPanel::PickPrintGubun() {
  PickCode(QStringLiteral("K0032"), edtPrintGubun, wlbPrintName);
  if (seasonticket::TicketAndIssueDiffer(edtRateGubun->text(), edtPrintGubun->text()))
    ShowInfoMessage(QStringLiteral("권종과 발권이 다릅니다."));
}

void RegistrationPanel::PickTaxGubun() {
  if (!PickCode(QStringLiteral("K0072"), edtTaxGubun, wlbTaxGubunName)) return;
  // Kind "3" is issued to the tax office's own number for a private person.
  if (edtTaxGubun->text() != QLatin1String("3")) return;
  SetText(edtTaxPhone, QStringLiteral("010-000-1234"));
  SetText(edtTaxComGubun, QStringLiteral("1"));
  // Written after the code, so this name stands whatever the field's change handler put into the
  // label.
  wlbTaxComGubunName->setText(QStringLiteral("개인"));
}

// The lookup's identification is cut to seven characters: left(6) takes the birth date and mid(7,
// 1) the digit after the hyphen at index 6. Cancelling changes no field.
void RegistrationPanel::PickMember() {
  MemberHelpRow member;
  if (!ShowMemberHelpFull(member)) {
    medIDNo->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The member number has to come first: its change handler fills the contact fields, and the
  // values of the picked row then overwrite them. Set last, it could replace what the lookup
  // returned.
  SetText(edtMemberNo, member.memberNo);
  wlbMemberName->setText(member.memberName);
  SetText(edtGuestGubun, member.memCode);
  wlbGuestName->setText(member.memGubun);
  // The lookup shows "YYMMDD-N******": the birth date and the sex digit.
  SetText(medIDNo, member.idNo.left(6) + member.idNo.mid(7, 1));
  SetText(edtEmail, member.email);
  SetText(edtTelNo, member.mobileTel);
  SetText(medZipCode, member.homePost);
  wlbAddress1->setText(member.address1);
  SetText(edtAddress2, member.address2);
  // The length is counted in CP949 bytes, where a Hangul syllable takes two. An empty name, a
  // single syllable (2 bytes) or up to three Latin letters is replaced by the member's name; a
  // name of two syllables (4 bytes) is kept.
  if (zelu::cp949::byteLength(edtAcceptName->text()) < 4) SetText(edtAcceptName, member.memberName);
}

// ---------------------------------------------------------------- row load

RegistrationPanel::RowCells RegistrationPanel::GridRow(const zelu::grid::Grid* grid, int row,
                                                       const QHash<QString, QString>& aliases) {
  // The returned function holds the grid pointer and the row number, not the cells, so the grid
  // must outlive it and the row must not move meanwhile. An absent column or row gives nullopt,
  // which differs from an empty cell: LoadRow leaves a control alone for the first and empties it
  // for the second.
  return [grid, row, aliases](const QString& field) -> std::optional<QString> {
    const int c = grid->columnIndex(aliases.value(field, field));
    if (c < 0 || row < 0 || row >= grid->rowCount()) return std::nullopt;
    return grid->cell(row, c);
  };
}

changecode::StoredCells RegistrationPanel::GridStored(const zelu::grid::Grid* grid, int row) {
  // Unlike GridRow this knows no aliases: names are those of the dataset. The same row number is
  // used for the grid's row count and the dataset's value, so both must have the same row order.
  return [grid, row](const QString& field) -> std::optional<QVariant> {
    const int f = grid->dataset()->fieldIndex(field);
    if (f < 0 || row < 0 || row >= grid->rowCount()) return std::nullopt;
    return grid->dataset()->storedValue(row, f);
  };
}

// Call it after LoadRow, which resets shownPhoto_ and then fills it from the stored photo. Until
// this runs, shown_ is empty and RowShownWhole answers false, also when a load was broken off by
// an error.
void RegistrationPanel::RowShown(const changecode::StoredCells& stored) {
  shown_ = changecode::ShownFrom(stored, shownPhoto_);
  // Read back from the controls and not from the row, because a mask may hold less than the stored
  // value. ReadChangeInput compares the same controls with these texts to see whether the clerk
  // touched them.
  shownIdNo_ = medIDNo->Text();
  shownZipCode_ = medZipCode->Text();
}

void RegistrationPanel::LoadRow(const RowCells& cells, const RowLoad& o) {
  shown_ = {};
  // A typed null: it stands for a row without a stored photo until ShowStoredPhoto reads some
  // bytes.
  shownPhoto_ = QVariant(QMetaType(QMetaType::QByteArray));
  // A stored reception shows the amounts it was sold at, not a fee of the fee check.
  pricedFor_.reset();
  // has tells a field the search did not select from one that is empty; cell turns both into an
  // empty string.
  const auto has = [&](const char* field) { return cells(QString::fromLatin1(field)).has_value(); };
  const auto cell = [&](const char* field) { return cells(QString::fromLatin1(field)).value_or(QString()); };
  // load goes through SetText and so sets off the change handlers, while show below writes the
  // label directly and sets off nothing. That is why the order of the load calls matters.
  const auto load = [&](QWidget* control, const char* field) {
    if (control && has(field)) SetText(control, cell(field));
  };
  const auto show = [&](QLabel* label, const char* field) {
    if (label && has(field)) label->setText(cell(field));
  };
  load(edt_AcceptNo, "ACCEPT_NO");
  load(edt_GroupNo, "GROUP_NO");
  load(medAcceptDate, "ACCEPT_DATE");
  load(edtAcceptName, "APPLICANT_NAME");
  // The member fills the contact fields; the row's own values overwrite them below.
  load(edtMemberNo, "MEMBER_NO");
  load(medIDNo, "ID_NO");
  // Follows ID_NO because a change of the identification derives adult or child, age and sex.
  // Loaded afterwards, the row's own values win; SEX and, outside the hand-out, AGE further down
  // rely on the same order.
  load(edt_daeso, "DAESO_GUBUN");
  load(edtTelNo, "TEL_NO");
  load(edtEmail, "EMAIL");
  load(medZipCode, "ZIP_CODE");
  load(wlbAddress1, "ADDRESS1");
  load(edtAddress2, "ADDRESS2");

  load(edtChasu, "CHASU");
  load(edtGuestGubun, "MEM_GUBUN");
  load(edtRateGubun, "RATE_GUBUN");
  load(edtPrintGubun, "ISSUE_GUBUN");
  load(edtApplyGubun, "APP_GUBUN");
  // A new registration's kind is named in K0041, every later kind in K0051.
  const bool firstKind = edtApplyGubun->text() == QLatin1String("10");
  // Comes after APP_GUBUN is loaded, since it reads the code from the field. With
  // laterKindsFromK0051 off, a kind other than 10 leaves the label as the field's change left it.
  if (firstKind || o.laterKindsFromK0051)
    wlbApplyName->setText(GetCommonCodeName(firstKind ? QStringLiteral("K0041") : QStringLiteral("K0051"),
                                            edtApplyGubun->text()));
  load(edtAcceptGubun, "ACCEPT_GUBUN");
  show(edt_Season_No, "SEASON_TICKET_NO");

  const qint64 unitAmt = reception::AmountOf(cell("SEASON_UNIT_AMT"));
  const qint64 saleAmt = reception::AmountOf(cell("SEASON_SALE_AMT"));
  // ShowFee is not used here because it would record the codes as priced, and FeeBelongsToCodes
  // would then take stored amounts for a checked fee. The amounts are set even when the row lacks
  // the fields, so those of an earlier reception do not linger.
  edt_UnitAmt->setValue(unitAmt);
  edt_DCAmt->setValue(unitAmt - saleAmt);
  edt_SaleAmt->setValue(saleAmt);
  wneSeasonTicketAmt->setValue(saleAmt);

  const QString years = cell("YEAR_CHASU");
  wlbMenu_Item6->setText(years + QStringLiteral("년"));
  edt_YearCnt1->setText(years);
  // A count that is no whole number leaves the previous count empty; the load goes on.
  bool whole = false;
  // A count of 3 shows 2 as the previous count. An empty or non-numeric cell fails the conversion
  // and would otherwise show -1.
  const int count = years.toInt(&whole);
  edt_YearCnt10->setText(whole ? QString::number(count - 1) : QString());

  show(wlbMenu_Item7, "D_NAME");
  load(meoRemarks, "REMARKS");
  load(meoRemarks3, "NOTICE3");
  load(meoRemarks1, "NOTICE2");
  show(edt_OrgAcceptNo, "ORG_ACCEPT_NO");
  show(wlbMemberName, "MEM_NAME");

  // The club flag is read from the label, so D_NAME must be shown before this line. The menu code
  // after it needs the flag and the five codes loaded above, and would be built from the previous
  // reception's values if moved up.
  edt_MjobDC1->setText(wlbMenu_Item7->text().isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
  wlbMenu_Code->setText(seasonticket::FeeMenuCode(edtGuestGubun->text(), edtRateGubun->text(), edtChasu->text(),
                                                  edt_daeso->text(), edt_YearCnt1->text(), edt_MjobDC1->text()));

  load(edt_sex, "SEX");
  if (has("INTERNET_YN")) {
    const QString internet = cell("INTERNET_YN");
    show(wlbInternet_YN, "INTERNET_YN");
    if (wlbInternet_YN1)
      wlbInternet_YN1->setText(internet == QLatin1String("Y") ? QStringLiteral("Internet") : QStringLiteral("현장"));
  }
  show(wlbInternet_Number, "AFRESERVENO");
  show(edt_Print_YN, "PRINT_YN");
  show(wlbRF_Number, "RF_NUMBER");
  load(edtRF_Number, "RF_NUMBER");

  load(edtTaxGubun, "TAX_GUBUN");
  load(edtTaxPhone, "TAX_PHONE");
  load(edtTaxComGubun, "TAX_COM_GUBUN");
  load(edtTaxPrintYN, "TAX_PRINT_YN");

  load(edtGuestGubun11, "FREE_GUBUN");
  load(edtAreaGubun, "AREA_CODE");
  show(wlbAreaName, "AREA_NAME");
  // The hand-out keeps the age derived from the identification and shows the row's own
  // ticket under 원시즌권번호.
  if (!o.handOut) show(lblAge, "AGE");
  show(wlbOrgSeasonTicket_no, o.handOut ? "SEASON_TICKET_NO" : "ORG_SEASON_TICKET_NO");

  if (has("SIGN_NOSIGN")) ShowSignGubun(cell("SIGN_NOSIGN"));

  // This field keeps the stored hand-out date, which ReadChangeInput passes on as
  // storedHandOutDate; the hand-out gets the same date in medBlood_AcceptDate as well.
  load(medBlood_AcceptDate1, "BLOOD_ACCEPT_DATE");
  if (o.handOut) load(medBlood_AcceptDate, "BLOOD_ACCEPT_DATE");
  show(wlbBlood_Print_Yn, "BLOOD_PRINT_YN");
  load(edt_CompanyName, "COMPANY_NAME");
  load(edt_CompanyNo, "COMPANY_NO");
  load(edt_CompanyPerson1, "COMPANY_PERSON1");
  load(edt_CompanyPerson2, "COMPANY_PERSON2");
  if (has("EQUIPMENT")) SelectEquipment(cell("EQUIPMENT"));
  load(edt_FAMILY_NAME, "FAMILY_NAME");

  // PICTURE is a flag here, not the image. ShowStoredPhoto finds the image by the number in
  // edt_AcceptNo, so ACCEPT_NO has to be loaded before this.
  if (has("PICTURE")) ShowStoredPhoto(cell("PICTURE"), o.seasonYear, o.photoMustBeJpeg, o.photoState, o.photoTable);
}

// ---------------------------------------------------------------- reset

void RegistrationPanel::ClearFields() {
  // Dropped before the fields are emptied, so that clearing the codes below is not taken for the
  // change of a priced code.
  pricedFor_.reset();
  const QList<QWidget*> emptied = {
      medAcceptDate,   edtAcceptName,    edtMemberNo,      medIDNo,           medIDNo1,          medIDNo2,
      edt_daeso,       lblDaeSo,         edt_sex,          lblSex,            edtTelNo,          edtEmail,
      medZipCode,      wlbAddress1,      edtAddress2,      edtChasu,          wlbGuestName1,     edtGuestGubun,
      edtRateGubun,    edtApplyGubun,    edtAcceptGubun,   edtAcceptGubun1,   wlbAcceptName1,    edtPrintGubun,
      wlbMenu_Item1,   wlbMenu_Item2,    wlbMenu_Item4,    wlbMenu_Item5,     wlbMenu_Item6,     wlbMenu_Item7,
      meoRemarks,      meoRemarks1,      meoRemarks3,      wlbMemberName,     edt_AcceptNo,      edt_GroupNo,
      wlbMenu_Code,    edt_Season_No,    edt_YearCnt1,     edt_YearCnt10,     edt_Use_YN,        edt_MjobDC1,
      edt_MjobGubun,   wlbInternet_YN,   wlbInternet_YN1,  wlbInternet_Number, edt_OrgAcceptNo,  edt_Print_YN,
      wlbRF_Number,    edtRF_Number,     edtTaxGubun,      edtTaxPhone,       edtTaxComGubun,    wlbAgree_Date,
      wlbAgree_No,     edtTaxPrintYN,    edtGuestGubun11,  wlbGuestName11,    lblAge,            edtAreaGubun,
      wlbAreaName,     edtSignGubun,     wlbSignName,      wlbOrgSeasonTicket_no, medBlood_AcceptDate1,
      wlbBlood_Print_Yn, edt_ParentsName, edt_ParentsBirth, edt_FAMILY_NAME,  lb_Main_SeasonTicketNo,
      lb_Main_SeasonTicketName};
  // Each SetText runs the change handler of its field, so the amounts, photo and equipment are
  // reset only after this loop. The list covers both layouts; controls a layout does not have are
  // null and skipped.
  for (QWidget* field : emptied)
    if (field) SetText(field, QString());
  for (TwNumLabel* amount : {edt_UnitAmt, edt_DCAmt, edt_SaleAmt, edt_Agree_Amt})
    if (amount) amount->setValue(0);
  wneSeasonTicketAmt->setValue(0);
  // These three controls are used without a null test, so the layout decides whether they are
  // touched.
  if (layout_ == Layout::Modification) {
    edt_FeeAmt->setValue(0);
    edt_YearCnt->setText(QStringLiteral("0"));
    edt_MjobDC->setText(QStringLiteral("0"));
  }
  ClearPhoto();
  SelectEquipment(QString());
  // Once this is empty, RowShownWhole is false and both untouched flags of ReadChangeInput are
  // false, so the old identification and zip texts need no reset.
  shown_ = {};
}

// ---------------------------------------------------------------- layout adjustments

namespace {
// The entry grid holding a control (directly or in its line's row widget) and the control's
// cell in it.
QGridLayout* entryGridOf(QWidget* control, int& row, int& column) {
  // Climbs from the control until a widget sits directly in a grid layout. For an edit inside a
  // row widget with a box layout the first step finds no grid, and the second finds the row
  // widget's cell. row and column are written only when a grid is returned.
  for (QWidget* w = control; w && w->parentWidget(); w = w->parentWidget()) {
    auto* grid = qobject_cast<QGridLayout*>(w->parentWidget()->layout());
    if (!grid) continue;
    const int index = grid->indexOf(w);
    if (index < 0) continue;
    int rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return grid;
  }
  return nullptr;
}
}  // namespace

// The caption is expected in the column just left of the control's cell: a control in column 1 has
// its caption in column 0. Column 0 itself, an empty neighbour or one that is no QLabel gives
// nullptr.
QLabel* RegistrationPanel::CaptionOf(QWidget* control) const {
  int row = 0, column = 0;
  QGridLayout* grid = entryGridOf(control, row, column);
  if (!grid || column == 0) return nullptr;
  QLayoutItem* item = grid->itemAtPosition(row, column - 1);
  return item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
}

void RegistrationPanel::HideLine(QWidget* control) {
  int row = 0, column = 0;
  QGridLayout* grid = entryGridOf(control, row, column);
  if (!grid) return;
  if (QLabel* caption = CaptionOf(control)) caption->hide();
  // Hides what occupies the cell, which is the row widget when the control shares its line, so the
  // buttons and name labels beside it go too.
  if (QLayoutItem* item = grid->itemAtPosition(row, column); item && item->widget()) item->widget()->hide();
}

// Only the frame changes here. A photo already shown keeps its old fit until the next ShowPhoto,
// so set the box before loading one.
void RegistrationPanel::SetPhotoBox(const QSize& box) {
  photoBox_ = box;
  if (pan6) pan6->setFixedSize(box);
  if (image2) image2->setGeometry(0, 0, box.width(), box.height());
}

// ---------------------------------------------------------------- photo and equipment

void RegistrationPanel::ShowPhoto(const QImage& picture, const QByteArray& jpeg) {
  heldPhoto_ = picture;
  // A null picture drops the bytes too, so this method does not leave bytes held for a photo that
  // is not shown.
  heldJpeg_ = picture.isNull() ? QByteArray() : jpeg;
  Image3->setPixmap(QPixmap::fromImage(picture));
  image2->setPixmap(QPixmap::fromImage(seasonticket::FitHolderPhoto(picture, photoBox_)));
  mmo_Message->hide();
}

// shownPhoto_ stays, because it records what the row's load read and RowShown still needs it. The
// message box also stays as it is; callers that want a notice set it afterwards.
void RegistrationPanel::ClearPhoto() {
  heldPhoto_ = QImage();
  heldJpeg_.clear();
  image2->clear();
  Image3->clear();
}

void RegistrationPanel::ShowStoredPhoto(const QString& flag, const QString& seasonYear, bool mustBeJpeg,
                                        const QString& photoState, reception::MasterTable table) {
  // Any flag other than Y or N does nothing when a JPEG is required, so the photo and message on
  // screen stay; in lenient mode it counts as N.
  if (flag == QLatin1String("Y")) {
    // One of two fixed table names, never text from the clerk.
    const QString master =
        table == reception::MasterTable::StaffTickets ? QStringLiteral("KG320MS") : QStringLiteral("KG220MS");
    SqlQuery q(db());
    if (photoState.isEmpty())
      q.run(QStringLiteral("SELECT PICTURE FROM %1 WHERE SEASON_YEAR = :SEASON AND ACCEPT_NO = :ACCEPT_NO "
                           "AND PICTURE IS NOT NULL").arg(master),
            {{QStringLiteral("SEASON"), seasonYear}, {QStringLiteral("ACCEPT_NO"), edt_AcceptNo->text()}});
    else
      // The row in the shown state first, then the number's other rows in state order.
      q.run(QStringLiteral("SELECT PICTURE FROM %1 WHERE SEASON_YEAR = :SEASON AND ACCEPT_NO = :ACCEPT_NO "
                           "ORDER BY CASE WHEN USE_YN = :USE_YN THEN 0 ELSE 1 END, USE_YN").arg(master),
            {{QStringLiteral("SEASON"), seasonYear},
             {QStringLiteral("ACCEPT_NO"), edt_AcceptNo->text()},
             {QStringLiteral("USE_YN"), photoState}});
    // Only the first row is read. Without a state, rows without a picture were filtered out; with
    // one they were not, so a row in the shown state decides the result even when it has no
    // picture.
    const QByteArray jpeg = q.next() ? q.bytes(QStringLiteral("PICTURE")) : QByteArray();
    q.close();
    // Recorded before decoding, so bytes that cannot be shown still count as what the load read.
    // Without bytes the null set by LoadRow remains.
    if (!jpeg.isEmpty()) shownPhoto_ = jpeg;
    if (!mustBeJpeg) {
      // Bytes that do not decode give a null image here, and ShowPhoto then holds neither picture
      // nor bytes; the strict path below keeps the bytes instead.
      ShowPhoto(QImage::fromData(jpeg, "JPEG"), jpeg);
      return;
    }
    QImage picture;
    try {
      picture = DecodeJpegPhoto(jpeg);
    } catch (const PhotoDecodeError& e) {
      // Held as stored: a save writes back what it could not show, never another picture.
      ClearPhoto();
      // Must follow ClearPhoto, which empties heldJpeg_.
      heldJpeg_ = jpeg;
      mmo_Message->setPlainText(QString::fromUtf8(e.what()));
      mmo_Message->show();
      return;
    }
    ShowPhoto(picture, jpeg);
  } else if (flag == QLatin1String("N") || !mustBeJpeg) {
    ClearPhoto();
    mmo_Message->setPlainText(formparts::kNoPhotoNotice);
    mmo_Message->show();
  }
}

void RegistrationPanel::ShowSignGubun(const QString& code) {
  // The test below reads the field and not the argument, so it judges the code as the change
  // handler left it.
  SetText(edtSignGubun, code);
  // Any other sign code keeps the name shown before.
  if (edtSignGubun->text() == QLatin1String("10") || edtSignGubun->text() == QLatin1String("60"))
    wlbSignName->setText(GetCommonCodeName(QStringLiteral("K0054"), edtSignGubun->text()));
}

void RegistrationPanel::SelectEquipment(const QString& code) { formparts::selectEquipment(rb_ski, rb_board, code); }

QString RegistrationPanel::Equipment() const {
  return rb_ski->isChecked() ? QStringLiteral("1") : rb_board->isChecked() ? QStringLiteral("2") : QString();
}

// ---------------------------------------------------------------- cash receipt

void RegistrationPanel::ShowCashReceiptApproval(const QString& seasonYear) {
  // The reception number is taken from the screen, so a reception must be loaded first. The
  // approval's flag then replaces the TAX_PRINT_YN that LoadRow put into edtTaxPrintYN.
  const reception::CashReceiptApproval a = reception::ReadCashReceiptApproval(db(), seasonYear, edt_AcceptNo->text());
  wlbAgree_Date->setText(a.agreeDate);
  wlbAgree_No->setText(a.agreeNo);
  edt_Agree_Amt->setValue(a.agreeAmt);
  SetText(edtTaxPrintYN, a.agreeYn);
}

// ---------------------------------------------------------------- change input

changecode::ChangeInput RegistrationPanel::ReadChangeInput(const QString& seasonYear, const RowCells& row,
                                                           const QString& changeName) const {
  // Collects values without changing the panel. The use and sale states come from the grid row,
  // empty when the row lacks them; the reception's other values are read from the controls,
  // including what the clerk has typed.
  changecode::ChangeInput in;
  in.seasonYear = seasonYear;
  in.acceptNo = edt_AcceptNo->text();
  in.rowUseYn = row(QStringLiteral("USE_YN")).value_or(QString());
  in.rowSaleYn = row(QStringLiteral("SALE_YN")).value_or(QString());
  in.seasonTicketNo = edt_Season_No->text();
  // Taken from the label LoadRow filled, not from the edit field edtRF_Number.
  in.rfNumber = wlbRF_Number->text();
  in.changeName = changeName;
  in.chasu = edtChasu->text();
  in.groupNo = edt_GroupNo->text();
  in.acceptDate = medAcceptDate->Text();
  in.memberNo = edtMemberNo->text();
  in.applicantName = edtAcceptName->text();
  in.idNo = medIDNo->Text();
  in.telNo = edtTelNo->text();
  in.email = edtEmail->text();
  in.zipCode = medZipCode->Text();
  in.address1 = wlbAddress1->text();
  in.address2 = edtAddress2->text();
  in.daeso = edt_daeso->text();
  in.memGubun = edtGuestGubun->text();
  in.rateGubun = edtRateGubun->text();
  in.appGubun = edtApplyGubun->text();
  in.acceptGubun = edtAcceptGubun->text();
  in.issueGubun = edtPrintGubun->text();
  in.freeGubun = edtGuestGubun11->text();
  // Both amounts come from the fee labels that ShowFee or LoadRow set, not from
  // wneSeasonTicketAmt.
  in.unitAmt = edt_UnitAmt->Value();
  in.saleAmt = edt_SaleAmt->Value();
  // Both forms are passed because they can differ: after a stored photo failed to decode, the
  // image is null while its bytes are still held.
  in.photoJpeg = seasonticket::HolderPhoto(HeldPhoto(), HeldPhotoJpeg());
  in.yearChasu = edt_YearCnt1->text();
  in.clubName = wlbMenu_Item7->text();
  in.sex = edt_sex->text();
  in.remarks = meoRemarks->toPlainText();
  in.remarks1 = meoRemarks1->toPlainText();
  in.remarks3 = meoRemarks3->toPlainText();
  in.orgAcceptNo = edt_OrgAcceptNo->text();
  in.areaCode = edtAreaGubun->text();
  in.areaName = wlbAreaName->text();
  in.age = lblAge->text();
  in.orgSeasonTicketNo = wlbOrgSeasonTicket_no->text();
  in.signNosign = edtSignGubun->text();
  in.storedHandOutDate = medBlood_AcceptDate1->Text();
  in.storedHandOutFlag = wlbBlood_Print_Yn->text();
  in.equipment = Equipment();
  in.familyName = edt_FAMILY_NAME->text();
  in.companyName = edt_CompanyName->text();
  in.companyNo = edt_CompanyNo->text();
  in.companyPerson1 = edt_CompanyPerson1->text();
  in.companyPerson2 = edt_CompanyPerson2->text();
  in.internetYn = wlbInternet_YN->text();
  in.internetNo = wlbInternet_Number->text();
  in.taxGubun = edtTaxGubun->text();
  in.taxPhone = edtTaxPhone->toPlainText();
  in.taxComGubun = edtTaxComGubun->text();
  in.shown = shown_;
  // A field narrower than the stored value shows part of it (seven digits of a resident
  // number): untouched since the row was shown, the stored value stays.
  in.idNoUntouched = !shown_.isEmpty() && medIDNo->Text() == shownIdNo_;
  // The texts are compared, not the keystrokes, so a zip code changed and typed back counts as
  // untouched. Before RowShown has run, shown_ is empty and the field counts as touched.
  in.zipCodeUntouched = !shown_.isEmpty() && medZipCode->Text() == shownZipCode_;
  return in;
}

void RegistrationPanel::ReportChangeOutcome(const changecode::ChangeOutcome& outcome) {
  // Done shows a fixed text and ignores the outcome's message. There is no default branch, so a
  // new status would show nothing until it gets a case.
  switch (outcome.status) {
    case changecode::ChangeStatus::Done:
      ShowInfoMessage(QStringLiteral("정상적으로 처리 하였습니다."));
      break;
    case changecode::ChangeStatus::Refused:
      ShowInfoMessage(outcome.message);
      break;
    case changecode::ChangeStatus::Failed:
      ShowErrorMessage(outcome.message);
      break;
  }
}
