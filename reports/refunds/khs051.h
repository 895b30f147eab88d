#pragma once
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "platform/db/connection.h"
#include "platform/grid/dataset.h"
#include "platform/grid/grid.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "shell/zzs020.h"

// The package coupons issued to stays in a period, each with its package price (the package
// definition valid on the from date for the coupon's guest type, season and room type), the
// room amount of its night and what its outlets took.
//
// KHS051: one row per coupon, the outlet columns, optionally one package master (picked in the
// master popup), and on a double-click the coupon's room and use lines in panDetailGrid.
class TfrmKHS051 : public TfrmZZS020 {
  Q_OBJECT
 public:
  explicit TfrmKHS051(QWidget* parent = nullptr);

  QLabel* lblTaskDate;
  TwMaskEdit* medTaskDateFrom;
  TwMaskEdit* medTaskDateTo;
  TwEdit* edt_pkg_master_no;
  QToolButton* bbt_pkg_master_no;
  TwLabel* lbl_pkg_master_no;
  QFrame* panDetailGrid;
  zelu::grid::Grid* rgrDetail;
  QPushButton* bbt_DetailClose;
  zelu::db::SqlQuery& qryDetail;

  void FormCreate() override;
  void bbtSearchClick() override;
  void bbt_pkg_master_noClick();
  void rgrGridDblClick();
  void bbt_DetailCloseClick();
};

// KHS052: each coupon with its room line and one line per outlet use; the coupons of the
// "66" guest types count their package twice.
class TfrmKHS052 : public TfrmZZS020 {
  Q_OBJECT
 public:
  explicit TfrmKHS052(QWidget* parent = nullptr);

  QLabel* lblTaskDate;
  TwMaskEdit* medTaskDateFrom;
  TwMaskEdit* medTaskDateTo;

  void FormCreate() override;
  void bbtSearchClick() override;
};

// The statements (FROM_DATE, TO_DATE; KHS051 also PKG_NO, empty for every master; the detail
// COUPON_NO), for the screens and for measuring them.
QString PackageCouponSql();
QString PackageCouponDetailSql();
// KHS052's rows of the period, in its order, each handed to `add` (the values of
// PackageCouponUseFields), read in one snapshot of its own: each coupon's room line and its uses
// per day and outlet. Throws db::DbError when a read fails.
QStringList PackageCouponUseFields();
void ReadPackageCouponUses(zelu::db::DbConnection& db, const QString& from, const QString& to,
                           const zelu::grid::Dataset::RowSink& add);
// The statement of the sale lines of the period's coupons that KHS052 counts, one row a line
// (the reader sums them per coupon, day and outlet), on the backend it runs on (FROM_DATE,
// TO_DATE).
QString PackageCouponUseLinesSql(zelu::db::Backend backend);

// A package list is read in one read-only snapshot of its own, under the connection's
// serial-read settings (Dialect::serialReadStatements): these statements read a few thousand
// coupons, for which a parallel plan's start-up costs more than it saves. Commit after reading.
class PackageListRead {
 public:
  explicit PackageListRead(zelu::db::DbConnection& db);
  void commit() { snapshot_.commit(); }

 private:
  zelu::db::DbTransaction snapshot_;
};
