#pragma once
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zelu::test {

// The report-server stub (tools/reportstub) as a separate process on a free loopback port,
// and the requests it recorded.
class ReportStub {
 public:
  explicit ReportStub(const QStringList& args = {});
  ~ReportStub();
  bool ready() const { return ready_; }
  QString error() const { return error_; }
  int port = 0;
  QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port); }
  // Writes the program ini (its whole text) that sends reports to this stub.
  bool writeIni(const QString& iniPath) const;

  struct Request {
    QString path;     // decoded
    QString options;  // decoded
    QString target;   // as received on the request line
  };
  QList<Request> requests() const;

 private:
  QProcess process_;
  QTemporaryDir dir_;
  bool ready_ = false;
  QString error_;
};

}  // namespace zelu::test
