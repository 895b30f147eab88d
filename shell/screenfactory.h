#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "shell/createform.h"

// The screen factory: program id -> creator of the screen, and screen class name -> creator
// for the instances made at start-up. Each screen folder fills it from its own registration
// function (named in its zelu_library(... REGISTER fn)), so adding a screen touches no
// central list:
//
//   void RegisterAccountingScreens() {
//     ScreenFactory::registerScreen<TfrmKEI010>({"KEI010"});
//     ScreenFactory::registerScreen<TfrmKEI030>({"KEI030"}, "TfrmKEI030");  // also made at start
//   }
class ScreenFactory {
 public:
  using Creator = std::function<QWidget*()>;

  // The creator of a program id: a new screen with no parent, creation handler run.
  static void registerProgram(const QString& programId, Creator create);
  // The creator of a screen class for its start-up instance ("TfrmKGS196").
  static void registerFormClass(const QString& className, Creator create);
  // Both at once for a form class T: every id in programIds, and className when given.
  template <class T>
  static void registerScreen(const QStringList& programIds, const QString& className = {}) {
    const Creator create = [] { return static_cast<QWidget*>(CreateForm<T>()); };
    for (const QString& id : programIds) registerProgram(id, create);
    if (!className.isEmpty()) registerFormClass(className, create);
  }

  static bool hasProgram(const QString& programId);
  // Every registered program id, sorted.
  static QStringList programIds();
  static bool hasFormClass(const QString& className);
  // A new screen for the id (exact, case-sensitive); nullptr when no folder registered it.
  static QWidget* createProgram(const QString& programId);
  static QWidget* createFormClass(const QString& className);

  static void unregisterProgram(const QString& programId);
  static void unregisterFormClass(const QString& className);
};
