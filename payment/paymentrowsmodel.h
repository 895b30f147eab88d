/*
 * Declares a table model that owns its rows and changes them only through append and remove.
 */
#pragma once
#include <QAbstractTableModel>
#include <vector>

#include "payment/paymentrow.h"

// The rows of the payment dialog with the fifteen columns of its grid.
class PaymentRowsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // The reference shows later changes, but iterators and element references taken from it may not
  // survive append or remove.
  const std::vector<PaymentRow>& rows() const { return rows_; }
  void append(const PaymentRow& row);
  void remove(int row);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::vector<PaymentRow> rows_;
};
