/*
 * Reads the reception row behind a season-ticket card and decides whether the card a desk was
 * shown may still be printed from it. SeasonCardAct ties the pieces together: it hands the print
 * job the locks, a read step that compares stored and shown values before calling the caller's
 * prepare, the print step and the inputs of the record procedure. The comparison holds only if the
 * locks are taken before the read. Refusals travel as text, and an empty string means go on.
 */
#include "cardissue/seasoncardrow.h"

#include <QCryptographicHash>

#include "platform/db/connection.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/reception/receptionstate.h"

namespace cardissue {

namespace {

// The card's values with the list's own expressions, so the two compare as they are.
const char* const kSeasonCardSql = R"(
SELECT A.SEASON_YEAR, A.ACCEPT_NO, A.SEASON_TICKET_NO, A.APPLICANT_NAME, A.ISSUE_GUBUN, C1.DETAIL_NAME AS ISSUE_NAME,
       C2.DETAIL_NAME AS RATE_NAME, A.CHASU, A.NOTICE3,
       CASE WHEN SUBSTR(A.SEASON_TICKET_NO, 1, 2) = '60' THEN '1' ELSE '0' END AS MEMBER_FLAG,
       CASE A.DAESO_GUBUN WHEN '1' THEN '1' WHEN '2' THEN '0' END AS ADULT_FLAG,
       NULLIF(TRIM(A.RF_NUMBER), '') AS RF_NUMBER, A.USE_YN, A.PICTURE
  FROM KG220MS A
  LEFT JOIN ZX010MS C1 ON C1.HEAD = 'K0032' AND C1.DETAIL = A.ISSUE_GUBUN
  LEFT JOIN ZX010MS C2 ON C2.HEAD = 'K0031' AND C2.DETAIL = A.RATE_GUBUN
 WHERE A.SEASON_YEAR = :SEASON_YEAR AND A.ACCEPT_NO = :ACCEPT_NO
 ORDER BY CASE A.USE_YN WHEN 'Y' THEN 0 WHEN 'L' THEN 1 WHEN 'T' THEN 2 ELSE 3 END
 LIMIT 1)";

QString Changed(const QString& ticketNo) {
  return QStringLiteral("시즌권번호 %1 : 조회 후 다른 곳에서 변경된 시즌권입니다. 다시 조회한 후 출력하세요.").arg(ticketNo);
}

}  // namespace

bool ReadSeasonCard(zelu::db::DbConnection& db, const QString& seasonYear, const QString& acceptNo, StoredSeasonCard* card) {
  zelu::db::SqlQuery q(db);
  q.run(QString::fromUtf8(kSeasonCardSql), {{QStringLiteral("SEASON_YEAR"), seasonYear}, {QStringLiteral("ACCEPT_NO"), acceptNo}});
  // The card is left untouched when there is no row, so a caller has to test the result before
  // using it.
  if (!q.next()) return false;
  SeasonCardValues& v = card->values;
  v.seasonYear = q.str(QStringLiteral("SEASON_YEAR"));
  v.acceptNo = q.str(QStringLiteral("ACCEPT_NO"));
  v.ticketNo = q.str(QStringLiteral("SEASON_TICKET_NO"));
  v.name = q.str(QStringLiteral("APPLICANT_NAME"));
  v.issueGubun = q.str(QStringLiteral("ISSUE_GUBUN"));
  v.issueName = q.str(QStringLiteral("ISSUE_NAME"));
  v.rateName = q.str(QStringLiteral("RATE_NAME"));
  v.chasu = q.str(QStringLiteral("CHASU"));
  v.notice3 = q.str(QStringLiteral("NOTICE3"));
  v.memberFlag = q.str(QStringLiteral("MEMBER_FLAG"));
  v.adultFlag = q.str(QStringLiteral("ADULT_FLAG"));
  // Trimmed here, and on the shown side in SeasonCardChangedSinceShown, so that blanks around the
  // number do not count as a change.
  v.rfNumber = q.str(QStringLiteral("RF_NUMBER")).trimmed();
  card->useYn = q.str(QStringLiteral("USE_YN"));
  card->photo = q.bytes(QStringLiteral("PICTURE"));
  return true;
}

zelu::db::SaveLocks SeasonCardLocks(const QString& ticketNo) {
  return {{{QStringLiteral("KG220MS"), {{QStringLiteral("SEASON_TICKET_NO"), ticketNo}}}}, {QStringLiteral("BB020MS")}};
}

QString SeasonCardChangedSinceShown(zelu::db::DbConnection& db, const SeasonCardValues& shown, const QString& shownPhoto,
                                    const StoredSeasonCard* stored) {
  // A null row means the reception was not found; it gets the same answer as one that is no longer
  // live.
  if (!stored || stored->useYn != receptionstate::kLive) return Changed(shown.ticketNo);
  SeasonCardValues trimmedShown = shown;
  trimmedShown.rfNumber = shown.rfNumber.trimmed();
  // The defaulted equality covers every field of the values, so a new field in SeasonCardValues
  // joins this check by itself. A card number given since the list was read also differs here,
  // which stops a second card.
  if (!(stored->values == trimmedShown)) return Changed(shown.ticketNo);
  // An empty digest skips the photo check, even if the stored row has a photo by now.
  if (!shownPhoto.isEmpty() && PhotoDigest(stored->photo) != shownPhoto) return Changed(shown.ticketNo);
  // The ticket has one live holder: this reception.
  zelu::db::SqlQuery others(db);
  // A suspended row ('L') of another reception counts as a holder as well as a live one;
  // transferred rows do not. Rows of this same reception are left out by season year and accept
  // number together.
  others.run(QStringLiteral("SELECT COUNT(*) AS CNT FROM KG220MS WHERE SEASON_TICKET_NO = :TICKET_NO AND USE_YN IN ('Y', 'L') "
                            "AND NOT (SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO)"),
             {{QStringLiteral("TICKET_NO"), shown.ticketNo},
              {QStringLiteral("SEASON_YEAR"), shown.seasonYear},
              {QStringLiteral("ACCEPT_NO"), shown.acceptNo}});
  if (others.next() && others.int64(QStringLiteral("CNT")) > 0) return Changed(shown.ticketNo);
  others.close();
  // Comes last because its refusal has its own wording, which is passed on behind the ticket
  // number instead of the general "changed" text.
  if (const QString refusal = receptionstate::Check(db, receptionstate::Operation::CardPrint, shown.seasonYear, shown.acceptNo);
      !refusal.isEmpty())
    return QStringLiteral("시즌권번호 %1 : %2").arg(shown.ticketNo, refusal);
  return {};
}

// No bytes give an empty string, not the hash of empty input, so "no photo" stays distinct from
// the 64 hex digits of a real one.
QString PhotoDigest(const QByteArray& jpeg) {
  return jpeg.isEmpty() ? QString() : QString::fromLatin1(QCryptographicHash::hash(jpeg, QCryptographicHash::Sha256).toHex());
}

QString SeasonFirstDay(const QString& seasonYear) { return seasonYear + QStringLiteral("1016"); }
// The year has to be numeric: "2024" gives "20250430", with its first day at "20241016".
QString SeasonLastDay(const QString& seasonYear) { return QString::number(seasonYear.toInt() + 1) + QStringLiteral("0430"); }

StoredCardAct SeasonCardAct(const SeasonCardValues& shown, const QString& shownPhoto,
                            std::function<QString(zelu::db::DbConnection& db, const StoredSeasonCard& stored)> prepare,
                            std::function<QString()> print) {
  StoredCardAct act;
  act.locks = SeasonCardLocks(shown.ticketNo);
  // The shown values are captured by copy because this runs after SeasonCardAct has returned.
  act.readStored = [shown, shownPhoto, prepare = std::move(prepare)](zelu::db::DbConnection& db) {
    StoredSeasonCard stored;
    const bool found = ReadSeasonCard(db, shown.seasonYear, shown.acceptNo, &stored);
    if (const QString changed = SeasonCardChangedSinceShown(db, shown, shownPhoto, found ? &stored : nullptr); !changed.isEmpty())
      return changed;
    // Reached only with a row that was found and matches, so prepare can rely on a filled card. It
    // is called without a test and must be set.
    return prepare(db, stored);
  };
  act.print = std::move(print);
  act.procName = QStringLiteral("PR_KGS196_01");
  act.recordInputs = [shown](const CardPrintResult& printed) {
    // ARF_NUMBER is the card just printed, while RARF_NUMBER is the one the ticket held when the
    // row was shown.
    return QList<QPair<QString, QString>>{{QStringLiteral("ATICKET_NO"), shown.ticketNo},
                                          {QStringLiteral("ARF_NUMBER"), printed.rfNumber},
                                          {QStringLiteral("ASEASON_YEAR"), shown.seasonYear},
                                          {QStringLiteral("AACCEPT_NO"), shown.acceptNo},
                                          {QStringLiteral("RARF_NUMBER"), shown.rfNumber}};
  };
  return act;
}

}  // namespace cardissue
