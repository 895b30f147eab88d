/*
 * Builds, checks and walks the pair of date boxes that bound a reception period; the functions
 * keep no state and work only on the boxes handed to them.
 */
#include "seasonticket/entrypanel/acceptperiod.h"

#include <QAbstractButton>

#include "platform/grid/twmaskedit.h"
#include "shell/services.h"
#include "shell/zzc000.h"

TwMaskEdit* NewAcceptDateBox(const char* name, int width) {
  auto* date = new TwMaskEdit;
  date->setObjectName(QString::fromLatin1(name));
  date->setEditMask(TwMaskEdit::DateMask);
  date->setFixedWidth(width);
  date->setText(GetTodayText());
  return date;
}

bool CheckAcceptPeriod(TwMaskEdit* from, TwMaskEdit* to) {
  for (TwMaskEdit* date : {from, to})
    if (!IsOracleDate(date->Text())) {
      ShowErrorMessage(QStringLiteral("* 접수일자을(를) 정확히 입력하십시오."));
      date->setFocus();
      return false;
    }
  // This compares text, so it gives date order only while both boxes hold year-first dates of
  // equal width.
  if (from->Text() > to->Text()) {
    ShowErrorMessage(QStringLiteral("접수일자 범위를을(를) 정확히 입력하십시오."));
    from->setFocus();
    return false;
  }
  return true;
}

void FillEmptyAcceptPeriod(QWidget* sender, TwMaskEdit* from, TwMaskEdit* to) {
  if (sender == from && from->Text().trimmed().isEmpty()) from->setText(GetTodayText());
  // Copies the first box as it stands, so an empty first date leaves the second one empty too.
  if (sender == to && to->Text().trimmed().isEmpty()) to->setText(from->Text());
}

void MoveOnEnter(const QList<QWidget*>& order, QWidget* sender, int& key, QAbstractButton* search) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  const qsizetype at = order.indexOf(sender);
  if (at < 0) return;
  // Cleared only when the sender is in the list; otherwise the caller gets the key back unchanged.
  key = 0;
  if (at + 1 < order.size())
    order[at + 1]->setFocus();
  else
    search->click();
}
