#pragma once
#include "accounting/cardlist.h"
#include "platform/db/storedproc.h"

class TwEdit;

// 신용카드 내역조회: the card payment rows of a period, narrowed by one number matched against
// the card number, the amount and the approval number; voids an approval number (Void) or
// voids and replaces it (Void대체).
class TfrmKAS010 : public TCardList {
  Q_OBJECT
 public:
  explicit TfrmKAS010(QWidget* parent = nullptr);

  TwEdit* edtCardNo;
  QPushButton* btnVoid;
  QPushButton* btnVoid_add;
  zelu::db::StoredProc prcKProc;
  zelu::db::StoredProc prcKProc1;

  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void edtKeyPress(QWidget* sender, QChar& key) override;
  void bbtSearchClick() override;
  void bbtCancelClick() override;
  void btnVoidClick();
  void btnVoid_addClick();

 protected:
  void SetResultState(bool result) override;

 private:
  void RunVoid(zelu::db::StoredProc& proc, const QString& doneText);
};
