#pragma once
#include <QLabel>

#include "platform/grid/twmaskedit.h"
#include "platform/reportviewer/rdviewer40.h"
#include "shell/zzs020.h"

// The day's sales by division: every business place's point-of-sale sales of one day with
// quantity, net amount, taxes and fees and the place total, column totals in the footer, and
// the server report "Daily_bumun" in the viewer strip for paper.
class TfrmKFS005 : public TfrmZZS020 {
  Q_OBJECT
 public:
  explicit TfrmKFS005(QWidget* parent = nullptr);

  TwMaskEdit* medTaskDateFrom;
  zelu::report::TRdviewer40* Rdviewer401;

  void FormCreate() override;
  void bbtSearchClick() override;
};

QString Kfs005Sql();  // TASK_DATE_FROM
