/*
 * Adds a result list, record navigation and a status line to the search popup. The grid and the
 * four arrow buttons share one dataset, so the record the buttons move is the one RowChosen tests.
 * Search, OK and close first wipe the last message and then run the base handlers.
 */
#include "shell/zzh020.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "shell/zzi000.h"

TfrmZZH020::TfrmZZH020(QWidget* parent) : TfrmZZH010(parent) {
  setObjectName(QStringLiteral("frmZZH020"));
  SetClientSize(519, 294);
  bbtOK->setDefault(false);

  auto* mainLayout = new QVBoxLayout(panMain);
  mainLayout->setContentsMargins(0, 0, 0, 0);
  rgrGrid = new zelu::grid::Grid(panMain);
  rgrGrid->setObjectName(QStringLiteral("rgrGrid"));
  rgrGrid->setDataset(&cdsQuery);
  // Why values are not shown in clear, on the status line once the grid has painted.
  connect(
      rgrGrid, &zelu::grid::Grid::readFailed, this,
      [this](bool protectedValues, const QString& reason) { SetMessage(TfrmZZI000::ReadFailureText(protectedValues, reason)); },
      Qt::QueuedConnection);
  rgrGrid->view()->setFrameShape(QFrame::NoFrame);
  rgrGrid->view()->horizontalHeader()->setSectionsMovable(false);
  // The inner view gets the key presses, not rgrGrid, so the filter that catches Enter sits there.
  rgrGrid->view()->installEventFilter(this);
  mainLayout->addWidget(rgrGrid);
  connect(rgrGrid->view(), &QAbstractItemView::doubleClicked, this, [this] { RunHandler([this] { rgrGridDblClick(); }); });

  // Makes one arrow button. NoFocus leaves the focus where it was, so a click on an arrow does not
  // take it away from the list.
  auto navButton = [this](const char* name, const char* hint, Qt::ArrowType arrow, void (TfrmZZH020::*handler)()) {
    auto* b = new QToolButton(panButtons);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromUtf8(hint));
    b->setArrowType(arrow);
    b->setFixedSize(25, 25);
    b->setFocusPolicy(Qt::NoFocus);
    AddButton(b, true);
    BindClick(b, handler);
    return b;
  };
  sbtFirst = navButton("sbtFirst", "처음 자료", Qt::UpArrow, &TfrmZZH020::sbtFirstClick);
  sbtPrior = navButton("sbtPrior", "앞 자료", Qt::LeftArrow, &TfrmZZH020::sbtPriorClick);
  sbtNext = navButton("sbtNext", "다음 자료", Qt::RightArrow, &TfrmZZH020::sbtNextClick);
  sbtLast = navButton("sbtLast", "마지막 자료", Qt::DownArrow, &TfrmZZH020::sbtLastClick);

  stbMessage = new TStatusBar({Qt::AlignHCenter, Qt::AlignLeft}, this);
  stbMessage->setObjectName(QStringLiteral("stbMessage"));
  stbMessage->setPanelWidth(0, 80);
  stbMessage->setPanelWidth(1, 2000);
  formLayout()->addWidget(stbMessage);
}

// The dataset is a member and dies right after this body, while the grid is a child widget that
// QWidget deletes later; detaching keeps the grid off a destroyed dataset.
TfrmZZH020::~TfrmZZH020() { rgrGrid->setDataset(nullptr); }

void TfrmZZH020::FormCreate() {
  TfrmZZH010::FormCreate();
  // Drops the "frm" prefix: "frmZZH020" shows as "ZZH020". A derived popup must set its objectName
  // before this runs.
  stbMessage->setPanelText(0, objectName().mid(3));
}

void TfrmZZH020::SetMessage(const QString& value) { stbMessage->setPanelText(1, value); }

QString TfrmZZH020::CurrentText(int field) const {
  if (!cdsQuery.isOpen() || cdsQuery.recNo() < 0 || field >= cdsQuery.fieldCount()) return {};
  return cdsQuery.text(cdsQuery.recNo(), field);
}

void TfrmZZH020::bbtSearchClick() {
  SetMessage(QString());
  TfrmZZH010::bbtSearchClick();
}

void TfrmZZH020::bbtOKClick() {
  SetMessage(QString());
  TfrmZZH010::bbtOKClick();
}

void TfrmZZH020::bbtCloseClick() {
  SetMessage(QString());
  TfrmZZH010::bbtCloseClick();
}

// CurrentText is empty without a current record, so an open list that has none counts as no
// choice.
bool TfrmZZH020::RowChosen() const { return cdsQuery.isOpen() && !CurrentText(0).isEmpty(); }

void TfrmZZH020::rgrGridDblClick() {
  // Qt ignores click() while the button is disabled, so the list cannot get round a disabled OK.
  if (RowChosen()) bbtOK->click();
}

bool TfrmZZH020::rgrGridKeyPress(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  rgrGridDblClick();
  // Taken even when no row was chosen: Enter then does nothing instead of going on to the popup's
  // own key handling.
  return true;
}

void TfrmZZH020::sbtFirstClick() {
  if (cdsQuery.isOpen()) cdsQuery.first();
}
void TfrmZZH020::sbtPriorClick() {
  if (cdsQuery.isOpen()) cdsQuery.prior();
}
void TfrmZZH020::sbtNextClick() {
  if (cdsQuery.isOpen()) cdsQuery.next();
}
void TfrmZZH020::sbtLastClick() {
  if (cdsQuery.isOpen()) cdsQuery.last();
}

bool TfrmZZH020::eventFilter(QObject* watched, QEvent* event) {
  if (watched == rgrGrid->view() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    bool taken = false;
    // If the handler fails before it returns, taken stays false and the key goes on to the base
    // filter.
    RunHandler([&] { taken = rgrGridKeyPress(key); });
    if (taken) return true;
  }
  return TfrmZZH010::eventFilter(watched, event);
}
