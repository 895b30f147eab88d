// Main-ticket links: a season ticket linked to the main ticket of its holder's package. They
// run on the data module's qryTemp inside the caller's transaction.
#include "platform/core/appclock.h"
#include "platform/core/inifile.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "shell/inipaths.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

using zelu::db::DbError;
using zelu::db::SqlQuery;

namespace {

SqlQuery& linkQuery() {
  if (!frmZZD000 || !ConnectDB()) throw DbError(QStringLiteral("데이터베이스에 연결되어 있지 않습니다."));
  frmZZD000->qryTemp.close();
  return frmZZD000->qryTemp;
}

// The member whose USE_DATE_TO ends a new link: a setting of the installation.
QString linkReferenceMember() {
  const zelu::IniFile ini(ProgramIniPath());
  return ini.readString(QStringLiteral("CONFIG"), QStringLiteral("LINK_MEMBER_NO"));
}

// The valid link of a ticket (where it is the linked ticket, or also where it is the main
// ticket): its main ticket number and holder, or nothing.
bool readValidLink(const QString& ticketNo, bool alsoAsMain, QString& mainTicketNo, QString& mainApplicantName) {
  SqlQuery& q = linkQuery();
  const QString where = alsoAsMain
                            ? QStringLiteral("(SEASON_TICKET_NO = :SEASON_TICKET_NO OR MAIN_SEASON_TICKET_NO = :SEASON_TICKET_NO)")
                            : QStringLiteral("SEASON_TICKET_NO = :SEASON_TICKET_NO");
  q.run(QStringLiteral("SELECT MAIN_SEASON_TICKET_NO, MAIN_APPLICANT_NAME FROM KG220PR WHERE ") + where +
            QStringLiteral(" AND :TODAY <= USE_DATE_TO"),
        {{QStringLiteral("SEASON_TICKET_NO"), ticketNo}, {QStringLiteral("TODAY"), GetTodayText()}});
  bool found = false;
  if (q.next() && !q.str(0).isEmpty()) {
    mainTicketNo = q.str(0);
    mainApplicantName = q.str(1);
    found = true;
  }
  q.close();
  return found;
}

}  // namespace

bool GetMainSeasonTicket(const QString& ticketNo, QString& mainTicketNo, QString& mainApplicantName) {
  if (ticketNo.isEmpty()) return false;
  mainTicketNo.clear();
  mainApplicantName.clear();
  return readValidLink(ticketNo, false, mainTicketNo, mainApplicantName);
}

bool FindMainSeasonTicket(const QString& ticketNo, QString& mainTicketNo) {
  if (ticketNo.isEmpty()) return false;
  mainTicketNo.clear();
  QString name;
  return readValidLink(ticketNo, true, mainTicketNo, name);
}

bool DeleteSeasonTicketLink(const QString& ticketNo) {
  if (ticketNo.isEmpty()) return false;
  try {
    SqlQuery& q = linkQuery();
    q.run(QStringLiteral("DELETE FROM KG220PR WHERE SEASON_TICKET_NO = :SEASON_TICKET_NO AND :TODAY <= USE_DATE_TO"),
          {{QStringLiteral("SEASON_TICKET_NO"), ticketNo}, {QStringLiteral("TODAY"), GetTodayText()}});
    q.close();
    return true;
  } catch (const DbError&) {
    return false;
  }
}

bool SaveSeasonTicketLink(const QString& ticketNo, const QString& mainTicketNo, const QString& mainApplicantName) {
  if (ticketNo.isEmpty()) return false;
  QString currentMain, currentName;
  const bool linked = readValidLink(ticketNo, false, currentMain, currentName);
  SqlQuery& q = linkQuery();
  const QVariant now = zelu::AppClock::now();
  if (!linked) {
    // A ticket whose links have all expired gets a new row beside them. USE_DATE_TO is NOT
    // NULL: without the reference member the insert fails instead of linking for ever.
    q.run(QStringLiteral(R"(INSERT INTO KG220PR (SEASON_TICKET_NO, MAIN_SEASON_TICKET_NO, MAIN_APPLICANT_NAME, USE_DATE_TO,
                     I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP)
VALUES (:SEASON_TICKET_NO, :MAIN_SEASON_TICKET_NO, :MAIN_APPLICANT_NAME,
        (SELECT USE_DATE_TO FROM BB010MS WHERE MEMBER_NO = :REF_MEMBER_NO),
        :EMP_NO, :NOW, :IP, :EMP_NO, :NOW, :IP))"),
          {{QStringLiteral("SEASON_TICKET_NO"), ticketNo},
           {QStringLiteral("MAIN_SEASON_TICKET_NO"), mainTicketNo},
           {QStringLiteral("MAIN_APPLICANT_NAME"), mainApplicantName},
           {QStringLiteral("REF_MEMBER_NO"), linkReferenceMember()},
           {QStringLiteral("EMP_NO"), LoginEmpNo},
           {QStringLiteral("NOW"), now},
           {QStringLiteral("IP"), LocalIP}});
  } else {
    q.run(QStringLiteral(R"(UPDATE KG220PR
   SET MAIN_SEASON_TICKET_NO = :MAIN_SEASON_TICKET_NO, MAIN_APPLICANT_NAME = :MAIN_APPLICANT_NAME,
       U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
 WHERE SEASON_TICKET_NO = :SEASON_TICKET_NO)"),
          {{QStringLiteral("SEASON_TICKET_NO"), ticketNo},
           {QStringLiteral("MAIN_SEASON_TICKET_NO"), mainTicketNo},
           {QStringLiteral("MAIN_APPLICANT_NAME"), mainApplicantName},
           {QStringLiteral("EMP_NO"), LoginEmpNo},
           {QStringLiteral("NOW"), now},
           {QStringLiteral("IP"), LocalIP}});
  }
  q.close();
  return true;
}
