#pragma once
#include <QString>

namespace zelu::db {
class DbConnection;
}  // namespace zelu::db

// The first address line of a holder is one a lookup filled, never typed: the clerk types only
// the rest (ADDRESS2). Every writer that stores such a line holds it to this rule.

// Where else the screen may have filled the line from, besides the zip lookup.
struct AddressSources {
  QString memberNo = {};        // the member lookup: the member's own home address (BA020MS)
  QString storedAddress1 = {};  // the stored row the screen shows: its own line, kept as it is
};

// The refusal of a first address line no lookup fills, "" when it holds: blank; the address (its
// three parts joined by blanks) of a row of the zip list ZX035MS for the zip code, as the zip
// field and the address lookup fill it; the home address of `also.memberNo`; or
// `also.storedAddress1`. Compared trimmed. Throws zelu::db::DbError when it cannot read.
QString ZipAddressRefusal(zelu::db::DbConnection& db, const QString& zipCode, const QString& address1,
                          const AddressSources& also = {});
