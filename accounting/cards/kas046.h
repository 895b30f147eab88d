#pragma once
#include "accounting/cardlist.h"

// 신용카드 매출현황 조회: per sales date and business place, the own card payments beside the
// network's approvals, online at the POS, on the check terminal and in total, with the
// differences.
class TfrmKAS046 : public TCardList {
  Q_OBJECT
 public:
  explicit TfrmKAS046(QWidget* parent = nullptr);

  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void bbtSearchClick() override;
};

// The comparison statement (parameters SALE_DATE_FROM, SALE_DATE_TO): per date and place the
// own and network count and amount of the online, check-terminal, total and cancel kinds and
// their differences, a missing side counted 0.
extern const char* const kCardSalesComparisonSql;
