/*
 * Carries each module call over its own TCP connection and provides the loader that creates the
 * modules. All three classes pass their arguments to exchange, which sends them as length-prefixed
 * frames and splits the answer the same way, then translate its outcome into their own return
 * codes. The loader in use is a process-wide pointer that falls back to a built-in one.
 */
#include "payment/cardmodules.h"
#include "platform/core/atomicfile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTcpSocket>

namespace zelu::payment {
namespace {

// Unreachable means nothing was sent. After NoAnswer the server may still have received and
// processed the request, so callers must keep the two apart.
enum class Exchange { Answered, Unreachable, NoAnswer };

// Sends the frames and collects the frames of the answer until the server closes.
Exchange exchange(const QString& host, int port, const QList<QByteArray>& frames, int timeoutSeconds,
                  QList<QByteArray>& answer) {
  QTcpSocket socket;
  socket.connectToHost(host, static_cast<quint16>(port));
  if (!socket.waitForConnected(kConnectTimeoutMs)) return Exchange::Unreachable;
  for (const QByteArray& f : frames) socket.write(moduleFrame(f));
  // One deadline covers sending and receiving together. Connecting has its own limit before it, so
  // a NICE call can take 5 + 30 seconds.
  const QDeadlineTimer deadline{std::chrono::seconds(timeoutSeconds)};
  // write only queues the bytes; without an event loop they leave during these waits.
  while (socket.bytesToWrite() > 0 && !deadline.hasExpired())
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) break;
  QByteArray data;
  while (!deadline.hasExpired()) {
    if (socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
      data += socket.readAll();
      continue;
    }
    // A failed wait means either a closed connection, which ends the answer, or an expired
    // deadline, which ends the loop.
    if (socket.state() != QAbstractSocket::ConnectedState) break;
  }
  // Picks up bytes that arrived with the close and are still buffered.
  data += socket.readAll();
  socket.abort();
  // Frames: eight digits of length, then the bytes.
  qsizetype at = 0;
  while (at + 8 <= data.size()) {
    bool ok = false;
    const qsizetype n = data.mid(at, 8).toLongLong(&ok);
    // "00000005HELLO" gives n = 5 and moves on to offset 13. A damaged or incomplete frame ends
    // the split, and the complete frames before it are kept.
    if (!ok || n < 0 || at + 8 + n > data.size()) break;
    answer.append(data.mid(at + 8, n));
    at += 8 + n;
  }
  // A complete frame counts even if the server never closed, and so does an empty one.
  return answer.isEmpty() ? Exchange::NoAnswer : Exchange::Answered;
}

// The module hands back a zero-terminated text of at most `limit` characters.
QByteArray replyText(const QByteArray& raw, int limit) {
  QByteArray r = raw.left(limit);
  const qsizetype nul = r.indexOf('\0');
  return nul >= 0 ? r.left(nul) : r;
}

class TcpNiceModule : public NiceModule {
 public:
  int Pos_Send(const QString& host, int port, const QByteArray& request, const QByteArray& signData,
               QByteArray& reply) override {
    QList<QByteArray> answer;
    // The signature frame is sent even when empty, as "00000000", so the server receives two
    // frames.
    switch (exchange(host, port, {request, signData}, kNiceTimeoutSeconds, answer)) {
      case Exchange::Unreachable:
        return -1;
      case Exchange::NoAnswer:
        return -2;
      case Exchange::Answered:
        break;
    }
    reply = replyText(answer.first(), 451);
    return 1;
  }
};

class TcpKsnetModule : public KsnetModule {
 public:
  int RequestApproval(const QString& host, int port, int /*mode*/, const QByteArray& request, QByteArray& reply,
                      int timeoutSeconds) override {
    QList<QByteArray> answer;
    switch (exchange(host, port, {request}, timeoutSeconds, answer)) {
      case Exchange::Unreachable:
        return -1;
      case Exchange::NoAnswer:
        return -2;
      case Exchange::Answered:
        break;
    }
    reply = replyText(answer.first(), 451);
    // At least 1, because an empty reply text must not read as a failure.
    return std::max<int>(1, static_cast<int>(reply.size()));
  }
};

class TcpKscatModule : public KscatModule {
 public:
  int KSCATApproval(QByteArray& reply, const QString& host, int port, const QByteArray& request) override {
    QList<QByteArray> answer;
    switch (exchange(host, port, {request}, kReaderTimeoutSeconds, answer)) {
      case Exchange::Unreachable:
        return -1;
      case Exchange::NoAnswer:
        // No answer is 0 here, not -2 as in the other modules; callers test for below 1.
        return 0;
      case Exchange::Answered:
        break;
    }
    reply = replyText(answer.first(), 1025);
    // The fixed name means a later signature replaces the earlier one.
    if (answer.size() > 1 && !answer[1].isEmpty())
      zelu::writeFileAtomically(QDir::current().filePath(QStringLiteral("sign.bmp")), answer[1]);
    return std::max<int>(1, static_cast<int>(reply.size()));
  }
};

CardModuleLoader*& installedLoader() {
  // Returned by reference so that one function serves both reading and setting.
  static CardModuleLoader* loader = nullptr;
  return loader;
}

}  // namespace

QByteArray moduleFrame(const QByteArray& payload) {
  // A payload of 257 bytes is preceded by "00000257".
  return QByteArray::number(payload.size()).rightJustified(8, '0') + payload;
}

// The folder is ignored and loading cannot fail here; the other ModuleLoad values come from
// overriding loaders.
ModuleLoad CardModuleLoader::loadNice(const QString&, std::unique_ptr<NiceModule>& module) {
  module = std::make_unique<TcpNiceModule>();
  return ModuleLoad::Loaded;
}

ModuleLoad CardModuleLoader::loadKsnet(const QString&, std::unique_ptr<KsnetModule>& module) {
  module = std::make_unique<TcpKsnetModule>();
  return ModuleLoad::Loaded;
}

ModuleLoad CardModuleLoader::loadKscat(const QString&, std::unique_ptr<KscatModule>& module) {
  module = std::make_unique<TcpKscatModule>();
  return ModuleLoad::Loaded;
}

// Only the pointer is kept, so the loader must outlive its use or be reset with nullptr.
void SetCardModuleLoader(CardModuleLoader* loader) { installedLoader() = loader; }

CardModuleLoader& cardModuleLoader() {
  static CardModuleLoader builtIn;
  return installedLoader() ? *installedLoader() : builtIn;
}

}  // namespace zelu::payment
