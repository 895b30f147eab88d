#pragma once
#include <QAbstractTableModel>

namespace zelu::grid {

class Grid;
class Dataset;

// The table model of a Grid: its columns over the rows of its dataset. Holds no data of
// its own; every call reads the dataset, so a view of 100,000 rows costs nothing extra.
class GridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit GridModel(Grid* grid);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  friend class Grid;
  void attach(Dataset* ds);
  void beginColumns(int first, int last, bool insert);
  void endColumns(bool insert);
  void refreshColumn(int col);
  Grid* grid_;
  Dataset* ds_ = nullptr;
  QList<QMetaObject::Connection> connections_;
};

}  // namespace zelu::grid
