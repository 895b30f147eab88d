#include "seasonticket/registration/kgi160_procs.h"

#include "platform/core/appclock.h"
#include "platform/core/fieldcheck.h"
#include "platform/core/inifile.h"
#include "platform/db/proccontract.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/common/deskcontracts.h"
#include "seasonticket/reception/applicant.h"
#include "seasonticket/reception/receptionstate.h"
#include "shell/inipaths.h"
#include "shell/zzc000.h"

QStringList IdChangeSupervisors() {
  const QString listed = zelu::IniFile(ProgramIniPath())
                             .readString(QStringLiteral("CONFIG"), QStringLiteral("ID_CHANGE_EMP_NO"),
                                         QStringLiteral("47261958,47265531,47264183"));
  QStringList numbers;
  for (const QString& n : listed.split(QLatin1Char(','), Qt::SkipEmptyParts))
    if (!n.trimmed().isEmpty()) numbers << n.trimmed();
  return numbers;
}

bool IsIdChangeSupervisor(const QString& empNo) { return !empNo.isEmpty() && IdChangeSupervisors().contains(empNo); }

QString IdChangeSessionEmpNo() { return LoginEmpNo; }

QString IdChangeNumberRefusal(const QString& idNo) {
  // A personal number: the refusal does not repeat it.
  if (QString digits = zelu::fieldcheck::DigitsProblem(QStringLiteral("변경주민번호"), idNo, 7, true); !digits.isEmpty())
    return digits;
  // The birth date (YYMMDD, its century by the seventh digit) is a day: every age and age group
  // of the holder is read from it.
  if (!QDate(seasonticket::BirthYear(idNo), idNo.mid(2, 2).toInt(), idNo.mid(4, 2).toInt()).isValid())
    return QStringLiteral("변경주민번호의 생년월일이 올바르지 않습니다.");
  return {};
}

namespace {
// The birth date and the sex digit, as the registration keeps a reception's number.
const zelu::db::ProcContract kKGI160_01{
    {[] {
       zelu::db::ParamRule season = deskcontract::kSeasonYear;
       season.meaning = zelu::db::Meaning::Key;
       season.why = "the season of the reception shown; with its number the row changed, none matched is refused";
       return season;
     }(),
     {.name = "AACCEPT_NO", .label = "접수번호", .kind = zelu::db::ParamKind::Code, .length = 5, .required = true,
      .meaning = zelu::db::Meaning::Key, .why = "the reception shown; none matched is refused"},
     {.name = "AID_NO", .label = "변경주민번호", .kind = zelu::db::ParamKind::Code, .length = 7, .required = true,
      .meaning = zelu::db::Meaning::FreeText,
      .why = "the identification the supervisor types in place of the stored one: seven digits, a birth date that is a "
             "day",
      .field = "KGI160 edt_ChangeIDNO"},
     zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    "the session's login is one of the supervisors of ID_CHANGE_EMP_NO; the reception exists",
    {{.name = "an identification of seven digits, its birth date a day",
      .badClass = zelu::db::badclass::kWrongDigits,
      .refusal = [](zelu::db::DbConnection&, const zelu::db::ProcParams& p) {
        return IdChangeNumberRefusal(p.value(QStringLiteral("AID_NO")));
      },
      .breaking = [](zelu::db::DbConnection&, zelu::db::ProcParams& p) {
        p.setValue(QStringLiteral("AID_NO"), QStringLiteral("820316A"));
      }}}};
}  // namespace

void PR_KGI160_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params) {
  // The authority is the logged-in employee's: a caller's AU_EMP_NO is only what it says.
  const QString empNo = IdChangeSessionEmpNo();
  if (!IsIdChangeSupervisor(empNo)) {
    params.setValue(QStringLiteral("AERROR_MSG"), QStringLiteral("주민등록번호를 변경할 권한이 없습니다."));
    return;
  }
  if (params.value(QStringLiteral("AID_NO")).trimmed().isEmpty()) {
    params.setValue(QStringLiteral("AERROR_MSG"), QStringLiteral("변경할 주민등록번호가 없습니다."));
    return;
  }
  const QString idNo = params.value(QStringLiteral("AID_NO"));
  const QVariantMap values{{QStringLiteral("ID_NO"), idNo},
                           // The buyer row keeps the birth date and what follows the sex digit.
                           {QStringLiteral("BUYER_ID_NO"), idNo.left(6) + idNo.mid(7)},
                           {QStringLiteral("EMP_NO"), empNo},
                           {QStringLiteral("NOW"), zelu::AppClock::now()},
                           {QStringLiteral("IP"), params.value(QStringLiteral("AU_IP"))},
                           {QStringLiteral("SEASON_YEAR"), params.value(QStringLiteral("ASEASON_YEAR"))},
                           {QStringLiteral("ACCEPT_NO"), params.value(QStringLiteral("AACCEPT_NO"))}};
  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral("UPDATE KG220MS SET ID_NO = FN_ZA010MS_03(:ID_NO), U_EMP_NO = :EMP_NO, U_DATE = :NOW, "
                       "U_IP = :IP WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO"),
        values);
  // A reception that is not there is no change made.
  zelu::db::RequireAnyRowAffected(q);
  // The buyer's guest account of each of the reception's tickets carries the same number.
  q.run(QStringLiteral("UPDATE BA040MS SET ID_NO = FN_ZA010MS_03(COALESCE(:BUYER_ID_NO, ' ')), U_EMP_NO = :EMP_NO, "
                       "U_SYS_DATE = :NOW, U_IP = :IP WHERE MEMBER_NO IN (SELECT SEASON_TICKET_NO FROM KG220MS "
                       "WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO)"),
        values);
}

void RegisterKGI160Procedures() {
  // Every row of the reception number is written: they are locked first, in the one order, so a
  // change and another desk's write of a reception with several rows queue.
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KGI160_01"), kKGI160_01, PR_KGI160_01, [](const zelu::db::ProcParams& p) {
    return receptionstate::Locks(p.value(QStringLiteral("ASEASON_YEAR")), p.value(QStringLiteral("AACCEPT_NO")));
  });
}
