#pragma once
#include <QString>

// A list column written as text: "FIELD:title", with "*" in front of a hidden column and "$"
// (after any "*") in front of an amount.
struct ListColumn {
  QString field;
  QString title;
  bool hidden = false;
  bool amount = false;
};

inline ListColumn ParseListColumn(const char* entry) {
  QString text = QString::fromUtf8(entry);
  ListColumn column;
  column.hidden = text.startsWith('*');
  if (column.hidden) text.remove(0, 1);
  column.amount = text.startsWith('$');
  if (column.amount) text.remove(0, 1);
  column.field = text.section(':', 0, 0);
  column.title = text.section(':', 1);
  return column;
}
