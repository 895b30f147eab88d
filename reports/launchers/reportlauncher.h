#pragma once
#include <QLabel>
#include <QToolButton>
#include <span>

#include "platform/grid/twcombo.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/reportviewer/rdviewer40.h"
#include "shell/zzs010.h"

// The report launchers: a period (and on some a choice of report, a business place or a
// division) sent to one report of the report server, shown in the viewer that fills the screen.
// Each program id is one row of the launcher table (reportlauncher.cpp); what differs between
// them is data, not code.
namespace launcher {

// How the option text places its values (the report server's definitions expect exactly these
// blanks): P2 "/rp  [b] [e]", P3 "/rp  [b] [e] [x]", Q3 "/rp [b]  [e] [x]", Q2 "/rp [b]  [e]".
enum class Pattern { P2, P3, Q3, Q2 };

enum class Dates {
  Today,              // both dates today at opening
  SeasonStart,        // begin: the season's sale start (KG280MS), end: today
  TodayAtFirstShow,   // both today when first shown; the focus stays where it is
};

// What a search without a selected item opens.
enum class NoItem { FirstReport, Nothing };

struct Choice {
  const char* item;    // the combo's text
  const char* report;  // the report it opens
};

struct Launcher {
  const char* programId;
  const char* caption;
  const char* report;  // the only report (screens without a choice)
  std::span<const Choice> choices;
  Pattern pattern;
  Dates dates;
  bool firstItemAtOpening;
  NoItem noItem;
  bool businessPlace;  // KHS190: the commission business place and its three reports
  bool division;       // KHS200, KHS210: the division selector's text as third value
};

// The launcher row of a program id; nullptr for an unknown one.
const Launcher* Find(const QString& programId);
std::span<const Launcher> All();

}  // namespace launcher

class TReportLauncher : public TfrmZZS010 {
  Q_OBJECT
 public:
  TReportLauncher(const launcher::Launcher& row, QWidget* parent = nullptr);

  const launcher::Launcher& row;
  TwMaskEdit* med_BEGIN;
  TwMaskEdit* med_END;
  TwCombo* cbbNormalAgreeYN = nullptr;
  TwEdit* edt_upjang_code = nullptr;
  QToolButton* sbt_upjang_code = nullptr;
  TwLabel* wlb_upjang_name = nullptr;
  TwCombo* cmbGubun = nullptr;  // hidden: never shown nor set, so it keeps its name as text
  zelu::report::TRdviewer40* Rdviewer401;

  void FormCreate() override;
  void FormShow() override;
  void bbtSearchClick() override;
  void sbt_upjang_codeClick();
  void cbbNormalAgreeYNChange();

  // The report the current state opens; empty when the search opens nothing.
  QString ReportName() const;
  // The option text of the current state, by the screen's pattern.
  zelu::report::ReportOptions Options() const;

 private:
  // The selected item's index: -1 when none is selected or the text was typed over.
  int SelectedItem() const;
  void SetBusinessPlaceEnabled(bool enabled);
  bool firstShown_ = false;
};
