#pragma once
// The daily closing's eight steps as the closing screen runs them, for tests that close a day
// (or cancel its closing) without the screen: each procedure in the caller's transaction, the
// first refusal returned and the steps after it left out. Before closing, every place with
// sales of the day is closed and checked (마감여부 "Y"), as the places and the office do first.
#include <QString>

#include "platform/db/connection.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "shell/zzc000.h"

namespace zelu::test {

inline QString RunClosingSteps(zelu::db::DbConnection& db, const QString& day, bool close) {
  static const char* const steps[] = {"PR_KEI010_11", "PR_KEI010_12", "PR_KEI010_13", "PR_KEI010_14",
                                      "PR_KEI010_15", "PR_KEI010_16", "PR_KEI010_17", "PR_KEI010_02"};
  if (close) {
    zelu::db::SqlQuery q(db);
    const QVariantMap d{{QStringLiteral("D"), day}};
    q.run(QStringLiteral("UPDATE KE020MS SET CLOSE_YN = 'Y' WHERE SALE_DATE = :D"), d);
    q.run(QStringLiteral("INSERT INTO KE020MS (SALE_DATE, UPJANG_CODE, CLOSE_YN) SELECT DISTINCT :D, M.UPJANG_CODE, 'Y' "
                         "FROM (SELECT UPJANG_CODE FROM IA010MS WHERE SALE_DATE = :D UNION "
                         "SELECT UPJANG_CODE FROM KE030MS WHERE SALE_DATE = :D) M "
                         "WHERE NOT EXISTS (SELECT 1 FROM KE020MS K WHERE K.SALE_DATE = :D AND K.UPJANG_CODE = M.UPJANG_CODE)"),
          d);
  }
  for (const char* name : steps) {
    zelu::db::ProcParams params;
    params.setValue("ASALE_DATE", day);
    if (QLatin1String(name) == QLatin1String("PR_KEI010_02"))
      params.setValue("ACLOSE_YN", "Y");
    else
      params.setValue("AUPJANG_CODE", "%");
    params.setValue("AU_EMP_NO", LoginEmpNo);
    params.setValue("AU_IP", LocalIP);
    params.setValue("AEDITSTATUS", close ? "2" : "3");
    zelu::db::ProcRegistry::find(QString::fromLatin1(name))(db, params);
    if (!params.value("AERROR_MSG").isEmpty()) return params.value("AERROR_MSG");
  }
  return {};
}

}  // namespace zelu::test
