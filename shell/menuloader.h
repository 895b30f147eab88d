#pragma once
#include <QList>
#include <QString>

#include "platform/db/sqlquery.h"

// The menu of the programs an employee may use in a project, as the authority tables give
// it: top-level menus of ZA040MS and their programs of ZA050MS (DISPLAY_SEQ > 0, in
// DISPLAY_SEQ order), a program permitted when (the employee's level grants it, or an
// ADD_YN 'Y' row adds it) and no ADD_YN 'N' row removes it. Menus without a permitted
// program are left out.
struct MenuProgram {
  QString programId;
  QString programName;
};
struct MenuEntry {
  QString menuId;
  QString menuName;
  QList<MenuProgram> programs;
};

// Reads the menu with the two given queries (the data module's qryQuery and qryQuery2); both
// are closed afterwards, also on an error, which passes on as DbError.
QList<MenuEntry> LoadPermittedMenu(zelu::db::SqlQuery& menus, zelu::db::SqlQuery& programs, const QString& projectId,
                                   const QString& empNo);

// The display name of a database user (ZX010MS head 'Z9999'); empty when there is none.
QString LoadConnectionTitle(zelu::db::SqlQuery& query, const QString& databaseUser);
