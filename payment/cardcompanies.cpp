/*
 * Looks up card companies in the common-code table ZX010MS, where HEAD picks the code list: Z0023
 * maps a card prefix to a company code, Z0021 names that code, and Z0022 holds the companies
 * offered for choice.
 */
#include "payment/cardcompanies.h"

#include "platform/db/sqlquery.h"

namespace zelu::payment {

// MAX without GROUP BY yields one row even when nothing matches, so an unknown prefix arrives as a
// NULL name and not as a missing row.
QString CardCompanyNameOfBin(db::DbConnection& db, const QString& bin) {
  db::SqlQuery q(db);
  q.run(QStringLiteral(R"(SELECT MAX(a.DETAIL_NAME) AS CARD_COMPANY_NAME
                            FROM ZX010MS b
                            LEFT JOIN ZX010MS a ON a.HEAD = 'Z0021' AND a.DETAIL = b.ITEM2
                           WHERE b.HEAD = 'Z0023' AND b.ITEM1 = :CARD_NO)"),
        {{QStringLiteral("CARD_NO"), bin}});
  return q.next() ? q.str(0) : QString();
}

CardCompany CardCompanyOfBin(db::DbConnection& db, const QString& bin) {
  db::SqlQuery q(db);
  q.run(QStringLiteral(R"(SELECT MAX(b.ITEM2) AS CARD_COMPANY_CODE FROM ZX010MS b
                           WHERE b.HEAD = 'Z0023' AND b.ITEM1 = :CARD_NO)"),
        {{QStringLiteral("CARD_NO"), bin}});
  CardCompany company;
  if (q.next()) company.code = q.str(0);
  // An unknown prefix has no code, so the second query is skipped and both fields stay empty.
  if (!company.code.isEmpty()) company.name = CardCompanyNameOfBin(db, bin);
  return company;
}

QList<CardCompany> OfferedCardCompanies(db::DbConnection& db) {
  db::SqlQuery q(db);
  q.run(QStringLiteral(R"(SELECT DETAIL, DETAIL_NAME FROM ZX010MS
                           WHERE HEAD = 'Z0022' AND ITEM3 = 'Y'
                           ORDER BY DETAIL)"));
  QList<CardCompany> list;
  while (q.next()) list.append({q.str(QStringLiteral("DETAIL")), q.str(QStringLiteral("DETAIL_NAME"))});
  return list;
}

}  // namespace zelu::payment
