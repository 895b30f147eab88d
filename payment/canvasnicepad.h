#pragma once
#include <QPointer>

#include "payment/nicesignpad.h"
#include "platform/devices/serialport.h"

class SignatureCanvas;

namespace zelu::payment {

// The NICE pad on the screen: the customer signs on a SignatureCanvas; "확인" (Confirm) with
// a signature drawn makes the data ready and writes "SignDataBmp1.bmp" (the signature as
// drawn) and "SignDataBmp2.bmp" (the small picture of the data) into the program folder.
class CanvasNicePad : public NiceSignPad {
 public:
  explicit CanvasNicePad(QString folder);
  ~CanvasNicePad() override;

  QWidget* createView(QWidget* parent) override;
  int Open(int port, int baud) override;
  void Close() override;
  int StartInput(QChar command, const QString& text) override;
  void Confirm() override;
  void StopInput() override;
  void ClearSignature() override;
  QString ReadData(int index) override;
  int ArrvData() override;

 private:
  enum class State { Idle, Waiting, Ready };
  QString folder_;
  devices::SerialPort port_;
  QPointer<SignatureCanvas> canvas_;
  State state_ = State::Idle;
  QString data_;
};

}  // namespace zelu::payment
