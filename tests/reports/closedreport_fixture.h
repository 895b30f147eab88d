#pragma once
// The closed-day report screens on a small closed fixture: two divisions, three departments,
// a reporting line with two places, a line without targets (010199), a line with a target but
// no sales on the day (020199), a department without sales, and figures of the month, the
// business year and the same days a year earlier, on both backends.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "platform/report/printerservice.h"
#include "reports/closedreport.h"
#include "shell/screenfactory.h"
#include "tests/shell/datamodule_fixture.h"

void RegisterScreensUnderTest();

namespace zelu::test {

class ClosedReports : public ::testing::TestWithParam<TestBackend> {
 protected:
  ClosedReports() : fx(GetParam()) {}
  void SetUp() override {
    AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DB(fx.testDb());
    RegisterScreensUnderTest();
    const char* codes[][5] = {
        {"K0002", "2025", "20250501", "20260430", ""}, {"K0002", "2026", "20260501", "20270430", ""},
        {"K0001", "2025", "20250101", "20251231", ""}, {"K0001", "2026", "20260101", "20261231", ""},
        {"J0011", "01", "", "", "콘도사업부"},          {"J0011", "02", "", "", "스키사업부"},
        {"J0012", "0101", "", "", "객실팀"},             {"J0012", "0199", "", "", "기타팀"},
        {"J0012", "0201", "", "", "리프트팀"},           {"J1011", "01", "", "", "숙박부문"},
        {"J1011", "02", "", "", "레저부문"},             {"J1012", "0101", "", "", "객실"},
        {"J1012", "0199", "", "", "기타"},               {"J1012", "0201", "", "", "리프트"},
        {"J0014", "010101", "", "", "객실A"},            {"J0014", "010102", "", "", "객실B"},
        {"J0014", "020101", "", "", "리프트"},
    };
    for (const auto& c : codes)
      fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2) VALUES (:H, :D, :N, :I1, :I2)",
              {{"H", c[0]}, {"D", c[1]}, {"N", QString::fromUtf8(c[4])}, {"I1", c[2]}, {"I2", c[3]}});
  }
  void TearDown() override { screen.reset(); }

  // A closed row of the sales summary's or the audit table; triple "01 0101 010101".
  void addSale(const char* table, const char* date, const char* place, const char* triple, qint64 net, qint64 tip = 0,
               qint64 guests = 0, qint64 vat = 0) {
    const QStringList t = QString::fromLatin1(triple).split(' ');
    fx.exec(QStringLiteral("INSERT INTO %1 (SALE_DATE, UPJANG_CODE, GUBUN1, GUBUN2, GUBUN3, GUESTS, NET_AMT, TIP_AMT, VAT_AMT) "
                           "VALUES (:D, :P, :G1, :G2, :G3, :GU, :N, :T, :V)")
                .arg(QString::fromLatin1(table)),
            {{"D", date}, {"P", place}, {"G1", t[0]}, {"G2", t[1]}, {"G3", t[2]}, {"GU", guests}, {"N", net},
             {"T", tip}, {"V", vat}});
  }
  void addTarget(const char* table, const char* date, const char* place, qint64 amount) {
    fx.exec(QStringLiteral("INSERT INTO %1 (SALE_DATE, UPJANG_CODE, SALE_AMT) VALUES (:D, :P, :A)").arg(QString::fromLatin1(table)),
            {{"D", date}, {"P", place}, {"A", amount}});
  }

  TfrmClosedReport* open(const char* program) {
    screen.reset(static_cast<TfrmClosedReport*>(ScreenFactory::createProgram(program)));
    screen->resize(1024, 768);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    return screen.get();
  }
  void search(const QString& date, const QString& to = {}) {
    fx.messages.clear();
    screen->medSaleDate->setText(date);
    if (screen->medSaleDateTo) screen->medSaleDateTo->setText(to);
    screen->bbtSearch->click();
  }
  // Every row as its cells' shown texts joined by "|".
  QStringList rows() const {
    QStringList out;
    for (int r = 0; r < screen->rgrGrid->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < screen->rgrGrid->columnCount(); ++c) cells << screen->rgrGrid->displayText(r, c);
      out << cells.join('|');
    }
    return out;
  }

  // The text of the page printed by the button, as pdftotext lays it out, whitespace folded;
  // the PDF kept under $ZELU_KEEP_PDF as <name>.pdf when that is set.
  QString printedText(QAbstractButton* print, const QString& name) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(name + ".pdf");
    auto& printer = zelu::report::PrinterService::instance();
    printer.setOutputFile(pdf);
    fx.messages.clear();
    print->click();
    printer.setOutputFile({});
    EXPECT_TRUE(fx.messages.boxes().isEmpty()) << fx.messages.lastText().toStdString();
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    if (!qEnvironmentVariableIsEmpty("ZELU_KEEP_PDF")) QFile::copy(pdf, qEnvironmentVariable("ZELU_KEEP_PDF") + "/" + name + ".pdf");
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
  }

  DataModuleFixture fx;
  std::unique_ptr<TfrmClosedReport> screen;
};

}  // namespace zelu::test
