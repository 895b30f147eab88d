// Any bytes as a BC card deposit file: parsed without a fault; every line it yields came
// from a "60" line, and its dates are "20" plus at most six characters.
#include <cstdint>
#include <cstdlib>

#include "accounting/cards/bcdepositfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QList<BcDepositLine> lines = ParseBcDepositFile(bytes);
  if (lines.size() > bytes.count("60")) std::abort();
  for (const BcDepositLine& line : lines) {
    if (!line.saleDate.startsWith(QLatin1String("20")) || line.saleDate.size() > 8 || line.saleDate != line.agreeDate)
      std::abort();
    if (line.cardNo.size() > 16 || line.agreeNo.size() > 8 || line.saleAmt.size() > 10) std::abort();
  }
  return 0;
}
