#include <QDate>

#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/proccontract.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "reports/refunds/khh051.h"

using zelu::db::DbConnection;
using zelu::db::ProcParams;
using zelu::db::SqlQuery;

namespace {

const QString kSeries = QStringLiteral("52");

void refuse(ProcParams& p, const QString& message) { p.setValue(QStringLiteral("AERROR_MSG"), message); }

bool masterHeld(DbConnection& db, const QString& memberNo) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT COUNT(*) AS CNT FROM BA040MS WHERE MEMBER_NO = :NO"), {{QStringLiteral("NO"), memberNo}});
  return q.next() && q.int64(QStringLiteral("CNT")) > 0;
}

// The package's period: each date given is a calendar day ("YYYYMMDD"), and the from-date is
// not after the to-date. An empty date stays allowed (a master without a period).
QString periodRefusal(const QString& from, const QString& to) {
  const auto calendarDay = [](const QString& text) {
    return text.size() == 8 && QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid();
  };
  if (!from.isEmpty() && !calendarDay(from)) return QStringLiteral("FROM_DATE를 정확히 입력하십시오");
  if (!to.isEmpty() && !calendarDay(to)) return QStringLiteral("TO_DATE를 정확히 입력하십시오");
  if (!from.isEmpty() && !to.isEmpty() && from > to) return QStringLiteral("FROM_DATE가 TO_DATE보다 늦습니다");
  return {};
}

// The largest ten-digit "52" number plus one; the caller holds the numbering lock. Empty when
// the series is used up.
QString nextMasterNo(DbConnection& db) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT MEMBER_NO FROM BA040MS WHERE SUBSTR(MEMBER_NO, 1, 2) = :SERIES AND LENGTH(MEMBER_NO) = 10"),
        {{QStringLiteral("SERIES"), kSeries}});
  qint64 largest = 5200000000;
  while (q.next()) {
    bool digits = false;
    const qint64 number = q.str(0).toLongLong(&digits);
    if (digits && number > largest) largest = number;
  }
  return largest >= 5299999999 ? QString() : QString::number(largest + 1);
}

// PR_JIH090_01, the package master's save: one BA040MS row of the "52" series per call.
// Inputs: AMEMBER_NO, AMEMBER_NAME, ASEX_CODE, AUSE_DATE_FROM, AUSE_DATE_TO,
// AMEMBER_GROUP_CODE, AGUEST_TYPE, AGOLF_CODE, AUSE_ROOM_TYPE, AU_EMP_NO, AU_IP, AEDITSTATUS
// ("2" insert, "1" update, "3" delete). The four columns the grid hides are not taken: an
// update keeps the stored ones, an insert leaves them empty. An insert takes the largest "52" number plus one under
// the numbering lock: the number is the writer's to draw, so an insert sent one is refused; an update or
// delete finds its row by number and, when the caller passed the values it read ("RA" +
// column), is refused (kChangedSinceRead) unless the row still holds them; the number an insert
// took is given back in AMEMBER_NO. Every row written carries U_SYS_DATE, U_EMP_NO and U_IP.
// Refused through AERROR_MSG, nothing written: a number not beginning "52", an insert of a
// number held or of any number, an update or delete of a missing number, an unknown AEDITSTATUS, a period date
// that is no calendar day or a period that ends before it begins. Runs in the
// caller's transaction; a failing statement throws.
void PR_JIH090_01(DbConnection& db, ProcParams& p) {
  const QString status = p.value(QStringLiteral("AEDITSTATUS")).trimmed();
  QString memberNo = p.value(QStringLiteral("AMEMBER_NO")).trimmed();
  const bool insert = status == QLatin1String("2");
  if (!insert && status != QLatin1String("1") && status != QLatin1String("3")) {
    refuse(p, QStringLiteral("저장 구분이 잘못되었습니다: ") + status);
    return;
  }
  if (!(insert && memberNo.isEmpty()) && !memberNo.startsWith(kSeries)) {
    refuse(p, QStringLiteral("패키지마스타번호는 52로 시작해야 합니다: ") + memberNo);
    return;
  }
  if (status != QLatin1String("3")) {
    const QString refusal = periodRefusal(p.value(QStringLiteral("AUSE_DATE_FROM")), p.value(QStringLiteral("AUSE_DATE_TO")));
    if (!refusal.isEmpty()) {
      refuse(p, refusal + QStringLiteral(": ") + memberNo);
      return;
    }
  }
  // What the clerk edits in the master grid; its hidden columns (group, guest type, golf code,
  // rooms) no clerk sees: a change keeps the stored ones, a new master has none, whatever is sent.
  const QStringList written{QStringLiteral("MEMBER_NAME"), QStringLiteral("SEX_CODE"), QStringLiteral("USE_DATE_FROM"),
                            QStringLiteral("USE_DATE_TO")};
  // A listed master is changed or deleted only while it holds what the caller read of it.
  if (!insert)
    zelu::db::RequireUnchangedSinceRead(db, p, QStringLiteral("BA040MS"), {{QStringLiteral("MEMBER_NO"), memberNo}}, written);
  if (insert) {
    db.dialect().lockForNumbering(db, QStringLiteral("BA040MS"));
    if (memberNo.isEmpty()) {
      memberNo = nextMasterNo(db);
      if (memberNo.isEmpty()) {
        refuse(p, QStringLiteral("패키지마스타번호가 모두 사용되었습니다."));
        return;
      }
    } else if (masterHeld(db, memberNo)) {
      refuse(p, QStringLiteral("이미 등록된 패키지마스타번호입니다: ") + memberNo);
      return;
    } else {
      refuse(p, QStringLiteral("새 패키지마스타번호는 저장할 때 매겨집니다. 번호 없이 저장하십시오: ") + memberNo);
      return;
    }
  } else if (!masterHeld(db, memberNo)) {
    refuse(p, QStringLiteral("등록되지 않은 패키지마스타번호입니다: ") + memberNo);
    return;
  }

  SqlQuery q(db);
  if (status == QLatin1String("3")) {
    q.run(QStringLiteral("DELETE FROM BA040MS WHERE MEMBER_NO = :MEMBER_NO"), {{QStringLiteral("MEMBER_NO"), memberNo}});
    zelu::db::RequireRowsAffected(q);
    return;
  }
  QVariantMap values{{QStringLiteral("MEMBER_NO"), memberNo},
                     {QStringLiteral("NOW"), zelu::AppClock::now()},
                     {QStringLiteral("EMP_NO"), p.value(QStringLiteral("AU_EMP_NO"))},
                     {QStringLiteral("IP"), p.value(QStringLiteral("AU_IP"))}};
  for (const QString& column : written) values.insert(column, p.value(QLatin1Char('A') + column));
  q.run(insert ? QStringLiteral(R"(
    INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, SEX_CODE, USE_DATE_FROM, USE_DATE_TO, U_SYS_DATE, U_EMP_NO, U_IP)
    VALUES (:MEMBER_NO, :MEMBER_NAME, :SEX_CODE, :USE_DATE_FROM, :USE_DATE_TO, :NOW, :EMP_NO, :IP))")
               : QStringLiteral(R"(
    UPDATE BA040MS
       SET MEMBER_NAME = :MEMBER_NAME, SEX_CODE = :SEX_CODE, USE_DATE_FROM = :USE_DATE_FROM, USE_DATE_TO = :USE_DATE_TO,
           U_SYS_DATE = :NOW, U_EMP_NO = :EMP_NO, U_IP = :IP
     WHERE MEMBER_NO = :MEMBER_NO)"),
        values);
  zelu::db::RequireRowsAffected(q);
  if (insert) p.setValue(QStringLiteral("AMEMBER_NO"), memberNo);  // the number, for the caller
}

}  // namespace

namespace {
// A change or delete locks the master's row; an insert numbers in the table.
zelu::db::SaveLocks PackageMasterLocks(const ProcParams& p) {
  return zelu::db::ChangedRowLocks(
      p, {QStringLiteral("BA040MS"), {{QStringLiteral("MEMBER_NO"), p.value(QStringLiteral("AMEMBER_NO")).trimmed()}}},
      QStringLiteral("BA040MS"));
}
}  // namespace

void RegisterPackageMasterProcedure() {
  using zelu::db::ParamKind;
  const QString kHiddenWhy =
      QStringLiteral("not taken: a column the master grid hides; an update keeps the stored value, a new master has none");
  zelu::db::ProcContract contract{
      {{.name = "AEDITSTATUS", .label = "작업구분", .kind = ParamKind::Code, .required = true, .values = {"2", "1", "3"}},
       {.name = "AMEMBER_NO", .label = "PKG관리번호", .kind = ParamKind::Code, .length = 10, .required = true,
        .statuses = {"1", "3"}, .meaning = zelu::db::Meaning::Key,
        .why = "the master changed or deleted (none matched is refused); a new one numbered by the writer (one sent is refused)"},
       {.name = "AMEMBER_NAME", .label = "패키지 명", .kind = ParamKind::Text, .length = 50, .meaning = zelu::db::Meaning::FreeText,
        .why = "the package's name the clerk typed"},
       {.name = "ASEX_CODE", .label = "PKG 구분코드", .kind = ParamKind::Code, .length = 1, .meaning = zelu::db::Meaning::Code,
        .why = "a code typed in the master grid (no list)"},
       {.name = "AUSE_DATE_FROM", .label = "FROM_DATE", .kind = ParamKind::Day, .meaning = zelu::db::Meaning::Day,
        .why = "the package's first day: any calendar day; a period ending before it begins is refused"},
       {.name = "AUSE_DATE_TO", .label = "TO_DATE", .kind = ParamKind::Day, .meaning = zelu::db::Meaning::Day,
        .why = "the package's last day: any calendar day; a period ending before it begins is refused"},
       {.name = "AMEMBER_GROUP_CODE", .label = "회원구분", .kind = ParamKind::Code, .length = 2, .meaning = zelu::db::Meaning::Code,
        .why = kHiddenWhy},
       {.name = "AGUEST_TYPE", .label = "우대구분", .kind = ParamKind::Code, .length = 3, .meaning = zelu::db::Meaning::Code,
        .why = kHiddenWhy},
       {.name = "AGOLF_CODE", .label = "골프코드", .kind = ParamKind::Code, .length = 2, .meaning = zelu::db::Meaning::Code,
        .why = kHiddenWhy},
       {.name = "AUSE_ROOM_TYPE", .label = "사용가능객실", .kind = ParamKind::Code, .length = 2, .meaning = zelu::db::Meaning::Code,
        .why = kHiddenWhy},
       zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
      "a number of the \"52\" series; an insert numbered by the writer, a changed or deleted master there and as read; "
      "a period that does not end before it begins"};
  // The row added, changed or deleted in the popup's grid, and its visible cells.
  for (zelu::db::ParamRule& r : contract.params)
    if (r.meaning != zelu::db::Meaning::Session && r.why != kHiddenWhy) r.field = QStringLiteral("KHH051 rgrGrid");
  zelu::db::ProcRegistry::add(QStringLiteral("PR_JIH090_01"), contract, PR_JIH090_01, PackageMasterLocks);
}
