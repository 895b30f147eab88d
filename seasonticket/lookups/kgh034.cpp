/*
 * Lists one season's receptions in use whose applicant name contains the typed text. The
 * constructor builds the search field and the grid; a click on search runs the query into
 * cdsQuery, and ShowSearchResult then moves the focus. The season and the tail of the SQL come
 * from two virtual methods. The derived popup overrides just those, so it shares the columns and
 * the search.
 */
#include "seasonticket/lookups/kgh034.h"

#include "platform/grid/twedit.h"
#include "seasonticket/lookups/lookuppopup.h"
#include "shell/services.h"
#include "shell/zzi000.h"

TfrmKGH034::TfrmKGH034(QWidget* parent) : TfrmZZH020(parent) {
  setObjectName(QStringLiteral("frmKGH034"));
  setWindowTitle(QStringLiteral("시즌권 회원번호 Help"));
  edtMemberNo = seasonlookup::AddSearchField(this, searchRow(), QStringLiteral("edtMemberNo"),
                                             QStringLiteral("시즌권 접수자 명"), 10);
  const QColor green = seasonlookup::LookupColumnColor();
  // ShowApplicantHelp reads the chosen row by position, 0 to 3, so the order of these columns and
  // of the SELECT is part of its contract.
  rgrGrid->addColumn(QStringLiteral("ACCEPT_NO"), QStringLiteral("접수번호"), 70).setColor(green);
  rgrGrid->addColumn(QStringLiteral("APPLICANT_NAME"), QStringLiteral("시즌권접수자명"), 110).setColor(green);
  rgrGrid->addColumn(QStringLiteral("TEL_NO"), QStringLiteral("전화번호"), 120).setColor(green);
  rgrGrid->addColumn(QStringLiteral("ID_NO"), QStringLiteral("주민등록번호"), 110).setColor(green);
  // The numbers come as stored and are read in clear for the rows shown.
  TfrmZZI000::ShowPersonalInClear(cdsQuery, {QStringLiteral("TEL_NO"), QStringLiteral("ID_NO")});
}

QString TfrmKGH034::SearchSeason() const { return GetSeasonYear(); }

void TfrmKGH034::bbtSearchClick() {
  TfrmZZH020::bbtSearchClick();
  cdsQuery.close();
  qryQuery.prepare(QStringLiteral("SELECT ACCEPT_NO, APPLICANT_NAME, TEL_NO, ID_NO FROM KG220MS WHERE USE_YN = 'Y' "
                                  "AND SEASON_YEAR = :ASEASON_YEAR AND APPLICANT_NAME LIKE :APP_NAME") +
                   OrderClause());
  qryQuery.bind(QStringLiteral("ASEASON_YEAR"), SearchSeason());
  // A name typed as 김 is bound as "%김%"; an empty field gives "%%", which lists every named
  // applicant of the season.
  qryQuery.bind(QStringLiteral("APP_NAME"), QStringLiteral("%") + edtMemberNo->text() + QStringLiteral("%"));
  cdsQuery.open(qryQuery);
  qryQuery.close();
  seasonlookup::ShowSearchResult(this, edtMemberNo);
}

TfrmKGH035::TfrmKGH035(QWidget* parent) : TfrmKGH034(parent) { setObjectName(QStringLiteral("frmKGH035")); }

QString TfrmKGH035::SearchSeason() const { return GetPrevSeasonYear(); }
