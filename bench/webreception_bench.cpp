// Web receptions benchmarks, in the same run, on SQLite and, when ZELU_TEST_PG names a server,
// on PostgreSQL; the ratios are printed after the figures.
//  1. The KGI040 search and grid fill over a season of 50,000 receptions with 10,000 replaced
//     copies ("C") and 120,000 payment rows, half of the receptions with a photo (five personal
//     fields read in clear for the rows shown, code names, payment sums), against the bare
//     read of the same 60,000 KG220MS rows.
//  2. PR_KGS178_01 over a payment-date range of 5,000 paid web applications, half with a web
//     photo (numbering, reception, buyer and payment rows), against bare prepared inserts of
//     the same reception and payment rows. Each run is rolled back, untimed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include "bench/runonce.h"
#include "bench/backenddatabase.h"
#include "platform/core/appclock.h"
#include "seasonticket/desk/currentledger/kgs178_procs.h"
#include "seasonticket/desk/currentledger/receptionstatus.h"
#include "shell/screenfactory.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

// Times two pieces of program work against bare SQL that touches the same tables, all four
// benchmarks on one filled database per backend and row form. Each benchmark begins with Module(),
// which fills the database on first use and keeps a single data module connected to it, or gives
// null when the backend is not available. The list benchmarks read season 2026 and the writing
// ones work in season 2030 inside a transaction that is rolled back, so neither pair changes the
// other's rows. main has to write the key file, set AppPath and register the screens before the
// benchmarks run, because the data module and the screen factory are used from inside them.
void RegisterCurrentLedgerScreens();

namespace {

using namespace zelu::db;

// The expected row counts below are computed from these sizes, so a changed size carries through
// to the checks. At full size kPayments is 2 * (50000 + 10000) = 120000.
const int kReceptions = bench::size(50000, 1000);
const int kCopies = bench::size(10000, 200);
const int kPayments = 2 * (kReceptions + kCopies);
const int kApplications = bench::size(5000, 100);
const QDateTime kListClock(QDate(2026, 12, 14), QTime(10, 0));     // season 2026: the list's
const QDateTime kReceiveClock(QDate(2030, 12, 14), QTime(10, 0));  // season 2030: empty before each run
// Used twice: handed to the database when it is filled, and written as hex to personal.key in
// main. Both must be the same key, or the personal fields written by the fill could not be read in
// clear by the screen.
const QByteArray kKey(32, '\x5c');

// Encodes a plain 120 x 150 image as JPEG in memory. The buffer writes straight into bytes, so no
// file is involved, and each call encodes the picture anew.
QByteArray Photo() {
  QImage image(120, 150, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG");
  return bytes;
}

// N(I) for I in 0..count-1.
QString Numbers(int count) {
  // The recursion stops at count - 1 because the step adds one after the test: for a count of 3
  // the test is I < 2 and the rows are 0, 1, 2. The first row is there whatever the count, so a
  // count of 0 would still give one row. The text goes between an INSERT's column list and its
  // SELECT.
  return QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %1) ").arg(count - 1);
}
// The five-digit reception number of the I-th reception (from 1).
const char* const kAcceptNo = "SUBSTR(CAST(100001 + %1 AS VARCHAR(6)), 2, 5)";

// Gives the statements in the order they must run: the KG091MS rows are selected from the KG015MS
// rows inserted just before them. kAcceptNo turns I = 0 into 100001 and cuts off the leading 1,
// giving '00001'; it has room for numbers up to '99999', so the reception count must stay below
// 100,000.
QStringList Fill() {
  const QString receptionColumns = QStringLiteral(
      "INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, MEMBER_NO, APPLICANT_NAME, ID_NO, TEL_NO, "
      "EMAIL, ZIP_CODE, ADDRESS1, ADDRESS2, DAESO_GUBUN, CHASU, MEM_GUBUN, RATE_GUBUN, APP_GUBUN, ACCEPT_GUBUN, "
      "ISSUE_GUBUN, FREE_GUBUN, SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_AMT, SEASON_TICKET_NO, "
      "CONFIRM_DATE, YEAR_CHASU, D_NAME, REMARKS, ORG_ACCEPT_NO, INTERNET_YN, I_EMP_NO, U_EMP_NO, SEX, EQUIPMENT) ");
  // %1 is the reception number, used for both ACCEPT_NO and ORG_ACCEPT_NO, and %2 the USE_YN
  // state. The space after the modulo sign matters: "I %120" would be taken by QString::arg as a
  // place marker. Dates run from 1 November over 120 days to 28 February, inside the range that
  // both list benchmarks ask for, so no row falls out of the expected count.
  const QString receptionValues = QStringLiteral(
      "SELECT '2026', %1, '%2', YMD_ADD_DAYS('20261101', I % 120), NULL, '김시즌' || CAST(I AS VARCHAR(10)), "
      "FN_ZA010MS_03('850505' || CAST(1 + I % 4 AS VARCHAR(1)) || '234567'), FN_ZA010MS_03('010-8888-5678'), "
      "FN_ZA010MS_03('holder@example.com'), '25440', FN_ZA010MS_10('강원도 평창군 대관령면'), "
      "FN_ZA010MS_10('올림픽로 715'), '1', '20', '60', '10', '10', '11', '10', '00', 600000, 1, 480000, 480000, "
      "'6126' || SUBSTR(CAST(1000001 + I AS VARCHAR(7)), 2, 6), YMD_ADD_DAYS('20261101', I % 120), '1', '클럽', "
      "'참고', %1, CASE WHEN I % 3 = 0 THEN 'N' ELSE 'Y' END, 'BENCH', 'BENCH', '1', '1' FROM N");
  const QString acceptNo = QString::fromLatin1(kAcceptNo).arg(QStringLiteral("I"));
  // The copies reuse the numbers of the first receptions and differ from them by USE_YN 'C'.
  // Payments at full size: I = 0 and I = 50000 both belong to '00001' with PAY_SEQ 1 and 2. For
  // the copies, I = 100000 and I = 110000 both belong to '00001' in state 'C' and both get PAY_SEQ
  // 3; they differ by PAY_CODE ('115' and '120'), which holds as long as kCopies is not a multiple
  // of three.
  return {
      QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME) VALUES ('BENCH', '벤치')"),
      QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('K0043', '60', '일반'), "
                     "('K0031', '10', '통합권'), ('K0042', '20', '2차'), ('K0061', '10', '신규'), "
                     "('K0009', '11', '현장'), ('K0032', '10', '일반'), ('K0035', '00', '유료')"),
      receptionColumns + Numbers(kReceptions) + receptionValues.arg(acceptNo, QStringLiteral("Y")),
      receptionColumns + Numbers(kCopies) + receptionValues.arg(acceptNo, QStringLiteral("C")),
      // Two payments of every reception in its own state, two more of every copy.
      QStringLiteral("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, IPGUM_AMT, CHANGE_FEE, "
                     "INTERNET_YN) ") +
          Numbers(kPayments) +
          QStringLiteral("SELECT '2026', CASE WHEN I < %1 THEN %2 ELSE %3 END, CASE WHEN I < %1 THEN 'Y' ELSE 'C' END, "
                         "CASE I % 3 WHEN 0 THEN '110' WHEN 1 THEN '115' ELSE '120' END, I / %4 + 1, 240000, 0, "
                         "CASE WHEN I % 2 = 0 THEN 'Y' ELSE 'N' END FROM N")
              .arg(2 * kReceptions)
              .arg(QString::fromLatin1(kAcceptNo).arg(QStringLiteral("I % %1").arg(kReceptions)),
                   QString::fromLatin1(kAcceptNo).arg(QStringLiteral("(I - %1) % %2").arg(2 * kReceptions).arg(kCopies)))
              .arg(kReceptions),
      // Web applications of season 2030, paid over 30 days, every method.
      QStringLiteral("INSERT INTO KG015MS (FRESERVENO, FRESERVEDATE, RECEIVE_DATE, FCASH, FCOMPLETECODE, FTOTALPRICE, "
                     "FCHASU, FISMEMBER, FMEM_GU, FMEMBERNO, FMEMBERNAME, JUMIN1, JUMIN2, FZIPCODE, FADDRESS, FMOBILE, "
                     "FEMAIL, RECEIPT_KIND, DAESO_KIND, SEASON_KIND, MEM_NAME, TAX_GUBUN, TAX_PHONE, TAX_COM_GUBUN, "
                     "AREA_CODE, AREA_NAME, AGE, COMPANY_NAME) ") +
          Numbers(kApplications) +
          QStringLiteral("SELECT SUBSTR(CAST(1000000 + I AS VARCHAR(7)), 2, 6), YMD_ADD_DAYS('20301001', I % 30), "
                         "YMD_ADD_DAYS('20301101', I % 30), CASE I % 3 WHEN 0 THEN 'Bank' WHEN 1 THEN 'NoBank' "
                         "ELSE 'Card' END, 'Y', 480000, '2', '일반', CASE WHEN I % 5 = 0 THEN '정회원' ELSE '일반' END, "
                         "'0012345678', '웹신청' || CAST(I AS VARCHAR(10)), '850505', '1234567', '253-701', "
                         "'강원도 평창군 대관령면', '010-1234-5678', 'web@example.com', '택배', '대인', '통합권I', "
                         "'클럽', '1', '010-1234-5678', '1', '01', '서울', 41, '젤루상사' FROM N"),
      QStringLiteral("INSERT INTO KG091MS (FRESERVE_NO) SELECT FRESERVENO FROM KG015MS WHERE FRESERVENO LIKE '%0' "
                     "OR FRESERVENO LIKE '%2' OR FRESERVENO LIKE '%4' OR FRESERVENO LIKE '%6' OR FRESERVENO LIKE '%8'"),
  };
}

// The season's rows written through the program's functions, or (PostgreSQL) in the iterated
// form of before the cheaper one and brought up by the upgrade.
struct BackendData {
  std::unique_ptr<bench::BackendDatabase> db;

  BackendData(Backend backend, bench::RowForm form)
      : db(std::make_unique<bench::BackendDatabase>(
            backend,
            [](SqlQuery& q) {
              // The SQL functions that Fill() calls, such as FN_ZA010MS_03, have to exist on the
              // connection by now.
              for (const QString& sql : Fill()) q.run(sql);
              // The numbers are text, so the even ones are picked by their last digit. This also
              // reaches the 'C' copies with an even number. The picture is bound as a parameter
              // because it is binary.
              q.run(QStringLiteral("UPDATE KG220MS SET PICTURE = :P WHERE SEASON_YEAR = '2026' AND (ACCEPT_NO LIKE "
                                   "'%0' OR ACCEPT_NO LIKE '%2' OR ACCEPT_NO LIKE '%4' OR ACCEPT_NO LIKE '%6' OR "
                                   "ACCEPT_NO LIKE '%8')"),
                    {{QStringLiteral("P"), Photo()}});
              // No condition is needed: KG091MS has rows just for the applications with an even
              // number, which makes the half with a photo.
              q.run(QStringLiteral("UPDATE KG091MS SET MEMBER_PHOTO = :P"), {{QStringLiteral("P"), Photo()}});
            },
            kKey, form)) {}
};

// By the benchmarks' argument: 0 rows of the current form, 1 rows upgraded from the iterated
// one (PostgreSQL only: SQLite has only ever had one form).
bench::Kept<BackendData> databases[2];

// One data module serves the whole program and is replaced when a benchmark moves to another
// database.
std::unique_ptr<TfrmZZD000> dataModule;
// The data source that dataModule is connected to, compared in Module() to decide whether it can
// be kept.
QString moduleSource;
// Holds data/personal.key for the run; main points AppPath here.
QTemporaryDir programDir;

// The data module (the screens' and the procedure's connection) on the database of the
// backend and the benchmark's rows, filled on first use.
DbConnection* Module(Backend backend) {
  // The row form picks the slot and the backend picks the database within it, so a later benchmark
  // on the same pair finds its rows already there.
  BackendData& d = databases[static_cast<int>(bench::rowFormNow)].get(backend, bench::rowFormNow);
  // The benchmarks turn this null into a skipped run with a message.
  if (!d.db->available) return nullptr;
  if (!dataModule || moduleSource != d.db->dataSource()) {
    // The old module is destroyed first; the assignment below alone would construct the new one
    // while the old one was still connected.
    dataModule.reset();
    const QString user = backend == Backend::Postgres ? qEnvironmentVariable("ZELU_TEST_PG_USER", "postgres")
                                                      : QStringLiteral("zelu");
    // The employee BENCH is the one that Fill() puts into ZA010MS.
    dataModule = std::make_unique<TfrmZZD000>(
        QStringList{d.db->dataSource(), user, QStringLiteral("BENCH"), QStringLiteral("벤치")});
    // A second try for a module whose constructor left the connection closed. Going on without a
    // connection would make the figures meaningless, so a failure here ends the program.
    if (!dataModule->dbsDB.isConnected()) dataModule->dbsDB.open();
    if (!dataModule->dbsDB.isConnected()) qFatal("the data module did not connect");
    moduleSource = d.db->dataSource();
  }
  // Points into the current module, so it is valid until a call for another database replaces that
  // module. Fetch it again in each benchmark and don't keep it.
  return &dataModule->dbsDB;
}

// One table with no joins or sums, and the personal fields come back as stored. PICTURE is not
// read. Both 'Y' and 'C' rows pass the USE_YN test, which gives receptions plus copies, the same
// count the screen must show.
const char* const kBareReceptionSql = R"(
SELECT SEASON_YEAR, ACCEPT_NO, ORG_ACCEPT_NO, USE_YN, GROUP_NO, ACCEPT_DATE, MEMBER_NO, APPLICANT_NAME, ID_NO, TEL_NO,
       EMAIL, ZIP_CODE, ADDRESS1, ADDRESS2, DAESO_GUBUN, MEM_GUBUN, RATE_GUBUN, CHASU, APP_GUBUN, ACCEPT_GUBUN,
       ISSUE_GUBUN, FREE_GUBUN, SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_AMT, SEASON_TICKET_NO,
       CONFIRM_DATE, YEAR_CHASU, D_NAME, REMARKS, CANCEL_DATE, INTERNET_YN, PRINT_DATE, SEX, EQUIPMENT,
       I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP, RF_NUMBER, COMPANY_NAME, COMPANY_NO
  FROM KG220MS WHERE ACCEPT_DATE BETWEEN :F AND :T AND USE_YN <> 'D' ORDER BY ACCEPT_NO, USE_YN)";

void BareReceptionRead(benchmark::State& state, Backend backend) {
  DbConnection* db = Module(backend);
  if (!db) return state.SkipWithError("ZELU_TEST_PG not set");
  for (auto _ : state) {
    // Made and prepared inside the loop, so preparing the statement is part of the measured time.
    SqlQuery q(*db);
    q.prepare(QString::fromUtf8(kBareReceptionSql));
    q.bind(QStringLiteral("F"), QStringLiteral("20261101"));
    q.bind(QStringLiteral("T"), QStringLiteral("20270331"));
    // A different count would mean that the two sides of the ratio did different work.
    if (bench::readAllValues(q) != kReceptions + kCopies) state.SkipWithError("wrong row count");
  }
}

// Runs the search through the screen's own controls. The screen is created, sized and shown before
// the loop, so its construction is not timed, and later iterations search again on a screen that
// is already filled.
void KGI040Search(benchmark::State& state, Backend backend) {
  // Called for its effect: it connects the data module that the screen works on, so it must come
  // before createProgram.
  if (!Module(backend)) return state.SkipWithError("ZELU_TEST_PG not set");
  zelu::AppClock::set(kListClock);
  // The cast is unchecked and relies on KGI040 being registered as a TReceptionList.
  std::unique_ptr<TReceptionList> screen(static_cast<TReceptionList*>(ScreenFactory::createProgram(QStringLiteral("KGI040"))));
  // The window size decides how many rows are painted, and with that how many personal fields are
  // read in clear. Another size changes the figure.
  screen->resize(1024, 768);
  screen->show();
  for (auto _ : state) {
    // The same date range as in BareReceptionRead; the two must stay equal for the ratio to mean
    // anything.
    screen->medAcceptDateFrom->setText(QStringLiteral("20261101"));
    screen->medAcceptDateTo->setText(QStringLiteral("20270331"));
    screen->bbtSearchClick();  // the query, the grid, the first reception shown
    QApplication::processEvents();  // the first screenful painted, its personal fields in clear
    if (screen->cdsQuery.rowCount() != kReceptions + kCopies) state.SkipWithError("wrong row count");
  }
}

// The applications as the bare inserts write them: values read once, outside the timing.
struct BareRow {
  QString no, name, idNo, tel, email, zip, address, amountText;
  qint64 amount = 0;
  QByteArray photo;
};

// Writes one reception and one payment per application with two prepared statements, the least
// work that leaves comparable rows behind.
void BareInserts(benchmark::State& state, Backend backend) {
  DbConnection* db = Module(backend);
  if (!db) return state.SkipWithError("ZELU_TEST_PG not set");
  zelu::AppClock::set(kReceiveClock);
  std::vector<BareRow> rows;
  {
    SqlQuery q(*db);
    // The left join keeps the applications that have no photo; their MEMBER_PHOTO comes back
    // empty.
    q.run(QStringLiteral("SELECT A.FRESERVENO, A.FMEMBERNAME, A.JUMIN1, A.JUMIN2, A.FMOBILE, A.FEMAIL, A.FZIPCODE, "
                         "A.FADDRESS, A.FTOTALPRICE, P.MEMBER_PHOTO FROM KG015MS A LEFT JOIN KG091MS P ON "
                         "P.FRESERVE_NO = A.FRESERVENO ORDER BY A.FRESERVENO"));
    // The ID number is the birth part and the first digit of the second part, '850505' and
    // '1234567' giving '8505051'. The postal code loses its dash, '253-701' becoming '253701'.
    while (q.next())
      rows.push_back({q.str(0), q.str(1), q.str(2) + q.str(3).left(1), q.str(4), q.str(5), q.str(6).remove('-'), q.str(7),
                      {}, q.int64(QStringLiteral("FTOTALPRICE")), q.bytes(QStringLiteral("MEMBER_PHOTO"))});
  }
  for (auto _ : state) {
    {
      // Never committed, so leaving the block rolls the rows back. The numbers restart at '00001'
      // in each iteration and would meet the earlier rows if these stayed.
      DbTransaction tx(*db);
      // Declared after the transaction, so both statements are destroyed before it rolls back.
      SqlQuery reception(*db), payment(*db);
      // A name such as :AMT or :NOW stands in several places and is bound once per row.
      reception.prepare(QStringLiteral(
          "INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, MEMBER_NO, APPLICANT_NAME, ID_NO, TEL_NO, "
          "EMAIL, ZIP_CODE, ADDRESS1, ADDRESS2, DAESO_GUBUN, MEM_GUBUN, RATE_GUBUN, ACCEPT_GUBUN, SEASON_UNIT_AMT, "
          "SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_AMT, PICTURE, SEASON_TICKET_NO, YEAR_CHASU, D_NAME, SEX, "
          "INTERNET_YN, AFRESERVENO, AREA_CODE, AREA_NAME, AGE, COMPANY_NAME, I_EMP_NO, I_DATE, U_EMP_NO, U_DATE) "
          "VALUES ('2030', :A, 'Y', '20301214', '0012345678', :N, FN_ZA010MS_03(:I), FN_ZA010MS_03(:T), "
          "FN_ZA010MS_03(:E), :Z, FN_ZA010MS_10(' '), FN_ZA010MS_10(:AD), '1', '60', '10', '01', :AMT, 1, :AMT, :AMT, "
          ":P, :TK, '2', '클럽', '1', 'Y', :W, '01', '서울', '41', '젤루상사', 'BENCH', :NOW, 'BENCH', :NOW)"));
      payment.prepare(QStringLiteral(
          "INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, UNIT_AMT, SALE_AMT, IPGUM_AMT, "
          "CHANGE_FEE, IPGUM_TOT, ACCEPT_DATE, APPLICANT_NAME, SEASON_TICKET_NO, INTERNET_YN, AFRESERVENO, TAX_GUBUN, "
          "TAX_PHONE, TAX_COM_GUBUN, I_EMP_NO, I_DATE, U_EMP_NO, U_DATE) VALUES ('2030', :A, 'Y', '110', 1, :AMT, "
          ":AMT, :AMT, 0, :AMT, '20301214', :N, :TK, 'Y', :W, '1', FN_ZA010MS_03('010-1234-5678'), '1', 'BENCH', "
          ":NOW, 'BENCH', :NOW)"));
      // Read once, so the rows of one batch carry the same time.
      const QDateTime now = zelu::AppClock::now();
      int n = 0;
      for (const BareRow& r : rows) {
        ++n;
        // The first row gets '00001' and ticket '6030000001', the 5,000th '05000' and
        // '6030005000'.
        const QString acceptNo = QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
        const QString ticket = QStringLiteral("6030%1").arg(n, 6, 10, QLatin1Char('0'));
        reception.bind(QStringLiteral("A"), acceptNo);
        reception.bind(QStringLiteral("N"), r.name);
        reception.bind(QStringLiteral("I"), r.idNo);
        reception.bind(QStringLiteral("T"), r.tel);
        reception.bind(QStringLiteral("E"), r.email);
        reception.bind(QStringLiteral("Z"), r.zip);
        reception.bind(QStringLiteral("AD"), r.address);
        reception.bind(QStringLiteral("AMT"), r.amount);
        // A missing photo is bound as a null of byte-array type, which stores NULL and not an
        // empty picture.
        reception.bind(QStringLiteral("P"), r.photo.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(r.photo));
        reception.bind(QStringLiteral("TK"), ticket);
        reception.bind(QStringLiteral("W"), r.no);
        reception.bind(QStringLiteral("NOW"), now);
        reception.execOrThrow();
        payment.bind(QStringLiteral("A"), acceptNo);
        payment.bind(QStringLiteral("AMT"), r.amount);
        payment.bind(QStringLiteral("N"), r.name);
        payment.bind(QStringLiteral("TK"), ticket);
        payment.bind(QStringLiteral("W"), r.no);
        payment.bind(QStringLiteral("NOW"), now);
        payment.execOrThrow();
      }
      // Paused while still inside the block, because the rollback happens at its closing brace and
      // must not be timed.
      state.PauseTiming();
    }  // rolled back
    state.ResumeTiming();
  }
}

// Times one call of the procedure over the whole batch. The transaction is opened here, around the
// call, so its rows can be undone afterwards like those of BareInserts.
void ProcedureBatch(benchmark::State& state, Backend backend) {
  DbConnection* db = Module(backend);
  if (!db) return state.SkipWithError("ZELU_TEST_PG not set");
  zelu::AppClock::set(kReceiveClock);
  for (auto _ : state) {
    {
      DbTransaction tx(*db);
      ProcParams params;
      // Fill() spreads RECEIVE_DATE over exactly these 30 days, so the range takes in each
      // application.
      params.setValue(QStringLiteral("pACCEPT_DATE_FROM"), QStringLiteral("20301101"));
      params.setValue(QStringLiteral("pACCEPT_DATE_TO"), QStringLiteral("20301130"));
      params.setValue(QStringLiteral("pFCOMPLETECODE"), QStringLiteral("Y"));
      params.setValue(QStringLiteral("pU_EMP_NO"), QStringLiteral("BENCH"));
      PR_KGS178_01(*db, params);
      // Stops the clock before the check, so that neither the count nor the rollback is measured.
      state.PauseTiming();
      SqlQuery q(*db);
      // Runs inside the open transaction, so it sees the uncommitted rows. One payment per
      // application is expected, which also relies on season 2030 being empty at the start.
      q.run(QStringLiteral("SELECT COUNT(*) FROM KG210MS WHERE SEASON_YEAR = '2030'"));
      if (!q.next() || q.value(0).toLongLong() != kApplications) state.SkipWithError("wrong reception count");
    }  // rolled back
    state.ResumeTiming();
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Lets the benchmark run without a display, while a platform set by the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Declared after the application object, so it is destroyed before it.
  bench::KeptUntilEndOfMain keptUntilEnd;
  benchmark::Initialize(&argc, argv);
  AppPath = programDir.path() + QLatin1Char('/');
  QDir().mkpath(AppPath + QStringLiteral("data"));
  // Must be written before the first data module is made, which happens inside the first benchmark
  // that runs.
  QFile key(AppPath + QStringLiteral("data/personal.key"));
  key.open(QIODevice::WriteOnly);
  key.write(kKey.toHex());
  key.close();
  // Without this the factory would not know KGI040 when KGI040Search asks for it.
  RegisterCurrentLedgerScreens();
  for (auto* b : bench::RegisterOverBackends({{"BareReceptionRead", BareReceptionRead}, {"KGI040Search", KGI040Search},
                                              {"BareInserts", BareInserts}, {"ProcedureBatch", ProcedureBatch}}))
    b->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0))->UseRealTime();
  // Each entry names our benchmark, then its bare counterpart, then the printed label. The names
  // must match those registered above for the runs to be paired.
  bench::BackendRatioReporter reporter(
      {{"KGI040Search", "BareReceptionRead", "KGI040 search + grid fill / bare read of the same KG220MS rows"},
       {"ProcedureBatch", "BareInserts", "PR_KGS178_01 over 5,000 applications / bare inserts of the same rows"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  dataModule.reset();  // before the databases it works on
  return 0;
}
