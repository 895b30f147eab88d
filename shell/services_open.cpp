// Openers of report screens with values handed over in the main window's parameter fields.
#include <QAction>
#include <functional>

#include "shell/services.h"
#include "shell/k0main.h"

namespace {
// Reopens a program of the user's menu after storeValues has filled its variables; nothing
// when the menu lacks it.
void reopenProgram(const QString& programId, const std::function<void(TfrmK0Main&)>& storeValues) {
  TfrmK0Main* main = frmK0Main;
  QAction* item = main ? main->FindMenuProgram(programId) : nullptr;
  if (!item) return;
  storeValues(*main);
  main->closeProgram(programId);
  item->trigger();
}
}  // namespace

void OpenProgramKES080(const QString& saleDate, const QString& guestType) {
  if (saleDate.isEmpty() || guestType.isEmpty()) return;
  reopenProgram(QStringLiteral("KES080"), [&](TfrmK0Main& main) {
    main.KES080SaleDate = saleDate;
    main.KES080GuestType = guestType;
  });
}

void OpenProgramKES090(int mode, const QString& searchWord, const QString& kind, const QString& saleDate) {
  if (searchWord.isEmpty() || kind.isEmpty()) return;
  reopenProgram(QStringLiteral("KES090"), [&](TfrmK0Main& main) {
    main.KES090Mode = mode;
    main.KES090SaleDate = saleDate;
    main.KES090SearchWord = searchWord;
    main.KES090Kind = kind;
  });
}
