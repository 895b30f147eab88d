#pragma once
#include "accounting/cardlist.h"

// 신용카드 이중결재: the network's approvals of a period where one card was charged the same
// amount two or more times on one sales date.
class TfrmKAS042 : public TCardList {
  Q_OBJECT
 public:
  explicit TfrmKAS042(QWidget* parent = nullptr);

  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void bbtSearchClick() override;
};
