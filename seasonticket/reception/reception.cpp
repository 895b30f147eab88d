/*
 * Checks a new reception and writes it as two rows, the reception in KG220MS and its buyer in
 * BA040MS, tied together by the ticket number. One table of columns drives the contract's rules
 * and the conversion between record and parameters in both directions. Numbers are taken first
 * under the numbering lock, then the record is checked and both rows are inserted, so one
 * transaction has to span all of it. Desk receptions go through write, which also reads and
 * derives columns; writeApplication stores the record as sent. The registered writers take the
 * desk's path, starting from parameters.
 */
#include "seasonticket/reception/reception.h"

#include "platform/core/appclock.h"
#include "platform/core/inifile.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "seasonticket/reception/receptionfacts.h"
#include "shell/services.h"
#include "shell/zipaddress.h"
#include "shell/zzc000.h"

using zelu::db::DbConnection;
using zelu::db::DbError;
using zelu::db::ParamKind;
using zelu::db::ParamRule;
using zelu::db::ProcParams;
using zelu::db::SqlQuery;

namespace seasonticket {

namespace {

// The record's texts by column name: the rule and the field it holds.
struct TextField {
  // Rule and member pointer stand side by side so that the contract, ReceptionParams and
  // ReceptionFromParams all run over one table. A new column belongs there, and also needs its
  // place in the INSERT and a bind in ReceptionWriter::store, which do not use the table.
  ParamRule rule;
  QString ReceptionRecord::*field;
};

// Personal fields are stored as cipher text (FN_ZA010MS_03): a character of clear text takes
// up to four of the column (92 more for the whole), so 75 fit VARCHAR(400). ADDRESS1 and
// ADDRESS2 are stored joined in ADDRESS2 (VARCHAR(1000)): 221 characters fit.
const QList<TextField>& textFields() {
  using R = ReceptionRecord;
  using zelu::db::Meaning;
  // A code of no stated list, with why any code of its length goes; `field`: the screen field
  // where the clerk decides it (empty: the writer reads or derives it).
  const auto code = [](const char* name, const char* label, int length, const char* why, const char* field = "",
                       QStringList values = {}) {
    // The rule states the length; where `values` is empty, `why` says who settles the code.
    return ParamRule{.name = name, .label = label, .kind = ParamKind::Code, .length = length, .values = values,
                     .meaning = Meaning::Code, .why = why, .field = field};
  };
  const auto text = [](const char* name, const char* label, int length, const char* why, const char* field = "") {
    return ParamRule{.name = name, .label = label, .kind = ParamKind::Text, .length = length,
                     .meaning = Meaning::FreeText, .why = why, .field = field};
  };
  // Built on the first call, at the latest during static initialization, when kReceptionContract
  // below asks for its rules. The lengths follow the arithmetic above: 75 characters need 4 x 75 +
  // 92 = 392 of 400, and the joined address of 120 + 1 + 100 = 221 needs 4 x 221 + 92 = 976 of
  // 1000.
  static const QList<TextField> fields = {
      {{.name = "SEASON_YEAR", .label = "시즌년도", .kind = ParamKind::Code, .length = 4, .meaning = Meaning::Key,
        .why = "the season of the business date, read by the writer; another season is refused"},
       &R::seasonYear},
      {code("USE_YN", "접수사용여부", 1, "a new reception is in use", "", {"Y"}), &R::useYn},
      {code("GROUP_NO", "그룹번호", 5, "a found reception's group; a new reception has none: one sent is refused"),
       &R::groupNo},
      {code("MEMBER_NO", "회원번호", 10,
            "the resort member the clerk picked in the member lookup; one naming no member, or one holding a ticket "
            "this season, is refused",
            "KGI150 edtMemberNo"),
       &R::memberNo},
      {text("APPLICANT_NAME", "신청자명", 50, "the holder's name the clerk types", "KGI150 edtAcceptName"),
       &R::applicantName},
      {text("ID_NO", "주민등록번호", 14, "the holder's identification the clerk types", "KGI150 medIDNo"), &R::idNo7},
      {text("TEL_NO", "전화번호", 20, "the holder's telephone the clerk types", "KGI150 edtTelNo"), &R::telNo},
      {text("EMAIL", "E-Mail", 75, "the holder's e-mail the clerk types", "KGI150 edtEmail"), &R::email},
      {code("ZIP_CODE", "우편번호", 6,
            "the zip code the clerk picks in the address lookup or types; with an address line from the zip lookup, "
            "the zip code that names it",
            "KGI150 medZipCode"),
       &R::zipCode},
      {text("ADDRESS1", "주소", 120,
            "the address the zip lookup (the zip list's for ZIP_CODE) or the member lookup (the member's home "
            "address) filled, or blank; another is refused",
            "KGI150 wlbAddress1"),
       &R::address1},
      {text("ADDRESS2", "상세주소", 100, "the rest of the address the clerk types", "KGI150 edtAddress2"), &R::address2},
      {code("DAESO_GUBUN", "대소구분", 2, "adult or child, derived by the writer from the identification's age"),
       &R::daeso},
      {code("CHASU", "접수차수", 2, "the sales phase picked from list K0042; the writer refuses a code not of it",
            "KGI150 edtChasu"),
       &R::chasu},
      {code("MEM_GUBUN", "회원구분", 2, "the member kind picked from list K0043; the writer refuses a code not of it",
            "KGI150 edtGuestGubun"),
       &R::memGubun},
      {code("RATE_GUBUN", "권종구분", 2, "the ticket kind picked from list K0031; the writer refuses a code not of it",
            "KGI150 edtRateGubun"),
       &R::rateGubun},
      {code("APP_GUBUN", "변경구분", 2, "the change kind picked from list K0041; the writer refuses a code not of it",
            "KGI150 edtApplyGubun"),
       &R::appGubun},
      {code("ACCEPT_GUBUN", "접수방법", 2, "the desk's reception method \"11\", which the screen locks; the writer sets it"),
       &R::acceptGubun},
      {code("ISSUE_GUBUN", "발권종류", 2, "the issue kind picked from list K0032; the writer refuses a code not of it",
            "KGI150 edtPrintGubun"),
       &R::issueGubun},
      {code("FREE_GUBUN", "무료구분", 2,
            "the free kind picked from list K0035 for the member kinds that have one; the writer refuses another",
            "KGI150 edtGuestGubun11"),
       &R::freeGubun},
      {code("DNAME_GUBUN", "동호회구분", 10, "the club kind of the holder's club row, read by the writer"),
       &R::dnameGubun},
      // The consecutive-purchase count, kept in text and read as a number (CAST AS INTEGER).
      {{.name = "YEAR_CHASU", .label = "연속구매", .kind = ParamKind::Count, .max = 9999,
        .why = "the years bought in a row, derived by the writer from the holder's previous season; 1 (the customer "
               "lookup's new customer) or the count of the receptions in use, else refused"},
       &R::yearChasu},
      {text("D_NAME", "동호회", 100, "the club's name of the holder's club row, read by the writer"), &R::clubName},
      {code("SEX", "성별", 1, "the sex digit, derived by the writer from the identification"), &R::sex},
      {text("REMARKS", "접수참고사항", 150, "the clerk's remark on the reception", "KGI150 meoRemarks"), &R::remarks},
      {text("NOTICE2", "영업참고사항", 150, "the clerk's sales remark", "KGI150 meoRemarks1"), &R::remarks1},
      {text("NOTICE3", "강습권상호명", 150, "the lesson ticket's shop name the clerk types", "KGI150 meoRemarks3"),
       &R::remarks3},
      {code("AREA_CODE", "지역코드", 2, "the area picked from list K0053; the writer refuses a code not of it",
            "KGI150 edtAreaGubun"),
       &R::areaCode},
      {text("AREA_NAME", "지역명", 100, "the area's name, read by the writer from the area's code row"), &R::areaName},
      {code("AGE", "나이", 3, "the holder's age, derived by the writer from the identification"), &R::age},
      {code("SIGN_NOSIGN", "기명/무기명", 2, "named or unnamed, picked from list K0054; the writer refuses a code not of it",
            "KGI150 edtSignGubun"),
       &R::signNosign},
      {text("PARENTS_NAME", "부모성명", 50, "the parent's name the clerk types", "KGI150 edt_ParentsName"),
       &R::parentsName},
      {code("PARENTS_BIRTH", "부모생년월일", 8, "the parent's birth date the clerk types", "KGI150 edt_ParentsBirth"),
       &R::parentsBirth},
      {code("EQUIPMENT", "스키/보드", 1, "ski or board, the clerk's radio button", "KGI150 rb_ski", {"1", "2"}),
       &R::equipment},
      {text("FAMILY_NAME", "패밀리", 100, "the family's name the clerk types", "KGI150 edt_FAMILY_NAME"), &R::familyName},
      {code("CAP_MEMBER_NO", "구매자 회원번호", 10, "the installation's fixed buyer number, read by the writer from its setting"),
       &R::capMemberNo},
      {text("MEMBER_NAME", "회원명", 100, "the member's name, read by the writer from the member it names"), &R::memberName},
      {code("INTERNET_YN", "인터넷접수 여부", 1, "a desk reception is no web application (\"N\"); \"Y\" is refused", "",
            {"N", "Y"}),
       &R::internetYn},
      {code("AFRESERVENO", "인터넷접수", 30, "the web application a reception is made from; a desk reception has none: one sent is refused"),
       &R::afReserveNo},
      {text("COMPANY_NAME", "직장명", 60, "a web application's workplace; a desk reception has none: one sent is refused"),
       &R::companyName},
      {code("COMPANY_NO", "직장사업자번호", 10, "a web application's workplace; a desk reception has none: one sent is refused"),
       &R::companyNo},
      {text("COMPANY_PERSON1", "동료1", 20, "a web application's colleague; a desk reception has none: one sent is refused"),
       &R::companyPerson1},
      {text("COMPANY_PERSON2", "동료2", 20, "a web application's colleague; a desk reception has none: one sent is refused"),
       &R::companyPerson2},
  };
  return fields;
}

// The amounts: a price, never below 0.
const ParamRule kUnitAmt{.name = "SEASON_UNIT_AMT", .label = "금액", .kind = ParamKind::Amount,
                         .accepts = zelu::db::kTypedNumber, .meaning = zelu::db::Meaning::Amount,
                         .why = "the list price of the fee menu of the reception's six items, read by the writer; "
                                "another is refused"};
// A single sale price covers the ticket too: the insert puts it in SEASON_SALE_AMT and
// SEASON_TICKET_AMT alike.
const ParamRule kSaleAmt{.name = "SEASON_SALE_AMT", .label = "판매금액", .kind = ParamKind::Amount,
                         .accepts = zelu::db::kTypedNumber, .meaning = zelu::db::Meaning::Amount,
                         .why = "the sale price of the fee menu of the reception's six items, read by the writer; "
                                "another is refused"};

// Its place matters: ReceptionRules reads kUnitAmt and kSaleAmt, and namespace-scope objects of
// one source file are initialized in the order they are defined, so moving it above them could
// build the contract from empty rules.
const zelu::db::ProcContract kReceptionContract{
    .params = ReceptionRules(),
    .needs = "a new desk reception: no found reception's number (rowAcceptNo); the holder's name, identification "
             "and telephone and the codes the fee check requires; every code of its list; a resort member holds no "
             "other received ticket of the season (SaveReception); the season, the price, the derived and read "
             "columns as the writer reads them"};

// The contract and a new reception: the first check of every write of a record.
void requireReception(DbConnection& db, const ReceptionRecord& r) {
  // The record is turned back into parameters, so one filled by a screen meets the same rules as
  // one that came through the registry. rowAcceptNo is no parameter and needs the separate test.
  zelu::db::RequireContract(db, kReceptionContract, ReceptionParams(r));
  if (!r.rowAcceptNo.isEmpty()) throw zelu::db::ProcRefusal(kMsgFoundReception);
}

// A new desk reception completed as the writer reads it (ReadDeskReceptionFacts), with the
// holder and the codes the fee check requires.
void requireDeskReception(DbConnection& db, ReceptionRecord& r) {
  // The contract goes first so that the queries after it work on values of the right shape. The
  // record is completed by the readings below, which is why write hands in a copy.
  requireReception(db, r);
  // The first address line is the one the zip lookup or the member lookup filled.
  if (const QString refusal = ZipAddressRefusal(db, r.zipCode, r.address1, {.memberNo = r.memberNo});
      !refusal.isEmpty())
    throw zelu::db::ProcRefusal(refusal);
  ReadDeskReceptionFacts(db, r);
  // A resort member holds one received ticket a season: read here, after the numbering lock the
  // caller took, so a ticket another desk registered since the member lookup counts.
  if (!r.memberNo.isEmpty()) {
    // Rows whose USE_YN is not 'Y' do not count, so a member whose earlier reception is out of use
    // can register again. A holder without a member number has no such limit.
    SqlQuery q(db);
    q.run(QStringLiteral("SELECT COUNT(*) FROM KG220MS WHERE SEASON_YEAR = :SEASON_YEAR AND MEMBER_NO = :MEMBER_NO "
                         "AND USE_YN = 'Y'"),
          {{QStringLiteral("SEASON_YEAR"), r.seasonYear}, {QStringLiteral("MEMBER_NO"), r.memberNo}});
    if (q.next() && q.value(0).toLongLong() > 0)
      throw zelu::db::ProcRefusal(QStringLiteral("이미 시즌권으로 등록되어 있는 회원번호입니다."));
  }
}

}  // namespace

// The caller chooses through acceptDay which kind of day the date must be; the remaining rules are
// the same for everyone.
QList<ParamRule> ReceptionRules(ParamKind acceptDay) {
  QList<ParamRule> rules{{.name = "ACCEPT_DATE", .label = "접수일자", .kind = acceptDay, .required = true,
                          .meaning = zelu::db::Meaning::Day,
                          .why = "the reception's date the clerk enters, today by default; a posting day where it takes money",
                          .field = "KGI150 medAcceptDate"}};
  for (const TextField& f : textFields()) rules << f.rule;
  return rules << kUnitAmt << kSaleAmt;
}

// rowAcceptNo and photoJpeg are left out, so a record that goes through the parameters and back
// loses both. The date and the amounts are set by hand because they are not in the text table.
ProcParams ReceptionParams(const ReceptionRecord& r) {
  ProcParams p;
  p.setValue(QStringLiteral("ACCEPT_DATE"), r.acceptDate);
  for (const TextField& f : textFields()) p.setValue(f.rule.name, r.*f.field);
  p.setValue(kUnitAmt.name, QString::number(r.unitAmt));
  p.setValue(kSaleAmt.name, QString::number(r.saleAmt));
  return p;
}

ReceptionRecord ReceptionFromParams(const ProcParams& p) {
  ReceptionRecord r;
  r.acceptDate = p.value(QStringLiteral("ACCEPT_DATE"));
  // A parameter that was not sent leaves the record's own default in place, where assigning an
  // empty text would wipe it out.
  for (const TextField& f : textFields())
    if (p.contains(f.rule.name)) r.*f.field = p.value(f.rule.name);
  r.unitAmt = p.value(kUnitAmt.name).trimmed().toLongLong();
  r.saleAmt = p.value(kSaleAmt.name).trimmed().toLongLong();
  return r;
}

// Both numbers come from what is stored, so the reception must be inserted before the next call in
// the same transaction, or the same pair is given again; for a batch SeasonNumbering counts on by
// itself. The two calls share the lock on KG220MS, so no other desk can take a number between
// them.
ReceptionNumbers TakeReceptionNumbers(DbConnection& db, const QString& seasonYear, const QString& memberKind,
                                      const QString& saleDate) {
  ReceptionNumbers numbers;
  numbers.acceptNo = GetNextAcceptNo(db, seasonYear, saleDate);
  numbers.ticketNo = GetNextTicketNo(db, seasonYear, TicketSeriesFor(memberKind));
  return numbers;
}

// Reports the first gap only, in the order name, identification, telephone; a text of blanks
// counts as missing. An empty answer means all three are there.
QString MissingHolderRefusal(const ReceptionRecord& r) {
  if (r.applicantName.trimmed().isEmpty()) return QStringLiteral("필수입력항목인 신청자명이 등록되지 않았습니다.");
  if (r.idNo7.trimmed().isEmpty()) return QStringLiteral("필수입력항목인 주민번호가 등록되지 않았습니다.");
  if (r.telNo.trimmed().isEmpty()) return QStringLiteral("필수입력항목인 전화번호가 등록되지 않았습니다.");
  return {};
}

// For a reception number the caller already has, such as a reserved one. Taking the ticket number
// locks the numbering before the record is checked, which the one-ticket-a-member query in
// requireDeskReception depends on.
QString SaveReception(DbConnection& db, const ReceptionRecord& r, const QString& acceptNo) {
  // The fallback only chooses the season for numbering; the record itself goes on unchanged.
  const QString season = r.seasonYear.isEmpty() ? GetSeasonYear() : r.seasonYear;
  const QString ticketNo = GetNextTicketNo(db, season, TicketSeriesFor(r.memGubun));
  SaveReception(db, r, ReceptionNumbers{acceptNo, ticketNo});
  return ticketNo;
}

void SaveReception(DbConnection& db, const ReceptionRecord& r, const ReceptionNumbers& numbers) {
  // Prepares both statements for this one row. A batch does better to keep one ReceptionWriter and
  // call write repeatedly.
  ReceptionWriter(db).write(r, numbers);
}

ReceptionWriter::ReceptionWriter(DbConnection& db) : reception_(db), buyer_(db) {
  // Several values feed more than one column: the accept date also becomes CONFIRM_DATE and
  // FROM_DATE, the sale amount SEASON_TICKET_AMT, and the ticket number ORG_SEASON_TICKET_NO.
  // COALESCE hands the FN_ functions a blank in place of NULL. Each name here needs its bind in
  // store, and as the statement is reused, a bind left out could carry the previous reception's
  // value into the next.
  reception_.prepare(QStringLiteral(R"(
    INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, GROUP_NO, ACCEPT_DATE, MEMBER_NO, APPLICANT_NAME,
      ID_NO, TEL_NO, EMAIL, ZIP_CODE, ADDRESS1, ADDRESS2, DAESO_GUBUN, CHASU, MEM_GUBUN, RATE_GUBUN, APP_GUBUN,
      ACCEPT_GUBUN, ISSUE_GUBUN, FREE_GUBUN, DNAME_GUBUN, ETC_GUBUN, SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT,
      SEASON_TICKET_AMT, PICTURE, SEASON_TICKET_NO, CONFIRM_DATE, FROM_DATE, TO_DATE, YEAR_CHASU, D_NAME, SEX,
      REMARKS, ORG_ACCEPT_NO, CANCEL_DATE, RF_NUMBER, PRINT_YN, INTERNET_YN, NOTICE1, NOTICE2, NOTICE3,
      I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP, AREA_CODE, AREA_NAME, AGE, ORG_SEASON_TICKET_NO,
      SIGN_NOSIGN, BLOOD_ACCEPT_DATE, BLOOD_PRINT_YN, PARENTS_NAME, PARENTS_BIRTH, EQUIPMENT, FAMILY_NAME,
      AFRESERVENO, COMPANY_NAME, COMPANY_NO, COMPANY_PERSON1, COMPANY_PERSON2)
    VALUES (:SEASON_YEAR, :ACCEPT_NO, :USE_YN, :GROUP_NO, :ACCEPT_DATE, :MEMBER_NO, :APPLICANT_NAME,
      FN_ZA010MS_03(COALESCE(:ID_NO, ' ')), FN_ZA010MS_03(COALESCE(:TEL_NO, ' ')),
      FN_ZA010MS_03(COALESCE(:EMAIL, ' ')), :ZIP_CODE, FN_ZA010MS_10(COALESCE(:ADDRESS1, ' ')),
      FN_ZA010MS_10(COALESCE(:ADDRESS2, ' ')), :DAESO_GUBUN, :CHASU, :MEM_GUBUN, :RATE_GUBUN, :APP_GUBUN,
      :ACCEPT_GUBUN, :ISSUE_GUBUN, :FREE_GUBUN, :DNAME_GUBUN, :ETC_GUBUN, :SEASON_UNIT_AMT, 1, :SEASON_SALE_AMT,
      :SEASON_SALE_AMT, :PICTURE, :SEASON_TICKET_NO, :ACCEPT_DATE, :ACCEPT_DATE, :TO_DATE, :YEAR_CHASU, :D_NAME,
      :SEX, :REMARKS, :ORG_ACCEPT_NO, NULL, NULL, 'N', :INTERNET_YN, NULL, :NOTICE2, :NOTICE3,
      :EMP_NO, :NOW, :IP, :EMP_NO, :NOW, :IP, :AREA_CODE, :AREA_NAME, :AGE, :SEASON_TICKET_NO,
      :SIGN_NOSIGN, NULL, 'N', :PARENTS_NAME, :PARENTS_BIRTH, :EQUIPMENT, :FAMILY_NAME,
      :AFRESERVENO, :COMPANY_NAME, :COMPANY_NO, :COMPANY_PERSON1, :COMPANY_PERSON2)
  )"));
  // The buyer becomes a member under the ticket number, which fills MEMBER_NO and MAIN_MEMBER_NO
  // alike. The reception has one telephone, so it goes into the home, office and mobile columns.
  buyer_.prepare(QStringLiteral(R"(
    INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, ID_NO, SEX_CODE, MAIN_MEMBER_NO, JOB_CODE, COMPANY_NAME, E_MAIL,
      HOME_TEL, OFFICE_TEL, MOBILE_TEL, HOME_ADDRESS1, HOME_ADDRESS2, USE_DATE_FROM, USE_DATE_TO,
      MEMBER_GROUP_CODE, GUEST_TYPE, GOLF_CODE, USE_ROOM_TYPE, U_SYS_DATE, U_EMP_NO, U_IP, CAP_MEMBER_NO)
    VALUES (:MEMBER_NO, :MEMBER_NAME, FN_ZA010MS_03(COALESCE(:ID_NO, ' ')), :SEX_CODE, :MEMBER_NO, '99',
      :COMPANY_NAME, FN_ZA010MS_03(COALESCE(:E_MAIL, ' ')), FN_ZA010MS_03(COALESCE(:TEL, ' ')),
      FN_ZA010MS_03(COALESCE(:TEL, ' ')), FN_ZA010MS_03(COALESCE(:TEL, ' ')),
      FN_ZA010MS_10(COALESCE(:HOME_ADDRESS1, ' ')), FN_ZA010MS_10(COALESCE(:HOME_ADDRESS2, ' ')),
      :USE_DATE_FROM, :USE_DATE_TO, :MEMBER_GROUP_CODE, :GUEST_TYPE, '99', '99', :NOW, :EMP_NO, :IP, :CAP_MEMBER_NO)
  )"));
}

// Works on a copy because the check fills in the read and derived columns; the caller's record
// stays as sent, and only the copy holds what was stored.
void ReceptionWriter::write(const ReceptionRecord& sent, const ReceptionNumbers& numbers) {
  ReceptionRecord r = sent;
  requireDeskReception(reception_.connection(), r);
  store(r, numbers);
}

// Only the contract and the empty rowAcceptNo are checked. The address lookup, the derived columns
// and the member's other tickets are not gone through again, so the caller has to settle them
// beforehand.
void ReceptionWriter::writeApplication(const ReceptionRecord& r, const ReceptionNumbers& numbers) {
  requireReception(reception_.connection(), r);
  store(r, numbers);
}

// Does no checking of its own. A failure in the second insert leaves the first one done until the
// caller rolls back, so both must lie in one transaction.
void ReceptionWriter::store(const ReceptionRecord& r, const ReceptionNumbers& numbers) {
  const QString& acceptNo = numbers.acceptNo;
  const QString& ticketNo = numbers.ticketNo;
  // The ticket ends in the spring after its own season, also when sold beside another season.
  const QString nextYear = QString::number(r.seasonYear.toInt() + 1);
  const bool phase70 = r.chasu == QLatin1String("70");
  // Taken once so that the two rows carry the same time.
  const QString now = zelu::AppClock::now().toString(Qt::ISODate);
  SqlQuery& q = reception_;
  const QString padded = PadLeft(acceptNo, 5);
  q.bind("SEASON_YEAR", r.seasonYear);
  q.bind("ACCEPT_NO", r.rowAcceptNo.isEmpty() ? padded : PadLeft(r.rowAcceptNo, 5));
  q.bind("USE_YN", r.useYn);
  q.bind("GROUP_NO", r.groupNo);
  q.bind("ACCEPT_DATE", r.acceptDate);
  q.bind("MEMBER_NO", r.memberNo);
  q.bind("APPLICANT_NAME", r.applicantName);
  q.bind("ID_NO", r.idNo7);
  q.bind("TEL_NO", r.telNo);
  q.bind("EMAIL", r.email);
  q.bind("ZIP_CODE", r.zipCode);
  q.bind("ADDRESS1", QString());
  // KG220MS keeps the whole address here, with ADDRESS1 blank. The separating space stays even
  // when one part is empty; the buyer's row further down keeps the two lines apart and trimmed.
  q.bind("ADDRESS2", r.address1 + QLatin1Char(' ') + r.address2);
  q.bind("DAESO_GUBUN", r.daeso);
  q.bind("CHASU", r.chasu);
  q.bind("MEM_GUBUN", r.memGubun);
  q.bind("RATE_GUBUN", r.rateGubun);
  q.bind("APP_GUBUN", r.appGubun);
  q.bind("ACCEPT_GUBUN", r.acceptGubun);
  q.bind("ISSUE_GUBUN", r.issueGubun);
  q.bind("FREE_GUBUN", r.freeGubun);
  q.bind("DNAME_GUBUN", r.dnameGubun);
  q.bind("ETC_GUBUN", QString());
  q.bind("SEASON_UNIT_AMT", r.unitAmt);
  q.bind("SEASON_SALE_AMT", r.saleAmt);
  // Without a photo a typed null is bound rather than empty bytes, so the column tells a missing
  // photo from a stored one.
  q.bind("PICTURE", r.photoJpeg.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(r.photoJpeg));
  q.bind("SEASON_TICKET_NO", ticketNo);
  // Season 2011 gives 20120331, or 20121130 for phase "70".
  q.bind("TO_DATE", nextYear + (phase70 ? QStringLiteral("1130") : QStringLiteral("0331")));
  q.bind("YEAR_CHASU", r.yearChasu);
  q.bind("D_NAME", r.clubName);
  q.bind("SEX", r.sex);
  q.bind("REMARKS", r.remarks);
  // A new reception is its own original, so the number just taken goes in here as well.
  q.bind("ORG_ACCEPT_NO", padded);
  q.bind("NOTICE2", r.remarks1);
  q.bind("NOTICE3", r.remarks3);
  q.bind("EMP_NO", LoginEmpNo);
  q.bind("NOW", now);
  q.bind("IP", LocalIP);
  q.bind("AREA_CODE", r.areaCode);
  q.bind("AREA_NAME", r.areaName);
  q.bind("AGE", r.age);
  q.bind("SIGN_NOSIGN", r.signNosign);
  q.bind("PARENTS_NAME", r.parentsName);
  q.bind("PARENTS_BIRTH", r.parentsBirth);
  q.bind("EQUIPMENT", r.equipment);
  q.bind("FAMILY_NAME", r.familyName);
  q.bind("INTERNET_YN", r.internetYn);
  q.bind("AFRESERVENO", r.afReserveNo);
  q.bind("COMPANY_NAME", r.companyName);
  q.bind("COMPANY_NO", r.companyNo);
  q.bind("COMPANY_PERSON1", r.companyPerson1);
  q.bind("COMPANY_PERSON2", r.companyPerson2);
  // Throws on failure, so no buyer is written for a reception that was not stored.
  q.execOrThrow();

  QString groupCode = QStringLiteral("60"), guestType = QStringLiteral("207");
  // Phase "50" is tested first and wins over issue kind "80": both together give group "60" with
  // type "212". Kind "80" alone gives "63" and "208", everything else "60" and "207".
  if (r.chasu == QLatin1String("50")) guestType = QStringLiteral("212");
  else if (r.issueGubun == QLatin1String("80")) groupCode = QStringLiteral("63"), guestType = QStringLiteral("208");
  SqlQuery& b = buyer_;
  b.bind("MEMBER_NO", ticketNo);
  b.bind("MEMBER_NAME", r.applicantName);
  // The seventh character, the separator of a fourteen-character number, is left out, so thirteen
  // characters are stored.
  b.bind("ID_NO", r.idNo7.left(6) + r.idNo7.mid(7));  // the birth date alone for a seven-digit field
  b.bind("SEX_CODE", r.sex);
  b.bind("COMPANY_NAME", QStringLiteral("시즌권구매자(동계성수기)"));
  b.bind("E_MAIL", r.email);
  b.bind("TEL", r.telNo);
  b.bind("HOME_ADDRESS1", r.address1.trimmed());
  b.bind("HOME_ADDRESS2", r.address2.trimmed());
  b.bind("USE_DATE_FROM", r.acceptDate);
  // The buyer's end date differs from the ticket's outside phase "70": season 2011 ends on
  // 20121120 here and on 20120331 in KG220MS.
  b.bind("USE_DATE_TO", nextYear + (phase70 ? QStringLiteral("1130") : QStringLiteral("1120")));
  b.bind("MEMBER_GROUP_CODE", groupCode);
  b.bind("GUEST_TYPE", guestType);
  b.bind("NOW", now);
  b.bind("EMP_NO", LoginEmpNo);
  b.bind("IP", LocalIP);
  b.bind("CAP_MEMBER_NO", r.capMemberNo);
  b.execOrThrow();
}

// Both entries share the contract and the numbering and differ only in the function they call. The
// lambdas copy `numbered`, since the registry may call them after this function has returned.
void RegisterReceptionWriters() {
  // A record from the parameters, numbered as the desk numbers it.
  const auto numbered = [](DbConnection& db, const ProcParams& params) {
    ReceptionRecord r = ReceptionFromParams(params);
    // Numbered in the business date's season: the writer refuses another.
    const QString season = r.seasonYear.trimmed().isEmpty() ? GetSeasonYear() : r.seasonYear.trimmed();
    // The numbers are taken before the writer checks the record, so the lock is held by then. A
    // refusal costs none: nothing keeps them until the rows are inserted.
    return std::pair{r, TakeReceptionNumbers(db, season, r.memGubun, r.acceptDate)};
  };
  zelu::db::WriterRegistry::add(QStringLiteral("seasonticket::SaveReception"), kReceptionContract,
                                [numbered](DbConnection& db, ProcParams& params) {
                                  const auto [r, numbers] = numbered(db, params);
                                  SaveReception(db, r, numbers);
                                });
  zelu::db::WriterRegistry::add(QStringLiteral("seasonticket::ReceptionWriter::write"), kReceptionContract,
                                [numbered](DbConnection& db, ProcParams& params) {
                                  const auto [r, numbers] = numbered(db, params);
                                  ReceptionWriter(db).write(r, numbers);
                                });
}

// Read from the file on each call. The name is appended directly, so AppPath has to end with a
// separator.
QString CapMemberNo() {
  return zelu::IniFile(AppPath + QStringLiteral("ZELU_K.ini")).readString(QStringLiteral("CONFIG"),
                                                                         QStringLiteral("CAP_MEMBER_NO"));
}

}  // namespace seasonticket
