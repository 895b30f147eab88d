#include "seasonticket/registration/kgi150.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "seasonticket/common/formparts.h"

using zelu::grid::DataType;

using formparts::edit;
using formparts::maskEdit;
using formparts::picker;
using formparts::row;
using formparts::valueLabel;

namespace {

QLabel* caption(const QString& text, QWidget* parent) { return formparts::caption(text, 74, parent); }

QPlainTextEdit* memo(const QString& name, int maxBytes, QWidget* parent) {
  auto* m = formparts::memo(name, maxBytes, parent);
  m->setFixedHeight(38);
  return m;
}

}  // namespace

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
  for (QWidget* hidden : std::initializer_list<QWidget*>{bbtNewReg, bbtAdd, bbtDelete, bbtSave, sbtFirst, sbtPrior,
                                                         sbtNext, sbtLast})
    hidden->hide();
  // F4 and F9 belong to the hidden grid buttons; here only F2, F3, F8 and F12 are keys.
  popHotkeyAdd->setShortcut(QKeySequence());
  popHotkeyDelete->setShortcut(QKeySequence());

  // panMain: the entry group at the left, the fee group, photo and grid at the right.
  auto* mainLayout = static_cast<QVBoxLayout*>(panMain->layout());
  mainLayout->removeWidget(Panel1);
  auto* split = new QHBoxLayout;
  split->setContentsMargins(0, 0, 0, 0);
  split->setSpacing(2);
  mainLayout->addLayout(split, 1);
  Panel2 = new QFrame(panMain);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  split->addWidget(Panel2);
  split->addWidget(Panel1, 1);
  BuildEntryGroup();

  auto* top = new QWidget(Panel1);
  auto* topRow = new QHBoxLayout(top);
  topRow->setContentsMargins(2, 2, 2, 2);
  BuildFeeGroup(top);
  BuildPhotoPanel(top);
  panel1Layout()->insertWidget(0, top);
  BuildGrid();

  // Handlers.
  BindClick(bbtipgum, &TfrmKGI150::bbtipgumClick);
  BindClick(bbtipgum1, &TfrmKGI150::bbtipgum1Click);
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
  for (QWidget* input : inputs) BindEdit(input);
  for (TwEdit* e : findChildren<TwEdit*>())
    if (e != edt_AppName) connect(e, &TwEdit::Change, this, [this, e] { FieldChanged(e); });
  for (TwMaskEdit* e : {medAcceptDate, medIDNo, medZipCode})
    connect(e, &TwMaskEdit::Change, this, [this, e] { FieldChanged(e); });
  for (QPlainTextEdit* m : {meoRemarks, meoRemarks1, meoRemarks3})
    connect(m, &QPlainTextEdit::textChanged, this, [this, m] { FieldChanged(m); });
  connect(rgrGrid, &zelu::grid::Grid::rowChanged, this, [this](int row, int) {
    if (!searching_ && row >= 0) Handle([this] { rgrGridRowChange(); });
  });
}

TfrmKGI150::~TfrmKGI150() = default;

void TfrmKGI150::BuildEntryGroup() {
  auto* panelLayout = new QVBoxLayout(Panel2);
  panelLayout->setContentsMargins(2, 2, 2, 2);
  GroupBox1 = new QGroupBox(Panel2);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  panelLayout->addWidget(GroupBox1);
  panelLayout->addStretch(1);
  QWidget* g = GroupBox1;
  auto* grid = new QGridLayout(GroupBox1);
  grid->setContentsMargins(6, 6, 6, 6);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  int left = 0, right = 0;
  auto addLeft = [&](const QString& text, QWidget* controls) {
    grid->addWidget(caption(text, g), left, 0);
    grid->addWidget(controls, left++, 1);
  };
  auto addRight = [&](const QString& text, QWidget* controls) {
    grid->addWidget(caption(text, g), right, 2);
    grid->addWidget(controls, right++, 3);
  };
  auto codeField = [&](const QString& editName, const QString& buttonName, const QString& labelName, TwEdit*& field,
                       QToolButton*& button, TwLabel*& label) {
    field = edit(editName, 2, 30, g);
    button = picker(buttonName, g);
    label = valueLabel(labelName, 130, g);
    return row({field, button, label}, g);
  };

  // Left column: the applicant. Created in the order Enter and Tab move through.
  medAcceptDate = maskEdit(QStringLiteral("medAcceptDate"), QStringLiteral("9999-99-99;0; "), 90, g);
  addLeft(QStringLiteral("접수일자"), row({medAcceptDate}, g));
  edt_AcceptNo = valueLabel(QStringLiteral("edt_AcceptNo"), 60, g);
  addLeft(QStringLiteral("접수번호"), row({edt_AcceptNo}, g));
  edtMemberNo = edit(QStringLiteral("edtMemberNo"), 10, 90, g);
  edtMemberNo->setReadOnly(true);
  sbtMemberNo = picker(QStringLiteral("sbtMemberNo"), g);
  wlbMemberName = valueLabel(QStringLiteral("wlbMemberName"), 100, g);
  addLeft(QStringLiteral("회원번호"), row({edtMemberNo, sbtMemberNo, wlbMemberName}, g));
  edtAcceptName = edit(QStringLiteral("edtAcceptName"), 20, 110, g);
  wlbGuestName1 = valueLabel(QStringLiteral("wlbGuestName1"), 80, g);
  addLeft(QStringLiteral("* 신청자명"), row({edtAcceptName, wlbGuestName1}, g));
  medIDNo = maskEdit(QStringLiteral("medIDNo"), QStringLiteral("999999-9;0; "), 80, g);
  medIDNo1 = valueLabel(QStringLiteral("medIDNo1"), 20, g);
  medIDNo2 = valueLabel(QStringLiteral("medIDNo2"), 50, g);
  addLeft(QStringLiteral("* 주민등록"), row({medIDNo, medIDNo1, medIDNo2}, g));
  lblAge = valueLabel(QStringLiteral("lblAge"), 40, g);
  addLeft(QStringLiteral("AGE"), row({lblAge}, g));
  edtTelNo = edit(QStringLiteral("edtTelNo"), 20, 120, g);
  addLeft(QStringLiteral("* 전화번호"), row({edtTelNo}, g));
  edt_daeso = edit(QStringLiteral("edt_daeso"), 1, 24, g);
  lblDaeSo = valueLabel(QStringLiteral("lblDaeSo"), 50, g);
  addLeft(QStringLiteral("대소구분4"), row({edt_daeso, lblDaeSo}, g));
  edtEmail = edit(QStringLiteral("edtEmail"), 30, 180, g);
  addLeft(QStringLiteral("E_Mail"), row({edtEmail}, g));
  edt_sex = edit(QStringLiteral("edt_sex"), 1, 24, g);
  lblSex = valueLabel(QStringLiteral("lblSex"), 50, g);
  addLeft(QStringLiteral("성별구분"), row({edt_sex, lblSex}, g));
  medZipCode = maskEdit(QStringLiteral("medZipCode"), QStringLiteral("999-99;0; "), 60, g);
  sbtZipCode = picker(QStringLiteral("sbtZipCode"), g);
  wlbAddress1 = valueLabel(QStringLiteral("wlbAddress1"), 190, g);
  addLeft(QStringLiteral("주    소"), row({medZipCode, sbtZipCode, wlbAddress1}, g));
  edtAddress2 = edit(QStringLiteral("edtAddress2"), 50, 276, g);
  addLeft(QString(), row({edtAddress2}, g));
  edt_ParentsName = edit(QStringLiteral("edt_ParentsName"), 10, 80, g);
  edt_ParentsBirth = edit(QStringLiteral("edt_ParentsBirth"), 6, 60, g);
  addLeft(QStringLiteral("부모성명/생년월일"), row({edt_ParentsName, edt_ParentsBirth}, g));
  edt_FAMILY_NAME = edit(QStringLiteral("edt_FAMILY_NAME"), 50, 200, g);
  addLeft(QStringLiteral("패밀리"), row({edt_FAMILY_NAME}, g));
  edt_CompanyName = edit(QStringLiteral("edt_CompanyName"), 1, 120, g);
  addLeft(QStringLiteral("직장명"), row({edt_CompanyName}, g));
  edt_CompanyNo = edit(QStringLiteral("edt_CompanyNo"), 1, 100, g);
  addLeft(QStringLiteral("직장사업자번호"), row({edt_CompanyNo}, g));
  edt_CompanyPerson1 = edit(QStringLiteral("edt_CompanyPerson1"), 1, 80, g);
  edt_CompanyPerson2 = edit(QStringLiteral("edt_CompanyPerson2"), 1, 80, g);
  addLeft(QStringLiteral("동료1/동료2"), row({edt_CompanyPerson1, edt_CompanyPerson2}, g));
  GroupBox3 = new QGroupBox(g);
  GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
  auto* equipment = new QHBoxLayout(GroupBox3);
  equipment->setContentsMargins(4, 0, 4, 0);
  rb_ski = new QRadioButton(QStringLiteral("스키"), GroupBox3);
  rb_ski->setObjectName(QStringLiteral("rb_ski"));
  rb_board = new QRadioButton(QStringLiteral("보드"), GroupBox3);
  rb_board->setObjectName(QStringLiteral("rb_board"));
  equipment->addWidget(rb_ski);
  equipment->addWidget(rb_board);
  addLeft(QStringLiteral("스키/보드"), GroupBox3);

  // Right column: the codes, notes and the consecutive-purchase state.
  addRight(QStringLiteral("* 접수차수3"), codeField(QStringLiteral("edtChasu"), QStringLiteral("sbtSaleGubun"),
                                                 QStringLiteral("wlbSaleName"), edtChasu, sbtSaleGubun, wlbSaleName));
  addRight(QStringLiteral("* 무료구분"),
           codeField(QStringLiteral("edtGuestGubun11"), QStringLiteral("sbtGuestGubun11"),
                     QStringLiteral("wlbGuestName11"), edtGuestGubun11, sbtGuestGubun11, wlbGuestName11));
  addRight(QStringLiteral("* 회원구분1"),
           codeField(QStringLiteral("edtGuestGubun"), QStringLiteral("sbtGuestGubun"), QStringLiteral("wlbGuestName"),
                     edtGuestGubun, sbtGuestGubun, wlbGuestName));
  addRight(QStringLiteral("* 지역코드"), codeField(QStringLiteral("edtAreaGubun"), QStringLiteral("sbrAreaGubun"),
                                                QStringLiteral("wlbAreaName"), edtAreaGubun, sbrAreaGubun, wlbAreaName));
  addRight(QStringLiteral("* 권종구분2"),
           codeField(QStringLiteral("edtRateGubun"), QStringLiteral("sbtRateGubun"), QStringLiteral("wlbRateGubunName"),
                     edtRateGubun, sbtRateGubun, wlbRateGubunName));
  addRight(QStringLiteral("* 기명/무기명"), codeField(QStringLiteral("edtSignGubun"), QStringLiteral("sbrSignGubun"),
                                                   QStringLiteral("wlbSignName"), edtSignGubun, sbrSignGubun, wlbSignName));
  addRight(QStringLiteral("* 발권종류"),
           codeField(QStringLiteral("edtPrintGubun"), QStringLiteral("sbtPrintGubun"), QStringLiteral("wlbPrintName"),
                     edtPrintGubun, sbtPrintGubun, wlbPrintName));
  addRight(QStringLiteral("변경구분"),
           codeField(QStringLiteral("edtApplyGubun"), QStringLiteral("sbtApplyGubun"), QStringLiteral("wlbApplyName"),
                     edtApplyGubun, sbtApplyGubun, wlbApplyName));
  addRight(QStringLiteral("접수방법"),
           codeField(QStringLiteral("edtAcceptGubun"), QStringLiteral("sbtAcceptGubun"), QStringLiteral("wlbAcceptName"),
                     edtAcceptGubun, sbtAcceptGubun, wlbAcceptName));
  addRight(QStringLiteral("영업방법"),
           codeField(QStringLiteral("edtAcceptGubun1"), QStringLiteral("sbtAcceptGubun1"),
                     QStringLiteral("wlbAcceptName1"), edtAcceptGubun1, sbtAcceptGubun1, wlbAcceptName1));
  edt_YearCnt1 = valueLabel(QStringLiteral("edt_YearCnt1"), 30, g);
  edt_YearCnt10 = valueLabel(QStringLiteral("edt_YearCnt10"), 30, g);
  edt_Use_YN = valueLabel(QStringLiteral("edt_Use_YN"), 24, g);
  addRight(QStringLiteral("연속구매"), row({edt_YearCnt1, new QLabel(QStringLiteral(" /"), g), edt_YearCnt10, edt_Use_YN}, g));
  edt_Season_No = valueLabel(QStringLiteral("edt_Season_No"), 100, g);
  addRight(QStringLiteral("시즌권번호"), row({edt_Season_No}, g));
  wlbMenu_Code = valueLabel(QStringLiteral("wlbMenu_Code"), 100, g);
  addRight(QStringLiteral("메뉴코드"), row({wlbMenu_Code}, g));
  meoRemarks = memo(QStringLiteral("meoRemarks"), 100, g);
  addRight(QStringLiteral("접수참고"), meoRemarks);
  meoRemarks1 = memo(QStringLiteral("meoRemarks1"), 100, g);
  addRight(QStringLiteral("영업참고"), meoRemarks1);
  meoRemarks3 = memo(QStringLiteral("meoRemarks3"), 100, g);
  addRight(QStringLiteral("강습권상호명"), meoRemarks3);
  bbtRate = new QPushButton(QStringLiteral("요금확인"), g);
  bbtRate->setObjectName(QStringLiteral("bbtRate"));
  bbtRate->setToolTip(QStringLiteral("연속구매 최대 5년 금액"));
  bbtAccept = new QPushButton(QStringLiteral("접수확인"), g);
  bbtAccept->setObjectName(QStringLiteral("bbtAccept"));
  bbtAccept->hide();
  addRight(QString(), row({bbtRate, bbtAccept}, g));

  edt_MjobDC1 = new TwLabel(g);
  edt_MjobGubun = new TwLabel(g);
  edt_juminchk = new TwLabel(g);
  edt_GroupNo = new TwLabel(g);
  sbtDname = picker(QStringLiteral("sbtDname"), g);
  const std::pair<TwLabel*, const char*> hiddenState[] = {
      {edt_MjobDC1, "edt_MjobDC1"}, {edt_MjobGubun, "edt_MjobGubun"}, {edt_juminchk, "edt_juminchk"},
      {edt_GroupNo, "edt_GroupNo"}};
  for (const auto& [label, name] : hiddenState) {
    label->setObjectName(QString::fromLatin1(name));
    label->hide();
  }
  edt_juminchk->setText(QStringLiteral("0"));
  sbtDname->hide();

  // The design keeps the change kind and the company, parent and family fields closed; edit
  // mode opens them with every other control.
  for (QWidget* w : std::initializer_list<QWidget*>{edtApplyGubun, edt_CompanyName, edt_CompanyNo, edt_CompanyPerson1,
                                                    edt_CompanyPerson2, edt_ParentsName, edt_ParentsBirth,
                                                    edt_FAMILY_NAME})
    w->setEnabled(false);
}

void TfrmKGI150::BuildFeeGroup(QWidget* parent) {
  GroupBox2 = new QGroupBox(QStringLiteral("[ 시즌권 요금 정보 ]"), parent);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  parent->layout()->addWidget(GroupBox2);
  auto* grid = new QGridLayout(GroupBox2);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setVerticalSpacing(3);
  auto amount = [&](const QString& name) {
    auto* l = new TwNumLabel(GroupBox2);
    l->setObjectName(name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setFixedSize(100, 21);
    return l;
  };
  auto numEdit = [&](const QString& name) {
    auto* e = new TwNumEdit(GroupBox2);
    e->setObjectName(name);
    e->setFixedWidth(100);
    return e;
  };
  wlbMenu_Item5 = valueLabel(QStringLiteral("wlbMenu_Item5"), 100, GroupBox2);
  wlbMenu_Item2 = valueLabel(QStringLiteral("wlbMenu_Item2"), 100, GroupBox2);
  wlbMenu_Item1 = valueLabel(QStringLiteral("wlbMenu_Item1"), 100, GroupBox2);
  wlbMenu_Item4 = valueLabel(QStringLiteral("wlbMenu_Item4"), 100, GroupBox2);
  edt_UnitAmt = amount(QStringLiteral("edt_UnitAmt"));
  wlbMenu_Item6 = valueLabel(QStringLiteral("wlbMenu_Item6"), 100, GroupBox2);
  wlbMenu_Item7 = valueLabel(QStringLiteral("wlbMenu_Item7"), 100, GroupBox2);
  edt_DCAmt = amount(QStringLiteral("edt_DCAmt"));
  edt_SaleAmt = amount(QStringLiteral("edt_SaleAmt"));
  wneSeasonTicketAmt = numEdit(QStringLiteral("wneSeasonTicketAmt"));
  wneSeasonTicketAmt->setEnabled(false);
  edt_FeeAmt = numEdit(QStringLiteral("edt_FeeAmt"));
  const std::pair<const char*, QWidget*> cells[] = {
      {"차수 구분", wlbMenu_Item5},  {"회원 구분", wlbMenu_Item2}, {"권종 구분", wlbMenu_Item1},
      {"대소 구분", wlbMenu_Item4},  {"금       액", edt_UnitAmt}, {"연속 구매", wlbMenu_Item6},
      {"동  호  회", wlbMenu_Item7}, {"할인 금액", edt_DCAmt},     {"판매금액", edt_SaleAmt},
      {nullptr, wneSeasonTicketAmt}, {"수 수 료", edt_FeeAmt}};
  int i = 0;
  for (const auto& [text, control] : cells) {
    const int r = i % 6, c = (i / 6) * 2;
    if (text) grid->addWidget(new QLabel(QString::fromUtf8(text), GroupBox2), r, c);
    grid->addWidget(control, r, c + 1);
    ++i;
  }
}

void TfrmKGI150::BuildPhotoPanel(QWidget* parent) {
  Panel3 = new QFrame(parent);
  Panel3->setObjectName(QStringLiteral("Panel3"));
  parent->layout()->addWidget(Panel3);
  static_cast<QHBoxLayout*>(parent->layout())->addStretch(1);
  auto* l3 = new QVBoxLayout(Panel3);
  l3->setContentsMargins(0, 0, 0, 0);
  Panel4 = new QFrame(Panel3);
  Panel4->setObjectName(QStringLiteral("Panel4"));
  Panel4->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l3->addWidget(Panel4);
  auto* l4 = new QVBoxLayout(Panel4);
  l4->setContentsMargins(2, 2, 2, 2);
  pan6 = new QFrame(Panel4);
  pan6->setObjectName(QStringLiteral("pan6"));
  pan6->setFixedSize(124, 138);
  l4->addWidget(pan6);
  formparts::fillPhotoBox(pan6, image2, mmo_Message);
  Image3 = new QLabel(Panel3);
  Image3->setObjectName(QStringLiteral("Image3"));
  Image3->hide();
  bbt_Photo_Reg = new QPushButton(QStringLiteral("사진 등록"), Panel3);
  bbt_Photo_Reg->setObjectName(QStringLiteral("bbt_Photo_Reg"));
  l3->addWidget(bbt_Photo_Reg);
}

void TfrmKGI150::BuildGrid() {
  rgrGrid->setEditable(false);  // the grid only shows what the search found; it is never saved
  struct Col {
    const char *field, *title;
    int width;
  };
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
  for (const Col& c : columns)
    rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width);
  for (int amountColumn : {19, 21})
    rgrGrid->column(amountColumn).setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0"));
  for (int hidden : {2, 42, 43}) rgrGrid->column(hidden).setVisible(false);
}
