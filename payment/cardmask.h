#pragma once
#include <QByteArray>
#include <QString>

#include "payment/cardtransaction.h"

// Card and identification numbers never reach a file in the clear: every file the card unit
// writes keeps its format and widths, with the number masked and no track or expiry.
namespace zelu::payment {

// The number part of card data: the text before the first "=" (drops expiry and track).
QString cardNumberPart(const QString& cardData);
// A card number keeps its first six and last four characters.
QString maskCardNumber(const QString& cardData);
// An identification number (resident, business or telephone) keeps its first three and
// last two characters.
QString maskIdNumber(const QString& idData);
// The masked number of a request's card data, by its kind of payment.
QString maskedCardData(const CardTransaction& t);

// Where the card data sits in a message written to the card log.
enum class LogLayout { Text, NiceRequest, KsnetRequest, KsnetRelayLine };
// The message with the card-data positions of its layout masked, and then every other
// occurrence of the card number or the card data replaced by the masked number.
QByteArray maskMessageForLog(const QByteArray& message, LogLayout layout, const CardTransaction& t);

}  // namespace zelu::payment
