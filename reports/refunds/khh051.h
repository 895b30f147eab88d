#pragma once
#include <QLabel>

#include "platform/grid/twedit.h"
#include "shell/zzi090.h"

// The package masters (the guest accounts numbered "52…"): a filter on the name, the grid to
// add, change and delete masters (saved through PR_JIH090_01), and a double-click that picks
// the row for the caller and closes. The caller reads the choice from the properties
// PKG_MASTER_NO, PKG_MASTER_NAME and PKG_KIND_CODE (not set until a row is picked).
class TfrmKHH051 : public TfrmZZI090 {
  Q_OBJECT
 public:
  explicit TfrmKHH051(QWidget* parent = nullptr);

  TwEdit* edt_pkg_master_name;

  void FormCreate() override;
  void FormShow() override;
  void bbtSearchClick() override;
  void bbtSaveClick() override;
  void rgrGridDblClick();
};

// Registers PR_JIH090_01, the package master's save.
void RegisterPackageMasterProcedure();
