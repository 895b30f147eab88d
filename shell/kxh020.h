#pragma once
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "shell/zzh020.h"

// "주소 Help": road-name addresses (ZX035MS) of a province and city whose road part contains
// the typed text. OK leaves ResultZipCode and ResultAddress.
class TfrmKXH020 : public TfrmZZH020 {
  Q_OBJECT
 public:
  explicit TfrmKXH020(QWidget* parent = nullptr);

  QComboBox* Cbx_Do_Gubun;
  QComboBox* Cbx_City_Gubun;
  QLabel* lbl_Address3;
  QLineEdit* edt_Address3;
  QString ResultZipCode;
  QString ResultAddress;

  void bbtSearchClick() override;
  void bbtOKClick() override;
  bool edt_Address3KeyPress(int key);
  void Cbx_Do_GubunClick();
  void Cbx_City_GubunClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
