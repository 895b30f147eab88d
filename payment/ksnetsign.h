#pragma once
#include <QStringList>
#include <memory>

#include "payment/ksnetsignpad.h"
#include "payment/signaturedialog.h"

// TfrmKSNetSign: the signature dialog of the KSNET network. Its pad reports by signals; the
// dialog ends through its 300 ms timer.
class TfrmKSNetSign : public SignatureDialog {
  Q_OBJECT
 public:
  // The dialog owns the pad.
  explicit TfrmKSNetSign(std::unique_ptr<zelu::payment::KsnetSignPad> pad, QWidget* parent = nullptr);
  ~TfrmKSNetSign() override;

  void Setup(int Port, int Baud, const QString& CardNo, qint64 Amount, int Installments, bool Plain,
             const QString& Folder);
  // The four lines the pad shows, kept for "새로 받기".
  QStringList DisplayLines() const;
  zelu::payment::KsnetSignPad& pad() { return *pad_; }

  static constexpr int kDefaultBaud = 38400;

 protected:
  void FormShow() override;
  void btnOKClick() override;
  void btnCancelClick() override;
  void btnReSignClick() override;
  void btnNoSignClick() override;
  void tmrTimerTimer() override;
  void ocxSignPadRecvSignData(const QString& data);
  void ocxSignPadRecvPinData(const QString& data);

 private:
  bool startSignature();
  std::unique_ptr<zelu::payment::KsnetSignPad> pad_;
  QStringList lines_;
};
