#pragma once
#include "reports/refunds/rangereport.h"
#include "shell/zzp020.h"

// The room refunds recorded as folio payments: KHS010 (pay code "320", equal lines summed,
// printed through TfrmKHP010) and KHS040 (pay code "340", equal lines merged into one carrying
// their sum, no print).
class TfrmKHS010 : public TRangeReport {
  Q_OBJECT
 public:
  explicit TfrmKHS010(QWidget* parent = nullptr);
  void bbtPrintClick() override;
  void bbtPreviewClick() override;

 private:
  void PrintFrom(bool preview);
};

class TfrmKHS040 : public TRangeReport {
  Q_OBJECT
 public:
  explicit TfrmKHS040(QWidget* parent = nullptr);
};

// The print of KHS010: the "320" payments of the period as distinct lines, under the count and
// total of the screen's footers.
class TfrmKHP010 : public TfrmZZP020 {
  Q_OBJECT
 public:
  TfrmKHP010();
  zelu::report::Element* qrlUpjang;
  zelu::report::Element* qrlRecordCnt;
  zelu::report::Element* qrlPayAmtSum;
};

// The statements (TASK_DATE_FROM, TASK_DATE_TO, UPJANG_CODE): the summed refunds of KHS010
// and the distinct lines of a pay code.
QString RefundSummedSql();
QString RefundDistinctSql(const char* payCode);
