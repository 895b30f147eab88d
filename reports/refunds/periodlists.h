#pragma once
#include "reports/refunds/rangereport.h"

// The period lists that are only a description of the range search: the advance-payment
// transfers KHS020 and KHS030 (with their server report in the strip) and the golf deferred
// payments KHS060 and the package sales KHS050. A program id without a description gives nullptr.
const RangeReport* PeriodList(const QString& programId);
