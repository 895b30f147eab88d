#pragma once
#include "shell/zzp020.h"
#include "shell/zzs020.h"

class QLabel;
class QToolButton;
class TwEdit;
class TwLabel;
class TwMaskEdit;

// What one list of additional sales or adjustments differs in: caption, table, date label,
// range message, its print form's id and title.
struct TEntryListKind {
  const char* programId;  // "KES040"
  QString caption;
  QString table;          // a fixed table name, never input
  QString dateLabel;      // "* 영업일자"
  QString dateTitle;      // first column's title
  QString rangeMessage;
  const char* printId;    // "KEP040"
  QString printTitle;
};

// The landscape print of a list: the rows of the search's conditions, the two condition lines
// and the summary labels the screen fills from its footers.
class TEntryListPrint : public TfrmZZP020 {
  Q_OBJECT
 public:
  explicit TEntryListPrint(const TEntryListKind& kind);
  zelu::report::Element* qrlCondition1;
  zelu::report::Element* qrlRecordCnt;
  // The summary labels under the twelve amount columns, in column order.
  QList<zelu::report::Element*> sumLabels;
};

// An additional-sales or adjustment list over a range of dates, optionally one business place,
// with the row count and the twelve sums in the grid's footer, printed through its own form.
class TEntryList : public TfrmZZS020 {
  Q_OBJECT
 public:
  explicit TEntryList(const TEntryListKind& kind, QWidget* parent = nullptr);

  QLabel *lblSaleDate, *lblSeparator, *lblUpjangCode;
  TwMaskEdit *medSaleDateFrom, *medSaleDateTo;
  TwEdit* edtUpjangCode;
  QToolButton* sbtUpjangCode;
  TwLabel* wlbUpjangName;

  void bbtSearchClick() override;
  void bbtPrintClick() override;
  void bbtPreviewClick() override;
  void edtEnter(QWidget* sender) override;
  void edtExit(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void sbtUpjangCodeClick();

 protected:
  virtual TEntryListPrint* MakePrintForm() = 0;

 private:
  void PrintList(bool preview);
  const TEntryListKind& kind_;
  bool searched_ = false;
  QString from_, to_, upjang_, upjangName_;  // the conditions of the last search
};

class TfrmKEP040 : public TEntryListPrint {
  Q_OBJECT
 public:
  TfrmKEP040();
};
class TfrmKEP050 : public TEntryListPrint {
  Q_OBJECT
 public:
  TfrmKEP050();
};

// 추가매출 조회,출력 (KE030MS).
class TfrmKES040 : public TEntryList {
  Q_OBJECT
 public:
  explicit TfrmKES040(QWidget* parent = nullptr);
 protected:
  TEntryListPrint* MakePrintForm() override;
};
// 매출조정 조회,출력 (KE040MS).
class TfrmKES050 : public TEntryList {
  Q_OBJECT
 public:
  explicit TfrmKES050(QWidget* parent = nullptr);
 protected:
  TEntryListPrint* MakePrintForm() override;
};
