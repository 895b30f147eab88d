/*
 * Checks how a report request is built from hosts, a report name and bracketed option values, and
 * how it turns into the host, port and target of an HTTP request. The option text comes first,
 * then the URL forms and the refusal of certain values, then the hosts read from an ini file. The
 * wire form comes last because it takes a finished request as its input. No server is started:
 * each result is compared with a literal.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/reportviewer/serverreportrequest.h"
#include "platform/reportviewer/wireform.h"

namespace zelu::report {
namespace {

// connectAddress stays empty, so the host and port come from the URL unless a test sets it.
ReportHosts hosts() {
  ReportHosts h;
  h.host = QStringLiteral("rpt1.zelu.local");
  h.secondHost = QStringLiteral("10.1.2.3");
  return h;
}

struct OptionCase {
  const char* what;
  ReportOptions options;
  const char* text;
};

// Spacing is part of the result, so the same values with one blank, two or none must give
// different texts. The second argument of add replaces the blank before that value: add("Y", "")
// after a name gives [홍 길동][Y]. An empty value still yields [] and so keeps its place, while no
// values at all give /rp alone.
TEST(ReportOptions, ValuesAndSpacingsAreSentExactly) {
  const QStringList period{QStringLiteral("20240101"), QStringLiteral("20240131")};
  const OptionCase cases[] = {
      {"one blank", ReportOptions(period), "/rp [20240101] [20240131]"},
      {"two blanks after /rp", ReportOptions(period, Spacing::TwoBlanksAfterRp), "/rp  [20240101] [20240131]"},
      {"no blank between", ReportOptions({"20240101", "20240131", "1001"}, Spacing::NoBlankBetween),
       "/rp [20240101][20240131][1001]"},
      {"two blanks between the dates", ReportOptions().add("20240101").add("20240131", "  ").add("1001"),
       "/rp [20240101]  [20240131] [1001]"},
      {"empty value", ReportOptions({"20240101", ""}, Spacing::TwoBlanksAfterRp), "/rp  [20240101] []"},
      {"all empty", ReportOptions({"", ""}), "/rp [] []"},
      {"trailing blank", ReportOptions({"20240131"}, Spacing::TwoBlanksAfterRp).append(" "), "/rp  [20240131] "},
      {"print with /rwait, state joined",
       ReportOptions().add("2024").add("00012").add("홍 길동").add("Y", "").wait(),
       "/rp [2024] [00012] [홍 길동][Y] /rwait"},
      {"name pattern, blanks, parentheses", ReportOptions({"%김 (주)%"}), "/rp [%김 (주)%]"},
      {"no value", ReportOptions(), "/rp"},
  };
  for (const OptionCase& c : cases) {
    EXPECT_EQ(c.options.text(), QString::fromUtf8(c.text)) << c.what;
    // Percent signs, parentheses and blanks are ordinary characters in a value and must not cause
    // a refusal.
    EXPECT_FALSE(c.options.hasRefusedValue()) << c.what;
  }
}

// Standard uses the first host with port 8080 and slashes, SecondServer the second host with no
// port and backslashes, and Mixed differs from Standard only in the backslash before the name. The
// name goes in unencoded, Hangul and blanks included.
TEST(ServerReportRequest, ThreeUrlForms) {
  struct Case {
    const char* name;
    UrlForm form;
    const char* url;
  } cases[] = {
      {"KGS161", UrlForm::Standard, "http://rpt1.zelu.local:8080/report/영업회계관리/KGS161.mrd"},
      {"SEASON_TICKET_PRINT_ALL(2011)", UrlForm::Standard,
       "http://rpt1.zelu.local:8080/report/영업회계관리/SEASON_TICKET_PRINT_ALL(2011).mrd"},
      {"PDA자료", UrlForm::SecondServer, "http://10.1.2.3\\report\\영업회계관리\\PDA자료.mrd"},
      {"정기권 현황 (일별)", UrlForm::Mixed, "http://rpt1.zelu.local:8080/report/영업회계관리\\정기권 현황 (일별).mrd"},
  };
  for (const Case& c : cases) {
    const auto request = ServerReportRequest::make(hosts(), QString::fromUtf8(c.name), ReportOptions({"2024"}), c.form);
    EXPECT_TRUE(request.isValid()) << c.name;
    EXPECT_EQ(request.url(), QString::fromUtf8(c.url)) << c.name;
    EXPECT_EQ(request.options(), QStringLiteral("/rp [2024]")) << c.name;
  }
}

// Brackets delimit the values, so one inside a value would blur where it ends: "a] [b" would read
// as two values, a and b.
TEST(ServerReportRequest, RefusesAValueHoldingABracket) {
  for (const char* value : {"[", "]", "홍]길동", "a] [b", "[x]"}) {
    const ReportOptions options = ReportOptions().add("2024").add(QString::fromUtf8(value)).wait();
    const auto request = ServerReportRequest::make(hosts(), QStringLiteral("KGS161"), options);
    EXPECT_FALSE(request.isValid()) << value;
    EXPECT_TRUE(request.error().startsWith(QStringLiteral("조건에 \"[\" 또는 \"]\" 문자는 사용할 수 없습니다.")))
        << value;
    // The message ends with the refused value itself, which tells it apart from the accepted 2024
    // before it.
    EXPECT_TRUE(request.error().endsWith(QString::fromUtf8(value))) << value;
  }
  EXPECT_FALSE(ServerReportRequest().isValid());
}

TEST(ReportHosts, ReadFromTheProgramIni) {
  QTemporaryDir dir;
  const QString folder = dir.path() + QLatin1Char('/');
  // The folder has no ini yet, so this read must fall back to loopback for both hosts and leave
  // the connect address empty.
  const ReportHosts defaults = ReportHosts::read(folder);
  EXPECT_EQ(defaults.host, QStringLiteral("127.0.0.1"));
  EXPECT_EQ(defaults.secondHost, QStringLiteral("127.0.0.1"));
  EXPECT_TRUE(defaults.connectAddress.isEmpty());

  QFile ini(folder + QStringLiteral("ZELU_K.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[Report]\nhost=rpt1\nHOST2=rpt2\nCONNECT=127.0.0.1:18080\n");
  // Closing flushes the buffered text to disk; read opens the file by its folder and could
  // otherwise find it empty.
  ini.close();
  const ReportHosts read = ReportHosts::read(folder);
  EXPECT_EQ(read.host, QStringLiteral("rpt1"));
  EXPECT_EQ(read.secondHost, QStringLiteral("rpt2"));
  EXPECT_EQ(read.connectAddress, QStringLiteral("127.0.0.1:18080"));
  const auto request = ServerReportRequest::make(read, QStringLiteral("X"), ReportOptions());
  EXPECT_EQ(request.connectAddress(), QStringLiteral("127.0.0.1:18080"));
}

TEST(WireForm, PathAndOptionsArePercentEncodedUtf8) {
  struct Case {
    UrlForm form;
    const char* connect;
    const char* host;
    int port;
    const char* target;
  } cases[] = {
      {UrlForm::Standard, "", "rpt1.zelu.local", 8080,
       "/report/%EC%98%81%EC%97%85%ED%9A%8C%EA%B3%84%EA%B4%80%EB%A6%AC/A%20%281%29.mrd"
       "?options=%2Frp%20%5B%ED%99%8D%20%25%5D%20%5B%5D%20%2Frwait"},
      {UrlForm::SecondServer, "", "10.1.2.3", 80,
       "/%5Creport%5C%EC%98%81%EC%97%85%ED%9A%8C%EA%B3%84%EA%B4%80%EB%A6%AC%5CA%20%281%29.mrd"
       "?options=%2Frp%20%5B%ED%99%8D%20%25%5D%20%5B%5D%20%2Frwait"},
      {UrlForm::Mixed, "127.0.0.1:18080", "127.0.0.1", 18080,
       "/report/%EC%98%81%EC%97%85%ED%9A%8C%EA%B3%84%EA%B4%80%EB%A6%AC%5CA%20%281%29.mrd"
       "?options=%2Frp%20%5B%ED%99%8D%20%25%5D%20%5B%5D%20%2Frwait"},
  };
  for (const Case& c : cases) {
    ReportHosts h = hosts();
    h.connectAddress = QString::fromLatin1(c.connect);
    // The literal percent sign must arrive as %25 and the blanks as %20, not as a plus sign.
    const auto request =
        ServerReportRequest::make(h, QStringLiteral("A (1)"), ReportOptions({"홍 %", ""}).wait(), c.form);
    ReportFetch fetch;
    QString error;
    ASSERT_TRUE(reportFetch(request, &fetch, &error)) << error.toStdString();
    EXPECT_EQ(fetch.host, QString::fromLatin1(c.host));
    EXPECT_EQ(fetch.port, c.port);
    EXPECT_EQ(fetch.target, QByteArray(c.target));
  }
}

TEST(WireForm, UnusableAddressesAreErrors) {
  ReportHosts h = hosts();
  h.host.clear();
  ReportFetch fetch;
  QString error;
  EXPECT_FALSE(reportFetch(ServerReportRequest::make(h, QStringLiteral("X"), ReportOptions()), &fetch, &error));
  EXPECT_FALSE(error.isEmpty());
  // Starting again from good hosts leaves the port that is not a number as the only fault in the
  // second call.
  h = hosts();
  h.connectAddress = QStringLiteral("127.0.0.1:port");
  EXPECT_FALSE(reportFetch(ServerReportRequest::make(h, QStringLiteral("X"), ReportOptions()), &fetch, &error));
}

}  // namespace
}  // namespace zelu::report
