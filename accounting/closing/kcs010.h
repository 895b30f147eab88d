#pragma once
#include <QLabel>

#include "platform/grid/twmaskedit.h"
#include "shell/zzs020.h"

// The advance-payment lists (KCS010, KCS011, KCS012, KCS013, KCS020): read-only lists of the advance
// payments guests paid on room and golf reservations. One class; each list is a description
// of its caption, statement, columns, messages and print form. KCS010 and KCS020 search a date
// range (the base's Excel file); the others one date with its weekday (the automation export).
struct KcsColumn {
  const char* field;
  const char* title;
  int width;      // on screen
  int printWidth; // points on paper
  bool money;     // summed into the footer and printed summary
  bool date = false;  // a stored "YYYYMMDD" shown and printed as "YYYY-MM-DD"
};

struct KcsList {
  const char* objectName;
  const char* caption;
  const char* printName;      // the print form's object name
  const char* dateCaption;    // the search label
  const char* conditionHead;  // of the printed condition line
  const char* sql;            // parameters F and T (range) or D (one date)
  const KcsColumn* columns;
  int columnCount;
  bool range;
  bool countFooter;           // the row count under column 0
  bool nights;                // NIGTHS: check-out minus check-in date in days, filled after opening
  bool baseSearchLast;        // the base's search step ends the search instead of opening it
  const char* dateError;      // one-date lists: the whole text
  const char* rangeError;
  const char* emptyResult;
  const char* company;
  const char* companyEng;
};

extern const KcsList kKcs010, kKcs011, kKcs012, kKcs013, kKcs020;

class TfrmKCS : public TfrmZZS020 {
  Q_OBJECT
 public:
  TfrmKCS(const KcsList& list, QWidget* parent);

  const KcsList& list;
  QLabel* lblDate;
  TwMaskEdit* medDateFrom;  // the one date of the one-date lists
  TwMaskEdit* medDateTo;    // range lists only
  QLabel* wlbYoil;          // one-date lists only

  void bbtSearchClick() override;
  void bbtPrintClick() override;
  void bbtPreviewClick() override;
  void bbtExcelClick() override;
  void medDateChange();
  void edtEnter(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;

  // The printed condition line of the last search's dates.
  QString ConditionText() const;

 private:
  void Print(bool preview);
  void OpenList(zelu::db::SqlQuery& query, zelu::grid::Dataset& data, bool searched) const;
};

#define ZELU_KCS_SCREEN(NAME)                       \
  class Tfrm##NAME : public TfrmKCS {               \
   public:                                          \
    explicit Tfrm##NAME(QWidget* parent = nullptr); \
  };
ZELU_KCS_SCREEN(KCS010)
ZELU_KCS_SCREEN(KCS011)
ZELU_KCS_SCREEN(KCS012)
ZELU_KCS_SCREEN(KCS013)
ZELU_KCS_SCREEN(KCS020)
#undef ZELU_KCS_SCREEN
