#pragma once
#include <QLabel>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

#include "platform/grid/grid.h"
#include "platform/grid/twmaskedit.h"
#include "platform/reportviewer/rdviewer40.h"
#include "shell/zzp020.h"
#include "shell/zzs010.h"

// The report screens of closed sales days: a date (or a period), one statement, an unbound
// grid filled by position in the statement's order, subtotal and total rows shaded, and the
// figures on paper through a print form built from the same column table, or through the
// report server in a viewer strip of the button bar. A screen is a description:
//
//   const ClosedReport kKfs010 = {.programId = "KFS010", .caption = "매출총괄", .sql = &Kfs010Sql,
//                                 .columns = {...}, .shade = {1, "소계", "총계"},
//                                 .strip = {"SaleTOT", UrlForm::SecondServer}};
//   class TfrmKFS010 : public TfrmClosedReport { ... TfrmClosedReport(kKfs010, parent) ... };
//
// The statement's parameters are SALE_DATE (one date) or SALE_DATE_FROM and SALE_DATE_TO
// (a period); a screen with more inputs overrides BindParameters and StripValues.

enum class ClosedColumnKind {
  Text,    // left-aligned text
  Amount,  // whole won, "#,##0"
  Ratio,   // a ratio text built by the statement, right-aligned
  Spacer,  // an empty column: its heading box only
};

struct ClosedReportColumn {
  const char* field;
  const char* title;
  int width;                  // on screen
  ClosedColumnKind kind = ClosedColumnKind::Amount;
  const char* group = nullptr;  // title of the group header above the column
  // Stacked: the columns of the group stand one above the other in one grid section.
  zelu::grid::GroupLayout layout = zelu::grid::GroupLayout::SideBySide;
};

enum class ClosedDateInput { OneDate, Period };
enum class ClosedDateDefault { Today, Yesterday, Empty };

struct ClosedReport {
  const char* programId;
  const char* caption;
  QString (*sql)();  // the statement; built once by the screen's file
  std::vector<ClosedReportColumn> columns;

  ClosedDateInput dates = ClosedDateInput::OneDate;
  ClosedDateDefault fromDefault = ClosedDateDefault::Yesterday;
  ClosedDateDefault toDefault = ClosedDateDefault::Yesterday;  // periods only
  bool checkToDate = false;     // periods: the search checks the to date as well
  bool englishWeekday = false;  // wlbEngYoil beside the date
  const char* dateCaption = "영업일자";

  // The status-line notice at opening and the information box of an empty result; nullptr:
  // none (an empty result then says so in the status line only).
  const char* notice = kClosedNotice;
  const char* emptyNotice = kClosedNotice;

  // Shading: column index and the texts of its subtotal and total rows.
  struct Shade {
    int column = -1;
    const char* subtotal = "소계";
    const char* total = "총계";
  } shade;

  // The viewer strip: the server report name ("SaleTOT") and its address form; nullptr: none.
  struct Strip {
    const char* report = nullptr;
    zelu::report::UrlForm form = zelu::report::UrlForm::Standard;
  } strip;

  // The print pair; printName nullptr: none.
  struct Print {
    const char* printName = nullptr;  // the form's component name, "frmKEP010"
    const char* title = nullptr;
    const char* conditionLabel = "영업일자   : ";
    int conditionBlanks = 13;  // between the date and its weekday
    bool a3 = false;           // A3 landscape instead of A4 landscape
    // Headings on paper where they differ from the screen's; nullptr: the screen's columns.
    const std::vector<ClosedReportColumn>* columns = nullptr;
    double points = 8;  // the detail lines' font size
  } print;

  static constexpr const char* kClosedNotice = "마감하지 않은 일자의 데이타는 마감작업이 끝난 후에 보여집니다.";
};

// The date check's message of every closed-day report.
inline const QString kClosedDateError =
    QStringLiteral("날짜 형식과 맞지 않습니다.\r마감일자를 확인하시고 다시 입력하시기 바랍니다.");

// A ratio text in SQL: amount over comparison, rounded half away from zero to three decimals,
// times 100, then "%" ("106.7%", "0%", "-12.5%"). A zero comparison is replaced by the amount,
// or by 1 when the amount is zero too ("100%", "0%"). Both arguments are whole-number
// expressions of the statement; integer arithmetic gives the same text on every backend.
QString RatioTextSql(const QString& amount, const QString& comparison);

// The weekday labels of a date edit: for a text of exactly eight characters, the weekday of a
// valid date (local long name, and English in capitals where a label is given) or empty
// labels for an invalid one; other lengths leave the labels as they are.
void RefreshWeekdayLabels(const QString& dateText, QLabel* local, QLabel* english = nullptr);

// Fills an unbound grid by position: grid column i takes result column i as text, rows in the
// statement's order. The previous rows go first.
void FillGridByPosition(zelu::grid::Grid& grid, zelu::db::SqlQuery& query);

// Excel route of a report grid: the file through the save dialog, an error text without its
// "^", otherwise the question whether to open the file, and the shell's open on Yes.
void ExportClosedGrid(zelu::grid::Grid* grid, const QString& title, const QString& defaultName);

// The group title of stack k of a grid or print form: k + 1 blanks. Stacks are told apart
// by their titles, which show nothing.
const char* StackTitle(int k);

// Where the columns of a print form stand across the page: the columns of a stacked group
// share one slot (as wide as the widest of them), one line below the other in the order
// they come; every other column has a slot of its own. Widths are scaled to the page.
struct PrintColumnSlots {
  int lines = 1;               // lines of the tallest stack
  std::vector<double> x, width;
  std::vector<int> line;       // a stacked column's line; -1: a column of its own
};
PrintColumnSlots LayOutPrintColumns(const std::vector<ClosedReportColumn>& columns, double pageWidth);

// The print form of a closed-day report: the screen's columns across the landscape page
// (A3 or A4) under their group headers, stacked groups on as many lines as on the screen,
// the detail band shading subtotal and total lines on the same field as the screen.
class TClosedReportPrint : public TfrmZZP020 {
  Q_OBJECT
 public:
  explicit TClosedReportPrint(const ClosedReport& report);
  zelu::report::Band* qrbDetail;
  // A summary band: the caption over the text columns, then each column's text (from
  // `texts` by column index) right-aligned in its place; empty texts print nothing.
  void AddTotalLine(const QString& caption, const QStringList& texts);

 private:
  const std::vector<ClosedReportColumn>& columns_;
  PrintColumnSlots slots_;
  double points_;
};

class TfrmClosedReport : public TfrmZZS010 {
  Q_OBJECT
 public:
  TfrmClosedReport(const ClosedReport& report, QWidget* parent);

  const ClosedReport& report;
  QLabel* lblSaleDate;
  TwMaskEdit* medSaleDate;      // one date; the from date of a period (medSaleDateFrom)
  TwMaskEdit* medSaleDateTo;    // periods only
  QLabel* wlbYoil;              // wlbYoilFrom of a period
  QLabel* wlbYoilTo;            // periods only
  QLabel* wlbEngYoil;           // where the screen shows the English weekday
  zelu::grid::Grid* rgrGrid;
  zelu::report::TRdviewer40* Rdviewer401;  // viewer-strip screens only

  void FormCreate() override;
  void bbtSearchClick() override;
  // The print pair; printing only when the sender is bbtPrint, else the preview.
  void bbtPrintClick() override;
  void medSaleDateChange(TwMaskEdit* sender);
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;

  // The condition line of the print form.
  virtual QString ConditionText() const;
  // The parameters of the last search (names and values), copied to the print form.
  const QVariantMap& Parameters() const { return parameters_; }

 protected:
  virtual void BindParameters(QVariantMap& parameters) const;
  virtual QStringList StripValues() const;
  // After the print form's rows are read, before it is laid out: a screen's additions.
  virtual void PrintFormOpened(TClosedReportPrint& /*form*/) {}
  void PrintFrom(QObject* sender);

 private:
  TwMaskEdit* AddDateEdit(const QString& name, QLabel*& weekday, const QString& weekdayName);
  void OpenStrip();
  QVariantMap parameters_;
};
