/*
 * Runs one signature on a pad that reports by signals. FormShow opens the pad, prepares it and
 * asks for a signature; the button handlers then steer or stop that request. Both data signals,
 * cancelling, going on without a signature and start-up failures leave their result in the base
 * class fields and call endThroughTimer. The next timer tick closes the dialog with the stored
 * mark. lines_ holds the pad text between the first request and a repeated one.
 */
#include "payment/ksnetsign.h"

#include <QTimer>

#include "payment/vmposbutton.h"

using zelu::payment::KsnetSignPad;

TfrmKSNetSign::TfrmKSNetSign(std::unique_ptr<KsnetSignPad> pad, QWidget* parent)
    : SignatureDialog(QStringLiteral("KSNET"),
                      QStringLiteral("고객이 %1번호를 입력하고\r'Enter'를 누를 때까지 기다리세요."), 300, parent),
      pad_(std::move(pad)) {
  // The base constructor has already built the framed label whose geometry placePadView copies.
  placePadView(pad_->createView(this));
  connect(pad_.get(), &KsnetSignPad::RecvSignData, this, &TfrmKSNetSign::ocxSignPadRecvSignData);
  connect(pad_.get(), &KsnetSignPad::RecvPinData, this, &TfrmKSNetSign::ocxSignPadRecvPinData);
}

TfrmKSNetSign::~TfrmKSNetSign() {
  tmrTimer->stop();
  // Disconnecting before Close keeps a signal raised during closing from reaching a dialog that is
  // being destroyed.
  pad_->disconnect(this);
  pad_->Close();
}

void TfrmKSNetSign::Setup(int Port, int Baud, const QString& CardNo, qint64 Amount, int Installments, bool Plain,
                          const QString& Folder) {
  setupValues(Port, Baud, kDefaultBaud, CardNo, Amount, Installments, Plain, Folder);
}

QStringList TfrmKSNetSign::DisplayLines() const {
  const QString amount = Amount == 0 ? QString() : QStringLiteral("금액:") + padBytes(wonText(Amount), 11);
  // Months 0 and 1 both read as a single payment; 3 gives "(3개월 할부)".
  const QString months =
      Installments < 2 ? QStringLiteral("(일시불)") : QStringLiteral("(%1개월 할부)").arg(Installments);
  return {amount, months, QStringLiteral(" "), QStringLiteral("     서명하세요.")};
}

bool TfrmKSNetSign::startSignature() {
  // value() yields an empty string for a missing line, so the call is valid even before lines_ is
  // filled.
  const short result = pad_->StartSignature(lines_.value(0), lines_.value(1), lines_.value(2), lines_.value(3));
  if (result >= 0) return true;
  fail(fourCharacterNumber(result), QStringLiteral("전자서명패드에 입력 요청을 할 수 없습니다."));
  endThroughTimer(mrCancel);
  return false;
}

void TfrmKSNetSign::FormShow() {
  if (!showCommon()) {
    // showCommon has already stored the code and message.
    endThroughTimer(mrCancel);
    return;
  }
  pad_->Open(Port, Baud);
  if (pad_->IsOpen() == 0) {
    fail(QStringLiteral("eOPN"), QStringLiteral("전자서명패드를 열 수 없습니다."));
    endThroughTimer(mrCancel);
    return;
  }
  pad_->SetMode(3);
  pad_->SetOption(2);
  lines_ = DisplayLines();
  startSignature();
}

void TfrmKSNetSign::tmrTimerTimer() {
  // Stopping first turns the repeating timer into a single shot. A zero mark leaves the dialog
  // open.
  tmrTimer->stop();
  if (timerMark != 0) done(timerMark);
}

void TfrmKSNetSign::ocxSignPadRecvSignData(const QString& data) {
  SignData = data;
  SignFileName = timestampedFileName();
  // Folder and name are joined as they stand, so Folder must end with its separator.
  pad_->SaveSignature(data, Folder + SignFileName);
  endThroughTimer(mrOk);
}

void TfrmKSNetSign::ocxSignPadRecvPinData(const QString& data) {
  // SignFileName is not set here, since a number entry writes no picture.
  SignData = data;
  endThroughTimer(mrOk);
}

// Confirm does not close the dialog; that waits for one of the data signals.
void TfrmKSNetSign::btnOKClick() { pad_->Confirm(); }

void TfrmKSNetSign::btnCancelClick() {
  pad_->EndInput();
  fail(QStringLiteral("eCAN"), QStringLiteral("%1을 취소했습니다.").arg(kCaption));
  endThroughTimer(mrCancel);
}

void TfrmKSNetSign::btnReSignClick() {
  // The running request is stopped before the same lines are sent again; a refusal ends the
  // dialog.
  pad_->StopInput();
  startSignature();
}

void TfrmKSNetSign::btnNoSignClick() {
  pad_->StopInput();
  endThroughTimer(mrNo);
}
