#pragma once
#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <initializer_list>

#include "cardissue/staffcardrun.h"
#include "platform/grid/grid.h"
#include "platform/grid/twedit.h"

namespace zelu::db {
class SqlQuery;
}

// The parts the card-printing screens build alike: the printer controls of the button bar, the
// card list with its progress bar, the card preview with its three lines and log memo, and the
// ticket-range and 접수/발송방법 search fields. Each screen keeps its own members named as its
// components; a template part fills the members of those names on the screen it is given.
namespace cardissue {

// The screen's maker of button-bar buttons (80 x 25, named as the component).
using ButtonMaker = QPushButton* (*)(const QString& name, const QString& caption, QWidget* parent);

struct PrinterButtons {
  QComboBox* ports;
  QPushButton* reset;
  QPushButton* eject;
  QPushButton* checked;
  QPushButton* single;
  QPushButton* cancel;
};

// The port list, ReSet and 카드배출 at the left end of row (then afterEject), 선택출력 and
// 낱장출력 left of print (낱장출력 first when singleFirst); 취소(F8) is made, not placed.
PrinterButtons MakePrinterButtons(ButtonMaker newButton, QHBoxLayout* row, QWidget* print,
                                  std::initializer_list<QWidget*> afterEject, bool singleFirst);

// The printer controls on the screen's button bar, each bound to the screen's handler of its
// name, 미리보기 hidden and F8 for 취소. The screen places bbtCancel itself.
template <class Form>
void BuildPrinterButtons(Form& form, ButtonMaker newButton, QHBoxLayout* row, std::initializer_list<QWidget*> afterEject = {},
                         bool singleFirst = false) {
  const PrinterButtons b = MakePrinterButtons(newButton, row, form.bbtPrint, afterEject, singleFirst);
  form.PRNComboBOX = b.ports;
  form.Button2 = b.reset;
  form.RFCARD_OUT_BN = b.eject;
  form.Check_PR_BN = b.checked;
  form.RFCARD_PR_BN = b.single;
  form.bbtCancel = b.cancel;
  form.bbtPreview->hide();
  form.BindClick(b.reset, &Form::Button2Click);
  form.BindClick(b.eject, &Form::RFCARD_OUT_BNClick);
  form.BindClick(b.single, &Form::RFCARD_PR_BNClick);
  form.BindClick(b.checked, &Form::Check_PR_BNClick);
  form.BindClick(b.cancel, &Form::bbtCancelClick);
  form.AddHotkey(QStringLiteral("popHotkeyCancel"), QStringLiteral("취소"), Qt::Key_F8, [&form] { form.bbtCancelClick(); });
}

struct CardColumn {
  const char* title;
  int width;
  bool visible = true;
};

// The card list (BRGrid_R) on the left of row with ProgressBar1 under it, besideProgress (when
// given) right of the bar: read-only columns but an editable 선택 when checkEditable, a check
// box in checkColumn, numbers right-aligned in numberColumns.
zelu::grid::Grid* AddCardList(QHBoxLayout* row, QWidget* parent, const CardColumn* columns, int count, int checkColumn,
                              std::initializer_list<int> numberColumns, bool checkEditable, QProgressBar*& progress,
                              QWidget* besideProgress = nullptr);

// The card preview (Image3) of size: framed, or showing picture when one is given.
QLabel* NewCardPreview(QWidget* parent, const QSize& size, const QPixmap& picture = {});
// A named label over the preview at rect; the alignment is set only when given.
QLabel* NewPreviewLabel(QLabel* card, const QString& name, const QRect& rect, Qt::Alignment alignment = {});
// The card's read-only lines: LINE1_E, LINE2_E and line3_e (line3Height high) under the preview.
void AddCardLines(QVBoxLayout* right, QWidget* parent, int line3Height, TwEdit*& line1, TwEdit*& line2, QPlainTextEdit*& line3);
// The read-only log memo (Memo1) at the bottom of right, and right as the 210-wide column at
// the right end of row.
QPlainTextEdit* FinishCardColumn(QVBoxLayout* right, QHBoxLayout* row, QWidget* parent, int memoMinHeight);

// The card preview (Image3) at the top of right with the photo (Image1) at photo over it; an
// empty photo rect for a card without a photo keeps Image1 hidden.
template <class Form>
void BuildCardPreview(Form& form, QVBoxLayout* right, const QSize& size, const QRect& photo, const QPixmap& picture = {}) {
  form.Image3 = NewCardPreview(form.panMain, size, picture);
  form.Image1 = NewPreviewLabel(form.Image3, QStringLiteral("Image1"), photo, photo.isValid() ? Qt::AlignCenter : Qt::Alignment());
  if (!photo.isValid()) form.Image1->hide();
  right->addWidget(form.Image3, 0, Qt::AlignHCenter);
}
template <class Form>
void BuildCardLines(Form& form, QVBoxLayout* right, int line3Height) {
  AddCardLines(right, form.panMain, line3Height, form.LINE1_E, form.LINE2_E, form.line3_e);
}

// The search panel's grid on box: no margins, 6 between columns and 2 between rows.
QGridLayout* NewSearchGrid(QWidget* box);

// 권종 구분 (cbbNormalAgreeYN): the issue kinds to choose from, "10. 통 합 권" typed in.
template <class Form>
void BuildIssueKinds(Form& form, const QStringList& kinds) {
  form.cbbNormalAgreeYN = new QComboBox;
  form.cbbNormalAgreeYN->setObjectName(QStringLiteral("cbbNormalAgreeYN"));
  form.cbbNormalAgreeYN->setEditable(true);
  form.cbbNormalAgreeYN->addItems(kinds);
  form.cbbNormalAgreeYN->setEditText(QStringLiteral("10. 통 합 권"));
  form.cbbNormalAgreeYN->setFixedWidth(110);
}

// Ticket numbers from edtTicket_B to edtTicket_E (10 characters each), for the search panel.
template <class Form>
QHBoxLayout* NewTicketRange(Form& form) {
  form.edtTicket_B = new TwEdit;
  form.edtTicket_B->setObjectName(QStringLiteral("edtTicket_B"));
  form.edtTicket_E = new TwEdit;
  form.edtTicket_E->setObjectName(QStringLiteral("edtTicket_E"));
  auto* range = new QHBoxLayout;
  for (TwEdit* e : {form.edtTicket_B, form.edtTicket_E}) {
    e->setMaxLength(10);
    e->setFixedWidth(90);
  }
  range->addWidget(form.edtTicket_B);
  range->addWidget(new QLabel(QStringLiteral("~")));
  range->addWidget(form.edtTicket_E);
  return range;
}

// 접수/발송방법: the code (edtGUBUN), its help button (sbt_card_company_code) and name (wlbNAME).
template <class Form>
QHBoxLayout* NewAcceptMethod(Form& form) {
  form.edtGUBUN = new TwEdit;
  form.edtGUBUN->setObjectName(QStringLiteral("edtGUBUN"));
  form.edtGUBUN->setFixedWidth(36);
  form.sbt_card_company_code = new QToolButton;
  form.sbt_card_company_code->setObjectName(QStringLiteral("sbt_card_company_code"));
  form.sbt_card_company_code->setText(QStringLiteral("..."));
  form.wlbNAME = new QLabel;
  form.wlbNAME->setObjectName(QStringLiteral("wlbNAME"));
  form.wlbNAME->setMinimumWidth(70);
  form.wlbNAME->setFrameShape(QFrame::Panel);
  form.wlbNAME->setFrameShadow(QFrame::Sunken);
  auto* accept = new QHBoxLayout;
  accept->addWidget(form.edtGUBUN);
  accept->addWidget(form.sbt_card_company_code);
  accept->addWidget(form.wlbNAME);
  accept->addStretch(1);
  return accept;
}

// 접수/발송방법 help: the chosen code (K0009) and its name.
void PickAcceptMethod(TwEdit* code, QLabel* name);
// Ticket No.참조: the current row's ticket number as both ends of the range.
void TicketToRange(zelu::grid::Grid* grid, int ticketColumn, TwEdit* from, TwEdit* to);
// Double-click: the current row's 선택 flipped; the row stays unchanged.
void FlipCheck(zelu::grid::Grid* grid, int checkColumn);
// The search result into the list without row signals; every row unchanged.
void FillCardList(zelu::grid::Grid* grid, zelu::db::SqlQuery& query);
// The cards registered under a member number.
qint64 RegisteredCardCount(const QString& memberNo);

// A click on the list runs click; a double-click flips 선택 (BRGrid_RDblClick).
template <class Form>
void BindCardListMouse(Form& form, void (Form::*click)()) {
  QObject::connect(form.BRGrid_R->view(), &QAbstractItemView::clicked, &form, [&form, click] { form.Handle([&form, click] { (form.*click)(); }); });
  QObject::connect(form.BRGrid_R->view(), &QAbstractItemView::doubleClicked, &form,
                   [&form] { form.Handle([&form] { form.BRGrid_RDblClick(); }); });
}

// The controls the screen's card run disables while it prints, and the screen's PrepareCard as
// the run's preparation of a row.
template <class Form>
void HookCardRun(Form& form, StaffCardRun& run) {
  run.controls = {form.bbtSearch, form.RFCARD_PR_BN, form.Check_PR_BN, form.bbtPrint, form.BRGrid_R, form.ProgressBar1, &form};
  run.Prepare = [&form](int) { form.PrepareCard(); };
}

// Before a search: the log cleared, 낱장출력 and 출력 usable again.
template <class Form>
void ReadyForSearch(Form& form) {
  form.Memo1->clear();
  form.RFCARD_PR_BN->setEnabled(true);
  form.bbtPrint->setEnabled(true);
}

}  // namespace cardissue
