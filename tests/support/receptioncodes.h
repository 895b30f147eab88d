#pragma once
// The code lists a new reception's codes are picked from (ZX010MS), as an installation keeps
// them: the reception writers refuse a code not of its list and read the area's name from it.
#include <QString>
#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/sqlquery.h"

namespace zelu::test {

inline void AddReceptionCodeLists(zelu::db::DbConnection& db) {
  struct List {
    const char* head;
    QStringList codes;
  };
  const List lists[] = {
      {"K0042", {"10", "20", "30", "40", "50", "60", "70"}},
      {"K0043", {"10", "20", "30", "34", "35", "37", "40", "42", "48", "50", "60", "64", "65", "67", "88", "90", "92"}},
      {"K0031", {"10", "20", "30", "40", "50"}},
      {"K0041", {"10"}},
      {"K0032", {"10", "20", "30", "40", "50", "80"}},
      {"K0035", {"92", "94"}},
      {"K0053", {"01", "36"}},
      {"K0054", {"10", "60"}},
  };
  zelu::db::SqlQuery q(db);
  for (const List& list : lists) {
    for (const QString& code : list.codes) {
      const QVariantMap key = {{QStringLiteral("H"), QString::fromLatin1(list.head)}, {QStringLiteral("D"), code}};
      q.run(QStringLiteral("SELECT COUNT(*) FROM ZX010MS WHERE HEAD = :H AND DETAIL = :D"), key);
      const bool stored = q.next() && q.value(0).toLongLong() > 0;
      q.close();
      if (!stored)
        q.run(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES (:H, :D, :N)"),
              {{QStringLiteral("H"), QString::fromLatin1(list.head)}, {QStringLiteral("D"), code},
               {QStringLiteral("N"), QStringLiteral("%1-%2").arg(QString::fromLatin1(list.head), code)}});
    }
  }
}

}  // namespace zelu::test
