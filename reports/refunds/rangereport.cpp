/*
 * Runs a period list from its description: the constructor lays out the dates, the place field,
 * the buttons and the grid columns, and a search checks the dates, binds them, loads the rows and
 * writes the footers. The free functions at the top get their form, grid or edits as arguments and
 * do not depend on TRangeReport. The overridden handlers call the base class first, except the
 * search, which calls it last, once rows, footers and focus are settled, and not at all when the
 * dates are refused.
 */
#include "reports/refunds/rangereport.h"

#include <QHBoxLayout>

#include "platform/grid/twformat.h"
#include "platform/reportviewer/serverreportrequest.h"
#include "reports/codefield.h"
#include "shell/norowsfound.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/searchdates.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {
const QString kAmountFormat = QStringLiteral("#,##0");
}  // namespace

void AddPeriodEdits(TfrmZZS010* form, QLabel*& label, TwMaskEdit*& from, TwMaskEdit*& to) {
  label = new QLabel(QStringLiteral("* 조회일자"));
  label->setObjectName(QStringLiteral("lblTaskDate"));
  form->AddSearchControl(label);
  AddSearchDates(form, from, "medTaskDateFrom", to, "medTaskDateTo", QStringLiteral("9999-99-99;0; "));
  for (TwMaskEdit* edit : {from, to}) edit->setMaxLength(10);
}

// Columns go in before footers, since a footer finds its column by name. The footers are of kind
// Text and stay without a value until WriteSumFooters supplies one after a load.
void AddListColumns(zelu::grid::Grid* grid, const std::vector<RangeColumn>& columns, const std::vector<RangeFooter>& footers) {
  for (const RangeColumn& c : columns) {
    auto& column = grid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width).setReadOnly(true);
    if (c.amount) column.setType(DataType::Long).setDisplayFormat(kAmountFormat).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  for (const RangeFooter& f : footers) grid->column(grid->columnIndex(QString::fromLatin1(f.column))).setFooter(FooterKind::Text);
  grid->setFooterVisible(!footers.empty());
}

// Works from the rows loaded at the moment of the call, so it has to run again after a new load.
// An empty result writes 0 in both kinds of footer, replacing the figures of the search before.
void WriteSumFooters(zelu::grid::Grid* grid, const zelu::grid::Dataset& rows, const std::vector<RangeFooter>& footers) {
  for (const RangeFooter& f : footers) {
    qint64 value = rows.rowCount();
    // Without a summed field the row count set above stands; with one, the value starts again from
    // 0, so amounts of 1,500 and 2,500 give 4,000.
    if (f.summed) {
      value = 0;
      for (int row = 0; row < rows.rowCount(); ++row) value += rows.int64(row, QString::fromLatin1(f.summed));
    }
    grid->setFooterText(grid->columnIndex(QString::fromLatin1(f.column)), TwFormatNumber(value, kAmountFormat));
  }
}

// Reads today's date once for both fields, so they cannot differ when midnight passes between two
// readings.
void SetPeriodToYesterday(TwMaskEdit* from, TwMaskEdit* to) {
  const QString yesterday = AddDaysToDateText(GetTodayText(), -1);
  from->setText(yesterday);
  to->setText(yesterday);
}

// The hotkey actions are objects separate from the buttons, so they have to be disabled as well.
void HidePrintButtons(TfrmZZS010* form) {
  for (QPushButton* b : {form->bbtPrint, form->bbtPreview}) {
    b->hide();
    b->setEnabled(false);
  }
  for (QAction* a : {form->popHotkeyPrint, form->popHotkeyPreview}) a->setEnabled(false);
}

// On false the focus is on the field to correct. With messages off, a wrong single date is refused
// silently, while a reversed range is reported either way.
bool CheckTaskDates(TwMaskEdit* from, TwMaskEdit* to, const QString& caption, bool messages) {
  for (TwMaskEdit* date : {from, to}) {
    if (IsOracleDate(date->Text())) continue;
    if (messages) ShowErrorMessage(caption + QStringLiteral("을(를) 정확히 입력하십시오."));
    date->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // Compares text, which follows date order because the year comes first at a fixed width:
  // "20240131" sorts before "20240201". Equal dates pass and give a one-day period.
  if (from->Text() > to->Text()) {
    ShowErrorMessage(QStringLiteral("조회일자의 범위를을(를) 정확히 입력하십시오."));
    from->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

// The place field is created even where the description hides it, so the handlers and the search
// use it without a null check. The viewer is made just for a description with a strip, and
// OpenStrip tests for it.
TRangeReport::TRangeReport(const RangeReport& description, QWidget* parent) : TfrmZZS020(parent), report(description) {
  setObjectName(QStringLiteral("frm") + QLatin1String(report.programId));
  setWindowTitle(QString::fromUtf8(report.caption));

  AddPeriodEdits(this, lblTaskDate, medTaskDateFrom, medTaskDateTo);
  BindEdit(medTaskDateFrom);
  BindEdit(medTaskDateTo);
  const CodeField code = AddCodeField(this, "edtUpjangCode", "sbtUpjangCode", "wlbUpjangName", 140);
  edtUpjangCode = code.edit;
  sbtUpjangCode = code.button;
  wlbUpjangName = code.label;
  BindClick(sbtUpjangCode, &TRangeReport::sbtUpjangCodeClick);
  BindEdit(edtUpjangCode);
  for (QWidget* w : {static_cast<QWidget*>(edtUpjangCode), static_cast<QWidget*>(sbtUpjangCode),
                     static_cast<QWidget*>(wlbUpjangName)})
    w->setVisible(report.showPlace);

  if (!report.print) HidePrintButtons(this);
  if (!report.excel) {
    bbtExcel->hide();
    bbtExcel->setEnabled(false);
    popHotkeyExcel->setEnabled(false);
  }
  if (report.strip) {
    panViewer = new QFrame(panButtons);
    panViewer->setObjectName(QStringLiteral("panViewer"));
    panViewer->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panViewer->setFixedSize(392, 27);
    auto* strip = new QHBoxLayout(panViewer);
    strip->setContentsMargins(1, 1, 1, 1);
    Rdviewer401 = new zelu::report::TRdviewer40(panViewer);
    Rdviewer401->setPlacement(zelu::report::TRdviewer40::Placement::Strip, QSize(389, 25));
    strip->addWidget(Rdviewer401);
    buttonRow()->insertWidget(0, panViewer);
  }

  AddListColumns(rgrGrid, report.columns, report.footers);
}

QString TRangeReport::DefaultFromDate() const {
  return report.yesterday ? AddDaysToDateText(GetTodayText(), -1) : GetTodayText();
}

void TRangeReport::FormCreate() {
  TfrmZZS020::FormCreate();
  medTaskDateFrom->setText(DefaultFromDate());
  // Where the dates do not default to yesterday, the to date starts empty, and edtEnter fills it
  // later if toDateKeys is set.
  medTaskDateTo->setText(report.yesterday ? DefaultFromDate() : QString());
}

// An empty date entered takes its default: the from date its own, the to date the from date
// (yesterday on the screens whose dates both default to it).
void TRangeReport::edtEnter(QWidget* sender) {
  TfrmZZS020::edtEnter(sender);
  if (sender == medTaskDateFrom && medTaskDateFrom->Text().trimmed().isEmpty()) medTaskDateFrom->setText(DefaultFromDate());
  if (sender == medTaskDateTo && report.toDateKeys && medTaskDateTo->Text().trimmed().isEmpty())
    medTaskDateTo->setText(report.yesterday ? DefaultFromDate() : medTaskDateFrom->Text());
}

void TRangeReport::edtExit(QWidget* sender) {
  TfrmZZS020::edtExit(sender);
  if (sender == edtUpjangCode) showUpjangName();
}

// Setting key to 0 marks it as handled. Enter moves from the first date to the second, then to the
// place if that is shown and toDateKeys is set; in the place it starts the search.
void TRangeReport::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS020::edtKeyDown(sender, key, shift);
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (sender == medTaskDateFrom && enter) {
    key = 0;
    medTaskDateTo->setFocus(Qt::TabFocusReason);
  } else if (sender == medTaskDateTo && enter && report.toDateKeys && report.showPlace) {
    key = 0;
    edtUpjangCode->setFocus(Qt::TabFocusReason);
  } else if (sender == edtUpjangCode && enter) {
    key = 0;
    // A click made from code does not move the focus, so the exit step is run by hand to look up
    // the name of the typed code.
    edtExit(edtUpjangCode);
    bbtSearch->click();
  } else if (sender == edtUpjangCode && key == Qt::Key_F1) {
    key = 0;
    sbtUpjangCode->click();
  }
}

void TRangeReport::showUpjangName() {
  const QString name = GetUpjangName(edtUpjangCode->text());
  wlbUpjangName->setText(name.trimmed().isEmpty() ? QString() : name);
}

// The help receives the typed code and hands back the choice through the same variable; when it
// returns false the field keeps its text.
void TRangeReport::sbtUpjangCodeClick() {
  QString code = edtUpjangCode->text(), name;
  if (ShowUpjangHelp(code, name)) {
    edtUpjangCode->setText(code);
    wlbUpjangName->setText(name);
  } else {
    edtUpjangCode->setFocus(Qt::OtherFocusReason);
  }
}

void TRangeReport::bbtSearchClick() {
  if (!CheckTaskDates(medTaskDateFrom, medTaskDateTo, lblTaskDate->text(), report.dateMessages)) return;
  cdsQuery.close();
  qryQuery.prepare(QString::fromUtf8(report.sql));
  qryQuery.bind(QLatin1String(report.fromParam), medTaskDateFrom->Text());
  qryQuery.bind(QLatin1String(report.toParam), medTaskDateTo->Text());
  // The statements of KHS050 and KHS060 have no such parameter, so the names are checked before
  // binding.
  if (qryQuery.parameterNames().contains(QStringLiteral("UPJANG_CODE")))
    qryQuery.bind(QStringLiteral("UPJANG_CODE"), report.showPlace ? edtUpjangCode->text() : QString());
  cdsQuery.open(qryQuery);
  qryQuery.close();
  for (const RangeColumn& c : report.columns)
    if (c.amount) cdsQuery.setFieldType(QString::fromLatin1(c.field), DataType::Long);
  WriteSumFooters(rgrGrid, cdsQuery, report.footers);
  // The place searched names the print, also when F3 came from its own field.
  if (report.showPlace) showUpjangName();
  // A print lists the rows of these conditions, whatever the fields hold later.
  RememberSearch(qryQuery, {{QStringLiteral("UPJANG_NAME"), report.showPlace ? wlbUpjangName->text() : QString()}});

  if (cdsQuery.isEmpty()) {
    ShowInfoMessage(NoRowsFoundText);
    edtUpjangCode->clear();
    wlbUpjangName->clear();
    medTaskDateTo->clear();
    medTaskDateFrom->setFocus(Qt::OtherFocusReason);
  } else {
    rgrGrid->setFocus(Qt::OtherFocusReason);
  }
  OpenStrip();
  TfrmZZS020::bbtSearchClick();
}


// The server report of the period as the fields stand now, "/rp [from][to][place]"; the
// viewer shows what it makes of it.
void TRangeReport::OpenStrip() {
  if (!Rdviewer401) return;
  using namespace zelu::report;
  ReportOptions options;
  // The values are positional, so their order must stay from, to, place.
  options.add(medTaskDateFrom->Text()).add(medTaskDateTo->Text(), QString()).add(edtUpjangCode->text(), QString());
  Rdviewer401->Open(ServerReportRequest::make(ReportHosts::read(AppPath), QString::fromLatin1(report.strip), options));
}
