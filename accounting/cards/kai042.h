#pragma once
#include "platform/grid/grid.h"
#include "shell/taskpanel.h"
#include "shell/zzi010.h"

// BC card deposits (KAI042): reads today's BC card deposit file of the KICC conversion program
// ("처리"), shows its deposit lines and saves them into KA041MS through PR_KAI042_01. The
// file's folder is ZELU_K.ini [CONFIG] KICC_FOLDER, by default the program's data folder
// "data/KICC/ZELUCONV/".
class TfrmKAI042 : public TfrmZZI010 {
  Q_OBJECT
 public:
  explicit TfrmKAI042(QWidget* parent = nullptr);

  zelu::grid::Grid* RealGrid1;
  QPushButton* bbtKiccCard;
  // The lines saved while "저장" runs.
  TaskPanel* panTask;

  // Today's file: the folder setting + "BC" + "yymmdd" + ".xls".
  static QString DepositFilePath();

  void FormShow() override;
  void bbtKiccCardClick();
  void bbtSaveClick() override;
};
