#pragma once
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>

namespace zelu::db {

class DbConnection;

// Personal data (identification, telephone, card numbers, addresses) is held in the
// database as an AES-256-GCM cipher text behind a marker prefix. On SQLite the functions
// FN_ZA010MS_03/10/04 are registered on the connection with the workstation's key; on
// PostgreSQL the schema creates them over pgcrypto with a server-side key.
namespace personal {
inline constexpr char kSqliteMarker[] = "ZE1:";
// Whether a value is held in a stored (protected) form: the workstation's "ZE1:", or the
// server's "ZP1:" (the earlier, iterated form) and "ZP2:".
bool isStoredForm(const QString& value);
// The protecting functions refuse a value in a stored form with this message.
inline constexpr char kStoredAgain[] = "개인정보를 읽지 못한 값(보호된 값)은 저장할 수 없습니다.";
// Stored form of a text, or nothing when the key is unusable.
std::optional<QString> encrypt(const QString& text, const QByteArray& key);
// Text of a stored value; a value without the marker comes back unchanged. Nothing when the
// value is marked but does not authenticate under the key.
std::optional<QString> decrypt(const QString& stored, const QByteArray& key);
// A key file holds 64 hexadecimal digits. Empty when missing or malformed.
QByteArray readKeyFile(const QString& path);
// Writes a fresh random key to the file (owner-only permissions), unless a valid key appears
// there meanwhile, which is kept. False on failure.
bool writeNewKeyFile(const QString& path);
// The value a SQLite file keeps of the key its personal data is written under (an HMAC of a
// fixed text, which tells keys apart without revealing them). Empty without a key.
QString keyCheckValue(const QByteArray& key);
// The key of the blind index, derived from the personal-data key (empty without one).
QByteArray blindIndexKey(const QByteArray& key);
// The blind index of a clear text: a keyed hash that finds equal values without reading them
// in clear (equal texts have equal hashes). 32 hexadecimal digits.
QString blindIndex(const QString& text, const QByteArray& indexKey);
// Compares the file's kept value with the key, keeping it first when the file has none yet.
// Empty when the key fits (or the file has no place for the value yet); else the message.
QString verifySqliteKey(QSqlDatabase& db, const QByteArray& key);
// The clear text of each stored value, in their order, read on the database in one statement
// per 5,000 values (PostgreSQL: the owner's batch reading function, the desks' right; SQLite:
// the registered reading function). Values without a marker come back as they are. Throws
// DbError when the database refuses.
QStringList clearTexts(DbConnection& db, const QStringList& stored);
}  // namespace personal

// Runs `sql` over the texts in batches of 5,000, each bound as :VALUES in the form of
// Dialect::personalBatch(); each text gives one row back, in the texts' order, whose first
// `columns` values are returned one row after another (NULL as a null text). Throws DbError
// when the database refuses or a batch gives back another number of rows.
QStringList readOverTexts(DbConnection& db, const QString& sql, const QStringList& texts, int columns = 1);

// A scalar SQL function that later folders add for SQLite (PostgreSQL gets it from the
// schema). The callback receives the arguments and returns the result or throws DbError.
using SqliteScalar = std::function<QVariant(const QVariantList& args)>;
// A pure function (its result depends on its arguments alone) is registered as deterministic,
// so SQLite works it out once for constant arguments instead of once a row.
enum class SqlitePurity { ReadsState, Pure };
void addSqliteFunction(const QString& name, int argCount, SqliteScalar fn,
                       SqlitePurity purity = SqlitePurity::ReadsState);
// For an added function that reads a table: runs a SELECT on the connection the calling
// statement runs on, with the values bound to ?1, ?2, ..., and returns the first column of
// the first row (NULL when there is none). Only valid inside an added function's callback;
// throws DbError otherwise or when the statement fails.
QVariant sqliteCallerValue(const char* sql, const QVariantList& values);

// Registers the personal-data functions, ZELU_KEY_CHECK() (the key's check value, NULL
// without a key), ZELU_BLIND_INDEX(text) (the blind index of a clear text, NULL for NULL), FN_GET_UPJANG_NAME and every added function on an open SQLite handle.
void registerSqliteFunctions(QSqlDatabase& db, const QByteArray& personalKey);

}  // namespace zelu::db
