#pragma once
#include <QLabel>
#include <QLineEdit>

#include "platform/grid/grid.h"
#include "shell/zzh010.h"

// "기본 Help": the rows of a caller's SQL. The first row of the result carries the column
// titles; the others are listed. The SQL may use :param (ExtraParam) and :aParam (the search
// text inside '%'). OK leaves the first two cells of the chosen row in ResultCode and
// ResultName; it is disabled when the first data row's first cell is empty.
class TfrmSAH090 : public TfrmZZH010 {
  Q_OBJECT
 public:
  explicit TfrmSAH090(QWidget* parent = nullptr);

  zelu::grid::Grid* grdR_Help;
  QLabel* lbl_Help_Form;
  QLineEdit* edtR_Help_Form;
  QPushButton* bbtCancel;
  QAction* N1;

  QString HelpCaption;
  QString HelpSQL;
  QString ExtraParam;
  QString ResultCode;
  QString ResultName;
  int MaxTextLength = 19;

  void FormShow() override;
  void bbtSearchClick() override;
  void bbtCancelClick();
  void bbtOKClick() override;
  void bbtCloseClick() override;
  void grdR_HelpDblClick();
  bool grdR_HelpKeyDown(int key);
  bool edtR_Help_FormKeyDown(int key);
  void N1Click();
  // Every column as wide as the longest cell text (at least 118 pixels), the window as wide
  // as the columns.
  void FitColumns();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
