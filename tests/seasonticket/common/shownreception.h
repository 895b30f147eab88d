#pragma once
// The reception as a screen's search and display read it, for tests that hand a change its
// input without a screen: the row of the number in the input's state (else its first row) and
// the first payment line in the input's line state, with their stored values.
#include "seasonticket/reception/changecode.h"

namespace zelu::test {

inline changecode::ShownReception ReadAsShown(db::DbConnection& db, const changecode::ChangeInput& in,
                                              changecode::TablePair tables = changecode::TablePair::Receptions) {
  return changecode::ReadShown(db, tables, in);
}

// The input with the reception as shown.
inline changecode::ChangeInput AsShown(db::DbConnection& db, changecode::ChangeInput in,
                                       changecode::TablePair tables = changecode::TablePair::Receptions) {
  in.shown = ReadAsShown(db, in, tables);
  return in;
}

}  // namespace zelu::test
