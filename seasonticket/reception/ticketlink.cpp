#include "seasonticket/reception/ticketlink.h"

#include "platform/core/appclock.h"
#include "platform/core/inifile.h"
#include "platform/db/proccontract.h"
#include "platform/db/rowlocks.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "shell/inipaths.h"
#include "shell/zzc000.h"

using zelu::db::DbConnection;
using zelu::db::SqlQuery;

namespace seasonticket {

namespace {

// The member whose USE_DATE_TO ends a new link: a setting of the installation.
QString linkReferenceMember() {
  const zelu::IniFile ini(ProgramIniPath());
  return ini.readString(QStringLiteral("CONFIG"), QStringLiteral("LINK_MEMBER_NO"));
}

// The valid link of a ticket (where it is the linked ticket, or also where it is the main
// ticket): its main ticket number and holder, or nothing.
bool readValidLink(DbConnection& db, const QString& ticketNo, bool alsoAsMain, QString& mainTicketNo,
                   QString& mainApplicantName) {
  SqlQuery q(db);
  const QString where = alsoAsMain
                            ? QStringLiteral("(SEASON_TICKET_NO = :SEASON_TICKET_NO OR MAIN_SEASON_TICKET_NO = :SEASON_TICKET_NO)")
                            : QStringLiteral("SEASON_TICKET_NO = :SEASON_TICKET_NO");
  q.run(QStringLiteral("SELECT MAIN_SEASON_TICKET_NO, MAIN_APPLICANT_NAME FROM KG220PR WHERE ") + where +
            QStringLiteral(" AND :TODAY <= USE_DATE_TO"),
        {{QStringLiteral("SEASON_TICKET_NO"), ticketNo}, {QStringLiteral("TODAY"), GetTodayText()}});
  if (!q.next() || q.str(0).isEmpty()) return false;
  mainTicketNo = q.str(0);
  mainApplicantName = q.str(1);
  return true;
}

const zelu::db::ProcContract kTicketLinkContract{
    .params = {{.name = "SEASON_TICKET_NO", .label = "시즌권번호", .kind = zelu::db::ParamKind::Code, .length = 10,
                .required = true, .meaning = zelu::db::Meaning::Key,
                .why = "the ticket of the reception shown, whose link is made or moved"},
               {.name = "MAIN_SEASON_TICKET_NO", .label = "프리미엄시즌권 메인번호", .kind = zelu::db::ParamKind::Code,
                .length = 10, .required = true, .meaning = zelu::db::Meaning::Key,
                .why = "the main ticket the clerk picked; one not a live premium reception is refused"},
               // The main ticket's holder: read by the writer from the main reception.
               {.name = "MAIN_APPLICANT_NAME", .label = "메인 신청자명", .kind = zelu::db::ParamKind::Text, .length = 50,
                .fact = {.table = "KG220MS", .column = "APPLICANT_NAME",
                         .keys = {{"MAIN_SEASON_TICKET_NO", "SEASON_TICKET_NO"}}, .condition = "USE_YN = 'Y' AND CHASU = '70'"}}},
    .needs = "the ticket linked a live reception of the premium phase (70); the main ticket a live reception of the premium phase (70), not the ticket itself; a new link needs "
             "the reference member (LINK_MEMBER_NO) whose USE_DATE_TO ends it"};

zelu::db::ProcParams ticketLinkParams(const QString& ticketNo, const QString& mainTicketNo, const QString& mainName) {
  zelu::db::ProcParams p;
  p.setValue(QStringLiteral("SEASON_TICKET_NO"), ticketNo);
  p.setValue(QStringLiteral("MAIN_SEASON_TICKET_NO"), mainTicketNo);
  p.setValue(QStringLiteral("MAIN_APPLICANT_NAME"), mainName);
  return p;
}

// The main tickets the lookup offers: a live reception of the premium phase, not the ticket. Its
// holder's name as stored, which the link keeps.
QString mainTicketHolder(DbConnection& db, const QString& ticketNo, const QString& mainTicketNo) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT APPLICANT_NAME FROM KG220MS WHERE SEASON_TICKET_NO = :MAIN AND USE_YN = 'Y' AND CHASU = '70'"),
        {{QStringLiteral("MAIN"), mainTicketNo}});
  if (mainTicketNo == ticketNo || !q.next())
    throw zelu::db::ProcRefusal(
        QStringLiteral("프리미엄시즌권 메인번호 %1은(는) 연결할 수 있는 프리미엄 시즌권이 아닙니다.").arg(mainTicketNo));
  return q.str(0);
}

// The ticket linked: a live reception of the premium phase, as the link step of its change
// only ever links one. "" when it is.
QString linkedTicketRefusal(DbConnection& db, const QString& ticketNo) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT CHASU FROM KG220MS WHERE SEASON_TICKET_NO = :T AND USE_YN = 'Y'"),
        {{QStringLiteral("T"), ticketNo}});
  if (!q.next())
    return QStringLiteral("시즌권번호 %1은(는) 접수된 시즌권이 아니어서 본시즌권에 연결할 수 없습니다.").arg(ticketNo);
  if (q.str(0).trimmed() != QLatin1String("70"))
    return QStringLiteral("시즌권번호 %1은(는) 프리미엄 시즌권(차수 70)이 아니어서 본시즌권에 연결할 수 없습니다.")
        .arg(ticketNo);
  return {};
}

}  // namespace

zelu::db::SaveLocks TicketLinkLocks(const QString& ticketNo) {
  // The linked ticket's reception rows, then its links: every writer of the link holds the
  // reception first, so two links of one ticket queue and the second sees the first.
  zelu::db::SaveLocks locks;
  locks.rows.push_back({QStringLiteral("KG220MS"), {{QStringLiteral("SEASON_TICKET_NO"), ticketNo}}});
  locks.rows.push_back({QStringLiteral("KG220PR"), {{QStringLiteral("SEASON_TICKET_NO"), ticketNo}}});
  return locks;
}

bool GetMainSeasonTicket(DbConnection& db, const QString& ticketNo, QString& mainTicketNo, QString& mainApplicantName) {
  if (ticketNo.isEmpty()) return false;
  mainTicketNo.clear();
  mainApplicantName.clear();
  return readValidLink(db, ticketNo, false, mainTicketNo, mainApplicantName);
}

bool FindMainSeasonTicket(DbConnection& db, const QString& ticketNo, QString& mainTicketNo) {
  if (ticketNo.isEmpty()) return false;
  mainTicketNo.clear();
  QString name;
  return readValidLink(db, ticketNo, true, mainTicketNo, name);
}

bool DeleteSeasonTicketLink(DbConnection& db, const QString& ticketNo) {
  if (ticketNo.isEmpty()) return false;
  SqlQuery q(db);
  q.run(QStringLiteral("DELETE FROM KG220PR WHERE SEASON_TICKET_NO = :SEASON_TICKET_NO AND :TODAY <= USE_DATE_TO"),
        {{QStringLiteral("SEASON_TICKET_NO"), ticketNo}, {QStringLiteral("TODAY"), GetTodayText()}});
  return q.numRowsAffected() > 0;
}

bool SaveSeasonTicketLink(DbConnection& db, const QString& ticketNo, const QString& mainTicketNo,
                          const QString& mainApplicantName) {
  zelu::db::RequireContract(db, kTicketLinkContract, ticketLinkParams(ticketNo, mainTicketNo, mainApplicantName));
  zelu::db::LockInOrder(db, TicketLinkLocks(ticketNo));
  if (const QString refusal = linkedTicketRefusal(db, ticketNo); !refusal.isEmpty())
    throw zelu::db::ProcRefusal(refusal);
  const QString mainName = mainTicketHolder(db, ticketNo, mainTicketNo);
  QString currentMain, currentName;
  const bool linked = readValidLink(db, ticketNo, false, currentMain, currentName);
  const QVariantMap values = {{QStringLiteral("SEASON_TICKET_NO"), ticketNo},
                              {QStringLiteral("MAIN_SEASON_TICKET_NO"), mainTicketNo},
                              {QStringLiteral("MAIN_APPLICANT_NAME"), mainName},
                              {QStringLiteral("REF_MEMBER_NO"), linkReferenceMember()},
                              {QStringLiteral("EMP_NO"), LoginEmpNo},
                              {QStringLiteral("NOW"), zelu::AppClock::now()},
                              {QStringLiteral("IP"), LocalIP}};
  SqlQuery q(db);
  if (!linked) {
    // A ticket whose links have all expired gets a new row beside them, ending when the
    // reference member's use ends: without that member nothing is linked for ever.
    q.run(QStringLiteral("SELECT USE_DATE_TO FROM BB010MS WHERE MEMBER_NO = :REF_MEMBER_NO"),
          {{QStringLiteral("REF_MEMBER_NO"), values.value(QStringLiteral("REF_MEMBER_NO"))}});
    if (!q.next() || q.str(0).trimmed().isEmpty())
      throw zelu::db::ProcRefusal(QStringLiteral("본시즌권 연결이 끝나는 날을 정할 기준 회원(LINK_MEMBER_NO)의 "
                                                 "사용종료일이 없어 연결하지 못했습니다."));
    q.run(QStringLiteral(R"(INSERT INTO KG220PR (SEASON_TICKET_NO, MAIN_SEASON_TICKET_NO, MAIN_APPLICANT_NAME, USE_DATE_TO,
                     I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP)
VALUES (:SEASON_TICKET_NO, :MAIN_SEASON_TICKET_NO, :MAIN_APPLICANT_NAME,
        (SELECT USE_DATE_TO FROM BB010MS WHERE MEMBER_NO = :REF_MEMBER_NO),
        :EMP_NO, :NOW, :IP, :EMP_NO, :NOW, :IP))"),
          values);
  } else {
    QVariantMap update = values;
    update.remove(QStringLiteral("REF_MEMBER_NO"));
    // Only the links valid today, as read above: an expired link keeps its history.
    update.insert(QStringLiteral("TODAY"), GetTodayText());
    q.run(QStringLiteral(R"(UPDATE KG220PR
   SET MAIN_SEASON_TICKET_NO = :MAIN_SEASON_TICKET_NO, MAIN_APPLICANT_NAME = :MAIN_APPLICANT_NAME,
       U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
 WHERE SEASON_TICKET_NO = :SEASON_TICKET_NO AND :TODAY <= USE_DATE_TO)"),
          update);
  }
  return true;
}

void RegisterTicketLinkWriter() {
  zelu::db::WriterRegistry::add(QStringLiteral("seasonticket::SaveSeasonTicketLink"), kTicketLinkContract,
                                [](DbConnection& db, zelu::db::ProcParams& params) {
                                  SaveSeasonTicketLink(db, params.value(QStringLiteral("SEASON_TICKET_NO")),
                                                       params.value(QStringLiteral("MAIN_SEASON_TICKET_NO")),
                                                       params.value(QStringLiteral("MAIN_APPLICANT_NAME")));
                                },
                                [](const zelu::db::ProcParams& p) {
                                  return TicketLinkLocks(p.value(QStringLiteral("SEASON_TICKET_NO")));
                                });
}

}  // namespace seasonticket
