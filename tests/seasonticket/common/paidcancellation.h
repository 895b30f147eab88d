#pragma once
// A paid cancellation as the desk makes it, for the lists that read its rows: a reception of the
// season sold at 300,000 for 270,000 (paid in cash), cancelled with a fee of 20,000, the payment
// taken as 170,000 in cash and 100,000 by card. The rows are written by the cancellation's own
// save; the reversing reception is of today.
#include <gtest/gtest.h>

#include "payment/paymentline.h"
#include "platform/core/appclock.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/money/feecancel.h"
#include "seasonticket/reception/changecode.h"
#include "tests/seasonticket/common/shownreception.h"

namespace zelu::test {

// The rules of the earlier registration's cancellation against a flat fee.
inline const changecode::ChangeRules& FlatFeeCancelRules() {
  static const changecode::ChangeRules rules = [] {
    changecode::ChangeRules r;
    r.codes = {changecode::kCancelFlatFee};
    r.closedRowCancelDate = false;
    r.internetMark = false;
    return r;
  }();
  return rules;
}

// A card line of the payment dialog, approved on 14 December 2026.
inline TPaymentLine CancellationCard(qint64 amount, const QString& approvalNo = QStringLiteral("30000001"),
                                     const QString& company = QStringLiteral("01"),
                                     const QString& companyName = QStringLiteral("비씨카드")) {
  TPaymentLine l;
  l.Amount = amount;
  l.CardNo = "9410121234561234";
  l.ApprovalDate = "20261214";
  l.ApprovalNo = approvalNo;
  l.AcquirerCode = company;
  l.AcquirerName = companyName;
  l.MerchantNo = "0012345678";
  return l;
}

// The bill number `bill` reserved by a desk for `season` on the clock's today, as the payment
// dialog's bill number is before the fee is taken (seasonticket::ReserveAcceptNo).
inline void ReserveBill(db::DbConnection& db, const QString& season, const QString& bill) {
  db::SqlQuery(db).run(
      "INSERT INTO KG220NB (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SEASON_YEAR) SELECT :D, '5057', '01', :B, :S "
      "WHERE NOT EXISTS (SELECT 1 FROM KG220NB WHERE SALE_DATE = :D AND UPJANG_CODE = '5057' AND POS_NO = '01' "
      "AND BILL_NO = :B)",
      {{"D", AppClock::today().toString("yyyyMMdd")}, {"B", bill}, {"S", season}});
}

inline ::testing::AssertionResult AddPaidCancellation(db::DbConnection& db, const QString& name,
                                                      const QString& season = QStringLiteral("2025"),
                                                      const QString& acceptNo = QStringLiteral("00042")) {
  const QString ticketNo = "61" + season.right(2) + "0" + acceptNo;
  db::SqlQuery(db).run(
      "INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, SEASON_UNIT_AMT, SALE_QTY, "
      "SEASON_SALE_AMT, SEASON_TICKET_AMT, SEASON_TICKET_NO, RF_NUMBER) VALUES (:S, :A, 'Y', :S || '1101', :N, "
      "300000, 1, 270000, 270000, :T, :R)",
      {{"S", season}, {"A", acceptNo}, {"N", name}, {"T", ticketNo}, {"R", "RF" + acceptNo}});
  db::SqlQuery(db).run(
      "INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, UNIT_AMT, SALE_AMT, IPGUM_AMT, "
      "IPGUM_TOT, CHANGE_FEE, ACCEPT_DATE, INTERNET_YN) VALUES (:S, :A, 'Y', '110', 1, 300000, 270000, 270000, "
      "270000, 0, :S || '1101', 'N')",
      {{"S", season}, {"A", acceptNo}});

  seasondeposit::CancellationInput in;
  in.rules = &FlatFeeCancelRules();
  in.fee = 20000;
  changecode::ChangeInput& r = in.reception;
  r.seasonYear = season;
  r.acceptNo = acceptNo;
  r.rowUseYn = "Y";
  r.seasonTicketNo = ticketNo;
  r.rfNumber = "RF" + acceptNo;
  r.acceptDate = AppClock::today().toString("yyyyMMdd");
  r.applicantName = name;
  r.unitAmt = 300000;
  r.saleAmt = 270000;
  r.internetYn = "N";
  r.orgAcceptNo = acceptNo;
  r.shown = ReadAsShown(db, r);
  in.paid.acceptNo = "00077";
  ReserveBill(db, season, in.paid.acceptNo);
  in.paid.reception.seasonYear = season;
  in.paid.reception.acceptDate = r.acceptDate;
  in.paid.salesMethod = "10";
  in.paid.item.menuCode = "601030100";
  in.paid.cashTotal = 170000;
  in.paid.cards = {CancellationCard(100000)};
  const auto result = seasondeposit::SaveCancellation(db, in);
  if (!result.saved) return ::testing::AssertionFailure() << result.messages.value(0).text.toStdString();
  return ::testing::AssertionSuccess();
}

}  // namespace zelu::test
