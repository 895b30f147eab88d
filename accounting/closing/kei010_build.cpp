// The daily closing screen's controls: the grids, the totals, the task panel and the re-closing
// request panel.
#include "accounting/closing/kei010.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QSet>
#include <QVBoxLayout>

#include "accounting/closing/kei010_grids.h"
#include "platform/core/cp949.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

using zelu::db::DbError;
using zelu::grid::DataType;
using zelu::grid::FooterKind;
using namespace kei010grids;

namespace {

// Background of the locked columns in the grids newGrid builds; BuildGrids takes it off the one
// column that accepts input.
const QColor clClosingGreen(0xC0, 0xDC, 0xC0);

zelu::grid::Grid* newGrid(QWidget* parent, const char* name, const Column* columns, size_t count,
                          std::initializer_list<int> footerSums) {
  auto* grid = new zelu::grid::Grid(parent);
  grid->setObjectName(QString::fromLatin1(name));
  for (size_t i = 0; i < count; ++i) {
    auto& column = grid->addColumn(QString::fromLatin1(columns[i].field), QString::fromUtf8(columns[i].title),
                                   columns[i].width);
    // Each column starts locked, whatever the grid's own editable state: making a grid editable
    // later opens no cell until a column is unlocked as well.
    column.setReadOnly(true).setColor(clClosingGreen);
    if (columns[i].amount) column.setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0"));
  }
  for (int col : footerSums) grid->column(col).setFooter(FooterKind::Sum);
  // Without a column to total the footer row stays hidden.
  grid->setFooterVisible(footerSums.size() > 0);
  grid->setEditable(false);
  return grid;
}

}  // namespace

// Builds the screen in dependency order: search controls and buttons, then the three panels, then
// the bindings that use widgets from both. The queries are references obtained from CreateQuery,
// while the two procedure objects are members built on the form's connection.
TfrmKEI010::TfrmKEI010(QWidget* parent)
    : TfrmZZI010(parent),
      qryMaechul(CreateQuery()),
      qryIpgum(CreateQuery()),
      qryMisu(CreateQuery()),
      qryQuery1(CreateQuery()),
      qryRemagam(CreateQuery()),
      prcSave(FormConnection(), QStringLiteral("PR_KEI010_01")),
      prcRemagam(FormConnection(), QStringLiteral("PR_KEI010_18")) {
  setObjectName(QStringLiteral("frmKEI010"));
  setWindowTitle(QStringLiteral("일마감작업"));

  AddSearchControl(new QLabel(QStringLiteral("마감일자")));
  medSaleDate = new TwMaskEdit;
  medSaleDate->setObjectName(QStringLiteral("medSaleDate"));
  medSaleDate->setEditMask(QStringLiteral("9999-99-99;0; "));
  // Ten characters hold the mask's eight digits and two hyphens, as in 2024-01-31.
  medSaleDate->setMaxLength(10);
  medSaleDate->setAlignment(Qt::AlignCenter);
  medSaleDate->setFixedWidth(90);
  // A date takes digits only: no input-method composition in it.
  medSaleDate->setAttribute(Qt::WA_InputMethodEnabled, false);
  AddSearchControl(medSaleDate);
  wlbSaleDate = new TwLabel;
  wlbSaleDate->setObjectName(QStringLiteral("wlbSaleDate"));
  wlbSaleDate->setFixedWidth(60);
  AddSearchControl(wlbSaleDate);
  wlbSlipNo = new TwLabel;
  wlbSlipNo->setObjectName(QStringLiteral("wlbSlipNo"));
  wlbSlipNo->setFixedWidth(120);
  AddSearchControl(wlbSlipNo);
  bbt_RemagamConfirm = NewButton(QStringLiteral("bbt_RemagamConfirm"), QStringLiteral("재마감 조회 및 결재"));
  bbt_RemagamConfirm->setFixedWidth(130);
  AddSearchControl(bbt_RemagamConfirm);
  BindEdit(medSaleDate);
  // Each edit of the date runs medSaleDateChange, so code that sets the date through this control
  // may trigger it too.
  connect(medSaleDate, &TwMaskEdit::Change, this, [this] { medSaleDateChange(); });

  bbtSave->setText(QStringLiteral("영업장 마감저장(F2)"));
  bbtSave->setToolTip(QStringLiteral("영업장 마감저장"));
  bbtSave->setFixedWidth(130);
  bbtSelectAll = NewButton(QStringLiteral("bbtSelectAll"), QStringLiteral("선택(F9)"));
  bbtSeletNone = NewButton(QStringLiteral("bbtSeletNone"), QStringLiteral("해제(F10)"));
  bbtReverse = NewButton(QStringLiteral("bbtReverse"), QStringLiteral("반전(F11)"));
  bbtMakeSlip = NewButton(QStringLiteral("bbtMakeSlip"), QStringLiteral("전표생성(F4)"));
  bbtDeleteSlip = NewButton(QStringLiteral("bbtDeleteSlip"), QStringLiteral("전표삭제(F5)"));
  bbtCloseSale = NewButton(QStringLiteral("bbtCloseSale"), QStringLiteral("마감(F6)"));
  bbtCancelClose = NewButton(QStringLiteral("bbtCancelClose"), QStringLiteral("마감취소(F7)"));
  bbtMakeSlip->setToolTip(QStringLiteral("전표생성"));
  bbtDeleteSlip->setToolTip(QStringLiteral("전표삭제"));
  bbtCloseSale->setToolTip(QStringLiteral("영업회계 마감"));
  bbtCancelClose->setToolTip(QStringLiteral("영업회계 마감취소"));
  for (QPushButton* b : {bbtSelectAll, bbtSeletNone, bbtReverse}) AddButton(b, true);
  for (QPushButton* b : {bbtMakeSlip, bbtDeleteSlip, bbtCloseSale, bbtCancelClose}) AddButton(b);
  bbtMakeSlip->hide();

  // The order matters: BuildGrids gives panMain the layout into which BuildRemagamPanel inserts
  // itself, and BuildRemagamPanel creates the Close and confirm buttons that the bindings below
  // dereference.
  BuildGrids();
  BuildRemagamPanel();
  BuildTaskPanel();

  BindClick(bbtSelectAll, &TfrmKEI010::bbtSelectAllClick);
  BindClick(bbtSeletNone, &TfrmKEI010::bbtSeletNoneClick);
  BindClick(bbtReverse, &TfrmKEI010::bbtReverseClick);
  BindClick(bbtMakeSlip, &TfrmKEI010::bbtMakeSlipClick);
  BindClick(bbtDeleteSlip, &TfrmKEI010::bbtDeleteSlipClick);
  BindClick(bbtCloseSale, &TfrmKEI010::bbtCloseSaleClick);
  BindClick(bbtCancelClose, &TfrmKEI010::bbtCancelCloseClick);
  BindClick(bbt_RemagamConfirm, &TfrmKEI010::bbt_RemagamConfirmClick);
  BindClick(bbt_MagamPanClose, &TfrmKEI010::bbt_MagamPanCloseClick);
  // Both confirm buttons share one handler, which is given the button pressed so it can tell a
  // request from an approval. The handlers bound above take no argument, hence the separate
  // connect.
  for (QPushButton* b : {bbt_SaveConfirmN, bbt_SaveConfirmY})
    connect(b, &QPushButton::clicked, this, [this, b] { Handle([this, b] { bbt_SaveConfirmNClick(b); }); });
  const std::pair<Qt::Key, void (TfrmKEI010::*)()> keys[] = {
      {Qt::Key_F4, &TfrmKEI010::bbtMakeSlipClick},    {Qt::Key_F5, &TfrmKEI010::bbtDeleteSlipClick},
      {Qt::Key_F6, &TfrmKEI010::bbtCloseSaleClick},   {Qt::Key_F7, &TfrmKEI010::bbtCancelCloseClick},
      {Qt::Key_F9, &TfrmKEI010::bbtSelectAllClick},   {Qt::Key_F10, &TfrmKEI010::bbtSeletNoneClick},
      {Qt::Key_F11, &TfrmKEI010::bbtReverseClick}};
  // The hotkey's name comes from the key's distance to F1: for F4 that is 3 + 1, giving
  // popHotkeyF4. The member pointer is copied into the lambda because the keys array is gone once
  // the constructor returns, while the hotkey lives on.
  for (const auto& [key, handler] : keys)
    AddHotkey(QStringLiteral("popHotkeyF%1").arg(key - Qt::Key_F1 + 1), QString(), key, [this, h = handler] { (this->*h)(); });

  // These names must match the ones PR_KEI010_01 reads. It reports a refusal by filling AERROR_MSG
  // rather than by throwing, so the output has to be declared and looked at after each call.
  prcSave.declareParams({"ASALE_DATE", "AUPJANG_CODE", "ACLOSE_YN", "AU_EMP_NO", "AU_IP"});
  prcSave.declareOutput(QStringLiteral("AERROR_MSG"));
  // No output here: PR_KEI010_18 throws its refusals, so a call that returns has done its work.
  prcRemagam.declareParams({"ASALE_DATE", "ASEQ_NO", "ASTAT_GUBUN", "AREMAGAM_REMARKS", "AU_EMP_NO", "AU_IP"});
}

// Lays out panMain as a row of totals above two equal halves: sales on the left, payments over
// receivables on the right. It installs the panel's layout, so it must run once and before
// BuildRemagamPanel.
void TfrmKEI010::BuildGrids() {
  auto* layout = new QVBoxLayout(panMain);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* totals = new QHBoxLayout;
  // Holds the addresses of the label members so the loop can assign them. The names array below
  // runs in the same order, and a label added to one needs its entry in the other.
  const std::pair<const char*, TwNumLabel**> labels[] = {
      {"선수금", &nlbDeposit}, {"판매계", &nlbMaechul}, {"입금계", &nlbIpgum}};
  const char* names[] = {"nlbDeposit", "nlbMaechul", "nlbIpgum"};
  int i = 0;
  for (const auto& [caption, label] : labels) {
    totals->addWidget(new QLabel(QString::fromUtf8(caption), panMain));
    *label = new TwNumLabel(panMain);
    (*label)->setObjectName(QString::fromLatin1(names[i++]));
    (*label)->setDisplayFormat(QStringLiteral("#,##0"));
    (*label)->setFrameShape(QFrame::StyledPanel);
    (*label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    (*label)->setFixedWidth(130);
    totals->addWidget(*label);
    totals->addSpacing(16);
  }
  totals->addStretch(1);
  layout->addLayout(totals);

  auto* grids = new QHBoxLayout;
  layout->addLayout(grids, 1);
  auto* maechulBox = new QGroupBox(QStringLiteral("판매집계내역"), panMain);
  maechulBox->setObjectName(QStringLiteral("grpMaechul"));
  rgrMaechul = newGrid(maechulBox, "rgrMaechul", kMaechulColumns, std::size(kMaechulColumns), {kSaleAmtCol});
  // Reverses the setEditable(false) of newGrid for this grid alone. Only the 마감여부 column is then
  // unlocked, shown as a check box and freed of the green, so the sales figures stay read-only.
  rgrMaechul->setEditable(true);
  rgrMaechul->setEnterMovesToNextCell(true);
  rgrMaechul->column(kCheckClosedCol).setReadOnly(false).setColor(QColor()).setCheckBox();
  (new QVBoxLayout(maechulBox))->addWidget(rgrMaechul);
  grids->addWidget(maechulBox, 1);

  auto* right = new QVBoxLayout;
  grids->addLayout(right, 1);
  auto* ipgumBox = new QGroupBox(QStringLiteral("입금 집계내역"), panMain);
  ipgumBox->setObjectName(QStringLiteral("grpIpgum"));
  rgrIpgum = newGrid(ipgumBox, "rgrIpgum", kIpgumColumns, std::size(kIpgumColumns), {kIpgumAmtCol});
  (new QVBoxLayout(ipgumBox))->addWidget(rgrIpgum);
  right->addWidget(ipgumBox, 1);
  auto* misuBox = new QGroupBox(QStringLiteral("미수금 집계내역"), panMain);
  misuBox->setObjectName(QStringLiteral("grpMisu"));
  // Only the day's own receivables (금일미수금) are totalled; the carried and cumulative columns get no
  // footer sum.
  rgrMisu = newGrid(misuBox, "rgrMisu", kMisuColumns, std::size(kMisuColumns), {kMisuTodayCol});
  (new QVBoxLayout(misuBox))->addWidget(rgrMisu);
  right->addWidget(misuBox, 1);

  connect(rgrMaechul, &zelu::grid::Grid::valueChanged, this, [this](int row, int col) {
    SetMessage(QString());
    DataChanged = true;
    // A place with POS sales and additional sales has two rows but one closing flag: the
    // other row's box follows.
    if (col != kCheckClosedCol) return;
    // Column 0 is UPJANG_CODE, the key the rows of one place share.
    const QString place = rgrMaechul->cell(row, 0);
    const QString flag = rgrMaechul->cell(row, kCheckClosedCol);
    for (int r = 0; r < rgrMaechul->rowCount(); ++r) {
      // Rows already holding the flag are skipped, so a change signal raised by setCell below
      // would find less to do each time and come to an end.
      if (r == row || rgrMaechul->cell(r, 0) != place || rgrMaechul->cell(r, kCheckClosedCol) == flag) continue;
      rgrMaechul->setCell(r, kCheckClosedCol, flag);
      // Only an untouched row is promoted to Updated; one with another edit status keeps it. If a
      // place has rows 2 and 5 and row 2 is checked, row 5 gets the same flag and is marked as
      // changed too.
      if (rgrMaechul->rowStatus(r) == zelu::grid::TEditStatus::Unchanged)
        rgrMaechul->setRowStatus(r, zelu::grid::TEditStatus::Updated);
    }
  });
}

// Builds the request panel hidden, with the reason and its buttons above the list of requests.
void TfrmKEI010::BuildRemagamPanel() {
  panRemagam = new QGroupBox(QStringLiteral("재마감 조회 및 결재"), panMain);
  panRemagam->setObjectName(QStringLiteral("panRemagam"));
  auto* layout = new QVBoxLayout(panRemagam);
  layout->setContentsMargins(6, 4, 6, 4);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  row->addWidget(new QLabel(QStringLiteral("재마감  사유"), panRemagam));
  edt_Remarks = new TwEdit(panRemagam);
  edt_Remarks->setObjectName(QStringLiteral("edt_Remarks"));
  edt_Remarks->setMaxLength(100);
  row->addWidget(edt_Remarks, 1);
  bbt_SaveConfirmY = NewButton(QStringLiteral("bbt_SaveConfirmY"), QStringLiteral("결재"), panRemagam);
  bbt_SaveConfirmN = NewButton(QStringLiteral("bbt_SaveConfirmN"), QStringLiteral("저장"), panRemagam);
  bbt_MagamPanClose = NewButton(QStringLiteral("bbt_MagamPanClose"), QStringLiteral("Close"), panRemagam);
  for (QPushButton* b : {bbt_SaveConfirmY, bbt_SaveConfirmN, bbt_MagamPanClose}) row->addWidget(b);
  BindEdit(edt_Remarks);

  rgrMagam = new zelu::grid::Grid(panRemagam);
  rgrMagam->setObjectName(QStringLiteral("rgrMagam"));
  rgrMagam->setEditable(false);
  rgrMagam->addColumn(QStringLiteral("SALE_DATE"), QStringLiteral("마감일자"), 80);
  rgrMagam->addColumn(QStringLiteral("SEQ_NO"), QStringLiteral("순번"), 45);
  rgrMagam->addColumn(QStringLiteral("REMAGAM_REMARKS"), QStringLiteral("재마감사유"), 360).setMaxLength(50);
  rgrMagam->addColumn(QStringLiteral("CONFIRM_NAME"), QStringLiteral("결재자"), 90);
  rgrMagam->addColumn(QStringLiteral("CONFIRM_YN"), QStringLiteral("결재여부"), 60).setAlignment(Qt::AlignCenter);
  rgrMagam->setFixedHeight(120);
  layout->addWidget(rgrMagam);
  // Selecting a request copies its reason into the edit. Index 2 is REMAGAM_REMARKS in the order
  // added above, so a column put before it shifts this read. A negative row leaves the text as it
  // is.
  connect(rgrMagam, &zelu::grid::Grid::rowChanged, this, [this](int row) {
    if (row >= 0) edt_Remarks->setText(rgrMagam->cell(row, 2));
  });
  panRemagam->hide();
  // insertWidget belongs to the box layout, not to QLayout, and the cast holds because BuildGrids
  // installed a QVBoxLayout. Index 0 puts the panel above the totals; while hidden it takes no
  // space.
  static_cast<QVBoxLayout*>(panMain->layout())->insertWidget(0, panRemagam);
}

// Creates the progress panel as a child of panMain without adding it to the layout, so it does not
// push the grids aside. lblTask and prbTask are shortcuts to the panel's own widgets.
void TfrmKEI010::BuildTaskPanel() {
  panTask = new TaskPanel(panMain);
  lblTask = panTask->lblTask;
  prbTask = panTask->prbTask;
  // A job has to keep its progress within 0 to 9, as QProgressBar ignores values outside its
  // range.
  prbTask->setRange(0, 9);
}
