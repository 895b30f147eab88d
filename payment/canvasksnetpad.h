#pragma once
#include <QPointer>

#include "payment/ksnetsignpad.h"
#include "platform/devices/serialport.h"

class SignatureCanvas;

namespace zelu::payment {

// The KSNET pad on the screen: the customer signs on a SignatureCanvas; "확인" (Confirm)
// with a signature drawn reports it through RecvSignData.
class CanvasKsnetPad : public KsnetSignPad {
  Q_OBJECT
 public:
  explicit CanvasKsnetPad(QString folder, QObject* parent = nullptr);
  ~CanvasKsnetPad() override;

  QWidget* createView(QWidget* parent) override;
  void Open(int port, int baud) override;
  int IsOpen() override;
  void EndInput() override;
  short StartSignature(const QString& line1, const QString& line2, const QString& line3,
                       const QString& line4) override;
  void SetMode(int mode) override { mode_ = mode; }
  void SetOption(int option) override { option_ = option; }
  void Confirm() override;
  void StopInput() override;
  void SaveSignature(const QString& data, const QString& path) override;
  void Close() override;

 private:
  QString folder_;
  devices::SerialPort port_;
  QPointer<SignatureCanvas> canvas_;
  bool waiting_ = false;
  int mode_ = 0;
  int option_ = 0;
};

}  // namespace zelu::payment
