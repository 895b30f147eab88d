/*
 * Reads the permitted menu and the connection title through queries the caller lends. The menu is
 * built by an outer query over the menus and an inner one, prepared once and run again for each
 * menu with its id. Guards close the queries when the functions end.
 */
#include "shell/menuloader.h"

namespace {
// Closes a query on every way out of the menu build.
struct CloseOnExit {
  zelu::db::SqlQuery& q;
  ~CloseOnExit() { q.close(); }
};
}  // namespace

QString LoadConnectionTitle(zelu::db::SqlQuery& query, const QString& databaseUser) {
  CloseOnExit closer{query};
  query.prepare(QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Z9999' AND DETAIL = :P0"));
  query.bind(QStringLiteral("P0"), databaseUser.toUpper());
  query.execOrThrow();
  // The returned string is built before the guard's destructor runs, so the row is read while the
  // query is still open.
  return query.next() ? query.str(0) : QString();
}

// If the level grants A and B, a 'Y' row adds C and an 'N' row removes B, the result is A and C.
// An employee without a level row matches no level programs and gets only the additions.
QList<MenuEntry> LoadPermittedMenu(zelu::db::SqlQuery& menus, zelu::db::SqlQuery& programs, const QString& projectId,
                                   const QString& empNo) {
  CloseOnExit closeMenus{menus};
  CloseOnExit closePrograms{programs};
  menus.prepare(QStringLiteral(
      "SELECT MENU_ID, MENU_NAME FROM ZA040MS WHERE PROJECT_ID = :P0 AND DISPLAY_SEQ > 0 ORDER BY DISPLAY_SEQ"));
  menus.bind(QStringLiteral("P0"), projectId);
  menus.execOrThrow();
  // (level's programs UNION ALL additions) EXCEPT removals: the set operators apply left to
  // right on both backends.
  programs.prepare(QStringLiteral(R"(
SELECT MENU_ID, PROGRAM_ID, PROGRAM_NAME FROM ZA050MS
 WHERE PROJECT_ID = :P0 AND MENU_ID = :P1
   AND PROGRAM_ID IN (
         SELECT PROGRAM_ID FROM ZA140MS
          WHERE PROJECT_ID = :P0
            AND PROJECT_LEVEL = (SELECT PROJECT_LEVEL FROM ZA130MS WHERE EMP_NO = :P2 AND PROJECT_ID = :P0)
         UNION ALL
         SELECT PROGRAM_ID FROM ZA150MS WHERE EMP_NO = :P2 AND PROJECT_ID = :P0 AND ADD_YN = 'Y'
         EXCEPT
         SELECT PROGRAM_ID FROM ZA150MS WHERE EMP_NO = :P2 AND PROJECT_ID = :P0 AND ADD_YN = 'N')
   AND DISPLAY_SEQ > 0
 ORDER BY DISPLAY_SEQ)"));
  QList<MenuEntry> result;
  while (menus.next()) {
    MenuEntry entry{menus.str(QStringLiteral("MENU_ID")), menus.str(QStringLiteral("MENU_NAME")), {}};
    programs.bind(QStringLiteral("P0"), projectId);
    programs.bind(QStringLiteral("P1"), entry.menuId);
    programs.bind(QStringLiteral("P2"), empNo);
    programs.execOrThrow();
    while (programs.next())
      entry.programs.append({programs.str(QStringLiteral("PROGRAM_ID")), programs.str(QStringLiteral("PROGRAM_NAME"))});
    // Ends this menu's result set before the next pass binds and executes the same statement
    // again.
    programs.close();
    if (!entry.programs.isEmpty()) result.append(entry);
  }
  return result;
}
