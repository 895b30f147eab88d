#pragma once
#include <QString>

#include "platform/db/connection.h"

// The photo check's work list (KGS122) holds the current season's receptions with a photo that
// is neither marked checked (M_VIRTUALID "Y") nor entered in the error table (KG220PT).
namespace photocheck {

// A reception row whose stored photo is being replaced or removed goes back on the work list:
// its checked mark is cleared and an error-table entry made for the earlier photo is removed.
// Runs inside the writer's transaction. Throws zelu::db::DbError.
void BackToWorkList(zelu::db::DbConnection& db, const QString& seasonYear, const QString& acceptNo,
                    const QString& useYn);

}  // namespace photocheck
