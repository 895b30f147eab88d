/*
 * Answers card requests on loopback TCP ports with canned approvals, refusals or silence, as the
 * options choose. Connections on the NICE, KSNET and reader ports go through readModule, which
 * waits for length-prefixed frames, while relay connections go through readRelay, which waits for
 * one text line. Both record the request, build fixed-position bytes in replyFor and leave through
 * finish, which closes the connection. The channels share one request sequence and one approval
 * counter, so numbers run on across networks. listen must succeed before readyLine is called.
 */
#include "tools/cardsim/simulator.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "platform/core/cp949.h"

namespace cardsim {
namespace {

constexpr char kStx = '\x02';
constexpr char kEtx = '\x03';
constexpr char kCr = '\x0D';

const char* channelName(Channel c) {
  switch (c) {
    case Channel::Nice: return "nice";
    case Channel::Ksnet: return "ksnet";
    case Channel::Reader: return "kscat";
    case Channel::Relay: return "relay";
  }
  return "";
}

// A reply under construction: blanks, with fields put at 1-based byte positions.
class Layout {
 public:
  explicit Layout(int length) : bytes_(length, ' ') {}
  // Overwrites bytes in place, so later fields keep their positions; the value must end within the
  // length given to the constructor. With a width, the value is cut or blank-padded to exactly
  // that many bytes, which also clears the rest of the field. Without one, it takes its own
  // length.
  void put(int pos, const QByteArray& value, int width = -1) {
    QByteArray v = width < 0 ? value : value.left(width).leftJustified(width, ' ');
    bytes_.replace(pos - 1, v.size(), v);
  }
  // The width counts encoded bytes, not characters, because the cut is made after encoding.
  void text(int pos, const QString& value, int width) { put(pos, zelu::cp949::encode(value), width); }
  QByteArray bytes() const { return bytes_; }

 private:
  QByteArray bytes_;
};

// Pads but does not cut: digits(176, 4) gives "0176", while a number wider than the field keeps
// all its digits.
QByteArray digits(qint64 v, int width) { return QByteArray::number(v).rightJustified(width, '0'); }

// The eight-digit prefix counts the payload alone, so "abc" becomes "00000003abc". takeFrames
// reads the same form.
QByteArray frame(const QByteArray& payload) { return QByteArray::number(payload.size()).rightJustified(8, '0') + payload; }

// Frames received so far; complete when `count` frames are in.
bool takeFrames(const QByteArray& buffer, int count, QList<QByteArray>& frames) {
  // Each call parses from the start of the buffer, so a false result costs nothing: the caller
  // keeps the bytes and tries again when more arrive. On false, the list may hold just the first
  // frames.
  frames.clear();
  qsizetype at = 0;
  while (frames.size() < count) {
    if (at + 8 > buffer.size()) return false;
    const qsizetype n = buffer.mid(at, 8).toLongLong();
    // A frame of length zero passes this test and is appended empty, so "00000003abc00000000"
    // yields "abc" and an empty second frame.
    if (at + 8 + n > buffer.size()) return false;
    frames.append(buffer.mid(at + 8, n));
    at += 8 + n;
  }
  return true;
}

// The card number of card data: the part before "=".
QByteArray cardNumber(const QByteArray& cardData) {
  const qsizetype eq = cardData.indexOf('=');
  return (eq < 0 ? cardData : cardData.left(eq)).trimmed();
}

// Keeps the first six and last four characters and the overall length: sixteen digits become six,
// six asterisks and four. With ten or fewer there is nothing between the two kept parts, so the
// number comes back unchanged.
QByteArray masked(const QByteArray& number) {
  if (number.size() <= 10) return number;
  return number.left(6) + QByteArray(number.size() - 10, '*') + number.right(4);
}

// A small 24-bit bitmap: the signature the reader took.
QByteArray signatureBitmap() {
  // Four pixels of three bytes make a 12-byte row, already a multiple of four as BMP requires, so
  // no row padding is needed. Changing the width means recomputing the row. The file is 54 header
  // bytes plus 24 image bytes, 78 in all.
  const int w = 4, h = 2, row = 12, image = row * h;
  QByteArray b;
  // BMP integers are little-endian, hence low byte first.
  auto u16 = [&](quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
  auto u32 = [&](quint32 v) { u16(v & 0xFFFF); u16(v >> 16); };
  b.append("BM");
  u32(54 + image); u32(0); u32(54);
  u32(40); u32(w); u32(h); u16(1); u16(24); u32(0); u32(image); u32(2835); u32(2835); u32(0); u32(0);
  b.append(QByteArray(image, '\0'));
  return b;
}

// The shortest well-formed request of each network; anything shorter is dropped unanswered.
int minimumLength(Channel channel) {
  switch (channel) {
    case Channel::Nice: return 240;
    case Channel::Ksnet: return 223;
    case Channel::Reader: return 456;
    case Channel::Relay: return 0;
  }
  return 0;
}

// Matters only in the reversal-only mode. The reader falls through to false, so in that mode it
// leaves every request unanswered.
bool isReversal(Channel channel, const QByteArray& request) {
  if (channel == Channel::Nice) return request.mid(27, 4) == "0420" && (request.mid(31, 2) == "10" || request.mid(31, 2) == "25");
  // The size test comes first because indexing past the end is not allowed, unlike mid, which just
  // returns fewer bytes.
  if (channel == Channel::Ksnet) return request.size() > 6 && request[6] == 'E';
  return false;
}

}  // namespace

Simulator::Simulator(Options options, QObject* parent) : QObject(parent), options_(std::move(options)) {
  // Opening a file for writing does not create its folder, so the folder must exist before the
  // first record.
  if (!options_.recordDir.isEmpty()) QDir().mkpath(options_.recordDir);
}

// The relay servers are held as plain pointers without a parent, so they are deleted here; the
// other three belong to unique_ptr members.
Simulator::~Simulator() { qDeleteAll(relay_); }

// On failure returns false and writes the reason through error, which must not be null.
bool Simulator::listen(QString* error) {
  auto open = [&](std::unique_ptr<QTcpServer>& server, int port, Channel channel) {
    server = std::make_unique<QTcpServer>();
    if (!server->listen(QHostAddress::LocalHost, static_cast<quint16>(port))) {
      *error = QStringLiteral("%1 port %2: %3").arg(channelName(channel)).arg(port).arg(server->errorString());
      return false;
    }
    connect(server.get(), &QTcpServer::newConnection, this, [this, s = server.get(), channel] { accept(s, channel); });
    return true;
  };
  if (!open(nice_, options_.nicePort, Channel::Nice) || !open(ksnet_, options_.ksnetPort, Channel::Ksnet) ||
      !open(reader_, options_.readerPort, Channel::Reader))
    return false;
  // The relay: ten consecutive ports.
  for (int attempt = 0; attempt < 200; ++attempt) {
    // A requested base gets one attempt, since a failure returns below. Otherwise up to 200 random
    // bases from 20000 to 59999 are tried until ten ports in a row are free.
    const int base = options_.relayPort > 0 ? options_.relayPort
                                            : 20000 + static_cast<int>(QRandomGenerator::global()->bounded(40000));
    bool all = true;
    for (int i = 0; i < 10 && all; ++i) {
      auto* server = new QTcpServer;
      // Appended before listening, so that a server whose port is taken is also deleted when the
      // attempt is dropped.
      relay_.append(server);
      all = server->listen(QHostAddress::LocalHost, static_cast<quint16>(base + i));
    }
    if (all) break;
    qDeleteAll(relay_);
    relay_.clear();
    if (options_.relayPort > 0) {
      *error = QStringLiteral("relay ports %1-%2 are not free").arg(base).arg(base + 9);
      return false;
    }
  }
  // Every failed attempt clears the list, so an empty list here means that no attempt succeeded.
  if (relay_.isEmpty()) {
    *error = QStringLiteral("no ten free relay ports");
    return false;
  }
  for (QTcpServer* s : relay_) connect(s, &QTcpServer::newConnection, this, [this, s] { accept(s, Channel::Relay); });
  return true;
}

// Asks the servers for their ports, because an option of 0 lets the system pick. Only the relay's
// first port is given; the other nine follow it.
QString Simulator::readyLine() const {
  return QStringLiteral("READY nice=%1 ksnet=%2 kscat=%3 relay=%4")
      .arg(nice_->serverPort())
      .arg(ksnet_->serverPort())
      .arg(reader_->serverPort())
      .arg(relay_.first()->serverPort());
}

QDateTime Simulator::now() const { return options_.now.isValid() ? options_.now : QDateTime::currentDateTime(); }

// The counter goes up before it is used, so the first number is "30000001".
QString Simulator::nextApprovalNo() { return QStringLiteral("3%1").arg(++approvals_, 7, 10, QLatin1Char('0')); }

void Simulator::accept(QTcpServer* server, Channel channel) {
  while (QTcpSocket* socket = server->nextPendingConnection()) {
    // The buffer entry is keyed by the socket pointer and has to go with the socket. Deletion is
    // deferred because the socket is still emitting this signal.
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
      buffers_.remove(socket);
      socket->deleteLater();
    });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, channel] {
      if (channel == Channel::Relay)
        readRelay(socket);
      else
        readModule(socket, channel);
    });
  }
}

void Simulator::readModule(QTcpSocket* socket, Channel channel) {
  QByteArray& buffer = buffers_[socket];
  buffer += socket->readAll();
  QList<QByteArray> frames;
  // NICE sends two frames, the request and then a signature that may be empty; the others send
  // one. TCP may deliver them in pieces, so the bytes wait in the buffer until all have come.
  if (!takeFrames(buffer, channel == Channel::Nice ? 2 : 1, frames)) return;
  // Must come before the answer: closing the socket can remove the buffer's entry, after which
  // this reference is no longer valid. The frames are copies.
  buffer.clear();
  answerModule(socket, channel, frames);
}

void Simulator::readRelay(QTcpSocket* socket) {
  QByteArray& buffer = buffers_[socket];
  buffer += socket->readAll();
  const qsizetype lf = buffer.indexOf('\n');
  if (lf < 0) return;
  const QByteArray line = buffer.left(lf + 1);
  buffer.clear();
  answerRelay(socket, line);
}

void Simulator::record(Channel channel, const QByteArray& bytes, const char* suffix) {
  if (options_.recordDir.isEmpty()) return;
  // The sequence number leads the name, so files sort in order of arrival, and a NICE signature
  // shares its request's number: "0002-nice.sign" belongs to request 2.
  QFile f(QDir(options_.recordDir)
              .filePath(QStringLiteral("%1-%2.%3").arg(sequence_, 4, 10, QLatin1Char('0')).arg(channelName(channel), suffix)));
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

void Simulator::answerModule(QTcpSocket* socket, Channel channel, const QList<QByteArray>& frames) {
  // Counted and recorded before the decision to stay silent, so unanswered requests leave a file
  // too.
  ++sequence_;
  record(channel, frames[0]);
  if (channel == Channel::Nice && !frames[1].isEmpty()) record(channel, frames[1], "sign");
  const QByteArray& request = frames[0];
  // The counter comes first so that short-circuiting cannot skip the increment. With two silent
  // tries, counts 0 and 1 go unanswered and the third request is answered. The three module
  // channels share this count; relay lines do not touch it.
  const bool silent = moduleRequests_++ < options_.silentTries || options_.answer == QLatin1String("silent") ||
                      request.size() < minimumLength(channel) ||
                      (options_.answer == QLatin1String("reversal-only") && !isReversal(channel, request));
  QByteArray out;
  if (!silent) {
    out = frame(replyFor(channel, request));
    // The reader takes a signature when the request asks for one.
    if (channel == Channel::Reader && options_.answer == QLatin1String("approve") && request.size() >= 454 &&
        request[453] == 'F')
      out += frame(signatureBitmap());
  }
  finish(socket, out);
}

// An empty answer still closes the connection, after the same delay, so a silent module request
// ends in a disconnect with no bytes.
void Simulator::finish(QTcpSocket* socket, const QByteArray& answer) {
  auto send = [socket, answer] {
    if (!answer.isEmpty()) socket->write(answer);
    socket->flush();
    // Qt closes only once pending bytes are written, so the answer is not cut off.
    socket->disconnectFromHost();
  };
  if (options_.delaySeconds > 0)
    QTimer::singleShot(options_.delaySeconds * 1000, socket, send);
  else
    send();
}

void Simulator::answerRelay(QTcpSocket* socket, const QByteArray& line) {
  ++sequence_;
  record(Channel::Relay, line);
  if (options_.relay == QLatin1String("hold")) return;  // never answers; the client gives up
  if (options_.relay == QLatin1String("refuse") || options_.answer == QLatin1String("silent")) {
    finish(socket, {});
    return;
  }
  // A NICE line carries the request (TAX/SIG header) right after "Y"; a KSNET line carries
  // the bill reference and then the request after the first "|".
  QByteArray reply;
  // Offset 5 is one byte for the leading "Y" plus the request's first four bytes, which precede
  // the header.
  const QByteArray header = line.mid(5, 3);
  if (header == "TAX" || header == "SIG") {
    reply = replyFor(Channel::Nice, line.mid(1, line.indexOf('|') - 1));
  } else {
    QByteArray request = line.mid(line.indexOf('|') + 1);
    if (request.endsWith("\r\n")) request.chop(2);
    reply = replyFor(Channel::Ksnet, request);
    // On the line the reply ends with its ETX: the CR would read as the line's end.
    if (reply.endsWith(kCr) && reply.size() > 4) {
      reply.chop(1);
      // The length prefix excludes its own four bytes. A 180-byte KSNET reply starts with "0176";
      // without the CR it is 179 bytes, so the prefix becomes "0175".
      reply.replace(0, 4, digits(reply.size() - 4, 4));
    }
  }
  finish(socket, reply + '\n');
}

QByteArray Simulator::replyFor(Channel channel, const QByteArray& request) {
  // A fixed reply wins over the short and refuse modes and uses up no approval number.
  if (!options_.reply.isEmpty()) return options_.reply;
  if (options_.answer == QLatin1String("short")) return QByteArrayLiteral("0100SHORT");
  // The comparison uses the sequence shared by all channels, so silent and relay requests count
  // too. With refuse-from 3, requests 1 and 2 are approved and later ones refused; 0 turns this
  // off.
  const bool approve = options_.answer != QLatin1String("refuse") &&
                       !(options_.refuseFrom > 0 && sequence_ >= options_.refuseFrom);
  const QDateTime t = now();
  const QByteArray yymmdd = t.toString(QStringLiteral("yyMMdd")).toLatin1();
  const QByteArray hhmmss = t.toString(QStringLiteral("hhmmss")).toLatin1();
  const QString approvalNo = approve ? nextApprovalNo() : QString();
  const QString company = QStringLiteral("비씨카드");

  if (channel == Channel::Nice) {
    Layout r(450);
    r.put(1, "0450");
    // mid counts from 0 and put from 1, so these bytes return to the position they had in the
    // request, 5 to 7.
    r.put(5, request.mid(4, 3));
    r.put(8, request.mid(7, 10));
    r.text(56, approve ? QStringLiteral("0000") : options_.refuseCode, 4);
    r.put(60, masked(cardNumber(request.mid(58, 37))), 19);  // echoed as the networks do
    r.put(120, request.mid(115, 9));
    r.put(168, "01");
    r.text(170, company, 20);
    r.put(190, "01");
    r.text(192, company, 20);
    r.put(212, "0012345678", 15);
    r.put(227, yymmdd);
    r.put(233, hhmmss);
    r.text(239, approvalNo, 12);
    r.text(264, approve ? QStringLiteral("정상승인") : options_.refuseMessage1 + ' ' + options_.refuseMessage2, 40);
    return r.bytes();
  }
  if (channel == Channel::Ksnet) {
    Layout r(180);
    // Here the length leaves out its own four bytes, 180 less 4, whereas the NICE reply above
    // states its full 450.
    r.put(1, digits(176, 4));
    r.put(5, QByteArray(1, kStx) + "J" + request.mid(6, 1));
    r.put(8, request.mid(7, 10));
    r.put(34, approve ? "O" : "X");
    r.put(35, yymmdd);
    r.put(41, hhmmss);
    r.text(48, approve ? QStringLiteral("정상승인") : options_.refuseMessage1 + ' ' + options_.refuseMessage2, 32);
    // One field serves both outcomes: the approval number, or the refusal code when refused.
    r.text(80, approve ? approvalNo : options_.refuseCode, 12);
    r.put(92, "0012345678", 15);
    r.put(107, "01");
    r.text(109, company, 16);
    r.put(125, "01");
    r.text(127, company, 16);
    r.put(179, QByteArray(1, kEtx) + kCr);
    return r.bytes();
  }
  // The card reader.
  Layout r(420);
  r.put(1, digits(416, 4));
  r.put(5, QByteArray(1, kStx) + request.mid(5, 2));
  r.put(41, approve ? "O" : "X");
  r.text(42, approve ? QStringLiteral("0000") : options_.refuseCode, 4);
  r.put(50, yymmdd);
  r.put(56, hhmmss);
  r.text(63, approve ? QStringLiteral("정상승인") : options_.refuseMessage1, 16);
  r.text(79, approve ? QString() : options_.refuseMessage2, 16);
  r.text(95, approvalNo, 12);
  // nextApprovalNo has already raised the counter, so both numbers match: "30000001" goes with
  // "KSCAT000000000000001". The 20 bytes fill positions 107 to 126, right up to the next field.
  if (approve) r.put(107, "KSCAT" + digits(approvals_, 15));
  r.put(127, "0012345678", 15);
  r.put(142, "01");
  r.text(144, company, 16);
  r.put(160, "01");
  r.text(162, company, 16);
  const QByteArray card = cardNumber(request.mid(154, 37));
  // A request without card data gets a fixed number that is already masked, so the field is never
  // blank.
  r.put(337, card.isEmpty() ? QByteArray("941012******1234") : masked(card), 30);
  r.put(419, QByteArray(1, kEtx) + kCr);
  return r.bytes();
}

}  // namespace cardsim
