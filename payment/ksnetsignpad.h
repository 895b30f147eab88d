#pragma once
#include <QObject>
#include <QString>

class QWidget;

namespace zelu::payment {

// The KSNET signature pad as its dialog drives it: the operations of the pad control, which
// reports the customer's input by signals.
class KsnetSignPad : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // The pad's picture inside the dialog (placed over the framed label), or nullptr.
  virtual QWidget* createView(QWidget* parent) = 0;
  virtual void Open(int port, int baud) = 0;
  virtual int IsOpen() = 0;  // non-zero = opened
  virtual void EndInput() = 0;
  // Negative = refused.
  virtual short StartSignature(const QString& line1, const QString& line2, const QString& line3,
                               const QString& line4) = 0;
  virtual void SetMode(int mode) = 0;
  virtual void SetOption(int option) = 0;
  virtual void Confirm() = 0;
  virtual void StopInput() = 0;
  // Writes the signature data as a bitmap file.
  virtual void SaveSignature(const QString& data, const QString& path) = 0;
  virtual void Close() = 0;

 signals:
  void RecvSignData(const QString& data);  // a signature finished on the pad
  void RecvPinData(const QString& data);   // a number entry finished on the pad
};

}  // namespace zelu::payment
