/*
 * Drives the report viewer widget against a stub server in a separate process, and compares what
 * the stub recorded, what the viewer shows and what is printed to a PDF file. The connect address
 * decides where a request goes, whatever host its URL names. Answers arrive through the event
 * loop, so tests attach a signal spy before the call and then wait on it. The print output file is
 * set on the shared PrinterService instance and would carry over into later tests unless cleared.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include "platform/report/printerservice.h"
#include "platform/reportviewer/rdviewer40.h"
#include "platform/reportviewer/wireform.h"
#include "tests/platform/reportviewer/reportstub.h"

namespace zelu::report {
namespace {

// The URL's text after "http://" and its host, as the server must decode it.
QString pathOf(const QString& url) {
  const QString rest = url.mid(7);
  qsizetype at = 0;
  while (at < rest.size() && rest.at(at) != QLatin1Char('/') && rest.at(at) != QLatin1Char('\\')) ++at;
  const QString path = rest.mid(at);
  return path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
}

// The size limit keeps a file that holds little more than the signature from passing as a printed
// page.
bool isPdf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-" && f.size() > 500;
}

// Each test gets a new fixture object, hence its own stub process with an empty record, which is
// why tests can compare exact request counts.
class ReportViewer : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running against a stub that did not start.
  void SetUp() override { ASSERT_TRUE(stub_.ready()) << stub_.error().toStdString(); }
  // Runs even when an assertion leaves the test body early, so the output file does not reach the
  // next test.
  void TearDown() override { PrinterService::instance().setOutputFile({}); }

  ServerReportRequest request(const QString& name, const ReportOptions& options, UrlForm form = UrlForm::Standard) {
    ReportHosts hosts;
    hosts.host = QStringLiteral("rpt1.zelu.local");
    hosts.secondHost = QStringLiteral("rpt2.zelu.local");
    hosts.connectAddress = stub_.address();
    return ServerReportRequest::make(hosts, name, options, form);
  }

  // Opens and waits until the viewer shows the answer or its failure.
  bool openAndWait(TRdviewer40& viewer, const ServerReportRequest& r) {
    // The spy must exist before Open, or a signal sent early would go unrecorded. The wait ends at
    // the first signal or after ten seconds, and the signal's flag tells a shown report from a
    // failed one.
    QSignalSpy finished(&viewer, &TRdviewer40::reportFinished);
    if (!viewer.Open(r)) return false;
    return finished.wait(10000) && finished.first().first().toBool();
  }

  test::ReportStub stub_;
  QTemporaryDir dir_;
};

// One viewer serves all the cases, so each answer has to replace the one before. The value a+b&c=d
// holds characters that have a meaning in a query string and must still arrive as plain data, as
// must the trailing blank appended to the same options.
TEST_F(ReportViewer, SendsTheRequestAndShowsTheAnswer) {
  struct Case {
    const char* name;
    ReportOptions options;
    UrlForm form;
  } cases[] = {
      {"KGS161", ReportOptions().add("2024").add("00012").add("홍길동").add("Y", "").wait(), UrlForm::Standard},
      {"SEASON_TICKET_PRINT_ALL(2011)", ReportOptions({"20240101", ""}, Spacing::TwoBlanksAfterRp), UrlForm::Standard},
      {"PDA자료", ReportOptions({"2024"}), UrlForm::SecondServer},
      {"정기권 현황 (일별)", ReportOptions({"%김 (주)%", "a+b&c=d", "100%"}, Spacing::NoBlankBetween).append(" "),
       UrlForm::Mixed},
  };
  TRdviewer40 viewer;
  EXPECT_EQ(viewer.objectName(), QStringLiteral("Rdviewer401"));
  QList<ServerReportRequest> sent;
  for (const Case& c : cases) {
    const auto r = request(QString::fromUtf8(c.name), c.options, c.form);
    ASSERT_TRUE(openAndWait(viewer, r)) << c.name << ": " << viewer.shownText().toStdString();
    sent.append(r);
    EXPECT_EQ(viewer.state(), TRdviewer40::State::Shown);
    // The stub's page names the report and repeats the option text it decoded.
    EXPECT_TRUE(viewer.shownText().contains(QString::fromUtf8(c.name) + QStringLiteral(".mrd"))) << c.name;
    EXPECT_TRUE(viewer.shownText().contains(r.options())) << c.name;
  }
  const auto received = stub_.requests();
  ASSERT_EQ(received.size(), sent.size());
  // Each open was awaited before the next, so the stub's record is in sending order and can be
  // compared by index.
  for (qsizetype i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(received.at(i).path, pathOf(sent.at(i).url()));
    EXPECT_EQ(received.at(i).options, sent.at(i).options());
    // The request line carries the documented encoding unchanged.
    ReportFetch fetch;
    QString error;
    ASSERT_TRUE(reportFetch(sent.at(i), &fetch, &error));
    EXPECT_EQ(received.at(i).target, QString::fromLatin1(fetch.target));
  }
}

// An identical request must go to the server again; a viewer that reused the earlier answer would
// leave only one entry in the record.
TEST_F(ReportViewer, OpeningTwiceSendsTwice) {
  TRdviewer40 viewer;
  const auto r = request(QStringLiteral("Card_Kicc"), ReportOptions({"20240101", "20240131", ""}));
  ASSERT_TRUE(openAndWait(viewer, r));
  ASSERT_TRUE(openAndWait(viewer, r));
  const auto received = stub_.requests();
  ASSERT_EQ(received.size(), 2);
  EXPECT_EQ(received.at(1).options, QStringLiteral("/rp [20240101] [20240131] []"));
}

TEST_F(ReportViewer, PrintRightAfterOpenPrintsTheArrivedReport) {
  const QString pdf = dir_.filePath(QStringLiteral("kgs161.pdf"));
  PrinterService::instance().setOutputFile(pdf);
  TRdviewer40 viewer;
  QSignalSpy printed(&viewer, &TRdviewer40::printFinished);
  const auto r = request(QStringLiteral("KGS161"), ReportOptions().add("2024").add("00012").add("홍길동").add("Y", "").wait());
  ASSERT_TRUE(viewer.Open(r));
  // Called before control returns to the event loop, so the answer cannot have been handled yet.
  // The viewer has to remember the print and carry it out on arrival.
  viewer.Print();
  EXPECT_FALSE(QFile::exists(pdf));  // nothing to print before the answer is in
  ASSERT_TRUE(printed.wait(10000));
  EXPECT_TRUE(printed.first().first().toBool()) << viewer.lastPrintError().toStdString();
  EXPECT_TRUE(isPdf(pdf));
  // A single request shows that Print used the report already being opened instead of fetching it
  // again.
  ASSERT_EQ(stub_.requests().size(), 1);
  EXPECT_EQ(stub_.requests().first().options, QStringLiteral("/rp [2024] [00012] [홍길동][Y] /rwait"));
}

TEST_F(ReportViewer, StripShowsOnlyTheToolBarAndViewsTheReportInItsOwnWindow) {
  QWidget bar;
  // Owned by bar through the parent link, so it is deleted along with it.
  auto* viewer = new TRdviewer40(&bar);
  viewer->setPlacement(TRdviewer40::Placement::Strip);
  // A child counts as visible only when its parents are shown, so the visibility checks below
  // depend on this.
  bar.show();
  EXPECT_EQ(viewer->size(), QSize(389, 25));
  EXPECT_FALSE(viewer->findChild<QTextBrowser*>(QStringLiteral("pagReport"))->isVisible());
  auto* view = viewer->findChild<QToolButton*>(QStringLiteral("sbtView"));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isVisible());
  EXPECT_FALSE(view->isEnabled());  // nothing to show yet
  ASSERT_TRUE(openAndWait(*viewer, request(QStringLiteral("Daily_610"), ReportOptions().add("20260314").add("A1", ""))));
  ASSERT_TRUE(view->isEnabled());
  view->click();
  ASSERT_NE(viewer->viewWindow(), nullptr);
  EXPECT_TRUE(viewer->viewWindow()->isVisible());
  // The window has a text browser with the same object name as the hidden one in the strip, so the
  // search must start at the window.
  const QString shown = viewer->viewWindow()->findChild<QTextBrowser*>(QStringLiteral("pagReport"))->toPlainText();
  EXPECT_TRUE(shown.contains(QStringLiteral("Daily_610.mrd"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("/rp [20260314][A1]"))) << shown.toStdString();

  viewer->setPlacement(TRdviewer40::Placement::Hidden);
  // The bar itself is still shown, so the viewer is invisible because of its placement.
  EXPECT_FALSE(viewer->isVisible());
}

// The stub holds back its first answer for 1500 ms, so the answer to the second request overtakes
// it. The late answer must then not replace the newer report.
TEST(ReportViewerOrder, TheSecondOpenStaysShownWhenTheFirstAnswerComesLast) {
  test::ReportStub stub({QStringLiteral("--delay-first"), QStringLiteral("1500")});
  ASSERT_TRUE(stub.ready()) << stub.error().toStdString();
  ReportHosts hosts;
  hosts.connectAddress = stub.address();
  TRdviewer40 viewer;
  // OpenReport receives just a URL and an option text, so the viewer itself has to be told where
  // to connect.
  viewer.setConnectAddress(stub.address());
  const QString first = ServerReportRequest::reportUrl(hosts, QStringLiteral("KHS091"));
  const QString second = ServerReportRequest::reportUrl(hosts, QStringLiteral("KHS092"));
  QSignalSpy finished(&viewer, &TRdviewer40::reportFinished);
  EXPECT_TRUE(viewer.OpenReport(first, QStringLiteral("/rp  [20260301] [20260314]")));
  // The first request must have reached the stub (and be held there) before the second.
  for (int i = 0; i < 100 && stub.requests().isEmpty(); ++i) QTest::qWait(20);
  // The loop above gives up after about two seconds, so this tells a request that arrived from a
  // loop that ran out.
  ASSERT_EQ(stub.requests().size(), 1);
  EXPECT_TRUE(viewer.OpenReport(second, QStringLiteral("/rp  [20260302] [20260314]")));
  ASSERT_TRUE(finished.wait(10000));
  // The first request was already held when this wait began, so 2000 ms outlasts its 1500 ms
  // delay.
  QTest::qWait(2000);  // past the held-back first answer
  EXPECT_EQ(viewer.state(), TRdviewer40::State::Shown);
  EXPECT_TRUE(viewer.shownText().contains(QStringLiteral("KHS092.mrd")));
  EXPECT_TRUE(viewer.shownText().contains(QStringLiteral("[20260302]")));
  // Both requests reached the stub, so the first was really sent and then superseded.
  EXPECT_EQ(stub.requests().size(), 2);
}

TEST(ReportViewerOrder, PrintReportRightAfterOpenReportPrintsOnceArrived) {
  // The 300 ms delay keeps the answer out while PrintReport is called, so the print has to wait
  // for it.
  test::ReportStub stub({QStringLiteral("--delay-first"), QStringLiteral("300")});
  ASSERT_TRUE(stub.ready()) << stub.error().toStdString();
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("khs091.pdf"));
  PrinterService::instance().setOutputFile(pdf);
  TRdviewer40 viewer;
  viewer.setConnectAddress(stub.address());
  QSignalSpy printed(&viewer, &TRdviewer40::printFinished);
  viewer.OpenReport(ServerReportRequest::reportUrl({}, QStringLiteral("KHS091")), QStringLiteral("/rp [2024] /rwait"));
  viewer.PrintReport();
  EXPECT_FALSE(QFile::exists(pdf));
  ASSERT_TRUE(printed.wait(10000));
  // This test has no fixture to clear the output file, so it does so itself once the print is
  // over.
  PrinterService::instance().setOutputFile({});
  EXPECT_TRUE(printed.first().first().toBool()) << viewer.lastPrintError().toStdString();
  // The one deferred print must be reported a single time.
  EXPECT_EQ(printed.size(), 1);
  EXPECT_TRUE(isPdf(pdf));
}

TEST(ReportViewerDocuments, ShowsAndPrintsAnImageAnswer) {
  QTemporaryDir dir;
  QImage page(400, 560, QImage::Format_RGB32);
  page.fill(Qt::white);
  const QString png = dir.filePath(QStringLiteral("page.png"));
  ASSERT_TRUE(page.save(png));
  // The stub sends this file as its answer, so the viewer has to handle a picture where the other
  // tests give it text.
  test::ReportStub stub({QStringLiteral("--document"), png});
  ASSERT_TRUE(stub.ready()) << stub.error().toStdString();
  const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
  PrinterService::instance().setOutputFile(pdf);

  ReportHosts hosts;
  hosts.connectAddress = stub.address();
  TRdviewer40 viewer;
  QSignalSpy printed(&viewer, &TRdviewer40::printFinished);
  // This form of Print takes the request and does both steps, opening the report and printing it
  // once it arrives.
  ASSERT_TRUE(viewer.Print(ServerReportRequest::make(hosts, QStringLiteral("KGS161"), ReportOptions({"2024"}))));
  ASSERT_TRUE(printed.wait(10000));
  PrinterService::instance().setOutputFile({});
  EXPECT_TRUE(printed.first().first().toBool());
  // The picture keeps its own 400 by 560 pixels and is not scaled to the viewer.
  EXPECT_EQ(viewer.shownImage().size(), page.size());
  EXPECT_TRUE(isPdf(pdf));
}

TEST(ReportViewerFailures, UnreachableServerIsToldInTheAreaAndNothingPrints) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("none.pdf"));
  PrinterService::instance().setOutputFile(pdf);
  int closedPort = 0;
  {
    QTcpServer probe;
    // Port 0 lets the system choose a free port. The probe closes at the end of the block, which
    // leaves a port number that nothing listens on.
    probe.listen(QHostAddress::LocalHost, 0);
    closedPort = probe.serverPort();
  }
  ReportHosts hosts;
  hosts.connectAddress = QStringLiteral("127.0.0.1:%1").arg(closedPort);
  TRdviewer40 viewer;
  QSignalSpy printed(&viewer, &TRdviewer40::printFinished);
  // Print returns true because the request itself is valid; the failed connection is reported
  // later, through printFinished.
  ASSERT_TRUE(viewer.Print(ServerReportRequest::make(hosts, QStringLiteral("KGS161"), ReportOptions({"2024"}))));
  ASSERT_TRUE(printed.wait(10000));
  PrinterService::instance().setOutputFile({});
  EXPECT_FALSE(printed.first().first().toBool());
  EXPECT_EQ(viewer.state(), TRdviewer40::State::Failed);
  // The message names the address that was tried, not the host in the URL.
  EXPECT_EQ(viewer.shownText(), QStringLiteral("보고서 서버(127.0.0.1:%1)에 연결할 수 없습니다.").arg(closedPort));
  EXPECT_EQ(viewer.lastPrintError(), viewer.shownText());
  EXPECT_FALSE(QFile::exists(pdf));
}

// A request with a bracket in a value fails inside the call itself, with no signal to wait for,
// and the viewer shows the request's own error text.
TEST_F(ReportViewer, RefusedRequestSendsNothing) {
  TRdviewer40 viewer;
  const auto r = request(QStringLiteral("KGS161"), ReportOptions({"2024", "홍]길동"}));
  EXPECT_FALSE(viewer.Print(r));
  EXPECT_EQ(viewer.state(), TRdviewer40::State::Failed);
  EXPECT_EQ(viewer.shownText(), r.error());
  // A later good request still goes through, and only it reaches the server.
  ASSERT_TRUE(openAndWait(viewer, request(QStringLiteral("KGS161"), ReportOptions({"2024"}))));
  // The count would be two if the refused request had also been sent.
  ASSERT_EQ(stub_.requests().size(), 1);
  EXPECT_EQ(stub_.requests().first().options, QStringLiteral("/rp [2024]"));
}

}  // namespace
}  // namespace zelu::report
