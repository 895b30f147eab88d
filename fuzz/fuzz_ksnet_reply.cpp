// Any bytes as a KSNET reply (internet module or relay line): no read outside the reply, and
// an approval only with its number and a reply holding every field.
#include <cstdint>
#include <cstdlib>

#include "payment/cardmessages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray reply(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  zelu::payment::CardTransaction t;
  t.Amount = 33000;
  if (ParseKsnetReply(reply, t) && (t.ApprovalNo.isEmpty() || reply.size() < 142)) std::abort();
  return 0;
}
