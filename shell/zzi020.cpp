/*
 * Adds a dataset grid, record navigation and add and delete buttons to the search/edit form. The
 * constructor connects rgrGrid to cdsGrid, so moving the dataset's current record is all the
 * navigation handlers have to do. cdsGrid stays closed until a derived screen opens it. Click and
 * hot key again meet in one virtual handler, and the add and delete handlers leave the data alone.
 */
#include "shell/zzi020.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
QToolButton* navigationButton(const QString& name, const QString& arrow, const QString& hint) {
  auto* b = new QToolButton;
  b->setObjectName(name);
  b->setText(arrow);
  b->setToolTip(hint);
  b->setAutoRaise(true);
  b->setFixedSize(25, 25);
  return b;
}
}  // namespace

TfrmZZI020::TfrmZZI020(QWidget* parent) : TfrmZZI010(parent), qryGrid(CreateQuery()) {
  setObjectName(QStringLiteral("frmZZI020"));

  sbtFirst = navigationButton(QStringLiteral("sbtFirst"), QStringLiteral("|◀"), QStringLiteral("처음 자료"));
  sbtPrior = navigationButton(QStringLiteral("sbtPrior"), QStringLiteral("◀"), QStringLiteral("앞 자료"));
  sbtNext = navigationButton(QStringLiteral("sbtNext"), QStringLiteral("▶"), QStringLiteral("다음 자료"));
  sbtLast = navigationButton(QStringLiteral("sbtLast"), QStringLiteral("▶|"), QStringLiteral("마지막 자료"));
  for (QToolButton* b : {sbtFirst, sbtPrior, sbtNext, sbtLast}) AddButton(b, true);
  // New and delete come before save and cancel on the button bar.
  bbtAdd = new QPushButton(QStringLiteral("신규(F4)"), panButtons);
  bbtAdd->setObjectName(QStringLiteral("bbtAdd"));
  bbtAdd->setFixedSize(80, 25);
  // The place of bbtSave is looked up again for the second insert, because the first one moves it
  // a step to the right. The result is new, delete, save.
  buttonRow()->insertWidget(buttonRow()->indexOf(bbtSave), bbtAdd);
  bbtDelete = new QPushButton(QStringLiteral("삭제(F9)"), panButtons);
  bbtDelete->setObjectName(QStringLiteral("bbtDelete"));
  bbtDelete->setFixedSize(80, 25);
  buttonRow()->insertWidget(buttonRow()->indexOf(bbtSave), bbtDelete);

  mainLayout_ = new QVBoxLayout(panMain);
  mainLayout_->setContentsMargins(0, 0, 0, 0);
  // With a stretch of 0 here and 1 for the grid, the grid takes the spare height, and content
  // inserted at index 0 keeps its own.
  mainLayout_->addStretch(0);
  rgrGrid = new zelu::grid::Grid(panMain);
  rgrGrid->setObjectName(QStringLiteral("rgrGrid"));
  rgrGrid->setDataset(&cdsGrid);
  mainLayout_->addWidget(rgrGrid, 1);

  BindClick(bbtAdd, &TfrmZZI020::bbtAddClick);
  BindClick(bbtDelete, &TfrmZZI020::bbtDeleteClick);
  BindClick(sbtFirst, &TfrmZZI020::sbtFirstClick);
  BindClick(sbtPrior, &TfrmZZI020::sbtPriorClick);
  BindClick(sbtNext, &TfrmZZI020::sbtNextClick);
  BindClick(sbtLast, &TfrmZZI020::sbtLastClick);
  popHotkeyAdd = AddHotkey(QStringLiteral("popHotkeyAdd"), QStringLiteral("신규"), Qt::Key_F4, [this] { bbtAddClick(); });
  popHotkeyDelete = AddHotkey(QStringLiteral("popHotkeyDelete"), QStringLiteral("삭제"), Qt::Key_F9, [this] { bbtDeleteClick(); });
}

void TfrmZZI020::bbtAddClick() { Guard(bbtAdd); }
void TfrmZZI020::bbtDeleteClick() { Guard(bbtDelete); }

void TfrmZZI020::sbtFirstClick() {
  // The buttons can be clicked before a search has opened the dataset, so each navigation handler
  // does nothing while it is closed.
  if (cdsGrid.isOpen()) cdsGrid.first();
}
void TfrmZZI020::sbtPriorClick() {
  if (cdsGrid.isOpen()) cdsGrid.prior();
}
void TfrmZZI020::sbtNextClick() {
  if (cdsGrid.isOpen()) cdsGrid.next();
}
void TfrmZZI020::sbtLastClick() {
  if (cdsGrid.isOpen()) cdsGrid.last();
}
