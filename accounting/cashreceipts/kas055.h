#pragma once
#include "shell/zzs020.h"

class QLabel;
class QToolButton;
class TwEdit;
class TwLabel;
class TwMaskEdit;
namespace zelu::report {
class TRdviewer40;
}

// The cash taken at the points of sale (IA020MS pay code "110") beside the cash receipts
// issued (IA035MS) over a period: per business place with the receipts of the current place
// below (KAS055), or per sales date and business place with the difference (KAS056). After
// each search the server report of the list opens in the viewer strip of the button bar.
class TCashBillSummary : public TfrmZZS020 {
  Q_OBJECT
 public:
  enum Kind { ByPlace, ByDay };
  TCashBillSummary(Kind kind, QWidget* parent);

  const Kind kind;
  QLabel* lblDate;
  TwMaskEdit* medDateFrom;
  TwMaskEdit* medDateTo;
  TwEdit* edt_upjang_code;          // KAS056 only
  QToolButton* SpeedButton1;        // KAS056 only
  TwLabel* wlb_upjang_code_name;    // KAS056 only
  zelu::grid::Grid* RealGrid1;      // KAS055 only: the receipts of the current place
  zelu::report::TRdviewer40* Rdviewer401;

  void edtEnter(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void bbtSearchClick() override;
  void rgrGridRowChange();
  void GetGridDetail();
  void SpeedButton1Click();

 private:
  void WriteFooters();
  void OpenReport();
  QString from_, to_;
  zelu::db::SqlQuery* detailQuery_ = nullptr;
};

class TfrmKAS055 : public TCashBillSummary {
 public:
  explicit TfrmKAS055(QWidget* parent = nullptr) : TCashBillSummary(ByPlace, parent) {}
};
class TfrmKAS056 : public TCashBillSummary {
 public:
  explicit TfrmKAS056(QWidget* parent = nullptr) : TCashBillSummary(ByDay, parent) {}
};
