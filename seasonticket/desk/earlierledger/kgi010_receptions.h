#pragma once
#include "shell/zzh000.h"

class TwEdit;
class TwMaskEdit;
namespace zelu::grid {
class Grid;
}

// 접수상세사항: the receptions paid by one deposit, filled by the opener.
class TfrmKGH012 : public TfrmZZH000 {
  Q_OBJECT
 public:
  explicit TfrmKGH012(QWidget* parent = nullptr);

  TwEdit *edtSeasonYear, *edtApplicantName, *edtTicketNo;
  TwMaskEdit* medAcceptDate;
  zelu::grid::Grid* rgrGrid;

  // One reception: season year, reception date "YYYY-MM-DD", applicant, ticket number.
  void AddRow(const QStringList& cells);
  void FormShow() override;

 private:
  void ShowRow(int row);
};
