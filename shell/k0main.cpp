#include "shell/k0main.h"

#include "shell/screenfactory.h"
#include "shell/zzc000.h"

TfrmK0Main::TfrmK0Main(QWidget* parent) : TfrmZZMain(QStringLiteral("영업회계관리"), parent) {
  setObjectName(QStringLiteral("frmK0Main"));
  frmK0Main = this;
}

TfrmK0Main::~TfrmK0Main() {
  if (frmK0Main == this) frmK0Main = nullptr;
}

QWidget* TfrmK0Main::CreateProgram(const QString& programId) {
  // A menu item whose program this installation does not have: the clerk is told so.
  if (!ScreenFactory::hasProgram(programId)) {
    ShowErrorMessage(QStringLiteral("%1 프로그램의 화면이 없습니다.\r관리자에게 문의하십시오.").arg(programId));
    return nullptr;
  }
  QWidget* form = ScreenFactory::createProgram(programId);
  return form ? EmbedProgram(form) : nullptr;
}
