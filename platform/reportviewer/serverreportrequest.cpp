/*
 * Turns the host settings, a report name and a list of values into a request carrying a URL, an
 * option text and a connect address. Values gather in a ReportOptions, which notes a bracket but
 * goes on building; make then joins its text with the URL and turns that note into the request's
 * error. Nothing is sent or percent-encoded here, so callers check isValid() before using the
 * result.
 */
#include "platform/reportviewer/serverreportrequest.h"

#include "platform/core/inifile.h"

namespace zelu::report {

ReportHosts ReportHosts::read(const QString& programFolder) {
  const IniFile ini(programFolder + QStringLiteral("ZELU_K.ini"));
  const QString section = QStringLiteral("REPORT");
  ReportHosts hosts;
  // The struct's own default goes in as the fallback, and the trim keeps stray blanks out of the
  // URL built from it.
  hosts.host = ini.readString(section, QStringLiteral("HOST"), hosts.host).trimmed();
  hosts.secondHost = ini.readString(section, QStringLiteral("HOST2"), hosts.secondHost).trimmed();
  hosts.connectAddress = ini.readString(section, QStringLiteral("CONNECT")).trimmed();
  return hosts;
}

ReportOptions::ReportOptions(const QStringList& values, Spacing spacing) {
  for (qsizetype i = 0; i < values.size(); ++i) {
    QString gap = QStringLiteral(" ");
    if (i == 0 && spacing == Spacing::TwoBlanksAfterRp) gap = QStringLiteral("  ");
    if (i > 0 && spacing == Spacing::NoBlankBetween) gap.clear();
    add(values.at(i), gap);
  }
}

ReportOptions& ReportOptions::add(const QString& value, const QString& gap) {
  // Only the first offending value is kept for the message. The text still grows, and a later good
  // value does not clear the refusal.
  if (!hasRefused_ && (value.contains(QLatin1Char('[')) || value.contains(QLatin1Char(']')))) {
    hasRefused_ = true;
    refused_ = value;
  }
  text_ += gap + QLatin1Char('[') + value + QLatin1Char(']');
  return *this;
}

// Unlike add, takes the text unchecked, brackets included.
ReportOptions& ReportOptions::append(const QString& text) {
  text_ += text;
  return *this;
}

QString ServerReportRequest::reportUrl(const ReportHosts& hosts, const QString& reportName, UrlForm form) {
  const QString mrd = reportName + QStringLiteral(".mrd");
  switch (form) {
    case UrlForm::SecondServer:
      return QStringLiteral("http://") + hosts.secondHost + QStringLiteral("\\report\\영업회계관리\\") + mrd;
    case UrlForm::Mixed:
      return QStringLiteral("http://") + hosts.host + QStringLiteral(":8080/report/영업회계관리\\") + mrd;
    case UrlForm::Standard:
      break;
  }
  return QStringLiteral("http://") + hosts.host + QStringLiteral(":8080/report/영업회계관리/") + mrd;
}

ServerReportRequest ServerReportRequest::make(const ReportHosts& hosts, const QString& reportName,
                                              const ReportOptions& options, UrlForm form) {
  ServerReportRequest r;
  r.url_ = reportUrl(hosts, reportName, form);
  r.options_ = options.text();
  r.connectAddress_ = hosts.connectAddress;
  // A bracket inside a value would end or start a parameter of the report early.
  if (options.hasRefusedValue())
    r.error_ = QStringLiteral("조건에 \"[\" 또는 \"]\" 문자는 사용할 수 없습니다.\n") + options.refusedValue();
  return r;
}

// error_ stays empty, so any non-empty URL makes this request valid, even with brackets inside its
// option values.
ServerReportRequest ServerReportRequest::fromParts(const QString& url, const QString& options,
                                                   const QString& connectAddress) {
  ServerReportRequest r;
  r.url_ = url;
  r.options_ = options;
  r.connectAddress_ = connectAddress;
  return r;
}

}  // namespace zelu::report
