#pragma once
#include "seasonticket/changes/changeform.h"
#include "seasonticket/changes/changesave.h"

// Change (KGI260, "회원 변경"): a member change, or a reissue, ticket-kind change or new holder,
// saved at once without payment in one transaction; the screen is cleared afterwards whether
// the save succeeded or not.
class TfrmKGI260 : public TfrmChangeForm {
  Q_OBJECT
 public:
  explicit TfrmKGI260(QWidget* parent = nullptr);

  // What the save in progress writes: the screen's fields, read before the transaction, and
  // the numbers changesave::SaveChange took under the numbering lock. After a commit they stay as saved.
  transferbooking::TransferInput ChangeInput;
  transferbooking::TransferNumbers ChangeNumbers;

 protected:
  void HandOver() override;
};
