/*
 * Carries a tab screen from building to closing: it lays out the frame, binds input controls, and
 * turns show, resize, key and focus events into virtual handlers run under RunHandler. FormCreate
 * runs once, before the first showing, and FormShow follows each change from hidden to shown.
 * Bound controls send their events to eventFilter, which consults the two control sets to pick the
 * handler. Closing passes through closeEvent, where FormCloseQuery either lets a separate window
 * close or hands the matter to the tab host. Queries from CreateQuery belong to the screen and are
 * closed together there.
 */
#include "shell/zzi000.h"
#include "shell/keyboard.h"

#include "platform/db/sqlfunctions.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/core/inifile.h"
#include "platform/grid/grid.h"
#include "shell/inipaths.h"
#include "shell/moneyinflight.h"
#include "shell/panelinput.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"
#include "shell/screenhost.h"

namespace {
const QColor clFormInfoBk(0xFF, 0xFF, 0xE1);
const QColor clFormWhite(0xFF, 0xFF, 0xFF);
const QColor clReadOnlyGray(0x80, 0x80, 0x80);
const QString kUnsavedRowsQuestion = QStringLiteral("저장하지 않은 자료가 있습니다.\n저장하지 않고 닫으시겠습니까?");

// Starts from the control's own palette, so its other colour roles stay as they are. A combo box
// may be drawn with the Button role instead of Base, which is why alsoButton exists.
void setBackground(QWidget* control, const QColor& color, bool alsoButton) {
  QPalette p = control->palette();
  p.setColor(QPalette::Base, color);
  if (alsoButton) p.setColor(QPalette::Button, color);
  control->setPalette(p);
}
}  // namespace

// qryQuery is a reference to the first entry of queries_, so the loop that closes the queries
// covers it too.
TfrmZZI000::TfrmZZI000(QWidget* parent) : QWidget(parent), qryQuery(CreateQuery()) {
  setObjectName(QStringLiteral("frmZZI000"));
  resize(1008, 670);
  installEventFilter(this);  // the keys its controls leave unused

  formLayout_ = new QVBoxLayout(this);
  formLayout_->setContentsMargins(0, 0, 0, 0);
  formLayout_->setSpacing(0);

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
  // This stretch splits the bar: buttons added at the left go before it, the others after it, with
  // bbtClose last.
  buttonRow_->addStretch(1);
  buttonsLayout->addLayout(buttonRow_, 1);
  formLayout_->addWidget(panButtons);

  bbtClose = new QPushButton(QStringLiteral("종료(F12)"), panButtons);
  bbtClose->setObjectName(QStringLiteral("bbtClose"));
  bbtClose->setFixedSize(80, 25);
  buttonRow_->addWidget(bbtClose);
  BindClick(bbtClose, &TfrmZZI000::bbtCloseClick);

  stbMessage = new TStatusBar({Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignHCenter}, this);
  stbMessage->setObjectName(QStringLiteral("stbMessage"));
  formLayout_->addWidget(stbMessage);

  popHotkey = new QMenu(this);
  popHotkey->setObjectName(QStringLiteral("popHotkey"));
}

TfrmZZI000::~TfrmZZI000() {
  // The children outlive this class's members while QWidget deletes them: they must not
  // reach the focus colours, the key handlers or the sets any more.
  for (QObject* control : std::as_const(enterExitControls_)) control->removeEventFilter(this);
  for (QObject* control : std::as_const(keyControls_)) control->removeEventFilter(this);
  enterExitControls_.clear();
  keyControls_.clear();
}

// Only registers how to read the fields. The lambda looks up the connection each time it is
// called, not when the protection is set.
void TfrmZZI000::ShowPersonalInClear(zelu::grid::Dataset& ds, const QStringList& fields,
                                     std::vector<zelu::grid::Dataset::Protection::Derived> derived) {
  ds.setProtection({fields, std::move(derived),
                    [](const QStringList& stored) { return zelu::db::personal::clearTexts(FormConnection(), stored); }});
}

namespace {
void ShowUnreadPersonal(const zelu::grid::Dataset& ds) {
  ShowErrorMessage(QStringLiteral("개인정보를 읽지 못해 처리할 수 없습니다.\r") + ds.readFailure());
}
}  // namespace

bool TfrmZZI000::PersonalReadInClear(const zelu::grid::Dataset& ds, int row) {
  if (ds.isReadInClear(row)) return true;
  ShowUnreadPersonal(ds);
  return false;
}

// Looks at a refusal recorded for the dataset as a whole, where PersonalReadInClear asks about one
// row. Both return false only after the error box has been shown, so a caller just stops.
bool TfrmZZI000::PersonalEditsAccepted(const zelu::grid::Dataset& ds) {
  if (!ds.editRefused()) return true;
  ShowUnreadPersonal(ds);
  return false;
}

// Looked up afresh on each call: the data module's connection wins as soon as frmZZD000 exists.
// The fallback is one object shared by all callers.
zelu::db::DbConnection& TfrmZZI000::FormConnection() {
  if (frmZZD000) return frmZZD000->dbsDB;
  static zelu::db::DbConnection none(QStringLiteral("NoDataModule"));
  return none;
}

// The unique_ptr keeps each query at a fixed address, so references handed out earlier stay valid
// when more queries are added. They end with the screen's members.
zelu::db::SqlQuery& TfrmZZI000::CreateQuery() {
  queries_.push_back(std::make_unique<zelu::db::SqlQuery>(FormConnection()));
  return *queries_.back();
}

QString TfrmZZI000::ReadFailureText(bool protectedValues, const QString& reason) {
  return (protectedValues ? QStringLiteral("개인정보를 읽지 못해 저장된 값을 그대로 보여줍니다: ")
                          : QStringLiteral("일부 항목을 조회하지 못해 비워 두었습니다: ")) +
         reason;
}

void TfrmZZI000::RunFormCreate() {
  if (created_) return;
  // Set before FormCreate, so a show or a second call arriving during it does not start it again.
  // A FormCreate that fails is not repeated either.
  created_ = true;
  // The loop below connects just the grids that exist when FormCreate returns, so a grid made
  // later needs its own readFailed connection.
  FormCreate();
  // Every list of the screen says on the status line why values are not shown in clear. The
  // reading happens while a grid paints: the line is written after it.
  for (zelu::grid::Grid* grid : findChildren<zelu::grid::Grid*>())
    connect(
        grid, &zelu::grid::Grid::readFailed, this,
        [this](bool protectedValues, const QString& reason) { SetMessage(ReadFailureText(protectedValues, reason)); },
        Qt::QueuedConnection);
}

void TfrmZZI000::FormCreate() {
  stbMessage->setPanelText(0, objectName().mid(3));
  stbMessage->setPanelText(2, QStringLiteral("사용자 : ") + LoginUserName);

  // The workstation's role; every screen's creation reads it again.
  const zelu::IniFile ini(ProgramIniPath());
  // A missing entry gives 0, which matches no case: no role is stored and the role panel stays
  // empty.
  const int type = ini.readInteger(QStringLiteral("Role"), QStringLiteral("Type"), 0);
  const QString code = ini.readString(QStringLiteral("Role"), QStringLiteral("Code"));
  const QString name = ini.readString(QStringLiteral("Role"), QStringLiteral("Name"));
  QString prefix;
  // Types 1, 2 and 3 each write only their own code and name; the values of the other roles are
  // left as they were.
  switch (type) {
    case 1:
      RoleSiteCode = code;
      RoleSiteName = name;
      prefix = QStringLiteral("사업장 - ");
      break;
    case 2:
      RoleTeamCode = code;
      RoleTeamName = name;
      prefix = QStringLiteral("팀 - ");
      break;
    case 3:
      RoleUpjangCode = code;
      RoleUpjangName = name;
      prefix = QStringLiteral("영업장 - ");
      break;
    default:
      break;
  }
  // Type 2 with the name "A" gives "팀 - A". Without a name the prefix alone is not shown.
  stbMessage->setPanelText(3, !prefix.isEmpty() && !name.isEmpty() ? prefix + name : QString());
  // Has to follow the panel texts, because the widths are measured from them.
  FormResize();
}

// Panels 0, 2 and 3 are as wide as their text plus 20 pixels, and the message panel takes the
// rest. With a width of 1008, texts of 40 and 100 pixels and no role, that is 1008 - 60 - 120 - 0
// = 828. Call it again after changing the text of panel 0, 2 or 3.
void TfrmZZI000::FormResize() {
  const QFontMetrics fm = fontMetrics();
  const auto textWidth = [&](int panel) { return fm.horizontalAdvance(stbMessage->panelText(panel)) + 20; };
  const int w0 = textWidth(0);
  const int w2 = textWidth(2);
  // An empty role panel gets no width at all, not the 20 pixels of padding.
  const int w3 = stbMessage->panelText(3).isEmpty() ? 0 : textWidth(3);
  stbMessage->setPanelWidth(0, w0);
  stbMessage->setPanelWidth(2, w2);
  stbMessage->setPanelWidth(3, w3);
  stbMessage->setPanelWidth(1, width() - w0 - w2 - w3);
}

void TfrmZZI000::SetMessage(const QString& value) {
  if (stbMessage->panelText(1) == value) return;
  stbMessage->setPanelText(1, value);
  // repaint() draws at once, so the message appears even when the running handler keeps the event
  // loop waiting. A hidden bar draws it when it is shown.
  if (stbMessage->isVisible()) stbMessage->repaint();
}

// Read-only counts for the three text kinds only, so such a field stays grey on entering and on
// leaving. A combo box takes the colour as given, and other kinds of control are left alone.
void TfrmZZI000::SetEditColor(QWidget* control, const QColor& color) {
  if (!control) return;
  if (auto* e = qobject_cast<QLineEdit*>(control)) {
    setBackground(control, e->isReadOnly() ? clReadOnlyGray : color, false);
  } else if (auto* t = qobject_cast<QTextEdit*>(control)) {
    setBackground(control, t->isReadOnly() ? clReadOnlyGray : color, false);
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(control)) {
    setBackground(control, p->isReadOnly() ? clReadOnlyGray : color, false);
  } else if (qobject_cast<QComboBox*>(control)) {
    setBackground(control, color, true);
  }
}

void TfrmZZI000::edtEnter(QWidget* sender) { SetEditColor(sender, clFormInfoBk); }
// White whatever the colour was before: a field the screen coloured itself loses that colour when
// the focus leaves it.
void TfrmZZI000::edtExit(QWidget* sender) { SetEditColor(sender, clFormWhite); }

void TfrmZZI000::BindEnterExit(QWidget* control) {
  if (!control || enterExitControls_.contains(control)) return;
  enterExitControls_.insert(control);
  // Only bound controls send their focus events here, so a freed one never matches again.
  control->installEventFilter(this);
}

// Searches all levels below container but finds only controls that already exist, so call it once
// the fields are built. Calling it again is harmless, since bound controls are skipped.
void TfrmZZI000::BindEdits(QWidget* container) {
  if (!container) return;
  for (QWidget* w : container->findChildren<QWidget*>()) {
    // A combo box's own line edit is bound through its combo box.
    if (qobject_cast<QComboBox*>(w->parentWidget())) continue;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QTextEdit*>(w) ||
        qobject_cast<QPlainTextEdit*>(w))
      BindEdit(w);
  }
}

// The screen is the filter object here as in BindEnterExit. Qt keeps a filter object once per
// control, so a control bound both ways still delivers each event a single time.
void TfrmZZI000::BindKeys(QWidget* control) {
  if (!control || keyControls_.contains(control)) return;
  keyControls_.insert(control);
  control->installEventFilter(this);
}

namespace {
// The character a key press types, as the key-press handlers see it: Enter, Backspace and
// Esc as their control characters; nothing for keys that type no character.
QChar typedChar(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar('\r');
    case Qt::Key_Backspace: return QChar('\b');
    case Qt::Key_Escape: return QChar(0x1B);
    default: break;
  }
  const QString text = event->text();
  // Takes a single character from 0x20 up: "a" comes back as itself, while Tab (0x09) gives a null
  // QChar and so no edtKeyPress.
  return text.size() == 1 && text[0].unicode() >= 0x20 ? text[0] : QChar();
}
}  // namespace

// A swallowed key returns true and does not reach the control. Focus events go on to the base
// filter after the colour change, so Qt still handles them as usual.
bool TfrmZZI000::eventFilter(QObject* watched, QEvent* event) {
  if (watched == this && event->type() == QEvent::ShortcutOverride)
    KeepEnterFromInlineCompletion(this, static_cast<QKeyEvent*>(event));
  if (watched == this && event->type() == QEvent::KeyPress &&
      EnterLeftUnused(this, static_cast<QKeyEvent*>(event), EnterOnClose::Asks))
    return true;
  if (event->type() == QEvent::KeyPress && keyControls_.contains(watched)) {
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    auto* control = static_cast<QWidget*>(watched);
    // A copy the handler may set to 0. Another nonzero value changes nothing for the control,
    // which still gets the original event; the same holds for the typed character below.
    int key = keyEvent->key();
    RunHandler([&] { edtKeyDown(control, key, keyEvent->modifiers()); });
    // If edtKeyDown fails with key untouched, the press is not swallowed and edtKeyPress still
    // runs.
    if (key == 0) return true;
    QChar typed = typedChar(keyEvent);
    if (!typed.isNull()) {
      RunHandler([&] { edtKeyPress(control, typed); });
      if (typed.isNull()) return true;
    }
  }
  if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && enterExitControls_.contains(watched)) {
    auto* control = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusIn)
      RunHandler([&] { edtEnter(control); });
    else
      RunHandler([&] { edtExit(control); });
  }
  return QWidget::eventFilter(watched, event);
}

QAction* TfrmZZI000::AddHotkey(const QString& name, const QString& caption, const QKeySequence& key,
                               const std::function<void()>& handler) {
  auto* action = new QAction(caption, this);
  action->setObjectName(name);
  action->setShortcut(key);
  // Limits the key to the times when the focus is inside this screen, so several open tabs can use
  // the same F-key without clashing.
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  popHotkey->addAction(action);
  // The action must sit on the screen as well as in the menu, because a shortcut's context is
  // judged by the widgets that carry the action.
  addAction(action);
  connect(action, &QAction::triggered, this, [this, key, handler] { RunHotkey(this, key, handler); });
  return action;
}

// Buttons stand in the order of the calls on both sides. Left ones take index 0, then 1, and so
// on; the others go directly before bbtClose, so adding A and then B gives A, B, close. The
// position of bbtClose is looked up each time because every insertion shifts it.
void TfrmZZI000::AddButton(QAbstractButton* button, bool atLeft) {
  button->setParent(panButtons);
  if (atLeft)
    buttonRow_->insertWidget(leftButtons_++, button);
  else
    buttonRow_->insertWidget(buttonRow_->indexOf(bbtClose), button);
}

// The message is cleared first, so an old one disappears even when the action ends here.
// WA_ForceDisabled is set by disabling the button itself; a button that is grey only because its
// parent is disabled still passes. A null button ends the action too.
void TfrmZZI000::Guard(QWidget* button) {
  SetMessage(QString());
  // The button's own state, not whether it can be seen: a hot key of a screen that is not
  // showing still obeys a hidden or disabled button.
  if (!button || button->isHidden() || button->testAttribute(Qt::WA_ForceDisabled)) Abort();
}

// The resize leads to resizeEvent and from there to FormResize, which lays out the status panels
// again.
void TfrmZZI000::WMProgramResize(int width, int height) { resize(width, height); }

// Does nothing when the screen has no host.
void TfrmZZI000::CallProgram(const QString& caption, const QString& programId) {
  if (ScreenHost* host = ScreenHost::Of(this)) host->WM_PROGRAMOPEN(caption, programId);
}

void TfrmZZI000::bbtCloseClick() {
  Guard(bbtClose);
  close();  // in a tab, the close protocol asks the main window to free it
}

// Closes the queries and notifies the host right away, so an override that may refuse to close has
// to decide before it calls this one. In a tab canClose stays false, because the host frees the
// screen and the close event itself must not.
void TfrmZZI000::FormCloseQuery(bool& canClose) {
  canClose = false;
  for (auto& q : queries_) q->close();
  if (isWindow()) {
    canClose = true;  // a screen shown as a window of its own closes itself
    return;
  }
  // In a tab: the main window frees the tab and with it this screen.
  if (ScreenHost* host = ScreenHost::Of(this)) host->WM_PROGRAMCLOSE(this);
}

// Deferred because closeEvent is still running on this object; the deletion waits for the event
// loop.
void TfrmZZI000::FormClose() { deleteLater(); }

// Three gates in order: a money action still running, unsaved rows, then FormCloseQuery. The first
// that holds the screen ignores the event and returns, so the queries stay open when one of the
// first two stops the close.
void TfrmZZI000::closeEvent(QCloseEvent* event) {
  if (MoneyInFlight::Holds(this)) {
    // The action still runs on this screen: closed when it has ended.
    SetMessage(MoneyInFlight::HeldMessage());
    MoneyInFlight::CloseWhenSettled(this);
    event->ignore();
    return;
  }
  // Rows typed and not saved go only when the clerk says so: from the close button, the tab's
  // close, a screen opening this one afresh or the main window closing.
  bool keep = false;
  // The question appears only when there are unsaved rows. If the check itself fails the screen is
  // kept, so an error does not cost the clerk the typed rows.
  if (!RunHandler([&] { keep = HoldsUnsavedRows() && !ShowQuestionMessage(kUnsavedRowsQuestion); })) keep = true;
  if (keep) {
    event->ignore();
    return;
  }
  bool canClose = true;
  // A handler may have set canClose to true before it failed, so a failure is turned into a
  // refusal.
  if (!RunHandler([&] { FormCloseQuery(canClose); })) canClose = false;
  if (!canClose) {
    event->ignore();
    return;
  }
  RunHandler([this] { FormClose(); });
  event->accept();
}

void TfrmZZI000::setVisible(bool visible) {
  // Compares with the last request, so a repeated show does not run FormShow again, while hiding
  // and then showing does.
  const bool showing = visible && !shown_;
  shown_ = visible;
  // Covers a screen shown without having gone through CreateForm. It comes before the base call so
  // that the content exists when the screen appears.
  if (showing && !created_) RunHandler([this] { RunFormCreate(); });
  QWidget::setVisible(visible);
  // A screen shown as a window of its own starts with the focus where a tab's would.
  if (showing && isWindow()) FocusFirstControl();
  // Last, so FormShow finds the screen visible and can move the focus elsewhere.
  if (showing) RunHandler([this] { FormShow(); });
}

void TfrmZZI000::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Skipped until creation has begun; FormCreate sets the first widths itself.
  if (created_) RunHandler([this] { FormResize(); });
}

// Chooses by position, not by tab order: the topmost control wins, and the leftmost among equals.
// Of controls at (200,8), (40,8) and (10,30) it returns the one at (40,8). The result is null when
// nothing qualifies.
QWidget* TfrmZZI000::FirstControlIn(QWidget* panel) {
  if (!panel) return nullptr;
  QWidget* best = nullptr;
  QPoint bestPos;
  for (QWidget* w : panel->findChildren<QWidget*>()) {
    // isVisibleTo asks whether the control would show if the panel did, so this also works before
    // the panel is on screen. Controls that take the focus only by a click are passed over.
    if (w->isWindow() || !w->isEnabled() || !w->isVisibleTo(panel) || !(w->focusPolicy() & Qt::TabFocus)) continue;
    // Measured in the panel's coordinates, so controls nested in different frames can be compared.
    const QPoint pos = w->mapTo(panel, QPoint(0, 0));
    if (!best || pos.y() < bestPos.y() || (pos.y() == bestPos.y() && pos.x() < bestPos.x())) {
      best = w;
      bestPos = pos;
    }
  }
  return best;
}

void TfrmZZI000::FocusFirstControl() {
  QWidget* target = nullptr;
  // Found by object name, which is the one CreateSearchPanel sets. If the panel has no usable
  // control, the search goes on to panMain and then to the whole form, button bar included.
  if (auto* search = findChild<QWidget*>(QStringLiteral("panSearch")); search && search->isEnabled())
    target = FirstControlIn(search);
  if (!target && panMain->isEnabled()) target = FirstControlIn(panMain);
  if (!target) target = FirstControlIn(this);
  // With the Tab reason a line edit selects its text, just as when the clerk tabs into it.
  if (target) target->setFocus(Qt::TabFocusReason);
}

QPushButton* TfrmZZI000::NewButton(const QString& name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setFixedSize(80, 25);
  return button;
}

// Sets panel and row for the caller and returns the button unbound: the caller connects the click
// and adds the F3 hot key. Search fields go into row before the stretch to stand at the left.
QPushButton* TfrmZZI000::CreateSearchPanel(QFrame*& panel, QHBoxLayout*& row) {
  panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("panSearch"));
  panel->setFixedHeight(40);
  formLayout()->insertWidget(0, panel);
  row = new QHBoxLayout(panel);
  row->setContentsMargins(8, 4, 8, 6);
  row->setSpacing(4);
  row->addStretch(1);
  QPushButton* search = NewButton(QStringLiteral("bbtSearch"), QStringLiteral("조회(F3)"), panel);
  row->addWidget(search, 0, Qt::AlignBottom);
  return search;
}
