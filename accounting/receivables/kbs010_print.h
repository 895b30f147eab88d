#pragma once
#include "shell/zzp010.h"

// Per member: the sum of its occurrences in SALE_DATE_FROM..SALE_DATE_TO (the collection point
// "9991" is no charge) and of all its settlements, whatever their date; MEMBER_NO empty for
// every member. Columns MEMBER_NO, SALE_AMT, IPGUM_AMT. The status list and its print share it,
// so printed totals are the screen's.
extern const char* const kReceivableTotalsSql;

// 고객미수금 현황 on paper (portrait): each member's occurrences of the range, the member's
// settled total and balance on its first line, and one line for a member with settlements
// only; the count and the three totals are the screen's footers.
class TfrmKBP010 : public TfrmZZP010 {
  Q_OBJECT
 public:
  TfrmKBP010();

  zelu::report::Element* qrlCondition1;
  zelu::report::Element* qrlRecordCnt;
  zelu::report::Element* qrlSaleAmtSum;
  zelu::report::Element* qrlIpgumAmtSum;
  zelu::report::Element* qrlMiIpgumAmtSum;

  // Opens the lines of the conditions (named as the screen's query parameters).
  void Open(const QString& saleDateFrom, const QString& saleDateTo, const QString& memberNo);
};
