#pragma once
// What a deposit cancel test compares before and after a press: the rows of the tables a deposit
// and its cancel write.
#include <QStringList>

#include "platform/db/connection.h"
#include "tests/support/testdb.h"

namespace zelu::test {

// Every row of the POS bill, approval and season-ticket tables, with its state and amount.
inline QStringList DepositRows(zelu::db::DbConnection& db) {
  QStringList out;
  for (const char* sql :
       {"SELECT 'IA010MS', SALE_DATE, POS_NO, BILL_SEQ, SALE_YN, SALE_AMT FROM IA010MS ORDER BY 2, 3, 4, 5",
        "SELECT 'IA020MS', SALE_DATE, POS_NO, PAY_CODE, PAY_SEQ, SALE_YN, SALE_AMT FROM IA020MS ORDER BY 2, 3, 4, 5, 6",
        "SELECT 'IA030MS', PAY_SEQ, SALE_YN, SALE_AMT, AGREE_NO FROM IA030MS ORDER BY 2, 3",
        "SELECT 'IA035MS', PAY_SEQ, SALE_YN, AGREE_AMT, AGREE_NO FROM IA035MS ORDER BY 2, 3",
        "SELECT 'KG210MS', PAY_CODE, PAY_SEQ, SALE_YN, IPGUM_AMT, ACCEPT_DATE FROM KG210MS ORDER BY 2, 3, 4",
        "SELECT 'KG220MS', USE_YN, ACCEPT_DATE, SEASON_SALE_AMT FROM KG220MS ORDER BY 2"})
    out << RowsAsText(db, QString::fromLatin1(sql));
  return out;
}

// The rows of the same tables counted by state, e.g. "IA010MS N2 Y2, KG220MS C1 N1".
inline QString DepositStates(zelu::db::DbConnection& db) {
  QStringList out;
  for (const char* t : {"IA010MS", "IA020MS", "IA030MS", "IA035MS", "KG210MS", "KG220MS"}) {
    const QString state = QLatin1String(t) == QLatin1String("KG220MS") ? "USE_YN" : "SALE_YN";
    const QStringList byState =
        RowsAsText(db, QStringLiteral("SELECT %1 || COUNT(*) FROM %2 GROUP BY %1 ORDER BY %1").arg(state, t));
    if (!byState.isEmpty()) out << QString::fromLatin1(t) + ' ' + byState.join(' ');
  }
  return out.join(", ");
}

}  // namespace zelu::test
