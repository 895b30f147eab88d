// The free registration ("무료등록") of the new-registration screen and the season-ticket
// payment row it writes.
#include "seasonticket/registration/kgi150_free.h"

#include <QApplication>
#include <QScopeGuard>

#include "platform/core/appclock.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/registration/kgi150.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

using zelu::db::DbConnection;
using zelu::db::DbTransaction;
using zelu::db::SqlQuery;

namespace kgi150 {

void InsertSeasonPayment(DbConnection& db, const ReceptionRecord& r, const ReceptionNumbers& numbers,
                         const SeasonPayment& payment) {
  SqlQuery q(db);
  q.prepare(QStringLiteral(R"(
    INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, UNIT_AMT, SALE_AMT, IPGUM_AMT,
      CHANGE_FEE, IPGUM_TOT, ACCEPT_DATE, MEMBER_NO, MEMBER_NAME, APPLICANT_NAME, SEASON_TICKET_NO, INTERNET_YN,
      CONFIRM_DATE, CANCEL_DATE, ORG_ACCEPT_NO, RF_NUMBER, REMARKS, I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP)
    VALUES (:SEASON_YEAR, :ACCEPT_NO, 'Y', :PAY_CODE, :PAY_SEQ, :UNIT_AMT, :SALE_AMT, :IPGUM_AMT,
      0, :IPGUM_AMT, :ACCEPT_DATE, :MEMBER_NO, :MEMBER_NAME, :APPLICANT_NAME, :SEASON_TICKET_NO, 'N',
      :ACCEPT_DATE, NULL, :ACCEPT_NO, NULL, :REMARKS, :EMP_NO, :NOW, :IP, :EMP_NO, :NOW, :IP)
  )"));
  q.bind("SEASON_YEAR", r.seasonYear);
  q.bind("ACCEPT_NO", numbers.acceptNo);
  q.bind("PAY_CODE", payment.payCode);
  q.bind("PAY_SEQ", payment.paySeq);
  q.bind("UNIT_AMT", r.unitAmt);
  q.bind("SALE_AMT", r.saleAmt);
  q.bind("IPGUM_AMT", payment.amount);
  q.bind("ACCEPT_DATE", r.acceptDate);
  q.bind("MEMBER_NO", r.memberNo);
  q.bind("MEMBER_NAME", r.memberName);
  q.bind("APPLICANT_NAME", r.applicantName);
  q.bind("SEASON_TICKET_NO", numbers.ticketNo);
  q.bind("REMARKS", r.remarks);
  q.bind("EMP_NO", LoginEmpNo);
  q.bind("NOW", zelu::AppClock::now().toString(Qt::ISODate));
  q.bind("IP", LocalIP);
  q.execOrThrow();
}

ReceptionNumbers SaveFreeRegistration(DbConnection& db, const ReceptionRecord& r) {
  DbTransaction tx(db);
  // Taken under the numbering lock inside this transaction, so no other desk gets them.
  const ReceptionNumbers numbers = TakeReceptionNumbers(db, r.seasonYear, r.memGubun);
  SaveReception(db, r, numbers);
  InsertSeasonPayment(db, r, numbers, SeasonPayment{QStringLiteral("000"), 0, 0});
  tx.commit();
  return numbers;
}

}  // namespace kgi150

using namespace kgi150;

void TfrmKGI150::bbtipgum1Click() { RegisterFree(); }

void TfrmKGI150::RegisterFree() {
  if (RefuseSavedReception()) return;
  if (edt_SaleAmt->Value() != 0 ||
      !ShowQuestionMessage(QStringLiteral("시즌권 판매 금액이 0원입니다. 계속 하시겠습니까?"))) {
    ShowInfoMessage(QStringLiteral("무료 등록을 취소하였습니다."));
    bbtCancel->click();
    return;
  }
  const ReceptionRecord record = ReceptionFromScreen();
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    if (!ConnectDB()) return;
    try {
      SaveFreeRegistration(FormConnection(), record);
    } catch (const zelu::db::DbError& e) {
      // Rolled back: the entry stays on the screen.
      if (!e.message().isEmpty()) ShowErrorMessage(e.message());
      return;
    }
  }
  ShowInfoMessage(QStringLiteral("정상적으로 처리 하였습니다."));
  bbtCancel->click();
}
