#pragma once
#include <QList>
#include <QPair>

#include "platform/db/proccontract.h"

// Parameters that many of the season-ticket desk's procedures take, stated once for their
// contracts (zelu::db::ProcContract).
namespace deskcontract {

// The season a row belongs to: SEASON_YEAR, four characters.
inline const zelu::db::ParamRule kSeasonYear{.name = "ASEASON_YEAR", .label = "시즌년도",
                                             .kind = zelu::db::ParamKind::Code, .length = 4, .required = true};

// The row state of a grid save: "2" a new row, "1" a changed one; these screens delete no row.
inline const zelu::db::ParamRule kEditStatus{.name = "AEDITSTATUS", .label = "작업구분",
                                             .kind = zelu::db::ParamKind::Code, .required = true,
                                             .values = {"2", "1"}};

// A deposit of the earlier ledger within its season: KG010MS.SEQ_NO, ten characters.
inline const zelu::db::ParamRule kDepositNo{.name = "ASEQ_NO", .label = "순번", .kind = zelu::db::ParamKind::Code,
                                            .length = 10, .required = true};

// The contract with each named parameter (every rule of that name) marked a clerk's decision,
// typed or picked at its screen field ("KGI030 medAcceptDate").
inline zelu::db::ProcContract WithClerkFields(zelu::db::ProcContract contract,
                                              const QList<QPair<const char*, const char*>>& fields) {
  for (const auto& [name, field] : fields)
    for (zelu::db::ParamRule& rule : contract.params)
      if (rule.name == QLatin1String(name)) rule.field = QString::fromUtf8(field);
  return contract;
}

}  // namespace deskcontract
