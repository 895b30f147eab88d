#pragma once
#include <QString>
#include <QStringList>

namespace seasonticket {

// The last season of the earlier ledger (deposits KG010MS, receptions KG020MS, issue rows
// KG030MS): [CONFIG] EARLIER_LEDGER_SEASON of ZELU_K.ini, four digits; "2011" when the key is
// missing or not a four-digit year.
QString EarlierLedgerSeason();

// That season and the two before it, newest first ("2011", "2010", "2009" by default).
QStringList EarlierLedgerSeasons();

}  // namespace seasonticket
