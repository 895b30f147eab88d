#pragma once
#include <QString>

// The member number as typed on the receivable screens: trimmed, and a number of exactly 6 or
// 8 characters gets "00" in front (the short forms of the ten-character member number).
QString ReceivableMemberNo(const QString& typed);
