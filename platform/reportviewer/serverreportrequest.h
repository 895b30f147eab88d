#pragma once
#include <QString>
#include <QStringList>

// A report of the report server: its URL and its option text, built once here for every
// screen that shows or prints one.
//
// How a screen prints a report (the viewer is a TRdviewer40 named "Rdviewer401"):
//
//   using namespace zelu::report;
//   const auto request = ServerReportRequest::make(
//       ReportHosts::read(AppPath), QStringLiteral("KGS161"),
//       ReportOptions().add(year).add(acceptNo).add(name).add(state, QString()).wait());
//   if (!request.isValid()) { ShowErrorMessage(request.error()); return; }
//   Rdviewer401->Open(request);
//   Rdviewer401->Print();
//
// gives the URL "http://<host>:8080/report/영업회계관리/KGS161.mrd" and the option text
// "/rp [2024] [00012] [홍길동][Y] /rwait". A value holding "[" or "]" would shift the report's
// parameters, so such a request is refused: isValid() is false and error() is the message.
namespace zelu::report {

// The report hosts of the installation, section [REPORT] of ZELU_K.ini:
//   HOST     the report host of the standard and mixed URL forms
//   HOST2    the second report host (backslash form, port 80)
//   CONNECT  "host:port" every report request is sent to in place of the URL's own host and
//            port (a forwarding server; the demo and the tests point it at the stub)
struct ReportHosts {
  QString host = QStringLiteral("127.0.0.1");
  QString secondHost = QStringLiteral("127.0.0.1");
  QString connectAddress;

  // programFolder ends in "/" (AppPath).
  static ReportHosts read(const QString& programFolder);
};

enum class UrlForm {
  Standard,      // "http://" + host + ":8080/report/영업회계관리/" + name + ".mrd"
  SecondServer,  // "http://" + second host + "\report\영업회계관리\" + name + ".mrd"
  Mixed,         // "http://" + host + ":8080/report/영업회계관리\" + name + ".mrd"
};

// The common blanks of an option text.
enum class Spacing {
  OneBlank,          // "/rp [a] [b]"
  TwoBlanksAfterRp,  // "/rp  [a] [b]"
  NoBlankBetween,    // "/rp [a][b]"
};

// The option text: "/rp", then each value in square brackets with the text before its "["
// (its gap) exactly as given, then what is appended. Values are not escaped; an empty value
// gives "[]".
class ReportOptions {
 public:
  ReportOptions() = default;
  ReportOptions(const QStringList& values, Spacing spacing = Spacing::OneBlank);

  // gap + "[" + value + "]"
  ReportOptions& add(const QString& value, const QString& gap = QStringLiteral(" "));
  // " /rwait" after the last value (print requests).
  ReportOptions& wait() { return append(QStringLiteral(" /rwait")); }
  // Text after the last "]" as a screen sends it (for instance a single blank).
  ReportOptions& append(const QString& text);

  QString text() const { return text_; }
  // The first value holding "[" or "]"; empty when there is none.
  QString refusedValue() const { return refused_; }
  bool hasRefusedValue() const { return hasRefused_; }

 private:
  QString text_ = QStringLiteral("/rp");
  QString refused_;
  bool hasRefused_ = false;
};

class ServerReportRequest {
 public:
  ServerReportRequest() = default;  // invalid: no URL

  static ServerReportRequest make(const ReportHosts& hosts, const QString& reportName, const ReportOptions& options,
                                  UrlForm form = UrlForm::Standard);
  // A request of an address and option text composed elsewhere (nothing checked).
  static ServerReportRequest fromParts(const QString& url, const QString& options, const QString& connectAddress = {});
  static QString reportUrl(const ReportHosts& hosts, const QString& reportName, UrlForm form = UrlForm::Standard);

  bool isValid() const { return error_.isEmpty() && !url_.isEmpty(); }
  QString error() const { return error_; }
  QString url() const { return url_; }
  QString options() const { return options_; }
  QString connectAddress() const { return connectAddress_; }

 private:
  QString url_;
  QString options_;
  QString connectAddress_;
  QString error_;
};

}  // namespace zelu::report
