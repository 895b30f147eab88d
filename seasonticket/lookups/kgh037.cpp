/*
 * Finds main season tickets by one search text that may be a ticket number or the start of a name.
 * The caller sets ExSeasonTicketNo before the search, which binds it as the ticket to leave out.
 * The stored identification number is fetched under another field name, and the grid's ID_NO is
 * worked out from it as a birth date.
 */
#include "seasonticket/lookups/kgh037.h"

#include "platform/grid/twedit.h"
#include "seasonticket/lookups/lookuppopup.h"
#include "shell/services.h"
#include "shell/zzi000.h"

TfrmKGH037::TfrmKGH037(QWidget* parent) : TfrmZZH020(parent) {
  setObjectName(QStringLiteral("frmKGH037"));
  setWindowTitle(QStringLiteral("시즌권 회원번호 Help"));
  edtSearch = seasonlookup::AddSearchField(this, searchRow(), QStringLiteral("edtSearch"),
                                           QStringLiteral("메인시즌권번호/이름"), 10);
  const QColor green = seasonlookup::LookupColumnColor();
  rgrGrid->addColumn(QStringLiteral("SEASON_TICKET_NO"), QStringLiteral("시즌권번호"), 100).setColor(green);
  rgrGrid->addColumn(QStringLiteral("APPLICANT_NAME"), QStringLiteral("시즌권접수자명"), 110).setColor(green);
  rgrGrid->addColumn(QStringLiteral("ID_NO"), QStringLiteral("생년월일"), 80).setColor(green);
  rgrGrid->addColumn(QStringLiteral("TEL_NO"), QStringLiteral("전화번호"), 120).setColor(green);
  // The numbers come as stored and are read in clear for the rows shown; the list shows the
  // birth date, the identification number's first six digits.
  cdsQuery.addField(QStringLiteral("ID_NO"));
  // The list's first entry, STORED_ID_NO, arrives as clear[0]; a number beginning 900102 is shown
  // as 900102. A shorter text is kept whole, since left(6) does not fail on it.
  const auto birthDate = [](const QStringList& clear) { return clear[0].left(6); };
  TfrmZZI000::ShowPersonalInClear(cdsQuery, {QStringLiteral("STORED_ID_NO"), QStringLiteral("TEL_NO")},
                                  {{QStringLiteral("ID_NO"), birthDate}});
}

void TfrmKGH037::bbtSearchClick() {
  TfrmZZH020::bbtSearchClick();
  cdsQuery.close();
  // Phase "70" (K0042) receptions are the ones other tickets hang off as main tickets.
  qryQuery.prepare(QStringLiteral(
      "SELECT SEASON_TICKET_NO, APPLICANT_NAME, ID_NO AS STORED_ID_NO, TEL_NO "
      "FROM KG220MS WHERE SEASON_YEAR = :SEASON_YEAR AND USE_YN = 'Y' "
      "AND CHASU = '70' AND (SEASON_TICKET_NO = :SEASON_TICKET_NO OR APPLICANT_NAME LIKE :APPLICANT_NAME) "
      "AND SEASON_TICKET_NO <> :EXSEASON_TICKET_NO ORDER BY APPLICANT_NAME"));
  qryQuery.bind(QStringLiteral("SEASON_YEAR"), GetSeasonYear());
  // The one text is bound twice: whole for the number, and with a trailing "%" for the name. The
  // brackets around the OR in the SQL keep the season, use and phase filters in force for name
  // matches too.
  qryQuery.bind(QStringLiteral("SEASON_TICKET_NO"), edtSearch->text());
  qryQuery.bind(QStringLiteral("APPLICANT_NAME"), edtSearch->text() + QStringLiteral("%"));
  qryQuery.bind(QStringLiteral("EXSEASON_TICKET_NO"), ExSeasonTicketNo);
  cdsQuery.open(qryQuery);
  qryQuery.close();
  seasonlookup::ShowSearchResult(this, edtSearch);
}
