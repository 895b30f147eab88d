/*
 * Enters receptions in KG020MS, each spending part of a deposit in KG010MS, and answers how much
 * of a deposit is still unspent. InsertEarlierReception checks the handed values, locks the
 * deposit and weighs the amount against its balance, and only then takes the numbering lock, draws
 * the two numbers and inserts the row. All of this has to run in one transaction of the caller,
 * because the balance and the numbers hold only while the locks do. One contract describes the
 * values for direct calls and, with screen fields added, for the writer registered under
 * InsertEarlierReception. Refusals the clerk can act on are thrown as ProcRefusal, used-up number
 * ranges as DbError.
 */
#include "seasonticket/reception/earlierledger.h"

#include <tuple>

#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "platform/db/proccontract.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "platform/grid/twformat.h"
#include "seasonticket/reception/numbering.h"
#include "shell/zipaddress.h"
#include "shell/zzc000.h"

using zelu::db::DbConnection;
using zelu::db::DbError;
using zelu::db::SqlQuery;

namespace {

// The season's next reception number and the next ticket number of the series, five and ten
// digits; the caller holds the numbering lock of KG020MS.
QPair<QString, QString> nextNumbers(DbConnection& db, const QString& seasonYear, const QString& series) {
  // The number is stored as text, so it is cast before the maximum is taken and raised. With 00041
  // as the season's highest, NEXT_NO is 42 and 00042 is returned; a season without receptions
  // starts at 00001.
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 AS NEXT_NO FROM KG020MS WHERE SEASON_YEAR = :SEASON_YEAR")
            .arg(db.dialect().castToInteger(QStringLiteral("ACCEPT_NO"))),
        {{QStringLiteral("SEASON_YEAR"), seasonYear}});
  q.next();
  const qint64 acceptNo = q.int64(QStringLiteral("NEXT_NO"));
  // 99999 is the last number that fits five digits; one more would break the fixed width.
  if (acceptNo > 99999) throw DbError(QStringLiteral("%1 시즌의 접수번호(99999)가 모두 사용되었습니다.").arg(seasonYear));
  const QString prefix = seasonticket::TicketNoPrefix(series, seasonYear);
  // A text maximum is enough here: the serial is zero-filled to six digits, so text order equals
  // number order within one prefix. With no ticket yet in the series, MAX gives a row holding
  // null, not an empty result.
  q.run(QStringLiteral("SELECT MAX(SEASON_TICKET_NO) AS TICKET_NO FROM KG020MS "
                       "WHERE SEASON_YEAR = :SEASON_YEAR AND SUBSTR(SEASON_TICKET_NO, 1, 4) = :PREFIX"),
        {{QStringLiteral("SEASON_YEAR"), seasonYear}, {QStringLiteral("PREFIX"), prefix}});
  const QString highest = q.next() ? q.str(0) : QString();
  // Skips the four characters of the prefix and counts on from the rest: a ticket ending in 000123
  // gives serial 124, stored as 000124.
  const qint64 serial = SafeStrToInt64(highest.mid(4)) + 1;
  if (serial > 999999)
    throw DbError(QStringLiteral("%1 시즌 %2 계열의 시즌권번호가 모두 사용되었습니다.").arg(seasonYear, series));
  return {seasonticket::PadLeft(QString::number(acceptNo), 5), prefix + seasonticket::PadLeft(QString::number(serial), 6)};
}

// Personal fields are stored as cipher text (FN_ZA010MS_03): a character of clear text takes up
// to four of the column (92 more for the whole), so 75 fit VARCHAR(400) and 200 VARCHAR(1000).
const zelu::db::ProcContract kEarlierReceptionContract{
    .params = [] {
      using zelu::db::Meaning;
      using zelu::db::ParamKind;
      // These four rules are written out because they carry settings the loop below has no place
      // for: required, negative and accepts. The list is filled by a lambda called on the spot, so
      // the contract can stay const.
      QList<zelu::db::ParamRule> rules{
          {.name = "SEASON_YEAR", .label = "시즌년도", .kind = ParamKind::Code, .length = 4, .required = true,
           .meaning = Meaning::Key, .why = "the season of the deposit; the writer draws the reception and ticket numbers in it"},
          {.name = "SEQ_NO", .label = "입금순번", .kind = ParamKind::Code, .length = 10, .required = true,
           .meaning = Meaning::Key, .why = "the deposit the reception spends; the writer locks it and refuses one not stored"},
          {.name = "ACCEPT_DATE", .label = "접수일자", .kind = ParamKind::Day, .required = true, .meaning = Meaning::Day,
           .why = "the reception day the clerk types in the ledger (the deposit's day when none)"},
          {.name = "SEASON_TICKET_AMT", .label = "금액", .kind = ParamKind::Amount, .negative = true,
           .accepts = "negative: the earlier ledger's reception of a negative amount gives money back to its "
                      "deposit (the procedures' contracts say when)",
           .meaning = Meaning::Amount,
           .why = "the clerk's amount; the writer refuses one beyond the deposit's balance under its lock"}};
      // The ledger's row as the clerk typed it; codes of no stated list.
      for (const auto& [name, label, kind, length, meaning, why] :
           {std::tuple{"MEMBER_NO", "회원번호", ParamKind::Code, 10, Meaning::Code, "the resort member the clerk typed"},
            {"APPLICANT_NAME", "신청자명", ParamKind::Text, 40, Meaning::FreeText, "the holder's name the clerk types"},
            {"APPLICANT_NAME_ENG", "영문이름", ParamKind::Text, 100, Meaning::FreeText, "the web application's English name"},
            {"SEX", "성별", ParamKind::Code, 1, Meaning::Code, "the sex the clerk types"},
            {"ID_NO", "주민등록번호", ParamKind::Text, 14, Meaning::FreeText, "the holder's identification the clerk types"},
            {"TEL_NO", "전화번호", ParamKind::Text, 20, Meaning::FreeText, "the holder's telephone the clerk types"},
            {"EMAIL", "E-Mail", ParamKind::Text, 75, Meaning::FreeText, "the holder's e-mail the clerk types"},
            {"ZIP_CODE", "우편번호", ParamKind::Code, 6, Meaning::Code, "the zip code the clerk types"},
            {"ADDRESS1", "주소1", ParamKind::Text, 200, Meaning::FreeText,
             "the address the clerk picks through the zip lookup: one ZX035MS holds for ZIP_CODE, or blank"},
            {"ADDRESS2", "주소2", ParamKind::Text, 200, Meaning::FreeText, "the rest of the address the clerk types"},
            {"DAESO_GUBUN", "대소구분", ParamKind::Code, 1, Meaning::Code, "adult or child as the clerk types it"},
            {"ACCEPT_GUBUN", "접수방법", ParamKind::Code, 2, Meaning::Code, "the reception method the clerk types"},
            {"ISSUE_GUBUN", "발급종류", ParamKind::Code, 1, Meaning::Code, "the issue kind the clerk types"},
            {"RATE_GUBUN", "요금구분", ParamKind::Code, 1, Meaning::Code, "the rate kind the clerk types"},
            {"REMARKS", "접수참고사항", ParamKind::Text, 200, Meaning::FreeText, "the clerk's remark"},
            {"AFRESERVENO", "인터넷접수", ParamKind::Code, 30, Meaning::Code,
             "the web application the deposit was made from; none at the desk"},
            {"EMP_NO", "작업자 사번", ParamKind::Text, 20, Meaning::Session, ""},
            {"IP", "작업자 IP", ParamKind::Text, 40, Meaning::Session, ""}})
        rules.append({.name = name, .label = label, .kind = kind, .length = length, .meaning = meaning, .why = why});
      return rules;
    }(),
    .needs = "the caller's transaction; the deposit SEQ_NO stored and holding the amount (checked under the "
             "deposit's lock); the season's reception and ticket numbers not used up"};

// NOW is set aside because the contract has no rule for it. Every other entry goes over as text,
// so a null value arrives as an empty one.
zelu::db::ProcParams earlierReceptionParams(const QVariantMap& values) {
  zelu::db::ProcParams p;
  for (auto it = values.begin(); it != values.end(); ++it)
    if (it.key() != QLatin1String("NOW")) p.setValue(it.key(), it.value().toString());
  return p;
}

}  // namespace

// Only computes the number and stores nothing, so the caller has to insert the deposit while the
// lock is still held. The result is a plain number without zero-filling: 8 after a highest SEQ_NO
// of 7, and 1 in an empty season.
qint64 NextDepositNo(DbConnection& db, const QString& seasonYear) {
  // The lock must precede the query; otherwise two desks could read the same maximum and draw the
  // same number.
  db.dialect().lockForNumbering(db, QStringLiteral("KG010MS"));
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 AS NEXT_NO FROM KG010MS WHERE SEASON_YEAR = :SEASON_YEAR")
            .arg(db.dialect().castToInteger(QStringLiteral("SEQ_NO"))),
        {{QStringLiteral("SEASON_YEAR"), seasonYear}});
  q.next();
  return q.int64(QStringLiteral("NEXT_NO"));
}

// Takes the map by value because it adds to it, and returns the reception number and ticket number
// in that order. The caller supplies NOW, EMP_NO and IP along with the reception's fields, as the
// INSERT binds them.
QPair<QString, QString> InsertEarlierReception(DbConnection& db, QVariantMap values) {
  // Runs on the map as handed, before ACCEPT_NO and SEASON_TICKET_NO are added, since the contract
  // has no rules for those two.
  zelu::db::RequireContract(db, kEarlierReceptionContract, earlierReceptionParams(values));
  if (const QString refusal = ZipAddressRefusal(db, values.value(QStringLiteral("ZIP_CODE")).toString(),
                                                values.value(QStringLiteral("ADDRESS1")).toString());
      !refusal.isEmpty())
    throw zelu::db::ProcRefusal(refusal);
  // The reception spends its deposit: the deposit is locked before the numbers are drawn, and
  // a reception of more than its unspent balance is refused, whoever calls.
  const QString seqNo = values.value(QStringLiteral("SEQ_NO")).toString().trimmed();
  // From here the deposit stays locked until the transaction ends, so a second reception on it
  // waits and then sees the balance this one left.
  const std::optional<qint64> balance =
      LockedDepositBalance(db, values.value(QStringLiteral("SEASON_YEAR")).toString().trimmed(), seqNo);
  // This test cannot be dropped in favour of the next: DepositDrawRefusal returns no refusal for a
  // missing balance.
  if (!balance) throw zelu::db::ProcRefusal(QStringLiteral("입금 자료가 없습니다.  입금순번:") + seqNo);
  if (const QString refusal =
          DepositDrawRefusal(balance, values.value(QStringLiteral("SEASON_TICKET_AMT")).toLongLong(), seqNo);
      !refusal.isEmpty())
    throw zelu::db::ProcRefusal(refusal);
  // Taken after the deposit's lock. Other code that needs both should take them in the same order,
  // or two transactions could each wait for the other.
  db.dialect().lockForNumbering(db, QStringLiteral("KG020MS"));
  // A reception without a member number draws its ticket from series 61, one with a member number
  // from 60. The two series count separately.
  const QString series =
      values.value(QStringLiteral("MEMBER_NO")).toString().trimmed().isEmpty() ? QStringLiteral("61") : QStringLiteral("60");
  const auto numbers = nextNumbers(db, values.value(QStringLiteral("SEASON_YEAR")).toString(), series);
  // The drawn numbers replace any the caller may have put in the map.
  values.insert(QStringLiteral("ACCEPT_NO"), numbers.first);
  values.insert(QStringLiteral("SEASON_TICKET_NO"), numbers.second);
  // The INSERT names both columns whether or not the caller has them, so a missing key is given a
  // null of string type to bind. A key already present, even an empty one, is left as it is.
  for (const char* optional : {"APPLICANT_NAME_ENG", "AFRESERVENO"})
    if (!values.contains(QString::fromLatin1(optional)))
      values.insert(QString::fromLatin1(optional), QVariant(QMetaType(QMetaType::QString)));
  SqlQuery q(db);
  // The identification, telephone and e-mail pass through FN_ZA010MS_03 and the two address lines
  // through FN_ZA010MS_10, so the map must hold them in clear. EMP_NO, NOW and IP are each bound
  // twice: a new row has the same entry and update stamp.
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

// Makes the insert callable by name. The contract is copied first, as the screen fields belong to
// the registered form only; direct calls are checked against the constant without them.
void RegisterEarlierReceptionWriter() {
  // The reception's fields as KGI030's panel holds them (PR_KGI030_02 passes them on; PR_KGI010_90
  // passes its application's, read by that writer), and the application KGS078's clerk picks.
  zelu::db::ProcContract contract = kEarlierReceptionContract;
  // Matches rules by name, so a name with no rule is passed over silently. Rules not listed here,
  // such as SEASON_YEAR, SEQ_NO, EMP_NO and IP, keep their field unset.
  for (const auto& [name, field] :
       {std::pair{"ACCEPT_DATE", "KGI030 medAcceptDate"}, {"SEASON_TICKET_AMT", "KGI030 wneSeasonTicketAmt"},
        {"MEMBER_NO", "KGI030 edtMemberNo"}, {"APPLICANT_NAME", "KGI030 edtAcceptName"},
        {"APPLICANT_NAME_ENG", "KGI030 edtAcceptName1"}, {"SEX", "KGI030 cbbSex"}, {"ID_NO", "KGI030 medIDNo"},
        {"TEL_NO", "KGI030 edtTelNo"}, {"EMAIL", "KGI030 edtEmail"}, {"ZIP_CODE", "KGI030 medZipCode"},
        {"ADDRESS1", "KGI030 wlbAddress1"}, {"ADDRESS2", "KGI030 edtAddress2"}, {"DAESO_GUBUN", "KGI030 cbbDaeso"},
        {"ACCEPT_GUBUN", "KGI030 edtAcceptGubun"}, {"ISSUE_GUBUN", "KGI030 edtIssueGubun"},
        {"RATE_GUBUN", "KGI030 edtRateGubun"}, {"REMARKS", "KGI030 meoRemarks"}, {"AFRESERVENO", "KGS078 rgrGrid"}})
    for (zelu::db::ParamRule& rule : contract.params)
      if (rule.name == QLatin1String(name)) rule.field = QString::fromLatin1(field);
  zelu::db::WriterRegistry::add(QStringLiteral("InsertEarlierReception"), contract,
                                [](DbConnection& db, zelu::db::ProcParams& params) {
                                  // The time is read at each call, not at registration, and is not
                                  // taken from the parameters.
                                  QVariantMap values{{QStringLiteral("NOW"), zelu::AppClock::now()}};
                                  // Puts in an entry for every rule, so the null filling for
                                  // missing optional keys matters only to direct callers. A
                                  // parameter without a rule does not reach the insert.
                                  for (const zelu::db::ParamRule& rule : kEarlierReceptionContract.params)
                                    values.insert(rule.name, params.value(rule.name));
                                  InsertEarlierReception(db, values);
                                });
}

// The receptions' sum is cast back to a whole number: PostgreSQL sums BIGINT as NUMERIC.
const char* const kDepositBalanceOfD =
    "COALESCE(D.IPGUM_AMT, 0) + COALESCE(D.IPGUM_AMT_BANK, 0) + COALESCE(D.IPGUM_AMT_CARD, 0) + "
    "COALESCE(D.CANCEL_AMT, 0) - (SELECT CAST(COALESCE(SUM(S.SEASON_TICKET_AMT), 0) AS BIGINT) FROM KG020MS S "
    "WHERE S.SEASON_YEAR = D.SEASON_YEAR AND S.SEQ_NO = D.SEQ_NO)";

// Returns no value when the deposit does not exist or its number is blank, which differs from a
// balance of 0. The row lock outlives the call, so the caller can write on the strength of the
// result.
std::optional<qint64> LockedDepositBalance(DbConnection& db, const QString& seasonYear, const QString& seqNo) {
  // A row lock lasts only as long as its transaction; without one the balance could be outdated
  // before the caller writes.
  if (!db.inTransaction()) throw DbError(QStringLiteral("a deposit's balance is checked inside the write's transaction"));
  if (seqNo.trimmed().isEmpty()) return std::nullopt;
  const QVariantMap key{{QStringLiteral("SEASON_YEAR"), seasonYear.trimmed()}, {QStringLiteral("SEQ_NO"), seqNo.trimmed()}};
  SqlQuery q(db);
  // The lock first, then the balance: read after the lock, it holds every committed reception
  // and cancel of this deposit.
  q.run(QStringLiteral("SELECT SEQ_NO FROM KG010MS D WHERE D.SEASON_YEAR = :SEASON_YEAR AND D.SEQ_NO = :SEQ_NO") +
            db.dialect().lockClause(db, QStringLiteral("KG010MS"), QStringLiteral("D")),
        key);
  if (!q.next()) return std::nullopt;
  // Payments of 100,000 in IPGUM_AMT and 50,000 in IPGUM_AMT_BANK, a CANCEL_AMT of -30,000 and
  // receptions of 80,000 leave 40,000. CANCEL_AMT is added, so it lowers the balance only when
  // stored negative, and a reception of a negative amount raises the balance again.
  q.run(QStringLiteral("SELECT %1 AS JAN_AMT FROM KG010MS D WHERE D.SEASON_YEAR = :SEASON_YEAR AND D.SEQ_NO = :SEQ_NO")
            .arg(QLatin1String(kDepositBalanceOfD)),
        key);
  // The result needs no test, as the same key was found and locked just above.
  q.next();
  return q.int64(QStringLiteral("JAN_AMT"));
}

// Drawing the exact balance is allowed: with 50,000 left, 50,000 passes and 50,001 is refused. A
// zero or negative draw passes whatever the balance, since it spends nothing. A missing balance
// passes too, so the caller has to deal with that first.
QString DepositDrawRefusal(const std::optional<qint64>& balance, qint64 draw, const QString& seqNo) {
  if (!balance || draw <= 0 || draw <= *balance) return {};
  // A balance already below zero is shown as 0 in the message, though the comparison above used
  // the real figure.
  return QStringLiteral("입금 잔액(%1)보다 많은 금액을 접수할 수 없습니다.  입금순번:%2")
      .arg(WonText(qMax<qint64>(*balance, 0)), seqNo.trimmed());
}

// The pattern groups thousands and keeps a digit for zero, so 1234567 reads 1,234,567원 and 0 reads
// 0원.
QString WonText(qint64 amount) { return TwFormatNumber(amount, QStringLiteral("#,##0원")); }
