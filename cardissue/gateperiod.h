#pragma once
class QAbstractButton;
class QLabel;
class QWidget;
class TfrmZZS010;
class TwEdit;
class TwMaskEdit;

// The search panel of the gate-use lists: "* 발생일자" from and to (text "YYYYMMDD") and the
// card's RF number, with the panel's Enter order and the fills of empty dates.
struct TGatePeriodPanel {
  // Places the fields on form's search panel.
  explicit TGatePeriodPanel(TfrmZZS010* form);

  QLabel* lblDate;
  TwMaskEdit* medFromDate;
  TwMaskEdit* medToDate;
  TwEdit* edtRfNumber;

  // On entering: an empty from-date gets today, an empty to-date the from-date.
  void FillEmpty(QWidget* sender) const;
  // Enter in the from-date moves to the to-date, in the to-date to the RF field, in the RF
  // field clicks search; key becomes 0 when it was handled.
  void MoveOnEnter(QWidget* sender, int& key, QAbstractButton* search) const;
};
