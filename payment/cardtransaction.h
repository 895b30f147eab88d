#pragma once
#include <QString>

namespace zelu::payment {

// TVanKind: the card network of a request.
enum VanKindValue : int { kVanNice = 1, kVanKsnet = 2, kVanKscat = 3 };
// TCardPayKind.
enum CardPayKind : int { kCreditCard = 0, kCashReceipt = 1 };

// One card or cash-receipt request and its result: the fields of TPOSCard. The message
// builders read the request part, the reply parsers fill the result part.
struct CardTransaction {
  int VanKind = kVanKsnet;
  QString VanHost;
  int VanPort = 0;
  QString TerminalId;
  int SignPadPort = 0;  // 0 = no signature pad
  int SignPadBaud = 0;
  int PayKind = kCreditCard;
  bool Approve = true;  // false = cancel
  QString CardData;     // track text, or typed number "=" expiry; cash receipt: identification number
  bool Keyed = false;
  qint64 Amount = 0;  // won, VAT included
  qint64 Vat = 0;
  qint64 ServiceCharge = 0;
  int Installments = 0;  // card: months; cash receipt: 0 personal, 1 business
  QString OrigApprovalDate;
  QString OrigApprovalNo;
  QString BizRegNo;
  bool PlainSignDialog = false;
  QString SignData;
  QString SaleDate;
  QString Upjang;
  QString PosNo;
  int BillNo = 0;
  int PaySeq = 0;
  QString RelayHost;
  int RelayPort = 0;
  QString Folder;  // program folder, ending in "/"
  // Result.
  QString ResultCode;
  QString AcquirerCode, AcquirerName;
  QString IssuerCode, IssuerName;
  QString ApprovalNo;
  qint64 ApprovedAmount = 0;
  QString Message;
  QString MerchantNo;
  QString ApprovalDate;  // "YYYYMMDD"
  QString ApprovalTime;  // "hhnnss"
  QString SignFileName;
  QString CardNo;
};

}  // namespace zelu::payment
