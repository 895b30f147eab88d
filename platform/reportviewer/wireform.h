#pragma once
#include <QByteArray>
#include <QString>

// How a report request travels to the report server (HTTP/1.1 GET):
//
//   GET <path>?options=<option text> HTTP/1.1
//
// - Host and port are the report URL's ("http://" + authority, the authority ending at the
//   first "/" or "\"; no port means 80), or the CONNECT address of the settings when set.
// - <path> is the rest of the report URL exactly as built, UTF-8, every byte percent-encoded
//   except the unreserved characters (A-Z a-z 0-9 - . _ ~) and "/": a backslash travels as
//   %5C, a blank as %20, parentheses as %28 %29. HTTP needs the path to start with "/"; the
//   second-server form starts with "\", so "/" is put in front of it and the server decodes
//   "/\report\...". Decoding the path gives back the URL's text character for character.
// - The option text is the one request parameter "options", UTF-8, every byte
//   percent-encoded except the unreserved characters (a blank is %20, never "+").
// - The answer is the report document: an image (image/png, image/jpeg, ...), HTML
//   (text/html) or plain text (text/plain), UTF-8 unless its charset says otherwise.
namespace zelu::report {

class ServerReportRequest;

struct ReportFetch {
  QString host;
  int port = 80;
  QByteArray target;  // path and query as sent on the request line
};

// The fetch of a request; false with *error set when its URL is not an "http://" URL with
// a host, or the CONNECT address is not "host:port".
bool reportFetch(const ServerReportRequest& request, ReportFetch* fetch, QString* error);

}  // namespace zelu::report
