#include "seasonticket/common/ticketlink.h"

#include "platform/core/appclock.h"
#include "platform/core/inifile.h"
#include "platform/db/sqlquery.h"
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

}  // namespace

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
  if (ticketNo.isEmpty()) return false;
  QString currentMain, currentName;
  const bool linked = readValidLink(db, ticketNo, false, currentMain, currentName);
  const QVariantMap values = {{QStringLiteral("SEASON_TICKET_NO"), ticketNo},
                              {QStringLiteral("MAIN_SEASON_TICKET_NO"), mainTicketNo},
                              {QStringLiteral("MAIN_APPLICANT_NAME"), mainApplicantName},
                              {QStringLiteral("REF_MEMBER_NO"), linkReferenceMember()},
                              {QStringLiteral("EMP_NO"), LoginEmpNo},
                              {QStringLiteral("NOW"), zelu::AppClock::now()},
                              {QStringLiteral("IP"), LocalIP}};
  SqlQuery q(db);
  if (!linked) {
    // A ticket whose links have all expired gets a new row beside them. USE_DATE_TO is NOT
    // NULL: without the reference member the insert fails instead of linking for ever.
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

}  // namespace seasonticket
