#include "platform/grid/gridparts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>

#include "platform/grid/grid.h"

namespace zelu::grid {

// ---------------------------------------------------------------- header

GroupHeaderView::GroupHeaderView(Grid* grid, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), grid_(grid) {}

void GroupHeaderView::setRowHeight(int pixels) {
  rowHeight_ = pixels;
  updateGeometry();
}

QSize GroupHeaderView::sizeHint() const {
  QSize s = QHeaderView::sizeHint();
  s.setHeight(grid_->groupMode() ? rowHeight_ * 2 : rowHeight_);
  return s;
}

void GroupHeaderView::paintSection(QPainter* painter, const QRect& rect, int logical) const {
  if (!grid_->groupMode() || logical < 0 || logical >= grid_->columnCount() || grid_->column(logical).group().isEmpty()) {
    QHeaderView::paintSection(painter, rect, logical);
    return;
  }
  const QString group = grid_->column(logical).group();
  // The group cell spans the visible neighbours (in display order) of the same group.
  auto sameGroup = [&](int visual) {
    const int l = logicalIndex(visual);
    return l >= 0 && !isSectionHidden(l) && grid_->column(l).group() == group;
  };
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
  const int half = rect.height() / 2;
  const QRect groupRect(left, rect.top(), right - left, half);

  painter->save();
  painter->setClipRect(rect);
  QStyleOptionHeader opt;
  initStyleOption(&opt);
  opt.rect = groupRect;
  opt.section = logical;
  opt.text = group;
  opt.textAlignment = Qt::AlignCenter;
  opt.position = QStyleOptionHeader::Middle;
  style()->drawControl(QStyle::CE_Header, &opt, painter, this);
  painter->restore();

  painter->save();
  QHeaderView::paintSection(painter, QRect(rect.left(), rect.top() + half, rect.width(), rect.height() - half), logical);
  painter->restore();
}

// ---------------------------------------------------------------- footer

GridFooter::GridFooter(Grid* grid) : QWidget(grid), grid_(grid) { setAutoFillBackground(true); }

QSize GridFooter::sizeHint() const { return {100, fontMetrics().height() + 6}; }

void GridFooter::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().button());
  const QHeaderView* header = grid_->header();
  const int offset = grid_->view()->viewport()->mapTo(grid_, QPoint(0, 0)).x() - x();
  p.setPen(palette().mid().color());
  for (int v = 0; v < header->count(); ++v) {
    const int logical = header->logicalIndex(v);
    if (header->isSectionHidden(logical)) continue;
    const int x = offset + header->sectionViewportPosition(logical);
    const QRect cell(x, 0, header->sectionSize(logical), height());
    if (cell.right() < 0 || cell.left() > width()) continue;
    p.setPen(palette().mid().color());
    p.drawRect(cell.adjusted(0, 0, -1, -1));
    const QString text = grid_->footerText(logical);
    if (text.isEmpty()) continue;
    p.setPen(palette().buttonText().color());
    const Qt::Alignment align = grid_->column(logical).alignment();
    p.drawText(cell.adjusted(3, 0, -3, 0), int((align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter), text);
  }
}

// ---------------------------------------------------------------- editors

GridDelegate::GridDelegate(Grid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const GridColumn& col = grid_->column(index.column());
  if (!col.pickList().isEmpty()) {
    auto* combo = new QComboBox(parent);
    for (const PickItem& item : col.pickList()) combo->addItem(item.display, item.stored);
    return combo;
  }
  auto* edit = new QLineEdit(parent);
  edit->setFrame(false);
  edit->setAlignment(col.alignment() & Qt::AlignHorizontal_Mask);
  if (!col.editMask().isEmpty()) edit->setInputMask(col.editMask().inputMask());
  else if (isNumericType(col.type()))
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(col.type() == DataType::Float ? QStringLiteral("-?[0-9,]*\\.?[0-9]*") : QStringLiteral("-?[0-9,]*")), edit));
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
    QString text = col.editMask().isEmpty() ? edit->text() : col.editMask().storedText(edit->displayText());
    if (isNumericType(col.type())) text.remove(QLatin1Char(','));
    model->setData(index, text, Qt::EditRole);
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}

}  // namespace zelu::grid
