// Season-ticket card printing benchmark on a SQLite season of 40,000 live tickets, each with a
// 30 KB photo, and 60,000 RF card rows: the screen's search (the season extension, the list
// statement, the grid filled, the first card prepared) against a bare QSqlQuery reading the
// same rows without the photo column, in the same run. A ratio near 1 shows the photos are
// not read by the list.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "bench/runonce.h"
#include "bench/ratioreporter.h"
#include "cardissue/kgs197.h"
#include "bench/screendatamodule.h"
#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/schemarunner.h"
#include "platform/db/sqlquery.h"
#include "shell/screenfactory.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

void RegisterCardIssueScreens();

namespace {

const int kTickets = bench::size(40000, 2000);
const int kCards = bench::size(60000, 3000);  // two for each of the first three quarters of the tickets

struct Fixture : bench::ScreenDataModule {
  Fixture() {
    QDir().mkpath(AppPath + QStringLiteral("data/젤루"));
    // A photo of 30 KB: a small JPEG followed by varied bytes (a decoder stops at its end).
    QImage picture(124, 138, QImage::Format_RGB32);
    picture.fill(QColor(90, 120, 200));
    QByteArray photo;
    QBuffer buffer(&photo);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    for (int i = 0; photo.size() < 30 * 1024; ++i) photo.append(static_cast<char>((i * 2654435761u) >> 24));
    zelu::db::DbConnection& db = dataModule->dbsDB;
    zelu::db::DbTransaction tx(db);
    zelu::db::SqlQuery ticket(db), card(db);
    ticket.prepare(QStringLiteral(
        "INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, APPLICANT_NAME, DAESO_GUBUN, CHASU, RATE_GUBUN, "
        "ISSUE_GUBUN, ACCEPT_GUBUN, SEASON_TICKET_AMT, SEASON_TICKET_NO, FROM_DATE, TO_DATE, NOTICE3, SEQ_NO, "
        "PRINT_DATE, RF_NUMBER, PICTURE) VALUES ('2026', :A, 'Y', :N, '1', '10', '10', '10', '11', 450000, :T, "
        "'20261016', '20270430', '젤루 본점', :S, :P, :RF, :PIC)"));
    card.prepare(QStringLiteral("INSERT INTO BB020MS (RF_NUMBER, MEMBER_NO, SEQ_NO, ISSUE_DATE, USE_YN) "
                                "VALUES (:RF, :M, :S, '20261101', 'Y')"));
    for (int i = 1; i <= kTickets; ++i) {
      const QString ticketNo = QStringLiteral("6126%1").arg(i, 6, 10, QLatin1Char('0'));
      const bool printed = i <= kCards / 2;
      ticket.bind(QStringLiteral("A"), QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')));
      ticket.bind(QStringLiteral("N"), QStringLiteral("김시즌%1").arg(i));
      ticket.bind(QStringLiteral("T"), ticketNo);
      ticket.bind(QStringLiteral("S"), i % 50);
      ticket.bind(QStringLiteral("P"), printed ? QStringLiteral("20261101") : QString());
      ticket.bind(QStringLiteral("RF"), printed ? QStringLiteral("RF%1").arg(i, 8, 10, QLatin1Char('0')) : QString());
      ticket.bind(QStringLiteral("PIC"), QVariant(photo));
      ticket.execOrThrow();
    }
    // Two cards for each of the first 30,000 tickets.
    for (int i = 1; i <= kCards; ++i) {
      const int holder = (i + 1) / 2;
      card.bind(QStringLiteral("RF"), QStringLiteral("RC%1").arg(i, 8, 10, QLatin1Char('0')));
      card.bind(QStringLiteral("M"), QStringLiteral("6126%1").arg(holder, 6, 10, QLatin1Char('0')));
      card.bind(QStringLiteral("S"), 2 - i % 2);
      card.execOrThrow();
    }
    tx.commit();
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BareQuery(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    QSqlQuery q(f.dataModule->dbsDB.database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "SELECT SEASON_TICKET_NO, APPLICANT_NAME, MEMBER_NO, ISSUE_GUBUN, RATE_GUBUN, RF_NUMBER, PRINT_DATE, "
        "DAESO_GUBUN, NOTICE3, FREE_GUBUN, CHASU FROM KG220MS WHERE SEASON_YEAR = ? AND USE_YN = 'Y' "
        "AND ISSUE_GUBUN = '10' AND ACCEPT_GUBUN = '11' ORDER BY SEQ_NO, ISSUE_GUBUN, SEASON_TICKET_NO DESC"));
    q.addBindValue(QStringLiteral("2026"));
    q.exec();
    int rows = 0;
    while (q.next()) {
      for (int c = 0; c < 11; ++c) {
        QVariant v = q.value(c);
        benchmark::DoNotOptimize(v);
      }
      ++rows;
    }
    if (rows != kTickets) state.SkipWithError("wrong row count");
  }
  state.SetItemsProcessed(state.iterations() * kTickets);
}

void ScreenSearch(benchmark::State& state) {
  fixture();
  std::unique_ptr<TfrmKGS197> screen(static_cast<TfrmKGS197*>(ScreenFactory::createProgram(QStringLiteral("KGS197"))));
  screen->resize(1024, 700);
  screen->show();
  for (auto _ : state) {
    screen->bbtSearchClick();  // extension, list, grid, first card prepared
    if (screen->BRGrid_R->rowCount() != kTickets) state.SkipWithError("wrong row count");
  }
  state.SetItemsProcessed(state.iterations() * kTickets);
}

BENCHMARK(BareQuery)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(3.0));
BENCHMARK(ScreenSearch)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(3.0));

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
  fixture();
  RegisterCardIssueScreens();
  bench::RatioReporter reporter("ScreenSearch", "BareQuery",
                         "card printing search into the grid / bare QSqlQuery without photos (40,000 tickets)");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  TfrmKGS197::EvolisPrinter.reset();
  TfrmKGS197::OwnerPrinter.reset();
  return 0;
}
