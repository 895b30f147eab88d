#pragma once
#include <QObject>

#include "platform/db/sqlquery.h"
#include "platform/grid/dataset.h"
#include "platform/report/report.h"

class QWidget;

// The print form every printed report derives from: A4 portrait, margins 15/15/10/10 mm,
// a title band with the shaded title box and the condition line, and a page footer with the
// date, "n / total", the program id and the company names. Derived forms add their column
// header, detail and summary bands to qrpReport and fill its labels; the detail band shows
// cdsQuery, which the calling screen opens from qryQuery with its own parameters.
//
// Made with CreateForm<T>() by the screen that prints, used for one print or preview and
// freed afterwards (the screen owns it; a std::unique_ptr does).
class TfrmZZP010 : public QObject {
  Q_OBJECT
 public:
  explicit TfrmZZP010(QObject* parent = nullptr);

  zelu::db::SqlQuery qryQuery;
  zelu::grid::Dataset cdsQuery;
  zelu::report::Report qrpReport;

  zelu::report::Band* qrbHeader;
  zelu::report::Element* qrsTitleShadow;
  zelu::report::Element* qrsTitle;
  zelu::report::Element* qrlTitle;
  zelu::report::Element* qrlCondition;
  zelu::report::Band* qrbFooter;
  zelu::report::Element* qrlDateLabel;
  zelu::report::Element* qrlDate;
  zelu::report::Element* qrlPageCurrent;
  zelu::report::Element* qrlPageSlash;
  zelu::report::Element* qrlPageTotal;
  zelu::report::Element* qrlProgramID;
  zelu::report::Element* qrlCompany;
  zelu::report::Element* qrlCompanyEng;

  // Runs FormCreate once (CreateForm calls it after construction).
  void RunFormCreate();
  virtual void FormCreate();
  virtual void FormClose() {}
  // Runs before every print and preview; nothing in the base.
  virtual void qrpReportBeforePrint() {}

  // The figures of a summary from the printed rows themselves (cdsQuery, "#,##0"): their count
  // and a field's sum (empty for a field the rows lack), so a printed total is the total of
  // what is printed above it, whatever changed since the screen's search.
  QString PrintedCount() const;
  QString PrintedSum(const QString& field) const;

  // Lays the report out to learn its page count and writes it into qrlPageTotal.
  int PreparePageTotal();
  // Prints on the remembered printer without a dialog; false with *error on failure.
  bool Print(QString* error = nullptr);
  void Preview(QWidget* parent = nullptr);

 protected:
  // The landscape form turns the paper and moves the boxes across the wider page.
  void SetOrientation(QPageLayout::Orientation orientation);

 private:
  void LayoutBands();
  bool created_ = false;
};
