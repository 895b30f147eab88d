#include "seasonticket/desk/currentledger/kgs077_procs.h"

#include "seasonticket/desk/currentledger/webapplication.h"

#include <optional>
#include <tuple>

#include "platform/core/appclock.h"
#include "platform/core/fieldcheck.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/proccontract.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/common/deskcontracts.h"
#include "seasonticket/posting/salesposting.h"
#include "seasonticket/reception/earlierledger.h"
#include "shell/closedday.h"

using zelu::db::DbConnection;
using zelu::db::Meaning;
using zelu::db::ParamKind;
using zelu::db::ProcContract;
using zelu::db::ProcParams;
using zelu::db::SqlQuery;

namespace {

const QString kNoApplication = QStringLiteral("해당 접수번호의 신청 자료가 없습니다.");

QString param(const ProcParams& p, const char* name) { return p.value(QString::fromLatin1(name)); }
qint64 amount(const ProcParams& p, const char* name) { return param(p, name).trimmed().toLongLong(); }

void refuse(ProcParams& params, const QString& message) { params.setValue(QStringLiteral("AERROR_MSG"), message); }

// A web application by its number (KG015MS.FRESERVENO).
zelu::db::ParamRule applicationNo(const char* name) {
  return {.name = QString::fromLatin1(name), .label = QStringLiteral("예약번호"), .kind = ParamKind::Code,
          .length = 6, .required = true, .meaning = Meaning::Key,
          .why = QStringLiteral("the application the clerk chose; none stored is refused")};
}

// A column of the application the web deposit copies, as the list shows it: the contract
// refuses a value sent that differs from the application stored (KG015MS of AAFRESERVENO).
zelu::db::StoredFact applicationFact(const char* column) {
  return {.table = QStringLiteral("KG015MS"), .column = QString::fromLatin1(column), .keys = {{"AAFRESERVENO", "FRESERVENO"}}};
}

// "입금 처리": "1" marks an unpaid application paid, "2" a paid one unpaid.
const ProcContract kKGS077_01{
    {{.name = "ACHECK", .label = "입금여부", .kind = ParamKind::Code, .required = true, .values = {"1", "2"}},
     applicationNo("SEASON_TICKET_NO")},
    "the application exists, not cancelled, in the payment state the change starts from, read under its lock; "
    "\"2\" one not yet a deposit"};

// "저장 [결재 예정]": the day the customer says the transfer will be made, and the payer.
const ProcContract kKGS077_02{
    {applicationNo("AACCEPTNO"),
     {.name = "ADATE", .label = "입금 일자", .kind = ParamKind::Day, .meaning = Meaning::Day,
      .why = "the day the customer says the transfer will be made: a calendar day ahead or past"},
     {.name = "ANAME", .label = "입금자 명", .kind = ParamKind::Text, .length = 30, .meaning = Meaning::FreeText,
      .why = "the payer's name the customer gave; stored only while the application holds what was read"}},
    "the application exists"};

// The payment state (FCOMPLETECODE) of application `no` as stored now, its row locked for the
// rest of the write: the web site cancels applications while the desk works on its list. Empty
// when there is no such application.
std::optional<QString> LockedApplicationState(DbConnection& db, const QString& no) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT COALESCE(FCOMPLETECODE, '') FROM KG015MS WHERE FRESERVENO = :NO") +
            db.dialect().lockClause(db, QStringLiteral("KG015MS")),
        {{QStringLiteral("NO"), no}});
  if (!q.next()) return std::nullopt;
  return q.str(0);
}

const QString kCancelledApplication = QStringLiteral("홈페이지에서 취소된 신청입니다.  예약번호:");

// The refusal of an application the current ledger has received (a KG220MS row of any season
// and state carries its number), naming that reception's ticket: its money is there, and one
// payment is taken into one ledger only. Empty when none has.
QString ReceivedInCurrentLedger(DbConnection& db, const QString& no) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT MIN(SEASON_TICKET_NO) FROM KG220MS WHERE AFRESERVENO = :NO"), {{QStringLiteral("NO"), no}});
  if (!q.next() || q.value(0).isNull()) return {};
  return QStringLiteral("이미 접수완료 처리가 되었습니다.  시즌권번호:") + q.str(0);
}

// A handed amount that is not the application's as stored: the list the desk read is out of date.
QString WebAmountRefusal(const QString& label, qint64 handed, qint64 stored, const QString& no) {
  return QStringLiteral("%1(%2)이(가) 신청 금액(%3)과 다릅니다. 다른 곳에서 변경되었습니다. 다시 조회하십시오.  예약번호:%4")
      .arg(label, WonText(handed), WonText(stored), no);
}

}  // namespace

void PR_KGS077_01(DbConnection& db, ProcParams& params) {
  const QString check = param(params, "ACHECK").trimmed();
  if (check != QLatin1String("1") && check != QLatin1String("2")) {
    refuse(params, QStringLiteral("입금 상태를 바꿀 수 없습니다: ") + check);
    return;
  }
  const QString no = param(params, "SEASON_TICKET_NO").trimmed();
  // "1" turns an unpaid application paid, "2" a paid one unpaid: from the state stored now, not
  // the one the list showed.
  const std::optional<QString> state = LockedApplicationState(db, no);
  if (!state) return refuse(params, kNoApplication);
  if (*state == QLatin1String("C")) return refuse(params, kCancelledApplication + no);
  if (*state != (check == QLatin1String("1") ? QLatin1String("N") : QLatin1String("Y")))
    return refuse(params, zelu::db::kChangedSinceRead);
  SqlQuery q(db);
  // An application whose money is already a deposit of the ledger stays paid.
  if (check == QLatin1String("2")) {
    q.run(QStringLiteral("SELECT COUNT(*) FROM KG010MS WHERE AFRESERVENO = :NO"), {{QStringLiteral("NO"), no}});
    if (q.next() && q.value(0).toLongLong() > 0) return refuse(params, QStringLiteral("이미 입금처리가 완료 되었습니다.  예약번호:") + no);
    q.close();
    if (const QString received = ReceivedInCurrentLedger(db, no); !received.isEmpty()) return refuse(params, received);
  }
  q.run(QStringLiteral("UPDATE KG015MS SET FCOMPLETECODE = :STATE WHERE FRESERVENO = :NO"),
        {{QStringLiteral("STATE"), check == QLatin1String("1") ? QStringLiteral("Y") : QStringLiteral("N")},
         {QStringLiteral("NO"), no}});
  zelu::db::RequireRowsAffected(q);
}

void PR_KGS077_02(DbConnection& db, ProcParams& params) {
  const QString date = param(params, "ADATE").trimmed();
  if (const QString problem = zelu::fieldcheck::DateProblem(QStringLiteral("입금 일자"), date, false); !problem.isEmpty()) {
    refuse(params, problem + QLatin1Char('.'));
    return;
  }
  // The date and payer are written only while the application holds what the caller read.
  zelu::db::RequireUnchangedSinceRead(db, params, QStringLiteral("KG015MS"),
                                      {{QStringLiteral("FRESERVENO"), param(params, "AACCEPTNO").trimmed()}},
                                      zelu::db::ParamColumns{{QStringLiteral("RECEIVE_DATE"), QStringLiteral("ADATE")},
                                                             {QStringLiteral("RECEIVE_NAME"), QStringLiteral("ANAME")}});
  SqlQuery q(db);
  q.run(QStringLiteral("UPDATE KG015MS SET RECEIVE_DATE = :RECEIVE_DATE, RECEIVE_NAME = :RECEIVE_NAME WHERE FRESERVENO = :NO"),
        {{QStringLiteral("RECEIVE_DATE"), date},
         {QStringLiteral("RECEIVE_NAME"), param(params, "ANAME")},
         {QStringLiteral("NO"), param(params, "AACCEPTNO").trimmed()}});
  if (q.numRowsAffected() != 1) refuse(params, kNoApplication);
}

namespace {
// One web application as an earlier-ledger deposit and its reception, dated on the day the
// money came in. Its texts come from the web tables and go into the deposit's and the
// reception's columns; personal fields are limited in clear.
ProcContract WebDepositContract() {
  const auto key = [](zelu::db::ParamRule rule, const char* why) {
    rule.meaning = Meaning::Key;
    rule.why = QString::fromLatin1(why);
    return rule;
  };
  // The application's kinds as the list converts its words into the ledger's codes.
  const auto converted = [](const char* name, const char* label, QStringList values) {
    return zelu::db::ParamRule{.name = QString::fromLatin1(name), .label = QString::fromUtf8(label), .kind = ParamKind::Code,
                               .values = std::move(values)};
  };
  ProcContract c{
      {key(deskcontract::kSeasonYear, "the earlier ledger's season the deposit goes into"),
       // The application's day (its reservation's first eight characters).
       {.name = "AIPGUM_DATE", .label = seasonpos::kConfirmDayLabel, .kind = ParamKind::PostingDay, .required = true,
        .fact = applicationFact("SUBSTR(FRESERVEDATE, 1, 8)")},
       {.name = "APAY_CODE", .label = "입금방법", .kind = ParamKind::Code, .values = {"110"}},
       {.name = "AIPGUM_NAME", .label = "입금자명", .kind = ParamKind::Text, .length = 30, .required = true,
        .fact = applicationFact("FMEMBERNAME")},
       // A new deposit has nothing cancelled yet.
       {.name = "ACANCEL_AMT", .label = "취소금액", .kind = ParamKind::Code, .values = {"0"}},
       {.name = "ABILL_NO", .label = "영수증번호", .kind = ParamKind::Code, .length = 10, .meaning = Meaning::Code,
        .why = "a receipt number the web deposit has none of: the screen sends it empty"},
       {.name = "AREFERENCE", .label = "참고사항", .kind = ParamKind::Text, .length = 200, .meaning = Meaning::FreeText,
        .why = "the deposit's remark: the screen sends none"},
       key(applicationNo("AAFRESERVENO"), "the application the clerk takes in; none stored or not paid is refused"),
       {.name = "AACCEPT_DATE", .label = "접수일자", .kind = ParamKind::Day, .fact = applicationFact("SUBSTR(FRESERVEDATE, 1, 8)")},
       {.name = "AMEMBER_NO", .label = "회원번호", .kind = ParamKind::Code, .length = 10,
        .fact = applicationFact("SUBSTR(FMEMBERNO, 1, 10)")},
       {.name = "AAPPLICANT_NAME", .label = "신청자명", .kind = ParamKind::Text, .length = 40,
        .fact = applicationFact("FMEMBERNAME")},
       {.name = "AAPPLICANT_NAME_ENG", .label = "영문이름", .kind = ParamKind::Text, .length = 100,
        .fact = applicationFact("FMEMBERNAME_ENG")},
       // The list reads it from the identification's seventh digit in clear.
       {.name = "ASEX", .label = "성별", .kind = ParamKind::Code, .length = 1, .values = {"1", "2"}},
       // Digits only, as the list shows the identification in clear.
       {.name = "AID_NO", .label = "주민등록번호", .kind = ParamKind::Text, .length = 14,
        .fact = applicationFact("REPLACE(FN_ZA010MS_04(FJUMINNO), '-', '')")},
       {.name = "ATEL_NO", .label = "전화번호", .kind = ParamKind::Text, .length = 20, .fact = applicationFact("FMOBILE")},
       {.name = "AEMAIL", .label = "E-Mail", .kind = ParamKind::Text, .length = 100, .fact = applicationFact("FEMAIL")},
       {.name = "AZIP_CODE", .label = "우편번호", .kind = ParamKind::Code, .length = 6,
        .fact = applicationFact("REPLACE(FZIPCODE, '-', '')")},
       {.name = "AADDRESS1", .label = "주소1", .kind = ParamKind::Text, .length = 60, .meaning = Meaning::FreeText,
        .why = "the screen sends a blank: the application's address is one line, in AADDRESS2"},
       {.name = "AADDRESS2", .label = "주소2", .kind = ParamKind::Text, .length = 200, .fact = applicationFact("FADDRESS")},
       converted("AACCEPT_GUBUN", "접수방법", {"03", "33", "00"}),
       converted("AISSUE_GUBUN", "발급종류", {"1", "2"}),
       converted("ADAESO_GUBUN", "대소구분", {"1", "2", "0"}),
       converted("ARATE_GUBUN", "요금구분", {"1", "2", "3", "11", "12", "99"}),
       {.name = "ASEASON_TICKET_AMT", .label = "금액", .kind = ParamKind::Amount, .meaning = Meaning::Amount,
        .why = "the application's price (FTOTALPRICE), compared under its lock; another is refused"},
       {.name = "AREMARKS", .label = "접수참고사항", .kind = ParamKind::Text, .length = 200, .meaning = Meaning::FreeText,
        .why = "the reception's remark: the screen sends none"},
       {.name = "AI_EMP_NO", .label = zelu::db::kAuditEmpNo.label, .kind = ParamKind::Text, .length = 20,
        .meaning = Meaning::Session},
       {.name = "AI_IP", .label = zelu::db::kAuditIp.label, .kind = ParamKind::Text, .length = 40, .meaning = Meaning::Session},
       zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
      "the application is paid and not yet a deposit; the deposit's parts are not all 0; the reception draws no "
      "more than the deposit holds, under its lock"};
  // The parts of the deposit: money received.
  for (const auto& [name, label] : {std::pair{"AIPGUM_AMT", "현금입금"}, {"AIPGUM_AMT_BANK", "예금입금"},
                                    {"AIPGUM_AMT_CARD", "카드입금"}})
    c.params.append({.name = name, .label = label, .kind = ParamKind::Amount, .meaning = Meaning::Amount,
                     .why = "the application's price in its method's part (FCASH, FTOTALPRICE), 0 elsewhere, compared "
                            "under its lock; another is refused"});
  return c;
}
}  // namespace

void PR_KGI010_90(DbConnection& db, ProcParams& params) {
  const QString seasonYear = param(params, "ASEASON_YEAR").trimmed();
  const QString webNo = param(params, "AAFRESERVENO").trimmed();
  if (seasonYear.size() != 4) throw zelu::db::DbError(QStringLiteral("시즌연도가 잘못되었습니다: ") + seasonYear);
  const qint64 cash = amount(params, "AIPGUM_AMT"), bank = amount(params, "AIPGUM_AMT_BANK"),
               card = amount(params, "AIPGUM_AMT_CARD");
  if (cash + bank + card == 0) {
    refuse(params, QStringLiteral("입금금액이 없습니다.  예약번호:") + webNo);
    return;
  }
  // The deposit is dated on the application's day: a calendar day of an open sale day, as every
  // deposit of the ledger.
  const QString depositDate = param(params, "AIPGUM_DATE").trimmed();
  if (const QString day = PostingDayRefusal(db, seasonpos::kConfirmDayLabel, depositDate); !day.isEmpty()) {
    refuse(params, day);
    return;
  }
  // Only a paid application brings money in: read as stored now, since the web site may have
  // cancelled it after the desk's search.
  const std::optional<QString> state = LockedApplicationState(db, webNo);
  if (!state) return refuse(params, kNoApplication);
  if (*state != QLatin1String("Y"))
    return refuse(params, (*state == QLatin1String("C") ? kCancelledApplication : QStringLiteral("입금완료 여부를 확인하세요.  예약번호:")) + webNo);
  if (const QString received = ReceivedInCurrentLedger(db, webNo); !received.isEmpty()) return refuse(params, received);
  SqlQuery q(db);
  // The money is the application's: its price in the part of its method, as stored now (the row
  // is locked above), whatever amounts the caller sends.
  q.run(QStringLiteral("SELECT COALESCE(FCASH, '') AS FCASH, COALESCE(FTOTALPRICE, 0) AS PRICE FROM KG015MS WHERE FRESERVENO = :NO"),
        {{QStringLiteral("NO"), webNo}});
  if (!q.next()) return refuse(params, kNoApplication);
  const QString method = q.str(0);
  const qint64 price = q.int64(QStringLiteral("PRICE"));
  q.close();
  if (const QString refusal = webreception::WebDepositMethodRefusal(method); !refusal.isEmpty()) return refuse(params, refusal);
  const qint64 ticketAmt = amount(params, "ASEASON_TICKET_AMT");
  for (const auto& [label, handed, stored] :
       {std::tuple{"현금입금", cash, qint64{0}}, {"예금입금", bank, method == QLatin1String("Bank") ? price : 0},
        {"카드입금", card, method == QLatin1String("Card") ? price : 0}})
    if (handed != stored) return refuse(params, WebAmountRefusal(QString::fromUtf8(label), handed, stored, webNo));
  const qint64 seqNo = NextDepositNo(db, seasonYear);  // takes the lock the duplicate check relies on
  q.run(QStringLiteral("SELECT COUNT(*) AS CNT FROM KG010MS WHERE SEASON_YEAR = :SEASON_YEAR AND AFRESERVENO = :NO"),
        {{QStringLiteral("SEASON_YEAR"), seasonYear}, {QStringLiteral("NO"), webNo}});
  if (q.next() && q.int64(QStringLiteral("CNT")) > 0) {
    refuse(params, QStringLiteral("이미 입금처리가 완료 되었습니다.  예약번호:") + webNo);
    return;
  }
  q.close();
  // The reception spends the deposit about to be written; it may not spend more than that holds.
  // Checked before either row is written: a caller that reads no AERROR_MSG commits what it got.
  if (const QString refusal = DepositDrawRefusal(cash + bank + card + amount(params, "ACANCEL_AMT"), ticketAmt,
                                                 QString::number(seqNo));
      !refusal.isEmpty())
    return refuse(params, refusal + QStringLiteral("  예약번호:") + webNo);
  if (ticketAmt != price) return refuse(params, WebAmountRefusal(QStringLiteral("금액"), ticketAmt, price, webNo));
  const QString payCode = param(params, "APAY_CODE").trimmed();
  QVariantMap v{{QStringLiteral("SEASON_YEAR"), seasonYear},
                {QStringLiteral("SEQ_NO"), QString::number(seqNo)},
                {QStringLiteral("IPGUM_DATE"), depositDate},
                {QStringLiteral("IPGUM_NAME"), param(params, "AIPGUM_NAME")},
                {QStringLiteral("IPGUM_NAME_ENG"), param(params, "AAPPLICANT_NAME_ENG")},
                {QStringLiteral("PAY_CODE"), payCode.isEmpty() ? QStringLiteral("110") : payCode},
                {QStringLiteral("CASH"), cash},
                {QStringLiteral("BANK"), bank},
                {QStringLiteral("CARD"), card},
                {QStringLiteral("CANCEL"), amount(params, "ACANCEL_AMT")},
                {QStringLiteral("REFERENCE"), param(params, "AREFERENCE")},
                {QStringLiteral("BILL_NO"), param(params, "ABILL_NO")},
                {QStringLiteral("AFRESERVENO"), webNo},
                {QStringLiteral("I_EMP_NO"), param(params, "AI_EMP_NO")},
                {QStringLiteral("I_IP"), param(params, "AI_IP")},
                {QStringLiteral("EMP_NO"), param(params, "AU_EMP_NO")},
                {QStringLiteral("IP"), param(params, "AU_IP")},
                {QStringLiteral("NOW"), zelu::AppClock::now()}};
  q.run(QStringLiteral(R"(
    INSERT INTO KG010MS (SEASON_YEAR, SEQ_NO, IPGUM_DATE, IPGUM_NAME, IPGUM_NAME_ENG, PAY_CODE, IPGUM_AMT,
      IPGUM_AMT_BANK, IPGUM_AMT_CARD, CANCEL_AMT, REFERENCE, BILL_NO, AFRESERVENO, I_EMP_NO, I_DATE, I_IP,
      U_EMP_NO, U_DATE, U_IP)
    VALUES (:SEASON_YEAR, :SEQ_NO, :IPGUM_DATE, :IPGUM_NAME, :IPGUM_NAME_ENG, :PAY_CODE, :CASH, :BANK, :CARD, :CANCEL,
      :REFERENCE, :BILL_NO, :AFRESERVENO, :I_EMP_NO, :NOW, :I_IP, :EMP_NO, :NOW, :IP))"),
        v);

  QVariantMap r{{QStringLiteral("SEASON_YEAR"), seasonYear},
                {QStringLiteral("SEQ_NO"), QString::number(seqNo)},
                {QStringLiteral("SEASON_TICKET_AMT"), ticketAmt},
                {QStringLiteral("AFRESERVENO"), webNo},
                {QStringLiteral("EMP_NO"), param(params, "AI_EMP_NO")},
                {QStringLiteral("IP"), param(params, "AI_IP")},
                {QStringLiteral("NOW"), zelu::AppClock::now()}};
  for (const char* field : {"ACCEPT_DATE", "MEMBER_NO", "APPLICANT_NAME", "APPLICANT_NAME_ENG", "SEX", "ID_NO", "TEL_NO",
                            "EMAIL", "ZIP_CODE", "ADDRESS1", "ADDRESS2", "ACCEPT_GUBUN", "ISSUE_GUBUN", "DAESO_GUBUN",
                            "RATE_GUBUN", "REMARKS"})
    r.insert(QString::fromLatin1(field), params.value(QStringLiteral("A") + QString::fromLatin1(field)));
  if (r.value(QStringLiteral("ACCEPT_DATE")).toString().trimmed().isEmpty())
    r.insert(QStringLiteral("ACCEPT_DATE"), depositDate);
  const auto [acceptNo, ticketNo] = InsertEarlierReception(db, r);
  params.setValue(QStringLiteral("ASEQ_NO"), QString::number(seqNo));
  params.setValue(QStringLiteral("AACCEPT_NO"), acceptNo);
  params.setValue(QStringLiteral("ASEASON_TICKET_NO"), ticketNo);
}

void RegisterWebLedgerProcedures() {
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KGS077_01"), kKGS077_01, PR_KGS077_01);
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KGS077_02"), kKGS077_02, PR_KGS077_02);
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KGI010_90"), WebDepositContract(), PR_KGI010_90);
}
