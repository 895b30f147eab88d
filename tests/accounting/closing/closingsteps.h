#pragma once
// The daily closing's eight steps as the closing screen runs them, for tests that close a day
// (or cancel its closing) without the screen: each procedure in the caller's transaction, the
// first refusal returned and the steps after it left out.
#include <QString>

#include "platform/db/connection.h"
#include "platform/db/storedproc.h"
#include "shell/zzc000.h"

namespace zelu::test {

inline QString RunClosingSteps(zelu::db::DbConnection& db, const QString& day, bool close) {
  static const char* const steps[] = {"PR_KEI010_11", "PR_KEI010_12", "PR_KEI010_13", "PR_KEI010_14",
                                      "PR_KEI010_15", "PR_KEI010_16", "PR_KEI010_17", "PR_KEI010_02"};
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
