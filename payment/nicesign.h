#pragma once
#include <memory>

#include "payment/nicesignpad.h"
#include "payment/signaturedialog.h"

// TfrmNiceSign: the signature dialog of the NICE network. It polls its pad every 100 ms
// until the signature is ready, the customer cancels or the pad reports an error.
class TfrmNiceSign : public SignatureDialog {
  Q_OBJECT
 public:
  // The dialog owns the pad.
  explicit TfrmNiceSign(std::unique_ptr<zelu::payment::NiceSignPad> pad, QWidget* parent = nullptr);
  ~TfrmNiceSign() override;

  void Setup(int Port, int Baud, const QString& CardNo, qint64 Amount, bool Plain, const QString& Folder);
  // The text the pad shows: card number, amount and the request to sign.
  QString DisplayText() const;
  zelu::payment::NiceSignPad& pad() { return *pad_; }

  // Pad speed when none is given.
  static constexpr int kDefaultBaud = 115200;

 protected:
  void FormShow() override;
  void btnOKClick() override;
  void btnCancelClick() override;
  void btnReSignClick() override;
  void btnNoSignClick() override;
  void tmrTimerTimer() override;

 private:
  std::unique_ptr<zelu::payment::NiceSignPad> pad_;
};
