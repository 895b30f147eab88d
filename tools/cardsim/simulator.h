#pragma once
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class QTcpServer;
class QTcpSocket;

// Plays the card networks on loopback for the card unit: the NICE and KSNET servers, the
// card-reader service and the leased-line relay (ten ports from its base port).
namespace cardsim {

struct Options {
  // How module and relay requests are answered: approve, refuse, short, silent, reversal-only.
  QString answer = QStringLiteral("approve");
  int silentTries = 0;  // the first N module requests get no answer
  int refuseFrom = 0;   // requests from the Nth on (counted from 1) are refused; 0 = never
  QString refuseCode = QStringLiteral("7003");
  QString refuseMessage1 = QStringLiteral("거래정지카드");
  QString refuseMessage2 = QStringLiteral("카드사 문의요망");
  QString relay = QStringLiteral("accept");  // accept, refuse (closes), hold (never answers)
  QString recordDir;                         // every request is written here byte for byte
  QDateTime now;                             // approval date and time; invalid = the clock
  QByteArray reply;                          // when set, every request is answered with exactly these bytes
  int delaySeconds = 0;                      // every answer is sent this many seconds late
  int nicePort = 0, ksnetPort = 0, readerPort = 0, relayPort = 0;  // 0 = any free port
};

enum class Channel { Nice, Ksnet, Reader, Relay };

class Simulator : public QObject {
  Q_OBJECT
 public:
  explicit Simulator(Options options, QObject* parent = nullptr);
  ~Simulator() override;
  bool listen(QString* error);
  // "READY nice=<port> ksnet=<port> kscat=<port> relay=<base port>"
  QString readyLine() const;

 private:
  void accept(QTcpServer* server, Channel channel);
  void readModule(QTcpSocket* socket, Channel channel);
  void readRelay(QTcpSocket* socket);
  void answerModule(QTcpSocket* socket, Channel channel, const QList<QByteArray>& frames);
  void answerRelay(QTcpSocket* socket, const QByteArray& line);
  // Writes the answer (after the delay) and closes; an empty answer only closes.
  void finish(QTcpSocket* socket, const QByteArray& answer);
  void record(Channel channel, const QByteArray& bytes, const char* suffix = "req");
  QByteArray replyFor(Channel channel, const QByteArray& request);
  QString nextApprovalNo();
  QDateTime now() const;

  Options options_;
  std::unique_ptr<QTcpServer> nice_, ksnet_, reader_;
  QList<QTcpServer*> relay_;
  QHash<QTcpSocket*, QByteArray> buffers_;
  int sequence_ = 0;
  int moduleRequests_ = 0;
  int approvals_ = 0;
};

}  // namespace cardsim
