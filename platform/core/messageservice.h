#pragma once
#include <QString>
#include <functional>

namespace zelu {

// Every message box of the program goes through here. The default shows a modal box
// captioned with the application title; tests (and the headless demo) install a handler
// that records the box and answers it.
class MessageService {
 public:
  enum class Kind { Info, Error, Question, Plain };
  using Handler = std::function<bool(Kind kind, const QString& caption, const QString& text)>;

  static void setApplicationTitle(const QString& title);
  static QString applicationTitle();

  // Shows the box; for a question, true when the user chose Yes.
  static bool show(Kind kind, const QString& text);

  // Installs a handler in place of the real boxes; returns the previous one.
  static Handler setHandler(Handler handler);
};

}  // namespace zelu
