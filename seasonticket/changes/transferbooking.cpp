/*
 * Books the replacement of a season ticket: the old reception is reversed and closed, and a new
 * one is written with its sale lines, history pair and guest account. RefusalBeforePayment asks
 * whether a transfer may be booked before money is taken; SaveTransfer asks again under its locks
 * and then writes. In between, the input passes through WithStoredOrigin, WithStoredFacts and
 * WithMenuPrice, where values of the live row or derived ones replace what was handed in. The row
 * writers share one set of TransferNumbers and run inside the caller's transaction. Statements
 * that copy live rows must come before those that close them.
 */
#include "seasonticket/changes/transferbooking.h"

#include <QDate>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/appclock.h"
#include "platform/db/dberror.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "seasonticket/changes/changerules.h"
#include "seasonticket/money/saleprice.h"
#include "seasonticket/posting/salesposting.h"
#include "seasonticket/reception/applicant.h"
#include "seasonticket/reception/changesql.h"
#include "seasonticket/reception/numbering.h"
#include "seasonticket/reception/receptionstate.h"
#include "seasonticket/reception/ticketcards.h"
#include "shell/closedday.h"
#include "shell/services.h"
#include "shell/zipaddress.h"
#include "shell/zzc000.h"

using zelu::db::DbConnection;
using zelu::db::DbError;
using zelu::db::SqlQuery;

namespace transferbooking {

namespace {

// Goes into NOTICE1 of the new reception only when a transfer keeps the old ticket in use;
// otherwise that column gets a single blank.
const QString kOldTicketNotice = QStringLiteral("변경전시즌권사용");

// How a column's value is stored: as it is, or protected (personal data, address lines).
enum class Stored { Plain, Personal, Address };

// One column of an INSERT. The name serves both as the column and as its bind placeholder, so it
// has to be a plain identifier that occurs once per row.
struct Column {
  const char* name;
  QVariant value;
  Stored stored = Stored::Plain;
};

// One INSERT of the given columns; the names are this file's constants, every value is bound.
void insertRow(DbConnection& db, const QString& table, const std::vector<Column>& columns) {
  // The two lists grow in step, so that the placeholder at one position belongs to the column at
  // the same position. A Personal column ID_NO gives the value text FN_ZA010MS_03(COALESCE(:ID_NO,
  // ' ')), so a null reaches the function as one blank.
  QStringList names, values;
  for (const Column& c : columns) {
    const QString name = QString::fromLatin1(c.name);
    names << name;
    switch (c.stored) {
      case Stored::Plain: values << QLatin1Char(':') + name; break;
      case Stored::Personal: values << QStringLiteral("FN_ZA010MS_03(COALESCE(:%1, ' '))").arg(name); break;
      case Stored::Address: values << QStringLiteral("FN_ZA010MS_10(COALESCE(:%1, ' '))").arg(name); break;
    }
  }
  SqlQuery q(db);
  q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QStringLiteral(", ")),
                                                                  values.join(QStringLiteral(", "))));
  // The value is bound in clear for protected columns too; the protecting function runs in the
  // database as part of the statement.
  for (const Column& c : columns) q.bind(QString::fromLatin1(c.name), c.value);
  q.execOrThrow();
}

// The time comes from the program's clock, as ISO text to the second. Callers that write several
// rows take it once, so that those rows carry the same time.
QString auditNow() { return zelu::AppClock::now().toString(Qt::ISODate); }

// Statements on the replaced reception's rows compare with this padded number and not with
// in.acceptNo as it was handed in.
QString replacedAcceptNo(const TransferInput& in) { return changecode::PaddedAcceptNo(in.acceptNo); }

// The blank is always put in: two empty parts give one blank, not empty text.
QString joined(const QString& a, const QString& b) { return a + QLatin1Char(' ') + b; }

// Counts per season and original reception: with no stored change the result is 1, with a highest
// sequence of 3 it is 4. Two saves that read at the same moment would get the same number, so it
// has to be called after the locks are taken.
int nextChangeSeq(DbConnection& db, const TransferInput& in) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT COALESCE(MAX(CHANGE_SEQ), 0) + 1 AS SEQ FROM KG290MS "
                       "WHERE SEASON_YEAR = :SEASON_YEAR AND ORG_ACCEPT_NO = :ORG_ACCEPT_NO"),
        {{QStringLiteral("SEASON_YEAR"), in.seasonYear}, {QStringLiteral("ORG_ACCEPT_NO"), in.orgAcceptNo}});
  return q.next() ? static_cast<int>(q.int64(QStringLiteral("SEQ"))) : 1;
}

// The transfer's sale line of one payment: the new holder's prices, the whole payment in
// IPGUM_TOT and its share of the fee apart.
seasonpos::SeasonRowWriter transferRowWriter(const TransferInput& in, const TransferNumbers& n,
                                             std::shared_ptr<FeeApportioner> fee) {
  // What is the same on each payment's line is filled in once. The returned function holds its own
  // copy of this and shares ownership of the apportioner, so it stays valid after the references
  // passed in here have ended.
  seasonpos::SeasonPayment base;
  base.seasonYear = in.seasonYear;
  base.acceptNo = n.acceptNo;
  base.unitAmt = in.changeUnitAmt;
  base.saleAmt = in.changeSaleAmt;
  base.acceptDate = in.changeDate;
  base.memberNo = in.changeMemNo;
  base.memberName = in.changeMemName;
  base.applicantName = in.changeAppName;
  base.seasonTicketNo = n.ticketNo;
  base.remarks = in.remarks;
  base.orgAcceptNo = in.orgAcceptNo;
  return [base, fee](DbConnection& db, const QString& payCode, int paySeq, qint64 amount) {
    seasonpos::SeasonPayment p = base;
    p.payCode = payCode;
    p.paySeq = paySeq;
    // Must run once for each line written, since the call moves the apportioner on to the next
    // line. With 110,000 due, a fee of 10,000 and one payment of 110,000, the line gets a fee of
    // 10,000, a paid amount of 100,000 and a total of 110,000.
    p.changeFee = fee->next(amount);
    p.paidAmt = amount - p.changeFee;
    p.paidTotal = amount;
    seasonpos::WriteSeasonPayment(db, p);
  };
}

using zelu::db::ParamKind;
using zelu::db::ParamRule;

// The input's fields under the names of the columns they are stored in.
using Member = std::variant<QString TransferInput::*, qint64 TransferInput::*>;
// ReplacementParams and ReplacementFromParams both go through this map, so values travel in either
// direction by the same names. A rule handed to them must have its name here: for an unknown key,
// value() gives a null member pointer, which must not be dereferenced. The names stand for the new
// ticket's side; APP_GUBUN, for instance, is the kind of change now asked for.
const QMap<QString, Member>& inputFields() {
  static const QMap<QString, Member> fields = {
      {"SEASON_YEAR", &TransferInput::seasonYear},       {"ACCEPT_NO", &TransferInput::acceptNo},
      {"CHANGE_DATE", &TransferInput::changeDate},       {"ORG_ACCEPT_NO", &TransferInput::orgAcceptNo},
      {"APP_GUBUN", &TransferInput::applyGubun},         {"REASON", &TransferInput::applyName},
      {"CHASU", &TransferInput::chasu},                  {"MEM_GUBUN", &TransferInput::memGubun},
      {"RATE_GUBUN", &TransferInput::rateGubun},         {"ISSUE_GUBUN", &TransferInput::printGubun},
      {"ACCEPT_GUBUN", &TransferInput::acceptGubun},     {"DAESO_GUBUN", &TransferInput::changeDaeso},
      {"SEX", &TransferInput::changeSex},                {"AGE", &TransferInput::age},
      {"MEMBER_NO", &TransferInput::changeMemNo},        {"MEMBER_NAME", &TransferInput::changeMemName},
      {"APPLICANT_NAME", &TransferInput::changeAppName}, {"ID_NO", &TransferInput::changeIdNo},
      {"TEL_NO", &TransferInput::changeTelNo},           {"EMAIL", &TransferInput::changeEmail},
      {"ZIP_CODE", &TransferInput::changeZipCode},       {"ADDRESS1", &TransferInput::changeAddress1},
      {"ADDRESS2", &TransferInput::changeAddress2},      {"YEAR_CHASU", &TransferInput::yearCnt2},
      {"D_NAME", &TransferInput::clubName},              {"REMARKS", &TransferInput::changeRemarks},
      {"NOTICE2", &TransferInput::changeRemarks1},       {"NOTICE3", &TransferInput::remarks3},
      {"AREA_CODE", &TransferInput::areaCode},           {"AREA_NAME", &TransferInput::areaName},
      {"SIGN_NOSIGN", &TransferInput::signCode},         {"SEASON_UNIT_AMT", &TransferInput::changeUnitAmt},
      {"SEASON_SALE_AMT", &TransferInput::changeSaleAmt}, {"SEASON_TICKET_AMT", &TransferInput::subAmt},
      {"IPGUM_TOT", &TransferInput::amountDue},          {"CHANGE_FEE", &TransferInput::fee}};
  return fields;
}

// The replaced reception's fields of the input, from its stored row's columns.
const QList<std::pair<const char*, QString TransferInput::*>>& replacedFields() {
  // The same column names lead to other fields than in inputFields: here APP_GUBUN fills
  // applyGubun0 and REMARKS fills remarks, there they fill applyGubun and changeRemarks. Each
  // column listed has to be in ReplacedColumns too, or its field would stay empty. The members are
  // all text; the two prices are set separately in ReplacementFromParams.
  static const QList<std::pair<const char*, QString TransferInput::*>> fields = {
      {"GROUP_NO", &TransferInput::groupNo},         {"ACCEPT_DATE", &TransferInput::acceptDate},
      {"SEASON_TICKET_NO", &TransferInput::ticketNo}, {"RF_NUMBER", &TransferInput::rfNumber},
      {"MEMBER_NO", &TransferInput::memberNo},       {"APPLICANT_NAME", &TransferInput::applicantName},
      {"ID_NO", &TransferInput::idNo},               {"TEL_NO", &TransferInput::telNo},
      {"EMAIL", &TransferInput::email},              {"ZIP_CODE", &TransferInput::zipCode},
      {"ADDRESS1", &TransferInput::address1},        {"ADDRESS2", &TransferInput::address2},
      {"SEX", &TransferInput::sex},                  {"CHASU", &TransferInput::chasu0},
      {"MEM_GUBUN", &TransferInput::memGubun0},      {"RATE_GUBUN", &TransferInput::rateGubun0},
      {"DAESO_GUBUN", &TransferInput::daeso0},       {"APP_GUBUN", &TransferInput::applyGubun0},
      {"ACCEPT_GUBUN", &TransferInput::acceptGubun0}, {"ISSUE_GUBUN", &TransferInput::printGubun0},
      {"YEAR_CHASU", &TransferInput::yearCnt1},      {"D_NAME", &TransferInput::clubName1},
      {"INTERNET_YN", &TransferInput::internetYn},   {"AFRESERVENO", &TransferInput::internetRsv},
      {"REMARKS", &TransferInput::remarks},          {"NOTICE2", &TransferInput::remarks1},
      {"NOTICE3", &TransferInput::notice3},          {"AREA_CODE", &TransferInput::areaCode0},
      {"AREA_NAME", &TransferInput::areaName0},      {"AGE", &TransferInput::age0},
      {"SIGN_NOSIGN", &TransferInput::signCode0},    {"BLOOD_ACCEPT_DATE", &TransferInput::bloodAcceptDate},
      {"BLOOD_PRINT_YN", &TransferInput::bloodPrintYn}, {"ORG_SEASON_TICKET_NO", &TransferInput::orgTicketNo}};
  return fields;
}

// What the transfer screen takes beyond a change: the payment, its fee, the lesson note, the
// new area and named code; the difference may be negative (a change to a cheaper kind, 30 or 60).
const zelu::db::ProcContract kSaveTransferContract{
    .params = ReplacementRules({"20", "30", "40", "60"}, "KGI250") +
              QList<ParamRule>{
                  {.name = "SEASON_TICKET_AMT", .label = "양도차액", .kind = ParamKind::Amount, .negative = true,
                   .accepts = zelu::db::kTypedNumber +
                              QStringLiteral("; negative: a change to a cheaper ticket kind (30, 60) costs less"),
                   .meaning = zelu::db::Meaning::Amount,
                   .why = "the price difference: the new price less the replaced reception's stored one (a reissue "
                          "and a transfer to a new holder never less than 0); another is refused"},
                  // What is taken is what the rows record: the difference and the fee.
                  {.name = "IPGUM_TOT", .label = "입금합계", .kind = ParamKind::Amount, .accepts = zelu::db::kTypedNumber,
                   .equals = {.plus = {"SEASON_TICKET_AMT", "CHANGE_FEE"}, .label = "양도차액과 수수료의 합계"}},
                  {.name = "CHANGE_FEE", .label = "수수료", .kind = ParamKind::Amount, .accepts = zelu::db::kTypedNumber,
                   .meaning = zelu::db::Meaning::Amount, .why = "the transfer fee the clerk confirms"},
                  {.name = "NOTICE3", .label = "강습권상호명", .kind = ParamKind::Text, .length = 150,
                   .meaning = zelu::db::Meaning::FreeText, .why = "the lesson ticket's shop name the clerk types",
                   .field = "KGI250 meoRemarks3"},
                  {.name = "AREA_CODE", .label = "지역코드", .kind = ParamKind::Code, .length = 2,
                   .master = changecode::ListedCode("K0053"), .meaning = zelu::db::Meaning::Code,
                   .why = "the area picked from list K0053", .field = "KGI250 edtAreaGubun"},
                  {.name = "AREA_NAME", .label = "지역명", .kind = ParamKind::Text, .length = 100,
                   .meaning = zelu::db::Meaning::FreeText,
                   .why = "the area's name, read by the writer from list K0053 (the replaced reception's while the "
                          "holder stays)"},
                  {.name = "SIGN_NOSIGN", .label = "기명/무기명", .kind = ParamKind::Code, .length = 2,
                   .master = changecode::ListedCode("K0054"), .meaning = zelu::db::Meaning::Code,
                   .why = "named or unnamed, picked from list K0054", .field = "KGI250 edtSignGubun"}},
    .needs = "the replaced reception live with its payments, shown whole and unchanged since it was read; "
             "the change date an open sale day; the reserved reception number not stored yet; the money "
             "taken covers what is due",
    .checks = {LookupPickCheck("MEMBER_NO", "member picked names a member"),
               {.name = "transfers per original reception",
                .badClass = zelu::db::badclass::kLimitReached,
                .refusal = [](DbConnection& db, const zelu::db::ProcParams& p) {
                  // Works from the parameters alone, so the limit is judged by the same function
                  // whether the values came from the screen or from a call by name.
                  return TransferLimitRefusal(db, p.value(QStringLiteral("SEASON_YEAR")), p.value(QStringLiteral("ACCEPT_NO")),
                                              p.value(QStringLiteral("ORG_ACCEPT_NO")), p.value(QStringLiteral("APP_GUBUN")));
                },
                .breaking = [](DbConnection& db, zelu::db::ProcParams& p) {
                  // A transfer to a new holder of an original with its rows of transfers.
                  p.setValue(QStringLiteral("APP_GUBUN"), QStringLiteral("40"));
                  // TransferLimitRefusal passes over a blank original, so without a number here
                  // the rows inserted below would belong to nothing that it counts. The reception
                  // then stands as its own original.
                  if (p.value(QStringLiteral("ORG_ACCEPT_NO")).trimmed().isEmpty())
                    p.setValue(QStringLiteral("ORG_ACCEPT_NO"), p.value(QStringLiteral("ACCEPT_NO")));
                  // The check refuses as soon as the count reaches the limit, so as many rows as
                  // the limit are enough. They are numbered L0000, L0001 and so on, which keeps
                  // them apart from one another.
                  for (int i = 0; i < kMostTransferRows; ++i)
                    SqlQuery(db).run(QStringLiteral("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, APP_GUBUN, "
                                                    "ORG_ACCEPT_NO) VALUES (:S, :A, 'C', '40', :O)"),
                                     {{QStringLiteral("S"), p.value(QStringLiteral("SEASON_YEAR"))},
                                      {QStringLiteral("A"), QStringLiteral("L%1").arg(i, 4, 10, QLatin1Char('0'))},
                                      {QStringLiteral("O"), p.value(QStringLiteral("ORG_ACCEPT_NO"))}});
                }}}};

}  // namespace

// Builds the rules from two things that vary: the kinds allowed in APP_GUBUN and the screen's
// name, which goes in front of the component names. Whether kind 30 is among the kinds also
// decides the explanation given for ISSUE_GUBUN. The transfer's contract appends its payment, area
// and signature rules to this list. A rule added here needs an entry in inputFields.
QList<ParamRule> ReplacementRules(const QStringList& kinds, const QString& screen) {
  using K = ParamKind;
  using zelu::db::Meaning;
  const QString typed = zelu::db::kTypedNumber;
  // Captures screen by reference, which holds because the lambda is used only during this call.
  // For screen KGI250 and component edtRateGubun the text is KGI250 edtRateGubun.
  const auto field = [&screen](const char* component) { return screen + QLatin1Char(' ') + QString::fromLatin1(component); };
  return {
      {.name = "SEASON_YEAR", .label = "시즌년도", .kind = K::Code, .length = 4, .required = true, .meaning = Meaning::Key,
       .why = "the season of the replaced reception shown"},
      {.name = "ACCEPT_NO", .label = "접수번호", .kind = K::Code, .length = 5, .required = true, .meaning = Meaning::Key,
       .why = "the replaced reception shown; one not live or changed since it was read is refused"},
      {.name = "CHANGE_DATE", .label = seasonpos::kChangeDayLabel, .kind = K::PostingDay, .required = true},
      // The chain's first reception, as the replaced reception stores it: it counts the transfers.
      {.name = "ORG_ACCEPT_NO", .label = "원 접수번호", .kind = K::Code, .length = 5,
       .fact = {.table = "KG220MS", .column = "ORG_ACCEPT_NO", .keys = {{"SEASON_YEAR", "SEASON_YEAR"}, {"ACCEPT_NO", "ACCEPT_NO"}},
                .condition = "USE_YN = 'Y'"}},
      {.name = "APP_GUBUN", .label = "변경구분", .kind = K::Code, .length = 2, .required = true, .values = kinds,
       .field = field("edtApplyGubun")},
      {.name = "REASON", .label = "변경구분명", .kind = K::Text, .length = 200, .meaning = Meaning::FreeText,
       .why = "the change kind's name as its pick showed it, kept as the ended card's reason"},
      {.name = "CHASU", .label = "접수차수", .kind = K::Code, .length = 2, .required = true, .meaning = Meaning::Code,
       .why = "the sales phase picked from list K0042"},
      // The codes a kind lets the clerk pick, each held to its list whatever the kind; the ones it
      // keeps the writer reads from the replaced reception.
      {.name = "MEM_GUBUN", .label = "회원구분", .kind = K::Code, .length = 2, .required = true,
       .master = changecode::ListedCode("K0043"), .meaning = Meaning::Code,
       .why = "the member kind picked from list K0043", .field = field("edtGuestGubun")},
      {.name = "RATE_GUBUN", .label = "권종구분", .kind = K::Code, .length = 2, .required = true,
       .master = changecode::ListedCode("K0031"), .meaning = Meaning::Code,
       .why = "the ticket kind picked from list K0031", .field = field("edtRateGubun")},
      {.name = "ISSUE_GUBUN", .label = "발권종류", .kind = K::Code, .length = 2, .required = true,
       .master = changecode::ListedCode("K0032"), .meaning = Meaning::Code,
       .why = kinds.contains(QStringLiteral("30"))
                  ? "the issue kind picked from list K0032 (a ticket-kind change to ticket kind 10, 20 or 30 takes "
                    "that code)"
                  : "the issue kind picked from list K0032",
       .field = field("edtPrintGubun")},
      {.name = "ACCEPT_GUBUN", .label = "수령방법", .kind = K::Code, .length = 2,
       .master = changecode::ListedCode("K0009"), .meaning = Meaning::Code,
       .why = "the reception method picked from list K0009", .field = field("edtAcceptGubun")},
      {.name = "DAESO_GUBUN", .label = "대소구분", .kind = K::Code, .length = 2, .required = true, .meaning = Meaning::Code,
       .why = "adult or child, derived from the new holder's identification"},
      {.name = "SEX", .label = "성별구분", .kind = K::Code, .length = 1, .meaning = Meaning::Code,
       .why = "the sex digit of the new holder's identification"},
      {.name = "AGE", .label = "나이", .kind = K::Code, .length = 3, .meaning = Meaning::Code,
       .why = "the new holder's age, derived from the identification"},
      {.name = "MEMBER_NO", .label = "회원번호", .kind = K::Code, .length = 10, .meaning = Meaning::Code,
       .why = "the new holder's resort member picked in the member lookup; one other than the replaced reception's "
              "names a row",
       .field = field("edt_ChangeMemNo")},
      {.name = "MEMBER_NAME", .label = "회원명", .kind = K::Text, .length = 100, .meaning = Meaning::FreeText,
       .why = "the member's name, read by the writer from the member row of the member number (the member "
              "lookup's)"},
      {.name = "APPLICANT_NAME", .label = "신청자명", .kind = K::Text, .length = 50, .meaning = Meaning::FreeText,
       .why = "the new holder's name the clerk types", .field = field("edt_ChangeAppName")},
      {.name = "ID_NO", .label = "주민등록번호", .kind = K::Text, .length = 13, .meaning = Meaning::FreeText,
       .why = "the new holder's identification the clerk types", .field = field("edt_ChangeIDNo")},
      {.name = "TEL_NO", .label = "전화번호", .kind = K::Text, .length = 20, .meaning = Meaning::FreeText,
       .why = "the new holder's telephone the clerk types", .field = field("edt_ChangeTelNo")},
      {.name = "EMAIL", .label = "E-Mail", .kind = K::Text, .length = 50, .meaning = Meaning::FreeText,
       .why = "the new holder's e-mail the clerk types", .field = field("edt_ChangeEmail")},
      {.name = "ZIP_CODE", .label = "우편번호", .kind = K::Code, .length = 6, .meaning = Meaning::Code,
       .why = "the new holder's zip code picked in the address lookup"},
      // The transfer stores both address lines joined in one protected column.
      {.name = "ADDRESS1", .label = "주소", .kind = K::Text, .length = 100, .meaning = Meaning::FreeText,
       .why = "the new holder's address the zip lookup (the zip list's for ZIP_CODE) or the member lookup filled, "
              "the replaced reception's, or blank; another is refused",
       .field = field("wlb_ChangeAddress1")},
      {.name = "ADDRESS2", .label = "상세주소", .kind = K::Text, .length = 100, .meaning = Meaning::FreeText,
       .why = "the rest of the new holder's address the clerk types", .field = field("wlb_ChangeAddress2")},
      // Counted as a number wherever the holder's years are looked up: never a text.
      {.name = "YEAR_CHASU", .label = "연속구매", .kind = K::Count, .max = 9999, .meaning = Meaning::Amount,
       .why = "the consecutive-purchase count the clerk may type for a new holder; left empty the writer derives it, "
              "and a change that keeps the holder keeps the stored one",
       .field = field("edt_YearCnt2")},
      {.name = "D_NAME", .label = "동호회", .kind = K::Text, .length = 100, .meaning = Meaning::FreeText,
       .why = "the club's name, read by the writer: the replaced reception's while the holder stays; a new holder's "
              "ticket starts without one"},
      {.name = "REMARKS", .label = "참고사항", .kind = K::Text, .length = 150, .meaning = Meaning::FreeText,
       .why = "the clerk's remark on the change", .field = field("mmo_ChangeRemarks")},
      {.name = "NOTICE2", .label = "영업사항", .kind = K::Text, .length = 150, .meaning = Meaning::FreeText,
       .why = "the clerk's sales remark on the change", .field = field("mmo_ChangeRemarks1")},
      {.name = "SEASON_UNIT_AMT", .label = "금액", .kind = K::Amount, .accepts = typed, .meaning = Meaning::Amount,
       .why = "the new ticket's list price, read by the writer from the fee menu by the new ticket's codes and the "
              "years and club parts it derives, as the price lookup shows it (the replaced reception's where the kind "
              "keeps the old price, 0 without a menu row)"},
      {.name = "SEASON_SALE_AMT", .label = "판매금액", .kind = K::Amount, .accepts = typed, .meaning = Meaning::Amount,
       .why = "the new holder's price the clerk may overwrite; the difference is derived from it and the stored price",
       .field = field("edt_ChangeSaleAmt")},
  };
}

// Makes a check that a picked value names a master row. The parameter's name is also put into the
// SQL text as a column of KG220MS, so it must be a column name written in the code, not a value
// that came from a caller.
zelu::db::ContractCheck LookupPickCheck(const char* param, const char* name) {
  const QString parameter = QLatin1String(param);
  return {.name = QLatin1String(name),
          .badClass = zelu::db::badclass::kNoMasterRow,
          .refusal = [parameter](DbConnection& db, const zelu::db::ProcParams& p) {
            // The lambdas own a copy of the name, because the check is run long after the function
            // that made it has returned.
            const QString value = p.value(parameter).trimmed();
            // Blank means that nothing was picked, and this check has no objection to that.
            if (value.isEmpty()) return QString();
            SqlQuery stored(db);
            stored.run(QStringLiteral("SELECT %1 FROM KG220MS WHERE SEASON_YEAR = :S AND ACCEPT_NO = :A AND USE_YN = 'Y'")
                           .arg(parameter),
                       {{QStringLiteral("S"), p.value(QStringLiteral("SEASON_YEAR"))},
                        {QStringLiteral("A"), changecode::PaddedAcceptNo(p.value(QStringLiteral("ACCEPT_NO")))}});
            // The value that the live reception already stores passes without a lookup, so keeping
            // the same member does not depend on its master row. Any other value, or a reception
            // without a live row, is left to the lookup.
            if (stored.next() && stored.str(parameter).trimmed() == value) return QString();
            return changecode::LookupPickRefusal(db, parameter, value);
          },
          .breaking = [parameter](DbConnection&, zelu::db::ProcParams& p) {
            // Used to build parameters that the check should refuse; it touches only the one
            // parameter the check looks at.
            p.setValue(parameter, QStringLiteral("9999999"));
          }};
}

// Turns the input into named text values, limited to the fields the rules mention.
// RefusalBeforePayment and SaveTransfer both feed the contract through this, so it judges the same
// values before the payment and in the booking.
zelu::db::ProcParams ReplacementParams(const TransferInput& in, const QList<ParamRule>& rules) {
  zelu::db::ProcParams params;
  for (const ParamRule& rule : rules)
    std::visit([&](auto member) {
      // The branch is chosen at compile time from the member's type: text goes over as it is, an
      // amount as plain digits without separators, so 55000 becomes 55000 and -20000 keeps its
      // sign.
      if constexpr (std::is_same_v<decltype(member), QString TransferInput::*>)
        params.setValue(rule.name, in.*member);
      else
        params.setValue(rule.name, QString::number(in.*member));
    }, inputFields().value(rule.name));
  return params;
}

// Returns the stored row by column name, with the protected columns in clear. The sort puts a live
// row first; without one the lowest USE_YN wins, so C comes before T. A filled result therefore
// does not prove that the reception is live. An empty map means there is no row at all, and
// RequireReplaceable refuses such an input.
QVariantMap ReadReplacedAsRead(DbConnection& db, const QString& seasonYear, const QString& acceptNo) {
  QStringList selected;
  // A column wrapped in the reading function gets its own name back as an alias, because the
  // values are fetched by that name further down.
  for (const QString& c : ReplacedColumns())
    selected << (ReplacedClearColumns().contains(c) ? QStringLiteral("FN_ZA010MS_04(%1) AS %1").arg(c) : c);
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT %1 FROM KG220MS WHERE SEASON_YEAR = :S AND ACCEPT_NO = :A "
                       "ORDER BY CASE USE_YN WHEN 'Y' THEN 0 ELSE 1 END, USE_YN")
            .arg(selected.join(QStringLiteral(", "))),
        {{QStringLiteral("S"), seasonYear}, {QStringLiteral("A"), changecode::PaddedAcceptNo(acceptNo)}});
  QVariantMap row;
  if (q.next())
    for (const QString& c : ReplacedColumns()) row.insert(c, q.value(c));
  return row;
}

// Fills the new ticket's side from the parameters first, then the replaced side from the stored
// row. The order matters: seasonYear and acceptNo come from the parameters and are the key for the
// read, so the rules must include SEASON_YEAR and ACCEPT_NO.
TransferInput ReplacementFromParams(DbConnection& db, const zelu::db::ProcParams& params,
                                    const QList<ParamRule>& rules) {
  TransferInput in;
  for (const ParamRule& rule : rules)
    std::visit([&](auto member) {
      // The opposite direction of ReplacementParams. An amount that is missing or is not a whole
      // number becomes 0 here.
      if constexpr (std::is_same_v<decltype(member), QString TransferInput::*>)
        in.*member = params.value(rule.name);
      else
        in.*member = params.value(rule.name).trimmed().toLongLong();
    }, inputFields().value(rule.name));
  in.today = GetTodayText();
  // The row is kept whole as well as spread over the fields, because RequireReplaceable later
  // compares this copy with the table to find out whether the reception has changed since.
  in.replacedAsRead = ReadReplacedAsRead(db, in.seasonYear, in.acceptNo);
  // When no row was found the fields become empty text and both prices 0. Only the emptiness of
  // replacedAsRead tells that case apart from a row with blank columns.
  for (const auto& [column, member] : replacedFields())
    in.*member = in.replacedAsRead.value(QString::fromLatin1(column)).toString();
  // Prices are numbers and do not fit the text members of replacedFields, so they are converted on
  // their own.
  in.unitAmt1 = in.replacedAsRead.value(QStringLiteral("SEASON_UNIT_AMT")).toLongLong();
  in.saleAmt1 = in.replacedAsRead.value(QStringLiteral("SEASON_SALE_AMT")).toLongLong();
  return in;
}

// Splits the fee over the payment lines in proportion to their amounts; the last line also takes
// what truncation left over. A fee of 1,000 on 30,000 paid in three lines of 10,000 gives 333, 333
// and 334. One object serves one deposit and expects one call per line. With nothing due, the
// proportional share is 0, which avoids a division by zero.
qint64 FeeApportioner::next(qint64 amount) {
  // a × F fits easily in 64 bits for won amounts; the quotient truncates toward zero.
  qint64 share = due_ == 0 ? 0 : amount * fee_ / due_;
  // Adds up the truncated shares before the last line is topped up, so the next line sees the
  // whole shortfall: 999 of 1,000 in the example above, which leaves 1 to add.
  allocated_ += share;
  // Depends on the line count given at construction. A count that is too high would never reach
  // this branch and leave the remainder unassigned; one that is too low would hand it to an
  // earlier line.
  if (line_ == lines_ && allocated_ < fee_) share += fee_ - allocated_;
  ++line_;
  return share;
}

// Foretells how many sale lines the deposit will produce, which FeeApportioner needs to know its
// last one. The cash total includes cash that has a receipt: 50,000 in cash with one receipt of
// 30,000 leaves 20,000 plain, so two lines, and a card makes it three. Plain cash counts as one
// line at most, and lines that could not be read are counted as well.
int PaymentLineCount(const seasondeposit::DepositInput& paid) {
  qint64 plainCash = paid.cashTotal;
  for (const TPaymentLine& r : paid.cashReceipts) plainCash -= r.Amount;
  return (plainCash > 0 ? 1 : 0) + static_cast<int>(paid.cashReceipts.size() + paid.cards.size() +
                                                    paid.terminals.size()) +
         paid.unreadableLines;
}

// Compares as text, which orders two-digit codes like numbers: kinds up to and including 50 take
// series 60, kind 51 takes 61. An empty kind sorts lowest and takes 60.
QString TransferSeries(const QString& memberKind) {
  return memberKind <= QLatin1String("50") ? QStringLiteral("60") : QStringLiteral("61");
}

// The year follows from the day shifted by 180 days. Phase 70 ends on 30 November: on 20240315 the
// shift back lands in 2023, plus one gives 20241130. Other phases end on 31 March: 20240315
// shifted forward stays in 2024 and gives 20240331, while 20241101 reaches 2025 and gives
// 20250331. The day has to be text in the form yyyyMMdd.
QString ReceptionEndDate(const QString& today, const QString& chasu) {
  const QDate day = QDate::fromString(today, QStringLiteral("yyyyMMdd"));
  if (chasu == QLatin1String("70")) return QString::number(day.addDays(-180).year() + 1) + QStringLiteral("1130");
  return QString::number(day.addDays(180).year()) + QStringLiteral("0331");
}

// Both phases use the backward shift here, unlike ReceptionEndDate, so the guest account can
// outlast the reception. On 20241101 an ordinary phase gives 20251120 here but 20250331 there.
// Phase 70 ends on the same day in both.
QString GuestEndDate(const QString& today, const QString& chasu) {
  const QDate day = QDate::fromString(today, QStringLiteral("yyyyMMdd"));
  return QString::number(day.addDays(-180).year() + 1) +
         (chasu == QLatin1String("70") ? QStringLiteral("1130") : QStringLiteral("1120"));
}

// Either condition alone is enough for 208. SaveNewHolderTicket passes an empty phase for a
// change, so there only the issue kind decides.
QString GuestType(const QString& printGubun, const QString& chasu) {
  if (chasu == QLatin1String("50") || printGubun == QLatin1String("80")) return QStringLiteral("208");
  return QStringLiteral("207");
}

// Writes a T line for each live sale line of the replaced reception, under the same number, pay
// code and sequence. It selects lines that are still Y, so it has to run before
// CloseReplacedSaleLines. The paid amounts and the fee are set to 0. ACCEPT_DATE becomes the
// change date, and CANCEL_DATE receives the copied line's own acceptance date. A reception without
// live lines adds nothing and raises no error.
void CopyReplacedSaleLines(DbConnection& db, const TransferInput& in) {
  SqlQuery q(db);
  // A reissue ("20") gives the sale amount back; any other change keeps it with the ticket.
  q.prepare(QStringLiteral(R"(
    INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, UNIT_AMT, SALE_AMT, IPGUM_AMT,
      CHANGE_FEE, IPGUM_TOT, ACCEPT_DATE, MEMBER_NO, MEMBER_NAME, APPLICANT_NAME, SEASON_TICKET_NO, CONFIRM_DATE,
      CANCEL_DATE, AFRESERVENO, INTERNET_YN, ORG_ACCEPT_NO, RF_NUMBER, REMARKS,
      I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP)
    SELECT SEASON_YEAR, ACCEPT_NO, 'T', PAY_CODE, PAY_SEQ, -UNIT_AMT, SALE_AMT * :SALE_SIGN, 0,
      0, 0, :CHANGE_DATE, MEMBER_NO, MEMBER_NAME, APPLICANT_NAME, SEASON_TICKET_NO, CONFIRM_DATE,
      ACCEPT_DATE, AFRESERVENO, INTERNET_YN, ORG_ACCEPT_NO, RF_NUMBER, REMARKS,
      :EMP_NO, :NOW, :IP, :EMP_NO, :NOW, :IP
      FROM KG210MS
     WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND SALE_YN = 'Y')"));
  // The factor is applied to the sale amount only; the unit price is negated for any kind. For a
  // line of 300,000 a reissue writes -300,000, and another kind writes 0.
  q.bind("SALE_SIGN", in.applyGubun == QLatin1String("20") ? -1 : 0);
  q.bind("CHANGE_DATE", in.changeDate);
  q.bind("SEASON_YEAR", in.seasonYear);
  q.bind("ACCEPT_NO", replacedAcceptNo(in));
  // Employee, time and address appear twice in the statement, as creator and as last editor, and
  // are bound once by name.
  q.bind("EMP_NO", LoginEmpNo);
  q.bind("NOW", auditNow());
  q.bind("IP", LocalIP);
  q.execOrThrow();
}

// Touches only lines that are still Y, so the T copies and lines closed earlier keep their state.
// It must follow the copying or reading of those lines. The number of rows is not checked: a
// reception without live sale lines goes through.
void CloseReplacedSaleLines(DbConnection& db, const TransferInput& in) {
  SqlQuery(db).run(QStringLiteral(R"(
    UPDATE KG210MS SET SALE_YN = 'C', CANCEL_DATE = :CHANGE_DATE, U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
     WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND SALE_YN = 'Y')"),
                   {{QStringLiteral("CHANGE_DATE"), in.changeDate},
                    {QStringLiteral("EMP_NO"), LoginEmpNo},
                    {QStringLiteral("NOW"), auditNow()},
                    {QStringLiteral("IP"), LocalIP},
                    {QStringLiteral("SEASON_YEAR"), in.seasonYear},
                    {QStringLiteral("ACCEPT_NO"), replacedAcceptNo(in)}});
}

// Writes the ticket rows in a fixed sequence: the new live row, the reversal under the old number,
// the closing of the old live row, and then the guest accounts. Booking selects the change
// screen's differences; SaveTransfer leaves it at its default. On a transfer this also closes the
// replaced sale lines, so CopyReplacedSaleLines has to be called first.
void SaveNewHolderTicket(DbConnection& db, const TransferInput& in, const TransferNumbers& n, Booking booking) {
  const QString now = auditNow();
  // One end date, worked out from the new ticket's phase, goes on both the new row and the
  // reversal.
  const QString toDate = ReceptionEndDate(in.today, in.chasu);
  // WithStoredFacts sets board only for a stored equipment code of 2, so any other stored code is
  // written as 1.
  const QString equipment = in.board ? QStringLiteral("2") : QStringLiteral("1");
  const bool change = booking == Booking::Change;
  // A change that keeps the holder keeps the replaced reception's sex and age; a new holder
  // carries only what was entered for them.
  const bool sameHolder =
      change && !changerules::NewHolderKind(changerules::Screen::Change, in.applyGubun);
  // Only a transfer can leave the old ticket in use; on a change the flag has no effect and a new
  // guest account is written.
  const bool kept = in.keepOldTicket && !change;
  const QString oldAcceptNo = replacedAcceptNo(in);
  // Stands in for an empty count of years on the reversal and on a transfer's new row. A change
  // writes its new count as it is.
  const auto orOne = [](const QString& s) { return s.isEmpty() ? QStringLiteral("1") : s; };
  using S = Stored;

  // The new live row. A transfer joins both address lines in ADDRESS2, leaves ADDRESS1 empty and
  // stores the new sale price; a change keeps the lines apart and repeats the replaced sale price.
  // A kept ticket carries its RF number over, counts as printed on the change date and gets the
  // notice; otherwise the RF number is blank and PRINT_YN is N, ready for a new card.
  std::vector<Column> fresh = {
      {"SEASON_YEAR", in.seasonYear}, {"ACCEPT_NO", n.acceptNo}, {"USE_YN", "Y"}, {"GROUP_NO", in.groupNo},
      {"ACCEPT_DATE", in.changeDate}, {"MEMBER_NO", in.changeMemNo}, {"APPLICANT_NAME", in.changeAppName},
      {"ID_NO", in.changeIdNo, S::Personal}, {"TEL_NO", in.changeTelNo, S::Personal},
      {"EMAIL", in.changeEmail, S::Personal}, {"ZIP_CODE", in.changeZipCode},
      {"ADDRESS1", change ? in.changeAddress1 : QString(), S::Address},
      {"ADDRESS2", change ? in.changeAddress2 : joined(in.changeAddress1, in.changeAddress2), S::Address},
      {"DAESO_GUBUN", in.changeDaeso}, {"CHASU", in.chasu}, {"MEM_GUBUN", in.memGubun},
      {"RATE_GUBUN", in.rateGubun}, {"APP_GUBUN", in.applyGubun}, {"ACCEPT_GUBUN", in.acceptGubun},
      {"ISSUE_GUBUN", in.printGubun}, {"SEASON_UNIT_AMT", in.changeUnitAmt}, {"SALE_QTY", 1},
      {"SEASON_SALE_AMT", change ? in.saleAmt1 : in.changeSaleAmt}, {"SEASON_TICKET_AMT", in.subAmt},
      {"PICTURE", changecode::photoValue(in.newHolderPhoto)}, {"SEASON_TICKET_NO", n.ticketNo},
      {"CONFIRM_DATE", in.changeDate}, {"FROM_DATE", in.changeDate}, {"TO_DATE", toDate},
      {"YEAR_CHASU", change ? in.yearCnt2 : orOne(in.yearCnt2)}, {"D_NAME", in.clubName},
      {"SEX", sameHolder ? in.sex : in.changeSex}, {"AFRESERVENO", QString()}, {"INTERNET_YN", in.newInternetYn},
      {"REMARKS", in.changeRemarks}, {"ORG_ACCEPT_NO", in.orgAcceptNo}, {"CANCEL_DATE", QString()},
      {"RF_NUMBER", kept ? in.rfNumber : QStringLiteral(" ")}, {"PRINT_YN", kept ? "Y" : "N"},
      {"PRINT_DATE", kept ? in.changeDate : QString()}, {"NOTICE1", kept ? kOldTicketNotice : QStringLiteral(" ")},
      {"NOTICE2", in.changeRemarks1}, {"NOTICE3", in.remarks3}, {"I_EMP_NO", LoginEmpNo}, {"I_DATE", now},
      {"I_IP", LocalIP}, {"U_EMP_NO", LoginEmpNo}, {"U_DATE", now}, {"U_IP", LocalIP},
      // A change keeps the replaced reception's area and named code.
      {"AREA_CODE", change ? in.areaCode0 : in.areaCode}, {"AREA_NAME", change ? in.areaName0 : in.areaName},
      {"AGE", sameHolder ? in.age0 : in.age}, {"ORG_SEASON_TICKET_NO", in.orgTicketNo},
      {"SIGN_NOSIGN", change ? in.signCode0 : in.signCode}, {"BLOOD_ACCEPT_DATE", in.changeDate},
      {"BLOOD_PRINT_YN", change ? QStringLiteral("Y") : in.bloodPrintYn}, {"EQUIPMENT", equipment}};

  // The reversal describes the replaced holder and ticket from the input's old side, with prices
  // and quantity negated: a sale price of 300,000 gives -300,000 in both SEASON_SALE_AMT and
  // SEASON_TICKET_AMT, and a quantity of -1. It keeps the old number, and USE_YN T tells it apart
  // from the live row, which is still there at this point. Its validity runs from the replaced
  // reception's date.
  std::vector<Column> reversal = {
      {"SEASON_YEAR", in.seasonYear}, {"ACCEPT_NO", oldAcceptNo}, {"USE_YN", "T"}, {"GROUP_NO", in.groupNo},
      {"ACCEPT_DATE", in.changeDate}, {"MEMBER_NO", in.memberNo}, {"APPLICANT_NAME", in.applicantName},
      {"ID_NO", in.idNo, S::Personal}, {"TEL_NO", in.telNo, S::Personal}, {"EMAIL", in.email, S::Personal},
      {"ZIP_CODE", in.zipCode}, {"ADDRESS1", in.address1, S::Address}, {"ADDRESS2", in.address2, S::Address},
      {"DAESO_GUBUN", in.daeso0}, {"CHASU", in.chasu0}, {"MEM_GUBUN", in.memGubun0}, {"RATE_GUBUN", in.rateGubun0},
      {"APP_GUBUN", in.applyGubun0}, {"ACCEPT_GUBUN", in.acceptGubun0}, {"ISSUE_GUBUN", in.printGubun0},
      {"SEASON_UNIT_AMT", -in.unitAmt1}, {"SALE_QTY", -1}, {"SEASON_SALE_AMT", -in.saleAmt1},
      {"SEASON_TICKET_AMT", -in.saleAmt1}, {"PICTURE", changecode::photoValue(in.oldHolderPhoto)},
      {"SEASON_TICKET_NO", in.ticketNo}, {"CONFIRM_DATE", in.changeDate}, {"FROM_DATE", in.acceptDate},
      {"TO_DATE", toDate}, {"YEAR_CHASU", orOne(in.yearCnt1)}, {"D_NAME", in.clubName1}, {"SEX", in.sex},
      {"AFRESERVENO", in.internetRsv}, {"INTERNET_YN", in.internetYn}, {"REMARKS", in.remarks},
      {"ORG_ACCEPT_NO", in.orgAcceptNo}, {"CANCEL_DATE", in.changeDate},
      {"RF_NUMBER", change ? QStringLiteral(" ") : in.rfNumber}, {"PRINT_YN", "N"}, {"NOTICE1", QStringLiteral(" ")},
      {"NOTICE2", in.remarks1}, {"NOTICE3", in.notice3}, {"I_EMP_NO", LoginEmpNo}, {"I_DATE", now},
      {"I_IP", LocalIP}, {"U_EMP_NO", LoginEmpNo}, {"U_DATE", now}, {"U_IP", LocalIP},
      {"AREA_CODE", in.areaCode0}, {"AREA_NAME", in.areaName0}, {"AGE", in.age0},
      {"ORG_SEASON_TICKET_NO", in.orgTicketNo}, {"SIGN_NOSIGN", in.signCode0},
      {"BLOOD_ACCEPT_DATE", in.bloodAcceptDate}, {"BLOOD_PRINT_YN", in.bloodPrintYn}, {"EQUIPMENT", equipment}};
  if (change) {
    // Removing the columns from the statement lets the table's defaults apply, which binding an
    // empty value would not do. The reversal has no PRINT_DATE to begin with, and the filter
    // simply finds nothing there.
    for (auto* row : {&fresh, &reversal})
      std::erase_if(*row, [](const Column& c) {
        // The names are character pointers, so their text is compared; the equality operator would
        // compare addresses.
        return qstrcmp(c.name, "PRINT_DATE") == 0 || qstrcmp(c.name, "NOTICE3") == 0;
      });
  }
  // Neither inserted row is caught by the update that follows: the new one has another reception
  // number, and the reversal is T rather than Y.
  insertRow(db, QStringLiteral("KG220MS"), fresh);
  insertRow(db, QStringLiteral("KG220MS"), reversal);

  // Closes the original only after its reversal is in. The condition on Y keeps older rows of the
  // same reception as they are.
  SqlQuery closing(db);
  closing.run(QStringLiteral(R"(
    UPDATE KG220MS SET USE_YN = 'C', CANCEL_DATE = :CHANGE_DATE, U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
     WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = 'Y')"),
              {{QStringLiteral("CHANGE_DATE"), in.changeDate},
               {QStringLiteral("EMP_NO"), LoginEmpNo},
               {QStringLiteral("NOW"), now},
               {QStringLiteral("IP"), LocalIP},
               {QStringLiteral("SEASON_YEAR"), in.seasonYear},
               {QStringLiteral("ACCEPT_NO"), oldAcceptNo}});
  // The reversal above undoes exactly one live row.
  zelu::db::RequireRowsAffected(closing);
  // On a change, changesave::SaveChangeSaleLines closes the sale lines as part of its own step, so
  // they are left alone here.
  if (!change) CloseReplacedSaleLines(db, in);

  // The old ticket kept in use keeps its guest account; otherwise the new ticket gets one and
  // the replaced ticket's ends today.
  if (kept) return;
  // Issue kind 80 decides two columns of the guest account: the member group, 63 instead of 60,
  // and through GuestType the type 208.
  const bool groupTicket = in.printGubun == QLatin1String("80");
  // The guest account is keyed by the ticket number, not by the reception number, so it has to get
  // the number stored in the new row. The single telephone number fills the home, office and
  // mobile columns. As in the transfer's ticket row, both address lines are joined in the second
  // column.
  insertRow(db, QStringLiteral("BA040MS"),
            {{"MEMBER_NO", n.ticketNo}, {"MAIN_MEMBER_NO", n.ticketNo}, {"MEMBER_NAME", in.changeAppName},
             {"ID_NO", in.changeIdNo, S::Personal}, {"SEX_CODE", in.changeSex}, {"JOB_CODE", "99"},
             {"COMPANY_NAME", QStringLiteral("시즌권구매자(17/18동계성수기)")}, {"E_MAIL", in.changeEmail, S::Personal},
             {"HOME_TEL", in.changeTelNo, S::Personal}, {"OFFICE_TEL", in.changeTelNo, S::Personal},
             {"MOBILE_TEL", in.changeTelNo, S::Personal}, {"HOME_ADDRESS1", QString(), S::Address},
             {"HOME_ADDRESS2", joined(in.changeAddress1, in.changeAddress2), S::Address},
             {"USE_DATE_FROM", in.acceptDate}, {"USE_DATE_TO", GuestEndDate(in.today, in.chasu)},
             {"MEMBER_GROUP_CODE", groupTicket ? "63" : "60"},
             {"GUEST_TYPE", GuestType(in.printGubun, change ? QString() : in.chasu)}, {"GOLF_CODE", "99"},
             {"USE_ROOM_TYPE", "99"}, {"U_SYS_DATE", now}, {"U_EMP_NO", LoginEmpNo}, {"U_IP", LocalIP},
             {"CAP_MEMBER_NO", in.capMemberNo}});
  // A change ends the replaced guest row only when the replaced reception opened it.
  QString ending = QStringLiteral(R"(
    UPDATE BA040MS SET USE_DATE_TO = :TODAY, U_EMP_NO = :EMP_NO, U_SYS_DATE = :NOW, U_IP = :IP
     WHERE MEMBER_NO = :MEMBER_NO)");
  // The old account is found by the replaced ticket's number and ends on the program's day, not on
  // the change date that the ticket rows carry.
  QVariantMap values = {{QStringLiteral("TODAY"), in.today},
                        {QStringLiteral("EMP_NO"), LoginEmpNo},
                        {QStringLiteral("NOW"), now},
                        {QStringLiteral("IP"), LocalIP},
                        {QStringLiteral("MEMBER_NO"), in.ticketNo}};
  // The condition and its value are added together, since a placeholder needs its binding. A
  // transfer goes by the ticket number alone. An update that finds no row is not an error for
  // either of them.
  if (change) {
    ending += QStringLiteral(" AND CAP_MEMBER_NO = :CAP_MEMBER_NO");
    values.insert(QStringLiteral("CAP_MEMBER_NO"), oldAcceptNo);
  }
  SqlQuery(db).run(ending, values);
}

// Records the change as two rows under one sequence number: O shows the holder and prices before,
// N those after. The sequence must already be in the numbers. For an old price of 300,000, a new
// one of 350,000 and a fee of 10,000, O has a ticket amount of 300,000 and no fee, N a ticket
// amount of 50,000 and the fee.
void SaveChangeHistory(DbConnection& db, const TransferInput& in, const TransferNumbers& n) {
  const QString now = auditNow();
  using S = Stored;
  // CHANGE_CODE of the old row is the kind under which the replaced reception itself was stored,
  // which WithStoredFacts reads from its APP_GUBUN; the kind of the present change is on the new
  // row.
  insertRow(db, QStringLiteral("KG290MS"),
            {{"SEASON_YEAR", in.seasonYear}, {"ORG_ACCEPT_NO", in.orgAcceptNo}, {"CHANGE_SEQ", n.changeSeq},
             {"NEW_OLD_CHECK", "O"}, {"CHANGE_DATE", in.changeDate}, {"CHANGE_CODE", in.applyGubun1},
             {"CHANGE_FEE", 0}, {"MEMBER_NO", in.memberNo}, {"APPLICANT_NAME", in.applicantName},
             {"ID_NO", in.idNo, S::Personal}, {"TEL_NO", in.telNo, S::Personal}, {"EMAIL", in.email, S::Personal},
             {"ZIP_CODE", in.zipCode}, {"ADDRESS1", in.address1, S::Address}, {"ADDRESS2", in.address2, S::Address},
             {"SEASON_UNIT_AMT", in.unitAmt1}, {"SEASON_SALE_AMT", in.saleAmt1}, {"SEASON_TICKET_AMT", in.saleAmt1},
             {"SEASON_TICKET_NO", in.ticketNo}, {"I_EMP_NO", LoginEmpNo}, {"I_DATE", now}, {"I_IP", LocalIP}});
  // The two address lines stay separate in the history, although a transfer joins them in its
  // ticket row.
  insertRow(db, QStringLiteral("KG290MS"),
            {{"SEASON_YEAR", in.seasonYear}, {"ORG_ACCEPT_NO", in.orgAcceptNo}, {"CHANGE_SEQ", n.changeSeq},
             {"NEW_OLD_CHECK", "N"}, {"CHANGE_DATE", in.changeDate}, {"CHANGE_CODE", in.applyGubun},
             {"CHANGE_FEE", in.fee}, {"MEMBER_NO", in.changeMemNo}, {"APPLICANT_NAME", in.changeAppName},
             {"ID_NO", in.changeIdNo, S::Personal}, {"TEL_NO", in.changeTelNo, S::Personal},
             {"EMAIL", in.changeEmail, S::Personal}, {"ZIP_CODE", in.changeZipCode},
             {"ADDRESS1", in.changeAddress1, S::Address}, {"ADDRESS2", in.changeAddress2, S::Address},
             {"SEASON_UNIT_AMT", in.changeUnitAmt}, {"SEASON_SALE_AMT", in.changeSaleAmt},
             {"SEASON_TICKET_AMT", in.subAmt}, {"SEASON_TICKET_NO", n.ticketNo}, {"I_EMP_NO", LoginEmpNo},
             {"I_DATE", now}, {"I_IP", LocalIP}});
}

// Card number, ticket number and live state must all match, so a card that now belongs to another
// ticket is left alone. The row is changed in place: the change date replaces its issue date, and
// the change kind's name becomes the reason. Finding no such card is not an error; SaveTransfer
// goes on to end cards by ticket number.
void DisableOldRFCard(DbConnection& db, const TransferInput& in) {
  SqlQuery(db).run(QStringLiteral(R"(
    UPDATE BB020MS SET USE_YN = 'N', ISSUE_DATE = :CHANGE_DATE, REASON = :REASON, I_EMP_NO = :EMP_NO,
           I_DATE = :NOW, I_IP = :IP
     WHERE RF_NUMBER = :RF_NUMBER AND MEMBER_NO = :MEMBER_NO AND USE_YN = 'Y')"),
                   {{QStringLiteral("CHANGE_DATE"), in.changeDate},
                    {QStringLiteral("REASON"), in.applyName},
                    {QStringLiteral("EMP_NO"), LoginEmpNo},
                    {QStringLiteral("NOW"), auditNow()},
                    {QStringLiteral("IP"), LocalIP},
                    {QStringLiteral("RF_NUMBER"), in.rfNumber},
                    {QStringLiteral("MEMBER_NO"), in.ticketNo}});
}

// The columns that ReadReplacedAsRead fetches and that the reversal is built from. A column newly
// used in replacedFields has to be added here as well, or it would never be read and its field
// would be empty.
const QStringList& ReplacedColumns() {
  static const QStringList columns = {
      "GROUP_NO",        "ACCEPT_DATE",     "MEMBER_NO",       "APPLICANT_NAME", "ID_NO",       "TEL_NO",
      "EMAIL",           "ZIP_CODE",        "ADDRESS1",        "ADDRESS2",       "DAESO_GUBUN", "CHASU",
      "MEM_GUBUN",       "RATE_GUBUN",      "APP_GUBUN",       "ACCEPT_GUBUN",   "ISSUE_GUBUN", "SEASON_UNIT_AMT",
      "SEASON_SALE_AMT", "PICTURE",         "SEASON_TICKET_NO", "YEAR_CHASU",    "D_NAME",      "SEX",
      "AFRESERVENO",     "INTERNET_YN",     "REMARKS",         "ORG_ACCEPT_NO",  "RF_NUMBER",   "NOTICE2",
      "NOTICE3",         "AREA_CODE",       "AREA_NAME",       "AGE",            "ORG_SEASON_TICKET_NO",
      "SIGN_NOSIGN",     "BLOOD_ACCEPT_DATE", "BLOOD_PRINT_YN"};
  return columns;
}

// A subset of ReplacedColumns. The same list goes to the read and to RequireUnchanged, so that
// clear text is compared with clear text; a protected column missing from it would be read in its
// stored form.
const QStringList& ReplacedClearColumns() {
  static const QStringList columns = {"ID_NO", "TEL_NO", "EMAIL", "ADDRESS1", "ADDRESS2"};
  return columns;
}

// Gives the first reason found, and empty text when there is none. The reception's state comes
// before the date, so a reception that is no longer live is named as the cause even if the date is
// wrong too.
QString ReplaceRefusal(DbConnection& db, const TransferInput& in) {
  const QString state =
      receptionstate::Check(db, receptionstate::Operation::TransferOrChange, in.seasonYear, in.acceptNo);
  if (!state.isEmpty()) return state;
  return PostingDayRefusal(db, seasonpos::kChangeDayLabel, in.changeDate);
}

// Holds the ticket and RF numbers handed in against the live row. These two decide which guest
// account and which card are ended, so a number that no longer belongs to the reception must stop
// the save.
QString ReplacedTicketRefusal(DbConnection& db, const TransferInput& in) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT SEASON_TICKET_NO, RF_NUMBER FROM KG220MS "
                       "WHERE SEASON_YEAR = :S AND ACCEPT_NO = :A AND USE_YN = 'Y'"),
        {{QStringLiteral("S"), in.seasonYear}, {QStringLiteral("A"), replacedAcceptNo(in)}});
  if (!q.next()) return {};  // no live row: ReplaceRefusal says why
  const struct {
    const QString& handed;
    QString stored;
    const char* label;
  } facts[] = {{in.ticketNo, q.str(QStringLiteral("SEASON_TICKET_NO")), "시즌권번호"},
               {in.rfNumber, q.str(QStringLiteral("RF_NUMBER")), "RF번호"}};
  // Compares without surrounding blanks, because a ticket without a card is stored with a single
  // blank as its RF number and must equal empty text. The first difference found is the one
  // reported.
  for (const auto& f : facts)
    if (f.handed.trimmed() != f.stored.trimmed()) return changecode::kMsgFactChanged.arg(QString::fromUtf8(f.label));
  return {};
}

// Throws at the first reason and writes nothing itself. It belongs after the locks and before the
// first write of the same transaction, so that its answer still holds when the reversal is
// written.
void RequireReplaceable(DbConnection& db, const TransferInput& in) {
  if (const QString refusal = ReplaceRefusal(db, in); !refusal.isEmpty()) throw zelu::db::ProcRefusal(refusal);
  // A row whose display did not complete may show parts of another: nothing is done.
  if (in.replacedAsRead.isEmpty()) throw zelu::db::ProcRefusal(changecode::kMsgNotShown);
  // The reversal copies the screen: only of a row that still holds what was read.
  zelu::db::RequireUnchanged(db, {QStringLiteral("KG220MS"),
                                  {{QStringLiteral("SEASON_YEAR"), in.seasonYear},
                                   {QStringLiteral("ACCEPT_NO"), replacedAcceptNo(in)},
                                   {QStringLiteral("USE_YN"), QStringLiteral("Y")}},
                                  in.replacedAsRead,
                                  ReplacedClearColumns()});
  // The comparison above judges the copy in replacedAsRead. The ticket and RF numbers are also
  // separate fields of the input, which the writers use, so they are checked on their own.
  if (const QString refusal = ReplacedTicketRefusal(db, in); !refusal.isEmpty())
    throw zelu::db::ProcRefusal(refusal);
}

// The reception's own locks plus KG220MS as a table from which a new number is taken.
// SaveTransfer, the registered call and its lock function all use this list, so they ask for the
// same locks.
zelu::db::SaveLocks ReplacementLocks(const QString& seasonYear, const QString& acceptNo) {
  zelu::db::SaveLocks locks = receptionstate::Locks(seasonYear, acceptNo);
  locks.numbered << QStringLiteral("KG220MS");
  return locks;
}

QString TransferLimitRefusal(DbConnection& db, const QString& seasonYear, const QString& acceptNo,
                             const QString& orgAcceptNo, const QString& kind) {
  // Only a transfer to a new holder, kind 40, is limited; reissues and changes of kind pass
  // however many there were.
  if (kind != QLatin1String("40")) return {};
  // The original as given and as the replaced reception stores it: a number typed over the
  // stored one does not start the count again.
  QStringList originals = {orgAcceptNo};
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT ORG_ACCEPT_NO FROM KG220MS WHERE SEASON_YEAR = :S AND ACCEPT_NO = :A AND USE_YN = 'Y'"),
        {{QStringLiteral("S"), seasonYear}, {QStringLiteral("A"), changecode::PaddedAcceptNo(acceptNo)}});
  // Often both entries are the same number, which is then merely counted twice with the same
  // answer. A reception without a live row leaves only the number given.
  if (q.next()) originals << q.str(QStringLiteral("ORG_ACCEPT_NO"));
  // Refuses when the stored transfers have reached the limit, since the one now asked for would
  // exceed it. A blank original has no chain to count and is passed over.
  for (const QString& original : originals)
    if (!original.trimmed().isEmpty() &&
        changerules::ChangeCount(db, seasonYear, original, {QStringLiteral("40")}) >= kMostTransferRows)
      return kMsgTransferLimit;
  return {};
}

// Runs the booking's checks without writing, so that a transfer that would be refused is stopped
// before the clerk takes money. Empty text means that it may go on. The answer can grow old while
// the payment dialog is open, which is why SaveTransfer checks again under its locks.
QString RefusalBeforePayment(DbConnection& db, const TransferInput& in) {
  zelu::db::DbTransaction readOnly(db);  // never committed: the reads' locks end with it
  const QString refusal =
      zelu::db::ContractRefusal(db, kSaveTransferContract, ReplacementParams(in, kSaveTransferContract.params));
  if (!refusal.isEmpty()) return refusal;
  if (const QString state = ReplaceRefusal(db, in); !state.isEmpty()) return state;
  // What the booking reads and derives under its lock refuses as it would there (the price
  // difference, an issue kind its ticket kind sets that its list lacks, ...).
  try {
    // Called only for the refusals it may throw; the completed input is dropped, and SaveTransfer
    // builds its own. The origin is settled first, as it is there.
    WithStoredFacts(db, WithStoredOrigin(db, in), Booking::Transfer);
  } catch (const zelu::db::ProcRefusal& refusal) {
    // A refusal is an ordinary answer here and is returned as text. Other errors pass on to the
    // caller, which has to handle them itself.
    return refusal.message();
  }
  return ReplacedTicketRefusal(db, in);
}

namespace {

// The replaced reception's live row as the writer reads it under its lock.
struct StoredReplaced {
  // Stays false when the reception has no live row, and the map is then empty. Callers test it
  // before they rely on a value.
  bool found = false;
  QVariantMap row;
  // A column that was not read gives empty text, not an error. A new column therefore has to go
  // into the query and into the copying loop of readStoredReplaced together.
  QString str(const char* column) const { return row.value(QString::fromLatin1(column)).toString(); }
};

// Fetches what the derivations need from the live row in one read, with the protected columns in
// clear. The member's name comes from a subselect, so a reception without a matching member is
// still found, just without a name.
StoredReplaced readStoredReplaced(DbConnection& db, const TransferInput& in) {
  SqlQuery q(db);
  q.run(QStringLiteral(
            "SELECT APP_GUBUN, EQUIPMENT, PICTURE, YEAR_CHASU, SEASON_SALE_AMT, MEMBER_NO, APPLICANT_NAME, "
            "FN_ZA010MS_04(ID_NO) AS ID_NO, FN_ZA010MS_04(TEL_NO) AS TEL_NO, FN_ZA010MS_04(EMAIL) AS EMAIL, "
            "ZIP_CODE, FN_ZA010MS_04(ADDRESS1) AS ADDRESS1, FN_ZA010MS_04(ADDRESS2) AS ADDRESS2, SEX, DAESO_GUBUN, "
            "AGE, CHASU, MEM_GUBUN, RATE_GUBUN, ISSUE_GUBUN, ACCEPT_GUBUN, AREA_CODE, AREA_NAME, SIGN_NOSIGN, "
            "D_NAME, (SELECT MEMBER_NAME FROM BB010MS WHERE MEMBER_NO = A.MEMBER_NO) AS MEM_NAME "
            "FROM KG220MS A WHERE SEASON_YEAR = :S AND ACCEPT_NO = :A AND USE_YN = 'Y'"),
        {{QStringLiteral("S"), in.seasonYear}, {QStringLiteral("A"), replacedAcceptNo(in)}});
  StoredReplaced stored;
  if (!q.next()) return stored;
  stored.found = true;
  for (const char* c : {"APP_GUBUN", "EQUIPMENT", "YEAR_CHASU", "MEMBER_NO", "APPLICANT_NAME", "ID_NO", "TEL_NO",
                        "EMAIL", "ZIP_CODE", "ADDRESS1", "ADDRESS2", "SEX", "DAESO_GUBUN", "AGE", "CHASU",
                        "MEM_GUBUN", "RATE_GUBUN", "ISSUE_GUBUN", "ACCEPT_GUBUN", "AREA_CODE", "AREA_NAME",
                        "SIGN_NOSIGN", "D_NAME", "MEM_NAME"})
    stored.row.insert(QString::fromLatin1(c), q.str(QString::fromLatin1(c)));
  // The photo and the price keep their own types; as text, the picture's bytes could be damaged
  // and the price would have to be parsed again.
  stored.row.insert(QStringLiteral("PICTURE"), q.bytes(QStringLiteral("PICTURE")));
  stored.row.insert(QStringLiteral("SEASON_SALE_AMT"), q.int64(QStringLiteral("SEASON_SALE_AMT")));
  return stored;
}

// changerules tells the two bookings apart by screen, and which kinds mean a new holder and how an
// age is worked out both depend on it.
changerules::Screen screenOf(Booking booking) {
  return booking == Booking::Change ? changerules::Screen::Change : changerules::Screen::Transfer;
}

// The new holder's first address line: one a lookup filled, or the replaced reception's own.
QString addressRefusal(DbConnection& db, const TransferInput& in, const StoredReplaced& stored) {
  return ZipAddressRefusal(db, in.changeZipCode, in.changeAddress1,
                           {.memberNo = in.changeMemNo, .storedAddress1 = stored.str("ADDRESS1")});
}

// Works out the price difference from the stored price and holds the caller's against it. With
// 300,000 stored and 350,000 entered, subAmt must be 50,000. With 280,000 entered the difference
// is -20,000, which only kinds 30 and 60 of a transfer may have; a transfer to a new holder is
// refused.
QString differenceRefusal(const TransferInput& in, Booking booking, qint64 storedSale) {
  // A member change has a difference of 0 whatever price was entered, so its subAmt must be 0 as
  // well.
  const bool memberChange = booking == Booking::Change && in.applyGubun == QLatin1String("50");
  const qint64 difference = memberChange ? 0 : in.changeSaleAmt - storedSale;
  const bool mayCostLess = booking == Booking::Transfer &&
                           (in.applyGubun == QLatin1String("30") || in.applyGubun == QLatin1String("60"));
  if (difference < 0 && !mayCostLess)
    return QStringLiteral("양수자금액 %1원이 변경 전 판매금액 %2원보다 적습니다.")
        .arg(changerules::Thousands(in.changeSaleAmt), changerules::Thousands(storedSale));
  // Checked after the sign, so a price that is too low is reported as such and not as a difference
  // that does not match.
  if (in.subAmt != difference)
    return QStringLiteral("차액 %1원이 양수자금액과 변경 전 판매금액의 차액 %2원과 다릅니다.")
        .arg(changerules::Thousands(in.subAmt), changerules::Thousands(difference));
  return {};
}

}  // namespace

// The same judgement that WithStoredFacts makes, for a caller that wants only the answer. Without
// a live row there is no price to compare, and it stays silent; the check of the reception's state
// speaks for that case.
QString DifferenceRefusal(DbConnection& db, const TransferInput& in, Booking booking) {
  const StoredReplaced stored = readStoredReplaced(db, in);
  if (!stored.found) return {};
  return differenceRefusal(in, booking, stored.row.value(QStringLiteral("SEASON_SALE_AMT")).toLongLong());
}

// Judges only kinds that bring in a new holder. For the others WithStoredFacts replaces the
// address with the stored one, so what was handed in does not matter.
QString NewHolderAddressRefusal(DbConnection& db, const TransferInput& in, Booking booking) {
  const StoredReplaced stored = readStoredReplaced(db, in);
  if (!stored.found || !changerules::NewHolderKind(screenOf(booking), in.applyGubun)) return {};
  return addressRefusal(db, in, stored);
}

// Returns a copy of the input in which whatever the kind does not let the clerk choose comes from
// the live row or is derived afresh. A new holder keeps the details entered and gets age, sex and
// names derived; otherwise the whole stored person is taken. It has to run before WithMenuPrice,
// which prices by the codes settled here. Without a live row the input comes back as it was, and
// RequireReplaceable refuses it later.
TransferInput WithStoredFacts(DbConnection& db, const TransferInput& given, Booking booking) {
  TransferInput in = given;
  const StoredReplaced stored = readStoredReplaced(db, given);
  if (!stored.found) return in;
  if (const QString refusal =
          differenceRefusal(in, booking, stored.row.value(QStringLiteral("SEASON_SALE_AMT")).toLongLong());
      !refusal.isEmpty())
    throw zelu::db::ProcRefusal(refusal);
  const QString kind = in.applyGubun;
  // The replaced row's own: the kind its history row records, its equipment, photo and phase.
  in.applyGubun0 = in.applyGubun1 = stored.str("APP_GUBUN");
  in.board = stored.str("EQUIPMENT").trimmed() == QLatin1String("2");
  const QByteArray photo = stored.row.value(QStringLiteral("PICTURE")).toByteArray();
  // Replaces the picture handed in, so the reversal carries the one that is stored.
  in.oldHolderPhoto = photo;
  in.chasu = stored.str("CHASU");
  const QString storedYears = stored.str("YEAR_CHASU").trimmed();
  // In this branch newHolderPhoto is left as given, since it belongs to the person entered; the
  // branch for the same holder takes the stored picture.
  if (changerules::NewHolderKind(screenOf(booking), kind)) {
    if (const QString address = addressRefusal(db, in, stored); !address.isEmpty())
      throw zelu::db::ProcRefusal(address);
    // Age, adult or child and sex follow from the identification entered, as the screen derives
    // them (the replaced holder's age while it is the replaced holder's).
    const QString id7 = in.changeIdNo.trimmed().left(7);
    // The change screen prices and saves a new holder by what these derive: without the birth
    // date and sex digit there is nothing to derive them from, and nothing sent stands for them.
    if (booking == Booking::Change && id7.size() != 7)
      throw zelu::db::ProcRefusal(kMsgHolderIdShort);
    // On a transfer fewer than seven characters are accepted: age is then cleared below, while sex
    // and the adult or child code stay as handed in.
    if (id7.size() == 7) {
      in.age = id7 == stored.str("ID_NO").left(7)
                   ? stored.str("AGE")
                   : QString::number(changerules::HolderAge(screenOf(booking), id7, in.seasonYear,
                                                            zelu::AppClock::today()));
      // The limit is inclusive: age 12 gives code 2, age 13 gives code 1. An empty stored age
      // reads as 0 and gives 2.
      in.changeDaeso = in.age.toInt() <= 12 ? QStringLiteral("2") : QStringLiteral("1");
      // The seventh character exists, because the length was tested above. Digits 1 to 4 are
      // stored as the sex code; for any other a transfer leaves the value handed in, and a change
      // clears it.
      const QChar digit = id7.at(6);
      if (digit >= QLatin1Char('1') && digit <= QLatin1Char('4'))
        in.changeSex = QString(digit);
      else if (booking == Booking::Change)
        in.changeSex.clear();  // a digit the screen shows no sex for
    }
    // Without the identification's 7 characters no age is derived (the screen shows none).
    if (id7.size() != 7) in.age.clear();
    // The member's name as the member lookup shows it; on the change screen the club the club
    // members' list gives the new holder, on the transfer screen none (the kind's pick clears
    // it); the area's name its code's in list K0053.
    in.changeMemName = changecode::MemberName(db, in.changeMemNo);
    if (booking == Booking::Change) {
      in.clubName = changerules::ClubOf(db, in.changeAppName, id7).job;
    } else {
      // Only a transfer needs the area's name here, since a change writes the replaced reception's
      // area. No code gives no name, and a code that the list lacks gives an empty name rather
      // than a refusal.
      in.clubName.clear();
      in.areaName = in.areaCode.trimmed().isEmpty()
                        ? QString()
                        : changecode::ListedCodeName(db, "K0053", in.areaCode.trimmed()).value_or(QString());
    }
    // The count the clerk may type for a new holder; none typed: the screen's own derivation.
    in.yearCnt2 = in.yearCnt2.trimmed();
    // A count that was typed stands. Otherwise a change carries on the replaced reception's count,
    // and a transfer looks the new holder up from the previous season on: for season 2024 it asks
    // with 2023.
    if (in.yearCnt2.isEmpty())
      in.yearCnt2 = booking == Booking::Change
                        ? storedYears
                        : changerules::ConsecutiveYears(db, in.changeAppName, in.changeIdNo.left(7),
                                                        QString::number(in.seasonYear.toInt() - 1), true)
                              .cnt;
    // Returns here because the assignments below would overwrite the new holder with the stored
    // one.
    return in;
  }
  // The same holder keeps everything but what the kind changes: its ticket kind ("30", with the
  // issue kind the ticket kind sets) or its member kind ("60").
  in.newHolderPhoto = photo;
  // From here on the stored values win even if the caller sent others, so a reissue or a change of
  // kind cannot alter the holder's details on the side.
  in.changeMemNo = stored.str("MEMBER_NO");
  in.changeMemName = stored.str("MEM_NAME");
  in.changeAppName = stored.str("APPLICANT_NAME");
  in.changeIdNo = stored.str("ID_NO");
  in.changeTelNo = stored.str("TEL_NO");
  in.changeEmail = stored.str("EMAIL");
  in.changeZipCode = stored.str("ZIP_CODE");
  in.changeAddress1 = stored.str("ADDRESS1");
  in.changeAddress2 = stored.str("ADDRESS2");
  in.changeSex = stored.str("SEX");
  in.changeDaeso = stored.str("DAESO_GUBUN");
  in.age = stored.str("AGE");
  in.areaCode = stored.str("AREA_CODE");
  in.areaName = stored.str("AREA_NAME");
  in.signCode = stored.str("SIGN_NOSIGN");
  in.clubName = stored.str("D_NAME");
  in.yearCnt2 = storedYears;
  in.acceptGubun = stored.str("ACCEPT_GUBUN");
  // Only kind 60 keeps the member kind that was entered. Any other kind in this branch takes the
  // stored one.
  if (kind != QLatin1String("60")) in.memGubun = stored.str("MEM_GUBUN");
  // Only kind 30 keeps the entered ticket kind. A reissue, kind 20, thus takes the member, ticket
  // and issue kinds all from the stored row.
  if (kind != QLatin1String("30")) {
    in.rateGubun = stored.str("RATE_GUBUN");
    in.printGubun = stored.str("ISSUE_GUBUN");
  } else if (in.rateGubun == QLatin1String("10") || in.rateGubun == QLatin1String("20") ||
             in.rateGubun == QLatin1String("30")) {
    // Ticket kinds 10, 20 and 30 set the issue kind of the same code (the issue kind's picker
    // stays locked); a list without that code leaves none, which the price check refuses.
    if (!changecode::ListedCodeName(db, "K0032", in.rateGubun))
      throw zelu::db::ProcRefusal(QStringLiteral("필수입력항목인 발권종류가 선택되지 않았습니다."));
    // Overrides the issue kind entered: ticket kind 20 is issued as 20. A ticket kind outside
    // these three, such as 40, keeps the issue kind that came with the input.
    in.printGubun = in.rateGubun;
  }
  return in;
}

// Puts the stored original reception number into the input. A blank one is filled in quietly;
// another number than the stored one means that the caller worked from a different state and is
// refused. It comes first of the completing steps, because the change sequence and the history are
// filed under this number.
TransferInput WithStoredOrigin(DbConnection& db, const TransferInput& in) {
  TransferInput held = in;
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT ORG_ACCEPT_NO FROM KG220MS WHERE SEASON_YEAR = :S AND ACCEPT_NO = :A AND USE_YN = 'Y'"),
        {{QStringLiteral("S"), in.seasonYear}, {QStringLiteral("A"), changecode::PaddedAcceptNo(in.acceptNo)}});
  if (!q.next()) return held;
  held.orgAcceptNo = q.str(QStringLiteral("ORG_ACCEPT_NO"));
  // With 00123 stored, a blank input becomes 00123, and an input of 00100 is refused.
  if (!in.orgAcceptNo.trimmed().isEmpty() && in.orgAcceptNo.trimmed() != held.orgAcceptNo.trimmed())
    throw zelu::db::ProcRefusal(QStringLiteral("원 접수번호가 다른 곳에서 변경되었습니다. 다시 조회하십시오."));
  return held;
}

// Finds the list price for the new ticket and, on a transfer, the menu code and items of its sale
// line. It builds a menu key, looks up one row and lets the price rule of the booking choose the
// unit price. The sale price is not touched, since the clerk may have overwritten it. The input
// must have been through WithStoredFacts, because the key uses the age code and count of years
// settled there.
TransferInput WithMenuPrice(DbConnection& db, const TransferInput& given, Booking booking) {
  TransferInput in = given;
  SqlQuery stored(db);
  stored.run(QStringLiteral(
                 "SELECT SEASON_UNIT_AMT, SEASON_SALE_AMT, MEM_GUBUN, YEAR_CHASU, D_NAME, APPLICANT_NAME, "
                 "SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7) AS ID7, "
                 "(SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'K0043' AND DETAIL = A.MEM_GUBUN) AS OLD_KIND_NAME, "
                 "(SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'K0043' AND DETAIL = :NEW_KIND) AS NEW_KIND_NAME "
                 "FROM KG220MS A WHERE SEASON_YEAR = :S AND ACCEPT_NO = :A AND USE_YN = 'Y'"),
             {{QStringLiteral("NEW_KIND"), in.memGubun},
              {QStringLiteral("S"), in.seasonYear},
              {QStringLiteral("A"), replacedAcceptNo(in)}});
  if (!stored.next()) return in;
  changerules::PriceInput price;
  price.kind = in.applyGubun;
  price.oldUnit = stored.int64(QStringLiteral("SEASON_UNIT_AMT"));
  price.oldSale = stored.int64(QStringLiteral("SEASON_SALE_AMT"));
  price.oldMemGubun = stored.str(QStringLiteral("MEM_GUBUN"));
  price.newMemGubun = in.memGubun;
  // The menu's club part only says whether there is a club: 1 for any stored name, 0 for none.
  const QString storedClub = stored.str(QStringLiteral("D_NAME")).isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
  const bool newHolder = changerules::NewHolderKind(screenOf(booking), in.applyGubun);

  changerules::MenuKey key{.seasonYear = in.seasonYear,
                           .memGubun = in.memGubun,
                           .rateGubun = in.rateGubun,
                           .chasu = in.chasu,
                           .daeso = in.changeDaeso};
  if (booking == Booking::Transfer) {
    // Compares the names of the two member kinds, not their codes, so two codes listed under the
    // same name count as no change of kind.
    const bool otherKindName =
        stored.str(QStringLiteral("OLD_KIND_NAME")) != stored.str(QStringLiteral("NEW_KIND_NAME"));
    // The count of years starts again at 1 when the member kind's name differs or the ticket goes
    // to a new holder by kind 40. Otherwise the stored count is used: a reissue of a ticket in its
    // third year looks up year 3.
    key.years = otherKindName || in.applyGubun == QLatin1String("40") ? QStringLiteral("1")
                                                                      : stored.str(QStringLiteral("YEAR_CHASU"));
    key.club = newHolder ? QStringLiteral("0") : storedClub;
  } else {
    const QString id7 = in.changeIdNo.trimmed().left(7);
    // Name and the first seven characters of the identification must both match for the holder to
    // count as the stored one. Only then is the club read from the reception; for anyone else the
    // club members' list is asked.
    const bool storedHolder = in.changeAppName == stored.str(QStringLiteral("APPLICANT_NAME")) &&
                              id7 == stored.str(QStringLiteral("ID7"));
    key.years = in.yearCnt2;
    key.club = storedHolder ? storedClub : changerules::ClubOf(db, in.changeAppName, id7).count;
    // The menu code carries the new member kind; a member change looks up the replaced one's.
    key.menuCode = seasonticket::FeeMenuCode(in.memGubun, in.rateGubun, in.chasu, in.changeDaeso, key.years, key.club);
    // Replaces the reception's season set above: a change looks its price up in the season that
    // GetSeasonYear gives.
    key.seasonYear = GetSeasonYear();
    // Must come after the menu code was built. The code keeps the new member kind, while the key's
    // own member kind goes back to the stored one.
    if (in.applyGubun == QLatin1String("50")) key.memGubun = stored.str(QStringLiteral("MEM_GUBUN"));
  }
  // The stored row is finished with before the next query uses the connection; nothing may be read
  // from it after this.
  stored.close();
  const changerules::MenuRow row = changerules::LookUpMenu(db, screenOf(booking), key);
  price.lookedUnit = row.unit;
  price.lookedSale = row.sale;
  price.sameMemGubun = row.sameMemGubun;
  // The looked-up price is only one input. The rule also gets the kind, the old prices and the old
  // and new member kinds, and may settle on the old price.
  in.changeUnitAmt = booking == Booking::Transfer ? changerules::PriceTransfer(price).unit
                                                  : changerules::PriceChange(price).unit;
  if (booking == Booking::Transfer) {
    // The transfer's sale line carries the new ticket's menu and its five items as the screen
    // shows them, whatever the caller sends (a call by name sends none).
    in.paid.item.menuCode = seasonticket::FeeMenuCode(
        in.memGubun, in.rateGubun, in.chasu, in.changeDaeso,
        in.applyGubun == QLatin1String("40") ? QStringLiteral("1") : in.yearCnt2, key.club);
    // The position gives each item its meaning, so the order has to stay the same as in
    // TfrmKGI250::TransferFromScreen.
    const QString items[5] = {in.memGubun, in.rateGubun, in.chasu, in.changeDaeso, in.applyGubun};
    for (int i = 0; i < 5; ++i) in.paid.item.menuItems[i] = items[i];
  }
  return in;
}

// Hands SavePaid the whole booking as one function to run in its transaction; a throw from it
// leaves the save undone. Inside, the contract and the locks come first, then the input is
// completed and checked, then the numbers are taken, and only then are rows written. After the
// first steps only the completed input may be used, not the one given.
TransferResult SaveTransfer(DbConnection& db, const TransferInput& given, const seasondeposit::DepositHooks& hooks) {
  TransferResult out;
  QString notice;
  // Filled inside the booking but copied to the result only after it has succeeded, so a failed
  // save returns no numbers.
  TransferNumbers numbers;
  const bool saved = seasondeposit::SavePaid(
      db, given.paid, hooks, QStringLiteral("양도 입금 자료를 저장하지 못했습니다."),
      [&] {
        zelu::db::RequireContract(db, kSaveTransferContract, ReplacementParams(given, kSaveTransferContract.params));
        // Taken before the stored row is read, so that another save using the same locks cannot
        // alter it between the checks and the writes.
        zelu::db::LockInOrder(db, ReplacementLocks(given.seasonYear, given.acceptNo));
        // Reads from the inside out: first the original number, then the stored facts, then the
        // price. Each step needs what the one inside it has settled.
        const TransferInput in = WithMenuPrice(
            db, WithStoredFacts(db, WithStoredOrigin(db, given), Booking::Transfer), Booking::Transfer);
        RequireReplaceable(db, in);
        // The payment was asked for the amount due, which the bill and the sale lines record.
        if (in.paid.asked != in.amountDue)
          throw zelu::db::ProcRefusal(QStringLiteral("결제 요청 금액 %1원이 입금합계 %2원과 다릅니다.")
                                          .arg(changerules::Thousands(in.paid.asked),
                                               changerules::Thousands(in.amountDue)));
        // Money beyond what is due is no part of the transfer (short of it SavePaid refused).
        if (const QString why = seasonticket::PaidAgainstPriceRefusal(seasondeposit::PaidTotal(in.paid), in.amountDue);
            !why.isEmpty())
          throw zelu::db::ProcRefusal(why);
        // The reserved number is the bill number of the approvals; it is never stored twice.
        if (seasonticket::AcceptNoInUse(db, in.seasonYear, in.paid.acceptNo))
          throw DbError(QStringLiteral("접수번호 %1은(는) 이미 저장된 접수입니다.").arg(in.paid.acceptNo));
        // The reception number was reserved before the payment. The other two numbers are taken
        // here, since nothing outside this transaction refers to them yet.
        numbers.acceptNo = in.paid.acceptNo;
        // One ticket number and one change number, taken under the numbering lock and used by
        // every row; a ticket kept in use keeps its number.
        if (in.keepOldTicket) {
          // No new ticket number is drawn on this path, so the numbering lock is asked for
          // directly; nextChangeSeq depends on it as well.
          db.dialect().lockForNumbering(db, QStringLiteral("KG220MS"));
          numbers.ticketNo = in.ticketNo;
        } else {
          numbers.ticketNo = seasonticket::GetNextTicketNo(db, in.seasonYear, TransferSeries(in.memGubun));
        }
        numbers.changeSeq = nextChangeSeq(db, in);

        // The bill records what is paid now, not the ticket's full price. A difference of 50,000
        // with a fee of 10,000 makes both amounts 60,000.
        seasonpos::DepositPosting d;
        d.bill.saleDate = in.changeDate;
        d.bill.billNo = numbers.acceptNo;
        d.salesMethod = QStringLiteral("10");
        d.item = in.paid.item;
        d.unitAmt = in.amountDue;
        d.saleAmt = in.amountDue;
        d.cashTotal = in.paid.cashTotal;
        d.cashReceipts = in.paid.cashReceipts;
        d.cards = in.paid.cards;
        d.terminals = in.paid.terminals;
        // Shared with the row writer, which draws from it line by line. The line count comes from
        // the same payments that are posted next, so the last line takes the fee's remainder. A
        // fee of 10,000 on 60,000 paid in two halves puts 5,000 on each line.
        auto fee = std::make_shared<FeeApportioner>(in.amountDue, in.fee, PaymentLineCount(in.paid));
        // The new reception's sale lines are written in this call, through the row writer. The
        // count of posted payments is kept for the result.
        out.deposit.postedPayments = seasonpos::PostDeposit(db, d, transferRowWriter(in, numbers, fee)).posted;

        // Has to stay ahead of SaveNewHolderTicket, which closes the live lines that are copied
        // here.
        CopyReplacedSaleLines(db, in);
        SaveNewHolderTicket(db, in, numbers);
        SaveChangeHistory(db, in, numbers);
        const QString cardEnded = QStringLiteral("시즌권 사용 불가  처리 합니다.");
        // An RF number of ten characters is taken as an issued card. For a ticket kept in use, its
        // card is left running and no notice is given.
        if (in.rfNumber.size() == 10) {
          if (!in.keepOldTicket) {
            DisableOldRFCard(db, in);
            notice = cardEnded;
          }
        } else {
          // Not final: if the search by ticket number below still ends a card, that notice takes
          // this one's place.
          notice = QStringLiteral("시즌권 발급이 안된 상태 입니다.");
        }
        // A card of the replaced ticket that the screen did not show ends as well.
        if (!in.keepOldTicket && ticketcards::EndTicketCards(db, in.ticketNo, in.applyName) > 0) notice = cardEnded;
      },
      out.deposit);
  // The count was set while the booking ran. As nothing of it was kept, it goes back to 0, and the
  // messages already in the result tell why.
  if (!saved) {
    out.deposit.postedPayments = 0;
    return out;
  }
  out.numbers = numbers;
  // Shown once the transaction has ended: the card notice, then the success.
  if (!notice.isEmpty()) out.deposit.messages << seasondeposit::Message{seasondeposit::MessageKind::Info, notice};
  out.deposit.messages << seasondeposit::Message{seasondeposit::MessageKind::Info,
                                                 QStringLiteral("정상적으로 처리 하였습니다.")};
  return out;
}

// Makes SaveTransfer callable by parameters, without the screen or the payment dialog. The call
// builds the input from the parameters and the stored row, supplies a payment in cash and then
// runs the very same save, with all its checks.
void RegisterTransferWriter() {
  zelu::db::WriterRegistry::add(
      QStringLiteral("transferbooking::SaveTransfer"), kSaveTransferContract,
      [](DbConnection& db, zelu::db::ProcParams& params) {
        // Read before the locks are taken; SaveTransfer verifies under them that the row still
        // holds these values.
        TransferInput in = ReplacementFromParams(db, params, kSaveTransferContract.params);
        // Its locks before the next number's (the save takes them first as well).
        zelu::db::LockInOrder(db, ReplacementLocks(in.seasonYear, in.acceptNo));
        // Paid in cash, the whole amount due, under the next number (a reservation would need a
        // transaction of its own).
        in.paid.acceptNo = seasonticket::GetNextAcceptNo(db, in.seasonYear, in.changeDate);
        in.paid.salesMethod = QStringLiteral("10");
        in.paid.reception.seasonYear = in.seasonYear;
        in.paid.reception.acceptDate = in.changeDate;
        // Asked, paid and due are made equal, so the comparisons of these amounts in SaveTransfer
        // hold.
        in.paid.asked = in.paid.cashTotal = in.amountDue;
        // Cash is given back at the desk: nothing reaches a network or a printer.
        seasondeposit::DepositHooks hooks;
        // Reports a connection without opening one, because the caller already passes in the
        // connection that is used.
        hooks.connect = [](QString*) { return true; };
        hooks.cancel = [](const seasondeposit::DepositInput&) { return seasondeposit::CancelOutcome{}; };
        const TransferResult result = SaveTransfer(db, in, hooks);
        // SaveTransfer reports failure in its result, while a registered call does so by throwing,
        // so the first message becomes the refusal. value(0) gives an empty text if there is none.
        if (!result.deposit.saved) throw zelu::db::ProcRefusal(result.deposit.messages.value(0).text);
      },
      [](const zelu::db::ProcParams& p) {
        // Derives the locks from the parameters alone, and they are the same ones the call and the
        // save ask for.
        return ReplacementLocks(p.value(QStringLiteral("SEASON_YEAR")), p.value(QStringLiteral("ACCEPT_NO")));
      });
}

}  // namespace transferbooking
