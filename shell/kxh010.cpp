/*
 * Lists the codes of one group of ZX010MS and lets the clerk take one. FormShow reads the group
 * from wlbHead and searches at once; bbtSearchClick picks the statement by that group, fills
 * cdsQuery and decides where the focus goes. For K0043 a search that finds rows also brings out
 * the name filter, from which Enter searches again and to which F5 returns.
 */
#include "shell/kxh010.h"

#include <QKeyEvent>

#include "shell/zzmain.h"

namespace {
const QColor clKxh010MoneyGreen(0xC0, 0xDC, 0xC0);
}

TfrmKXH010::TfrmKXH010(QWidget* parent) : TfrmZZH020(parent) {
  setObjectName(QStringLiteral("frmKXH010"));
  setWindowTitle(QStringLiteral("공통코드"));

  auto* headCaption = new QLabel(QStringLiteral("대 분 류"), panSearch);
  wlbHead = new QLabel(panSearch);
  wlbHead->setObjectName(QStringLiteral("wlbHead"));
  wlbHead->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  wlbHead->setFixedWidth(70);
  Label_Name = new QLabel(QStringLiteral("분류명[F5]"), panSearch);
  Label_Name->setObjectName(QStringLiteral("Label_Name"));
  edtNameFilter = new QLineEdit(panSearch);
  edtNameFilter->setObjectName(QStringLiteral("edtNameFilter"));
  edtNameFilter->setToolTip(QStringLiteral("분류명"));
  edtNameFilter->setFixedWidth(140);
  edtNameFilter->installEventFilter(this);
  BindEnterExit(edtNameFilter);
  int at = 0;
  for (QWidget* w : {static_cast<QWidget*>(headCaption), static_cast<QWidget*>(wlbHead),
                     static_cast<QWidget*>(Label_Name), static_cast<QWidget*>(edtNameFilter)})
    searchRow()->insertWidget(at++, w);
  // Added to the layout but kept out of sight: the other lists take no name filter, and K0043
  // shows it after a search with rows.
  Label_Name->hide();
  edtNameFilter->hide();

  rgrGrid->addColumn(QStringLiteral("DETAIL"), QStringLiteral("소분류"), 132).setColor(clKxh010MoneyGreen);
  rgrGrid->addColumn(QStringLiteral("DETAIL_NAME"), QStringLiteral("소분류명"), 210).setColor(clKxh010MoneyGreen);
  // The form sees F5 before any of its controls.
  AddHotkey(QStringLiteral("popHotkeyNameFilter"), QStringLiteral("분류명"), Qt::Key_F5,
            [this] { FormKeyUp(Qt::Key_F5); });
}

// wlbHead must hold the group code before the form is shown, since both the height and the first
// search depend on it.
void TfrmKXH010::FormShow() {
  // The member kinds' window is 755 pixels high, its title bar included (the base fits it to
  // the desktop).
  if (wlbHead->text() == QLatin1String("K0043")) resize(width(), 755 - TfrmZZMain::kTitleBarHeight);
  Label_Name->hide();
  edtNameFilter->hide();
  bbtSearchClick();
}

void TfrmKXH010::bbtSearchClick() {
  TfrmZZH020::bbtSearchClick();
  cdsQuery.close();
  const QString head = wlbHead->text();
  const QString filter = edtNameFilter->text().trimmed();
  QString sql;
  // In each statement DETAIL > ' ' leaves out entries whose DETAIL is blank.
  if (head == QLatin1String("K0043")) {
    sql = QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = :AHEAD AND DETAIL > ' ' AND ITEM5 = 'Y'");
    if (!filter.isEmpty()) sql += QStringLiteral(" AND DETAIL_NAME LIKE :ANAME");
    sql += QStringLiteral(" ORDER BY DETAIL_NAME");
  } else if (head == QLatin1String("K0031")) {
    sql = QStringLiteral(
        "SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = :AHEAD AND DETAIL > ' ' AND ITEM1 = 'Y' ORDER BY DETAIL");
  } else {
    sql = QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = :AHEAD AND DETAIL > ' ' ORDER BY 1");
  }
  qryQuery.prepare(sql);
  qryQuery.bind(QStringLiteral("AHEAD"), head);
  // Only the K0043 statement with a filter contains :ANAME. Asking the prepared query for its
  // names keeps the binding in step with whichever statement was chosen above.
  if (qryQuery.parameterNames().contains(QStringLiteral("ANAME")))
    qryQuery.bind(QStringLiteral("ANAME"), QStringLiteral("%") + filter + QStringLiteral("%"));
  cdsQuery.open(qryQuery);
  qryQuery.close();
  // Without rows the focus and the filter stay as they are: a K0043 filter that matches nothing
  // remains on screen to be corrected.
  if (cdsQuery.isEmpty()) return;
  if (head == QLatin1String("K0043")) {
    Label_Name->show();
    edtNameFilter->show();
    edtNameFilter->setFocus();
  } else {
    rgrGrid->view()->setFocus();
  }
}

bool TfrmKXH010::edtNameFilterKeyDown(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  bbtSearch->click();
  return true;
}

void TfrmKXH010::FormKeyUp(int key) {
  // isHidden() reads the field's own flag, so F5 has no effect until a K0043 search has shown the
  // filter.
  if (key == Qt::Key_F5 && !edtNameFilter->isHidden()) edtNameFilter->setFocus();
}

bool TfrmKXH010::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edtNameFilter && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    bool taken = false;
    RunHandler([&] { taken = edtNameFilterKeyDown(key); });
    if (taken) return true;
  }
  return TfrmZZH020::eventFilter(watched, event);
}
