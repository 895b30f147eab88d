#pragma once
#include <utility>

// Creates a form and runs its creation handler (FormCreate) once the whole object, with the
// components of every class down to the screen's own, exists. Screens, popups and the
// start-up instances are made this way.
template <class T, class... Args>
T* CreateForm(Args&&... args) {
  T* form = new T(std::forward<Args>(args)...);
  if constexpr (requires { form->RunFormCreate(); }) {
    try {
      form->RunFormCreate();
    } catch (...) {
      delete form;
      throw;
    }
  }
  return form;
}
