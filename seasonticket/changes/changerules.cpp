/*
 * Computes prices, ticket series and holder history for the two change screens without touching a
 * widget. LookUpMenu reads the fee row, its amounts travel in a PriceInput, and PriceTransfer or
 * PriceChange turns them into a PriceResult that the form displays. The pricing functions use only
 * their input and keep no state, while the lookups run one query each on the connection they are
 * given. A lookup that finds no row returns empty texts or zeros rather than an error, and callers
 * rely on that.
 */
#include "seasonticket/changes/changerules.h"
#include "shell/zzc000.h"

#include <QLocale>
#include <QStringList>

#include "platform/db/sqlquery.h"
#include "seasonticket/reception/applicant.h"
#include "seasonticket/reception/receptionderive.h"

using zelu::db::DbConnection;
using zelu::db::SqlQuery;

namespace changerules {

int HolderAge(Screen screen, const QString& idNo7, const QString& seasonYear, const QDate& today) {
  const int year = screen == Screen::Transfer ? seasonticket::AgeYearOfSeason(seasonYear, today) : today.year();
  return seasonticket::AgeInYear(idNo7, year);
}

// An empty count is what LiveReceptions gives when nothing matches, so it stands for no reception.
bool CountDerivesYears(const QString& count) { return count.isEmpty() || count == QLatin1String("1"); }
// Converted to a number first: as text "91" would sort above "900" and wrongly pass.
bool CountCallsCustomerLookup(const QString& count) { return SafeStrToInt64(count) >= 900; }

// The kinds are compared as text, character by character. Exactly "50" gives "60" on the transfer
// screen and "61" on the change screen, and an empty kind gives "60" on both.
QString TicketSeries(Screen screen, const QString& memberKind) {
  const bool series61 = screen == Screen::Transfer ? memberKind > QLatin1String("50") : memberKind >= QLatin1String("50");
  return series61 ? QStringLiteral("61") : QStringLiteral("60");
}

bool NewHolderKind(Screen screen, const QString& kind) {
  return kind == QLatin1String("40") || (screen == Screen::Change && kind == QLatin1String("50"));
}

// The English locale is fixed so that the grouping does not follow the machine's settings: -50000
// becomes "-50,000".
QString Thousands(qint64 amount) { return QLocale(QLocale::English).toString(amount); }

namespace {
// The difference and the fee stay 0; a caller that charges a fee adds it afterwards.
PriceResult keepOldPrice(const PriceInput& in) {
  PriceResult r;
  r.priced = true;
  r.unit = in.oldUnit;
  r.dc = in.oldDc;
  r.newSale = in.oldSale;
  return r;
}
// The discount is left unset, and the difference can be negative: a looked-up sale of 180,000
// against an old one of 200,000 gives -20,000.
PriceResult chargeDifference(const PriceInput& in) {
  PriceResult r;
  r.priced = true;
  r.unit = in.lookedUnit;
  r.newSale = in.lookedSale;
  r.diff = in.lookedSale - in.oldSale;
  return r;
}
// Old member kinds whose move into a kind of group "80" keeps the price.
bool groupEightyKind(const QString& kind) {
  return QStringList{QStringLiteral("80"), QStringLiteral("81"), QStringLiteral("82"), QStringLiteral("85"),
                     QStringLiteral("88")}
      .contains(kind);
}
// Member-kind moves of the change screen that keep the old sale amount.
bool pairKeepsPrice(const QString& from, const QString& to) {
  // The direction counts: "10>20" is listed, but "20>10" is not and takes the looked-up price.
  static const QStringList pairs = {QStringLiteral("10>10"), QStringLiteral("10>20"), QStringLiteral("20>20"),
                                    QStringLiteral("60>10"), QStringLiteral("60>20"), QStringLiteral("60>60")};
  return pairs.contains(from + QLatin1Char('>') + to);
}
}  // namespace

// The order of the branches matters: kinds "30" and "60" take the difference whatever its sign,
// before the rules that keep the old price are tried. For kind "40", outside the group "80" rule,
// an old sale of 300,000 and a new one of 350,000 give a difference of 50,000; with the fee of
// 40,000 the total is 90,000, or 50,000 when the old ticket is kept.
PriceResult PriceTransfer(const PriceInput& in) {
  PriceResult r;
  if (in.kind == QLatin1String("20")) {
    r = keepOldPrice(in);
    // The early return keeps oldTicketKept from waiving this fee.
    r.fee = kTransferFee;  // a reissue always costs the fee
    return r;
  }
  if (in.kind == QLatin1String("30") || in.kind == QLatin1String("60")) {
    r = chargeDifference(in);
  } else if (groupEightyKind(in.oldMemGubun) && in.sameMemGubun == QLatin1String("80")) {
    r = keepOldPrice(in);
  } else if (in.lookedSale <= in.oldSale) {
    // Equal prices also end here, as does a missing fee row with its sale of 0.
    r = keepOldPrice(in);  // no refund for a cheaper ticket
  } else {
    r = chargeDifference(in);
  }
  r.fee = in.oldTicketKept ? 0 : kTransferFee;
  return r;
}

PriceResult PriceChange(const PriceInput& in) {
  const bool memberChange = in.kind == QLatin1String("50");
  if (in.kind == QLatin1String("20")) return keepOldPrice(in);
  // An unknown kind returns an unpriced result full of zeros. The form avoids showing it by
  // calling this function only for the four kinds handled here.
  if (!memberChange && in.kind != QLatin1String("40") && in.kind != QLatin1String("30")) return {};
  PriceResult r;
  r.priced = true;
  r.unit = in.lookedUnit;
  // The whole condition before the question mark selects the old sale. Kind "30" is excluded, so a
  // change of ticket type takes the looked-up price even for a listed pair.
  r.newSale = in.kind != QLatin1String("30") && pairKeepsPrice(in.oldMemGubun, in.newMemGubun) ? in.oldSale
                                                                                               : in.lookedSale;
  // The discount is derived, not read: a unit price of 500,000 and a sale of 420,000 show 80,000.
  r.dc = r.unit - r.newSale;
  // A member change costs nothing even when its new sale differs from the old one, so negativeStop
  // cannot be set for it.
  r.diff = memberChange ? 0 : r.newSale - in.oldSale;
  r.negativeStop = r.diff < 0;
  return r;
}

// The member kind's ITEM4 comes from a subquery, so a kind missing in K0043 leaves that text empty
// without losing the price row. Only the first row found is read.
MenuRow LookUpMenu(DbConnection& db, Screen screen, const MenuKey& key) {
  QString sql = QStringLiteral(
      "SELECT UNIT_AMT, SALE_AMT, (SELECT ITEM4 FROM ZX010MS WHERE HEAD = 'K0043' AND DETAIL = :MEM_GUBUN) AS SAME_KIND "
      "FROM KM010MS WHERE SEASON_YEAR = :SEASON_YEAR AND MENU_ITEM1 = :MEM_GUBUN AND MENU_ITEM2 = :RATE_GUBUN "
      "AND MENU_ITEM3 = :CHASU_GUBUN AND MENU_ITEM4 = :DAESO_GUBUN AND MENU_ITEM5 = :YEAR_GUBUN "
      "AND MENU_ITEM6 = :DONG_GUBUN");
  QVariantMap params = {{QStringLiteral("SEASON_YEAR"), key.seasonYear}, {QStringLiteral("MEM_GUBUN"), key.memGubun},
                        {QStringLiteral("RATE_GUBUN"), key.rateGubun},   {QStringLiteral("CHASU_GUBUN"), key.chasu},
                        {QStringLiteral("DAESO_GUBUN"), key.daeso},      {QStringLiteral("YEAR_GUBUN"), key.years},
                        {QStringLiteral("DONG_GUBUN"), key.club}};
  // The condition and its parameter are added together, so that the transfer statement is not
  // given a value it does not name.
  if (screen == Screen::Change) {
    sql += QStringLiteral(" AND UPJANG_CODE = '5057' AND MENU_CODE = :MENU_CODE");
    params.insert(QStringLiteral("MENU_CODE"), key.menuCode);
  }
  SqlQuery q(db);
  q.run(sql, params);
  MenuRow row;
  if (q.next()) {
    row.unit = q.int64(QStringLiteral("UNIT_AMT"));
    row.sale = q.int64(QStringLiteral("SALE_AMT"));
    row.sameMemGubun = q.str(QStringLiteral("SAME_KIND"));
  }
  return row;
}

HolderYears ConsecutiveYears(DbConnection& db, const QString& name, const QString& idNo7, const QString& season,
                             bool withGifts, const std::optional<QString>& tel) {
  QString where = QStringLiteral(
      "FROM KG220MS WHERE SEASON_YEAR = :SEASON AND APPLICANT_NAME = :APPLICANT_NAME "
      "AND SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7) = :ID_NO AND USE_YN = 'Y'");
  if (!withGifts) where += QStringLiteral(" AND ISSUE_GUBUN <> '80'");
  // Copied before the telephone condition is added, so that only CNT is narrowed by it and CNT10
  // covers the holder's receptions under any number.
  QString cntWhere = where;
  QVariantMap params = {{QStringLiteral("SEASON"), season},
                        {QStringLiteral("APPLICANT_NAME"), name},
                        {QStringLiteral("ID_NO"), idNo7}};
  if (tel) {
    cntWhere += QStringLiteral(" AND TEL_NO_BIX = ZELU_BLIND_INDEX(:TEL_NO)");
    params.insert(QStringLiteral("TEL_NO"), *tel);
  }
  // Last season's count plus one, where 6 stays 5; 1 without a ticket last season.
  SqlQuery q(db);
  // A highest count of 3 gives CNT 4 and CNT10 3, and a highest count of 5 gives 6, held at 5.
  // Without a match MAX is null, so CNT becomes 1 and CNT10 has no value.
  q.run(QStringLiteral("SELECT (SELECT CASE WHEN MAX(CAST(YEAR_CHASU AS INTEGER) + 1) = 6 THEN 5 "
                       "ELSE COALESCE(MAX(CAST(YEAR_CHASU AS INTEGER) + 1), 1) END %1) AS CNT, "
                       "(SELECT MAX(CAST(YEAR_CHASU AS INTEGER)) %2) AS CNT10")
            .arg(cntWhere, where),
        params);
  if (!q.next()) return {};
  return {q.str(QStringLiteral("CNT")), q.str(QStringLiteral("CNT10"))};
}

SeasonReceptions LiveReceptions(DbConnection& db, const QString& name, const QString& idNo7, const QString& season) {
  SqlQuery q(db);
  // The GROUP BY makes an empty match return no row at all, so the count is then empty text and
  // not "0". MIN picks the lowest member kind, not the earliest reception.
  q.run(QStringLiteral(R"(
    SELECT COUNT(*) AS CNT, MIN(MEM_GUBUN) AS MEM_GUBUN
      FROM KG220MS
     WHERE APPLICANT_NAME = :APPLICANT_NAME AND SEASON_YEAR = :SEASON
       AND SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7) = :ID_NO AND ISSUE_GUBUN <> '80' AND USE_YN = 'Y'
     GROUP BY APPLICANT_NAME, SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7))"),
        {{QStringLiteral("APPLICANT_NAME"), name}, {QStringLiteral("ID_NO"), idNo7}, {QStringLiteral("SEASON"), season}});
  if (!q.next()) return {};
  return {q.str(QStringLiteral("CNT")), q.str(QStringLiteral("MEM_GUBUN"))};
}

HolderClub ClubOf(DbConnection& db, const QString& name, const QString& idNo7) {
  const reception::ClubMembership club = reception::ReadClubMembership(db, name, idNo7);
  return {club.highestJob, club.count};
}

// Two kinds produce "IN (:KIND0, :KIND1)" with one bound value each. The list must not be empty,
// or the brackets would be too. There is no USE_YN condition, so receptions that are no longer
// live count as well.
int ChangeCount(DbConnection& db, const QString& season, const QString& orgAcceptNo, const QStringList& kinds) {
  // The kinds are the screen's own constants, bound one by one.
  QStringList names;
  QVariantMap params = {{QStringLiteral("SEASON"), season}, {QStringLiteral("ORG_ACCEPT_NO"), orgAcceptNo}};
  for (int i = 0; i < kinds.size(); ++i) {
    names << QStringLiteral(":KIND%1").arg(i);
    params.insert(QStringLiteral("KIND%1").arg(i), kinds.at(i));
  }
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT COUNT(ORG_ACCEPT_NO) AS CNT FROM KG220MS WHERE SEASON_YEAR = :SEASON "
                       "AND ORG_ACCEPT_NO = :ORG_ACCEPT_NO AND APP_GUBUN IN (%1)")
            .arg(names.join(QStringLiteral(", "))),
        params);
  return q.next() ? static_cast<int>(q.int64(QStringLiteral("CNT"))) : 0;
}

}  // namespace changerules
