// The payment dialog's payments: rows added, approvals and cancels through the card unit,
// the card-company lookup.
#include "payment/cardcancel.h"
#include "payment/cardcompanies.h"
#include "payment/cardexchange.h"
#include "payment/payinput.h"
#include "payment/zzh051.h"
#include "platform/db/dberror.h"
#include "platform/grid/grid.h"
#include "platform/grid/twcombo.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twnumedit.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

#include <utility>

using namespace zelu::payment;

namespace {

// Every request of the dialog goes to the card reader (network kind 3) as payment 1 of the
// bill, with the default relay, speed and business number.
constexpr int kVanKind = 3;
// The dialog numbers no partial payments: receipts and cards alike are requested under this one
// value.
constexpr int kPaySeq = 1;

// One reason text is shared by the whole process. It is handed out by reference so that
// PlainCashRefusal can replace it and later put the old one back.
QString& plainCashRefusal() {
  static QString reason;
  return reason;
}

}  // namespace

// The previous reason is kept in the object, which makes refusals nest: with A outside and B
// inside, Reason() gives B until the inner one ends, then A again. They must therefore end in
// reverse order of creation, as local variables do.
PlainCashRefusal::PlainCashRefusal(const QString& reason) : previous_(std::exchange(plainCashRefusal(), reason)) {}
PlainCashRefusal::~PlainCashRefusal() { plainCashRefusal() = previous_; }
QString PlainCashRefusal::Reason() { return plainCashRefusal(); }

// The callers pass lambdas that fill their own local variables by reference, so results may be
// read only after this returns.
void TfrmZZH051::runExchange(int kind, bool approve, const std::function<void()>& call) {
  ShowBusy(kind, approve);
  try {
    RunCardExchange(call, [this](int seconds) { ShowBusyElapsed(seconds); });
  } catch (...) {
    // The busy panel must also go when the call throws, or it would stay up over the dialog. The
    // exception itself goes on to the caller.
    HideBusy();
    throw;
  }
  HideBusy();
}

void TfrmZZH051::AddPaymentRow(int Kind, qint64 Amount, const QString& CardNo, int Installments,
                               const QString& TrackData, const QString& ApprovalDate, const QString& ApprovalNo,
                               const QString& AcquirerCode, const QString& AcquirerName, const QString& IssuerCode,
                               const QString& IssuerName, const QString& MerchantNo, const QString& Message,
                               const QString& SignFileName) {
  // This temporary row serves only to turn the kind number into its display name for column 0.
  PaymentRow kind;
  kind.Kind = Kind;
  const int row = rgrGrid->appendRow();  // the new row becomes the current one
  // The order here is the grid's column order. UpdateTotals sums column 2 and btnDeleteClick tests
  // column 0, so moving an entry means changing those too.
  const QVariant values[] = {kind.KindName(), CardNo,     Amount,       Kind,       Installments,
                             TrackData,       ApprovalDate, ApprovalNo, AcquirerCode, AcquirerName,
                             IssuerCode,      IssuerName, MerchantNo,   Message,    SignFileName};
  for (int c = 0; c < static_cast<int>(std::size(values)); ++c) rgrGrid->setCell(row, c, values[c]);
  UpdateTotals();
  clearInputs();
  heldTrack_.clear();  // the next card is never approved on this card's track
  if (pgcPay->currentIndex() == 0)
    edtPayCashAmt->setFocus();
  else
    edtPayCardAmt->setFocus();
}

void TfrmZZH051::clearInputs() {
  edtPayCashAmt->setValue(0);
  edtPayCashNo->clear();
  edtPayCardAmt->setValue(0);
  edtPayCardNo->clear();
  edtPayCardValidThru->clear();
  edtPayCardInstallMonth->setValue(0);
  edtPayCardApprovalNo->clear();
  wcbCardCompany->setCurrentIndex(-1);  // the next terminal payment never takes this card's company
}

// The sums are rebuilt from the rows each time, so adding and deleting cannot make them drift.
// Cash may exceed the amount due: 15,000 paid on 10,000 gives a remainder of -5,000.
void TfrmZZH051::UpdateTotals() {
  qint64 paid = 0;
  for (int r = 0; r < rgrGrid->rowCount(); ++r) paid += rgrGrid->value(r, 2).toLongLong();
  edtPaidAmt->setValue(paid);
  edtRemainAmt->setValue(edtPayAmt->Value() - paid);
}

void TfrmZZH051::btnPayCashClick() {
  const qint64 typed = edtPayCashAmt->Value();
  if (typed <= 0) return inputError(edtPayCashAmt, QStringLiteral("결제금액"));
  const QString idText = edtPayCashNo->text();
  // An empty number means cash without a receipt, 1 to 9 characters are refused, and 10 or more
  // lead to a receipt approval.
  if (!idText.isEmpty() && idText.size() <= 9) return inputError(edtPayCashNo, QStringLiteral("식별번호"));
  if (idText.isEmpty()) {
    if (const QString reason = PlainCashRefusal::Reason(); !reason.isEmpty()) {
      ShowError(reason);
      edtPayCashAmt->setFocus();
      return;
    }
    // Plain cash needs no approval, so the row is added at once with the full typed amount, even
    // above the remainder.
    AddPaymentRow(prkCash, typed, QString(), 0, QString(), QString(), QString(), QString(), QString(), QString(),
                  QString(), QString(), QString(), QString());
    return;
  }

  // A held reader track takes precedence over the text in the field as the source of the number.
  const QString held = HeldTrackFor(edtPayCashNo);
  const QString number = ExtractDigits(held.isEmpty() ? idText : held);
  // A receipt is cut down to what is still due: 50,000 typed with 30,000 remaining is approved and
  // recorded as 30,000.
  const qint64 amount = std::min(typed, RemainAmount());
  if (amount <= 0) {
    // Nothing is left to pay: a receipt for nothing is never sent.
    ShowStatus(QStringLiteral("현금영수증을 승인할 남은 금액이 없습니다."));
    edtPayCashAmt->setFocus();
    return;
  }
  // Any choice other than the business entry counts as personal. The row records this in its
  // installments column, 0 for personal and 1 for business.
  const bool personal = cbbPayCashType->currentText() != QStringLiteral("사업자(지출증빙)");
  QString approvalDate, approvalNo, resultCode, message, reportedNo;
  bool ok = false;
  runExchange(prkCashReceipt, true, [&] {
    ok = PaymentApprovalCash(true, GetTodayText(), upjang_, posNo_, billNo_, kPaySeq, number, amount, CalcVat(amount),
                             personal, QString(), QString(), terminalId_, QString(), 0, folder_, kVanKind,
                             approvalDate, approvalNo, resultCode, message, reportedNo);
  });
  if (ok)
    AddPaymentRow(prkCashReceipt, amount, idText, personal ? 0 : 1, reportedNo, approvalDate, approvalNo, QString(),
                  QString(), QString(), QString(), QString(), message, QString());
  else
    ShowError(message);
}

void TfrmZZH051::btnPayCardClick() {
  const qint64 amount = edtPayCardAmt->Value();
  // Unlike a cash receipt, a card amount above the remainder is refused and not reduced: with
  // 30,000 due, 30,001 does not pass.
  if (amount <= 0 || amount > RemainAmount()) return inputError(edtPayCardAmt, QStringLiteral("결제금액"));
  const QString cardNo = edtPayCardNo->text();
  if (cardNo.size() <= 13) return inputError(edtPayCardNo, QStringLiteral("카드번호"));
  const QString expiry = edtPayCardValidThru->text();
  // The expiry is required even when a track is held, although only a keyed card sends it.
  if (expiry.size() != 4) return inputError(edtPayCardValidThru, QStringLiteral("유효기간"));

  const QString held = HeldTrackFor(edtPayCardNo);
  const bool keyed = held.isEmpty();
  // A keyed card is sent as number, equals sign and expiry, so 16 characters and a four-character
  // expiry make 21. A held track goes out unchanged.
  const QString cardData = keyed ? cardNo + QLatin1Char('=') + expiry : held;
  const int installments = static_cast<int>(edtPayCardInstallMonth->Value());
  QString approvalDate, approvalNo, acquirerCode, acquirerName, issuerCode, issuerName, merchantNo, resultCode,
      message, signFileName, reportedNo;
  qint64 approvedAmount = 0;
  bool ok = false;
  runExchange(prkCard, true, [&] {
    ok = PaymentApprovalCard(true, GetTodayText(), upjang_, posNo_, billNo_, kPaySeq, cardData, keyed, amount,
                             CalcVat(amount), 0, installments, QString(), QString(), terminalId_, QString(), true,
                             signPadPort_, 0, QString(), 0, folder_, kVanKind, approvalDate, approvalNo, acquirerCode,
                             acquirerName, issuerCode, issuerName, approvedAmount, merchantNo, resultCode, message,
                             signFileName, reportedNo);
  });
  // The row takes the number reported by the card unit, not the field's text, and leaves the track
  // column empty.
  if (ok)
    AddPaymentRow(prkCard, amount, reportedNo, installments, QString(), approvalDate, approvalNo, acquirerCode,
                  acquirerName, issuerCode, issuerName, merchantNo, message, signFileName);
  else
    ShowError(message);
}

// Nothing is sent to the card unit here. The approval already happened on the terminal, so the
// handler only records what the cashier typed, with today's date.
void TfrmZZH051::btnPayCardTerminalClick() {
  const qint64 amount = edtPayCardAmt->Value();
  if (amount <= 0 || amount > RemainAmount()) return inputError(edtPayCardAmt, QStringLiteral("결제금액"));
  const QString cardNo = edtPayCardNo->text();
  if (cardNo.size() <= 13) return inputError(edtPayCardNo, QStringLiteral("카드번호"));
  // Blanks alone do not count as an approval number, but the row stores the text untrimmed.
  if (edtPayCardApprovalNo->text().trimmed().isEmpty())
    return inputError(edtPayCardApprovalNo, QStringLiteral("승인번호"));
  // The company is optional: with none chosen, code and name are both stored empty.
  const QString companyCode = wcbCardCompany->currentIndex() < 0 ? QString() : wcbCardCompany->currentData().toString();
  const QString companyName = wcbCardCompany->currentIndex() < 0 ? QString() : wcbCardCompany->currentText();
  AddPaymentRow(prkTerminal, amount, cardNo, static_cast<int>(edtPayCardInstallMonth->Value()), HeldTrackFor(edtPayCardNo),
                GetTodayText(), edtPayCardApprovalNo->text(), companyCode, companyName, QString(), QString(),
                QString(), QString(), QString());
}

void TfrmZZH051::btnDeleteClick() {
  const int row = currentRow();
  // AddPaymentRow fills column 0 with the kind's name, so an empty cell there marks a line that
  // holds no payment.
  if (row < 0 || row >= rgrGrid->rowCount() || rgrGrid->cell(row, 0).isEmpty()) {
    ShowStatus(QStringLiteral("삭제할 레코드를 선택하십시오."));
    return;
  }
  deleteRow(row);
}

// Cash receipts and cards are cancelled through the card unit first, while plain cash and terminal
// rows are simply removed. The index is used again after the exchange, so the grid's rows must not
// change in between.
void TfrmZZH051::deleteRow(int index) {
  const PaymentRow row = RowAt(index);
  if (row.Kind == prkCashReceipt || row.Kind == prkCard) {
    const CancelSale sale{upjang_, posNo_, terminalId_, billNo_, signPadPort_, folder_};
    CancelResult result;
    runExchange(row.Kind, false, [&] { result = CancelApproval(sale, {row.Kind, row.Line()}); });
    // After a failed cancel the row stays, so the payment still counts towards the paid total.
    if (!result.cancelled) {
      ShowError(result.message);
      return;
    }
  }
  rgrGrid->deleteRow(index);
  UpdateTotals();
}

void TfrmZZH051::fillCardCompanies() {
  if (!frmZZD000 || !frmZZD000->dbsDB.isConnected()) return;
  try {
    // The name is looked up before the list is cleared, so an error in this query leaves the
    // previous choices in place.
    const QString companyName = CardCompanyNameOfBin(frmZZD000->dbsDB, edtPayCardNo->text().left(6));
    wcbCardCompany->clear();
    // The code travels as the item's data, where btnPayCardTerminalClick picks it up.
    for (const CardCompany& c : OfferedCardCompanies(frmZZD000->dbsDB)) wcbCardCompany->addItem(c.name, c.code);
    wcbCardCompany->setText(companyName);  // none chosen when the prefix is unknown
  } catch (const zelu::db::DbError& e) {
    ShowError(e.message());
  }
}
