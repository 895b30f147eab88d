#pragma once
#include <QString>
#include <exception>
#include <functional>

class QWidget;

// Setting an entry field in code runs its change handler as typing does. An error that handler
// raises while a field is being set is held, and the code that set the field throws it, so the
// handler that set the field stops there.
class FieldCascade {
 public:
  // Shows text in an edit, mask edit, memo or label; throws what its change handler raised.
  void setText(QWidget* field, const QString& text);
  // Runs a field's change handler: a typed change through report (which shows the error), a
  // change setText made at once, keeping the first error for setText.
  void changed(const std::function<void()>& handler, const std::function<void(const std::function<void()>&)>& report);

 private:
  int depth_ = 0;              // setText calls in progress
  std::exception_ptr error_;   // raised by a change handler setText ran
};
