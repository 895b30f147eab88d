/*
 * Runs one credit card or cash receipt request, approval or cancel, from its settings to its logs.
 * ApprovalCard and ApprovalCash each build a TPOSCard, whose constructor picks the network address
 * and may start a helper program. Execute then stores the request, clears the old results and
 * hands over to the method for the VAN kind. A success is written to CardDrv.ini, then journalled.
 * ResultCode links the steps: a code set during construction stops the request before it is sent.
 */
#include "payment/vmcard.h"
#include "platform/core/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTcpSocket>

#include "payment/cardjournal.h"
#include "payment/cardmessages.h"
#include "platform/core/appclock.h"
#include "platform/core/cp949.h"
#include "platform/core/inifile.h"
#include "shell/zzc000.h"

using namespace zelu::payment;
using zelu::cp949::encode;

namespace {

constexpr int kReaderCheckTimeoutMs = 1000;
constexpr int kCompanionTimeoutMs = 1000;
// The companion program's notice: WM_USER + 3601.
constexpr int kCompanionNotice = 0x0400 + 3601;

bool isEightDigits(const QString& s) {
  if (s.size() != 8) return false;
  for (QChar c : s)
    if (!c.isDigit()) return false;
  return true;
}

// A fixed-width field of CardDemon.dat: negative width left-aligned, positive right-aligned.
QByteArray demonField(const QString& value, int width) { return textField(value, std::abs(width), width > 0); }

// Opening with Append creates a missing file but not a missing folder, in which case the result is
// false. A short write also counts as failure.
bool appendToFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
  return f.write(bytes) == bytes.size();
}

// Approvals go to the journal the moment they are granted; a granted cancel settles the
// approval it cancelled.
void journalResult(const TPOSCard& card) {
  const JournalKind kind = card.PayKind == kCashReceipt ? JournalKind::CashReceipt : JournalKind::Card;
  // A cancel makes no entry of its own. It marks the entry found by the original approval's date
  // and number, and records the cancel's own date and number with it. Execute has already filled
  // an empty original date with the sale date.
  if (!card.Approve) {
    JournalMarkSettled(card.Folder, kind, card.OrigApprovalDate, card.OrigApprovalNo, QStringLiteral("cancelled"),
                       card.ApprovalDate, card.ApprovalNo);
    return;
  }
  JournalEntry e;
  e.saleDate = card.SaleDate;
  e.upjang = card.Upjang;
  e.posNo = card.PosNo;
  e.billNo = card.BillNo;
  e.kind = kind;
  e.amount = card.Amount;
  // CardNo holds an identity number for cash receipts, so the kind decides which mask applies
  // before anything reaches the journal.
  e.maskedNo = kind == JournalKind::Card ? maskCardNumber(card.CardNo) : maskIdNumber(card.CardNo);
  e.approvalDate = card.ApprovalDate;
  e.approvalNo = card.ApprovalNo;
  JournalApprovalTaken(card.Folder, e);
}

}  // namespace

namespace zelu::payment {

QString logTimestamp(const QDateTime& t, bool withSeconds) {
  const int hour = t.time().hour();
  // Turns 0-23 into a 12-hour clock where 0 and 12 both show as 12: 00:05 gives "오전 12:05", 12:05
  // gives "오후 12:05" and 13:07 gives "오후 01:07".
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  QString text = t.toString(QStringLiteral("yyyy-MM-dd ")) + (hour < 12 ? QStringLiteral("오전") : QStringLiteral("오후")) +
                 QLatin1Char(' ') + QString::number(hour12).rightJustified(2, QLatin1Char('0')) +
                 t.toString(QStringLiteral(":mm"));
  if (withSeconds) text += t.toString(QStringLiteral(":ss.zzz"));
  return text;
}

// Three answers: 0 when Host is not an IPv4 address in digits (host names are not looked up), 1
// when the port accepts a connection, -1 when it does not within kConnectTimeoutMs. Blocks the
// caller while it waits and sends no data.
int PingVan(const QString& Host, int Port) {
  QHostAddress address;
  if (!address.setAddress(Host) || address.protocol() != QAbstractSocket::IPv4Protocol) return 0;
  QTcpSocket socket;
  socket.connectToHost(address, static_cast<quint16>(Port));
  const bool up = socket.waitForConnected(kConnectTimeoutMs);
  socket.abort();
  return up ? 1 : -1;
}

}  // namespace zelu::payment

TPOSCard::TPOSCard(const QString& TerminalId, int SignPadPort, int SignPadBaud, bool PlainSignDialog,
                   const QString& SaleDate, const QString& Upjang, const QString& PosNo, int BillNo, int PaySeq,
                   const QString& RelayHost, int RelayPort, const QString& Folder, int VanKind) {
  // Paths are built by plain joining later, so the folder must end in a separator: "C:/pos"
  // becomes "C:/pos/". The parameters hide the members of the same name, hence this-> throughout
  // the constructor.
  this->Folder = Folder.endsWith(QLatin1Char('/')) || Folder.endsWith(QLatin1Char('\\')) ? Folder : Folder + '/';
  // Must come before the lines below, which take the VAN address, the relay defaults and the
  // companion socket from these settings.
  settings_ = CardSettings::read(this->Folder);
  this->VanKind = VanKind <= 0 ? kVanKsnet : VanKind;
  if (this->VanKind == kVanNice) {
    VanHost = settings_.niceHost;
    VanPort = settings_.nicePort;
  } else {
    VanHost = settings_.ksnetHost;
    VanPort = settings_.ksnetPort;
  }
  this->TerminalId = TerminalId;
  this->SignPadPort = SignPadPort;
  this->SignPadBaud = SignPadBaud;
  this->PlainSignDialog = PlainSignDialog;
  this->Upjang = Upjang;
  this->PosNo = PosNo;
  this->BillNo = BillNo;
  this->PaySeq = PaySeq;
  this->SaleDate = SaleDate.isEmpty() ? GetTodayText() : SaleDate;

  // This kind works through the reader service, so it skips the relay address and the companion
  // program. A failed start leaves a ResultCode, which Execute checks first.
  if (this->VanKind == kVanKscat) {
    StartReaderService();
    return;
  }
  if (this->VanKind > kVanKsnet) return;
  // The caller's relay wins; an empty host or port 0 falls back to the settings, each on its own.
  this->RelayHost = RelayHost.isEmpty() ? settings_.relayHost : RelayHost;
  this->RelayPort = RelayPort == 0 ? settings_.relayPort : RelayPort;
  // The signature pads need no registration here. The companion program is started when it
  // is installed and not running.
  const QString companion = this->Folder + QStringLiteral("CardDemon.exe");
  // The file test comes first, so a till without the companion does not wait on its socket.
  // Started detached, the program keeps running after this one ends.
  if (QFileInfo::exists(companion) && !CompanionRunning()) QProcess::startDetached(companion, {}, this->Folder);
}

void TPOSCard::StartReaderService() {
  // The reader service counts as running when it accepts a connection.
  QTcpSocket probe;
  probe.connectToHost(settings_.readerHost, static_cast<quint16>(settings_.readerPort));
  // Blocks for up to one second when nothing answers. The connection is only a test and is dropped
  // at once.
  const bool running = probe.waitForConnected(kReaderCheckTimeoutMs);
  probe.abort();
  // An empty program setting means there is nothing to start, and this is not treated as an error.
  if (running || settings_.readerProgram.isEmpty()) return;
  // A relative program path is taken from the program folder, not from the current directory.
  const QString program =
      QDir::isAbsolutePath(settings_.readerProgram) ? settings_.readerProgram : Folder + settings_.readerProgram;
  if (!QFileInfo::exists(program)) {
    // A constructor cannot return a result, so the error is left in ResultCode and Message;
    // Execute then returns false and the caller reads them as the request's answer.
    ResultCode = QStringLiteral("eFIL");
    Message = QStringLiteral("KSCAT.exe 파일이 없습니다.");
  } else if (!QProcess::startDetached(program, {}, Folder)) {
    ResultCode = QStringLiteral("eEXE");
    Message = QStringLiteral("KSNET CAT 프로그램을 실행할 수 없습니다.");
  }
}

// The companion counts as running when its local socket accepts a connection within one second; no
// notice is sent here.
bool TPOSCard::CompanionRunning() const {
  QLocalSocket socket;
  socket.connectToServer(settings_.companionSocket);
  const bool up = socket.waitForConnected(kCompanionTimeoutMs);
  socket.abort();
  return up;
}

bool TPOSCard::ApproveCard(bool Approve, const QString& CardData, bool Keyed, qint64 Amount, qint64 Vat,
                           qint64 ServiceCharge, int Installments, const QString& OrigApprovalDate,
                           const QString& OrigApprovalNo, const QString& BizRegNo) {
  // Anything below two instalments is a single payment and is sent as 0: 1 becomes 0, 3 stays 3.
  return Execute(kCreditCard, Approve, CardData, Keyed, Amount, Vat, ServiceCharge, Installments < 2 ? 0 : Installments,
                 OrigApprovalDate, OrigApprovalNo, BizRegNo);
}

// Shares Execute with card payments: the instalments argument carries the receipt type instead, 0
// for personal and 1 otherwise. There is no service charge, and the empty business number makes
// Execute use the one in the settings.
bool TPOSCard::ApproveCashReceipt(bool Approve, const QString& IdNo, qint64 Amount, qint64 Vat, bool Personal,
                                  const QString& OrigApprovalDate, const QString& OrigApprovalNo) {
  // A number of 13 characters or fewer was typed; a longer one is a card's track.
  return Execute(kCashReceipt, Approve, IdNo, zelu::cp949::byteLength(IdNo) <= 13, Amount, Vat, 0, Personal ? 0 : 1,
                 OrigApprovalDate, OrigApprovalNo, QString());
}

bool TPOSCard::Execute(int PayKind, bool Approve, const QString& CardData, bool Keyed, qint64 Amount, qint64 Vat,
                       qint64 ServiceCharge, int Installments, const QString& OrigApprovalDate,
                       const QString& OrigApprovalNo, const QString& BizRegNo) {
  // Stops before any field is changed, so the code and message already there reach the caller. A
  // code left by an earlier request on the same object blocks as well, which is why the functions
  // below build a new TPOSCard each time.
  if (!ResultCode.isEmpty()) return false;
  this->PayKind = PayKind;
  this->Approve = Approve;
  this->CardData = CardData;
  this->Keyed = Keyed;
  this->Amount = Amount;
  this->Vat = Vat;
  this->ServiceCharge = ServiceCharge;
  this->Installments = Installments;
  // Track data has the card number before the first '=': "1234567890=9912" gives "1234567890".
  // Without a '=' the whole text is the number, as with typed cards and identity numbers.
  const qsizetype eq = CardData.indexOf(QLatin1Char('='));
  CardNo = eq < 0 ? CardData : CardData.left(eq);
  // An approval must not carry an original, so both fields are emptied. A cancel without an
  // original date is taken to be for a sale on SaleDate.
  if (Approve) {
    this->OrigApprovalDate.clear();
    this->OrigApprovalNo.clear();
  } else {
    this->OrigApprovalDate = OrigApprovalDate.isEmpty() ? SaleDate : OrigApprovalDate;
    this->OrigApprovalNo = OrigApprovalNo;
  }
  this->BizRegNo = BizRegNo.isEmpty() ? settings_.bizRegNo : BizRegNo;

  // Results start blank, so a refusal cannot show an approval number or signature from an earlier
  // request.
  ResultCode.clear();
  AcquirerCode.clear();
  AcquirerName.clear();
  IssuerCode.clear();
  IssuerName.clear();
  ApprovalNo.clear();
  Message.clear();
  MerchantNo.clear();
  ApprovalDate.clear();
  ApprovalTime.clear();
  SignData.clear();
  SignFileName.clear();
  ApprovedAmount = 0;

  // Kinds other than kVanNice and kVanKsnet all go to ApproveKscat. Only a success is written to
  // CardDrv.ini, so a refusal leaves the previous contents in place.
  const bool ok = VanKind == kVanNice ? ApproveNice() : VanKind == kVanKsnet ? ApproveKsnet() : ApproveKscat();
  if (ok) WriteCardDrvIni();
  return ok;
}

// Names the log file by sale date, so a sale that runs past midnight stays in one log. A SaleDate
// that is not eight digits, such as "2024-01-05", gives today's date instead.
QString TPOSCard::LogDate() const { return isEightDigits(SaleDate) ? SaleDate : GetTodayText(); }

void TPOSCard::WriteCardDrvIni() const {
  zelu::IniFile ini(Folder + QStringLiteral("CardDrv.ini"));
  const QString sec = QStringLiteral("Approval");
  const std::pair<const char*, QString> keys[] = {
      {"LastTime", zelu::AppClock::now().toString(QStringLiteral("yyyyMMddhhmmss"))},
      {"Approval", Approve ? QStringLiteral("1") : QStringLiteral("0")},
      {"Type", PayKind == kCashReceipt ? QStringLiteral("2") : QStringLiteral("1")},
      {"CardNo", maskedCardData(*this)},  // never the number, track or expiry in the clear
      {"Upjang", Upjang},
      {"PosNo", PosNo},
      {"Amt", QString::number(Amount)},
      {"CompanyCode", AcquirerCode},
      {"CompanyName", AcquirerName},
      {"IssueCode", IssuerCode},
      {"IssueName", IssuerName},
      {"ApprovalNo", ApprovalNo},
      {"JoinNo", MerchantNo},
      {"ApprovalDate", ApprovalDate},
      {"ApprovalTime", ApprovalTime},
      {"SignFileName", SignFileName},
      {"Card_UTID", LastCardUtid},
  };
  for (const auto& [key, value] : keys)
    if (!ini.writeString(sec, QString::fromLatin1(key), value)) return;  // a failed write is ignored
}

void TPOSCard::WriteCardLog(bool IsRequest, const QByteArray& Text, bool AsHex, LogLayout layout) const {
  const QString folder = Folder + QStringLiteral("CardLog");
  QDir().mkpath(folder);
  // The label has two values: every kind other than kVanNice is logged as KSNET.
  const QString header = QStringLiteral("[") + (VanKind == kVanNice ? QStringLiteral("NICE") : QStringLiteral("KSNET")) +
                         QStringLiteral(" - ") +
                         (PayKind == kCashReceipt ? QStringLiteral("현금영수증") : QStringLiteral("신용카드")) +
                         QLatin1Char(' ') + (Approve ? QStringLiteral("승인") : QStringLiteral("취소")) +
                         QLatin1Char(' ') + (IsRequest ? QStringLiteral("요청") : QStringLiteral("응답")) +
                         QStringLiteral(" : ") + logTimestamp(zelu::AppClock::now(), true) + QLatin1Char(']');
  // Masking works on the raw message, whose fields the layout describes, so it has to come before
  // the hex conversion. Both the plain and the hex form then hold masked data.
  const QByteArray safe = maskMessageForLog(Text, layout, *this);
  // The header is encoded to CP949 here, while the message bytes are written as they are. The file
  // is opened without text mode, so line ends are spelled out as CR LF.
  appendToFile(folder + QLatin1Char('/') + LogDate() + QStringLiteral(".log"),
               encode(header) + "\r\n" + (AsHex ? HexText(safe).toLatin1() : safe) + "\r\n\r\n");
}

// Adds one fixed-width line to the companion's queue file and then tells the companion about it.
// The existing lines are read first because the file is rewritten whole.
void TPOSCard::AppendCardDemon() const {
  const QString path = Folder + QStringLiteral("CardDemon.dat");
  QList<QByteArray> lines;
  QFile in(path);
  if (in.open(QIODevice::ReadOnly)) {
    const QByteArray content = in.readAll();
    in.close();
    lines = content.split('\n');
    // A file ending in a line break splits with an empty last piece: "a\r\nb\r\n" gives "a\r",
    // "b\r" and "". Dropping that piece and each '\r' keeps the rewrite below from adding blank
    // lines or doubled line ends.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QByteArray& l : lines)
      if (l.endsWith('\r')) l.chop(1);
  }
  const QString maskedNo = PayKind == kCashReceipt ? maskIdNumber(CardNo) : maskCardNumber(CardNo);
  QByteArray line;
  // Fields have no separators and are found by position alone, so changing a width or the order
  // shifts everything after it. SaleDate takes bytes 0-7, Upjang 8-11 and PosNo 12-13.
  line += demonField(SaleDate, 8);
  line += demonField(Upjang, 4);
  line += demonField(PosNo, 2);
  // Padded twice: a four-character number first, then left-aligned in ten bytes.
  line += demonField(QString::fromLatin1(numberField(BillNo, 4)), -10);
  line += "N";  // a live request
  line += PayKind == kCashReceipt ? "2" : "1";
  line += Approve ? "Y" : "N";
  line += demonField(QString::number(Amount), 10);
  line += demonField(maskedNo, -20);
  line += numberField(Installments, 2);
  line += demonField(ApprovalNo, -12);
  line += demonField(ApprovalDate, 8);
  line += demonField(ApprovalTime, -6);
  line += demonField(AcquirerCode, -4);
  line += demonField(AcquirerName, -20);
  line += demonField(IssuerCode, -4);
  line += demonField(IssuerName, -20);
  line += demonField(MerchantNo, -15);
  line += demonField(OrigApprovalNo, -12);
  line += demonField(OrigApprovalDate, 8);
  line += demonField(ResultCode, 4);
  // The message goes last because it has no fixed width. The widths before it add up to 172 bytes,
  // so it begins at offset 172 and runs to the line end.
  line += encode(Message);
  lines.append(line);

  QByteArray content;
  for (const QByteArray& l : lines) content += l + "\r\n";
  // Rewritten whole in one step: a crash mid-write never cuts the companion's queue.
  if (!zelu::writeFileAtomically(path, content)) return;

  // The notice follows the finished write, so the companion finds the new line when it looks. The
  // line stays in the file even when the companion is not installed or does not answer.
  if (!QFileInfo::exists(Folder + QStringLiteral("CardDemon.exe"))) return;
  QLocalSocket companion;
  companion.connectToServer(settings_.companionSocket);
  if (!companion.waitForConnected(kCompanionTimeoutMs)) return;
  // Sent as decimal text with a line end: 1024 + 3601 gives "4625\n".
  companion.write(QByteArray::number(kCompanionNotice) + '\n');
  // The socket is local to this method and no event loop runs here, so the bytes must be pushed
  // out before it is closed and destroyed.
  companion.waitForBytesWritten(kCompanionTimeoutMs);
  companion.disconnectFromServer();
}

// Empty text writes nothing. The file is named by the current day under AppPath, unlike the card
// log, which goes by sale date under the request's folder; one clock reading serves both the entry
// and the file name.
void WriteStepLog(const QString& Step, const QString& Text) {
  if (Text.isEmpty()) return;
  const QDateTime now = zelu::AppClock::now();
  const QString entry = QLatin1Char('[') + logTimestamp(now, false) + QLatin1Char(' ') + Step + QStringLiteral("]\r\n") +
                        Text + QStringLiteral("\r\n\r\n");
  appendToFile(AppPath + QStringLiteral("log/") + now.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log"),
               encode(entry));
}

bool ApprovalCard(bool Approve, const QString& SaleDate, const QString& Upjang, const QString& PosNo, int BillNo,
                  int PaySeq, const QString& CardData, bool Keyed, qint64 Amount, qint64 Vat, qint64 ServiceCharge,
                  int Installments, const QString& OrigApprovalDate, const QString& OrigApprovalNo,
                  const QString& TerminalId, const QString& BizRegNo, bool PlainSignDialog, int SignPadPort,
                  int SignPadBaud, const QString& RelayHost, int RelayPort, const QString& ProgramFolder, int VanKind,
                  QString& ApprovalDate, QString& ApprovalNo, QString& AcquirerCode, QString& AcquirerName,
                  QString& IssuerCode, QString& IssuerName, qint64& ApprovedAmount, QString& MerchantNo,
                  QString& ResultCode, QString& Message, QString& SignFileName, QString& CardNo) {
  WriteStepLog(QStringLiteral("카드 1"), QStringLiteral("승인 요청 전"));
  TPOSCard card(TerminalId, SignPadPort, SignPadBaud, PlainSignDialog, SaleDate, Upjang, PosNo, BillNo, PaySeq,
                RelayHost, RelayPort, ProgramFolder, VanKind);
  const bool ok = card.ApproveCard(Approve, CardData, Keyed, Amount, Vat, ServiceCharge, Installments, OrigApprovalDate,
                                   OrigApprovalNo, BizRegNo);
  // Journalled before the results are handed back, so the approval is on record before the caller
  // does anything with it.
  if (ok) journalResult(card);
  // After a refusal only ResultCode and Message are set below; the other output parameters keep
  // whatever the caller had in them, so the return value must be checked first.
  if (ok) {
    ApprovalDate = card.ApprovalDate;
    ApprovalNo = card.ApprovalNo;
    AcquirerCode = card.AcquirerCode;
    AcquirerName = card.AcquirerName;
    IssuerCode = card.IssuerCode;
    IssuerName = card.IssuerName;
    ApprovedAmount = card.ApprovedAmount;
    MerchantNo = card.MerchantNo;
    SignFileName = card.SignFileName;
    CardNo = card.CardNo;
  }
  ResultCode = card.ResultCode;
  Message = card.Message;
  WriteStepLog(QStringLiteral("카드 2"), ok ? QStringLiteral("승인 성공") : QStringLiteral("승인 거절"));
  return ok;
}

bool ApprovalCash(bool Approve, const QString& SaleDate, const QString& Upjang, const QString& PosNo, int BillNo,
                  int PaySeq, const QString& IdNo, qint64 Amount, qint64 Vat, bool Personal,
                  const QString& OrigApprovalDate, const QString& OrigApprovalNo, const QString& TerminalId,
                  const QString& RelayHost, int RelayPort, const QString& ProgramFolder, int VanKind,
                  QString& ApprovalDate, QString& ApprovalNo, QString& ResultCode, QString& Message, QString& CardNo) {
  // The general number "0100001234" is always sent as personal.
  const bool personal = Personal || IdNo.trimmed() == QLatin1String("0100001234");
  // A cash receipt passes no signature pad: port 0, speed 0 and no plain dialog.
  TPOSCard card(TerminalId, 0, 0, false, SaleDate, Upjang, PosNo, BillNo, PaySeq, RelayHost, RelayPort, ProgramFolder,
                VanKind);
  const bool ok = card.ApproveCashReceipt(Approve, IdNo, Amount, Vat, personal, OrigApprovalDate, OrigApprovalNo);
  if (ok) journalResult(card);
  // Copied after a refusal too, unlike in ApprovalCard, so earlier values in the caller's
  // variables are overwritten either way.
  ApprovalDate = card.ApprovalDate;
  ApprovalNo = card.ApprovalNo;
  ResultCode = card.ResultCode;
  Message = card.Message;
  CardNo = card.CardNo;
  return ok;
}
