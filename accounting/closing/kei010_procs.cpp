#include "accounting/closing/kei010_procs.h"

#include <QDate>

#include "accounting/closing/closingstep.h"
#include "platform/core/appclock.h"
#include "platform/core/cp949.h"
#include "platform/core/fieldcheck.h"
#include "platform/core/inifile.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "platform/db/proccontract.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "shell/closedday.h"
#include "shell/inipaths.h"
#include "shell/selfclosedplaces.h"

using zelu::db::DbConnection;
using zelu::db::DbError;
using zelu::db::ProcParams;
using zelu::db::SqlQuery;

namespace {

QStringList listedEmployees(const char* key) {
  const QString listed = zelu::IniFile(ProgramIniPath()).readString(QStringLiteral("CONFIG"), QString::fromLatin1(key));
  QStringList numbers;
  for (const QString& n : listed.split(QLatin1Char(','), Qt::SkipEmptyParts))
    if (!n.trimmed().isEmpty()) numbers << n.trimmed();
  return numbers;
}

void refuse(ProcParams& params, const QString& text) { params.setValue(QStringLiteral("AERROR_MSG"), text); }

// The place (:U) is on the closing's list of the day (:D): it has POS sales or additional sales.
bool Listed(DbConnection& db, const QVariantMap& values) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT 1 FROM IA010MS WHERE SALE_DATE = :D AND UPJANG_CODE = :U UNION "
                       "SELECT 1 FROM KE030MS WHERE SALE_DATE = :D AND UPJANG_CODE = :U"),
        values);
  return q.next();
}

}  // namespace

QStringList CloseApprovers() { return listedEmployees("CLOSE_APPROVER_EMP_NO"); }

bool IsCloseApprover(const QString& empNo) { return !empNo.isEmpty() && CloseApprovers().contains(empNo); }

bool IsCloseExempt(const QString& empNo) { return !empNo.isEmpty() && listedEmployees("CLOSE_EXEMPT_EMP_NO").contains(empNo); }

QString RequestStateSql() {
  return QStringLiteral(R"(
SELECT CONFIRM_YN FROM KE020DT
 WHERE SALE_DATE = :ASALE_DATE AND UPJANG_GUBUN = '00' AND CONFIRM_YN <> 'Y'
   AND SEQ_NO = (SELECT MAX(SEQ_NO) FROM KE020DT
                  WHERE SALE_DATE = :ASALE_DATE AND UPJANG_GUBUN = '00' AND CONFIRM_YN <> 'Y'))");
}

QString ClosingOrderRefusal(DbConnection& db, const QString& saleDate, bool close) {
  // A day still ahead has taken no money yet: closed now, it would refuse what it is booked.
  const QString today = zelu::AppClock::today().toString(QStringLiteral("yyyyMMdd"));
  if (close && saleDate > today)
    return QStringLiteral("%1은(는) 업무일자(%2) 이후이므로 마감할 수 없습니다.").arg(saleDate, today);
  // The neighbour through the date's calendar row, its state through its own calendar row: a
  // date or a neighbour outside the calendar has no state and stands in no one's way.
  SqlQuery q(db);
  q.run(QStringLiteral(R"(
SELECT N.CALN_DATE, COALESCE(K.CLOSE_YN, 'N')
  FROM ZX020MS C
  JOIN ZX020MS N ON N.CALN_DATE = YMD_ADD_DAYS(C.CALN_DATE, :OFFSET)
  LEFT JOIN KE010MS K ON K.SALE_DATE = N.CALN_DATE
 WHERE C.CALN_DATE = :ASALE_DATE)"),
        {{QStringLiteral("ASALE_DATE"), saleDate}, {QStringLiteral("OFFSET"), close ? -1 : 1}});
  if (!q.next()) return {};
  const QString day = q.str(0);
  if (close && q.str(1) == QLatin1String("N"))
    return day + QStringLiteral("의 영업회계 마감취소가 되어있습니다. ") + day + QStringLiteral("의 영업회계 마감를 진행하세요");
  if (!close && q.str(1) == QLatin1String("Y"))
    return day + QStringLiteral("의 영업회계 마감이 완료되었습니다. ") + day + QStringLiteral("의 영업회계 마감취소를 진행하세요");
  return {};
}

QString RequestStateOf(DbConnection& db, const QString& saleDate) {
  SqlQuery q(db);
  q.run(RequestStateSql(), {{QStringLiteral("ASALE_DATE"), saleDate}});
  return q.next() ? q.str(0) : QStringLiteral("F");
}

QString ClosingStep::monthEnd() const {
  return close ? saleDate : QDate::fromString(saleDate, QStringLiteral("yyyyMMdd")).addDays(-1).toString(QStringLiteral("yyyyMMdd"));
}

std::optional<ClosingStep> ReadClosingStep(ProcParams& params) {
  params.setValue(QStringLiteral("AERROR_MSG"), QString());
  const QString date = params.value(QStringLiteral("ASALE_DATE")).trimmed();
  const QString status = params.value(QStringLiteral("AEDITSTATUS"));
  if (date.size() != 8 || !QDate::fromString(date, QStringLiteral("yyyyMMdd")).isValid()) {
    refuse(params, QStringLiteral("마감일자가 잘못 입력되었습니다."));
    return std::nullopt;
  }
  if (status != QLatin1String("2") && status != QLatin1String("3")) {
    refuse(params, QStringLiteral("처리할 수 없는 작업입니다."));
    return std::nullopt;
  }
  ClosingStep step{date, status == QLatin1String("2"), {}};
  step.values = {{QStringLiteral("D"), date},
                 {QStringLiteral("EMP"), params.value(QStringLiteral("AU_EMP_NO"))},
                 {QStringLiteral("IP"), params.value(QStringLiteral("AU_IP"))},
                 {QStringLiteral("NOW"), zelu::AppClock::now()}};
  return step;
}

zelu::db::SaveLocks CloseFlagLocks(const ProcParams& params) {
  return {{{QStringLiteral("KE020MS"),
            {{QStringLiteral("SALE_DATE"), params.value(QStringLiteral("ASALE_DATE"))},
             {QStringLiteral("UPJANG_CODE"), params.value(QStringLiteral("AUPJANG_CODE"))}}}},
          {}};
}

void PR_KEI010_01(DbConnection& db, ProcParams& params) {
  params.setValue(QStringLiteral("AERROR_MSG"), QString());
  // A closed day keeps the flags its closing was run with.
  RequireOpenDays(db, {params.value(QStringLiteral("ASALE_DATE"))});
  const QString flag = params.value(QStringLiteral("ACLOSE_YN")) == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
  // The closing screen writes every place it lists: a flag it read is written only while the
  // place still holds it (compared in the update itself, after any other desk's write of the
  // row), so that a place another desk changed since keeps that change.
  const QString read = params.value(zelu::db::ReadParam(QStringLiteral("ACLOSE_YN")));
  SqlQuery q(db);
  const QVariantMap values{{QStringLiteral("FLAG"), flag},
                           {QStringLiteral("READ"), read},
                           {QStringLiteral("EMP"), params.value(QStringLiteral("AU_EMP_NO"))},
                           {QStringLiteral("NOW"), zelu::AppClock::now()},
                           {QStringLiteral("IP"), params.value(QStringLiteral("AU_IP"))},
                           {QStringLiteral("D"), params.value(QStringLiteral("ASALE_DATE"))},
                           {QStringLiteral("U"), params.value(QStringLiteral("AUPJANG_CODE"))}};
  q.run(QStringLiteral("UPDATE KE020MS SET CLOSE_YN = :FLAG, U_EMP_NO = :EMP, U_DATE = :NOW, U_IP = :IP "
                       "WHERE SALE_DATE = :D AND UPJANG_CODE = :U") +
            (read.isEmpty() ? QString() : QStringLiteral(" AND COALESCE(CLOSE_YN, 'N') = :READ")),
        values);
  if (q.numRowsAffected() > 0) return;
  q.run(QStringLiteral("SELECT COUNT(*) FROM KE020MS WHERE SALE_DATE = :D AND UPJANG_CODE = :U"), values);
  if (q.next() && q.value(0).toLongLong() > 0) return refuse(params, zelu::db::kChangedSinceRead);
  q.close();
  const QString place = params.value(QStringLiteral("AUPJANG_CODE"));
  if (flag == QLatin1String("Y") && kSelfClosedPlaces.contains(place) && Listed(db, values)) {
    // No point of sale closes this place: its row is made by the office's check. A row another
    // desk made meanwhile is its change, kept.
    q.run(QStringLiteral("INSERT INTO KE020MS (SALE_DATE, UPJANG_CODE, CLOSE_YN, I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP) "
                         "VALUES (:D, :U, :FLAG, :EMP, :NOW, :IP, :EMP, :NOW, :IP) "
                         "ON CONFLICT (SALE_DATE, UPJANG_CODE) DO NOTHING"),
          values);
    if (q.numRowsAffected() == 0) refuse(params, zelu::db::kChangedSinceRead);
    return;
  }
  if (flag == QLatin1String("Y"))
    refuse(params, QStringLiteral("영업장마감이 이루어지지 않은 영업장(%1)은 마감여부를 체크할 수 없습니다.")
                       .arg(params.value(QStringLiteral("AUPJANG_CODE"))));
}

namespace {

// The first place whose 마감여부 is not "Y" among the places the closing screen lists for the day
// (those with POS sales or additional sales): empty when every one is checked. Every step asks
// it, so the day's places are found by stepping from one place to the next along the bill
// index, one lookup per place, rather than by reading each of the day's bill lines: on lines
// just written (the day's own, or a day imported) that read costs most of a second per step.
QString UncheckedPlace(DbConnection& db, const ClosingStep& step) {
  SqlQuery q(db);
  q.run(QStringLiteral(R"(
WITH RECURSIVE P (UPJANG_CODE) AS (
  SELECT MIN(UPJANG_CODE) FROM IA010MS WHERE SALE_DATE = :D
  UNION ALL
  SELECT (SELECT MIN(I.UPJANG_CODE) FROM IA010MS I WHERE I.SALE_DATE = :D AND I.UPJANG_CODE > P.UPJANG_CODE)
    FROM P WHERE P.UPJANG_CODE IS NOT NULL)
SELECT M.UPJANG_CODE
  FROM (SELECT UPJANG_CODE FROM P WHERE UPJANG_CODE IS NOT NULL
        UNION
        SELECT UPJANG_CODE FROM KE030MS WHERE SALE_DATE = :D) M
  LEFT JOIN KE020MS K ON K.SALE_DATE = :D AND K.UPJANG_CODE = M.UPJANG_CODE
 WHERE COALESCE(K.CLOSE_YN, 'N') <> 'Y'
 ORDER BY M.UPJANG_CODE
 LIMIT 1)"),
        step.values);
  return q.next() ? q.str(0) : QString();
}

// The first member whose settlements the day's receivables count (KB020DS by processing day, at a
// place) its collections' payment lines of the day (IA020MS at the collection point, pay code
// "171") do not hold, as a collection stopped after its settlements leaves them: the day's
// receivables would fall by what its takings never count. Empty when every collection of the day
// is whole.
QString UnrecordedCollection(DbConnection& db, const ClosingStep& step) {
  SqlQuery q(db);
  q.run(QStringLiteral(R"(
SELECT X.MEMBER_NO
  FROM (SELECT MEMBER_NO, COALESCE(INCOMING, 0) AS AMT FROM KB020DS WHERE REAL_DATE = :D AND REAL_UPJANG IS NOT NULL
        UNION ALL
        SELECT MEMBER_NO, -COALESCE(SALE_AMT, 0) FROM IA020MS
         WHERE SALE_DATE = :D AND UPJANG_CODE = '9991' AND PAY_CODE = '171') X
 GROUP BY X.MEMBER_NO
HAVING SUM(X.AMT) <> 0
 ORDER BY X.MEMBER_NO
 LIMIT 1)"),
        step.values);
  return q.next() ? q.str(0) : QString();
}

}  // namespace

namespace {

// The step run just before `stepNo` in a closing run; empty for the first.
QString previousStep(const QString& stepNo) {
  QString previous;
  for (const char* s : kClosingStepOrder) {
    if (stepNo == QLatin1String(s)) return previous;
    previous = QString::fromLatin1(s);
  }
  throw DbError(QStringLiteral("마감 단계(%1)가 없습니다.").arg(stepNo));
}

// Records `stepNo` as the day's run's last step: the first starts the run (a run left unfinished
// before is dropped), the last ends it. Refused (the text) when a later step's previous one is
// not the last of a run of the same status on the day. Under the closing's lock.
QString recordStep(DbConnection& db, const ClosingStep& step, const QString& stepNo) {
  const QString previous = previousStep(stepNo);
  QVariantMap values = step.values;
  values.insert(QStringLiteral("STATUS"), step.close ? QStringLiteral("2") : QStringLiteral("3"));
  values.insert(QStringLiteral("STEP"), stepNo);
  SqlQuery q(db);
  if (previous.isEmpty()) {
    q.run(QStringLiteral("DELETE FROM KE010DT WHERE SALE_DATE = :D"), values);
    q.run(QStringLiteral("INSERT INTO KE010DT (SALE_DATE, EDIT_STATUS, STEP_NO, %1) VALUES (:D, :STATUS, :STEP, %2)")
              .arg(QLatin1String(kAuditColumns), QLatin1String(kAuditValues)),
          values);
    return {};
  }
  q.run(QStringLiteral("SELECT EDIT_STATUS, STEP_NO FROM KE010DT WHERE SALE_DATE = :D"), values);
  const bool follows = q.next() && q.str(0) == values.value(QStringLiteral("STATUS")).toString() && q.str(1) == previous;
  q.close();
  if (!follows)
    return QStringLiteral("%1의 영업회계 %2 단계(PR_KEI010_%3)는 앞 단계(PR_KEI010_%4)를 마친 뒤에만 실행할 수 있습니다. "
                          "마감여부 파악(PR_KEI010_11)부터 다시 진행하세요.")
        .arg(step.saleDate, step.close ? QStringLiteral("마감") : QStringLiteral("마감취소"), stepNo, previous);
  if (stepNo == QLatin1String(kClosingStepOrder[std::size(kClosingStepOrder) - 1]))
    q.run(QStringLiteral("DELETE FROM KE010DT WHERE SALE_DATE = :D"), values);
  else
    q.run(QStringLiteral("UPDATE KE010DT SET STEP_NO = :STEP, U_EMP_NO = :EMP, U_DATE = :NOW, U_IP = :IP WHERE SALE_DATE = :D"),
          values);
  return {};
}

}  // namespace

std::optional<ClosingStep> BeginClosingStep(DbConnection& db, ProcParams& params, const QString& stepNo) {
  auto step = ReadClosingStep(params);
  if (!step) return std::nullopt;
  const auto refused = [&params](const QString& text) {
    refuse(params, text);
    return std::nullopt;
  };
  // First: on PostgreSQL the closing's snapshot is taken after this wait, so it sees what a
  // flag save or another closing committed meanwhile (both take a lock on KE010MS too).
  db.dialect().lockForNumbering(db, QStringLiteral("KE010MS"));
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT CLOSE_YN FROM KE010MS WHERE SALE_DATE = :D"), step->values);
  const bool closed = q.next() && q.str(0) == QLatin1String("Y");
  q.close();
  if (step->close && closed) return refused(QStringLiteral("%1은(는) 이미 영업회계 마감되었습니다.").arg(step->saleDate));
  if (!step->close && !closed) return refused(QStringLiteral("%1은(는) 영업회계 마감되지 않았습니다.").arg(step->saleDate));
  // Days close in their order, and reopen from the last.
  if (const QString order = ClosingOrderRefusal(db, step->saleDate, step->close); !order.isEmpty()) return refused(order);

  const QString empNo = params.value(QStringLiteral("AU_EMP_NO"));
  const bool openRequest = RequestStateOf(db, step->saleDate) != QLatin1String("F");
  if (step->close && openRequest && !IsCloseApprover(empNo))
    return refused(QStringLiteral("본부장님 결재 득 후 마감을 진행하시기 바랍니다."));
  if (!step->close && !openRequest && !IsCloseApprover(empNo) && !IsCloseExempt(empNo))
    return refused(QStringLiteral("영업회계 전체마감 사유를 입력하시고 다시 마감취소 버튼을 눌러주시기 바랍니다."));
  // Read here, not from the screen's search: another desk may have unchecked a place since.
  if (step->close && !UncheckedPlace(db, *step).isEmpty())
    return refused(QStringLiteral("영업장의 '마감여부'가 모두 체크되어야 영업회계 마감이 가능합니다."));
  if (step->close)
    if (const QString member = UnrecordedCollection(db, *step); !member.isEmpty())
      return refused(QStringLiteral("회원(%1)의 미수금 입금 정산이 입금 영수증에 기록되지 않아 %2은(는) 마감할 수 없습니다. "
                                    "고객미수금 입금처리를 마치십시오.")
                         .arg(member.left(20), step->saleDate));
  if (const QString order = recordStep(db, *step, stepNo); !order.isEmpty()) return refused(order);
  return step;
}

void PR_KEI010_11(DbConnection& db, ProcParams& params) { BeginClosingStep(db, params, QStringLiteral("11")); }

void PR_KEI010_02(DbConnection& db, ProcParams& params) {
  const auto step = BeginClosingStep(db, params, QStringLiteral("02"));
  if (!step) return;
  WriteClosingFigures(db, *step);
  SqlQuery q(db);
  q.run(QStringLiteral("DELETE FROM KE010MS WHERE SALE_DATE = :D"), step->values);
  if (!step->close) return;
  q.run(QStringLiteral("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN, SLIP_NO, %1) VALUES (:D, 'Y', NULL, %2)")
            .arg(QLatin1String(kAuditColumns), QLatin1String(kAuditValues)),
        step->values);
}

QString ReclosingReasonRefusal(const QString& reason) {
  return zelu::cp949::byteLength(reason.trimmed()) <= 3
             ? QStringLiteral("재마감사유를 올바르게 입력하지 않았습니다. 확인하시기 바랍니다.")
             : QString();
}

void PR_KEI010_18(DbConnection& db, ProcParams& params) {
  const QString date = params.value(QStringLiteral("ASALE_DATE")).trimmed();
  const QString empNo = params.value(QStringLiteral("AU_EMP_NO"));
  QVariantMap values{{QStringLiteral("D"), date},
                     {QStringLiteral("EMP"), empNo},
                     {QStringLiteral("IP"), params.value(QStringLiteral("AU_IP"))},
                     {QStringLiteral("NOW"), zelu::AppClock::now()}};
  if (!zelu::fieldcheck::IsCalendarDay(date)) throw zelu::db::ProcRefusal(QStringLiteral("마감일자가 잘못 입력되었습니다."));
  SqlQuery q(db);
  const QString kind = params.value(QStringLiteral("ASTAT_GUBUN"));
  if (kind == QLatin1String("I")) {
    // A request reopens a closed day; on an open one it would only keep the day's closing
    // waiting for an approval.
    if (!DayClosed(db, date)) throw DbError(QStringLiteral("%1은(는) 영업회계 마감되지 않았습니다.").arg(date));
    if (const QString reason = ReclosingReasonRefusal(params.value(QStringLiteral("AREMAGAM_REMARKS"))); !reason.isEmpty())
      throw zelu::db::ProcRefusal(reason);
    db.dialect().lockForNumbering(db, QStringLiteral("KE020DT"));
    q.run(QStringLiteral("SELECT COALESCE(MAX(SEQ_NO), 0) + 1 FROM KE020DT WHERE SALE_DATE = :D"), values);
    q.next();
    values.insert(QStringLiteral("SEQ"), q.value(0).toLongLong());
    values.insert(QStringLiteral("REMARKS"), params.value(QStringLiteral("AREMAGAM_REMARKS")));
    q.close();
    q.run(QStringLiteral("INSERT INTO KE020DT (SALE_DATE, SEQ_NO, UPJANG_GUBUN, REMAGAM_REMARKS, CONFIRM_ID, CONFIRM_YN, %1) "
                         "VALUES (:D, :SEQ, '00', :REMARKS, NULL, 'N', %2)")
              .arg(QLatin1String(kAuditColumns), QLatin1String(kAuditValues)),
          values);
  } else if (kind == QLatin1String("U")) {
    if (!IsCloseApprover(empNo)) throw DbError(QStringLiteral("재마감 요청을 결재할 권한이 없습니다."));
    bool isNumber = false;
    values.insert(QStringLiteral("SEQ"), params.value(QStringLiteral("ASEQ_NO")).trimmed().toLongLong(&isNumber));
    if (!isNumber) throw DbError(QStringLiteral("결재할 재마감 요청이 없습니다."));
    q.run(QStringLiteral("UPDATE KE020DT SET CONFIRM_YN = 'Y', CONFIRM_ID = :EMP, U_EMP_NO = :EMP, U_DATE = :NOW, U_IP = :IP "
                         "WHERE SALE_DATE = :D AND SEQ_NO = :SEQ"),
          values);
    if (q.numRowsAffected() != 1) throw DbError(QStringLiteral("결재할 재마감 요청이 없습니다."));
  } else {
    throw DbError(QStringLiteral("처리할 수 없는 작업입니다."));
  }
}

namespace {
using zelu::db::ParamKind;
using zelu::db::ParamRule;
const ParamRule kCloseDay{.name = "ASALE_DATE", .label = "마감일자", .kind = ParamKind::Day, .required = true,
                          .meaning = zelu::db::Meaning::Day,
                          .why = "the sale day the office works on; the writer checks its state (open, closed) and order",
                          .field = "KEI010 medSaleDate"};
// 마감 closes ("2"), 마감취소 cancels ("3").
const ParamRule kCloseOrCancel{.name = "AEDITSTATUS", .label = "작업구분", .kind = ParamKind::Code, .required = true,
                               .values = {"2", "3"}, .field = "KEI010 bbtCloseSale bbtCancelClose"};
// Each step of a closing ("2") or a cancellation ("3").
const zelu::db::ProcContract kClosingStep{
    {kCloseDay, kCloseOrCancel,
     // The steps close the whole day: the screen names every place ("%").
     {.name = "AUPJANG_CODE", .label = "영업장", .kind = ParamKind::Code, .length = 4, .values = {"%"}},
     zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    "each step first, as _11 does: the day's state (open to close, closed to cancel), the days' order (a day "
    "closed not after the business date), the approval rule and, closing, every listed place's 마감여부 \"Y\" and "
    "every collection of the day whole; _11 starts the day's run (KE010DT), each later step only after the one "
    "before it in that run; no figure changes before the last step"};
}  // namespace

void RegisterClosingProcedures() {
  using zelu::db::ProcRegistry;
  ProcRegistry::add(QStringLiteral("PR_KEI010_01"),
                    {{kCloseDay,
                      {.name = "AUPJANG_CODE", .label = "영업장", .kind = ParamKind::Code, .length = 4, .required = true,
                       .meaning = zelu::db::Meaning::Key,
                       .why = "the listed place whose flag the clerk checks; \"Y\" for a place without its closing row "
                              "is refused",
                       .field = "KEI010 rgrMaechul"},
                      {.name = "ACLOSE_YN", .label = "마감여부", .kind = ParamKind::Code, .values = {"Y", "N"},
                       .field = "KEI010 rgrMaechul"},
                      zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
                     "the day open; \"Y\" only for a place with its own closing row or one this program closes itself"},
                    PR_KEI010_01, CloseFlagLocks);
  const std::pair<const char*, zelu::db::ProcFunction> steps[] = {
      {"PR_KEI010_11", PR_KEI010_11}, {"PR_KEI010_12", PR_KEI010_12}, {"PR_KEI010_13", PR_KEI010_13},
      {"PR_KEI010_14", PR_KEI010_14}, {"PR_KEI010_15", PR_KEI010_15}, {"PR_KEI010_16", PR_KEI010_16},
      {"PR_KEI010_17", PR_KEI010_17}};
  for (const auto& [name, fn] : steps) ProcRegistry::add(QString::fromLatin1(name), kClosingStep, fn);
  ProcRegistry::add(QStringLiteral("PR_KEI010_02"),
                    {{kCloseDay, kCloseOrCancel,
                      {.name = "ACLOSE_YN", .label = "마감여부", .kind = ParamKind::Code, .values = {"Y"}},
                      zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
                     "the last step of a closing or cancellation, after _17 of the day's run; the checks of every step; "
                     "writes every figure of the run and the day's state"},
                    PR_KEI010_02);
  ProcRegistry::add(QStringLiteral("PR_KEI010_18"),
                    {{kCloseDay,
                      {.name = "ASTAT_GUBUN", .label = "처리구분", .kind = ParamKind::Code, .required = true,
                       .values = {"I", "U"}, .field = "KEI010 bbt_SaveConfirmN bbt_SaveConfirmY"},
                      {.name = "ASEQ_NO", .label = "순번", .kind = ParamKind::Count, .max = zelu::db::kIntegerColumnMax,
                       .meaning = zelu::db::Meaning::Key,
                       .why = "\"U\": the day's request the approver chose; none matched is refused (\"I\" numbers its "
                              "own and ignores the number the screen keeps from its last approval)",
                       .field = "KEI010 rgrMagam"},
                      {.name = "AREMAGAM_REMARKS", .label = "재마감 사유", .kind = ParamKind::Text, .length = 200,
                       .meaning = zelu::db::Meaning::FreeText,
                       .why = "the clerk's reason for reopening; \"I\" refuses one of 3 bytes or less",
                       .field = "KEI010 edt_Remarks"},
                      zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
                     "\"I\": a closed day and a reason of more than 3 bytes; \"U\": an approver, and the request of ASEQ_NO on the day"},
                    PR_KEI010_18);
}
