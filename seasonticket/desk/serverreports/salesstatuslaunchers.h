#pragma once
#include <QComboBox>
#include <QLabel>

#include "platform/grid/twmaskedit.h"
#include "platform/reportviewer/rdviewer40.h"
#include "shell/zzs010.h"

// The season-ticket sales-status launchers: a period and the report server's report for it,
// shown over the whole screen. The members differ in caption, report and the period they open
// with (a SalesLauncherKind each); KGS110 also chooses among fifteen reports.
enum class LauncherPeriod {
  SeasonStartToToday,  // the season's first sales date (season calendar KG280MS) to today
  TodayOnly,           // one read-only date: today
  TodayToToday,
};

struct SalesLauncherKind {
  const char* programId;
  const char* caption;
  const char* reportName;  // empty: chosen in cbbNormalAgreeYN
  LauncherPeriod period;
};

class TSalesStatusLauncher : public TfrmZZS010 {
  Q_OBJECT
 public:
  TSalesStatusLauncher(const SalesLauncherKind& kind, QWidget* parent);

  const SalesLauncherKind& kind;
  TwMaskEdit* med_BEGIN;
  QLabel* lblTilde;
  TwMaskEdit* med_END;
  QComboBox* cbbNormalAgreeYN = nullptr;  // KGS110 only
  zelu::report::TRdviewer40* Rdviewer401;

  // The first sales date of the current season ("YYYYMMDD"); empty without a calendar row.
  static QString SeasonStartDate(zelu::db::SqlQuery& query);

  void FormCreate() override;
  void FormShow() override;
  void bbtSearchClick() override;
  void cbbNormalAgreeYNChange();
};

#define ZELU_SALES_LAUNCHER(NAME)                   \
  class Tfrm##NAME : public TSalesStatusLauncher {  \
   public:                                          \
    explicit Tfrm##NAME(QWidget* parent = nullptr); \
  };
ZELU_SALES_LAUNCHER(KGS120)
ZELU_SALES_LAUNCHER(KGS121)
ZELU_SALES_LAUNCHER(KGS125)
ZELU_SALES_LAUNCHER(KGS130)
ZELU_SALES_LAUNCHER(KGS320)
ZELU_SALES_LAUNCHER(KGS330)
ZELU_SALES_LAUNCHER(KGS321)
ZELU_SALES_LAUNCHER(KGS079)
ZELU_SALES_LAUNCHER(KGS099)
ZELU_SALES_LAUNCHER(KGS110)
#undef ZELU_SALES_LAUNCHER
