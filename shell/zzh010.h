#pragma once
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

#include "platform/db/sqlquery.h"
#include "shell/zzh000.h"


// A lookup popup with a search panel at the top (its search fields left, "조회(F3)" at the
// right) and a query on the program's connection.
class TfrmZZH010 : public TfrmZZH000 {
  Q_OBJECT
 public:
  explicit TfrmZZH010(QWidget* parent = nullptr);
  ~TfrmZZH010() override;

  QFrame* panSearch;
  QPushButton* bbtSearch;
  zelu::db::SqlQuery qryQuery;

  virtual void bbtSearchClick();

 protected:
  // The row of panSearch that takes the popup's search fields, left of the search button.
  QHBoxLayout* searchRow() const { return searchRow_; }

 private:
  QHBoxLayout* searchRow_;
};
