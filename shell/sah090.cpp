/*
 * Shows the rows of a caller's SQL in a grid and hands back the first two cells of the chosen one.
 * HelpCaption, HelpSQL and ExtraParam must be set before the form is shown, because showing it
 * runs the search at once. A search empties the grid, builds its columns from the result's first
 * row, lists the remaining rows and then fits the window to them. Enter and double click press the
 * OK button rather than call its handler, so a disabled OK stops them too.
 */
#include "shell/sah090.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "platform/core/cp949.h"

namespace {
const QColor kColumnColor(186, 235, 171);
const QColor kSelection(193, 198, 219);
}  // namespace

TfrmSAH090::TfrmSAH090(QWidget* parent) : TfrmZZH010(parent) {
  setObjectName(QStringLiteral("frmSAH090"));
  setWindowTitle(QStringLiteral("기본 Help"));
  SetClientSize(530, 295);

  lbl_Help_Form = new QLabel(panSearch);
  lbl_Help_Form->setObjectName(QStringLiteral("lbl_Help_Form"));
  edtR_Help_Form = new QLineEdit(panSearch);
  edtR_Help_Form->setObjectName(QStringLiteral("edtR_Help_Form"));
  edtR_Help_Form->setAlignment(Qt::AlignCenter);
  edtR_Help_Form->setMaximumWidth(180);
  edtR_Help_Form->setMinimumWidth(60);
  edtR_Help_Form->installEventFilter(this);
  BindEnterExit(edtR_Help_Form);
  searchRow()->insertWidget(0, lbl_Help_Form);
  searchRow()->insertWidget(1, edtR_Help_Form);

  auto* mainLayout = new QVBoxLayout(panMain);
  mainLayout->setContentsMargins(0, 0, 0, 0);
  grdR_Help = new zelu::grid::Grid(panMain);
  grdR_Help->setObjectName(QStringLiteral("grdR_Help"));
  grdR_Help->setSelectionColors(kSelection, Qt::black);
  grdR_Help->view()->installEventFilter(this);
  mainLayout->addWidget(grdR_Help);
  connect(grdR_Help->view(), &QAbstractItemView::doubleClicked, this,
          [this] { RunHandler([this] { grdR_HelpDblClick(); }); });

  bbtCancel = new QPushButton(QStringLiteral("취소(F8)"));
  bbtCancel->setObjectName(QStringLiteral("bbtCancel"));
  bbtCancel->setFixedSize(80, 25);
  AddButton(bbtCancel);
  BindClick(bbtCancel, &TfrmSAH090::bbtCancelClick);
  N1 = AddHotkey(QStringLiteral("N1"), QStringLiteral("취소"), Qt::Key_F8, [this] { N1Click(); });
}

void TfrmSAH090::FormShow() {
  lbl_Help_Form->setText(HelpCaption);
  edtR_Help_Form->setFocus();
  bbtSearchClick();
}

// Also the first step of a search: addColumn appends, so the previous result's columns must go
// before new ones are built.
void TfrmSAH090::bbtCancelClick() {
  panSearch->setEnabled(true);
  bbtClose->setEnabled(true);
  grdR_Help->clearRows();
  grdR_Help->clearColumns();
  edtR_Help_Form->setFocus();
}

void TfrmSAH090::bbtSearchClick() {
  bbtCancelClick();
  TfrmZZH010::bbtSearchClick();
  // Back to the base length, so that a long text from the previous search does not keep the
  // columns wide. 19 * 6.25 is 118.75, which truncates to the 118 pixel minimum.
  MaxTextLength = 19;

  qryQuery.close();
  qryQuery.prepare(HelpSQL);
  // Only the parameters the statement names are bound, so a caller's SQL may leave out either or
  // both.
  const QStringList params = qryQuery.parameterNames();
  if (params.contains(QStringLiteral("PARAM"))) qryQuery.bind(QStringLiteral("PARAM"), ExtraParam);
  if (params.contains(QStringLiteral("APARAM")))
    qryQuery.bind(QStringLiteral("APARAM"), QStringLiteral("%") + edtR_Help_Form->text() + QStringLiteral("%"));
  qryQuery.execOrThrow();
  const int fields = qryQuery.fieldCount();
  // The rows are copied out first, because OK depends on the second one and the query can then be
  // closed before the grid is filled.
  QList<QStringList> rows;
  while (qryQuery.next()) {
    QStringList cells;
    for (int i = 0; i < fields; ++i) cells << qryQuery.str(i);
    rows << cells;
  }
  qryQuery.close();

  // The first data row decides whether there is anything to take.
  bbtOK->setEnabled(rows.size() > 1 && !rows[1].value(0).isEmpty());

  // value(0) gives an empty list for a result without rows; the columns are then still made, with
  // blank titles.
  const QStringList titles = rows.value(0);
  for (int i = 0; i < fields; ++i)
    grdR_Help->addColumn(QStringLiteral("F%1").arg(i), titles.value(i), 120)
        .setColor(kColumnColor)
        .setAlignment(Qt::AlignLeft | Qt::AlignVCenter)
        .setMaxLength(30);
  // Starts at 1 because row 0 held the titles, which do not count towards MaxTextLength either.
  for (qsizetype r = 1; r < rows.size(); ++r) {
    const int row = grdR_Help->appendRow();
    for (int i = 0; i < fields; ++i) {
      grdR_Help->setCell(row, i, rows[r][i]);
      MaxTextLength = std::max(MaxTextLength, zelu::cp949::byteLength(rows[r][i]));
    }
  }
  if (grdR_Help->rowCount() > 0) grdR_Help->setCurrentCell(0, 0);
  FitColumns();
}

// A longest text of 24 bytes gives 150 pixels; with three columns the window becomes 450 + 50 =
// 500 wide and keeps its height.
void TfrmSAH090::FitColumns() {
  // Text lengths are code-page 949 bytes: a Hangul syllable counts 2, as it is drawn twice as wide.
  const int width = std::max(118, static_cast<int>(MaxTextLength * 6.25));
  int total = 0;
  for (int i = 0; i < grdR_Help->columnCount(); ++i) {
    grdR_Help->column(i).setWidth(width);
    total += width;
  }
  resize(total + 50, height());
}

void TfrmSAH090::bbtOKClick() {
  if (grdR_Help->rowCount() > 0) {
    // max turns a current row of -1, meaning none selected, into the first row. A result with one
    // column leaves ResultName empty.
    const int row = std::max(0, grdR_Help->currentRow());
    ResultCode = grdR_Help->columnCount() > 0 ? grdR_Help->cell(row, 0) : QString();
    ResultName = grdR_Help->columnCount() > 1 ? grdR_Help->cell(row, 1) : QString();
  }
  TfrmZZH010::bbtOKClick();
}

void TfrmSAH090::bbtCloseClick() { TfrmZZH010::bbtCloseClick(); }

void TfrmSAH090::grdR_HelpDblClick() { bbtOK->click(); }

bool TfrmSAH090::grdR_HelpKeyDown(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  bbtOK->click();
  return true;
}

// The search selects the first row, so Enter here searches and takes the first match in one go.
// When the search disables OK, the second click does nothing and the form stays open.
bool TfrmSAH090::edtR_Help_FormKeyDown(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  bbtSearch->click();
  bbtOK->click();
  return true;
}

void TfrmSAH090::N1Click() { bbtCancel->click(); }

bool TfrmSAH090::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == edtR_Help_Form || watched == grdR_Help->view())) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Stays false unless a handler takes the key; true keeps Enter from reaching the widget as
    // well.
    bool taken = false;
    RunHandler([&] { taken = watched == edtR_Help_Form ? edtR_Help_FormKeyDown(key) : grdR_HelpKeyDown(key); });
    if (taken) return true;
  }
  return TfrmZZH010::eventFilter(watched, event);
}
