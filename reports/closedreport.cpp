/*
 * Builds a closed-date report screen from a ClosedReport description: search fields, grid,
 * optional viewer strip and printed form. A search checks the dates, binds them to the
 * description's SQL, fills the grid by column position and keeps the bound values in parameters_.
 * Printing runs the same SQL again with those kept values, so the printed condition and rows
 * belong to the last search even if the date fields have been edited since. The constructor must
 * have created the date fields before FormCreate puts the default dates into them. The free
 * functions supply the ratio SQL, the weekday labels, the Excel export and the print column
 * layout.
 */
#include "reports/closedreport.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/office/desktop.h"
#include "shell/createform.h"
#include "shell/exportgrid.h"
#include "shell/norowsfound.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::report::BandKind;

namespace {

const QString kAmountFormat = QStringLiteral("#,##0");

QString DefaultDate(ClosedDateDefault kind) {
  switch (kind) {
    case ClosedDateDefault::Today: return GetTodayText();
    case ClosedDateDefault::Yesterday: return AddDaysToDateText(GetTodayText(), -1);
    // An empty default makes the user type a date, because the search refuses a date field it
    // checks until that holds a valid date.
    case ClosedDateDefault::Empty: return {};
  }
  return {};
}

}  // namespace

// Both arguments must be integer SQL expressions, since the rounding relies on truncating
// division. With 1234 against 1000 the per mille is (2468000 + 1000) / 2000 = 1234, shown as
// 123.4%; -50 against 200 gives 250 and the sign, so -25%.
QString RatioTextSql(const QString& amount, const QString& comparison) {
  // The rounded per mille's size is (2000 |a| + |d|) / (2 |d|) in truncating integer division
  // (half away from zero), d the divisor; it is negative where it is not zero and the amount's
  // sign differs from a non-zero comparison's. Each argument is written a few times only: the
  // statement's text, which the server parses and plans at every search, stays small.
  const QString a = QStringLiteral("(%1)").arg(amount);
  const QString c = QStringLiteral("(%1)").arg(comparison);
  // A zero comparison never divides by zero: the amount's own size becomes the divisor, which
  // gives 100%, and two zeros divide by 1, which gives 0%. The sign test below needs a non-zero
  // comparison, so -50 against 0 also shows 100%.
  const QString divisor =
      QStringLiteral("(CASE WHEN %2 = 0 THEN CASE WHEN %1 = 0 THEN 1 ELSE ABS(%1) END ELSE ABS(%2) END)").arg(a, c);
  const QString perMille = QStringLiteral("((2000 * ABS(%1) + %2) / (2 * %2))").arg(a, divisor);
  // The multi-argument arg() fills the placeholders in one pass, so percent signs inside the
  // inserted expressions are not taken for placeholders. The tenth is written only when it is not
  // zero: 250 becomes 25%, 255 becomes 25.5%.
  return QStringLiteral(
             "(CASE WHEN %2 <> 0 AND (%1 < 0) <> (%2 < 0) AND %3 > 0 THEN '-' ELSE '' END || "
             "CAST(%3 / 10 AS VARCHAR(20)) || CASE WHEN %3 % 10 <> 0 THEN '.' || CAST(%3 % 10 AS VARCHAR(2)) ELSE '' END || '%')")
      .arg(a, c, perMille);
}

void RefreshWeekdayLabels(const QString& dateText, QLabel* local, QLabel* english) {
  const QString text = dateText.trimmed();
  // A text of any other length, such as a half-typed date, leaves the labels as they are; eight
  // characters that form no valid date blank them.
  if (text.size() != 8) return;
  const bool valid = IsOracleDate(text);
  if (local) local->setText(valid ? GetWeekdayName(text) : QString());
  if (english) english->setText(valid ? GetEnglishWeekdayName(text) : QString());
}

// Fields go to columns by position, not by name, so the SELECT list must keep the order of the
// report's columns. Surplus fields or columns on either side are ignored.
void FillGridByPosition(zelu::grid::Grid& grid, zelu::db::SqlQuery& query) {
  grid.clearRows();
  const int fields = std::min(query.fieldCount(), grid.columnCount());
  while (query.next()) {
    const int row = grid.appendRow();
    for (int i = 0; i < fields; ++i) grid.setCell(row, i, query.str(i));
    grid.setRowStatus(row, zelu::grid::TEditStatus::Unchanged);
  }
}

void ExportClosedGrid(zelu::grid::Grid* grid, const QString& title, const QString& defaultName) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The destructor puts the cursor back on every way out, including the early return after an
  // error and an exception from the export.
  struct RestoreCursor {
    ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
  } restore;
  const QString result = ExportGridToExcel(grid, title, true, defaultName);
  // A leading ^ marks the result as an error message, shown without that mark; any other result is
  // passed on as the document to open.
  if (result.startsWith(QLatin1Char('^'))) {
    ShowErrorMessage(result.mid(1));
    return;
  }
  if (ShowQuestionMessage(QStringLiteral("저장한 Excel 파일을 불러올까요?"))) zelu::office::openDocument(result);
}

// Returns k + 1 blanks as the tail of one static string, so each k gives a different text that
// still looks empty: 0 gives one blank, 2 gives three. The caller must not free the pointer.
const char* StackTitle(int k) {
  static const char kBlanks[] = "                                ";
  Q_ASSERT(k >= 0 && k < static_cast<int>(sizeof kBlanks) - 1);
  return kBlanks + sizeof kBlanks - 2 - k;
}

// Turns screen widths into print positions. Plain columns take a slot each, while stacked columns
// of one group share a slot, one line below the other. For widths 100, 60 and 80, the last two
// stacked in one group, the slots are 100 and 80; on a page 360 wide the scale is 2, so they start
// at 0 and 200 and are 200 and 160 wide.
PrintColumnSlots LayOutPrintColumns(const std::vector<ClosedReportColumn>& columns, double pageWidth) {
  PrintColumnSlots placed;
  const size_t n = columns.size();
  placed.x.assign(n, 0);
  placed.width.assign(n, 0);
  placed.line.assign(n, -1);
  // Slots in order of their first column; a stacked column joins the slot of its group.
  std::vector<int> slotOf(n, -1);
  std::vector<double> slotWidth;
  std::vector<int> slotLines;
  for (size_t i = 0; i < n; ++i) {
    const ClosedReportColumn& c = columns[i];
    if (c.group && c.layout == zelu::grid::GroupLayout::Stacked)
      for (size_t j = 0; j < i; ++j)
        if (placed.line[j] >= 0 && qstrcmp(columns[j].group, c.group) == 0) {
          slotOf[i] = slotOf[j];
          placed.line[i] = slotLines[slotOf[i]]++;
          break;
        }
    if (slotOf[i] < 0) {
      slotOf[i] = static_cast<int>(slotWidth.size());
      slotWidth.push_back(0);
      const bool stacked = c.group && c.layout == zelu::grid::GroupLayout::Stacked;
      slotLines.push_back(stacked ? 1 : 0);
      if (stacked) placed.line[i] = 0;
    }
    // The widest member sets the slot's width, and every member later receives that full width.
    slotWidth[slotOf[i]] = std::max<double>(slotWidth[slotOf[i]], c.width);
    placed.lines = std::max(placed.lines, slotLines[slotOf[i]]);
  }
  double total = 0;
  for (double w : slotWidth) total += w;
  // Without columns, or with widths that are all zero, the scale stays 1 instead of dividing by
  // zero.
  const double scale = total > 0 ? pageWidth / total : 1;
  std::vector<double> slotX(slotWidth.size(), 0);
  for (size_t k = 1; k < slotWidth.size(); ++k) slotX[k] = slotX[k - 1] + slotWidth[k - 1] * scale;
  for (size_t i = 0; i < n; ++i) {
    placed.x[i] = slotX[slotOf[i]];
    placed.width[i] = slotWidth[slotOf[i]] * scale;
  }
  return placed;
}

namespace {
constexpr double kHeadLine = 18;  // a heading line
constexpr double kLine = 16;      // a detail line
}  // namespace

// Lays out the whole form from the description; the caller adds the rows and the condition text
// afterwards. Fields are bound by name, so a separate print column list may choose other columns
// as long as the statement returns them.
TClosedReportPrint::TClosedReportPrint(const ClosedReport& report)
    : columns_(report.print.columns ? *report.print.columns : report.columns), points_(report.print.points) {
  const std::vector<ClosedReportColumn>& columns = columns_;
  setObjectName(QString::fromLatin1(report.print.printName));
  // Paper and orientation are set before pageWidth() is read below, so the columns are scaled to
  // the A3 landscape width.
  if (report.print.a3) {
    qrpReport.paperSize = QPageSize::A3;
    SetOrientation(QPageLayout::Landscape);
  }
  qrlTitle->text = QString::fromUtf8(report.print.title);
  qrlCompany->text = QStringLiteral("(주)젤루펼마산리조트");
  auto& r = qrpReport;
  slots_ = LayOutPrintColumns(columns, r.pageWidth());
  // Two heading lines are the minimum, because a side-by-side group needs one for its title and
  // one for the column titles even when nothing is stacked. A stack of three makes the band 54
  // high.
  const double headHeight = std::max(2, slots_.lines) * kHeadLine;
  auto& head = r.addBand(BandKind::ColumnHeader, QStringLiteral("qrbColumn"), headHeight);
  qrbDetail = &r.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), slots_.lines * kLine);
  const QColor headFill(230, 230, 230);
  for (size_t i = 0; i < columns.size(); ++i) {
    const ClosedReportColumn& c = columns[i];
    const QString field = QString::fromLatin1(c.field);
    const double x = slots_.x[i], w = slots_.width[i];
    const bool stacked = slots_.line[i] >= 0;
    // A side-by-side group's title spans the run of neighbours under the same group.
    const bool grouped = c.group != nullptr && !stacked;
    // Only the first column of a run draws the title: three neighbours of width 60 get one label
    // 180 wide. If the same group appears again after another column, it gets a second title.
    if (grouped && (i == 0 || columns[i - 1].group == nullptr || qstrcmp(columns[i - 1].group, c.group) != 0)) {
      double span = 0;
      for (size_t j = i; j < columns.size() && columns[j].group && qstrcmp(columns[j].group, c.group) == 0; ++j)
        span += slots_.width[j];
      head.addLabel(QStringLiteral("qrlGroup%1").arg(i), {x, 0, span, kHeadLine}, QString::fromUtf8(c.group))
          .setAlignment(Qt::AlignCenter)
          .setFrame()
          .setFill(headFill);
    }
    // A stacked heading takes its own line, a grouped one the space below the group title, and a
    // plain one the full height. In a band 54 high these are 18, 36 and 54.
    const QRectF headRect = stacked   ? QRectF(x, slots_.line[i] * kHeadLine, w, kHeadLine)
                            : grouped ? QRectF(x, kHeadLine, w, headHeight - kHeadLine)
                                      : QRectF(x, 0, w, headHeight);
    const QString title = QString::fromUtf8(c.title);
    // Titles longer than their slot take a smaller font.
    const double points = QFontMetricsF(zelu::report::reportFont(QString(), 8)).horizontalAdvance(title) > w - 4 ? 6 : 8;
    // The column index in the name keeps the labels distinct when two columns show the same field.
    head.addLabel("qrlHead" + field + QString::number(i), headRect, title)
        .setAlignment(Qt::AlignCenter)
        .setFrame()
        .setFill(headFill)
        .setFont(QString(), points);
    // A spacer keeps its framed heading but has no cell in the detail rows.
    if (c.kind == ClosedColumnKind::Spacer) continue;
    const double y = stacked ? slots_.line[i] * kLine : 0;
    auto& cell = qrbDetail->addField("qrd" + field + QString::number(i), {x + 2, y, w - 4, kLine}, field)
                     .setFont(QString(), report.print.points);
    if (c.kind == ClosedColumnKind::Amount) cell.setFormat(kAmountFormat);
    if (c.kind != ClosedColumnKind::Text) cell.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  // The shade index counts the printed columns here but the screen's columns in the grid, so a
  // separate print list must keep the shade column at the same position. A negative index turns
  // shading off.
  if (report.shade.column >= 0)
    qrbDetail->beforePrint = zelu::report::shadeTotals(QString::fromLatin1(columns[report.shade.column].field),
                                                       QString::fromUtf8(report.shade.subtotal),
                                                       QString::fromUtf8(report.shade.total));
}

// Adds a summary band whose texts are matched to the printed columns by position; a missing or
// empty text prints nothing. The caption spans the leading text columns only, so a report that
// starts with an amount leaves it no width.
void TClosedReportPrint::AddTotalLine(const QString& caption, const QStringList& texts) {
  auto& summary = qrpReport.addBand(BandKind::Summary, QStringLiteral("qrbSummary"), slots_.lines * kLine + 2);
  double captionWidth = 0;
  for (size_t i = 0; i < columns_.size() && columns_[i].kind == ClosedColumnKind::Text; ++i)
    captionWidth = slots_.x[i] + slots_.width[i];
  summary.addLabel(QStringLiteral("qrlTotal"), {0, 0, captionWidth, kLine}, caption).setFont(QString(), points_ + 1);
  for (size_t i = 0; i < columns_.size(); ++i) {
    const QString text = texts.value(static_cast<int>(i));
    if (text.isEmpty() || columns_[i].kind == ClosedColumnKind::Text || columns_[i].kind == ClosedColumnKind::Spacer) continue;
    // A stacked column's total goes on the same line of the band as its value in the detail rows.
    const double y = slots_.line[i] >= 0 ? slots_.line[i] * kLine : 0;
    summary.addLabel("qrlSum" + QString::fromLatin1(columns_[i].field), {slots_.x[i] + 2, y, slots_.width[i] - 4, kLine}, text)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter)
        .setFont(QString(), points_);
  }
}

// Builds the controls in the order in which they appear in the search bar. Optional controls stay
// null when the description does not ask for them, and later code tests those pointers: a non-null
// medSaleDateTo stands for a period screen throughout.
TfrmClosedReport::TfrmClosedReport(const ClosedReport& r, QWidget* parent)
    : TfrmZZS010(parent), report(r), medSaleDateTo(nullptr), wlbYoilTo(nullptr), wlbEngYoil(nullptr),
      Rdviewer401(nullptr) {
  setObjectName(QStringLiteral("frm") + QString::fromLatin1(report.programId));
  setWindowTitle(QString::fromUtf8(report.caption));
  const bool period = report.dates == ClosedDateInput::Period;

  lblSaleDate = new QLabel(QString::fromUtf8(report.dateCaption));
  lblSaleDate->setObjectName(QStringLiteral("lblSaleDate"));
  AddSearchControl(lblSaleDate);
  medSaleDate = AddDateEdit(period ? QStringLiteral("medSaleDateFrom") : QStringLiteral("medSaleDate"), wlbYoil,
                            period ? QStringLiteral("wlbYoilFrom") : QStringLiteral("wlbYoil"));
  if (report.englishWeekday) {
    wlbEngYoil = new QLabel;
    wlbEngYoil->setObjectName(QStringLiteral("wlbEngYoil"));
    wlbEngYoil->setMinimumWidth(90);
    AddSearchControl(wlbEngYoil);
  }
  if (period) {
    AddSearchControl(new QLabel(QStringLiteral("~")));
    medSaleDateTo = AddDateEdit(QStringLiteral("medSaleDateTo"), wlbYoilTo, QStringLiteral("wlbYoilTo"));
  }

  auto* layout = new QVBoxLayout(panMain);
  layout->setContentsMargins(0, 0, 0, 0);
  rgrGrid = new zelu::grid::Grid(panMain);
  rgrGrid->setObjectName(QStringLiteral("rgrGrid"));
  rgrGrid->setEditable(false);
  for (const ClosedReportColumn& c : report.columns) {
    auto& column = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width);
    if (c.group) column.setGroup(QString::fromUtf8(c.group), c.layout);
    if (c.kind == ClosedColumnKind::Amount)
      column.setType(DataType::Long).setDisplayFormat(kAmountFormat).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (c.kind == ClosedColumnKind::Ratio) column.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  layout->addWidget(rgrGrid);
  if (report.shade.column >= 0) {
    // The text in the shade column colours the whole row, whichever cell is being drawn, and must
    // match exactly. In KFS010 that is column 1, GUBUN_NAME2, where the statement writes the
    // subtotal and grand total captions.
    rgrGrid->setCellStyler([this](int row, int, zelu::grid::CellStyle& style) {
      const QString text = rgrGrid->cell(row, report.shade.column);
      style.background = text == QString::fromUtf8(report.shade.subtotal) ? zelu::report::kSubtotalShade
                         : text == QString::fromUtf8(report.shade.total)  ? zelu::report::kTotalShade
                                                                          : QColor(Qt::white);
    });
  }

  if (report.strip.report) {
    // Only the viewer's tool bar shows, in the button bar; the screen's own print buttons go.
    Rdviewer401 = new zelu::report::TRdviewer40(panButtons);
    Rdviewer401->setPlacement(zelu::report::TRdviewer40::Placement::Strip, QSize(380, 25));
    buttonRow()->insertWidget(0, Rdviewer401);
  }
  // The buttons also go when the description names no print form, since PrintFrom would then have
  // nothing to print.
  if (report.strip.report || !report.print.printName) {
    bbtPrint->hide();
    bbtPreview->hide();
  }
  // The print and preview buttons share the print handler, which looks at its sender; the
  // F11 hot key reaches it without the print button as sender and so previews.
  disconnect(bbtPrint, &QAbstractButton::clicked, nullptr, nullptr);
  // Clearing all earlier connections of the click keeps one press from also running a handler
  // connected before.
  disconnect(bbtPreview, &QAbstractButton::clicked, nullptr, nullptr);
  connect(bbtPrint, &QAbstractButton::clicked, this, [this] { Handle([this] { PrintFrom(bbtPrint); }); });
  connect(bbtPreview, &QAbstractButton::clicked, this, [this] { Handle([this] { PrintFrom(bbtPreview); }); });
}

// Returns the edit and hands back its weekday label through the reference. It sets no text,
// because medSaleDateChange tells the two dates apart by medSaleDate, which is assigned only when
// this call returns.
TwMaskEdit* TfrmClosedReport::AddDateEdit(const QString& name, QLabel*& weekday, const QString& weekdayName) {
  auto* edit = new TwMaskEdit;
  edit->setObjectName(name);
  // In Delphi's mask notation the 0 keeps the dashes out of the text, so a full date reads as the
  // eight digits that RefreshWeekdayLabels expects, while the maximum length of 10 counts the
  // dashes.
  edit->setEditMask(QStringLiteral("9999-99-99;0; "));
  edit->setMaxLength(10);
  edit->setFixedWidth(86);
  AddSearchControl(edit);
  BindEdit(edit);
  weekday = new QLabel;
  weekday->setObjectName(weekdayName);
  weekday->setMinimumWidth(60);
  AddSearchControl(weekday);
  connect(edit, &TwMaskEdit::Change, this, [this, edit] { medSaleDateChange(edit); });
  return edit;
}

void TfrmClosedReport::FormCreate() {
  TfrmZZS010::FormCreate();
  medSaleDate->setText(DefaultDate(report.fromDefault));
  if (medSaleDateTo) medSaleDateTo->setText(DefaultDate(report.toDefault));
  // Refreshed directly, so the labels are right even if setting the text raised no change event.
  RefreshWeekdayLabels(medSaleDate->Text(), wlbYoil, wlbEngYoil);
  if (medSaleDateTo) RefreshWeekdayLabels(medSaleDateTo->Text(), wlbYoilTo);
  if (report.notice) SetMessage(QString::fromUtf8(report.notice));
}

void TfrmClosedReport::medSaleDateChange(TwMaskEdit* sender) {
  if (sender == medSaleDate) RefreshWeekdayLabels(sender->Text(), wlbYoil, wlbEngYoil);
  else RefreshWeekdayLabels(sender->Text(), wlbYoilTo);
}

// The base class sees the key first, and a key it has set to 0 is not handled again here. Enter
// moves from the first date of a period to the second, and from the last date starts the search;
// setting the key to 0 marks it as used.
void TfrmClosedReport::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS010::edtKeyDown(sender, key, shift);
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  if (sender == medSaleDate && medSaleDateTo) {
    key = 0;
    medSaleDateTo->setFocus();
  } else if (sender == medSaleDate || sender == medSaleDateTo) {
    key = 0;
    bbtSearch->click();
  }
}

// The names must match the placeholders of the report's statement: one date binds SALE_DATE, a
// period binds SALE_DATE_FROM and SALE_DATE_TO.
void TfrmClosedReport::BindParameters(QVariantMap& parameters) const {
  if (medSaleDateTo) {
    parameters.insert(QStringLiteral("SALE_DATE_FROM"), medSaleDate->Text());
    parameters.insert(QStringLiteral("SALE_DATE_TO"), medSaleDateTo->Text());
  } else {
    parameters.insert(QStringLiteral("SALE_DATE"), medSaleDate->Text());
  }
}

QStringList TfrmClosedReport::StripValues() const {
  if (medSaleDateTo) return {medSaleDate->Text(), medSaleDateTo->Text()};
  return {medSaleDate->Text()};
}

void TfrmClosedReport::bbtSearchClick() {
  // An invalid date stops the search before the grid or the kept parameters change. Without
  // checkToDate the second date is passed to the statement unchecked; the null entry is skipped.
  for (TwMaskEdit* date : {medSaleDate, report.checkToDate ? medSaleDateTo : nullptr}) {
    if (date && !IsOracleDate(date->Text())) {
      ShowErrorMessage(kClosedDateError);
      date->setFocus();
      return;
    }
  }
  TfrmZZS010::bbtSearchClick();

  QVariantMap parameters;
  BindParameters(parameters);
  qryQuery.close();
  qryQuery.prepare(report.sql());
  for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) qryQuery.bind(it.key(), it.value());
  qryQuery.execOrThrow();
  // Kept only after the statement has run: if execOrThrow throws, the old grid rows and the
  // parameters used for printing still belong together.
  parameters_ = parameters;
  FillGridByPosition(*rgrGrid, qryQuery);
  qryQuery.close();

  // The server report opens even when the grid stays empty, as it receives the dates and not the
  // rows.
  OpenStrip();
  if (rgrGrid->rowCount() == 0) {
    if (!report.emptyNotice) {
      ShowNoRowsFound(*this);  // the focus stays where it was
      return;
    }
    ShowInfoMessage(QString::fromUtf8(report.emptyNotice));
    medSaleDate->setFocus();
  } else {
    rgrGrid->setFocus();
  }
}

void TfrmClosedReport::OpenStrip() {
  if (!Rdviewer401) return;
  using namespace zelu::report;
  const auto request = ServerReportRequest::make(ReportHosts::read(AppPath), QString::fromLatin1(report.strip.report),
                                                 ReportOptions(StripValues()), report.strip.form);
  Rdviewer401->Open(request);  // what the viewer makes of it shows in the viewer
}

// The dates of the last search (the rows printed are its rows); before a first search, the
// fields.
QString TfrmClosedReport::ConditionText() const {
  const QString label = QString::fromUtf8(report.print.conditionLabel);
  // Looks a value up among the last search's parameters by name and falls back to the field, so
  // editing a date after the search does not change the printed condition.
  const auto searched = [this](const char* name, const TwMaskEdit* field) {
    return parameters_.contains(QString::fromLatin1(name)) ? parameters_.value(QString::fromLatin1(name)).toString() : field->Text();
  };
  if (medSaleDateTo) {
    const QString from = searched("SALE_DATE_FROM", medSaleDate), to = searched("SALE_DATE_TO", medSaleDateTo);
    return label + FormatDateText(from) + QStringLiteral("  ") + GetWeekdayName(from) + QStringLiteral("  ~  ") +
           FormatDateText(to) + QStringLiteral("  ") + GetWeekdayName(to);
  }
  const QString date = searched("SALE_DATE", medSaleDate);
  return label + FormatDateText(date) + QString(report.print.conditionBlanks, QLatin1Char(' ')) + GetWeekdayName(date);
}

// Passes the hot key's own object as sender; as that is not the print button, the report opens as
// a preview.
void TfrmClosedReport::bbtPrintClick() { PrintFrom(popHotkeyPrint); }

// Reads the rows afresh with the last search's parameters instead of copying the grid, so closed
// figures changed since the search show on paper. Without a print form only the base handler runs.
void TfrmClosedReport::PrintFrom(QObject* sender) {
  TfrmZZS010::bbtPrintClick();
  if (!report.print.printName) return;
  // The form belongs to this call and is destroyed on return, so RunPrintForm must be finished
  // with it by then.
  std::unique_ptr<TClosedReportPrint> form(CreateForm<TClosedReportPrint>(report));
  form->qryQuery.close();
  form->qryQuery.prepare(report.sql());
  // The screen's parameters, names and values; before a first search every one is empty.
  for (const QString& name : form->qryQuery.parameterNames())
    form->qryQuery.bind(name, parameters_.value(name, QVariant(QMetaType(QMetaType::QString))));
  form->cdsQuery.open(form->qryQuery);
  for (const ClosedReportColumn& c : report.columns)
    if (c.kind == ClosedColumnKind::Amount) form->cdsQuery.setFieldType(QString::fromLatin1(c.field), DataType::Long);
  // The rows and the condition are in place before PrintFormOpened runs, so a screen can work from
  // the loaded data and still change the form before it is output.
  form->qrlCondition->text = ConditionText();
  PrintFormOpened(*form);
  RunPrintForm(*form, sender != bbtPrint);
}
