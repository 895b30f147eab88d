#pragma once
// The change dates every change road refuses, today being 2026-12-14: the day after its closing,
// an earlier closed day typed, and a typed text that is no calendar day.
#include <QString>
#include <QStringList>
#include <vector>

namespace zelu::test {

struct ChangeDayCase {
  const char* label;
  QString closedDay;  // the one closed day from 2026-12-01 on; empty: none
  QString typed;      // the change date typed over today's; empty: today's stays
  QString refusal;    // a part of the refusal
};

inline std::vector<ChangeDayCase> RefusedChangeDays() {
  return {{"today after its closing", "20261214", "", QStringLiteral("(마감일자 2026-12-14)")},
          {"an earlier closed day typed", "20261210", "20261210", QStringLiteral("(마감일자 2026-12-10)")},
          {"no calendar day typed", "", "20261345", QStringLiteral("변경일자이(가) 날짜가 아닙니다 (20261345).")}};
}

}  // namespace zelu::test
