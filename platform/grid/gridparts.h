#pragma once
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QWidget>

// Pieces of the Grid widget: the two-level header, the footer row and the cell editors.
namespace zelu::grid {

class Grid;

// Line i of n of a stacked cell (or header or footer cell).
QRect stackedRect(const QRect& cell, int i, int n);

// Column titles; in group mode a second level above them carries each group's title over
// its neighbouring columns (a column without a group keeps the full height).
class GroupHeaderView : public QHeaderView {
  Q_OBJECT
 public:
  GroupHeaderView(Grid* grid, QWidget* parent);
  void setRowHeight(int pixels);
  QSize sizeHint() const override;
  // The column whose title was last pressed in the section of `logical` (a stacked group's
  // section holds several titles).
  int titleAt(int logical) const;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // A title cell drawn in rect, painted only inside clip.
  void paintTitle(QPainter* painter, const QRect& rect, const QRect& clip, int logical, const QString& text) const;
  Grid* grid_;
  int rowHeight_ = 21;
  int pressY_ = 0;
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
  // A stacked group's cell paints each of its columns in its own line.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  // The column's key hook sees the keys typed into the editor.
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  Grid* grid_;
};

}  // namespace zelu::grid
