/*
 * Puts a search strip above the main area of a lookup popup and gives the popup a query on the
 * shared database connection. The button and F3 both lead to the same virtual search handler,
 * whose body here is only the guard: a derived popup calls it first and goes on to its own search
 * when the guard lets it pass.
 */
#include "shell/zzh010.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "shell/zzd000.h"

namespace {
zelu::db::DbConnection& popupConnection() {
  if (frmZZD000) return frmZZD000->dbsDB;
  // Never destroyed: Qt's connection registry is gone by the time statics are.
  static auto* none = new zelu::db::DbConnection(QStringLiteral("NoDataModule"));
  return *none;
}
}  // namespace

TfrmZZH010::TfrmZZH010(QWidget* parent) : TfrmZZH000(parent), qryQuery(popupConnection()) {
  setObjectName(QStringLiteral("frmZZH010"));
  panSearch = new QFrame(this);
  panSearch->setObjectName(QStringLiteral("panSearch"));
  panSearch->setFixedHeight(40);
  panSearch->setFrameStyle(QFrame::Panel | QFrame::Raised);
  searchRow_ = new QHBoxLayout(panSearch);
  searchRow_->setContentsMargins(8, 4, 8, 4);
  searchRow_->setSpacing(6);
  // Search fields have to be inserted before this stretch; appended, they would land right of the
  // button.
  searchRow_->addStretch(1);
  bbtSearch = new QPushButton(QStringLiteral("조회(F3)"), panSearch);
  bbtSearch->setObjectName(QStringLiteral("bbtSearch"));
  bbtSearch->setFixedSize(80, 25);
  bbtSearch->setAutoDefault(false);
  searchRow_->addWidget(bbtSearch, 0, Qt::AlignRight | Qt::AlignBottom);
  formLayout()->insertWidget(0, panSearch);
  BindClick(bbtSearch, &TfrmZZH010::bbtSearchClick);
  AddHotkey(QStringLiteral("popHotkeySearch"), QStringLiteral("조회"), Qt::Key_F3, [this] { bbtSearchClick(); });
}

TfrmZZH010::~TfrmZZH010() = default;

void TfrmZZH010::bbtSearchClick() { Guard(bbtSearch); }
