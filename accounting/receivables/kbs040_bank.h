#pragma once
#include "shell/zzh020.h"

// "입금계좌정보 Help": the resort's deposit bank accounts (common codes "K0007"), listed when
// the popup opens. OK leaves the bank, the account number and the holder as fields 0, 1 and 2
// of the current record.
class TfrmKBH040 : public TfrmZZH020 {
  Q_OBJECT
 public:
  explicit TfrmKBH040(QWidget* parent = nullptr);

  void FormShow() override;
  void bbtSearchClick() override;
  // Nothing chosen is no answer: OK without an account row ends silently.
  void bbtOKClick() override;
};
