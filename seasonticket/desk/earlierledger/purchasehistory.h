#pragma once
#include <QLabel>
#include <QLineEdit>

#include "platform/grid/twmaskedit.h"
#include "seasonticket/entrypanel/detailpanel.h"
#include "shell/zzs020.h"

// 년도별구입현황: an applicant's receptions of the earlier ledger (KG020MS).
//   KGS070  the receptions from 2004-10-01 to a date by name and resident number, with the
//           applicant's issued purchases above 100,000 won over all seasons;
//   KGS074  the receptions of the ledger's last three seasons side by side.
// Both show the current row in a read-only detail panel with the holder's photo (Image1).

class TfrmKGS070 : public TfrmZZS020 {
  Q_OBJECT
 public:
  explicit TfrmKGS070(QWidget* parent = nullptr);

  TwMaskEdit* medAcceptDateFrom;  // read-only, 2004-10-01
  TwMaskEdit* medAcceptDateTo;
  QLineEdit* edtApplicantName;
  QLineEdit* edtID_NO;
  QLineEdit* edtMemberNo;  // hidden, always empty
  TDetailPanel* panDetail;
  zelu::grid::Grid* rgrGrid1;  // 개인별 시즌권 구입 History
  zelu::db::SqlQuery& qryQuery1;

  void bbtSearchClick() override;
  void rgrGridRowChange();
  void GetGridDetail();
  void edtEnter(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
};

class TfrmKGS074 : public TfrmZZS020 {
  Q_OBJECT
 public:
  explicit TfrmKGS074(QWidget* parent = nullptr);

  QLineEdit* edtApplicantName;
  QLineEdit* edtID_NO;
  TDetailPanel* panDetail;
  zelu::grid::Grid* RealGrid1;  // the season before the last
  zelu::grid::Grid* RealGrid2;  // the one before that
  zelu::db::SqlQuery& qryQuery11;
  zelu::db::SqlQuery& qryQuery12;
  const QStringList seasons;  // the ledger's last three, newest first

  void bbtSearchClick() override;
  void rgrGridRowChange();
  void GetGridDetail();
  void GetGridDetail_1();
  // Row change and double-click of the two older lists.
  void RealGridRowChange(zelu::grid::Grid* grid);
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;

 private:
  void ReadSeason(zelu::db::SqlQuery& query, zelu::grid::Grid* grid, const QString& season);
  bool reading_ = false;  // an older list is being refilled: its row changes show nothing
  // The name and number of the last search: the older seasons are read for them, not for
  // what the fields hold meanwhile.
  QString searchedName_, searchedId_;
};
