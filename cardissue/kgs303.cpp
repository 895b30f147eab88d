/*
 * Shows accepted season-ticket gate passes in two grids: counts per day, card and GUBUN at the
 * left, and the single passes of the selected row's card at the right. Both statements share
 * PassFilter, so they agree on period rules and card type. The search binds qryQuery, lets the
 * base class run it and then fills the detail through qryTemp; after that, each change of row
 * fills the detail again. While searching_ is set, row changes are ignored, so loading the list
 * doesn't start a detail query.
 */
#include "cardissue/kgs303.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QSplitter>

#include "cardissue/gateuse.h"
#include "platform/db/connection.h"
#include "platform/db/gate.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;

namespace {

// The quotes belong to the value: it is pasted into the SQL as a literal, in the filter and in the
// select list.
const char* const kSeasonCardType = "'시즌권'";
// Accepted season-ticket passes from the begin date's midnight up to, not including, the
// midnight after the end date.
QString PassFilter() {
  // COALESCE makes a null REASON count as empty, and so as an accepted pass. For an end date of
  // 20240131 the upper bound is 2024-02-01 00:00, so a pass at 23:59:59.5 is still counted.
  return QStringLiteral("\n WHERE PASSTIME >= :FROM_TIME AND PASSTIME < :TO_TIME AND COALESCE(REASON, '') = '' AND CARDTYPE = ") +
         QString::fromUtf8(kSeasonCardType);
}

// These indexes follow the order of the addColumn calls in the constructor. The detail is filled
// by position, so its statement must keep that order as well.
enum { kListDay, kListGubun, kListType, kListRf, kListCount };
enum { kDetailTime, kDetailGate };

}  // namespace

// The same day expression goes into the select list and GROUP BY, so both must come from the one
// variable. PassFilter is added after the first arg() call and takes no part in the replacement.
// The CAST gives the parameter a type where it stands alone in the IS NULL test.
QString TfrmKGS303::ListSql(const zelu::db::DbConnection& db) {
  const QString day = db.dialect().dayTextOf(QStringLiteral("PASSTIME"));
  // An empty RF field takes every card. The filter keeps one card type, so the type is not a
  // grouping key (fewer keys to sort); the order is the grouping's, so no second sort.
  return QStringLiteral("SELECT %1 AS PASS_DAY, GUBUN, %3 AS CARDTYPE, SERIALNO, COUNT(*) AS PASS_CNT FROM %2")
             .arg(day, zelu::db::gate::kLinkTable, QString::fromUtf8(kSeasonCardType)) +
         PassFilter() +
         QStringLiteral("\n   AND (SERIALNO = :RF_NUMBER OR CAST(:RF_NUMBER AS VARCHAR(20)) IS NULL)"
                        "\n GROUP BY %1, SERIALNO, GUBUN\n ORDER BY PASS_DAY, SERIALNO, GUBUN")
             .arg(day);
}

// Sorts by the PASSTIME column itself and not by the text made from it for display.
QString TfrmKGS303::DetailSql(const zelu::db::DbConnection& db) {
  return QStringLiteral("SELECT %1 AS PASS_TIME, GATEID, GUBUN, CARDTYPE, SERIALNO, REASON FROM %2")
             .arg(db.dialect().timestampTextOf(QStringLiteral("PASSTIME")), zelu::db::gate::kLinkTable) +
         PassFilter() + QStringLiteral("\n   AND SERIALNO = :RF_NUMBER\n ORDER BY PASSTIME");
}

TfrmKGS303::TfrmKGS303(QWidget* parent) : TfrmZZI090(parent) {
  setObjectName(QStringLiteral("frmKGS303"));
  setWindowTitle(QStringLiteral("frmKGS303"));

  AddSearchControl(new QLabel(QStringLiteral("조회기간 :")));
  medFromDate = new TwMaskEdit;
  medFromDate->setObjectName(QStringLiteral("medFromDate"));
  medToDate = new TwMaskEdit;
  medToDate->setObjectName(QStringLiteral("medToDate"));
  for (TwMaskEdit* date : {medFromDate, medToDate}) {
    // The 0 in the mask's second part keeps the slashes out of the value, as the yyyyMMdd parsing
    // in the searches expects.
    date->setEditMask(QStringLiteral("!9999/99/00;0;_"));
    date->setFixedWidth(86);
    date->setText(GetTodayText());
    BindEdit(date);
  }
  AddSearchControl(medFromDate);
  AddSearchControl(new QLabel(QStringLiteral("~")));
  AddSearchControl(medToDate);
  AddSearchControl(new QLabel(QStringLiteral("RF_NUMBER")));
  edtRfNumber = new TwEdit;
  edtRfNumber->setObjectName(QStringLiteral("edtRfNumber"));
  // The cast calls QLineEdit's own setMaxLength, whatever TwEdit declares under that name.
  static_cast<QLineEdit*>(edtRfNumber)->setMaxLength(10);
  edtRfNumber->setFixedWidth(100);
  BindEdit(edtRfNumber);
  AddSearchControl(edtRfNumber);

  for (QWidget* hidden : std::initializer_list<QWidget*>{bbtSave, bbtAdd, bbtDelete}) hidden->hide();
  for (QAction* key : {popHotkeySave, popHotkeyAdd, popHotkeyDelete}) key->setShortcut(QKeySequence());

  rgrGrid->setEditable(false);
  rgrGrid->addColumn(QStringLiteral("PASS_DAY"), QStringLiteral("이용일자"), 80).setReadOnly(true);
  rgrGrid->addColumn(QStringLiteral("GUBUN"), QStringLiteral("구분"), 80).setReadOnly(true);
  rgrGrid->addColumn(QStringLiteral("CARDTYPE"), QStringLiteral("타입"), 70).setReadOnly(true);
  rgrGrid->addColumn(QStringLiteral("SERIALNO"), QStringLiteral("RF_NUMBER"), 100).setReadOnly(true);
  rgrGrid->addColumn(QStringLiteral("PASS_CNT"), QStringLiteral("이용횟수"), 70).setReadOnly(true).setType(DataType::Long);

  // The list at the left, the chosen card's passes at the right.
  panel1Layout()->removeWidget(rgrGrid);
  // The grid has to leave the panel's layout before it moves into the splitter, which then takes
  // its place there.
  auto* split = new QSplitter(Qt::Horizontal, Panel1);
  split->setObjectName(QStringLiteral("splGate"));
  split->addWidget(rgrGrid);
  rgrDetail = new zelu::grid::Grid(split);
  rgrDetail->setObjectName(QStringLiteral("rgrDetail"));
  rgrDetail->setEditable(false);
  rgrDetail->addColumn(QStringLiteral("PASS_TIME"), QStringLiteral("이용일시"), 135);
  rgrDetail->addColumn(QStringLiteral("GATEID"), QStringLiteral("게이트"), 90);
  rgrDetail->addColumn(QStringLiteral("GUBUN"), QStringLiteral("구분"), 55);
  rgrDetail->addColumn(QStringLiteral("CARDTYPE"), QStringLiteral("타입"), 55);
  rgrDetail->addColumn(QStringLiteral("SERIALNO"), QStringLiteral("RF_NUMBER"), 85);
  rgrDetail->addColumn(QStringLiteral("REASON"), QStringLiteral("REASON"), 60);
  split->addWidget(rgrDetail);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);
  panel1Layout()->addWidget(split, 1);

  // A row of -1 means that nothing is selected and is ignored.
  connect(rgrGrid, &zelu::grid::Grid::rowChanged, this, [this](int row) {
    if (!searching_ && row >= 0) Handle([this] { rgrGridRowChange(); });
  });
}

void TfrmKGS303::bbtSearchClick() {
  const QDate from = QDate::fromString(medFromDate->Text(), QStringLiteral("yyyyMMdd"));
  const QDate to = QDate::fromString(medToDate->Text(), QStringLiteral("yyyyMMdd"));
  // The statement is prepared before its values are bound, and the base class's search runs it
  // afterwards.
  PrepareGateSql(qryQuery, ListSql(qryQuery.connection()));
  // An invalid date binds null: the period is empty and so is the list.
  qryQuery.bind(QStringLiteral("FROM_TIME"), from.isValid() ? QVariant(QDateTime(from, QTime(0, 0))) : QVariant());
  qryQuery.bind(QStringLiteral("TO_TIME"), to.isValid() ? QVariant(QDateTime(to.addDays(1), QTime(0, 0))) : QVariant());
  qryQuery.bind(QStringLiteral("RF_NUMBER"), edtRfNumber->text().trimmed());
  searching_ = true;
  {
    // The guard clears the flag even when the search throws; otherwise row changes would stay
    // ignored from then on.
    const auto done = qScopeGuard([this] { searching_ = false; });
    TfrmZZI090::bbtSearchClick();
  }
  // Needed because the row change made by the search itself was ignored.
  ShowDetail();
}

void TfrmKGS303::bbtCancelClick() {
  TfrmZZI090::bbtCancelClick();
  rgrDetail->clearRows();
}

void TfrmKGS303::rgrGridRowChange() { ShowDetail(); }

// Reads the dates from the fields again and covers the whole period, not just the selected row's
// day: for a card listed on the 3rd and the 5th, either row shows the passes of both days. With an
// empty list the detail is only cleared.
void TfrmKGS303::ShowDetail() {
  rgrDetail->clearRows();
  if (rgrGrid->rowCount() == 0) return;
  // Without a current row, currentRow() is negative and the first row is used.
  const QString rf = rgrGrid->cell(std::max(rgrGrid->currentRow(), 0), kListRf);
  const QDate from = QDate::fromString(medFromDate->Text(), QStringLiteral("yyyyMMdd"));
  const QDate to = QDate::fromString(medToDate->Text(), QStringLiteral("yyyyMMdd"));
  PrepareGateSql(qryTemp, DetailSql(qryTemp.connection()));
  qryTemp.bind(QStringLiteral("FROM_TIME"), QDateTime(from, QTime(0, 0)));
  qryTemp.bind(QStringLiteral("TO_TIME"), QDateTime(to.addDays(1), QTime(0, 0)));
  qryTemp.bind(QStringLiteral("RF_NUMBER"), rf);
  FillGridByPosition(rgrDetail, qryTemp);
  // The detail query delivers GATEID as stored; each value is replaced in the grid's dataset by
  // what LiftName returns for it.
  for (int r = 0; r < rgrDetail->rowCount(); ++r)
    rgrDetail->dataset()->setValue(r, kDetailGate, LiftName(rgrDetail->cell(r, kDetailGate)));
}
