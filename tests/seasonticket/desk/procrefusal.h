#pragma once
// A procedure run on its own, as any caller would run it: inside a transaction that is
// committed only when the procedure stores.
#include <QString>

#include "platform/db/connection.h"
#include "platform/db/storedproc.h"

namespace zelu::test {

// The text of the procedure's refusal (ProcRefusal) for `params`; empty when it stored.
inline QString RefusalOf(db::DbConnection& connection, const db::ProcFunction& procedure, db::ProcParams params) {
  db::DbTransaction tx(connection);
  try {
    procedure(connection, params);
  } catch (const db::ProcRefusal& refusal) {
    return refusal.message();
  }
  tx.commit();
  return {};
}

}  // namespace zelu::test
