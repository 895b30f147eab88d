#pragma once
#include <QToolButton>

#include "platform/grid/dataset.h"
#include "platform/grid/grid.h"
#include "shell/zzi010.h"

// The search/edit screen with a data-bound grid: rgrGrid at the bottom of panMain shows
// cdsGrid, which a derived screen fills from qryGrid (cdsGrid.open(qryGrid)); record
// navigation, "신규(F4)" and "삭제(F9)" on the button bar. The add and delete handlers only
// guard; the derived screen adds or deletes after them. Content above the grid goes into
// mainLayout() (insertWidget(0, ...)).
class TfrmZZI020 : public TfrmZZI010 {
  Q_OBJECT
 public:
  explicit TfrmZZI020(QWidget* parent = nullptr);

  QToolButton* sbtFirst;
  QToolButton* sbtPrior;
  QToolButton* sbtNext;
  QToolButton* sbtLast;
  QPushButton* bbtAdd;
  QPushButton* bbtDelete;
  QAction* popHotkeyAdd;
  QAction* popHotkeyDelete;
  zelu::grid::Grid* rgrGrid;
  zelu::grid::Dataset cdsGrid;
  zelu::db::SqlQuery& qryGrid;

  QVBoxLayout* mainLayout() const { return mainLayout_; }

  virtual void bbtAddClick();
  virtual void bbtDeleteClick();
  virtual void sbtFirstClick();
  virtual void sbtPriorClick();
  virtual void sbtNextClick();
  virtual void sbtLastClick();

 private:
  QVBoxLayout* mainLayout_;
};
