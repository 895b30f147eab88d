/*
 * A lookup popup that lists codes and names from JA010MS, built on the search row, query and grid
 * of its base form. Enter in the name box passes through the event filter to the search button's
 * click, so keyboard and mouse take the same path. A search with results moves the focus to the
 * grid; one without returns it to the name box.
 */
#include "shell/kah030.h"

#include <QKeyEvent>
#include <QLabel>

#include "shell/norowsfound.h"
#include "shell/zzc000.h"

namespace {
const QColor clMoneyGreen(0xC0, 0xDC, 0xC0);
}

TfrmKAH030::TfrmKAH030(QWidget* parent) : TfrmZZH020(parent) {
  setObjectName(QStringLiteral("frmKAH030"));
  setWindowTitle(QStringLiteral("영업장코드 Help"));
  auto* caption = new QLabel(QStringLiteral("영업장명"), panSearch);
  edt_Upjang_Name = new QLineEdit(panSearch);
  edt_Upjang_Name->setObjectName(QStringLiteral("edt_Upjang_Name"));
  edt_Upjang_Name->setFixedWidth(160);
  edt_Upjang_Name->installEventFilter(this);
  BindEnterExit(edt_Upjang_Name);
  searchRow()->insertWidget(0, caption);
  searchRow()->insertWidget(1, edt_Upjang_Name);

  rgrGrid->addColumn(QStringLiteral("UPJANG_CODE"), QStringLiteral("영업장코드"), 98).setColor(clMoneyGreen);
  rgrGrid->addColumn(QStringLiteral("UPJANG_NAME"), QStringLiteral("영업장명"), 273).setColor(clMoneyGreen);
}

void TfrmKAH030::bbtSearchClick() {
  cdsQuery.close();
  // A blank name lists the whole table whatever USE_YN holds; the filter on 'Y' applies only when
  // a name is given.
  if (edt_Upjang_Name->text().trimmed().isEmpty()) {
    qryQuery.prepare(QStringLiteral("SELECT UPJANG_CODE, UPJANG_NAME FROM JA010MS ORDER BY 1, 2"));
  } else {
    qryQuery.prepare(QStringLiteral("SELECT UPJANG_CODE, UPJANG_NAME FROM JA010MS "
                                    "WHERE UPJANG_NAME LIKE :AUPJANG_NAME AND USE_YN = 'Y' ORDER BY 1, 2"));
    // The percent signs match the typed text anywhere in the name, so "AB" finds "XABY".
    qryQuery.bind(QStringLiteral("AUPJANG_NAME"), QStringLiteral("%") + edt_Upjang_Name->text() + QStringLiteral("%"));
  }
  cdsQuery.open(qryQuery);
  qryQuery.close();
  if (!cdsQuery.isEmpty()) {
    rgrGrid->view()->setFocus();
    TfrmZZH020::bbtSearchClick();
  } else {
    ShowInfoMessage(NoRowsFoundText);
    edt_Upjang_Name->setFocus();
  }
}

bool TfrmKAH030::edt_Upjang_NameKeyPress(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  bbtSearch->click();
  return true;
}

bool TfrmKAH030::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edt_Upjang_Name && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    bool taken = false;
    // RunHandler catches what the handler throws, so no exception reaches Qt's event dispatch. In
    // that case taken stays false and the key goes on to the base filter.
    RunHandler([&] { taken = edt_Upjang_NameKeyPress(key); });
    if (taken) return true;
  }
  return TfrmZZH020::eventFilter(watched, event);
}
