#pragma once
// A procedure run on its own, in a transaction of its own as a save runs it.
#include <QString>

#include "platform/db/connection.h"
#include "platform/db/storedproc.h"

namespace zelu::test {

// The text of the procedure's refusal (rolled back), or empty when it wrote and committed.
// Another failure (a DbError that is no refusal) goes on to the test.
inline QString RefusalOf(zelu::db::DbConnection& db, const zelu::db::ProcFunction& proc, zelu::db::ProcParams params) {
  try {
    zelu::db::DbTransaction tx(db);
    proc(db, params);
    tx.commit();
  } catch (const zelu::db::ProcRefusal& e) {
    return e.message();
  }
  return {};
}

}  // namespace zelu::test
