/*
 * Answers questions about an applicant from the reception, club and member tables, and turns
 * codes, counts and dates into the values the registration screen fills in. Database readers
 * return text, and separate rule functions decide on that text, so a caller runs them in pairs.
 * The main path is PreviousSeasonCount, StepForPreviousCount, then ConsecutivePurchase with the
 * chosen query and PurchaseFieldsFor, joined by ReadClub and ClubFieldsFor. Nothing is remembered
 * between calls, and a reader that finds no row hands back empty text.
 */
#include "seasonticket/registration/kgi150_derive.h"
#include "shell/zzc000.h"

#include "platform/core/cp949.h"
#include "platform/db/sqlquery.h"

using zelu::db::DbConnection;
using zelu::db::SqlQuery;

namespace kgi150 {

namespace {
// These names must match the :APPLICANT_NAME, :ID_NO and :SEASON placeholders written out in the
// SQL texts below.
const QString kName = QStringLiteral("APPLICANT_NAME");
const QString kIdNo = QStringLiteral("ID_NO");
const QString kSeason = QStringLiteral("SEASON");

// The season is a parameter because the same bindings serve queries on the previous season and on
// the current one.
QVariantMap applicantParams(const Applicant& a, const QString& season) {
  return {{kName, a.name}, {kIdNo, a.idNo7}, {kSeason, season}};
}

// The first row's column, or empty without a row.
QString firstValue(SqlQuery& q, const QString& column) { return q.next() ? q.str(column) : QString(); }
}  // namespace

// The whole code must match, so "3" is not found in a list that holds "30".
bool InCodeList(const QString& code, const QStringList& list) { return !code.isEmpty() && list.contains(code); }

// The three outcomes differ for the caller: nothing keeps the present member kind, an empty value
// clears it, and "88" replaces it. Age text "18" gives "88", while "12" and "25" give the empty
// value.
std::optional<CodeValue> YouthMemberKind(const QString& ageText, const QString& memberNo) {
  if (memberNo.startsWith(QLatin1String("00"))) return std::nullopt;
  bool ok = false;
  int age = ageText.trimmed().toInt(&ok);
  // The fallback lies just above the range, so an empty or unreadable age label never makes anyone
  // a youth.
  if (!ok) age = 25;
  if (age >= 13 && age <= 24) return CodeValue{QStringLiteral("88"), QStringLiteral("청소년")};
  return CodeValue{};
}

// Grouping by telephone makes this a count per telephone: two receptions under different numbers
// yield "1", not "2". Because of GROUP BY an applicant without receptions produces no row at all,
// so the answer is then empty rather than "0".
QString PreviousSeasonCount(DbConnection& db, const Applicant& a, const QString& prevSeason) {
  SqlQuery q(db);
  q.run(QStringLiteral(R"(
    SELECT APPLICANT_NAME, SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7) AS ID_NO, FN_ZA010MS_04(TEL_NO) AS TEL_NO,
           COUNT(*) AS CNT
      FROM KG220MS
     WHERE APPLICANT_NAME = :APPLICANT_NAME AND SEASON_YEAR = :SEASON
       AND SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7) = :ID_NO AND ISSUE_GUBUN <> '80' AND USE_YN IN ('Y', 'L')
     GROUP BY APPLICANT_NAME, SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7), FN_ZA010MS_04(TEL_NO)
     ORDER BY APPLICANT_NAME)"),
        applicantParams(a, prevSeason));
  return firstValue(q, QStringLiteral("CNT"));
}

PreviousSeasonStep StepForPreviousCount(const QString& count) {
  // Tested before the conversion, because no row and a count of zero lead to different steps.
  if (count.isEmpty()) return PreviousSeasonStep::QueryB;
  const qint64 n = SafeStrToInt64(count);
  if (n >= 2) return PreviousSeasonStep::CustomerLookup;
  if (n == 1) return PreviousSeasonStep::QueryA;
  return PreviousSeasonStep::Nothing;
}

// Each value is a subselect of its own, so an applicant without receptions still gets a row.
// Highest count 3 gives 4 and highest count 5 gives 6, which becomes 5. Without receptions MAX is
// null, the comparison with 6 does not hold, and COALESCE supplies 1.
PurchaseHistory ConsecutivePurchase(DbConnection& db, const Applicant& a, const QString& prevSeason,
                                    PurchaseQuery query) {
  // The previous season's receptions of the applicant, gifts (issue kind "80") left out.
  static const QString kOf = QStringLiteral(
      "FROM KG220MS WHERE APPLICANT_NAME = :APPLICANT_NAME AND SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7) = :ID_NO "
      "AND SEASON_YEAR = :SEASON AND ISSUE_GUBUN <> '80'");
  // The club table is matched on name and birth digits alone; the season plays no part in it.
  static const QString kClub = QStringLiteral(
      "FROM TMEMMEM WHERE M_NAME = :APPLICANT_NAME AND SUBSTR(M_JUMIN, 1, 7) = :ID_NO");
  // This condition reaches the next count only. With query A, an applicant whose single reception
  // is suspended ('L') at count 2 gets 3 as the next count, while the previous count and the use
  // flag, both limited to 'Y', find nothing.
  const QString counted = query == PurchaseQuery::A ? QStringLiteral("USE_YN IN ('Y', 'L')") : QStringLiteral("USE_YN = 'Y'");
  // The next count: the highest plus one, where 6 becomes 5; 1 without a reception. The
  // previous count, use flag and club kind are read as the greatest value, so that several
  // rows never fail the query.
  QString sql = QStringLiteral(
                    "SELECT (SELECT CASE WHEN MAX(CAST(YEAR_CHASU AS INTEGER) + 1) = 6 THEN 5 "
                    "ELSE COALESCE(MAX(CAST(YEAR_CHASU AS INTEGER) + 1), 1) END %1 AND %2) AS CNT, "
                    "(SELECT MAX(CAST(YEAR_CHASU AS INTEGER)) %1 AND USE_YN = 'Y') AS CNT10, "
                    "(SELECT MAX(USE_YN) %1 AND USE_YN = 'Y') AS USE_YN")
                    .arg(kOf, counted);
  const bool withClub = query == PurchaseQuery::C || query == PurchaseQuery::D;
  // The club clause is put into its own piece of text before that is appended, so its %1 stays
  // apart from the reception clause above.
  if (withClub)
    sql += QStringLiteral(", (SELECT MAX(M_JOB) %1) AS M_JOB, (SELECT COUNT(*) %1) AS M_CNT, "
                          "(SELECT MAX(M_GUBUN) %1) AS M_GUBUN")
               .arg(kClub);
  SqlQuery q(db);
  q.run(sql, applicantParams(a, prevSeason));
  PurchaseHistory h;
  if (!q.next()) return h;
  h.cnt = q.str(QStringLiteral("CNT"));
  h.cnt10 = q.str(QStringLiteral("CNT10"));
  h.useYn = q.str(QStringLiteral("USE_YN"));
  // The club columns exist in the result only when they were selected, so they are read under the
  // same condition.
  if (withClub) {
    h.clubName = q.str(QStringLiteral("M_JOB"));
    h.clubCount = q.str(QStringLiteral("M_CNT"));
    h.clubKind = q.str(QStringLiteral("M_GUBUN"));
  }
  return h;
}

// Next count "3" with previous count "2" gives "3년", "3" and "2". A previous count that is not
// above zero is shown as "0", so that field is never left blank.
PurchaseFields PurchaseFieldsFor(const PurchaseHistory& h) {
  return {h.cnt + QStringLiteral("년"), h.cnt, SafeStrToInt64(h.cnt10) > 0 ? h.cnt10 : QStringLiteral("0"), h.useYn};
}

// Only repacks the result of the shared reader; how members are matched is decided in
// reception::ReadClubMembership.
ClubRow ReadClub(DbConnection& db, const Applicant& a) {
  const reception::ClubMembership club = reception::ReadClubMembership(db, a.name, a.idNo7);
  return {club.count, club.firstJob, club.firstKind};
}

std::optional<ClubFields> ClubFieldsFor(const ClubRow& club, ClubStep) {
  if (club.count.isEmpty()) return std::nullopt;
  // A count of zero still returns fields, so a club shown for an earlier applicant is replaced.
  // Above zero the flag is a plain "1": three matching members give "1", not "3".
  if (SafeStrToInt64(club.count) == 0) return ClubFields{club.name, QStringLiteral("0"), club.kind};
  return ClubFields{club.name, QStringLiteral("1"), club.kind};
}

// The member kind is part of the grouping, so the count belongs to that kind alone. Suspended
// receptions are left out here but included in PreviousSeasonCount, so an applicant with only a
// suspended one has a count there and none here.
PreviousMemberKind PreviousSeasonMemberKind(DbConnection& db, const Applicant& a, const QString& prevSeason) {
  SqlQuery q(db);
  q.run(QStringLiteral(R"(
    SELECT APPLICANT_NAME, SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7) AS ID_NO, FN_ZA010MS_04(TEL_NO) AS TEL_NO,
           MEM_GUBUN AS MEM_GUBUN, COUNT(*) AS CNT
      FROM KG220MS
     WHERE APPLICANT_NAME = :APPLICANT_NAME AND SEASON_YEAR = :SEASON
       AND SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7) = :ID_NO AND ISSUE_GUBUN <> '80' AND USE_YN = 'Y'
     GROUP BY APPLICANT_NAME, SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7), FN_ZA010MS_04(TEL_NO), MEM_GUBUN
     ORDER BY APPLICANT_NAME)"),
        applicantParams(a, prevSeason));
  if (!q.next()) return {};
  return {q.str(QStringLiteral("MEM_GUBUN")), q.str(QStringLiteral("CNT"))};
}

// Telephone is not part of this grouping, so two receptions under different numbers count as "2"
// here.
QString CurrentSeasonDuplicates(DbConnection& db, const Applicant& a, const QString& season) {
  SqlQuery q(db);
  q.run(QStringLiteral(R"(
    SELECT APPLICANT_NAME, SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7) AS ID_NO, COUNT(*) AS CNT
      FROM KG220MS
     WHERE APPLICANT_NAME = :APPLICANT_NAME AND SEASON_YEAR = :SEASON
       AND SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7) = :ID_NO AND ISSUE_GUBUN <> '80' AND USE_YN = 'Y'
     GROUP BY APPLICANT_NAME, SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7)
     ORDER BY APPLICANT_NAME)"),
        applicantParams(a, season));
  return firstValue(q, QStringLiteral("CNT"));
}

MemberFill MemberForNumber(DbConnection& db, const QString& memberNo, const QString& season,
                           const QString& exceptAcceptNo) {
  // The member's received ticket of this season; the reception on show is not counted.
  const QString except = exceptAcceptNo.isEmpty() ? QString() : QStringLiteral(" AND ACCEPT_NO <> :ACCEPT_NO");
  SqlQuery q(db);
  QVariantMap params = {{QStringLiteral("MEMBER_NO"), memberNo}, {kSeason, season}};
  // Bound only when the clause above put :ACCEPT_NO into the statement; placeholder and value have
  // to come and go together.
  if (!except.isEmpty()) params.insert(QStringLiteral("ACCEPT_NO"), exceptAcceptNo);
  q.run(QStringLiteral("SELECT FN_ZA010MS_04(ID_NO) AS ID_NO, FN_ZA010MS_04(MOBILE_TEL) AS M_TEL, "
                       "FN_ZA010MS_04(E_MAIL) AS E_MAIL, HOME_POST, "
                       "(SELECT MAX(MEMBER_NO) FROM KG220MS WHERE SEASON_YEAR = :SEASON AND MEMBER_NO = A.MEMBER_NO "
                       "AND USE_YN = 'Y'%1) AS HELD_MEMBER_NO, "
                       "FN_ZA010MS_04(HOME_ADDRESS1) AS HOME_ADDRESS1, FN_ZA010MS_04(HOME_ADDRESS2) AS HOME_ADDRESS2 "
                       "FROM BA020MS A WHERE MEMBER_NO = :MEMBER_NO")
            .arg(except),
        params);
  MemberFill fill;
  // An unknown number is no refusal: it returns all fields empty, and the caller then empties the
  // screen's fields with them.
  if (!q.next()) return fill;
  // The subselect yields a member number only if another reception in use holds it this season. A
  // held number of ten characters refuses; no match reads as empty text and passes.
  if (q.str(QStringLiteral("HELD_MEMBER_NO")).size() == 10) {
    fill.refused = true;
    return fill;
  }
  fill.idNo = q.str(QStringLiteral("ID_NO"));
  fill.mobileTel = q.str(QStringLiteral("M_TEL"));
  fill.email = q.str(QStringLiteral("E_MAIL"));
  fill.homePost = q.str(QStringLiteral("HOME_POST"));
  fill.address1 = q.str(QStringLiteral("HOME_ADDRESS1"));
  fill.address2 = q.str(QStringLiteral("HOME_ADDRESS2"));
  return fill;
}

// A kind that matches neither block, such as "10", returns empty codes and a disabled free kind,
// which resets what an earlier kind had set.
MemberKindDefaults DefaultsForMemberKind(const QString& memberKind) {
  MemberKindDefaults d;
  if (memberKind == QLatin1String("35") || memberKind == QLatin1String("65")) {
    d.rateGubun = QStringLiteral("10");
    d.printGubun = QStringLiteral("80");  // issue kind 80: a ticket given away
  } else if (memberKind == QLatin1String("37") || memberKind == QLatin1String("67")) {
    d.rateGubun = QStringLiteral("10");
    d.printGubun = QStringLiteral("10");
  }
  // None of the four codes handled above is in this list, so the two blocks never overwrite each
  // other.
  if (InCodeList(memberKind, kFreeKindMemberKinds)) {
    d.freeKindEnabled = true;
    d.freeGubun = QStringLiteral("92");
    d.rateGubun = QStringLiteral("10");
    d.printGubun = QStringLiteral("10");
    d.acceptGubun = QStringLiteral("11");  // on-site
    d.areaGubun = QStringLiteral("36");
    d.signGubun = QStringLiteral("10");    // named
  }
  return d;
}

// Any other ticket kind, an empty one included, gives neither an issue kind nor a picker.
TicketKindFollowUp FollowUpForTicketKind(const QString& rateGubun) {
  if (InCodeList(rateGubun, {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")})) return {rateGubun, false};
  if (InCodeList(rateGubun, {QStringLiteral("40"), QStringLiteral("50")})) return {std::nullopt, true};
  return {};
}

// The count is compared as text, so an empty count refuses too: the count has to be filled before
// ticket kind "40" can pass.
bool CompanyTicketRefused(const QString& rateGubun, const QString& yearCnt1) {
  return rateGubun == QLatin1String("40") && yearCnt1 != QLatin1String("1");
}

SearchSeasonPart SeasonPartFor(const QString& todayText) {
  // Takes the month and day: "20240205" gives "0205", which is Late. Both have two digits, so text
  // order equals date order. Text too short to hold them gives an empty value and ends as Regular.
  const QString mmdd = todayText.mid(4, 4);
  if (mmdd >= QLatin1String("0127") && mmdd <= QLatin1String("0312")) return SearchSeasonPart::Late;
  if (mmdd >= QLatin1String("0313") && mmdd <= QLatin1String("0331")) return SearchSeasonPart::Spring;
  return SearchSeasonPart::Regular;
}

// Counted in bytes, so a Latin letter weighs half a Hangul syllable: one syllable and one letter
// make 3 bytes and are too short, four Latin letters are enough.
bool NameShowsFoundReception(const QString& name) { return zelu::cp949::byteLength(name) >= 4; }

}  // namespace kgi150
