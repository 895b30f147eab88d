/*
 * Takes a signature on a canvas behind the NICE pad interface, which the caller polls instead of
 * receiving an event. StartInput moves the state from Idle to Waiting, and Confirm writes the two
 * pictures, fills data_ and moves it to Ready. ArrvData then returns 1 and ReadData(1) gives the
 * text. StopInput and Close go back to Idle but keep data_, which the next StartInput clears.
 */
#include "payment/canvasnicepad.h"
#include "platform/core/atomicfile.h"

#include <QFile>

#include "payment/canvaspad.h"
#include "payment/signaturecanvas.h"

namespace zelu::payment {

CanvasNicePad::CanvasNicePad(QString folder) : folder_(std::move(folder)) {}

CanvasNicePad::~CanvasNicePad() { Close(); }

QWidget* CanvasNicePad::createView(QWidget* parent) {
  canvas_ = new SignatureCanvas(parent);
  return canvas_;
}

int CanvasNicePad::Open(int port, int baud) { return openPadPort(port_, folder_, port, baud) ? 1 : 0; }

void CanvasNicePad::Close() {
  port_.close();
  state_ = State::Idle;
}

int CanvasNicePad::StartInput(QChar command, const QString& text) {
  if (!port_.isOpen()) return -1;
  // Tested after the port, so a closed port gives -1 whatever the command.
  if (command != QLatin1Char('B') || !canvas_) return -2;  // only the signature is offered here
  canvas_->clear();
  // The display text is laid out in fields; the pad shows it in lines.
  canvas_->setDisplayLines(text.simplified().isEmpty() ? QStringList() : QStringList{text.simplified()});
  canvas_->setInputEnabled(true);
  data_.clear();
  state_ = State::Waiting;
  return 1;
}

void CanvasNicePad::Confirm() {
  if (state_ != State::Waiting || !canvas_ || canvas_->isEmpty()) return;  // nothing signed yet
  // The name is appended directly, so folder_ must end with a separator.
  const auto write = [this](const QString& name, const QByteArray& bytes) {
    zelu::writeFileAtomically(folder_ + name, bytes);
  };
  write(QStringLiteral("SignDataBmp1.bmp"), SignatureCanvas::bmpBytes(canvas_->picture(canvas_->size())));
  write(QStringLiteral("SignDataBmp2.bmp"),
        SignatureCanvas::bmpBytes(canvas_->picture(QSize(kSignDataWidth, kSignDataHeight))));
  const QString data = signatureData(*canvas_);
  // Four digits giving the length of the hexadecimal text, not counting themselves, go in front:
  // 850 characters give "0850" and then the text.
  data_ = QStringLiteral("%1").arg(data.size(), 4, 10, QLatin1Char('0')) + data;
  canvas_->setInputEnabled(false);
  // Set last, so that Ready means data_ is complete.
  state_ = State::Ready;
}

void CanvasNicePad::StopInput() {
  if (canvas_) canvas_->setInputEnabled(false);
  state_ = State::Idle;
}

void CanvasNicePad::ClearSignature() {
  if (canvas_) canvas_->clear();
}

QString CanvasNicePad::ReadData(int index) { return index == 1 ? data_ : QString(); }

// 2 covers both Idle and Waiting.
int CanvasNicePad::ArrvData() { return state_ == State::Ready ? 1 : 2; }

}  // namespace zelu::payment
