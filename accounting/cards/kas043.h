#pragma once
#include <QLabel>

#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "shell/zzs020.h"

// BC deposit inquiry (KAS043): the BC card deposit lines of KA041MS by sales period and a part
// of the approval number, with the row count and the amount's sum in a sky-blue footer.
class TfrmKAS043 : public TfrmZZS020 {
  Q_OBJECT
 public:
  explicit TfrmKAS043(QWidget* parent = nullptr);

  QLabel* lblDate;
  TwMaskEdit* medIpgumDateFrom;
  TwMaskEdit* medIpgumDateTo;
  TwEdit* edtNo;

  void edtEnter(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void bbtSearchClick() override;
};
