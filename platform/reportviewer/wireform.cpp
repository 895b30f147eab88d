/*
 * Turns a request into the host, port and encoded target of an HTTP GET. The URL is split at its
 * first slash or backslash, a connect address then replaces host and port, and the rest becomes
 * the target. The result is built in a local, so a failure leaves *fetch untouched.
 */
#include "platform/reportviewer/wireform.h"

#include "platform/reportviewer/serverreportrequest.h"

namespace zelu::report {
namespace {

bool splitHostPort(const QString& authority, int defaultPort, QString* host, int* port) {
  const qsizetype colon = authority.lastIndexOf(QLatin1Char(':'));
  *host = colon < 0 ? authority : authority.left(colon);
  *port = defaultPort;
  if (colon >= 0) {
    bool ok = false;
    *port = authority.mid(colon + 1).toInt(&ok);
    // "host:" and "host:0" both end here.
    if (!ok || *port <= 0 || *port > 65535) return false;
  }
  return !host->isEmpty();
}

}  // namespace

bool reportFetch(const ServerReportRequest& request, ReportFetch* fetch, QString* error) {
  const QString url = request.url();
  const QString scheme = QStringLiteral("http://");
  if (!url.startsWith(scheme, Qt::CaseInsensitive)) {
    *error = QStringLiteral("보고서 주소가 올바르지 않습니다: ") + url;
    return false;
  }
  qsizetype pathStart = scheme.size();
  while (pathStart < url.size() && url.at(pathStart) != QLatin1Char('/') && url.at(pathStart) != QLatin1Char('\\'))
    ++pathStart;
  ReportFetch f;
  if (!splitHostPort(url.mid(scheme.size(), pathStart - scheme.size()), 80, &f.host, &f.port)) {
    *error = QStringLiteral("보고서 주소가 올바르지 않습니다: ") + url;
    return false;
  }
  // Replaces both parts: an address without a port gives 80, even where the URL says 8080.
  if (!request.connectAddress().isEmpty() && !splitHostPort(request.connectAddress(), 80, &f.host, &f.port)) {
    *error = QStringLiteral("보고서 서버 주소가 올바르지 않습니다: ") + request.connectAddress();
    return false;
  }
  QString path = url.mid(pathStart);
  if (!path.startsWith(QLatin1Char('/'))) path.prepend(QLatin1Char('/'));
  // The slash is spared in the path only: the options "/rp [a]" travel as "%2Frp%20%5Ba%5D".
  f.target = path.toUtf8().toPercentEncoding("/") + "?options=" + request.options().toUtf8().toPercentEncoding();
  *fetch = f;
  return true;
}

}  // namespace zelu::report
