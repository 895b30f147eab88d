/*
 * Feeds the payment rows to Qt views as a flat, read-only table. append and remove wrap their
 * changes in the begin and end calls that keep attached views in step.
 */
#include "payment/paymentrowsmodel.h"

void PaymentRowsModel::append(const PaymentRow& row) {
  const int at = static_cast<int>(rows_.size());
  // The position is announced before the vector changes; the new row goes to the end.
  beginInsertRows({}, at, at);
  rows_.push_back(row);
  endInsertRows();
}

void PaymentRowsModel::remove(int row) {
  // An index out of range, such as -1 for no selection, is ignored.
  if (row < 0 || row >= rowCount()) return;
  beginRemoveRows({}, row, row);
  rows_.erase(rows_.begin() + row);
  endRemoveRows();
}

int PaymentRowsModel::rowCount(const QModelIndex& parent) const {
  // In a table only the root has children, so a valid parent reports none.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int PaymentRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(PaymentRow::kColumnTitles.size());
}

QVariant PaymentRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  if (role == Qt::DisplayRole) return rows_[static_cast<size_t>(index.row())].columnText(index.column());
  // Column 2 is the amount, set right so that the digits line up.
  if (role == Qt::TextAlignmentRole && index.column() == 2)
    return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
  return {};
}

QVariant PaymentRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  // value() returns an empty string for a section beyond the titles.
  return PaymentRow::kColumnTitles.value(section);
}
