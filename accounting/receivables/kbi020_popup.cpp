/*
 * Collects a member's payment, split over five kinds, and keeps the total and the remainder up to
 * date while it is typed. Each kind has an amount field; entering the easy-check or the card
 * amount opens a panel in which single card payments are typed, looked up and added as grid rows.
 * An added row raises its kind's amount, which in turn changes the total and the remainder. Tag
 * numbers steer the keyboard: Enter goes to the field with the next tag, and the last field of a
 * card panel adds the row. The opener sets the amount owed, the member and the bill number before
 * the popup is run.
 */
#include "accounting/receivables/kbi020_popup.h"
#include "shell/keyboard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "platform/db/sqlquery.h"
#include "shell/panelinput.h"
#include "shell/zzc000.h"
#include "shell/zzi000.h"

using zelu::grid::DataType;

namespace {
// The kinds' rows in the kind panel: the selection bar's top per kind.
constexpr int kKindTops[] = {12, 49, 86, 123, 160};
// The note beside it is the same colour with blue first: E2, B1, 94 against red 94, green B1, blue
// E2.
const QColor kOtherKindColor(0x94, 0xB1, 0xE2);  // $E2B194
// Height of an open card panel; OpenPanel sets 0 for a closed one.
constexpr int kPanelHeight = 230;
// Tags of the card panel's entry fields (amount, number, instalments, validity, approval).
constexpr int kCardAmountTag = 20;
// A tag above 0 puts a field on the Enter path and makes the event filter handle its keys. Numbers
// within a panel must follow each other without a gap, or Enter finds no next field.
constexpr int kCardNoTag = 21;
constexpr int kCardAgreeTag = 24;

QLabel* caption(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

// Creates an entry field with its object name and tag. Tag 0 keeps it off the Enter path; width 0
// leaves the width to the layout or to a later setGeometry.
template <class T>
T* field(const char* name, int tag, QWidget* parent, int width = 0) {
  auto* f = new T(parent);
  f->setObjectName(QString::fromLatin1(name));
  f->setTag(tag);
  if (width > 0) f->setFixedWidth(width);
  return f;
}

// Columns 0-12 of the card grids (13 "비고" on the easy-check grid only).
void cardColumns(zelu::grid::Grid* grid, bool withRemarks) {
  // The order of this table is the column order appendCardRow writes by position, so a column
  // inserted here shifts the values of both grids unless the callers' lists change as well.
  const struct {
    const char* field;
    const char* title;
    int width;
    bool visible;
  } columns[] = {{"SEQ_NO", "순번", 40, true},          {"AMOUNT", "금액", 80, true},
                 {"CARD_NO", "카드번호", 130, true},     {"HALBU", "할부", 40, true},
                 {"VALID_THRU", "유효기간", 60, true},   {"AGREE_NO", "승인번호", 80, true},
                 {"CARD_COMPANY_CODE", "매입사코드", 60, false}, {"CARD_COMPANY_NAME", "매입사명", 80, false},
                 {"ISSUE_COMPANY_CODE", "발급사코드", 60, false}, {"ISSUE_COMPANY_NAME", "발급사명", 80, false},
                 {"CARD_JOIN_NO", "카드가맹번호", 80, false},  {"AGREE_DATE", "승인일자", 80, false},
                 {"TRACK_TWO", "2트랙데이타", 80, false},      {"REMARKS", "비고", 100, false}};
  for (const auto& c : columns) {
    // The remarks are last in the table, so leaving them out does not move the other columns.
    if (!withRemarks && QLatin1String(c.field) == QLatin1String("REMARKS")) continue;
    auto& column = grid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width)
                       .setVisible(c.visible)
                       .setReadOnly(true);
    if (QLatin1String(c.field) == QLatin1String("AMOUNT"))
      column.setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0"));
    if (QLatin1String(c.field) == QLatin1String("TRACK_TWO")) column.setMaxLength(40);
  }
  grid->setEditable(false);
}
}  // namespace

// Builds the form from top to bottom, then binds the fields. The builders have to run before the
// layouts take up their panels and before the loops below look for fields.
TfrmKBH020::TfrmKBH020(QWidget* parent)
    : TfrmZZH000(parent),
      dbpProc(TfrmZZI000::FormConnection(), QStringLiteral("PR_DZM000_92")),
      dbpProc1(TfrmZZI000::FormConnection(), QStringLiteral("PR_KBI020_04")),
      dbpProc2(TfrmZZI000::FormConnection(), QStringLiteral("PR_KBI020_01")),
      dbpProc3(TfrmZZI000::FormConnection(), QStringLiteral("PR_KBI020_03")),
      dbpProc4(TfrmZZI000::FormConnection(), QStringLiteral("PR_KBI020_02")) {
  setObjectName(QStringLiteral("frmKBH020"));
  setWindowTitle(QStringLiteral("고객미수금 입금처리"));
  bbtOK->setText(QStringLiteral("처리(F10)"));
  dbpProc.declareOutput(QStringLiteral("AERROR_MSG"));
  auto* layout = new QVBoxLayout(panMain);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(4);
  BuildTop();
  BuildInfo();
  BuildKinds();
  auto* body = new QHBoxLayout;
  body->addWidget(pan_Select, 0, Qt::AlignTop);
  auto* panels = new QVBoxLayout;
  BuildEasyPanel();
  BuildCardPanel();
  panels->addWidget(pan_Easy);
  panels->addWidget(pan_CardParts1);
  panels->addStretch(1);
  body->addLayout(panels, 1);
  // The top panel is kept in no member, so it is found again by its object name.
  layout->addWidget(panMain->findChild<QFrame*>(QStringLiteral("panTop")));
  layout->addWidget(pan_Info);
  layout->addLayout(body, 1);
  SetClientSize(800, 470);

  // Finds the fields by tag instead of by a list: a new field with a tag above 0 is bound without
  // a change here, provided it was created by now.
  for (QWidget* w : panMain->findChildren<QWidget*>()) {
    if (w->property("Tag").toInt() > 0) {
      BindEnterExit(w);
      w->installEventFilter(this);
    }
  }
  // The two combos carry no tag, so the loop above passes them by; Enter in them is handled apart
  // in the event filter.
  for (TwCombo* combo : {wcbUpjangType, wcbUpjangCode}) {
    BindEnterExit(combo);
    combo->installEventFilter(this);
  }
  // The chain of sums: any kind's amount sets the total, and a changed total sets the remainder.
  // The total sits in a disabled panel and is set by code, so the chain relies on setValue raising
  // Change.
  for (TwNumEdit* amount : KindAmounts) connect(amount, &TwNumEdit::Change, this, [this] { wne_CashChange(); });
  connect(wne_IpgumAmt, &TwNumEdit::Change, this, [this] { wne_IpgumAmtChange(); });
  connect(wcbUpjangType, &TwCombo::Change, this, [this] { RunHandler([this] { wcbUpjangTypeChange(); }); });
}

// The fields here have tag 0 and so stay out of both the Enter path and the binding loop.
void TfrmKBH020::BuildTop() {
  auto* top = new QFrame(panMain);
  top->setObjectName(QStringLiteral("panTop"));
  top->setFrameShape(QFrame::StyledPanel);
  auto* row = new QHBoxLayout(top);
  row->setContentsMargins(6, 4, 6, 4);
  wne_SaleAmt = field<TwNumEdit>("wne_SaleAmt", 0, top, 110);
  wne_NoIpgumAmt = field<TwNumEdit>("wne_NoIpgumAmt", 0, top, 110);
  edtMemberNo = field<TwEdit>("edtMemberNo", 0, top, 100);
  wne_IpgumAmt = field<TwNumEdit>("wne_IpgumAmt", 0, top, 110);
  wne_IpgumAmt->setColor(clYellow);
  row->addWidget(caption(QStringLiteral("결제할총액"), top));
  row->addWidget(wne_SaleAmt);
  row->addWidget(caption(QStringLiteral("미입금액"), top));
  row->addWidget(wne_NoIpgumAmt);
  row->addWidget(caption(QStringLiteral("회원번호"), top));
  row->addWidget(edtMemberNo);
  row->addWidget(caption(QStringLiteral("입 금 액"), top));
  row->addWidget(wne_IpgumAmt);
  row->addStretch(1);
  top->setEnabled(false);  // display only
}

void TfrmKBH020::BuildInfo() {
  pan_Info = new QFrame(panMain);
  pan_Info->setObjectName(QStringLiteral("pan_Info"));
  pan_Info->setFrameShape(QFrame::StyledPanel);
  auto* grid = new QGridLayout(pan_Info);
  grid->setContentsMargins(6, 4, 6, 4);
  // Both dates have tag 1, so Enter in either goes on to the remarks, tag 2, and from there to the
  // first kind, tag 3.
  medIpgumDate = field<TwMaskEdit>("medIpgumDate", 1, pan_Info, 90);
  medOrgDate = field<TwMaskEdit>("medOrgDate", 1, pan_Info, 90);
  for (TwMaskEdit* date : {medIpgumDate, medOrgDate}) date->setEditMask(TwMaskEdit::DateMask);
  wcbUpjangType = new TwCombo(pan_Info);
  wcbUpjangType->setObjectName(QStringLiteral("wcbUpjangType"));
  wcbUpjangType->setFixedWidth(150);
  wcbUpjangCode = new TwCombo(pan_Info);
  wcbUpjangCode->setObjectName(QStringLiteral("wcbUpjangCode"));
  wcbUpjangCode->setFixedWidth(180);
  edtRemarks = field<TwEdit>("edtRemarks", 2, pan_Info);
  edtRemarks->setMaxLength(100);
  // Input methods are switched on so that Hangul can be composed in the remarks.
  edtRemarks->setAttribute(Qt::WA_InputMethodEnabled, true);
  grid->addWidget(caption(QStringLiteral("입금일자"), pan_Info), 0, 0);
  grid->addWidget(medIpgumDate, 0, 1);
  grid->addWidget(caption(QStringLiteral("업장타입"), pan_Info), 0, 2);
  grid->addWidget(wcbUpjangType, 0, 3);
  grid->addWidget(caption(QStringLiteral("처리일자"), pan_Info), 1, 0);
  grid->addWidget(medOrgDate, 1, 1);
  grid->addWidget(caption(QStringLiteral("영 업 장"), pan_Info), 1, 2);
  grid->addWidget(wcbUpjangCode, 1, 3);
  grid->addWidget(caption(QStringLiteral("참고사항"), pan_Info), 2, 0);
  grid->addWidget(edtRemarks, 2, 1, 1, 4);
  grid->setColumnStretch(4, 1);
}

// Places the labels and amounts by fixed coordinates, because the selection bar is moved to the
// same rows. The table below must keep the order of PaymentKind: its index picks the row position,
// the pay code, the tag and the place in both arrays.
void TfrmKBH020::BuildKinds() {
  pan_Select = new QFrame(panMain);
  pan_Select->setObjectName(QStringLiteral("pan_Select"));
  pan_Select->setFrameShape(QFrame::StyledPanel);
  pan_Select->setFixedSize(240, 200);
  shpSelect = new QFrame(pan_Select);
  shpSelect->setObjectName(QStringLiteral("shpSelect"));
  shpSelect->setStyleSheet(QStringLiteral("background-color: #000080;"));
  // Created before the labels and amounts, the bar lies beneath them. In the first row it spans 12
  // to 42 and the fields 16 to 38, so a 4 pixel edge shows above and below.
  shpSelect->setGeometry(2, kKindTops[0], 236, 30);
  const struct {
    const char* label;
    const char* field;
    const char* title;
  } kinds[] = {{"lbl_Cash", "wne_Cash", "현    금"},
               {"lbl_Deposit", "wne_Deposit", "예    금"},
               {"lbl_CardParts", "wne_CardParts", "이지체크"},
               {"lbl_CardParts1", "wne_CardParts1", "신용카드"},
               {"lbl_Deposit_Trans", "wne_Deposit_Trans", "선수금대체"}};
  for (int k = 0; k < pkCount; ++k) {
    auto* label = new QLabel(QString::fromUtf8(kinds[k].title), pan_Select);
    label->setObjectName(QString::fromLatin1(kinds[k].label));
    label->setAlignment(Qt::AlignCenter);
    // Without the fill the label would not paint the palette's window colour that
    // SetKindLabelColors sets.
    label->setAutoFillBackground(true);
    label->setGeometry(8, kKindTops[k] + 4, 90, 22);
    KindLabels[k] = label;
    // The tags run from 3 for the first kind to 7 for the fifth. No field has tag 8, which is why
    // wne_CashKeyDown leads from the last kind back to cash itself.
    auto* amount = field<TwNumEdit>(kinds[k].field, 3 + k, pan_Select);
    // Each amount field carries its pay code as its hint.
    amount->setHint(PayCodeOf(static_cast<PaymentKind>(k)));
    amount->setGeometry(104, kKindTops[k] + 4, 126, 22);
    KindAmounts[k] = amount;
  }
  // Second names for the array's fields; both point to the same widgets, so neither may be
  // replaced alone.
  wne_Cash = KindAmounts[pkCash];
  wne_Deposit = KindAmounts[pkDeposit];
  wne_CardParts = KindAmounts[pkEasyCheck];
  wne_CardParts1 = KindAmounts[pkCard];
  wne_Deposit_Trans = KindAmounts[pkTransfer];
  SetKindLabelColors(pkCash);
}

// Entry fields with tags 10 to 15 above the grid of added rows. Enter on the approval date, the
// last tag, adds the row.
void TfrmKBH020::BuildEasyPanel() {
  pan_Easy = new QFrame(panMain);
  pan_Easy->setObjectName(QStringLiteral("pan_Easy"));
  pan_Easy->setFrameShape(QFrame::StyledPanel);
  auto* grid = new QGridLayout(pan_Easy);
  grid->setContentsMargins(6, 4, 6, 4);
  wne_CardPartsAmt = field<TwNumEdit>("wne_CardPartsAmt", 10, pan_Easy, 90);
  edt_CardPartsNo = field<TwEdit>("edt_CardPartsNo", 11, pan_Easy, 120);
  edt_CardPartsNo->setMaxLength(16);
  edt_CardPartsHalbu = field<TwEdit>("edt_CardPartsHalbu", 12, pan_Easy, 30);
  edt_CardPartsHalbu->setMaxLength(2);
  edt_CardPartsValid = field<TwEdit>("edt_CardPartsValid", 13, pan_Easy, 50);
  edt_CardPartsValid->setMaxLength(4);
  edt_CardAgreeNo = field<TwEdit>("edt_CardAgreeNo", 14, pan_Easy, 80);
  edt_CardAgreeNo->setMaxLength(8);
  medAgreeDate = field<TwMaskEdit>("medAgreeDate", 15, pan_Easy, 90);
  medAgreeDate->setEditMask(TwMaskEdit::DateMask);
  // Filled by the card lookup, not typed: it is read-only and off the Enter path.
  edt_CardPartsComp = field<TwEdit>("edt_CardPartsComp", 0, pan_Easy, 40);
  edt_CardPartsComp->setReadOnly(true);
  wlb_CardPartsCompName = new TwLabel(pan_Easy);
  wlb_CardPartsCompName->setObjectName(QStringLiteral("wlb_CardPartsCompName"));
  wlb_CardPartsCompName->setLabelStyle(TwLabelStyle::mlbsDeep);
  wlb_CardPartsCompName->setFixedWidth(80);
  grid->addWidget(caption(QStringLiteral("금액"), pan_Easy), 0, 0);
  grid->addWidget(wne_CardPartsAmt, 0, 1);
  grid->addWidget(caption(QStringLiteral("카드번호"), pan_Easy), 0, 2);
  grid->addWidget(edt_CardPartsNo, 0, 3);
  grid->addWidget(caption(QStringLiteral("카드회사"), pan_Easy), 0, 4);
  auto* company = new QHBoxLayout;
  company->addWidget(edt_CardPartsComp);
  company->addWidget(wlb_CardPartsCompName);
  grid->addLayout(company, 0, 5);
  grid->addWidget(caption(QStringLiteral("할부기간"), pan_Easy), 1, 0);
  auto* halbu = new QHBoxLayout;
  halbu->addWidget(edt_CardPartsHalbu);
  halbu->addWidget(new QLabel(QStringLiteral("개월(0,1 : 일시불)"), pan_Easy));
  grid->addLayout(halbu, 1, 1, 1, 2);
  grid->addWidget(caption(QStringLiteral("유효기간"), pan_Easy), 1, 3);
  grid->addWidget(edt_CardPartsValid, 1, 4);
  grid->addWidget(caption(QStringLiteral("승인번호"), pan_Easy), 2, 0);
  grid->addWidget(edt_CardAgreeNo, 2, 1);
  grid->addWidget(caption(QStringLiteral("승인일자"), pan_Easy), 2, 2);
  grid->addWidget(medAgreeDate, 2, 3);
  rgr_CardEasyGrid = new zelu::grid::Grid(pan_Easy);
  rgr_CardEasyGrid->setObjectName(QStringLiteral("rgr_CardEasyGrid"));
  cardColumns(rgr_CardEasyGrid, true);
  grid->addWidget(rgr_CardEasyGrid, 3, 0, 1, 6);
  grid->setRowStretch(3, 1);
  OpenPanel(pan_Easy, false);
}

// Like the easy-check panel, but with tags 20 to 24 and without an approval date of its own: the
// approval number is the last field, and the row takes the processing date.
void TfrmKBH020::BuildCardPanel() {
  pan_CardParts1 = new QFrame(panMain);
  pan_CardParts1->setObjectName(QStringLiteral("pan_CardParts1"));
  pan_CardParts1->setFrameShape(QFrame::StyledPanel);
  auto* grid = new QGridLayout(pan_CardParts1);
  grid->setContentsMargins(6, 4, 6, 4);
  wne_CardAmt = field<TwNumEdit>("wne_CardAmt", kCardAmountTag, pan_CardParts1, 90);
  edt_CardNo = field<TwEdit>("edt_CardNo", kCardNoTag, pan_CardParts1, 120);
  edt_CardNo->setMaxLength(16);
  // A number field here, where the other panel has a text field: left alone it puts "0" in the
  // row, while the text field would put an empty text.
  wne_CardHalbu = field<TwNumEdit>("wne_CardHalbu", 22, pan_CardParts1, 30);
  wne_CardHalbu->setMaxLength(2);
  wne_CardHalbu->setDisplayFormat(QStringLiteral("0"));
  edt_CardPartsValid1 = field<TwEdit>("edt_CardPartsValid1", 23, pan_CardParts1, 50);
  edt_CardPartsValid1->setMaxLength(4);
  edt_CardAgreeNo1 = field<TwEdit>("edt_CardAgreeNo1", kCardAgreeTag, pan_CardParts1, 80);
  edt_CardAgreeNo1->setMaxLength(8);
  edt_CardComp1 = field<TwEdit>("edt_CardComp1", 0, pan_CardParts1, 40);
  edt_CardComp1->setReadOnly(true);
  wlb_CardCompName1 = new TwLabel(pan_CardParts1);
  wlb_CardCompName1->setObjectName(QStringLiteral("wlb_CardCompName1"));
  wlb_CardCompName1->setLabelStyle(TwLabelStyle::mlbsDeep);
  wlb_CardCompName1->setFixedWidth(80);
  grid->addWidget(caption(QStringLiteral("금액"), pan_CardParts1), 0, 0);
  grid->addWidget(wne_CardAmt, 0, 1);
  grid->addWidget(caption(QStringLiteral("카드번호"), pan_CardParts1), 0, 2);
  grid->addWidget(edt_CardNo, 0, 3);
  grid->addWidget(caption(QStringLiteral("카드회사"), pan_CardParts1), 0, 4);
  auto* company = new QHBoxLayout;
  company->addWidget(edt_CardComp1);
  company->addWidget(wlb_CardCompName1);
  grid->addLayout(company, 0, 5);
  grid->addWidget(caption(QStringLiteral("할부기간"), pan_CardParts1), 1, 0);
  auto* halbu = new QHBoxLayout;
  halbu->addWidget(wne_CardHalbu);
  halbu->addWidget(new QLabel(QStringLiteral("개월(0,1 : 일시불)"), pan_CardParts1));
  grid->addLayout(halbu, 1, 1, 1, 2);
  grid->addWidget(caption(QStringLiteral("유효기간"), pan_CardParts1), 1, 3);
  grid->addWidget(edt_CardPartsValid1, 1, 4);
  grid->addWidget(caption(QStringLiteral("승인번호"), pan_CardParts1), 2, 0);
  grid->addWidget(edt_CardAgreeNo1, 2, 1);
  rgr_CardGrid = new zelu::grid::Grid(pan_CardParts1);
  rgr_CardGrid->setObjectName(QStringLiteral("rgr_CardGrid"));
  cardColumns(rgr_CardGrid, false);
  grid->addWidget(rgr_CardGrid, 3, 0, 1, 6);
  grid->setRowStretch(3, 1);
  OpenPanel(pan_CardParts1, false);
}

// The table is indexed by kind and holds one code per kind, so the kind must be below pkCount.
// Easy check and card share "120"; SettlementCodeOf tells them apart.
QString TfrmKBH020::PayCodeOf(PaymentKind kind) {
  static const QString codes[] = {QStringLiteral("110"), QStringLiteral("115"), QStringLiteral("120"),
                                  QStringLiteral("120"), QStringLiteral("400")};
  return codes[kind];
}

// Easy-check payments are settled as "125"; their payment rows carry "120".
QString TfrmKBH020::SettlementCodeOf(PaymentKind kind) {
  return kind == pkEasyCheck ? QStringLiteral("125") : PayCodeOf(kind);
}

// A closed panel is hidden as well as flat, and FocusNextTag passes over hidden fields, so Enter
// cannot land in it.
void TfrmKBH020::OpenPanel(QFrame* panel, bool open) {
  panel->setFixedHeight(open ? kPanelHeight : 0);
  panel->setVisible(open);
}

// Sets the state of a fresh popup: both dates today and both card panels closed.
void TfrmKBH020::FormCreate() {
  TfrmZZH000::FormCreate();
  medIpgumDate->setText(GetTodayText());
  medOrgDate->setText(GetTodayText());
  OpenPanel(pan_Easy, false);
  OpenPanel(pan_CardParts1, false);
  // Gives every kind a date from the start, also those whose amount field the user does not enter.
  RealDates.fill(GetTodayText());
}

// Fills the list of place types and then the places of the first type.
void TfrmKBH020::FormShow() {
  TfrmZZH000::FormShow();
  zelu::db::SqlQuery q(TfrmZZI000::FormConnection());
  q.run(QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = 'J0003' AND TRIM(DETAIL) <> '' "
                       "ORDER BY DETAIL"));
  // Filling the combo would otherwise raise Change and read the places again and again; blocked
  // until the end of the method, it leaves one read, the direct call below.
  const QSignalBlocker quiet(wcbUpjangType);
  wcbUpjangType->clear();
  while (q.next()) wcbUpjangType->addItem(q.str(0) + QLatin1Char('-') + q.str(1));
  // An empty list selects nothing instead of an entry that is not there.
  wcbUpjangType->setCurrentIndex(wcbUpjangType->count() > 0 ? 0 : -1);
  wcbUpjangTypeChange();
}

// Reloads the places in use for the chosen type and selects the first.
void TfrmKBH020::wcbUpjangTypeChange() {
  zelu::db::SqlQuery q(TfrmZZI000::FormConnection());
  // The entries read "code-name", so the first two characters are the code: "01-..." gives "01".
  // This holds for type codes of exactly two characters.
  q.run(QStringLiteral("SELECT UPJANG_CODE, UPJANG_NAME FROM JA010MS WHERE UPJANG_TYPE = :T AND USE_YN = 'Y' "
                       "ORDER BY UPJANG_CODE"),
        {{QStringLiteral("T"), wcbUpjangType->currentText().left(2)}});
  wcbUpjangCode->clear();
  while (q.next()) wcbUpjangCode->addItem(q.str(0) + QLatin1Char('-') + q.str(1));
  wcbUpjangCode->setCurrentIndex(wcbUpjangCode->count() > 0 ? 0 : -1);
}

// Answers -1 for a widget that is no kind's amount field; edtEnter and edtExit use that to pass
// over other fields.
int TfrmKBH020::KindOf(const QWidget* field) const {
  for (int k = 0; k < pkCount; ++k)
    if (KindAmounts[k] == field) return k;
  return -1;
}

// Repaints all the labels, which spares remembering the kind marked before.
void TfrmKBH020::SetKindLabelColors(int kind) {
  for (int k = 0; k < pkCount; ++k) {
    QPalette palette = KindLabels[k]->palette();
    palette.setColor(QPalette::Window, k == kind ? clWindow : kOtherKindColor);
    KindLabels[k]->setPalette(palette);
  }
}

// Moves the selection to the kind whose amount is entered and opens the panel that belongs to it,
// closing the other.
void TfrmKBH020::edtEnter(QWidget* sender) {
  TfrmZZH000::edtEnter(sender);
  const int kind = KindOf(sender);
  // Other fields change nothing. The fields inside a card panel come through here too, and the
  // panel has to stay open while they are filled.
  if (kind < 0) return;
  shpSelect->move(shpSelect->x(), kKindTops[kind]);
  SetKindLabelColors(kind);
  OpenPanel(pan_Easy, kind == pkEasyCheck);
  OpenPanel(pan_CardParts1, kind == pkCard);
}

// Leaving a kind's amount stores the processing date of that moment for that kind. A date changed
// afterwards reaches the kind when its amount is next left.
void TfrmKBH020::edtExit(QWidget* sender) {
  TfrmZZH000::edtExit(sender);
  const int kind = KindOf(sender);
  if (kind >= 0) RealDates[kind] = medOrgDate->Text();
}

// Adds up all the kinds afresh rather than the difference of one: cash 30,000 and card 20,000 give
// a total of 50,000.
void TfrmKBH020::wne_CashChange() {
  qint64 sum = 0;
  for (const TwNumEdit* amount : KindAmounts) sum += amount->Value();
  wne_IpgumAmt->setValue(sum);
}

// With 80,000 owed and 50,000 entered, 30,000 remains; entering more than is owed makes the
// remainder negative.
void TfrmKBH020::wne_IpgumAmtChange() { wne_NoIpgumAmt->setValue(wne_SaleAmt->Value() - wne_IpgumAmt->Value()); }

// Takes the first visible, enabled field whose tag is one higher. If there is none, the focus
// stays where it is, as at the end of a panel.
void TfrmKBH020::FocusNextTag(int tag) {
  for (QWidget* w : panMain->findChildren<QWidget*>())
    if (w->property("Tag").toInt() == tag + 1 && w->isVisible() && w->isEnabled()) {
      w->setFocus(Qt::OtherFocusReason);
      return;
    }
}

// Handles the keys of every field with a tag, not just of cash. It sets key to 0 when it has used
// the key, and the event filter then stops the event.
void TfrmKBH020::wne_CashKeyDown(QWidget* sender, int& key) {
  const int tag = sender->property("Tag").toInt();
  // Right is the way from a card kind's amount into its panel, whose tags do not join on to those
  // of the kinds. In other fields the key is left alone and moves the cursor in the text.
  if (key == Qt::Key_Right) {
    if (sender == wne_CardParts) {
      key = 0;
      wne_CardPartsAmt->setFocus(Qt::OtherFocusReason);
    } else if (sender == wne_CardParts1) {
      key = 0;
      wne_CardAmt->setFocus(Qt::OtherFocusReason);
    }
    return;
  }
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  key = 0;
  // The focus moves on first and the field's own action follows, so the actions that add a row
  // have the last word on where the cursor goes.
  FocusNextTag(tag);
  if (sender == wne_Deposit_Trans) {
    wne_Cash->setFocus(Qt::OtherFocusReason);
  } else if (sender == edt_CardPartsNo) {
    // The company is looked up while the focus is already on the instalments.
    LookUpCardCompany(edt_CardPartsNo->text(), edt_CardPartsComp, wlb_CardPartsCompName);
  } else if (sender == medAgreeDate) {
    AddEasyCheckRow();
  } else if (sender == edt_CardNo) {
    LookUpCardCompany(edt_CardNo->text(), edt_CardComp1, wlb_CardCompName1);
  } else if (sender == edt_CardAgreeNo1) {
    AddCardRow();
  }
}

// Sees key presses before the fields do. Keys not used here, and all other events, go on to the
// base form.
bool TfrmKBH020::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* control = static_cast<QWidget*>(watched);
    int key = static_cast<QKeyEvent*>(event)->key();
    if (control == wcbUpjangType || control == wcbUpjangCode) {
      // Enter moves on along the popup's road.
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (QWidget* next = NextOnEnterRoad(this, control)) next->setFocus(Qt::TabFocusReason);
        // Enter is used up even when no next field is found, so the combo does not act on it.
        return true;
      }
    } else if (control->property("Tag").toInt() > 0) {
      // The key is passed by reference, so the 0 set by the handler is seen on return.
      RunHandler([&] { wne_CashKeyDown(control, key); });
      if (key == 0) return true;
    }
  }
  return TfrmZZH000::eventFilter(watched, event);
}

// The popup shows the acquirer and keeps the issuer and merchant number; the lookup's own
// message for a number it cannot place is not shown.
void TfrmKBH020::LookUpCardCompany(const QString& cardNo, TwEdit* code, TwLabel* name) {
  // Removes the values of the previous card before the number is set.
  dbpProc.clearParams();
  dbpProc.setParam(QStringLiteral("ACARD_NO"), cardNo);
  dbpProc.exec();
  code->setText(dbpProc.param(QStringLiteral("ACARD_COMPANY_CODE")));
  name->setText(dbpProc.param(QStringLiteral("ACARD_COMPANY_NAME")));
  // Issuer and merchant number have no field on the form. They wait in members shared by both
  // panels until a row is added, so a row carries those of the latest lookup.
  IssueCompanyCode = dbpProc.param(QStringLiteral("AISSUE_COMPANY_CODE"));
  IssueCompanyName = dbpProc.param(QStringLiteral("AISSUE_COMPANY_NAME"));
  CardJoinNo = dbpProc.param(QStringLiteral("ACARD_JOIN_NO"));
}

namespace {
// Appends a card row: number, amount, card, instalments, validity, approval, acquirer,
// issuer, merchant number, approval date, empty track data (and the remarks when given).
void appendCardRow(zelu::grid::Grid* grid, qint64 amount, const QStringList& texts) {
  const int row = grid->appendRow();
  // The row is already counted here, so the first is numbered 1.
  grid->setCell(row, 0, QString::number(grid->rowCount()));
  grid->setCell(row, 1, amount);
  // The texts start at column 2, after number and amount: the 12 of an easy-check row reach column
  // 13, the 11 of a card row column 12. The bound drops texts beyond the grid's last column.
  for (int i = 0; i < texts.size() && i + 2 < grid->columnCount(); ++i) grid->setCell(row, i + 2, texts[i]);
}
}  // namespace

// Turns the typed easy-check payment into a grid row and makes the panel ready for the next card.
void TfrmKBH020::AddEasyCheckRow() {
  const qint64 amount = wne_CardPartsAmt->Value();
  appendCardRow(rgr_CardEasyGrid, amount,
                {edt_CardPartsNo->text(), edt_CardPartsHalbu->text(), edt_CardPartsValid->text(),
                 edt_CardAgreeNo->text(), edt_CardPartsComp->text(), wlb_CardPartsCompName->text(), IssueCompanyCode,
                 IssueCompanyName, CardJoinNo, medAgreeDate->Text(), QString(), edtRemarks->text()});
  // Adds to what the kind already holds: rows of 30,000 and 20,000 bring it to 50,000. The change
  // also brings total and remainder up to date.
  wne_CardParts->setValue(wne_CardParts->Value() + amount);
  // Cleared after the row is written, because this empties the issuer and merchant values the row
  // takes.
  ClearEasyCheckEntry();
  wne_CardPartsAmt->setFocus(Qt::OtherFocusReason);
}

// A card row is approved at the terminal on the processing day.
void TfrmKBH020::AddCardRow() {
  // Read once at the start, so the row and the kind's amount get the same figure.
  const qint64 amount = wne_CardAmt->Value();
  appendCardRow(rgr_CardGrid, amount,
                {edt_CardNo->text(), QString::number(wne_CardHalbu->Value()), edt_CardPartsValid1->text(),
                 edt_CardAgreeNo1->text(), edt_CardComp1->text(), wlb_CardCompName1->text(), IssueCompanyCode,
                 IssueCompanyName, CardJoinNo, medOrgDate->Text(), QString()});
  wne_CardParts1->setValue(wne_CardParts1->Value() + amount);
  ClearCardEntry();
  wne_CardAmt->setFocus(Qt::OtherFocusReason);
}

// Empties the looked-up company and the hidden issuer values along with the typed fields;
// otherwise the next row could carry the previous card's company if no lookup is made. The rows
// and the kind's amount stay.
void TfrmKBH020::ClearEasyCheckEntry() {
  wne_CardPartsAmt->setValue(0);
  for (TwEdit* e : {edt_CardPartsNo, edt_CardPartsHalbu, edt_CardPartsValid, edt_CardAgreeNo, edt_CardPartsComp})
    e->clear();
  medAgreeDate->clear();
  wlb_CardPartsCompName->clear();
  IssueCompanyCode.clear();
  IssueCompanyName.clear();
  CardJoinNo.clear();
}

// Does the same for the card panel. It empties the same shared issuer members, so a lookup made in
// the other panel but not yet added as a row loses its issuer and merchant number.
void TfrmKBH020::ClearCardEntry() {
  wne_CardAmt->setValue(0);
  wne_CardHalbu->setValue(0);
  for (TwEdit* e : {edt_CardNo, edt_CardPartsValid1, edt_CardAgreeNo1, edt_CardComp1}) e->clear();
  wlb_CardCompName1->clear();
  IssueCompanyCode.clear();
  IssueCompanyName.clear();
  CardJoinNo.clear();
}
