#pragma once
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QWidget>

// Pieces of the Grid widget: the two-level header, the footer row and the cell editors.
namespace zelu::grid {

class Grid;

// Column titles; in group mode a second level above them carries each group's title over
// its neighbouring columns (a column without a group keeps the full height).
class GroupHeaderView : public QHeaderView {
  Q_OBJECT
 public:
  GroupHeaderView(Grid* grid, QWidget* parent);
  void setRowHeight(int pixels);
  QSize sizeHint() const override;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

 private:
  Grid* grid_;
  int rowHeight_ = 21;
};

// The footer row under the cells, aligned with the columns and scrolled with them.
class GridFooter : public QWidget {
  Q_OBJECT
 public:
  explicit GridFooter(Grid* grid);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Grid* grid_;
};

// Editors: a combo box for pick lists, a masked line edit, a line edit for the rest.
class GridDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit GridDelegate(Grid* grid);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 private:
  Grid* grid_;
};

}  // namespace zelu::grid
