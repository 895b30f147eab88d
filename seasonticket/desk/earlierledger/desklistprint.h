#pragma once
#include "shell/zzp020.h"

// One printed column of a desk list: the field, its heading, its share of the page width, its
// format ("#,##0", "0", a date format or none) and alignment, and the name of the summary
// label under it (nullptr: none).
struct TDeskPrintColumn {
  const char* field;
  const char* title;
  int width;
  const char* format;
  Qt::Alignment alignment;
  const char* sumLabel;
};

// The landscape print of a desk list: the title, the condition lines under it (qrlCondition,
// qrlCondition1, ...), the columns across the page, and a summary with qrlRecordCnt and the
// columns' sum labels, which the screen fills from its footers.
class TDeskListPrint : public TfrmZZP020 {
  Q_OBJECT
 public:
  TDeskListPrint(const QString& objectName, const QString& title, const TDeskPrintColumn* columns, int count,
                 int conditionLines);
  zelu::report::Element* qrlRecordCnt;
  // The condition lines from qrlCondition down.
  QList<zelu::report::Element*> conditions;
};
