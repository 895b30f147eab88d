/*
 * Builds the registration screen: it creates the search and button panels, rearranges the
 * inherited main panel around the shared entry panel, connects the controls to their handlers and
 * defines the result grid. The handlers themselves are defined elsewhere; here they are only
 * bound. The constructor's order matters, because the entry controls are reached through
 * references to the entry panel's own pointers, so the panel is built before a control is placed,
 * bound or listed. The grid is likewise complete before its row changes are connected.
 */
#include "seasonticket/registration/kgi150.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "seasonticket/entrypanel/formparts.h"

using zelu::grid::DataType;

using formparts::edit;
using formparts::maskEdit;

// SQLQuery7 is a reference member, so it has to be bound here in the initializer list to the query
// that CreateQuery returns. The panEntry member initializer in the class has already run when the
// body starts, but its controls are not used before Build below.
TfrmKGI150::TfrmKGI150(QWidget* parent) : TfrmZZI090(parent), SQLQuery7(CreateQuery()) {
  setObjectName(QStringLiteral("frmKGI150"));
  setWindowTitle(QStringLiteral("시즌권 신규등록"));

  // Search panel: the season is the current one and cannot be changed.
  AddSearchControl(new QLabel(QStringLiteral("시즌년도")));
  medYear = maskEdit(QStringLiteral("medYear"), QStringLiteral("!9999;0;"), 50, nullptr);
  AddSearchControl(medYear);
  AddSearchControl(new QLabel(QStringLiteral("신청자명")));
  edt_AppName = edit(QStringLiteral("edt_AppName"), 20, 140, nullptr);
  AddSearchControl(edt_AppName);

  // Button panel: payment buttons, the same-day cancel, cancel and close; the grid buttons,
  // save and the record navigation are not used here.
  bbtipgum = new QPushButton(QStringLiteral("입금등록"));
  bbtipgum->setObjectName(QStringLiteral("bbtipgum"));
  bbtipgum1 = new QPushButton(QStringLiteral("무료등록"));
  bbtipgum1->setObjectName(QStringLiteral("bbtipgum1"));
  BitBtn2 = new QPushButton(QStringLiteral("입금취소(현장당일)"));
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  bbtNewReg = new QPushButton(QStringLiteral("신규등록"));
  bbtNewReg->setObjectName(QStringLiteral("bbtNewReg"));
  for (QPushButton* b : {bbtipgum, bbtipgum1, BitBtn2, bbtNewReg}) {
    b->setMinimumSize(80, 25);
    AddButton(b);
  }
  // bbtNewReg was just added to the panel and is hidden again at once. It is still created and
  // bound below, so code that uses the pointer or its handler keeps working. The element type is
  // spelled out so that buttons of different classes can share one list.
  for (QWidget* hidden : std::initializer_list<QWidget*>{bbtNewReg, bbtAdd, bbtDelete, bbtSave, sbtFirst, sbtPrior,
                                                         sbtNext, sbtLast})
    hidden->hide();
  // F4 and F9 belong to the hidden grid buttons; here only F2, F3, F8 and F12 are keys.
  popHotkeyAdd->setShortcut(QKeySequence());
  // An empty key sequence removes the shortcut. Hiding the buttons alone would leave these two
  // separate hotkey objects with their keys.
  popHotkeyDelete->setShortcut(QKeySequence());

  // panMain: the entry group at the left, the fee group, photo and grid at the right.
  auto* mainLayout = static_cast<QVBoxLayout*>(panMain->layout());
  // Taking Panel1 out of the layout neither deletes nor reparents it; it goes back in below as the
  // right half of the split, where its stretch of 1 gives it the spare width.
  mainLayout->removeWidget(Panel1);
  auto* split = new QHBoxLayout;
  split->setContentsMargins(0, 0, 0, 0);
  split->setSpacing(2);
  mainLayout->addLayout(split, 1);
  // Must stay ahead of FeeAndPhoto and the bindings below: the form's control members are aliases
  // of the panel's pointers and show whatever the panel holds at that moment.
  panEntry->Build(RegistrationPanel::Layout::NewRegistration);
  split->addWidget(Panel2);
  split->addWidget(Panel1, 1);
  panel1Layout()->insertWidget(0, panEntry->FeeAndPhoto());
  BuildGrid();

  // Handlers.
  BindClick(bbtipgum, &TfrmKGI150::bbtipgumClick);
  BindClick(bbtipgum1, &TfrmKGI150::bbtipgum1Click);
  // The same-day cancel runs through the inherited delete handler, which this class overrides,
  // although the inherited delete button is hidden. In the same way bbtAccept runs the overridden
  // save handler in place of the hidden bbtSave.
  BindClick(BitBtn2, &TfrmKGI150::bbtDeleteClick);
  BindClick(bbtNewReg, &TfrmKGI150::bbtNewRegClick);
  BindClick(bbtRate, &TfrmKGI150::bbtRateClick);
  BindClick(bbtAccept, &TfrmKGI150::bbtSaveClick);
  BindClick(sbtSaleGubun, &TfrmKGI150::sbtSaleGubunClick);
  BindClick(sbtGuestGubun, &TfrmKGI150::sbtGuestGubunClick);
  BindClick(sbtGuestGubun11, &TfrmKGI150::sbtGuestGubun11Click);
  BindClick(sbtRateGubun, &TfrmKGI150::sbtRateGubunClick);
  BindClick(sbtPrintGubun, &TfrmKGI150::sbtPrintGubunClick);
  BindClick(sbtApplyGubun, &TfrmKGI150::sbtApplyGubunClick);
  BindClick(sbtAcceptGubun, &TfrmKGI150::sbtAcceptGubunClick);
  BindClick(sbtAcceptGubun1, &TfrmKGI150::sbtAcceptGubun1Click);
  BindClick(sbrAreaGubun, &TfrmKGI150::sbtAreaGubunClick);
  BindClick(sbrSignGubun, &TfrmKGI150::sbtSignGubunClick);
  BindClick(sbtMemberNo, &TfrmKGI150::sbtMemberNoClick);
  BindClick(sbtZipCode, &TfrmKGI150::sbtZipCodeClick);
  BindClick(bbt_Photo_Reg, &TfrmKGI150::bbt_Photo_RegClick);
  BindKeys(edt_AppName);

  // Focus colours, Enter and F1 for the entry fields; their changes run edtMemberNoChange.
  const QList<QWidget*> inputs = {medAcceptDate, edtMemberNo, edtAcceptName, medIDNo, edtTelNo, edt_daeso, edtEmail,
                                  edt_sex, medZipCode, edtAddress2, edtChasu, edtGuestGubun11, edtGuestGubun,
                                  edtAreaGubun, edtRateGubun, edtSignGubun, edtPrintGubun, edt_CompanyName,
                                  edt_CompanyNo, edt_CompanyPerson1, edt_CompanyPerson2, edtApplyGubun,
                                  edtAcceptGubun, edt_ParentsName, edt_ParentsBirth, edtAcceptGubun1, meoRemarks,
                                  meoRemarks1, meoRemarks3, edt_FAMILY_NAME, wneSeasonTicketAmt, edt_FeeAmt};
  // A new entry field has to be added to the list above to get this binding. The search field
  // edt_AppName is not in it and has only its key handling bound.
  for (QWidget* input : inputs) BindEdit(input);
  panEntry->ConnectChanges([this](QWidget* field) { FieldChanged(field); });
  connect(panEntry, &RegistrationPanel::FeeCleared, this, [this] { FeeCleared(); });
  // While a search fills the grid, searching_ keeps the passing row changes from loading the entry
  // fields, and a negative row means there is no row to show.
  connect(rgrGrid, &zelu::grid::Grid::rowChanged, this, [this](int row, int) {
    if (!searching_ && row >= 0) Handle([this] { rgrGridRowChange(); });
  });
}

TfrmKGI150::~TfrmKGI150() = default;

void TfrmKGI150::BuildGrid() {
  rgrGrid->setEditable(false);  // the grid only shows what the search found; it is never saved
  struct Col {
    const char *field, *title;
    int width;
  };
  // The order of this table is the column order, and the code below addresses columns by
  // zero-based position. Inserting or moving an entry means adjusting those numbers too.
  static const Col columns[] = {
      {"ACCEPT_NO", "접수번호", 60},         {"USE_YN_NAME", "사용여부", 60},     {"GROUP_NO", "그룹번호", 60},
      {"ACCEPT_DATE", "접수일자", 70},       {"MEMBER_NO", "회원번호", 80},        {"APPLICANT_NAME", "신청자명", 80},
      {"ID_NO", "주민번호", 70},             {"TEL_NO", "전화번호", 100},          {"EMAIL", "이메일", 120},
      {"ZIP_CODE", "우편번호", 60},          {"ADDRESS1", "주소1", 150},           {"ADDRESS2", "주소2", 150},
      {"DAESO_GUBUN", "대소구분", 50},       {"CHASU", "차수", 40},                {"MEM_GUBUN", "회원구분", 50},
      {"RATE_GUBUN", "권종구분", 50},        {"ISSUE_GUBUN", "발권종류", 50},      {"APP_GUBUN", "변경구분", 50},
      {"ACCEPT_GUBUN", "접수방법", 50},      {"SEASON_UNIT_AMT", "단가금액", 80},  {"SALE_QTY", "수량", 40},
      {"SEASON_TICKET_AMT", "시즌권금액", 80}, {"SEASON_TICKET_NO", "시즌권번호", 90}, {"CONFIRM_DATE", "입금일자", 70},
      {"YEAR_CHASU", "연속구매", 50},        {"D_NAME", "동호회명", 100},          {"REMARKS", "참고사항", 150},
      {"ORG_ACCEPT_NO", "원접수번호", 70},   {"MEMBER_NAME", "회원명", 80},        {"PHOTO_YN", "사진", 40},
      {"SEX", "성별", 40},                   {"USE_YN", "사용여부", 50},           {"AREA_CODE", "지역코드", 50},
      {"AREA_NAME", "지역명", 70},           {"SIGN_NOSIGN", "기명코드", 50},      {"SIGN_NAME", "기명/무기명", 70},
      {"COMPANY_NAME", "직장명", 100},       {"COMPANY_NO", "직장사업자번호", 100}, {"COMPANY_PERSON1", "동료1", 70},
      {"COMPANY_PERSON2", "동료2", 70},      {"PARENTS_NAME", "부모성명", 70},     {"PARENTS_BIRTH", "부모생년월일", 80},
      {"EQUIPMENT", "장비", 40},             {"FAMILY_NAME", "패밀리", 100}};
  // Field names are plain ASCII, while the Korean titles have to be decoded as UTF-8 to stay
  // readable.
  for (const Col& c : columns)
    rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width);
  // Counting from 0, 19 is SEASON_UNIT_AMT and 21 is SEASON_TICKET_AMT; SALE_QTY at 20 between
  // them stays unformatted. The format groups thousands and keeps a zero visible: 1234567 shows as
  // 1,234,567 and 0 as 0.
  for (int amountColumn : {19, 21})
    rgrGrid->column(amountColumn).setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0"));
  // Positions 2, 42 and 43 are GROUP_NO, EQUIPMENT and FAMILY_NAME. They are only hidden from view
  // and remain columns of the grid.
  for (int hidden : {2, 42, 43}) rgrGrid->column(hidden).setVisible(false);
  // These fields are given by name, not position, so reordering the columns does not affect them,
  // but renaming a field in the table does.
  ShowPersonalInClear(*rgrGrid->dataset(), {QStringLiteral("ID_NO"), QStringLiteral("TEL_NO"), QStringLiteral("EMAIL"),
                                             QStringLiteral("ADDRESS1"), QStringLiteral("ADDRESS2")});
}
