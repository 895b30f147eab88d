#pragma once
#include <QCheckBox>
#include <QRadioButton>

#include "platform/grid/twmaskedit.h"
#include "shell/zzi090.h"

// 시즌권 불출 현황 (KGS200): the season's tickets handed out to their holders in a date range
// ("불출"), or those still waiting ("미불출"), in the current ("정상") and/or replaced ("취소")
// state, with an Excel export. Read-only: the base's save, add and delete are hidden.
class TfrmKGS200 : public TfrmZZI090 {
  Q_OBJECT
 public:
  explicit TfrmKGS200(QWidget* parent = nullptr);

  TwMaskEdit* medYear;
  TwMaskEdit* medBloodDateFrom;
  TwMaskEdit* medBloodDateTo;
  QCheckBox* chkUseY;      // "정상"
  QCheckBox* chkUseC;      // "취소"
  QRadioButton* rbBlood;   // "불출"
  QRadioButton* rbNoBlood; // "미불출"
  QPushButton* bbtExcel;

  void FormShow() override;
  void bbtSearchClick() override;
  void bbtExcelClick();
};
