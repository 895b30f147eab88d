#include <QMap>
#include <QScopeGuard>
#include <algorithm>

#include "accounting/cards/cardprocs.h"
#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "platform/db/proccontract.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "shell/closedday.h"

using zelu::db::DbConnection;
using zelu::db::DbError;
using zelu::db::ProcParams;
using zelu::db::SqlQuery;

namespace {

// The last four characters of a readable card number (the whole text when shorter).
QString lastFour(const QString& expr) {
  return QStringLiteral("CASE WHEN LENGTH(%1) >= 4 THEN SUBSTR(%1, LENGTH(%1) - 3, 4) ELSE %1 END").arg(expr);
}

QString today() { return zelu::AppClock::now().toString(QStringLiteral("yyyyMMdd")); }

QVariantMap audit(const ProcParams& p) {
  return {{QStringLiteral("EMP"), p.value(QStringLiteral("AU_EMP_NO"))},
          {QStringLiteral("IP"), p.value(QStringLiteral("AU_IP"))},
          {QStringLiteral("NOW"), zelu::AppClock::now()}};
}

qint64 enteredAmountOf(const ProcParams& p, const char* name) {
  return p.value(QString::fromLatin1(name)).trimmed().remove(QLatin1Char(',')).toLongLong();
}

// How many rows a counting statement finds; anything but one is refused with `what`.
void requireOne(DbConnection& db, const QString& sql, const QVariantMap& values, const QString& what) {
  SqlQuery q(db);
  q.run(sql, values);
  const qint64 n = q.next() ? q.value(0).toLongLong() : 0;
  if (n == 0) throw DbError(QStringLiteral("해당 자료가 없습니다. (%1)").arg(what));
  if (n > 1) throw DbError(QStringLiteral("해당 자료가 %1건입니다. (%2)").arg(n).arg(what));
}

}  // namespace

namespace {

// The candidates kept where their network row and their own row occur in no other candidate.
// SQLite leaves out the ids and keys found more than once (each grouping built once);
// PostgreSQL counts both sides in windows, whose sorts stay O(N log N) however many candidates a
// period has (the hashed form there is bounded by memory, then quadratic).
QString uniquePairs(const zelu::db::Dialect& dialect) {
  const QString ownKey = QStringLiteral("SALE_DATE%1, UPJANG_CODE%1, POS_NO%1, BILL_NO%1, SALE_YN%1, PAY_SEQ")
                             .arg(dialect.bytewiseCollation());
  if (dialect.backend() == zelu::db::Backend::Postgres) {
    return QStringLiteral(R"(,
    COUNTED AS (
      SELECT C.*, COUNT(*) OVER (PARTITION BY RID) AS OWN_CANDIDATES,
             COUNT(*) OVER (PARTITION BY %1) AS NET_CANDIDATES
        FROM C)
    INSERT INTO KAI043_MATCH
    SELECT RID, SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, SALE_AMT
      FROM COUNTED WHERE OWN_CANDIDATES = 1 AND NET_CANDIDATES = 1)")
        .arg(ownKey);
  }
  return QStringLiteral(R"(
    INSERT INTO KAI043_MATCH
    SELECT RID, SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, SALE_AMT FROM C
     WHERE NOT (RID IN (SELECT RID FROM C GROUP BY RID HAVING COUNT(*) > 1)
                OR (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ) IN (
                     SELECT %1 FROM C GROUP BY 1, 2, 3, 4, 5, 6 HAVING COUNT(*) > 1)))")
      .arg(ownKey);
}

}  // namespace

// PR_KAI043_03: automatic comparison of the network approvals of a period with the own ones.
//
//   Inputs: AGUBUN ("2"), ASALE_DATE_FROM, ASALE_DATE_TO (approval dates of the network rows,
//   YYYYMMDD), AU_EMP_NO, AU_IP. No output. Reports its three steps as progress. A bound that
//   is no calendar day, or a period that ends before it begins, is refused (ProcRefusal).
//
//   Every KA040MS row with AGREE_DATE in the period and SALE_DATE empty (cancellations included,
//   so a full cancellation leaves the error lists on both sides) looks for its own IA030MS row:
//   - an approval (amount above 0): a sale row (SALE_YN "Y") with the same AGREE_DATE, AGREE_NO and
//     SALE_AMT = AGREE_AMT;
//   - a cancellation (amount below 0): a cancel row (SALE_YN "N") of that (negative) amount whose
//     own or original (ORG_AGREE_DATE, ORG_AGREE_NO) approval is the network row's;
//   and in both cases the same last four characters of the readable card number (kept on the
//   own row as CARD_LAST4, so no own number is read in clear). An own row
//   is no candidate when a KA040MS row of the same approval date and number already carries its
//   payment's key (the bill's five columns and PAY_SEQ; a match stored without PAY_SEQ stands
//   for its whole bill). Only pairs that are each other's single candidate are matched (a
//   network row sent twice finds its own row twice, so neither copy is matched); a match writes
//   the own payment's key, SALE_AMT and COMPARE_DATE (today). Every network row of the period still unmatched then gets
//   COMPARE_DATE today. Matched rows are never touched, so a second run changes nothing.
//   Set-based: one statement finds the candidates through the own approval indexes and keeps
//   the pairs unique on both sides by leaving out every network row and every own row found more
//   than once among them (uniquePairs), carrying only the network row's id and the own key; one
//   update writes them by row id. Network numbers are read in
//   clear only when stored protected.
extern const zelu::db::ProcContract kKAI043_03;
const zelu::db::ProcContract kKAI043_03 = [] {
  zelu::db::ProcContract c{
    {{.name = "AGUBUN", .label = "처리구분", .kind = zelu::db::ParamKind::Code, .values = {"2"}},
     {.name = "ASALE_DATE_FROM", .label = "비교기간", .kind = zelu::db::ParamKind::Day, .required = true,
      .meaning = zelu::db::Meaning::Day, .why = "the period's first day; a period ending before it begins is refused"},
     {.name = "ASALE_DATE_TO", .label = "비교기간", .kind = zelu::db::ParamKind::Day, .required = true,
      .meaning = zelu::db::Meaning::Day, .why = "the period's last day; a period ending before it begins is refused"},
     zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    "a period that does not end before it begins"};
  // The period the clerk typed; AGUBUN is the screen's constant.
  for (zelu::db::ParamRule& r : c.params)
    if (r.name.startsWith(QLatin1String("ASALE_DATE_")))
      r.field = r.name.endsWith(QLatin1String("FROM")) ? QStringLiteral("KAI043 med_sale_date_from")
                                                       : QStringLiteral("KAI043 med_sale_date_to");
  return c;
}();

void PR_KAI043_03(DbConnection& db, ProcParams& params) {
  const QString from = params.value(QStringLiteral("ASALE_DATE_FROM"));
  const QString to = params.value(QStringLiteral("ASALE_DATE_TO"));
  // The period's network rows get today's comparison date: a period of calendar days, in order.
  RequireCalendarDay(QStringLiteral("비교기간"), from, true);
  RequireCalendarDay(QStringLiteral("비교기간"), to, true);
  if (from > to)
    throw zelu::db::ProcRefusal(QStringLiteral("비교기간의 시작일자가 종료일자보다 늦습니다 (%1 ~ %2).").arg(from, to));
  constexpr int kSteps = 3;
  params.reportProgress(0, kSteps);
  const QVariantMap period{{QStringLiteral("F"), from}, {QStringLiteral("T"), to}};
  const QString rowId = db.dialect().rowIdColumn();
  SqlQuery q(db);
  // A month's candidates are grouped or sorted twice to keep them unique: in memory, not on disk (on
  // SQLite the page cache bounds the groupings and holds the rows the update visits).
  const auto endBulkWork = qScopeGuard([&db] {
    SqlQuery end(db);
    for (const QString& statement : db.dialect().bulkWorkEndStatements()) {
      end.prepare(statement);
      end.exec();  // a failed transaction keeps its first error
    }
  });
  for (const QString& statement : db.dialect().bulkWorkStatements(64)) q.run(statement);
  // Created and dropped inside the caller's transaction: a failure rolls it away with the rest.
  q.run(QStringLiteral("CREATE TEMP TABLE KAI043_MATCH AS SELECT %1 AS RID, SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, "
                       "SALE_YN, PAY_SEQ, SALE_AMT FROM KA040MS WHERE 1 = 0")
            .arg(rowId));
  // An own row is no candidate when a network row of the same approval already carries its key;
  // tested in each branch, so the candidates are stored as found.
  const QString notMatched = QStringLiteral(R"(
         AND NOT EXISTS (
           SELECT 1 FROM KA040MS M
            WHERE M.SALE_DATE = O.SALE_DATE AND M.UPJANG_CODE = O.UPJANG_CODE AND M.POS_NO = O.POS_NO
              AND M.BILL_NO = O.BILL_NO AND M.SALE_YN = O.SALE_YN AND M.AGREE_DATE = N.AGREE_DATE
              AND M.AGREE_NO = N.AGREE_NO AND (M.PAY_SEQ = O.PAY_SEQ OR M.PAY_SEQ IS NULL)))");
  q.run(QStringLiteral(R"(
    WITH N AS MATERIALIZED (
      SELECT %1 AS RID, AGREE_DATE, AGREE_NO, AGREE_AMT,
             %2 AS LAST4
        FROM KA040MS WHERE SALE_DATE IS NULL AND AGREE_DATE BETWEEN :F AND :T AND AGREE_AMT <> 0),
    C AS %4(
      SELECT N.RID, N.AGREE_DATE, N.AGREE_NO, O.SALE_DATE, O.UPJANG_CODE, O.POS_NO, O.BILL_NO, O.SALE_YN, O.PAY_SEQ,
             O.SALE_AMT
        FROM N JOIN IA030MS O ON O.AGREE_DATE = N.AGREE_DATE AND O.AGREE_NO = N.AGREE_NO AND O.SALE_AMT = N.AGREE_AMT
                             AND O.CARD_LAST4 = N.LAST4
       WHERE O.SALE_YN = CASE WHEN N.AGREE_AMT > 0 THEN 'Y' ELSE 'N' END%5
      UNION ALL
      SELECT N.RID, N.AGREE_DATE, N.AGREE_NO, O.SALE_DATE, O.UPJANG_CODE, O.POS_NO, O.BILL_NO, O.SALE_YN, O.PAY_SEQ,
             O.SALE_AMT
        FROM N JOIN IA030MS O ON O.ORG_AGREE_DATE = N.AGREE_DATE AND O.ORG_AGREE_NO = N.AGREE_NO
                             AND O.SALE_AMT = N.AGREE_AMT AND O.CARD_LAST4 = N.LAST4
       WHERE N.AGREE_AMT < 0 AND O.SALE_YN = 'N'
         AND NOT (COALESCE(O.AGREE_DATE, ' ') = N.AGREE_DATE AND COALESCE(O.AGREE_NO, ' ') = N.AGREE_NO)%5)%3)")
            .arg(rowId,
                 // Each branch takes its own last four: the protected test runs once a row.
                 QStringLiteral("CASE WHEN SUBSTR(CARD_NO, 1, 4) IN ('ZE1:', 'ZP1:', 'ZP2:') THEN %1 ELSE %2 END")
                     .arg(lastFour(QStringLiteral("FN_ZA010MS_04(CARD_NO)")), lastFour(QStringLiteral("CARD_NO"))),
                 uniquePairs(db.dialect()),
                 // Read three times on SQLite: stored once, straight from both branches.
                 db.backend() == zelu::db::Backend::Postgres ? QString() : QStringLiteral("MATERIALIZED "),
                 notMatched),
        period);
  params.reportProgress(1, kSteps);
  QVariantMap values = audit(params);
  values.insert(QStringLiteral("TODAY"), today());
  values.insert(period);
  // A row another desk matched in between keeps its match. The period bounds the rows the server
  // looks the ids up among to the period's, not every network row ever stored.
  q.run(QStringLiteral(R"(
    UPDATE KA040MS
       SET SALE_DATE = M.SALE_DATE, UPJANG_CODE = M.UPJANG_CODE, POS_NO = M.POS_NO, BILL_NO = M.BILL_NO,
           SALE_YN = M.SALE_YN, PAY_SEQ = M.PAY_SEQ, SALE_AMT = M.SALE_AMT, COMPARE_DATE = :TODAY,
           U_EMP_NO = :EMP, U_DATE = :NOW, U_IP = :IP
      FROM KAI043_MATCH M
     WHERE KA040MS.%1 = M.RID AND KA040MS.SALE_DATE IS NULL AND KA040MS.AGREE_DATE BETWEEN :F AND :T)").arg(rowId),
        values);
  q.run(QStringLiteral("DROP TABLE KAI043_MATCH"));
  params.reportProgress(2, kSteps);
  q.run(QStringLiteral(R"(
    UPDATE KA040MS SET COMPARE_DATE = :TODAY, U_EMP_NO = :EMP, U_DATE = :NOW, U_IP = :IP
     WHERE SALE_DATE IS NULL AND AGREE_DATE BETWEEN :F AND :T AND COALESCE(COMPARE_DATE, ' ') <> :TODAY)"),
        values);
  params.reportProgress(kSteps, kSteps);
}

namespace {

// The still unmatched network approval of the panel's card, date, number and approval flag.
const char* const kNetworkWhere = R"(
  SALE_DATE IS NULL AND AGREE_DATE = :AGREE_DATE AND CARD_NO = :CARD_NO AND AGREE_NO = :AGREE_NO
  AND COALESCE(CANCEL_YN, ' ') = COALESCE(:CANCEL_YN, ' '))";
// The own approval row of the panel's labels.
const char* const kOwnWhere = R"(
  SALE_DATE = :SALE_DATE AND UPJANG_CODE = :UPJANG_CODE AND POS_NO = :POS_NO AND BILL_NO = :BILL_NO
  AND SALE_YN = :SALE_YN AND PAY_SEQ = :PAY_SEQ)";
// A POS row of the transaction file that the bookkeeping service does not have.
const char* const kPosRowWhere = R"(
  SLS_DT = :SALE_DATE AND BRS_CD = :UPJANG_CODE AND POS_NO = :POS_NO AND SEQ = :BILL_NO)";
// A network transaction that no POS sale has.
const char* const kNetworkOnlyWhere = R"(
  LENGTH(COALESCE(SLS_DT, '')) < 8 AND TR_DT = :AGREE_DATE AND CRD_NO = :CARD_NO AND APRV_NO = :AGREE_NO)";

QVariantMap keysOf(const ProcParams& p) {
  QVariantMap v;
  for (const char* name : {"SALE_DATE", "UPJANG_CODE", "POS_NO", "BILL_NO", "SALE_YN", "PAY_SEQ", "AGREE_DATE",
                           "CARD_NO", "AGREE_NO", "CANCEL_YN"})
    v.insert(QString::fromLatin1(name), p.value(QStringLiteral("A") + QString::fromLatin1(name)));
  return v;
}

QString ownKeyText(const ProcParams& p) {
  return QStringLiteral("판매일자 %1, 업장 %2, POS %3, BILL %4")
      .arg(p.value(QStringLiteral("ASALE_DATE")), p.value(QStringLiteral("AUPJANG_CODE")),
           p.value(QStringLiteral("APOS_NO")), p.value(QStringLiteral("ABILL_NO")));
}

QString networkKeyText(const ProcParams& p) {
  return QStringLiteral("승인일자 %1, 승인번호 %2").arg(p.value(QStringLiteral("AAGREE_DATE")), p.value(QStringLiteral("AAGREE_NO")));
}

// A match keeps what the network charged: the own amount (with the spare left open, when
// split) must add up to the network's amount.
void requireNetworkAmount(qint64 own, qint64 network, const QString& ownSide, const ProcParams& p) {
  if (own != network)
    throw DbError(QStringLiteral("%1 KSNET 승인금액(%2)과 다릅니다. (%3)").arg(ownSide).arg(network).arg(networkKeyText(p)));
}

// One own payment pairs with one network approval, as the automatic comparison pairs them: a
// payment a network row already carries (a match stored without PAY_SEQ carries its whole
// bill) is refused. The own row is locked first, so two desks never pair it twice at once; its
// amount, as locked, is returned.
qint64 requireUnpairedPayment(DbConnection& db, const QVariantMap& v, const ProcParams& p) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT SALE_AMT FROM IA030MS WHERE ") + QString::fromUtf8(kOwnWhere) +
            db.dialect().lockClause(db, QStringLiteral("IA030MS")),
        v);
  const qint64 ownAmt = q.next() ? q.value(0).toLongLong() : 0;
  q.close();
  q.run(QStringLiteral(R"(
    SELECT AGREE_DATE, AGREE_NO FROM KA040MS
     WHERE SALE_DATE = :SALE_DATE AND UPJANG_CODE = :UPJANG_CODE AND POS_NO = :POS_NO AND BILL_NO = :BILL_NO
       AND SALE_YN = :SALE_YN AND (PAY_SEQ = :OWN_PAY_SEQ OR PAY_SEQ IS NULL)
     ORDER BY AGREE_DATE, AGREE_NO)"),
        v);
  if (q.next())
    throw zelu::db::ProcRefusal(QStringLiteral("이미 다른 KSNET 승인(승인일자 %1, 승인번호 %2)과 대사된 결제입니다. (%3)")
                                    .arg(q.str(0), q.str(1), ownKeyText(p)));
  return ownAmt;
}

void matchApproval(DbConnection& db, const ProcParams& p) {
  QVariantMap v = keysOf(p);
  requireOne(db, QStringLiteral("SELECT COUNT(*) FROM KA040MS WHERE ") + QString::fromUtf8(kNetworkWhere), v,
             networkKeyText(p));
  requireOne(db, QStringLiteral("SELECT COUNT(*) FROM IA030MS WHERE ") + QString::fromUtf8(kOwnWhere), v, ownKeyText(p));
  v.insert(QStringLiteral("OWN_PAY_SEQ"), p.value(QStringLiteral("APAY_SEQ")).trimmed().toLongLong());
  const qint64 ownAmt = requireUnpairedPayment(db, v, p);
  const qint64 saleAmt = enteredAmountOf(p, "ASALE_AMT");
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT AGREE_AMT, CANCEL_DATE, CARD_COMPANY_NAME, CARD_COMPANY_CODE, T_ID, IPGUM_PLANDATE, "
                       "IPGUM_DATE, TID_GUBUN FROM KA040MS WHERE ") + QString::fromUtf8(kNetworkWhere),
        v);
  q.next();
  const qint64 agreeAmt = q.value(0).toLongLong();
  QVariantMap rest = v;
  for (int c = 1; c < 8; ++c) rest.insert(QStringLiteral("C%1").arg(c), q.str(c));
  q.close();
  // The matched amount is the pair's, as stored: the own payment's where it is less than the
  // network's (the rest left open), else the network's. Another sent is refused.
  const qint64 settled = std::min(ownAmt, agreeAmt);
  if (saleAmt != settled)
    throw zelu::db::ProcRefusal(
        QStringLiteral("승인금액(%1)이(가) 결제금액과 KSNET 승인금액 중 작은 금액(%2)과 다릅니다. 다른 곳에서 변경되었을 수 "
                       "있으니 다시 조회하십시오. (%3)")
            .arg(saleAmt)
            .arg(settled)
            .arg(ownKeyText(p)));
  // What the network charged beyond the matched amount stays open as the spare, as the panel
  // shows it; the spare and the comparison day sent are not taken.
  const qint64 spare = agreeAmt - settled;
  const bool split = spare > 0;
  v.insert(audit(p));
  v.insert(QStringLiteral("AGREE_AMT"), split ? saleAmt : agreeAmt);
  v.insert(QStringLiteral("SALE_AMT"), saleAmt);
  v.insert(QStringLiteral("REMARKS"), p.value(QStringLiteral("AREMARKS")));
  v.insert(QStringLiteral("COMPARE_DATE"), today());
  q.run(QStringLiteral(R"(
    UPDATE KA040MS
       SET AGREE_AMT = :AGREE_AMT, SALE_DATE = :SALE_DATE, UPJANG_CODE = :UPJANG_CODE, POS_NO = :POS_NO,
           BILL_NO = :BILL_NO, SALE_YN = :SALE_YN, PAY_SEQ = :OWN_PAY_SEQ, SALE_AMT = :SALE_AMT, REMARKS = :REMARKS,
           COMPARE_DATE = :COMPARE_DATE, U_EMP_NO = :EMP, U_DATE = :NOW, U_IP = :IP
     WHERE )") + QString::fromUtf8(kNetworkWhere),
        v);
  zelu::db::RequireRowsAffected(q);
  if (!split) return;
  // The rest of the approval stays unmatched in a row of its own: the group's sum is kept.
  rest.insert(audit(p));
  rest.insert(QStringLiteral("SPARE"), spare);
  q.run(QStringLiteral(R"(
    INSERT INTO KA040MS (AGREE_DATE, AGREE_NO, CARD_NO, AGREE_AMT, CANCEL_YN, CANCEL_DATE, CARD_COMPANY_NAME,
                         CARD_COMPANY_CODE, T_ID, IPGUM_PLANDATE, IPGUM_DATE, TID_GUBUN,
                         I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP)
    VALUES (:AGREE_DATE, :AGREE_NO, :CARD_NO, :SPARE, :CANCEL_YN, :C1, :C2, :C3, :C4, :C5, :C6, :C7,
            :EMP, :NOW, :IP, :EMP, :NOW, :IP))"),
        rest);
}

void correctApproval(DbConnection& db, const ProcParams& p) {
  // The comparison pairs the row with the network's by its approval date: a calendar day or none.
  RequireCalendarDay(QStringLiteral("승인일자"), p.value(QStringLiteral("AAGREE_DATE")), false);
  QVariantMap v = keysOf(p);
  requireOne(db, QStringLiteral("SELECT COUNT(*) FROM IA030MS WHERE ") + QString::fromUtf8(kOwnWhere), v, ownKeyText(p));
  v.insert(audit(p));
  const QString amount = p.value(QStringLiteral("ASALE_AMT")).trimmed().remove(QLatin1Char(','));
  // An approval keeps a positive amount, a cancel a negative one: the comparison pairs them by sign.
  bool isNumber = true;
  const qint64 saleAmt = amount.isEmpty() ? 0 : amount.toLongLong(&isNumber);
  const bool cancel = p.value(QStringLiteral("ASALE_YN")) == QLatin1String("N");
  if (!isNumber || (cancel ? saleAmt > 0 : saleAmt < 0))
    throw DbError(QStringLiteral("승인금액을(를) 정확히 입력하십시오. (%1)").arg(ownKeyText(p)));
  v.insert(QStringLiteral("SALE_AMT"), amount.isEmpty() ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(saleAmt));
  v.insert(QStringLiteral("REMARKS"), p.value(QStringLiteral("AREMARKS")));
  SqlQuery q(db);
  // The day's card usage counts the amount: changing it needs the day open.
  if (!amount.isEmpty()) {
    q.run(QStringLiteral("SELECT SALE_AMT FROM IA030MS WHERE ") + QString::fromUtf8(kOwnWhere), v);
    q.next();
    if (q.int64(QStringLiteral("SALE_AMT")) != amount.toLongLong())
      RequireOpenDays(db, {v.value(QStringLiteral("SALE_DATE")).toString()});
    q.close();
  }
  // Only while the row holds what the caller read of it (the card number in its stored form).
  zelu::db::RequireUnchangedSinceRead(
      db, p, QStringLiteral("IA030MS"),
      CardPaymentKey(v, {QStringLiteral("SALE_DATE"), QStringLiteral("UPJANG_CODE"), QStringLiteral("POS_NO"),
                         QStringLiteral("BILL_NO"), QStringLiteral("SALE_YN"), QStringLiteral("PAY_SEQ")}),
      zelu::db::ParamColumns{{QStringLiteral("CARD_NO"), QStringLiteral("ACARD_NO")},
                             {QStringLiteral("AGREE_NO"), QStringLiteral("AAGREE_NO")},
                             {QStringLiteral("SALE_AMT"), QStringLiteral("ASALE_AMT")},
                             {QStringLiteral("CARD_REMARKS"), QStringLiteral("AREMARKS")}});
  // An empty card number or amount keeps the stored one.
  q.run(QStringLiteral(R"(
    UPDATE IA030MS
       SET AGREE_DATE = COALESCE(:AGREE_DATE, AGREE_DATE), CARD_NO = COALESCE(FN_ZA010MS_03(:CARD_NO), CARD_NO),
           AGREE_NO = :AGREE_NO, SALE_AMT = COALESCE(:SALE_AMT, SALE_AMT), CARD_REMARKS = :REMARKS,
           U_EMP_NO = :EMP, U_DATE = :NOW, U_IP = :IP
     WHERE )") + QString::fromUtf8(kOwnWhere),
        v);
  zelu::db::RequireRowsAffected(q);
}

void matchTransaction(DbConnection& db, const ProcParams& p) {
  QVariantMap v = keysOf(p);
  requireOne(db, QStringLiteral("SELECT COUNT(*) FROM KA100MS WHERE ") + QString::fromUtf8(kPosRowWhere), v, ownKeyText(p));
  requireOne(db, QStringLiteral("SELECT COUNT(*) FROM KA100MS WHERE ") + QString::fromUtf8(kNetworkOnlyWhere), v,
             networkKeyText(p));
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT APRV_AMT, COALESCE(MYJ_TR_EXS_YN, 'N') FROM KA100MS WHERE ") + QString::fromUtf8(kPosRowWhere) +
            db.dialect().lockClause(db, QStringLiteral("KA100MS")),
        v);
  q.next();
  const qint64 posAmt = q.value(0).toLongLong();
  // A POS row pairs with one network transaction: a second would overwrite the first's data.
  if (q.str(1) == QLatin1String("Y"))
    throw zelu::db::ProcRefusal(QStringLiteral("이미 KSNET 거래와 대사된 POS 거래입니다. (%1)").arg(ownKeyText(p)));
  q.close();
  q.run(QStringLiteral("SELECT TR_DT, TR_TM, MYJ_TR_SNO, APRV_NO, APRV_AMT FROM KA100MS WHERE ") +
            QString::fromUtf8(kNetworkOnlyWhere),
        v);
  q.next();
  // The network row is removed: a POS amount other than the network's would lose the difference.
  requireNetworkAmount(posAmt, q.value(4).toLongLong(), QStringLiteral("POS 금액이"), p);
  QVariantMap w = v;
  w.insert(audit(p));
  w.insert(QStringLiteral("TR_DT"), q.str(0));
  w.insert(QStringLiteral("TR_TM"), q.str(1));
  w.insert(QStringLiteral("SNO"), q.str(2));
  w.insert(QStringLiteral("APRV_NO"), q.str(3));
  q.close();
  // The network-only row's data now lives on the POS row.
  q.run(QStringLiteral(R"(
    UPDATE KA100MS SET TR_DT = :TR_DT, TR_TM = :TR_TM, MYJ_TR_SNO = :SNO, APRV_NO = :APRV_NO, MYJ_TR_EXS_YN = 'Y',
                       U_EMP_NO = :EMP, U_DATE = :NOW, U_IP = :IP
     WHERE )") + QString::fromUtf8(kPosRowWhere),
        w);
  zelu::db::RequireRowsAffected(q);
  q.run(QStringLiteral("DELETE FROM KA100MS WHERE ") + QString::fromUtf8(kNetworkOnlyWhere), v);
  zelu::db::RequireRowsAffected(q);
}

void correctTransaction(DbConnection& db, const ProcParams& p) {
  QVariantMap v = keysOf(p);
  requireOne(db, QStringLiteral("SELECT COUNT(*) FROM KA100MS WHERE ") + QString::fromUtf8(kPosRowWhere), v, ownKeyText(p));
  // Only while the row holds what the caller read of the two numbers it writes.
  zelu::db::RequireUnchangedSinceRead(db, p, QStringLiteral("KA100MS"),
                                      {{QStringLiteral("SLS_DT"), v.value(QStringLiteral("SALE_DATE"))},
                                       {QStringLiteral("BRS_CD"), v.value(QStringLiteral("UPJANG_CODE"))},
                                       {QStringLiteral("POS_NO"), v.value(QStringLiteral("POS_NO"))},
                                       {QStringLiteral("SEQ"), v.value(QStringLiteral("BILL_NO"))}},
                                      zelu::db::ParamColumns{{QStringLiteral("APRV_NO"), QStringLiteral("AAGREE_NO")},
                                                             {QStringLiteral("CRD_NO"), QStringLiteral("ACARD_NO")}});
  v.insert(audit(p));
  SqlQuery q(db);
  q.run(QStringLiteral(R"(
    UPDATE KA100MS SET APRV_NO = :AGREE_NO, CRD_NO = COALESCE(:CARD_NO, CRD_NO), U_EMP_NO = :EMP, U_DATE = :NOW, U_IP = :IP
     WHERE )") + QString::fromUtf8(kPosRowWhere),
        v);
  zelu::db::RequireRowsAffected(q);
}

}  // namespace

// PR_KAI043_02: manual match or correction of one row from the reconciliation panels.
//
//   Inputs (text): AGUBUN ("2" match, "1" correct), the own keys ASALE_DATE, AUPJANG_CODE, APOS_NO,
//   ABILL_NO, ASALE_YN, APAY_SEQ; the network values AAGREE_DATE, ACARD_NO, AAGREE_NO, ACANCEL_YN;
//   ASALE_AMT, ASPARE_AMT, ACARD_COMPANY_CODE, ACOMPARE_DATE (the last three not taken), AREMARKS,
//   AU_EMP_NO, AU_IP. No output.
//
//   With APAY_SEQ or ASALE_YN given the call is about approvals (KA040MS against IA030MS):
//   - "2": the one unmatched KA040MS row of (AAGREE_DATE, ACARD_NO, AAGREE_NO, ACANCEL_YN) gets the
//     own payment's key (APAY_SEQ included), SALE_AMT, REMARKS and COMPARE_DATE (today). A network
//     amount above the matched one splits it: the matched row carries ASALE_AMT, a new unmatched
//     row of the same card, date and number carries the rest (so the group's sum stays); the
//     ASPARE_AMT and ACOMPARE_DATE sent are not taken. ASALE_AMT
//     must be the lesser of the own payment's stored amount and the network's (read under the
//     own row's lock): the screen shows no other, so another is refused as changed meanwhile.
//     An own payment that a network row already carries is refused (one payment, one approval).
//   - "1": the own IA030MS row (five keys and APAY_SEQ) gets the approval date (when given), the
//     card number through FN_ZA010MS_03, the approval number, the amount and CARD_REMARKS; an
//     amount that is no number, or of the wrong sign for the row (an approval below 0, a cancel
//     above 0), is refused.
//   With both empty the call is about the transaction file KA100MS (POS row SLS_DT, BRS_CD,
//   POS_NO, SEQ = the own keys; network-only row TR_DT, CRD_NO, APRV_NO = the network values):
//   - "2": the network-only row's date, time, serial and approval number go onto the POS row, whose
//     MYJ_TR_EXS_YN becomes "Y", and the network-only row is removed; refused when the two
//     amounts differ (the difference would vanish with the network row), and when the POS row
//     already has its network transaction (MYJ_TR_EXS_YN "Y").
//   - "1": the POS row gets the approval and card numbers.
//   A key that finds no row, or more than one, fails with a DbError naming it; an approval date
//   ("1") given that is no calendar day is refused (ProcRefusal);
//   nothing is written then.
extern const zelu::db::ProcContract kKAI043_02;
const zelu::db::ProcContract kKAI043_02 = [] {
  zelu::db::ProcContract c{
    {{.name = "AGUBUN", .label = "처리구분", .kind = zelu::db::ParamKind::Code, .required = true, .values = {"2", "1"}},
     {.name = "ASALE_DATE", .label = "매출일자", .kind = zelu::db::ParamKind::Day, .required = true, .meaning = zelu::db::Meaning::Key,
      .why = "the own payment or POS row the clerk chose; none or several matched is refused"},
     {.name = "AUPJANG_CODE", .label = "영업장", .kind = zelu::db::ParamKind::Code, .length = 4, .required = true,
      .meaning = zelu::db::Meaning::Key, .why = "the own payment or POS row the clerk chose; none or several matched is refused"},
     {.name = "APOS_NO", .label = "POS번호", .kind = zelu::db::ParamKind::Code, .length = 2, .required = true,
      .meaning = zelu::db::Meaning::Key, .why = "the own payment or POS row the clerk chose; none or several matched is refused"},
     {.name = "ABILL_NO", .label = "영수증번호", .kind = zelu::db::ParamKind::Code, .length = 10, .required = true,
      .meaning = zelu::db::Meaning::Key, .why = "the own payment or POS row the clerk chose; none or several matched is refused"},
     {.name = "ASALE_YN", .label = "판매구분", .kind = zelu::db::ParamKind::Code, .values = {"Y", "N"}},
     {.name = "APAY_SEQ", .label = "결제순번", .kind = zelu::db::ParamKind::Count, .max = zelu::db::kIntegerColumnMax,
      .meaning = zelu::db::Meaning::Key, .why = "the own payment or POS row the clerk chose; none or several matched is refused"},
     {.name = "AAGREE_DATE", .label = "승인일자", .kind = zelu::db::ParamKind::Day, .meaning = zelu::db::Meaning::Key,
      .why = "match: the network row the clerk chose (one unmatched or refused); correction: the clerk's value (a calendar day)"},
     {.name = "ACARD_NO", .label = "카드번호", .kind = zelu::db::ParamKind::Code, .length = 20, .meaning = zelu::db::Meaning::Key,
      .why = "match: the network row the clerk chose (one unmatched or refused); correction: the clerk's value"},
     {.name = "AAGREE_NO", .label = "승인번호", .kind = zelu::db::ParamKind::Code, .length = 20, .meaning = zelu::db::Meaning::Key,
      .why = "match: the network row the clerk chose (one unmatched or refused); correction: the clerk's value"},
     {.name = "ACANCEL_YN", .label = "취소구분", .kind = zelu::db::ParamKind::Code, .length = 1, .meaning = zelu::db::Meaning::Key,
      .why = "match: the kind of the network row the clerk chose (one unmatched or refused)"},
     {.name = "ASALE_AMT", .label = "승인금액", .kind = zelu::db::ParamKind::Amount, .negative = true,
      .accepts = "negative: a cancellation's amount is below 0", .meaning = zelu::db::Meaning::Amount,
      .why = "match: the lesser of the own and the network amount, read by the procedure (another is refused); "
             "correction: the clerk's amount, of the row's sign"},
     {.name = "ASPARE_AMT", .label = "잔액", .kind = zelu::db::ParamKind::Amount, .meaning = zelu::db::Meaning::Amount,
      .why = "not taken: the writer leaves open the network amount beyond the matched one"},
     {.name = "ACARD_COMPANY_CODE", .label = "카드사", .kind = zelu::db::ParamKind::Code, .length = 10, .meaning = zelu::db::Meaning::Code,
      .why = "not taken: the screen passes it empty"},
     {.name = "ACOMPARE_DATE", .label = "비교일자", .kind = zelu::db::ParamKind::Day, .meaning = zelu::db::Meaning::Day,
      .why = "not taken: a match is compared today (the screen passes it empty)"},
     {.name = "AREMARKS", .label = "참고사항", .kind = zelu::db::ParamKind::Text, .length = 200, .meaning = zelu::db::Meaning::FreeText,
      .why = "the clerk's remark on the match or correction"},
     zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    "the one network row and the one own row the keys name; amounts that add up to the network's; an own payment "
    "or POS row not yet paired with another network approval or transaction"};
  // The panel's mode, the own row picked in the own-side list and the panel's edits.
  const QMap<QString, QString> fields{{"AGUBUN", "KAI043 grbDefault"},        {"AAGREE_DATE", "KAI043 edt_AgreeDate"},
                                      {"ACARD_NO", "KAI043 edt_CardNo"},      {"AAGREE_NO", "KAI043 edt_AgreeNo"},
                                      {"ACANCEL_YN", "KAI043 edt_CancelYN"},  {"ASALE_AMT", "KAI043 edt_AgreeAmt"},
                                      {"AREMARKS", "KAI043 Card_Remarks"}};
  for (zelu::db::ParamRule& r : c.params) {
    if (fields.contains(r.name)) r.field = fields.value(r.name);
    else if (r.meaning == zelu::db::Meaning::Key || r.name == QLatin1String("ASALE_YN")) r.field = QStringLiteral("KAI043 RealGrid1");
  }
  return c;
}();

void PR_KAI043_02(DbConnection& db, ProcParams& params) {
  const bool match = params.value(QStringLiteral("AGUBUN")) == QStringLiteral("2");
  if (!match && params.value(QStringLiteral("AGUBUN")) != QStringLiteral("1"))
    throw DbError(QStringLiteral("처리구분이 잘못되었습니다."));
  const bool transactionFile =
      params.value(QStringLiteral("APAY_SEQ")).isEmpty() && params.value(QStringLiteral("ASALE_YN")).isEmpty();
  if (transactionFile)
    match ? matchTransaction(db, params) : correctTransaction(db, params);
  else
    match ? matchApproval(db, params) : correctApproval(db, params);
}
