/*
 * Runs the simulator as a child process, learns its ports from the READY line it prints, and reads
 * back the requests it has written to a temporary folder. The constructor does not throw: a failed
 * start leaves ready() false with the reason in error(), and the ports stay 0, so check ready()
 * first. Requests are read from disk again on each call, so a later call can return more than an
 * earlier one.
 */
#include "tests/payment/cardsim.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <algorithm>
#include "tests/support/testpaths.h"

namespace zelu::test {

CardSim::CardSim(const QStringList& args) {
  process_.setProgram(zelu::test::BinPath(QStringLiteral("zelu-cardsim")));
  process_.setArguments(QStringList{QStringLiteral("--record"), record_.path()} + args);
  // Keeps stderr out of the text searched for the READY line; it is read separately for the error
  // message.
  process_.setProcessChannelMode(QProcess::SeparateChannels);
  process_.start();
  if (!process_.waitForStarted(10000)) {
    error_ = process_.errorString();
    return;
  }
  // The line may arrive in pieces, so output is collected until a newline. The 10 seconds apply to
  // each wait, not to the whole start.
  QByteArray out;
  while (!out.contains('\n') && process_.waitForReadyRead(10000)) out += process_.readAllStandardOutput();
  const auto m = QRegularExpression(QStringLiteral("READY nice=(\\d+) ksnet=(\\d+) kscat=(\\d+) relay=(\\d+)"))
                     .match(QString::fromLatin1(out));
  if (!m.hasMatch()) {
    error_ = QStringLiteral("no READY line: ") + QString::fromLatin1(out + process_.readAllStandardError());
    return;
  }
  nicePort = m.captured(1).toInt();
  ksnetPort = m.captured(2).toInt();
  kscatPort = m.captured(3).toInt();
  relayPort = m.captured(4).toInt();
  ready_ = true;
}

CardSim::~CardSim() {
  // The process has to be gone before the members are destroyed, because record_ then deletes the
  // folder it writes into.
  process_.kill();
  process_.waitForFinished(5000);
}

QList<CardSim::Request> CardSim::requests() const { return requestsAfter(0); }

QList<CardSim::Request> CardSim::requestsAfter(qsizetype seen) const {
  QList<Request> list;
  const QDir dir(record_.path());
  // Named "<sequence>-<channel>.req": in the order received by the sequence number (names
  // only, no look at each file).
  QStringList names = dir.entryList({QStringLiteral("*.req")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
  if (names.size() <= seen) return list;
  // Compared as numbers: as text, "10-nice.req" would sort before "9-nice.req".
  const auto sequence = [](const QString& name) { return name.section(QLatin1Char('-'), 0, 0).toInt(); };
  std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) { return sequence(a) < sequence(b); });
  for (const QString& name : names.mid(seen)) {
    Request r;
    // "12-ksnet.req" gives "ksnet".
    r.channel = name.section(QLatin1Char('-'), 1).section(QLatin1Char('.'), 0, 0);
    QFile f(dir.filePath(name));
    // A file that cannot be opened still yields an entry, with empty bytes, so positions keep
    // matching the `seen` count.
    if (f.open(QIODevice::ReadOnly)) r.bytes = f.readAll();
    QFile sign(dir.filePath(QString(name).replace(QStringLiteral(".req"), QStringLiteral(".sign"))));
    if (sign.open(QIODevice::ReadOnly)) r.sign = sign.readAll();
    list.append(r);
  }
  return list;
}

QList<CardSim::Request> CardSim::requests(const QString& channel) const {
  QList<Request> list;
  for (const Request& r : requests())
    if (r.channel == channel) list.append(r);
  return list;
}

// Port 0 lets the system pick a free port; the server's destructor closes it again on return,
// after the number has been read.
int closedPort() {
  QTcpServer server;
  server.listen(QHostAddress::LocalHost, 0);
  return server.serverPort();
}

}  // namespace zelu::test
