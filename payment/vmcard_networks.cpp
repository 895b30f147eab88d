// The three network runs of the card unit: NICE with its tries and relay fall-back, KSNET
// over the relay or the internet module, and the card-reader service.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpSocket>

#include "payment/cardexchange.h"
#include "payment/cardmessages.h"
#include "payment/signatureprovider.h"
#include "payment/vmcard.h"
#include "platform/core/cp949.h"
#include "shell/k0main.h"

using namespace zelu::payment;
using zelu::cp949::decode;
using zelu::cp949::encode;

namespace {

// Shared by the NICE and KSNET loops. For a card approval, try 0 sends the request, try 1 turns it
// into a reversal, and tries 2 and 3 resend those same reversal bytes.
constexpr int kTries = 4;  // the first send and three more
constexpr int kKsnetTimeoutSeconds = 30;
constexpr int kKsnetRelayConnectMs = 2000;

// A reply of nothing but whitespace counts as no reply; both loops then turn a successful result
// code into -999.
bool isBlank(const QByteArray& reply) { return reply.trimmed().isEmpty(); }

// Gives the log an entry to write when there is no reply text, in the same encoding as a real
// reply.
QByteArray noReplyText(int result) { return encode(QStringLiteral("응답 에러 : %1").arg(result)); }

QString relayTimeoutMessage() {
  return QStringLiteral(
      "VAN 전용선 서버의 응답이 없습니다.\r승인되었을 수 있으므로 반드시 재무팀에 연락하여 "
      "해당 승인자료가 있는지 확인한 후 다시 시도하십시오.");
}

}  // namespace

// Maps a load failure to one of the codes eDL1 to eDL4 and names the module file in the message.
// It only reports; the caller still has to return false.
void TPOSCard::SetModuleLoadError(ModuleLoad load, const QString& moduleFile) {
  switch (load) {
    case ModuleLoad::FileMissing:
      ResultCode = QStringLiteral("eDL1");
      Message = moduleFile + QStringLiteral(" 파일이 없습니다.");
      break;
    case ModuleLoad::NotLoadable:
      ResultCode = QStringLiteral("eDL2");
      Message = QStringLiteral("신용카드 모듈(%1)을 열 수 없습니다.\r파일이 깨졌거나 바이러스 감염 등일 수 있습니다.")
                    .arg(moduleFile);
      break;
    case ModuleLoad::EntryMissing:
      ResultCode = QStringLiteral("eDL3");
      Message = QStringLiteral("신용카드 모듈 함수를 불러올 수 없습니다.\r오래된 파일(%1)이거나 파일이 깨졌을 수 있습니다.")
                    .arg(moduleFile);
      break;
    // Loaded can arrive here too, because the callers also report a load that succeeded but left
    // the module pointer empty.
    case ModuleLoad::Loaded:
    case ModuleLoad::LoadError:
      ResultCode = QStringLiteral("eDL4");
      Message = QStringLiteral("신용카드 모듈(%1)을 여는 동안 에러가 발생했습니다.").arg(moduleFile);
      break;
  }
}

// Takes card number, amount and instalments from this object, so they must be set before the call.
// True means the request may go out, with or without a signature; only a cancelled dialog stops
// it.
bool TPOSCard::AskSignature(bool nice) {
  SignatureRequest request;
  request.port = SignPadPort;
  request.baud = SignPadBaud;
  request.cardNo = CardNo;
  request.amount = Amount;
  request.installments = Installments;
  request.plain = PlainSignDialog;
  request.folder = Folder;
  // The dialog lives on the user-interface thread, also when the exchange runs on a worker.
  SignatureResult result;
  // The lambda writes to a local variable by reference and the switch reads it straight
  // afterwards, so this call has to block until the dialog is closed.
  RunOnUiThread([&] {
    result = nice ? signatureProvider().niceSignature(request) : signatureProvider().ksnetSignature(request);
  });
  switch (result.outcome) {
    case SignatureResult::Outcome::Signed:
      SignData = result.signData;
      SignFileName = result.signFileName;
      return true;
    case SignatureResult::Outcome::NoSignature:
      // Going on unsigned must leave no older signature behind: ApproveKsnet picks its mode by
      // whether SignData is empty, and ApproveNice sends SignData along.
      SignData.clear();
      SignFileName.clear();
      return true;
    case SignatureResult::Outcome::Cancelled:
      break;
  }
  ResultCode = result.resultCode;
  Message = result.message;
  return false;
}

// Sends one line and waits for one line back over a connection used once. A negative
// connectTimeoutMs sets no limit on the connection wait. The reply is filled only when the result
// is Line.
TPOSCard::RelayRead TPOSCard::RelayExchange(int port, int connectTimeoutMs, const QByteArray& line,
                                            QByteArray& reply) const {
  QTcpSocket socket;
  socket.connectToHost(RelayHost, static_cast<quint16>(port));
  if (!socket.waitForConnected(connectTimeoutMs)) return RelayRead::Failed;
  socket.write(line + "\r\n");
  // The reply may take the network's full time; past the read time-out the request's fate
  // is unknown, which is not the same as a failed connection.
  const QDeadlineTimer deadline{std::chrono::seconds(settings_.relayReadTimeoutSeconds)};
  while (socket.bytesToWrite() > 0)
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) {
      socket.abort();
      return deadline.hasExpired() ? RelayRead::TimedOut : RelayRead::Failed;
    }
  while (!socket.canReadLine()) {
    if (deadline.hasExpired()) {
      socket.abort();
      return RelayRead::TimedOut;
    }
    // A wait that ends without data is no failure while the socket is still connected; the loop
    // goes round and checks the deadline. The last canReadLine accepts a full line that arrived
    // just before the relay closed the connection.
    if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())) &&
        socket.state() != QAbstractSocket::ConnectedState && !socket.canReadLine()) {
      socket.abort();
      return RelayRead::Failed;
    }
  }
  reply = socket.readLine();
  // The line feed has to go first, or the carriage return before it would not be at the end:
  // "OK\r\n" becomes "OK\r", then "OK".
  if (reply.endsWith('\n')) reply.chop(1);
  if (reply.endsWith('\r')) reply.chop(1);
  socket.abort();
  return RelayRead::Line;
}

// Asks for the signature, then sends through the module up to kTries times. The first send may be
// diverted to NiceRelay; an approval whose fate is unclear is followed by its reversal rather than
// by a second approval.
bool TPOSCard::ApproveNice() {
  // Set in advance so that a failed load can return at once; cleared again as soon as the module
  // is there.
  ResultCode = QStringLiteral("eDLL");
  Message = QStringLiteral("NicePosV205.dll 파일을 불러올 수 없습니다.");
  std::unique_ptr<NiceModule> module;
  if (cardModuleLoader().loadNice(Folder, module) != ModuleLoad::Loaded || !module) return false;
  ResultCode.clear();
  Message.clear();

  if (PayKind == kCreditCard && SignPadPort > 0 && !AskSignature(true)) return false;

  QByteArray request;
  int result = 0;
  for (int i = 0; i < kTries; ++i) {
    if (i == 0)
      request = BuildNiceRequest(*this);
    else if (i == 1 && Approve)
      request = niceReversal(request, PayKind);  // the first try may have been approved
    WriteCardLog(true, request, true, LogLayout::NiceRequest);

    QByteArray reply;
    // Checked before the first send only. At -1 nothing has gone out over the internet yet, so
    // handing the same request to the relay cannot approve it twice. A 0, host not checked, goes
    // on to the send.
    if (i == 0 && PingVan(VanHost, VanPort) == -1) {
      result = -1;
      WriteCardLog(false, encode(QStringLiteral("VAN 서버 PING 에러로 전용선으로 우회")), false);
    } else {
      result = module->Pos_Send(VanHost, VanPort, request, encode(SignData.mid(4)), reply);
      reply = reply.left(451);
      // A success without content proves nothing. As -999 it passes the checks below and, for an
      // approval, leads to the reversal on the next try.
      if (result == 1 && isBlank(reply)) result = -999;
      WriteCardLog(false, isBlank(reply) ? noReplyText(result) : reply, true);
    }

    if (result == 1) {
      // For an approval, an answer after the first try belongs to the reversal, so it is not
      // parsed as a sale; the cashier is told to approve again.
      if (i > 0) {
        ResultCode = QStringLiteral("eCAN");
        Message = QStringLiteral("VAN사와 통신이 불안정하여 승인 후 취소 처리 하였습니다.\r다시 승인 하십시오.");
        return false;
      }
      const bool ok = ParseNiceReply(reply, *this);
      if (ok) AppendCardDemon();
      if (ok || !niceApprovedUnusable(reply)) return ok;
      if (Approve) continue;  // approved without a usable approval: the next try reverses it
      Message = unusableApprovalMessage();
      return false;
    }
    // These two results end the run at once, with no further try and no reversal.
    if (result == -6 || result == -7) {
      ResultCode = QStringLiteral("e ") + QString::number(result);
      Message = QStringLiteral("서명패드 설정이 잘못되었거나 서명자료에 문제가 있습니다.");
      return false;
    }
    if (result == -1 && i == 0) return NiceRelay(request);
  }
  // Reached when all tries are used up; the code shows the last result, for example "e -999".
  ResultCode = QStringLiteral("e ") + QString::number(result);
  Message = PayKind == kCreditCard
                ? QStringLiteral("VAN사와 통신이 불안정합니다.\r반드시 재무팀에 연락하여 카드사에 해당 카드 "
                                 "승인자료가 있는지 확인하십시오.")
                : QStringLiteral("VAN사와 통신이 불안정하여 정상 처리되지 않았으므로 다시 시도하십시오.");
  return false;
}

// Sends the request built by ApproveNice as one relay line and reads the answer with the same
// parser as the module's reply. A time-out gets its own code because the sale may have been
// approved.
bool TPOSCard::NiceRelay(const QByteArray& request) {
  QByteArray reply;
  switch (RelayExchange(RelayPort, -1, niceRelayLine(*this, request), reply)) {
    case RelayRead::Failed:
      ResultCode = QStringLiteral("eSVR");
      Message = QStringLiteral("VAN 인터넷망 및 전용선 서버와 통신할 수 없습니다.\r잠시 후 다시 시도 하십시오.");
      return false;
    case RelayRead::TimedOut:
      ResultCode = kRelayTimeoutCode;
      Message = relayTimeoutMessage();
      return false;
    case RelayRead::Line:
      break;
  }
  const bool ok = ParseNiceReply(reply, *this);
  // The cut counts CP949 bytes, not characters: a Hangul syllable takes two, so the tag alone uses
  // 9 of the 50. The unusable-approval warning is set after this and so stays whole.
  Message = decode(CutBytes(encode(QStringLiteral("[전용선] ") + Message), 1, 50));
  // The relay carries no reversal: an approval it cannot record is named to the cashier.
  if (!ok && niceApprovedUnusable(reply)) Message = QStringLiteral("[전용선] ") + unusableApprovalMessage();
  return ok;
}

// The module is loaded only for the internet route, and before the signature, so a customer does
// not sign for a request that cannot be sent. Both routes share the signature step.
bool TPOSCard::ApproveKsnet() {
  std::unique_ptr<KsnetModule> module;
  if (KsnetUseInternet) {
    const ModuleLoad load = cardModuleLoader().loadKsnet(Folder, module);
    if (load != ModuleLoad::Loaded || !module) {
      SetModuleLoadError(load, QStringLiteral("KSNet_ADSL.dll"));
      KsnetUseInternet = false;  // the next request goes over the relay again
      return false;
    }
  }
  ResultCode.clear();
  Message.clear();
  const bool card = PayKind == kCreditCard;
  if (card && SignPadPort > 0 && !AskSignature(false)) return false;
  if (!KsnetUseInternet) return KsnetRelay();

  const int mode = card && !SignData.isEmpty() ? 2 : 1;
  const bool cardApproval = card && Approve;
  QByteArray request;
  int result = 0;
  // Every pass returns or continues, so the loop needs no condition. Only card approvals move i
  // on; cancels and cash receipts are sent once.
  for (int i = 0;;) {
    if (i == 0)
      request = BuildKsnetRequest(*this);
    else if (i == 1 && cardApproval)
      request = ksnetReversal(request);
    WriteCardLog(true, request, true, LogLayout::KsnetRequest);

    QByteArray reply;
    result = module->RequestApproval(VanHost, VanPort, mode, request, reply, kKsnetTimeoutSeconds);
    reply = reply.left(451);
    if (result > 0 && isBlank(reply)) result = -999;
    WriteCardLog(false, isBlank(reply) ? noReplyText(result) : reply, true);

    if (result > 0) {
      if (i > 0) {
        ResultCode = QStringLiteral("eCAN");
        Message = QStringLiteral(
            "VAN사와 통신이 불안정하여 망상취소 하였습니다.\r(승인되지 않았거나, 승인 후 취소되었을 수 있습니다.)");
        return false;
      }
      const bool ok = ParseKsnetReply(reply, *this);
      if (ok) AppendCardDemon();
      if (ok || !ksnetApprovedUnusable(reply)) return ok;
      if (cardApproval) {  // approved without a usable approval: the next try reverses it
        ++i;
        continue;
      }
      Message = unusableApprovalMessage();  // no reversal for it on this network
      return false;
    }
    // The increment runs for card approvals only. Failures at i = 0, 1 and 2 continue with 1, 2
    // and 3; a failure at 3 makes it 4 and ends the loop after four sends.
    if (cardApproval && ++i < kTries) continue;
    if (cardApproval) {
      ResultCode = QStringLiteral("e ") + QString::number(result);
      Message = QStringLiteral("VAN사와 통신이 불안정합니다.\r반드시 재무팀에 연락하여 해당 카드 승인자료가 있는지 확인하십시오.");
    } else {
      // Padded to three characters, then cut to three: 5 gives "e005", -1 gives "e-01" and -999
      // gives "e-99".
      ResultCode = QStringLiteral("e") + QString::asprintf("%03d", result).left(3);
      Message = decode(reply);
    }
    return false;
  }
}

// Makes one attempt without a reversal. What it leaves in KsnetUseInternet decides the route of
// the next request, not of this one.
bool TPOSCard::KsnetRelay() {
  const QByteArray line = ksnetRelayLine(*this, BuildKsnetRequest(*this));
  WriteCardLog(true, line, true, LogLayout::KsnetRelayLine);
  QByteArray reply;
  bool ok = false;
  // Spreads requests over ten neighbouring ports, RelayPort to RelayPort + 9; bounded(10) never
  // returns 10.
  const int port = RelayPort + static_cast<int>(QRandomGenerator::global()->bounded(10));
  switch (RelayExchange(port, kKsnetRelayConnectMs, line, reply)) {
    case RelayRead::Line:
      ok = ParseKsnetReply(reply, *this);
      Message = QStringLiteral("[전용선] ") + Message;
      if (!ok && ksnetApprovedUnusable(reply)) {
        Message = QStringLiteral("[전용선] ") + unusableApprovalMessage();  // never "approve again"
        KsnetUseInternet = true;
      } else if (!ok) {
        Message += QStringLiteral("\r인터넷망으로 승인하려면 다시 시도 하십시오.");
        // A refusal with a non-zero numeric code came from a working relay, so the next request
        // stays on it.
        if (TextToInt(ResultCode) == 0) KsnetUseInternet = true;  // no refusal code: the relay failed
      }
      break;
    case RelayRead::Failed:
      ResultCode = QStringLiteral("eSVR");
      Message = QStringLiteral("VAN 전용선 서버와 통신할 수 없습니다.\r인터넷망으로 승인하려면 다시 시도 하십시오.");
      // There is no reply here, so the message stands in for it and the log call at the end still
      // has something to write.
      reply = encode(Message);
      KsnetUseInternet = true;
      break;
    case RelayRead::TimedOut:
      ResultCode = kRelayTimeoutCode;
      Message = relayTimeoutMessage();
      reply = encode(Message);
      KsnetUseInternet = true;
      break;
  }
  WriteCardLog(false, reply, true);
  return ok;
}

// One call to the reader service does the whole exchange; it is not repeated or reversed here.
bool TPOSCard::ApproveKscat() {
  std::unique_ptr<KscatModule> module;
  const ModuleLoad load = cardModuleLoader().loadKscat(Folder, module);
  if (load != ModuleLoad::Loaded || !module) {
    SetModuleLoadError(load, QStringLiteral("ksnetcomm.dll"));
    return false;
  }
  ResultCode.clear();
  Message.clear();
  const QString signFile = QDir::current().filePath(QStringLiteral("sign.bmp"));
  // Removed before the call, so that a file found afterwards comes from this payment and not from
  // an earlier one.
  QFile::remove(signFile);

  const QByteArray request = BuildKscatRequest(*this);
  QByteArray reply;
  const int result = module->KSCATApproval(reply, settings_.readerHost, settings_.readerPort, request);
  RunOnUiThread([] {
    if (frmK0Main) {  // the reader's own window may have taken the foreground
      frmK0Main->raise();
      frmK0Main->activateWindow();
    }
  });
  reply = reply.left(1025);
  // Below 1 there is no reply to parse; the bare number becomes the result code.
  if (result < 1) {
    ResultCode = QString::number(result);
    Message = QStringLiteral(
        "KSCAT 프로그램이 실행(서비스 시작)되지 않았거나, IC리더가 연결되지 않았습니다(전산실에 문의).");
    return false;
  }
  QString transactionId;
  if (parseKscatReply(reply, *this, &transactionId) != KscatOutcome::Approved) return false;
  // The signature counts only above 50000: at exactly 50000 the name stays empty even if the file
  // exists.
  SignFileName = Amount > 50000 && QFile::exists(signFile) ? QStringLiteral("sign.bmp") : QString();
  // Set only after an approval, so a refused or failed run keeps the id of the one before.
  LastCardUtid = transactionId;
  return true;
}
