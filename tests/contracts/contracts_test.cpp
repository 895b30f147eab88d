// Every procedure the program registers, called by name, and every writer its screens call as a
// function, called through its call by parameters, with what no screen would send: for each
// parameter of its contract, every bad class of value of the parameter's kind, the others valid.
// Each call must be refused in Korean, store nothing, and be refused alike on both backends. A
// procedure registered later is covered here without a new test; one without a contract fails,
// and so does a procedure the program calls by name that this test does not register.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QImage>
#include <QMap>
#include <QSet>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/proccontract.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "shell/zzc000.h"
#include "tests/support/changelog.h"
#include "tests/support/testdb.h"
#include "tests/support/validcall.h"
#include "tests/support/writerrows.h"
#include "tests/support/testpaths.h"

void RegisterAllScreens();

using namespace zelu::db;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;

namespace {

// The business date is the clock's today; the day before it is closed.
const QString kToday = QStringLiteral("20261221");
const QString kClosedDay = QStringLiteral("20261220");
const QString kAhead = QStringLiteral("20261222");
// The session's login (a supervisor, who may change an identification), and another that a
// call names.
const QString kSessionEmp = QStringLiteral("47265531");
const QString kSessionIp = QStringLiteral("10.0.0.1");
const QString kOtherEmp = QStringLiteral("X9999");
const QString kOtherIp = QStringLiteral("10.66.66.66");

// The procedures that write nothing by design: a lookup and a check whose screen's own
// statements carry the correction. Every other valid call stores rows (the closing's steps
// record their run of the day).
const QStringList kWritesNothing = {"PR_DZM000_92", "PR_KGI300_01"};

// Values a valid call needs beyond what its contract gives (a row of the fixture it names, a
// form its own checks want), so that only the bad value stands between the call and a write.
const QMap<QString, QMap<QString, QString>> kValidOverrides = [] {
  QMap<QString, QMap<QString, QString>> overrides{
    // A new package master is numbered by its procedure.
    {"PR_JIH090_01", {{"AMEMBER_NO", ""}}},
    {"PR_KAI042_01", {{"ACARD_NO", "1234567890123456"}, {"AAGREE_NO", "12345678"}}},
    // The fixture's payment has no issuer, and the issuers' list no code: it keeps none.
    {"PR_KAI010_01", {{"AVALID_THRU", "2812"}, {"AISSUE_COMPANY_CODE", ""}}},
    {"PR_KAI040_01", {{"AAGREE_AMT", "1000"}, {"AAGREE_DATE", "20261221"}}},
    // A prefix of 4 and 2 digits not yet registered.
    {"PR_KAI060_01", {{"ACARD_NO_CLASS_1", "5310"}, {"ACARD_NO_CLASS_4", "44"}}},
    {"PR_DZM000_92", {{"ACARD_NO", "1234560000000011"}}},
    // The season-ticket writers (reception, deposit, cancellation, free registration, main-ticket
    // link): a season that is a year, a sales method that records cash, a free member kind at 0,
    // the fixture's receptions.
    // A new desk reception: an adult's identification, the desk's reception method, none of a web
    // application's or a group's columns, the amounts and count the writer reads.
    {"seasonticket::SaveReception",
     zelu::test::DeskReceptionCall({{"FREE_GUBUN", ""}, {"SEASON_UNIT_AMT", ""}, {"SEASON_SALE_AMT", ""}})},
    {"seasonticket::ReceptionWriter::write",
     zelu::test::DeskReceptionCall({{"FREE_GUBUN", ""}, {"SEASON_UNIT_AMT", ""}, {"SEASON_SALE_AMT", ""}})},
    {"seasondeposit::SaveDeposit",
     zelu::test::DeskReceptionCall({{"SALES_METHOD", "10"}, {"BILL_NO", "00901"}, {"FREE_GUBUN", ""}})},
    {"kgi150::SaveFreeRegistration",
     zelu::test::DeskReceptionCall({{"MEM_GUBUN", "30"}, {"SEASON_SALE_AMT", ""}, {"SEASON_UNIT_AMT", ""}})},
    {"seasondeposit::SaveCancellation",
     {{"SEASON_YEAR", "2025"}, {"ACCEPT_NO", "99907"}, {"SALES_METHOD", "10"}, {"SEASON_TICKET_NO", "6125999907"},
      {"RF_NUMBER", ""}, {"BILL_NO", "00001"}, {"CHANGE_FEE", "20000"}}},
    {"seasonticket::SaveSeasonTicketLink", {{"SEASON_TICKET_NO", "6125999909"}, {"MAIN_SEASON_TICKET_NO", "6025999908"}}},
    {"seasondeposit::CancelSameDay", {{"SEASON_YEAR", "2026"}, {"ACCEPT_NO", "00950"}}},
    {"seasondeposit::CancelChangeDeposit", {{"SEASON_YEAR", "2026"}, {"ACCEPT_NO", "00950"}}},
    // transferbooking::SaveTransfer, changesave::SaveChange: the live reception 00801 of season 2026
    // (a change's new holder given the birth date and sex digit its age, kind and sex come from).
    {"transferbooking::SaveTransfer",
     {{"SEASON_YEAR", "2026"}, {"ACCEPT_NO", "00801"}, {"SEASON_TICKET_AMT", "0"}, {"IPGUM_TOT", "1000"}}},
    {"changesave::SaveChange",
     {{"SEASON_YEAR", "2026"}, {"ACCEPT_NO", "00801"}, {"SEASON_TICKET_AMT", "0"}, {"ID_NO", "8503151"}}},
    // changecode::RunChangeCode, changecode::RecordHandOut: a data change (code 10) and a hand-out of that
    // reception as shown, live.
    {"changecode::RunChangeCode",
     {{"SEASON_YEAR", "2026"}, {"ACCEPT_NO", "00801"}, {"CHANGE_CODE", "10"}, {"USE_YN", "Y"}, {"SALE_YN", "Y"},
      {"SEASON_TICKET_NO", "6026000801"}, {"RF_NUMBER", ""}, {"CHASU", ""}}},
    {"changecode::RecordHandOut",
     {{"SEASON_YEAR", "2026"}, {"ACCEPT_NO", "00801"}, {"USE_YN", "Y"}, {"SEASON_TICKET_NO", "6026000801"}, {"RF_NUMBER", ""}}},
    // SaveCashReceipt, SaveApprovalSheetRows: a business place in use.
    {"SaveCashReceipt", {{"UPJANG_CODE", "W1"}}},
    // MarkStaffCardUse, SaveReceptionAmounts: the fixture's staff card and reception line.
    {"MarkStaffCardUse", {{"RF_NUMBER", "RF9001"}, {"STAFF_NO", "90000001"}}},
    {"SaveReceptionAmounts", {{"SEASON_YEAR", "2026"}, {"ACCEPT_NO", "90001"}, {"PAY_CODE", "110"}}},
    // MarkPhotoChecked, DeletePhotoErrors, CopyWebPhoto, DeleteReceptionPhoto: the reception with a
    // photo, its error-table entry and the application it was made from.
    {"MarkPhotoChecked", {{"SEASON_YEAR", "2026"}, {"ACCEPT_NO", "90002"}, {"SHOWN_PHOTO", ""}}},
    // SavePhotoError: the live reception 00801 (the facts it copies), no photo shown to compare
    // with.
    {"SavePhotoError", {{"SEASON_YEAR", "2026"}, {"ACCEPT_NO", "00801"}, {"SHOWN_PHOTO", ""}}},
    {"DeletePhotoErrors", {{"SEASON_YEAR", "2026"}, {"ACCEPT_NO", "90002"}}},
    {"CopyWebPhoto", {{"FRESERVENO", "W9001"}}},
    {"DeleteReceptionPhoto", {{"SEASON_YEAR", "2026"}, {"ACCEPT_NO", "90002"}, {"USE_YN", "Y"}}},
    // The earlier ledger (AddEarlierReception): a correction of reception 00001, the delete of its
    // ticket, a cancel of deposit 1.
    {"PR_KGI030_02", {{"ASEASON_YEAR", "2026"}, {"AACCEPT_NO", "00001"}, {"ASEQ_NO", "1"}, {"AEDITSTATUS", "1"}}},
    {"PR_KGI030_05", {{"ASEASON_YEAR", "2026"}, {"ASEASON_TICKET_NO", "6126000001"}}},
    {"PR_KGI011_01", {{"ASEASON_YEAR", "2026"}, {"ASEQ_NO", "1"}}},
    // The web applications (AddWebApplications): 000601 paid by bank transfer taken in as a deposit,
    // 000602 turned paid and its payer recorded.
    {"PR_KGI010_90",
     {{"ASEASON_YEAR", "2026"}, {"AAFRESERVENO", "000601"}, {"AIPGUM_AMT", "0"}, {"AIPGUM_AMT_BANK", "1000"},
      {"AIPGUM_AMT_CARD", "0"}, {"ASEASON_TICKET_AMT", "1000"}, {"ABILL_NO", ""}}},
    {"PR_KGS077_01", {{"SEASON_TICKET_NO", "000602"}}},
    {"PR_KGS296_01", {{"ATICKET_NO", "6326000001"}, {"ARF_NUMBER", "1234567891"}}},
    // The staff card writers: the fixture's employee 90000001 and attendance holder Q900000001, a
    // 10-character RF number.
    {"PR_KGS206_01", {{"AMEMBER_NO", "9000000100"}, {"ARF_NUMBER", "1234567892"}}},
    {"PR_KGS207_01", {{"AMEMBER_NO", "9000000100"}, {"ARF_NUMBER", "1234567893"}, {"AMEMBER_NAME", "가나"}}},
    {"PR_KGS208_01", {{"AMEMBER_NO", "Q900000001"}, {"ARF_NUMBER", "1234567894"}}},
    // The network's approval matched with the day's card payment at its amount.
    {"PR_KAI043_02", {{"ACANCEL_YN", ""}, {"ASALE_AMT", "1000"}, {"ASPARE_AMT", "0"}}},
    {"PR_KGS077_02", {{"AACCEPTNO", "000602"}}},
    // The card of 00801's ticket, which held none when shown.
    {"PR_KGS196_01",
     {{"ATICKET_NO", "6026000801"}, {"ARF_NUMBER", "1234567890"}, {"ASEASON_YEAR", "2026"}, {"AACCEPT_NO", "00801"},
      {"RARF_NUMBER", ""}}},
    // A part of deposit 1 paid in cash; an identification change of 00801; the application 000601
    // received; a reopening asked for the closed day.
    {"PR_KGH010_02", {{"ASEASON_YEAR", "2026"}, {"AORG_SEQ_NO", "1"}, {"ASEQ_NO", ""}, {"APAY_CODE", "10"}}},
    {"PR_KGI160_01", {{"ASEASON_YEAR", "2026"}, {"AACCEPT_NO", "00801"}, {"AID_NO", "8203152"}}},
    // A desk deposit of a season the spin box offers.
    {"PR_KGI010_01", {{"ASEASON_YEAR", "2026"}}},
    {"PR_KGS178_01", {{"PFRESERVENO", "000601"}}},
    // An added entry, numbered by its procedure.
    {"PR_KEI020_01", {{"ASEQ_NO", ""}}},
    {"PR_KEI030_01", {{"ASEQ_NO", ""}}},
    // InsertEarlierReception: the earlier ledger's deposit it spends.
    {"InsertEarlierReception",
     {{"SEASON_YEAR", "2026"}, {"SEQ_NO", "9101"}, {"ZIP_CODE", "123456"}, {"ADDRESS1", "강원도 평창군 대관령면"}}},
    // The earlier ledger's deposit writers: deposit 9101 (processed, cancelled, a reception drawn
    // from it), its reception 99001's ticket, the clerk 90000099, the rate kind "1".
    {"PR_KGH010_02", {{"ASEASON_YEAR", "2026"}, {"AORG_SEQ_NO", "9101"}, {"APAY_CODE", "10"}, {"AIPGUM_AMT", "1000"}}},
    {"PR_KGI011_01", {{"ASEASON_YEAR", "2026"}, {"ASEQ_NO", "9101"}, {"ACANCEL_AMT", "1000"}}},
    {"PR_KGI030_02",
     {{"ASEASON_YEAR", "2026"}, {"ASEQ_NO", "9101"}, {"AEDITSTATUS", "2"}, {"ARATE_GUBUN", "1"}, {"ASEASON_TICKET_AMT", "1000"},
      {"AZIP_CODE", "123456"}, {"AADDRESS1", "강원도 평창군 대관령면"}}},
    {"PR_KGI030_05", {{"ASEASON_YEAR", "2026"}, {"ASEASON_TICKET_NO", "6126099001"}}},
    {"PR_KGI070_01", {{"AEDITSTATUS", "2"}, {"ACHARGE_EMP_NO", "90000099"}}},
    // The web applications: W9002 paid by bank transfer (1,000 won), W9003 not yet paid.
    {"PR_KGI010_90",
     {{"ASEASON_YEAR", "2011"}, {"AAFRESERVENO", "W9002"}, {"APAY_CODE", "110"}, {"ACANCEL_AMT", "0"}, {"AIPGUM_AMT", "0"},
      {"AIPGUM_AMT_BANK", "1000"}, {"AIPGUM_AMT_CARD", "0"}, {"ASEASON_TICKET_AMT", "1000"}}},
    {"PR_KGS077_01", {{"ACHECK", "1"}, {"SEASON_TICKET_NO", "W9003"}}},
    {"PR_KGS077_02", {{"AACCEPTNO", "W9003"}}},
  };
  overrides.insert(zelu::test::CollectionAndClosingCalls(kToday, kClosedDay));
  return overrides;
}();

// The rows the valid calls name (AddWriterRows), a closed day, the prefix of the looked-up card,
// a live reception's line booked today (SaveReceptionAmounts) and a reception in use with a JPEG
// photo made from the web application W9001, entered in the photo check's error table
// (MarkPhotoChecked, DeletePhotoErrors, CopyWebPhoto, DeleteReceptionPhoto), and the earlier
// ledger's deposit 9101 (InsertEarlierReception), and a re-closing request of the closed day.
void AddFixture(DbConnection& db) {
  SqlQuery q(db);
  zelu::test::AddWriterRows(q, kToday);
  q.run(QStringLiteral("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')"), {{"D", kClosedDay}});
  // The closed day's re-closing request 1, waiting for its approval (PR_KEI010_18 "U").
  q.run(QStringLiteral("INSERT INTO KE020DT (SALE_DATE, SEQ_NO, UPJANG_GUBUN, REMAGAM_REMARKS, CONFIRM_YN) "
                       "VALUES (:D, 1, '00', '재마감 사유', 'N')"),
        {{"D", kClosedDay}});
  q.run(QStringLiteral("INSERT INTO KA010MS (CARD_NO_CLASS_1, CARD_NO_CLASS_4, CARD_COMPANY_CODE) VALUES ('1234', '11', '1')"));
  q.run(QStringLiteral("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, SEASON_SALE_AMT) VALUES ('2026', '90001', 'Y', 500)"));
  q.run(QStringLiteral("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT, IPGUM_AMT, CHANGE_FEE, "
                       "ACCEPT_DATE) VALUES ('2026', '90001', 'Y', '110', 1, 500, 500, 0, :D)"),
        {{"D", kToday}});
  QImage image(2, 2, QImage::Format_RGB32);
  image.fill(Qt::white);
  QBuffer jpeg;
  jpeg.open(QIODevice::WriteOnly);
  image.save(&jpeg, "JPG");
  q.run(QStringLiteral("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, PICTURE, AFRESERVENO) "
                       "VALUES ('2026', '90002', 'Y', :P, 'W9001')"),
        {{"P", jpeg.data()}});
  q.run(QStringLiteral("INSERT INTO KG220PT (SEASON_YEAR, ACCEPT_NO) VALUES ('2026', '90002')"));
  q.run(QStringLiteral("INSERT INTO KG010MS (SEASON_YEAR, SEQ_NO, IPGUM_DATE, IPGUM_NAME, IPGUM_AMT, CANCEL_AMT) "
                       "VALUES ('2026', '9101', :D, '가', 100000, 0)"),
        {{"D", kToday}});
  q.run(QStringLiteral("INSERT INTO KG020MS (SEASON_YEAR, ACCEPT_NO, SEQ_NO, ACCEPT_DATE, APPLICANT_NAME, SEASON_TICKET_AMT, "
                       "SEASON_TICKET_NO) VALUES ('2026', '99001', '9101', :D, '가', 1000, '6126099001')"),
        {{"D", kToday}});
  // The rate kind "1" and its name are AddWriterRows'.
  q.run(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('90000099', '가')"));
  for (const auto& [no, state] : {std::pair{"W9002", "Y"}, {"W9003", "N"}})
    q.run(QStringLiteral("INSERT INTO KG015MS (FRESERVENO, FRESERVEDATE, FCASH, FCOMPLETECODE, FTOTALPRICE, FMEM_GU, "
                         "FMEMBERNO, FMEMBERNAME, FMEMBERNAME_ENG, FJUMINNO, FZIPCODE, FADDRESS, FMOBILE, FEMAIL, "
                         "RECEIPT_KIND, DAESO_KIND, SEASON_KIND) VALUES (:NO, :D, 'Bank', :STATE, 1000, '일반', 'M1', "
                         "'웹', 'WEB', FN_ZA010MS_03('800101-1234567'), '245-440', '가', '010', 'a@b.c', '현장', "
                         "'대인', '통합')"),
          {{"NO", QString::fromLatin1(no)}, {"D", kToday + QStringLiteral("1000")}, {"STATE", QString::fromLatin1(state)}});
}


// While it lives the session's login is the closing's approver (ZELU_K.ini [CONFIG]
// CLOSE_APPROVER_EMP_NO, in a throw-away program folder), so that approving a re-closing
// request is a valid call.
class SessionApproves {
 public:
  SessionApproves() : previous_(std::exchange(AppPath, dir_.path() + QLatin1Char('/'))) {
    QFile ini(AppPath + QStringLiteral("ZELU_K.ini"));
    if (!ini.open(QIODevice::WriteOnly)) ADD_FAILURE() << "no ini in " << AppPath.toStdString();
    ini.write(QStringLiteral("[CONFIG]\nCLOSE_APPROVER_EMP_NO=%1\n").arg(kSessionEmp).toUtf8());
  }
  ~SessionApproves() { AppPath = previous_; }
  SessionApproves(const SessionApproves&) = delete;
  SessionApproves& operator=(const SessionApproves&) = delete;

 private:
  QTemporaryDir dir_;
  QString previous_;
};

QString dayMoved(const QString& day, int days) {
  return QDate::fromString(day, QStringLiteral("yyyyMMdd")).addDays(days).toString(QStringLiteral("yyyyMMdd"));
}


// The bad values of a rule's kind, by class (badclass names); `valid` is the valid call.
QList<std::pair<QString, QString>> badValues(const ParamRule& rule, const QMap<QString, QString>& valid) {
  namespace bc = zelu::db::badclass;
  QList<std::pair<QString, QString>> out;
  if (rule.required) out.append({bc::kEmpty, QString()});
  const auto bound = [&](const QString& b) {
    return b == kBusinessDay ? kToday : b == zelu::db::kDayBeforeBusinessDay ? dayMoved(kToday, -1) : valid.value(b);
  };
  if (!rule.fact.table.isEmpty() && !valid.value(rule.name).trimmed().isEmpty()) {
    const QString stored = valid.value(rule.name).trimmed();
    const bool number = rule.kind == ParamKind::Amount || rule.kind == ParamKind::Count;
    out.append({bc::kNotStored, number ? QString::number(stored.toLongLong() + 1)
                                       : stored.chopped(1) + (stored.endsWith(QLatin1Char('1')) ? QStringLiteral("2") : QStringLiteral("1"))});
  }
  switch (rule.kind) {
    case ParamKind::PostingDay:
      out.append({bc::kDayAhead, kAhead});
      out.append({bc::kClosedDay, kClosedDay});
      [[fallthrough]];
    case ParamKind::Day:
      out.append({bc::kNotADay, QStringLiteral("20261131")});
      if (!rule.notBefore.isEmpty()) out.append({bc::kBeforeRange, dayMoved(bound(rule.notBefore), -1)});
      if (!rule.notAfter.isEmpty()) out.append({bc::kAfterRange, dayMoved(bound(rule.notAfter), 1)});
      break;
    case ParamKind::Amount:
    case ParamKind::Count:
      if (!rule.negative) {
        out.append({bc::kNegative, QStringLiteral("-10000")});
        out.append({bc::kSmallest, QStringLiteral("-9223372036854775808")});
      }
      out.append({bc::kNotANumber, QStringLiteral("abc")});
      out.append({bc::kHuge, QStringLiteral("999999999999999999999999999999")});
      if (rule.max > 0) out.append({bc::kBeyondMax, QString::number(rule.max + 1)});
      if (zelu::test::Derives(rule)) out.append({bc::kOffDerived, QString::number(zelu::test::Derived(rule, valid) + 1)});
      break;
    case ParamKind::Code:
      if (!rule.values.isEmpty()) out.append({bc::kUnknownCode, QStringLiteral("#")});
      if (!rule.master.table.isEmpty()) out.append({bc::kNoMasterRow, QStringLiteral("#")});
      [[fallthrough]];
    case ParamKind::Text:
      if (rule.length > 0)
        out.append({bc::kTooLong, QString(rule.length + 1, rule.kind == ParamKind::Code ? QLatin1Char('1') : QChar(0xAC00))});
      break;
  }
  return out;
}

// The classes the rule states it must accept ("negative: why; empty: why").
QStringList acceptedClasses(const ParamRule& rule) {
  QStringList out;
  for (const QString& part : rule.accepts.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    out << part.section(QLatin1Char(':'), 0, 0).trimmed();
  return out;
}

bool isKorean(const QString& text) {
  for (QChar c : text)
    if (c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3) return true;
  return false;
}

// Row counts of every table of the schema, as one text.
class Tables {
 public:
  explicit Tables(DbConnection& db) : db_(db) {
    SqlQuery q(db);
    q.run(db.dialect().backend() == Backend::Postgres
              ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
                               "AND table_type = 'BASE TABLE' ORDER BY table_name")
              : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
    while (q.next()) names_ << q.str(0).toUpper();
    QStringList parts;
    for (const QString& table : names_) parts << QStringLiteral("SELECT '%1', COUNT(*) FROM %1").arg(table);
    countSql_ = parts.join(QStringLiteral(" UNION ALL "));
  }
  const QStringList& tableNames() const { return names_; }
  // Rows whose employee or workstation columns (names ending in EMP_NO or IP) hold `value`.
  int holding(const QString& value) {
    if (holdingSql_.isEmpty()) {
      QStringList parts;
      for (const QString& table : tableNames()) {
        SqlQuery q(db_);
        q.run(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
        QStringList columns;
        for (const QString& name : q.fieldNames()) {
          const QString column = name.toUpper();
          if (column.endsWith(QLatin1String("EMP_NO")) || column.endsWith(QLatin1String("_IP")))
            columns << QStringLiteral("%1 = :V").arg(column);
        }
        if (!columns.isEmpty()) parts << QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2").arg(table, columns.join(QStringLiteral(" OR ")));
      }
      holdingSql_ = QStringLiteral("SELECT SUM(n) FROM (%1) t").arg(parts.join(QStringLiteral(" UNION ALL ")));
    }
    SqlQuery q(db_);
    q.run(holdingSql_, {{"V", value}});
    return q.next() ? q.str(0).toInt() : 0;
  }
  QString counts() {
    SqlQuery q(db_);
    q.run(countSql_);
    QStringList out;
    while (q.next()) out << q.str(0) + QLatin1Char('=') + q.str(1);
    out.sort();
    return out.join(QLatin1Char(' '));
  }

 private:
  DbConnection& db_;
  QStringList names_;
  QString countSql_;
  QString holdingSql_;
};

// One call as a caller on the shared server makes it: in a transaction committed only when the
// procedure neither refused nor failed. The refusal's text, or "" when it went through.
QString call(DbConnection& db, const ProcFunction& fn, ProcParams params, bool commit = true) {
  params.setValue(QStringLiteral("AERROR_MSG"), QString());
  try {
    DbTransaction tx(db);
    fn(db, params);
    if (const QString refusal = params.value(QStringLiteral("AERROR_MSG")); !refusal.isEmpty()) return refusal;
    if (commit) tx.commit();
  } catch (const DbError& e) {
    return e.message().isEmpty() ? QStringLiteral("(no text)") : e.message();
  }
  return {};
}

// The same call by a caller that declares no AERROR_MSG and commits unless the call throws: a
// refusal must reach it as an error and leave nothing written.
QString callUnread(DbConnection& db, const ProcFunction& fn, ProcParams params) {
  params.remove(QStringLiteral("AERROR_MSG"));
  try {
    DbTransaction tx(db);
    fn(db, params);
    tx.commit();
  } catch (const DbError& e) {
    return e.message().isEmpty() ? QStringLiteral("(no text)") : e.message();
  }
  return {};
}

ProcParams paramsOf(const QMap<QString, QString>& args) {
  ProcParams params;
  for (auto it = args.begin(); it != args.end(); ++it) params.setValue(it.key(), it.value());
  return params;
}

// One parameter's rules: "ASALE_DATE PostingDay required", "ACODE Code 4 [1|2]".
QString RuleText(const ParamRule& r) {
  static const char* const kinds[] = {"Text", "Code", "Day", "PostingDay", "Amount", "Count"};
  {
    QString part = r.name + QLatin1Char(' ') + QLatin1String(kinds[static_cast<int>(r.kind)]);
    if (r.length > 0) part += QLatin1Char(' ') + QString::number(r.length);
    if (!r.values.isEmpty()) part += QStringLiteral(" [%1]").arg(r.values.join(QLatin1Char('|')));
    if (r.required) part += QStringLiteral(" required");
    if (r.negative) part += QStringLiteral(" negative");
    if (!r.statuses.isEmpty())
      part += QStringLiteral(" when %1=%2").arg(r.statusParam.isEmpty() ? QStringLiteral("AEDITSTATUS") : r.statusParam,
                                               r.statuses.join(QLatin1Char('|')));
    if (!r.onlyWith.isEmpty()) part += QStringLiteral(" with ") + r.onlyWith;
    if (!r.master.table.isEmpty())
      part += QStringLiteral(" in %1.%2").arg(r.master.table, r.master.column) +
              (r.master.filterColumn.isEmpty() ? QString() : QStringLiteral("[%1=%2]").arg(r.master.filterColumn, r.master.filterValue));
    if (!r.notBefore.isEmpty()) part += QStringLiteral(" >= ") + r.notBefore;
    if (!r.notAfter.isEmpty()) part += QStringLiteral(" <= ") + r.notAfter;
    if (zelu::test::Derives(r))
      part += QStringLiteral(" = %1").arg(r.equals.plus.join(QLatin1Char('+'))) +
              (r.equals.minus.isEmpty() ? QString() : QStringLiteral("-") + r.equals.minus.join(QLatin1Char('-')));
    if (r.max > 0) part += QStringLiteral(" max %1").arg(r.max);
    if (!r.field.isEmpty()) part += QStringLiteral(" field \"%1\"").arg(r.field);
    if (!r.fact.table.isEmpty()) {
      QStringList keys;
      for (const auto& [param, column] : r.fact.keys) keys << param + QLatin1Char('=') + column;
      part += QStringLiteral(" stored %1.%2[%3]").arg(r.fact.table, r.fact.column, keys.join(QLatin1Char(','))) +
              (r.fact.condition.isEmpty() ? QString() : QStringLiteral("[%1]").arg(r.fact.condition));
    }
    return part;
  }
}

// A contract as one line: "ASALE_DATE PostingDay required; AAMT Amount -; ACODE Code 4 [1|2]".
QString ContractText(const ProcContract& contract) {
  QStringList parts;
  for (const ParamRule& r : contract.params) parts << RuleText(r);
  for (const ContractCheck& check : contract.checks) parts << QStringLiteral("check ") + check.name;
  return parts.join(QStringLiteral("; ")) + (contract.needs.isEmpty() ? QString() : QStringLiteral(" | needs: ") + contract.needs);
}

struct Tally {
  int calls = 0;
  int refusals = 0;
  QString validCall;  // the refusal of the call with valid values only (rolled back): "" when it writes
};

// Every procedure by name, and every writer a screen calls as a function (by its call by
// parameters), with its contract.
struct Callable {
  QString name;
  ProcContract contract;
  ProcFunction fn;
  bool writer = false;  // a writer called as a function, not a procedure by name
};
QList<Callable> Callables() {
  QList<Callable> out;
  for (const QString& name : ProcRegistry::names()) out.append({name, ProcRegistry::contract(name), ProcRegistry::find(name)});
  for (const QString& name : WriterRegistry::names())
    out.append({name, WriterRegistry::contract(name), WriterRegistry::find(name), true});
  return out;
}

// Calls every procedure and writer with every bad value; the lines "name parameter class: refusal".
QStringList CallEveryProcedure(TestBackend backend, QMap<QString, Tally>& tally, QMap<QString, Tally>& classes) {
  namespace bc = zelu::db::badclass;
  TestDatabase tdb(backend);
  if (!tdb.available()) {
    ADD_FAILURE() << "no " << zelu::test::backendName(backend) << " database: " << tdb.error().toStdString();
    return {};
  }
  DbConnection& db = tdb.db();
  AddFixture(db);
  Tables tables(db);
  zelu::test::ChangeLog log(db);
  QStringList lines;
  for (const auto& [name, contract, fn, writer] : Callables()) {
    if (contract.params.isEmpty()) continue;  // failed by EveryProcedureStatesWhatItAccepts
    const QMap<QString, QString> valid = zelu::test::ValidCall(db, contract, kValidOverrides.value(name), kToday);
    // Else every refusal below could be the valid call's own: the valid call stores rows.
    {
      DbTransaction tx(db);
      log.clear();
      tally[name].validCall = call(db, fn, paramsOf(valid), false);
      QStringList written;
      try {
        written = log.lines();
      } catch (const DbError&) {  // the call's failure ended the transaction
      }
      EXPECT_EQ(tally[name].validCall.toStdString(), "") << name.toStdString() << " refuses its valid call";
      EXPECT_NE(written.isEmpty(), !kWritesNothing.contains(name)) << name.toStdString() << " writes nothing with its valid call";
      if (written.isEmpty() && tally[name].validCall.isEmpty()) tally[name].validCall = QStringLiteral("(writes nothing)");
    }
    for (const ParamRule& rule : contract.params) {
      const QStringList accepted = acceptedClasses(rule);
      // The registry stamps the session's login over what a call sends: its own class below.
      const bool session = MeaningOf(rule) == Meaning::Session;
      for (const auto& [badClass, value] : badValues(rule, valid)) {
        if (accepted.contains(badClass) || session) continue;
        QMap<QString, QString> args = valid;
        args.insert(rule.name, value);
        const QString statusParam = rule.statusParam.isEmpty() ? QStringLiteral("AEDITSTATUS") : rule.statusParam;
        if (!rule.statuses.isEmpty() && !rule.statuses.contains(args.value(statusParam)))
          args.insert(statusParam, rule.statuses.first());
        const QString before = tables.counts();
        const QString refusal = call(db, fn, paramsOf(args));
        const QString what = QStringLiteral("%1 %2 %3").arg(name, rule.name, badClass);
        ++tally[name].calls;
        ++classes[badClass].calls;
        if (!refusal.isEmpty()) ++tally[name].refusals, ++classes[badClass].refusals;
        EXPECT_TRUE(isKorean(refusal)) << what.toStdString() << " -> " << refusal.toStdString();
        EXPECT_EQ(tables.counts().toStdString(), before.toStdString()) << what.toStdString();
        lines << what + QStringLiteral(": ") + refusal;
        // Again by a caller that reads no AERROR_MSG.
        const QString unread = callUnread(db, fn, paramsOf(args));
        ++classes[bc::kUnread].calls;
        if (!unread.isEmpty()) ++classes[bc::kUnread].refusals;
        EXPECT_EQ(unread.toStdString(), refusal.toStdString()) << what.toStdString() << " without AERROR_MSG";
        EXPECT_EQ(tables.counts().toStdString(), before.toStdString()) << what.toStdString() << " without AERROR_MSG";
      }
      // The session's login, whatever the call names: another employee and workstation are never
      // stored.
      if (session) {
        const QString other = rule.name.endsWith(QLatin1String("IP")) ? kOtherIp : kOtherEmp;
        QMap<QString, QString> args = valid;
        args.insert(rule.name, other);
        const QString what = QStringLiteral("%1 %2 %3").arg(name, rule.name, bc::kOtherLogin);
        DbTransaction tx(db);
        const QString refusal = call(db, fn, paramsOf(args), false);
        ++tally[name].calls;
        ++classes[bc::kOtherLogin].calls;
        const int held = tables.holding(other);
        if (held == 0) ++tally[name].refusals, ++classes[bc::kOtherLogin].refusals;
        EXPECT_EQ(held, 0) << what.toStdString() << ": stored";
        lines << what + QStringLiteral(": ") + (held == 0 ? QStringLiteral("stamped with the session's login") : QStringLiteral("stored"));
      }
    }
    // A writer's own checks, each sent the call that breaks it: the rows that make it break are
    // added in a transaction the test rolls back after the call.
    for (const ContractCheck& check : contract.checks) {
      const QString what = QStringLiteral("%1 check %2 %3").arg(name, check.name, check.badClass);
      EXPECT_TRUE(check.refusal && check.breaking) << what.toStdString() << ": no check or no breaking call";
      if (!check.refusal || !check.breaking) continue;
      QString refusal, before, after;
      {
        DbTransaction setup(db);
        ProcParams args = paramsOf(valid);
        check.breaking(db, args);
        EXPECT_FALSE(check.refusal(db, args).isEmpty()) << what.toStdString() << ": the breaking call holds the check";
        before = tables.counts();
        refusal = call(db, fn, args);
        after = tables.counts();
      }
      ++tally[name].calls;
      ++classes[check.badClass].calls;
      if (!refusal.isEmpty()) ++tally[name].refusals, ++classes[check.badClass].refusals;
      EXPECT_TRUE(isKorean(refusal)) << what.toStdString() << " -> " << refusal.toStdString();
      EXPECT_EQ(after.toStdString(), before.toStdString()) << what.toStdString();
      lines << what + QStringLiteral(": ") + refusal;
      // Again by a caller that reads no AERROR_MSG: the procedure's own refusal, undone.
      {
        DbTransaction setup(db);
        ProcParams args = paramsOf(valid);
        check.breaking(db, args);
        before = tables.counts();
        const QString unread = callUnread(db, fn, args);
        ++classes[bc::kUnread].calls;
        if (!unread.isEmpty()) ++classes[bc::kUnread].refusals;
        EXPECT_EQ(unread.toStdString(), refusal.toStdString()) << what.toStdString() << " without AERROR_MSG";
        EXPECT_EQ(tables.counts().toStdString(), before.toStdString()) << what.toStdString() << " without AERROR_MSG";
      }
    }
  }
  return lines;
}

// ---------------------------------------------------------------------------------------------
// Every parameter sent wrong, one at a time, on top of the valid call: what the call then writes,
// every row of every table (ChangeLog), against what the valid call writes. R: refused (nothing
// written), I: ignored (the same rows), C: changed.

// Valid calls beyond the first of a writer whose kinds take roads of their own, each over the
// first's values and measured as it is: its outcomes stand beside the first's in the table
// ("; <label>: ..."), and only a clerk's decision may change the rows on any of them.
const QMap<QString, QList<std::pair<QString, QMap<QString, QString>>>> kMoreValidCalls = {
    // A ticket-kind change (30), a transfer to a new holder (40, an identification that gives its
    // age, a member and an area of the lists), a member-kind change (60).
    {"transferbooking::SaveTransfer",
     {{"30", {{"APP_GUBUN", "30"}}},
      {"40", {{"APP_GUBUN", "40"}, {"ID_NO", "8503151"}}},
      {"60", {{"APP_GUBUN", "60"}}}}},
    // A change to a new holder (40) beside the member change (50).
    {"changesave::SaveChange", {{"40", {{"APP_GUBUN", "40"}}}}},
};

// The measured calls of a writer: its first valid call (label "") and those of kMoreValidCalls.
QStringList CallLabels(const QString& name) {
  QStringList labels{QString()};
  for (const auto& [label, more] : kMoreValidCalls.value(name)) labels << label;
  return labels;
}
// A measured call's key in the runs: the writer, and " @<label>" for a further valid call.
QString CallKey(const QString& name, const QString& label) {
  return label.isEmpty() ? name : name + QStringLiteral(" @") + label;
}

// Another stored row of the fixture a valid call's key could name instead, by parameter.
const QMap<QString, QMap<QString, QString>> kOtherRows = {
    {"transferbooking::SaveTransfer", {{"ACCEPT_NO", "00950"}}},
    {"changesave::SaveChange", {{"ACCEPT_NO", "00950"}}},
    {"changecode::RunChangeCode", {{"ACCEPT_NO", "00950"}}},
    {"changecode::RecordHandOut", {{"ACCEPT_NO", "00950"}}},
    {"seasondeposit::SaveCancellation", {{"ACCEPT_NO", "99908"}}},
    {"seasondeposit::CancelSameDay", {{"ACCEPT_NO", "00801"}}},
    {"seasondeposit::CancelChangeDeposit", {{"ACCEPT_NO", "00801"}}},
    {"seasonticket::SaveSeasonTicketLink", {{"MAIN_SEASON_TICKET_NO", "6026000801"}}},
    {"SaveReceptionAmounts", {{"ACCEPT_NO", "00801"}}},
    {"MarkPhotoChecked", {{"ACCEPT_NO", "00801"}}},
    {"SavePhotoError", {{"ACCEPT_NO", "90002"}}},
    {"DeletePhotoErrors", {{"ACCEPT_NO", "00801"}}},
    {"DeleteReceptionPhoto", {{"ACCEPT_NO", "00801"}}},
};

struct Mutation {
  QString name;   // "+1", "-1", "0", "+1d", "-1d", "other", "out", "short", "long", "none", "row", "text", "empty"
  QString value;
};

// A character of the same sort that is another: a digit, a Korean syllable, a letter.
QChar OtherChar(QChar c) {
  if (c.isDigit()) return c == QLatin1Char('9') ? QLatin1Char('8') : QLatin1Char('9');
  if (c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3) return c == QChar(0xB098) ? QChar(0xB2E4) : QChar(0xB098);
  return c == QLatin1Char('Z') ? QLatin1Char('Y') : QLatin1Char('Z');
}
QString OtherOfSameLength(const QString& v) { return v.isEmpty() ? QStringLiteral("9") : v.chopped(1) + OtherChar(v.back()); }

// The wrong values of one parameter of `writer`'s valid call: an amount +1, -1 and 0; a day +1
// and -1; a code another of its list, one outside it, one a character shorter and longer; a key
// one that names nothing and another stored row's; a text another; and empty. A value the valid
// call sends, or one an earlier mutation sends, is not sent again.
QList<Mutation> Mutations(const QString& writer, const ParamRule& rule, const QString& valid) {
  QList<Mutation> out;
  if (MeaningOf(rule) == Meaning::Key) {
    out.append({QStringLiteral("none"), OtherOfSameLength(valid)});
  } else {
    switch (rule.kind) {
      case ParamKind::Amount:
      case ParamKind::Count: {
        const qint64 n = valid.trimmed().toLongLong();
        out.append({QStringLiteral("+1"), QString::number(n + 1)});
        out.append({QStringLiteral("-1"), QString::number(n - 1)});
        out.append({QStringLiteral("0"), QStringLiteral("0")});
        break;
      }
      case ParamKind::Day:
      case ParamKind::PostingDay: {
        const QString base = QDate::fromString(valid, QStringLiteral("yyyyMMdd")).isValid() ? valid : kToday;
        out.append({QStringLiteral("+1d"), dayMoved(base, 1)});
        out.append({QStringLiteral("-1d"), dayMoved(base, -1)});
        break;
      }
      case ParamKind::Code: {
        for (const QString& v : rule.values)
          if (v != valid) {
            out.append({QStringLiteral("other"), v});
            break;
          }
        QString outside = OtherOfSameLength(valid);
        for (QChar c : {QLatin1Char('9'), QLatin1Char('8'), QLatin1Char('Z')})
          if (rule.values.contains(outside) || outside == valid) outside = QString(std::max<qsizetype>(valid.size(), 1), c);
        out.append({QStringLiteral("out"), outside});
        if (valid.size() > 1) out.append({QStringLiteral("short"), valid.chopped(1)});
        out.append({QStringLiteral("long"), valid + (valid.isEmpty() ? QLatin1Char('1') : valid.back())});
        break;
      }
      case ParamKind::Text:
        out.append({QStringLiteral("text"), valid.isEmpty() ? QStringLiteral("나") : OtherOfSameLength(valid)});
        break;
    }
  }
  if (const QString row = kOtherRows.value(writer).value(rule.name); !row.isEmpty())
    out.append({QStringLiteral("row"), row});
  if (!valid.isEmpty()) out.append({QStringLiteral("empty"), QString()});
  QList<Mutation> kept;
  QStringList sent{valid};
  for (const Mutation& m : out)
    if (!sent.contains(m.value)) {
      kept.append(m);
      sent << m.value;
    }
  return kept;
}

// The mutations that break a decision's own rule: they must be refused.
bool BreaksItsRule(const ParamRule& rule, const QString& mutation, const QString& valid) {
  const bool listed = !rule.values.isEmpty() || !rule.master.table.isEmpty();
  if (mutation == QLatin1String("none")) return true;
  if (rule.kind != ParamKind::Code) return false;
  if (mutation == QLatin1String("out") || mutation == QLatin1String("short")) return listed;
  if (mutation == QLatin1String("long")) return listed || (rule.length > 0 && valid.size() >= rule.length);
  return false;
}

// One parameter's outcomes: mutation name and letter, in the order sent.
using ParamOutcomes = QList<std::pair<QString, QChar>>;

struct BackendRun {
  QMap<QString, QList<ParamOutcomes>> outcomes;  // writer -> one per parameter of its contract
  QMap<QString, QStringList> validRows;           // writer -> the lines its valid call writes
  QMap<QString, QString> validRefusal;            // writer -> its valid call's refusal ("" when none)
  QMap<QString, QMap<QString, QString>> validArgs; // writer -> its valid call
  QStringList faults;                              // what fails whatever the table pins
  QStringList silent;                              // "writer param mutation": nothing written, no refusal
  QMap<QString, bool> loginLeftOut;                // writer -> the call without its login wrote as the valid
  int calls = 0;
  qint64 ms = 0;
};

// Only the writers whose names match ZELU_CONTRACT_ONLY (a regular expression; all when unset).
bool Measured(const QString& name) {
  static const QRegularExpression only(qEnvironmentVariable("ZELU_CONTRACT_ONLY"));
  return only.pattern().isEmpty() || only.match(name).hasMatch();
}

// Every measured writer's valid call, and each of its parameters sent wrong, on one backend.
BackendRun MeasureOn(TestBackend backend) {
  BackendRun run;
  TestDatabase tdb(backend);
  if (!tdb.available()) {
    ADD_FAILURE() << "no " << zelu::test::backendName(backend) << " database: " << tdb.error().toStdString();
    return run;
  }
  QElapsedTimer timer;
  timer.start();
  DbConnection& db = tdb.db();
  AddFixture(db);
  zelu::test::ChangeLog log(db);
  // One call inside a transaction rolled back after its rows are read.
  const auto rowsOf = [&](const ProcFunction& fn, const ProcParams& params, QString* refusal) {
    ++run.calls;
    DbTransaction tx(db);
    *refusal = call(db, fn, params, false);
    try {
      return log.lines();
    } catch (const DbError& e) {  // a failure that ended the transaction: nothing stays
      if (refusal->isEmpty()) *refusal = e.message();
      return QStringList();
    }
  };
  for (const auto& [name, contract, fn, writer] : Callables()) {
    if (contract.params.isEmpty() || !Measured(name)) continue;
    for (const QString& label : CallLabels(name)) {
      QMap<QString, QString> overrides = kValidOverrides.value(name);
      for (const auto& [more, values] : kMoreValidCalls.value(name))
        if (more == label) overrides.insert(values);
      const QString key = CallKey(name, label);
      const QMap<QString, QString> valid = zelu::test::ValidCall(db, contract, overrides, kToday);
      QString refusal, again;
      const QStringList validRows = rowsOf(fn, paramsOf(valid), &refusal);
      run.validRows[key] = validRows;
      run.validArgs[key] = valid;
      run.validRefusal[key] = refusal;
      // The same call twice writes the same rows: nothing that varies between calls is compared.
      if (const QStringList second = rowsOf(fn, paramsOf(valid), &again); second != validRows)
        run.faults << QStringLiteral("%1: two valid calls write different rows:\n  %2\n  %3")
                          .arg(key, validRows.join(QStringLiteral("\n  ")), second.join(QStringLiteral("\n  ")));
      QList<ParamOutcomes>& outcomes = run.outcomes[key];
      QMap<QString, QString> withoutLogin = valid;
      for (const ParamRule& rule : contract.params) {
        if (MeaningOf(rule) == Meaning::Session) withoutLogin.remove(rule.name);
        ParamOutcomes& mine = outcomes.emplace_back();
        for (const Mutation& m : Mutations(name, rule, valid.value(rule.name))) {
          QMap<QString, QString> args = valid;
          args.insert(rule.name, m.value);
          const QStringList rows = rowsOf(fn, paramsOf(args), &refusal);
          const QString what = QStringLiteral("%1 %2 %3").arg(key, rule.name, m.name);
          QChar letter = QLatin1Char('C');
          if (rows.isEmpty()) {
            // Nothing written: refused, or the same as a valid call that writes nothing by design.
            letter = refusal.isEmpty() && validRows.isEmpty() ? QLatin1Char('I') : QLatin1Char('R');
            if (refusal.isEmpty() && !validRows.isEmpty()) run.silent << what;
          } else if (!refusal.isEmpty()) {
            letter = QLatin1Char('R');
            run.faults << what + QStringLiteral(": refused but wrote: ") + refusal;
          } else if (rows == validRows) {
            letter = QLatin1Char('I');
          }
          mine.append({m.name, letter});
        }
      }
      if (withoutLogin.size() < valid.size() && label.isEmpty())
        run.loginLeftOut[name] = rowsOf(fn, paramsOf(withoutLogin), &refusal) == validRows;
    }
  }
  run.ms = timer.elapsed();
  return run;
}

struct Measurement {
  BackendRun sqlite, postgres;
};

// Both backends measured once for the tests that read it, with the clock and the session fixed.
const Measurement& Measure() {
  static const Measurement measured = [] {
    zelu::AppClock::set(QDateTime(QDate::fromString(kToday, QStringLiteral("yyyyMMdd")), QTime(10, 0)));
    RegisterAllScreens();
    const SessionLoginSource previous = SetSessionLogin([] { return ProcAudit{kSessionEmp, kSessionIp}; });
    const QString loggedIn = std::exchange(LoginEmpNo, kSessionEmp);
    const SessionApproves approves;
    Measurement m{MeasureOn(TestBackend::Sqlite), MeasureOn(TestBackend::Postgres)};
    LoginEmpNo = loggedIn;
    SetSessionLogin(previous);
    zelu::AppClock::reset();
    return m;
  }();
  return measured;
}

// A parameter's outcomes as the table pins them: "+1=C -1=C 0=R empty=I"; a letter that differs
// between the backends as "SQLite/PostgreSQL" ("C/R"); "-" when nothing was sent.
QString OutcomeText(const ParamOutcomes& onSqlite, const ParamOutcomes& onPostgres) {
  QStringList parts;
  for (qsizetype i = 0; i < onSqlite.size(); ++i) {
    const auto& [name, letter] = onSqlite[i];
    const QChar other = i < onPostgres.size() ? onPostgres[i].second : QLatin1Char('?');
    parts << name + QLatin1Char('=') + letter + (other == letter ? QString() : QStringLiteral("/") + other);
  }
  return parts.isEmpty() ? QStringLiteral("-") : parts.join(QLatin1Char(' '));
}

// The outcomes of each measured writer's parameters, by the line of the table they stand on: those
// of its first valid call, then "; <label>: ..." of each further one.
QMap<QString, QString> OutcomeTexts(const Measurement& m) {
  QMap<QString, QString> out;
  for (const Callable& c : Callables()) {
    if (!m.sqlite.outcomes.contains(c.name)) continue;
    for (qsizetype i = 0; i < c.contract.params.size(); ++i) {
      QStringList texts;
      for (const QString& label : CallLabels(c.name)) {
        const QList<ParamOutcomes> s = m.sqlite.outcomes.value(CallKey(c.name, label));
        const QList<ParamOutcomes> p = m.postgres.outcomes.value(CallKey(c.name, label));
        if (i >= s.size()) continue;
        const QString text = OutcomeText(s[i], p.value(i));
        texts << (label.isEmpty() ? text : label + QStringLiteral(": ") + text);
      }
      if (!texts.isEmpty())
        out.insert(c.name + QStringLiteral(" | ") + RuleText(c.contract.params[i]), texts.join(QStringLiteral("; ")));
    }
  }
  return out;
}

// The table of every writer's parameters: "writer | parameter rules | class | outcomes | why", a
// line each, then each check and the states and order it needs. `outcomes` by "writer | rules".
QStringList ContractTable(const QMap<QString, QString>& outcomes = {}) {
  QStringList out;
  for (const Callable& c : Callables()) {
    for (const ParamRule& r : c.contract.params) {
      const QString line = c.name + QStringLiteral(" | ") + RuleText(r);
      out << QStringLiteral("%1 | %2 | %3 | %4")
                 .arg(line, QLatin1String(MeaningName(MeaningOf(r))), outcomes.value(line, QStringLiteral("-")), r.why);
    }
    for (const ContractCheck& check : c.contract.checks)
      out << QStringLiteral("%1 | check %2 | %3").arg(c.name, check.name, check.badClass);
    out << QStringLiteral("%1 | needs | %2").arg(c.name, c.contract.needs);
  }
  return out;
}

// A line of the table split into the line without its outcomes and its outcomes ("" on a line of
// a check or of what a writer needs).
std::pair<QString, QString> SplitOutcome(const QString& line) {
  QStringList fields = line.split(QStringLiteral(" | "));
  if (fields.size() < 5 || fields[1] == QLatin1String("needs") || fields[1].startsWith(QLatin1String("check ")))
    return {line, {}};
  const QString outcome = fields.takeAt(3);
  return {fields.join(QStringLiteral(" | ")), outcome};
}

// The checked-in table, by its lines without outcomes: the outcomes each pins.
QMap<QString, QString> PinnedOutcomes() {
  QFile file(zelu::test::SourcePath(QStringLiteral("tests/contracts/contracts.txt")));
  QMap<QString, QString> out;
  if (!file.open(QIODevice::ReadOnly)) return out;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const auto [rest, outcome] = SplitOutcome(line);
    out.insert(rest, outcome);
  }
  return out;
}

// The class a rule's own rules give it, without the one it states.
Meaning ImpliedMeaning(ParamRule rule) {
  rule.meaning = Meaning::Unstated;
  return MeaningOf(rule);
}

// Every procedure name the program's sources and scripts call ("PR_KEI010_11" in quotes),
// outside the tests, benchmarks and fuzzers.
QStringList ProceduresCalledByName() {
  static const QRegularExpression name(QStringLiteral("[\"']PR_[A-Z]{3}[0-9]{3}_[0-9]{2}[\"']"));
  static const QStringList skipped{"tests", "bench", "fuzz"};
  QStringList out;
  const QDir root(zelu::test::SourcePath());
  for (const QString& top : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (skipped.contains(top) || top.startsWith(QLatin1String("build"))) continue;
    QDirIterator it(root.filePath(top), {QStringLiteral("*.cpp"), QStringLiteral("*.sql")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile file(it.next());
      if (!file.open(QIODevice::ReadOnly)) continue;
      const QString text = QString::fromUtf8(file.readAll());
      for (auto m = name.globalMatch(text); m.hasNext();) out << m.next().captured().mid(1).chopped(1);
    }
  }
  out.sort();
  out.removeDuplicates();
  return out;
}

}  // namespace

// Every procedure of every library is registered here and states what it accepts: each
// parameter named and labelled, and the states and order it checks itself.
TEST(ProcedureContracts, EveryProcedureStatesWhatItAccepts) {
  RegisterAllScreens();
  const QStringList registered = ProcRegistry::names();
  const QStringList called = ProceduresCalledByName();
  ASSERT_FALSE(called.isEmpty());
  for (const QString& name : called)
    EXPECT_TRUE(registered.contains(name)) << name.toStdString() << " is called but not registered with the program";
  EXPECT_FALSE(WriterRegistry::names().isEmpty());
  for (const auto& [name, contract, fn, writer] : Callables()) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_TRUE(fn) << "no call";
    EXPECT_FALSE(contract.params.isEmpty()) << "no contract";
    EXPECT_FALSE(contract.needs.isEmpty()) << "no states or order stated";
    for (const ParamRule& rule : contract.params) {
      EXPECT_FALSE(rule.name.isEmpty() || rule.label.isEmpty()) << rule.name.toStdString();
      // Every parameter's class: a rule that says it, or a stated class with its reason.
      EXPECT_NE(MeaningOf(rule), Meaning::Unstated) << rule.name.toStdString() << " states no class";
      if (rule.meaning != Meaning::Unstated && rule.meaning != Meaning::Session && rule.meaning != ImpliedMeaning(rule)) {
        EXPECT_FALSE(rule.why.isEmpty()) << rule.name.toStdString() << " states its class without why";
      }
      if (MeaningOf(rule) == Meaning::Fact) {
        EXPECT_FALSE(rule.fact.table.isEmpty() || rule.fact.keys.isEmpty()) << rule.name.toStdString() << ": a fact of no stored row";
      }
    }
  }
}

// The declarations are reviewed: the contracts the code states are the checked-in table
// (tests/contracts/contracts.txt), so a rule removed from a contract fails here; the outcomes the
// table pins beside them are measured by EveryParameterSentWrongComesOutAsTheTablePins. After a
// reviewed change, ZELU_WRITE_CONTRACTS=1 writes the table anew, outcomes measured on both
// backends (those of writers ZELU_CONTRACT_ONLY leaves out are kept as they stood).
TEST(ProcedureContracts, TheContractsAreTheReviewedTable) {
  RegisterAllScreens();
  QFile file(zelu::test::SourcePath(QStringLiteral("tests/contracts/contracts.txt")));
  if (qEnvironmentVariableIsSet("ZELU_WRITE_CONTRACTS")) {
    const QMap<QString, QString> pinned = PinnedOutcomes();
    QMap<QString, QString> outcomes = OutcomeTexts(Measure());
    for (const QString& line : ContractTable()) {
      const QString rest = SplitOutcome(line).first;
      const QString key = rest.section(QStringLiteral(" | "), 0, 1);
      if (rest != line && !outcomes.contains(key) && pinned.contains(rest)) outcomes.insert(key, pinned[rest]);
    }
    const QStringList table = ContractTable(outcomes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write((table.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return;
  }
  const QStringList table = ContractTable();
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no reviewed table: " << file.fileName().toStdString();
  QStringList reviewed = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  QStringList stated;
  for (const QString& line : table) stated << SplitOutcome(line).first;
  for (QString& line : reviewed) line = SplitOutcome(line).first;
  for (const QString& line : stated)
    EXPECT_TRUE(reviewed.contains(line)) << "not in the reviewed table: " << line.toStdString();
  for (const QString& line : reviewed)
    EXPECT_TRUE(stated.contains(line)) << "no longer in the contracts: " << line.toStdString();
  // The classes of every parameter, counted.
  QMap<QString, int> classes;
  for (const QString& line : table)
    if (SplitOutcome(line).first != line) ++classes[line.section(QStringLiteral(" | "), 2, 2)];
  for (auto it = classes.cbegin(); it != classes.cend(); ++it) std::printf("parameters of class %-10s %4d\n", qPrintable(it.key()), it.value());
}

TEST(ProcedureContracts, EveryProcedureRefusesWhatNoScreenSendsAlikeOnBothBackends) {
  zelu::AppClock::set(QDateTime(QDate::fromString(kToday, QStringLiteral("yyyyMMdd")), QTime(10, 0)));
  RegisterAllScreens();
  SetSessionLogin([] { return ProcAudit{kSessionEmp, kSessionIp}; });
  const QString loggedIn = std::exchange(LoginEmpNo, kSessionEmp);
  ASSERT_FALSE(ProcRegistry::names().isEmpty());
  const SessionApproves approves;
  QMap<QString, Tally> sqlite, postgres, sqliteClasses, postgresClasses;
  const QStringList onSqlite = CallEveryProcedure(TestBackend::Sqlite, sqlite, sqliteClasses);
  const QStringList onPostgres = CallEveryProcedure(TestBackend::Postgres, postgres, postgresClasses);
  for (auto it = sqlite.begin(); it != sqlite.end(); ++it)
    std::printf("%-14s %3d calls, %3d refused (PostgreSQL: %d calls, %d refused); valid call: %s\n",
                qPrintable(it.key()), it->calls, it->refusals, postgres.value(it.key()).calls,
                postgres.value(it.key()).refusals,
                it->validCall.isEmpty() ? "writes" : qPrintable(it->validCall.left(60).replace('\r', ' ')));
  Tally total;
  for (auto it = sqliteClasses.begin(); it != sqliteClasses.end(); ++it) {
    std::printf("class %-16s %4d calls, %4d refused (PostgreSQL: %d calls, %d refused)\n", qPrintable(it.key()), it->calls,
                it->refusals, postgresClasses.value(it.key()).calls, postgresClasses.value(it.key()).refusals);
    total.calls += it->calls;
    total.refusals += it->refusals;
  }
  std::printf("all: %d procedures and writers, %d calls, %d refused\n", static_cast<int>(sqlite.size()), total.calls,
              total.refusals);
  // ZELU_PRINT_CONTRACTS=1 lists every contract, as its procedure states it.
  if (qEnvironmentVariableIsSet("ZELU_PRINT_CONTRACTS"))
    for (const Callable& c : Callables()) std::printf("%s: %s\n", qPrintable(c.name), qPrintable(ContractText(c.contract)));
  ASSERT_EQ(onSqlite.size(), onPostgres.size());
  for (qsizetype i = 0; i < onSqlite.size(); ++i) EXPECT_EQ(onSqlite[i].toStdString(), onPostgres[i].toStdString());
  LoginEmpNo = loggedIn;
  zelu::AppClock::reset();
}

// Every parameter of every registered writer and procedure sent wrong, one at a time, on top of
// its valid call (which must store rows): what the call then stores, every row of every table, is
// refused, ignored or changed, alike on both backends and as the reviewed table pins it beside the
// parameter's class. ZELU_CONTRACT_ONLY=<regex> measures only the writers it matches;
// ZELU_PRINT_OUTCOMES=1 prints each "writer parameter mutation: outcome".
TEST(ProcedureContracts, EveryParameterSentWrongComesOutAsTheTablePins) {
  const Measurement& m = Measure();
  ASSERT_FALSE(m.sqlite.outcomes.isEmpty()) << "no writer measured";
  for (const BackendRun* run : {&m.sqlite, &m.postgres}) {
    const char* backend = run == &m.sqlite ? "SQLite" : "PostgreSQL";
    for (auto it = run->validRows.cbegin(); it != run->validRows.cend(); ++it)
      EXPECT_NE(it->isEmpty(), !kWritesNothing.contains(it.key())) << it.key().toStdString() << " writes nothing with its valid call on " << backend << ": "
                                  << run->validRefusal.value(it.key()).toStdString();
    for (const QString& fault : run->faults) ADD_FAILURE() << backend << ": " << fault.toStdString();
  }
  // Alike on both backends.
  ASSERT_EQ(m.sqlite.outcomes.keys(), m.postgres.outcomes.keys());
  const QMap<QString, QString> measured = OutcomeTexts(m);
  int params = 0, mutations = 0;
  QMap<QChar, int> letters;
  for (const Callable& c : Callables()) {
    if (!m.sqlite.outcomes.contains(c.name)) continue;
    for (const QString& label : CallLabels(c.name)) {
      const QString key = CallKey(c.name, label);
      const QList<ParamOutcomes>& s = m.sqlite.outcomes[key];
      const QList<ParamOutcomes>& p = m.postgres.outcomes[key];
      ASSERT_EQ(s.size(), p.size()) << key.toStdString();
      for (qsizetype i = 0; i < s.size(); ++i) {
        ++params;
        for (qsizetype j = 0; j < s[i].size(); ++j) {
          ++mutations;
          ++letters[s[i][j].second];
          const QString what = QStringLiteral("%1 %2 %3").arg(key, c.contract.params[i].name, s[i][j].first);
          const QChar other = j < p[i].size() ? p[i][j].second : QLatin1Char('?');
          EXPECT_EQ(s[i][j].second.toLatin1(), other.toLatin1()) << what.toStdString() << ": SQLite, PostgreSQL";
          if (qEnvironmentVariableIsSet("ZELU_PRINT_OUTCOMES"))
            std::printf("%s: %c%s\n", qPrintable(what), s[i][j].second.toLatin1(),
                        other == s[i][j].second ? "" : qPrintable(QStringLiteral("/") + other));
        }
      }
    }
  }
  // As the table pins it (unless it is being written anew).
  if (!qEnvironmentVariableIsSet("ZELU_WRITE_CONTRACTS")) {
    const QMap<QString, QString> pinned = PinnedOutcomes();
    for (const QString& line : ContractTable(measured)) {
      const auto [rest, outcome] = SplitOutcome(line);
      if (rest == line || !m.sqlite.outcomes.contains(line.section(QStringLiteral(" | "), 0, 0))) continue;
      EXPECT_EQ(outcome.toStdString(), pinned.value(rest, QStringLiteral("(not in the table)")).toStdString())
          << "measured, pinned: " << rest.section(QStringLiteral(" | "), 0, 1).toStdString();
    }
  }
  std::printf("mutations: %lld writers, %d parameters, %d mutations (R %d, I %d, C %d); %d nothing written untold\n",
              static_cast<long long>(m.sqlite.outcomes.size()), params, mutations, letters.value(QLatin1Char('R')),
              letters.value(QLatin1Char('I')), letters.value(QLatin1Char('C')), static_cast<int>(m.sqlite.silent.size()));
  std::printf("mutations: SQLite %d calls in %lld ms, PostgreSQL %d calls in %lld ms\n", m.sqlite.calls,
              static_cast<long long>(m.sqlite.ms), m.postgres.calls, static_cast<long long>(m.postgres.ms));
}

// Only a clerk's decision (a parameter that names its screen field) may change the stored rows
// when sent otherwise, and only within its rule: a code outside its list, its master rows or its
// length, or a key that names nothing, is refused. Every other parameter is refused or ignored
// (what the writer reads, derives or numbers itself); the session's login is stamped (ignored).
TEST(ProcedureContracts, OnlyAClerksDecisionChangesTheStoredRows) {
  const Measurement& m = Measure();
  ASSERT_FALSE(m.sqlite.outcomes.isEmpty()) << "no writer measured";
  QStringList wrong;
  for (const Callable& c : Callables()) {
    if (!m.sqlite.outcomes.contains(c.name)) continue;
    for (const QString& label : CallLabels(c.name)) {
      const QString key = CallKey(c.name, label);
      const QList<ParamOutcomes> s = m.sqlite.outcomes.value(key);
      const QList<ParamOutcomes> p = m.postgres.outcomes.value(key);
      for (qsizetype i = 0; i < s.size() && i < c.contract.params.size(); ++i) {
        const ParamRule& rule = c.contract.params[i];
        const QString valid = m.sqlite.validArgs[key].value(rule.name);
        for (qsizetype j = 0; j < s[i].size(); ++j) {
          const QString& mutation = s[i][j].first;
          const QString letters = QString(s[i][j].second) + p.value(i).value(j).second;
          // "writer parameter mutation[ @label]: letter": the open list names "writer parameter".
          const QString what = QStringLiteral("%1 %2 %3%5: %4")
                                   .arg(c.name, rule.name, mutation, letters.left(1),
                                        label.isEmpty() ? QString() : QStringLiteral(" @") + label);
          if (MeaningOf(rule) == Meaning::Session) {
            // A writer that writes nothing by design stores no login to stamp.
            if (letters != QLatin1String("II") && !kWritesNothing.contains(c.name)) wrong << what + QStringLiteral(" (the session's login is stamped)");
          } else if (rule.field.isEmpty()) {
            if (letters.contains(QLatin1Char('C'))) wrong << what + QStringLiteral(" (no clerk's decision)");
          } else if (BreaksItsRule(rule, mutation, valid) && letters != QLatin1String("RR")) {
            wrong << what + QStringLiteral(" (breaks the rule of ") + rule.field + QLatin1Char(')');
          }
        }
      }
    }
  }
  std::printf("outside a clerk's decision: %lld\n", static_cast<long long>(wrong.size()));
  if (qEnvironmentVariableIsSet("ZELU_PRINT_OUTCOMES"))
    for (const QString& line : std::as_const(wrong)) std::printf("%s\n", qPrintable(line));
  // The parameters still open (tests/contracts/open-parameters.txt) are set aside; one listed that
  // no longer breaks its class leaves the list.
  QFile file(zelu::test::SourcePath(QStringLiteral("tests/contracts/open-parameters.txt")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  QSet<QString> open;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    if (!line.startsWith(QLatin1Char('#'))) open.insert(line.section(QLatin1Char(' '), 0, 1));
  QStringList outside;
  QSet<QString> stillOpen;
  for (const QString& line : std::as_const(wrong)) {
    const QString parameter = line.section(QLatin1Char(' '), 0, 1);
    if (open.contains(parameter)) stillOpen.insert(parameter);
    else outside << line;
  }
  EXPECT_TRUE(outside.isEmpty()) << outside.join(QLatin1Char('\n')).toStdString();
  for (const QString& parameter : std::as_const(open))
    EXPECT_TRUE(stillOpen.contains(parameter)) << parameter.toStdString() << " no longer breaks its class: off the open list";
  std::printf("open parameters: %lld\n", static_cast<long long>(open.size()));
}

// A writer called without the session's login parameters (AU_EMP_NO, AU_IP) stores the session's
// login, as it does when the call names another: the registry stamps every Session parameter of
// the contract, sent or not.
TEST(ProcedureContracts, AWriterCalledWithoutTheLoginStoresTheSessionsLogin) {
  const Measurement& m = Measure();
  for (const BackendRun* run : {&m.sqlite, &m.postgres}) {
    const char* backend = run == &m.sqlite ? "SQLite" : "PostgreSQL";
    EXPECT_FALSE(run->loginLeftOut.isEmpty()) << backend << ": no writer with the session's login measured";
    int stamped = 0;
    for (auto it = run->loginLeftOut.cbegin(); it != run->loginLeftOut.cend(); ++it) {
      EXPECT_TRUE(it.value()) << it.key().toStdString() << " called without its login stores other rows than with it on "
                              << backend;
      if (run->validRows.value(it.key()).join(QLatin1Char('\n')).contains(kSessionEmp)) ++stamped;
    }
    // The login the rows carry is the session's.
    if (!run->loginLeftOut.isEmpty()) {
      EXPECT_GT(stamped, 0) << backend;
    }
  }
}
