/*
 * Makes three screens known to the screen factory under their codes and registers the procedure
 * PR_KGI070_01 with its contract and its row check. The contract ties the procedure's parameters
 * to the KGI070 controls that supply them, so renaming a control or parameter there means changing
 * the pair here.
 */
#include "seasonticket/desk/earlierledger/kgi070.h"
#include "seasonticket/desk/earlierledger/kgi070_procs.h"
#include "platform/db/rowcheck.h"
#include "seasonticket/common/deskcontracts.h"
#include "seasonticket/desk/earlierledger/kgs020.h"
#include "seasonticket/desk/earlierledger/kgs080.h"
#include "shell/screenfactory.h"

// The deposit status list and the group screens.
namespace zelu::desk {
void RegisterDepositListAndGroupScreens() {
  ScreenFactory::registerScreen<TfrmKGS020>({QStringLiteral("KGS020")}, QStringLiteral("TfrmKGS020"));
  ScreenFactory::registerScreen<TfrmKGI070>({QStringLiteral("KGI070")}, QStringLiteral("TfrmKGI070"));
  ScreenFactory::registerScreen<TfrmKGS080>({QStringLiteral("KGS080")}, QStringLiteral("TfrmKGS080"));
  // A change locks its group; a new group numbers in the table.
  // The group panel of KGI070.
  const zelu::db::ProcContract group = deskcontract::WithClerkFields(
      kKGI070_01, {{"AGROUP_NAME", "KGI070 edtMemberName"},
                   {"ADELEGATE_NAME", "KGI070 edtDelegateName"}, {"ADELEGATE_TEL", "KGI070 edtDelegateTel"},
                   {"ADELEGATE_EMAIL", "KGI070 edtDelegateEmail"}, {"AACCEPT_DATE", "KGI070 medAcceptDate"},
                   {"ACANCEL_DATE", "KGI070 medCancelDate"}, {"ACHARGE_EMP_NO", "KGI070 edtChargeEmpNo1"},
                   {"AREMARKS", "KGI070 meoRemarks"}});
  // The callback works out from a call's own parameters which KG040MS row is concerned. The group
  // number is trimmed so that one padded with blanks, such as "12  ", names the same row as "12".
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KGI070_01"), group, PR_KGI070_01, [](const zelu::db::ProcParams& p) {
    return zelu::db::ChangedRowLocks(
        p, {QStringLiteral("KG040MS"), {{QStringLiteral("GROUP_NO"), p.value(QStringLiteral("AGROUP_NO")).trimmed()}}},
        QStringLiteral("KG040MS"));
  });
}
}  // namespace zelu::desk
