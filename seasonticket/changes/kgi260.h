#pragma once
#include "seasonticket/changes/changeform.h"

// Change (KGI260, "회원 변경"): a member change, or a reissue, ticket-kind change or new holder,
// saved at once without payment in one transaction; the screen is cleared afterwards whether
// the save succeeded or not.
class TfrmKGI260 : public TfrmChangeForm {
  Q_OBJECT
 public:
  explicit TfrmKGI260(QWidget* parent = nullptr);

  // The two writing steps of the save, inside its transaction: the sale rows, then the ticket
  // rows. Until the change save is built they write nothing.
  virtual void SaveChangeSaleLines() {}
  virtual void SaveChangeTicket() {}

 protected:
  void HandOver() override;
};
