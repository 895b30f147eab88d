#pragma once
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/grid/twmaskedit.h"
#include "shell/zzi090.h"

// Staff lift use (KGI402): the staff's and A/B cards' lift use per day from KG050DT, filtered
// by department, use kind, staff kind and summed flag (an empty filter takes every row). A
// double-click opens the remark panel, whose save writes the remark (and a corrected
// department and use kind) through PR_KGI402_01; the base's row save is not used.
class TfrmKGI402 : public TfrmZZI090 {
  Q_OBJECT
 public:
  explicit TfrmKGI402(QWidget* parent = nullptr);

  TwMaskEdit* medSaleDate;
  TwMaskEdit* medSaleDateTo;
  QLabel* wlbYoil;
  QLabel* wlbYoilEng;
  QLabel* wlbYoilTo;
  QLabel* wlbYoilEngTo;
  QLineEdit* edtDeptName;
  QComboBox* cmbWorkGubun;
  QComboBox* cmbStaffGubun;
  QComboBox* cmb_SumYN;
  QPushButton* bbtExcel;

  QGroupBox* panConfirmSave;
  QLineEdit* edt_UseDate;
  QLineEdit* edt_RfNumber;
  QLineEdit* edt_EmpNo;
  QLineEdit* edt_EmpName;
  QLineEdit* edt_DeptName2;
  QComboBox* cmb_WorkGubun;
  QLineEdit* edt_SeqNo;
  QLineEdit* edt_Remarks;
  QPushButton* bbt_Menu_Save;
  QPushButton* bbt_Menu_Cancel;
  zelu::db::StoredProc prcChange;

  void FormShow() override;
  void medSaleDateChange();
  void medSaleDateToChange();
  void bbtSearchClick() override;
  void rgrGridDblClick();
  void bbt_Menu_SaveClick();
  void bbt_Menu_CancelClick();
  void bbtExcelClick();

 private:
  void BuildRemarkPanel();
  static void ShowWeekday(const TwMaskEdit* date, QLabel* local, QLabel* english);
  // The department, use kind and remark the panel's row was read with: the save writes only
  // while the stored row still holds them.
  QStringList panelRead_;
};
