/*
 * Gives search screens their buttons and hot keys, runs their print forms and keeps the conditions
 * of the last search. A derived screen calls RememberSearch when it searches; BindSearched and
 * SearchedText later hand those values to its prints and captions, so they match the rows shown.
 */
#include "shell/zzs010.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "shell/zzc000.h"
#include "shell/zzp010.h"

TfrmZZS010::TfrmZZS010(QWidget* parent) : TfrmZZI000(parent) {
  setObjectName(QStringLiteral("frmZZS010"));

  // Must come before any AddSearchControl call, which needs panSearch, searchRow_ and bbtSearch.
  bbtSearch = CreateSearchPanel(panSearch, searchRow_);

  bbtPrint = NewButton(QStringLiteral("bbtPrint"), QStringLiteral("출력(F11)"));
  AddButton(bbtPrint);
  bbtPreview = NewButton(QStringLiteral("bbtPreview"), QStringLiteral("미리보기"));
  AddButton(bbtPreview);

  BindClick(bbtSearch, &TfrmZZS010::bbtSearchClick);
  BindClick(bbtPrint, &TfrmZZS010::bbtPrintClick);
  BindClick(bbtPreview, &TfrmZZS010::bbtPreviewClick);
  // The hot keys call the virtual handlers, so they run the derived screen's version.
  popHotkeySearch = AddHotkey(QStringLiteral("popHotkeySearch"), QStringLiteral("조회"), Qt::Key_F3, [this] { bbtSearchClick(); });
  popHotkeyPrint = AddHotkey(QStringLiteral("popHotkeyPrint"), QStringLiteral("출력"), Qt::Key_F11, [this] { bbtPrintClick(); });
  popHotkeyPreview = AddHotkey(QStringLiteral("popHotkeyPreview"), QStringLiteral("미리보기"),
                               QKeySequence(Qt::SHIFT | Qt::Key_F11), [this] { bbtPreviewClick(); });
}

void TfrmZZS010::AddSearchControl(QWidget* control) {
  control->setParent(panSearch);
  // The counter is the insert position, so conditions line up in the order they are added: the
  // third goes in at index 2.
  searchRow_->insertWidget(searchControls_++, control);
  // Tab (and Enter) goes from the last condition to the search button.
  QWidget::setTabOrder(control, bbtSearch);
}

void TfrmZZS010::bbtSearchClick() { Guard(bbtSearch); }
void TfrmZZS010::bbtPrintClick() { Guard(bbtPrint); }
void TfrmZZS010::bbtPreviewClick() { Guard(bbtPreview); }

void TfrmZZS010::RunPrintForm(TfrmZZP010& form, bool preview) {
  // The total is plain label text, so it has to be written before the form is printed or
  // previewed.
  form.PreparePageTotal();
  if (preview) {
    form.Preview(this);
    return;
  }
  QString error;
  if (!form.Print(&error)) ShowErrorMessage(QStringLiteral("출력하지 못했습니다.\r\r에러내용:\r") + error);
}

bool TfrmZZS010::CheckSearchedBeforePrint(bool searched) {
  if (!searched) ShowInfoMessage(QStringLiteral("조회 결과가 없습니다. 조회를 먼저 하십시오."));
  return searched;
}

void TfrmZZS010::RememberSearch(const zelu::db::SqlQuery& query, const QVariantMap& shown) {
  // Replaces everything kept from the previous search. A value in shown then wins over a bound one
  // of the same upper-cased name.
  searchedValues_ = query.boundValues();
  for (auto it = shown.cbegin(); it != shown.cend(); ++it) searchedValues_.insert(it.key().toUpper(), it.value());
  searched_ = true;
}

QString TfrmZZS010::SearchedText(const QString& name) const { return searchedValues_.value(name.toUpper()).toString(); }

void TfrmZZS010::BindSearched(zelu::db::SqlQuery& query) const {
  for (const QString& name : query.parameterNames()) {
    const auto it = searchedValues_.constFind(name);
    // A parameter the search did not keep is left alone, so the caller can bind it separately.
    if (it != searchedValues_.cend()) query.bind(name, it.value());
  }
}
