/*
 * Draws the parts around and inside the grid's cells: a header with group titles, a footer row,
 * and a delegate that paints cells and provides their editors. All three ask the grid which
 * columns are stacked and split their space with stackedRect(), so titles, values and footers of a
 * stack run in the same order. The header and the footer share the section positions, which keeps
 * them in line while scrolling. The delegate moves values between the editors and the model and
 * offers typed keys to the column's key hook first.
 */
#include "platform/grid/gridparts.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <algorithm>

#include "platform/grid/grid.h"

namespace zelu::grid {

// ---------------------------------------------------------------- header

GroupHeaderView::GroupHeaderView(Grid* grid, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), grid_(grid) {}

void GroupHeaderView::setRowHeight(int pixels) {
  rowHeight_ = pixels;
  updateGeometry();
}

// In group mode there is one band for the group titles plus one line per stacked title: a row
// height of 24 and a depth of 2 give 72.
QSize GroupHeaderView::sizeHint() const {
  QSize s = QHeaderView::sizeHint();
  s.setHeight(grid_->groupMode() ? rowHeight_ * (1 + grid_->stackDepth()) : rowHeight_);
  return s;
}

// Line i of n within cell. Both edges are computed from the full height, so rounding leaves no gap
// or overlap: a height of 50 in three lines gives edges at 0, 16, 33 and 50. Fewer than two lines
// return the whole cell.
QRect stackedRect(const QRect& cell, int i, int n) {
  if (n < 2) return cell;
  const int top = cell.top() + cell.height() * i / n;
  const int bottom = cell.top() + cell.height() * (i + 1) / n;
  return {cell.left(), top, cell.width(), bottom - top};
}

// Header signals name only the section, so the height of the press is kept for titleAt(). It is
// stored before the base class runs, which may emit sectionPressed.
void GroupHeaderView::mousePressEvent(QMouseEvent* event) {
  pressY_ = event->position().toPoint().y();
  QHeaderView::mousePressEvent(event);
}

// Tells which column's title was pressed, from the last press. Outside a stack, or on the group
// band, that is the section itself.
int GroupHeaderView::titleAt(int logical) const {
  const QList<int> stack = grid_->stackOf(logical);
  // Has to be the same split as in paintSection(), or presses would land on the wrong title.
  const int band = std::min(rowHeight_, height() / 2);
  if (stack.size() < 2 || pressY_ < band) return logical;
  const QRect titles(0, band, 1, height() - band);
  for (int i = 0; i < stack.size(); ++i)
    if (pressY_ <= stackedRect(titles, i, static_cast<int>(stack.size())).bottom()) return stack[i];
  // A press below the last line counts for the last title.
  return stack.last();
}

// rect may be wider than clip: the text is centred in rect, but only the part inside clip is
// drawn.
void GroupHeaderView::paintTitle(QPainter* painter, const QRect& rect, const QRect& clip, int logical,
                                 const QString& text) const {
  painter->save();
  painter->setClipRect(clip);
  QStyleOptionHeader opt;
  initStyleOption(&opt);
  opt.rect = rect;
  opt.section = logical;
  opt.text = text;
  opt.textAlignment = Qt::AlignCenter;
  opt.position = QStyleOptionHeader::Middle;
  style()->drawControl(QStyle::CE_Header, &opt, painter, this);
  painter->restore();
}

void GroupHeaderView::paintSection(QPainter* painter, const QRect& rect, int logical) const {
  // A column without a group gets the plain Qt header over the full height, even next to grouped
  // ones.
  if (!grid_->groupMode() || logical < 0 || logical >= grid_->columnCount() || grid_->column(logical).group().isEmpty()) {
    QHeaderView::paintSection(painter, rect, logical);
    return;
  }
  const QString group = grid_->column(logical).group();
  const int band = std::min(rowHeight_, rect.height() / 2);
  const QRect below(rect.left(), rect.top() + band, rect.width(), rect.height() - band);
  const QList<int> stack = grid_->stackOf(logical);
  if (!stack.isEmpty()) {
    // A stacked group: its title over the titles of its columns, one above the other.
    paintTitle(painter, QRect(rect.left(), rect.top(), rect.width(), band), rect, logical, group);
    for (int i = 0; i < stack.size(); ++i) {
      const QRect line = stackedRect(below, i, static_cast<int>(stack.size()));
      paintTitle(painter, line, line, stack[i], grid_->column(stack[i]).title());
    }
    return;
  }
  // The group cell spans the visible neighbours (in display order) of the same group.
  auto sameGroup = [&](int visual) {
    const int l = logicalIndex(visual);
    return l >= 0 && !isSectionHidden(l) && grid_->column(l).group() == group;
  };
  // The span grows to both sides from this section. Hidden sections are stepped over and do not
  // split a group; the first visible one of another group ends it.
  int firstVisual = visualIndex(logical), lastVisual = firstVisual;
  for (int v = firstVisual - 1; v >= 0; --v) {
    if (isSectionHidden(logicalIndex(v))) continue;
    if (!sameGroup(v)) break;
    firstVisual = v;
  }
  for (int v = lastVisual + 1; v < count(); ++v) {
    if (isSectionHidden(logicalIndex(v))) continue;
    if (!sameGroup(v)) break;
    lastVisual = v;
  }
  const int left = sectionViewportPosition(logicalIndex(firstVisual));
  const int right = sectionViewportPosition(logicalIndex(lastVisual)) + sectionSize(logicalIndex(lastVisual));
  // Each section of the group draws the same wide title clipped to its own rectangle, and the
  // pieces join into one. With sections at 0, 90 and 170 and a right end at 250, the middle one
  // draws the title over 0 to 250 but shows only 90 to 170.
  paintTitle(painter, QRect(left, rect.top(), right - left, band), rect, logical, group);

  painter->save();
  QHeaderView::paintSection(painter, below, logical);
  painter->restore();
}

// ---------------------------------------------------------------- footer

GridFooter::GridFooter(Grid* grid) : QWidget(grid), grid_(grid) {
  setAutoFillBackground(true);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);  // a short grid keeps its footer
}

// Six pixels of padding per line, with as many lines as the deepest stack.
QSize GridFooter::sizeHint() const { return {100, (fontMetrics().height() + 6) * grid_->stackDepth()}; }

void GridFooter::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor background = grid_->footerColor().isValid() ? grid_->footerColor() : palette().button().color();
  p.fillRect(rect(), background);
  const QHeaderView* header = grid_->header();
  // Section positions count from the left edge of the view's viewport, so that edge is converted
  // to the footer's own coordinates.
  const int offset = grid_->view()->viewport()->mapTo(grid_, QPoint(0, 0)).x() - x();
  for (int v = 0; v < header->count(); ++v) {
    const int logical = header->logicalIndex(v);
    if (header->isSectionHidden(logical)) continue;
    const int x = offset + header->sectionViewportPosition(logical);
    const QRect cell(x, 0, header->sectionSize(logical), height());
    if (cell.right() < 0 || cell.left() > width()) continue;
    QList<int> columns = grid_->stackOf(logical);
    // An unstacked column is treated as a stack of one, so both cases share the loop below.
    if (columns.isEmpty()) columns << logical;
    for (int i = 0; i < columns.size(); ++i) {
      const QRect line = stackedRect(cell, i, static_cast<int>(columns.size()));
      p.setPen(palette().mid().color());
      // drawRect() draws its right and bottom lines one pixel outside the given size, hence the
      // adjustment.
      p.drawRect(line.adjusted(0, 0, -1, -1));
      // The first call after footersDirty() recalculates the footers here, during painting.
      const QString text = grid_->footerText(columns[i]);
      if (text.isEmpty()) continue;
      const GridColumn& col = grid_->column(columns[i]);
      QFont font = this->font();
      font.setBold(col.isFooterBold());
      p.setFont(font);
      p.setPen(col.footerFontColor().isValid() ? col.footerFontColor() : palette().buttonText().color());
      p.drawText(line.adjusted(3, 0, -3, 0), int((col.alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter), text);
    }
  }
}

// ---------------------------------------------------------------- editors

GridDelegate::GridDelegate(Grid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const GridColumn& col = grid_->column(index.column());
  if (!col.pickList().isEmpty()) {
    auto* combo = new QComboBox(parent);
    // Each entry carries its stored value as item data, which is what setEditorData() looks up and
    // setModelData() writes.
    for (const PickItem& item : col.pickList()) combo->addItem(item.display, item.stored);
    return combo;
  }
  auto* edit = new QLineEdit(parent);
  edit->setFrame(false);
  edit->setAlignment(col.alignment() & Qt::AlignHorizontal_Mask);
  // A mask takes precedence over the number check. Without one, numeric columns accept an optional
  // minus, digits with commas and one decimal point, such as "-1,234.5".
  if (!col.editMask().isEmpty()) edit->setInputMask(col.editMask().inputMask());
  else if (isNumericType(col.type()))
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9,]*\\.?[0-9]*")), edit));  // a whole-number cell drops the fraction
  // A length of 0 means the column sets no limit.
  if (col.maxLength() > 0) edit->setMaxLength(col.maxLength());
  (void)option;
  return edit;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QString stored = index.data(Qt::EditRole).toString();
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    combo->setCurrentIndex(combo->findData(stored));
    return;
  }
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    // A key that opened the editor replaces the text; the model's text is set first.
    edit->setText(stored);
    return;
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  const GridColumn& col = grid_->column(index.column());
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    model->setData(index, combo->currentIndex() < 0 ? QString() : combo->currentData().toString(), Qt::EditRole);
    return;
  }
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    // A masked editor hands over its displayed text, from which the mask derives the form to
    // store.
    QString text = col.editMask().isEmpty() ? edit->text() : col.editMask().storedText(edit->displayText());
    // Grouping commas are allowed while typing but not stored: "1,234" becomes "1234", which the
    // model then compares with the cell.
    if (isNumericType(col.type())) text.remove(QLatin1Char(','));
    model->setData(index, text, Qt::EditRole);
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}

}  // namespace zelu::grid

namespace zelu::grid {

// A stack is painted through the index of one column: the cell area is split into lines and each
// column of the stack is painted in its own line, with its own values and colours.
void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QList<int> stack = grid_->stackOf(index.column());
  if (stack.size() < 2) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const GridView* view = grid_->view();
  const QModelIndex current = view->currentIndex();
  const bool focus = view->hasFocus() || view->viewport()->hasFocus();
  const int n = static_cast<int>(stack.size());
  const QColor line = QColor::fromRgba(
      static_cast<QRgb>(view->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, view)));
  for (int i = 0; i < n; ++i) {
    QStyleOptionViewItem opt = option;
    opt.rect = stackedRect(option.rect, i, n);
    const QModelIndex cell = index.siblingAtColumn(stack[i]);
    // The view's option describes the whole area, so the focus mark is set per line; only the line
    // of the current cell shows it.
    opt.state.setFlag(QStyle::State_HasFocus, focus && cell == current);
    QStyledItemDelegate::paint(painter, opt, cell);
    // Lines are drawn between the stacked cells only; the one under the last belongs to the
    // table's own grid.
    if (i + 1 < n && view->showGrid()) {
      painter->save();
      painter->setPen(line);
      painter->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
      painter->restore();
    }
  }
}

// Offers a key to the column's hook before the editor sees it. Keys without text, such as the
// arrows, pass by the hook, and so does any key while forwardingKey_ is set.
bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
  if (event->type() == QEvent::KeyPress && !grid_->view()->forwardingKey_) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QModelIndex current = grid_->view()->currentIndex();
    if (current.isValid() && !key->text().isEmpty()) {
      const GridColumn::KeyHook& hook = grid_->column(current.column()).keyHook();
      // Returning true consumes the event, so neither the editor nor the base class's own key
      // handling gets the key.
      if (hook && !hook(current.row(), current.column(), *key)) return true;  // dropped
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace zelu::grid
