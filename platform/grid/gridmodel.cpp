/*
 * Presents the grid's columns and its dataset's rows to the view as a Qt table model. Reads go
 * through the grid to the cell's text, with the column adding alignment, colours and the check box
 * state. The dataset's change signals are forwarded as the matching model notifications, begin
 * before end, and column changes are bracketed by beginColumns() and endColumns(). Edits come in
 * through setData(), which writes the cell and then tells the grid.
 */
#include "platform/grid/gridmodel.h"

#include <QFont>

#include "platform/grid/grid.h"

namespace zelu::grid {

GridModel::GridModel(Grid* grid) : QAbstractTableModel(grid), grid_(grid) {}

// The switch is wrapped in a model reset, and the connections to the previous dataset are cut
// first so that its signals no longer reach this model.
void GridModel::attach(Dataset* ds) {
  beginResetModel();
  for (const auto& c : connections_) disconnect(c);
  connections_.clear();
  ds_ = ds;
  // Column field indexes must match the new dataset before the reset ends, because the view starts
  // reading cells again from there.
  grid_->resolveFields();
  connections_ << connect(ds, &Dataset::modelAboutToBeReset, this, [this] { beginResetModel(); });
  connections_ << connect(ds, &Dataset::modelReset, this, [this] {
    grid_->resolveFields();
    endResetModel();
  });
  connections_ << connect(ds, &Dataset::rowsAboutToBeInserted, this,
                          [this](int first, int last) { beginInsertRows({}, first, last); });
  connections_ << connect(ds, &Dataset::rowsInserted, this, [this] { endInsertRows(); });
  connections_ << connect(ds, &Dataset::rowsAboutToBeRemoved, this,
                          [this](int first, int last) { beginRemoveRows({}, first, last); });
  connections_ << connect(ds, &Dataset::rowsRemoved, this, [this] { endRemoveRows(); });
  connections_ << connect(ds, &Dataset::rowChanged, this, [this](int row, int) {
    // Without columns there is no valid index to report.
    if (columnCount() == 0) return;
    // A column drawing repeats blank shows the row below differently after this one changed.
    const int last = row + 1 < rowCount() && grid_->hasBlankRepeats() ? row + 1 : row;
    emit dataChanged(index(row, 0), index(last, columnCount() - 1));
  });
  endResetModel();
}

// Call before the grid's column list changes, and endColumns() with the same flag after it; Qt
// requires the pair around the change.
void GridModel::beginColumns(int first, int last, bool insert) {
  if (insert) beginInsertColumns({}, first, last);
  else beginRemoveColumns({}, first, last);
}

void GridModel::endColumns(bool insert) {
  if (insert) endInsertColumns();
  else endRemoveColumns();
}

void GridModel::refreshColumn(int col) {
  // With no rows the range would end at row -1, so only the header is refreshed.
  if (rowCount() > 0) emit dataChanged(index(0, col), index(rowCount() - 1, col));
  emit headerDataChanged(Qt::Horizontal, col, col);
}

int GridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !ds_ ? 0 : ds_->rowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_->columnCount(); }

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const GridColumn& col = grid_->column(index.column());
  const int row = index.row();
  switch (role) {
    case Qt::DisplayRole: {
      // A check box column shows its box alone, not the stored "Y" or "N".
      if (col.isCheckBox()) return {};
      const QString text = grid_->displayText(row, index.column());
      // Compares with the full text of the row above, not with what was drawn there. In a run of
      // A, A, A the second and third are both blank, and row 0 is never blanked.
      if (col.blankRepeats() && row > 0 && text == grid_->displayText(row - 1, index.column())) return QString();
      return text;
    }
    case Qt::EditRole:
      return grid_->cell(row, index.column());
    case Qt::ToolTipRole: {
      // A cut text (free text only; values widen their column) shows whole as a tooltip.
      const QString text = data(index, Qt::DisplayRole).toString();
      // The text comes from the display role, so check boxes and blanked repeats get no tooltip.
      return !text.isEmpty() && grid_->isCellCut(row, index.column()) ? QVariant(text) : QVariant();
    }
    case Qt::CheckStateRole:
      if (!col.isCheckBox()) return {};
      // Anything other than "Y", an empty cell included, shows as unchecked.
      return grid_->cell(row, index.column()) == QLatin1String("Y") ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
      return col.isCheckBox() ? int(Qt::AlignCenter) : int(col.alignment());
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
      // The styler starts from the column's own colours and may override them. It runs once for
      // each of these three roles, so it is called several times per painted cell and should be
      // quick and free of side effects.
      CellStyle style{col.color(), col.fontColor(), false};
      if (grid_->cellStyler()) grid_->cellStyler()(row, index.column(), style);
      // An invalid colour returns no value, which leaves the choice to the view.
      if (role == Qt::BackgroundRole) return style.background.isValid() ? QVariant(style.background) : QVariant();
      if (role == Qt::ForegroundRole) return style.foreground.isValid() ? QVariant(style.foreground) : QVariant();
      if (!style.bold) return {};
      QFont f = grid_->font();
      f.setBold(true);
      return f;
    }
    default:
      return {};
  }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return false;
  // The flags are checked here too, so a read-only column refuses a write even when it does not
  // come from an editor.
  if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) return false;
  const GridColumn& col = grid_->column(index.column());
  QString text;
  if (role == Qt::CheckStateRole && col.isCheckBox()) {
    // A partly checked state is stored as "N".
    text = value.toInt() == Qt::Checked ? QStringLiteral("Y") : QStringLiteral("N");
  } else if (role == Qt::EditRole) {
    text = value.toString();
  } else {
    return false;
  }
  // Leaving an editor without changing its text ends here, so the row is not marked edited and no
  // valueChanged is emitted.
  if (text == grid_->cell(index.row(), index.column())) return true;  // nothing changed
  // The cell is written first, so the footers and the valueChanged handlers already find the new
  // text.
  grid_->setCell(index.row(), index.column(), text);
  grid_->markEdited(index.row());
  grid_->footersDirty();
  emit grid_->valueChanged(index.row(), index.column());
  return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  const GridColumn& col = grid_->column(index.column());
  // A check box column is checkable instead of editable, so no text editor opens on it.
  if (grid_->isEditable() && !col.isReadOnly()) f |= col.isCheckBox() ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
  return f;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Row numbers start at 1.
  if (orientation == Qt::Vertical) return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
  if (section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) return grid_->column(section).title();
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  return {};
}

}  // namespace zelu::grid
