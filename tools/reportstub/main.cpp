// zelu-reportstub: stands in for the report server on loopback.
//   zelu-reportstub [--port N] [--record FILE] [--document FILE] [--delay-first MS]
// Answers every GET with a document: the given file (its type from its extension) or a
// small HTML page naming the report and its option text. Each request is appended to the
// record file as one line: decoded path, TAB, decoded option text, TAB, the request target
// as received; "\" TAB, newline and carriage return inside a field are written \\ \t \n \r.
// --delay-first holds the answer to the first request back for MS milliseconds (answers to
// later requests go out at once), so a client can be tested with answers arriving out of order.
// When listening it prints "READY port=<port>" on standard output. Port 0 takes a free port.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cstdio>

namespace {

struct Answer {
  QByteArray type;
  QByteArray body;
};

QByteArray escapeField(const QString& text) {
  QByteArray out;
  for (const char c : text.toUtf8()) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

QString decode(const QByteArray& encoded) { return QString::fromUtf8(QByteArray::fromPercentEncoding(encoded)); }

class Stub : public QObject {
 public:
  Stub(QString recordPath, QString documentPath, int delayFirstMs)
      : recordPath_(std::move(recordPath)), documentPath_(std::move(documentPath)), delayFirstMs_(delayFirstMs) {
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
          buffers_.remove(socket);
          socket->deleteLater();
        });
      }
    });
  }
  bool listen(int port) { return server_.listen(QHostAddress::LocalHost, static_cast<quint16>(port)); }
  int port() const { return server_.serverPort(); }
  QString error() const { return server_.errorString(); }

 private:
  void read(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) return;
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    buffers_.remove(socket);
    if (requestLine.size() != 3 || requestLine.at(0) != "GET") {
      reply(socket, "400 Bad Request", {"text/plain; charset=utf-8", "bad request\n"});
      return;
    }
    const QByteArray target = requestLine.at(1);
    const qsizetype question = target.indexOf('?');
    const QByteArray path = question < 0 ? target : target.left(question);
    const QByteArray query = question < 0 ? QByteArray() : target.mid(question + 1);
    QByteArray options;
    for (const QByteArray& parameter : query.split('&'))
      if (parameter.startsWith("options=")) options = parameter.mid(8);
    record(decode(path), decode(options), QString::fromLatin1(target));
    const Answer a = answer(decode(path), decode(options));
    if (requestCount_++ == 0 && delayFirstMs_ > 0) {
      QTimer::singleShot(delayFirstMs_, this, [this, guarded = QPointer<QTcpSocket>(socket), a] {
        if (guarded && guarded->state() == QAbstractSocket::ConnectedState) reply(guarded, "200 OK", a);
      });
      return;
    }
    reply(socket, "200 OK", a);
  }

  void record(const QString& path, const QString& options, const QString& target) {
    if (recordPath_.isEmpty()) return;
    QFile file(recordPath_);
    if (!file.open(QIODevice::Append)) return;
    file.write(escapeField(path) + '\t' + escapeField(options) + '\t' + escapeField(target) + '\n');
  }

  Answer answer(const QString& path, const QString& options) const {
    if (!documentPath_.isEmpty()) {
      QFile file(documentPath_);
      file.open(QIODevice::ReadOnly);
      static const QHash<QString, QByteArray> types{{"png", "image/png"},
                                                    {"jpg", "image/jpeg"},
                                                    {"jpeg", "image/jpeg"},
                                                    {"html", "text/html; charset=utf-8"},
                                                    {"txt", "text/plain; charset=utf-8"},
                                                    {"pdf", "application/pdf"}};
      return {types.value(QFileInfo(documentPath_).suffix().toLower(), "application/octet-stream"), file.readAll()};
    }
    const QString name = path.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    const QString page = QStringLiteral("<html><body><h2>") + name.toHtmlEscaped() + QStringLiteral("</h2><pre>") +
                         options.toHtmlEscaped() + QStringLiteral("</pre></body></html>");
    return {"text/html; charset=utf-8", page.toUtf8()};
  }

  void reply(QTcpSocket* socket, const QByteArray& status, const Answer& answer) {
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + answer.type +
                  "\r\nContent-Length: " + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n" +
                  answer.body);
    socket->disconnectFromHost();
  }

  QTcpServer server_;
  QString recordPath_;
  QString documentPath_;
  QHash<QTcpSocket*, QByteArray> buffers_;
  int delayFirstMs_ = 0;
  int requestCount_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption port("port", "Port on 127.0.0.1 (0: any free port).", "port", "0");
  const QCommandLineOption record("record", "File that receives one line per request.", "file");
  const QCommandLineOption document("document", "File sent as every answer.", "file");
  const QCommandLineOption delayFirst("delay-first", "Milliseconds the first answer is held back.", "ms", "0");
  parser.addOptions({port, record, document, delayFirst});
  parser.process(app);

  Stub stub(parser.value(record), parser.value(document), parser.value(delayFirst).toInt());
  if (!stub.listen(parser.value(port).toInt())) {
    std::fprintf(stderr, "zelu-reportstub: %s\n", qPrintable(stub.error()));
    return 1;
  }
  std::printf("READY port=%d\n", stub.port());
  std::fflush(stdout);
  return app.exec();
}
