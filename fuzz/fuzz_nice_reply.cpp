// Any bytes as a NICE reply: no read outside the reply, and an approval only with its code
// and an approval number.
#include <cstdint>
#include <cstdlib>

#include "payment/cardmessages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray reply(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  zelu::payment::CardTransaction t;
  if (ParseNiceReply(reply, t) && (t.ResultCode != QLatin1String("0000") || t.ApprovalNo.size() < 8)) std::abort();
  return 0;
}
