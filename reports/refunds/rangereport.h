#pragma once
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <vector>

#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/reportviewer/rdviewer40.h"
#include "shell/zzs020.h"

// The period lists of the refund, transfer, deferred-payment and package reports: a from and
// a to date under "* 조회일자", an optional business place, one statement shown in the list
// grid, footers walked from its rows. A screen is a description:
//
//   const RangeReport kKhs040 = {.programId = "KHS040", .caption = "Refund3(ST 휴) 조회,출력",
//                                .sql = kRefundDistinctSql, .columns = {...},
//                                .footers = {{"TASK_DATE"}, {"PAY_AMT", "PAY_AMT"}}, .showPlace = false};
//
// The statement takes the two dates (parameter names of the description) and UPJANG_CODE
// (empty, bound as null, for every place).

struct RangeColumn {
  const char* field;
  const char* title;
  int width;
  bool amount = false;  // whole number, "#,##0", right-aligned
};

// A footer under a column: the sum of a field, or the row count when summed is nullptr.
struct RangeFooter {
  const char* column;
  const char* summed = nullptr;
};

struct RangeReport {
  const char* programId;
  const char* caption;
  const char* sql;
  std::vector<RangeColumn> columns;
  std::vector<RangeFooter> footers = {};  // none: the screen neither counts nor sums
  const char* fromParam = "TASK_DATE_FROM";
  const char* toParam = "TASK_DATE_TO";
  bool yesterday = false;     // both dates default to yesterday, also when entered empty
  bool showPlace = true;      // the business-place code; hidden means every place
  bool dateMessages = true;   // false: an invalid date only takes the focus
  bool toDateKeys = true;     // false: the to date has no Enter or fill-in of its own
  bool print = false;         // the print and preview buttons stay
  bool excel = true;          // the Excel button stays
  const char* strip = nullptr;  // the server report opened after every search
};

class TRangeReport : public TfrmZZS020 {
  Q_OBJECT
 public:
  TRangeReport(const RangeReport& description, QWidget* parent = nullptr);

  const RangeReport& report;
  QLabel* lblTaskDate;
  TwMaskEdit* medTaskDateFrom;
  TwMaskEdit* medTaskDateTo;
  TwEdit* edtUpjangCode;
  QToolButton* sbtUpjangCode;
  TwLabel* wlbUpjangName;
  QFrame* panViewer = nullptr;
  zelu::report::TRdviewer40* Rdviewer401 = nullptr;

  void FormCreate() override;
  void edtEnter(QWidget* sender) override;
  void edtExit(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void sbtUpjangCodeClick();
  // The name of the place code typed, or empty.
  void showUpjangName();
  void bbtSearchClick() override;

 protected:
  QString DefaultFromDate() const;

 private:
  void OpenStrip();
};

// The period fields under "* 조회일자": lblTaskDate, medTaskDateFrom, "~", medTaskDateTo.
void AddPeriodEdits(TfrmZZS010* form, QLabel*& label, TwMaskEdit*& from, TwMaskEdit*& to);

// The columns of a list in the table's order (amounts as whole numbers "#,##0"), read-only; a
// text footer under each footer column, the footer row shown only when there is one.
void AddListColumns(zelu::grid::Grid* grid, const std::vector<RangeColumn>& columns, const std::vector<RangeFooter>& footers);
// The footers of a list written from its rows: a field's sum, or the row count.
void WriteSumFooters(zelu::grid::Grid* grid, const zelu::grid::Dataset& rows, const std::vector<RangeFooter>& footers);
// Both dates of a period set to yesterday.
void SetPeriodToYesterday(TwMaskEdit* from, TwMaskEdit* to);
// Hides the print and preview buttons with their hot keys (the lists print only through Excel).
void HidePrintButtons(TfrmZZS010* form);

// The check of a period shared by the package lists: both dates readable, from not after to;
// message and focus on the first failure. False when the search must stop.
bool CheckTaskDates(TwMaskEdit* from, TwMaskEdit* to, const QString& caption, bool messages = true);
