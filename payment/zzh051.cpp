/*
 * Runs the modal dialog that settles an amount in cash or by card. ShowPaymentDialog checks its
 * arguments, calls Setup, runs the dialog and then sorts the grid rows into a cash total and text
 * lines, so the grid is the record of what was paid. An event filter on the child widgets sends
 * keys to FormKeyDown and focus changes to EditEnter, EditExit and FillCardPrefix. Track data
 * stays in heldTrack_, paired with heldShown_, the text the field showed for it. Setup must come
 * before the first show, because FormShow proposes the remaining amount.
 */
#include "payment/zzh051.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "payment/payinput.h"
#include "payment/vmpaint.h"
#include "platform/grid/grid.h"
#include "platform/grid/twcombo.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twformat.h"
#include "platform/grid/twnumedit.h"
#include "shell/popupfit.h"
#include "shell/zzc000.h"

using namespace zelu::payment;

namespace {

// The colour of the field that has the focus.
const QColor kFocusColor = colorFromBgr(0xCCFFFF);

QLabel* caption(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

// Texts of the system write a line break as "\r\n" or "\r"; labels need "\n".
QString labelText(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n'); }

TwNumEdit* readOnlyAmount(const QString& name, QWidget* parent) {
  auto* e = new TwNumEdit(parent);
  e->setObjectName(name);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

bool isInputField(QObject* o) {
  return qobject_cast<TwEdit*>(o) || qobject_cast<TwNumEdit*>(o) || qobject_cast<TwCombo*>(o);
}

}  // namespace

TfrmZZH051::TfrmZZH051(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmZZH051"));
  setWindowTitle(QStringLiteral("결제"));
  buildLayout();
  Timer = new QTimer(this);
  Timer->setObjectName(QStringLiteral("Timer"));
  Timer->setInterval(1000);
  connect(Timer, &QTimer::timeout, this, &TfrmZZH051::TimerTimer);
  // Reaches only the widgets that exist now, so buildLayout has to run first; a widget created
  // later needs its own installEventFilter call to take part in the key and focus handling.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

TfrmZZH051::~TfrmZZH051() {
  Timer->stop();
  if (QApplication::overrideCursor()) HideBusy();
}

void TfrmZZH051::buildLayout() {
  resize(800, 480);
  auto* root = new QVBoxLayout(this);

  // Top panel: what is to be paid, what is paid, what remains.
  auto* top = new QHBoxLayout;
  edtPayAmt = readOnlyAmount(QStringLiteral("edtPayAmt"), this);
  edtPaidAmt = readOnlyAmount(QStringLiteral("edtPaidAmt"), this);
  edtRemainAmt = readOnlyAmount(QStringLiteral("edtRemainAmt"), this);
  QPalette red = edtRemainAmt->palette();
  red.setColor(QPalette::Text, Qt::red);
  edtRemainAmt->setPalette(red);
  QFont big = font();
  big.setPointSize(big.pointSize() + 4);
  big.setBold(true);
  for (auto [label, edit] : {std::pair{QStringLiteral("결제할 금액"), edtPayAmt},
                             std::pair{QStringLiteral("결제한 금액"), edtPaidAmt},
                             std::pair{QStringLiteral("남은 금액"), edtRemainAmt}}) {
    top->addWidget(caption(label, this));
    edit->setFont(big);
    top->addWidget(edit, 1);
  }
  root->addLayout(top);

  // Left the grid, right the pages.
  auto* middle = new QHBoxLayout;
  rgrGrid = new zelu::grid::Grid(this);
  rgrGrid->setObjectName(QStringLiteral("rgrGrid"));
  // One width per entry of PaymentRow::kColumnTitles, in the same order. A new column needs a
  // width here, a field name and its place in RowAt.
  const int widths[] = {75, 140, 80, 40, 40, 120, 70, 85, 60, 90, 60, 90, 90, 120, 140};
  for (int c = 0; c < static_cast<int>(PaymentRow::kColumnTitles.size()); ++c) {
    zelu::grid::GridColumn& column =
        rgrGrid->addColumn(QString::fromLatin1(PaymentRow::kFieldNames[c]), PaymentRow::kColumnTitles[c], widths[c]);
    if (c == 2) column.setType(zelu::grid::DataType::Long).setDisplayFormat(QStringLiteral("#,##0"));
    if (c == 3 || c == 4) column.setType(zelu::grid::DataType::Small);
    column.setVisible(std::find(std::begin(PaymentRow::kVisibleColumns), std::end(PaymentRow::kVisibleColumns), c) !=
                      std::end(PaymentRow::kVisibleColumns));
    column.setReadOnly(true);
  }
  middle->addWidget(rgrGrid, 1);

  pgcPay = new QTabWidget(this);
  pgcPay->setObjectName(QStringLiteral("pgcPay"));
  pgcPay->addTab(buildCashPage(), QStringLiteral("현금"));
  pgcPay->addTab(buildCardPage(), QStringLiteral("신용카드"));
  pgcPay->setFixedWidth(380);
  // Until the first show a page change must not touch the fields; FormShow sets up the first page
  // itself.
  connect(pgcPay, &QTabWidget::currentChanged, this, [this] {
    if (shown_) pgcPayChange();
  });
  middle->addWidget(pgcPay);
  root->addLayout(middle, 1);

  // Bottom: delete or cancel, close; the status line.
  auto* bottom = new QHBoxLayout;
  btnDelete = new QPushButton(QStringLiteral("삭제/승인취소(F9)"), this);
  btnDelete->setObjectName(QStringLiteral("btnDelete"));
  btnClose = new QPushButton(QStringLiteral("닫기"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  bottom->addWidget(btnDelete);
  bottom->addStretch(1);
  bottom->addWidget(btnClose);
  root->addLayout(bottom);
  stbStatus = new QStatusBar(this);
  stbStatus->setObjectName(QStringLiteral("stbStatus"));
  stbStatus->setSizeGripEnabled(false);
  lblStatus = new QLabel(this);
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  stbStatus->addWidget(lblStatus, 1);
  root->addWidget(stbStatus);
  connect(btnDelete, &QPushButton::clicked, this, &TfrmZZH051::btnDeleteClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmZZH051::btnCloseClick);

  // The busy panel, shown over the grid while a blocking call runs.
  panApproval = new QLabel(this);
  panApproval->setObjectName(QStringLiteral("panApproval"));
  panApproval->setAlignment(Qt::AlignCenter);
  panApproval->setFrameShape(QFrame::Box);
  panApproval->setAutoFillBackground(true);
  QFont busy = font();
  busy.setPointSize(busy.pointSize() + 2);
  busy.setBold(true);
  panApproval->setFont(busy);
  panApproval->hide();

  for (QPushButton* b : findChildren<QPushButton*>()) {
    // Push buttons in a QDialog are auto-default, so Enter in a combo, which FormKeyDown lets
    // through, could otherwise press one.
    b->setAutoDefault(false);
    b->setDefault(false);
  }
}

QWidget* TfrmZZH051::buildCashPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("tabCash"));
  auto* g = new QGridLayout(page);
  edtPayCashAmt = new TwNumEdit(page);
  edtPayCashAmt->setObjectName(QStringLiteral("edtPayCashAmt"));
  edtPayCashNo = new TwEdit(page);
  edtPayCashNo->setObjectName(QStringLiteral("edtPayCashNo"));
  cbbPayCashType = new TwCombo(page);
  cbbPayCashType->setObjectName(QStringLiteral("cbbPayCashType"));
  // The order matters: ClassifyIdNumber picks entry 0 for a resident number and entry 1 for a
  // business number.
  cbbPayCashType->addItems({QStringLiteral("개인(소득공제)"), QStringLiteral("사업자(지출증빙)")});
  btnPayCash = new QPushButton(QStringLiteral("승인/저장(F2)"), page);
  btnPayCash->setObjectName(QStringLiteral("btnPayCash"));
  connect(btnPayCash, &QPushButton::clicked, this, &TfrmZZH051::btnPayCashClick);
  g->addWidget(caption(QStringLiteral("결제금액"), page), 0, 0);
  g->addWidget(edtPayCashAmt, 0, 1);
  g->addWidget(caption(QStringLiteral("식별번호"), page), 1, 0);
  g->addWidget(edtPayCashNo, 1, 1);
  g->addWidget(caption(QStringLiteral("승인구분"), page), 2, 0);
  g->addWidget(cbbPayCashType, 2, 1);
  g->addWidget(btnPayCash, 3, 1);
  auto* note1 = new QLabel(labelText(QStringLiteral("식별번호는\r\n휴대폰번호, 주민등록번호, 카드번호 등을 입력할 수 있고\r\n"
                                                    "카드번호는 반드시 카드리더로 읽어야 합니다(키인 불가).")),
                           page);
  auto* note2 = new QLabel(
      labelText(QStringLiteral("현금영수증 발급 없이 현금 입금 처리를 하려면\r\n식별번호를 입력하지 마십시오.")), page);
  note1->setWordWrap(true);
  note2->setWordWrap(true);
  g->addWidget(note1, 4, 0, 1, 2);
  g->addWidget(note2, 5, 0, 1, 2);
  g->setRowStretch(6, 1);
  // Enter, Up and Down move along the focus chain too, so this order applies to them as well as to
  // Tab.
  setTabOrder(edtPayCashAmt, edtPayCashNo);
  setTabOrder(edtPayCashNo, cbbPayCashType);
  setTabOrder(cbbPayCashType, btnPayCash);
  return page;
}

QWidget* TfrmZZH051::buildCardPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("tabCard"));
  auto* g = new QGridLayout(page);
  edtPayCardAmt = new TwNumEdit(page);
  edtPayCardAmt->setObjectName(QStringLiteral("edtPayCardAmt"));
  edtPayCardNo = new TwEdit(page);
  edtPayCardNo->setObjectName(QStringLiteral("edtPayCardNo"));
  edtPayCardValidThru = new TwEdit(page);
  edtPayCardValidThru->setObjectName(QStringLiteral("edtPayCardValidThru"));
  edtPayCardValidThru->setMaxLength(4);
  edtPayCardInstallMonth = new TwNumEdit(page);
  edtPayCardInstallMonth->setObjectName(QStringLiteral("edtPayCardInstallMonth"));
  edtPayCardInstallMonth->setMaxLength(2);
  edtPayCardInstallMonth->setDisplayFormat(QStringLiteral("0"));
  edtPayCardApprovalNo = new TwEdit(page);
  edtPayCardApprovalNo->setObjectName(QStringLiteral("edtPayCardApprovalNo"));
  edtPayCardApprovalNo->setMaxLength(12);
  wcbCardCompany = new TwCombo(page);
  wcbCardCompany->setObjectName(QStringLiteral("wcbCardCompany"));
  btnPayCard = new QPushButton(QStringLiteral("승인(F2)"), page);
  btnPayCard->setObjectName(QStringLiteral("btnPayCard"));
  btnPayCard->hide();  // reached by F2
  btnPayCardTerminal = new QPushButton(QStringLiteral("단말기(F3)"), page);
  btnPayCardTerminal->setObjectName(QStringLiteral("btnPayCardTerminal"));
  connect(btnPayCard, &QPushButton::clicked, this, &TfrmZZH051::btnPayCardClick);
  connect(btnPayCardTerminal, &QPushButton::clicked, this, &TfrmZZH051::btnPayCardTerminalClick);
  connect(edtPayCardNo, &TwEdit::Change, this, &TfrmZZH051::edtPayCardNoChange);

  g->addWidget(caption(QStringLiteral("결제금액"), page), 0, 0);
  g->addWidget(edtPayCardAmt, 0, 1, 1, 2);
  g->addWidget(caption(QStringLiteral("카드번호"), page), 1, 0);
  g->addWidget(edtPayCardNo, 1, 1, 1, 2);
  g->addWidget(caption(QStringLiteral("유효기간"), page), 2, 0);
  g->addWidget(edtPayCardValidThru, 2, 1, 1, 2);
  g->addWidget(caption(QStringLiteral("할부기간"), page), 3, 0);
  g->addWidget(edtPayCardInstallMonth, 3, 1);
  g->addWidget(new QLabel(QStringLiteral("개월"), page), 3, 2);
  g->addWidget(caption(QStringLiteral("승인번호"), page), 4, 0);
  g->addWidget(edtPayCardApprovalNo, 4, 1, 1, 2);
  g->addWidget(caption(QStringLiteral("매입사코드"), page), 5, 0);
  g->addWidget(wcbCardCompany, 5, 1, 1, 2);
  g->addWidget(btnPayCardTerminal, 6, 1, 1, 2);
  auto* note = new QLabel(labelText(QStringLiteral("신용카드 승인 없이 단말기(이지체크기) 결제를 등록하려면\r\n'단말기' "
                                                   "버튼을 누르십시오.\r\n'승인번호'는 단말기 결제일 때만 입력하십시오.")),
                          page);
  note->setWordWrap(true);
  g->addWidget(note, 7, 0, 1, 3);
  g->setRowStretch(8, 1);
  setTabOrder(edtPayCardAmt, edtPayCardNo);
  setTabOrder(edtPayCardNo, edtPayCardValidThru);
  setTabOrder(edtPayCardValidThru, edtPayCardInstallMonth);
  setTabOrder(edtPayCardInstallMonth, edtPayCardApprovalNo);
  setTabOrder(edtPayCardApprovalNo, wcbCardCompany);
  setTabOrder(wcbCardCompany, btnPayCardTerminal);
  return page;
}

// Call this before the dialog is shown. The amount due is set ahead of UpdateTotals so that the
// totals already find the new value.
void TfrmZZH051::Setup(const QString& Upjang, const QString& PosNo, qint64 Amount, int BillNo,
                       const QString& TerminalId, int SignPadPort) {
  upjang_ = Upjang;
  posNo_ = PosNo;
  billNo_ = BillNo;
  terminalId_ = TerminalId;
  signPadPort_ = SignPadPort;
  edtPayAmt->setValue(Amount);
  UpdateTotals();
}

// Rebuilds a payment from its grid row by fixed column numbers, which must match the order of
// PaymentRow::kFieldNames. Column 0 is not read back. The row must exist; Rows and FormCloseQuery
// stay within 0 to rowCount - 1.
PaymentRow TfrmZZH051::RowAt(int row) const {
  PaymentRow r;
  r.Kind = static_cast<int>(rgrGrid->value(row, 3).toLongLong());
  r.CardNo = rgrGrid->cell(row, 1);
  r.Amount = rgrGrid->value(row, 2).toLongLong();
  r.Installments = static_cast<int>(rgrGrid->value(row, 4).toLongLong());
  r.TrackData = rgrGrid->cell(row, 5);
  r.ApprovalDate = rgrGrid->cell(row, 6);
  r.ApprovalNo = rgrGrid->cell(row, 7);
  r.AcquirerCode = rgrGrid->cell(row, 8);
  r.AcquirerName = rgrGrid->cell(row, 9);
  r.IssuerCode = rgrGrid->cell(row, 10);
  r.IssuerName = rgrGrid->cell(row, 11);
  r.MerchantNo = rgrGrid->cell(row, 12);
  r.Message = rgrGrid->cell(row, 13);
  r.SignFileName = rgrGrid->cell(row, 14);
  return r;
}

std::vector<PaymentRow> TfrmZZH051::Rows() const {
  std::vector<PaymentRow> rows;
  for (int r = 0; r < rgrGrid->rowCount(); ++r) rows.push_back(RowAt(r));
  return rows;
}
qint64 TfrmZZH051::PayAmount() const { return edtPayAmt->Value(); }
qint64 TfrmZZH051::PaidAmount() const { return edtPaidAmt->Value(); }
qint64 TfrmZZH051::RemainAmount() const { return edtRemainAmt->Value(); }

QString TfrmZZH051::programFolder() const {
  if (!AppPath.isEmpty()) return AppPath;
  return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

// Qt can send several show events, for instance when a minimised window comes back, and the window
// is fitted each time. FormShow must run just once, or it would wipe what the clerk has typed.
void TfrmZZH051::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FitPopupOnDesktop(this);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TfrmZZH051::FormShow() {
  folder_ = programFolder();
  Timer->start();
  pgcPay->setCurrentIndex(0);
  // Called directly because setCurrentIndex emits nothing when page 0 is already current.
  pgcPayChange();
}

// Empties the number and amount fields of the page being left and proposes the remaining amount on
// the other, so only the visible page holds an amount.
void TfrmZZH051::pgcPayChange() {
  heldTrack_.clear();  // a track read for one page never pays on the other
  if (pgcPay->currentIndex() == 0) {
    edtPayCardAmt->setValue(0);
    edtPayCardNo->clear();
    edtPayCardValidThru->clear();
    edtPayCardValidThru->setEnabled(true);
    edtPayCardInstallMonth->setValue(0);
    edtPayCardApprovalNo->clear();
    edtPayCashAmt->setValue(RemainAmount());
    edtPayCashAmt->setFocus();
    edtPayCashAmt->selectAll();
  } else {
    edtPayCashAmt->setValue(0);
    edtPayCashNo->clear();
    edtPayCardAmt->setValue(RemainAmount());
    edtPayCardAmt->setFocus();
  }
}

// One held track serves both number fields. It is handed out only while the field shows exactly
// the text stored with it: change one digit of a number read from a card and the result is empty,
// so the track is not paired with a different number.
QString TfrmZZH051::HeldTrackFor(const QLineEdit* field) const {
  return field->text() == heldShown_ ? heldTrack_ : QString();
}

void TfrmZZH051::edtPayCardNoChange() { edtPayCardValidThru->setEnabled(true); }

// Both Enter and leaving the field call this. 123456 becomes 1234560000000000; a second call finds
// 16 characters and does nothing. Only the length is tested, not whether the characters are
// digits.
void TfrmZZH051::FillCardPrefix() {
  // A card prefix (BIN) alone becomes a 16-digit number once the clerk is done with the
  // field, so a number typed key by key passes its sixth digit untouched.
  if (edtPayCardNo->text().size() == 6) edtPayCardNo->setText(edtPayCardNo->text() + QStringLiteral("0000000000"));
}

void TfrmZZH051::EditEnter(QWidget* field) {
  if (auto* e = qobject_cast<TwEdit*>(field)) e->setColor(kFocusColor);
  if (auto* e = qobject_cast<TwNumEdit*>(field)) e->setColor(kFocusColor);
  if (auto* e = qobject_cast<TwCombo*>(field)) e->setColor(kFocusColor);
}

void TfrmZZH051::EditExit(QWidget* field) {
  if (auto* e = qobject_cast<TwEdit*>(field)) e->setColor(TwWindowColor);
  if (auto* e = qobject_cast<TwNumEdit*>(field)) e->setColor(TwWindowColor);
  if (auto* e = qobject_cast<TwCombo*>(field)) e->setColor(TwWindowColor);
  // In eventFilter FillCardPrefix runs ahead of this, so a six-digit prefix is already completed,
  // except when another window took the focus.
  if (field == edtPayCardNo) fillCardCompanies();
}

// Sees events before the child widget does. A key that FormKeyDown uses is swallowed by returning
// true; focus events go on to the widget, which still needs them itself.
bool TfrmZZH051::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (FormKeyDown(qobject_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event)->key())) return true;
      break;
    case QEvent::FocusIn:
      if (isInputField(watched)) EditEnter(static_cast<QWidget*>(watched));
      break;
    case QEvent::FocusOut: {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // Another window taking the focus is not the clerk leaving the field.
      if (watched == edtPayCardNo && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        FillCardPrefix();
      if (isInputField(watched) && reason != Qt::PopupFocusReason) EditExit(static_cast<QWidget*>(watched));
      break;
    }
    default: break;
  }
  return QDialog::eventFilter(watched, event);
}

// Returns true when the key is used up and must not reach the widget. The source matters because
// Enter checks the content in the two number fields but simply moves on in other text fields.
bool TfrmZZH051::FormKeyDown(QWidget* source, int key) {
  // Combos do not count as text fields: Up and Down must keep changing their choice.
  const bool textField = qobject_cast<TwEdit*>(source) || qobject_cast<TwNumEdit*>(source);
  const bool cashPage = pgcPay->currentIndex() == 0;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (source == edtPayCashNo) {
        // ClassifyIdNumber returns early on a refused text, so the old track has to go first.
        heldTrack_.clear();
        if (ClassifyIdNumber(edtPayCashNo->text())) {
          focusNextChild();
        } else {
          ShowError(QStringLiteral("%1을(를) 정확히 입력하십시오.").arg(QStringLiteral("식별번호")));
          edtPayCashNo->setFocus();
          edtPayCashNo->selectAll();
        }
        return true;
      }
      if (source == edtPayCardNo) {
        heldTrack_.clear();
        // Goes before the length check: a six-digit prefix becomes 16 characters and passes, where
        // 6 would be refused.
        FillCardPrefix();
        const QString text = edtPayCardNo->text();
        const int length = static_cast<int>(text.size());
        // 15 characters move on, 13 bring the error, and 37 are parsed as a track. An empty number
        // is let through.
        if (text.isEmpty() || (length >= 14 && length <= 16)) {
          focusNextChild();
        } else if (length > 16 && ParseCardTrack(text, true)) {
          edtPayCardInstallMonth->setFocus();
        } else {
          ShowError(QStringLiteral("%1을(를) 정확히 입력하십시오.").arg(QStringLiteral("카드번호")));
          edtPayCardNo->setFocus();
          edtPayCardNo->selectAll();
        }
        return true;
      }
      if (textField) {
        focusNextChild();
        return true;
      }
      return false;
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (!textField) return false;
      focusNextPrevChild(key == Qt::Key_Down);
      return true;
    case Qt::Key_F2:
      // Calls the handlers, not the buttons, so F2 works although btnPayCard is hidden.
      if (cashPage)
        btnPayCashClick();
      else
        btnPayCardClick();
      return true;
    case Qt::Key_F3:
      if (cashPage) return false;
      btnPayCardTerminalClick();
      return true;
    case Qt::Key_F9: btnDeleteClick(); return true;
    default: return false;
  }
}

// Shares its name with the free function that does the classifying, hence the qualified call. A
// refused text leaves the field, the combo and the held data as they were; a kind other than
// resident or business leaves the combo alone.
bool TfrmZZH051::ClassifyIdNumber(const QString& text) {
  const IdNumberClass c = zelu::payment::ClassifyIdNumber(text);
  if (c.kind == IdNumberKind::Refused) return false;
  if (c.kind == IdNumberKind::Resident) cbbPayCashType->setCurrentIndex(0);
  if (c.kind == IdNumberKind::Business) cbbPayCashType->setCurrentIndex(1);
  heldTrack_ = c.held;
  heldShown_ = c.shown;
  if (edtPayCashNo->text() != c.shown) edtPayCashNo->setText(c.shown);
  if (!c.status.isEmpty()) ShowStatus(c.status);
  return true;
}

bool TfrmZZH051::ParseCardTrack(const QString& text, bool showError) {
  heldTrack_.clear();
  const CardTrack t = zelu::payment::ParseCardTrack(text);
  if (!t.accepted) {
    if (showError) ShowError(QStringLiteral("카드 마그네틱이 손상되었거나 정상적인 카드가 아닙니다."));
    return false;
  }
  heldTrack_ = t.track;
  heldShown_ = t.cardNo;
  edtPayCardNo->setText(t.cardNo);  // its change handler enables the expiry again
  edtPayCardValidThru->setText(t.expiry);
  // Has to follow setText on the number, whose change handler enables this field. It stays locked
  // until the number changes, so the expiry shown remains the one from the track.
  edtPayCardValidThru->setEnabled(false);
  return true;
}

// The text stays for the given number of timer ticks. With 0 or less it stays until the next call,
// because TimerTimer then has nothing to count.
void TfrmZZH051::ShowStatus(const QString& text, int seconds) {
  lblStatus->setText(QLatin1Char(' ') + text);
  statusTicks_ = text.isEmpty() ? 0 : seconds;
}

// Runs once a second from FormShow on. With 3 ticks set, two calls count down to 1 and the third
// clears the label. ShowStatus does not restart the timer, so that text lasts between 2 and 3
// seconds.
void TfrmZZH051::TimerTimer() {
  if (statusTicks_ <= 0) return;
  if (statusTicks_ == 1) lblStatus->setText(QString());
  --statusTicks_;
}

// Each call needs one HideBusy, since Qt keeps override cursors on a stack. prkCashReceipt gives
// the cash receipt wording, any other kind the credit card wording.
void TfrmZZH051::ShowBusy(int kind, bool approve) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  busyText_ = labelText(QStringLiteral("%1 %2 중입니다.\r잠시 기다리십시오(최대 30초).")
                            .arg(kind == prkCashReceipt ? QStringLiteral("현금영수증") : QStringLiteral("신용카드"),
                                 approve ? QStringLiteral("승인") : QStringLiteral("취소")));
  panApproval->setText(busyText_);
  QPalette pal = panApproval->palette();
  pal.setColor(QPalette::Window, approve ? clYellow : clPurple);
  pal.setColor(QPalette::WindowText, approve ? clBlack : clWhite);
  panApproval->setPalette(pal);
  const QRect grid = rgrGrid->geometry();
  // Centres a box 90 high on the grid with 20 free at each side: a grid at y 50 and 300 high puts
  // it at 50 + 150 - 45 = 155.
  panApproval->setGeometry(grid.x() + 20, grid.y() + grid.height() / 2 - 45, grid.width() - 40, 90);
  panApproval->show();
  panApproval->raise();
  // Paints at once; show() alone waits for the event loop, which a blocking call holds up.
  panApproval->repaint();
}

void TfrmZZH051::ShowBusyElapsed(int seconds) {
  panApproval->setText(busyText_ + QStringLiteral("\n경과 시간: %1초").arg(seconds));
}

void TfrmZZH051::HideBusy() {
  panApproval->hide();
  QApplication::restoreOverrideCursor();
}

void TfrmZZH051::ShowError(const QString& text) { ShowErrorMessage(text); }

bool TfrmZZH051::AskYesNo(const QString& text) { return ShowQuestionMessage(text); }

void TfrmZZH051::inputError(QWidget* field, const QString& label) {
  ShowStatus(QStringLiteral("%1을(를) 정확히 입력하십시오.").arg(label));
  // A disabled widget cannot take the focus, and the expiry field is disabled after a track was
  // read.
  field->setEnabled(true);
  field->setFocus();
}

int TfrmZZH051::currentRow() const { return rgrGrid->currentRow(); }

void TfrmZZH051::setCurrentRow(int row) { rgrGrid->setCurrentCell(row, 0); }

void TfrmZZH051::btnCloseClick() { close(); }

// Closing a visible QDialog ends here in Qt, so the close button, Esc and the title bar all pass
// FormCloseQuery. A close request that arrives while a question or a cancellation is still running
// is ignored through closing_.
void TfrmZZH051::reject() {
  if (closing_) return;
  closing_ = true;
  const bool close = FormCloseQuery();
  closing_ = false;
  if (close) QDialog::reject();
}

// Decides whether the dialog may close. Nothing is asked when nothing remains to be paid or the
// grid is empty. Otherwise the clerk first agrees to void the payments, and rows still there
// afterwards lead to a second question.
bool TfrmZZH051::FormCloseQuery() {
  if (RemainAmount() <= 0 || rgrGrid->rowCount() == 0) return true;
  if (!AskYesNo(QStringLiteral("결제할 금액이 아직 남아 있습니다.\r결제한 내역을 취소하고 폼을 닫으시겠습니까?")))
    return false;
  // A payment taken on the stand-alone terminal is voided only there: its row stays and goes
  // back to the screen, which records it and names it to the clerk.
  for (int row = rgrGrid->rowCount() - 1; row >= 0; --row) {
    if (RowAt(row).Kind == prkTerminal) continue;
    setCurrentRow(row);
    // Going from the last row up, a removed row shifts only rows already handled: after row 2 is
    // gone, rows 0 and 1 keep their numbers.
    deleteRow(row);
  }
  if (rgrGrid->rowCount() == 0) return true;
  // Also asked when only terminal rows are left, since the loop keeps those. Yes closes the dialog
  // with the rows still in the grid, where ShowPaymentDialog reads them.
  return AskYesNo(
      QStringLiteral("결제 취소하지 못한 자료가 남아 있습니다.\r무시하고 폼을 닫으시겠습니까?\r\r폼을 닫은 후에는 해당 "
                     "자료를 다시 볼 수 없으며 재무파트에 연락하여 해당 건을 취소하여야 합니다."));
}

// Returns whether nothing remains to be paid, not whether anything was paid: the clerk may close
// with payments left, and then the result is false while the output lists can hold lines the
// caller has to deal with. Flag has no effect.
bool ShowPaymentDialog(bool /*Flag*/, const QString& Upjang, const QString& PosNo, qint64 Amount, int BillNo,
                       const QString& TerminalId, int SignPadPort, qint64& CashTotal, QStringList& CashReceiptLines,
                       QStringList& CardLines, QStringList& TerminalLines) {
  // Cleared ahead of the argument check, so a refused call leaves no results of an earlier one.
  CashTotal = 0;
  CashReceiptLines.clear();
  CardLines.clear();
  TerminalLines.clear();
  if (Amount <= 0 || Upjang.size() != 4 || PosNo.size() != 2 || TerminalId.size() < 10) return false;

  TfrmZZH051 dialog;
  dialog.Setup(Upjang, PosNo, Amount, BillNo, TerminalId, SignPadPort);
  // The result of exec() is not needed, as the rows tell the outcome. They can still be read
  // because the dialog object outlives its window until this function returns.
  dialog.exec();

  // Kept apart because cash counts only up to what the other payments leave: with 30000 due, 20000
  // by card and 15000 in cash, CashTotal becomes 10000. If the other payments exceed the amount,
  // it becomes 0.
  qint64 cash = 0, otherPayments = 0;
  for (const PaymentRow& row : dialog.Rows()) {
    switch (row.Kind) {
      case prkCash: cash += row.Amount; break;
      case prkCashReceipt:
        cash += row.Amount;
        CashReceiptLines.append(row.Line().text());
        break;
      case prkCard:
        otherPayments += row.Amount;
        CardLines.append(row.Line().text());
        break;
      case prkTerminal:
        otherPayments += row.Amount;
        TerminalLines.append(row.Line().text());
        break;
    }
  }
  // Cash beyond what was due is change handed back, not payment.
  CashTotal = std::min(cash, std::max<qint64>(0, Amount - otherPayments));
  return dialog.RemainAmount() == 0;
}

bool ShowPaymentDialog(const QString& Upjang, const QString& PosNo, qint64 Amount, int BillNo,
                       const QString& TerminalId, int SignPadPort, qint64& CashTotal, QStringList& CashReceiptLines,
                       QStringList& CardLines, QStringList& TerminalLines) {
  return ShowPaymentDialog(true, Upjang, PosNo, Amount, BillNo, TerminalId, SignPadPort, CashTotal, CashReceiptLines,
                           CardLines, TerminalLines);
}
