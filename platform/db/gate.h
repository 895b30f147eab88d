#pragma once
#include <QString>
#include <QStringList>

namespace zelu::db {

class DbConnection;

// The lift-gate system's objects on the program's connection. Its daily use rows and
// blacklist are written as RFGATE.GATEUSE and RFGATE.BLACKLIST; its pass log, which the gate
// system offers through a database link, as the table named by kLinkTable. On SQLite both
// schemas are attached databases (files from the connection's attached-file settings); on
// PostgreSQL they are schemas named after the program's schema: "rfgate" and "gatelink"
// beside "public", "<schema>_rfgate" and "<schema>_gatelink" beside any other.
namespace gate {

inline const QString kGateSchema = QStringLiteral("RFGATE");
inline const QString kLinkSchema = QStringLiteral("gatelink");
// The link log "GATELOG2@GVN": "@" cannot be written on either backend.
inline const QString kLinkTable = QStringLiteral("gatelink.GATELOG2");

// The attached SQLite databases, in attach order.
inline QStringList attachedNames() { return {kGateSchema, kLinkSchema}; }

// The statement as the connection runs it: RFGATE. and gatelink. name the schemas of the
// program's schema on PostgreSQL; SQLite takes the text unchanged. Throws DbError.
QString gateSql(DbConnection& db, const QString& sql);

// Creates the gate tables where they are missing (the demo's gate files). SQLite only; the
// PostgreSQL schemas come with the schema scripts. Throws DbError.
void ensureGateTables(DbConnection& db);

}  // namespace gate
}  // namespace zelu::db
