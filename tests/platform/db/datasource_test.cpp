// A data source is a PostgreSQL server when it is a URI or a conninfo of any connection keyword;
// anything else is a SQLite file.
#include <gtest/gtest.h>

#include "platform/db/connection.h"

using zelu::db::Backend;
using zelu::db::DbConnection;

TEST(DataSource, ConninfoOfAnyConnectionKeywordIsAServer) {
  const struct {
    const char* source;
    Backend backend;
  } cases[] = {
      {"postgresql://desk@db.example/zelu", Backend::Postgres},
      {"host=db.example port=5432 dbname=zelu", Backend::Postgres},
      {"hostaddr=10.0.0.5 port=5432", Backend::Postgres},
      {"service=zelu", Backend::Postgres},
      {"port=5432 user=desk", Backend::Postgres},
      {"/srv/zelu/data/demo.db", Backend::Sqlite},
      {"demo.db", Backend::Sqlite},
      {"C:/Zelu/data/ghost=1.db", Backend::Sqlite},
      {":memory:", Backend::Sqlite},
  };
  for (const auto& c : cases) EXPECT_EQ(DbConnection::backendFor(QString::fromUtf8(c.source)), c.backend) << c.source;
}
