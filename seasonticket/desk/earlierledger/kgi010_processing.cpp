/*
 * Splits one payment total over cash, card transfer and bank, and stores each used part as a
 * deposit row. SetPaymentTotal gives the total; from then on changes to the parts run Recalculate,
 * while edtEnter and edtExit carry the open remainder along with the cursor. A card part also
 * needs the card panel, which Enter opens once nothing is left unpaid. OK insists that the parts
 * meet the total, has CheckPaymentInput look at the card fields, and runs SaveDeposit as one
 * transaction. There the locks come first, then the card line, then the deposit rows, because the
 * card's row carries the bill number the card line received.
 */
#include "seasonticket/desk/earlierledger/kgi010_processing.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/db/connection.h"
#include "platform/db/rowlocks.h"
#include "platform/db/storedproc.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twformat.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twnumedit.h"
#include "platform/grid/twnumlabel.h"
#include "seasonticket/desk/earlierledger/kgi010_procs.h"
#include "shell/panelinput.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"
#include "shell/zzi000.h"

namespace {
const QString kFirst = QStringLiteral("을(를) 먼저 입력하십시오.");
// The trailing constant is the same colour with its bytes in blue, green, red order.
const QColor kRowColor(0x94, 0xB1, 0xE2);  // $E2B194
// The help list, the displayed name and the stored name all use this one code group, so they
// cannot disagree about a company code.
const QString kCardCompanies = QStringLiteral("Z0021");
}  // namespace

TfrmKGH010::TfrmKGH010(QWidget* parent) : TfrmZZH000(parent) {
  setObjectName(QStringLiteral("frmKGH010"));
  setWindowTitle(QStringLiteral("시즌권 입금처리"));
  bbtOK->setText(QStringLiteral("처리(F10)"));
  auto* main = new QVBoxLayout(panMain);

  auto* top = new QFrame(panMain);
  top->setObjectName(QStringLiteral("panTop"));
  top->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* topRow = new QGridLayout(top);
  const auto total = [top, topRow](const char* name, const QString& caption, int col) {
    auto* l = new TwNumLabel(top);
    l->setObjectName(QString::fromLatin1(name));
    l->setDisplayFormat(QStringLiteral("#,##0"));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    auto* title = new QLabel(caption, top);
    title->setAlignment(Qt::AlignCenter);
    topRow->addWidget(title, 0, col);
    topRow->addWidget(l, 1, col);
    return l;
  };
  wnlTotalAmt = total("wnlTotalAmt", QStringLiteral("결제총액"), 0);
  wnlIpgumAmt = total("wnlIpgumAmt", QStringLiteral("입 금 액"), 1);
  wnlUnpaidAmt = total("wnlUnpaidAmt", QStringLiteral("미입금액"), 2);
  main->addWidget(top);

  auto* parts = new QFrame(panMain);
  parts->setObjectName(QStringLiteral("panSelect"));
  auto* partRows = new QGridLayout(parts);
  // Builds one row of the split. The label goes back through the reference because MarkRow
  // recolours it later. The pay code is kept as the field's hint, and SaveDepositRows reads it
  // from there as APAY_CODE, so changing a hint changes what is stored.
  const auto part = [this, parts, partRows](const char* name, const QString& caption, const char* payCode, QLabel*& label,
                                            int row) {
    label = new QLabel(caption, parts);
    // MarkRow shows the current row through the palette's Window colour, which a child label
    // paints only when it fills its own background.
    label->setAutoFillBackground(true);
    auto* e = new TwNumEdit(parts);
    e->setObjectName(QString::fromLatin1(name));
    e->setHint(QString::fromLatin1(payCode));
    e->setDisplayFormat(QStringLiteral("#,##0"));
    e->setMaxLength(10);
    partRows->addWidget(label, row, 0);
    partRows->addWidget(e, row, 1);
    connect(e, &TwNumEdit::Change, this, [this] { Recalculate(); });
    return e;
  };
  wne_Cash = part("wne_Cash", QStringLiteral("현    금"), "10", lblCash, 0);
  wne_CardParts = part("wne_CardParts", QStringLiteral("카드대체"), "20", lblCardParts, 1);
  wne_yegum = part("wne_yegum", QStringLiteral("예    금"), "15", lblYegum, 2);
  main->addWidget(parts);

  pan_Card = new QFrame(panMain);
  pan_Card->setObjectName(QStringLiteral("pan_Card"));
  pan_Card->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* card = new QGridLayout(pan_Card);
  const auto edit = [this](const char* name, int maxLength) {
    auto* e = new TwEdit(pan_Card);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
  };
  wne_CardPartsAmt = new TwNumEdit(pan_Card);
  wne_CardPartsAmt->setObjectName(QStringLiteral("wne_CardPartsAmt"));
  wne_CardPartsAmt->setDisplayFormat(QStringLiteral("#,##0"));
  edt_CardPartsNo = edit("edt_CardPartsNo", 16);
  edt_CardPartsComp = edit("edt_CardPartsComp", 3);
  sbt_card_comp_code = new QToolButton(pan_Card);
  sbt_card_comp_code->setObjectName(QStringLiteral("sbt_card_comp_code"));
  // Without focus of its own, the button leaves the cursor in the code field when clicked, so
  // edtExit does not run in the middle of the help.
  sbt_card_comp_code->setFocusPolicy(Qt::NoFocus);
  wlb_CardPartsCompName = new TwLabel(pan_Card);
  wlb_CardPartsCompName->setObjectName(QStringLiteral("wlb_CardPartsCompName"));
  edt_CardPartsHalbu = edit("edt_CardPartsHalbu", 2);
  edt_CardPartsHalbu->setTag(11);
  edt_CardPartsValid = edit("edt_CardPartsValid", 4);
  edt_CardAgreeNo = edit("edt_CardAgreeNo", 8);
  card->addWidget(new QLabel(QStringLiteral("금액"), pan_Card), 0, 0);
  card->addWidget(wne_CardPartsAmt, 0, 1);
  card->addWidget(new QLabel(QStringLiteral("카드번호"), pan_Card), 1, 0);
  card->addWidget(edt_CardPartsNo, 1, 1, 1, 3);
  card->addWidget(new QLabel(QStringLiteral("카드회사"), pan_Card), 2, 0);
  card->addWidget(edt_CardPartsComp, 2, 1);
  card->addWidget(sbt_card_comp_code, 2, 2);
  card->addWidget(wlb_CardPartsCompName, 2, 3);
  card->addWidget(new QLabel(QStringLiteral("할부기간"), pan_Card), 3, 0);
  card->addWidget(edt_CardPartsHalbu, 3, 1);
  card->addWidget(new QLabel(QStringLiteral("개월(0,1 : 일시불)"), pan_Card), 3, 2, 1, 2);
  card->addWidget(new QLabel(QStringLiteral("유효기간"), pan_Card), 4, 0);
  card->addWidget(edt_CardPartsValid, 4, 1);
  card->addWidget(new QLabel(QStringLiteral("승인번호"), pan_Card), 5, 0);
  card->addWidget(edt_CardAgreeNo, 5, 1);
  main->addWidget(pan_Card);
  main->addStretch();
  pan_Card->hide();
  // Visible and enabled mean different things for this panel. MarkRow shows it whenever the card
  // part is current; enabled means that card entry has begun, and edtExit reads that to decide
  // whether the card part keeps its amount.
  pan_Card->setEnabled(false);

  for (QWidget* w : QList<QWidget*>{wne_Cash, wne_CardParts, wne_yegum, wne_CardPartsAmt, edt_CardPartsNo,
                                    edt_CardPartsComp, edt_CardPartsHalbu, edt_CardPartsValid, edt_CardAgreeNo}) {
    BindEnterExit(w);
    w->installEventFilter(this);
  }
  // textEdited fires for typing but not for setText, so a name set together with its code by the
  // help stays. An empty name thus marks a typed code that has not been looked up yet.
  connect(edt_CardPartsComp, &QLineEdit::textEdited, wlb_CardPartsCompName, [this] { wlb_CardPartsCompName->clear(); });
  BindClick(sbt_card_comp_code, &TfrmKGH010::sbt_card_comp_codeClick);
  SetClientSize(440, 420);
}

// The whole total is put down as unpaid without looking at the parts, so this belongs before any
// part is filled. Recalculate takes over from the first change on.
void TfrmKGH010::SetPaymentTotal(qint64 total) {
  wnlTotalAmt->setValue(total);
  wnlUnpaidAmt->setValue(total);
}

qint64 TfrmKGH010::Total() const { return wnlTotalAmt->Value(); }

// The order 0 cash, 1 card, 2 bank is shared with PartIndex, MarkRow, the modulo steps to the
// neighbouring parts and the save loop. A new or moved part has to be changed in all of them.
TwNumEdit* TfrmKGH010::Part(int index) const {
  switch (index) {
    case 0: return wne_Cash;
    case 1: return wne_CardParts;
    default: return wne_yegum;
  }
}

// Gives -1 for any other widget, including the card detail fields; edtEnter and edtExit rely on
// that to leave the split alone while card data is typed.
int TfrmKGH010::PartIndex(QWidget* w) const {
  if (w == wne_Cash) return 0;
  if (w == wne_CardParts) return 1;
  if (w == wne_yegum) return 2;
  return -1;
}

// Resets the write marks and the highlight only. Amounts and card fields keep what they hold.
void TfrmKGH010::FormShow() {
  for (bool& w : written_) w = false;
  MarkRow(0);
}

// The unpaid amount goes below zero when the parts exceed the total: 50,000 to pay with 60,000
// entered gives -10,000, which OK refuses just like a shortfall.
void TfrmKGH010::Recalculate() {
  const qint64 paid = wne_Cash->Value() + wne_CardParts->Value() + wne_yegum->Value();
  wnlIpgumAmt->setValue(paid);
  wnlUnpaidAmt->setValue(Total() - paid);
}

// Any index other than 0 or 1 highlights the bank row. Leaving the card part for another part
// hides the card panel but does not disable it, so card entry already begun is remembered.
void TfrmKGH010::MarkRow(int index) {
  const QLabel* current = index == 0 ? lblCash : index == 1 ? lblCardParts : lblYegum;
  for (QLabel* l : {lblCash, lblCardParts, lblYegum}) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, l == current ? clWindow : kRowColor);
    l->setPalette(p);
  }
  pan_Card->setVisible(index == 1);
}

void TfrmKGH010::edtEnter(QWidget* sender) {
  TfrmZZH000::edtEnter(sender);
  const int index = PartIndex(sender);
  if (index < 0) return;
  MarkRow(index);
  // With 100,000 to pay, 30,000 in cash and nothing in the bank part, entering the card part fills
  // in 70,000. The steps +1 and +2 modulo 3 reach the two other parts from any index. A part that
  // already holds an amount is not touched.
  TwNumEdit* field = Part(index);
  // An empty part takes what the two others leave of the total.
  if (field->Value() == 0) field->setValue(Total() - Part((index + 1) % 3)->Value() - Part((index + 2) % 3)->Value());
}

void TfrmKGH010::edtExit(QWidget* sender) {
  TfrmZZH000::edtExit(sender);
  const int index = PartIndex(sender);
  // The widget about to take the focus is what counts here. On the way to OK or close the amount
  // must stay, otherwise pressing OK would empty the very part it is meant to save.
  QWidget* focus = QApplication::focusWidget();
  if (index >= 0 && focus != bbtOK && focus != bbtClose) {
    // A part holding the whole total only because it was filled on entry gives it back, so the
    // total moves on with the cursor.
    const bool wholeByFill =
        wnlUnpaidAmt->Value() == 0 && Part((index + 1) % 3)->Value() == 0 && Part((index + 2) % 3)->Value() == 0;
    // Once card entry has begun the card part keeps the total, although the cursor leaves it for
    // the card fields. Escape in the panel disables it again, and from then on the card part gives
    // the total back like the others.
    const bool cardKept = index == 1 && (pan_Card->isEnabled() || focus == wne_CardPartsAmt);
    if (wholeByFill && !cardKept) Part(index)->setValue(0);
  }
  // Typing a company code cleared its name, so the name is looked up again on leaving the code
  // field or a part.
  if (sender == edt_CardPartsComp || index >= 0)
    wlb_CardPartsCompName->setText(GetCommonCodeName(kCardCompanies, edt_CardPartsComp->text()));
}

// A cancelled help leaves both code and name as they were.
void TfrmKGH010::sbt_card_comp_codeClick() {
  QString code = edt_CardPartsComp->text(), name;
  if (!ShowCommonCodeHelp(kCardCompanies, code, name)) return;
  edt_CardPartsComp->setText(code);
  wlb_CardPartsCompName->setText(name);
}

bool TfrmKGH010::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    // The keypad modifier is let through so that the keypad's Enter works like the main one.
    // Combinations with Shift, Ctrl or Alt go to the base class.
    if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
      bool used = false;
      // A key whose handler failed counts as used, so the field does not act on it as well after
      // the failure.
      if (!RunHandler([&] { used = edtKeyDown(w, key->key()); })) used = true;
      if (used) return true;
    }
  }
  return TfrmZZH000::eventFilter(watched, event);
}

// Returns true when the key is dealt with and must not reach the field. Enter walks cash, card
// part and then the card panel, while from the bank part it returns to cash.
bool TfrmKGH010::edtKeyDown(QWidget* sender, int key) {
  const auto go = [](QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
    return true;
  };
  const int index = PartIndex(sender);
  const bool inCard = sender && pan_Card->isAncestorOf(sender);
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (index == 0) return go(wne_CardParts);
    if (index == 2) return go(wne_Cash);
    if (index == 1) {
      // Card details are asked for only when the split adds up. Until then Enter is swallowed and
      // the cursor stays in the card part.
      if (wnlUnpaidAmt->Value() != 0) return true;
      // Enabling must come before the focus moves: a disabled field cannot take it, and edtExit
      // would find the panel disabled.
      pan_Card->setEnabled(true);
      pan_Card->show();
      wne_CardPartsAmt->setValue(wne_CardParts->Value());
      return go(wne_CardPartsAmt);
    }
    if (sender == wne_CardPartsAmt) return go(edt_CardPartsNo);
    if (sender == edt_CardPartsNo) return go(edt_CardPartsComp);
    if (sender == edt_CardPartsComp) {
      if (wlb_CardPartsCompName->text().isEmpty())
        wlb_CardPartsCompName->setText(GetCommonCodeName(kCardCompanies, edt_CardPartsComp->text()));
      return go(edt_CardPartsHalbu);
    }
    if (sender == edt_CardPartsHalbu) return go(edt_CardPartsValid);
    if (sender == edt_CardPartsValid) {
      // The focus goes back to the card amount first, and the check may then move it to the first
      // field that fails. With only the approval number missing, the cursor ends up there after
      // the message; with everything filled it stays on the amount.
      go(wne_CardPartsAmt);
      CheckPaymentInput();
      return true;
    }
    return inCard;  // Enter in the approval number does nothing
  }
  if (key == Qt::Key_Escape && inCard) {
    // Disabling the panel withdraws the card entry, but the typed card data stays in its fields.
    pan_Card->setEnabled(false);
    return go(wne_CardParts);
  }
  // The arrows run in a ring: Up from cash (0) gives (0 + 2) % 3 = 2, the bank part, and Down from
  // the bank part gives 0 again.
  if (key == Qt::Key_Up && index >= 0) return go(Part((index + 2) % 3));
  if (key == Qt::Key_Down && index >= 0) return go(Part((index + 1) % 3));
  if (key == Qt::Key_F1 && sender == edt_CardPartsComp) {
    sbt_card_comp_codeClick();
    return true;
  }
  return false;
}

// Always returns false, so a check can report, place the cursor and refuse in one return
// statement.
bool TfrmKGH010::FailCheck(QWidget* field, const QString& text) {
  ShowInfoMessage(text);
  // A field in a disabled panel cannot take the focus, so the panel is opened before setFocus.
  if (pan_Card->isAncestorOf(field)) {
    pan_Card->setEnabled(true);
    pan_Card->show();
  }
  field->setFocus(Qt::OtherFocusReason);
  return false;
}

// A card part is stored as a card line that the reconciliation must be able to match, so its
// fields are checked whatever the cash and bank parts hold.
bool TfrmKGH010::CheckPaymentInput() {
  // Card fields are skipped only if there is no card amount and cash or bank holds a positive one.
  // With all three parts at zero the card checks run too, so a total of 0 does not pass here
  // unnoticed. The instalment field is not checked: left empty it is stored as 0, which the
  // panel's label gives as a single payment.
  if (wne_CardParts->Value() <= 0 && (wne_Cash->Value() > 0 || wne_yegum->Value() > 0)) return true;
  if (wne_CardPartsAmt->Value() <= 0) return FailCheck(wne_CardPartsAmt, QStringLiteral("금액") + kFirst);
  if (edt_CardPartsNo->text().trimmed().isEmpty()) return FailCheck(edt_CardPartsNo, QStringLiteral("카드번호") + kFirst);
  if (edt_CardPartsComp->text().trimmed().isEmpty()) return FailCheck(edt_CardPartsComp, QStringLiteral("카드회사") + kFirst);
  wlb_CardPartsCompName->setText(GetCommonCodeName(kCardCompanies, edt_CardPartsComp->text()));
  // The card row's own rule, in the popup's words.
  if (!CardCompanyRefusal(TfrmZZI000::FormConnection(), edt_CardPartsComp->text()).isEmpty())
    return FailCheck(edt_CardPartsComp, QStringLiteral("등록되지 않은 카드회사 코드 입니다"));
  if (edt_CardPartsValid->text().trimmed().isEmpty()) return FailCheck(edt_CardPartsValid, QStringLiteral("유효기간") + kFirst);
  if (edt_CardAgreeNo->text().trimmed().isEmpty()) return FailCheck(edt_CardAgreeNo, QStringLiteral("승인번호") + kFirst);
  return true;
}

void TfrmKGH010::bbtOKClick() {
  Guard(bbtOK);
  // A total of 100,000 with 90,000 entered stops here, before any card field is looked at.
  if (Total() != wnlIpgumAmt->Value() || wnlUnpaidAmt->Value() != 0) {
    ShowInfoMessage(QStringLiteral("입금액이 정확하지 않습니다"));
    return;
  }
  if (!CheckPaymentInput()) return;
  // A failed processing leaves nothing behind and keeps the popup open with the reason.
  if (CommitOrShowError([this] { SaveDeposit(); })) TfrmZZH000::bbtOKClick();
}

void TfrmKGH010::SaveDeposit() {
  // The deposit split first, then the tables numbered: the one order of every save.
  zelu::db::SaveLocks locks;
  // With a SeqNo the split starts from an existing deposit, whose row is locked so that two desks
  // cannot split it at the same time. Without one there is no row to lock, only the numbered
  // tables.
  if (!SeqNo.trimmed().isEmpty())
    locks.rows.push_back({QStringLiteral("KG010MS"),
                          {{QStringLiteral("SEASON_YEAR"), SeasonYear.trimmed()}, {QStringLiteral("SEQ_NO"), SeqNo.trimmed()}}});
  // Saves that take the same locks in different orders could each wait for the other, so a new
  // lock belongs in this list and not further down in the save.
  locks.numbered = {QStringLiteral("IA030MS"), QStringLiteral("KG010MS")};
  zelu::db::LockInOrder(TfrmZZI000::FormConnection(), locks);
  QString cardBillNo;
  // The bill number stays empty without a card part. That does no harm, because SaveDepositRows
  // uses it for the card row alone, and that row is skipped under the matching condition.
  if (wne_CardParts->Value() > 0) SaveCardPart(cardBillNo);
  SaveDepositRows(cardBillNo);
}

// Stores the card line and hands its bill number back. The amount comes from the card part of the
// split, so card line and deposit row agree. The sale date is the deposit date, while the approval
// date is today's.
void TfrmKGH010::SaveCardPart(QString& billNo) {
  zelu::db::StoredProc proc(TfrmZZI000::FormConnection(), QStringLiteral("PR_KGH010_01"));
  proc.declareOutput(QStringLiteral("AERROR_MSG"));
  const zelu::db::ProcRow row{{{QStringLiteral("ASALE_DATE"), IpgumDate},
                               {QStringLiteral("AUPJANG_CODE"), QStringLiteral("9999")},
                               {QStringLiteral("APOS_NO"), QStringLiteral("03")},
                               {QStringLiteral("ABILL_NO"), QStringLiteral("0")},
                               {QStringLiteral("ABILL_SEQ"), QStringLiteral("1")},
                               {QStringLiteral("ASALE_YN"), QStringLiteral("Y")},
                               {QStringLiteral("AAGREE_YN"), QStringLiteral("Y")},
                               {QStringLiteral("ASALE_AMT"), QString::number(wne_CardParts->Value())},
                               {QStringLiteral("ACARD_NO"), edt_CardPartsNo->text()},
                               {QStringLiteral("AVALID_THRU"), edt_CardPartsValid->text()},
                               {QStringLiteral("AHALBU_MONTH"), QString::number(edt_CardPartsHalbu->text().toInt())},
                               {QStringLiteral("AAGREE_NO"), edt_CardAgreeNo->text()},
                               {QStringLiteral("ACARD_COMPANY_CODE"), edt_CardPartsComp->text()},
                               {QStringLiteral("ACARD_COMPANY_NAME"), GetCommonCodeName(kCardCompanies, edt_CardPartsComp->text())},
                               {QStringLiteral("AAGREE_DATE"), GetTodayText()},
                               {QStringLiteral("ANORMAL_AGREE_YN"), QStringLiteral("N")}},
                              1};
  proc.declareParams({QStringLiteral("AEDITSTATUS"), QStringLiteral("AU_EMP_NO"), QStringLiteral("AU_IP")});
  for (const auto& [name, value] : row.values) proc.setParam(name, value);
  proc.execRow(row, {LoginEmpNo, LocalIP});
  // ABILL_NO goes in as "0" and is read back after the call, so it must not be fetched before
  // execRow.
  billNo = proc.param(QStringLiteral("ABILL_NO"));
}

// Parameters common to the rows are set once and stay in place between the calls; those set inside
// the loop differ from row to row. The original deposit number travels separately as AORG_SEQ_NO.
// A total of 100,000 split into 30,000 cash and 70,000 card gives two calls, with pay codes 10 and
// 20.
void TfrmKGH010::SaveDepositRows(const QString& cardBillNo) {
  zelu::db::DbConnection& db = TfrmZZI000::FormConnection();
  zelu::db::StoredProc proc(db, QStringLiteral("PR_KGH010_02"));
  proc.declareParams({QStringLiteral("ASEASON_YEAR"), QStringLiteral("ASEQ_NO"), QStringLiteral("AIPGUM_DATE"),
                      QStringLiteral("AIPGUM_NAME"), QStringLiteral("ABILL_NO"), QStringLiteral("AREFERENCE"),
                      QStringLiteral("APAY_CODE"), QStringLiteral("AIPGUM_AMT"), QStringLiteral("AORG_SEQ_NO"),
                      QStringLiteral("AU_EMP_NO"), QStringLiteral("AU_IP")});
  proc.declareOutput(QStringLiteral("AERROR_MSG"));
  proc.setParam(QStringLiteral("ASEASON_YEAR"), SeasonYear);
  proc.setParam(QStringLiteral("AORG_SEQ_NO"), SeqNo);
  proc.setParam(QStringLiteral("AIPGUM_DATE"), IpgumDate);
  proc.setParam(QStringLiteral("AIPGUM_NAME"), IpgumName);
  proc.setParam(QStringLiteral("AREFERENCE"), Reference);
  // Cash, card transfer, bank: one row each, numbered one after another by the procedure.
  for (int index = 0; index < 3; ++index) {
    const qint64 amount = Part(index)->Value();
    // The card test mirrors SaveDeposit, which stores a card line only above zero, so no card row
    // is written without one. Cash and bank are left out only at exactly zero.
    if (index == 1 ? amount <= 0 : amount == 0) continue;
    // Cleared for each row, so that a number left from the previous call is not passed in again.
    proc.setParam(QStringLiteral("ASEQ_NO"), QString());
    // Cash and bank rows keep the bill number given by the opener; the card row points to the card
    // line just stored.
    proc.setParam(QStringLiteral("ABILL_NO"), index == 1 ? cardBillNo : BillNo);
    proc.setParam(QStringLiteral("APAY_CODE"), Part(index)->Hint());
    proc.setParam(QStringLiteral("AIPGUM_AMT"), QString::number(amount));
    proc.execRow({}, {LoginEmpNo, LocalIP});
    // Set while the transaction is still open, so the mark means a stored row only once the commit
    // has succeeded.
    written_[index] = true;
  }
}
