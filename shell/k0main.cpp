#include "shell/k0main.h"

#include "shell/screenfactory.h"

TfrmK0Main::TfrmK0Main(QWidget* parent) : TfrmZZMain(QStringLiteral("영업회계관리"), parent) {
  setObjectName(QStringLiteral("frmK0Main"));
  frmK0Main = this;
}

TfrmK0Main::~TfrmK0Main() {
  if (frmK0Main == this) frmK0Main = nullptr;
}

QWidget* TfrmK0Main::CreateProgram(const QString& programId) {
  QWidget* form = ScreenFactory::createProgram(programId);
  return form ? EmbedProgram(form) : nullptr;
}
