#pragma once
#include <QLabel>
#include <QToolButton>

#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "shell/zzs020.h"

// 외상,후불발생 내역조회: the outlets' credit and deferred payments (pay codes "130" room
// deferred, "140" locker deferred, "150" group deferred, "170" credit) per sales date and
// business place, and the payment lines of the current row with the event's organiser, the
// seller and the prepaid card; both lists go to spreadsheets.
class TfrmKBS060 : public TfrmZZS020 {
  Q_OBJECT
 public:
  explicit TfrmKBS060(QWidget* parent = nullptr);

  QLabel* lblSaleDate;
  TwMaskEdit* medSaleDateFrom;
  TwMaskEdit* medSaleDateTo;
  TwEdit* edtUpjangCode;
  QToolButton* sbtUpjangCode;
  TwLabel* wlbUpjangCodeName;
  zelu::grid::Grid* RealGrid1;

  void FormCreate() override;
  void edtEnter(QWidget* sender) override;
  void edtExit(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void sbtUpjangCodeClick();
  void bbtSearchClick() override;
  void rgrGridRowChange();
  void GetGridDetail();
  void bbtExcelClick() override;
};
