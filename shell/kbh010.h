#pragma once
#include <QLineEdit>

#include "shell/zzh020.h"

// "회원번호 Help": members whose name contains the search text, with their grade name.
// No search runs at opening. OK leaves MEMBER_NO, MEMBER_NAME and DETAIL_NAME (the grade,
// hidden) as fields 0, 1 and 2 of the current record.
class TfrmKBH010 : public TfrmZZH020 {
  Q_OBJECT
 public:
  explicit TfrmKBH010(QWidget* parent = nullptr);

  QLineEdit* edt_Member_Name;

  void bbtSearchClick() override;
  // Nothing chosen is no answer: OK without a member row ends silently.
  void bbtOKClick() override;
  bool edt_Member_NameKeyPress(int key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
