#pragma once
#include "shell/listprint.h"
#include "shell/zzp020.h"

// The landscape print of a desk list: the title, the condition lines under it (qrlCondition,
// qrlCondition1, ...), the columns across the page, and a summary with qrlRecordCnt and the
// columns' sum labels, which the screen fills from its footers.
class TDeskListPrint : public TfrmZZP020 {
  Q_OBJECT
 public:
  TDeskListPrint(const QString& objectName, const QString& title, std::span<const TListPrintColumn> columns,
                 int conditionLines);
  zelu::report::Element* qrlRecordCnt;
  // The condition lines from qrlCondition down.
  QList<zelu::report::Element*> conditions;
};
