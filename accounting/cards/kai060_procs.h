#pragma once
#include "platform/db/storedproc.h"

// PR_KAI060_01: writes one card-number prefix row of KA010MS.
//   inputs  ACARD_NO_CLASS_1, ACARD_NO_CLASS_4 (the key), ACARD_COMPANY_CODE, AEDITSTATUS,
//           AU_EMP_NO, AU_IP
//   "2"     inserts the row with the I_ and U_ audit columns; a prefix already there is
//           refused by the table's key (the database's error)
//   "1"     changes the company of the row of the key and its U_ audit columns
//   "3"     deletes the row of the key
//   "1" or "3" is refused (kChangedSinceRead) when no row of the key is there, or when the
//           caller passed the company it read (RACARD_COMPANY_CODE) and the row holds another.
//   Runs inside the caller's transaction; no output.
void PR_KAI060_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
extern const zelu::db::ProcContract kKAI060_01;
// Why the prefix of `params` could never match a card number, "" when it can: ACARD_NO_CLASS_1
// not 4 digits, or ACARD_NO_CLASS_4 not 2 (the check PR_KAI060_01 runs; CardPrefixPartRefusal
// gives one part's, as KAI060 asks it per field).
QString CardPrefixRefusal(const zelu::db::ProcParams& params);
QString CardPrefixPartRefusal(const QString& param, const QString& value);
// The row a call of PR_KAI060_01 writes: the KA010MS row of its prefix.
zelu::db::RowKey CardPrefixRow(const zelu::db::ProcParams& params);
