/*
 * Runs one signature on a pad that must be asked for its state. FormShow opens the pad, sends the
 * display text and starts the timer, and each tick reads the state until it is no longer above 1.
 * The same timer also closes the dialog: a zero timerMark means polling, any other value is the
 * modal result to end with. Start-up failures use that delayed close, while the polling and button
 * handlers stop the timer and call done directly.
 */
#include "payment/nicesign.h"

#include <QFile>
#include <QTimer>

#include "payment/vmposbutton.h"

using zelu::payment::NiceSignPad;

TfrmNiceSign::TfrmNiceSign(std::unique_ptr<NiceSignPad> pad, QWidget* parent)
    : SignatureDialog(QStringLiteral("NICE정보통신"),
                      QStringLiteral("고객이 %1번호를 입력하고\r'확인'을 누를 때가지 기다리십시오."), 100, parent),
      pad_(std::move(pad)) {
  placePadView(pad_->createView(this));
}

TfrmNiceSign::~TfrmNiceSign() {
  // FormDestroy: the pad is closed whatever state it is in.
  tmrTimer->stop();
  pad_->Close();
}

void TfrmNiceSign::Setup(int Port, int Baud, const QString& CardNo, qint64 Amount, bool Plain,
                         const QString& Folder) {
  // This pad takes no installment months, so 0 is stored.
  setupValues(Port, Baud, kDefaultBaud, CardNo, Amount, 0, Plain, Folder);
}

QString TfrmNiceSign::DisplayText() const {
  // "%-19.19s%-10.10s금액:%-11.11s%16.16s서명하세요." in bytes.
  return padBytes(CardNo, 19) + padBytes(Amount == 0 ? QString() : QString::number(Amount), 10) +
         QStringLiteral("금액:") + padBytes(wonText(Amount), 11) + QString(16, QLatin1Char(' ')) +
         QStringLiteral("서명하세요.");
}

void TfrmNiceSign::FormShow() {
  if (!showCommon()) {
    endThroughTimer(mrCancel);
    return;
  }
  if (pad_->Open(Port, Baud) == 0) {
    fail(QStringLiteral("eOPN"), QStringLiteral("전자서명패드를 열 수 없습니다."));
    endThroughTimer(mrCancel);
    return;
  }
  const int started = pad_->StartInput(QLatin1Char('B'), DisplayText());
  // Only 1 counts as accepted; other values, positive ones included, end the dialog.
  if (started != 1) {
    fail(fourCharacterNumber(started), QStringLiteral("전자서명패드에 입력 요청을 할 수 없습니다."));
    endThroughTimer(mrCancel);
    return;
  }
  // A zero mark selects the polling branch of tmrTimerTimer.
  timerMark = 0;
  tmrTimer->start();
}

void TfrmNiceSign::tmrTimerTimer() {
  if (timerMark != 0) {
    tmrTimer->stop();
    done(timerMark);
    return;
  }
  const int state = pad_->ArrvData();
  if (state > 1) return;  // still waiting
  // The remaining states are final, so polling stops before the result is handled.
  tmrTimer->stop();
  if (state == 0) {
    fail(QStringLiteral("eCAN"), QStringLiteral("고객이 %1을 취소했습니다.").arg(kCaption));
    done(mrCancel);
  } else if (state == 1) {
    SignData = pad_->ReadData(1);
    SignFileName = timestampedFileName();
    const QString drawn = Folder + QStringLiteral("SignDataBmp1.bmp");
    if (QFile::exists(drawn)) {
      // QFile::copy fails when the target exists, hence the removal first.
      QFile::remove(Folder + SignFileName);  // an existing file is overwritten
      QFile::copy(drawn, Folder + SignFileName);
      QFile::remove(drawn);
      QFile::remove(Folder + QStringLiteral("SignDataBmp2.bmp"));
    }
    done(mrOk);
  } else {
    // Only negative states arrive here; the state itself becomes the four-character code.
    fail(fourCharacterNumber(state),
         QStringLiteral("전자서명패드 입력(또는 통신) 오류입니다.\r문제가 반복되면 전자서명패드를 다시 연결하거나 "
                        "컴퓨터를 재부팅 하시고, 그래도 문제가 지속될 경우 전자서명패드를 설치한 VAN 대리점에 "
                        "문의하십시오."));
    done(mrCancel);
  }
}

void TfrmNiceSign::btnOKClick() { pad_->Confirm(); }

void TfrmNiceSign::btnCancelClick() {
  // Without this, another tick could poll a pad whose input was stopped.
  tmrTimer->stop();
  pad_->StopInput();
  fail(QStringLiteral("eCAN"), QStringLiteral("%1을 취소했습니다.").arg(kCaption));
  done(mrCancel);
}

// The timer keeps running, so the same request goes on with an empty surface.
void TfrmNiceSign::btnReSignClick() { pad_->ClearSignature(); }

void TfrmNiceSign::btnNoSignClick() {
  tmrTimer->stop();
  pad_->StopInput();
  done(mrNo);
}
