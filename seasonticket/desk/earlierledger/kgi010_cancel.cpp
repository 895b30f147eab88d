/*
 * Shows the cancel lines already booked against one deposit and books one more through
 * PR_KGI011_01. The opener fills the public strings and feeds the earlier lines in with AddLine;
 * FormShow then prepares the inputs for a new line. Amount and notes also display the grid line
 * that is selected, so ShowLine and the user write to the same two fields. OK tests the cancel
 * flag, then the amount, then the limit in a transaction that is dropped, and only then writes the
 * line in a second transaction.
 */
#include "seasonticket/desk/earlierledger/kgi010_cancel.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "platform/db/connection.h"
#include "platform/db/storedproc.h"
#include "platform/grid/grid.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumedit.h"
#include "seasonticket/desk/earlierledger/kgi010_processing.h"
#include "seasonticket/desk/earlierledger/kgi010_procs.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"
#include "shell/zzi000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

TfrmKGH011::TfrmKGH011(QWidget* parent) : TfrmZZH000(parent) {
  setObjectName(QStringLiteral("frmKGH011"));
  setWindowTitle(QStringLiteral("입금취소"));
  auto* main = new QVBoxLayout(panMain);
  auto* fields = new QGridLayout;
  medCancelDate = new TwMaskEdit(panMain);
  medCancelDate->setObjectName(QStringLiteral("medCancelDate"));
  medCancelDate->setEditMask(QStringLiteral("9999-99-99;0; "));
  medCancelDate->setReadOnly(true);
  wNumEdit1 = new TwNumEdit(panMain);
  wNumEdit1->setObjectName(QStringLiteral("wNumEdit1"));
  wNumEdit1->setDisplayFormat(QStringLiteral("#,##0"));
  // Ten digits reach 9,999,999,999, more than 32 bits can hold, so the amount is kept as qint64
  // all the way to the procedure.
  wNumEdit1->setMaxLength(10);
  Edit1 = new TwEdit(panMain);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setReadOnly(true);
  Memo1 = new QPlainTextEdit(panMain);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setFixedHeight(50);
  fields->addWidget(new QLabel(QStringLiteral("취소일자"), panMain), 0, 0);
  fields->addWidget(medCancelDate, 0, 1);
  fields->addWidget(new QLabel(QStringLiteral("취소금액"), panMain), 0, 2);
  fields->addWidget(wNumEdit1, 0, 3);
  fields->addWidget(new QLabel(QStringLiteral("취소자"), panMain), 1, 0);
  fields->addWidget(Edit1, 1, 1);
  fields->addWidget(new QLabel(QStringLiteral("취소사항"), panMain), 2, 0);
  fields->addWidget(Memo1, 2, 1, 1, 3);
  main->addLayout(fields);

  rgrGrid = new zelu::grid::Grid(panMain);
  rgrGrid->setObjectName(QStringLiteral("rgrGrid"));
  rgrGrid->addColumn(QStringLiteral("SEQ_NO_SUB"), QStringLiteral("순번"), 40).setReadOnly(true);
  rgrGrid->addColumn(QStringLiteral("CANCEL_DATE"), QStringLiteral("일자"), 80)
      .setType(DataType::Date).setDisplayFormat(QStringLiteral("yyyy-mm-dd")).setReadOnly(true);
  rgrGrid->addColumn(QStringLiteral("CANCEL_AMT"), QStringLiteral("금액"), 80)
      .setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0")).setAlignment(Qt::AlignRight | Qt::AlignVCenter)
      .setFooter(FooterKind::Sum, QStringLiteral("#,##0")).setReadOnly(true);
  rgrGrid->addColumn(QStringLiteral("CANCEL_NAME"), QStringLiteral("취소자"), 80).setReadOnly(true);
  rgrGrid->addColumn(QStringLiteral("REFERENCE"), QStringLiteral("비고"), 160).setReadOnly(true);
  rgrGrid->setFooterVisible(true);
  main->addWidget(rgrGrid, 1);
  connect(rgrGrid, &zelu::grid::Grid::rowChanged, this, [this](int row, int) { ShowLine(row); });
  wNumEdit1->installEventFilter(this);
  BindEnterExit(wNumEdit1);
  BindEnterExit(Memo1);
  SetClientSize(480, 360);
}

// Cells fill the columns in the order the constructor added them. A short list leaves the
// remaining columns unset, and cells past the last column are dropped. The footer is summed again
// after each line: lines of 10,000 and 5,000 show 15,000.
void TfrmKGH011::AddLine(const QStringList& cells) {
  const int row = rgrGrid->appendRow();
  for (int c = 0; c < cells.size() && c < rgrGrid->columnCount(); ++c) rgrGrid->setCell(row, c, cells[c]);
  rgrGrid->dataset()->mergeChanges();
  rgrGrid->recalcFooters();
}

void TfrmKGH011::FormShow() {
  // The new line is dated today and names the depositor; its amount and notes start empty,
  // whatever earlier line the grid holds, so OK never posts an earlier cancel again.
  medCancelDate->setText(GetTodayText());
  Edit1->setText(IpgumName);
  wNumEdit1->setValue(0);
  Memo1->clear();
  wNumEdit1->setFocus(Qt::OtherFocusReason);
}

// Copies amount (column 2) and notes (column 4) of the selected line into the inputs, while date
// and name stay those of the new line. The indexes follow the addColumn order, so a column
// inserted there shifts them. A row outside the grid, such as -1, changes nothing.
void TfrmKGH011::ShowLine(int row) {
  if (row < 0 || row >= rgrGrid->rowCount()) return;
  wNumEdit1->setValue(zelu::grid::toInt64(rgrGrid->cell(row, 2)));
  // A slash in the stored notes is displayed as a line break: "a/b" appears on two lines.
  Memo1->setPlainText(rgrGrid->cell(row, 4).replace(QLatin1Char('/'), QLatin1Char('\n')));
}

bool TfrmKGH011::eventFilter(QObject* watched, QEvent* event) {
  if (watched == wNumEdit1 && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      Memo1->setFocus(Qt::OtherFocusReason);
      return true;
    }
    // Digits only, and the keys that edit them.
    const QString text = key->text();
    // A minus sign, a point or a letter is swallowed, so typing cannot make the amount negative.
    // Backspace comes as a control character and the arrows with empty text, so both still reach
    // the field.
    if (!text.isEmpty() && text.at(0).isPrint() && !text.at(0).isDigit()) return true;
  }
  return TfrmZZH000::eventFilter(watched, event);
}

void TfrmKGH011::bbtOKClick() {
  Guard(bbtOK);
  if (CancelYn == QLatin1String("N")) {
    ShowErrorMessage(QStringLiteral("취소할수 없는 사항입니다"));
    return;
  }
  const qint64 amount = wNumEdit1->Value();
  // Also catches an amount nobody typed, since FormShow leaves the field at 0.
  if (amount <= 0) {
    ShowInfoMessage(QStringLiteral("취소금액에 0 은 입력할 수 없습니다.!"));
    return;
  }
  // The procedure's own limit, said before the write: what the deposit received less its
  // earlier cancels, and what it still holds after its receptions. The procedure checks again.
  QString early;
  {
    // The enclosing braces end this transaction before the write begins on the same connection.
    zelu::db::DbTransaction readOnly(TfrmZZI000::FormConnection());  // never committed
    early = DepositCancelCheck(TfrmZZI000::FormConnection(), SeasonYear, SeqNo, amount);
  }
  if (!early.isEmpty()) {
    ShowErrorMessage(early);
    return;
  }
  const bool saved = CommitOrShowError([&] {
    zelu::db::StoredProc proc(TfrmZZI000::FormConnection(), QStringLiteral("PR_KGI011_01"));
    proc.declareParams({QStringLiteral("ASEASON_YEAR"), QStringLiteral("ASEQ_NO"), QStringLiteral("ASEQ_NO_SUB"),
                        QStringLiteral("ACANCEL_DATE"), QStringLiteral("APAY_CODE"), QStringLiteral("ACANCEL_AMT"),
                        QStringLiteral("ACANCEL_NAME"), QStringLiteral("AREFERENCE"), QStringLiteral("AU_EMP_NO"),
                        QStringLiteral("AU_IP")});
    proc.declareOutput(QStringLiteral("AERROR_MSG"));
    // The sub number is one more than the lines listed: 1 for a deposit without cancels, 4 after
    // three. It therefore relies on the earlier lines having been loaded. The date is read afresh
    // rather than taken from the field on screen. LoginEmpNo and LocalIP supply the two declared
    // parameters that the row does not name.
    proc.execRow({{{QStringLiteral("ASEASON_YEAR"), SeasonYear},
                   {QStringLiteral("ASEQ_NO"), SeqNo},
                   {QStringLiteral("ASEQ_NO_SUB"), QString::number(rgrGrid->rowCount() + 1)},
                   {QStringLiteral("ACANCEL_DATE"), GetTodayText()},
                   {QStringLiteral("APAY_CODE"), QStringLiteral("110")},
                   {QStringLiteral("ACANCEL_AMT"), QString::number(amount)},
                   {QStringLiteral("ACANCEL_NAME"), IpgumName},
                   {QStringLiteral("AREFERENCE"), Memo1->toPlainText()}},
                  2},
                 {LoginEmpNo, LocalIP});
  });
  // After a failed write the popup stays open with amount and notes as typed, so the user can
  // correct them and press OK again.
  if (saved)   TfrmZZH000::bbtOKClick();
}
