#include "shell/zzs010.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "shell/zzc000.h"
#include "shell/zzp010.h"

TfrmZZS010::TfrmZZS010(QWidget* parent) : TfrmZZI000(parent) {
  setObjectName(QStringLiteral("frmZZS010"));

  panSearch = new QFrame(this);
  panSearch->setObjectName(QStringLiteral("panSearch"));
  panSearch->setFixedHeight(40);
  formLayout()->insertWidget(0, panSearch);
  searchRow_ = new QHBoxLayout(panSearch);
  searchRow_->setContentsMargins(8, 4, 8, 6);
  searchRow_->setSpacing(4);
  searchRow_->addStretch(1);
  bbtSearch = new QPushButton(QStringLiteral("조회(F3)"), panSearch);
  bbtSearch->setObjectName(QStringLiteral("bbtSearch"));
  bbtSearch->setFixedSize(80, 25);
  searchRow_->addWidget(bbtSearch, 0, Qt::AlignBottom);

  bbtPrint = new QPushButton(QStringLiteral("출력(F11)"));
  bbtPrint->setObjectName(QStringLiteral("bbtPrint"));
  bbtPrint->setFixedSize(80, 25);
  AddButton(bbtPrint);
  bbtPreview = new QPushButton(QStringLiteral("미리보기"));
  bbtPreview->setObjectName(QStringLiteral("bbtPreview"));
  bbtPreview->setFixedSize(80, 25);
  AddButton(bbtPreview);

  BindClick(bbtSearch, &TfrmZZS010::bbtSearchClick);
  BindClick(bbtPrint, &TfrmZZS010::bbtPrintClick);
  BindClick(bbtPreview, &TfrmZZS010::bbtPreviewClick);
  popHotkeySearch = AddHotkey(QStringLiteral("popHotkeySearch"), QStringLiteral("조회"), Qt::Key_F3, [this] { bbtSearchClick(); });
  popHotkeyPrint = AddHotkey(QStringLiteral("popHotkeyPrint"), QStringLiteral("출력"), Qt::Key_F11, [this] { bbtPrintClick(); });
  popHotkeyPreview = AddHotkey(QStringLiteral("popHotkeyPreview"), QStringLiteral("미리보기"),
                               QKeySequence(Qt::SHIFT | Qt::Key_F11), [this] { bbtPreviewClick(); });
}

void TfrmZZS010::AddSearchControl(QWidget* control) {
  control->setParent(panSearch);
  searchRow_->insertWidget(searchControls_++, control);
}

void TfrmZZS010::bbtSearchClick() { Guard(bbtSearch); }
void TfrmZZS010::bbtPrintClick() { Guard(bbtPrint); }
void TfrmZZS010::bbtPreviewClick() { Guard(bbtPreview); }

void TfrmZZS010::RunPrintForm(TfrmZZP010& form, bool preview) {
  form.PreparePageTotal();
  if (preview) {
    form.Preview(this);
    return;
  }
  QString error;
  if (!form.Print(&error)) ShowErrorMessage(QStringLiteral("출력하지 못했습니다.\r\r에러내용:\r") + error);
}
