// The grid's footers: counts, sums, averages, extremes and texts set by the screen.
#include "platform/grid/grid.h"

#include <algorithm>

#include "platform/grid/gridparts.h"

namespace zelu::grid {

void Grid::setFooterVisible(bool on) {
  footerVisible_ = on;
  footer_->setVisible(on);
  scheduleFit(false);
}

// Only marks the texts as outdated; the calculation waits until footerText() is asked for one.
void Grid::footersDirty() {
  footerDirty_ = true;
  if (footerVisible_) footer_->update();
  scheduleFit(false);
}

void Grid::recalcFooters() {
  // A handler of afterCalcFooters may come back here; the flag stops the recursion.
  if (calculating_) return;
  calculating_ = true;
  const int rows = rowCount();
  for (int c = 0; c < columnCount(); ++c) {
    const GridColumn& col = column(c);
    const int f = col.fieldIndex_;
    QString text;
    switch (col.footer()) {
      case FooterKind::None: break;
      // The screen's own text is read back, because the assignment after the switch would
      // otherwise wipe it.
      case FooterKind::Text: text = footerTexts_[c]; break;
      case FooterKind::Count: text = formatInteger(rows, col.footerFormat()); break;
      case FooterKind::Sum:
        // Whole-number columns are added up as 64-bit integers, so large totals do not lose digits
        // in a double.
        text = isIntegerType(col.type()) ? formatInteger(dataset_->sumInt64(f), col.footerFormat())
                                         : formatNumber(dataset_->sum(f), col.footerFormat());
        break;
      case FooterKind::Average:
        // No rows gives an empty text instead of a division by zero.
        text = rows == 0 ? QString() : formatNumber(dataset_->sum(f) / rows, col.footerFormat());
        break;
      case FooterKind::Max:
      case FooterKind::Min: {
        if (rows == 0 || f < 0) break;
        double best = toDouble(dataset_->value(0, f));
        for (int r = 1; r < rows; ++r) {
          const double v = toDouble(dataset_->value(r, f));
          best = col.footer() == FooterKind::Max ? std::max(best, v) : std::min(best, v);
        }
        text = formatNumber(best, col.footerFormat());
        break;
      }
    }
    footerTexts_[c] = text;
  }
  // Cleared before the signal, so a footersDirty() call from a handler stays in force.
  // calculating_ is still set, so handlers read the new texts without starting another
  // calculation.
  footerDirty_ = false;
  emit afterCalcFooters();
  calculating_ = false;
  footer_->update();
}

QString Grid::footerText(int col) {
  if (footerDirty_ && !calculating_) recalcFooters();
  return footerTexts_.value(col);
}

// On a calculated column the text lasts until the next recalculation; set from afterCalcFooters,
// it replaces the result each time.
void Grid::setFooterText(int col, const QString& text) {
  if (col < 0 || col >= footerTexts_.size()) return;
  footerTexts_[col] = text;
  footer_->update();
  if (!calculating_) scheduleFit(false);
}

void Grid::setFooterColor(const QColor& background) {
  footerColor_ = background;
  footer_->update();
}

}  // namespace zelu::grid
