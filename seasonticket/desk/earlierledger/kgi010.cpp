/*
 * Runs the two deposit screens over KG010MS: searching by season, date period and name, editing in
 * the grid and panel, and saving through PR_KGI010_01. The kind passed by KGI010 or KGI011 decides
 * whether amounts can be corrected and cash can be split. The grid's current row is the shared
 * state: splitting, cancelling, the reception list and the jump to KGI030 take the deposit's
 * SEQ_NO from it, and the season from the year box. A save that ran, an accepted split and the
 * cancel dialog each end in Reload, so the list again shows what the database holds.
 */
#include "seasonticket/desk/earlierledger/kgi010.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>

#include "platform/db/connection.h"
#include "platform/db/sqlquery.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twformat.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumedit.h"
#include "platform/reportviewer/rdviewer40.h"
#include "seasonticket/common/commitwrites.h"
#include "seasonticket/desk/earlierledger/kgi010_cancel.h"
#include "seasonticket/desk/earlierledger/kgi010_processing.h"
#include "seasonticket/desk/earlierledger/kgi010_procs.h"
#include "seasonticket/desk/earlierledger/kgi010_receptions.h"
#include "seasonticket/posting/salesposting.h"
#include "shell/createform.h"
#include "shell/k0main.h"
#include "shell/panelinput.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;
using zelu::grid::TEditStatus;

namespace {

// Appended straight to a caption or hint, so "입금일자" becomes "입금일자을(를) 정확히 입력하십시오."; the word in
// front needs no trailing space.
const QString kIncorrect = QStringLiteral("을(를) 정확히 입력하십시오.");
const QString kCancelledDeposit = QStringLiteral("입금이 취소된 항목입니다.");
const QString kAmountFormat = QStringLiteral("#,##0");
const QColor kYearColor(0xFF, 0xFF, 0xCC);  // $CCFFFF

// A hidden column still carries its value: SEQ_NO is never shown, yet it identifies the deposit in
// each action on a row. The columns are addressed elsewhere by the col... indexes, so the order of
// the table below has to agree with those.
struct ColumnSpec {
  const char* field;
  const char* title;
  int width;
  bool money, visible, readOnly;
};
// The stored remarks ride in the hidden last column; the list shows them with "/" for line breaks.
const ColumnSpec kColumns[] = {
    {"IPGUM_DATE", "입금일자", 80, false, true, false},
    {"IPGUM_NAME", "입금자명", 100, false, true, false},
    {"DETAIL_NAME", "입금구분", 70, false, false, true},
    {"IPGUM_AMT", "현금입금", 80, true, true, false},
    {"IPGUM_AMT_BANK", "예금입금", 80, true, true, false},
    {"IPGUM_AMT_CARD", "카드입금", 80, true, true, false},
    {"CANCEL_AMT", "취소금액", 80, true, true, true},
    {"JAN_AMT", "잔액", 80, true, true, true},
    {"REFERENCE_LIST", "참고사항", 200, false, true, true},
    {"SEQ_NO", "순번", 40, false, false, true},
    {"PAY_CODE", "입금방법", 40, false, false, true},
    {"TICKET_NO", "시즌권번호", 90, false, true, true},
    {"TOT", "접수금액", 80, true, true, true},
    {"IPGUM_NAME_ENG", "영문이름", 100, false, false, false},
    {"REFERENCE", "참고사항원문", 100, false, false, false},
};

// The cancelled amount is added, not subtracted, so it lowers the balance only as a negative
// number: 50000 + 0 + 0 + (-50000) leaves 0. COALESCE keeps one null part from making the whole
// balance null.
const char* const kBalance =
    "COALESCE(T1.IPGUM_AMT, 0) + COALESCE(T1.IPGUM_AMT_BANK, 0) + COALESCE(T1.IPGUM_AMT_CARD, 0) + "
    "COALESCE(T1.CANCEL_AMT, 0)";

// Every deposit of the search, also one whose pay code has no name row (its name empty).
const QString kSearchSql = QStringLiteral(R"(
  SELECT T1.IPGUM_DATE, T1.IPGUM_NAME, T2.DETAIL_NAME, T1.IPGUM_AMT, T1.IPGUM_AMT_BANK, T1.IPGUM_AMT_CARD,
         T1.CANCEL_AMT, %1 AS JAN_AMT, REPLACE(REPLACE(T1.REFERENCE, :CRLF, '/'), :LF, '/') AS REFERENCE_LIST,
         T1.SEQ_NO, T1.PAY_CODE, T1.TICKET_NO, %1 AS TOT, T1.IPGUM_NAME_ENG, T1.REFERENCE
    FROM KG010MS T1
    LEFT JOIN ZX010MS T2 ON T2.HEAD = 'Z0016' AND T2.DETAIL = T1.PAY_CODE
   WHERE T1.SEASON_YEAR = :ASEASON_YEAR
     AND T1.IPGUM_DATE BETWEEN :AIPGUM_DATE_FROM AND :AIPGUM_DATE_TO
     AND T1.IPGUM_NAME LIKE :AIPGUM_NAME
   ORDER BY T1.IPGUM_DATE, CAST(T1.SEQ_NO AS BIGINT))")
                                .arg(QLatin1String(kBalance));

// Does in memory what the search does in SQL for REFERENCE_LIST. The pair is replaced before the
// single line feed, so "a\r\nb\nc" becomes "a/b/c" with no stray carriage return.
QString listForm(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("/"));
  text.replace(QLatin1Char('\n'), QLatin1Char('/'));
  return text;
}

}  // namespace

// Builds search panel, columns, data panel and buttons in that order, and binds events only once
// the controls exist. The season, which has no column in the grid, is left out here and set on the
// procedure at each save.
TDepositLedgerForm::TDepositLedgerForm(const DepositScreenKind& kind, QWidget* parent)
    : TfrmKZI020(parent), kind_(kind) {
  setObjectName(QStringLiteral("frm") + QLatin1String(kind.programId));
  setWindowTitle(QString::fromUtf8(kind.caption));
  BuildSearchPanel();
  for (const ColumnSpec& c : kColumns) {
    auto& col = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width)
                    .setVisible(c.visible)
                    .setReadOnly(c.readOnly);
    // Amounts are typed as whole numbers, so the footers can add them up and the cells show
    // thousands separators.
    if (c.money) col.setType(DataType::Long).setDisplayFormat(kAmountFormat).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  rgrGrid->column(colIpgumDate).setType(DataType::Date).setDisplayFormat(QStringLiteral("yyyy-mm-dd"))
      .setEditMask(QStringLiteral("9999-99-99;0; ")).setAlignment(Qt::AlignCenter);
  rgrGrid->column(colIpgumName).setMaxLength(30);
  rgrGrid->column(colTicketNo).setAlignment(Qt::AlignCenter);
  // Relies on the five columns from cash to balance standing next to each other in kColumns; a
  // column put between them would get a sum as well.
  for (int c = colCash; c <= colJan; ++c) rgrGrid->column(c).setFooter(FooterKind::Sum, kAmountFormat).setFooterStyle(Qt::blue, true);
  // Without corrections the three paid amounts are locked in the grid, while date and name stay
  // editable.
  if (!kind.corrections)
    for (int c = colCash; c <= colCard; ++c) rgrGrid->column(c).setReadOnly(true);
  rgrGrid->setFooterVisible(true);
  BuildDataPanel();

  bbtIpgumClick = NewButton(QStringLiteral("bbtIpgumClick"), QStringLiteral("입금처리"), panButtons);
  bbtIpgumCancelClick = NewButton(QStringLiteral("bbtIpgumCancelClick"), QStringLiteral("입금취소"), panButtons);
  AddButton(bbtIpgumClick);
  AddButton(bbtIpgumCancelClick);
  bbtIpgumClick->setVisible(kind.corrections);
  Rdviewer401 = new zelu::report::TRdviewer40(panButtons);
  Rdviewer401->setObjectName(QStringLiteral("Rdviewer401"));
  Rdviewer401->setPlacement(zelu::report::TRdviewer40::Placement::Hidden);  // prints only
  // The menu hotkey is a second way to the same action, so it is switched off along with the
  // button. A deposit is undone by cancelling it.
  bbtDelete->hide();
  bbtDelete->setEnabled(false);
  popHotkeyDelete->setEnabled(false);

  BindEdits(panSearch);
  BindEdits(panData);
  BindClick(bbtIpgumClick, &TDepositLedgerForm::bbtIpgumClickClick);
  BindClick(bbtIpgumCancelClick, &TDepositLedgerForm::bbtIpgumCancelClickClick);
  connect(sbtSearchPayCode, &QToolButton::clicked, this, [this] { edtPayCode->setText(QStringLiteral("110")); });
  // The signal comes from the grid's inner view, so the handler takes no index and works on the
  // current row.
  connect(rgrGrid->view(), &QAbstractItemView::doubleClicked, this, [this] { Handle([this] { rgrGridDblClick(); }); });

  prcKProc.setProcName(QStringLiteral("PR_KGI010_01"));
  // Most names are a grid field with "A" in front, such as ASEQ_NO for SEQ_NO. ASEASON_YEAR has no
  // such field and gets its value in bbtSaveClick.
  prcKProc.declareParams({QStringLiteral("ASEASON_YEAR"), QStringLiteral("ASEQ_NO"), QStringLiteral("AIPGUM_DATE"),
                          QStringLiteral("APAY_CODE"), QStringLiteral("AIPGUM_NAME"), QStringLiteral("ABILL_NO"),
                          QStringLiteral("AIPGUM_AMT"), QStringLiteral("AIPGUM_AMT_BANK"), QStringLiteral("AIPGUM_AMT_CARD"),
                          QStringLiteral("ACANCEL_AMT"), QStringLiteral("AREFERENCE"), QStringLiteral("AIPGUM_NAME_ENG"),
                          QStringLiteral("AEDITSTATUS"), QStringLiteral("AU_EMP_NO"), QStringLiteral("AU_IP")});
  prcKProc.declareOutput(QStringLiteral("AERROR_MSG"));
}

void TDepositLedgerForm::BuildSearchPanel() {
  const auto label = [this](const char* name, const QString& caption) {
    auto* l = new QLabel(caption, panSearch);
    l->setObjectName(QString::fromLatin1(name));
    AddSearchControl(l);
    return l;
  };
  const auto dateEdit = [this](const char* name) {
    auto* m = new TwMaskEdit(panSearch);
    m->setObjectName(QString::fromLatin1(name));
    m->setEditMask(QStringLiteral("9999-99-99;0; "));
    m->setFixedWidth(80);
    AddSearchControl(m);
    return m;
  };
  lblYear = label("lblYear", QStringLiteral("* 시즌년도"));
  spnYear = new QSpinBox(panSearch);
  spnYear->setObjectName(QStringLiteral("spnYear"));
  // The range keeps the year at four digits, which matters because its text is bound in the
  // queries and put in front of the deposit number for KGI030.
  spnYear->setRange(1000, 3000);
  spnYear->setFixedWidth(60);
  // Changed with the arrows only.
  if (auto* edit = spnYear->findChild<QLineEdit*>()) edit->setReadOnly(true);
  TwSetBackground(spnYear, kYearColor);
  AddSearchControl(spnYear);
  lblIpgumDate = label("lblIpgumDate", QStringLiteral("입금일자"));
  medIpgumDateFrom = dateEdit("medIpgumDateFrom");
  label("lblTilde", QStringLiteral("~"));
  medIpgumDateTo = dateEdit("medIpgumDateTo");
  lblIpgumName = label("lblIpgumName", QStringLiteral("입금자명"));
  edtIpgumName = new TwEdit(panSearch);
  edtIpgumName->setObjectName(QStringLiteral("edtIpgumName"));
  edtIpgumName->setMaxLength(30);
  edtIpgumName->setFixedWidth(100);
  AddSearchControl(edtIpgumName);
}

void TDepositLedgerForm::BuildDataPanel() {
  auto* layout = new QGridLayout(panData);
  layout->setContentsMargins(8, 6, 8, 6);
  const auto label = [this, layout](const QString& caption, int row, int col) {
    layout->addWidget(new QLabel(caption, panData), row, col);
  };
  // The hints on this panel repeat column titles from kColumns word for word, so a renamed title
  // has to be changed here too. ValidateRow also uses the hints of the date and name fields in its
  // messages.
  const auto amount = [this](const char* name, const char* hint) {
    auto* e = new TwNumEdit(panData);
    e->setObjectName(QString::fromLatin1(name));
    e->setHint(QString::fromUtf8(hint));
    e->setDisplayFormat(kAmountFormat);
    e->setMaxLength(8);
    return e;
  };
  medIpgumDate1 = new TwMaskEdit(panData);
  medIpgumDate1->setObjectName(QStringLiteral("medIpgumDate1"));
  medIpgumDate1->setEditMask(QStringLiteral("9999-99-99;0; "));
  medIpgumDate1->setHint(QStringLiteral("입금일자"));
  medIpgumDate1->setFixedWidth(80);
  wlbSeqNo = new TwLabel(panData);
  wlbSeqNo->setObjectName(QStringLiteral("wlbSeqNo"));
  wlbSeqNo->setHint(QStringLiteral("순번"));
  wlbSeqNo->setMinimumWidth(40);
  edtIpgumName1 = new TwEdit(panData);
  edtIpgumName1->setObjectName(QStringLiteral("edtIpgumName1"));
  edtIpgumName1->setHint(QStringLiteral("입금자명"));
  edtIpgumName1->setMaxLength(30);
  wneIpgumAmt = amount("wneIpgumAmt", "현금입금");
  wNumEdit1 = amount("wNumEdit1", "예금입금");
  wNumEdit2 = amount("wNumEdit2", "카드입금");
  meoReference = new QPlainTextEdit(panData);
  meoReference->setObjectName(QStringLiteral("meoReference"));
  meoReference->setProperty("Hint", QStringLiteral("참고사항원문"));
  meoReference->setFixedHeight(44);
  // Hidden: the pay method (a desk entry is sent without one) and the Latin name.
  edtPayCode = new TwEdit(panData);
  edtPayCode->setObjectName(QStringLiteral("edtPayCode"));
  edtPayCode->setHint(QStringLiteral("입금방법"));
  edtPayCode->setText(QStringLiteral("110"));
  edtPayCode->hide();
  sbtSearchPayCode = new QToolButton(panData);
  sbtSearchPayCode->setObjectName(QStringLiteral("sbtSearchPayCode"));
  sbtSearchPayCode->hide();
  wlbPayCodeName = new TwLabel(panData);
  wlbPayCodeName->setObjectName(QStringLiteral("wlbPayCodeName"));
  wlbPayCodeName->setHint(QStringLiteral("입금구분"));
  wlbPayCodeName->hide();
  edtIpgumName2 = new TwEdit(panData);
  edtIpgumName2->setObjectName(QStringLiteral("edtIpgumName2"));
  edtIpgumName2->setHint(QStringLiteral("영문이름"));
  edtIpgumName2->hide();

  label(QStringLiteral("입금일자/순번"), 0, 0);
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(medIpgumDate1);
  dateRow->addWidget(wlbSeqNo);
  dateRow->addStretch();
  layout->addLayout(dateRow, 0, 1);
  label(QStringLiteral("입금자명(한글)"), 0, 2);
  layout->addWidget(edtIpgumName1, 0, 3);
  label(QStringLiteral("현금"), 1, 0);
  layout->addWidget(wneIpgumAmt, 1, 1);
  label(QStringLiteral("보통예금"), 1, 2);
  layout->addWidget(wNumEdit1, 1, 3);
  label(QStringLiteral("신용카드"), 1, 4);
  layout->addWidget(wNumEdit2, 1, 5);
  label(QStringLiteral("참고사항"), 2, 0);
  layout->addWidget(meoReference, 2, 1, 1, 5);
  layout->setColumnStretch(6, 1);
}

QString TDepositLedgerForm::SeasonYear() const { return spnYear->text().trimmed(); }

void TDepositLedgerForm::FormCreate() {
  TfrmKZI020::FormCreate();
  const QString today = GetTodayText();
  // A season is named after the year it starts in, with August as the turn: 20240801 gives 2024,
  // while 20240315 goes back 365 days to 20230316 and gives 2023. Comparing the month as text
  // works because it has two digits.
  const QString year = today.mid(4, 2) >= QLatin1String("08") ? today.left(4) : AddDaysToDateText(today, -365).left(4);
  spnYear->setValue(year.toInt());
  medIpgumDateFrom->setText(today);
  medIpgumDateTo->setText(today);
  EditWhenEmpty = true;
  FollowReadOnly = true;
}

// Fills a blank date on entry: the start with today, the end with the start date, so one typed
// date gives a period of a single day. A date already there is kept.
void TDepositLedgerForm::edtEnter(QWidget* sender) {
  TfrmKZI020::edtEnter(sender);
  if (sender == medIpgumDateFrom && medIpgumDateFrom->Text().trimmed().isEmpty()) medIpgumDateFrom->setText(GetTodayText());
  if (sender == medIpgumDateTo && medIpgumDateTo->Text().trimmed().isEmpty())
    medIpgumDateTo->setText(medIpgumDateFrom->Text());
}

// The list column is read-only and otherwise filled by the search, so it would keep the old
// remarks after an edit. It is rebuilt from the stored-remarks cell, after the base handler has
// run.
void TDepositLedgerForm::edtExit(QWidget* sender) {
  TfrmKZI020::edtExit(sender);
  const int row = rgrGrid->currentRow();
  if (sender == meoReference && row >= 0 && row < rgrGrid->rowCount())
    rgrGrid->setCell(row, colReferenceList, listForm(rgrGrid->cell(row, colReference)));
}

// Checks all conditions, opens the report and only then runs the query. Each failed check returns
// before anything is opened, so the rows on screen stay as they were.
void TDepositLedgerForm::bbtSearchClick() {
  Guard(bbtSearch);
  if (SeasonYear().size() <= 3) {
    ShowErrorMessage(lblYear->text() + kIncorrect);
    spnYear->setFocus(Qt::OtherFocusReason);
    return;
  }
  for (TwMaskEdit* date : {medIpgumDateFrom, medIpgumDateTo}) {
    if (IsOracleDate(date->Text())) continue;
    // A filled but wrong date is first reported as wrong and then asked for; a blank one is only
    // asked for.
    if (!date->Text().trimmed().isEmpty()) ShowInfoMessage(QStringLiteral("일자가 잘못되었습니다."));
    ShowErrorMessage(lblIpgumDate->text() + kIncorrect);
    date->setFocus(Qt::OtherFocusReason);
    return;
  }
  const QString from = medIpgumDateFrom->Text().trimmed(), to = medIpgumDateTo->Text().trimmed();
  // The dates are year, month and day without separators, so text order is date order: "20240131"
  // comes before "20240201". Equal dates are allowed and search one day.
  if (from > to) {
    ShowErrorMessage(lblIpgumDate->text() + QStringLiteral(" 범위를") + kIncorrect);
    medIpgumDateFrom->setFocus(Qt::OtherFocusReason);
    return;
  }
  // An empty name gives "%%", which matches every name that is not null. The report gets the same
  // pattern as the query, so both cover the same deposits.
  const QString pattern = QStringLiteral("%") + edtIpgumName->text() + QStringLiteral("%");
  using namespace zelu::report;
  const auto request = ServerReportRequest::make(ReportHosts::read(AppPath), QStringLiteral("SEASON_IPGUM"),
                                                 ReportOptions().add(SeasonYear()).add(from).add(to).add(pattern));
  // Without a valid request the query is not run either, so the list and the report do not drift
  // apart.
  if (!request.isValid()) {
    ShowErrorMessage(request.error());
    return;
  }
  Rdviewer401->Open(request);
  qryQuery.prepare(kSearchSql);
  qryQuery.bind(QStringLiteral("CRLF"), QStringLiteral("\r\n"));
  qryQuery.bind(QStringLiteral("LF"), QStringLiteral("\n"));
  qryQuery.bind(QStringLiteral("ASEASON_YEAR"), SeasonYear());
  qryQuery.bind(QStringLiteral("AIPGUM_DATE_FROM"), from);
  qryQuery.bind(QStringLiteral("AIPGUM_DATE_TO"), to);
  qryQuery.bind(QStringLiteral("AIPGUM_NAME"), pattern);
  // The base handler carries the search on, so the statement and all its parameters have to be
  // ready before this call.
  TfrmKZI020::bbtSearchClick();
}

// Tells a new row from a cancelled one: empty cells mean that nothing has been entered, while "0"
// in all three is a filled row with a total of zero.
bool TDepositLedgerForm::AmountsFilled(int row) const {
  if (row < 0 || row >= rgrGrid->rowCount()) return false;
  return !rgrGrid->cell(row, colCash).isEmpty() && !rgrGrid->cell(row, colBank).isEmpty() &&
         !rgrGrid->cell(row, colCard).isEmpty();
}

// Adds what was paid in and leaves CANCEL_AMT out, so this differs from the balance in colJan. An
// empty cell cannot be told from a zero here, which is why callers ask AmountsFilled first.
qint64 TDepositLedgerForm::DepositTotal(int row) const {
  return zelu::grid::toInt64(rgrGrid->cell(row, colCash)) + zelu::grid::toInt64(rgrGrid->cell(row, colBank)) +
         zelu::grid::toInt64(rgrGrid->cell(row, colCard));
}

// Read-only is a property of the whole column, so it is worked out anew for each row, and before
// the base handler, which then meets the new row's state. Amounts of 30000, 0 and 0 leave the row
// open and cancellable; 0, 0 and 0 lock it and show the message; a row with empty amounts is open
// but cannot be cancelled.
void TDepositLedgerForm::rgrGridRowChange(int row) {
  const bool filled = AmountsFilled(row);
  const bool cancelled = filled && DepositTotal(row) == 0;
  // A cancelled deposit keeps its date, name and remarks. A new row (its amounts not yet
  // filled) is all to fill and has nothing to cancel, whatever the row before held.
  for (int c : {int(colIpgumDate), int(colIpgumName), int(colReference)}) rgrGrid->column(c).setReadOnly(cancelled);
  TfrmKZI020::rgrGridRowChange(row);
  bbtIpgumCancelClick->setEnabled(filled && !cancelled);
  sbtSearchPayCode->setEnabled(!cancelled);
  SetMessage(cancelled ? kCancelledDeposit : QString());
}

void TDepositLedgerForm::bbtAddClick() {
  TfrmKZI020::bbtAddClick();
  const int row = rgrGrid->currentRow();
  // The base handler may have added nothing; then the current row is an existing deposit, whose
  // date must not be overwritten with today's.
  if (row < 0 || rgrGrid->rowStatus(row) != TEditStatus::Inserted) return;
  medIpgumDate1->setText(GetTodayText());
  // Set in the cell as well as in the panel, because ValidateRow reads the date from the cell.
  rgrGrid->setCell(row, colIpgumDate, GetTodayText());
}

// Reports only the first problem found, in the order date, name, amount. With no current row there
// is nothing to check and the answer is true.
bool TDepositLedgerForm::ValidateRow() {
  const int row = rgrGrid->currentRow();
  if (row < 0 || row >= rgrGrid->rowCount()) return true;
  const QString date = rgrGrid->cell(row, colIpgumDate).trimmed();
  QWidget* field = nullptr;
  QString text;
  if (date.isEmpty() || !CheckDateText(date)) {
    field = medIpgumDate1;
    text = medIpgumDate1->Hint() + kIncorrect;
  } else if (rgrGrid->cell(row, colIpgumName).trimmed().isEmpty()) {
    field = edtIpgumName1;
    text = edtIpgumName1->Hint() + kIncorrect;
  } else if (rgrGrid->rowStatus(row) == TEditStatus::Inserted && zelu::grid::toInt64(rgrGrid->cell(row, colCash)) < 0) {
    // Negative cash is refused for new rows only; zero passes.
    field = wneIpgumAmt;
    text = QStringLiteral("입금액이 정확하지 않습니다");
  }
  if (!field) return true;
  ShowErrorMessage(text);
  // The focus moves only to a field that can take it, since a row's state may have disabled the
  // field.
  if (field->isEnabled() && field->isVisibleTo(this)) field->setFocus(Qt::OtherFocusReason);
  return false;
}

void TDepositLedgerForm::bbtSaveClick() {
  // Taken from the year box at the moment of saving, as the rows themselves carry no season.
  prcKProc.setParam(QStringLiteral("ASEASON_YEAR"), SeasonYear());
  // The base handler may stop before it reaches SaveRows. Comparing the counter shows whether it
  // got there; if not, nothing is reloaded and the user's entries stay in the grid.
  const int before = saveRuns_;
  TfrmKZI020::bbtSaveClick();
  // Saved or refused by the database: the list is read again either way.
  if (saveRuns_ != before) Reload();
}

// Counts the runs started, not their success; bbtSaveClick looks only at the difference.
void TDepositLedgerForm::SaveRows() {
  ++saveRuns_;
  TfrmKZI020::SaveRows();
}

// Leaves the current edit through the base cancel handler before searching. The search uses the
// conditions now in the panel and repeats its checks, and it opens the report again too.
void TDepositLedgerForm::Reload() {
  TfrmKZI020::bbtCancelClick();
  bbtSearchClick();
}

// Splits the cash of the current deposit in a dialog. The checks run from cheap to costly: panel
// fields, posting day, then the refusal check in the database, so the dialog opens only for a
// deposit that can be processed.
void TDepositLedgerForm::bbtIpgumClickClick() {
  Guard(bbtIpgumClick);
  // The panel is written to the row first, so an edit still in progress is in the grid before the
  // dialog opens. The checks below read the panel fields.
  WritePanelToRow();
  const int row = rgrGrid->currentRow();
  if (row < 0 || row >= rgrGrid->rowCount()) return;
  const QString date = medIpgumDate1->Text();
  if (!IsValidDateText(date)) {
    ShowInfoMessage(QStringLiteral("입금일자/순번") + kIncorrect);
    medIpgumDate1->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (edtIpgumName1->text().trimmed().isEmpty()) {
    ShowInfoMessage(QStringLiteral("입금자명(한글)") + kIncorrect);
    edtIpgumName1->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Only the cash part is split, so a deposit paid wholly by bank or card stops here.
  if (wneIpgumAmt->Value() == 0) {
    ShowInfoMessage(QStringLiteral("현금") + kIncorrect);
    wneIpgumAmt->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The processing books the deposit's parts on its date: said before the parts are entered.
  if (!ConnectDB() || !PostingDayOrShowError(FormConnection(), seasonpos::kConfirmDayLabel, date)) return;
  // A deposit's cash is split once: a row already processed is refused by the procedure's own
  // check before the parts are entered.
  const QString seqNo = rgrGrid->cell(row, colSeqNo);
  QString split;
  {
    // The inner block ends this transaction before a message or the dialog opens, so it is not
    // held while the user decides.
    zelu::db::DbTransaction readOnly(FormConnection());  // never committed
    split = DepositProcessingRefusal(FormConnection(), SeasonYear(), seqNo, wneIpgumAmt->Value());
  }
  if (!split.isEmpty()) {
    ShowErrorMessage(split);
    return;
  }
  // The dialog gets all its values before exec and is destroyed when this function ends.
  std::unique_ptr<TfrmKGH010> popup(CreateForm<TfrmKGH010>());
  popup->SetPaymentTotal(wneIpgumAmt->Value());
  popup->SeasonYear = SeasonYear();
  popup->SeqNo = seqNo;
  popup->IpgumDate = date;
  popup->IpgumName = edtIpgumName1->text();
  popup->Reference = meoReference->toPlainText();
  // A dialog closed without acceptance leaves the list, its position and its edits alone.
  if (popup->exec() == QDialog::Accepted) Reload();
}

// Cancels a deposit, wholly or in part, in a dialog that also lists its earlier cancel lines from
// KG011MS. The posting day is checked before the question, so the user is not asked about
// something that would then be refused.
void TDepositLedgerForm::bbtIpgumCancelClickClick() {
  Guard(bbtIpgumCancelClick);
  const int row = rgrGrid->currentRow();
  if (row < 0 || row >= rgrGrid->rowCount()) return;
  // A cancel line is dated today: said before the question.
  if (!ConnectDB() || !PostingDayOrShowError(FormConnection(), seasonpos::kCancelDayLabel, GetTodayText())) return;
  if (!ShowQuestionMessage(QStringLiteral("입금취소하시겠습니까?"))) return;
  std::unique_ptr<TfrmKGH011> popup(CreateForm<TfrmKGH011>());
  popup->SeasonYear = SeasonYear();
  popup->SeqNo = rgrGrid->cell(row, colSeqNo);
  popup->IpgumName = rgrGrid->cell(row, colIpgumName);
  popup->JanAmt = rgrGrid->cell(row, colJan);
  // With no balance left there is nothing more to cancel, so the dialog is told "N" and still
  // opens to show the earlier lines.
  if (zelu::grid::toInt64(popup->JanAmt) == 0) popup->CancelYn = QStringLiteral("N");
  zelu::db::SqlQuery q(FormConnection());
  q.run(QStringLiteral("SELECT SEQ_NO_SUB, CANCEL_DATE, CANCEL_AMT, CANCEL_NAME, REFERENCE FROM KG011MS "
                       "WHERE SEASON_YEAR = :SEASON_YEAR AND SEQ_NO = :SEQ_NO ORDER BY SEQ_NO_SUB"),
        {{QStringLiteral("SEASON_YEAR"), popup->SeasonYear}, {QStringLiteral("SEQ_NO"), popup->SeqNo}});
  while (q.next()) popup->AddLine({q.str(0), q.str(1), q.str(2), q.str(3), q.str(4)});
  // The query is closed before the modal dialog, so no cursor stays open while it is shown.
  q.close();
  // The result is not looked at: the list is read again however the dialog is closed.
  popup->exec();
  Reload();
}

// Hands the deposit to the reception screen KGI030 through fields of the main window. A cancelled
// deposit is refused, as no tickets may be received against it.
void TDepositLedgerForm::rgrGridDblClick() {
  const int row = rgrGrid->currentRow();
  if (row < 0 || row >= rgrGrid->rowCount()) return;
  if (AmountsFilled(row) && DepositTotal(row) == 0) {
    ShowErrorMessage(kCancelledDeposit);
    return;
  }
  rgrGridRowChange(row);
  TfrmK0Main* main = frmK0Main;
  if (!main) return;
  // The reception screen reads the slots when it is made, so an open one is made anew.
  main->closeProgram(QStringLiteral("KGI030"));
  main->SeasonYear = SeasonYear();
  // Season and sequence number are joined without a separator: season 2024 and number 15 give
  // "202415". The season's fixed four digits keep the two parts separable.
  main->IpgumNo = SeasonYear() + rgrGrid->cell(row, colSeqNo);
  main->IpgumDateFrom = rgrGrid->cell(row, colIpgumDate);
  main->IpgumDateTo = rgrGrid->cell(row, colIpgumDate);
  // Passes the remaining balance, not the amount paid in, and only from the correction screen;
  // otherwise the slot is not set here.
  if (kind_.corrections) main->IpgumAmt = QString::number(zelu::grid::toInt64(rgrGrid->cell(row, colJan)));
  CallProgram(QStringLiteral("시즌권 접수"), QStringLiteral("KGI030"));
  // The slots are emptied once the screen is open, so that KGI030 opened later from the menu does
  // not pick up this deposit.
  main->SeasonYear.clear();
  main->IpgumNo.clear();
  main->IpgumDateFrom.clear();
  main->IpgumDateTo.clear();
  main->IpgumAmt.clear();
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void TDepositLedgerForm::rgrGridKeyDown(int key, Qt::KeyboardModifiers shift) {
  // The base handler gets the key by value and runs first; F1 then shows the receptions in any
  // case.
  TfrmKZI020::rgrGridKeyDown(key, shift);
  if (key == Qt::Key_F1) ShowReceptionDetails();
}

// Lists the tickets received against the current deposit, matched by season and SEQ_NO in KG020MS.
// The rows are collected and the query closed first, so the count is known before choosing between
// the message and the dialog, and neither waits on an open query.
void TDepositLedgerForm::ShowReceptionDetails() {
  const int row = rgrGrid->currentRow();
  if (row < 0 || row >= rgrGrid->rowCount()) return;
  zelu::db::SqlQuery q(FormConnection());
  q.run(QStringLiteral("SELECT SEASON_YEAR, ACCEPT_DATE, APPLICANT_NAME, SEASON_TICKET_NO FROM KG020MS "
                       "WHERE SEASON_YEAR = :SEASON_YEAR AND SEQ_NO = :SEQ_NO ORDER BY ACCEPT_NO"),
        {{QStringLiteral("SEASON_YEAR"), SeasonYear()}, {QStringLiteral("SEQ_NO"), rgrGrid->cell(row, colSeqNo)}});
  QList<QStringList> rows;
  while (q.next()) rows.append({q.str(0), FormatDateText(q.str(1).trimmed()), q.str(2), q.str(3)});
  q.close();
  if (rows.isEmpty()) {
    ShowInfoMessage(QStringLiteral("시즌권 접수 내용이 없습니다"));
    return;
  }
  std::unique_ptr<TfrmKGH012> popup(CreateForm<TfrmKGH012>());
  for (const QStringList& r : rows) popup->AddRow(r);
  popup->exec();
}

// The values are the program id, which also forms the object name "frmKGI010", the caption, and
// whether corrections are allowed. With false the amounts are locked and the processing button is
// hidden, but cancelling remains available.
TfrmKGI010::TfrmKGI010(QWidget* parent) : TDepositLedgerForm({"KGI010", "시즌권 입금", false}, parent) {}
TfrmKGI011::TfrmKGI011(QWidget* parent) : TDepositLedgerForm({"KGI011", "시즌권 입금 수정", true}, parent) {}
