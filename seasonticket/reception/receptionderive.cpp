/*
 * Looks up in the database what the reception screens need to know about a ticket holder: earlier
 * purchases, club, price, cash receipt and resort membership. Each lookup runs on the caller's
 * connection, binds its values as named parameters and copies the first row it gets into a small
 * result struct. Nothing is kept between calls, so the lookups need no set order. The two purchase
 * histories share the club columns and one row reader; the table name is the one piece of SQL text
 * that varies with the caller's choice.
 */
#include "seasonticket/reception/receptionderive.h"

#include "platform/db/sqlquery.h"
#include "seasonticket/reception/applicant.h"
#include "shell/zzc000.h"

using zelu::db::DbConnection;
using zelu::db::SqlQuery;

namespace reception {

namespace {
// The table names the screens choose from; never text from the clerk.
QString tableName(MasterTable table) {
  // A table name cannot be a bound parameter, so it is put into the SQL text. Every value but
  // StaffTickets gives KG220MS; a new MasterTable value needs its own branch here.
  return table == MasterTable::StaffTickets ? QStringLiteral("KG320MS") : QStringLiteral("KG220MS");
}

// The club list's part of a purchase history.
const QString kClub = QStringLiteral(R"(,
           (SELECT MAX(M_JOB) FROM TMEMMEM WHERE M_JUMIN = :ID_NO) AS M_JOB,
           (SELECT COUNT(*) FROM TMEMMEM WHERE M_JUMIN = :ID_NO) AS M_CNT)");

// Pass withSeasonRow only when the query selects CNT10 and USE_YN. Without a row every text stays
// empty, cnt included, which differs from a count of "0".
PurchaseHistory readHistory(SqlQuery& q, bool withSeasonRow) {
  PurchaseHistory h;
  if (!q.next()) return h;
  h.cnt = QString::number(q.int64(QStringLiteral("CNT")));
  if (withSeasonRow) {
    h.cnt10 = q.str(QStringLiteral("CNT10"));
    h.useYn = q.str(QStringLiteral("USE_YN"));
  }
  h.clubName = q.str(QStringLiteral("M_JOB"));
  h.clubCount = QString::number(q.int64(QStringLiteral("M_CNT")));
  q.close();
  return h;
}
}  // namespace

PurchaseHistory ConsecutivePurchase(zelu::db::DbConnection& db, MasterTable table, const QString& idNo,
                                    const QString& season) {
  // Each value is an aggregate, so several receptions of the identification give one row.
  QString sql = QStringLiteral(R"(
    SELECT (SELECT CASE WHEN MAX(CAST(YEAR_CHASU AS INTEGER) + 1) = 6 THEN 5
                        ELSE COALESCE(MAX(CAST(YEAR_CHASU AS INTEGER) + 1), 1) END
              FROM %1 WHERE ID_NO_BIX = ZELU_BLIND_INDEX(:ID_NO) AND SEASON_YEAR = :SEASON AND USE_YN = 'Y') AS CNT,
           (SELECT MAX(CAST(YEAR_CHASU AS INTEGER))
              FROM %1 WHERE ID_NO_BIX = ZELU_BLIND_INDEX(:ID_NO) AND SEASON_YEAR = :SEASON AND USE_YN = 'Y') AS CNT10,
           (SELECT MAX(USE_YN)
              FROM %1 WHERE ID_NO_BIX = ZELU_BLIND_INDEX(:ID_NO) AND SEASON_YEAR = :SEASON AND USE_YN = 'Y') AS USE_YN)")
                    .arg(tableName(table));
  SqlQuery q(db);
  // The same ID_NO text is hashed by ZELU_BLIND_INDEX for the master table but compared as it is
  // with M_JUMIN in the club part, so it must have the form TMEMMEM stores. With a highest
  // YEAR_CHASU of 3, CNT is 4 and CNT10 is 3; with 5, CNT stays 5. Without a reception MAX is
  // NULL, the CASE falls to its ELSE and COALESCE gives 1, while CNT10 is NULL.
  q.run(sql + kClub, {{QStringLiteral("ID_NO"), idNo}, {QStringLiteral("SEASON"), season}});
  return readHistory(q, true);
}

// Unlike ConsecutivePurchase it adds no 1 and takes no season; cnt10 and useYn stay empty because
// the view query does not select them.
PurchaseHistory ViewedPurchase(zelu::db::DbConnection& db, const QString& idNo) {
  SqlQuery q(db);
  q.run(QStringLiteral(R"(
    SELECT (SELECT COALESCE(MAX(CNT), 0) FROM BB020VE WHERE ID_NO_BIX = ZELU_BLIND_INDEX(:ID_NO)) AS CNT)") +
            kClub,
        {{QStringLiteral("ID_NO"), idNo}});
  return readHistory(q, false);
}

ClubMembership ReadClubMembership(DbConnection& db, const QString& name, const QString& idNo7) {
  // Both statements below share this filter and the same parameters, so the count and the first
  // row speak of the same members. The name must come with exactly the first seven characters; a
  // longer identification matches nothing.
  static const QString kOf = QStringLiteral("FROM TMEMMEM WHERE M_NAME = :NAME AND SUBSTR(M_JUMIN, 1, 7) = :ID_NO");
  const QVariantMap params = {{QStringLiteral("NAME"), name}, {QStringLiteral("ID_NO"), idNo7}};
  ClubMembership club;
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT COUNT(*) AS CNT, MAX(M_JOB) AS M_JOB ") + kOf, params);
  if (!q.next()) return club;
  club.count = q.str(QStringLiteral("CNT"));
  club.highestJob = q.str(QStringLiteral("M_JOB"));
  q.close();
  // The aggregate query gives a row even when nobody matches, so the count decides here, not the
  // presence of a row.
  if (!club.found()) return club;
  // Job and kind are read from one row, which separate minimums would not ensure. For members with
  // job/kind 10/2 and 20/1, firstJob is 10 and firstKind 2, while highestJob is 20.
  q.run(QStringLiteral("SELECT M_JOB, M_GUBUN ") + kOf + QStringLiteral(" ORDER BY M_JOB, M_GUBUN"), params);
  if (q.next()) {
    club.firstJob = q.str(QStringLiteral("M_JOB"));
    club.firstKind = q.str(QStringLiteral("M_GUBUN"));
  }
  q.close();
  return club;
}

QString FeeMenu::code() const {
  return seasonticket::FeeMenuCode(memGubun, rateGubun, chasu, daeso, years, clubFlag);
}

// A row must match the joined code and also each of the six items, so a price row whose code fits
// but whose items differ is not found. Check found to tell a missing row from one priced at 0.
FeeAmounts LookUpFee(zelu::db::DbConnection& db, const FeeMenu& menu, const QString& seasonYear) {
  SqlQuery q(db);
  q.run(QStringLiteral(R"(
    SELECT MENU_CODE, UNIT_AMT, SALE_AMT, NET_AMT, VAT_AMT FROM KM010MS
     WHERE UPJANG_CODE = '5057' AND MENU_CODE = :MENU_CODE AND SEASON_YEAR = :SEASON
       AND MENU_ITEM1 = :MEM_GUBUN AND MENU_ITEM2 = :RATE_GUBUN AND MENU_ITEM3 = :CHASU_GUBUN
       AND MENU_ITEM4 = :DAESO_GUBUN AND MENU_ITEM5 = :YEAR_GUBUN AND MENU_ITEM6 = :DONG_GUBUN)"),
        {{QStringLiteral("MENU_CODE"), menu.code()},
         {QStringLiteral("SEASON"), seasonYear},
         {QStringLiteral("MEM_GUBUN"), menu.memGubun},
         {QStringLiteral("RATE_GUBUN"), menu.rateGubun},
         {QStringLiteral("CHASU_GUBUN"), menu.chasu},
         {QStringLiteral("DAESO_GUBUN"), menu.daeso},
         {QStringLiteral("YEAR_GUBUN"), menu.years},
         {QStringLiteral("DONG_GUBUN"), menu.clubFlag}});
  FeeAmounts a;
  if (q.next()) {
    a.found = true;
    a.unitAmt = q.int64(QStringLiteral("UNIT_AMT"));
    a.saleAmt = q.int64(QStringLiteral("SALE_AMT"));
  }
  q.close();
  return a;
}

bool HasSingleRowReception(zelu::db::DbConnection& db, MasterTable table, const QString& season,
                           const QString& idNo) {
  SqlQuery q(db);
  // Rows are counted per reception number first. If one number has two rows and another has one,
  // the result is true; if the first stands alone, it is false.
  q.run(QStringLiteral(R"(
    SELECT ACCEPT_NO, CNT FROM (SELECT ACCEPT_NO, COUNT(*) AS CNT FROM %1
                                 WHERE SEASON_YEAR = :SEASON AND ID_NO_BIX = ZELU_BLIND_INDEX(:ID_NO)
                                 GROUP BY ACCEPT_NO) R
     WHERE CNT = 1)")
            .arg(tableName(table)),
        {{QStringLiteral("SEASON"), season}, {QStringLiteral("ID_NO"), idNo}});
  const bool single = q.next() && q.str(QStringLiteral("CNT")) == QLatin1String("1");
  q.close();
  return single;
}

CashReceiptApproval ReadCashReceiptApproval(zelu::db::DbConnection& db, const QString& seasonYear,
                                            const QString& acceptNo) {
  SqlQuery q(db);
  // An approval counts 1 and a cancel -1: Y, N, Y leaves 1 and is found, Y, N leaves 0 and is
  // dropped. The bill number is the reception number, taken through KG220MS; if the season has no
  // such reception, MAX gives NULL and no bill matches. A season without its K0040 row likewise
  // finds nothing.
  q.run(QStringLiteral(R"(
    SELECT UPJANG_CODE, POS_NO, SALE_DATE, BILL_NO, PAY_SEQ, SALE_YN, AGREE_YN, AGREE_AMT, AGREE_NO, AGREE_DATE
      FROM (SELECT UPJANG_CODE, POS_NO, SALE_DATE, BILL_NO, MAX(PAY_SEQ) AS PAY_SEQ, MAX(SALE_YN) AS SALE_YN,
                   MAX(AGREE_YN) AS AGREE_YN, SUM(AGREE_AMT) AS AGREE_AMT, MAX(AGREE_NO) AS AGREE_NO,
                   MAX(AGREE_DATE) AS AGREE_DATE,
                   SUM(CASE SALE_YN WHEN 'Y' THEN 1 WHEN 'N' THEN -1 END) AS CNT
              FROM IA035MS
             WHERE SALE_DATE >= (SELECT ITEM1 FROM ZX010MS WHERE HEAD = 'K0040' AND DETAIL_NAME = :SEASON_YEAR)
               AND SALE_DATE <= (SELECT ITEM2 FROM ZX010MS WHERE HEAD = 'K0040' AND DETAIL_NAME = :SEASON_YEAR)
               AND UPJANG_CODE = '5057'
               AND BILL_NO = (SELECT MAX(ACCEPT_NO) FROM KG220MS WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO)
             GROUP BY UPJANG_CODE, POS_NO, SALE_DATE, BILL_NO) R
     WHERE CNT > 0)"),
        {{QStringLiteral("SEASON_YEAR"), seasonYear}, {QStringLiteral("ACCEPT_NO"), acceptNo}});
  CashReceiptApproval a;
  if (!q.next()) return a;
  a.found = true;
  a.agreeDate = q.str(QStringLiteral("AGREE_DATE"));
  a.agreeNo = q.str(QStringLiteral("AGREE_NO"));
  a.agreeYn = q.str(QStringLiteral("AGREE_YN"));
  a.agreeAmt = q.int64(QStringLiteral("AGREE_AMT"));
  return a;
}

qint64 AmountOf(const QString& text) { return SafeStrToInt64(text); }

Membership ResortMembership(DbConnection& db, const QString& name, const QString& idNo7, const QString& today) {
  SqlQuery q(db);
  // UNION ALL keeps equal rows, so a member listed alike in both tables counts 2. The count is per
  // member number, not a total: two different numbers give the count of the lower one. A BA020MS
  // member without a contract row compares with NULL and drops out.
  q.run(QStringLiteral(R"(
    SELECT MEMBER_NO, MEMBER_NAME, ID_NO, CANCEL_DATE, COUNT(*) AS CNT
      FROM (SELECT MEMBER_NO, MEMBER_NAME, SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7) AS ID_NO,
                   (SELECT CANCEL_DATE FROM AA010MS WHERE APPLICATION_NO = A.APPLICATION_NO) AS CANCEL_DATE
              FROM BA020MS A
             WHERE MEMBER_NAME = :MEMBER_NAME AND SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7) = :ID_NO
               AND (SELECT USE_DATE_TO FROM AA010MS WHERE APPLICATION_NO = A.APPLICATION_NO) >= :TODAY
            UNION ALL
            SELECT MEMBER_NO, MEMBER_NAME, SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7) AS ID_NO, CANCEL_DATE
              FROM BB010MS A
             WHERE MEMBER_NAME = :MEMBER_NAME AND SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7) = :ID_NO
               AND USE_DATE_TO >= :TODAY AND SUBSTR(MEMBER_NO, 1, 2) <> '00') M
     GROUP BY MEMBER_NO, MEMBER_NAME, ID_NO, CANCEL_DATE
     ORDER BY MEMBER_NO)"),
        {{QStringLiteral("MEMBER_NAME"), name}, {QStringLiteral("ID_NO"), idNo7}, {QStringLiteral("TODAY"), today}});
  // Without a valid membership count is an empty text, not "0".
  if (!q.next()) return {};
  return {q.str(QStringLiteral("CNT")), q.str(QStringLiteral("CANCEL_DATE"))};
}

}  // namespace reception
