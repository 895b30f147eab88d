/*
 * Saves, corrects and deletes the receptions of the earlier ledger while keeping what they draw
 * within the balance of their deposits. A save brings text parameters to PR_KGI030_02, which
 * copies them into one map of bind values, brings them to their stored form, checks them, and then
 * hands a new row to InsertEarlierReception or updates the existing one. PR_KGI030_05 removes a
 * ticket's receptions together with its issue row. A correction and a delete both lock a deposit
 * before its receptions and ask DepositDrawRefusal whether the money may move.
 * RegisterReceptionProcedures joins both procedures to their contracts, and ReceptionLocks names
 * the rows a save locks.
 */
#include "seasonticket/desk/earlierledger/kgi030_procs.h"

#include "platform/core/appclock.h"
#include "platform/core/fieldcheck.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/proccontract.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/common/deskcontracts.h"
#include "seasonticket/reception/earlierledger.h"
#include "seasonticket/reception/numbering.h"
#include "shell/zipaddress.h"
#include "shell/zzc000.h"

using zelu::db::DbConnection;
using zelu::db::DbError;
using zelu::db::Meaning;
using zelu::db::ParamKind;
using zelu::db::ProcContract;
using zelu::db::ProcParams;
using zelu::db::SqlQuery;

namespace {

QString param(const ProcParams& p, const char* name) { return p.value(QString::fromLatin1(name)); }

// CR LF for every line break, however the memo sent it.
QString storedRemarks(QString text) {
  // CR LF is reduced to LF first, because the next step would otherwise turn an existing CR LF
  // into CR CR LF. "a\r\nb\nc" ends as "a\r\nb\r\nc".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text;
}

// The columns of a reception row the procedure writes after changing the sent text.
constexpr int kZipCodeLength = 6, kRemarksLength = 200;

// The earlier ledger's season the reception belongs to.
zelu::db::ParamRule ReceptionSeason() {
  // A copy of the shared season rule: the meaning and the reason are replaced here, the remaining
  // checks stay those of deskcontract::kSeasonYear.
  zelu::db::ParamRule rule = deskcontract::kSeasonYear;
  rule.meaning = Meaning::Key;
  rule.why = QStringLiteral("the earlier ledger's season of the reception or ticket");
  return rule;
}

// A reception row of the correction screen; personal fields are limited in clear, as the
// screen takes them (their columns hold the protected form).
const ProcContract kKGI030_02{
    {ReceptionSeason(),
     {.name = "AACCEPT_NO", .label = "접수번호", .kind = ParamKind::Code, .length = 10, .required = true,
      .statuses = {"1"}, .meaning = Meaning::Key,
      .why = "the reception the clerk corrects (a new one is numbered by the writer); none stored is refused"},
     {.name = "AACCEPT_DATE", .label = "접수일자", .kind = ParamKind::Day, .required = true, .meaning = Meaning::Day,
      .why = "the reception day the clerk types: any calendar day, no money is booked on it"},
     {.name = "AMEMBER_NO", .label = "회원번호", .kind = ParamKind::Code, .length = 10, .meaning = Meaning::Code,
      .why = "the member number the clerk types; it only picks the ticket's series (60 with, 61 without)"},
     {.name = "AAPPLICANT_NAME", .label = "신청자명", .kind = ParamKind::Text, .length = 40, .required = true,
      .meaning = Meaning::FreeText, .why = "the applicant's name the clerk types"},
     {.name = "ASEX", .label = "성별", .kind = ParamKind::Code, .values = {"1", "2"}},
     {.name = "AID_NO", .label = "주민등록번호", .kind = ParamKind::Text, .length = 14, .required = true,
      .meaning = Meaning::FreeText, .why = "the applicant's identification the clerk types (personal, no master)"},
     {.name = "ATEL_NO", .label = "전화번호", .kind = ParamKind::Text, .length = 20, .required = true,
      .meaning = Meaning::FreeText, .why = "the applicant's telephone the clerk types"},
     {.name = "AEMAIL", .label = "E-Mail", .kind = ParamKind::Text, .length = 30, .meaning = Meaning::FreeText,
      .why = "the applicant's e-mail the clerk types"},
     // With or without its hyphen ("999-999"); stored without it.
     {.name = "AZIP_CODE", .label = "우편번호", .kind = ParamKind::Code, .length = kZipCodeLength + 1,
      .meaning = Meaning::Code,
      .why = "the postcode the clerk types or picks in the zip lookup; it need not be in the zip table (the first "
             "address line then stays blank)"},
     {.name = "AADDRESS1", .label = "주소1", .kind = ParamKind::Text, .length = 60, .meaning = Meaning::FreeText,
      .why = "the address the clerk picks through the zip lookup: one the zip table holds for the postcode, or blank"},
     {.name = "AADDRESS2", .label = "주소2", .kind = ParamKind::Text, .length = 60, .meaning = Meaning::FreeText,
      .why = "the applicant's address the clerk types"},
     {.name = "AACCEPT_GUBUN", .label = "접수방법", .kind = ParamKind::Code, .length = 2, .meaning = Meaning::Code,
      .why = "a K0009 code the grid names but does not refuse: a master rule would refuse what the screen saves"},
     {.name = "AISSUE_GUBUN", .label = "발급종류", .kind = ParamKind::Code, .length = 1, .meaning = Meaning::Code,
      .why = "a K0010 code the grid names but does not refuse: a master rule would refuse what the screen saves"},
     // A rate kind of the common codes with a name: the ledger's lists show it by that name.
     {.name = "ARATE_GUBUN", .label = "요금구분", .kind = ParamKind::Code, .length = 1, .required = true,
      .master = {.table = "ZX010MS", .column = "DETAIL", .filterColumn = "HEAD", .filterValue = "K0011",
                 .namedBy = "DETAIL_NAME"}},
     {.name = "ADAESO_GUBUN", .label = "대소구분", .kind = ParamKind::Code, .values = {"1", "2"}},
     {.name = "ASEASON_TICKET_AMT", .label = "금액", .kind = ParamKind::Amount, .required = true, .negative = true,
      .accepts = "negative: the row check lets a negative amount pass; it gives money back to the deposit",
      .meaning = Meaning::Amount, .why = "the clerk's reception amount: drawn from the deposit, within its balance under its lock"},
     {.name = "AREMARKS", .label = "접수참고사항", .kind = ParamKind::Text, .length = kRemarksLength,
      .meaning = Meaning::FreeText, .why = "the clerk's remark"},
     {.name = "ASEQ_NO", .label = "순번", .kind = ParamKind::Code, .length = 10, .meaning = Meaning::Key,
      .why = "the deposit a new reception draws from; none of the season is refused (a correction reads its own)"},
     deskcontract::kEditStatus, zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    "a new reception (\"2\") names a deposit of the season (ASEQ_NO) and draws its amount from it, no more than "
    "it holds, under the deposit's lock; a correction (\"1\"): the reception of the key, unchanged since it was "
    "read, drawing only the increase"};

// What the row would hold beyond its column once the procedure changed the text; empty when
// it fits.
QString StoredLengthProblem(const QString& label, const QString& stored, int length) {
  // Exactly `length` still fits. Remarks of 200 characters pass, 201 give a message naming both
  // 200 and 201. The count is in QString units, so a Korean syllable counts as one.
  if (stored.size() <= length) return {};
  return QStringLiteral("%1이(가) %2자를 넘습니다 (%3자).").arg(label).arg(length).arg(stored.size());
}

}  // namespace

// Puts the code alone into a parameter set and lets the contract's ARATE_GUBUN rule judge it. A
// change of that rule in kKGI030_02 therefore reaches the callers without an edit here.
QString RateKindRefusal(DbConnection& db, const QString& rateGubun) {
  ProcParams params;
  params.setValue(QStringLiteral("ARATE_GUBUN"), rateGubun);
  return zelu::db::RuleRefusal(db, kKGI030_02, QStringLiteral("ARATE_GUBUN"), params);
}

// Normalises and checks the input first, then branches on AEDITSTATUS. Refusals leave by
// exception, so the caller's transaction has to be rolled back by whoever opened it.
void PR_KGI030_02(DbConnection& db, ProcParams& params) {
  const QString seasonYear = param(params, "ASEASON_YEAR").trimmed();
  // One map of bind values serves the statements below, each naming just the values it needs. The
  // time is read once, so U_DATE comes from the start of the save.
  QVariantMap v{{QStringLiteral("SEASON_YEAR"), seasonYear},
                {QStringLiteral("EMP_NO"), param(params, "AU_EMP_NO")},
                {QStringLiteral("IP"), param(params, "AU_IP")},
                {QStringLiteral("NOW"), zelu::AppClock::now()}};
  // The keys are the parameter names without their leading "A": "SEX" is read from ASEX. ACCEPT_NO
  // is left out on purpose of the list, since a correction adds it in its own branch and a new row
  // must not carry the number sent.
  for (const char* field : {"ACCEPT_DATE", "MEMBER_NO", "APPLICANT_NAME", "SEX", "ID_NO", "TEL_NO", "EMAIL", "ZIP_CODE",
                            "ADDRESS1", "ADDRESS2", "ACCEPT_GUBUN", "ISSUE_GUBUN", "RATE_GUBUN", "DAESO_GUBUN", "SEQ_NO"})
    v.insert(QString::fromLatin1(field), params.value(QStringLiteral("A") + QString::fromLatin1(field)));
  // The contract admits seven characters to leave room for the hyphen, the column holds six.
  // "123-456" becomes "123456" and fits; "1234567" has no hyphen to lose and is refused by the
  // length check below.
  v.insert(QStringLiteral("ZIP_CODE"), v.value(QStringLiteral("ZIP_CODE")).toString().remove(QLatin1Char('-')));
  const QString acceptDate = v.value(QStringLiteral("ACCEPT_DATE")).toString().trimmed();
  if (const QString problem = zelu::fieldcheck::DateProblem(QStringLiteral("접수일자"), acceptDate, true); !problem.isEmpty())
    throw zelu::db::ProcRefusal(problem + QLatin1Char('.'));
  // The trimmed day that passed the check replaces the raw one, so the value tested is the value
  // stored.
  v.insert(QStringLiteral("ACCEPT_DATE"), acceptDate);
  // Converted once to a 64-bit whole number: the balance check and the stored column then work
  // from the same value, with its sign kept.
  v.insert(QStringLiteral("SEASON_TICKET_AMT"), param(params, "ASEASON_TICKET_AMT").trimmed().toLongLong());
  v.insert(QStringLiteral("REMARKS"), storedRemarks(param(params, "AREMARKS")));
  // Lengths are measured after the changes above, because CR LF makes remarks longer than what was
  // sent. A remark of 199 characters that includes three lone line feeds grows to 202 and is
  // refused here, before the database could reject it.
  for (const QString& problem :
       {StoredLengthProblem(QStringLiteral("우편번호"), v.value(QStringLiteral("ZIP_CODE")).toString(), kZipCodeLength),
        StoredLengthProblem(QStringLiteral("접수참고사항"), v.value(QStringLiteral("REMARKS")).toString(), kRemarksLength)})
    if (!problem.isEmpty()) throw zelu::db::ProcRefusal(problem);
  SqlQuery q(db);
  const QString status = param(params, "AEDITSTATUS");
  const qint64 amount = v.value(QStringLiteral("SEASON_TICKET_AMT")).toLongLong();
  if (status == QLatin1String("2")) {
    // Tests the length alone, four characters, before the writer numbers the row by season.
    if (seasonYear.size() != 4) throw DbError(QStringLiteral("시즌연도가 잘못되었습니다: ") + seasonYear);
    // A reception spends a deposit: without one it would hang off nothing and no list would show it.
    const QString depositNo = v.value(QStringLiteral("SEQ_NO")).toString().trimmed();
    if (depositNo.isEmpty()) throw zelu::db::ProcRefusal(kReceptionWithoutDeposit);
    // Puts back the trimmed number, so the writer looks up the same deposit number that was just
    // found not to be blank.
    v.insert(QStringLiteral("SEQ_NO"), depositNo);
    // The writer locks the deposit and refuses one not stored or an amount beyond its balance.
    InsertEarlierReception(db, v);
  } else if (status == QLatin1String("1")) {
    // The correction's key together with the season; the reads, the unchanged check and the update
    // below rely on it.
    v.insert(QStringLiteral("ACCEPT_NO"), param(params, "AACCEPT_NO"));
    // An address line changed (or its zip code) is one the zip code names; the one stored stays
    // as it is when the correction is of other fields.
    q.run(QStringLiteral("SELECT ZIP_CODE, FN_ZA010MS_04(ADDRESS1) FROM KG020MS WHERE SEASON_YEAR = :SEASON_YEAR "
                         "AND ACCEPT_NO = :ACCEPT_NO"),
          v);
    // ADDRESS1 is stored in a converted form, so the query reads it through FN_ZA010MS_04 to
    // compare clear text with clear text. The sent postcode has lost its hyphen by now, so
    // "123-456" equals a stored "123456". Without a stored row the result is false and the address
    // is checked like a changed one.
    const bool addressKept = q.next() && q.str(0).trimmed() == v.value(QStringLiteral("ZIP_CODE")).toString().trimmed() &&
                             q.str(1).trimmed() == v.value(QStringLiteral("ADDRESS1")).toString().trimmed();
    // The result is finished with before the checks below run statements of their own on this
    // connection.
    q.close();
    if (!addressKept)
      if (const QString refusal = ZipAddressRefusal(db, v.value(QStringLiteral("ZIP_CODE")).toString(),
                                                    v.value(QStringLiteral("ADDRESS1")).toString());
          !refusal.isEmpty())
        throw zelu::db::ProcRefusal(refusal);
    // Only while the reception still holds what the caller read of it (personal fields in
    // their stored form).
    zelu::db::RequireUnchangedSinceRead(
        db, params, QStringLiteral("KG020MS"),
        {{QStringLiteral("SEASON_YEAR"), seasonYear}, {QStringLiteral("ACCEPT_NO"), v.value(QStringLiteral("ACCEPT_NO"))}},
        ReceptionCheckedColumns());
    // The row keeps its deposit; a larger amount takes the difference from it, under its lock.
    q.run(QStringLiteral("SELECT SEQ_NO FROM KG020MS WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO"), v);
    // The deposit is the one the stored row names. A differing ASEQ_NO in the input has no effect
    // on a correction.
    if (q.next()) {
      const QString depositNo = q.str(0);
      // The deposit is locked before the reception row, the same order the delete uses. Taken the
      // other way round, two desks working on one deposit could each wait for the other's lock.
      const std::optional<qint64> balance = LockedDepositBalance(db, seasonYear, depositNo);
      // The amount is read again with the lock clause, so the difference below is taken from a
      // value no other desk can change before the update. A null amount counts as 0.
      q.run(QStringLiteral("SELECT COALESCE(SEASON_TICKET_AMT, 0) AS AMT FROM KG020MS "
                           "WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO") +
                db.dialect().lockClause(db, QStringLiteral("KG020MS")),
            v);
      qint64 before = 0;
      if (q.next()) before = q.int64(QStringLiteral("AMT"));
      // Only the difference moves, as the stored amount is already drawn. From 100000 to 130000
      // the draw is 30000, which the balance has to cover; from 100000 to 80000 it is -20000,
      // which gives money back.
      const QString refusal = DepositDrawRefusal(balance, amount - before, depositNo);
      if (!refusal.isEmpty()) throw DbError(refusal);
    }
    // SEASON_TICKET_NO and SEQ_NO are absent from the SET list, so the ticket and the deposit
    // stay. Adding or removing a member number therefore leaves the ticket number's series as it
    // was. ADDRESS1 goes in through FN_ZA010MS_10 and is compared above through FN_ZA010MS_04: a
    // change to one side needs the other.
    q.run(QStringLiteral(R"(
      UPDATE KG020MS SET ACCEPT_DATE = :ACCEPT_DATE, MEMBER_NO = :MEMBER_NO, APPLICANT_NAME = :APPLICANT_NAME,
        SEX = :SEX, ID_NO = FN_ZA010MS_03(:ID_NO), TEL_NO = FN_ZA010MS_03(:TEL_NO), EMAIL = FN_ZA010MS_03(:EMAIL),
        ZIP_CODE = :ZIP_CODE, ADDRESS1 = FN_ZA010MS_10(:ADDRESS1), ADDRESS2 = FN_ZA010MS_10(:ADDRESS2),
        DAESO_GUBUN = :DAESO_GUBUN, ACCEPT_GUBUN = :ACCEPT_GUBUN, ISSUE_GUBUN = :ISSUE_GUBUN,
        RATE_GUBUN = :RATE_GUBUN, SEASON_TICKET_AMT = :SEASON_TICKET_AMT, REMARKS = :REMARKS,
        U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
      WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO)"),
          v);
    // An UPDATE that matches no row is not an SQL error, so the number of rows is checked on its
    // own.
    zelu::db::RequireRowsAffected(q);
  } else {
    // Reached by any status other than "1" and "2", including a blank one, before a statement has
    // run.
    throw DbError(QStringLiteral("처리할 수 없는 작업입니다."));
  }
}

namespace {
// The key is a ticket number, not a reception number: the delete covers each reception of the
// season that carries it.
const ProcContract kKGI030_05{
    {ReceptionSeason(),
     {.name = "ASEASON_TICKET_NO", .label = "시즌권번호", .kind = ParamKind::Code, .length = 10, .required = true,
      .meaning = Meaning::Key, .why = "the ticket whose receptions the clerk deletes; none stored is refused"}},
    "the ticket is not issued (KG030MS.ISSUE_YN), has reception rows, and each deposit they drew from still covers "
    "giving their amounts back, read under the deposit's lock"};
}  // namespace
// Names the same columns the correction's UPDATE fills from the clerk's input. A column added
// there but not here could overwrite another desk's change unnoticed. The list is built on the
// first call and shared by reference, so the delete copies it before appending SEASON_TICKET_NO.
const QStringList& ReceptionCheckedColumns() {
  static const QStringList columns = {
      QStringLiteral("ACCEPT_DATE"),  QStringLiteral("MEMBER_NO"),   QStringLiteral("APPLICANT_NAME"),
      QStringLiteral("SEX"),          QStringLiteral("ID_NO"),       QStringLiteral("TEL_NO"),
      QStringLiteral("EMAIL"),        QStringLiteral("ZIP_CODE"),    QStringLiteral("ADDRESS1"),
      QStringLiteral("ADDRESS2"),     QStringLiteral("DAESO_GUBUN"), QStringLiteral("ACCEPT_GUBUN"),
      QStringLiteral("ISSUE_GUBUN"),  QStringLiteral("RATE_GUBUN"),  QStringLiteral("SEASON_TICKET_AMT"),
      QStringLiteral("REMARKS")};
  return columns;
}

namespace {
// Locks, in the one order, the deposits the ticket's receptions draw from, the receptions and
// the ticket's issue row; the deposits' numbers locked.
QStringList TicketDepositLocks(DbConnection& db, const QVariantMap& v) {
  const QString seasonYear = v.value(QStringLiteral("SEASON_YEAR")).toString();
  zelu::db::SaveLocks locks;
  QStringList deposits;
  SqlQuery q(db);
  // Read without a lock, because the keys to lock are known only from this result. The rows can
  // still change until the locks are held, which is why the caller reads them a second time.
  q.run(QStringLiteral("SELECT SEQ_NO, ACCEPT_NO FROM KG020MS WHERE SEASON_YEAR = :SEASON_YEAR AND SEASON_TICKET_NO = :TICKET_NO"),
        v);
  while (q.next()) {
    const QString depositNo = q.str(0).trimmed();
    // Receptions of one ticket may share a deposit. Three receptions on deposits 7, 7 and 9 give
    // two KG010MS rows and three KG020MS rows.
    if (!depositNo.isEmpty() && !deposits.contains(depositNo)) {
      deposits << depositNo;
      locks.rows.push_back({QStringLiteral("KG010MS"),
                            {{QStringLiteral("SEASON_YEAR"), seasonYear}, {QStringLiteral("SEQ_NO"), depositNo}}});
    }
    locks.rows.push_back(
        {QStringLiteral("KG020MS"), {{QStringLiteral("SEASON_YEAR"), seasonYear}, {QStringLiteral("ACCEPT_NO"), q.str(1)}}});
  }
  // The issue row is found by the ticket number alone, without a season. It is listed even if no
  // reception was found, so a ticket without receptions still goes through the same path.
  locks.rows.push_back({QStringLiteral("KG030MS"), {{QStringLiteral("SEASON_TICKET_NO"), v.value(QStringLiteral("TICKET_NO"))}}});
  // The rows were collected with deposits and receptions mixed. They are handed over as one set,
  // so the locking order is settled in LockInOrder and not by the order of the loop.
  zelu::db::LockInOrder(db, locks);
  return deposits;
}
}  // namespace

// Takes its locks, makes its checks and deletes last. Some refusals come back as text in
// AERROR_MSG with a normal return, others are thrown, so a caller has to look at both.
void PR_KGI030_05(DbConnection& db, ProcParams& params) {
  const QString ticketNo = param(params, "ASEASON_TICKET_NO").trimmed();
  const QVariantMap v{{QStringLiteral("SEASON_YEAR"), param(params, "ASEASON_YEAR").trimmed()},
                      {QStringLiteral("TICKET_NO"), ticketNo}};
  // First its locks, in the one order (the deposits before their receptions, as a correction
  // takes them): the deposits are found through the ticket's receptions, read before the lock
  // and again under it; a reception moved to another deposit meanwhile refuses the delete.
  const QStringList lockedDeposits = TicketDepositLocks(db, v);
  // A listed reception is deleted only while it holds what the caller read of it, its ticket
  // number included.
  if (params.contains(QStringLiteral("AACCEPT_NO")))
    zelu::db::RequireUnchangedSinceRead(
        db, params, QStringLiteral("KG020MS"),
        {{QStringLiteral("SEASON_YEAR"), v.value(QStringLiteral("SEASON_YEAR"))},
         {QStringLiteral("ACCEPT_NO"), param(params, "AACCEPT_NO").trimmed()}},
        QStringList(ReceptionCheckedColumns()) << QStringLiteral("SEASON_TICKET_NO"));
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT ISSUE_YN FROM KG030MS WHERE SEASON_TICKET_NO = :TICKET_NO") +
            db.dialect().lockClause(db, QStringLiteral("KG030MS")),
        v);
  // A ticket without an issue row counts as not issued and may be deleted. The row is read with
  // the lock clause, so it cannot become issued between this test and the delete.
  if (q.next() && q.str(0) == QLatin1String("Y")) {
    params.setValue(QStringLiteral("AERROR_MSG"), QStringLiteral("이미 발급이 되었습니다.") + ticketNo);
    return;
  }
  // A reception's amount goes back to its deposit; one of a negative amount takes money from
  // it, so it is checked as any other draw, under the deposit's lock.
  q.run(QStringLiteral("SELECT SEQ_NO, SUM(COALESCE(SEASON_TICKET_AMT, 0)) AS AMT FROM KG020MS "
                       "WHERE SEASON_YEAR = :SEASON_YEAR AND SEASON_TICKET_NO = :TICKET_NO GROUP BY SEQ_NO ORDER BY SEQ_NO"),
        v);
  // The sums are per deposit, not per reception: 50000 and -20000 on the same deposit count as
  // 30000. They are gathered before the balances are read, so each deposit is checked before the
  // first row is deleted.
  QList<QPair<QString, qint64>> deposits;
  while (q.next()) deposits.append({q.str(0), q.int64(QStringLiteral("AMT"))});
  // This second reading must name no deposit beyond those locked from the first. If the first
  // found deposit 12 and a reception now hangs on 15, the balance of 15 was not locked in order,
  // and the delete is refused.
  for (const auto& deposit : deposits)
    if (!lockedDeposits.contains(deposit.first.trimmed())) throw zelu::db::ProcRefusal(zelu::db::kChangedSinceRead);
  for (const auto& [depositNo, amount] : deposits) {
    // The sign is turned because a delete undoes the draw. A sum of 30000 becomes a draw of -30000
    // and returns money; a sum of -20000 becomes a draw of 20000, which the balance has to cover.
    const QString refusal = DepositDrawRefusal(LockedDepositBalance(db, v.value(QStringLiteral("SEASON_YEAR")).toString(),
                                                                    depositNo),
                                               -amount, depositNo);
    if (!refusal.isEmpty()) {
      params.setValue(QStringLiteral("AERROR_MSG"), refusal);
      return;
    }
  }
  q.run(QStringLiteral("DELETE FROM KG020MS WHERE SEASON_YEAR = :SEASON_YEAR AND SEASON_TICKET_NO = :TICKET_NO"), v);
  // Returning here also protects the issue row. The DELETE that follows knows no season, so a
  // ticket number given with the wrong season must not get that far.
  if (q.numRowsAffected() < 1) {
    params.setValue(QStringLiteral("AERROR_MSG"), QStringLiteral("삭제할 자료가 없습니다."));
    return;
  }
  q.run(QStringLiteral("DELETE FROM KG030MS WHERE SEASON_TICKET_NO = :TICKET_NO"), v);
}

namespace {
// A new reception locks the deposit it draws from; a correction the reception and its deposit.
zelu::db::SaveLocks ReceptionLocks(const ProcParams& params) {
  const QString seasonYear = param(params, "ASEASON_YEAR").trimmed();
  const QString status = param(params, "AEDITSTATUS");
  if (status != QLatin1String("1") && status != QLatin1String("2")) return {};
  zelu::db::SaveLocks locks;
  // A blank deposit number adds no lock: a new reception is then refused by the procedure, and a
  // correction finds its deposit in the stored row.
  if (const QString depositNo = param(params, "ASEQ_NO").trimmed(); !depositNo.isEmpty())
    locks.rows.push_back(
        {QStringLiteral("KG010MS"), {{QStringLiteral("SEASON_YEAR"), seasonYear}, {QStringLiteral("SEQ_NO"), depositNo}}});
  if (status == QLatin1String("1"))
    locks.rows.push_back({QStringLiteral("KG020MS"),
                          {{QStringLiteral("SEASON_YEAR"), seasonYear}, {QStringLiteral("ACCEPT_NO"), param(params, "AACCEPT_NO")}}});
  return locks;
}
}  // namespace

// Registers each procedure under its name with its contract. The pairs tie a parameter to the
// KGI030 control it comes from; they are plain text, so a renamed control has to be renamed here
// too.
void RegisterReceptionProcedures() {
  // The reception panel of KGI030.
  zelu::db::ProcRegistry::add(
      QStringLiteral("PR_KGI030_02"),
      deskcontract::WithClerkFields(
          kKGI030_02, {{"AACCEPT_DATE", "KGI030 medAcceptDate"}, {"AMEMBER_NO", "KGI030 edtMemberNo"},
                       {"AAPPLICANT_NAME", "KGI030 edtAcceptName"}, {"ASEX", "KGI030 cbbSex"},
                       {"ADAESO_GUBUN", "KGI030 cbbDaeso"}, {"AID_NO", "KGI030 medIDNo"}, {"ATEL_NO", "KGI030 edtTelNo"},
                       {"AEMAIL", "KGI030 edtEmail"}, {"AZIP_CODE", "KGI030 medZipCode"},
                       {"AADDRESS1", "KGI030 wlbAddress1"},
                       {"AADDRESS2", "KGI030 edtAddress2"}, {"AACCEPT_GUBUN", "KGI030 edtAcceptGubun"},
                       {"AISSUE_GUBUN", "KGI030 edtIssueGubun"}, {"ARATE_GUBUN", "KGI030 edtRateGubun"},
                       {"ASEASON_TICKET_AMT", "KGI030 wneSeasonTicketAmt"}, {"AREMARKS", "KGI030 meoRemarks"},
                       {"ASEQ_NO", "KGI030 edtIpgumNo"}}),
      PR_KGI030_02, ReceptionLocks);
  // Registered without a lock function: the deposits to lock can be learned only by reading the
  // ticket's receptions, so the procedure does that itself through TicketDepositLocks.
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KGI030_05"),
                              deskcontract::WithClerkFields(kKGI030_05, {{"ASEASON_TICKET_NO", "KGI030 rgrGrid"}}),
                              PR_KGI030_05);
}
