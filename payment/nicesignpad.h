#pragma once
#include <QString>

class QWidget;

namespace zelu::payment {

// The NICE signature pad as its dialog drives it: the operations of the pad control, which
// the dialog polls for the customer's input.
class NiceSignPad {
 public:
  virtual ~NiceSignPad() = default;
  // The pad's picture inside the dialog (placed over the framed label), or nullptr.
  virtual QWidget* createView(QWidget* parent) = 0;
  virtual int Open(int port, int baud) = 0;  // non-zero = opened
  virtual void Close() = 0;
  // Command 'B' asks for a signature with the display text; 1 = accepted.
  virtual int StartInput(QChar command, const QString& text) = 0;
  virtual void Confirm() = 0;
  virtual void StopInput() = 0;
  virtual void ClearSignature() = 0;
  virtual QString ReadData(int index) = 0;  // index 1: the signature data
  // Above 1 waiting, 1 data ready (and "SignDataBmp1.bmp" written into the program folder),
  // 0 the customer cancelled, below 0 an error state.
  virtual int ArrvData() = 0;
};

}  // namespace zelu::payment
