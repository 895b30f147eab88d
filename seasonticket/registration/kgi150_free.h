#pragma once
#include <QString>

#include "platform/db/connection.h"
#include "seasonticket/registration/kgi150_save.h"

// Season-ticket payment rows (KG210MS) and the free registration's save.
namespace kgi150 {

// One payment of a registration: its pay code ('000' free, '110' cash, '115' cash of sales
// method "20", '120' card), sequence and amount.
struct SeasonPayment {
  QString payCode;
  int paySeq = 0;
  qint64 amount = 0;
};

// Writes the KG210MS row of a payment with the registration's numbers, inside the caller's
// transaction. Throws zelu::db::DbError.
void InsertSeasonPayment(zelu::db::DbConnection& db, const ReceptionRecord& r, const ReceptionNumbers& numbers,
                         const SeasonPayment& payment);

// A free registration in one transaction: the numbers, the reception with its buyer, and one
// payment row with pay code '000', sequence 0 and no amount. Throws zelu::db::DbError after
// rolling everything back.
ReceptionNumbers SaveFreeRegistration(zelu::db::DbConnection& db, const ReceptionRecord& r);

}  // namespace kgi150
