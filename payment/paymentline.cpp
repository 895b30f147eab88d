/*
 * Turns a paid row into one line of text and back. text and parse share one field order, and the
 * two free functions unpack a parsed line into the caller's variables. Numbers are checked
 * strictly, so a damaged line yields nothing instead of a partly filled row.
 */
#include "payment/paymentline.h"

#include <QStringList>
#include <limits>

namespace {

// A whole number in decimal with an optional sign; nothing else (no blanks).
template <class T>
std::optional<T> wholeNumber(const QString& text) {
  bool ok = false;
  // toLongLong tolerates blanks around the number, so the next line rejects them itself. Base 10
  // rules out prefixes such as 0x.
  const qint64 value = text.toLongLong(&ok, 10);
  // The emptiness test must precede front() and back(), which need at least one character.
  if (!ok || text.isEmpty() || text.front().isSpace() || text.back().isSpace()) return std::nullopt;
  // The range is tested before narrowing: 3000000000 fits qint64 but not int, so as Installments
  // it is refused.
  if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) return std::nullopt;
  return static_cast<T>(value);
}

}  // namespace

QString TPaymentLine::text() const {
  // This order is the contract with the indexes in parse; change both together. Fields must not
  // contain "|", because an extra one would shift those after it.
  return QStringList{QString::number(Amount), CardNo,       QString::number(Installments),
                     TrackData,               ApprovalDate, ApprovalNo,
                     AcquirerCode,            AcquirerName, IssuerCode,
                     IssuerName,              MerchantNo,   Message,
                     SignFileName}
      .join(QLatin1Char('|'));
}

std::optional<TPaymentLine> TPaymentLine::parse(const QString& line) {
  if (line.isEmpty()) return std::nullopt;
  const QStringList f = line.split(QLatin1Char('|'));  // empty fields kept, also the last
  // Twelve bars make thirteen fields, so a line ending in "|" with no signature file still passes.
  if (f.size() < 13) return std::nullopt;
  const auto amount = wholeNumber<qint64>(f[0]);
  const auto installments = wholeNumber<int>(f[2]);
  // Both numbers are checked before the result is built.
  if (!amount || !installments) return std::nullopt;
  TPaymentLine p;
  p.Amount = *amount;
  p.CardNo = f[1];
  p.Installments = *installments;
  p.TrackData = f[3];
  p.ApprovalDate = f[4];
  p.ApprovalNo = f[5];
  p.AcquirerCode = f[6];
  p.AcquirerName = f[7];
  p.IssuerCode = f[8];
  p.IssuerName = f[9];
  p.MerchantNo = f[10];
  p.Message = f[11];
  p.SignFileName = f[12];
  return p;
}

bool ParsePaymentLine(const QString& Line, qint64& Amount, QString& CardNo, int& Installments, QString& TrackData,
                      QString& ApprovalDate, QString& ApprovalNo, QString& AcquirerCode, QString& AcquirerName,
                      QString& IssuerCode, QString& IssuerName, QString& MerchantNo, QString& Message,
                      QString& SignFileName) {
  // Parsing into a separate value first is what leaves the caller's variables untouched on
  // failure.
  const auto p = TPaymentLine::parse(Line);
  if (!p) return false;
  Amount = p->Amount;
  CardNo = p->CardNo;
  Installments = p->Installments;
  TrackData = p->TrackData;
  ApprovalDate = p->ApprovalDate;
  ApprovalNo = p->ApprovalNo;
  AcquirerCode = p->AcquirerCode;
  AcquirerName = p->AcquirerName;
  IssuerCode = p->IssuerCode;
  IssuerName = p->IssuerName;
  MerchantNo = p->MerchantNo;
  Message = p->Message;
  SignFileName = p->SignFileName;
  return true;
}

bool ParsePaymentLineShort(const QString& Line, qint64& Amount, QString& CardNo, int& Installments,
                           QString& TrackData, QString& ApprovalDate, QString& ApprovalNo, QString& Message) {
  // The full parse applies here too: a receipt line needs all thirteen fields, although the
  // acquirer, issuer, merchant and signature fields are dropped.
  const auto p = TPaymentLine::parse(Line);
  if (!p) return false;
  Amount = p->Amount;
  CardNo = p->CardNo;
  Installments = p->Installments;
  TrackData = p->TrackData;
  ApprovalDate = p->ApprovalDate;
  ApprovalNo = p->ApprovalNo;
  Message = p->Message;
  return true;
}
