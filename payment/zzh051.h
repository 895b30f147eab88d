#pragma once
#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

#include "payment/paymentrow.h"
#include "payment/vmcard.h"

class QLabel;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimer;
class TwCombo;
class TwEdit;
class TwNumEdit;

namespace zelu::grid {
class Grid;
}

namespace zelu::payment {
// The card unit's entry functions as the payment dialog calls them; tests put a recorder in
// between that passes every call on.
inline decltype(&::ApprovalCard) PaymentApprovalCard = &::ApprovalCard;
inline decltype(&::ApprovalCash) PaymentApprovalCash = &::ApprovalCash;
}  // namespace zelu::payment

// TfrmZZH051 ("결제"): the payment dialog. The cashier pays the amount in any mix of cash,
// cash with a cash receipt, cards approved through the card unit and payments taken on a
// stand-alone terminal; approved rows can be cancelled again. Created by ShowPaymentDialog.
class TfrmZZH051 : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmZZH051(QWidget* parent = nullptr);
  ~TfrmZZH051() override;

  // The sale the dialog takes money for; "결제할 금액" := Amount.
  void Setup(const QString& Upjang, const QString& PosNo, qint64 Amount, int BillNo, const QString& TerminalId,
             int SignPadPort);

  // The paid rows in grid order.
  std::vector<PaymentRow> Rows() const;
  PaymentRow RowAt(int row) const;
  qint64 PayAmount() const;
  qint64 PaidAmount() const;
  qint64 RemainAmount() const;
  // The card reader's text last accepted in one of the two number fields.
  const QString& HeldTrack() const { return heldTrack_; }

  // Published handlers.
  void FormShow();
  bool FormKeyDown(QWidget* source, int key);
  bool FormCloseQuery();
  void pgcPayChange();
  void edtPayCardNoChange();
  // Six characters in the card number (a card prefix) become that prefix and ten zeros: on
  // leaving the field and on Enter.
  void FillCardPrefix();
  void EditEnter(QWidget* field);
  void EditExit(QWidget* field);
  void btnPayCashClick();
  void btnPayCardClick();
  void btnPayCardTerminalClick();
  void btnDeleteClick();
  void btnCloseClick();
  void TimerTimer();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void buildLayout();
  QWidget* buildCashPage();
  QWidget* buildCardPage();
  void AddPaymentRow(int Kind, qint64 Amount, const QString& CardNo, int Installments, const QString& TrackData,
                     const QString& ApprovalDate, const QString& ApprovalNo, const QString& AcquirerCode,
                     const QString& AcquirerName, const QString& IssuerCode, const QString& IssuerName,
                     const QString& MerchantNo, const QString& Message, const QString& SignFileName);
  void UpdateTotals();
  // Accepts an identification number: sets the held track, the field and "승인구분".
  bool ClassifyIdNumber(const QString& text);
  // Accepts a card track typed or read into the card number field.
  bool ParseCardTrack(const QString& text, bool showError);
  void ShowStatus(const QString& text, int seconds = 10);
  void ShowBusy(int kind, bool approve);
  // The busy panel's second line: the seconds the running exchange has taken.
  void ShowBusyElapsed(int seconds);
  void HideBusy();
  // Runs one card-unit call with the busy panel up; the dialog keeps painting and takes no
  // input until the network has answered.
  void runExchange(int kind, bool approve, const std::function<void()>& call);
  void ShowError(const QString& text);
  bool AskYesNo(const QString& text);
  void clearInputs();
  void fillCardCompanies();
  // Removes a row, or cancels its approval and removes it when the cancel succeeds.
  void deleteRow(int row);
  int currentRow() const;
  void setCurrentRow(int row);
  void inputError(QWidget* field, const QString& label);
  QString programFolder() const;

  // The sale.
  QString upjang_, posNo_, terminalId_;
  int billNo_ = 0;
  int signPadPort_ = 0;
  QString folder_;
  QString heldTrack_;
  int statusTicks_ = 0;
  QString busyText_;
  bool shown_ = false;
  bool closing_ = false;

  // Controls.
  TwNumEdit* edtPayAmt = nullptr;
  TwNumEdit* edtPaidAmt = nullptr;
  TwNumEdit* edtRemainAmt = nullptr;
  zelu::grid::Grid* rgrGrid = nullptr;
  QTabWidget* pgcPay = nullptr;
  TwNumEdit* edtPayCashAmt = nullptr;
  TwEdit* edtPayCashNo = nullptr;
  TwCombo* cbbPayCashType = nullptr;
  QPushButton* btnPayCash = nullptr;
  TwNumEdit* edtPayCardAmt = nullptr;
  TwEdit* edtPayCardNo = nullptr;
  TwEdit* edtPayCardValidThru = nullptr;
  TwNumEdit* edtPayCardInstallMonth = nullptr;
  TwEdit* edtPayCardApprovalNo = nullptr;
  TwCombo* wcbCardCompany = nullptr;
  QPushButton* btnPayCard = nullptr;
  QPushButton* btnPayCardTerminal = nullptr;
  QPushButton* btnDelete = nullptr;
  QPushButton* btnClose = nullptr;
  QStatusBar* stbStatus = nullptr;
  QLabel* lblStatus = nullptr;
  QLabel* panApproval = nullptr;
  QTimer* Timer = nullptr;
};

// While one lives, the payment dialog refuses plain cash (cash without a receipt) with reason
// as its message, before the cash is taken: a sale that would record none of it. An empty
// reason refuses nothing.
class PlainCashRefusal {
 public:
  explicit PlainCashRefusal(const QString& reason);
  ~PlainCashRefusal();
  PlainCashRefusal(const PlainCashRefusal&) = delete;
  PlainCashRefusal& operator=(const PlainCashRefusal&) = delete;
  // The reason of the innermost living refusal, or an empty text.
  static QString Reason();

 private:
  QString previous_;
};

// Opens the payment dialog for one sale and hands back what was paid: CashTotal (cash with
// and without receipt, never more than was due after the card and terminal payments) and
// the paid lines (TPaymentLine texts) by kind. True when nothing of the amount remains. Closed
// with a remainder, it hands back what it could not cancel (and every terminal payment, which
// only the terminal can void) with False: the screen must not book that as a sale.
// Without a dialog it returns False when Amount is not above 0, Upjang is not 4 characters,
// PosNo not 2 or TerminalId shorter than 10. Flag is the paying screens' leading argument;
// it is not read.
bool ShowPaymentDialog(bool Flag, const QString& Upjang, const QString& PosNo, qint64 Amount, int BillNo,
                       const QString& TerminalId, int SignPadPort, qint64& CashTotal, QStringList& CashReceiptLines,
                       QStringList& CardLines, QStringList& TerminalLines);
bool ShowPaymentDialog(const QString& Upjang, const QString& PosNo, qint64 Amount, int BillNo,
                       const QString& TerminalId, int SignPadPort, qint64& CashTotal, QStringList& CashReceiptLines,
                       QStringList& CardLines, QStringList& TerminalLines);
