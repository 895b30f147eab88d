#pragma once
#include <QList>

class QAbstractButton;
class QWidget;
class TwMaskEdit;

// The "* 접수일자" period of the desk's lists and the way its boxes are walked.

// A date box of the period, showing today.
TwMaskEdit* NewAcceptDateBox(const char* name, int width = 86);

// Both dates valid and in order; otherwise the error is shown, the wrong box focused and
// false returned.
bool CheckAcceptPeriod(TwMaskEdit* from, TwMaskEdit* to);

// Entering an empty first date gives it today, an empty second date the first.
void FillEmptyAcceptPeriod(QWidget* sender, TwMaskEdit* from, TwMaskEdit* to);

// Enter in one of `order` moves to the next, in the last one clicks `search`; key becomes 0
// when it was handled.
void MoveOnEnter(const QList<QWidget*>& order, QWidget* sender, int& key, QAbstractButton* search);
