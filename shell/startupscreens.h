#pragma once
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

// The screens made at start: one hidden instance of each class of a fixed list, created in
// the list's order right after the main window is shown. Classes no folder has registered with
// ScreenFactory::registerFormClass yet are skipped. The instances are never shown or put in
// a tab; they live until the program ends and are found by their form name ("frmKGS196").
class StartupScreens {
 public:
  StartupScreens() = default;
  ~StartupScreens();
  StartupScreens(const StartupScreens&) = delete;
  StartupScreens& operator=(const StartupScreens&) = delete;

  // The class names in the order of creation.
  static const QStringList& ClassNames();

  // Creates the registered ones of classNames in order. An error in a screen's creation
  // passes on.
  void CreateAll(const QStringList& classNames = ClassNames());
  // The instance kept under "frm" + program id, or nullptr.
  static QWidget* Instance(const QString& formName);
  const std::vector<std::unique_ptr<QWidget>>& instances() const { return instances_; }

 private:
  std::vector<std::unique_ptr<QWidget>> instances_;
};

// The start-up instance named formName ("frmKGS196") as its class, or nullptr.
template <class T>
T* StartupInstance(const QString& formName) {
  return qobject_cast<T*>(StartupScreens::Instance(formName));
}
