/*
 * Describes the grids as constant tables that newGrid turns into columns in array order, so an
 * entry's place is also its grid index. The constants at the end repeat those places by hand and
 * must move with the entries.
 */
#pragma once
// The daily closing screen's three grids: their columns, and the columns the screen reads by
// position.
namespace kei010grids {

struct Column {
  const char* field;
  const char* title;
  int width;
  // True makes newGrid type the column as Long and group its digits, 1234567 showing as 1,234,567.
  bool amount;
};
inline constexpr Column kMaechulColumns[] = {{"UPJANG_CODE", "영업장코드", 70, false},
                                      {"UPJANG_NAME", "영업장명", 150, false},
                                      {"UPJANG_CLOSE_YN", "영업장마감", 70, false},
                                      {"SALE_AMT", "판매금액", 110, true},
                                      {"CHECK_CLOSED", "마감여부", 60, false}};
inline constexpr Column kIpgumColumns[] = {
    {"PAY_CODE", "입금구분코드", 85, false}, {"DETAIL_NAME", "입금구분", 150, false}, {"AMT", "금액", 120, true}};
inline constexpr Column kMisuColumns[] = {{"UPJANG_CODE", "영업장코드", 70, false},
                                   {"UPJANG_NAME", "영업장명", 120, false},
                                   {"UNPAID_TRANS", "이월미수금", 95, true},
                                   {"UNPAID_TODAY", "금일미수금", 95, true},
                                   {"UNPAID_SUM", "누적미수금", 95, true}};
// Zero-based: SALE_AMT is the fourth entry of kMaechulColumns, hence 3.
inline constexpr int kUpjangCloseCol = 2;
inline constexpr int kSaleAmtCol = 3;
inline constexpr int kCheckClosedCol = 4;
inline constexpr int kIpgumAmtCol = 2;
inline constexpr int kMisuTodayCol = 3;

}  // namespace kei010grids
