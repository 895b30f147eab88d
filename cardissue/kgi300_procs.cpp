#include "cardissue/cardprocs.h"

// PR_KGI300_01: a changed line of the reception amount correction.
//
//   Inputs (text): ASEASON_YEAR and AUSE_YN (always empty: the screen has no such column),
//   AACCEPT_NO, APAY_SEQ, ASALE_AMT, AIPGUM_AMT, ACHANGE_FEE, AEDITSTATUS, AU_EMP_NO, AU_IP.
//   Output AERROR_MSG, always empty.
//
//   Writes nothing. Without the season year and the line's state the line cannot be told
//   from the same reception number of other seasons or from its cancel copies, so any write
//   here could change the wrong rows. The screen's own statements, which run right after
//   it with the season and the state, carry the correction.
// The changed line as the screen's grid sends it; a cancelled state's lines carry negative
// amounts.
const zelu::db::ProcContract kKGI300_01{
    {{.name = "AACCEPT_NO", .label = "접수번호", .kind = zelu::db::ParamKind::Code, .length = 5, .required = true,
      .meaning = zelu::db::Meaning::Key, .why = "the reception of the changed line; the procedure writes nothing"},
     {.name = "APAY_SEQ", .label = "순번", .kind = zelu::db::ParamKind::Count, .max = zelu::db::kIntegerColumnMax,
      .meaning = zelu::db::Meaning::Key, .why = "the changed line; the procedure writes nothing"},
     {.name = "ASALE_AMT", .label = "판매금액", .kind = zelu::db::ParamKind::Amount, .negative = true,
      .accepts = "negative: a cancelled state's lines carry negative amounts", .meaning = zelu::db::Meaning::Amount,
      .why = "the grid's corrected line amount; the procedure writes nothing (the screen's own statements do)",
      .field = "KGI300 rgrGrid"},
     {.name = "AIPGUM_AMT", .label = "입금금액", .kind = zelu::db::ParamKind::Amount, .negative = true,
      .accepts = "negative: a cancelled state's lines carry negative amounts", .meaning = zelu::db::Meaning::Amount,
      .why = "the grid's corrected line amount; the procedure writes nothing (the screen's own statements do)",
      .field = "KGI300 rgrGrid"},
     {.name = "ACHANGE_FEE", .label = "명의개서료", .kind = zelu::db::ParamKind::Amount, .negative = true,
      .accepts = "negative: a cancelled state's lines carry negative amounts", .meaning = zelu::db::Meaning::Amount,
      .why = "the grid's corrected line amount; the procedure writes nothing (the screen's own statements do)",
      .field = "KGI300 rgrGrid"},
     {.name = "AEDITSTATUS", .label = "작업구분", .kind = zelu::db::ParamKind::Code, .required = true, .values = {"1"}},
     zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    "writes nothing: the screen's own statements carry the correction, with the season and the state"};

void PR_KGI300_01(zelu::db::DbConnection& /*db*/, zelu::db::ProcParams& /*params*/) {}
