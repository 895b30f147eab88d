#pragma once
#include <QString>

#include "platform/db/connection.h"
#include "seasonticket/registration/kgi150_save.h"

// The free registration's save.
namespace kgi150 {

// A free registration in one transaction: the numbers, the reception with its buyer, and one
// payment row with pay code '000', sequence 0 and no amount. Throws zelu::db::DbError after
// rolling everything back.
ReceptionNumbers SaveFreeRegistration(zelu::db::DbConnection& db, const ReceptionRecord& r);

}  // namespace kgi150
