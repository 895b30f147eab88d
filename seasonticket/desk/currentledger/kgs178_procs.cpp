/*
 * Takes paid web applications of KG015MS into the season-ticket ledger, each as a numbered
 * reception with one payment row. ReadApplications selects the applications and builds both
 * records for each of them, PR_KGS178_01 refuses or skips what may not be taken, and Receiver
 * draws the numbers and writes the two records. PendingWebApplications uses the same reader
 * without locks, so the list of candidates and the receipt itself apply one condition. The receipt
 * runs in the caller's transaction: a thrown error leaves the rollback to the caller.
 */
#include "seasonticket/desk/currentledger/kgs178_procs.h"

#include <QHash>
#include <QSqlRecord>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/desk/currentledger/webapplication.h"
#include "seasonticket/posting/salesposting.h"
#include "seasonticket/reception/reception.h"
#include "seasonticket/reception/receptionfacts.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::db::DbConnection;
using zelu::db::DbError;
using zelu::db::SqlQuery;

namespace {

// An application as it becomes a reception.
struct Application {
  // The member and ticket kind are the codes the query derived; the season kind and FMEM_GU are
  // the values as stored, kept so that a refusal can quote them.
  QString reserveNo, cash, completeCode, memberKind, ticketKind, seasonKind, memGu;
  seasonticket::ReceptionRecord reception;
  seasonpos::SeasonPayment payment;
  bool received = false;  // a reception row of any state carries its number
};

// Filled with arg: %1 to %6 are the expressions that translate web values into ledger codes and
// the received mark, %7 is the condition ReadApplications builds. The photo joins from the left,
// so an application without one is still returned.
const char* const kApplications = R"(
SELECT A.FRESERVENO, A.FCASH, A.FCOMPLETECODE, A.FMEMBERNO, A.FMEMBERNAME, A.JUMIN1, A.JUMIN2, A.FMOBILE,
       A.FEMAIL, A.FZIPCODE, A.FADDRESS, A.FCHASU, A.MEM_NAME, A.AREA_CODE, A.AREA_NAME, A.AGE, A.COMPANY_NAME,
       A.COMPANY_NO, A.COMPANY_PERSON1, A.COMPANY_PERSON2, A.FTOTALPRICE, A.TAX_GUBUN, A.TAX_PHONE,
       A.TAX_COM_GUBUN, A.SEASON_KIND, A.FMEM_GU, P.MEMBER_PHOTO,
       %1 AS MEM_GUBUN, %2 AS RATE_GUBUN, %3 AS SEX, %4 AS ACCEPT_GUBUN, %5 AS DAESO_GUBUN,
       CASE WHEN %6 THEN 'Y' ELSE 'N' END AS RECEIVED
  FROM KG015MS A
  LEFT JOIN KG091MS P ON P.FRESERVE_NO = A.FRESERVENO
 WHERE %7
 ORDER BY A.FRESERVENO)";

// Whether ReadApplications locks the applications it reads for the transaction.
enum class Lock { None, ForReceipt };

// The applications of the parameters with what they become. ForReceipt (inside the receipt's
// transaction) first locks their KG015MS rows, so that a second desk receiving one of them
// waits until this transaction ends and then reads its reception as received: the received
// mark is read after the lock, by a statement of its own.
std::vector<Application> ReadApplications(DbConnection& db, const zelu::db::ProcParams& params, Lock lock) {
  // An empty reservation number is what selects the range; with a number given, dates, payment
  // state and method play no part in the selection.
  const QString reserveNo = params.value(QStringLiteral("PFRESERVENO"));
  const QString cash = params.value(QStringLiteral("PFCASH"));
  QString where;
  if (!reserveNo.isEmpty()) {
    where = QStringLiteral("A.FRESERVENO = :FRESERVENO");
  } else {
    where = QStringLiteral("SUBSTR(A.RECEIVE_DATE, 1, 8) BETWEEN :DATE_FROM AND :DATE_TO "
                           "AND A.FCOMPLETECODE = :FCOMPLETECODE AND A.FCASH IN ('Bank', 'NoBank', 'Card')");
    // Narrows the three methods to the one asked for: with "Card" only card payments remain, with
    // an empty value all three do.
    if (!cash.isEmpty()) where += QStringLiteral(" AND A.FCASH = :FCASH");
  }
  // Binds exactly the markers the condition above contains, for the locking statement and the main
  // one alike. A change to one branch of the condition needs the same change here.
  const auto bindCondition = [&](SqlQuery& q) {
    if (!reserveNo.isEmpty()) {
      q.bind(QStringLiteral("FRESERVENO"), reserveNo);
    } else {
      q.bind(QStringLiteral("DATE_FROM"), params.value(QStringLiteral("PACCEPT_DATE_FROM")));
      q.bind(QStringLiteral("DATE_TO"), params.value(QStringLiteral("PACCEPT_DATE_TO")));
      q.bind(QStringLiteral("FCOMPLETECODE"), params.value(QStringLiteral("PFCOMPLETECODE")));
      if (!cash.isEmpty()) q.bind(QStringLiteral("FCASH"), cash);
    }
  };
  if (lock == Lock::ForReceipt && db.backend() == zelu::db::Backend::Postgres) {
    // In the applications' key order (the lock clause's), so two desks locking overlapping
    // ranges never deadlock.
    SqlQuery locked(db);
    locked.prepare(QStringLiteral("SELECT A.FRESERVENO FROM KG015MS A WHERE %1%2")
                       .arg(where, db.dialect().lockClause(db, QStringLiteral("KG015MS"), QStringLiteral("A"))));
    bindCondition(locked);
    locked.execOrThrow();
    while (locked.next()) {
    }  // every row read: each is locked as it is returned
    locked.close();
  }

  // A web application becomes a reception of today, in the phase today's date falls in, as a
  // new reception at the desk does.
  const QString phase = seasonticket::PhaseOfDay(db, GetTodayText());
  SqlQuery q(db);
  q.prepare(QString::fromUtf8(kApplications)
                .arg(webreception::MemberKindCodeSql(), webreception::TicketKindCodeSql(), webreception::SexCodeSql(),
                     webreception::AcceptMethodCodeSql(), webreception::AgeGroupCodeSql(),
                     webreception::ReceivedSql(), where));
  bindCondition(q);
  q.execOrThrow();

  // Read once before the loop, so every application of a call gets the same season year and
  // reception date; PR_KGS178_01 relies on this when it numbers them all by the first one's.
  const QString seasonYear = GetSeasonYear();
  const QString today = GetTodayText();
  const QString capMemberNo = seasonticket::CapMemberNo();
  // Each column's position looked up once: a look-up by name builds the result's record.
  QHash<QString, int> positions;
  // Reads a column of the current row as text. A name the result lacks throws instead of passing
  // as an empty value into a reception.
  const auto text = [&](const QString& column) {
    auto at = positions.constFind(column);
    if (at == positions.cend()) {
      const int i = q.raw().record().indexOf(column);
      if (i < 0) throw DbError(QStringLiteral("no column %1 in the result").arg(column));
      at = positions.insert(column, i);
    }
    return q.str(*at);
  };
  std::vector<Application> out;
  while (q.next()) {
    Application a;
    a.reserveNo = text(QStringLiteral("FRESERVENO"));
    a.cash = text(QStringLiteral("FCASH"));
    a.completeCode = text(QStringLiteral("FCOMPLETECODE"));
    a.memberKind = text(QStringLiteral("MEM_GUBUN"));
    a.ticketKind = text(QStringLiteral("RATE_GUBUN"));
    a.seasonKind = text(QStringLiteral("SEASON_KIND"));
    a.memGu = text(QStringLiteral("FMEM_GU"));
    a.received = text(QStringLiteral("RECEIVED")) == QLatin1String("Y");

    seasonticket::ReceptionRecord& r = a.reception;
    r.seasonYear = seasonYear;
    r.acceptDate = today;
    // Cut here once; the payment below copies the cut number, so both rows name the same member.
    r.memberNo = text(QStringLiteral("FMEMBERNO")).left(10);
    r.applicantName = text(QStringLiteral("FMEMBERNAME"));
    // The birth date and the sex digit, as the desk's registration keeps the number.
    r.idNo7 = text(QStringLiteral("JUMIN1")) + text(QStringLiteral("JUMIN2")).left(1);
    r.telNo = text(QStringLiteral("FMOBILE"));
    r.email = text(QStringLiteral("FEMAIL"));
    r.zipCode = text(QStringLiteral("FZIPCODE")).remove(QLatin1Char('-'));
    r.address1 = text(QStringLiteral("FADDRESS"));
    r.sex = text(QStringLiteral("SEX"));
    r.daeso = text(QStringLiteral("DAESO_GUBUN"));
    r.chasu = phase;
    r.memGubun = a.memberKind;
    r.rateGubun = a.ticketKind;
    r.acceptGubun = text(QStringLiteral("ACCEPT_GUBUN"));
    r.yearChasu = text(QStringLiteral("FCHASU"));
    r.clubName = text(QStringLiteral("MEM_NAME"));
    r.areaCode = text(QStringLiteral("AREA_CODE"));
    r.areaName = text(QStringLiteral("AREA_NAME"));
    r.age = text(QStringLiteral("AGE"));
    r.companyName = text(QStringLiteral("COMPANY_NAME"));
    r.companyNo = text(QStringLiteral("COMPANY_NO"));
    r.companyPerson1 = text(QStringLiteral("COMPANY_PERSON1"));
    r.companyPerson2 = text(QStringLiteral("COMPANY_PERSON2"));
    // The total price stands as unit price and sale amount alike, and the payment takes it over as
    // paid in full: 150000 gives 150000 in all five amounts.
    r.unitAmt = r.saleAmt = q.int64(QStringLiteral("FTOTALPRICE"));
    r.photoJpeg = q.bytes(QStringLiteral("MEMBER_PHOTO"));
    r.internetYn = QStringLiteral("Y");
    // A reception row carrying this number is what marks the application as received on the next
    // read.
    r.afReserveNo = a.reserveNo;
    r.capMemberNo = capMemberNo;
    r.memberName = r.applicantName;

    seasonpos::SeasonPayment& p = a.payment;
    p.seasonYear = seasonYear;
    // Empty for a method without a pay code; PR_KGS178_01 refuses such a single application, and
    // the range condition admits only the three known methods.
    p.payCode = webreception::PayCodeOf(a.cash);
    p.paySeq = 1;
    p.unitAmt = p.saleAmt = p.paidAmt = r.saleAmt;
    p.acceptDate = today;
    p.memberNo = r.memberNo;
    p.memberName = r.applicantName;
    p.applicantName = r.applicantName;
    p.internetYn = QStringLiteral("Y");
    p.afReserveNo = a.reserveNo;
    p.taxGubun = text(QStringLiteral("TAX_GUBUN"));
    p.taxPhone = text(QStringLiteral("TAX_PHONE"));
    p.taxComGubun = text(QStringLiteral("TAX_COM_GUBUN"));
    out.push_back(std::move(a));
  }
  return out;
}

// Receives applications one after another in the caller's transaction: the numbers counted
// on under one numbering lock, the statements prepared once.
class Receiver {
 public:
  // The numbering belongs to one season and sale date, so one Receiver serves only applications
  // that share both.
  Receiver(DbConnection& db, const QString& seasonYear, const QString& saleDate)
      : numbering_(db, seasonYear, saleDate), receptions_(db), payments_(db) {}

  // Writes one application. Both refusals come before a number is drawn; the reception is written
  // first, then the payment under the same two numbers. A throw leaves earlier applications of the
  // call written but uncommitted.
  void receive(Application& a) {
    if (a.ticketKind == webreception::kUnknownTicketKind)
      throw DbError(QStringLiteral("예약번호 %1: 권종(%2)을 시즌권 권종으로 바꿀 수 없습니다.").arg(a.reserveNo, a.seasonKind));
    if (a.memberKind.isEmpty())
      throw DbError(QStringLiteral("예약번호 %1: 접수회원구분(%2)이 없습니다.").arg(a.reserveNo, a.memGu));
    seasonticket::ReceptionNumbers numbers;
    numbers.acceptNo = numbering_.nextAcceptNo();
    // The reception number runs through the season for all member kinds, the ticket number within
    // the series of this one.
    numbers.ticketNo = numbering_.nextTicketNo(seasonticket::TicketSeriesFor(a.memberKind));
    receptions_.writeApplication(a.reception, numbers);
    a.payment.acceptNo = numbers.acceptNo;
    a.payment.seasonTicketNo = numbers.ticketNo;
    payments_.write(a.payment);
  }

 private:
  seasonticket::SeasonNumbering numbering_;
  seasonticket::ReceptionWriter receptions_;
  seasonpos::SeasonPaymentWriter payments_;
};

}  // namespace

// The values "N" and "C" pass this contract although a range takes only "Y": the procedure itself
// refuses them for a range and ignores the parameter for one application.
const zelu::db::ProcContract kKGS178_01{
    {{.name = "PFRESERVENO", .label = "예약번호", .kind = zelu::db::ParamKind::Code, .length = 6,
      .meaning = zelu::db::Meaning::Key,
      .why = "the one application the clerk receives (empty: the range); none stored is refused"},
     {.name = "PACCEPT_DATE_FROM", .label = "접수일자", .kind = zelu::db::ParamKind::Day, .meaning = zelu::db::Meaning::Day,
      .why = "the first application day of the range the clerk searched: any calendar day"},
     {.name = "PACCEPT_DATE_TO", .label = "접수일자", .kind = zelu::db::ParamKind::Day, .notBefore = "PACCEPT_DATE_FROM"},
     {.name = "PFCOMPLETECODE", .label = "입금상태", .kind = zelu::db::ParamKind::Code, .values = {"Y", "N", "C"}},
     {.name = "PFCASH", .label = "입금방법", .kind = zelu::db::ParamKind::Code,
      .values = {"Bank", "NoBank", "Card"}}},
    "today is an open sale day (the payment rows' writer checks it); one application: not cancelled, not yet "
    "received, paid by bank, bank transfer or card; a range: paid applications (\"Y\") only, those received "
    "skipped"};

// Only "N" is judged here: ("Card", "N") is refused, ("NoBank", "N") and ("Bank", "Y") are not. A
// cancelled "C" also returns empty, so a caller has to test for it separately.
QString UnpaidApplicationRefusal(const QString& method, const QString& completeCode) {
  if (completeCode != QLatin1String("N") || method == QLatin1String("NoBank")) return {};
  return QStringLiteral("입금완료 여부를 확인하세요.");
}

void PR_KGS178_01(DbConnection& db, zelu::db::ProcParams& params) {
  const bool single = !params.value(QStringLiteral("PFRESERVENO")).isEmpty();
  // A range takes paid applications only: one cancelled or still unpaid has no money behind it.
  if (!single && params.value(QStringLiteral("PFCOMPLETECODE")) != QLatin1String("Y"))
    throw zelu::db::ProcRefusal(QStringLiteral("입금이 완료된 신청만 일괄 접수할 수 있습니다."));
  // Must stay ahead of the checks: where rows are locked, it happens in this call, and the
  // received marks tested below were read under that lock.
  std::vector<Application> applications = ReadApplications(db, params, Lock::ForReceipt);
  if (single) {
    if (applications.empty())
      throw DbError(QStringLiteral("예약번호 %1의 신청이 없습니다.").arg(params.value(QStringLiteral("PFRESERVENO"))));
    const Application& a = applications.front();
    if (a.received) throw DbError(QStringLiteral("예약번호 %1은(는) 이미 접수 처리되었습니다.").arg(a.reserveNo));
    // A cancelled application has no money behind it.
    if (a.completeCode == QLatin1String("C"))
      throw DbError(QStringLiteral("예약번호 %1은(는) 취소된 신청입니다.").arg(a.reserveNo));
    if (a.payment.payCode.isEmpty())
      throw DbError(QStringLiteral("예약번호 %1: 입금방법(%2)은 접수 처리할 수 없습니다.").arg(a.reserveNo, a.cash));
    const QString named = params.value(QStringLiteral("PFCASH"));
    // Both the stored method and the one the call names must allow an unpaid application. Stored
    // "Bank" with "N" is refused even when the call names "NoBank"; with no name given, the stored
    // method is simply tested twice.
    for (const QString& method : {a.cash, named.isEmpty() ? a.cash : named})
      if (const QString refusal = UnpaidApplicationRefusal(method, a.completeCode); !refusal.isEmpty())
        throw zelu::db::ProcRefusal(refusal);
  }
  if (applications.empty()) return;
  Receiver receiver(db, applications.front().reception.seasonYear, applications.front().reception.acceptDate);
  for (Application& a : applications)
    if (!a.received) receiver.receive(a);
}

QStringList PendingWebApplications(DbConnection& db, const zelu::db::ProcParams& params) {
  zelu::db::ProcParams range = params;
  // Cleared in a copy, so a number left in the caller's parameters cannot turn the list into a
  // lookup of one application.
  range.setValue(QStringLiteral("PFRESERVENO"), QString());
  QStringList out;
  for (const Application& a : ReadApplications(db, range, Lock::None))
    if (!a.received) out << a.reserveNo;
  return out;
}
