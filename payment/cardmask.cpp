#include "payment/cardmask.h"

#include "payment/cardmessages.h"
#include "platform/core/cp949.h"

namespace zelu::payment {
namespace {

QString maskMiddle(const QString& text, int head, int tail) {
  if (text.size() <= head + tail) return QString(text.size(), QLatin1Char('*'));
  return text.left(head) + QString(text.size() - head - tail, QLatin1Char('*')) + text.right(tail);
}

// Replaces the width bytes at 1-based pos with the masked number, blank-padded.
void maskField(QByteArray& message, int pos, int width, const QString& masked) {
  if (message.size() < pos - 1 + width) return;
  message.replace(pos - 1, width, textField(masked, width));
}

void replaceAll(QByteArray& message, const QString& clear, const QString& masked) {
  if (clear.size() < 6) return;  // too short to be a number worth hiding, and too common
  const QByteArray from = cp949::encode(clear);
  message.replace(from, textField(masked, static_cast<int>(from.size())));
}

}  // namespace

QString cardNumberPart(const QString& cardData) {
  const qsizetype eq = cardData.indexOf(QLatin1Char('='));
  return (eq < 0 ? cardData : cardData.left(eq)).trimmed();
}

QString maskCardNumber(const QString& cardData) { return maskMiddle(cardNumberPart(cardData), 6, 4); }

QString maskIdNumber(const QString& idData) { return maskMiddle(cardNumberPart(idData), 3, 2); }

QString maskedCardData(const CardTransaction& t) {
  return t.PayKind == kCashReceipt ? maskIdNumber(t.CardData) : maskCardNumber(t.CardData);
}

QByteArray maskMessageForLog(const QByteArray& message, LogLayout layout, const CardTransaction& t) {
  QByteArray m = message;
  const QString masked = maskedCardData(t);
  switch (layout) {
    case LogLayout::NiceRequest:
      maskField(m, 59, 37, masked);
      if (m.size() >= 279 && m[240] == 'Y') maskField(m, 261, 19, masked);  // signed card trailer
      break;
    case LogLayout::KsnetRequest:
      maskField(m, 35, 37, masked);
      break;
    case LogLayout::KsnetRelayLine: {
      const qsizetype bar = m.indexOf('|');
      if (bar >= 0) {
        QByteArray request = maskMessageForLog(m.mid(bar + 1), LogLayout::KsnetRequest, t);
        m = m.left(bar + 1) + request;
      }
      break;
    }
    case LogLayout::Text:
      break;
  }
  // Whatever else carries the number (a reply that echoes it, the card number of a signed
  // request) is masked by content.
  replaceAll(m, t.CardData.trimmed(), masked);
  replaceAll(m, cardNumberPart(t.CardData), masked);
  replaceAll(m, cardNumberPart(t.CardNo), t.PayKind == kCashReceipt ? maskIdNumber(t.CardNo) : maskCardNumber(t.CardNo));
  return m;
}

}  // namespace zelu::payment
