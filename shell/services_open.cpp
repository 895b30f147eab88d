// Openers of report screens with values handed over in the shared variables.
#include <QAction>
#include <functional>

#include "shell/services.h"
#include "shell/zzmain.h"

namespace {
// Reopens a program of the user's menu after storeValues has filled its variables; nothing
// when the menu lacks it.
void reopenProgram(const QString& programId, const std::function<void()>& storeValues) {
  TfrmZZMain* main = TfrmZZMain::MainForm();
  QAction* item = main ? main->FindMenuProgram(programId) : nullptr;
  if (!item) return;
  storeValues();
  main->closeProgram(programId);
  item->trigger();
}
}  // namespace

void OpenProgramKES080(const QString& saleDate, const QString& guestType) {
  if (saleDate.isEmpty() || guestType.isEmpty()) return;
  reopenProgram(QStringLiteral("KES080"), [&] {
    KES080SaleDate = saleDate;
    KES080GuestType = guestType;
  });
}

void OpenProgramKES090(int mode, const QString& searchWord, const QString& kind) {
  if (searchWord.isEmpty() || kind.isEmpty()) return;
  reopenProgram(QStringLiteral("KES090"), [&] {
    KES090Mode = mode;
    KES090SearchWord = searchWord;
    KES090Kind = kind;
  });
}
