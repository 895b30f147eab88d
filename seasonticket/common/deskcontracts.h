#pragma once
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

}  // namespace deskcontract
