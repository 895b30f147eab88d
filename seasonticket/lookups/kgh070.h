#pragma once
#include "shell/zzh020.h"

class TwEdit;

// "단체번호(시즌권)": season-ticket groups by a part of their name; an empty search lists every
// group. Fields: GROUP_NO, GROUP_NAME.
class TfrmKGH070 : public TfrmZZH020 {
  Q_OBJECT
 public:
  explicit TfrmKGH070(QWidget* parent = nullptr);

  TwEdit* edtGroupName;

  void bbtSearchClick() override;
};
