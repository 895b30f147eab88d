#pragma once
#include <QString>
#include <optional>

// TPaymentLine: one paid row of the payment dialog as text, thirteen fields joined by "|"
// without escaping. Screens that take money turn the lines back into fields with
// ParsePaymentLine (cards and terminal payments) or ParsePaymentLineShort (cash receipts).
struct TPaymentLine {
  qint64 Amount = 0;     // won
  QString CardNo;        // card number; for a cash receipt the identification number as shown
  int Installments = 0;  // card: months; cash receipt: 0 personal, 1 business
  QString TrackData;
  QString ApprovalDate;  // "YYYYMMDD"
  QString ApprovalNo;
  QString AcquirerCode;
  QString AcquirerName;
  QString IssuerCode;
  QString IssuerName;
  QString MerchantNo;
  QString Message;
  QString SignFileName;  // signature bitmap in the program folder; empty when none

  // The line: Amount and Installments in decimal, the other fields as they stand.
  QString text() const;
  // The fields of a line; nothing for an empty line, fewer than 13 fields, or an Amount or
  // Installments that is not a whole number. Fields after the thirteenth are ignored.
  static std::optional<TPaymentLine> parse(const QString& line);
};

// True when the line parses, and then every output is set; on False the outputs keep what
// the caller put in them.
bool ParsePaymentLine(const QString& Line, qint64& Amount, QString& CardNo, int& Installments, QString& TrackData,
                      QString& ApprovalDate, QString& ApprovalNo, QString& AcquirerCode, QString& AcquirerName,
                      QString& IssuerCode, QString& IssuerName, QString& MerchantNo, QString& Message,
                      QString& SignFileName);
// The same parse keeping fields 0 to 5 and 11 (cash-receipt lines).
bool ParsePaymentLineShort(const QString& Line, qint64& Amount, QString& CardNo, int& Installments,
                           QString& TrackData, QString& ApprovalDate, QString& ApprovalNo, QString& Message);

// The text the screens show when a line does not parse.
inline const QString kPaymentLineFormatError =
    QStringLiteral("결제 자료 포맷이 잘못되었습니다. 전산실에 문의하십시오.");
