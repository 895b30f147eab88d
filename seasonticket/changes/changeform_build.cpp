// The areas of the change screens: search panel, the grid of the reception's rows, and below it
// the old holder and ticket, the new codes and holder, the new price, payment and photos.
// Controls are created in the order Enter and Tab move through.
#include <QRegularExpressionValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "seasonticket/changes/changeform.h"
#include "seasonticket/entrypanel/formparts.h"
#include "shell/middlescroll.h"

using formparts::amountLabel;
using formparts::edit;
using formparts::maskEdit;
using formparts::picker;
using formparts::row;
using formparts::valueLabel;

namespace {

// Takes seven digits with a dash after the sixth, which for a resident registration number is the
// birth date and the digit after it. The new holder's number uses this mask on both screens, the
// old holder's on the transfer screen alone.
const QString kIdMask = QStringLiteral("999999-9;0; ");

// A group of caption and control rows.
struct Group {
  QGroupBox* box;
  QGridLayout* grid;
  // The next free grid row. A caller that adds to the grid directly, as the photo rows do, must
  // advance it too, or the following row lands on top of the one just placed.
  int next = 0;
  // The struct is a short-lived handle on the builder's stack. The box belongs to its Qt parent
  // and the grid to the box, so both outlive the handle. The box is in no layout yet: the builder
  // must still add it to its column.
  Group(const QString& name, const QString& title, QWidget* parent) : box(new QGroupBox(title, parent)) {
    box->setObjectName(name);
    grid = new QGridLayout(box);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(2);
    // Spare width goes to the control column, so the captions stay aligned at their own width.
    grid->setColumnStretch(1, 1);
  }
  // Puts the caption in column 0 and the controls, wrapped into one widget, in column 1 of the
  // same row. The counter is raised only in the second call, so both calls see the same row: the
  // first line of a group fills row 0 and leaves next at 1. An empty caption makes a row that
  // continues the one above, as for the second address field.
  void line(const QString& caption, std::initializer_list<QWidget*> controls) {
    grid->addWidget(formparts::caption(caption, 66, box), next, 0);
    grid->addWidget(row(controls, box), next++, 1);
  }
};

// An amount field with digit grouping: 1234567 shows as 1,234,567, and zero shows as 0, not as an
// empty field. It sets no lock, so a field that is only displayed has to be made read-only by its
// builder or by the lock handling.
TwNumEdit* amountEdit(const QString& name, QWidget* parent) {
  auto* e = new TwNumEdit(parent);
  e->setObjectName(name);
  e->setDisplayFormat(QStringLiteral("#,##0"));
  e->setFixedWidth(100);
  return e;
}

// Gives the shared memo this screen's fixed size. It has the same name as the helper it wraps,
// which is why that one is called with its namespace and is not among the using declarations
// above: importing it as well could make the plain calls ambiguous.
QPlainTextEdit* memo(const QString& name, int maxBytes, QWidget* parent) {
  auto* m = formparts::memo(name, maxBytes, parent);
  m->setFixedSize(190, 34);
  return m;
}

// The explicit hide matters: Qt shows the children of a window along with it, except those hidden
// beforehand. These fields are put in no layout, so one made visible would sit in the corner of
// its parent over other controls.
TwEdit* hiddenEdit(const QString& name, QWidget* parent) {
  auto* e = edit(name, 10, 30, parent);
  e->hide();
  return e;
}

}  // namespace

// Needs the panels, grid and buttons of the base form to exist already. The order of the calls is
// also the focus order, because Qt chains widgets as they are created: search panel first, then
// the three columns from left to right. Moving a control to another place in a layout does not
// change its place in that chain; moving its creation does.
void TfrmChangeForm::Build() {
  BuildSearchPanel();
  BuildButtons();
  // With the grid held at this height, the entry area, added below with a stretch of 1, takes the
  // room that is left.
  rgrGrid->setFixedHeight(110);
  rgrGrid->setEditable(false);

  auto* panEntry = new QFrame(Panel1);
  panEntry->setObjectName(QStringLiteral("panEntry"));
  // Three columns, each packing its groups from the top, so no group is stretched to the
  // height of its neighbour; the price and payment groups head the third column.
  auto* area = new QHBoxLayout(panEntry);
  area->setContentsMargins(2, 2, 2, 2);
  area->setSpacing(4);
  QVBoxLayout* columns[3];
  // The loop variable is a reference to the pointer, so the assignment fills the array itself.
  // With a plain copy the array would stay uninitialised for the calls below.
  for (QVBoxLayout*& column : columns) {
    column = new QVBoxLayout;
    column->setSpacing(4);
    // Must come before the builders run. They ask the column for its parent widget, and a layout
    // answers with panEntry only once it hangs in a layout installed there; before that the answer
    // is null.
    area->addLayout(column);
  }
  BuildOldHolder(columns[0]);
  BuildCodesAndChange(columns[1]);
  BuildPriceAndPhotos(columns[2]);
  // The spring has to be added after the groups. It takes the leftover height of a short column,
  // and a group added later would end up beneath it.
  for (QVBoxLayout* column : columns) column->addStretch(1);
  panel1Layout()->addWidget(panEntry, 1);
  ScrollMiddle(this, panMain);

  // The hidden copies of the loaded codes and the equipment.
  edtChasu0 = hiddenEdit(QStringLiteral("edtChasu0"), panEntry);
  edtGuestGubun0 = hiddenEdit(QStringLiteral("edtGuestGubun0"), panEntry);
  edtRateGubun0 = hiddenEdit(QStringLiteral("edtRateGubun0"), panEntry);
  edt_daeso0 = hiddenEdit(QStringLiteral("edt_daeso0"), panEntry);
  edtPrintGubun0 = hiddenEdit(QStringLiteral("edtPrintGubun0"), panEntry);
  edtApplyGubun0 = hiddenEdit(QStringLiteral("edtApplyGubun0"), panEntry);
  edtApplyGubun1 = hiddenEdit(QStringLiteral("edtApplyGubun1"), panEntry);
  edtAcceptGubun0 = hiddenEdit(QStringLiteral("edtAcceptGubun0"), panEntry);
  // The two buttons share this box as parent, which makes them exclude each other and hides both
  // with the one call on the box. The pointer is local because panEntry owns the box and only the
  // buttons are used by name.
  auto* RG_Equip = new QGroupBox(QStringLiteral("장비"), panEntry);
  RG_Equip->setObjectName(QStringLiteral("RG_Equip"));
  rb_Ski = new QRadioButton(QStringLiteral("스키"), RG_Equip);
  rb_Board = new QRadioButton(QStringLiteral("보드"), RG_Equip);
  RG_Equip->hide();
}

// Builds the whole search row in one widget and hands that to the base form's search panel as a
// single control. The year's minus and plus buttons are created and laid out but hidden; a Qt
// layout gives hidden widgets no space, so the year field closes up to its caption.
void TfrmChangeForm::BuildSearchPanel() {
  auto* box = new QWidget(panSearch);
  auto* h = new QHBoxLayout(box);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(new QLabel(IsTransfer() ? QStringLiteral("명의 개서") : QStringLiteral("회원 변경"), box));
  h->addSpacing(12);
  h->addWidget(new QLabel(QStringLiteral("시즌년도"), box));
  btnMinus = picker(QStringLiteral("btnMinus"), box);
  btnMinus->setText(QStringLiteral("-"));
  btnMinus->hide();
  medYear = maskEdit(QStringLiteral("medYear"), QStringLiteral("!9999;0;"), 50, box);
  btnPlus = picker(QStringLiteral("btnPlus"), box);
  btnPlus->setText(QStringLiteral("+"));
  btnPlus->hide();
  h->addWidget(btnMinus);
  h->addWidget(medYear);
  h->addWidget(btnPlus);
  h->addSpacing(12);
  h->addWidget(new QLabel(QStringLiteral("접수번호"), box));
  bbtAcceptHelp = new QPushButton(QStringLiteral("접수자 찾기"), box);
  bbtAcceptHelp->setObjectName(QStringLiteral("bbtAcceptHelp"));
  h->addWidget(bbtAcceptHelp);
  edt_AcceptNo = valueLabel(QStringLiteral("edt_AcceptNo"), 60, box);
  lbl_AcceptName = valueLabel(QStringLiteral("lbl_AcceptName"), 100, box);
  h->addWidget(edt_AcceptNo);
  h->addWidget(lbl_AcceptName);
  AddSearchControl(box);
  bbtSearch->setText(QStringLiteral("조회(F3)"));
}

// The base form's save, add and delete buttons stay in existence because the base and the handlers
// still refer to them; they are only taken out of sight, together with BitBtn1.
void TfrmChangeForm::BuildButtons() {
  BitBtn1 = NewButton(QStringLiteral("BitBtn1"), QStringLiteral("접수저장"));
  AddButton(BitBtn1);
  // The list type is spelled out so that buttons of different classes can stand in one list as
  // plain widgets.
  for (QWidget* hidden : std::initializer_list<QWidget*>{bbtSave, bbtAdd, bbtDelete, BitBtn1}) hidden->hide();
  // Hiding the buttons does not switch off the hotkeys, which are separate objects. An empty key
  // sequence removes each shortcut, so that no key press can start an action whose button the user
  // cannot see.
  popHotkeyAdd->setShortcut(QKeySequence());
  popHotkeyDelete->setShortcut(QKeySequence());
  popHotkeySave->setShortcut(QKeySequence());
}

// Lays out the replaced reception in two groups, the holder and below it the ticket. Nothing is
// locked here, so the fields leave this method editable and depend on the lock handling. The
// variable g is the current group's box and is pointed at the second box halfway, so controls must
// be created on the right side of that switch.
void TfrmChangeForm::BuildOldHolder(QVBoxLayout* column) {
  QWidget* parent = column->parentWidget();
  Group holder(QStringLiteral("grpOldHolder"), QStringLiteral("[ 접수자 정보 ]"), parent);
  QWidget* g = holder.box;
  edtMemberNo = edit(QStringLiteral("edtMemberNo"), 10, 80, g);
  sbtMemberNo = picker(QStringLiteral("sbtMemberNo"), g);
  wlbMemberName = valueLabel(QStringLiteral("wlbMemberName"), 80, g);
  holder.line(QStringLiteral("회원번호"), {edtMemberNo, sbtMemberNo, wlbMemberName});
  // The change screen shows all thirteen digits here, the transfer screen seven, and the width
  // follows. On the change screen the old and the new holder's numbers therefore differ in length,
  // which matters to code that compares or copies them.
  medIDNo = maskEdit(QStringLiteral("medIDNo"),
                     IsTransfer() ? kIdMask : QStringLiteral("999999-9999999;0; "), IsTransfer() ? 70 : 110, g);
  holder.line(QStringLiteral("* 주민등록번호"), {medIDNo});
  edtAcceptName = edit(QStringLiteral("edtAcceptName"), 20, 110, g);
  holder.line(QStringLiteral("* 신청자명"), {edtAcceptName});
  edtTelNo = edit(QStringLiteral("edtTelNo"), 20, 110, g);
  holder.line(QStringLiteral("전화번호"), {edtTelNo});
  edtEmail = edit(QStringLiteral("edtEmail"), 50, 160, g);
  holder.line(QStringLiteral("E-Mail"), {edtEmail});
  medZipCode = maskEdit(QStringLiteral("medZipCode"), QStringLiteral("999-99;0; "), 60, g);
  sbtZipCode = picker(QStringLiteral("sbtZipCode"), g);
  holder.line(QStringLiteral("우편번호"), {medZipCode, sbtZipCode});
  wlbAddress1 = valueLabel(QStringLiteral("wlbAddress1"), 200, g);
  holder.line(QStringLiteral("주    소"), {wlbAddress1});
  edt_Address2 = edit(QStringLiteral("edt_Address2"), 100, 200, g);
  holder.line(QString(), {edt_Address2});
  medAcceptDate = maskEdit(QStringLiteral("medAcceptDate"), TwMaskEdit::DateMask, 80, g);
  holder.line(QStringLiteral("접수일자"), {medAcceptDate});
  edt_daeso = edit(QStringLiteral("edt_daeso"), 1, 24, g);
  lblDaeSo = valueLabel(QStringLiteral("lblDaeSo"), 40, g);
  edt_sex = edit(QStringLiteral("edt_sex"), 1, 24, g);
  lblSex = valueLabel(QStringLiteral("lblSex"), 40, g);
  lblOldAge = valueLabel(QStringLiteral("lblOldAge"), 30, g);
  holder.line(QStringLiteral("*대소"), {edt_daeso, lblDaeSo, new QLabel(QStringLiteral("성별"), g), edt_sex, lblSex,
                                       new QLabel(QStringLiteral("AGE"), g), lblOldAge});
  meoRemarks = memo(QStringLiteral("meoRemarks"), 200, g);
  holder.line(QStringLiteral("접수사항"), {meoRemarks});
  meoRemarks1 = memo(QStringLiteral("meoRemarks1"), 200, g);
  wlbInternet_YN1 = valueLabel(QStringLiteral("wlbInternet_YN1"), 50, g);
  holder.line(QStringLiteral("영업사항"), {meoRemarks1, wlbInternet_YN1});
  edt_GroupNo = valueLabel(QStringLiteral("edt_GroupNo"), 10, g);
  edt_GroupNo->hide();
  column->addWidget(holder.box);

  Group ticket(QStringLiteral("grpOldTicket"), QStringLiteral("[ 시즌권 요금 정보 ]"), parent);
  g = ticket.box;
  // The numbers in the wlbMenu_Item names do not follow the rows. The caption beside each label
  // tells what it shows: 5 is the sales round, 2 the member kind, 1 the ticket kind, 4 adult or
  // child, 6 the repeat purchase and 7 the club name.
  wlbMenu_Item5 = valueLabel(QStringLiteral("wlbMenu_Item5"), 90, g);
  ticket.line(QStringLiteral("차수 구분"), {wlbMenu_Item5});
  wlbMenu_Item2 = valueLabel(QStringLiteral("wlbMenu_Item2"), 90, g);
  ticket.line(QStringLiteral("회원 구분"), {wlbMenu_Item2});
  wlbMenu_Item1 = valueLabel(QStringLiteral("wlbMenu_Item1"), 90, g);
  ticket.line(QStringLiteral("권종 구분"), {wlbMenu_Item1});
  wlbMenu_Item4 = valueLabel(QStringLiteral("wlbMenu_Item4"), 90, g);
  ticket.line(QStringLiteral("대소 구분"), {wlbMenu_Item4});
  wlbMenu_Item6 = valueLabel(QStringLiteral("wlbMenu_Item6"), 40, g);
  edt_YearCnt1 = valueLabel(QStringLiteral("edt_YearCnt1"), 24, g);
  edt_MjobDC1 = valueLabel(QStringLiteral("edt_MjobDC1"), 24, g);
  ticket.line(QStringLiteral("연속 구매"), {wlbMenu_Item6, new QLabel(QStringLiteral("연속구매"), g), edt_YearCnt1,
                                           new QLabel(QStringLiteral("동호회"), g), edt_MjobDC1});
  wlbMenu_Item7 = valueLabel(QStringLiteral("wlbMenu_Item7"), 120, g);
  ticket.line(QStringLiteral("동호회 명"), {wlbMenu_Item7});
  edt_UnitAmt1 = amountEdit(QStringLiteral("edt_UnitAmt1"), g);
  ticket.line(QStringLiteral("금       액"), {edt_UnitAmt1});
  edt_DCAmt1 = amountEdit(QStringLiteral("edt_DCAmt1"), g);
  ticket.line(QStringLiteral("할인 금액"), {edt_DCAmt1});
  edt_SaleAmt1 = amountEdit(QStringLiteral("edt_SaleAmt1"), g);
  ticket.line(QStringLiteral("판매금액"), {edt_SaleAmt1});
  edt_Internet_YN = valueLabel(QStringLiteral("edt_Internet_YN"), 24, g);
  edt_Internet_Rsv = valueLabel(QStringLiteral("edt_Internet_Rsv"), 90, g);
  ticket.line(QStringLiteral("인터넷"), {edt_Internet_YN, edt_Internet_Rsv});
  wlbOldAreaGubun = valueLabel(QStringLiteral("wlbOldAreaGubun"), 30, g);
  wlbOldAreaName = valueLabel(QStringLiteral("wlbOldAreaName"), 80, g);
  ticket.line(QStringLiteral("지역구분"), {wlbOldAreaGubun, wlbOldAreaName});
  wlbOldSignCode = valueLabel(QStringLiteral("wlbOldSignCode"), 30, g);
  wlbOldSignName = valueLabel(QStringLiteral("wlbOldSignName"), 80, g);
  ticket.line(QStringLiteral("기명/무기명"), {wlbOldSignCode, wlbOldSignName});
  wlbBlood_Accept_date = valueLabel(QStringLiteral("wlbBlood_Accept_date"), 80, g);
  ticket.line(QStringLiteral("손혈관 등록일"), {wlbBlood_Accept_date});
  wlbBlood_Print_Yn = valueLabel(QStringLiteral("wlbBlood_Print_Yn"), 30, g);
  ticket.line(QStringLiteral("불출 유무"), {wlbBlood_Print_Yn});
  wlbOrgSeasonTicket_no = valueLabel(QStringLiteral("wlbOrgSeasonTicket_no"), 90, g);
  ticket.line(QStringLiteral("원 시즌권번호"), {wlbOrgSeasonTicket_no});
  // On the change screen this label is never created and the pointer keeps its null from the
  // header, so code shared by both screens must test the screen or the pointer before using it.
  if (IsTransfer()) {
    wlbNotice3 = valueLabel(QStringLiteral("wlbNotice3"), 120, g);
    ticket.line(QStringLiteral("강습권 상호명"), {wlbNotice3});
  }
  column->addWidget(ticket.box);
}

void TfrmChangeForm::BuildCodesAndChange(QVBoxLayout* column) {
  QWidget* parent = column->parentWidget();
  Group codes(QStringLiteral("grpCodes"), QStringLiteral("[ 시즌권 정보 변경 선택 ]"), parent);
  QWidget* g = codes.box;
  // Builds one code row: the field, its picker button and the label for the code's name. The
  // pointers come in by reference, so the call fills the form's members. g is captured by
  // reference as well and later moves to the next group, so each use has to stay above that point.
  const auto code = [&](const char* caption, const char* edt, const char* btn, const char* lbl, TwEdit*& e,
                        QToolButton*& b, TwLabel*& l) {
    e = edit(QString::fromLatin1(edt), 2, 30, g);
    b = picker(QString::fromLatin1(btn), g);
    l = valueLabel(QString::fromLatin1(lbl), 100, g);
    // The caption is Korean text in UTF-8 and has to be decoded as such; read as Latin-1, every
    // byte would become a character of its own. The object names are plain ASCII, where Latin-1
    // gives the same result.
    codes.line(QString::fromUtf8(caption), {e, b, l});
  };
  code("* 접수차수", "edtChasu", "sbtSaleGubun", "wlbSaleName", edtChasu, sbtSaleGubun, wlbSaleName);
  code("*회원구분", "edtGuestGubun", "sbtGuestGubun", "wlbGuestName", edtGuestGubun, sbtGuestGubun, wlbGuestName);
  code("*권종구분", "edtRateGubun", "sbtRateGubun", "wlbRateGubunName", edtRateGubun, sbtRateGubun, wlbRateGubunName);
  code("* 발권종류", "edtPrintGubun", "sbtPrintGubun", "wlbPrintName", edtPrintGubun, sbtPrintGubun, wlbPrintName);
  code("수령방법", "edtAcceptGubun", "sbtAcceptGubun", "wlbAcceptName", edtAcceptGubun, sbtAcceptGubun, wlbAcceptName);
  // The area and sign rows exist on the transfer screen only. Their fields, buttons and name
  // labels stay null on the change screen.
  if (IsTransfer()) {
    code("* 지역코드", "edtAreaGubun", "sbrAreaGubun", "wlbAreaName", edtAreaGubun, sbrAreaGubun, wlbAreaName);
    code("* 기명/무기명", "edtSignGubun", "sbrSignGubun", "wlbSignName", edtSignGubun, sbrSignGubun, wlbSignName);
  }
  edt_YearCnt2 = edit(QStringLiteral("edt_YearCnt2"), 1, 24, g);
  // The years bought in a row: a whole number, as every count lookup of the holder reads it.
  edt_YearCnt2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edt_YearCnt2));
  edt_MjobDC2 = edit(QStringLiteral("edt_MjobDC2"), 1, 24, g);
  auto* clubCaption = new QLabel(QStringLiteral(" 동호회"), g);
  bbtPreview = new QPushButton(QStringLiteral("요금정보"), g);
  bbtPreview->setObjectName(QStringLiteral("bbtPreview"));
  codes.line(QStringLiteral("연속구매"), {edt_YearCnt2, clubCaption, edt_MjobDC2, bbtPreview});
  // Unlike the area and sign fields, the club field is created on both screens and merely hidden
  // on the transfer screen, so shared code may use it without a null test.
  if (IsTransfer()) {
    clubCaption->hide();
    edt_MjobDC2->hide();
  }
  column->addWidget(codes.box);

  Group change(QStringLiteral("grpChange"), QStringLiteral("[ 변경 정보 입력 ]"), parent);
  g = change.box;
  edtApplyGubun = edit(QStringLiteral("edtApplyGubun"), 2, 30, g);
  sbtApplyGubun = picker(QStringLiteral("sbtApplyGubun"), g);
  wlbApplyName = valueLabel(QStringLiteral("wlbApplyName"), 90, g);
  change.line(QStringLiteral("변경구분"), {edtApplyGubun, sbtApplyGubun, wlbApplyName});
  edt_OrgAcceptNo = valueLabel(QStringLiteral("edt_OrgAcceptNo"), 60, g);
  change.line(QStringLiteral("원 접수번호"), {edt_OrgAcceptNo});
  edt_ChangeMemNo = edit(QStringLiteral("edt_ChangeMemNo"), 10, 80, g);
  // Read-only stops typing but not text set by code, so the number arrives through the screen's
  // own code, such as the lookup behind the button beside it.
  edt_ChangeMemNo->setReadOnly(true);
  bbt_ChangeMemNo = new QPushButton(QStringLiteral("..."), g);
  bbt_ChangeMemNo->setObjectName(QStringLiteral("bbt_ChangeMemNo"));
  bbt_ChangeMemNo->setFixedWidth(30);
  wlb_ChangeMemName = valueLabel(QStringLiteral("wlb_ChangeMemName"), 80, g);
  change.line(QStringLiteral("회원번호"), {edt_ChangeMemNo, bbt_ChangeMemNo, wlb_ChangeMemName});
  edt_ChangeIDNo = maskEdit(QStringLiteral("edt_ChangeIDNo"), kIdMask, 70, g);
  change.line(QStringLiteral("* 주민등록번호"), {edt_ChangeIDNo});
  edt_ChangeAppName = edit(QStringLiteral("edt_ChangeAppName"), 20, 110, g);
  change.line(QStringLiteral("* 신청자명"), {edt_ChangeAppName});
  edt_ChangeTelNo = edit(QStringLiteral("edt_ChangeTelNo"), 20, 110, g);
  change.line(QStringLiteral("* 전화번호"), {edt_ChangeTelNo});
  edt_ChangeEmail = edit(QStringLiteral("edt_ChangeEmail"), 50, 160, g);
  change.line(QStringLiteral("E-Mail"), {edt_ChangeEmail});
  edt_ChangeZipCode = maskEdit(QStringLiteral("edt_ChangeZipCode"), QStringLiteral("999-999;0; "), 60, g);
  bbt_ChangeZipCode = new QPushButton(QStringLiteral("..."), g);
  bbt_ChangeZipCode->setObjectName(QStringLiteral("bbt_ChangeZipCode"));
  bbt_ChangeZipCode->setFixedWidth(30);
  change.line(QStringLiteral("우편번호"), {edt_ChangeZipCode, bbt_ChangeZipCode});
  wlb_ChangeAddress1 = valueLabel(QStringLiteral("wlb_ChangeAddress1"), 200, g);
  change.line(QStringLiteral("주    소"), {wlb_ChangeAddress1});
  wlb_ChangeAddress2 = edit(QStringLiteral("wlb_ChangeAddress2"), 100, 200, g);
  change.line(QString(), {wlb_ChangeAddress2});
  edt_ChangeDate = maskEdit(QStringLiteral("edt_ChangeDate"), TwMaskEdit::DateMask, 80, g);
  change.line(QStringLiteral("변경일자"), {edt_ChangeDate});
  edt_ChangeDaeso = edit(QStringLiteral("edt_ChangeDaeso"), 1, 24, g);
  lbl_ChangeDaeso = valueLabel(QStringLiteral("lbl_ChangeDaeso"), 36, g);
  edt_ChangeSex = edit(QStringLiteral("edt_ChangeSex"), 1, 24, g);
  lbl_ChangeSex = valueLabel(QStringLiteral("lbl_ChangeSex"), 36, g);
  // Both branches place the same adult-or-child and sex fields; the transfer row adds the age. The
  // row is built from a fixed list, so a control meant for both screens has to be added to both
  // branches.
  if (IsTransfer()) {
    lblNewAge = valueLabel(QStringLiteral("lblNewAge"), 30, g);
    change.line(QStringLiteral("*대소구분"), {edt_ChangeDaeso, lbl_ChangeDaeso, new QLabel(QStringLiteral("성별구분"), g),
                                             edt_ChangeSex, lbl_ChangeSex, new QLabel(QStringLiteral("AGE"), g),
                                             lblNewAge});
  } else {
    change.line(QStringLiteral("*대소구분"), {edt_ChangeDaeso, lbl_ChangeDaeso, new QLabel(QStringLiteral("성별구분"), g),
                                             edt_ChangeSex, lbl_ChangeSex});
  }
  mmo_ChangeRemarks = memo(QStringLiteral("mmo_ChangeRemarks"), 200, g);
  change.line(QStringLiteral("참고사항"), {mmo_ChangeRemarks});
  mmo_ChangeRemarks1 = memo(QStringLiteral("mmo_ChangeRemarks1"), 200, g);
  change.line(QStringLiteral("영업사항"), {mmo_ChangeRemarks1});
  // These rows are transfer-only as well: the memo, the original ticket number and the checkbox
  // remain null on the change screen. The checkbox starts unticked, which is Qt's default.
  if (IsTransfer()) {
    meoRemarks3 = memo(QStringLiteral("meoRemarks3"), 100, g);
    change.line(QStringLiteral("강습권상호명"), {meoRemarks3});
    wlbOrgSeasonTicket_no1 = valueLabel(QStringLiteral("wlbOrgSeasonTicket_no1"), 90, g);
    change.line(QStringLiteral("원 시즌권번호"), {wlbOrgSeasonTicket_no1});
    chk_OldTicketYN = new QCheckBox(QStringLiteral("변경전 시즌권 사용여부"), g);
    chk_OldTicketYN->setObjectName(QStringLiteral("chk_OldTicketYN"));
    change.line(QString(), {chk_OldTicketYN});
  }
  // Carries a value between methods and is not meant to be seen, so it is in no row of the group.
  edt_juminchk = valueLabel(QStringLiteral("edt_juminchk"), 10, g);
  edt_juminchk->hide();
  column->addWidget(change.box);
}

void TfrmChangeForm::BuildPriceAndPhotos(QVBoxLayout* column) {
  QWidget* parent = column->parentWidget();
  Group price(QStringLiteral("grpNewPrice"), QStringLiteral("[ 시즌권 요금 정보 ]"), parent);
  QWidget* g = price.box;
  lbl_ChangeUintAmt = amountLabel(QStringLiteral("lbl_ChangeUintAmt"), g);
  price.line(QStringLiteral("금       액"), {lbl_ChangeUintAmt});
  wlb_ChangeYearCnt = valueLabel(QStringLiteral("wlb_ChangeYearCnt"), 50, g);
  price.line(QStringLiteral("연속 구매"), {wlb_ChangeYearCnt});
  wlb_ChangeMJOC = valueLabel(QStringLiteral("wlb_ChangeMJOC"), 100, g);
  price.line(QStringLiteral("동  호  회"), {wlb_ChangeMJOC});
  lbl_ChangeDcAmt = amountLabel(QStringLiteral("lbl_ChangeDcAmt"), g);
  price.line(QStringLiteral("할인 금액"), {lbl_ChangeDcAmt});
  edt_ChangeSaleAmt = amountEdit(QStringLiteral("edt_ChangeSaleAmt"), g);
  // One field with two captions: the amount for the new holder on the transfer screen, the sale
  // amount on the change screen.
  price.line(IsTransfer() ? QStringLiteral("양수자금액") : QStringLiteral("판매금액"), {edt_ChangeSaleAmt});
  column->addWidget(price.box);

  // This group has the same title as the price group above and the old ticket's group. Only the
  // object names tell the three apart, for a lookup by name or a style rule.
  Group pay(QStringLiteral("grpPayment"), QStringLiteral("[ 시즌권 요금 정보 ]"), parent);
  g = pay.box;
  edt_AcceptNo1 = valueLabel(QStringLiteral("edt_AcceptNo1"), 60, g);
  pay.line(QStringLiteral("접수번호"), {edt_AcceptNo1});
  wlbSeasonNum1 = valueLabel(QStringLiteral("wlbSeasonNum1"), 90, g);
  pay.line(QStringLiteral("시즌권번호"), {wlbSeasonNum1});
  wlbMenu_Code = valueLabel(QStringLiteral("wlbMenu_Code"), 90, g);
  pay.line(QStringLiteral("메뉴코드"), {wlbMenu_Code});
  edt_SubAmt = amountEdit(QStringLiteral("edt_SubAmt"), g);
  // On the change screen this caption is the same as that of edt_ChangeSaleAmt in the group above,
  // though they are two separate fields; on the transfer screen it is the transfer difference.
  pay.line(IsTransfer() ? QStringLiteral("양도차액") : QStringLiteral("판매금액"), {edt_SubAmt});
  edt_FeeAmt = amountEdit(QStringLiteral("edt_FeeAmt"), g);
  pay.line(QStringLiteral("수 수  료"), {edt_FeeAmt});
  edt_SaleAmt = amountEdit(QStringLiteral("edt_SaleAmt"), g);
  pay.line(QStringLiteral("입금합계"), {edt_SaleAmt});
  edt_FinalAmt = amountEdit(QStringLiteral("edt_FinalAmt"), g);
  pay.line(QStringLiteral("결재금액"), {edt_FinalAmt});
  bbtipgum = new QPushButton(QStringLiteral("입금등록"), g);
  bbtipgum->setObjectName(QStringLiteral("bbtipgum"));
  bbtipgumcancel = new QPushButton(QStringLiteral("입금취소"), g);
  bbtipgumcancel->setObjectName(QStringLiteral("bbtipgumcancel"));
  pay.line(QString(), {bbtipgum, bbtipgumcancel});
  column->addWidget(pay.box);

  Group photos(QStringLiteral("grpTicket"), QString(), parent);
  g = photos.box;
  wlbSeasonNum = valueLabel(QStringLiteral("wlbSeasonNum"), 90, g);
  photos.line(QStringLiteral("시즌권번호"), {wlbSeasonNum});
  wlbRFNum = valueLabel(QStringLiteral("wlbRFNum"), 90, g);
  edtRF_Number = edit(QStringLiteral("edtRF_Number"), 20, 20, g);
  // Stays in the row but takes no space while hidden, so the RFID label stands alone.
  edtRF_Number->hide();
  photos.line(QStringLiteral("RFID"), {wlbRFNum, edtRF_Number});
  edt_SubAmt11 = amountEdit(QStringLiteral("edt_SubAmt11"), g);
  // The amount fields above accept typing as built; this difference is for display only.
  edt_SubAmt11->setReadOnly(true);
  photos.line(QStringLiteral("차 액"), {edt_SubAmt11});
  if (IsTransfer()) {
    wlbBlood_Accept_date_Copy = valueLabel(QStringLiteral("wlbBlood_Accept_date_Copy"), 80, g);
    photos.line(QStringLiteral("불출일자"), {wlbBlood_Accept_date_Copy});
  }
  auto* oldBox = new QGroupBox(QStringLiteral("개서 전 회원"), g);
  oldBox->setObjectName(QStringLiteral("panOldPhoto"));
  // The box is the photo plus its frame: 136 by 162 becomes 144 by 186. With the picture placed at
  // 4, 20 that leaves 4 pixels at the left, right and bottom and 20 at the top for the title.
  // Changing the extra 8 and 24 means changing the picture's position too, here and in the second
  // box.
  oldBox->setFixedSize(kPhotoBox.width() + 8, kPhotoBox.height() + 24);
  // Creates the picture label and the message memo and sets both pointers, so it has to run before
  // the lines that position and name them.
  formparts::fillPhotoBox(oldBox, Image4, mmo_OldMessage);
  Image4->setGeometry(4, 20, kPhotoBox.width(), kPhotoBox.height());
  Image4->setObjectName(QStringLiteral("Image4"));
  mmo_OldMessage->setObjectName(QStringLiteral("mmo_OldMessage"));
  auto* newBox = new QGroupBox(QStringLiteral("개서 후 회원"), g);
  newBox->setObjectName(QStringLiteral("panNewPhoto"));
  newBox->setFixedSize(kPhotoBox.width() + 8, kPhotoBox.height() + 24);
  formparts::fillPhotoBox(newBox, image2, mmo_Message);
  image2->setGeometry(4, 20, kPhotoBox.width(), kPhotoBox.height());
  bbt_Photo_Reg = new QPushButton(QStringLiteral("사진 등록"), g);
  bbt_Photo_Reg->setObjectName(QStringLiteral("bbt_Photo_Reg"));
  // Added to the grid directly because the pair of photos spans both columns and has no caption.
  // The row counter is therefore advanced by hand: on the transfer screen four rows precede it, so
  // the photos take row 4 and the button row 5; on the change screen they take 3 and 4.
  photos.grid->addWidget(row({oldBox, newBox}, g), photos.next++, 0, 1, 2);
  photos.grid->addWidget(bbt_Photo_Reg, photos.next++, 1, Qt::AlignRight);
  column->addWidget(photos.box);
}
