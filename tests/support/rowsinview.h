#pragma once
// The rows a clerk must always see on a screen in its tab: the search row (panSearch) and the
// button row (panButtons). Each must lie inside the part of the tab that shows (the tab's own
// scroll bars taken off) and must not sit inside a scroll area of the screen.
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>

namespace zelu::test {

inline QStringList RowsOutOfView(const QWidget* screen) {
  QStringList faults;
  const QWidget* tab = screen->parentWidget();
  if (!tab) return {QStringLiteral("the screen is not in a tab")};
  QRect shown = tab->rect();
  for (const QScrollBar* bar : tab->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
    if (!bar->isVisible()) continue;
    if (bar->orientation() == Qt::Vertical)
      shown.setRight(std::min(shown.right(), bar->x() - 1));
    else
      shown.setBottom(std::min(shown.bottom(), bar->y() - 1));
  }
  for (const char* name : {"panSearch", "panButtons"}) {
    const auto* row = screen->findChild<QWidget*>(QString::fromLatin1(name));
    if (!row || !row->isVisibleTo(screen) || row->height() <= 0) continue;
    const QRect r(row->mapTo(tab, QPoint(0, 0)), row->size());
    if (!shown.contains(r))
      faults << QStringLiteral("%1 (%2,%3 %4×%5) outside the shown part of the tab (%6×%7)")
                    .arg(QString::fromLatin1(name))
                    .arg(r.x())
                    .arg(r.y())
                    .arg(r.width())
                    .arg(r.height())
                    .arg(shown.width())
                    .arg(shown.height());
    for (const QWidget* p = row->parentWidget(); p && p != screen; p = p->parentWidget())
      if (qobject_cast<const QAbstractScrollArea*>(p))
        faults << QString::fromLatin1(name) + QStringLiteral(" inside the scroll area ") + p->objectName();
  }
  return faults;
}

}  // namespace zelu::test
