#include "tests/seasonticket/property/deskops.h"

#include <QDate>
#include <QScopeGuard>
#include <stdexcept>

#include "cardissue/cardjob.h"
#include "cardissue/cardprocs.h"
#include "cardissue/seasoncardrow.h"
#include "platform/core/appclock.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "seasonticket/desk/currentledger/kgs178_procs.h"
#include "seasonticket/desk/earlierledger/kgi010_procs.h"
#include "seasonticket/desk/earlierledger/kgi030_procs.h"
#include "seasonticket/money/deposit.h"
#include "seasonticket/reception/changecode.h"
#include "seasonticket/reception/numbering.h"
#include "seasonticket/reception/receptionderive.h"
#include "seasonticket/registration/kgi150_fee.h"
#include "seasonticket/registration/kgi150_free.h"
#include "seasonticket/registration/kgi160_procs.h"
#include "shell/zzc000.h"
#include "tests/seasonticket/common/shownreception.h"

using zelu::db::DbConnection;
using zelu::db::SqlQuery;

namespace deskprop {

namespace {
QString DayOf(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

// The last day before today that no closing has closed: where code 15 moves a reception.
QString OpenDayBefore(DbConnection& db) {
  const QSet<QString> closed = ClosedDays(db);
  QDate day = zelu::AppClock::today().addDays(-1);
  while (closed.contains(DayOf(day))) day = day.addDays(-1);
  return DayOf(day);
}
}  // namespace

// The reception as the modification screen loads it: its current row (the cancelled one when
// it keeps no other) and the state of its payment rows.
changecode::ChangeInput LoadedReception(DbConnection& db, const QString& season, const QString& acceptNo) {
  const auto clear = [](const char* column) { return QStringLiteral("FN_ZA010MS_04(%1) AS %1_CLEAR").arg(QLatin1String(column)); };
  changecode::ChangeInput in;
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT R.*, %1, %2, %3, %4, %5 FROM KG220MS R WHERE SEASON_YEAR = :S AND ACCEPT_NO = :A "
                       "AND USE_YN <> 'N' ORDER BY CASE USE_YN WHEN 'C' THEN 1 ELSE 0 END")
            .arg(clear("ID_NO"), clear("TEL_NO"), clear("EMAIL"), clear("ADDRESS1"), clear("ADDRESS2")),
        {{"S", season}, {"A", acceptNo}});
  if (!q.next()) return in;
  in.seasonYear = season;
  in.acceptNo = acceptNo;
  in.rowUseYn = q.str("USE_YN");
  in.seasonTicketNo = q.str("SEASON_TICKET_NO");
  in.rfNumber = q.str("RF_NUMBER");
  in.changeName = QStringLiteral("변경");
  in.chasu = q.str("CHASU");
  in.groupNo = q.str("GROUP_NO");
  in.acceptDate = q.str("ACCEPT_DATE");
  in.memberNo = q.str("MEMBER_NO");
  in.applicantName = q.str("APPLICANT_NAME");
  in.idNo = q.str("ID_NO_CLEAR");
  in.telNo = q.str("TEL_NO_CLEAR");
  in.email = q.str("EMAIL_CLEAR");
  in.zipCode = q.str("ZIP_CODE");
  in.address1 = q.str("ADDRESS1_CLEAR");
  in.address2 = q.str("ADDRESS2_CLEAR");
  in.daeso = q.str("DAESO_GUBUN");
  in.memGubun = q.str("MEM_GUBUN");
  in.rateGubun = q.str("RATE_GUBUN");
  in.appGubun = q.str("APP_GUBUN");
  in.acceptGubun = q.str("ACCEPT_GUBUN");
  in.issueGubun = q.str("ISSUE_GUBUN");
  in.freeGubun = q.str("FREE_GUBUN");
  in.unitAmt = q.int64("SEASON_UNIT_AMT");
  in.saleAmt = q.int64("SEASON_SALE_AMT");
  in.photoJpeg = q.bytes("PICTURE");
  in.yearChasu = q.str("YEAR_CHASU");
  in.sex = q.str("SEX");
  in.remarks = q.str("REMARKS");
  in.remarks1 = q.str("NOTICE2");
  in.remarks3 = q.str("NOTICE3");
  in.orgAcceptNo = q.str("ORG_ACCEPT_NO");
  in.areaCode = q.str("AREA_CODE");
  in.areaName = q.str("AREA_NAME");
  in.age = q.str("AGE");
  in.orgSeasonTicketNo = q.str("ORG_SEASON_TICKET_NO");
  in.signNosign = q.str("SIGN_NOSIGN");
  in.storedHandOutDate = q.str("BLOOD_ACCEPT_DATE");
  in.storedHandOutFlag = q.str("BLOOD_PRINT_YN");
  in.equipment = q.str("EQUIPMENT");
  in.internetYn = q.str("INTERNET_YN");
  in.internetNo = q.str("AFRESERVENO");
  in.idNoUntouched = in.zipCodeUntouched = true;
  q.close();
  q.run(QStringLiteral("SELECT SALE_YN FROM KG210MS WHERE SEASON_YEAR = :S AND ACCEPT_NO = :A AND SALE_YN <> 'N' "
                       "ORDER BY CASE SALE_YN WHEN 'C' THEN 1 ELSE 0 END, PAY_CODE, PAY_SEQ"),
        {{"S", season}, {"A", acceptNo}});
  in.rowSaleYn = q.next() ? q.str(0) : in.rowUseYn;
  q.close();
  in.shown = zelu::test::ReadAsShown(db, in);
  return in;
}

namespace {

// A holder at the desk with the codes its pickers offer: the free kind only for a member kind
// of a free ticket (the screen empties it for any other), an area of the area list.
seasonticket::ReceptionRecord Buyer(int serial, const QString& season, const QString& memGubun, const QString& rate) {
  seasonticket::ReceptionRecord r;
  r.seasonYear = season;
  r.acceptDate = GetTodayText();
  r.applicantName = QStringLiteral("손님%1").arg(serial);
  r.idNo7 = QStringLiteral("850101%1").arg(serial % 2 ? 1 : 2);
  r.telNo = QStringLiteral("010-2000-%1").arg(serial, 4, 10, QLatin1Char('0'));
  r.email = QStringLiteral("guest%1@example.kr").arg(serial);
  r.zipCode = QStringLiteral("25342");
  r.address1 = QStringLiteral("강원도 평창군");
  r.address2 = QStringLiteral("올림픽로 %1").arg(serial);
  r.daeso = QStringLiteral("1");
  r.chasu = QStringLiteral("10");
  r.memGubun = memGubun;
  r.rateGubun = rate;
  r.appGubun = QStringLiteral("10");
  r.acceptGubun = QStringLiteral("11");
  r.issueGubun = QStringLiteral("10");
  if (kgi150::IsFreeTicketMemberKind(memGubun)) r.freeGubun = QStringLiteral("92");
  r.yearChasu = QStringLiteral("1");
  r.sex = QStringLiteral("1");
  r.areaCode = QStringLiteral("11");
  r.areaName = QStringLiteral("서울");
  r.age = QStringLiteral("40");
  r.signNosign = QStringLiteral("10");
  r.equipment = QStringLiteral("1");
  return r;
}

// A deposit of a season ticket of member kind 60 in phase 10 at the fee menu's price, as the
// deposit service takes it (the payment lines left to the caller).
seasondeposit::DepositInput DepositOf(DbConnection& db, int serial, const QString& season, const QString& rate) {
  seasondeposit::DepositInput in;
  in.reception = Buyer(serial, season, QStringLiteral("60"), rate);
  const reception::FeeAmounts fee = reception::LookUpFee(db, {"60", rate, "10", "1", "1", "0"}, season);
  in.reception.unitAmt = fee.unitAmt;
  in.reception.saleAmt = fee.saleAmt;
  in.asked = fee.saleAmt;
  in.salesMethod = QStringLiteral("10");
  in.item.menuCode = reception::FeeMenu{"60", rate, "10", "1", "1", "0"}.code();
  const QString items[5] = {"60", rate, "10", "1", "10"};
  for (int i = 0; i < 5; ++i) in.item.menuItems[i] = items[i];
  in.slipHeader = QStringLiteral("property");
  return in;
}

// Runs a procedure as its screen does: in a transaction of its own, committed unless it refuses.
Desk::Step RunProcedure(DbConnection& db, void (*procedure)(DbConnection&, zelu::db::ProcParams&),
                        zelu::db::ProcParams& params) {
  Desk::Step step;
  step.ran = true;
  try {
    zelu::db::DbTransaction tx(db);
    procedure(db, params);
    step.message = params.value("AERROR_MSG");
    step.refused = !step.message.isEmpty();
    if (!step.refused) tx.commit();
  } catch (const std::exception& e) {
    step.refused = true;
    step.message = QString::fromUtf8(e.what());
  }
  return step;
}

QString Text(const QList<seasondeposit::Message>& messages) {
  QStringList texts;
  for (const auto& m : messages) texts << m.text;
  return texts.join(QStringLiteral(" / "));
}

}  // namespace

// "입금등록" without its screen: the deposit service a desk screen calls, after the money is
// taken in the dialog's stand-in.
Desk::Step Desk::registerByService(const Op& op) {
  Step step;
  step.ran = true;
  const QString rate = op.variant & 1 ? QStringLiteral("20") : QStringLiteral("10");
  seasondeposit::DepositInput in = DepositOf(fx_.db(), ++serial_, kSeason, rate);
  in.reception.acceptDate = typedDate(op, GetTodayText());
  step.refusedInSave = dayRefusal(in.reception.acceptDate);
  try {
    // The number is a bill number of the day the money is booked on: today.
    in.acceptNo = seasonticket::ReserveAcceptNo(fx_.db(), kSeason, GetTodayText());
  } catch (const std::exception& e) {
    step.refused = true;
    step.message = QString::fromUtf8(e.what());
    return step;
  }
  {
    Payer payer(network_, {(op.variant >> 1) & 3, meanwhile(nullptr, in.reception.acceptDate), PayDrawOf(op)});
    QStringList receipts, cards, terminals;
    Payer::Dialog("5057", "01", in.asked, int(in.acceptNo.toLongLong()), {}, 0, in.cashTotal, receipts, cards,
                  terminals);
    step.taken = payer.taken();
    in.cards = seasondeposit::ReadPaymentLines(cards, in.unreadableLines);
    in.terminals = seasondeposit::ReadPaymentLines(terminals, in.unreadableLines);
  }
  if (seasondeposit::PaidTotal(in) == 0) {
    step.refused = true;
    step.message = QStringLiteral("결제 금액이 없습니다.");
    return step;
  }
  const seasondeposit::DepositResult result = seasondeposit::SaveDeposit(fx_.db(), in);
  step.message = Text(result.messages);
  step.refused = !result.saved;
  return step;
}

void Desk::seedEarlierSeason() {
  const QDateTime firstDay = zelu::AppClock::now();
  auto restore = qScopeGuard([&] { zelu::AppClock::set(firstDay); });
  zelu::AppClock::set(QDateTime(QDate::fromString(kEarlierSeasonDay, QStringLiteral("yyyyMMdd")), QTime(10, 0)));
  for (const char* rate : {"10", "20"}) {
    seasondeposit::DepositInput in = DepositOf(fx_.db(), ++serial_, kEarlierSeason, QString::fromLatin1(rate));
    in.acceptNo = seasonticket::ReserveAcceptNo(fx_.db(), kEarlierSeason, kEarlierSeasonDay);
    in.cashTotal = in.asked;
    const seasondeposit::DepositResult result = seasondeposit::SaveDeposit(fx_.db(), in);
    if (!result.saved) throw std::runtime_error("the earlier season's reception was not stored: " + Text(result.messages).toStdString());
    HeldReception held;
    held.season = kEarlierSeason;
    held.acceptNo = in.acceptNo;
    held.bill = kEarlierSeasonDay + QLatin1Char('/') + in.acceptNo;
    model_.bills.insert(held.bill, {in.cashTotal, {}, {}});
    model_.receptions.insert(held.key(), held);
  }
}

Desk::Step Desk::registerFree(const Op& op) {
  Step step;
  step.ran = true;
  const QString memGubun = op.variant & 1 ? QStringLiteral("10") : op.variant & 2 ? QStringLiteral("90") : QStringLiteral("30");
  seasonticket::ReceptionRecord rec = Buyer(++serial_, kSeason, memGubun, op.variant & 4 ? "20" : "10");
  rec.acceptDate = typedDate(op, GetTodayText());
  step.refusedBefore = dayRefusal(rec.acceptDate);
  try {
    kgi150::SaveFreeRegistration(fx_.db(), rec);
  } catch (const std::exception& e) {
    step.refused = true;
    step.message = QString::fromUtf8(e.what());
  }
  return step;
}

Desk::Step Desk::sameDayCancel(HeldReception& r, const ReceptionState& s) {
  Step step;
  step.ran = true;
  const changecode::ChangeInput shown = LoadedReception(fx_.db(), r.season, r.acceptNo);
  seasondeposit::SameDayCancelInput in;
  in.seasonYear = r.season;
  in.acceptNo = r.acceptNo;
  in.acceptDate = shown.acceptDate;  // the date the screen shows
  in.slipHeader = QStringLiteral("property");
  step.refusedBefore = StateRefusal(OpKind::SameDayCancel, s);
  // Only money booked today: the bill's day, whatever date the reception shows (typed earlier, or
  // moved by code 15); a reception without a bill by its date.
  if (step.refusedBefore.isEmpty() &&
      (r.bill.isEmpty() ? shown.acceptDate : r.bill.section('/', 0, 0)) != GetTodayText())
    step.refusedBefore = seasondeposit::kMsgNotReceptionDay;
  if (step.refusedBefore.isEmpty() && !r.bill.isEmpty()) step.refusedBefore = dayRefusal(r.bill.section('/', 0, 0));
  if (step.refusedBefore.isEmpty() && s.validCard) met(QStringLiteral("same-day cancel of a ticket with a valid card"));
  const int cancelsBefore = network_.cancelsAnswered();
  const seasondeposit::SameDayCancelResult result = seasondeposit::CancelSameDay(fx_.db(), in);
  step.message = Text(result.messages);
  network_.endStep();
  forgetNamedTerminals(r.bill, step.message);
  if (result.done) {
    if (model_.bills.contains(r.bill)) model_.bills[r.bill].cash = 0;  // handed back with the success message
    r.cancelledSameDay = true;
    r.cancelPending = false;
  } else {
    step.refused = true;
    step.partial = network_.cancelsAnswered() > cancelsBefore;
    r.cancelPending = r.cancelPending || step.partial;
  }
  return step;
}

// The identification change of the modification screen's supervisor, through its procedure:
// of the reception, or of a reception number its season does not hold (the write matches no
// row).
Desk::Step Desk::changeIdentification(const Op& op, const HeldReception& r) {
  const bool noReception = op.variant % 4 == 3;
  const QString acceptNo = noReception ? QStringLiteral("99999") : r.acceptNo;
  const QString idNo = LoadedReception(fx_.db(), r.season, r.acceptNo).idNo.left(7) +
                       QStringLiteral("%1").arg(++serial_, 6, 10, QLatin1Char('0'));
  if (noReception) met(QStringLiteral("identification change of a reception number its season does not hold"));
  zelu::db::ProcParams params;
  params.setValue("ASEASON_YEAR", r.season);
  params.setValue("AACCEPT_NO", acceptNo);
  params.setValue("AID_NO", idNo);
  params.setValue("AU_EMP_NO", IdChangeSupervisors().value(0));
  params.setValue("AU_IP", LocalIP);
  // The supervisor's session: the right is the logged-in employee's.
  const QString deskEmpNo = LoginEmpNo;
  LoginEmpNo = IdChangeSupervisors().value(0);
  auto restore = qScopeGuard([&] { LoginEmpNo = deskEmpNo; });
  Step step = RunProcedure(fx_.db(), PR_KGI160_01, params);
  restore.dismiss();
  LoginEmpNo = deskEmpNo;
  // 12. A change reported done is stored.
  if (!step.refused && fx_.scalar("SELECT COUNT(*) FROM KG220MS WHERE SEASON_YEAR = :S AND ACCEPT_NO = :A AND "
                                  "FN_ZA010MS_04(ID_NO) = :I",
                                  {{"S", r.season}, {"A", acceptNo}, {"I", idNo}})
                               .toLongLong() == 0)
    step.broken << QStringLiteral("invariant 12: the identification change of %1/%2 reported done, but no reception holds it")
                       .arg(r.season, acceptNo);
  return step;
}

Desk::Step Desk::changeCode(const Op& op, HeldReception& r, const ReceptionState& s, const QString& code) {
  if (code == changecode::kReceptionData && op.variant % 4 >= 2) return changeIdentification(op, r);
  Step step;
  step.ran = true;
  changecode::ChangeInput in = LoadedReception(fx_.db(), r.season, r.acceptNo);
  const bool cancel = code == changecode::kCancelOnSite || code == changecode::kCancelInternet ||
                      code == changecode::kCancelTenPercent || code == changecode::kCancelFlatFee;
  const QString shownDate = in.acceptDate;
  if (code == changecode::kReceptionDate)
    in.acceptDate = typedDate(op, OpenDayBefore(fx_.db()));
  else if (cancel)
    in.acceptDate = typedDate(op, in.acceptDate);  // the cancel date the clerk types
  if (code == changecode::kReceptionData) {
    in.applicantName += QStringLiteral("변경");
    in.telNo = QStringLiteral("010-3000-%1").arg(++serial_, 4, 10, QLatin1Char('0'));
  }
  step.refusedBefore = StateRefusal(op.kind, s);
  // Typed as the day the reception holds, code 15 moves nothing onto or off a day: a closed day
  // does not refuse it.
  const bool movesNothing = in.acceptDate == shownDate;
  if (step.refusedBefore.isEmpty() && code == changecode::kReceptionDate) {
    step.refusedBefore = dayRefusal(in.acceptDate);
    if (movesNothing && step.refusedBefore.startsWith("day")) step.refusedBefore.clear();
  }
  // Code 15 moves the reception and its payments off their day too.
  if (step.refusedBefore.isEmpty() && code == changecode::kReceptionDate && !movesNothing &&
      dayRefusal(shownDate).startsWith("day"))
    step.refusedBefore = dayRefusal(shownDate);
  // A cancellation stores the typed date on the rows it closes (a calendar day, an older
  // reception's own day may be closed) and books its reversal today (an open day).
  if (step.refusedBefore.isEmpty() && cancel && dayRefusal(in.acceptDate).startsWith("date"))
    step.refusedBefore = dayRefusal(in.acceptDate);
  if (step.refusedBefore.isEmpty() && cancel) step.refusedBefore = dayRefusal(GetTodayText());
  // Code 75 ends the ticket's card; codes 60 and 70 end it with the cancellation; 30 and 50
  // leave it for code 75.
  const bool endsCard = code == changecode::kCardInvalidated || code == changecode::kCancelTenPercent ||
                        code == changecode::kCancelFlatFee;
  const QStringList cardsBefore = CardsInUse(fx_.db(), in.seasonTicketNo);
  const QSet<QString> reversedBefore = ReversedPayments(fx_.db(), r.season, r.acceptNo);
  if (step.refusedBefore.isEmpty() && code == changecode::kCardInvalidated && s.state == "C" && !cardsBefore.isEmpty())
    met(QStringLiteral("code 75 on a cancelled reception whose card is in use"));
  if (step.refusedBefore.isEmpty() && code == changecode::kResumption) {
    SqlQuery cards(fx_.db());
    cards.run("SELECT RF_NUMBER FROM BB020MS WHERE MEMBER_NO = :T", {{"T", in.seasonTicketNo}});
    bool ended = false;
    while (cards.next()) ended = ended || model_.endedCards.contains(cards.str(0));
    if (ended) met(QStringLiteral("code 85 on a ticket with a card ended for good"));
  }
  try {
    const changecode::ChangeOutcome outcome = changecode::RunChangeCode(fx_.db(), code, in, {});
    step.message = outcome.message;
    if (!outcome.done()) {
      step.refused = true;
    } else {
      if (cancel) {
        r.cancelCode = code;
        r.reversedBefore = reversedBefore;
      }
      if (endsCard) {
        for (const QString& card : cardsBefore) model_.endedCards.insert(card);
        r.cardAwaitsEnd = false;
      } else if (cancel) {
        r.cardAwaitsEnd = true;
      }
    }
  } catch (const std::exception& e) {
    step.refused = true;
    step.message = QString::fromUtf8(e.what());
  }
  // Code 15 lands on a posting day: not closed, not after the business date, which is one.
  if (code == changecode::kReceptionDate) {
    const bool today = in.acceptDate == GetTodayText(), ahead = in.acceptDate > GetTodayText();
    if (!step.refusedBefore.isEmpty() && !step.refused)
      step.broken << QStringLiteral("code 15 onto %1 done although it must refuse (%2)").arg(in.acceptDate, step.refusedBefore);
    if (step.refusedBefore.isEmpty() && today && step.refused)
      step.broken << QStringLiteral("code 15 onto the business date %1 refused").arg(in.acceptDate);
    if (today && !step.refused) met(QStringLiteral("code 15 onto the business date, done"));
    if (ahead && step.refused) met(QStringLiteral("code 15 onto a day ahead, refused"));
  }
  return step;
}

// The hand-out screen's save with the clerk's corrected hand-out date.
Desk::Step Desk::handOut(const Op& op, HeldReception& r, const ReceptionState& s) {
  Step step;
  step.ran = true;
  changecode::ChangeInput in = LoadedReception(fx_.db(), r.season, r.acceptNo);
  in.useCorrectedHandOutDate = true;
  in.correctedHandOutDate = typedDate(op, GetTodayText());
  in.handOutRemarks = QStringLiteral("배부");
  step.refusedBefore = StateRefusal(op.kind, s);
  if (step.refusedBefore.isEmpty() && dayRefusal(in.correctedHandOutDate).startsWith("date"))
    step.refusedBefore = dayRefusal(in.correctedHandOutDate);
  // A ticket is handed out between its reception and today.
  if (step.refusedBefore.isEmpty() && in.correctedHandOutDate > GetTodayText())
    step.refusedBefore = QStringLiteral("ahead: %1 is after the business date").arg(in.correctedHandOutDate);
  if (step.refusedBefore.isEmpty() && in.correctedHandOutDate < in.acceptDate)
    step.refusedBefore = QStringLiteral("range: %1 is before the reception").arg(in.correctedHandOutDate);
  try {
    zelu::db::DbTransaction tx(fx_.db());
    const changecode::ChangeOutcome outcome = changecode::RecordHandOut(fx_.db(), in);
    step.message = outcome.message;
    step.refused = !outcome.done();
    if (outcome.done()) tx.commit();
  } catch (const std::exception& e) {
    step.refused = true;
    step.message = QString::fromUtf8(e.what());
  }
  return step;
}

Desk::Step Desk::printCard(HeldReception& r) {
  const changecode::ChangeInput shown = LoadedReception(fx_.db(), r.season, r.acceptNo);
  const QStringList cardsBefore = CardsInUse(fx_.db(), shown.seasonTicketNo);  // the new card ends them
  zelu::db::ProcParams params;
  params.setValue("ATICKET_NO", shown.seasonTicketNo);
  params.setValue("ARF_NUMBER", QStringLiteral("RF%1").arg(++serial_, 8, 10, QLatin1Char('0')));
  params.setValue("AU_EMP_NO", LoginEmpNo);
  params.setValue("AU_IP", LocalIP);
  const Step step = RunProcedure(fx_.db(), PR_KGS196_01, params);
  if (!step.refused)
    for (const QString& card : cardsBefore) model_.endedCards.insert(card);
  return step;
}

// The card screen's road: the desk reads the card list at one step (variant bit 2: that alone)
// and prints from it at a later one (bit 0: read again first), through the stored-row step the
// screen runs; another desk (bit 1) records its card straight through the record step, as
// printCard does. The list holds a ticket's live reception as it was read. Right when a card is
// printed, the ticket's live holder must be the reception listed, with the name and photo
// printed; after it, the card printed is the ticket's one valid card.
Desk::Step Desk::printCardFromList(const Op& op, HeldReception& r) {
  if (op.variant & 2) return printCard(r);
  // The screen records its card by the procedure's name.
  if (!zelu::db::ProcRegistry::contains(QStringLiteral("PR_KGS196_01"))) RegisterCardProcedures();
  Step step;
  step.ran = true;
  cardissue::StoredSeasonCard target;
  if (!cardissue::ReadSeasonCard(fx_.db(), r.season, r.acceptNo, &target)) {
    step.refused = true;
    step.message = QStringLiteral("no reception");
    return step;
  }
  const QString key = target.values.ticketNo;
  const auto readList = [&] {
    cardList_.remove(key);
    zelu::db::SqlQuery live(fx_.db());
    live.run(QStringLiteral("SELECT SEASON_YEAR, ACCEPT_NO FROM KG220MS WHERE SEASON_TICKET_NO = :T AND USE_YN = 'Y'"),
             {{QStringLiteral("T"), key}});
    if (!live.next()) return;
    cardissue::StoredSeasonCard listed;
    if (cardissue::ReadSeasonCard(fx_.db(), live.str(0), live.str(1), &listed))
      cardList_.insert(key, {listed.values, cardissue::PhotoDigest(listed.photo)});
  };
  if (op.variant & 4) {
    readList();
    return step;
  }
  if (!cardList_.contains(key) || (op.variant & 1)) readList();
  if (!cardList_.contains(key)) {
    step.refused = true;
    step.message = QStringLiteral("not on the card list");
    return step;
  }
  const ListedCard shown = cardList_.value(key);
  const QStringList cardsBefore = CardsInUse(fx_.db(), shown.values.ticketNo);
  const QString rf = QStringLiteral("RF%1").arg(++serial_, 8, 10, QLatin1Char('0'));
  cardissue::SeasonCardValues printed;
  QString printedPhoto;
  bool printedOnce = false;
  // The card list's step as the screen runs it: the stored row read and held against the row
  // shown, the card made of the stored row, the record step.
  const auto prepare = [&](zelu::db::DbConnection&, const cardissue::StoredSeasonCard& stored) {
    printed = stored.values;
    printedPhoto = cardissue::PhotoDigest(stored.photo);
    return QString();
  };
  const auto print = [&] {
    printedOnce = true;
    // The card as printed, against the ticket's live holder as stored at this moment.
    zelu::db::SqlQuery holder(fx_.db());
    holder.run(QStringLiteral("SELECT SEASON_YEAR, ACCEPT_NO, APPLICANT_NAME, PICTURE FROM KG220MS "
                              "WHERE SEASON_TICKET_NO = :T AND USE_YN = 'Y'"),
               {{QStringLiteral("T"), printed.ticketNo}});
    QStringList holders;
    while (holder.next())
      holders << holder.str(QStringLiteral("SEASON_YEAR")) + QLatin1Char('/') + holder.str(QStringLiteral("ACCEPT_NO")) +
                     QLatin1Char('/') + holder.str(QStringLiteral("APPLICANT_NAME")) + QLatin1Char('/') +
                     cardissue::PhotoDigest(holder.bytes(QStringLiteral("PICTURE")));
    const QString card = printed.seasonYear + QLatin1Char('/') + printed.acceptNo + QLatin1Char('/') + printed.name +
                         QLatin1Char('/') + printedPhoto;
    if (holders != QStringList{card})
      step.broken << QStringLiteral("card printed for ticket %1 as %2 while its live holders are [%3]")
                         .arg(printed.ticketNo, card, holders.join(QStringLiteral(", ")));
    return QStringLiteral("1,%1,%2").arg(rf, printed.ticketNo);
  };
  const cardissue::StoredCardAct act = cardissue::SeasonCardAct(shown.values, shown.photo, prepare, print);
  const cardissue::StoredCardOutcome out = cardissue::RunStoredCardAct(fx_.db(), act, LoginEmpNo, LocalIP);
  step.message = out.message;
  step.refused = out.kind != cardissue::StoredCardOutcome::Kind::Printed;
  if (step.refused && printedOnce)
    step.broken << QStringLiteral("card of ticket %1 printed and encoded, but not recorded: %2").arg(shown.values.ticketNo, out.message);
  if (step.refused) return step;
  for (const QString& card : cardsBefore) model_.endedCards.insert(card);
  // The desk's list shows the card it gave, as the screen's row does.
  cardList_[key].values.rfNumber = rf;
  const QStringList valid = CardsInUse(fx_.db(), shown.values.ticketNo);
  if (!valid.contains(rf))
    step.broken << QStringLiteral("card %1 printed for ticket %2 is not valid: [%3]").arg(rf, shown.values.ticketNo, valid.join(", "));
  return step;
}

Desk::Step Desk::receiveWeb(const QString& reserveNo) {
  zelu::db::ProcParams params;
  params.setValue("PFRESERVENO", reserveNo);
  params.setValue("PACCEPT_DATE_FROM", "20261101");
  params.setValue("PACCEPT_DATE_TO", "20261231");
  params.setValue("PFCOMPLETECODE", "Y");
  params.setValue("PU_EMP_NO", LoginEmpNo);
  params.setValue("PU_IP", LocalIP);
  const QString refusedBefore = dayRefusal(GetTodayText());
  Step step = RunProcedure(fx_.db(), PR_KGS178_01, params);
  step.refusedBefore = refusedBefore;
  return step;
}

Desk::Step Desk::receiveWebBatch() {
  zelu::db::ProcParams range;
  range.setValue("PACCEPT_DATE_FROM", "20261101");
  range.setValue("PACCEPT_DATE_TO", "20261231");
  range.setValue("PFCOMPLETECODE", "Y");
  const QStringList pending = PendingWebApplications(fx_.db(), range);
  Step step;
  step.ran = step.refused = true;
  for (const QString& no : pending) {
    const Step one = receiveWeb(no);
    step.refused = step.refused && one.refused;
    step.message += one.message;
    step.refusedBefore = one.refusedBefore;
  }
  return step;
}

Desk::Step Desk::depositCancel(const Op& op, HeldReception& r, const ReceptionState& s) {
  Step step;
  step.ran = true;
  const changecode::ChangeInput shown = LoadedReception(fx_.db(), r.season, r.acceptNo);
  seasondeposit::SameDayCancelInput in;
  in.seasonYear = r.season;
  in.acceptNo = r.acceptNo;
  in.acceptDate = shown.acceptDate;
  in.changeDate = typedDate(op, GetTodayText());
  in.slipHeader = QStringLiteral("property");
  step.refusedBefore = StateRefusal(op.kind, s);
  if (step.refusedBefore.isEmpty()) step.refusedBefore = dayRefusal(in.changeDate);
  if (step.refusedBefore.isEmpty() && !r.bill.isEmpty()) step.refusedBefore = dayRefusal(r.bill.section('/', 0, 0));
  const int cancelsBefore = network_.cancelsAnswered();
  const seasondeposit::SameDayCancelResult result = seasondeposit::CancelChangeDeposit(fx_.db(), in);
  step.message = Text(result.messages);
  network_.endStep();
  forgetNamedTerminals(r.bill, step.message);
  if (result.done) {
    if (model_.bills.contains(r.bill)) model_.bills[r.bill].cash = 0;
    r.cancelledSameDay = true;
    r.cancelPending = false;
  } else {
    step.refused = true;
    step.partial = network_.cancelsAnswered() > cancelsBefore;
    r.cancelPending = r.cancelPending || step.partial;
  }
  return step;
}

// A deposit of the earlier ledger as its screen saves it, taken today.
Desk::Step Desk::earlierDeposit() {
  zelu::db::ProcParams p;
  p.setValue("ASEASON_YEAR", kEarlierSeason);
  p.setValue("AIPGUM_DATE", GetTodayText());
  p.setValue("AIPGUM_NAME", QStringLiteral("단체%1").arg(++serial_));
  p.setValue("AIPGUM_AMT", "300000");
  p.setValue("AIPGUM_AMT_BANK", "0");
  p.setValue("AIPGUM_AMT_CARD", "0");
  p.setValue("AU_EMP_NO", LoginEmpNo);
  p.setValue("AU_IP", LocalIP);
  p.setValue("AEDITSTATUS", "2");
  const QString refusedBefore = dayRefusal(GetTodayText());
  Step step = RunProcedure(fx_.db(), PR_KGI010_01, p);
  step.refusedBefore = refusedBefore;
  if (!step.refused) model_.deposits << fx_.scalar("SELECT MAX(SEQ_NO) FROM KG010MS WHERE SEASON_YEAR = :E", {{"E", kEarlierSeason}});
  return step;
}

// A reception of the earlier ledger that spends one of its deposits.
Desk::Step Desk::earlierReception(const Op& op) {
  if (model_.deposits.isEmpty()) return {};
  const QString seqNo = model_.deposits.at(model_.deposits.size() - 1 - (op.target / 10) % model_.deposits.size());
  zelu::db::ProcParams p;
  const QString name = QStringLiteral("단체손님%1").arg(++serial_);
  for (const auto& [key, value] : std::initializer_list<std::pair<const char*, QString>>{
           {"ASEASON_YEAR", kEarlierSeason}, {"AACCEPT_NO", ""}, {"AACCEPT_DATE", GetTodayText()},
           {"AMEMBER_NO", ""}, {"AAPPLICANT_NAME", name}, {"ASEX", "1"}, {"AID_NO", "8501011"},
           {"ATEL_NO", "010-1234-0000"}, {"AEMAIL", ""}, {"AZIP_CODE", "25342"}, {"AADDRESS1", "강원도"},
           {"AADDRESS2", "평창군"}, {"AACCEPT_GUBUN", "11"}, {"AISSUE_GUBUN", "1"}, {"ARATE_GUBUN", "1"},
           {"ADAESO_GUBUN", "1"}, {"ASEASON_TICKET_AMT", op.variant & 1 ? "200000" : "120000"}, {"AREMARKS", ""},
           {"ASEASON_TICKET_NO", ""}, {"ASEQ_NO", seqNo}, {"AI_EMP_NO", LoginEmpNo}, {"AU_EMP_NO", LoginEmpNo},
           {"AU_IP", LocalIP}, {"AEDITSTATUS", "2"}})
    p.setValue(QString::fromLatin1(key), value);
  return RunProcedure(fx_.db(), PR_KGI030_02, p);
}

Desk::Step Desk::dailyClose(const Op& op) {
  Step step;
  step.ran = true;
  const QDate today = zelu::AppClock::today();
  QStringList closed = ClosedDays(fx_.db()).values();
  std::sort(closed.begin(), closed.end());
  if (op.variant % 3 == 2) {
    if (closed.isEmpty()) return Step{};
    step.message = closeDay(closed.last(), false);
  } else if (op.variant % 3 == 1) {
    // The day after the last closed one, as days close in their order; none after today.
    const QDate next = closed.isEmpty() ? today : QDate::fromString(closed.last(), QStringLiteral("yyyyMMdd")).addDays(1);
    if (next > today) return Step{};
    step.message = closeDay(DayOf(next), true);
  } else {
    step.message = closeDay(DayOf(today), true);
  }
  step.refused = !step.message.isEmpty();
  return step;
}

Desk::Step Desk::nextDay() {
  if (daysMoved_ >= 3) return {};
  ++daysMoved_;
  zelu::AppClock::set(QDateTime(zelu::AppClock::today().addDays(1), QTime(10, 0)));
  Step step;
  step.ran = true;
  return step;
}

}  // namespace deskprop
