#pragma once
#include <array>

#include "shell/zzp010.h"

// The columns of the deposits and receivables list, on screen and on paper.
struct Kap050Column {
  const char* field;
  const char* title;       // on screen
  const char* printTitle;  // on paper
  int width;
  int printWidth;
  bool number;  // summed into the footer and the printed summary
  bool date;
};
inline constexpr Kap050Column kKap050Columns[] = {
    {"SALE_DATE", "발생일자", "발생일자", 85, 70, false, true},
    {"CARD_COMPANY_CODE", "카드사", "카드사", 55, 45, false, false},
    {"CARD_COMPANY_NAME", "카드사명", "카드사명", 110, 90, false, false},
    {"USE_CNT", "발생건수", "발생건수", 65, 55, true, false},
    {"USE_AMT", "발생금액", "발생금액", 100, 80, true, false},
    {"IPGUM_AMT", "입금금액", "입금금액", 100, 80, true, false},
    {"COMMISSION", "수수료", "수수료", 90, 70, true, false},
    {"MISU_AMT", "미수금", "미수금액", 100, 80, true, false},
};

// The printed list "카드사별 입금및미수금 현황" (portrait): two condition lines, the list's
// eight columns, and the totals the screen's footers show.
class TfrmKAP050 : public TfrmZZP010 {
  Q_OBJECT
 public:
  TfrmKAP050();

  zelu::report::Element* qrlCondition1;
  zelu::report::Element* qrlRecordCnt;
  zelu::report::Element* qrlUseCnt;
  zelu::report::Element* qrlUseAmtSum;
  zelu::report::Element* qrlIpgumAmtSum;
  zelu::report::Element* qrlCommissionSum;
  zelu::report::Element* qrlMisuAmtSum;
  // The five totals in column order.
  std::array<zelu::report::Element**, 5> sums{&qrlUseCnt, &qrlUseAmtSum, &qrlIpgumAmtSum, &qrlCommissionSum, &qrlMisuAmtSum};
};
