#pragma once
#include <span>

#include <QList>

#include "platform/report/report.h"

// One printed column of a list: the field, its heading, its share of the page width, its
// format ("#,##0", "0", a date format or none) and alignment, and the name of the summary
// label under it (nullptr: none).
struct TListPrintColumn {
  const char* field;
  const char* title;
  double width;
  const char* format;
  Qt::Alignment alignment;
  const char* sumLabel;
};

// The summary labels a list print's screen fills from its grid footers.
struct TListPrintSummary {
  zelu::report::Element* recordCount;  // qrlRecordCnt, left of the first sum
  QList<zelu::report::Element*> sums;  // the columns' sum labels, in column order
};

// Adds a list's column heading, detail and summary bands to a print across the page width,
// the columns scaled to it, in the report's font at fontPoints (0: the report's size).
TListPrintSummary AddListPrintBands(zelu::report::Report& report, std::span<const TListPrintColumn> columns,
                                    double fontPoints);
