/*
 * Looks up season-ticket groups by a part of their name and lists them by number, then name. The
 * search picks one of two statements, loads the rows into cdsQuery and lets ShowSearchResult
 * report whether there are any.
 */
#include "seasonticket/lookups/kgh070.h"

#include "platform/grid/twedit.h"
#include "seasonticket/lookups/lookuppopup.h"

TfrmKGH070::TfrmKGH070(QWidget* parent) : TfrmZZH020(parent) {
  setObjectName(QStringLiteral("frmKGH070"));
  setWindowTitle(QStringLiteral("단체번호(시즌권)"));
  edtGroupName = seasonlookup::AddSearchField(this, searchRow(), QStringLiteral("edtGroupName"), QStringLiteral("단체명"), 10);
  rgrGrid->addColumn(QStringLiteral("GROUP_NO"), QStringLiteral("단체번호"), 100).setColor(seasonlookup::LookupColumnColor());
  rgrGrid->addColumn(QStringLiteral("GROUP_NAME"), QStringLiteral("단체명"), 260).setColor(seasonlookup::LookupColumnColor());
}

void TfrmKGH070::bbtSearchClick() {
  cdsQuery.close();
  // Blanks alone count as no search text, so they list every group instead of looking for names
  // with a space.
  if (edtGroupName->text().trimmed().isEmpty()) {
    qryQuery.prepare(QStringLiteral("SELECT GROUP_NO, GROUP_NAME FROM KG040MS ORDER BY 1, 2"));
  } else {
    qryQuery.prepare(QStringLiteral("SELECT GROUP_NO, GROUP_NAME FROM KG040MS WHERE  GROUP_NAME LIKE :GROUP_NAME ORDER BY 1, 2"));
    qryQuery.bind(QStringLiteral("GROUP_NAME"), QStringLiteral("%") + edtGroupName->text() + QStringLiteral("%"));
  }
  cdsQuery.open(qryQuery);
  qryQuery.close();
  // The base class's search step runs only once rows were found, and after the query.
  if (seasonlookup::ShowSearchResult(this, edtGroupName)) TfrmZZH020::bbtSearchClick();
}
