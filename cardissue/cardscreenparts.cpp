/*
 * Builds the widgets that the card-printing screens share and carries out the small grid and field
 * actions behind them. The making functions create named controls, put them into layouts or
 * parents that the caller supplies, and hand the pointers back as return values or through
 * reference parameters, so the calling form keeps them. The right-hand column is assembled from
 * the top down, and FinishCardColumn comes last because it wraps the filled layout in a widget.
 * The list functions work by column position, so a screen's column table, its check column and its
 * query must agree on the order.
 */
#include "cardissue/cardscreenparts.h"

#include <QSignalBlocker>
#include <algorithm>

#include "platform/db/sqlquery.h"
#include "shell/services.h"
#include "shell/zzi000.h"

namespace cardissue {

// The left group is inserted from position 0, which pushes whatever row already holds to the
// right. The print button must already be in row: its index places the last two buttons, and
// without it indexOf gives -1 and they would land at the end.
PrinterButtons MakePrinterButtons(ButtonMaker newButton, QHBoxLayout* row, QWidget* print,
                                  std::initializer_list<QWidget*> afterEject, bool singleFirst) {
  PrinterButtons b{};
  b.ports = new QComboBox;
  b.ports->setObjectName(QStringLiteral("PRNComboBOX"));
  b.ports->setFixedWidth(70);
  b.reset = newButton(QStringLiteral("Button2"), QStringLiteral("ReSet"), nullptr);
  b.eject = newButton(QStringLiteral("RFCARD_OUT_BN"), QStringLiteral("카드배출"), nullptr);
  b.checked = newButton(QStringLiteral("Check_PR_BN"), QStringLiteral("선택출력"), nullptr);
  b.single = newButton(QStringLiteral("RFCARD_PR_BN"), QStringLiteral("낱장출력"), nullptr);
  b.cancel = newButton(QStringLiteral("bbtCancel"), QStringLiteral("취소(F8)"), nullptr);
  // Placed in this order, which is also the order Tab moves through them.
  int at = 0;
  for (QWidget* w : {static_cast<QWidget*>(b.ports), static_cast<QWidget*>(b.reset), static_cast<QWidget*>(b.eject)})
    row->insertWidget(at++, w);
  for (QWidget* w : afterEject) row->insertWidget(at++, w);
  const QList<QWidget*> prints = singleFirst ? QList<QWidget*>{b.single, b.checked} : QList<QWidget*>{b.checked, b.single};
  // The index is looked up again on each pass. With print at 5, the first button takes 5 and print
  // moves to 6, then the second takes 6, so the two keep their list order from left to right.
  for (QWidget* w : prints) row->insertWidget(row->indexOf(print), w);
  return b;
}

// The progress parameter is an output: the caller's pointer is set to the new bar. The columns
// array must hold at least count entries.
zelu::grid::Grid* AddCardList(QHBoxLayout* row, QWidget* parent, const CardColumn* columns, int count, int checkColumn,
                              std::initializer_list<int> numberColumns, bool checkEditable, QProgressBar*& progress,
                              QWidget* besideProgress) {
  auto* left = new QVBoxLayout;
  auto* grid = new zelu::grid::Grid(parent);
  grid->setObjectName(QStringLiteral("BRGrid_R"));
  for (int c = 0; c < count; ++c) {
    const CardColumn& def = columns[c];
    // Fields are named C0, C1 and so on because FillCardList matches by position and not by
    // database column name.
    auto& column = grid->addColumn(QStringLiteral("C%1").arg(c), QString::fromUtf8(def.title), def.width)
                       .setVisible(def.visible)
                       .setReadOnly(!(checkEditable && c == checkColumn));
    if (c == checkColumn) column.setCheckBox();
    if (std::find(numberColumns.begin(), numberColumns.end(), c) != numberColumns.end())
      column.setType(zelu::grid::DataType::Long).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  // Opening the grid for editing frees just the check column, since the others were made read-only
  // above.
  if (checkEditable) grid->setEditable(true);
  left->addWidget(grid, 1);
  progress = new QProgressBar(parent);
  progress->setObjectName(QStringLiteral("ProgressBar1"));
  progress->setFixedHeight(16);
  progress->setValue(0);
  if (besideProgress) {
    auto* bar = new QHBoxLayout;
    bar->addWidget(progress, 1);
    bar->addWidget(besideProgress);
    left->addLayout(bar);
  } else {
    left->addWidget(progress);
  }
  row->addLayout(left, 1);
  return grid;
}

// Constructing the grid on box installs it as the box's layout, so box must not have a layout yet.
QGridLayout* NewSearchGrid(QWidget* box) {
  auto* g = new QGridLayout(box);
  g->setContentsMargins(0, 0, 0, 0);
  g->setHorizontalSpacing(6);
  g->setVerticalSpacing(2);
  return g;
}

// The label doesn't scale its pixmap, so a picture should already have the given size.
QLabel* NewCardPreview(QWidget* parent, const QSize& size, const QPixmap& picture) {
  auto* card = new QLabel(parent);
  card->setObjectName(QStringLiteral("Image3"));
  card->setFixedSize(size);
  if (picture.isNull())
    card->setFrameShape(QFrame::Box);
  else
    card->setPixmap(picture);
  return card;
}

// The label is a child of card, so rect counts from the card's top left corner and the label is
// deleted with it. An invalid rect leaves the geometry alone.
QLabel* NewPreviewLabel(QLabel* card, const QString& name, const QRect& rect, Qt::Alignment alignment) {
  auto* label = new QLabel(card);
  label->setObjectName(name);
  if (rect.isValid()) label->setGeometry(rect);
  if (alignment) label->setAlignment(alignment);
  return label;
}

void AddCardLines(QVBoxLayout* right, QWidget* parent, int line3Height, TwEdit*& line1, TwEdit*& line2, QPlainTextEdit*& line3) {
  line1 = new TwEdit(parent);
  line1->setObjectName(QStringLiteral("LINE1_E"));
  line2 = new TwEdit(parent);
  line2->setObjectName(QStringLiteral("LINE2_E"));
  line3 = new QPlainTextEdit(parent);
  line3->setObjectName(QStringLiteral("line3_e"));
  line3->setFixedHeight(line3Height);
  for (QWidget* w : std::initializer_list<QWidget*>{line1, line2, line3}) right->addWidget(w);
  line1->setReadOnly(true);
  line2->setReadOnly(true);
  line3->setReadOnly(true);
}

// Call this after the preview and lines are in right. Setting the layout on the new column widget
// moves the widgets already in it under that widget, and the memo takes the spare height.
QPlainTextEdit* FinishCardColumn(QVBoxLayout* right, QHBoxLayout* row, QWidget* parent, int memoMinHeight) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(QStringLiteral("Memo1"));
  memo->setReadOnly(true);
  memo->setMinimumHeight(memoMinHeight);
  right->addWidget(memo, 1);
  auto* column = new QWidget(parent);
  column->setLayout(right);
  column->setFixedWidth(210);
  row->addWidget(column);
  return memo;
}

void PickAcceptMethod(TwEdit* code, QLabel* name) {
  QString chosenCode, chosenName;
  // When the help returns false, both fields keep what they had.
  if (!ShowCommonCodeHelp(QStringLiteral("K0009"), chosenCode, chosenName)) return;
  code->setText(chosenCode);
  name->setText(chosenName);
}

void TicketToRange(zelu::grid::Grid* grid, int ticketColumn, TwEdit* from, TwEdit* to) {
  const int row = grid->currentRow();
  if (row < 0) return;
  from->setText(grid->cell(row, ticketColumn));
  to->setText(grid->cell(row, ticketColumn));
}

void FlipCheck(zelu::grid::Grid* grid, int checkColumn) {
  const int row = grid->currentRow();
  if (row < 0) return;
  // Any value but "Y", an empty cell included, becomes "Y"; "Y" becomes "N".
  grid->setCell(row, checkColumn, grid->cell(row, checkColumn) == QLatin1String("Y") ? QStringLiteral("N") : QStringLiteral("Y"));
  // Set after the cell, so that a tick doesn't leave the row marked as edited.
  grid->setRowStatus(row, zelu::grid::TEditStatus::Unchanged);
}

void FillCardList(zelu::grid::Grid* grid, zelu::db::SqlQuery& query) {
  // Holds until the function returns, so it covers the status resets too. Slots on the grid's own
  // signals don't run for the loaded rows.
  const QSignalBlocker block(grid);
  grid->dataset()->openByPosition(query);
  query.close();
  for (int r = 0; r < grid->rowCount(); ++r) grid->setRowStatus(r, zelu::grid::TEditStatus::Unchanged);
}

// USE_YN isn't tested, so a card marked lost counts as well. The parameter is called TICKET_NO but
// carries the member number.
qint64 RegisteredCardCount(const QString& memberNo) {
  zelu::db::SqlQuery count(TfrmZZI000::FormConnection());
  count.run(QStringLiteral("SELECT COUNT(*) AS CNT FROM BB020MS WHERE MEMBER_NO = :TICKET_NO"), {{QStringLiteral("TICKET_NO"), memberNo}});
  return count.next() ? count.int64(QStringLiteral("CNT")) : 0;
}

}  // namespace cardissue
