#pragma once
#include <QString>

namespace zelu::payment {
// A whole amount with thousands separators ("-1,234,567").
QString thousands(qint64 value);
}  // namespace zelu::payment
