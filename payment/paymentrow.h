#pragma once
#include <QString>
#include <QStringList>

#include "payment/paymentline.h"

// TPaymentRowKind: what a row of the payment dialog is.
enum TPaymentRowKind : int {
  prkCash = 0,         // "현금": cash without receipt
  prkCashReceipt = 1,  // "현금영수증": cash with an approved cash receipt
  prkCard = 2,         // "신용카드": card approved through the card unit
  prkTerminal = 3,     // "카드단말기": paid on a stand-alone card terminal, recorded by hand
};

// One row of the payment dialog: the columns of its grid, in order.
struct PaymentRow {
  int Kind = prkCash;
  QString CardNo;
  qint64 Amount = 0;
  int Installments = 0;  // card months, or the cash-receipt usage code
  QString TrackData;
  QString ApprovalDate;
  QString ApprovalNo;
  QString AcquirerCode;
  QString AcquirerName;
  QString IssuerCode;
  QString IssuerName;
  QString MerchantNo;
  QString Message;
  QString SignFileName;

  // Column 0: the kind's name.
  QString KindName() const;
  // The row as a paid line.
  TPaymentLine Line() const;

  static const QStringList kColumnTitles;
  static constexpr const char* kFieldNames[] = {
      "PAY_NAME",      "CARD_NO",       "PAY_AMT",     "PAY_TYPE",    "INSTALL_MONTH",
      "TRACK_DATA",    "APPROVAL_DATE", "APPROVAL_NO", "ACQUIRER_CODE", "ACQUIRER_NAME",
      "ISSUER_CODE",   "ISSUER_NAME",   "MERCHANT_NO", "MESSAGE",     "SIGN_FILE_NAME"};
  static constexpr int kVisibleColumns[] = {0, 1, 2, 7};
};
