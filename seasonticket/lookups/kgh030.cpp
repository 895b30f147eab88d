/*
 * Builds a lookup popup that lists employee numbers and names from QA010MS, optionally narrowed by
 * part of a name. The constructor sets up the search field and the two grid columns, whose names
 * match the selected columns; each search then reloads the list.
 */
#include "seasonticket/lookups/kgh030.h"

#include "platform/grid/twedit.h"
#include "seasonticket/lookups/lookuppopup.h"

TfrmKGH030::TfrmKGH030(QWidget* parent) : TfrmZZH020(parent) {
  setObjectName(QStringLiteral("frmKGH030"));
  setWindowTitle(QStringLiteral("접수담당자"));
  edtEmpName = seasonlookup::AddSearchField(this, searchRow(), QStringLiteral("edtEmpName"), QStringLiteral("담당자명"), 0);
  rgrGrid->addColumn(QStringLiteral("EMP_NO"), QStringLiteral("사번"), 120).setColor(seasonlookup::LookupColumnColor());
  rgrGrid->addColumn(QStringLiteral("EMP_K_NAME"), QStringLiteral("사번명"), 200).setColor(seasonlookup::LookupColumnColor());
}

void TfrmKGH030::bbtSearchClick() {
  cdsQuery.close();
  if (edtEmpName->text().trimmed().isEmpty()) {
    qryQuery.prepare(QStringLiteral("SELECT EMP_NO, EMP_K_NAME FROM QA010MS ORDER BY 1, 2"));
  } else {
    qryQuery.prepare(QStringLiteral("SELECT EMP_NO, EMP_K_NAME FROM QA010MS WHERE  EMP_K_NAME LIKE :AEMP_K_NAME ORDER BY 1, 2"));
    // The text is bound as typed, so "Kim" searches for "%Kim%", and a typed % or _ acts as a
    // wildcard.
    qryQuery.bind(QStringLiteral("AEMP_K_NAME"), QStringLiteral("%") + edtEmpName->text() + QStringLiteral("%"));
  }
  cdsQuery.open(qryQuery);
  qryQuery.close();
  // The base step (message line, the button's own state) follows only a search that found rows.
  if (seasonlookup::ShowSearchResult(this, edtEmpName)) TfrmZZH020::bbtSearchClick();
}
