#include "shell/zzh000.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "shell/zzi000.h"
#include "shell/keyboard.h"
#include "shell/popupfit.h"

namespace {
const QColor clInfoBk(0xFF, 0xFF, 0xE1);
const QColor clWhite(0xFF, 0xFF, 0xFF);
}  // namespace

TfrmZZH000::TfrmZZH000(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmZZH000"));
  QFont f(QStringLiteral("굴림"));
  f.setPixelSize(12);
  setFont(f);
  setContextMenuPolicy(Qt::NoContextMenu);  // popHotkey only carries the hot keys
  resize(414, 149);
  CapPopupSize(this);  // no popup grows beyond the clerk's desktop

  formLayout_ = new QVBoxLayout(this);
  formLayout_->setContentsMargins(0, 0, 0, 0);
  formLayout_->setSpacing(0);
  formLayout_->setSizeConstraint(QLayout::SetNoConstraint);  // the popup's size is its own, as designed

  panMain = new QFrame(this);
  panMain->setObjectName(QStringLiteral("panMain"));
  formLayout_->addWidget(panMain, 1);

  panButtons = new QFrame(this);
  panButtons->setObjectName(QStringLiteral("panButtons"));
  panButtons->setFixedHeight(40);
  auto* buttonsLayout = new QVBoxLayout(panButtons);
  buttonsLayout->setContentsMargins(0, 0, 0, 0);
  buttonsLayout->setSpacing(0);
  bvlButtons = new QFrame(panButtons);
  bvlButtons->setObjectName(QStringLiteral("bvlButtons"));
  bvlButtons->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  bvlButtons->setFixedHeight(3);
  buttonsLayout->addWidget(bvlButtons);
  buttonRow_ = new QHBoxLayout;
  buttonRow_->setContentsMargins(8, 3, 8, 6);
  buttonRow_->setSpacing(4);
  buttonRow_->addStretch(1);
  buttonsLayout->addLayout(buttonRow_, 1);
  formLayout_->addWidget(panButtons);

  bbtOK = new QPushButton(QStringLiteral("확인(F10)"), panButtons);
  bbtOK->setObjectName(QStringLiteral("bbtOK"));
  bbtOK->setFixedSize(80, 25);
  bbtOK->setFocusPolicy(Qt::ClickFocus);  // skipped by Tab
  bbtOK->setAutoDefault(false);  // Enter presses no button the focus is not on
  buttonRow_->addWidget(bbtOK);
  BindClick(bbtOK, &TfrmZZH000::bbtOKClick);

  bbtClose = new QPushButton(QStringLiteral("종료(F12)"), panButtons);
  bbtClose->setObjectName(QStringLiteral("bbtClose"));
  bbtClose->setFixedSize(80, 25);
  bbtClose->setAutoDefault(false);
  buttonRow_->addWidget(bbtClose);
  BindClick(bbtClose, &TfrmZZH000::bbtCloseClick);

  popHotkey = new QMenu(this);
  popHotkey->setObjectName(QStringLiteral("popHotkey"));
  popHotkeyOK = AddHotkey(QStringLiteral("popHotkeyOK"), QStringLiteral("확인"), Qt::Key_F10, [this] { bbtOKClick(); });
  popHotkeyClose =
      AddHotkey(QStringLiteral("popHotkeyClose"), QStringLiteral("종료"), Qt::Key_F12, [this] { bbtCloseClick(); });
  // Enter left unused by the focused control: the screens' road.
  installEventFilter(this);
}

TfrmZZH000::~TfrmZZH000() {
  // The children outlive this class's members while QWidget deletes them: they must not
  // reach the focus colours or the set any more.
  for (QObject* control : std::as_const(enterExitControls_)) {
    control->removeEventFilter(this);
    disconnect(control, nullptr, this, nullptr);
  }
  enterExitControls_.clear();
}

void TfrmZZH000::RunFormCreate() {
  if (created_) return;
  created_ = true;
  FormCreate();
}

QAction* TfrmZZH000::AddHotkey(const QString& name, const QString& caption, const QKeySequence& key,
                               const std::function<void()>& handler) {
  auto* action = new QAction(caption, this);
  action->setObjectName(name);
  action->setShortcut(key);
  action->setShortcutContext(Qt::WindowShortcut);
  popHotkey->addAction(action);
  addAction(action);
  connect(action, &QAction::triggered, this, [this, key, handler] { RunHotkey(this, key, handler); });
  return action;
}

void TfrmZZH000::AddButton(QAbstractButton* button, bool atLeft) {
  button->setParent(panButtons);
  if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(false);
  if (atLeft)
    buttonRow_->insertWidget(leftButtons_++, button);
  else
    buttonRow_->insertWidget(buttonRow_->indexOf(bbtOK), button);
}

void TfrmZZH000::Guard(QWidget* button) {
  // The button's own state: a hot key obeys a hidden or disabled button.
  if (!button || button->isHidden() || button->testAttribute(Qt::WA_ForceDisabled)) Abort();
}

void TfrmZZH000::bbtOKClick() {
  Guard(bbtOK);
  done(QDialog::Accepted);
}

void TfrmZZH000::bbtCloseClick() {
  Guard(bbtClose);
  done(QDialog::Rejected);
}

void TfrmZZH000::edtEnter(QWidget* sender) { TfrmZZI000::SetEditColor(sender, clInfoBk); }
void TfrmZZH000::edtExit(QWidget* sender) { TfrmZZI000::SetEditColor(sender, clWhite); }

void TfrmZZH000::BindEnterExit(QWidget* control) {
  if (!control || enterExitControls_.contains(control)) return;
  enterExitControls_.insert(control);
  control->installEventFilter(this);
  connect(control, &QObject::destroyed, this, [this](QObject* o) { enterExitControls_.remove(o); });
}

bool TfrmZZH000::eventFilter(QObject* watched, QEvent* event) {
  if (watched == this && event->type() == QEvent::ShortcutOverride)
    KeepEnterFromInlineCompletion(this, static_cast<QKeyEvent*>(event));
  if (watched == this && event->type() == QEvent::KeyPress &&
      EnterLeftUnused(this, static_cast<QKeyEvent*>(event), EnterOnClose::MovesOn))
    return true;
  if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && enterExitControls_.contains(watched)) {
    auto* control = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusIn)
      RunHandler([&] { edtEnter(control); });
    else
      RunHandler([&] { edtExit(control); });
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmZZH000::showEvent(QShowEvent* event) {
  // Centred on the owner form, or on the active window when the popup has none.
  QWidget* owner = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
  if (owner && owner->isVisible()) {
    move(owner->frameGeometry().center() - rect().center());
  } else if (QScreen* s = screen()) {
    move(s->availableGeometry().center() - rect().center());
  }
  QDialog::showEvent(event);
  RunHandler([this] { FormShow(); });
  // What FormShow sized, on the desktop whatever the owner's place.
  FitPopupOnDesktop(this);
}

void TfrmZZH000::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (isVisible()) FitPopupOnDesktop(this);  // a popup that widens to its columns stays on the screen
}

void TfrmZZH000::keyPressEvent(QKeyEvent* event) {
  // Esc is the close button's; a disabled close button keeps the popup open.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    bbtClose->click();
    event->accept();
    return;
  }
  // Enter never presses a default button: only its button or F-key runs the popup's action.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
