/*
 * Builds the signature window shared by the network dialogs and carries the state they report
 * through. A derived class places its pad view, stores the payment values with setupValues and
 * starts its pad in FormShow, which runs on the first showing. Buttons and keys lead to the same
 * virtual handlers. Results are left in ResultCode, Message, SignData and SignFileName;
 * endThroughTimer can put off the close to a timer tick.
 */
#include "payment/signaturedialog.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include "payment/moneytext.h"
#include "payment/vmgradient.h"
#include "payment/vmpaint.h"
#include "payment/vmposbutton.h"
#include "platform/core/appclock.h"
#include "platform/core/cp949.h"
#include "shell/popupfit.h"

using namespace zelu::payment;

const QString SignatureDialog::kCaption = QStringLiteral("전자 서명");

namespace {

constexpr int kWidth = 465;
constexpr int kHeight = 350;
// The title height is also the distance by which the compact form moves its controls up.
constexpr int kTitleHeight = 62;
constexpr int kButtonTop = 296;

// The logo of the title area.
QPixmap logoPicture() {
  // The size matches the geometry of imgCI, so the label shows the picture unscaled.
  QPixmap logo(153, 58);
  logo.fill(Qt::transparent);
  QPainter p(&logo);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f;
  f.setPixelSize(26);
  f.setBold(true);
  p.setFont(f);
  p.setPen(colorFromBgr(0x864913));
  p.drawText(logo.rect().adjusted(8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZELU"));
  return logo;
}

}  // namespace

SignatureDialog::SignatureDialog(const QString& networkName, const QString& borderText, int timerMs, QWidget* parent)
    : QDialog(parent), borderText_(borderText) {
  setWindowTitle(kCaption);
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setFixedSize(kWidth, kHeight);
  setAttribute(Qt::WA_NoSystemBackground);

  // Siblings created later lie on top, so the gradients come before the labels and buttons that
  // stand on them.
  graTitle = new TVMGradient(this);
  graTitle->setObjectName(QStringLiteral("graTitle"));
  graTitle->setGeometry(0, 0, kWidth, kTitleHeight);
  graTitle->setVertical(false);
  graTitle->setColorFrom(clWhite);
  graTitle->setColorTo(colorFromBgr(0xD2A54A));
  graTitle->setStep(400);
  graTitle->setSkipStart(130);
  graTitle->setSkipEnd(130);
  graTitle->setBorder(true);
  graTitle->setColorBorderUp(colorFromBgr(0xF5EBD5));
  graTitle->setColorBorderLeft(colorFromBgr(0xF5EBD5));
  graTitle->setColorBorderDown(colorFromBgr(0x7E5F21));
  graTitle->setColorBorderRight(colorFromBgr(0x7E5F21));

  imgCI = new QLabel(this);
  imgCI->setObjectName(QStringLiteral("imgCI"));
  imgCI->setGeometry(4, 2, 153, 58);
  imgCI->setPixmap(logoPicture());

  QFont titleFont;
  titleFont.setPixelSize(29);
  titleFont.setBold(true);
  lblTitleShadow = new QLabel(kCaption, this);
  lblTitleShadow->setObjectName(QStringLiteral("lblTitleShadow"));
  lblTitle = new QLabel(kCaption, this);
  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  for (QLabel* l : {lblTitleShadow, lblTitle}) {
    l->setFont(titleFont);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  lblTitleShadow->setStyleSheet(QStringLiteral("color: gray; background: transparent;"));
  lblTitle->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  // The shadow is the same text one pixel right and down; created before lblTitle, it lies
  // underneath.
  lblTitleShadow->setGeometry(200 + 1, 10 + 1, 250, 40);
  lblTitle->setGeometry(200, 10, 250, 40);

  graBack = new TVMGradient(this);
  graBack->setObjectName(QStringLiteral("graBack"));
  graBack->setGeometry(0, kTitleHeight, kWidth, kHeight - kTitleHeight);
  graBack->setVertical(true);
  graBack->setColorFrom(colorFromBgr(0x864913));
  graBack->setColorTo(colorFromBgr(0xBE9923));
  graBack->setStep(250);
  graBack->setBorder(true);

  lblNetwork = new QLabel(networkName, this);
  lblNetwork->setObjectName(QStringLiteral("lblNetwork"));
  lblNetwork->setGeometry(240, kTitleHeight + 4, 200, 16);
  lblNetwork->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblNetwork->setStyleSheet(QStringLiteral("color: gray; background: transparent;"));

  lblBorder = new QLabel(this);
  lblBorder->setObjectName(QStringLiteral("lblBorder"));
  lblBorder->setGeometry(25, kTitleHeight + 24, 415, 200);
  lblBorder->setAlignment(Qt::AlignCenter);
  lblBorder->setStyleSheet(QStringLiteral("background: white; color: black; border: 1px solid black;"));

  // This button must be added first, because showCommon treats the first key label as its own.
  // Widths of 100 with gaps of 5 end at 440, level with the right edge of lblBorder.
  btnNoSign = addButton(QStringLiteral("btnNoSign"), QStringLiteral("수기 승인"), QStringLiteral("숫자"), 25);
  btnReSign = addButton(QStringLiteral("btnReSign"), QStringLiteral("새로 받기"), QStringLiteral("Delete"), 130);
  btnCancel = addButton(QStringLiteral("btnCancel"), QStringLiteral("취소"), QStringLiteral("Esc"), 235);
  btnOK = addButton(QStringLiteral("btnOK"), QStringLiteral("확인"), QStringLiteral("Enter"), 340);
  // The lambdas call virtual handlers, so a click runs the derived dialog's version.
  connect(btnOK, &TVMPosButton::OnClick, this, [this] { btnOKClick(); });
  connect(btnCancel, &TVMPosButton::OnClick, this, [this] { btnCancelClick(); });
  connect(btnReSign, &TVMPosButton::OnClick, this, [this] { btnReSignClick(); });
  connect(btnNoSign, &TVMPosButton::OnClick, this, [this] { btnNoSignClick(); });

  tmrTimer = new QTimer(this);
  tmrTimer->setObjectName(QStringLiteral("tmrTimer"));
  // The timer is only prepared here; the derived dialogs start it, directly or through
  // endThroughTimer.
  tmrTimer->setInterval(timerMs);
  connect(tmrTimer, &QTimer::timeout, this, [this] { tmrTimerTimer(); });

  setFocusPolicy(Qt::StrongFocus);
}

TVMPosButton* SignatureDialog::addButton(const QString& name, const QString& caption, const QString& keyLabel, int x) {
  auto* b = new TVMPosButton(this);
  b->setObjectName(name);
  b->setGeometry(x, kButtonTop, 100, 44);
  b->Caption().setCaption({caption});
  b->Color().setFace(colorFromBgr(0xCFB5E6));
  b->Color().setBorder(colorFromBgr(0x0C090E));
  b->Color().setHighlight(colorFromBgr(0xE8DBF2));
  b->Color().setShadow(colorFromBgr(0xB892D8));
  auto* label = new QLabel(keyLabel, this);
  label->setObjectName(name + QStringLiteral("Key"));
  QFont small;
  small.setPointSize(7);
  label->setFont(small);
  label->setStyleSheet(QStringLiteral("color: green; background: transparent;"));
  // The label covers part of the button, so mouse clicks have to pass through it.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->setGeometry(x + 4, kButtonTop + 3, 60, 12);
  keyLabels.append(label);
  return b;
}

void SignatureDialog::placePadView(QWidget* view) {
  // An empty widget replaces a missing view, so that ocxSignPad can be used without a null test
  // afterwards.
  if (!view) view = new QWidget(this);
  view->setParent(this);
  view->setObjectName(QStringLiteral("ocxSignPad"));
  // One pixel smaller on each side, so the frame of lblBorder stays visible.
  view->setGeometry(lblBorder->geometry().adjusted(1, 1, -1, -1));
  view->raise();
  ocxSignPad = view;
  for (QLabel* l : keyLabels) l->raise();
  // Only children that exist now get the filter, so call this after all controls are built. It
  // lets the shortcut keys work while a child has the focus.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void SignatureDialog::setupValues(int port, int baud, int defaultBaud, const QString& cardNo, qint64 amount,
                                  int installments, bool plain, const QString& folder) {
  Port = port;
  // Speed 0 means "not given" and takes the network's default.
  Baud = baud == 0 ? defaultBaud : baud;
  CardNo = cardNo;
  Amount = amount;
  Installments = installments;
  Plain = plain;
  Folder = folder;
  if (!plain) return;
  // The compact form: an ordinary dialog border, no title graphics, everything 62 higher.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  // With graBack hidden, the window must paint its own background again.
  setAttribute(Qt::WA_NoSystemBackground, false);
  for (QWidget* w : {static_cast<QWidget*>(graTitle), static_cast<QWidget*>(imgCI), static_cast<QWidget*>(lblTitle),
                     static_cast<QWidget*>(lblTitleShadow), static_cast<QWidget*>(graBack)})
    w->hide();
  // The compact window measures 470 by 350 - 62 + 35 = 323.
  setFixedSize(kWidth + 5, kHeight - kTitleHeight + 35);
  QList<QWidget*> moved{lblNetwork, lblBorder, btnNoSign, btnReSign, btnCancel, btnOK};
  if (ocxSignPad) moved.append(ocxSignPad);
  for (QLabel* l : keyLabels) moved.append(l);
  // The shift is relative: lblBorder goes from 86 to 24, and a second compact call would move it
  // again. Call this once per dialog, after placePadView, so that the pad view moves too.
  for (QWidget* w : moved) w->move(w->x(), w->y() - kTitleHeight);
}

bool SignatureDialog::showCommon() {
  ocxSignPad->show();
  btnOK->show();
  btnReSign->show();
  // Without a card number the "수기 승인" button disappears, and pressButton then ignores the digit
  // keys as well.
  btnNoSign->setVisible(!CardNo.isEmpty());
  keyLabels.first()->setVisible(!CardNo.isEmpty());
  // The empty argument removes the %1 placeholder from the prompt.
  lblBorder->setText(borderText_.arg(QString()));
  // A drawing left in the current directory by an earlier signature is deleted before the new one
  // starts.
  QFile::remove(QDir::current().filePath(QStringLiteral("SignDataBmp1.bmp")));
  // Baud already has its default here, so it is 0 only if that default is 0 too.
  if (Port == 0 || Baud == 0) {
    fail(QStringLiteral("ePOT"), QStringLiteral("전자서명패드 포트 지정이 잘못되었습니다."));
    return false;
  }
  return true;
}

void SignatureDialog::endThroughTimer(int modalResult) {
  // The mark is set before the timer starts, since the tick reads it. Calling again replaces the
  // mark and restarts the interval.
  timerMark = modalResult;
  tmrTimer->start();
}

void SignatureDialog::fail(const QString& code, const QString& message) {
  // This only records the outcome; closing is left to the caller.
  ResultCode = code;
  Message = message;
}

// Short numbers are filled with blanks on the left, so -12 becomes " -12"; longer ones keep all
// their digits.
QString SignatureDialog::fourCharacterNumber(int value) { return QStringLiteral("%1").arg(value, 4); }

QString SignatureDialog::padBytes(const QString& text, int width) {
  const QString cut = zelu::cp949::truncateToBytes(text, width);
  // Widths are CP949 bytes, not characters: "12,000원" takes 6 + 2 = 8, so a width of 11 adds three
  // blanks.
  return cut + QString(width - zelu::cp949::byteLength(cut), QLatin1Char(' '));
}

QString SignatureDialog::wonText(qint64 amount) {
  return thousands(amount) + QStringLiteral("원");
}

QString SignatureDialog::timestampedFileName() {
  // Seventeen digits down to the millisecond keep names apart and sort them by time.
  return zelu::AppClock::now().toString(QStringLiteral("yyyyMMddhhmmsszzz")) + QStringLiteral(".bmp");
}

bool SignatureDialog::pressButton(TVMPosButton* button) {
  // Keys obey the same limits as the mouse: a hidden or disabled button cannot be pressed.
  if (button->isHidden() || !button->isEnabled()) return false;
  button->Click(true);
  return true;
}

void SignatureDialog::FormKeyDown(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter)
    pressButton(btnOK);
  else if (key == Qt::Key_Escape)
    pressButton(btnCancel);
  else if (key == Qt::Key_Delete)
    pressButton(btnReSign);
  else if (key >= Qt::Key_0 && key <= Qt::Key_9)  // main keys and keypad alike
    pressButton(btnNoSign);
  else {
    // Unknown keys stay unaccepted, so eventFilter lets them through to the child. A known key is
    // accepted even if its button is hidden.
    event->ignore();
    return;
  }
  event->accept();
}

void SignatureDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FitPopupOnDesktop(this);
  // The window is fitted at each showing, but the pad is started only at the first.
  if (shown_) return;
  shown_ = true;
  setFocus();
  // This runs inside show(), before exec() enters its loop, so a failure here goes through
  // endThroughTimer and closes once the loop is running.
  FormShow();
}

void SignatureDialog::keyPressEvent(QKeyEvent* event) { FormKeyDown(event); }

bool SignatureDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched != this) {
    auto* key = static_cast<QKeyEvent*>(event);
    FormKeyDown(key);
    // An accepted key stops here, so a focused child does not handle it a second time.
    return key->isAccepted();
  }
  return QDialog::eventFilter(watched, event);
}

// Cancelling runs only while no result, code or pending mark exists. Once one does, a further
// close request simply rejects the dialog and keeps the recorded code.
void SignatureDialog::reject() {
  // The window's close box counts as "취소".
  if (result() == 0 && ResultCode.isEmpty() && timerMark == 0) {
    btnCancelClick();
    return;
  }
  QDialog::reject();
}
