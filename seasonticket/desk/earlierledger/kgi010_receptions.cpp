/*
 * Builds a read-only popup: a grid of receptions, and above it fields that repeat the current row.
 * The opener hands the rows in through AddRow before the popup is shown, and FormShow then selects
 * the first one. From there a change of row in the grid runs ShowRow, which copies that row's
 * cells into the fields. Nothing here queries the database or writes back.
 */
#include "seasonticket/desk/earlierledger/kgi010_receptions.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/grid/grid.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "shell/zzc000.h"

TfrmKGH012::TfrmKGH012(QWidget* parent) : TfrmZZH000(parent) {
  setObjectName(QStringLiteral("frmKGH012"));
  setWindowTitle(QStringLiteral("접수상세사항"));
  // The OK button and its hotkey are separate objects, so hiding the one does not switch off the
  // other.
  bbtOK->hide();
  popHotkeyOK->setEnabled(false);
  auto* main = new QVBoxLayout(panMain);
  auto* fields = new QGridLayout;
  const auto edit = [this](const char* name) {
    auto* e = new TwEdit(panMain);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
  };
  edtSeasonYear = edit("edtSeasonYear");
  medAcceptDate = new TwMaskEdit(panMain);
  medAcceptDate->setObjectName(QStringLiteral("medAcceptDate"));
  medAcceptDate->setEditMask(QStringLiteral("9999-99-99;0; "));
  medAcceptDate->setReadOnly(true);
  edtApplicantName = edit("edtApplicantName");
  edtTicketNo = edit("edtTicketNo");
  fields->addWidget(new QLabel(QStringLiteral("시즌연도"), panMain), 0, 0);
  fields->addWidget(edtSeasonYear, 0, 1);
  fields->addWidget(new QLabel(QStringLiteral("접수일자"), panMain), 0, 2);
  fields->addWidget(medAcceptDate, 0, 3);
  fields->addWidget(new QLabel(QStringLiteral("신청자"), panMain), 1, 0);
  fields->addWidget(edtApplicantName, 1, 1);
  fields->addWidget(new QLabel(QStringLiteral("시즌권번호"), panMain), 1, 2);
  fields->addWidget(edtTicketNo, 1, 3);
  main->addLayout(fields);
  rgrGrid = new zelu::grid::Grid(panMain);
  rgrGrid->setObjectName(QStringLiteral("rgrGrid"));
  // AddRow and ShowRow address these columns by number, 0 to 3, so a change of their order must be
  // made in both and in the opener's cell lists.
  rgrGrid->addColumn(QStringLiteral("SEASON_YEAR"), QStringLiteral("시즌연도"), 60).setReadOnly(true);
  rgrGrid->addColumn(QStringLiteral("ACCEPT_DATE"), QStringLiteral("접수일자"), 80).setReadOnly(true);
  rgrGrid->addColumn(QStringLiteral("APPLICANT_NAME"), QStringLiteral("신청자"), 100).setReadOnly(true);
  rgrGrid->addColumn(QStringLiteral("SEASON_TICKET_NO"), QStringLiteral("시즌권번호"), 100).setReadOnly(true);
  main->addWidget(rgrGrid, 1);
  connect(rgrGrid, &zelu::grid::Grid::rowChanged, this, [this](int row, int) { ShowRow(row); });
  SetClientSize(420, 320);
}

// Cells beyond the grid's columns are dropped; a shorter list leaves the remaining cells of the
// row unset.
void TfrmKGH012::AddRow(const QStringList& cells) {
  const int row = rgrGrid->appendRow();
  for (int c = 0; c < cells.size() && c < rgrGrid->columnCount(); ++c) rgrGrid->setCell(row, c, cells[c]);
  rgrGrid->dataset()->mergeChanges();
}

void TfrmKGH012::FormShow() {
  if (rgrGrid->rowCount() > 0) rgrGrid->setCurrentCell(0, 0);
  // Called directly as well, so the fields are filled even if selecting row 0 raises no
  // rowChanged. With no rows the range check in ShowRow returns and the fields stay blank.
  ShowRow(0);
}

void TfrmKGH012::ShowRow(int row) {
  if (row < 0 || row >= rgrGrid->rowCount()) return;
  edtSeasonYear->setText(rgrGrid->cell(row, 0));
  // The cell holds the date with its dashes, while the edit's mask supplies its own, so they are
  // taken out first.
  medAcceptDate->setText(UnformatDateText(rgrGrid->cell(row, 1)));
  edtApplicantName->setText(rgrGrid->cell(row, 2));
  edtTicketNo->setText(rgrGrid->cell(row, 3));
}
