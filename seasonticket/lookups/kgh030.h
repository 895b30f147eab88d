#pragma once
#include "shell/zzh020.h"

class TwEdit;

// "접수담당자": reception clerks (employees) by a part of their name; an empty search lists
// every employee. Fields: EMP_NO, EMP_K_NAME.
class TfrmKGH030 : public TfrmZZH020 {
  Q_OBJECT
 public:
  explicit TfrmKGH030(QWidget* parent = nullptr);

  TwEdit* edtEmpName;

  void bbtSearchClick() override;
};
