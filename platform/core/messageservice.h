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

  // Whether a database transaction (and the locks it holds) is open on the program's
  // connection; the data module installs the probe. No box may open while it says yes.
  using TransactionProbe = std::function<bool()>;
  static void setTransactionProbe(TransactionProbe probe);
  static bool transactionOpen();
};

}  // namespace zelu
