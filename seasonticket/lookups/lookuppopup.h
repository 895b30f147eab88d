#pragma once
#include <QColor>
#include <QString>

class QHBoxLayout;
class QWidget;
class TfrmZZH020;
class TwEdit;

// What the season-ticket lookup popups share: a captioned search field on the search panel
// where Enter clicks "조회(F3)", and the answer to a search (rows: the grid takes the focus;
// none: "검색된 결과가 없습니다." and the search field takes it).
namespace seasonlookup {

// A search field of maxBytes CP949 bytes (0: no limit) with its caption, placed at the left
// of the search panel's row.
TwEdit* AddSearchField(TfrmZZH020* popup, QHBoxLayout* searchRow, const QString& name, const QString& caption,
                       int maxBytes, int width = 160);
// True when the popup's list has rows.
bool ShowSearchResult(TfrmZZH020* popup, QWidget* searchField);
// The money-green colour of the lookup columns.
QColor LookupColumnColor();

}  // namespace seasonlookup
