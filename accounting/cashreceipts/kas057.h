#pragma once
#include <QCheckBox>

#include "accounting/cardlist.h"

class TwCombo;
class TwEdit;

// 현금영수증 내역조회: the point-of-sale cash receipts of a period (on the sales or the
// approval date), narrowed by one number matched against the readable card number, the
// additional number, the amount and the approval number; or, with chkRePrint, the receipts
// whose bill was printed again.
class TfrmKAS057 : public TCardList {
  Q_OBJECT
 public:
  explicit TfrmKAS057(QWidget* parent = nullptr);

  TwCombo* cb_DateType;
  QLabel* lblCardNo;
  TwEdit* edtCardNo;
  QLabel* lblCardNoNote;
  QCheckBox* chkRePrint;

  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void edtKeyPress(QWidget* sender, QChar& key) override;
  void bbtSearchClick() override;
  void bbtCancelClick() override;
  void chkRePrintClick();

 protected:
  void SetResultState(bool result) override;
};
