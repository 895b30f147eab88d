/*
 * Maintains the list of card-number prefixes in a grid with an entry panel beside it. Panel values
 * go into the current grid row, ValidateRow tests them with the same rules the stored procedure's
 * contract uses, and the base class's save is set up to go through PR_KAI060_01. The company name
 * is looked up from its code and doubles as the sign that the code exists. After a save, the row
 * states tell whether anything is still unwritten, and the list is read again when nothing is.
 */
#include "accounting/cards/kai060.h"

#include <QGridLayout>
#include <QLabel>

#include "accounting/cards/kai060_procs.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

using zelu::grid::FooterKind;
using zelu::grid::TEditStatus;

namespace {
const QString kPrefixIncorrect = QStringLiteral("을(를) 정확히 입력하십시오.");
// The list query and the writer's contract spell this head as their own literals. All must name
// the same code group, or the screen would accept companies that the list leaves out.
const QString kCompanyHead = QStringLiteral("Z0021");

// Prefix rows whose company is not a "Z0021" code are not listed.
const char* const kListSql = R"(
SELECT T1.CARD_NO_CLASS_1, T1.CARD_NO_CLASS_4, T1.CARD_COMPANY_CODE, T2.DETAIL_NAME
  FROM KA010MS T1
  JOIN ZX010MS T2 ON T2.HEAD = 'Z0021' AND T2.DETAIL = T1.CARD_COMPANY_CODE
 ORDER BY T1.CARD_COMPANY_CODE, T1.CARD_NO_CLASS_1, T1.CARD_NO_CLASS_4)";
}  // namespace

TfrmKAI060::TfrmKAI060(QWidget* parent) : TfrmKZI020(parent) {
  setObjectName(QStringLiteral("frmKAI060"));
  setWindowTitle(QStringLiteral("카드번호별 카드사 관리"));
  rgrGrid->addColumn(QStringLiteral("CARD_NO_CLASS_1"), QStringLiteral("카드번호 첫 4자리"), 130)
      .setAlignment(Qt::AlignCenter)
      .setMaxLength(4)
      .setFooter(FooterKind::Count, QStringLiteral("#,##0"));
  rgrGrid->addColumn(QStringLiteral("CARD_NO_CLASS_4"), QStringLiteral("카드번호 마지막 2자리"), 150)
      .setAlignment(Qt::AlignCenter)
      .setMaxLength(2);
  rgrGrid->addColumn(QStringLiteral("CARD_COMPANY_CODE"), QStringLiteral("카드사(매입사)"), 110)
      .setAlignment(Qt::AlignCenter)
      .setMaxLength(4);
  // Read-only because the name comes from the join with ZX010MS and is not stored in KA010MS.
  rgrGrid->addColumn(QStringLiteral("DETAIL_NAME"), QStringLiteral("카드사명"), 200).setReadOnly(true);
  rgrGrid->setFooterVisible(true);

  auto* layout = new QGridLayout(panData);
  layout->setContentsMargins(8, 6, 8, 6);
  const auto edit = [this](const char* name, const QString& hint, int maxLength, int width) {
    auto* e = new TwEdit(panData);
    e->setObjectName(QString::fromLatin1(name));
    e->setHint(hint);
    e->setMaxLength(maxLength);
    e->setFixedWidth(width);
    return e;
  };
  // The limits 4, 2 and 4 are those of the grid columns above and of the lengths in kKAI060_01; a
  // change to one needs the others.
  edtCardNoClass1 = edit("edtCardNoClass1", QStringLiteral("카드번호 첫 4자리"), 4, 60);
  edtCardNoClass4 = edit("edtCardNoClass4", QStringLiteral("카드번호 마지막 2자리"), 2, 40);
  edtCardcompanyCode = edit("edtCardcompanyCode", QStringLiteral("카드사(매입사)"), 4, 60);
  sbt_card_company_code = new QToolButton(panData);
  sbt_card_company_code->setObjectName(QStringLiteral("sbt_card_company_code"));
  // A click on the button does not itself take the focus from the code field.
  sbt_card_company_code->setFocusPolicy(Qt::NoFocus);
  wlbCardCompanyName = new TwLabel(panData);
  wlbCardCompanyName->setObjectName(QStringLiteral("wlbCardCompanyName"));
  wlbCardCompanyName->setHint(QStringLiteral("카드사명"));
  wlbCardCompanyName->setMinimumWidth(160);
  layout->addWidget(new QLabel(QStringLiteral("카드번호 첫 4자리"), panData), 0, 0);
  layout->addWidget(edtCardNoClass1, 0, 1);
  layout->addWidget(new QLabel(QStringLiteral("카드번호 마지막 2자리"), panData), 0, 2);
  layout->addWidget(edtCardNoClass4, 0, 3);
  layout->addWidget(new QLabel(QStringLiteral("카드사(매입사)"), panData), 1, 0);
  layout->addWidget(edtCardcompanyCode, 1, 1);
  layout->addWidget(sbt_card_company_code, 1, 2, Qt::AlignLeft);
  layout->addWidget(wlbCardCompanyName, 1, 3, 1, 2);
  layout->setColumnStretch(5, 1);

  BindEdits(panData);
  BindClick(sbt_card_company_code, &TfrmKAI060::sbt_card_company_codeClick);
  prcKProc.setProcName(QStringLiteral("PR_KAI060_01"));
  // PR_KAI060_01 reads its values by exactly these names.
  prcKProc.declareParams({QStringLiteral("ACARD_NO_CLASS_1"), QStringLiteral("ACARD_NO_CLASS_4"),
                          QStringLiteral("ACARD_COMPANY_CODE"), QStringLiteral("AEDITSTATUS"), QStringLiteral("AU_EMP_NO"),
                          QStringLiteral("AU_IP")});
  EditWhenEmpty = true;
  FollowReadOnly = true;
}

void TfrmKAI060::bbtSearchClick() {
  qryQuery.prepare(QString::fromLatin1(kListSql));
  TfrmKZI020::bbtSearchClick();
}

// A loaded row keeps its prefix (columns 0 and 1 locked); a new one takes all three values.
void TfrmKAI060::rgrGridRowChange(int row) {
  if (row >= 0 && row < rgrGrid->rowCount()) {
    // The writer finds a row by both prefix parts, so an edited prefix would address a different
    // row from the one loaded. Read-only is a property of the whole column, not of a cell, which
    // is why it is set anew at each row change, ahead of the base handler.
    const bool loaded = !rgrGrid->cell(row, 0).isEmpty();
    rgrGrid->column(0).setReadOnly(loaded);
    rgrGrid->column(1).setReadOnly(loaded);
  }
  TfrmKZI020::rgrGridRowChange(row);
}

void TfrmKAI060::edtExit(QWidget* sender) {
  TfrmKZI020::edtExit(sender);
  // The name is set before the row is written, so code and name reach the grid together.
  // ValidateRow later reads an empty name as an unknown company.
  if (sender == edtCardcompanyCode) {
    wlbCardCompanyName->setText(GetCommonCodeName(kCompanyHead, edtCardcompanyCode->text().trimmed()));
    WritePanelToRow();
  }
}

void TfrmKAI060::sbt_card_company_codeClick() {
  QString code = edtCardcompanyCode->text(), name;
  // Cancelling the help leaves field, name and row untouched. After a choice the row is written
  // explicitly, because setting the text in code is not leaving the field and does not run
  // edtExit.
  if (!ShowCommonCodeHelp(kCompanyHead, code, name)) return;
  edtCardcompanyCode->setText(code);
  wlbCardCompanyName->setText(name);
  WritePanelToRow();
}

bool TfrmKAI060::ValidateRow() {
  // The writer's own checks, with the values the save sends; the screen names its fields.
  struct Part {
    TwEdit* field;
    const char* caption;
    const char* param;
  };
  const Part parts[] = {{edtCardNoClass1, "카드번호 첫 4자리", "ACARD_NO_CLASS_1"},
                        {edtCardNoClass4, "카드번호 마지막 2자리", "ACARD_NO_CLASS_4"},
                        {edtCardcompanyCode, "카드사(매입사)", "ACARD_COMPANY_CODE"}};
  zelu::db::ProcParams sent;
  // The company rule in the contract applies to statuses 2 and 1, so sending 2 brings it into
  // force for new and changed rows alike.
  sent.setValue(QStringLiteral("AEDITSTATUS"), QStringLiteral("2"));
  for (const Part& p : parts) sent.setValue(QLatin1String(p.param), p.field->text().trimmed());
  for (const Part& p : parts) {
    const QString value = sent.value(QLatin1String(p.param));
    // CardPrefixPartRefusal knows the two prefix parts and returns nothing for the company, which
    // is therefore tested here for emptiness alone. A first part of 12 is refused for its length,
    // a last part of 4a for its letter. The loop stops at the first refused field, so one message
    // appears at a time.
    const bool refused = value.isEmpty() || !CardPrefixPartRefusal(QLatin1String(p.param), value).isEmpty();
    if (!refused) continue;
    ShowErrorMessage(QString::fromUtf8(p.caption) + kPrefixIncorrect);
    // The prefix fields may be locked on a loaded row; the focus moves only to a field that can be
    // typed in.
    if (p.field->isEnabled() && !p.field->isReadOnly()) p.field->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // A company of the card companies' list, as the writer's contract names it.
  if (wlbCardCompanyName->text().isEmpty() ||
      (ConnectDB() &&
       !zelu::db::RuleRefusal(prcKProc.connection(), kKAI060_01, QStringLiteral("ACARD_COMPANY_CODE"), sent).isEmpty())) {
    // Reached when the name is empty or the database rule refuses the code. The name is tested
    // first, which spares the query; if ConnectDB fails, the rule is passed over and the name
    // alone decides.
    ShowErrorMessage(QStringLiteral("카드사명") + kPrefixIncorrect);
    edtCardcompanyCode->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

// Rows added, changed or deleted and not yet written.
bool TfrmKAI060::HasUnsavedChanges() const {
  if (ChangeGrid.rowCount() > 0) return true;
  for (int r = 0; r < rgrGrid->rowCount(); ++r)
    if (rgrGrid->rowStatus(r) != TEditStatus::Unchanged) return true;
  return false;
}

// The list is read again only after a successful save: a refused or failed save keeps the
// grid and its edits, so the user can correct them.
void TfrmKAI060::bbtSaveClick() {
  // Success is judged by what is left unwritten, not by a result of the base save. A save with
  // nothing to write therefore also goes on to the new read. Cancel is clicked before search, and
  // both go through the buttons so that their usual handlers run; click() does nothing on a
  // disabled button.
  TfrmKZI020::bbtSaveClick();
  if (HasUnsavedChanges()) return;
  bbtCancel->click();
  bbtSearch->click();
}
