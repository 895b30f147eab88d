/*
 * Supplies the grid titles, the display name of a row's kind and the conversion of a row into a
 * payment line.
 */
#include "payment/paymentrow.h"

// Positions count: kVisibleColumns picks 0, 1, 2 and 7 from this order, and kFieldNames runs
// parallel to it. A new column must go into the same place in both lists.
const QStringList PaymentRow::kColumnTitles = {
    QStringLiteral("결제수단"),   QStringLiteral("카드/식별 번호"), QStringLiteral("결제금액"),
    QStringLiteral("Type"),       QStringLiteral("할부"),           QStringLiteral("트랙"),
    QStringLiteral("승인일자"),   QStringLiteral("승인번호"),       QStringLiteral("매입사코드"),
    QStringLiteral("매입사명"),   QStringLiteral("발급사코드"),     QStringLiteral("발급사명"),
    QStringLiteral("가맹점번호"), QStringLiteral("메시지"),         QStringLiteral("서명파일")};

QString PaymentRow::KindName() const {
  switch (Kind) {
    case prkCash: return QStringLiteral("현금");
    case prkCashReceipt: return QStringLiteral("현금영수증");
    case prkCard: return QStringLiteral("신용카드");
    case prkTerminal: return QStringLiteral("카드단말기");
  }
  // Kind is a plain int, so a value outside the enumeration can get here and has an empty name.
  return {};
}

TPaymentLine PaymentRow::Line() const {
  // Kind has no field in the line, so whoever reads the line must know the payment kind from
  // elsewhere.
  TPaymentLine l;
  l.Amount = Amount;
  l.CardNo = CardNo;
  l.Installments = Installments;
  l.TrackData = TrackData;
  l.ApprovalDate = ApprovalDate;
  l.ApprovalNo = ApprovalNo;
  l.AcquirerCode = AcquirerCode;
  l.AcquirerName = AcquirerName;
  l.IssuerCode = IssuerCode;
  l.IssuerName = IssuerName;
  l.MerchantNo = MerchantNo;
  l.Message = Message;
  l.SignFileName = SignFileName;
  return l;
}
