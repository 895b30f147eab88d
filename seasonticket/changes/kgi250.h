#pragma once
#include "payment/zzh051.h"
#include "seasonticket/changes/changeform.h"
#include "seasonticket/changes/transferbooking.h"

namespace kgi250 {
// The payment dialog as "입금등록" opens it; tests put a stand-in here.
inline bool (*TransferPaymentDialog)(const QString& Upjang, const QString& PosNo, qint64 Amount, int BillNo,
                                     const QString& TerminalId, int SignPadPort, qint64& CashTotal,
                                     QStringList& CashReceiptLines, QStringList& CardLines,
                                     QStringList& TerminalLines) = &ShowPaymentDialog;
}  // namespace kgi250

// Transfer of holder (KGI250, "명의 개서"): reissue, ticket-kind and member-kind change, and
// transfer to a new holder, priced with the difference and the fee and paid through
// "입금등록".
class TfrmKGI250 : public TfrmChangeForm {
  Q_OBJECT
 public:
  explicit TfrmKGI250(QWidget* parent = nullptr);

  // The transfer deposit: the reception number reserved, the money taken in the payment
  // dialog, the slips printed, then every row of the change booked in one transaction.
  virtual void SaveTransferDeposit();
  // The screen's fields as the booking reads them (the payment part left empty).
  transferbooking::TransferInput TransferFromScreen();
  // The booking's numbers of the last save (empty until one is committed).
  transferbooking::TransferNumbers LastTransfer;

 protected:
  void HandOver() override { SaveTransferDeposit(); }
};
