/*
 * Lists the current season's receptions in use by a part of the applicant's name, sorted by
 * reception number. The constructor sets up the search field and five columns; a search closes the
 * old list, fills cdsQuery and leaves the focus to ShowSearchResult. The season is read again at
 * each search, so it is not fixed when the popup is made.
 */
#include "seasonticket/lookups/kgh036.h"

#include "platform/grid/twedit.h"
#include "seasonticket/lookups/lookuppopup.h"
#include "shell/services.h"
#include "shell/zzi000.h"

TfrmKGH036::TfrmKGH036(QWidget* parent) : TfrmZZH020(parent) {
  setObjectName(QStringLiteral("frmKGH036"));
  setWindowTitle(QStringLiteral("시즌권 회원번호 Help"));
  edtMemberNo = seasonlookup::AddSearchField(this, searchRow(), QStringLiteral("edtMemberNo"),
                                             QStringLiteral("시즌권 접수자 명"), 10);
  const QColor green = seasonlookup::LookupColumnColor();
  // ShowApplicantUseHelp takes the row by position: number, use flag, name, identification,
  // telephone. Moving a column here or in the SELECT would put values into the wrong outputs.
  rgrGrid->addColumn(QStringLiteral("ACCEPT_NO"), QStringLiteral("접수번호"), 70).setColor(green);
  rgrGrid->addColumn(QStringLiteral("USE_YN"), QStringLiteral("사용여부"), 60).setColor(green);
  rgrGrid->addColumn(QStringLiteral("APPLICANT_NAME"), QStringLiteral("시즌권접수자명"), 110).setColor(green);
  rgrGrid->addColumn(QStringLiteral("ID_NO"), QStringLiteral("주민등록번호"), 110).setColor(green);
  rgrGrid->addColumn(QStringLiteral("TEL_NO"), QStringLiteral("전화번호"), 120).setColor(green);
  // The numbers come as stored and are read in clear for the rows shown.
  TfrmZZI000::ShowPersonalInClear(cdsQuery, {QStringLiteral("ID_NO"), QStringLiteral("TEL_NO")});
}

void TfrmKGH036::bbtSearchClick() {
  TfrmZZH020::bbtSearchClick();
  cdsQuery.close();
  qryQuery.prepare(QStringLiteral("SELECT ACCEPT_NO, USE_YN, APPLICANT_NAME, ID_NO, TEL_NO "
                                  "FROM KG220MS WHERE USE_YN = 'Y' "
                                  "AND SEASON_YEAR = :ASEASON_YEAR AND APPLICANT_NAME LIKE :APP_NAME "
                                  "ORDER BY ACCEPT_NO ASC"));
  qryQuery.bind(QStringLiteral("ASEASON_YEAR"), GetSeasonYear());
  qryQuery.bind(QStringLiteral("APP_NAME"), QStringLiteral("%") + edtMemberNo->text() + QStringLiteral("%"));
  cdsQuery.open(qryQuery);
  // The query can be closed at this point because the grid and the check for an empty result work
  // on cdsQuery.
  qryQuery.close();
  seasonlookup::ShowSearchResult(this, edtMemberNo);
}
