/*
 * Gives a SQLite connection the SQL functions that protect, read and index personal text, and lets
 * C++ callbacks serve as further SQL functions. registerSqliteFunctions hands each built-in
 * function its own copy of a key, then installs the callbacks from a process-wide list whose
 * entries SQLite refers to by address. While a callback runs, a thread-local handle lets it query
 * the connection that called it through sqliteCallerValue. The key helpers create and read the key
 * file and tell whether a database was filled under the same key. readOverTexts goes the other way
 * and sends program values through a query in batches.
 */
#include "platform/db/sqlfunctions.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <memory>
#include <deque>
#include <vector>

#include "platform/db/datefunctions.h"
#include "platform/db/roomfunctions.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "platform/db/unreadreason.h"

namespace zelu::db {

namespace personal {
namespace {
// A stored blob is nonce, cipher text and tag in that order, so it is 28 bytes longer than the
// UTF-8 text. Changing either size makes the values already stored unreadable.
constexpr int kNonce = 12;
constexpr int kTag = 16;
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
}  // namespace

// Encrypts with AES-256-GCM under a fresh random nonce, so the same text gives a different result
// each time and stored values cannot be compared for equality; blindIndex serves that. Five bytes
// of text become 12 + 5 + 16 = 33 bytes, which are 44 base64 characters after the marker. Gives
// nullopt for a key that is not 32 bytes long and when OpenSSL fails.
std::optional<QString> encrypt(const QString& text, const QByteArray& key) {
  if (key.size() != 32) return std::nullopt;
  const QByteArray plain = text.toUtf8();
  unsigned char nonce[kNonce];
  if (RAND_bytes(nonce, kNonce) != 1) return std::nullopt;
  CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  // GCM output is as long as its input; the spare 16 bytes also keep the buffer from being empty
  // for an empty text.
  std::vector<unsigned char> out(plain.size() + 16);
  int len = 0, total = 0;
  // The order counts: the cipher first, then the nonce length, and the key and nonce last, once
  // the context knows that length.
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) != 1 ||
      EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                         nonce) != 1 ||
      EVP_EncryptUpdate(ctx.get(), out.data(), &len, reinterpret_cast<const unsigned char*>(plain.constData()),
                        static_cast<int>(plain.size())) != 1)
    return std::nullopt;
  total = len;
  if (EVP_EncryptFinal_ex(ctx.get(), out.data() + total, &len) != 1) return std::nullopt;
  total += len;
  unsigned char tag[kTag];
  // The tag exists only after EVP_EncryptFinal_ex has finished the message.
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag, tag) != 1) return std::nullopt;
  QByteArray blob(reinterpret_cast<const char*>(nonce), kNonce);
  blob.append(reinterpret_cast<const char*>(out.data()), total);
  blob.append(reinterpret_cast<const char*>(tag), kTag);
  return QString::fromLatin1(kSqliteMarker) + QString::fromLatin1(blob.toBase64());
}

// Judges by the prefix alone, without a key, so a clear text that happens to begin with one of
// these prefixes counts as protected too.
bool isStoredForm(const QString& value) {
  return value.startsWith(QLatin1String(kSqliteMarker)) || value.startsWith(QLatin1String("ZP1:")) ||
         value.startsWith(QLatin1String("ZP2:"));
}

// A value without the SQLite marker comes back unchanged, even when no key is set. With the
// marker, nullopt means a key of the wrong length, a blob too short, or a tag that does not match
// because the key differs or the data was altered.
std::optional<QString> decrypt(const QString& stored, const QByteArray& key) {
  if (!stored.startsWith(QLatin1String(kSqliteMarker))) return stored;
  if (key.size() != 32) return std::nullopt;
  // The 4 skips the marker and must stay equal to its length.
  const QByteArray blob = QByteArray::fromBase64(stored.mid(4).toLatin1());
  // Without this check a truncated value would make cipherLen negative. Exactly 28 bytes is valid
  // and stands for an empty text.
  if (blob.size() < kNonce + kTag) return std::nullopt;
  const auto* bytes = reinterpret_cast<const unsigned char*>(blob.constData());
  // For a blob of 33 bytes this is 33 - 12 - 16 = 5.
  const int cipherLen = static_cast<int>(blob.size()) - kNonce - kTag;
  CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  std::vector<unsigned char> out(cipherLen + 16);
  int len = 0, total = 0;
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) != 1 ||
      EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                         bytes) != 1 ||
      EVP_DecryptUpdate(ctx.get(), out.data(), &len, bytes + kNonce, cipherLen) != 1)
    return std::nullopt;
  total = len;
  // The expected tag must be set before EVP_DecryptFinal_ex, which compares it. Until that call
  // succeeds the bytes in `out` are unverified and must not be returned.
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag,
                          const_cast<unsigned char*>(bytes + kNonce + cipherLen)) != 1)
    return std::nullopt;
  if (EVP_DecryptFinal_ex(ctx.get(), out.data() + total, &len) != 1) return std::nullopt;
  total += len;
  return QString::fromUtf8(reinterpret_cast<const char*>(out.data()), total);
}

// Gives the 32 key bytes written as 64 hex digits, in either case and with blanks or line ends
// around them; anything else gives an empty array.
QByteArray readKeyFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray hex = f.readAll().trimmed();
  if (hex.size() != 64) return {};
  // QByteArray::fromHex skips characters that are not hex digits, so a damaged file would
  // otherwise yield a shorter key instead of none.
  for (char c : hex)
    if (!isxdigit(static_cast<unsigned char>(c))) return {};
  return QByteArray::fromHex(hex);
}

// True means that a valid key stands at `path`, not that it is the one generated here; a caller
// has to read the file to learn the key.
bool writeNewKeyFile(const QString& path) {
  unsigned char key[32];
  if (RAND_bytes(key, sizeof key) != 1) return false;
  QDir().mkpath(QFileInfo(path).absolutePath());
  // Written whole beside the file, then moved in without replacing: a valid key another
  // program put there meanwhile is kept, so two programs never end up with different keys.
  const QString fresh = path + QStringLiteral(".new-") + QUuid::createUuid().toString(QUuid::Id128);
  {
    QFile f(fresh);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    // Access is narrowed to the owner while the file is still empty, before the key is written.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray hex = QByteArray(reinterpret_cast<const char*>(key), sizeof key).toHex();
    // The flush brings a failed write to light before the file is moved into place.
    if (f.write(hex) != hex.size() || !f.flush()) {
      f.remove();
      return false;
    }
  }
  // QFile::rename refuses to overwrite an existing file, which is what keeps another program's
  // key.
  bool placed = QFile::rename(fresh, path);
  if (!placed && readKeyFile(path).isEmpty()) {  // a malformed file is replaced
    QFile::remove(path);
    placed = QFile::rename(fresh, path);
  }
  // Clears away the unused key when the move failed; after a successful move nothing is left under
  // this name.
  QFile::remove(fresh);
  return placed || !readKeyFile(path).isEmpty();
}

// An HMAC of a fixed label under the key: a database can keep it and compare keys without holding
// the key itself. With another label, databases already marked would be refused as belonging to a
// different key.
QString keyCheckValue(const QByteArray& key) {
  if (key.isEmpty()) return {};
  return QString::fromLatin1(
      QMessageAuthenticationCode::hash("zelu personal-data key check", key, QCryptographicHash::Sha256).toHex());
}

// Derives a separate key, so that the index and the encryption do not share one. An empty key
// stays empty, which blindIndexOf relies on to refuse.
QByteArray blindIndexKey(const QByteArray& key) {
  if (key.isEmpty()) return {};
  return QMessageAuthenticationCode::hash("zelu blind index", key, QCryptographicHash::Sha256);
}

// Keeps the first 16 of the 32 HMAC bytes, as 32 hex digits. Equal texts under one key give equal
// values, so equality searches work on them, but ranges and prefixes do not. The text is taken as
// it is: "A1" and "a1" give different values, so any normalizing belongs before the call.
QString blindIndex(const QString& text, const QByteArray& indexKey) {
  const QByteArray utf8 = text.toUtf8();
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), indexKey.constData(), static_cast<int>(indexKey.size()),
       reinterpret_cast<const unsigned char*>(utf8.constData()), static_cast<size_t>(utf8.size()), mac, &length);
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(mac), 16).toHex());
}

// An empty result means the connection may be used; otherwise it is the message to show. The
// database holds one check value, and the first workstation with a key sets it.
QString verifySqliteKey(QSqlDatabase& db, const QByteArray& key) {
  if (key.isEmpty()) return {};  // without a key nothing personal is written or read
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'PERSONAL_KEY_CHECK'")) ||
      !q.next())
    return errorText(q.lastError(), Backend::Sqlite);
  if (q.value(0).toInt() == 0) return {};  // the schema adds the table and keeps the value
  const QString mine = keyCheckValue(key);
  const QString readKept = QStringLiteral("SELECT CHECK_VALUE FROM PERSONAL_KEY_CHECK WHERE ONLY_ROW = 1");
  if (!q.exec(readKept)) return errorText(q.lastError(), Backend::Sqlite);
  QString kept = q.next() ? q.value(0).toString() : QString();
  if (kept.isEmpty()) {
    // First use under a key: keep it. A desk that got there first wins; its value is read back.
    q.finish();
    QSqlQuery keep(db);
    keep.prepare(QStringLiteral("INSERT OR IGNORE INTO PERSONAL_KEY_CHECK (ONLY_ROW, CHECK_VALUE) VALUES (1, ?)"));
    keep.addBindValue(mine);
    if (!keep.exec()) return errorText(keep.lastError(), Backend::Sqlite);
    if (!q.exec(readKept) || !q.next()) return errorText(q.lastError(), Backend::Sqlite);
    kept = q.value(0).toString();
  }
  if (kept == mine) return {};
  return QStringLiteral("이 데이터베이스의 개인정보는 다른 개인정보 키로 저장되어 있어 이 컴퓨터의 키로는 열 수 없습니다.\r"
                        "ZELU_K.ini [DATABASE] PERSONAL_KEY_FILE의 키 파일을 확인하십시오.");
}
}  // namespace personal

namespace {

// SQLite keeps the address of an entry as the function's user data, so an entry must neither move
// nor go away while a connection can still call it.
struct AddedFunction {
  QString name;
  int argCount;
  SqliteScalar fn;
  SqlitePurity purity;
};

// A deque, because push_back leaves its existing elements where they are; a vector would move them
// when it grows and leave SQLite with dangling pointers.
std::deque<AddedFunction>& addedFunctions() {
  static std::deque<AddedFunction> list;
  return list;
}

// The text is asked for before its length: sqlite3_value_text may convert the value, and
// sqlite3_value_bytes then counts the UTF-8 bytes of the result. SQL NULL gives an empty string,
// so callers that must tell the two apart check the type first.
QString argText(sqlite3_value* v) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context* ctx, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  // SQLITE_TRANSIENT makes SQLite copy the bytes, as `utf8` is gone when this returns.
  sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

// NULL stays NULL, but an empty text is encrypted like any other. The key is the copy made when
// the function was registered on this connection.
void personalWrite(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const auto* key = static_cast<const QByteArray*>(sqlite3_user_data(ctx));
  const QString text = argText(argv[0]);
  if (personal::isStoredForm(text)) {
    // A value that is protected already was not read in clear: protecting it again would lose it.
    sqlite3_result_error(ctx, personal::kStoredAgain, -1);
    return;
  }
  const auto stored = personal::encrypt(text, *key);
  if (!stored) {
    sqlite3_result_error(ctx, "personal-data key is not set on this workstation", -1);
    return;
  }
  resultText(ctx, *stored);
}

// A value that cannot be opened fails the whole statement rather than giving NULL, so it is not
// mistaken for an absent one.
void personalRead(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const auto* key = static_cast<const QByteArray*>(sqlite3_user_data(ctx));
  const auto text = personal::decrypt(argText(argv[0]), *key);
  if (!text) {
    sqlite3_result_error(ctx, "personal data cannot be read with this workstation's key", -1);
    return;
  }
  resultText(ctx, *text);
}

// Integers arrive as qint64, and blobs are copied, since SQLite's buffer does not outlive the
// call.
QVariant toVariant(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant::fromValue<qint64>(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_NULL: return QVariant();
    case SQLITE_BLOB:
      return QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default: return argText(v);
  }
}

// The connection of the added function running now (they may read its tables).
thread_local sqlite3* callerDb = nullptr;

// Bridges SQLite to a callback from the list: converts the arguments, runs it with callerDb set,
// and turns its result or its DbError into the SQL outcome.
void addedScalar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const auto* f = static_cast<const AddedFunction*>(sqlite3_user_data(ctx));
  QVariantList args;
  for (int i = 0; i < argc; ++i) args << toVariant(argv[i]);
  // A callback's own query may call another added function on this thread, so the previous handle
  // is put back afterwards rather than cleared. Restore does so when the callback throws as well.
  sqlite3* const outer = callerDb;
  callerDb = sqlite3_context_db_handle(ctx);
  struct Restore {
    sqlite3* outer;
    ~Restore() { callerDb = outer; }
  } restore{outer};
  try {
    const QVariant r = f->fn(args);
    // Types other than integer and double go back as text, so a callback that returns a bool gives
    // 'true' or 'false' and not 1 or 0.
    if (r.isNull()) sqlite3_result_null(ctx);
    else if (r.typeId() == QMetaType::LongLong || r.typeId() == QMetaType::Int) sqlite3_result_int64(ctx, r.toLongLong());
    else if (r.typeId() == QMetaType::Double) sqlite3_result_double(ctx, r.toDouble());
    else resultText(ctx, r.toString());
  } catch (const DbError& e) {
    // A callback reports failure by throwing DbError; it becomes an SQL error here, because a C++
    // exception must not unwind through SQLite's C code.
    sqlite3_result_error(ctx, e.message().toUtf8().constData(), -1);
  }
}

// NULL tells a query that this workstation has no key, without failing it.
void keyCheck(sqlite3_context* ctx, int, sqlite3_value**) {
  const auto* key = static_cast<const QByteArray*>(sqlite3_user_data(ctx));
  if (key->isEmpty()) sqlite3_result_null(ctx);
  else resultText(ctx, personal::keyCheckValue(*key));
}

void blindIndexOf(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  // This function's user data is the derived index key, not the personal-data key itself.
  const auto* indexKey = static_cast<const QByteArray*>(sqlite3_user_data(ctx));
  if (indexKey->isEmpty()) {
    sqlite3_result_error(ctx, "personal-data key is not set on this workstation", -1);
    return;
  }
  resultText(ctx, personal::blindIndex(argText(argv[0]), *indexKey));
}

// SQLite calls this when a function is replaced or its connection closes, which is why each
// registration needs a QByteArray of its own.
void deleteKey(void* p) { delete static_cast<QByteArray*>(p); }

}  // namespace

// Runs a query on the connection whose added function is now executing and gives the first column
// of its first row. No row and a NULL column both give a null QVariant. It works only inside such
// a function, on the same thread.
QVariant sqliteCallerValue(const char* sql, const QVariantList& values) {
  if (!callerDb) throw DbError(QStringLiteral("no SQL function is running"));
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(callerDb, sql, -1, &stmt, nullptr) != SQLITE_OK)
    throw DbError(QString::fromUtf8(sqlite3_errmsg(callerDb)));
  // Finalizes the statement on the error paths too; one left open would keep the connection from
  // closing.
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(stmt, sqlite3_finalize);
  // SQLite numbers parameters from 1, so values[0] fills ?1.
  for (int i = 0; i < values.size(); ++i) {
    const QVariant& v = values[i];
    int rc;
    if (v.isNull()) {
      rc = sqlite3_bind_null(stmt, i + 1);
    } else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
      rc = sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
    } else {
      const QByteArray utf8 = v.toString().toUtf8();
      rc = sqlite3_bind_text(stmt, i + 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) throw DbError(QString::fromUtf8(sqlite3_errmsg(callerDb)));
  }
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) return {};
  if (rc != SQLITE_ROW) throw DbError(QString::fromUtf8(sqlite3_errmsg(callerDb)));
  // The value is copied into the result before `owner` finalizes the statement it belongs to.
  return toVariant(sqlite3_column_value(stmt, 0));
}

// Adding the same name and argument count again changes the entry in place, so its address holds
// and open connections call the new function at once. Their determinism flag stays as registered,
// and a new name reaches a connection only through registerSqliteFunctions.
void addSqliteFunction(const QString& name, int argCount, SqliteScalar fn, SqlitePurity purity) {
  for (auto& f : addedFunctions())
    if (f.name.compare(name, Qt::CaseInsensitive) == 0 && f.argCount == argCount) {
      f.fn = std::move(fn);
      f.purity = purity;
      return;
    }
  addedFunctions().push_back({name, argCount, std::move(fn), purity});
}

// Needs an open connection, whose driver handle is the sqlite3 pointer. An empty key is accepted:
// the functions exist, and those that need the key fail when called. After a change of key this
// must run again, since each function holds a copy.
void registerSqliteFunctions(QSqlDatabase& db, const QByteArray& personalKey) {
  const QVariant handle = db.driver()->handle();
  auto* sqlite = *static_cast<sqlite3* const*>(handle.data());
  if (!sqlite) throw DbError(QStringLiteral("no SQLite handle"));
  auto reg = [&](const char* name, void (*fn)(sqlite3_context*, int, sqlite3_value**), int argCount = 1) {
    // These are not marked deterministic: encryption gives a new result for each call. If
    // registration fails, SQLite itself calls deleteKey, so the copy is not leaked.
    if (sqlite3_create_function_v2(sqlite, name, argCount, SQLITE_UTF8, new QByteArray(personalKey), fn, nullptr,
                                   nullptr, deleteKey) != SQLITE_OK)
      throw DbError(QStringLiteral("cannot register ") + QString::fromLatin1(name));
  };
  reg("FN_ZA010MS_03", personalWrite);
  reg("FN_ZA010MS_10", personalWrite);
  reg("FN_ZA010MS_04", personalRead);
  reg("ZELU_KEY_CHECK", keyCheck, 0);
  // The same for every row of a statement: worked out once for a constant argument.
  if (sqlite3_create_function_v2(sqlite, "ZELU_BLIND_INDEX", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                 new QByteArray(personal::blindIndexKey(personalKey)), blindIndexOf, nullptr, nullptr,
                                 deleteKey) != SQLITE_OK)
    throw DbError(QStringLiteral("cannot register ZELU_BLIND_INDEX"));
  // Whatever is to be installed on this connection must be in the list before the loop below runs.
  addDateFunctions();
  addRoomFunctions();
  // The name of a business-place code, also of a place no longer in use; NULL when unknown.
  addSqliteFunction(QStringLiteral("FN_GET_UPJANG_NAME"), 1, [](const QVariantList& args) {
    return sqliteCallerValue("SELECT UPJANG_NAME FROM JA010MS WHERE UPJANG_CODE = ?1", args);
  });
  // The name of a code within a code list of ZX010MS; NULL when there is no such row.
  addSqliteFunction(QStringLiteral("FN_GET_CODE_NAME"), 2, [](const QVariantList& args) {
    return sqliteCallerValue("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = ?1 AND DETAIL = ?2", args);
  });
  for (const auto& f : addedFunctions()) {
    // Deterministic lets SQLite reuse a result for the same arguments, which would be wrong for a
    // function that reads tables.
    const int flags = SQLITE_UTF8 | (f.purity == SqlitePurity::Pure ? SQLITE_DETERMINISTIC : 0);
    // No destructor is passed, as the entry belongs to the static list and not to the connection.
    if (sqlite3_create_function_v2(sqlite, f.name.toUtf8().constData(), f.argCount, flags,
                                   const_cast<AddedFunction*>(&f), addedScalar, nullptr, nullptr, nullptr) != SQLITE_OK)
      throw DbError(QStringLiteral("cannot register ") + f.name);
  }
}

QStringList personal::clearTexts(DbConnection& db, const QStringList& stored) {
  return readOverTexts(db, db.dialect().clearTextsSql(), stored);
}

// Runs `sql` over the texts in batches bound to its VALUES parameter: 12000 texts take three runs,
// of 5000, 5000 and 2000, and an empty list takes none. The result is flat: with two columns, the
// row for text i sits at 2i and 2i + 1. That holds only if `sql` returns one row for each text in
// the order given, because the rows carry no index.
QStringList readOverTexts(DbConnection& db, const QString& sql, const QStringList& texts, int columns) {
  constexpr qsizetype kBatch = 5000;
  QStringList out;
  out.reserve(texts.size() * columns);
  for (qsizetype at = 0; at < texts.size(); at += kBatch) {
    const QStringList part = texts.mid(at, kBatch);
    SqlQuery q(db);
    q.prepare(sql);
    q.bind(QStringLiteral("VALUES"), db.dialect().personalBatch(part));
    if (!q.exec())
      throw personal::ReadError(q.lastError(), q.raw().lastError().nativeErrorCode(), errorDetail(q.raw().lastError()));
    qsizetype got = 0;
    while (q.next()) {
      for (int c = 0; c < columns; ++c) out << q.str(c);
      ++got;
    }
    // A missing or extra row would shift the results after it onto the wrong texts, so the whole
    // read fails instead.
    if (got != part.size()) throw DbError(QStringLiteral("the values were not all read"));
  }
  return out;
}

}  // namespace zelu::db
