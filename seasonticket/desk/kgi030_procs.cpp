/*
 * Writes and deletes the earlier ledger's reception rows in KG020MS, and deletes the matching
 * issue rows in KG030MS. PR_KGI030_02 gathers the screen's text parameters into a map keyed by
 * column name, then either updates the row or passes the map to InsertEarlierReception, which
 * takes the numbering lock, draws both numbers and inserts. PR_KGI030_05 checks the issue flag
 * before it deletes from either table. Failed saves are thrown as DbError, while the two refusals
 * of a deletion come back as text in AERROR_MSG. Nothing here commits.
 */
#include "seasonticket/desk/kgi030_procs.h"

#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/common/numbering.h"
#include "shell/zzc000.h"

using zelu::db::DbConnection;
using zelu::db::DbError;
using zelu::db::ProcParams;
using zelu::db::SqlQuery;

namespace {

QString param(const ProcParams& p, const char* name) { return p.value(QString::fromLatin1(name)); }

// CR LF for every line break, however the memo sent it.
QString storedRemarks(QString text) {
  // Folding to LF first keeps an existing CR LF from growing into CR CR LF: "a\r\nb\nc" becomes
  // "a\nb\nc" and then "a\r\nb\r\nc". A CR without LF is left alone.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text;
}

// The season's next reception number and the next ticket number of the series, five and ten
// digits; the caller holds the numbering lock of KG020MS.
QPair<QString, QString> nextNumbers(DbConnection& db, const QString& seasonYear, const QString& series) {
  // The cast makes MAX compare reception numbers as integers, and COALESCE turns a season without
  // rows into 0, so its first number is 1.
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 AS NEXT_NO FROM KG020MS WHERE SEASON_YEAR = :SEASON_YEAR")
            .arg(db.dialect().castToInteger(QStringLiteral("ACCEPT_NO"))),
        {{QStringLiteral("SEASON_YEAR"), seasonYear}});
  q.next();
  const qint64 acceptNo = q.int64(QStringLiteral("NEXT_NO"));
  // 99999 is still given out; 100000 would not fit the five digits and stops the insert.
  if (acceptNo > 99999) throw DbError(QStringLiteral("%1 시즌의 접수번호(99999)가 모두 사용되었습니다.").arg(seasonYear));
  // For season "2012" and series "60" the prefix is "6012", the four characters the query
  // compares, so each series counts its own serials.
  const QString prefix = series + seasonticket::PadLeft(seasonYear.right(2), 2);
  q.run(QStringLiteral("SELECT MAX(SEASON_TICKET_NO) AS TICKET_NO FROM KG020MS "
                       "WHERE SEASON_YEAR = :SEASON_YEAR AND SUBSTR(SEASON_TICKET_NO, 1, 4) = :PREFIX"),
        {{QStringLiteral("SEASON_YEAR"), seasonYear}, {QStringLiteral("PREFIX"), prefix}});
  // The numbers are text, but behind a common prefix and with a fixed six-digit serial the textual
  // MAX is also the numeric one. "6012000041" gives "000041", then 42, and the new number is
  // "6012000042".
  const QString highest = q.next() ? q.str(0) : QString();
  const qint64 serial = SafeStrToInt64(highest.mid(4)) + 1;
  // A serial of 1000000 would make an eleven-character number, so the series ends at 999999.
  if (serial > 999999)
    throw DbError(QStringLiteral("%1 시즌 %2 계열의 시즌권번호가 모두 사용되었습니다.").arg(seasonYear, series));
  return {seasonticket::PadLeft(QString::number(acceptNo), 5), prefix + seasonticket::PadLeft(QString::number(serial), 6)};
}

}  // namespace

QPair<QString, QString> InsertEarlierReception(DbConnection& db, QVariantMap values) {
  // The lock has to come before the maxima are read; taken later, two savers could read the same
  // maximum and build the same numbers.
  db.dialect().lockForNumbering(db, QStringLiteral("KG020MS"));
  // The member number is trimmed before the test, so one made only of blanks counts as no member
  // and gets series "61".
  const QString series =
      values.value(QStringLiteral("MEMBER_NO")).toString().trimmed().isEmpty() ? QStringLiteral("61") : QStringLiteral("60");
  const auto numbers = nextNumbers(db, values.value(QStringLiteral("SEASON_YEAR")).toString(), series);
  // The map is the function's own copy, so replacing numbers in it does not reach the caller, who
  // learns the drawn ones from the return value.
  values.insert(QStringLiteral("ACCEPT_NO"), numbers.first);
  values.insert(QStringLiteral("SEASON_TICKET_NO"), numbers.second);
  // The statement names both columns whether or not the caller knows them; a null of string type
  // fills the placeholder of a missing one.
  for (const char* optional : {"APPLICANT_NAME_ENG", "AFRESERVENO"})
    if (!values.contains(QString::fromLatin1(optional)))
      values.insert(QString::fromLatin1(optional), QVariant(QMetaType(QMetaType::QString)));
  SqlQuery q(db);
  // EMP_NO, NOW and IP each fill two columns, so a new row starts with equal creation and change
  // stamps.
  q.run(QStringLiteral(R"(
    INSERT INTO KG020MS (SEASON_YEAR, SEQ_NO, ACCEPT_NO, ACCEPT_DATE, MEMBER_NO, APPLICANT_NAME, APPLICANT_NAME_ENG, SEX,
      ID_NO, TEL_NO, EMAIL, ZIP_CODE, ADDRESS1, ADDRESS2, DAESO_GUBUN, ACCEPT_GUBUN, ISSUE_GUBUN, RATE_GUBUN,
      SEASON_TICKET_AMT, REMARKS, SEASON_TICKET_NO, AFRESERVENO, I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP)
    VALUES (:SEASON_YEAR, :SEQ_NO, :ACCEPT_NO, :ACCEPT_DATE, :MEMBER_NO, :APPLICANT_NAME, :APPLICANT_NAME_ENG, :SEX,
      FN_ZA010MS_03(:ID_NO), FN_ZA010MS_03(:TEL_NO), FN_ZA010MS_03(:EMAIL), :ZIP_CODE, FN_ZA010MS_10(:ADDRESS1),
      FN_ZA010MS_10(:ADDRESS2), :DAESO_GUBUN, :ACCEPT_GUBUN, :ISSUE_GUBUN, :RATE_GUBUN, :SEASON_TICKET_AMT, :REMARKS,
      :SEASON_TICKET_NO, :AFRESERVENO, :EMP_NO, :NOW, :IP, :EMP_NO, :NOW, :IP))"),
        values);
  return numbers;
}

void PR_KGI030_02(DbConnection& db, ProcParams& params) {
  const QString seasonYear = param(params, "ASEASON_YEAR").trimmed();
  // The clerk and address come from the AU_ parameters for both edit states, and the time is read
  // once for the whole save.
  QVariantMap v{{QStringLiteral("SEASON_YEAR"), seasonYear},
                {QStringLiteral("EMP_NO"), param(params, "AU_EMP_NO")},
                {QStringLiteral("IP"), param(params, "AU_IP")},
                {QStringLiteral("NOW"), zelu::AppClock::now()}};
  // Each parameter is the column name with an "A" in front: ACCEPT_DATE is read from AACCEPT_DATE.
  // A column added to the statements needs its name here too, or its placeholder has no value.
  for (const char* field : {"ACCEPT_DATE", "MEMBER_NO", "APPLICANT_NAME", "SEX", "ID_NO", "TEL_NO", "EMAIL", "ZIP_CODE",
                            "ADDRESS1", "ADDRESS2", "ACCEPT_GUBUN", "ISSUE_GUBUN", "RATE_GUBUN", "DAESO_GUBUN", "SEQ_NO"})
    v.insert(QString::fromLatin1(field), params.value(QStringLiteral("A") + QString::fromLatin1(field)));
  // The postal code is stored without its hyphen, "123-456" as "123456". This must follow the
  // loop, which puts the raw text in the map.
  v.insert(QStringLiteral("ZIP_CODE"), v.value(QStringLiteral("ZIP_CODE")).toString().remove(QLatin1Char('-')));
  // The amount is bound as a number; empty text becomes 0.
  v.insert(QStringLiteral("SEASON_TICKET_AMT"), param(params, "ASEASON_TICKET_AMT").trimmed().toLongLong());
  v.insert(QStringLiteral("REMARKS"), storedRemarks(param(params, "AREMARKS")));
  SqlQuery q(db);
  const QString status = param(params, "AEDITSTATUS");
  if (status == QLatin1String("2")) {
    // Only a new row needs this check here, because the last two digits of the year become part of
    // its ticket number.
    if (seasonYear.size() != 4) throw DbError(QStringLiteral("시즌연도가 잘못되었습니다: ") + seasonYear);
    InsertEarlierReception(db, v);
  } else if (status == QLatin1String("1")) {
    // Only the update takes the reception number from the caller, as half of the row's key; an
    // insert draws its own.
    v.insert(QStringLiteral("ACCEPT_NO"), param(params, "AACCEPT_NO"));
    q.run(QStringLiteral(R"(
      UPDATE KG020MS SET ACCEPT_DATE = :ACCEPT_DATE, MEMBER_NO = :MEMBER_NO, APPLICANT_NAME = :APPLICANT_NAME,
        SEX = :SEX, ID_NO = FN_ZA010MS_03(:ID_NO), TEL_NO = FN_ZA010MS_03(:TEL_NO), EMAIL = FN_ZA010MS_03(:EMAIL),
        ZIP_CODE = :ZIP_CODE, ADDRESS1 = FN_ZA010MS_10(:ADDRESS1), ADDRESS2 = FN_ZA010MS_10(:ADDRESS2),
        DAESO_GUBUN = :DAESO_GUBUN, ACCEPT_GUBUN = :ACCEPT_GUBUN, ISSUE_GUBUN = :ISSUE_GUBUN,
        RATE_GUBUN = :RATE_GUBUN, SEASON_TICKET_AMT = :SEASON_TICKET_AMT, REMARKS = :REMARKS,
        U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
      WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO)"),
          v);
    // Season and reception number must hit exactly one row; the exception leaves it to the caller
    // to roll back.
    if (q.numRowsAffected() != 1) throw DbError(QStringLiteral("수정할 자료가 없습니다."));
  } else {
    throw DbError(QStringLiteral("처리할 수 없는 작업입니다."));
  }
}

void PR_KGI030_05(DbConnection& db, ProcParams& params) {
  const QString ticketNo = param(params, "ASEASON_TICKET_NO").trimmed();
  const QVariantMap v{{QStringLiteral("SEASON_YEAR"), param(params, "ASEASON_YEAR").trimmed()},
                      {QStringLiteral("TICKET_NO"), ticketNo}};
  SqlQuery q(db);
  // The issue flag is read with the dialect's lock clause ahead of both deletes, so the decision
  // and the deletion belong to one transaction.
  q.run(QStringLiteral("SELECT ISSUE_YN FROM KG030MS WHERE SEASON_TICKET_NO = :TICKET_NO") + db.dialect().lockClause(), v);
  // A ticket without an issue row counts as not issued and may be deleted. The refusal returns
  // before anything was written.
  if (q.next() && q.str(0) == QLatin1String("Y")) {
    params.setValue(QStringLiteral("AERROR_MSG"), QStringLiteral("이미 발급이 되었습니다.") + ticketNo);
    return;
  }
  q.run(QStringLiteral("DELETE FROM KG020MS WHERE SEASON_YEAR = :SEASON_YEAR AND SEASON_TICKET_NO = :TICKET_NO"), v);
  // With no reception deleted, the procedure stops here and leaves the issue row untouched, even
  // if one exists for that ticket number.
  if (q.numRowsAffected() < 1) {
    params.setValue(QStringLiteral("AERROR_MSG"), QStringLiteral("삭제할 자료가 없습니다."));
    return;
  }
  // The row count is not checked, since a reception need not have an issue row.
  q.run(QStringLiteral("DELETE FROM KG030MS WHERE SEASON_TICKET_NO = :TICKET_NO"), v);
}

// The procedures are registered under their names as text, so these strings must match the ones
// callers use.
void RegisterReceptionProcedures() {
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KGI030_02"), PR_KGI030_02);
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KGI030_05"), PR_KGI030_05);
}
