#pragma once
#include <QLineEdit>

#include "shell/zzh020.h"

// "영업장코드 Help": business places. Without a name filter every place is listed, in use or
// not; with one only the places in use whose name contains it. OK leaves UPJANG_CODE and
// UPJANG_NAME as fields 0 and 1 of the current record.
class TfrmKAH030 : public TfrmZZH020 {
  Q_OBJECT
 public:
  explicit TfrmKAH030(QWidget* parent = nullptr);

  QLineEdit* edt_Upjang_Name;

  void bbtSearchClick() override;
  bool edt_Upjang_NameKeyPress(int key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
