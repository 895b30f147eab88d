// The closing's figures and the steps between the state check (_11) and the closing mark (_02).
// The steps _12 to _17 only take their turn in the day's run; the last step (_02) writes every
// figure of the run at once (WriteClosingFigures), so a run stopped and committed half way has
// changed no figure: a closed day keeps its figures until its cancellation ends, an open day has
// none until its closing ends. Each figure first removes what was written for the date, so
// closing again replaces the figures; cancelling only removes, and the month rows are recomputed
// up to the day before.
#include <QStringList>

#include "accounting/closing/closingstep.h"
#include "accounting/closing/kei010_procs.h"
#include "shell/outletpayment.h"
#include "platform/db/connection.h"
#include "platform/db/sqlquery.h"

using zelu::db::DbConnection;
using zelu::db::ProcParams;
using zelu::db::SqlQuery;

namespace {

// The sales amount and its eleven parts, as every sales table has them.
const QStringList kSaleParts{QStringLiteral("SALE_AMT"),    QStringLiteral("NET_AMT"),    QStringLiteral("TIP_AMT"),
                             QStringLiteral("VAT_AMT"),     QStringLiteral("EXCISE_AMT"), QStringLiteral("EDU_AMT"),
                             QStringLiteral("VILLAGE_AMT"), QStringLiteral("SPORTS_AMT"), QStringLiteral("TOUR_AMT"),
                             QStringLiteral("ASSOC_AMT"),   QStringLiteral("ETC1_AMT"),   QStringLiteral("ETC2_AMT")};

// "SUM(COALESCE(X, 0)) AS X, ..." (format "%1") or any other pattern over the parts.
QString overParts(const QString& pattern) {
  QStringList out;
  for (const QString& p : kSaleParts) out << QString(pattern).arg(p);
  return out.join(QStringLiteral(", "));
}

void run(DbConnection& db, const QString& sql, const QVariantMap& values) {
  SqlQuery q(db);
  q.run(sql, values);
}

QString withAudit(QString sql) {
  return sql.replace(QStringLiteral("{AUDIT_COLUMNS}"), QLatin1String(kAuditColumns))
      .replace(QStringLiteral("{AUDIT_VALUES}"), QLatin1String(kAuditValues));
}

// The division triple of a place from its business-place row J: division (the first two
// characters of SAUP_CODE2), department (SAUP_CODE2) and reporting line (SAUP_CODE3).
const char* const kTriple = "SUBSTR(J.SAUP_CODE2, 1, 2), J.SAUP_CODE2, J.SAUP_CODE3";

// Collection kinds of the pay codes ("Z0016" ITEM5) and the KF070MS column of each; a pay code
// without a kind, or with another one, counts under ETC.
const std::pair<const char*, const char*> kCollectionKinds[] = {
    {"DEPOSIT", "DEPOSIT_AMT"},   {"CASH", "CASH_AMT"},       {"CARD", "CARD_AMT"},
    {"DEFERED", "DEFERED_AMT"},   {"TRANSPER_DEPOSIT", "TRANSPER_DEPOSIT"},
    {"REFUND1", "REFUND1_AMT"},   {"REFUND2", "REFUND2_AMT"}, {"TICKET", "TICKET_AMT"},
    {"ETC", "ETC_AMT"},           {"TRANSPER_UPJANG", "TRANSPER_UPJANG"}};

// Closed daily sales (_12). One KF060MS and one KF061MS row per place that has, on the
// date, IA010MS lines (cancel copies are negated, so all lines are summed), KE030MS additional
// sales or KE040MS adjustments: guests (Korean plus foreign quantities of the sale lines), the
// sales amount and its parts summed over the three sources (an empty part counts 0), and the
// place's division triple (empty for a place without a JA010MS row). KF061MS holds the guests,
// net, tip and VAT of the same rows.
void dailySales(DbConnection& db, const ClosingStep& step) {
  run(db, QStringLiteral("DELETE FROM KF061MS WHERE SALE_DATE = :D"), step.values);
  run(db, QStringLiteral("DELETE FROM KF060MS WHERE SALE_DATE = :D"), step.values);
  if (!step.close) return;
  const QString sums = overParts(QStringLiteral("SUM(COALESCE(%1, 0)) AS %1"));
  QString sql = withAudit(QStringLiteral(R"(
INSERT INTO KF060MS (SALE_DATE, UPJANG_CODE, GUBUN1, GUBUN2, GUBUN3, GUESTS, {PARTS}, {AUDIT_COLUMNS})
SELECT :D, S.UPJANG_CODE, {TRIPLE}, SUM(S.GUESTS), {OUTER}, {AUDIT_VALUES}
  FROM (SELECT UPJANG_CODE, SUM(COALESCE(KOREAN_QTY, 0) + COALESCE(FOREIGN_QTY, 0)) AS GUESTS, {SUMS}
          FROM IA010MS WHERE SALE_DATE = :D GROUP BY UPJANG_CODE
        UNION ALL
        SELECT UPJANG_CODE, 0, {SUMS} FROM KE030MS WHERE SALE_DATE = :D GROUP BY UPJANG_CODE
        UNION ALL
        SELECT UPJANG_CODE, 0, {SUMS} FROM KE040MS WHERE SALE_DATE = :D GROUP BY UPJANG_CODE) S
  LEFT JOIN JA010MS J ON J.UPJANG_CODE = S.UPJANG_CODE
 GROUP BY S.UPJANG_CODE, J.SAUP_CODE2, J.SAUP_CODE3)"));
  sql.replace(QStringLiteral("{PARTS}"), kSaleParts.join(QStringLiteral(", ")))
      .replace(QStringLiteral("{TRIPLE}"), QLatin1String(kTriple))
      .replace(QStringLiteral("{OUTER}"), overParts(QStringLiteral("SUM(S.%1)")))
      .replace(QStringLiteral("{SUMS}"), sums);
  run(db, sql, step.values);
  run(db, withAudit(QStringLiteral(R"(
INSERT INTO KF061MS (SALE_DATE, UPJANG_CODE, GUBUN1, GUBUN2, GUBUN3, GUESTS, NET_AMT, TIP_AMT, VAT_AMT, {AUDIT_COLUMNS})
SELECT SALE_DATE, UPJANG_CODE, GUBUN1, GUBUN2, GUBUN3, GUESTS, NET_AMT, TIP_AMT, VAT_AMT, {AUDIT_VALUES}
  FROM KF060MS WHERE SALE_DATE = :D)")),
      step.values);
}

// Closed daily collections (_13). One KF070MS row per division triple of the places
// with IA020MS payment lines or KE030MS additional sales on the date: each pay code's amount
// under the collection kind of its "Z0016" row (ITEM5), TOTAL_AMT the sum of all kinds. The
// office's payments to the deposit-refund outlet are no takings and are left out.
void dailyCollections(DbConnection& db, const ClosingStep& step) {
  run(db, QStringLiteral("DELETE FROM KF070MS WHERE SALE_DATE = :D"), step.values);
  if (!step.close) return;
  QStringList columns, sums, kinds;
  for (const auto& [kind, column] : kCollectionKinds) {
    columns << QString::fromLatin1(column);
    sums << QStringLiteral("SUM(CASE WHEN P.KIND = '%1' THEN P.AMT ELSE 0 END)").arg(QLatin1String(kind));
    kinds << QStringLiteral("'%1'").arg(QLatin1String(kind));
  }
  QString sql = withAudit(QStringLiteral(R"(
INSERT INTO KF070MS (SALE_DATE, GUBUN1, GUBUN2, GUBUN3, {COLUMNS}, TOTAL_AMT, {AUDIT_COLUMNS})
SELECT :D, {TRIPLE}, {SUMS}, SUM(P.AMT), {AUDIT_VALUES}
  FROM (SELECT L.UPJANG_CODE, L.AMT,
               CASE WHEN UPPER(TRIM(Z.ITEM5)) IN ({KINDS}) THEN UPPER(TRIM(Z.ITEM5)) ELSE 'ETC' END AS KIND
          FROM (SELECT UPJANG_CODE, PAY_CODE, SUM(COALESCE(SALE_AMT, 0)) AS AMT
                  FROM IA020MS WHERE SALE_DATE = :D AND NOT {OUTLET_PAYMENT} GROUP BY UPJANG_CODE, PAY_CODE
                UNION ALL
                SELECT UPJANG_CODE, PAY_CODE, SUM(COALESCE(SALE_AMT, 0))
                  FROM KE030MS WHERE SALE_DATE = :D GROUP BY UPJANG_CODE, PAY_CODE) L
          LEFT JOIN ZX010MS Z ON Z.HEAD = 'Z0016' AND Z.DETAIL = L.PAY_CODE) P
  LEFT JOIN JA010MS J ON J.UPJANG_CODE = P.UPJANG_CODE
 GROUP BY J.SAUP_CODE2, J.SAUP_CODE3)"));
  sql.replace(QStringLiteral("{COLUMNS}"), columns.join(QStringLiteral(", ")))
      .replace(QStringLiteral("{TRIPLE}"), QLatin1String(kTriple))
      .replace(QStringLiteral("{SUMS}"), sums.join(QStringLiteral(", ")))
      .replace(QStringLiteral("{KINDS}"), kinds.join(QStringLiteral(", ")))
      .replace(QStringLiteral("{OUTLET_PAYMENT}"), QLatin1String(kOutletPaymentLine));
  run(db, sql, step.values);
}

// Customer receivables (_14).
//   KF050MS, one row per place with a balance carried from the latest closed date before this
//   one (its UNPAID_SUM), KB020MS charges of the date (UNPAID_ADD) or KB020DS settlements with
//   REAL_DATE the date, counted at their REAL_UPJANG (UNPAID_SUB, negative); UNPAID_SUM is the
//   sum of the three. A place whose three figures are all 0 gets no row.
//   KB050MS, the month's rows per member recomputed from the first of the month: charges of
//   KB020MS other than the collection place "9991" by SALE_DATE, settlements of KB020DS by
//   REAL_DATE.
void customerReceivables(DbConnection& db, const ClosingStep& step) {
  run(db, QStringLiteral("DELETE FROM KF050MS WHERE SALE_DATE = :D"), step.values);
  if (step.close) {
    run(db, withAudit(QStringLiteral(R"(
INSERT INTO KF050MS (SALE_DATE, UPJANG_CODE, UNPAID_TRANS, UNPAID_ADD, UNPAID_SUB, UNPAID_SUM, {AUDIT_COLUMNS})
SELECT :D, X.UPJANG_CODE, SUM(X.TRANS), SUM(X.ADDS), -SUM(X.SUBS), SUM(X.TRANS) + SUM(X.ADDS) - SUM(X.SUBS), {AUDIT_VALUES}
  FROM (SELECT UPJANG_CODE, COALESCE(UNPAID_SUM, 0) AS TRANS, 0 AS ADDS, 0 AS SUBS FROM KF050MS
         WHERE SALE_DATE = (SELECT MAX(SALE_DATE) FROM KF050MS WHERE SALE_DATE < :D)
        UNION ALL
        SELECT UPJANG_CODE, 0, SUM(COALESCE(SALE_AMT, 0)), 0 FROM KB020MS WHERE SALE_DATE = :D GROUP BY UPJANG_CODE
        UNION ALL
        SELECT REAL_UPJANG, 0, 0, SUM(COALESCE(INCOMING, 0)) FROM KB020DS
         WHERE REAL_DATE = :D AND REAL_UPJANG IS NOT NULL GROUP BY REAL_UPJANG) X
 GROUP BY X.UPJANG_CODE
HAVING SUM(X.TRANS) <> 0 OR SUM(X.ADDS) <> 0 OR SUM(X.SUBS) <> 0)")),
        step.values);
  }
  QVariantMap month = step.values;
  month.insert(QStringLiteral("M"), step.saleDate.left(6));
  month.insert(QStringLiteral("F"), step.monthStart());
  month.insert(QStringLiteral("E"), step.monthEnd());
  run(db, QStringLiteral("DELETE FROM KB050MS WHERE SALE_MONTH = :M"), month);
  run(db, withAudit(QStringLiteral(R"(
INSERT INTO KB050MS (MEMBER_NO, SALE_MONTH, CHARGE, COLLECTION, {AUDIT_COLUMNS})
SELECT X.MEMBER_NO, :M, SUM(X.CHARGE), SUM(X.COLLECTION), {AUDIT_VALUES}
  FROM (SELECT MEMBER_NO, SUM(COALESCE(SALE_AMT, 0)) AS CHARGE, 0 AS COLLECTION FROM KB020MS
         WHERE SALE_DATE BETWEEN :F AND :E AND UPJANG_CODE <> '9991' GROUP BY MEMBER_NO
        UNION ALL
        SELECT MEMBER_NO, 0, SUM(COALESCE(INCOMING, 0)) FROM KB020DS WHERE REAL_DATE BETWEEN :F AND :E GROUP BY MEMBER_NO) X
 GROUP BY X.MEMBER_NO)")),
      month);
}

// Advance receipts (_15). KF030MS.DEPOSIT_AMT of the date := the received
// reservation receipts of the date (CB010MS, IPGUM_YN "Y", by APP_DATE) plus the valid advance
// lines of room folios (DC030MS, ITEM_STAT "N", RAISE_GUBUN "20", by TASK_DATE). A receipt
// booked on a stay stands in both; its folio line (same reservation, date and amount as a
// received receipt) is not counted again.
void advanceReceipts(DbConnection& db, const ClosingStep& step) {
  run(db, QStringLiteral("DELETE FROM KF030MS WHERE SALE_DATE = :D"), step.values);
  if (!step.close) return;
  run(db, withAudit(QStringLiteral(R"(
INSERT INTO KF030MS (SALE_DATE, DEPOSIT_AMT, {AUDIT_COLUMNS})
SELECT :D, COALESCE((SELECT SUM(RSV_AMT) FROM CB010MS WHERE APP_DATE = :D AND IPGUM_YN = 'Y'), 0)
         + COALESCE((SELECT SUM(L.PAY_AMT) FROM DC030MS L
                      WHERE L.TASK_DATE = :D AND L.ITEM_STAT = 'N' AND L.RAISE_GUBUN = '20'
                        AND NOT EXISTS (SELECT 1 FROM CB010MS C
                                         WHERE C.RSV_NO = L.RSV_NO AND C.APP_DATE = L.TASK_DATE
                                           AND C.IPGUM_YN = 'Y' AND C.RSV_AMT = L.PAY_AMT)), 0),
       {AUDIT_VALUES})")),
      step.values);
}

// Card usage (_16). KA020MS per card company from the date's IA030MS rows: USE_CNT
// counts +1 per approval ("Y") and -1 per cancel copy, USE_AMT sums the amounts (cancel copies
// are negative); rows without a card company are not counted. A usage row that KA030MS
// deposits refer to is never removed: closing updates it (0 when the company has no usage
// left), cancelling keeps it; other rows of the date are replaced. Then the month's KA050MS
// rows per company are recomputed from the first of the month: usage by SALE_DATE, deposits
// by IPGUM_DATE.
void cardUsage(DbConnection& db, const ClosingStep& step) {
  run(db, QStringLiteral(R"(
DELETE FROM KA020MS WHERE SALE_DATE = :D
   AND NOT EXISTS (SELECT 1 FROM KA030MS P
                    WHERE P.SALE_DATE = KA020MS.SALE_DATE AND P.CARD_COMPANY_CODE = KA020MS.CARD_COMPANY_CODE))"),
      step.values);
  if (step.close) {
    run(db, QStringLiteral(R"(
UPDATE KA020MS
   SET USE_CNT = COALESCE((SELECT SUM(CASE WHEN I.SALE_YN = 'Y' THEN 1 ELSE -1 END) FROM IA030MS I
                            WHERE I.SALE_DATE = KA020MS.SALE_DATE AND I.CARD_COMPANY_CODE = KA020MS.CARD_COMPANY_CODE), 0),
       USE_AMT = COALESCE((SELECT SUM(I.SALE_AMT) FROM IA030MS I
                            WHERE I.SALE_DATE = KA020MS.SALE_DATE AND I.CARD_COMPANY_CODE = KA020MS.CARD_COMPANY_CODE), 0),
       U_EMP_NO = :EMP, U_DATE = :NOW, U_IP = :IP
 WHERE SALE_DATE = :D)"),
        step.values);
    run(db, withAudit(QStringLiteral(R"(
INSERT INTO KA020MS (SALE_DATE, CARD_COMPANY_CODE, USE_CNT, USE_AMT, {AUDIT_COLUMNS})
SELECT :D, I.CARD_COMPANY_CODE, SUM(CASE WHEN I.SALE_YN = 'Y' THEN 1 ELSE -1 END), SUM(COALESCE(I.SALE_AMT, 0)), {AUDIT_VALUES}
  FROM IA030MS I
 WHERE I.SALE_DATE = :D AND I.CARD_COMPANY_CODE IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM KA020MS K WHERE K.SALE_DATE = :D AND K.CARD_COMPANY_CODE = I.CARD_COMPANY_CODE)
 GROUP BY I.CARD_COMPANY_CODE)")),
        step.values);
  }
  QVariantMap month = step.values;
  month.insert(QStringLiteral("M"), step.saleDate.left(6));
  month.insert(QStringLiteral("F"), step.monthStart());
  month.insert(QStringLiteral("E"), step.monthEnd());
  run(db, QStringLiteral("DELETE FROM KA050MS WHERE SALE_MONTH = :M"), month);
  run(db, withAudit(QStringLiteral(R"(
INSERT INTO KA050MS (CARD_COMPANY_CODE, SALE_MONTH, CHARGE, COLLECTION, {AUDIT_COLUMNS})
SELECT X.CARD_COMPANY_CODE, :M, SUM(X.CHARGE), SUM(X.COLLECTION), {AUDIT_VALUES}
  FROM (SELECT CARD_COMPANY_CODE, SUM(COALESCE(USE_AMT, 0)) AS CHARGE, 0 AS COLLECTION FROM KA020MS
         WHERE SALE_DATE BETWEEN :F AND :E GROUP BY CARD_COMPANY_CODE
        UNION ALL
        SELECT CARD_COMPANY_CODE, 0, SUM(COALESCE(IPGUM_AMT, 0)) FROM KA030MS
         WHERE IPGUM_DATE BETWEEN :F AND :E GROUP BY CARD_COMPANY_CODE) X
 GROUP BY X.CARD_COMPANY_CODE)")),
      month);
}

}  // namespace

// Gift-certificate receivables (_17): no table of this system holds gift certificates, so there
// is nothing to write.
void WriteClosingFigures(DbConnection& db, const ClosingStep& step) {
  dailySales(db, step);
  dailyCollections(db, step);
  customerReceivables(db, step);
  advanceReceipts(db, step);
  cardUsage(db, step);
}

// Each checks the day as every step does and takes its turn in the day's run (BeginClosingStep).
void PR_KEI010_12(DbConnection& db, ProcParams& params) { BeginClosingStep(db, params, QStringLiteral("12")); }
void PR_KEI010_13(DbConnection& db, ProcParams& params) { BeginClosingStep(db, params, QStringLiteral("13")); }
void PR_KEI010_14(DbConnection& db, ProcParams& params) { BeginClosingStep(db, params, QStringLiteral("14")); }
void PR_KEI010_15(DbConnection& db, ProcParams& params) { BeginClosingStep(db, params, QStringLiteral("15")); }
void PR_KEI010_16(DbConnection& db, ProcParams& params) { BeginClosingStep(db, params, QStringLiteral("16")); }
void PR_KEI010_17(DbConnection& db, ProcParams& params) { BeginClosingStep(db, params, QStringLiteral("17")); }
