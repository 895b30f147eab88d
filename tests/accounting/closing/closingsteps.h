#pragma once
// The daily closing's eight steps as the closing screen runs them, for tests that close a day
// (or cancel its closing) without the screen: each procedure in the caller's transaction, the
// first refusal returned and the steps after it left out. Before closing, every point of sale with
// sales of the day runs its own closing (its KE020MS row; never the places this program closes
// itself), and the office checks every place the closing lists (마감여부 "Y", through
// PR_KEI010_01 as the closing screen saves it).
#include <QString>
#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "shell/selfclosedplaces.h"
#include "shell/zzc000.h"

namespace zelu::test {

inline QString RunClosingSteps(zelu::db::DbConnection& db, const QString& day, bool close) {
  static const char* const steps[] = {"PR_KEI010_11", "PR_KEI010_12", "PR_KEI010_13", "PR_KEI010_14",
                                      "PR_KEI010_15", "PR_KEI010_16", "PR_KEI010_17", "PR_KEI010_02"};
  if (close) {
    zelu::db::SqlQuery q(db);
    const QVariantMap d{{QStringLiteral("D"), day}};
    q.run(QStringLiteral("INSERT INTO KE020MS (SALE_DATE, UPJANG_CODE, CLOSE_YN) SELECT DISTINCT :D, M.UPJANG_CODE, 'N' "
                         "FROM (SELECT UPJANG_CODE FROM IA010MS WHERE SALE_DATE = :D UNION "
                         "SELECT UPJANG_CODE FROM KE030MS WHERE SALE_DATE = :D) M "
                         "WHERE M.UPJANG_CODE NOT IN %1 "
                         "AND NOT EXISTS (SELECT 1 FROM KE020MS K WHERE K.SALE_DATE = :D AND K.UPJANG_CODE = M.UPJANG_CODE)")
              .arg(QLatin1String(kSelfClosedPlaceList)),
          d);
    // A closed day keeps its flags (the first step refuses it).
    q.run(QStringLiteral("SELECT P.UPJANG_CODE FROM (SELECT UPJANG_CODE FROM IA010MS WHERE SALE_DATE = :D UNION "
                         "SELECT UPJANG_CODE FROM KE030MS WHERE SALE_DATE = :D) P "
                         "WHERE NOT EXISTS (SELECT 1 FROM KE010MS C WHERE C.SALE_DATE = :D AND C.CLOSE_YN = 'Y') "
                         "ORDER BY P.UPJANG_CODE"),
          d);
    QStringList places;
    while (q.next()) places << q.str(0);
    q.close();
    for (const QString& place : places) {
      zelu::db::ProcParams check;
      check.setValue("ASALE_DATE", day);
      check.setValue("AUPJANG_CODE", place);
      check.setValue("ACLOSE_YN", "Y");
      check.setValue("AU_EMP_NO", LoginEmpNo);
      check.setValue("AU_IP", LocalIP);
      check.setValue("AERROR_MSG", QString());
      zelu::db::ProcRegistry::find(QStringLiteral("PR_KEI010_01"))(db, check);
      if (!check.value("AERROR_MSG").isEmpty()) return check.value("AERROR_MSG");
    }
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
    params.setValue("AERROR_MSG", QString());  // the refusal is read below, not thrown
    zelu::db::ProcRegistry::find(QString::fromLatin1(name))(db, params);
    if (!params.value("AERROR_MSG").isEmpty()) return params.value("AERROR_MSG");
  }
  return {};
}

}  // namespace zelu::test
