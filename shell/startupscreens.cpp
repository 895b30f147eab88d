/*
 * Builds hidden forms from a list of class names and lets other code find them by form name.
 * CreateAll puts each form in two places: instances_ owns it, and a table shared by the whole
 * process points to it for the static Instance lookup. The table holds QPointers, which turn null
 * when a form is deleted, so a lookup never returns a deleted form.
 */
#include "shell/startupscreens.h"

#include "shell/screenfactory.h"

namespace {
QHash<QString, QPointer<QWidget>>& byName() {
  static QHash<QString, QPointer<QWidget>> table;
  return table;
}
}  // namespace

const QStringList& StartupScreens::ClassNames() {
  static const QStringList names = {
      "TfrmKGS296", "TfrmKHS060", "TfrmKFS051", "TfrmKHS091", "TfrmKHS094", "TfrmKGS320", "TfrmKGS142",
      "TfrmKGS143", "TfrmKHS092", "TfrmKAI043", "TfrmKGS125", "TfrmKGS145", "TfrmKGS207", "TfrmKGS208",
      "TfrmKGS321", "TfrmKGS330", "TfrmKGS121", "TfrmKGI150", "TfrmKGS403", "TfrmKGH035", "TfrmKEI030",
      "TfrmKGS240", "TfrmKHS090", "TfrmKGS110", "TfrmKGI160", "TfrmKGI180", "TfrmKGI200", "TfrmKGS141",
      "TfrmKFS011", "TfrmKGI042", "TfrmKGI162", "TfrmKGI360", "TfrmKGS120", "TfrmKEI130", "TfrmKGI170",
      "TfrmKGI190", "TfrmKGI402", "TfrmKHS190", "TfrmKHS050", "TfrmKHS051", "TfrmKHS052", "TfrmKHS210",
      "TfrmKHS200", "TfrmKHS220", "TfrmKHS221", "TfrmKES140", "TfrmKHH051", "TfrmKGS401", "TfrmKGS201",
      "TfrmKHS230", "TfrmKGS122", "TfrmKGS196", "TfrmKGI300", "TfrmKGS303",
  };
  return names;
}

void StartupScreens::CreateAll(const QStringList& classNames) {
  for (const QString& className : classNames) {
    if (!ScreenFactory::hasFormClass(className)) continue;
    std::unique_ptr<QWidget> form(ScreenFactory::createFormClass(className));
    if (!form) continue;
    form->hide();
    // The table entry is made while form still holds the pointer, since the move below empties it.
    // A class name given twice makes two forms, and the table then finds the later one.
    byName().insert(className.mid(1), form.get());  // "TfrmKGS196" -> "frmKGS196"
    instances_.push_back(std::move(form));
  }
}

QWidget* StartupScreens::Instance(const QString& formName) { return byName().value(formName); }

StartupScreens::~StartupScreens() {
  // Freed in the reverse order of creation, like the owner's components.
  while (!instances_.empty()) instances_.pop_back();
  byName().removeIf([](auto it) { return it.value().isNull(); });
}
