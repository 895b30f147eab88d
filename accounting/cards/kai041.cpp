/*
 * Moves card approval rows from a chosen workbook through an editable grid into the database.
 * Loading fills the grid. Saving turns each grid row into a parameter set, checks them all,
 * numbers the alike ones and only then opens the transaction, so a refused row stops the save
 * before any database work. The column numbers tie the parts together: titles, save inputs and
 * grid cells all use the sheet's 1-based columns, so a shifted column has to be changed in each
 * table. Key presses on the grid's view are filtered here to insert and delete rows.
 */
#include "accounting/cards/kai041.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "accounting/cards/approvalsheet.h"
#include "accounting/cards/vanapprovalsheet.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/office/desktop.h"
#include "shell/taskpanel.h"
#include "shell/zzc000.h"

namespace {

// Titles by position: entry c - 1 heads sheet column c. They are for display only; "구분" stands
// over both column 1 and column 18, so a title cannot identify a column.
const char* const kTitles[VanApprovalSheet::kColumns] = {
    "구분",       "카드번호",   "거래일자",   "거래시각",   "승인금액",   "봉사료",     "할부",
    "승인번호",   "취소여부",   "취소일자",   "취소시각",   "원거래일자", "원거래시각", "당승취",
    "발급사",     "매입사",     "가맹점번호", "구분",       "사업자번호", "단말기",     "지점코드",
    "지점명",     "강제입력",   "유류구분",   "국내해외",   "상태",       "매입요청일", "매입결과일",
    "입금예정일", "실입금일자", "매입요청상태", "매입결과상태", "수수료",  "매입반송내용", "부가정보1",
    "부가정보2",  "부가정보3",  "부가정보4",  "일반단말기여부"};

// The inputs of PR_KAI040_01's sheet set and the sheet column (1-based) each is taken from;
// 0: always empty.
struct Input {
  const char* param;
  int column;
};
// Serves two purposes: RowParams reads the cells to send from it, and the constructor uses it to
// decide which columns may be edited. Adding an entry for a column above 13 therefore also opens
// that column for typing.
constexpr Input kInputs[] = {{"ACARD_NO", 2},           {"AAGREE_DATE", 3},     {"AAGREE_NO", 8},
                             {"ACANCEL_YN", 1},         {"AAGREE_AMT", 5},      {"ACANCEL_DATE", 10},
                             {"ACARD_COMPANY_NAME", 16}, {"AT_ID", 20},          {"AIPGUM_PLANDATE", 29},
                             {"AIPGUM_DATE", 30},        {"ACOMPARE_DATE", 0},   {"ATID_GUBUN", 39}};
constexpr int kKindColumn = 1;
// Sent by RowParams on its own, outside kInputs. The column stays read-only either way, as it lies
// within 2 to 13.
constexpr int kCancelTimeColumn = 11;

// "구분": "승인" an approval ("Y"), "취소" a cancellation ("N"); anything else has no kind.
QString CancelYn(const QString& kind) {
  const QString k = kind.trimmed();
  if (k == QStringLiteral("승인")) return QStringLiteral("Y");
  if (k == QStringLiteral("취소")) return QStringLiteral("N");
  return {};
}

}  // namespace

TfrmKAI041::TfrmKAI041(QWidget* parent) : TfrmZZI000(parent) {
  setObjectName(QStringLiteral("frmKAI041"));
  stbMessage->hide();

  auto* layout = new QVBoxLayout(panMain);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  auto* top = new QHBoxLayout;
  top->setContentsMargins(6, 4, 6, 0);
  Label2 = new QLabel(QStringLiteral("조회건수"), panMain);
  Label2->setObjectName(QStringLiteral("Label2"));
  ProgressBar1 = new QProgressBar(panMain);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  // A range of 0 to 0 would make Qt show a moving busy bar, so the idle bar gets a maximum of 1.
  ProgressBar1->setRange(0, 1);
  ProgressBar1->setValue(0);
  ProgressBar1->setFixedWidth(260);
  top->addWidget(Label2, 1);
  top->addWidget(ProgressBar1);
  layout->addLayout(top);

  rgrGrid = new zelu::grid::Grid(panMain);
  rgrGrid->setObjectName(QStringLiteral("rgrGrid"));
  rgrGrid->setEditable(true);
  rgrGrid->setEnterMovesToNextCell(true);
  // The hidden column takes grid index 0, so sheet column c is also grid column c and cells can be
  // addressed without an offset.
  rgrGrid->addColumn(QStringLiteral("NLL"), QStringLiteral("NLL"), 10).setVisible(false).setReadOnly(true);
  for (int c = 1; c <= VanApprovalSheet::kColumns; ++c) {
    const QString title = QString::fromUtf8(kTitles[c - 1]);
    const bool date = c == 3 || c == 10 || c == 12 || (c >= 27 && c <= 30);
    // Other widths follow the title at 14 pixels a character, with a floor of 60: "할부" gives 28
    // and becomes 60, "매입요청상태" gives 84.
    const int width = c == 2 ? 150 : date || c == 8 ? 76 : qMax(60, static_cast<int>(title.size()) * 14);
    // Columns 2 to 13 are the approval itself; of the rest only what the save sends can be
    // typed into, so no edit is silently left behind.
    const bool saved = std::any_of(std::begin(kInputs), std::end(kInputs), [c](const Input& in) { return in.column == c; });
    // With the present kInputs this leaves columns 1, 16, 20, 29, 30 and 39 open for typing.
    rgrGrid->addColumn(QStringLiteral("C%1").arg(c), title, width).setReadOnly((c >= 2 && c <= 13) || !saved);
  }
  layout->addWidget(rgrGrid, 1);
  rgrGrid->view()->installEventFilter(this);

  bbtExcelLoad = NewButton(QStringLiteral("bbtExcelLoad"), QStringLiteral("Excel Load"));
  bbtSave = NewButton(QStringLiteral("bbtSave"), QStringLiteral("Save(F2)"));
  AddButton(bbtExcelLoad);
  AddButton(bbtSave);
  BindClick(bbtExcelLoad, &TfrmKAI041::bbtExcelLoadClick);
  BindClick(bbtSave, &TfrmKAI041::bbtSaveClick);
  AddHotkey(QStringLiteral("popHotkeySave"), QStringLiteral("저장"), Qt::Key_F2, [this] { bbtSaveClick(); });
}

void TfrmKAI041::ShowProgress(int value) {
  ProgressBar1->setValue(value);
  if (!ProgressBar1->isVisible()) return;
  // The load and save loops hold the event loop, so a queued update would not show until they end;
  // repaint draws at once.
  ProgressBar1->repaint();
  keepPainting();
}

// ---------------------------------------------------------------- load

void TfrmKAI041::bbtExcelLoadClick() {
  Guard(bbtExcelLoad);
  LoadApprovalSheet();
}

bool TfrmKAI041::LoadApprovalSheet() {
  const std::optional<QString> chosen = zelu::office::askOpenFileName(this, AppPath + QStringLiteral("data"), QString());
  // A cancelled dialog ends quietly, with the grid and the label as they were.
  if (!chosen) return false;
  VanApprovalSheet::Rows sheet;
  QString error;
  bool read = false;
  {
    // The inner block ends the wait cursor before an error box can open.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    read = VanApprovalSheet::Read(*chosen, &sheet, &error);
  }
  if (!read) {
    ShowErrorMessage(error);
    return false;
  }
  const int n = static_cast<int>(sheet.rows.size());
  zelu::grid::Dataset* data = rgrGrid->dataset();
  data->disableControls();
  {
    const auto enable = qScopeGuard([data] { data->enableControls(); });
    // Cleared only after a successful read, so an unreadable workbook leaves the earlier rows in
    // place.
    rgrGrid->clearRows();
    ProgressBar1->setRange(0, qMax(n, 1));
    for (int i = 0; i < n; ++i) {
      const int r = data->appendRow();
      const QStringList& cells = sheet.rows[i];
      // Cell c goes to field c + 1, past the hidden column. The row's length is not checked here:
      // each row from Read must hold at least kColumns cells.
      for (int c = 0; c < VanApprovalSheet::kColumns; ++c) data->setValue(r, c + 1, cells[c]);
      // The status does not decide what is saved: bbtSaveClick sends every grid row, edited or
      // not.
      data->setRowStatus(r, zelu::grid::TEditStatus::Unchanged);
      // Paints at every 500th row and at the last: 1200 rows give steps at 500, 1000 and 1200.
      if ((i + 1) % 500 == 0 || i + 1 == n) ShowProgress(i + 1);
    }
  }
  if (n > 0) rgrGrid->setCurrentCell(0, 1);
  Label2->setText(QFileInfo(*chosen).fileName() + QStringLiteral("을 읽어들였습니다 ") + QString::number(n) +
                  QStringLiteral(" Line"));
  return true;
}

// ---------------------------------------------------------------- save

zelu::db::ProcParams TfrmKAI041::RowParams(int r) const {
  zelu::db::ProcParams p;
  p.setValue(QStringLiteral("ACANCEL_TIME"), rgrGrid->cell(r, kCancelTimeColumn));
  for (const Input& in : kInputs)
    p.setValue(QString::fromLatin1(in.param), in.column == 0 ? QString() : rgrGrid->cell(r, in.column));
  // Has to follow the loop, which puts the raw text of column 1 under ACANCEL_YN; this sets the
  // "Y", "N" or empty form instead.
  p.setValue(QStringLiteral("ACANCEL_YN"), CancelYn(rgrGrid->cell(r, kKindColumn)));
  p.setValue(QStringLiteral("AU_EMP_NO"), LoginEmpNo);
  p.setValue(QStringLiteral("AU_IP"), LocalIP);
  p.setValue(QStringLiteral("ASTATUS"), QStringLiteral("I"));
  return p;
}

int TfrmKAI041::FirstUnsavableRow(const std::vector<zelu::db::ProcParams>& rows, QString* message) const {
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const QString line = QStringLiteral("%1번째 줄의 ").arg(r + 1);
    // The writer's own row check, with the values it will be sent.
    if (const QString problem = ApprovalSheetRowProblem(rows[r]); !problem.isEmpty()) {
      *message = line + problem + QLatin1Char('.');
      return r;
    }
  }
  return -1;
}

void TfrmKAI041::bbtSaveClick() {
  Guard(bbtSave);
  // Comes before the row count and the cell reads, so that an edit still pending is part of what
  // they see.
  rgrGrid->post();
  const int n = rgrGrid->rowCount();
  if (n == 0) {
    ShowInfoMessage(QStringLiteral("저장할 자료가 없습니다."));
    return;
  }
  std::vector<zelu::db::ProcParams> rows;
  rows.reserve(n);
  // Built in grid order with no row left out, so an index into rows is also the grid row; the jump
  // to the refused row below relies on this.
  for (int r = 0; r < n; ++r) rows.push_back(RowParams(r));
  QString refusal;
  const int bad = FirstUnsavableRow(rows, &refusal);
  if (bad >= 0) {
    rgrGrid->setCurrentCell(bad, kKindColumn);
    ShowErrorMessage(refusal);
    return;
  }
  // Each row's place among the sheet's rows that are the same transaction as stored, so equal
  // partial cancellations of one approval are each stored once.
  NumberAlikeSheetRows(rows);
  zelu::db::DbConnection& db = FormConnection();
  QString failure;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    ProgressBar1->setRange(0, qMax(n, 1));
    try {
      // Opened inside the try, so a failed connection is reported in the same way as a failed
      // save.
      if (!db.isConnected()) db.open();
      // Lives inside the try block: a DbError destroys it before commit is reached, and the
      // handler runs after that.
      zelu::db::DbTransaction tx(db);
      SaveApprovalSheetRows(db, rows, [this](int done, int) { ShowProgress(done); });
      tx.commit();
    } catch (const zelu::db::DbError& e) {
      failure = e.message();
    }
  }
  // The boxes open only after the commit or the rollback.
  if (!failure.isEmpty()) {
    ShowErrorMessage(QStringLiteral("자료를 저장하지 못했습니다.\n\n에러내용:\n") + failure);
    return;
  }
  ShowInfoMessage(QStringLiteral("등록이 완료되었습니다."));
}

// ---------------------------------------------------------------- row insert and delete

bool TfrmKAI041::eventFilter(QObject* watched, QEvent* event) {
  // Delete without Ctrl is not taken and goes on to the base class; Insert is taken with any
  // modifier.
  if (watched == rgrGrid->view() && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool ours = key->key() == Qt::Key_Insert ||
                      (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier));
    // An open cell editor has the keys itself; these reach the table only between edits.
    if (ours) {
      Handle([&] { GridKeyDown(key); });
      return true;
    }
  }
  return TfrmZZI000::eventFilter(watched, event);
}

void TfrmKAI041::GridKeyDown(QKeyEvent* key) {
  if (key->key() == Qt::Key_Insert) {
    const int row = rgrGrid->currentRow();
    // The new row goes in at the current row's position, or at the end when no row is current, as
    // in an empty grid.
    const int r = rgrGrid->insertRow(row < 0 ? rgrGrid->rowCount() : row);
    if (r >= 0) rgrGrid->setCurrentCell(r, kKindColumn);
    return;
  }
  const int row = rgrGrid->currentRow();
  if (row < 0 || row >= rgrGrid->rowCount()) return;
  if (!ShowQuestionMessage(QStringLiteral("삭제하시겠습니까?"))) return;
  // Takes the row out of the grid only; no database call is made, so a transaction saved earlier
  // stays stored.
  rgrGrid->deleteRow(row);
}
