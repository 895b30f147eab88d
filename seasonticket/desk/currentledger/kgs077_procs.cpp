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
#include "seasonticket/reception/earlierseason.h"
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

void refuse(ProcParams& params, const QString& message) { params.setValue(QStringLiteral("AERROR_MSG"), message); }

// A web application by its number (KG015MS.FRESERVENO).
zelu::db::ParamRule applicationNo(const char* name) {
  return {.name = QString::fromLatin1(name), .label = QStringLiteral("예약번호"), .kind = ParamKind::Code,
          .length = 6, .required = true, .meaning = Meaning::Key,
          .why = QStringLiteral("the application the clerk chose; none stored is refused")};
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
// The application's columns a web deposit copies, by parameter, as the list shows them: the
// writer reads each from the application under its lock and stores it, whatever the caller
// sends; a value sent that differs is refused by the contract (an empty one: the writer reads it).
struct CopiedColumn {
  const char* param;
  QString column;  // an expression over KG015MS's own columns
};
QList<CopiedColumn> CopiedColumns() {
  using namespace webreception;
  return {{"AIPGUM_DATE", QStringLiteral("SUBSTR(FRESERVEDATE, 1, 8)")},
          {"AIPGUM_NAME", QStringLiteral("FMEMBERNAME")},
          {"AACCEPT_DATE", QStringLiteral("SUBSTR(FRESERVEDATE, 1, 8)")},
          {"AMEMBER_NO", QStringLiteral("SUBSTR(FMEMBERNO, 1, 10)")},
          {"AAPPLICANT_NAME", QStringLiteral("FMEMBERNAME")},
          {"AAPPLICANT_NAME_ENG", QStringLiteral("FMEMBERNAME_ENG")},
          {"ASEX", EarlierSexCodeSql({})},
          {"AID_NO", EarlierIdentificationSql({})},
          {"ATEL_NO", QStringLiteral("FMOBILE")},
          {"AEMAIL", QStringLiteral("FEMAIL")},
          {"AZIP_CODE", QStringLiteral("REPLACE(FZIPCODE, '-', '')")},
          {"AADDRESS2", QStringLiteral("FADDRESS")},
          {"AACCEPT_GUBUN", EarlierAcceptMethodCodeSql({})},
          {"AISSUE_GUBUN", EarlierIssueKindCodeSql({})},
          {"ADAESO_GUBUN", AgeGroupCodeSql({})},
          {"ARATE_GUBUN", EarlierTicketKindCodeSql({})}};
}

QString copiedColumn(const char* param) {
  for (const CopiedColumn& c : CopiedColumns())
    if (qstrcmp(c.param, param) == 0) return c.column;
  return {};
}

// A column of the application the web deposit copies (KG015MS of AAFRESERVENO).
zelu::db::StoredFact applicationFact(const char* param) {
  return {.table = QStringLiteral("KG015MS"), .column = copiedColumn(param), .keys = {{"AAFRESERVENO", "FRESERVENO"}}};
}

// The value a fixed parameter holds: the Part's constant, or the installation's season.
QString fixedValueRefusal(const QString& label, const QString& sent, const QString& fixed) {
  if (sent.trimmed().isEmpty() || sent.trimmed() == fixed) return {};
  return QStringLiteral("%1(%2)이(가) %3이어야 합니다.").arg(label, sent.trimmed(), fixed.isEmpty() ? QStringLiteral("빈 값") : fixed);
}

// One web application as an earlier-ledger deposit and its reception, dated on the application's
// day. Everything but the application is read from it (or fixed) by the writer.
ProcContract WebDepositContract() {
  const auto copied = [](const char* name, const char* label, ParamKind kind, int length) {
    return zelu::db::ParamRule{.name = QString::fromLatin1(name), .label = QString::fromUtf8(label), .kind = kind,
                               .length = length, .fact = applicationFact(name)};
  };
  const auto fixed = [](const char* name, const char* label, ParamKind kind, int length, const char* why) {
    return zelu::db::ParamRule{.name = QString::fromLatin1(name), .label = QString::fromUtf8(label), .kind = kind,
                               .length = length, .meaning = Meaning::Code, .why = QString::fromLatin1(why)};
  };
  ProcContract c{
      {fixed("ASEASON_YEAR", "시즌년도", ParamKind::Code, 4,
             "the installation's earlier-ledger season, read by the writer; another sent is refused"),
       copied("AIPGUM_DATE", "입금일자", ParamKind::Day, 8),
       fixed("APAY_CODE", "입금방법", ParamKind::Code, 3, "a desk deposit's \"110\", stored by the writer; another sent is refused"),
       copied("AIPGUM_NAME", "입금자명", ParamKind::Text, 30),
       fixed("ACANCEL_AMT", "취소금액", ParamKind::Code, 20, "a new deposit cancels nothing: 0, stored by the writer; another is refused"),
       fixed("ABILL_NO", "영수증번호", ParamKind::Code, 10, "a web deposit has no receipt: stored empty, whatever is sent"),
       fixed("AREFERENCE", "참고사항", ParamKind::Text, 200, "the screen sends no remark: stored empty, whatever is sent"),
       [] {
         zelu::db::ParamRule rule = applicationNo("AAFRESERVENO");
         rule.why = QStringLiteral("the application the clerk picks; none stored, not paid or already taken in is refused");
         rule.field = QStringLiteral("KGS078 rgrGrid");
         return rule;
       }(),
       copied("AACCEPT_DATE", "접수일자", ParamKind::Day, 8),
       copied("AMEMBER_NO", "회원번호", ParamKind::Code, 10),
       copied("AAPPLICANT_NAME", "신청자명", ParamKind::Text, 40),
       copied("AAPPLICANT_NAME_ENG", "영문이름", ParamKind::Text, 100),
       copied("ASEX", "성별", ParamKind::Code, 1),
       copied("AID_NO", "주민등록번호", ParamKind::Text, 14),
       copied("ATEL_NO", "전화번호", ParamKind::Text, 20),
       copied("AEMAIL", "E-Mail", ParamKind::Text, 100),
       copied("AZIP_CODE", "우편번호", ParamKind::Code, 6),
       fixed("AADDRESS1", "주소1", ParamKind::Text, 60,
             "one blank, stored by the writer: the application's address is one line, in AADDRESS2"),
       copied("AADDRESS2", "주소2", ParamKind::Text, 200),
       copied("AACCEPT_GUBUN", "접수방법", ParamKind::Code, 2),
       copied("AISSUE_GUBUN", "발급종류", ParamKind::Code, 1),
       copied("ADAESO_GUBUN", "대소구분", ParamKind::Code, 1),
       copied("ARATE_GUBUN", "요금구분", ParamKind::Code, 2),
       {.name = "ASEASON_TICKET_AMT", .label = "금액", .kind = ParamKind::Amount, .meaning = Meaning::Amount,
        .why = "the application's price (FTOTALPRICE), read by the writer under its lock; another sent is refused"},
       fixed("AREMARKS", "접수참고사항", ParamKind::Text, 200, "the screen sends no remark: stored empty, whatever is sent"),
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
                     .why = "the application's price in its method's part (FCASH, FTOTALPRICE), 0 elsewhere, read by the "
                            "writer under its lock; another sent is refused"});
  return c;
}
}  // namespace

void PR_KGI010_90(DbConnection& db, ProcParams& params) {
  const QString webNo = param(params, "AAFRESERVENO").trimmed();
  // The season is the installation's; the pay code and the cancelled part are a new desk deposit's.
  const QString seasonYear = seasonticket::EarlierLedgerSeason();
  for (const auto& [label, name, value] : {std::tuple{"시즌년도", "ASEASON_YEAR", seasonYear},
                                           {"입금방법", "APAY_CODE", QStringLiteral("110")},
                                           {"취소금액", "ACANCEL_AMT", QStringLiteral("0")}})
    if (const QString refusal = fixedValueRefusal(QString::fromUtf8(label), param(params, name), value); !refusal.isEmpty())
      return refuse(params, refusal);
  // Only a paid application brings money in: read as stored now, since the web site may have
  // cancelled it after the desk's search.
  const std::optional<QString> state = LockedApplicationState(db, webNo);
  if (!state) return refuse(params, kNoApplication);
  if (*state != QLatin1String("Y"))
    return refuse(params, (*state == QLatin1String("C") ? kCancelledApplication : QStringLiteral("입금완료 여부를 확인하세요.  예약번호:")) + webNo);
  if (const QString received = ReceivedInCurrentLedger(db, webNo); !received.isEmpty()) return refuse(params, received);
  // Everything the deposit and the reception copy, read from the application under its lock
  // (the row is locked above) and converted as the list converts it.
  QStringList columns;
  for (const CopiedColumn& c : CopiedColumns()) columns << QStringLiteral("%1 AS %2").arg(c.column, QString::fromLatin1(c.param));
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT %1, COALESCE(FCASH, '') AS FCASH, COALESCE(FTOTALPRICE, 0) AS PRICE FROM KG015MS "
                       "WHERE FRESERVENO = :NO")
            .arg(columns.join(QStringLiteral(", "))),
        {{QStringLiteral("NO"), webNo}});
  if (!q.next()) return refuse(params, kNoApplication);
  QVariantMap app;
  for (const CopiedColumn& c : CopiedColumns()) app.insert(QString::fromLatin1(c.param), q.str(QString::fromLatin1(c.param)));
  const QString method = q.str(QStringLiteral("FCASH"));
  const qint64 price = q.int64(QStringLiteral("PRICE"));
  q.close();
  const QString depositDate = app.value(QStringLiteral("AIPGUM_DATE")).toString().trimmed();
  const QString payer = app.value(QStringLiteral("AIPGUM_NAME")).toString();
  if (payer.trimmed().isEmpty()) return refuse(params, QStringLiteral("신청자명이 없는 신청입니다.  예약번호:") + webNo);
  // The deposit is dated on the application's day: a calendar day of an open sale day, as every
  // deposit of the ledger.
  if (const QString day = PostingDayRefusal(db, seasonpos::kConfirmDayLabel, depositDate); !day.isEmpty())
    return refuse(params, day);
  if (const QString refusal = webreception::WebDepositMethodRefusal(method); !refusal.isEmpty()) return refuse(params, refusal);
  // The ledger's rate kind is one character: a kind the web form could not name ("99"), or one
  // of two, is not taken in (the reception would be refused after its deposit was written).
  if (const QString kind = app.value(QStringLiteral("ARATE_GUBUN")).toString(); kind.size() != 1)
    return refuse(params, QStringLiteral("접수할 수 없는 권종의 신청입니다(요금구분 %1).  예약번호:%2").arg(kind, webNo));
  // The money is the application's: its price in the part of its method, as stored now. An
  // amount sent is only compared with it (empty: the writer's own).
  const qint64 bank = method == QLatin1String("Bank") ? price : 0, card = method == QLatin1String("Card") ? price : 0;
  for (const auto& [label, name, stored] :
       {std::tuple{"현금입금", "AIPGUM_AMT", qint64{0}}, {"예금입금", "AIPGUM_AMT_BANK", bank},
        {"카드입금", "AIPGUM_AMT_CARD", card}})
    if (const QString sent = param(params, name).trimmed(); !sent.isEmpty() && sent.toLongLong() != stored)
      return refuse(params, WebAmountRefusal(QString::fromUtf8(label), sent.toLongLong(), stored, webNo));
  if (bank + card == 0) return refuse(params, QStringLiteral("입금금액이 없습니다.  예약번호:") + webNo);
  const QString sentTicket = param(params, "ASEASON_TICKET_AMT").trimmed();
  const qint64 ticketAmt = sentTicket.isEmpty() ? price : sentTicket.toLongLong();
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
  if (const QString refusal = DepositDrawRefusal(bank + card, ticketAmt, QString::number(seqNo)); !refusal.isEmpty())
    return refuse(params, refusal + QStringLiteral("  예약번호:") + webNo);
  if (ticketAmt != price) return refuse(params, WebAmountRefusal(QStringLiteral("금액"), ticketAmt, price, webNo));
  // Stamped by the registry with the session's login; a caller of its own names the inserting
  // login in AI_ or, as every writer, in AU_.
  const auto login = [&](const char* insert, const char* update) {
    const QString sent = param(params, insert);
    return sent.trimmed().isEmpty() ? param(params, update) : sent;
  };
  const QString insertEmp = login("AI_EMP_NO", "AU_EMP_NO"), insertIp = login("AI_IP", "AU_IP");
  const QVariant none(QMetaType(QMetaType::QString));
  QVariantMap v{{QStringLiteral("SEASON_YEAR"), seasonYear},
                {QStringLiteral("SEQ_NO"), QString::number(seqNo)},
                {QStringLiteral("IPGUM_DATE"), depositDate},
                {QStringLiteral("IPGUM_NAME"), payer},
                {QStringLiteral("IPGUM_NAME_ENG"), app.value(QStringLiteral("AAPPLICANT_NAME_ENG"))},
                {QStringLiteral("PAY_CODE"), QStringLiteral("110")},
                {QStringLiteral("BANK"), bank},
                {QStringLiteral("CARD"), card},
                {QStringLiteral("REFERENCE"), none},
                {QStringLiteral("BILL_NO"), none},
                {QStringLiteral("AFRESERVENO"), webNo},
                {QStringLiteral("I_EMP_NO"), insertEmp},
                {QStringLiteral("I_IP"), insertIp},
                {QStringLiteral("EMP_NO"), param(params, "AU_EMP_NO")},
                {QStringLiteral("IP"), param(params, "AU_IP")},
                {QStringLiteral("NOW"), zelu::AppClock::now()}};
  q.run(QStringLiteral(R"(
    INSERT INTO KG010MS (SEASON_YEAR, SEQ_NO, IPGUM_DATE, IPGUM_NAME, IPGUM_NAME_ENG, PAY_CODE, IPGUM_AMT,
      IPGUM_AMT_BANK, IPGUM_AMT_CARD, CANCEL_AMT, REFERENCE, BILL_NO, AFRESERVENO, I_EMP_NO, I_DATE, I_IP,
      U_EMP_NO, U_DATE, U_IP)
    VALUES (:SEASON_YEAR, :SEQ_NO, :IPGUM_DATE, :IPGUM_NAME, :IPGUM_NAME_ENG, :PAY_CODE, 0, :BANK, :CARD, 0,
      :REFERENCE, :BILL_NO, :AFRESERVENO, :I_EMP_NO, :NOW, :I_IP, :EMP_NO, :NOW, :IP))"),
        v);

  QVariantMap r{{QStringLiteral("SEASON_YEAR"), seasonYear},
                {QStringLiteral("SEQ_NO"), QString::number(seqNo)},
                {QStringLiteral("SEASON_TICKET_AMT"), ticketAmt},
                {QStringLiteral("AFRESERVENO"), webNo},
                {QStringLiteral("ADDRESS1"), QStringLiteral(" ")},
                {QStringLiteral("REMARKS"), none},
                {QStringLiteral("EMP_NO"), insertEmp},
                {QStringLiteral("IP"), insertIp},
                {QStringLiteral("NOW"), zelu::AppClock::now()}};
  for (const char* field : {"ACCEPT_DATE", "MEMBER_NO", "APPLICANT_NAME", "APPLICANT_NAME_ENG", "SEX", "ID_NO", "TEL_NO",
                            "EMAIL", "ZIP_CODE", "ADDRESS2", "ACCEPT_GUBUN", "ISSUE_GUBUN", "DAESO_GUBUN", "RATE_GUBUN"})
    r.insert(QString::fromLatin1(field), app.value(QStringLiteral("A") + QString::fromLatin1(field)));
  const auto [acceptNo, ticketNo] = InsertEarlierReception(db, r);
  params.setValue(QStringLiteral("ASEQ_NO"), QString::number(seqNo));
  params.setValue(QStringLiteral("AACCEPT_NO"), acceptNo);
  params.setValue(QStringLiteral("ASEASON_TICKET_NO"), ticketNo);
}

void RegisterWebLedgerProcedures() {
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KGS077_01"),
                              deskcontract::WithClerkFields(kKGS077_01, {{"SEASON_TICKET_NO", "KGS077 rgrGrid"}}),
                              PR_KGS077_01);
  // The transfer's day and payer typed in the edit panel.
  zelu::db::ProcRegistry::add(
      QStringLiteral("PR_KGS077_02"),
      deskcontract::WithClerkFields(kKGS077_02, {{"AACCEPTNO", "KGS077 rgrGrid"}, {"ADATE", "KGS077 edt_date"},
                                                 {"ANAME", "KGS077 edt_name"}}),
      PR_KGS077_02);
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KGI010_90"), WebDepositContract(), PR_KGI010_90);
}
