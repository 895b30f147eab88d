#include "shell/k0main.h"

#include "shell/zzc000.h"
#include "shell/zzd000.h"

TfrmK0Main::TfrmK0Main(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmK0Main"));
  frmK0Main = this;
  setWindowTitle(QStringLiteral("영업회계관리"));
  setMinimumSize(1024, 746);
  FormCreate();
}

void TfrmK0Main::FormCreate() {
  BuildMenu();
  setWindowTitle(windowTitle() + "(" + ConnectionTitle + ")");
}

void TfrmK0Main::BuildMenu() {
  if (!frmZZD000 || !frmZZD000->dbsDB.isConnected()) return;
  mayShow_ = true;
  auto& q = frmZZD000->qryQuery;
  q.prepare(QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Z9999' AND DETAIL = :P0"));
  q.bind(QStringLiteral("P0"), frmZZD000->launcherArgs().value(1).toUpper());
  ConnectionTitle = q.exec() && q.next() ? q.str(0) : QString();
  q.close();
}
