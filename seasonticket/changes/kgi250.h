#pragma once
#include "seasonticket/changes/changeform.h"

// Transfer of holder (KGI250, "명의 개서"): reissue, ticket-kind and member-kind change, and
// transfer to a new holder, priced with the difference and the fee and paid through
// "입금등록".
class TfrmKGI250 : public TfrmChangeForm {
  Q_OBJECT
 public:
  explicit TfrmKGI250(QWidget* parent = nullptr);

  // The transfer deposit: payment, slips, sales rows and the new ticket. Until the booking is
  // built it takes over without writing anything.
  virtual void SaveTransferDeposit() {}

 protected:
  void HandOver() override { SaveTransferDeposit(); }
};
