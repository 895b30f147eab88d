#pragma once
#include <QLabel>
#include <QString>
#include <QToolButton>

#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"

class TfrmZZS010;

// The search conditions the receivable report screens share: an occurrence-date range under
// "* 발생일자" (the from-date today, coloured) and a member number with its lookup button and
// name label. The screen names the components; the handlers stay the screen's.
struct ReceivableConditions {
  QLabel* lbl_sale_date = nullptr;
  TwMaskEdit* from = nullptr;
  TwMaskEdit* to = nullptr;
  QLabel* lbl_member_no = nullptr;
  TwEdit* memberNo = nullptr;
  QToolButton* memberButton = nullptr;
  TwLabel* memberName = nullptr;

  // Builds the controls on form's search panel.
  void Create(TfrmZZS010& form, const char* fromName, const char* toName, const QString& memberCaption);
  // The from-date today and coloured.
  void Start() const;
  // An entered blank from-date gets today, a blank to-date the from-date.
  void Enter(QWidget* sender) const;
  // Enter: from → to → member number; in the member number the name is looked up and true
  // is returned (the screen then searches). F1 in the member number opens the lookup.
  // Leaves key 0 when it took it.
  bool KeyDown(QWidget* sender, int& key) const;
  // The member-name lookup (ShowMemberNameHelp); on cancel the focus returns to the number.
  void Lookup() const;
  // Both dates present and valid, in order; else the message and the focus, and false.
  bool CheckDates() const;
};

// "%.0n": thousands separators, no decimals.
QString FormatWon(qint64 value);
