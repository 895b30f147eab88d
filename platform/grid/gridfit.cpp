// The widths of the values in view: a column widens to its values and footer.
#include "platform/grid/grid.h"

#include <QHeaderView>
#include <algorithm>
#include <utility>

#include "platform/grid/gridmodel.h"
#include "platform/grid/gridparts.h"

namespace zelu::grid {

// A reset request sticks until the next fit, even if later calls pass false. Each call restarts
// the timer, so a burst of changes ends in one fit.
void Grid::scheduleFit(bool reset) {
  fitReset_ = fitReset_ || reset;
  if (fitTimer_) fitTimer_->start();
}

// Needs a letter plus either a space or more than 12 characters: "AB 12" is free text, while
// "AB-1234" and "2024-01-15 10:30" are not.
bool Grid::isFreeText(const QString& text) {
  bool letter = false;
  bool space = false;
  for (const QChar ch : text) {
    letter = letter || ch.isLetter();
    space = space || ch.isSpace();
  }
  return letter && (space || text.size() > 12);
}

int Grid::valueWidth(int row, int col) const {
  const QModelIndex index = model_->index(row, col);
  if (!index.isValid() || !view_) return 0;
  QStyleOptionViewItem option;
  view_->initViewItemOption(&option);
  return view_->itemDelegateForIndex(index)->sizeHint(option, index).width() + (view_->showGrid() ? 1 : 0);
}

bool Grid::isCellCut(int row, int col) const {
  const QModelIndex index = model_->index(row, col);
  if (!index.isValid() || !view_) return false;
  // visualRect() leaves out the grid line that valueWidth() counts, so it is added back before
  // comparing.
  return valueWidth(row, col) > view_->visualRect(index).width() + (view_->showGrid() ? 1 : 0);
}

// Measured in the weight the footer is painted with. footerText() may recalculate the footers
// first.
int Grid::footerWidth(int col) {
  if (!footerVisible_) return 0;
  const QString text = footerText(col);
  if (text.isEmpty()) return 0;
  QFont font = footer_->font();
  font.setBold(column(col).isFooterBold());
  return QFontMetrics(font).horizontalAdvance(text) + 7;  // the footer cell's margins and line
}

void Grid::fitColumnsToValues() {
  if (!fitTimer_ || !view_) return;
  fitTimer_->stop();
  const bool reset = std::exchange(fitReset_, false);
  // The rows in view (a partly shown last one counted).
  const int rows = rowCount();
  // rowAt() gives -1 where there is no row, hence the clamp to 0.
  const int top = std::max(0, view_->rowAt(0));
  int bottom = view_->rowAt(view_->viewport()->height() - 1);
  // The rows end above the bottom of the viewport, so the last one is estimated. With 10 rows, 600
  // pixels and 24 per row it is min(9, 0 + 25) = 9; with no rows it is -1 and the loop below does
  // not run.
  if (bottom < 0) {
    const int line = std::max(1, view_->verticalHeader()->defaultSectionSize());
    bottom = std::min(rows - 1, top + std::max(1, view_->viewport()->height() / line));
  }
  bool changed = false;
  for (int c = 0; c < columnCount(); ++c) {
    int need = 0;
    if (column(c).isVisible()) {
      need = footerWidth(c);
      for (int r = top; r <= bottom; ++r) {
        const int w = valueWidth(r, c);
        // Free text widens a column only up to kFreeTextWidth; other values get their full width.
        need = std::max(need, isFreeText(model_->index(r, c).data().toString()) ? std::min(w, kFreeTextWidth) : w);
      }
    }
    int& kept = valueWidths_[static_cast<size_t>(c)];
    // Without a reset widths only grow, so scrolling past a long value does not make the column
    // shrink again: kept 80 and need 60 stays 80.
    if (!reset) need = std::max(need, kept);
    if (need == kept) continue;
    kept = need;
    changed = true;
  }
  if (!changed) return;
  for (int c = 0; c < columnCount(); ++c) applySection(c);
  emit header_->geometriesChanged();
  header_->viewport()->update();
  footer_->update();
}

}  // namespace zelu::grid
