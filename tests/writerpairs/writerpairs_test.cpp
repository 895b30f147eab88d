// Two desks on the shared PostgreSQL server, each with a connection of its own, running two
// writers on the same rows at the same moment, many times. Every writer takes its locks in the
// one order (LockInOrder) before it reads for update or writes, so the two queue: no deadlock,
// and what one saved the other neither undoes nor claims; a refusal is the Korean "changed
// elsewhere". Every pair of registered writers (procedures and desk writers) that write a common
// table is run, found from the registries, so a writer registered later is covered here; the
// pairs and their counts are printed. A deadlock the server still meets is shown in Korean, as
// nothing saved.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QMap>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

#include "platform/core/appclock.h"
#include "platform/core/detaillog.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/proccontract.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "seasonticket/desk/earlierledger/kgi030_procs.h"
#include "seasonticket/reception/changecode.h"
#include "shell/zzc000.h"
#include "tests/support/pgdesk.h"
#include "tests/support/testdb.h"
#include "tests/support/validcall.h"
#include "tests/support/writerrows.h"

void RegisterAllScreens();

using namespace zelu::db;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;

namespace {

const QString kToday = QStringLiteral("20261221");

// What one desk's write ended with: "" when it committed, else what the desk was told.
using Act = std::function<QString(DbConnection& db, int iteration)>;

bool IsDeadlock(const QString& error) {
  return error.contains(QStringLiteral("서로 기다리게")) || error.contains(QLatin1String("40P01")) ||
         error.contains(QLatin1String("40001"));
}
bool IsChangedElsewhere(const QString& error) {
  return error == kChangedSinceRead || error == changecode::kMsgRowUnchanged;
}

struct PairCount {
  int done = 0, refused = 0, deadlocks = 0, lost = 0;
  QStringList strange;  // refusals neither the writer's own nor "changed elsewhere"
  QString text() const {
    return QStringLiteral("done %1, refused %2, deadlocks %3, lost %4").arg(done).arg(refused).arg(deadlocks).arg(lost);
  }
};

using zelu::test::OpenDesk;

// Two desks run `a` and `b` at the same moment, `iterations` times, one of them starting later
// by 0 to 19 steps of `stagger` (the one and then the other, so that each writer's locks meet the
// other's at every point): before each run, `reset` (on the test's connection) puts the rows
// back; after it, `check` (the two results) counts what was lost. Each desk's result is counted
// into `count`.
// A refusal is "changed elsewhere", or one `expected` (the desk, what it was told, what the other
// desk was told) accepts.
void RunPair(DbConnection& main, const Act& a, const Act& b, int iterations, PairCount& count,
             const std::function<void(int)>& reset = {},
             const std::function<int(int, const QString&, const QString&)>& check = {},
             std::chrono::microseconds stagger = std::chrono::microseconds(500),
             const std::function<bool(int, const QString&, const QString&)>& expected = {}) {
  const QString source = zelu::test::DeskDataSource(main);
  std::barrier sync(3);
  QString results[2];
  const auto desk = [&](int n, const Act& act) {
    std::unique_ptr<DbConnection> db;
    QString openError;
    try {
      db = OpenDesk(source, QStringLiteral("pairdesk%1").arg(n));
    } catch (const DbError& e) {
      openError = e.message();
    }
    for (int i = 0; i < iterations; ++i) {
      sync.arrive_and_wait();
      if ((i / 20) % 2 == n) std::this_thread::sleep_for(stagger * (i % 20));
      try {
        results[n] = db ? act(*db, i) : openError;
      } catch (const DbError& e) {
        results[n] = e.message().isEmpty() ? QStringLiteral("(no text)") : e.message();
      }
      sync.arrive_and_wait();
    }
  };
  std::thread first(desk, 0, std::cref(a)), second(desk, 1, std::cref(b));
  for (int i = 0; i < iterations; ++i) {
    if (reset) reset(i);
    sync.arrive_and_wait();
    sync.arrive_and_wait();
    for (int n = 0; n < 2; ++n) {
      const QString& r = results[n];
      if (r.isEmpty()) {
        ++count.done;
        continue;
      }
      ++count.refused;
      if (IsDeadlock(r))
        ++count.deadlocks;
      else if (!IsChangedElsewhere(r) && !(expected && expected(n, r, results[1 - n])))
        count.strange << r;
    }
    if (check) count.lost += check(i, results[0], results[1]);
  }
  first.join();
  second.join();
}

// One call of a registered procedure or writer in a transaction of its own; committed when
// `commit`, else rolled back after it ran (its locks held to the end). Its refusal or "".
QString Call(DbConnection& db, const ProcFunction& fn, const QMap<QString, QString>& args, bool commit) {
  ProcParams params;
  for (auto it = args.begin(); it != args.end(); ++it) params.setValue(it.key(), it.value());
  params.setValue(QStringLiteral("AERROR_MSG"), QString());
  DbTransaction tx(db);
  fn(db, params);
  if (const QString refusal = params.value(QStringLiteral("AERROR_MSG")); !refusal.isEmpty()) return refusal;
  if (commit) tx.commit();
  return {};
}

// ---------------------------------------------------------------------------------------------
// The two pairs found deadlocking, with their saves committed and what each saved checked.

class WriterPairs : public ::testing::Test {
 protected:
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate::fromString(kToday, QStringLiteral("yyyyMMdd")), QTime(10, 0)));
    RegisterAllScreens();
    // A supervisor is logged in: the identification change is one of the writers run.
    savedEmpNo_ = LoginEmpNo;
    LoginEmpNo = QStringLiteral("47265531");
  }
  void TearDown() override {
    LoginEmpNo = savedEmpNo_;
    zelu::AppClock::reset();
  }
  QString savedEmpNo_;
};

void AddEarlierReception(SqlQuery& q, bool withDeposit) { zelu::test::AddEarlierReception(q, kToday, withDeposit); }

// The reception as a list shows it: the checked columns, each under its parameter's name.
QList<QPair<QString, QString>> ListedReception(DbConnection& db) {
  const QStringList columns = QStringList(ReceptionCheckedColumns()) << QStringLiteral("SEASON_TICKET_NO");
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT %1 FROM KG020MS WHERE SEASON_YEAR = '2026' AND ACCEPT_NO = '00001'")
            .arg(columns.join(QStringLiteral(", "))));
  QList<QPair<QString, QString>> read;
  if (q.next())
    for (int i = 0; i < columns.size(); ++i) read.append({QStringLiteral("A") + columns[i], q.str(i)});
  return read;
}

// KGI030's delete and KGI035's correction of one reception, each as its screen sends it (the
// listed row's read values; the correction through the save of rows): one of the two wins, the
// other is refused as changed elsewhere.
TEST_F(WriterPairs, DeleteAndCorrectionOfOneEarlierReceptionQueue) {
  TestDatabase tdb(TestBackend::Postgres);
  ZELU_REQUIRE_DB(tdb);
  SqlQuery q(tdb.db());
  AddEarlierReception(q, true);
  // The reception's rate kind, a named code of its master.
  q.run(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('K0011', '1', '가')"));
  // Both desks listed the reception before either saves.
  QList<QPair<QString, QString>> listed;
  const Act remove = [&](DbConnection& db, int) {
    StoredProc proc(db, QStringLiteral("PR_KGI030_05"));
    proc.declareParams({"ASEASON_YEAR", "ASEASON_TICKET_NO", "AACCEPT_NO", "AU_EMP_NO", "AU_IP"});
    proc.declareOutput(QStringLiteral("AERROR_MSG"));
    proc.setParam(QStringLiteral("ASEASON_YEAR"), QStringLiteral("2026"));
    proc.setParam(QStringLiteral("ASEASON_TICKET_NO"), QStringLiteral("6126000001"));
    proc.setParam(QStringLiteral("AACCEPT_NO"), QStringLiteral("00001"));
    for (const auto& [name, value] : listed) proc.setParam(ReadParam(name), value);
    DbTransaction tx(db);
    proc.execRow({}, {QStringLiteral("D1"), QStringLiteral("10.0.0.1")});
    tx.commit();
    return QString();
  };
  const Act correct = [&](DbConnection& db, int i) {
    StoredProc proc(db, QStringLiteral("PR_KGI030_02"));
    ProcRow row;
    row.values = {{"ASEASON_YEAR", "2026"},   {"AACCEPT_NO", "00001"},   {"AACCEPT_DATE", kToday},
                  {"AAPPLICANT_NAME", QStringLiteral("수정%1").arg(i)}, {"AID_NO", "1"},  {"ATEL_NO", "1"},
                  {"ARATE_GUBUN", "1"},       {"ASEASON_TICKET_AMT", "1000"}, {"ASEQ_NO", "1"}};
    row.editStatus = 1;
    row.readValues = listed;
    row.hasReadValues = true;
    for (const auto& [name, value] : row.values) proc.declareParams({name});
    for (const auto& [name, value] : row.readValues) proc.declareParams({name});
    proc.declareParams({"AU_EMP_NO", "AU_IP", "AEDITSTATUS"});
    proc.declareOutput(QStringLiteral("AERROR_MSG"));
    proc.saveRows({row}, {QStringLiteral("D2"), QStringLiteral("10.0.0.2")});
    return QString();
  };
  const auto reset = [&](int) {
    q.run(QStringLiteral("DELETE FROM KG020MS"));
    AddEarlierReception(q, false);
    listed = ListedReception(tdb.db());
  };
  const auto check = [&](int i, const QString& removed, const QString& corrected) {
    q.run(QStringLiteral("SELECT APPLICANT_NAME FROM KG020MS WHERE SEASON_YEAR = '2026' AND ACCEPT_NO = '00001'"));
    const bool stored = q.next();
    const QString name = stored ? q.str(0) : QString();
    // Both cannot have saved: the later one would have deleted or written over what it did not read.
    if (removed.isEmpty() && corrected.isEmpty()) return 1;
    if (removed.isEmpty() && stored) return 1;
    if (corrected.isEmpty() && name != QStringLiteral("수정%1").arg(i)) return 1;
    return 0;
  };
  PairCount count;
  RunPair(tdb.db(), remove, correct, 24, count, reset, check, {});
  std::printf("[ writer pairs ] PR_KGI030_05 x PR_KGI030_02 (delete, correction): %s\n", qPrintable(count.text()));
  EXPECT_EQ(count.deadlocks, 0);
  EXPECT_EQ(count.lost, 0);
  EXPECT_GT(count.done, 0);
  EXPECT_TRUE(count.strange.isEmpty()) << count.strange.join(QStringLiteral(" | ")).toStdString();
}

// The registered call's valid input: its contract's valid values with `given` over them.
QMap<QString, QString> ValidArgs(const ProcContract& contract, const QMap<QString, QString>& given) {
  return zelu::test::ValidCall(contract, given, kToday);
}

// KGI300's amount correction and code 10 on one reception, each as its screen reads and saves:
// both queue; each saves what it was asked, or is refused as changed elsewhere.
TEST_F(WriterPairs, AmountCorrectionAndCode10OnOneReceptionQueue) {
  TestDatabase tdb(TestBackend::Postgres);
  ZELU_REQUIRE_DB(tdb);
  SqlQuery q(tdb.db());
  zelu::test::AddLiveReception(q, kToday);
  zelu::test::AddChangeCodeLists(q);
  const auto amount = [](int i) { return QString::number(2000 + i); };
  const auto holder = [](int i) { return QStringLiteral("변경%1").arg(i); };
  const Act correct = [&](DbConnection& db, int i) {
    return Call(db, WriterRegistry::find(QStringLiteral("SaveReceptionAmounts")),
                ValidArgs(WriterRegistry::contract(QStringLiteral("SaveReceptionAmounts")),
                          {{"SEASON_YEAR", "2026"}, {"ACCEPT_NO", "00801"}, {"SALE_YN", "Y"}, {"PAY_CODE", "110"},
                           {"PAY_SEQ", "1"}, {"SALE_AMT", "1000"}, {"IPGUM_AMT", amount(i)}, {"CHANGE_FEE", "0"}}),
                true);
  };
  const Act change = [&](DbConnection& db, int i) {
    return Call(db, WriterRegistry::find(QStringLiteral("changecode::RunChangeCode")),
                ValidArgs(WriterRegistry::contract(QStringLiteral("changecode::RunChangeCode")),
                          {{"SEASON_YEAR", "2026"}, {"ACCEPT_NO", "00801"}, {"CHANGE_CODE", "10"}, {"USE_YN", "Y"},
                           {"SALE_YN", "Y"}, {"SEASON_TICKET_NO", "6026000801"}, {"RF_NUMBER", ""}, {"CHASU", ""},
                           {"MEMBER_NO", ""}, {"APPLICANT_NAME", holder(i)}}),
                true);
  };
  const auto check = [&](int i, const QString& corrected, const QString& changed) {
    q.run(QStringLiteral("SELECT L.IPGUM_AMT, M.APPLICANT_NAME FROM KG210MS L JOIN KG220MS M ON M.SEASON_YEAR = "
                         "L.SEASON_YEAR AND M.ACCEPT_NO = L.ACCEPT_NO AND M.USE_YN = 'Y' WHERE L.ACCEPT_NO = '00801'"));
    if (!q.next()) return 1;
    return (corrected.isEmpty() && q.str(0) != amount(i) ? 1 : 0) + (changed.isEmpty() && q.str(1) != holder(i) ? 1 : 0);
  };
  PairCount count;
  RunPair(tdb.db(), correct, change, 40, count, {}, check, std::chrono::microseconds(500));
  std::printf("[ writer pairs ] SaveReceptionAmounts x changecode::RunChangeCode: %s\n", qPrintable(count.text()));
  EXPECT_EQ(count.deadlocks, 0);
  EXPECT_EQ(count.lost, 0);
  EXPECT_GT(count.done, 0);
  EXPECT_TRUE(count.strange.isEmpty()) << count.strange.join(QStringLiteral(" | ")).toStdString();
}

// The backstop: two desks that lock two rows in opposite orders are ended by the server, and
// the desk it ends is told in Korean that nothing was saved.
TEST_F(WriterPairs, ADeadlockTheServerEndsIsShownAsNothingSaved) {
  TestDatabase tdb(TestBackend::Postgres);
  ZELU_REQUIRE_DB(tdb);
  SqlQuery q(tdb.db());
  q.run(QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES ('1', '가'), ('2', '나')"));
  const auto crosswise = [](const char* firstNo, const char* secondNo) {
    return [=](DbConnection& db, int) {
      DbTransaction tx(db);
      LockRow(db, QStringLiteral("BB010MS"), {{QStringLiteral("MEMBER_NO"), QString::fromLatin1(firstNo)}});
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      LockRow(db, QStringLiteral("BB010MS"), {{QStringLiteral("MEMBER_NO"), QString::fromLatin1(secondNo)}});
      tx.commit();
      return QString();
    };
  };
  PairCount count;
  QStringList told;
  RunPair(tdb.db(), crosswise("1", "2"), crosswise("2", "1"), 1, count, {},
          [&](int, const QString& a, const QString& b) {
            told << a << b;
            return 0;
          });
  EXPECT_EQ(count.deadlocks, 1) << told.join(QStringLiteral(" | ")).toStdString();
  for (const QString& t : told)
    if (!t.isEmpty()) {
      EXPECT_TRUE(t.contains(QStringLiteral("저장되지 않았습니다")) && t.contains(QStringLiteral("다시 시도"))) << t.toStdString();
    }
}

// ---------------------------------------------------------------------------------------------
// Every pair of registered writers that write a common table.

// The rows every call names (AddWriterRows), the earlier ledger's deposit 1 and reception 00001,
// and for the photo writers a JPEG photo on 00801, which was made from the web application W9001
// and is entered in the photo check's error table. Reception 00801 holds more than one row of its
// number, as a reception does after a cancel or a transfer: beside its live row, the reversing
// row of an earlier cancel of it, stored after the live row, so that a lock of the number's rows
// reads them out of key order.
void AddSharedRows(SqlQuery& q) {
  zelu::test::AddWriterRows(q, kToday);
  q.run(QStringLiteral("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, SEASON_TICKET_NO, "
                       "ORG_ACCEPT_NO) VALUES ('2026', '00801', 'N', :D, '가', '6026000801', '00801')"),
        {{"D", kToday}});
  QImage image(2, 2, QImage::Format_RGB32);
  image.fill(Qt::white);
  QBuffer jpeg;
  jpeg.open(QIODevice::WriteOnly);
  image.save(&jpeg, "JPG");
  q.run(QStringLiteral("UPDATE KG220MS SET PICTURE = :P, AFRESERVENO = 'W9001' WHERE ACCEPT_NO = '00801'"),
        {{"P", jpeg.data()}});
  q.run(QStringLiteral("INSERT INTO KG220PT (SEASON_YEAR, ACCEPT_NO) VALUES ('2026', '00801')"));
  // The day before, closed (a reopening is asked for it).
  q.run(QStringLiteral("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20261220', 'Y')"));
}

// What a call names beyond its contract's valid values: the shared rows above.
const QMap<QString, QMap<QString, QString>> kGiven = [] {
  QMap<QString, QMap<QString, QString>> given{
    {"PR_KGI030_02", {{"ASEASON_YEAR", "2026"}, {"AACCEPT_NO", "00001"}, {"ASEQ_NO", "1"}, {"AEDITSTATUS", "1"},
                      {"AZIP_CODE", "123456"}, {"AADDRESS1", "강원도 평창군 대관령면"}}},
    {"PR_KGI030_05", {{"ASEASON_YEAR", "2026"}, {"ASEASON_TICKET_NO", "6126000001"}}},
    // A new desk reception as a desk sends it (the deposit on the bill number reserved today).
    {"seasonticket::SaveReception",
     zelu::test::DeskReceptionCall({{"FREE_GUBUN", ""}, {"SEASON_UNIT_AMT", ""}, {"SEASON_SALE_AMT", ""}})},
    {"seasonticket::ReceptionWriter::write",
     zelu::test::DeskReceptionCall({{"FREE_GUBUN", ""}, {"SEASON_UNIT_AMT", ""}, {"SEASON_SALE_AMT", ""}})},
    {"seasondeposit::SaveDeposit",
     zelu::test::DeskReceptionCall({{"SALES_METHOD", "10"}, {"BILL_NO", "00901"}, {"FREE_GUBUN", ""}})},
    {"kgi150::SaveFreeRegistration",
     zelu::test::DeskReceptionCall({{"MEM_GUBUN", "30"}, {"SEASON_SALE_AMT", ""}, {"SEASON_UNIT_AMT", ""}})},
    {"transferbooking::SaveTransfer",
     {{"SEASON_YEAR", "2026"}, {"ACCEPT_NO", "00801"}, {"SEASON_TICKET_AMT", "0"}, {"IPGUM_TOT", "1000"}}},
    {"changesave::SaveChange",
     {{"SEASON_YEAR", "2026"}, {"ACCEPT_NO", "00801"}, {"SEASON_TICKET_AMT", "0"}, {"ID_NO", "8503151"}}},
    {"changecode::RunChangeCode",
     {{"SEASON_YEAR", "2026"}, {"ACCEPT_NO", "00801"}, {"CHANGE_CODE", "10"}, {"USE_YN", "Y"}, {"SALE_YN", "Y"},
      {"SEASON_TICKET_NO", "6026000801"}, {"RF_NUMBER", ""}, {"CHASU", ""}}},
    {"changecode::RecordHandOut",
     {{"SEASON_YEAR", "2026"}, {"ACCEPT_NO", "00801"}, {"USE_YN", "Y"}, {"SEASON_TICKET_NO", "6026000801"}, {"RF_NUMBER", ""}}},
    {"SaveCashReceipt", {{"UPJANG_CODE", "W1"}}},
    {"MarkStaffCardUse", {{"RF_NUMBER", "RF9001"}, {"STAFF_NO", "90000001"}}},
    {"SaveReceptionAmounts", {{"SEASON_YEAR", "2026"}, {"ACCEPT_NO", "00801"}, {"SALE_YN", "Y"}, {"PAY_CODE", "110"}}},
    // The photo writers judge no photo shown (nothing to compare with).
    {"MarkPhotoChecked", {{"SEASON_YEAR", "2026"}, {"ACCEPT_NO", "00801"}, {"SHOWN_PHOTO", ""}}},
    {"SavePhotoError", {{"SEASON_YEAR", "2026"}, {"ACCEPT_NO", "00801"}, {"SHOWN_PHOTO", ""}}},
    {"DeletePhotoErrors", {{"SEASON_YEAR", "2026"}, {"ACCEPT_NO", "00801"}}},
    {"DeleteReceptionPhoto", {{"SEASON_YEAR", "2026"}, {"ACCEPT_NO", "00801"}, {"USE_YN", "Y"}}},
    {"CopyWebPhoto", {{"FRESERVENO", "W9001"}}},
    // The card of 00801's ticket, which held none when shown.
    {"PR_KGS196_01",
     {{"ATICKET_NO", "6026000801"}, {"ARF_NUMBER", "1234567890"}, {"ASEASON_YEAR", "2026"}, {"AACCEPT_NO", "00801"},
      {"RARF_NUMBER", ""}}},
    {"PR_JIH090_01", {{"AMEMBER_NO", ""}}},
    {"PR_KAI042_01", {{"ACARD_NO", "1234567890123456"}, {"AAGREE_NO", "12345678"}}},
    // The collection's next bill (the fixture's is 1), recording no quantity or amount.
    {"PR_KBI020_01",
     {{"ABILL_NO", "2"}, {"ASALE_QTY", "0"}, {"AKOREAN_QTY", "0"}, {"AFOREIGN_QTY", "0"}, {"ADC_RATE", "0"},
      {"AUNIT_AMT", "0"}, {"ADC_AMT", "0"}, {"ASALE_AMT", "0"}, {"ANET_AMT", "0"}, {"ATIP_AMT", "0"}, {"AVAT_AMT", "0"},
      {"AEXCISE_AMT", "0"}, {"AEDU_AAMT", "0"}, {"AVILLAGE_AMT", "0"}, {"ASPORTS_AMT", "0"}, {"ATOUR_AMT", "0"},
      {"AASSOC_AMT", "0"}, {"AETC1_AMT", "0"}, {"AETC2_AMT", "0"}}},
    // The web applications: 000601 paid by bank transfer taken in, 000602 turned paid.
    {"PR_KGI010_90",
     {{"ASEASON_YEAR", ""}, {"APAY_CODE", "110"}, {"ACANCEL_AMT", "0"}, {"AAFRESERVENO", "000603"}, {"AIPGUM_AMT", "0"}, {"AIPGUM_AMT_BANK", "1000"},
      {"AIPGUM_AMT_CARD", "0"}, {"ASEASON_TICKET_AMT", "1000"}, {"ABILL_NO", ""}}},
    {"PR_KGS077_01", {{"SEASON_TICKET_NO", "000602"}}},
    {"PR_KGS296_01", {{"ATICKET_NO", "6326000001"}, {"ARF_NUMBER", "1234567891"}}},
    {"PR_KGS206_01", {{"AMEMBER_NO", "9000000100"}, {"ARF_NUMBER", "1234567892"}}},
    {"PR_KGS207_01", {{"AMEMBER_NO", "9000000100"}, {"ARF_NUMBER", "1234567893"}, {"AMEMBER_NAME", "가나"}}},
    {"PR_KGS208_01", {{"AMEMBER_NO", "Q900000001"}, {"ARF_NUMBER", "1234567894"}}},
    // The network's approval matched with the day's card payment at its amount.
    {"PR_KAI043_02", {{"ACANCEL_YN", ""}, {"ASALE_AMT", "1000"}, {"ASPARE_AMT", "0"}}},
    {"PR_KGS077_02", {{"AACCEPTNO", "000602"}}},
    {"PR_KAI010_01", {{"AVALID_THRU", "2812"}, {"AISSUE_COMPANY_CODE", ""}}},
    {"PR_KAI040_01", {{"AAGREE_AMT", "1000"}, {"AAGREE_DATE", "20261221"}}},
    {"PR_KAI060_01", {{"ACARD_NO_CLASS_1", "5310"}, {"ACARD_NO_CLASS_4", "44"}}},
    {"PR_KGI011_01", {{"ASEASON_YEAR", "2026"}, {"ASEQ_NO", "1"}}},
    {"InsertEarlierReception",
     {{"SEASON_YEAR", "2026"}, {"SEQ_NO", "1"}, {"ZIP_CODE", "123456"}, {"ADDRESS1", "강원도 평창군 대관령면"}}},
    // A supervisor's session (WriterPairs::SetUp) changes every row of 00801.
    {"PR_KGI160_01", {{"ASEASON_YEAR", "2026"}, {"AACCEPT_NO", "00801"}, {"AID_NO", "8203152"}}},
    // A desk deposit of a season the spin box offers.
    {"PR_KGI010_01", {{"ASEASON_YEAR", "2026"}}},
    // A part of deposit 1 paid in cash; the application 000601 received; a reopening asked for
    // the closed day.
    {"PR_KGH010_02", {{"ASEASON_YEAR", "2026"}, {"AORG_SEQ_NO", "1"}, {"ASEQ_NO", ""}, {"APAY_CODE", "10"}}},
    {"PR_KGS178_01", {{"PFRESERVENO", "000601"}}},
    {"PR_KEI010_18", {{"ASALE_DATE", "20261220"}, {"ASTAT_GUBUN", "I"}, {"AREMAGAM_REMARKS", "재마감 사유"}}},
    // An added entry, numbered by its procedure.
    {"PR_KEI020_01", {{"ASEQ_NO", ""}}},
    {"PR_KEI030_01", {{"ASEQ_NO", ""}}},
    {"seasondeposit::SaveCancellation",
     {{"SEASON_YEAR", "2025"}, {"ACCEPT_NO", "99907"}, {"SALES_METHOD", "10"}, {"SEASON_TICKET_NO", "6125999907"},
      {"RF_NUMBER", ""}, {"BILL_NO", "00001"}, {"CHANGE_FEE", "20000"}}},
    {"seasonticket::SaveSeasonTicketLink", {{"SEASON_TICKET_NO", "6125999909"}, {"MAIN_SEASON_TICKET_NO", "6025999908"}}},
    {"seasondeposit::CancelSameDay", {{"SEASON_YEAR", "2026"}, {"ACCEPT_NO", "00950"}}},
    {"seasondeposit::CancelChangeDeposit", {{"SEASON_YEAR", "2026"}, {"ACCEPT_NO", "00950"}}},
  };
  given.insert(zelu::test::CollectionAndClosingCalls(kToday, {}));
  return given;
}();

// The procedures that write nothing by design (a lookup; a check whose screen's own statements
// carry the correction): every other registered writer writes with its valid call and is run.
const QStringList kWritesNothing = {"PR_DZM000_92", "PR_KGI300_01"};

struct Writer {
  QString name;
  ProcFunction fn;
  QMap<QString, QString> args;
  QString alone;        // its refusal when it runs alone ("" when it writes)
  QStringList tables;   // the tables it writes (or tries to, before a refusal)
};

// Each registered procedure and writer, run alone once with its valid call and rolled back: what
// it says and the tables it wrote in its transaction (the server's count of rows written).
QList<Writer> Writers(DbConnection& db) {
  QList<Writer> out;
  const auto add = [&](const QString& name, const ProcFunction& fn, const ProcContract& contract) {
    // Each fact it sends is what the stored row holds.
    Writer w{name, fn, zelu::test::ValidCall(db, contract, kGiven.value(name), kToday), {}, {}};
    ProcParams params;
    for (auto it = w.args.begin(); it != w.args.end(); ++it) params.setValue(it.key(), it.value());
    params.setValue(QStringLiteral("AERROR_MSG"), QString());
    // The server's counts of rows written by this session not yet reported, before and after.
    const auto written = [&db] {
      QMap<QString, qint64> rows;
      SqlQuery q(db);
      // The gate's tables too, by their schema's name: "T_..._RFGATE.BLACKLIST".
      q.run(QStringLiteral("SELECT CASE WHEN schemaname = current_schema() THEN relname ELSE schemaname || '.' || relname END, "
                           "n_tup_ins + n_tup_upd + n_tup_del FROM pg_stat_xact_user_tables WHERE schemaname = "
                           "current_schema() OR (schemaname LIKE current_schema() || '\\_%' AND schemaname <> "
                           "current_schema() || '_private')"));
      while (q.next()) rows.insert(q.str(0).toUpper(), q.value(1).toLongLong());
      return rows;
    };
    DbTransaction tx(db);
    const QMap<QString, qint64> before = written();
    try {
      fn(db, params);
      w.alone = params.value(QStringLiteral("AERROR_MSG"));
    } catch (const DbError& e) {
      w.alone = e.message();
    }
    try {
      const QMap<QString, qint64> after = written();
      for (auto it = after.begin(); it != after.end(); ++it)
        if (it.value() > before.value(it.key())) w.tables << it.key();
    } catch (const DbError&) {
      // the writer's failure ended the transaction: it wrote nothing that stays
    }
    if (!w.tables.isEmpty())
      out.append(w);
    else if (!kWritesNothing.contains(name))
      ADD_FAILURE() << name.toStdString() << " writes nothing with its valid call, so it drops out of the pairs: "
                    << w.alone.left(120).toStdString();
  };
  for (const QString& name : ProcRegistry::names()) add(name, ProcRegistry::find(name), ProcRegistry::contract(name));
  for (const QString& name : WriterRegistry::names())
    add(name, WriterRegistry::find(name), WriterRegistry::contract(name));
  return out;
}

// The rows of some tables as text in one order, kept aside so that each run starts from them:
// what differs between two runs of the same writes (timestamps, numbers a sequence gives, the
// random part of a cipher text) is left out, personal values are compared in clear.
class TableRows {
 public:
  TableRows(DbConnection& db, const QStringList& tables) : db_(db), tables_(tables) {
    SqlQuery q(db);
    for (const QString& table : tables_) {
      q.run(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT * FROM %2").arg(kept(table), table));
      const bool own = !table.contains(QLatin1Char('.'));
      q.run(QStringLiteral("SELECT column_name, data_type, COALESCE(column_default, '') FROM information_schema.columns "
                           "WHERE table_schema = %1 AND table_name = :T ORDER BY ordinal_position")
                .arg(own ? QStringLiteral("current_schema()") : QStringLiteral(":S")),
            own ? QVariantMap{{"T", table.toLower()}}
                : QVariantMap{{"T", table.section(QLatin1Char('.'), 1).toLower()}, {"S", table.section(QLatin1Char('.'), 0, 0).toLower()}});
      QStringList cells;
      while (q.next()) {
        const QString column = q.str(0), type = q.str(1);
        if (type.startsWith(QLatin1String("timestamp")) || type.startsWith(QLatin1String("time")) ||
            q.str(2).startsWith(QLatin1String("nextval")))
          continue;
        if (type == QLatin1String("bytea"))
          cells << QStringLiteral("COALESCE(md5(%1), '~')").arg(column);
        else
          cells << QStringLiteral("COALESCE(CASE WHEN CAST(%1 AS TEXT) ~ '^ZP[0-9]+:' THEN FN_ZA010MS_04(CAST(%1 AS TEXT)) "
                                  "ELSE CAST(%1 AS TEXT) END, '~')")
                       .arg(column);
      }
      selects_ << QStringLiteral("SELECT '%1|' || %2 AS R FROM %1").arg(table, cells.join(QStringLiteral(" || '|' || ")));
    }
  }
  ~TableRows() {
    SqlQuery q(db_);
    for (const QString& table : tables_) q.run(QStringLiteral("DROP TABLE %1").arg(kept(table)));
  }
  void restore() {
    SqlQuery q(db_);
    for (const QString& table : tables_) {
      q.run(QStringLiteral("DELETE FROM %1").arg(table));
      q.run(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(table, kept(table)));
    }
  }
  // The name of the copy a table's rows are kept in.
  static QString kept(const QString& table) { return QStringLiteral("KEPT_") + QString(table).replace(QLatin1Char('.'), QLatin1Char('_')); }
  QString text() {
    SqlQuery q(db_);
    q.run(selects_.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1"));
    QStringList rows;
    while (q.next()) rows << q.str(0);
    return rows.join(QLatin1Char('\n'));
  }

 private:
  DbConnection& db_;
  QStringList tables_;
  QStringList selects_;
};

// Every pair of registered writers that write a common table, each with its valid call on the
// same rows, committing. Run one after the other (each order) and alone, they give the states a
// run at once may end in: both saved, the state of one order; one refused, the other's alone;
// anything else lost a change. A refusal is "changed elsewhere", the writer's own (alone or after
// the other) or, counted and failed, a deadlock.
TEST_F(WriterPairs, EveryTwoWritersOfACommonTableQueueOnTheSameRows) {
  TestDatabase tdb(TestBackend::Postgres);
  ZELU_REQUIRE_DB(tdb);
  DbConnection& db = tdb.db();
  SqlQuery q(db);
  AddSharedRows(q);
  const QList<Writer> writers = Writers(db);
  ASSERT_FALSE(writers.isEmpty());
  // Every registered writer, but those that write nothing by design, takes part in the pairs (at
  // least with itself).
  EXPECT_EQ(writers.size(), ProcRegistry::names().size() + WriterRegistry::names().size() - kWritesNothing.size());
  int pairs = 0;
  PairCount all;
  for (qsizetype i = 0; i < writers.size(); ++i)
    for (qsizetype j = i; j < writers.size(); ++j) {
      const Writer& a = writers[i];
      const Writer& b = writers[j];
      QStringList common, tables = a.tables;
      for (const QString& t : b.tables) {
        if (a.tables.contains(t)) common << t;
        if (!tables.contains(t)) tables << t;
      }
      if (common.isEmpty()) continue;
      ++pairs;
      const std::string what = a.name.toStdString() + " x " + b.name.toStdString();
      const auto act = [](const Writer& w) {
        return [&w](DbConnection& desk, int) {
          try {
            return Call(desk, w.fn, w.args, true);
          } catch (const DbError& e) {
            return e.message();
          }
        };
      };
      TableRows rows(db, tables);
      // One after the other on the test's connection: what each said and the rows it left.
      struct Serial {
        QString first, second, rows;
      };
      const auto serial = [&](const Writer* x, const Writer* y) {
        rows.restore();
        Serial s;
        if (x) s.first = act(*x)(db, 0);
        if (y) s.second = act(*y)(db, 0);
        s.rows = rows.text();
        return s;
      };
      const Serial none = serial(nullptr, nullptr), onlyA = serial(&a, nullptr), onlyB = serial(&b, nullptr),
                   ab = serial(&a, &b), ba = serial(&b, &a);
      const auto check = [&](int, const QString& saidA, const QString& saidB) {
        const QString now = rows.text();
        if (saidA.isEmpty() && saidB.isEmpty())
          return (ab.first.isEmpty() && ab.second.isEmpty() && now == ab.rows) ||
                         (ba.first.isEmpty() && ba.second.isEmpty() && now == ba.rows)
                     ? 0
                     : 1;
        if (saidA.isEmpty()) return now == onlyA.rows ? 0 : 1;
        if (saidB.isEmpty()) return now == onlyB.rows ? 0 : 1;
        return now == none.rows ? 0 : 1;
      };
      // Its own refusal alone or after the other; else one in Korean of a desk the other's save
      // got to first (two desks taking one member, one bill number or one key).
      const auto expected = [&](int desk, const QString& said, const QString& other) {
        if (said.contains(kChangedSinceRead)) return true;
        if (desk == 0 ? said == onlyA.first || said == ba.second : said == onlyB.first || said == ab.second) return true;
        return other.isEmpty() && zelu::HasHangul(said);
      };
      PairCount count;
      RunPair(db, act(a), act(b), 6, count, [&](int) { rows.restore(); }, check, std::chrono::microseconds(500),
              expected);
      rows.restore();
      std::printf("[ writer pairs ] %s (%s): %s\n", what.c_str(), qPrintable(common.join(QLatin1Char(' '))),
                  qPrintable(count.text()));
      EXPECT_EQ(count.deadlocks, 0) << what;
      EXPECT_EQ(count.lost, 0) << what;
      EXPECT_TRUE(count.strange.isEmpty()) << what << ": " << count.strange.join(" | ").toStdString();
      all.done += count.done;
      all.refused += count.refused;
      all.deadlocks += count.deadlocks;
      all.lost += count.lost;
    }
  std::printf("[ writer pairs ] %lld writers, %d pairs: %s\n", static_cast<long long>(writers.size()), pairs,
              qPrintable(all.text()));
}

}  // namespace
