#pragma once
#include <QToolButton>

#include "platform/grid/dataset.h"
#include "platform/grid/grid.h"
#include "shell/statusbar.h"
#include "shell/zzh010.h"

// A lookup popup with a result grid: rgrGrid shows cdsQuery, which the popup fills from
// qryQuery; the navigation buttons move its current record, and a status bar shows the
// program id and messages. A double click or Enter on a row whose first field is not empty
// clicks OK; OK itself is not the default button here.
class TfrmZZH020 : public TfrmZZH010 {
  Q_OBJECT
 public:
  explicit TfrmZZH020(QWidget* parent = nullptr);
  ~TfrmZZH020() override;

  zelu::grid::Dataset cdsQuery;
  zelu::grid::Grid* rgrGrid;
  QToolButton* sbtFirst;
  QToolButton* sbtPrior;
  QToolButton* sbtNext;
  QToolButton* sbtLast;
  TStatusBar* stbMessage;

  // Status panel 1.
  void SetMessage(const QString& value);
  QString Message() const { return stbMessage->panelText(1); }
  // The text of a field of the current record (empty without one).
  QString CurrentText(int field) const;
  // A row is chosen: the list is open and its current record's first field is not empty.
  bool RowChosen() const;

  void FormCreate() override;
  void bbtSearchClick() override;
  void bbtOKClick() override;
  void bbtCloseClick() override;
  virtual void rgrGridDblClick();
  // Enter on the grid; returns true when the key was taken.
  virtual bool rgrGridKeyPress(int key);
  void sbtFirstClick();
  void sbtPriorClick();
  void sbtNextClick();
  void sbtLastClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
