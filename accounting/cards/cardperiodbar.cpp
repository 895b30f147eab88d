/*
 * Builds and drives the search bar of the card lists by period and card company. Build creates the
 * controls and must run before anything else, as the other methods use their pointers unchecked.
 * The screen then forwards its enter, exit and key events, and calls CheckPeriod before it
 * searches.
 */
#include "accounting/cards/cardperiodbar.h"

#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzs010.h"
#include "shell/searchdates.h"

namespace {
const QString kCardCompanies = QStringLiteral("Z0021");
}

void CardPeriodBar::Build(TfrmZZS010* form, const QString& name) {
  lblSaleDate = new QLabel(QStringLiteral("* 발생일자"));
  form->AddSearchControl(lblSaleDate);
  AddSearchDates(form, medFrom, "med_sale_date_from", medTo, "med_sale_date_to");
  for (TwMaskEdit* date : {medFrom, medTo}) form->BindEdit(date);
  medFrom->setColor(QColor(0xFF, 0xFF, 0xCC));
  medFrom->setText(GetTodayText());

  form->AddSearchControl(new QLabel(QStringLiteral("카드사")));
  edtCode = new TwEdit;
  edtCode->setObjectName(QStringLiteral("edt_%1_code").arg(name));
  edtCode->setMaxLength(4);
  edtCode->setFixedWidth(50);
  form->BindEdit(edtCode);
  form->AddSearchControl(edtCode);
  sbtCode = new QToolButton;
  sbtCode->setObjectName(QStringLiteral("sbt_%1_code").arg(name));
  sbtCode->setFocusPolicy(Qt::NoFocus);
  form->AddSearchControl(sbtCode);
  // The handler keeps a pointer to this bar, so the bar must stay at the same address while the
  // form lives; a temporary or moved bar would leave it dangling. With the form as context, the
  // connection ends when the form is destroyed.
  QObject::connect(sbtCode, &QToolButton::clicked, form, [this, form] { form->Handle([this] { LookUp(); }); });
  wlbName = new TwLabel;
  wlbName->setObjectName(QStringLiteral("wlb_%1_name").arg(name));
  wlbName->setFixedWidth(110);
  form->AddSearchControl(wlbName);
}

void CardPeriodBar::Enter(QWidget* sender) const {
  if (sender == medFrom && medFrom->Text().trimmed().isEmpty()) medFrom->setText(GetTodayText());
  if (sender == medTo && medTo->Text().trimmed().isEmpty()) medTo->setText(medFrom->Text());
}

void CardPeriodBar::Exit(QWidget* sender) const {
  if (sender == edtCode) wlbName->setText(GetCommonCodeName(kCardCompanies, edtCode->text()));
}

void CardPeriodBar::KeyDown(QWidget* sender, int& key, QPushButton* search) const {
  if (sender == edtCode && key == Qt::Key_F1) {
    // A key handled here is set to 0 through the reference; other keys reach the caller unchanged.
    key = 0;
    LookUp();
    return;
  }
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  if (sender == medFrom) {
    key = 0;
    medTo->setFocus();
  } else if (sender == medTo) {
    key = 0;
    edtCode->setFocus();
  } else if (sender == edtCode) {
    key = 0;
    // The name is refreshed directly, before the search, because the focus has not left the code
    // field yet.
    Exit(edtCode);
    search->click();
  }
}

void CardPeriodBar::LookUp() const {
  QString code = edtCode->text(), name;
  // Code and name change together, and only when the help reports a choice.
  if (ShowCommonCodeHelp(kCardCompanies, code, name)) {
    edtCode->setText(code);
    wlbName->setText(name);
  }
}

bool CardPeriodBar::CheckPeriod() const { return CheckSalePeriod(lblSaleDate, medFrom, medTo); }

bool CheckSalePeriod(const QLabel* caption, TwMaskEdit* from, TwMaskEdit* to) {
  for (TwMaskEdit* date : {from, to}) {
    if (!IsValidDateText(date->Text())) {
      ShowErrorMessage(caption->text() + QStringLiteral("을(를) 정확히 입력하십시오."));
      date->setFocus();
      return false;
    }
  }
  // With the year first, text order is date order: "20240131" sorts before "20240201". Equal dates
  // pass as a period of one day.
  if (from->Text() > to->Text()) {
    ShowErrorMessage(QStringLiteral("발생일자 범위를을(를) 정확히 입력하십시오."));
    from->setFocus();
    return false;
  }
  return true;
}
