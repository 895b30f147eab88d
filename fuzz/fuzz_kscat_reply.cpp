// Any bytes as a card-reader reply: no read outside the reply; an approval only from a reply
// long enough to hold its fields.
#include <cstdint>
#include <cstdlib>

#include "payment/cardmessages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray reply(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  zelu::payment::CardTransaction t;
  QString transactionId;
  const auto outcome = zelu::payment::parseKscatReply(reply, t, &transactionId);
  if (outcome == zelu::payment::KscatOutcome::Approved && reply.size() <= 367) std::abort();
  return 0;
}
