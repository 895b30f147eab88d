/*
 * Common base of lists searched by reception period, name, ticket number and member number. A
 * search checks the period, copies the conditions, binds them to the statement the derived screen
 * supplies and opens cdsQuery; row changes then go to the derived ShowRow. Printing and preview
 * are let through only after a search. A derived screen must hand over its panel through
 * PlaceDetailPanel before the first search, since an empty result clears that panel.
 */
#include "seasonticket/desk/earlierledger/ticketstatus.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/grid/fieldtypes.h"
#include "seasonticket/entrypanel/acceptperiod.h"
#include "shell/services.h"
#include "shell/zzc000.h"

namespace {
const QColor kTicketFromDateColor(0xFF, 0xFF, 0xCC);  // pale yellow of the first date
}

TTicketStatusList::TTicketStatusList(QWidget* parent) : TfrmZZS020(parent) {
  auto* box = new QWidget;
  // Row 0 holds the conditions common to these lists; row 1 stays free until AddSecondLine needs
  // it.
  conditions_ = new QGridLayout(box);
  conditions_->setContentsMargins(0, 0, 0, 0);
  conditions_->setHorizontalSpacing(4);
  conditions_->setVerticalSpacing(2);
  AddSearchControl(box);
  auto* first = new QHBoxLayout;
  first->setSpacing(4);
  conditions_->addLayout(first, 0, 0);
  first->addWidget(new QLabel(QStringLiteral("* 접수일자")));
  medAcceptDateFrom = NewAcceptDateBox("medAcceptDateFrom");
  medAcceptDateTo = NewAcceptDateBox("medAcceptDateTo");
  medAcceptDateFrom->setColor(kTicketFromDateColor);
  first->addWidget(medAcceptDateFrom);
  first->addWidget(new QLabel(QStringLiteral("~")));
  first->addWidget(medAcceptDateTo);
  auto textBox = [first](const char* name, const char* caption, int width) {
    first->addSpacing(6);
    first->addWidget(new QLabel(QString::fromUtf8(caption)));
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedWidth(width);
    first->addWidget(edit);
    return edit;
  };
  edtApplicantName = textBox("edtApplicantName", "신청자명", 90);
  edtSeasonTicketNo = textBox("edtSeasonTicketNo", "시즌권번호", 90);
  edtMemberNo = textBox("edtMemberNo", "회원번호", 90);
  edtMemberNo->setMaxLength(10);
  first->addStretch(1);
  enterOrder_ = {medAcceptDateFrom, medAcceptDateTo, edtApplicantName, edtSeasonTicketNo, edtMemberNo};
  connect(&cdsQuery, &zelu::grid::Dataset::currentRowChanged, this, [this] { Handle([this] { rgrGridRowChange(); }); });
}

// The first call creates the second line and makes the search panel taller; later calls find that
// line in row 1 and add to it.
void TTicketStatusList::AddSecondLine(QWidget* control, const QString& caption) {
  auto* line = qobject_cast<QHBoxLayout*>(conditions_->itemAtPosition(1, 0) ? conditions_->itemAtPosition(1, 0)->layout()
                                                                            : nullptr);
  if (!line) {
    line = new QHBoxLayout;
    line->setSpacing(4);
    line->addStretch(1);
    conditions_->addLayout(line, 1, 0);
    panSearch->setFixedHeight(66);  // two lines of conditions
  }
  // The line ends in a stretch, and inserting at count() - 1 keeps it last: with the stretch alone
  // the caption goes to 0, then the control to 1, and the stretch moves to 2.
  if (!caption.isEmpty()) line->insertWidget(line->count() - 1, new QLabel(caption));
  line->insertWidget(line->count() - 1, control);
}

// The edits are bound here and not in the constructor, so a screen that skips this call gets
// neither a panel nor bound search boxes.
void TTicketStatusList::PlaceDetailPanel(TDetailPanel* panel) {
  panDetail = panel;
  panel->setParent(panMain);
  static_cast<QVBoxLayout*>(panMain->layout())->insertWidget(0, panel);
  BindEdits(panSearch);
}

// Copies the boxes, so that a later BindConditions still uses what was searched for, even after
// the clerk has typed something else.
void TTicketStatusList::TakeConditions() {
  from_ = medAcceptDateFrom->Text();
  to_ = medAcceptDateTo->Text();
  name_ = edtApplicantName->text();
  ticket_ = edtSeasonTicketNo->text();
  member_ = edtMemberNo->text();
}

// The name matches anywhere and the ticket number from its start: "12" is bound as "12%". The
// member number is bound as typed, without a wildcard. Statement() has to use these five parameter
// names.
void TTicketStatusList::BindConditions(zelu::db::SqlQuery& query) const {
  query.bind(QStringLiteral("ACCEPT_DATE_FROM"), from_);
  query.bind(QStringLiteral("ACCEPT_DATE_TO"), to_);
  query.bind(QStringLiteral("APPLICANT_NAME"), QStringLiteral("%") + name_ + QStringLiteral("%"));
  query.bind(QStringLiteral("SEASON_TICKET_NO"), ticket_ + QStringLiteral("%"));
  query.bind(QStringLiteral("MEMBER_NO"), member_);
}

void TTicketStatusList::bbtSearchClick() {
  // A refused period leaves the list and the stored conditions of the previous search as they
  // were.
  if (!CheckAcceptPeriod(medAcceptDateFrom, medAcceptDateTo)) return;
  TfrmZZS020::bbtSearchClick();
  TakeConditions();
  cdsQuery.close();
  qryQuery.prepare(Statement());
  BindConditions(qryQuery);
  cdsQuery.open(qryQuery);
  // Set once the query has opened, also when it found no rows; if opening throws, the flag keeps
  // its former value.
  searched_ = true;
  rgrGrid->setFooterText(0, zelu::grid::formatInteger(cdsQuery.rowCount(), QStringLiteral("#,##0")));
  // Runs before the check for an empty result, so a derived screen's version has to cope with no
  // rows.
  AfterOpen();
  if (cdsQuery.isEmpty()) {
    panDetail->Clear();
    ShowInfoMessage(QStringLiteral("조회할 내용이 없습니다."));
    for (QLineEdit* box : {edtMemberNo, edtSeasonTicketNo, edtApplicantName}) box->clear();
    medAcceptDateTo->setText(QString());
    medAcceptDateFrom->setFocus();
    return;
  }
  rgrGrid->setFocus();
  rgrGridRowChange();
}

void TTicketStatusList::rgrGridRowChange() {
  if (cdsQuery.isEmpty() || cdsQuery.recNo() < 0) return;
  ShowRow(cdsQuery.recNo());
}

void TTicketStatusList::bbtPrintClick() {
  TfrmZZS020::bbtPrintClick();
  if (!CheckSearchedBeforePrint(searched_)) return;
  PrintList(false);
}

// Differs from printing just in the flag passed to PrintList: true for the preview, false for the
// printer.
void TTicketStatusList::bbtPreviewClick() {
  TfrmZZS020::bbtPreviewClick();
  if (!CheckSearchedBeforePrint(searched_)) return;
  PrintList(true);
}

// An empty first date gets today, an empty second date the first.
void TTicketStatusList::edtEnter(QWidget* sender) {
  TfrmZZS020::edtEnter(sender);
  FillEmptyAcceptPeriod(sender, medAcceptDateFrom, medAcceptDateTo);
}

// Enter follows enterOrder_, which the constructor fills with the boxes of the first line; a
// control added by AddSecondLine does not join it by itself.
void TTicketStatusList::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS020::edtKeyDown(sender, key, shift);
  MoveOnEnter(enterOrder_, sender, key, bbtSearch);
}
