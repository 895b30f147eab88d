/*
 * Runs the advance-payment lists from one form class, with a KcsList describing the statement,
 * columns, messages and variations of each. A list searches either a range of dates or a single
 * date shown with its weekday, and list.range decides which controls exist. A search opens the
 * statement, works out the footers by hand and remembers the bound dates. Printing reuses those
 * remembered dates in a print form of its own, laid out from the same column table, and is refused
 * before the first search.
 */
#include "accounting/closing/kcs010.h"

#include <QLocale>

#include "accounting/excelexport/excelautomationexport.h"
#include "platform/grid/fieldtypes.h"
#include "shell/createform.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzp010.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;
using zelu::report::BandKind;

namespace {
// The lists' column colour (money green).
const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);

const QString kListDateFormat = QStringLiteral("yyyy-mm-dd");

// "%.0n": thousands separators, no decimals.
QString FormatAmount(qint64 value) { return zelu::grid::formatInteger(value, QStringLiteral("#,##0")); }

// The printed list: the list's columns across the page, the count and sums in the summary.
class KcsPrintForm : public TfrmZZP010 {
 public:
  // Lays out the bands from the list's columns. The sums, and the count if the list has one, stay
  // blank here, because Print fills them once the rows are loaded.
  explicit KcsPrintForm(const KcsList& list) {
    setObjectName(QString::fromLatin1(list.printName));
    if (list.range) SetOrientation(QPageLayout::Landscape);
    auto& r = qrpReport;
    // The print widths are proportions, not units: columns of 100, 200 and 300 on a page 1200 wide
    // give a scale of 2 and print 200, 400 and 600 wide, filling the page exactly. The orientation
    // must be set before this, as it decides the page width.
    const double scale = r.pageWidth() / [&] {
      double w = 0;
      for (int c = 0; c < list.columnCount; ++c) w += list.columns[c].printWidth;
      return w;
    }();
    auto& head = r.addBand(BandKind::ColumnHeader, QStringLiteral("qrbColumn"), 20);
    head.addShape(QStringLiteral("qrsColumn"), {0, 0, r.pageWidth(), 20}, QColor(230, 230, 230));
    auto& detail = r.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), 16);
    auto& summary = r.addBand(BandKind::Summary, QStringLiteral("qrbSummary"), 22);
    double x = 0;
    for (int c = 0; c < list.columnCount; ++c) {
      const KcsColumn& col = list.columns[c];
      const QString field = QString::fromLatin1(col.field);
      const double w = col.printWidth * scale;
      head.addLabel("qrlHead" + field, {x, 0, w, 20}, QString::fromUtf8(col.title)).setAlignment(Qt::AlignCenter);
      // Leaves 2 units free on each side, so neighbouring values do not touch: a column 100 wide
      // holds a cell of 96.
      auto& cell = detail.addField("qrd" + field, {x + 2, 0, w - 4, 16}, field);
      if (col.date) cell.setFormat(kListDateFormat);
      if (col.money) {
        cell.setFormat(QStringLiteral("#,##0")).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Print finds this label by its name, "qrlSum" and the field, so both places must build
        // the name alike.
        summary.addLabel("qrlSum" + field, {x + 2, 4, w - 4, 16}, QString())
            .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
      x += w;
    }
    // With a count footer the text stays blank until Print writes the count; otherwise the fixed
    // total caption remains.
    summary.addLabel(QStringLiteral("qrlRecordCnt"), {0, 4, 300, 16}, list.countFooter ? QString() : QStringLiteral("계"));
    // Without a company in the list, the names set by the base form stay.
    if (list.company) {
      qrlCompany->text = QString::fromUtf8(list.company);
      qrlCompanyEng->text = QString::fromUtf8(list.companyEng);
    }
    qrlTitle->text = QString::fromUtf8(list.caption);
  }
};

}  // namespace

// Exactly one of medDateTo and wlbYoil is created: the end date for a range, the weekday label for
// a single date. The other stays null, so code using either must check list.range or the pointer
// first.
TfrmKCS::TfrmKCS(const KcsList& l, QWidget* parent) : TfrmZZS020(parent), list(l) {
  setObjectName(QString::fromLatin1(list.objectName));
  setWindowTitle(QString::fromUtf8(list.caption));
  lblDate = new QLabel(QString::fromUtf8(list.dateCaption));
  AddSearchControl(lblDate);
  medDateFrom = new TwMaskEdit;
  medDateFrom->setObjectName(list.range ? QStringLiteral("medDateFrom") : QStringLiteral("medDate"));
  medDateTo = nullptr;
  wlbYoil = nullptr;
  AddSearchControl(medDateFrom);
  if (list.range) {
    medDateTo = new TwMaskEdit;
    medDateTo->setObjectName(QStringLiteral("medDateTo"));
    AddSearchControl(new QLabel(QStringLiteral("~")));
    AddSearchControl(medDateTo);
  } else {
    wlbYoil = new QLabel;
    wlbYoil->setObjectName(QStringLiteral("wlbYoil"));
    wlbYoil->setMinimumWidth(60);
    AddSearchControl(wlbYoil);
    // Connected for a single date alone, because medDateChange writes to wlbYoil without testing
    // it for null.
    connect(medDateFrom, &TwMaskEdit::Change, this, [this] { medDateChange(); });
  }
  for (TwMaskEdit* date : {medDateFrom, medDateTo}) {
    if (!date) continue;
    // The slashes are not part of Text(), so a date is read and bound as eight digits, such as
    // 20240131.
    date->setEditMask(QStringLiteral("9999/99/00;0;_"));
    date->setFixedWidth(86);
    BindEdit(date);
  }
  medDateFrom->setText(GetTodayText());

  for (int c = 0; c < list.columnCount; ++c) {
    const KcsColumn& col = list.columns[c];
    const QString field = QString::fromLatin1(col.field);
    auto& column = rgrGrid->addColumn(field, QString::fromUtf8(col.title), col.width).setColor(kMoneyGreen);
    if (c == 0 && list.countFooter && !list.nights) column.setAlignment(Qt::AlignCenter);
    if (col.money) column.setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0"));
    if (col.date) column.setType(DataType::Date).setDisplayFormat(kListDateFormat);
    // Text footers are not computed by the grid; bbtSearchClick writes the sums and the count into
    // them after each search.
    if (col.money || (c == 0 && list.countFooter)) column.setFooter(FooterKind::Text);
  }
  rgrGrid->setFooterVisible(true);
}

// Acts on a complete date of eight characters. One that is no real date, such as 20240230, blanks
// the weekday, while a shorter text leaves the label untouched.
void TfrmKCS::medDateChange() {
  const QString text = medDateFrom->Text();
  if (text.size() != 8) return;
  wlbYoil->setText(IsOracleDate(text) ? GetWeekdayName(text) : QString());
}

// An empty date from gets today, an empty date to the date from.
void TfrmKCS::edtEnter(QWidget* sender) {
  TfrmZZS020::edtEnter(sender);
  if (!list.range) return;
  if (sender == medDateFrom && medDateFrom->Text().trimmed().isEmpty()) medDateFrom->setText(GetTodayText());
  if (sender == medDateTo && medDateTo->Text().trimmed().isEmpty()) medDateTo->setText(medDateFrom->Text());
}

// Enter goes from the date from to the date to, and from the last date searches.
void TfrmKCS::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS020::edtKeyDown(sender, key, shift);
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  // Enter is used up here whichever field sent it.
  key = 0;
  if (list.range && sender == medDateFrom)
    medDateTo->setFocus();
  else
    bbtSearch->click();
}

// The list's statement with the dates of the fields (a search) or of the last search (a print).
void TfrmKCS::OpenList(zelu::db::SqlQuery& query, zelu::grid::Dataset& data, bool searched) const {
  // Serves both the screen's query and the print form's, so the two run the same statement. The
  // parameter names F and T, or D for a single date, must match the list's SQL and the names that
  // ConditionText reads back.
  query.prepare(QString::fromUtf8(list.sql));
  if (searched) {
    BindSearched(query);
  } else if (list.range) {
    query.bind(QStringLiteral("F"), medDateFrom->Text());
    query.bind(QStringLiteral("T"), medDateTo->Text());
  } else {
    query.bind(QStringLiteral("D"), medDateFrom->Text());
  }
  data.open(query);
  // Typing the stored date text as a date lets the yyyy-mm-dd display format apply to it.
  for (int c = 0; c < list.columnCount; ++c)
    if (list.columns[c].date) data.setFieldType(QString::fromLatin1(list.columns[c].field), DataType::Date);
  // The nights are worked out here from the two dates: check-in 20240130 and check-out 20240202
  // give 3. If either date is missing or unreadable, the value stays null instead of becoming 0.
  if (!list.nights) return;
  const int field = data.fieldIndex(QStringLiteral("NIGTHS"));
  data.setFieldType(QStringLiteral("NIGTHS"), DataType::Long);
  for (int row = 0; row < data.rowCount(); ++row) {
    const QDate in = QDate::fromString(data.text(row, QStringLiteral("CHECKIN_DATE")), QStringLiteral("yyyyMMdd"));
    const QDate out = QDate::fromString(data.text(row, QStringLiteral("CHECKOUT_DATE")), QStringLiteral("yyyyMMdd"));
    data.setValue(row, field, in.isValid() && out.isValid() ? QVariant(in.daysTo(out)) : QVariant());
    // Puts the row back to unchanged, so that the computed value does not pass for an edit.
    data.setRowStatus(row, zelu::grid::TEditStatus::Unchanged);
  }
}

void TfrmKCS::bbtSearchClick() {
  for (TwMaskEdit* date : {medDateFrom, medDateTo}) {
    // The loop covers both forms of the list, as the end date is null when there is one date. The
    // first bad date gets the message and the focus, and nothing has been queried yet.
    if (date && !IsOracleDate(date->Text())) {
      ShowInfoMessage(list.dateError ? QString::fromUtf8(list.dateError)
                                     : lblDate->text().trimmed() + QStringLiteral("을(를) 정확히 입력하십시오."));
      date->setFocus();
      return;
    }
  }
  // The eight-digit texts sort as the dates do, so comparing them as text is enough; equal dates
  // are accepted.
  if (list.range && medDateFrom->Text() > medDateTo->Text()) {
    ShowInfoMessage(QString::fromUtf8(list.rangeError));
    medDateFrom->setFocus();
    return;
  }
  // The base class's search step runs once per accepted search: here before the query, or at the
  // very end, after the footers and the focus, for lists that set baseSearchLast.
  if (!list.baseSearchLast) TfrmZZS020::bbtSearchClick();
  OpenList(qryQuery, cdsQuery, false);
  // Must come before the empty-result branch clears the fields: printing and ConditionText depend
  // on these remembered dates.
  RememberSearch(qryQuery);

  for (int c = 0; c < list.columnCount; ++c) {
    if (!list.columns[c].money) continue;
    // Added up in 64 bits over the loaded rows; with no rows the footer shows 0.
    qint64 sum = 0;
    for (int row = 0; row < cdsQuery.rowCount(); ++row) sum += cdsQuery.int64(row, QString::fromLatin1(list.columns[c].field));
    rgrGrid->setFooterText(c, FormatAmount(sum));
  }
  if (list.countFooter) rgrGrid->setFooterText(0, QString::number(cdsQuery.rowCount()));

  // A range keeps its start date and loses its end date, which edtEnter fills again. A single date
  // is cleared along with its weekday, explicitly, because medDateChange ignores an empty text.
  if (cdsQuery.isEmpty()) {
    ShowInfoMessage(QString::fromUtf8(list.emptyResult));
    if (list.range) {
      medDateTo->setText(QString());
    } else {
      medDateFrom->setText(QString());
      wlbYoil->setText(QString());
    }
    medDateFrom->setFocus();
  } else {
    rgrGrid->setFocus();
  }
  if (list.baseSearchLast) TfrmZZS020::bbtSearchClick();
}

// Describes the dates of the last search and not those now in the fields, so the heading agrees
// with the rows that OpenList loads for the print.
QString TfrmKCS::ConditionText() const {
  const QString head = QString::fromUtf8(list.conditionHead);
  if (list.range)
    return head + FormatDateText(SearchedText(QStringLiteral("F"))) + QStringLiteral(" ~ ") +
           FormatDateText(SearchedText(QStringLiteral("T")));
  const QString date = SearchedText(QStringLiteral("D"));
  return head + FormatDateText(date) + QStringLiteral("    ") + GetWeekdayName(date);
}

void TfrmKCS::bbtPrintClick() {
  TfrmZZS020::bbtPrintClick();
  Print(false);
}

void TfrmKCS::bbtPreviewClick() {
  TfrmZZS020::bbtPreviewClick();
  Print(true);
}

// Printing before a search has no totals to print: it is refused.
void TfrmKCS::Print(bool preview) {
  if (!CheckSearchedBeforePrint()) return;
  std::unique_ptr<KcsPrintForm> form(CreateForm<KcsPrintForm>(list));
  OpenList(form->qryQuery, form->cdsQuery, true);
  // Makes the amounts numbers before they are totalled and formatted below.
  for (int c = 0; c < list.columnCount; ++c)
    if (list.columns[c].money) form->cdsQuery.setFieldType(QString::fromLatin1(list.columns[c].field), DataType::Long);
  form->qrlCondition->text = ConditionText();
  auto& report = form->qrpReport;
  if (list.countFooter)
    report.setText(QStringLiteral("qrlRecordCnt"), QStringLiteral("합    계   : ") + form->PrintedCount());
  for (int c = 0; c < list.columnCount; ++c)
    if (list.columns[c].money) {
      const QString field = QString::fromLatin1(list.columns[c].field);
      report.setText("qrlSum" + field, form->PrintedSum(field));
    }
  RunPrintForm(*form, preview);
}

// A range goes through the base class's export; a single-date list exports the grid directly,
// titled with the window's caption, and skips the base handler.
void TfrmKCS::bbtExcelClick() {
  if (list.range) {
    TfrmZZS020::bbtExcelClick();
    return;
  }
  ExcelAutomationExport(rgrGrid, windowTitle());
}

// The subclasses add nothing but their list description, so a difference between the screens
// belongs in the KcsList and not here.
TfrmKCS010::TfrmKCS010(QWidget* parent) : TfrmKCS(kKcs010, parent) {}
TfrmKCS011::TfrmKCS011(QWidget* parent) : TfrmKCS(kKcs011, parent) {}
TfrmKCS012::TfrmKCS012(QWidget* parent) : TfrmKCS(kKcs012, parent) {}
TfrmKCS013::TfrmKCS013(QWidget* parent) : TfrmKCS(kKcs013, parent) {}
TfrmKCS020::TfrmKCS020(QWidget* parent) : TfrmKCS(kKcs020, parent) {}
