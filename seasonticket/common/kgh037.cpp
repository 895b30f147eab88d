/*
 * Looks up the main season tickets of one season by ticket number or holder's name. The
 * constructor lays out the search field and four columns whose names match the fields of the
 * SELECT; a search binds the typed text twice, loads cdsQuery and hands over to ShowSearchResult.
 */
#include "seasonticket/common/kgh037.h"

#include "platform/grid/twedit.h"
#include "seasonticket/common/lookuppopup.h"
#include "shell/services.h"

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
}

void TfrmKGH037::bbtSearchClick() {
  TfrmZZH020::bbtSearchClick();
  cdsQuery.close();
  // Phase "70" (K0042) receptions are the ones other tickets hang off as main tickets.
  qryQuery.prepare(QStringLiteral(
      "SELECT SEASON_TICKET_NO, APPLICANT_NAME, SUBSTR(FN_ZA010MS_04(ID_NO), 1, 6) AS ID_NO, "
      "FN_ZA010MS_04(TEL_NO) AS TEL_NO FROM KG220MS WHERE SEASON_YEAR = :SEASON_YEAR AND USE_YN = 'Y' "
      "AND CHASU = '70' AND (SEASON_TICKET_NO = :SEASON_TICKET_NO OR APPLICANT_NAME LIKE :APPLICANT_NAME) "
      "AND SEASON_TICKET_NO <> :EXSEASON_TICKET_NO ORDER BY APPLICANT_NAME"));
  qryQuery.bind(QStringLiteral("SEASON_YEAR"), GetSeasonYear());
  // The number has to match in full, while the name, bound next with a "%" added, matches from its
  // beginning. With an empty field the name pattern is just "%", which lists every named holder in
  // the season.
  qryQuery.bind(QStringLiteral("SEASON_TICKET_NO"), edtSearch->text());
  qryQuery.bind(QStringLiteral("APPLICANT_NAME"), edtSearch->text() + QStringLiteral("%"));
  // Keeps this one ticket out of the list, whether it matches by number or by name; it must be set
  // before the search runs.
  qryQuery.bind(QStringLiteral("EXSEASON_TICKET_NO"), ExSeasonTicketNo);
  cdsQuery.open(qryQuery);
  qryQuery.close();
  seasonlookup::ShowSearchResult(this, edtSearch);
}
