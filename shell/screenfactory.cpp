/*
 * Keeps two separate tables of creators, one by program id and one by form class name, and makes a
 * new screen on each create call. Registration has to come first, since an unknown key gives
 * nullptr.
 */
#include "shell/screenfactory.h"

#include <QHash>

#include "shell/closedday.h"
#include "shell/zzc000.h"

namespace {
// A static inside the function is built on first use, so registrations that run during start-up
// still find a ready table.
QHash<QString, ScreenFactory::Creator>& programs() {
  static QHash<QString, ScreenFactory::Creator> table;
  return table;
}
QHash<QString, ScreenFactory::Creator>& formClasses() {
  static QHash<QString, ScreenFactory::Creator> table;
  return table;
}
}  // namespace

// Registering an id again replaces its creator. The two installs run on every call, so they must
// bear repetition.
void ScreenFactory::registerProgram(const QString& programId, Creator create) {
  // Every screen library registers here: its procedures' contracts get the shell's day rule.
  InstallPostingDayRule();
  InstallSessionLogin();
  programs().insert(programId, std::move(create));
}
void ScreenFactory::registerFormClass(const QString& className, Creator create) {
  formClasses().insert(className, std::move(create));
}
bool ScreenFactory::hasProgram(const QString& programId) { return programs().contains(programId); }
QStringList ScreenFactory::programIds() {
  QStringList ids = programs().keys();
  ids.sort();
  return ids;
}
bool ScreenFactory::hasFormClass(const QString& className) { return formClasses().contains(className); }

// constFind leaves the table unchanged for an unknown id.
QWidget* ScreenFactory::createProgram(const QString& programId) {
  const auto it = programs().constFind(programId);
  return it == programs().constEnd() ? nullptr : (*it)();
}

QWidget* ScreenFactory::createFormClass(const QString& className) {
  const auto it = formClasses().constFind(className);
  return it == formClasses().constEnd() ? nullptr : (*it)();
}

void ScreenFactory::unregisterProgram(const QString& programId) { programs().remove(programId); }
void ScreenFactory::unregisterFormClass(const QString& className) { formClasses().remove(className); }
