#include "seasonticket/registration/kgi160.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/reportviewer/rdviewer40.h"
#include "seasonticket/common/formparts.h"

using zelu::grid::DataType;

using formparts::amountLabel;
using formparts::edit;
using formparts::maskEdit;
using formparts::picker;
using formparts::row;
using formparts::valueLabel;

namespace {

QLabel* caption(const QString& text, QWidget* parent) { return formparts::caption(text, 70, parent); }

QPlainTextEdit* memo(const QString& name, int maxBytes, int height, QWidget* parent) {
  auto* m = formparts::memo(name, maxBytes, parent);
  m->setFixedSize(180, height);
  return m;
}

}  // namespace

TfrmKGI160::TfrmKGI160(QWidget* parent)
    : TfrmZZI090(parent), qryDcInfo(CreateQuery()), SQLQuery7(CreateQuery()), prcChangIDNO(FormConnection()) {
  setObjectName(QStringLiteral("frmKGI160"));
  prcChangIDNO.setProcName(QStringLiteral("PR_KGI160_01"));
  prcChangIDNO.declareParams({QStringLiteral("ASEASON_YEAR"), QStringLiteral("AACCEPT_NO"), QStringLiteral("AID_NO"),
                              QStringLiteral("AU_EMP_NO"), QStringLiteral("AU_IP")});
  prcChangIDNO.declareOutput(QStringLiteral("AERROR_MSG"));

  BuildSearchPanel();
  BuildButtons();

  // Panel1: the result grid at the top, the entry panels below it.
  rgrGrid->setFixedHeight(150);
  auto* area = new QWidget(Panel1);
  auto* split = new QHBoxLayout(area);
  split->setContentsMargins(2, 2, 2, 2);
  split->setSpacing(4);
  BuildReceptionGroup(area);
  // At most six levels below panMain, so that the edit mode reaches every control.
  auto* right = new QWidget(area);
  auto* rightLayout = new QGridLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  BuildFeeGroup(right);
  BuildPhotoPanel(right);
  BuildCashReceiptGroup(right);
  rightLayout->setRowStretch(3, 1);
  rightLayout->setColumnStretch(1, 1);
  split->addWidget(right, 1);
  panel1Layout()->addWidget(area, 1);
  BuildGrid();

  // Handlers.
  BindClick(bbtipgum, &TfrmKGI160::bbtipgumClick);
  BindClick(bbtPrint, &TfrmKGI160::bbtPrintClick);
  BindClick(bbtNewReg, &TfrmKGI160::bbtNewRegClick);
  BindClick(bbtChangeIDNO, &TfrmKGI160::bbtChangeIDNOClick);
  BindClick(bbtRate, &TfrmKGI160::bbtRateClick);
  BindClick(bbtAccept, &TfrmKGI160::bbtSaveClick);
  BindClick(bbtAcceptHelp, &TfrmKGI160::bbtAcceptHelpClick);
  BindClick(sbtSelectGubun, &TfrmKGI160::sbtSelectGubunClick);
  BindClick(sbtSaleGubun, &TfrmKGI160::sbtSaleGubunClick);
  BindClick(sbtApplyGubun, &TfrmKGI160::sbtApplyGubunClick);
  BindClick(sbtGuestGubun, &TfrmKGI160::sbtGuestGubunClick);
  BindClick(sbtRateGubun, &TfrmKGI160::sbtRateGubunClick);
  BindClick(sbtPrintGubun, &TfrmKGI160::sbtPrintGubunClick);
  BindClick(sbtAcceptGubun, &TfrmKGI160::sbtAcceptGubunClick);
  BindClick(sbtAcceptGubun1, &TfrmKGI160::sbtAcceptGubun1Click);
  BindClick(sbtGuestGubun11, &TfrmKGI160::sbtGuestGubun11Click);
  BindClick(sbrAreaGubun, &TfrmKGI160::sbrAreaGubunClick);
  BindClick(sbrSignGubun, &TfrmKGI160::sbrSignGubunClick);
  BindClick(sbtTaxGubun1, &TfrmKGI160::sbtTaxGubunClick);
  BindClick(sbtTaxGubun2, &TfrmKGI160::sbtTaxComGubunClick);
  BindClick(sbtMemberNo, &TfrmKGI160::sbtMemberNoClick);
  BindClick(sbtZipCode, &TfrmKGI160::sbtZipCodeClick);
  BindClick(bbt_Photo_Reg, &TfrmKGI160::bbt_Photo_RegClick);
  BindClick(bbt_Photo_Del, &TfrmKGI160::bbt_Photo_DelClick);
  BindClick(sbtMain_SeasonTicketNo, &TfrmKGI160::sbtMain_SeasonTicketNoClick);
  BindClick(bbtMain_SeasonTicketNo_Clear, &TfrmKGI160::bbtMain_SeasonTicketNo_ClearClick);
  BindKeys(edt_AppName);

  // Focus colours, Enter and F1 for the entry fields; their changes run edtMemberNoChange.
  const QList<QWidget*> inputs = {
      medAcceptDate,    edtMemberNo,     edtAcceptName,   medIDNo,           edt_daeso,         edt_sex,
      edtTelNo,         edtEmail,        medZipCode,      edtAddress2,       edtChasu,          edtGuestGubun,
      edtRateGubun,     edtPrintGubun,   edtApplyGubun,   edtAcceptGubun,    edtAcceptGubun1,   edtGuestGubun11,
      edtAreaGubun,     edtSignGubun,    medBlood_AcceptDate1, edt_CompanyName, edt_CompanyNo, edt_CompanyPerson1,
      edt_CompanyPerson2, edt_FAMILY_NAME, meoRemarks,    meoRemarks1,       meoRemarks3,       edtTaxGubun,
      edtTaxComGubun,   edtTaxPhone,     edtTaxPrintYN,   edtRF_Number,      wneSeasonTicketAmt};
  for (QWidget* input : inputs) BindEdit(input);
  for (TwEdit* e : findChildren<TwEdit*>())
    if (e != edt_AppName && e != edt_ChangeIDNO) connect(e, &TwEdit::Change, this, [this, e] { FieldChanged(e); });
  for (TwMaskEdit* e : findChildren<TwMaskEdit*>())
    if (e != medYear) connect(e, &TwMaskEdit::Change, this, [this, e] { FieldChanged(e); });
  for (QPlainTextEdit* m : {meoRemarks, meoRemarks1, meoRemarks3, edtTaxPhone})
    connect(m, &QPlainTextEdit::textChanged, this, [this, m] { FieldChanged(m); });
  connect(rgrGrid, &zelu::grid::Grid::rowChanged, this, [this](int row, int) {
    if (!searching_ && row >= 0) Handle([this] { rgrGridRowChange(); });
  });
  connect(rgrGrid->view(), &QAbstractItemView::doubleClicked, this, [this] { Handle([this] { rgrGridRowChange(); }); });
}

TfrmKGI160::~TfrmKGI160() = default;

void TfrmKGI160::BuildSearchPanel() {
  AddSearchControl(new QLabel(QStringLiteral("시즌년도")));
  medYear = maskEdit(QStringLiteral("medYear"), QStringLiteral("!9999;0;"), 50, nullptr);
  AddSearchControl(medYear);
  AddSearchControl(new QLabel(QStringLiteral(" 등록수정")));
  edtSelect = edit(QStringLiteral("edtSelect"), 1, 30, nullptr);
  AddSearchControl(edtSelect);
  sbtSelectGubun = picker(QStringLiteral("sbtSelectGubun"), nullptr);
  AddSearchControl(sbtSelectGubun);
  wlbSelectName = valueLabel(QStringLiteral("wlbSelectName"), 100, nullptr);
  AddSearchControl(wlbSelectName);
  AddSearchControl(new QLabel(QStringLiteral("신청자명")));
  edt_AppName = edit(QStringLiteral("edt_AppName"), 20, 120, nullptr);
  AddSearchControl(edt_AppName);
  bbtAcceptHelp = new QPushButton(QStringLiteral("..."));
  bbtAcceptHelp->setObjectName(QStringLiteral("bbtAcceptHelp"));
  bbtAcceptHelp->setFixedSize(26, 23);
  AddSearchControl(bbtAcceptHelp);
  lbl_AcceptName = valueLabel(QStringLiteral("lbl_AcceptName"), 90, nullptr);
  AddSearchControl(lbl_AcceptName);
  bbtSearch->setText(QStringLiteral("Search(F3)"));
}

void TfrmKGI160::BuildButtons() {
  bbtipgum = NewButton(QStringLiteral("bbtipgum"), QStringLiteral("등록수정"));
  bbtPrint = NewButton(QStringLiteral("bbtPrint"), QStringLiteral("출력(F11)"));
  bbtNewReg = NewButton(QStringLiteral("bbtNewReg"), QStringLiteral("신규등록"));
  bbtPreview = NewButton(QStringLiteral("bbtPreview"), QStringLiteral("미리보기"));
  for (QPushButton* b : {bbtipgum, bbtPrint, bbtNewReg, bbtPreview}) AddButton(b);
  bbtCancel->setText(QStringLiteral("Cancel(F8)"));
  bbtClose->setText(QStringLiteral("Close(F12)"));
  bbtAdd->setText(QStringLiteral("New(F4)"));
  bbtSave->setText(QStringLiteral("Save(F2)"));
  for (QWidget* hidden : std::initializer_list<QWidget*>{bbtSave, bbtDelete, bbtNewReg, bbtPreview}) hidden->hide();
  // "New(F4)" and "출력(F11)" name keys that are not bound here; F9 belongs to the hidden delete.
  popHotkeyAdd->setShortcut(QKeySequence());
  popHotkeyDelete->setShortcut(QKeySequence());

  Rdviewer401 = new zelu::report::TRdviewer40(panButtons);
  Rdviewer401->setObjectName(QStringLiteral("Rdviewer401"));
  Rdviewer401->setFixedSize(0, 0);

  // The supervisor's identification change, shown by the row load.
  pan_ID_NO = new QFrame(panButtons);
  pan_ID_NO->setObjectName(QStringLiteral("pan_ID_NO"));
  pan_ID_NO->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* idRow = new QHBoxLayout(pan_ID_NO);
  idRow->setContentsMargins(4, 1, 4, 1);
  idRow->addWidget(new QLabel(QStringLiteral("변경주민번호"), pan_ID_NO));
  edt_ChangeIDNO = edit(QStringLiteral("edt_ChangeIDNO"), 7, 70, pan_ID_NO);
  idRow->addWidget(edt_ChangeIDNO);
  bbtChangeIDNO = new QPushButton(QStringLiteral("저장"), pan_ID_NO);
  bbtChangeIDNO->setObjectName(QStringLiteral("bbtChangeIDNO"));
  idRow->addWidget(bbtChangeIDNO);
  buttonRow()->insertWidget(0, pan_ID_NO);
  pan_ID_NO->hide();
}

void TfrmKGI160::BuildReceptionGroup(QWidget* parent) {
  GroupBox1 = new QGroupBox(QStringLiteral("[ 접수 정보 ]"), parent);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  parent->layout()->addWidget(GroupBox1);
  QWidget* g = GroupBox1;
  auto* grid = new QGridLayout(GroupBox1);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  int rows[3] = {0, 0, 0};
  auto add = [&](int column, const QString& text, QWidget* controls) {
    grid->addWidget(caption(text, g), rows[column], column * 2);
    grid->addWidget(controls, rows[column]++, column * 2 + 1);
  };
  auto codeField = [&](const QString& base, const QString& buttonName, const QString& labelName, TwEdit*& field,
                       QToolButton*& button, TwLabel*& label) {
    field = edit(QStringLiteral("edt") + base, 2, 28, g);
    button = picker(buttonName, g);
    label = valueLabel(labelName, 110, g);
    return row({field, button, label}, g);
  };

  // First column: the applicant, created in the order Enter and Tab move through.
  edt_AcceptNo = valueLabel(QStringLiteral("edt_AcceptNo"), 60, g);
  edt_GroupNo = valueLabel(QStringLiteral("edt_GroupNo"), 40, g);
  edt_GroupNo->hide();
  add(0, QStringLiteral("접수번호"), row({edt_AcceptNo, edt_GroupNo}, g));
  medAcceptDate = maskEdit(QStringLiteral("medAcceptDate"), QStringLiteral("9999-99-99;0; "), 86, g);
  add(0, QStringLiteral("접수일자"), row({medAcceptDate}, g));
  edtMemberNo = edit(QStringLiteral("edtMemberNo"), 10, 84, g);
  edtMemberNo->setReadOnly(true);
  sbtMemberNo = picker(QStringLiteral("sbtMemberNo"), g);
  wlbMemberName = valueLabel(QStringLiteral("wlbMemberName"), 90, g);
  add(0, QStringLiteral("회원번호"), row({edtMemberNo, sbtMemberNo, wlbMemberName}, g));
  edtAcceptName = edit(QStringLiteral("edtAcceptName"), 20, 110, g);
  add(0, QStringLiteral("* 신청자명"), row({edtAcceptName}, g));
  medIDNo = maskEdit(QStringLiteral("medIDNo"), QStringLiteral("999999-9;0; "), 110, g);
  lblAge = valueLabel(QStringLiteral("lblAge"), 36, g);
  add(0, QStringLiteral("* 주민등록번호"), row({medIDNo, new QLabel(QStringLiteral("AGE"), g), lblAge}, g));
  edt_daeso = edit(QStringLiteral("edt_daeso"), 1, 22, g);
  lblDaeSo = valueLabel(QStringLiteral("lblDaeSo"), 44, g);
  edt_sex = edit(QStringLiteral("edt_sex"), 1, 22, g);
  lblSex = valueLabel(QStringLiteral("lblSex"), 44, g);
  add(0, QStringLiteral("대소"), row({edt_daeso, lblDaeSo, new QLabel(QStringLiteral("성별"), g), edt_sex, lblSex}, g));
  edtTelNo = edit(QStringLiteral("edtTelNo"), 20, 120, g);
  wlbInternet_YN1 = valueLabel(QStringLiteral("wlbInternet_YN1"), 60, g);
  add(0, QStringLiteral("* 전화번호"), row({edtTelNo, wlbInternet_YN1}, g));
  edtEmail = edit(QStringLiteral("edtEmail"), 30, 184, g);
  add(0, QStringLiteral("E_Mail"), row({edtEmail}, g));
  medZipCode = maskEdit(QStringLiteral("medZipCode"), QStringLiteral("999-99;0; "), 56, g);
  sbtZipCode = picker(QStringLiteral("sbtZipCode"), g);
  wlbAddress1 = valueLabel(QStringLiteral("wlbAddress1"), 160, g);
  add(0, QStringLiteral("주    소"), row({medZipCode, sbtZipCode, wlbAddress1}, g));
  edtAddress2 = edit(QStringLiteral("edtAddress2"), 120, 240, g);
  add(0, QString(), row({edtAddress2}, g));
  edt_CompanyName = edit(QStringLiteral("edt_CompanyName"), 30, 150, g);
  add(0, QStringLiteral("직장명"), row({edt_CompanyName}, g));
  edt_CompanyNo = edit(QStringLiteral("edt_CompanyNo"), 10, 100, g);
  add(0, QStringLiteral("직장사업자번호"), row({edt_CompanyNo}, g));
  edt_CompanyPerson1 = edit(QStringLiteral("edt_CompanyPerson1"), 10, 80, g);
  edt_CompanyPerson2 = edit(QStringLiteral("edt_CompanyPerson2"), 10, 80, g);
  add(0, QStringLiteral("동료1/동료2"), row({edt_CompanyPerson1, edt_CompanyPerson2}, g));
  rb_ski = new QRadioButton(QStringLiteral("스키"), g);
  rb_ski->setObjectName(QStringLiteral("rb_ski"));
  rb_board = new QRadioButton(QStringLiteral("보드"), g);
  rb_board->setObjectName(QStringLiteral("rb_board"));
  add(0, QStringLiteral("스키/보드"), row({rb_ski, rb_board}, g));
  edt_FAMILY_NAME = edit(QStringLiteral("edt_FAMILY_NAME"), 50, 184, g);
  add(0, QStringLiteral("패밀리"), row({edt_FAMILY_NAME}, g));

  // Second column: the codes.
  add(1, QStringLiteral("* 접수차수"), codeField(QStringLiteral("Chasu"), QStringLiteral("sbtSaleGubun"),
                                                QStringLiteral("wlbSaleName"), edtChasu, sbtSaleGubun, wlbSaleName));
  add(1, QStringLiteral("* 회원구분"), codeField(QStringLiteral("GuestGubun"), QStringLiteral("sbtGuestGubun"),
                                                QStringLiteral("wlbGuestName"), edtGuestGubun, sbtGuestGubun, wlbGuestName));
  add(1, QStringLiteral("* 권종구분"),
      codeField(QStringLiteral("RateGubun"), QStringLiteral("sbtRateGubun"), QStringLiteral("wlbRateGubunName"),
                edtRateGubun, sbtRateGubun, wlbRateGubunName));
  add(1, QStringLiteral("* 발권종류"), codeField(QStringLiteral("PrintGubun"), QStringLiteral("sbtPrintGubun"),
                                                QStringLiteral("wlbPrintName"), edtPrintGubun, sbtPrintGubun, wlbPrintName));
  add(1, QStringLiteral("변경구분"), codeField(QStringLiteral("ApplyGubun"), QStringLiteral("sbtApplyGubun"),
                                              QStringLiteral("wlbApplyName"), edtApplyGubun, sbtApplyGubun, wlbApplyName));
  add(1, QStringLiteral("접수방법"),
      codeField(QStringLiteral("AcceptGubun"), QStringLiteral("sbtAcceptGubun"), QStringLiteral("wlbAcceptName"),
                edtAcceptGubun, sbtAcceptGubun, wlbAcceptName));
  add(1, QStringLiteral("영업방법"),
      codeField(QStringLiteral("AcceptGubun1"), QStringLiteral("sbtAcceptGubun1"), QStringLiteral("wlbAcceptName1"),
                edtAcceptGubun1, sbtAcceptGubun1, wlbAcceptName1));
  add(1, QStringLiteral("* 무료구분"),
      codeField(QStringLiteral("GuestGubun11"), QStringLiteral("sbtGuestGubun11"), QStringLiteral("wlbGuestName11"),
                edtGuestGubun11, sbtGuestGubun11, wlbGuestName11));
  add(1, QStringLiteral("* 지역 코드"), codeField(QStringLiteral("AreaGubun"), QStringLiteral("sbrAreaGubun"),
                                                 QStringLiteral("wlbAreaName"), edtAreaGubun, sbrAreaGubun, wlbAreaName));
  grpSign = new QGroupBox(g);
  grpSign->setObjectName(QStringLiteral("grpSign"));
  auto* signRow = new QHBoxLayout(grpSign);
  signRow->setContentsMargins(0, 0, 0, 0);
  signRow->addWidget(new QLabel(QStringLiteral("* 기명/무기명"), grpSign));
  signRow->addWidget(codeField(QStringLiteral("SignGubun"), QStringLiteral("sbrSignGubun"), QStringLiteral("wlbSignName"),
                               edtSignGubun, sbrSignGubun, wlbSignName));
  edtSignGubun->parentWidget()->setParent(grpSign);
  grid->addWidget(grpSign, rows[1]++, 2, 1, 2);
  grpSign->hide();
  medBlood_AcceptDate1 = maskEdit(QStringLiteral("medBlood_AcceptDate1"), QStringLiteral("9999-99-99;0; "), 86, g);
  add(1, QStringLiteral("* 시즌권 불출일자"), row({medBlood_AcceptDate1}, g));
  wlbBlood_Print_Yn = valueLabel(QStringLiteral("wlbBlood_Print_Yn"), 30, g);
  add(1, QStringLiteral("*시즌권 불출 유무"), row({wlbBlood_Print_Yn}, g));
  edt_YearCnt1 = valueLabel(QStringLiteral("edt_YearCnt1"), 30, g);
  edt_YearCnt10 = valueLabel(QStringLiteral("edt_YearCnt10"), 30, g);
  edt_Use_YN = valueLabel(QStringLiteral("edt_Use_YN"), 24, g);
  add(1, QStringLiteral("년차/사용"), row({edt_YearCnt1, new QLabel(QStringLiteral(" /"), g), edt_YearCnt10, edt_Use_YN}, g));
  wlbMenu_Code = valueLabel(QStringLiteral("wlbMenu_Code"), 110, g);
  add(1, QStringLiteral("메뉴코드"), row({wlbMenu_Code}, g));
  edt_Print_YN = valueLabel(QStringLiteral("edt_Print_YN"), 30, g);
  add(1, QStringLiteral("발급여부"), row({edt_Print_YN}, g));
  lb_Main_SeasonTicketNo = valueLabel(QStringLiteral("lb_Main_SeasonTicketNo"), 84, g);
  lb_Main_SeasonTicketName = valueLabel(QStringLiteral("lb_Main_SeasonTicketName"), 70, g);
  sbtMain_SeasonTicketNo = picker(QStringLiteral("sbtMain_SeasonTicketNo"), g);
  bbtMain_SeasonTicketNo_Clear = new QPushButton(QStringLiteral("X"), g);
  bbtMain_SeasonTicketNo_Clear->setObjectName(QStringLiteral("bbtMain_SeasonTicketNo_Clear"));
  bbtMain_SeasonTicketNo_Clear->setFixedSize(22, 21);
  add(1, QStringLiteral("프리미엄시즌권\r\n메인번호"),
      row({lb_Main_SeasonTicketNo, sbtMain_SeasonTicketNo, lb_Main_SeasonTicketName, bbtMain_SeasonTicketNo_Clear}, g));

  // Third column: the origin of the reception and the notes.
  edt_OrgAcceptNo = valueLabel(QStringLiteral("edt_OrgAcceptNo"), 60, g);
  add(2, QStringLiteral("원접수번호"), row({edt_OrgAcceptNo}, g));
  wlbOrgSeasonTicket_no = valueLabel(QStringLiteral("wlbOrgSeasonTicket_no"), 100, g);
  add(2, QStringLiteral("원시즌권번호"), row({wlbOrgSeasonTicket_no}, g));
  wlbInternet_Number = valueLabel(QStringLiteral("wlbInternet_Number"), 100, g);
  add(2, QStringLiteral("인터넷접수"), row({wlbInternet_Number}, g));
  wlbInternet_YN = valueLabel(QStringLiteral("wlbInternet_YN"), 30, g);
  add(2, QStringLiteral("인터넷접수 여부"), row({wlbInternet_YN}, g));
  meoRemarks = memo(QStringLiteral("meoRemarks"), 100, 44, g);
  add(2, QStringLiteral("접수참고사항"), meoRemarks);
  meoRemarks1 = memo(QStringLiteral("meoRemarks1"), 100, 44, g);
  add(2, QStringLiteral("영업참고사항"), meoRemarks1);
  meoRemarks3 = memo(QStringLiteral("meoRemarks3"), 100, 44, g);
  add(2, QStringLiteral("강습권상호명"), meoRemarks3);
  bbtRate = new QPushButton(QStringLiteral("요금확인"), g);
  bbtRate->setObjectName(QStringLiteral("bbtRate"));
  bbtAccept = new QPushButton(QStringLiteral("접수확인"), g);
  bbtAccept->setObjectName(QStringLiteral("bbtAccept"));
  edt_MjobDC1 = valueLabel(QStringLiteral("edt_MjobDC1"), 20, g);
  for (QWidget* hidden : std::initializer_list<QWidget*>{bbtRate, bbtAccept, edt_MjobDC1}) hidden->hide();
  grid->setRowStretch(std::max({rows[0], rows[1], rows[2]}), 1);
}

void TfrmKGI160::BuildFeeGroup(QWidget* parent) {
  GroupBox2 = new QGroupBox(QStringLiteral("[ 시즌권 요금 정보 ]"), parent);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  static_cast<QGridLayout*>(parent->layout())->addWidget(GroupBox2, 0, 0);
  auto* grid = new QGridLayout(GroupBox2);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setVerticalSpacing(2);
  wlbMenu_Item1 = valueLabel(QStringLiteral("wlbMenu_Item1"), 100, GroupBox2);
  wlbMenu_Item2 = valueLabel(QStringLiteral("wlbMenu_Item2"), 100, GroupBox2);
  wlbMenu_Item4 = valueLabel(QStringLiteral("wlbMenu_Item4"), 100, GroupBox2);
  wlbMenu_Item5 = valueLabel(QStringLiteral("wlbMenu_Item5"), 100, GroupBox2);
  wlbMenu_Item6 = valueLabel(QStringLiteral("wlbMenu_Item6"), 100, GroupBox2);
  wlbMenu_Item7 = valueLabel(QStringLiteral("wlbMenu_Item7"), 100, GroupBox2);
  edt_UnitAmt = amountLabel(QStringLiteral("edt_UnitAmt"), GroupBox2);
  edt_DCAmt = amountLabel(QStringLiteral("edt_DCAmt"), GroupBox2);
  edt_SaleAmt = amountLabel(QStringLiteral("edt_SaleAmt"), GroupBox2);
  Label31 = new QLabel(QStringLiteral("판매금액"), GroupBox2);
  Label31->setObjectName(QStringLiteral("Label31"));
  Label41 = new QLabel(QStringLiteral("수 수  료"), GroupBox2);
  Label41->setObjectName(QStringLiteral("Label41"));
  edt_FeeAmt = new TwNumEdit(GroupBox2);
  edt_FeeAmt->setObjectName(QStringLiteral("edt_FeeAmt"));
  edt_FeeAmt->setFixedWidth(100);
  wneSeasonTicketAmt = new TwNumEdit(GroupBox2);
  wneSeasonTicketAmt->setObjectName(QStringLiteral("wneSeasonTicketAmt"));
  wneSeasonTicketAmt->setMaxLength(8);
  edt_YearCnt = valueLabel(QStringLiteral("edt_YearCnt"), 20, GroupBox2);
  edt_MjobDC = valueLabel(QStringLiteral("edt_MjobDC"), 20, GroupBox2);
  const std::pair<QWidget*, QWidget*> cells[] = {
      {new QLabel(QStringLiteral("권종 구분"), GroupBox2), wlbMenu_Item1},
      {new QLabel(QStringLiteral("회원 구분"), GroupBox2), wlbMenu_Item2},
      {new QLabel(QStringLiteral("대소 구분"), GroupBox2), wlbMenu_Item4},
      {new QLabel(QStringLiteral("차수 구분"), GroupBox2), wlbMenu_Item5},
      {new QLabel(QStringLiteral("연속 구매"), GroupBox2), wlbMenu_Item6},
      {new QLabel(QStringLiteral("동  호  회"), GroupBox2), wlbMenu_Item7},
      {new QLabel(QStringLiteral("금       액"), GroupBox2), edt_UnitAmt},
      {new QLabel(QStringLiteral("할인 금액"), GroupBox2), edt_DCAmt},
      {Label31, edt_SaleAmt},
      {Label41, edt_FeeAmt}};
  int i = 0;
  for (const auto& [text, control] : cells) {
    const int r = i % 5, c = (i / 5) * 2;
    grid->addWidget(text, r, c);
    grid->addWidget(control, r, c + 1);
    ++i;
  }
  for (QWidget* hidden : std::initializer_list<QWidget*>{wneSeasonTicketAmt, edt_YearCnt, edt_MjobDC, Label41,
                                                         edt_FeeAmt})
    hidden->hide();
}

void TfrmKGI160::BuildCashReceiptGroup(QWidget* parent) {
  GroupBox4 = new QGroupBox(QStringLiteral("현금 영수증 승인 정보"), parent);
  GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
  static_cast<QGridLayout*>(parent->layout())->addWidget(GroupBox4, 2, 0);
  QWidget* g = GroupBox4;
  auto* grid = new QGridLayout(GroupBox4);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setVerticalSpacing(2);
  edtTaxGubun = edit(QStringLiteral("edtTaxGubun"), 2, 28, g);
  sbtTaxGubun1 = picker(QStringLiteral("sbtTaxGubun1"), g);
  wlbTaxGubunName = valueLabel(QStringLiteral("wlbTaxGubunName"), 100, g);
  edtTaxComGubun = edit(QStringLiteral("edtTaxComGubun"), 2, 28, g);
  sbtTaxGubun2 = picker(QStringLiteral("sbtTaxGubun2"), g);
  wlbTaxComGubunName = valueLabel(QStringLiteral("wlbTaxComGubunName"), 100, g);
  edtTaxPhone = memo(QStringLiteral("edtTaxPhone"), 100, 24, g);
  edtTaxPrintYN = edit(QStringLiteral("edtTaxPrintYN"), 2, 28, g);
  wlbAgree_Date = valueLabel(QStringLiteral("wlbAgree_Date"), 90, g);
  wlbAgree_No = valueLabel(QStringLiteral("wlbAgree_No"), 100, g);
  edt_Agree_Amt = amountLabel(QStringLiteral("edt_Agree_Amt"), g);
  grid->addWidget(caption(QStringLiteral("현금영수증 구분"), g), 0, 0);
  grid->addWidget(row({edtTaxGubun, sbtTaxGubun1, wlbTaxGubunName}, g), 0, 1);
  grid->addWidget(caption(QStringLiteral("사업자 구분"), g), 1, 0);
  grid->addWidget(row({edtTaxComGubun, sbtTaxGubun2, wlbTaxComGubunName}, g), 1, 1);
  grid->addWidget(caption(QStringLiteral("현금영수증 번호"), g), 2, 0);
  grid->addWidget(edtTaxPhone, 2, 1);
  grid->addWidget(caption(QStringLiteral("발급 여부"), g), 3, 0);
  grid->addWidget(row({edtTaxPrintYN}, g), 3, 1);
  grid->addWidget(caption(QStringLiteral("승인 일자"), g), 4, 0);
  grid->addWidget(wlbAgree_Date, 4, 1);
  grid->addWidget(caption(QStringLiteral("승인 번호"), g), 5, 0);
  grid->addWidget(wlbAgree_No, 5, 1);
  grid->addWidget(caption(QStringLiteral("승인 금액"), g), 6, 0);
  grid->addWidget(edt_Agree_Amt, 6, 1);
}

void TfrmKGI160::BuildPhotoPanel(QWidget* parent) {
  Panel3 = new QFrame(parent);
  Panel3->setObjectName(QStringLiteral("Panel3"));
  Panel3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  static_cast<QGridLayout*>(parent->layout())->addWidget(Panel3, 1, 0);
  auto* l3 = new QGridLayout(Panel3);
  l3->setContentsMargins(4, 4, 4, 4);
  l3->setVerticalSpacing(2);
  edt_Season_No = valueLabel(QStringLiteral("edt_Season_No"), 100, Panel3);
  l3->addWidget(new QLabel(QStringLiteral("시즌권"), Panel3), 0, 0);
  l3->addWidget(edt_Season_No, 0, 1);
  wlbRF_Number = valueLabel(QStringLiteral("wlbRF_Number"), 100, Panel3);
  edtRF_Number = edit(QStringLiteral("edtRF_Number"), 20, 100, Panel3);
  l3->addWidget(new QLabel(QStringLiteral("RFID"), Panel3), 1, 0);
  l3->addWidget(edtRF_Number, 1, 1);
  wlbRF_Number->hide();
  auto* box = new QFrame(Panel3);
  box->setObjectName(QStringLiteral("pan6"));
  box->setFixedSize(124, 138);
  box->setFrameStyle(QFrame::Box | QFrame::Plain);
  l3->addWidget(box, 0, 2, 4, 1);
  formparts::fillPhotoBox(box, image2, mmo_Message);
  Image3 = new QLabel(Panel3);
  Image3->setObjectName(QStringLiteral("Image3"));
  Image3->hide();
  img_Family = new QLabel(Panel3);
  img_Family->setObjectName(QStringLiteral("img_Family"));
  img_Family->hide();
  RadioButton1 = new QRadioButton(QStringLiteral("현재 시즌"), Panel3);
  RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
  RadioButton1->setChecked(true);
  RadioButton2 = new QRadioButton(QStringLiteral("전년 시즌"), Panel3);
  RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
  l3->addWidget(row({RadioButton1, RadioButton2}, Panel3), 2, 0, 1, 2);
  bbt_Photo_Reg = new QPushButton(QStringLiteral("사진 등록"), Panel3);
  bbt_Photo_Reg->setObjectName(QStringLiteral("bbt_Photo_Reg"));
  bbt_Photo_Del = new QPushButton(QStringLiteral("사진 삭제"), Panel3);
  bbt_Photo_Del->setObjectName(QStringLiteral("bbt_Photo_Del"));
  l3->addWidget(row({bbt_Photo_Reg, bbt_Photo_Del}, Panel3), 3, 0, 1, 2);
  medBlood_AcceptDate = maskEdit(QStringLiteral("medBlood_AcceptDate"), QStringLiteral("9999-99-99;0; "), 86, Panel3);
  CbxBlood_PrintYN = new QComboBox(Panel3);
  CbxBlood_PrintYN->setObjectName(QStringLiteral("CbxBlood_PrintYN"));
  CbxBlood_PrintYN->addItems({QStringLiteral("Y"), QStringLiteral("N")});
  CbxBlood_PrintYN->setCurrentText(QStringLiteral("Y"));
  medBlood_AcceptDate->hide();
  CbxBlood_PrintYN->hide();
}

void TfrmKGI160::BuildGrid() {
  rgrGrid->setEditable(false);  // the grid only shows what the search found; it is never saved
  struct Col {
    const char *field, *title;
    int width;
  };
  static const Col columns[] = {
      {"ACCEPT_NO", "접수번호", 60},           {"USE_YN", "접수사용여부", 50},      {"GROUP_NO", "그룹번호", 50},
      {"ACCEPT_DATE", "접수일자", 70},         {"MEMBER_NO", "회원번호", 80},        {"APPLICANT_NAME", "신청자명", 70},
      {"ID_NO", "주민번호", 70},               {"TEL_NO", "전화번호", 100},          {"EMAIL", "이메일", 120},
      {"ZIP_CODE", "우편번호", 60},            {"ADDRESS1", "주소1", 140},           {"ADDRESS2", "주소2", 140},
      {"DAESO_GUBUN", "대소구분", 40},         {"CHASU", "차수", 40},                {"MEM_GUBUN", "회원구분", 40},
      {"RATE_GUBUN", "권종구분", 40},          {"ISSUE_GUBUN", "발권종류", 40},      {"APP_GUBUN", "변경구분", 40},
      {"ACCEPT_GUBUN", "접수방법", 40},        {"SEASON_UNIT_AMT", "단가금액", 80},  {"SALE_QTY", "수량", 40},
      {"SEASON_SALE_AMT", "시즌권금액", 80},   {"SEASON_TICKET_NO", "시즌권번호", 90}, {"CONFIRM_DATE", "입금일자", 70},
      {"YEAR_CHASU", "연속구매", 40},          {"D_NAME", "동호회명", 90},           {"REMARKS", "참고사항", 120},
      {"NOTICE3", "강습권상호명", 90},         {"ORG_ACCEPT_NO", "원접수번호", 60},  {"MEM_NAME", "회원명", 70},
      {"PICTURE", "Pic", 30},                  {"SEX", "성별", 30},                  {"INTERNET_YN", "인터넷접수여부", 40},
      {"AFRESERVENO", "인터넷접수번호", 90},   {"PAY_CODE", "계정코드", 50},         {"PAY_SEQ", "접수번호순번", 40},
      {"SALE_YN", "입금사용여부", 40},         {"NOTICE2", "영업참고사항", 120},     {"PRINT_YN", "프린터출력", 40},
      {"RF_NUMBER", "RF_NUMBER", 90},          {"TAX_GUBUN", "현금영수증 구분", 40}, {"TAX_PHONE", "현금영수증 번호", 100},
      {"TAX_COM_GUBUN", "사업자 구분", 40},    {"TAX_PRINT_YN", "출력 여부", 40},    {"FREE_GUBUN", "무료구분", 40},
      {"AREA_CODE", "지역코드", 40},           {"AREA_NAME", "지역명", 60},          {"AGE", "나이", 40},
      {"ORG_SEASON_TICKET_NO", "원시즌권번호", 90}, {"SIGN_NOSIGN", "기명코드", 40}, {"SIGN_NOSIGN_NAME", "기명/무기명", 60},
      {"BLOOD_ACCEPT_DATE", "혈관등록일자", 70}, {"BLOOD_PRINT_YN", "시즌권불출유무", 40}, {"COMPANY_NAME", "직장명", 90},
      {"COMPANY_NO", "직장사업자번호", 90},    {"COMPANY_PERSON1", "동료1", 60},     {"COMPANY_PERSON2", "동료2", 60},
      {"EQUIPMENT", "장비", 30},               {"FAMILY_NAME", "패밀리", 90}};
  for (const Col& c : columns) rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width);
  for (int amountColumn : {colUnitAmt, colSaleAmt})
    rgrGrid->column(amountColumn).setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0"));
  for (int hidden : {colGroupNo, colEquipment, colFamilyName}) rgrGrid->column(hidden).setVisible(false);
}
