#pragma once
#include <QRadioButton>
#include <QToolButton>

#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "shell/zzs020.h"

// What is owed to the resort at a sale date, aged by month: card companies (KES070), guest
// types (KES071) and the parent members of one guest type (KES080); and the single charges and
// collections of one card company or parent member over a period (KES090). A double-click
// drills from a row to the next screen through the shell's openers.
enum class BalanceKind { CardCompany, GuestType, ParentMember };

// The balance statement of a list, parameter ASALE_DATE (KES080 also AGUEST_TYPE): the
// month's charges and collections up to the date, every earlier month of the monthly table as
// the beginning balance and in its ageing column. The lists and their prints read the same
// collections.
QString BalanceSql(BalanceKind kind);
// One row of the same sums over all rows of the statement.
QString BalanceSumSql(BalanceKind kind);

// KES090's statements, parameters ADATE_FROM, ADATE_TO and ACARD_COMPANY_CODE or
// ACAP_MEMBER_NO; each ends with its ORDER BY line.
QString TransactionCardSql();
QString TransactionMemberSql();
// The sum query of a transaction statement: its lines but the last (the ORDER BY) wrapped.
QString TransactionSumSql(const QString& statement);

// English month names ("Jan" ... "Dec") of the date's month and the six before it.
QStringList AgeingMonthNames(const QString& saleDate);

class TBalanceList : public TfrmZZS020 {
  Q_OBJECT
 public:
  TBalanceList(BalanceKind kind, QWidget* parent);

  const BalanceKind kind;
  TwMaskEdit* medSaleDate;
  TwEdit* edtGuestType = nullptr;  // KES080 only
  TwLabel* wlbGuestType = nullptr;
  QToolButton* bbtSearchGuestType = nullptr;

  void FormShow() override;
  void bbtSearchClick() override;
  void bbtPrintClick() override;
  void bbtPreviewClick() override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void edtExit(QWidget* sender) override;
  void bbtSearchGuestTypeClick();
  // A double-click on a row, with the group index under the mouse.
  void rgrGridDblClick(int group);

 private:
  void Print(bool preview);
  void Search();
};

class TfrmKES070 : public TBalanceList {
 public:
  explicit TfrmKES070(QWidget* parent = nullptr) : TBalanceList(BalanceKind::CardCompany, parent) {}
};
class TfrmKES071 : public TBalanceList {
 public:
  explicit TfrmKES071(QWidget* parent = nullptr) : TBalanceList(BalanceKind::GuestType, parent) {}
};
class TfrmKES080 : public TBalanceList {
 public:
  explicit TfrmKES080(QWidget* parent = nullptr) : TBalanceList(BalanceKind::ParentMember, parent) {}
};

class TfrmKES090 : public TfrmZZS020 {
  Q_OBJECT
 public:
  explicit TfrmKES090(QWidget* parent = nullptr);

  TwMaskEdit* medDateFrom;
  TwMaskEdit* medDateTo;
  QRadioButton* rbtCard;
  QRadioButton* rbtGL;
  QLabel* lblSearchWord;
  TwEdit* edtSearchWord;
  TwLabel* wlbSearchWord;
  QToolButton* sbtSearchSearchWord;

  void FormCreate() override;
  void FormShow() override;
  void bbtSearchClick() override;
  void bbtPrintClick() override;
  void bbtPreviewClick() override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void edtExit(QWidget* sender) override;
  void rbtClick();
  void sbtSearchSearchWordClick();

 private:
  void Print(bool preview);
  QString SearchWordName() const;
  QString ConditionLine() const;  // the print's condition line from the fields
  QString lastSql_;
  QVariantMap lastParameters_;
  QString lastCondition_;  // the print's condition line of the last search
  bool handedOver_ = false;
};

// Installs the double-click of a balance or transaction grid: the group under the mouse.
void OnGroupDoubleClick(zelu::grid::Grid* grid, QObject* owner, std::function<void(int group)> handler);
// Opens cdsQuery from qryQuery and writes the footers from the rows read (also when reading
// fails half-way): the row count under the first column, the sum of each amount field under
// its column. No rows: "조회할 내용이 없습니다." and the focus to emptyFocus; else the grid.
void OpenWithFooters(TfrmZZS020& form, const QStringList& amountFields, QWidget* emptyFocus);
// "%.0n": thousands separators, no decimals.
QString FormatBalanceAmount(qint64 value);
