// The two layouts of the registration entry panel: the new-registration column with its fee
// group and photo, and the modification area with its reception, fee, photo and cash-receipt
// groups. Controls are created in the order Enter and Tab move through.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "seasonticket/entrypanel/formparts.h"
#include "seasonticket/entrypanel/registrationpanel.h"

using formparts::amountLabel;
using formparts::edit;
using formparts::maskEdit;
using formparts::picker;
using formparts::row;
using formparts::valueLabel;

namespace {

// Captions here pass 74 and modCaption passes 70, so each layout keeps its own caption setting.
// Change the number here rather than at single lines, or the caption column of a grid stops being
// uniform.
QLabel* newCaption(const QString& text, QWidget* parent) { return formparts::caption(text, 74, parent); }
QLabel* modCaption(const QString& text, QWidget* parent) { return formparts::caption(text, 70, parent); }

// Fixes only the height. The width stays free, so the note fills whatever control column its grid
// gives it. maxBytes is handed on to the memo helper as a byte limit, so it must not be read as a
// count of characters.
QPlainTextEdit* newMemo(const QString& name, int maxBytes, QWidget* parent) {
  auto* m = formparts::memo(name, maxBytes, parent);
  m->setFixedHeight(38);
  return m;
}

// Fixes both width and height, unlike newMemo, because the notes here stand beside a column of
// labels and must not widen their block. The caller picks the height: 44 for a note that spans two
// label lines, 24 for a single-line entry.
QPlainTextEdit* modMemo(const QString& name, int maxBytes, int height, QWidget* parent) {
  auto* m = formparts::memo(name, maxBytes, parent);
  m->setFixedSize(180, height);
  return m;
}

}  // namespace

// Leaves an empty frame. The controls exist only after Build, so nothing may touch the member
// pointers between construction and that call.
RegistrationPanel::RegistrationPanel(QWidget* parent) : QFrame(parent) {}

// The controls need no delete of their own: each one is created with a parent below this panel,
// and Qt destroys children together with their parent.
RegistrationPanel::~RegistrationPanel() = default;

// Call this once per panel. Both branches install a layout on the panel itself, and Qt refuses a
// second layout on a widget that already has one, while the member pointers would by then point at
// a second set of controls. Some members are created in one branch only, such as GroupBox3 for a
// new registration and GroupBox4 for a modification, so code shared by both has to allow for the
// other layout.
void RegistrationPanel::Build(Layout layout) {
  layout_ = layout;
  if (layout == Layout::NewRegistration) {
    setObjectName(QStringLiteral("Panel2"));
    BuildNewRegistration();
    // The photo sits under the fee group, so the screen fits a 1024-pixel desk.
    feeAndPhoto_ = new QWidget(this);
    // The layout has to be installed before the two builders run, because each of them fetches it
    // with parent->layout() and uses it without a null check. feeAndPhoto_ is a child of the panel
    // but is not added to the panel's own layout, so changes to that layout do not move it.
    auto* feeThenPhoto = new QVBoxLayout(feeAndPhoto_);
    feeThenPhoto->setContentsMargins(2, 2, 2, 2);
    // The box layout appends, so the order of these two calls is also the order on screen: fee
    // group above, photo below.
    BuildNewRegistrationFee(feeAndPhoto_);
    BuildNewRegistrationPhoto(feeAndPhoto_);
    return;
  }
  setObjectName(QStringLiteral("panEntry"));
  auto* split = new QHBoxLayout(this);
  split->setContentsMargins(2, 2, 2, 2);
  split->setSpacing(4);
  // The reception group adds itself to the layout of the widget it is given, so split must already
  // be installed on the panel. Being added first puts it on the left.
  BuildModificationReception(this);
  // At most six levels below panMain, so that the edit mode reaches every control.
  auto* right = new QWidget(this);
  auto* rightLayout = new QGridLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  // The three groups name their own grid cells (fee in row 0, photo in row 1, cash receipt in row
  // 2), so the call order does not place them. It still matters for the keyboard, since controls
  // join the focus chain as they are created.
  BuildModificationFee(right);
  BuildModificationPhoto(right);
  BuildCashReceipt(right);
  // Row 3 and column 1 hold nothing. As the only row and column with a stretch they take the
  // surplus space, which keeps the three groups packed at the top left. A group added later in row
  // 3 would be stretched.
  rightLayout->setRowStretch(3, 1);
  rightLayout->setColumnStretch(1, 1);
  // The stretch of 1 gives spare width to the right side. The reception group has stretch 0 and so
  // stays near its preferred width.
  split->addWidget(right, 1);
}

void RegistrationPanel::BuildNewRegistration() {
  auto* panelLayout = new QVBoxLayout(this);
  panelLayout->setContentsMargins(2, 2, 2, 2);
  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  panelLayout->addWidget(GroupBox1);
  panelLayout->addStretch(1);
  QWidget* g = GroupBox1;
  auto* grid = new QGridLayout(GroupBox1);
  grid->setContentsMargins(6, 6, 6, 6);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  // Next free grid row of each column pair. The captions use columns 0 and 2, the controls columns
  // 1 and 3. The first addLeft puts its caption at (0, 0) and its controls at (0, 1), then left
  // becomes 1. The increment sits on the second addWidget, so the caption has to be placed first.
  int left = 0, right = 0;
  auto addLeft = [&](const QString& text, QWidget* controls) {
    grid->addWidget(newCaption(text, g), left, 0);
    grid->addWidget(controls, left++, 1);
  };
  // Both sides share one grid, so a tall control on one side raises the line opposite it. The
  // three notes land in rows 13 to 15, next to the family name and the first two company lines.
  auto addRight = [&](const QString& text, QWidget* controls) {
    grid->addWidget(newCaption(text, g), right, 2);
    grid->addWidget(controls, right++, 3);
  };
  // Builds one code line: a short entry field, a picker button and a label for the name. The
  // pointers are references to panel members, so a call both fills the three members and returns
  // the row to place. Member and object name are passed separately and must be kept in step by
  // hand.
  auto codeField = [&](const QString& editName, const QString& buttonName, const QString& labelName, TwEdit*& field,
                       QToolButton*& button, TwLabel*& label) {
    field = edit(editName, 2, 30, g);
    button = picker(buttonName, g);
    label = valueLabel(labelName, 112, g);
    return row({field, button, label}, g);
  };

  // Left column: the applicant. Created in the order Enter and Tab move through.
  medAcceptDate = maskEdit(QStringLiteral("medAcceptDate"), QStringLiteral("9999-99-99;0; "), 90, g);
  addLeft(QStringLiteral("접수일자"), row({medAcceptDate}, g));
  // A value label despite its edt prefix, so the user cannot type here. The same holds for other
  // edt_ members, such as edt_YearCnt1 and edt_Season_No. Check the creating call before treating
  // one as an editor.
  edt_AcceptNo = valueLabel(QStringLiteral("edt_AcceptNo"), 60, g);
  addLeft(QStringLiteral("접수번호"), row({edt_AcceptNo}, g));
  edtMemberNo = edit(QStringLiteral("edtMemberNo"), 10, 90, g);
  // Read only, so a number arrives here by code and not by typing. The picker button beside it is
  // not affected and can still be clicked.
  edtMemberNo->setReadOnly(true);
  sbtMemberNo = picker(QStringLiteral("sbtMemberNo"), g);
  wlbMemberName = valueLabel(QStringLiteral("wlbMemberName"), 100, g);
  addLeft(QStringLiteral("회원번호"), row({edtMemberNo, sbtMemberNo, wlbMemberName}, g));
  edtAcceptName = edit(QStringLiteral("edtAcceptName"), 20, 110, g);
  wlbGuestName1 = valueLabel(QStringLiteral("wlbGuestName1"), 80, g);
  addLeft(QStringLiteral("* 신청자명"), row({edtAcceptName, wlbGuestName1}, g));
  // The mask has room for six digits, a dash and one more digit. medIDNo1 and medIDNo2 are value
  // labels next to it and take no typing, so the text of medIDNo alone never holds more than those
  // seven digits.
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
  // The empty caption keeps the second address line in the same two columns as the others and
  // still uses up a row, so the lines below do not slide up beside it.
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
  // The two radio buttons get a box of their own because Qt makes radio buttons exclusive among
  // children of the same parent. Neither is checked here, so until the user or other code picks
  // one, both read as off.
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
  // edtGuestGubun11 and edtGuestGubun are two different codes with near-identical names, each with
  // its own button and label. Swapping the members in these calls would still compile.
  addRight(QStringLiteral("* 무료구분"),
           codeField(QStringLiteral("edtGuestGubun11"), QStringLiteral("sbtGuestGubun11"),
                     QStringLiteral("wlbGuestName11"), edtGuestGubun11, sbtGuestGubun11, wlbGuestName11));
  addRight(QStringLiteral("* 회원구분1"),
           codeField(QStringLiteral("edtGuestGubun"), QStringLiteral("sbtGuestGubun"), QStringLiteral("wlbGuestName"),
                     edtGuestGubun, sbtGuestGubun, wlbGuestName));
  // The button's name starts with sbr here, as does sbrSignGubun below, while the other pickers in
  // this group start with sbt. A lookup by object name has to use this spelling.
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
  // The slash is a plain label without a name or member. It belongs to the row only, so code can
  // reach the values on either side of it but has no handle for the separator.
  addRight(QStringLiteral("연속구매"), row({edt_YearCnt1, new QLabel(QStringLiteral(" /"), g), edt_YearCnt10, edt_Use_YN}, g));
  // In this layout the season number sits in the reception group. The modification layout creates
  // the same member in its photo panel, so its parent cannot be assumed.
  edt_Season_No = valueLabel(QStringLiteral("edt_Season_No"), 100, g);
  addRight(QStringLiteral("시즌권번호"), row({edt_Season_No}, g));
  wlbMenu_Code = valueLabel(QStringLiteral("wlbMenu_Code"), 100, g);
  addRight(QStringLiteral("메뉴코드"), row({wlbMenu_Code}, g));
  // Passed without row(), so the memo itself is the grid item and grows with the column.
  meoRemarks = newMemo(QStringLiteral("meoRemarks"), 100, g);
  addRight(QStringLiteral("접수참고"), meoRemarks);
  meoRemarks1 = newMemo(QStringLiteral("meoRemarks1"), 100, g);
  addRight(QStringLiteral("영업참고"), meoRemarks1);
  meoRemarks3 = newMemo(QStringLiteral("meoRemarks3"), 100, g);
  addRight(QStringLiteral("강습권상호명"), meoRemarks3);
  bbtRate = new QPushButton(QStringLiteral("요금확인"), g);
  bbtRate->setObjectName(QStringLiteral("bbtRate"));
  bbtRate->setToolTip(QStringLiteral("연속구매 최대 5년 금액"));
  bbtAccept = new QPushButton(QStringLiteral("접수확인"), g);
  bbtAccept->setObjectName(QStringLiteral("bbtAccept"));
  // An explicit hide stays in force when the panel is shown later, so the button exists for code
  // that uses it without appearing. The shared row still has the visible bbtRate.
  bbtAccept->hide();
  addRight(QString(), row({bbtRate, bbtAccept}, g));

  // These labels only carry text for other code. They are not in any layout, so without the hide()
  // below they would be drawn over the top left corner of the group box.
  edt_MjobDC1 = new TwLabel(g);
  edt_MjobGubun = new TwLabel(g);
  edt_juminchk = new TwLabel(g);
  edt_GroupNo = new TwLabel(g);
  sbtDname = picker(QStringLiteral("sbtDname"), g);
  // Pairs each label with its object name so that naming and hiding happen in one loop. A label
  // added above but left out of this table would be visible and nameless.
  const std::pair<TwLabel*, const char*> hiddenState[] = {
      {edt_MjobDC1, "edt_MjobDC1"}, {edt_MjobGubun, "edt_MjobGubun"}, {edt_juminchk, "edt_juminchk"},
      {edt_GroupNo, "edt_GroupNo"}};
  for (const auto& [label, name] : hiddenState) {
    label->setObjectName(QString::fromLatin1(name));
    label->hide();
  }
  // Gives this one a definite starting text. The other three hidden labels get none here, so code
  // reading them must cope with their initial content.
  edt_juminchk->setText(QStringLiteral("0"));
  sbtDname->hide();

  // The design keeps the change kind and the company, parent and family fields closed; edit
  // mode opens them with every other control.
  for (QWidget* w : std::initializer_list<QWidget*>{edtApplyGubun, edt_CompanyName, edt_CompanyNo, edt_CompanyPerson1,
                                                    edt_CompanyPerson2, edt_ParentsName, edt_ParentsBirth,
                                                    edt_FAMILY_NAME})
    w->setEnabled(false);
}

// The parent must already have a layout, which is used here without a check. Any kind of layout
// will do, because only the generic addWidget is called.
void RegistrationPanel::BuildNewRegistrationFee(QWidget* parent) {
  GroupBox2 = new QGroupBox(QStringLiteral("[ 시즌권 요금 정보 ]"), parent);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  parent->layout()->addWidget(GroupBox2);
  auto* grid = new QGridLayout(GroupBox2);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setVerticalSpacing(3);
  // Local makers for this group: amount gives a sunken display of fixed size, numEdit gives an
  // editor with only its width fixed. Both name the control but leave placing it to the table
  // below.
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
  // Starts disabled, so it can be neither typed in nor reached with Tab until something enables
  // it. That leaves edt_FeeAmt as the one open editor in this group.
  wneSeasonTicketAmt->setEnabled(false);
  edt_FeeAmt = numEdit(QStringLiteral("edt_FeeAmt"));
  // The position in this table decides the position on screen, so inserting an entry moves all
  // later ones. A null caption means the control stands without one. The captions are narrow
  // strings turned into QString with fromUtf8, so this source has to be stored as UTF-8.
  const std::pair<const char*, QWidget*> cells[] = {
      {"차수 구분", wlbMenu_Item5},  {"회원 구분", wlbMenu_Item2}, {"권종 구분", wlbMenu_Item1},
      {"대소 구분", wlbMenu_Item4},  {"금       액", edt_UnitAmt}, {"연속 구매", wlbMenu_Item6},
      {"동  호  회", wlbMenu_Item7}, {"할인 금액", edt_DCAmt},     {"판매금액", edt_SaleAmt},
      {nullptr, wneSeasonTicketAmt}, {"수 수 료", edt_FeeAmt}};
  int i = 0;
  for (const auto& [text, control] : cells) {
    // Fills six rows downwards, then starts a new pair of columns. Entry 5 goes to row 5, column
    // 0. Entry 6 goes to row 0, column 2. Entry 9, which has no caption, leaves (3, 2) empty and
    // puts wneSeasonTicketAmt at (3, 3), right under edt_SaleAmt at (2, 3).
    const int r = i % 6, c = (i / 6) * 2;
    if (text) grid->addWidget(new QLabel(QString::fromUtf8(text), GroupBox2), r, c);
    grid->addWidget(control, r, c + 1);
    ++i;
  }
}

void RegistrationPanel::BuildNewRegistrationPhoto(QWidget* parent) {
  Panel3 = new QFrame(parent);
  Panel3->setObjectName(QStringLiteral("Panel3"));
  // The cast is needed for the overload with stretch and alignment, which the QLayout base lacks.
  // It is unchecked, so the parent's layout really has to be a box layout. AlignLeft keeps the
  // photo frame at its own width instead of stretching it across the column.
  static_cast<QBoxLayout*>(parent->layout())->addWidget(Panel3, 0, Qt::AlignLeft);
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
  // image2 and mmo_Message are not created in this method: the helper is given both members along
  // with the frame, here and in the modification layout alike. The frame must therefore exist
  // before the call.
  formparts::fillPhotoBox(pan6, image2, mmo_Message);
  Image3 = new QLabel(Panel3);
  Image3->setObjectName(QStringLiteral("Image3"));
  // Not part of any layout, so it has to be hidden or it would cover the corner of Panel3.
  Image3->hide();
  bbt_Photo_Reg = new QPushButton(QStringLiteral("사진 등록"), Panel3);
  bbt_Photo_Reg->setObjectName(QStringLiteral("bbt_Photo_Reg"));
  l3->addWidget(bbt_Photo_Reg);
}

void RegistrationPanel::BuildModificationReception(QWidget* parent) {
  GroupBox1 = new QGroupBox(QStringLiteral("[ 접수 정보 ]"), parent);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  // With the Minimum policy the preferred width is also the lower limit, so a narrow window
  // squeezes the right side first and the fields here are not cut off.
  GroupBox1->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  parent->layout()->addWidget(GroupBox1);
  QWidget* g = GroupBox1;
  // Three blocks of caption and control lines, each a grid of its own so that a hidden line
  // takes no room: the applicant and the codes side by side, the origin and notes below them
  // (labels left, notes right), which keeps the screen within a 1024-pixel desk.
  auto* blocks = new QGridLayout(GroupBox1);
  blocks->setContentsMargins(6, 4, 6, 4);
  blocks->setHorizontalSpacing(10);
  blocks->setVerticalSpacing(4);
  QGridLayout* grids[3];
  // Blocks 0 and 1 go side by side in row 0, and block 2 goes below them across both columns.
  // AlignTop keeps the shorter of the upper two at the top; otherwise its lines would spread out
  // to match the taller one.
  for (int i = 0; i < 3; ++i) {
    auto* holder = new QWidget(GroupBox1);
    grids[i] = new QGridLayout(holder);
    grids[i]->setContentsMargins(0, 0, 0, 0);
    grids[i]->setHorizontalSpacing(4);
    grids[i]->setVerticalSpacing(2);
    if (i < 2)
      blocks->addWidget(holder, 0, i, Qt::AlignTop);
    else
      blocks->addWidget(holder, 1, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
  }
  // Row 2 is empty and takes the spare height, so the blocks keep their natural line spacing.
  blocks->setRowStretch(2, 1);
  // One row counter for each block. The notes in block 2 count separately in noteRows, because
  // they run down columns 2 and 3 beside the labels in columns 0 and 1.
  int rows[3] = {0, 0, 0};
  int noteRows = 0;
  auto add = [&](int column, const QString& text, QWidget* controls) {
    QGridLayout* grid = grids[column];
    // Only a bare memo in block 2 counts as a note. A memo wrapped in row(), or one sent to block
    // 0 or 1, takes the normal path below. The four labels of block 2 fill rows 0 to 3, while the
    // three notes fill rows 0-1, 2-3 and 4-5, so neither side pushes the other down.
    if (column == 2 && qobject_cast<QPlainTextEdit*>(controls)) {
      // A note beside the labels, two label lines high.
      grid->addWidget(modCaption(text, g), noteRows, 2, 2, 1, Qt::AlignTop);
      grid->addWidget(controls, noteRows, 3, 2, 1);
      noteRows += 2;
      return;
    }
    grid->addWidget(modCaption(text, g), rows[column], 0);
    grid->addWidget(controls, rows[column]++, 1);
  };
  // As in the new-registration layout, this fills three members and returns their row, but the
  // field name is derived: base Chasu gives edtChasu. The base must therefore be passed without
  // the prefix, while button and label names are passed whole.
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
  // Shares the row of the reception number but stays hidden, so the line looks as if it held one
  // value. Its text can still be read and set.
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
  // This layout creates neither medIDNo1 nor medIDNo2; the age label takes their place in the row.
  // Code for both layouts must not rely on those two members.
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
  // There is no GroupBox3 in this layout. The two buttons are exclusive because they share a
  // parent, and adding another radio button to the same row would pull it into the choice. As in
  // the other layout, neither starts checked.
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
  // The sign code gets a box with its own caption instead of going through add(), so showing or
  // hiding grpSign switches the whole line at once.
  grpSign = new QGroupBox(g);
  grpSign->setObjectName(QStringLiteral("grpSign"));
  auto* signRow = new QHBoxLayout(grpSign);
  signRow->setContentsMargins(0, 0, 0, 0);
  signRow->addWidget(new QLabel(QStringLiteral("* 기명/무기명"), grpSign));
  signRow->addWidget(codeField(QStringLiteral("SignGubun"), QStringLiteral("sbrSignGubun"), QStringLiteral("wlbSignName"),
                               edtSignGubun, sbrSignGubun, wlbSignName));
  edtSignGubun->parentWidget()->setParent(grpSign);
  // Spans the caption and control columns and takes a number from the shared row counter. The nine
  // codes above use rows 0 to 8, so the box is in row 9 and the next date in row 10. While it is
  // hidden, row 9 collapses.
  grids[1]->addWidget(grpSign, rows[1]++, 0, 1, 2);
  grpSign->hide();
  // Distinct from medBlood_AcceptDate, without the final 1, which is created hidden in the photo
  // panel. This is the date the user sees.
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
  // The caption holds a line break, so this line is about two text lines high. On screen the
  // picker stands between the number and the name although it is created after both; the labels do
  // not disturb the way from picker to clear button.
  add(1, QStringLiteral("프리미엄시즌권\r\n메인번호"),
      row({lb_Main_SeasonTicketNo, sbtMain_SeasonTicketNo, lb_Main_SeasonTicketName, bbtMain_SeasonTicketNo_Clear}, g));

  // Below: the origin of the reception and the notes.
  edt_OrgAcceptNo = valueLabel(QStringLiteral("edt_OrgAcceptNo"), 60, g);
  add(2, QStringLiteral("원접수번호"), row({edt_OrgAcceptNo}, g));
  wlbOrgSeasonTicket_no = valueLabel(QStringLiteral("wlbOrgSeasonTicket_no"), 100, g);
  add(2, QStringLiteral("원시즌권번호"), row({wlbOrgSeasonTicket_no}, g));
  wlbInternet_Number = valueLabel(QStringLiteral("wlbInternet_Number"), 100, g);
  add(2, QStringLiteral("인터넷접수"), row({wlbInternet_Number}, g));
  // A second label, separate from wlbInternet_YN1 beside the telephone number. Setting one does
  // not change the other.
  wlbInternet_YN = valueLabel(QStringLiteral("wlbInternet_YN"), 30, g);
  add(2, QStringLiteral("인터넷접수 여부"), row({wlbInternet_YN}, g));
  // The memo goes to add() directly, without row(), since that is how add() recognises a note.
  meoRemarks = modMemo(QStringLiteral("meoRemarks"), 100, 44, g);
  add(2, QStringLiteral("접수참고사항"), meoRemarks);
  meoRemarks1 = modMemo(QStringLiteral("meoRemarks1"), 100, 44, g);
  add(2, QStringLiteral("영업참고사항"), meoRemarks1);
  meoRemarks3 = modMemo(QStringLiteral("meoRemarks3"), 100, 44, g);
  add(2, QStringLiteral("강습권상호명"), meoRemarks3);
  bbtRate = new QPushButton(QStringLiteral("요금확인"), g);
  bbtRate->setObjectName(QStringLiteral("bbtRate"));
  bbtAccept = new QPushButton(QStringLiteral("접수확인"), g);
  bbtAccept->setObjectName(QStringLiteral("bbtAccept"));
  edt_MjobDC1 = valueLabel(QStringLiteral("edt_MjobDC1"), 20, g);
  // None of the three is in a layout here, so showing one later would draw it over the group's
  // corner unless it is placed first. bbtRate is visible in the new-registration layout, so its
  // visibility depends on the layout.
  for (QWidget* hidden : std::initializer_list<QWidget*>{bbtRate, bbtAccept, edt_MjobDC1}) hidden->hide();
}

void RegistrationPanel::BuildModificationFee(QWidget* parent) {
  GroupBox2 = new QGroupBox(QStringLiteral("[ 시즌권 요금 정보 ]"), parent);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  // The cell address needs the grid type, and the cast is not checked. The parent must carry a
  // QGridLayout, as the right-hand widget made in Build does; the photo and cash-receipt builders
  // depend on the same thing.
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
  // These two captions are members while the other eight are anonymous, so code can reach them to
  // change or hide them together with their amounts.
  Label31 = new QLabel(QStringLiteral("판매금액"), GroupBox2);
  Label31->setObjectName(QStringLiteral("Label31"));
  Label41 = new QLabel(QStringLiteral("수 수  료"), GroupBox2);
  Label41->setObjectName(QStringLiteral("Label41"));
  edt_FeeAmt = new TwNumEdit(GroupBox2);
  edt_FeeAmt->setObjectName(QStringLiteral("edt_FeeAmt"));
  edt_FeeAmt->setFixedWidth(100);
  // Created and named like the other amounts but absent from the table below. It has no place on
  // screen and is hidden at the end, as are edt_YearCnt and edt_MjobDC.
  wneSeasonTicketAmt = new TwNumEdit(GroupBox2);
  wneSeasonTicketAmt->setObjectName(QStringLiteral("wneSeasonTicketAmt"));
  wneSeasonTicketAmt->setMaxLength(8);
  edt_YearCnt = valueLabel(QStringLiteral("edt_YearCnt"), 20, GroupBox2);
  edt_MjobDC = valueLabel(QStringLiteral("edt_MjobDC"), 20, GroupBox2);
  // The order differs from the fee table for a new registration, so the same member may be in
  // another cell there. Each entry here needs a real caption widget, because the loop adds it
  // without a null check.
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
    // Five rows to a column pair. Entry 4 goes to row 4, column 0, and entry 5 to row 0, column 2.
    // Label41 and edt_FeeAmt come last, at (4, 2) and (4, 3), so hiding them leaves no gap between
    // the visible lines.
    const int r = i % 5, c = (i / 5) * 2;
    grid->addWidget(text, r, c);
    grid->addWidget(control, r, c + 1);
    ++i;
  }
  // The fee caption and its editor are hidden as a pair. Code that shows one has to show the
  // other, or a caption without a field, or the reverse, remains.
  for (QWidget* hidden : std::initializer_list<QWidget*>{wneSeasonTicketAmt, edt_YearCnt, edt_MjobDC, Label41,
                                                         edt_FeeAmt})
    hidden->hide();
}

void RegistrationPanel::BuildCashReceipt(QWidget* parent) {
  GroupBox4 = new QGroupBox(QStringLiteral("현금 영수증 승인 정보"), parent);
  GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
  static_cast<QGridLayout*>(parent->layout())->addWidget(GroupBox4, 2, 0);
  QWidget* g = GroupBox4;
  auto* grid = new QGridLayout(GroupBox4);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setVerticalSpacing(2);
  // All entry controls are created before anything is placed, so Tab follows this sequence and not
  // the grid calls below: both code fields with their pickers, the receipt number, then the print
  // flag.
  edtTaxGubun = edit(QStringLiteral("edtTaxGubun"), 2, 28, g);
  sbtTaxGubun1 = picker(QStringLiteral("sbtTaxGubun1"), g);
  wlbTaxGubunName = valueLabel(QStringLiteral("wlbTaxGubunName"), 100, g);
  edtTaxComGubun = edit(QStringLiteral("edtTaxComGubun"), 2, 28, g);
  // The picker for edtTaxComGubun. The two buttons are told apart by the digits 1 and 2, not by
  // the names of their fields.
  sbtTaxGubun2 = picker(QStringLiteral("sbtTaxGubun2"), g);
  wlbTaxComGubunName = valueLabel(QStringLiteral("wlbTaxComGubunName"), 100, g);
  // A multi-line editor kept one line high, not a line edit as the prefix suggests. Its content is
  // read with toPlainText(), and a line break is possible in it.
  edtTaxPhone = modMemo(QStringLiteral("edtTaxPhone"), 100, 24, g);
  edtTaxPrintYN = edit(QStringLiteral("edtTaxPrintYN"), 2, 28, g);
  wlbAgree_Date = valueLabel(QStringLiteral("wlbAgree_Date"), 90, g);
  wlbAgree_No = valueLabel(QStringLiteral("wlbAgree_No"), 100, g);
  edt_Agree_Amt = amountLabel(QStringLiteral("edt_Agree_Amt"), g);
  grid->addWidget(modCaption(QStringLiteral("현금영수증 구분"), g), 0, 0);
  grid->addWidget(row({edtTaxGubun, sbtTaxGubun1, wlbTaxGubunName}, g), 0, 1);
  grid->addWidget(modCaption(QStringLiteral("사업자 구분"), g), 1, 0);
  grid->addWidget(row({edtTaxComGubun, sbtTaxGubun2, wlbTaxComGubunName}, g), 1, 1);
  grid->addWidget(modCaption(QStringLiteral("현금영수증 번호"), g), 2, 0);
  grid->addWidget(edtTaxPhone, 2, 1);
  grid->addWidget(modCaption(QStringLiteral("발급 여부"), g), 3, 0);
  grid->addWidget(row({edtTaxPrintYN}, g), 3, 1);
  grid->addWidget(modCaption(QStringLiteral("승인 일자"), g), 4, 0);
  grid->addWidget(wlbAgree_Date, 4, 1);
  grid->addWidget(modCaption(QStringLiteral("승인 번호"), g), 5, 0);
  grid->addWidget(wlbAgree_No, 5, 1);
  grid->addWidget(modCaption(QStringLiteral("승인 금액"), g), 6, 0);
  grid->addWidget(edt_Agree_Amt, 6, 1);
}

void RegistrationPanel::BuildModificationPhoto(QWidget* parent) {
  Panel3 = new QFrame(parent);
  Panel3->setObjectName(QStringLiteral("Panel3"));
  Panel3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // Row 1, between the fee group and the cash receipt. As there, the parent must have a grid
  // layout.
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
  // Only edtRF_Number is placed next to the RFID caption. This label is outside the layout and
  // must stay hidden unless it is given a cell.
  wlbRF_Number->hide();
  auto* box = pan6 = new QFrame(Panel3);
  box->setObjectName(QStringLiteral("pan6"));
  box->setFixedSize(124, 138);
  box->setFrameStyle(QFrame::Box | QFrame::Plain);
  // The photo box takes column 2 over rows 0 to 3, beside the season number, the RFID, the season
  // choice and the buttons. A fifth line on the left would need a larger row span here to keep the
  // box level with the lines.
  l3->addWidget(box, 0, 2, 4, 1);
  formparts::fillPhotoBox(box, image2, mmo_Message);
  Image3 = new QLabel(Panel3);
  Image3->setObjectName(QStringLiteral("Image3"));
  Image3->hide();
  img_Family = new QLabel(Panel3);
  img_Family->setObjectName(QStringLiteral("img_Family"));
  // Like Image3, a picture label without a cell, so it starts hidden.
  img_Family->hide();
  RadioButton1 = new QRadioButton(QStringLiteral("현재 시즌"), Panel3);
  RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
  // One of the two seasons is selected from the start, and Qt's exclusivity keeps it that way, so
  // code may test either button alone. It is set right after creation, before anything can be
  // connected, so no handler runs for it.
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
  // A combo box that cannot be edited ignores a text it does not contain, so the items have to be
  // added first.
  CbxBlood_PrintYN->setCurrentText(QStringLiteral("Y"));
  // The date and the Y/N choice are kept outside the grid. Hiding them also takes them out of the
  // Tab order, so keyboard movement does not stop at controls nobody can see.
  medBlood_AcceptDate->hide();
  CbxBlood_PrintYN->hide();
}
