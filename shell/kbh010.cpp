/*
 * Looks members up by part of their name and lists them in the grid of the base form. The search
 * button and Enter in the name field both end in bbtSearchClick, which runs the query into
 * cdsQuery and puts the focus on the grid. A search without rows empties the name field and
 * returns the focus to it, ready for another try.
 */
#include "shell/kbh010.h"

#include <QKeyEvent>
#include <QLabel>

#include "shell/norowsfound.h"
#include "shell/zzc000.h"

namespace {
// The left join keeps a member whose GUEST_TYPE has no entry under Z0006; DETAIL_NAME is then
// null.
const QString kMembersSql = QStringLiteral(R"(
SELECT T1.MEMBER_NO, T1.MEMBER_NAME, T2.DETAIL_NAME
  FROM BB010MS T1
  LEFT JOIN ZX010MS T2 ON T2.HEAD = 'Z0006' AND T2.DETAIL = T1.GUEST_TYPE
 WHERE T1.MEMBER_NAME LIKE :AMEMBER_NAME
 ORDER BY 1, 2)");
}  // namespace

TfrmKBH010::TfrmKBH010(QWidget* parent) : TfrmZZH020(parent) {
  setObjectName(QStringLiteral("frmKBH010"));
  setWindowTitle(QStringLiteral("회원번호 Help"));
  auto* caption = new QLabel(QStringLiteral("회원명"), panSearch);
  edt_Member_Name = new QLineEdit(panSearch);
  edt_Member_Name->setObjectName(QStringLiteral("edt_Member_Name"));
  edt_Member_Name->setFixedWidth(160);
  edt_Member_Name->installEventFilter(this);
  BindEnterExit(edt_Member_Name);
  searchRow()->insertWidget(0, caption);
  searchRow()->insertWidget(1, edt_Member_Name);

  rgrGrid->addColumn(QStringLiteral("MEMBER_NO"), QStringLiteral("회원번호"), 120);
  rgrGrid->addColumn(QStringLiteral("MEMBER_NAME"), QStringLiteral("회원명"), 250);
  rgrGrid->addColumn(QStringLiteral("DETAIL_NAME"), QStringLiteral("기타"), 100).setVisible(false);
}

void TfrmKBH010::bbtSearchClick() {
  TfrmZZH020::bbtSearchClick();
  cdsQuery.close();
  qryQuery.prepare(kMembersSql);
  // A typed "ab" is bound as "%ab%"; an empty field gives "%%", which sets no limit on the name.
  qryQuery.bind(QStringLiteral("AMEMBER_NAME"), QStringLiteral("%") + edt_Member_Name->text() + QStringLiteral("%"));
  cdsQuery.open(qryQuery);
  qryQuery.close();
  if (!cdsQuery.isEmpty()) {
    rgrGrid->view()->setFocus();
  } else {
    ShowInfoMessage(NoRowsFoundText);
    edt_Member_Name->clear();
    edt_Member_Name->setFocus();
  }
}

void TfrmKBH010::bbtOKClick() {
  if (!RowChosen()) return;
  TfrmZZH020::bbtOKClick();
}

bool TfrmKBH010::edt_Member_NameKeyPress(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  // click() does nothing on a disabled button, so Enter obeys the button's state.
  bbtSearch->click();
  return true;
}

bool TfrmKBH010::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edt_Member_Name && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    bool taken = false;
    RunHandler([&] { taken = edt_Member_NameKeyPress(key); });
    if (taken) return true;
  }
  return TfrmZZH020::eventFilter(watched, event);
}
