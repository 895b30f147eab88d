/*
 * Takes a signature on a canvas behind the KSNET pad interface. createView and a successful Open
 * must come before StartSignature, which clears the canvas and enables drawing. Confirm then turns
 * the drawing into hexadecimal text for RecvSignData, and SaveSignature turns such text back into
 * a BMP file. The waiting_ flag is true only from StartSignature until the input is confirmed,
 * ended, stopped or closed.
 */
#include "payment/canvasksnetpad.h"
#include "platform/core/atomicfile.h"

#include <QFile>
#include <QTimer>

#include "payment/canvaspad.h"
#include "payment/signaturecanvas.h"

namespace zelu::payment {

CanvasKsnetPad::CanvasKsnetPad(QString folder, QObject* parent) : KsnetSignPad(parent), folder_(std::move(folder)) {}

CanvasKsnetPad::~CanvasKsnetPad() { Close(); }

QWidget* CanvasKsnetPad::createView(QWidget* parent) {
  // The parent widget owns the canvas; the QPointer turns null when it is destroyed, which is why
  // later calls test it.
  canvas_ = new SignatureCanvas(parent);
  return canvas_;
}

void CanvasKsnetPad::Open(int port, int baud) { openPadPort(port_, folder_, port, baud); }

int CanvasKsnetPad::IsOpen() { return port_.isOpen() ? 1 : 0; }

void CanvasKsnetPad::EndInput() {
  waiting_ = false;
  if (canvas_) canvas_->setInputEnabled(false);
}

short CanvasKsnetPad::StartSignature(const QString& line1, const QString& line2, const QString& line3,
                                     const QString& line4) {
  if (!port_.isOpen() || !canvas_) return -1;
  canvas_->clear();
  canvas_->setDisplayLines({line1, line2, line3, line4});
  canvas_->setInputEnabled(true);
  waiting_ = true;
  return 0;
}

void CanvasKsnetPad::Confirm() {
  if (!waiting_ || !canvas_ || canvas_->isEmpty()) return;  // nothing signed yet
  // Cleared before reporting, so a second press does not send the same signature twice.
  waiting_ = false;
  canvas_->setInputEnabled(false);
  const QString data = signatureData(*canvas_);
  // The pad reports as an event, after the call that confirmed.
  QTimer::singleShot(0, this, [this, data] { emit RecvSignData(data); });
}

// Unlike EndInput, this also wipes the drawing.
void CanvasKsnetPad::StopInput() {
  waiting_ = false;
  if (canvas_) {
    canvas_->setInputEnabled(false);
    canvas_->clear();
  }
}

void CanvasKsnetPad::SaveSignature(const QString& data, const QString& path) {
  const QByteArray bmp = bitmapOfSignatureData(data);
  // Text that does not decode to a BMP leaves an existing file untouched.
  if (bmp.isEmpty()) return;
  zelu::writeFileAtomically(path, bmp);
}

void CanvasKsnetPad::Close() {
  waiting_ = false;
  port_.close();
}

}  // namespace zelu::payment
