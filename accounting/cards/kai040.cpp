/*
 * Shows the card sales of a period in an upper grid and the deposits of the selected sales row in
 * a lower one, where deposits are added, changed and deleted. Changes and deletions of loaded
 * deposits wait in ChangeGrid until bbtSaveClick. New deposits exist only in the lower grid, so
 * they are written either by the save or when their sales row is left, before the grid is filled
 * for the next one. Both ways go through WriteDeposits inside a transaction. While filling_ is set
 * the row signals are ignored, so code that refills a grid calls the row handlers itself.
 */
#include "accounting/cards/kai040.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "accounting/cards/kai040_procs.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "shell/norowsfound.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/searchdates.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;
using zelu::grid::TEditStatus;

namespace {
// Follows a label or a column title, so each message names the field it is about.
const QString kIncorrect = QStringLiteral("을(를) 정확히 입력하십시오.");
const QString kZeroAmounts = QStringLiteral("금액과 수수료는 0 을 입력하실수 없습니다.");
// Row states in the STATUS column of the deposit grid: "I" has not been written yet, a blank
// stands in the database. "U" and "D" are set only on the copies in ChangeGrid.
const QString kNew = QStringLiteral("I");
const QString kLoaded = QStringLiteral(" ");

// The usage rows of the period, of one card company or (empty code) of all.
const char* const kUsageSql = R"(
SELECT A.SALE_DATE, A.CARD_COMPANY_CODE, B.DETAIL_NAME, A.USE_CNT, A.USE_AMT
  FROM KA020MS A
  LEFT JOIN ZX010MS B ON B.HEAD = 'Z0021' AND B.DETAIL = A.CARD_COMPANY_CODE
 WHERE A.SALE_DATE BETWEEN :F AND :T
   AND A.CARD_COMPANY_CODE = COALESCE(:C, A.CARD_COMPANY_CODE)
 ORDER BY A.SALE_DATE, A.CARD_COMPANY_CODE)";

// The deposits of one usage row, in their order.
const char* const kDepositSql = R"(
SELECT B.IPGUM_DATE, B.IPGUM_AMT, B.COMMISSION, B.SEQ_NO, B.SALE_DATE, B.CARD_COMPANY_CODE
  FROM KA020MS A
  JOIN KA030MS B ON B.SALE_DATE = A.SALE_DATE AND B.CARD_COMPANY_CODE = A.CARD_COMPANY_CODE
 WHERE A.SALE_DATE = :D AND A.CARD_COMPANY_CODE = :C
 ORDER BY B.IPGUM_DATE, B.SEQ_NO)";

QPushButton* barButton(const QString& name, const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setFixedSize(80, 25);
  return b;
}
}  // namespace

TfrmKAI040::TfrmKAI040(QWidget* parent) : TfrmZZI010(parent), prcProc(FormConnection(), QStringLiteral("PR_KAI040_01")) {
  setObjectName(QStringLiteral("frmKAI040"));
  setWindowTitle(QStringLiteral("카드미수금 입금"));

  lblSaleDate = new QLabel(QStringLiteral("* 발생일자"));
  lblSaleDate->setObjectName(QStringLiteral("lblSaleDate"));
  AddSearchControl(lblSaleDate);
  AddSearchDates(this, med_sale_date_from, "med_sale_date_from", med_sale_date_to, "med_sale_date_to");
  lblCardCompany = new QLabel(QStringLiteral("카드사"));
  lblCardCompany->setObjectName(QStringLiteral("lblCardCompany"));
  AddSearchControl(lblCardCompany);
  edt_card_company_code = new TwEdit;
  edt_card_company_code->setObjectName(QStringLiteral("edt_card_company_code"));
  edt_card_company_code->setMaxLength(10);
  edt_card_company_code->setFixedWidth(50);
  AddSearchControl(edt_card_company_code);
  sbt_card_company_code = new QToolButton;
  sbt_card_company_code->setObjectName(QStringLiteral("sbt_card_company_code"));
  sbt_card_company_code->setFocusPolicy(Qt::NoFocus);
  AddSearchControl(sbt_card_company_code);
  wlb_card_company_name = new TwLabel;
  wlb_card_company_name->setObjectName(QStringLiteral("wlb_card_company_name"));
  wlb_card_company_name->setFixedWidth(120);
  AddSearchControl(wlb_card_company_name);
  BindEdits(panSearch);

  auto* layout = new QVBoxLayout(panMain);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  rgrGrid = new zelu::grid::Grid(panMain);
  rgrGrid->setObjectName(QStringLiteral("rgrGrid"));
  rgrGrid->setEditable(false);
  const QString usage = QStringLiteral("매  출");
  rgrGrid->addColumn(QStringLiteral("SALE_DATE"), QStringLiteral("매출일자"), 90).setGroup(usage);
  rgrGrid->addColumn(QStringLiteral("CARD_COMPANY_CODE"), QStringLiteral("카드사"), 60).setGroup(usage);
  rgrGrid->addColumn(QStringLiteral("DETAIL_NAME"), QStringLiteral("카드사명"), 130).setGroup(usage);
  rgrGrid->addColumn(QStringLiteral("USE_CNT"), QStringLiteral("발생건수"), 80)
      .setGroup(usage).setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0")).setFooter(FooterKind::Count);
  rgrGrid->addColumn(QStringLiteral("USE_AMT"), QStringLiteral("금액"), 120)
      .setGroup(usage).setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0")).setFooter(FooterKind::Sum);
  rgrGrid->setFooterVisible(true);
  layout->addWidget(rgrGrid, 3);

  rgrGrid1 = new zelu::grid::Grid(panMain);
  rgrGrid1->setObjectName(QStringLiteral("rgrGrid1"));
  rgrGrid1->setEditable(true);
  rgrGrid1->setEnterMovesToNextCell(true);
  const QString deposit = QStringLiteral("입   금");
  // The date column is locked from the start. Only bbtAddClick opens it, for the row just added.
  rgrGrid1->addColumn(QStringLiteral("IPGUM_DATE"), QStringLiteral("입금일자"), 100)
      .setGroup(deposit)
      .setType(DataType::Date)
      .setDisplayFormat(QStringLiteral("yyyy-mm-dd"))
      .setColor(Qt::yellow)
      .setEditMask(QStringLiteral("9999-99-99;0;_"))
      .setReadOnly(true);
  rgrGrid1->addColumn(QStringLiteral("IPGUM_AMT"), QStringLiteral("금액"), 120)
      .setGroup(deposit).setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0")).setFooter(FooterKind::Sum);
  rgrGrid1->addColumn(QStringLiteral("COMMISSION"), QStringLiteral("수수료"), 120)
      .setGroup(deposit).setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0")).setFooter(FooterKind::Sum);
  // The hidden columns carry the number, sale date and card company that together identify a
  // deposit, and its state. They are compared and sent although the user does not see them.
  rgrGrid1->addColumn(QStringLiteral("SEQ_NO"), QStringLiteral("순번"), 40).setVisible(false).setReadOnly(true);
  rgrGrid1->addColumn(QStringLiteral("SALE_DATE"), QStringLiteral("매출일자"), 80).setVisible(false);
  rgrGrid1->addColumn(QStringLiteral("CARD_COMPANY_CODE"), QStringLiteral("카드사"), 40).setVisible(false);
  rgrGrid1->addColumn(QStringLiteral("STATUS"), QStringLiteral("STATUS"), 20).setVisible(false);
  rgrGrid1->setFooterVisible(true);
  layout->addWidget(rgrGrid1, 2);

  // Same seven columns in the same order as the deposit grid, so DepositRow can be stored
  // unchanged and one set of column constants serves both. The titles are parameter names, by
  // which SetDeposit picks out the values read.
  ChangeGrid.setColumns({QStringLiteral("AIPGUM_DATE"), QStringLiteral("AIPGUM_AMT"), QStringLiteral("ACOMMISSION"),
                         QStringLiteral("ASEQ_NO"), QStringLiteral("ASALE_DATE"), QStringLiteral("ACARD_COMPANY_CODE"),
                         QStringLiteral("STATUS")});

  bbtAdd = barButton(QStringLiteral("bbtAdd"), QStringLiteral("신규(F4)"), panButtons);
  // The position of the save button is looked up anew for each insert, which gives the order add,
  // delete, save.
  buttonRow()->insertWidget(buttonRow()->indexOf(bbtSave), bbtAdd);
  bbtDelete = barButton(QStringLiteral("bbtDelete"), QStringLiteral("삭제(F9)"), panButtons);
  buttonRow()->insertWidget(buttonRow()->indexOf(bbtSave), bbtDelete);
  BindClick(bbtAdd, &TfrmKAI040::bbtAddClick);
  BindClick(bbtDelete, &TfrmKAI040::bbtDeleteClick);
  BindClick(sbt_card_company_code, &TfrmKAI040::sbt_card_company_codeClick);
  popHotkeyAdd = AddHotkey(QStringLiteral("popHotkeyAdd"), QStringLiteral("신규"), Qt::Key_F4, [this] { bbtAddClick(); });
  popHotkeyDelete = AddHotkey(QStringLiteral("popHotkeyDelete"), QStringLiteral("삭제"), Qt::Key_F9, [this] { bbtDeleteClick(); });

  // The move to another row is allowed only if the handler agrees and RunHandler reports success.
  // A handler that fails keeps the cursor, so unsaved deposits are not replaced by the next row's.
  connect(rgrGrid, &zelu::grid::Grid::rowExit, this, [this](int, bool* allow) {
    if (filling_) return;
    if (!RunHandler([&] { *allow = rgrGridRowExit(); })) *allow = false;
  });
  // Negative rows are skipped, because without a current sales row there are no deposits to load.
  connect(rgrGrid, &zelu::grid::Grid::rowChanged, this, [this](int row) {
    if (!filling_ && row >= 0) Handle([this] { rgrGridRowChange(); });
  });
  connect(rgrGrid1, &zelu::grid::Grid::rowExit, this, [this](int row, bool* allow) {
    if (filling_) return;
    if (!RunHandler([&] { *allow = rgrGrid1RowExit(row); })) *allow = false;
  });
  connect(rgrGrid1, &zelu::grid::Grid::rowChanged, this, [this](int row) {
    if (!filling_ && row >= 0) Handle([this] { rgrGrid1RowEnter(); });
  });

  prcProc.declareParams({QStringLiteral("ASALE_DATE"), QStringLiteral("ACARD_COMPANY_CODE"), QStringLiteral("AIPGUM_DATE"),
                         QStringLiteral("ASEQ_NO"), QStringLiteral("AIPGUM_AMT"), QStringLiteral("ACOMMISSION"),
                         QStringLiteral("ASLIP_NO"), QStringLiteral("AU_EMP_NO"), QStringLiteral("AU_IP"),
                         QStringLiteral("ASTATUS")});
}

// ---------------------------------------------------------------- search bar

void TfrmKAI040::FormShow() {
  TfrmZZI010::FormShow();
  med_sale_date_from->setText(GetTodayText());
}

void TfrmKAI040::edtEnter(QWidget* sender) {
  TfrmZZI010::edtEnter(sender);
  if (sender == med_sale_date_from && med_sale_date_from->Text().isEmpty()) med_sale_date_from->setText(GetTodayText());
  // An empty end date takes the start date, so a search for one day needs only the first field.
  // Text already there is kept.
  if (sender == med_sale_date_to && med_sale_date_to->Text().isEmpty()) med_sale_date_to->setText(med_sale_date_from->Text());
}

void TfrmKAI040::edtExit(QWidget* sender) {
  TfrmZZI010::edtExit(sender);
  if (sender == edt_card_company_code)
    wlb_card_company_name->setText(GetCommonCodeName(QStringLiteral("Z0021"), edt_card_company_code->text()));
}

// Enter leads from the start date to the end date, then to the card company, and from there starts
// the search. Setting key to 0 marks the key as used.
void TfrmKAI040::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZI010::edtKeyDown(sender, key, shift);
  if (key == Qt::Key_F1 && sender == edt_card_company_code) {
    key = 0;
    sbt_card_company_codeClick();
    return;
  }
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  if (sender == med_sale_date_from) {
    key = 0;
    med_sale_date_to->setFocus(Qt::TabFocusReason);
  } else if (sender == med_sale_date_to) {
    key = 0;
    edt_card_company_code->setFocus(Qt::TabFocusReason);
  } else if (sender == edt_card_company_code) {
    key = 0;
    // Enter searches while the cursor is still in the field, so edtExit has not looked up the name
    // yet.
    wlb_card_company_name->setText(GetCommonCodeName(QStringLiteral("Z0021"), edt_card_company_code->text()));
    bbtSearchClick();
  }
}

void TfrmKAI040::sbt_card_company_codeClick() {
  QString code = edt_card_company_code->text(), name;
  if (ShowCommonCodeHelp(QStringLiteral("Z0021"), code, name)) {
    edt_card_company_code->setText(code);
    wlb_card_company_name->setText(name);
  }
}

void TfrmKAI040::bbtSearchClick() {
  // Both dates have to be valid before the old rows are touched. The first bad one gets the
  // message and the cursor, and the second is not looked at.
  for (TwMaskEdit* date : {med_sale_date_from, med_sale_date_to}) {
    if (IsOracleDate(date->Text())) continue;
    ShowErrorMessage(lblSaleDate->text() + kIncorrect);
    date->setFocus(Qt::OtherFocusReason);
    return;
  }
  TfrmZZI010::bbtSearchClick();
  qryQuery.close();
  qryQuery.prepare(QString::fromUtf8(kUsageSql));
  qryQuery.bind(QStringLiteral("F"), med_sale_date_from->Text());
  qryQuery.bind(QStringLiteral("T"), med_sale_date_to->Text());
  qryQuery.bind(QStringLiteral("C"), edt_card_company_code->text().trimmed());
  qryQuery.execOrThrow();
  {
    // Without the flag, clearing the rows and setting the current cell could run the exit handlers
    // halfway through the load, and those check and write deposits. The guard lowers it even if
    // the load throws.
    filling_ = true;
    const auto done = qScopeGuard([this] { filling_ = false; });
    rgrGrid->clearRows();
    rgrGrid1->clearRows();
    zelu::grid::Dataset* data = rgrGrid->dataset();
    while (qryQuery.next()) {
      const int r = data->appendRow();
      // The cell holds the date in display form, so code that uses it as a key turns it back with
      // UnformatDateText.
      data->setValue(r, 0, FormatDateText(qryQuery.str(0)));
      for (int c = 1; c < 5; ++c) data->setValue(r, c, qryQuery.value(c));
      data->setRowStatus(r, TEditStatus::Unchanged);
    }
    qryQuery.close();
    rgrGrid->recalcFooters();
    if (rgrGrid->rowCount() > 0) rgrGrid->setCurrentCell(0, 0);
  }
  // The start date stays for another try, while the end date and the card company are emptied.
  if (rgrGrid->rowCount() == 0) {
    ShowInfoMessage(NoRowsFoundText);
    med_sale_date_to->clear();
    edt_card_company_code->clear();
    wlb_card_company_name->clear();
    bbtCancelClick();
    return;
  }
  rgrGrid->setFocus(Qt::OtherFocusReason);
  // The current cell was set while filling_ was still up, so no handler ran for it. This loads the
  // deposits of the first row.
  rgrGridRowChange();
}

// ---------------------------------------------------------------- usage rows

bool TfrmKAI040::rgrGridRowExit() {
  // Takes over the cell still being edited, so the checks below see the typed value and not the
  // old one.
  rgrGrid1->post();
  if (!CheckDepositAmounts()) {
    ShowInfoMessage(kZeroAmounts);
    return false;
  }
  // The order matters: the exit first records a change in the current deposit, and the date check
  // then goes over the recorded changes, this one included.
  if (!rgrGrid1RowExit(rgrGrid1->currentRow()) || !CheckDepositDates()) return false;
  // New deposits are not kept in ChangeGrid and would be lost when the grid is refilled for the
  // next sales row. If writing fails, false keeps the user on this row with the new rows still
  // there.
  return WriteNewDeposits();
}

void TfrmKAI040::rgrGridRowChange() {
  if (rgrGrid->rowCount() == 0) return;
  GetGridDetail();
  // The grid was filled with its signals ignored, so the snapshot and the column locks for the
  // first deposit are set here.
  rgrGrid1RowEnter();
}

void TfrmKAI040::GetGridDetail() {
  const int row = rgrGrid->currentRow();
  if (row < 0 || row >= rgrGrid->rowCount()) return;
  qryQuery.close();
  qryQuery.prepare(QString::fromUtf8(kDepositSql));
  qryQuery.bind(QStringLiteral("D"), UnformatDateText(rgrGrid->cell(row, 0)));
  qryQuery.bind(QStringLiteral("C"), rgrGrid->cell(row, 1));
  qryQuery.execOrThrow();
  filling_ = true;
  const auto done = qScopeGuard([this] { filling_ = false; });
  rgrGrid1->clearRows();
  zelu::grid::Dataset* data = rgrGrid1->dataset();
  while (qryQuery.next()) {
    const int r = data->appendRow();
    // Copies the selected columns in front of STATUS. The select list therefore has to keep the
    // column order of the deposit grid.
    for (int c = 0; c < kStatus; ++c) data->setValue(r, c, qryQuery.value(c));
    data->setValue(r, kStatus, kLoaded);
    data->setRowStatus(r, TEditStatus::Unchanged);
  }
  qryQuery.close();
  // Changes not saved yet are shown again, the latest last.
  for (int ch = 0; ch < ChangeGrid.rowCount(); ++ch)
    for (int r = 0; r < rgrGrid1->rowCount(); ++r) {
      // A change belongs to a row only if number, sale date and card company all agree. Changes
      // recorded under other sales rows match nothing here and stay pending.
      if (ChangeGrid.cell(ch, kSeqNo) != rgrGrid1->cell(r, kSeqNo) || ChangeGrid.cell(ch, kSaleDate) != rgrGrid1->cell(r, kSaleDate) ||
          ChangeGrid.cell(ch, kCardCompany) != rgrGrid1->cell(r, kCardCompany))
        continue;
      // Only the three editable values are put back, and STATUS stays blank. The snapshot is taken
      // afterwards, so showing a pending change again does not count as a new edit.
      for (int c : {kIpgumDate, kIpgumAmt, kCommission})
        if (rgrGrid1->cell(r, c) != ChangeGrid.cell(ch, c)) rgrGrid1->setCell(r, c, ChangeGrid.cell(ch, c));
    }
  rgrGrid1->recalcFooters();
  if (rgrGrid1->rowCount() > 0) rgrGrid1->setCurrentCell(0, kIpgumAmt);
  Column_Edit(false);
}

// ---------------------------------------------------------------- deposit rows

QStringList TfrmKAI040::DepositRow(int row) const {
  QStringList cells;
  for (int c = 0; c < kDepositColumns; ++c) cells << rgrGrid1->cell(row, c);
  return cells;
}

// Goes over all rows in the grid, new and loaded, and stops at the first one refused. An empty
// grid passes.
bool TfrmKAI040::CheckDepositAmounts() const {
  // The writer's own check of every deposit row (an emptied amount counts as 0).
  for (int r = 0; r < rgrGrid1->rowCount(); ++r) {
    zelu::db::ProcParams deposit;
    // Each row is presented as a new deposit, so loaded rows have to meet the same rule for
    // amounts.
    deposit.setValue(QStringLiteral("ASTATUS"), kNew);
    deposit.setValue(QStringLiteral("AIPGUM_AMT"), QString::number(SafeStrToInt64(rgrGrid1->cell(r, kIpgumAmt))));
    deposit.setValue(QStringLiteral("ACOMMISSION"), QString::number(SafeStrToInt64(rgrGrid1->cell(r, kCommission))));
    // The refusal is a text, empty when the amounts are accepted. Only yes or no is passed on, and
    // the callers choose the message.
    if (!DepositAmountsRefusal(deposit).isEmpty()) return false;
  }
  return true;
}

// A deletion is not checked, since its date is not going to be stored. Loaded rows without a
// pending change are passed over too, because nothing of them is sent.
bool TfrmKAI040::CheckDepositDates() {
  // What the save sends: the pending changes, then the new rows.
  for (int ch = 0; ch < ChangeGrid.rowCount(); ++ch)
    if (ChangeGrid.cell(ch, kStatus) != QLatin1String("D") && !IsOracleDate(ChangeGrid.cell(ch, kIpgumDate))) {
      ShowErrorMessage(rgrGrid1->column(kIpgumDate).title() + kIncorrect);
      return false;
    }
  for (int r = 0; r < rgrGrid1->rowCount(); ++r)
    if (rgrGrid1->cell(r, kStatus) == kNew && !IsOracleDate(rgrGrid1->cell(r, kIpgumDate))) {
      ShowErrorMessage(rgrGrid1->column(kIpgumDate).title() + kIncorrect);
      rgrGrid1->setCurrentCell(r, kIpgumDate);
      return false;
    }
  return true;
}

// The lock applies to the whole column, not to one row, so it has to be set again whenever the
// current row changes.
void TfrmKAI040::Column_Edit(bool editable) { rgrGrid1->column(kIpgumDate).setReadOnly(!editable); }

// Compares the same three identifying columns as GetGridDetail, but looks only at entries marked
// "D".
bool TfrmKAI040::DeletionPending(int row) const {
  for (int ch = 0; ch < ChangeGrid.rowCount(); ++ch)
    if (ChangeGrid.cell(ch, kStatus) == QLatin1String("D") && ChangeGrid.cell(ch, kSeqNo) == rgrGrid1->cell(row, kSeqNo) &&
        ChangeGrid.cell(ch, kSaleDate) == rgrGrid1->cell(row, kSaleDate) &&
        ChangeGrid.cell(ch, kCardCompany) == rgrGrid1->cell(row, kCardCompany))
      return true;
  return false;
}

void TfrmKAI040::rgrGrid1RowEnter() {
  const int row = rgrGrid1->currentRow();
  const bool listed = row >= 0 && row < rgrGrid1->rowCount();
  // An empty snapshot stands for no current deposit. rgrGrid1RowExit tests its size before reading
  // from it.
  snapshot_ = listed ? DepositRow(row) : QStringList();
  Column_Edit(false);
  // A deposit listed again while its deletion waits is not edited: the save deletes it first.
  const bool locked = listed && DeletionPending(row);
  // These locks cover whole columns as well, so entering a row without a pending deletion has to
  // open them again.
  for (int c : {kIpgumAmt, kCommission}) rgrGrid1->column(c).setReadOnly(locked);
}

bool TfrmKAI040::rgrGrid1RowExit(int row) {
  // No such row means nothing to check, so the exit is allowed. The save and the sales row exit
  // rely on this when there are no deposits.
  if (row < 0 || row >= rgrGrid1->rowCount()) return true;
  // Only leaving the last row starts this check, but it covers all rows. Between earlier rows the
  // user can move on and correct an amount later.
  if (row == rgrGrid1->rowCount() - 1 && !CheckDepositAmounts()) {
    ShowInfoMessage(kZeroAmounts);
    return false;
  }
  const QStringList now = DepositRow(row);
  // New rows are left out because they are sent from the grid itself; recording them here would
  // write them twice. A loaded row is recorded as soon as one cell differs, for example when an
  // amount goes from 10000 to 12000.
  if (snapshot_.size() == kDepositColumns && snapshot_[kStatus] != kNew && now != snapshot_) {
    QStringList change = now;
    change[kStatus] = QStringLiteral("U");
    RecordDepositChange(row, change, TEditStatus::Updated);
    // Compared again from here, so one change is recorded once.
    snapshot_ = now;
  }
  return true;
}

void TfrmKAI040::RecordDepositChange(int row, const QStringList& change, TEditStatus status) {
  // A deposit is written once, as it is last, against what was read of it: a later change
  // (or its delete) replaces the pending one, which keeps the values read.
  for (int ch = 0; ch < ChangeGrid.rowCount(); ++ch)
    if (ChangeGrid.cell(ch, kSeqNo) == change[kSeqNo] && ChangeGrid.cell(ch, kSaleDate) == change[kSaleDate] &&
        ChangeGrid.cell(ch, kCardCompany) == change[kCardCompany]) {
      // If 10000 was read and 12000 is pending, a further edit to 15000 leaves one entry with
      // 15000, still checked against 10000. Deleting the deposit afterwards turns that same entry
      // into a "D".
      ChangeGrid.setRow(ch, change, status);
      return;
    }
  std::optional<QStringList> read;
  // A row without read values passes an empty optional, which is different from a list of blank
  // cells that would claim blanks were read.
  if (rgrGrid1->dataset()->hasReadValues(row)) {
    read = QStringList();
    for (int c = 0; c < kDepositColumns; ++c) *read << rgrGrid1->readCell(row, c);
  }
  ChangeGrid.appendRow(change, status, read);
}

void TfrmKAI040::bbtAddClick() {
  Guard(bbtAdd);
  rgrGrid1->post();
  const int usage = rgrGrid->currentRow();
  // Needs a selected sales row to belong to, and amounts already accepted in the rows above.
  // Otherwise nothing is added.
  if (usage < 0 || usage >= rgrGrid->rowCount() || !CheckDepositAmounts()) return;
  const int r = rgrGrid1->appendRow();
  if (r < 0) return;
  rgrGrid1->setCell(r, kIpgumDate, GetTodayText());
  rgrGrid1->setCell(r, kIpgumAmt, 0);
  rgrGrid1->setCell(r, kCommission, 0);
  // The identifying values come from the sales row, with the date turned back from its display
  // form, so the new deposit matches when it is loaded again.
  rgrGrid1->setCell(r, kSaleDate, UnformatDateText(rgrGrid->cell(usage, 0)));
  rgrGrid1->setCell(r, kCardCompany, rgrGrid->cell(usage, 1));
  rgrGrid1->setCell(r, kStatus, kNew);
  rgrGrid1->setCurrentCell(r, kIpgumDate);
  rgrGrid1RowEnter();
  // Has to follow rgrGrid1RowEnter, which locks the date column for whichever row is entered.
  Column_Edit(true);
  rgrGrid1->setFocus(Qt::OtherFocusReason);
}

void TfrmKAI040::bbtDeleteClick() {
  Guard(bbtDelete);
  const int row = rgrGrid1->currentRow();
  if (row < 0 || row >= rgrGrid1->rowCount()) return;
  if (!ShowQuestionMessage(QStringLiteral("삭제하시겠습니까?"))) return;
  // A new row was never written, so dropping it from the grid is enough. A loaded one is recorded
  // first, because its cells and read values are gone after deleteRow, and leaves the database
  // only with the next save.
  if (rgrGrid1->cell(row, kStatus) != kNew) {
    QStringList change = DepositRow(row);
    change[kStatus] = QStringLiteral("D");
    RecordDepositChange(row, change, TEditStatus::Deleted);
  }
  // Keeps deleteRow from running the exit checks on the row being removed or on its neighbour.
  filling_ = true;
  {
    const auto done = qScopeGuard([this] { filling_ = false; });
    rgrGrid1->deleteRow(row);
  }
  rgrGrid1->recalcFooters();
  // Another deposit is current now, or none, so the snapshot and locks are set for it here.
  rgrGrid1RowEnter();
}

// ---------------------------------------------------------------- writing

void TfrmKAI040::SetDeposit(const DepositWrite& write) {
  const QStringList& cells = write.cells;
  const QString& status = write.status;
  const zelu::db::ProcRow& read = write.read;
  // The values a loaded deposit was read with: the procedure writes only while it holds them.
  for (const QString& column : {QStringLiteral("AIPGUM_DATE"), QStringLiteral("AIPGUM_AMT"), QStringLiteral("ACOMMISSION")})
    prcProc.params().remove(zelu::db::ReadParam(column));
  // Only date, amount and commission are passed on as read values; the other columns identify the
  // deposit or give its state. New deposits have none, so for them the removal above is all that
  // happens.
  if (read.hasReadValues)
    for (const auto& [param, value] : read.readValues)
      if (param == QLatin1String("AIPGUM_DATE") || param == QLatin1String("AIPGUM_AMT") || param == QLatin1String("ACOMMISSION"))
        prcProc.setParam(zelu::db::ReadParam(param), value);
  prcProc.setParam(QStringLiteral("ASALE_DATE"), cells[kSaleDate]);
  prcProc.setParam(QStringLiteral("ACARD_COMPANY_CODE"), cells[kCardCompany]);
  prcProc.setParam(QStringLiteral("AIPGUM_DATE"), cells[kIpgumDate]);
  // A new deposit goes out without a number. The number is read back from this same parameter
  // after the call.
  prcProc.setParam(QStringLiteral("ASEQ_NO"), status == kNew ? QString() : cells[kSeqNo]);
  prcProc.setParam(QStringLiteral("AIPGUM_AMT"), QString::number(SafeStrToInt64(cells[kIpgumAmt])));
  prcProc.setParam(QStringLiteral("ACOMMISSION"), QString::number(SafeStrToInt64(cells[kCommission])));
  prcProc.setParam(QStringLiteral("ASLIP_NO"), QString());
  prcProc.setParam(QStringLiteral("AU_EMP_NO"), LoginEmpNo);
  prcProc.setParam(QStringLiteral("AU_IP"), LocalIP);
  prcProc.setParam(QStringLiteral("ASTATUS"), status);
}

// The caller opens the transaction and commits it, so the locks and all writes belong together. An
// error leaves this loop at once, and the remaining deposits are not attempted.
void TfrmKAI040::WriteDeposits(const std::vector<DepositWrite>& writes, const std::function<void(int)>& written) {
  const int count = static_cast<int>(writes.size());
  const auto set = [&](int i) { SetDeposit(writes[static_cast<size_t>(i)]); };
  // All rows are locked before the first write, and set runs again for each one because locking
  // leaves the parameters at a different deposit.
  prcProc.lockRows(count, set);
  for (int i = 0; i < count; ++i) {
    set(i);
    prcProc.exec();
    // Called before the next deposit is set, while the output values of this one are still in the
    // parameters.
    written(i);
  }
}

// Returns true when nothing is new or all of it was written, false after showing the error.
// Pending changes in ChangeGrid are not touched.
bool TfrmKAI040::WriteNewDeposits() {
  QList<int> rows;
  for (int r = 0; r < rgrGrid1->rowCount(); ++r)
    if (rgrGrid1->cell(r, kStatus) == kNew) rows << r;
  if (rows.isEmpty()) return true;
  QStringList numbers;
  QString failure;
  try {
    zelu::db::DbTransaction tx(prcProc.connection());
    std::vector<DepositWrite> writes;
    for (int r : rows) writes.push_back({DepositRow(r), kNew, {}});
    // The numbers arrive in the order of the writes, so numbers[i] belongs to rows[i].
    WriteDeposits(writes, [&](int) { numbers << prcProc.param(QStringLiteral("ASEQ_NO")); });
    tx.commit();
  } catch (const zelu::db::DbError& e) {
    failure = e.message();
  }
  // The rows still carry "I" here and the numbers collected so far are not used, so the next
  // attempt sends the same rows again.
  if (!failure.isEmpty()) {
    ShowErrorMessage(failure);
    return false;
  }
  // Written: from now on they are loaded deposits with their numbers.
  for (int i = 0; i < rows.size(); ++i) {
    rgrGrid1->setCell(rows[i], kSeqNo, numbers[i]);
    rgrGrid1->setCell(rows[i], kStatus, kLoaded);
    rgrGrid1->setRowStatus(rows[i], TEditStatus::Unchanged);  // read as written, for a later change
    // The old snapshot still says "I", and rgrGrid1RowExit would take the row for a new one and
    // leave a later edit unrecorded.
    if (rows[i] == rgrGrid1->currentRow()) snapshot_ = DepositRow(rows[i]);
  }
  return true;
}

void TfrmKAI040::bbtSaveClick() {
  TfrmZZI010::bbtSaveClick();
  rgrGrid1->post();
  if (!CheckDepositAmounts()) {
    ShowInfoMessage(kZeroAmounts);
    return;
  }
  // The same steps as on leaving a sales row, so the current deposit's change is in ChangeGrid
  // before anything is collected for the save.
  if (!rgrGrid1RowExit(rgrGrid1->currentRow()) || !CheckDepositDates()) return;
  SetMessage(QString());
  if (!ShowQuestionMessage(QStringLiteral("저장하시겠습니까?"))) return;
  QList<int> newRows;
  QStringList numbers;
  QString failure;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    try {
      zelu::db::DbConnection& db = prcProc.connection();
      if (!db.isConnected()) db.open();
      zelu::db::DbTransaction tx(db);
      std::vector<DepositWrite> writes;
      for (int ch = 0; ch < ChangeGrid.rowCount(); ++ch) {
        QStringList cells;
        for (int c = 0; c < kDepositColumns; ++c) cells << ChangeGrid.cell(ch, c);
        writes.push_back({cells, cells[kStatus], ChangeGrid.procRow(ch)});
      }
      // Marks where the new rows begin in the list. With 2 changes and 3 new rows, writes 0 and 1
      // are the changes and 2 to 4 the new ones, so three numbers are collected below.
      const int changes = static_cast<int>(writes.size());
      for (int r = 0; r < rgrGrid1->rowCount(); ++r) {
        if (rgrGrid1->cell(r, kStatus) != kNew) continue;
        writes.push_back({DepositRow(r), kNew, {}});
        newRows << r;
      }
      WriteDeposits(writes, [&](int i) {
        if (i >= changes) numbers << prcProc.param(QStringLiteral("ASEQ_NO"));
      });
      tx.commit();
    } catch (const zelu::db::DbError& e) {
      // A blank stands in for an error without text, so the empty string can go on meaning
      // success.
      failure = e.message().isEmpty() ? QStringLiteral(" ") : e.message();
    }
  }
  if (!failure.isEmpty()) {
    // An error without text shows no message but still ends the save. The changes and new rows
    // stay as they are and can be saved again.
    if (!failure.trimmed().isEmpty()) ShowErrorMessage(failure);
    return;
  }
  // Written once: the changes are gone and the new rows are loaded deposits now.
  ChangeGrid.clearRows();
  for (int i = 0; i < newRows.size(); ++i) {
    rgrGrid1->setCell(newRows[i], kSeqNo, numbers[i]);
    rgrGrid1->setCell(newRows[i], kStatus, kLoaded);
    rgrGrid1->setRowStatus(newRows[i], TEditStatus::Unchanged);  // read as written, for a later change
  }
  // Takes the snapshot again with the new number and state. With no deletion pending any more, the
  // amount columns open as well.
  rgrGrid1RowEnter();
  SetMessage(QStringLiteral("자료를 저장했습니다."));
}

void TfrmKAI040::bbtCancelClick() {
  TfrmZZI010::bbtCancelClick();
  // Set before the grids are cleared: an exit handler running now would write the new deposits
  // that the user is giving up.
  filling_ = true;
  const auto done = qScopeGuard([this] { filling_ = false; });
  rgrGrid->clearRows();
  rgrGrid1->clearRows();
  rgrGrid->recalcFooters();
  rgrGrid1->recalcFooters();
  ChangeGrid.clearRows();
  snapshot_.clear();
}
