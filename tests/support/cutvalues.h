#pragma once
// Values a clerk cannot read whole in a grid: a cell of a row in view whose shown text is
// wider than its cell (measured as the table paints it: the delegate's size against the
// cell's rectangle), or a footer wider than its column. Free text may be cut when its whole
// text is the cell's tooltip; amounts, dates and codes never.
#include <QAbstractItemDelegate>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStringList>
#include <QStyleOptionViewItem>

#include "platform/grid/grid.h"

namespace zelu::test {

// Measures a cell through the table's own delegate and option (the option's set-up is
// protected in the view, so a small subclass reaches it).
class CellMeasure : public QTableView {
 public:
  static int Need(const QTableView* view, const QModelIndex& index) {
    QStyleOptionViewItem option;
    static_cast<const CellMeasure*>(view)->initViewItemOption(&option);
    return view->itemDelegateForIndex(index)->sizeHint(option, index).width();
  }
};

inline QStringList CutGridValues(const zelu::grid::Grid* grid) {
  QStringList found;
  const zelu::grid::GridView* view = grid->view();
  const QAbstractItemModel* model = view->model();
  const int rows = model->rowCount();
  if (rows > 0) {
    const int top = std::max(0, view->rowAt(0));
    int bottom = view->rowAt(view->viewport()->height() - 1);
    if (bottom < 0) bottom = rows - 1;
    for (int r = top; r <= bottom; ++r)
      for (int c = 0; c < grid->columnCount(); ++c) {
        if (!grid->column(c).isVisible()) continue;
        const QModelIndex index = model->index(r, c);
        const QString text = index.data().toString();
        if (text.isEmpty()) continue;
        const int need = CellMeasure::Need(view, index);
        const int room = view->visualRect(index).width();
        if (need <= room) continue;
        if (zelu::grid::Grid::isFreeText(text) && index.data(Qt::ToolTipRole).toString() == text) continue;
        found << QStringLiteral("%1 row %2 \"%3\": \"%4\" needs %5 px, has %6")
                     .arg(grid->objectName())
                     .arg(r + 1)
                     .arg(grid->column(c).title(), text)
                     .arg(need)
                     .arg(room);
      }
  }
  if (grid->isFooterVisible()) {
    auto* g = const_cast<zelu::grid::Grid*>(grid);
    for (int c = 0; c < grid->columnCount(); ++c) {
      const QList<int> stack = grid->stackOf(c);
      const int section = stack.isEmpty() ? c : stack.first();
      if (!grid->column(c).isVisible() || grid->header()->isSectionHidden(section)) continue;
      const QString text = g->footerText(c);
      if (text.isEmpty()) continue;
      QFont font = grid->font();
      font.setBold(grid->column(c).isFooterBold());
      const int need = QFontMetrics(font).horizontalAdvance(text) + 6;
      const int room = grid->header()->sectionSize(section) - 1;
      if (need > room)
        found << QStringLiteral("%1 footer \"%2\": \"%3\" needs %4 px, has %5")
                     .arg(grid->objectName(), grid->column(c).title(), text)
                     .arg(need)
                     .arg(room);
    }
  }
  return found;
}

}  // namespace zelu::test
