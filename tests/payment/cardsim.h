#pragma once
#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zelu::test {

// The card-network simulator (tools/cardsim) as a separate process on free loopback ports,
// and what it recorded.
class CardSim {
 public:
  explicit CardSim(const QStringList& args = {});
  ~CardSim();
  bool ready() const { return ready_; }
  QString error() const { return error_; }
  int nicePort = 0, ksnetPort = 0, kscatPort = 0, relayPort = 0;

  struct Request {
    QString channel;  // nice, ksnet, kscat, relay
    QByteArray bytes;
    QByteArray sign;  // NICE signature argument, when one was sent
  };
  // Every request in the order received.
  QList<Request> requests() const;
  QList<Request> requests(const QString& channel) const;
  // The requests received after the first `seen` ones (reads only those).
  QList<Request> requestsAfter(qsizetype seen) const;

 private:
  QProcess process_;
  QTemporaryDir record_;
  bool ready_ = false;
  QString error_;
};

// A loopback port nobody listens on.
int closedPort();

}  // namespace zelu::test
