#include "seasonticket/common/feecancel.h"

#include "shell/closedday.h"

#include <memory>

#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/common/changesql.h"
#include "seasonticket/common/salesposting.h"
#include "shell/zzc000.h"

namespace seasondeposit {

seasonpos::SeasonRowWriter FeeRowWriter(const CancellationInput& in, const QString& businessDate) {
  const changecode::ChangeInput& r = in.reception;
  seasonpos::SeasonPayment base;
  base.seasonYear = r.seasonYear;
  base.acceptNo = changecode::PaddedAcceptNo(r.acceptNo);
  base.saleYn = QStringLiteral("N");
  base.acceptDate = businessDate;
  base.cancelDate = businessDate;
  base.memberNo = r.memberNo;
  base.memberName = in.memberName;
  base.applicantName = r.applicantName;
  base.seasonTicketNo = r.seasonTicketNo;
  base.afReserveNo = r.internetNo;
  base.rfNumber = r.rfNumber;
  base.remarks = r.remarks;
  // One rule for every amount column: the cancellation's amounts (unit, sale, paid back and
  // its total, fee) are on its first row only; a row of a further payment carries 0. A sum
  // over the rows of any column then counts the cancellation once.
  auto first = std::make_shared<bool>(true);
  return [base, first, unitAmt = r.unitAmt, saleAmt = r.saleAmt, fee = in.fee](zelu::db::DbConnection& db,
                                                                               const QString& payCode, int paySeq,
                                                                               qint64) {
    seasonpos::SeasonPayment p = base;
    p.payCode = payCode;
    p.paySeq = paySeq;
    if (*first) {
      p.unitAmt = -unitAmt;
      p.saleAmt = -saleAmt;
      p.paidAmt = -saleAmt;
      p.changeFee = fee;
      *first = false;
    }
    seasonpos::WriteSeasonPayment(db, p);
  };
}

DepositResult SaveCancellation(zelu::db::DbConnection& db, const CancellationInput& in, const DepositHooks& hooks) {
  DepositResult result;
  const bool saved = SavePaid(db, in.paid, hooks, QStringLiteral("시즌권 취소 자료를 저장하지 못했습니다."), [&] {
    // Money taken today is booked today, never on the reception's date nor in a closed day.
    const QString businessDate = GetTodayText();
    RequirePostingDay(db, seasonpos::kSaleDayLabel, businessDate);
    seasonpos::DepositPosting d;
    d.bill.saleDate = businessDate;
    d.bill.billNo = in.paid.acceptNo;
    d.salesMethod = in.paid.salesMethod;
    d.item = in.paid.item;
    d.unitAmt = in.reception.unitAmt;
    d.saleAmt = in.reception.saleAmt;
    d.cashTotal = in.paid.cashTotal;
    d.cashReceipts = in.paid.cashReceipts;
    d.cards = in.paid.cards;
    d.terminals = in.paid.terminals;
    result.postedPayments = seasonpos::PostDeposit(db, d, FeeRowWriter(in, businessDate)).posted;
    changecode::ReverseFeeCancellation(db, *in.rules, in.reception, businessDate);
  }, result);
  if (!saved) {
    result.postedPayments = 0;
    return result;
  }
  result.messages << Message{MessageKind::Info, QStringLiteral("정상적으로 처리 하였습니다.")};
  return result;
}

}  // namespace seasondeposit
