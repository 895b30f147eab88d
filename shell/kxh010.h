#pragma once
#include <QLabel>
#include <QLineEdit>

#include "shell/zzh020.h"

// "공통코드": the codes of one common-code list (HEAD of ZX010MS, shown in wlbHead). The list
// "K0043" (member kinds) offers a name filter (F5) and is sorted by name; "K0031" (ticket
// kinds) lists only the kinds on sale (ITEM1 'Y'). OK leaves DETAIL and DETAIL_NAME as
// fields 0 and 1 of the current record.
class TfrmKXH010 : public TfrmZZH020 {
  Q_OBJECT
 public:
  explicit TfrmKXH010(QWidget* parent = nullptr);

  QLabel* wlbHead;
  QLabel* Label_Name;
  QLineEdit* edtNameFilter;

  void FormShow() override;
  void bbtSearchClick() override;
  // Enter in the name filter searches; returns true when the key was taken.
  bool edtNameFilterKeyDown(int key);
  void FormKeyUp(int key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
