/*
 * Puts a date range and a card number field on a form's search panel and handles focus and Enter
 * for them. The constructor adds the controls in their on-screen order and keeps plain pointers,
 * while the panel is their parent. The two handlers compare the sender with those pointers, so the
 * form must pass the control the event came from, and other senders have no effect.
 */
#include "cardissue/gateperiod.h"

#include <QAbstractButton>
#include <QLabel>

#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "shell/zzc000.h"
#include "shell/zzs010.h"

TGatePeriodPanel::TGatePeriodPanel(TfrmZZS010* form) {
  lblDate = new QLabel(QStringLiteral("* 발생일자"), form->panSearch);
  lblDate->setObjectName(QStringLiteral("lblDate"));
  form->AddSearchControl(lblDate);
  // Adds the field to the panel at once, so the order of the calls is the order on screen.
  const auto date = [form](const char* name) {
    auto* edit = new TwMaskEdit(form->panSearch);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setEditMask(TwMaskEdit::DateMask);
    edit->setFixedWidth(86);
    form->AddSearchControl(edit);
    return edit;
  };
  medFromDate = date("medFromDate");
  medFromDate->setColor(QColor(0xFF, 0xFF, 0xCC));  // $CCFFFF
  form->AddSearchControl(new QLabel(QStringLiteral("~"), form->panSearch));
  medToDate = date("medToDate");
  form->AddSearchControl(new QLabel(QStringLiteral("RF_NUMBER"), form->panSearch));
  edtRfNumber = new TwEdit(form->panSearch);
  edtRfNumber->setObjectName(QStringLiteral("edtRfNumber"));
  edtRfNumber->setMaxLength(10);
  edtRfNumber->setFixedWidth(100);
  form->AddSearchControl(edtRfNumber);
}

void TGatePeriodPanel::FillEmpty(QWidget* sender) const {
  if (sender == medFromDate && medFromDate->Text().trimmed().isEmpty()) medFromDate->setText(GetTodayText());
  // Copies the from-date as it stands: if that is still empty, the to-date stays empty too.
  if (sender == medToDate && medToDate->Text().trimmed().isEmpty()) medToDate->setText(medFromDate->Text());
}

void TGatePeriodPanel::MoveOnEnter(QWidget* sender, int& key, QAbstractButton* search) const {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  if (sender == medFromDate) {
    medToDate->setFocus(Qt::TabFocusReason);
  } else if (sender == medToDate) {
    edtRfNumber->setFocus(Qt::TabFocusReason);
  } else if (sender == edtRfNumber) {
    search->click();
  } else {
    // The key is left as it was, so the caller can still handle Enter for other controls.
    return;
  }
  key = 0;
}
