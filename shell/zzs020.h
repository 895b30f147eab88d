#pragma once
#include <QMenu>
#include <QSplitter>
#include <QToolButton>

#include "platform/grid/dataset.h"
#include "platform/grid/grid.h"
#include "shell/zzs010.h"

// The list screen: the search screen with a result grid (rgrGrid on cdsQuery) filling
// panMain, record navigation, the column show/hide popup rebuilt by every search, and the
// Excel button (Ctrl+F11) that saves the list to a grid export file and offers to open it.
//
// A derived screen declares its columns in its constructor, sets its caption
// (setWindowTitle: the export's title), and searches after the base step:
//
//   TfrmKAS020() {
//     setObjectName("frmKAS020");
//     setWindowTitle("영업장별 카드매출현황 조회,출력");
//     rgrGrid->addColumn("UPJANG_NAME", "영업장", 140);
//     rgrGrid->addColumn("SALE_AMT", "매출액", 100).setType(DataType::Long)
//         .setDisplayFormat("#,##0").setFooter(FooterKind::Sum);
//     rgrGrid->setFooterVisible(true);
//   }
//   void bbtSearchClick() override {
//     TfrmZZS020::bbtSearchClick();
//     qryQuery.prepare(R"(SELECT ... WHERE SALE_DATE BETWEEN :FROM AND :TO)");
//     qryQuery.bind("FROM", ...);
//     cdsQuery.open(qryQuery);
//   }
class TfrmZZS020 : public TfrmZZS010 {
  Q_OBJECT
 public:
  explicit TfrmZZS020(QWidget* parent = nullptr);

  QToolButton* sbtFirst;
  QToolButton* sbtPrior;
  QToolButton* sbtNext;
  QToolButton* sbtLast;
  QPushButton* bbtExcel;
  QAction* popHotkeyExcel;
  QSplitter* splSplitter;  // rgrGrid and the side panel panInfo (hidden until a screen shows it)
  zelu::grid::Grid* rgrGrid;
  QFrame* panInfo;
  QMenu* popGrid;
  zelu::grid::Dataset cdsQuery;

  void bbtSearchClick() override;
  // Whether the column popup may open: not while the grid shows column groups.
  virtual bool popGridPopup();
  virtual void popGridClick(QAction* entry);
  virtual void sbtFirstClick();
  virtual void sbtPriorClick();
  virtual void sbtNextClick();
  virtual void sbtLastClick();
  virtual void bbtExcelClick();

  // Saves cdsQuery through rgrGrid's visible columns, in display order, to a grid export
  // file chosen in the save dialog. Returns the file's name, or empty when nothing was
  // written; reports its own errors.
  QString SaveToExcel();

 private:
  void RebuildColumnPopup();
};
