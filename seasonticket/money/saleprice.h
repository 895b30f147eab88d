#pragma once
#include <QList>
#include <QString>

#include "platform/db/connection.h"
#include "platform/db/proccontract.h"
#include "seasonticket/reception/reception.h"
#include "seasonticket/reception/receptionfacts.h"

// What a reception that is sold or registered needs before it is stored, read by its writer:
// the codes its fee is checked for, and the price of the fee menu it is sold at.
namespace seasonticket {

// The reception's rules (ReceptionRules) with the codes the fee check requires made required:
// reception phase, ticket kind, issue kind, area and named/unnamed (adult/child is derived by the writer).
QList<zelu::db::ParamRule> PricedReceptionRules(zelu::db::ParamKind acceptDay);

// The fee menu's price row at the season-ticket place "5057" in the reception's season (the
// season the ticket is sold for). Why the reception may not be sold at `menuCode`: no price row, a row of
// other codes (member kind, ticket kind, phase, adult/child), no price, or a list or sale price
// handed that differs from the row's. "" when the reception is priced as the row says. Inside
// the writer's transaction.
QString SalePriceRefusal(zelu::db::DbConnection& db, const ReceptionRecord& r, const QString& menuCode);

// Money taken for a sale is its price exactly: short of it is no sale, and beyond it is no part
// of it. The refusal naming both amounts; "" when they are equal.
QString PaidAgainstPriceRefusal(qint64 paid, qint64 price);

}  // namespace seasonticket
