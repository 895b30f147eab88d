// The free registration ("무료등록") of the new-registration screen.
#include "seasonticket/registration/kgi150_free.h"

#include <QApplication>
#include <QScopeGuard>

#include "platform/db/dberror.h"
#include "platform/db/storedproc.h"
#include "seasonticket/common/commitwrites.h"
#include "seasonticket/money/saleprice.h"
#include "seasonticket/posting/salesposting.h"
#include "seasonticket/registration/kgi150.h"
#include "seasonticket/registration/kgi150_fee.h"
#include "shell/closedday.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

using zelu::db::DbConnection;
using zelu::db::DbTransaction;

namespace kgi150 {

namespace {
// The reception, its date the day of its payment row.
const zelu::db::ProcContract kFreeRegistrationContract{
    .params = seasonticket::PricedReceptionRules(zelu::db::ParamKind::PostingDay),
    .needs = "a free member kind (30, 40, 90, 34, 64) whose fee menu prices nothing; the codes the fee check "
             "requires; the holder's name, identification and telephone; a new desk reception as the reception "
             "writer reads it"};
}  // namespace

ReceptionNumbers SaveFreeRegistration(DbConnection& db, const ReceptionRecord& sent) {
  DbTransaction tx(db);
  zelu::db::RequireContract(db, kFreeRegistrationContract, seasonticket::ReceptionParams(sent));
  // The reception as the writer reads it: the season, the derived columns, the fee menu's price.
  ReceptionRecord r = sent;
  seasonticket::ReadDeskReceptionFacts(db, r);
  if (!IsFreeTicketMemberKind(r.memGubun)) throw zelu::db::ProcRefusal(kNotFreeMemberKind);
  // The payment row records nothing paid: a ticket with a price would be a sale short of it.
  if (r.saleAmt != 0) throw zelu::db::ProcRefusal(kFreeWithPrice);
  // The holder the fee check required may have been emptied since.
  if (const QString missing = seasonticket::MissingHolderRefusal(r); !missing.isEmpty())
    throw zelu::db::ProcRefusal(missing);
  // Taken under the numbering lock inside this transaction, so no other desk gets them.
  const ReceptionNumbers numbers = TakeReceptionNumbers(db, r.seasonYear, r.memGubun, r.acceptDate);
  SaveReception(db, r, numbers);
  seasonpos::SeasonPayment free;
  free.seasonYear = r.seasonYear;
  free.acceptNo = numbers.acceptNo;
  free.payCode = seasonpos::kPayFree;
  free.unitAmt = r.unitAmt;
  free.saleAmt = r.saleAmt;
  free.acceptDate = r.acceptDate;
  free.memberNo = r.memberNo;
  free.memberName = r.memberName;
  free.applicantName = r.applicantName;
  free.seasonTicketNo = numbers.ticketNo;
  free.remarks = r.remarks;
  seasonpos::WriteSeasonPayment(db, free);
  tx.commit();
  return numbers;
}

void RegisterFreeRegistrationWriter() {
  zelu::db::WriterRegistry::add(QStringLiteral("kgi150::SaveFreeRegistration"), kFreeRegistrationContract,
                                [](DbConnection& db, zelu::db::ProcParams& params) {
                                  SaveFreeRegistration(db, seasonticket::ReceptionFromParams(params));
                                });
}

}  // namespace kgi150

using namespace kgi150;

void TfrmKGI150::bbtipgum1Click() { RegisterFree(); }

void TfrmKGI150::RegisterFree() {
  if (RefuseSavedReception()) return;
  // Only the free member kinds, and only at the fee checked for the codes on screen.
  if (!IsFreeTicketMemberKind(edtGuestGubun->text())) {
    ShowErrorMessage(kNotFreeMemberKind);
    edtGuestGubun->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (RefuseFeeOfOtherCodes()) return;
  const ReceptionRecord record = ReceptionFromScreen();
  if (!ConnectDB()) return;
  // Said before the question; the save's payment row checks the day again.
  if (!PostingDayOrShowError(FormConnection(), seasonpos::kAcceptDayLabel, record.acceptDate)) return;
  if (edt_SaleAmt->Value() != 0 ||
      !ShowQuestionMessage(QStringLiteral("시즌권 판매 금액이 0원입니다. 계속 하시겠습니까?"))) {
    ShowInfoMessage(QStringLiteral("무료 등록을 취소하였습니다."));
    bbtCancel->click();
    return;
  }
  bool failed = false;
  QString failure;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    try {
      SaveFreeRegistration(FormConnection(), record);
    } catch (const std::exception& e) {
      failed = true;
      failure = QString::fromUtf8(e.what());
    }
  }
  // Shown once the transaction has ended; rolled back, the entry stays on the screen.
  if (failed) {
    if (!failure.isEmpty()) ShowErrorMessage(failure);
    return;
  }
  ShowInfoMessage(QStringLiteral("정상적으로 처리 하였습니다."));
  bbtCancel->click();
}
