#pragma once
#include "shell/zzp010.h"

// 고객미수금 입금현황 on paper (portrait): the settlement rows the screen lists, with the
// payment date as stored; the count and the total are the screen's footers.
class TfrmKBP030 : public TfrmZZP010 {
  Q_OBJECT
 public:
  TfrmKBP030();

  zelu::report::Element* qrlCondition1;
  zelu::report::Element* qrlRecordCnt;
  zelu::report::Element* qrlIpgumAmtSum;

  // Opens the lines of the conditions (named as the screen's query parameters).
  void Open(const QString& ipgumDateFrom, const QString& ipgumDateTo, const QString& memberNo);
};
