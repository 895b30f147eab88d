#pragma once
#include <QByteArray>
#include <QString>

#include "payment/cardmask.h"
#include "payment/cardmodules.h"
#include "payment/cardsettings.h"
#include "payment/cardtransaction.h"

// The card unit: card and cash-receipt approvals and cancels through a card network
// (1 NICE, 2 KSNET, 3 the KSNET card-reader service; 0 or less is taken as 2). Screens call
// ApprovalCard and ApprovalCash; failures come back as a result code and a message. Calls
// block until the network answers.

// Transaction id of the last successful card-reader approval; empty at start.
inline QString LastCardUtid;
// KSNET transport: false the leased-line relay, true the internet module. A relay failure
// sends the next KSNET request over the internet module; a module that cannot be loaded
// sends it back to the relay.
inline bool KsnetUseInternet = false;

// Result codes of the unit besides the networks' own.
inline const QString kRelayTimeoutCode = QStringLiteral("eTMO");

// One request and its result; lives for one entry-function call.
class TPOSCard : public zelu::payment::CardTransaction {
 public:
  // Create: defaults, and the companion programs started or checked; may already set
  // ResultCode ("eFIL", "eEXE" for the card-reader service).
  TPOSCard(const QString& TerminalId, int SignPadPort, int SignPadBaud, bool PlainSignDialog, const QString& SaleDate,
           const QString& Upjang, const QString& PosNo, int BillNo, int PaySeq, const QString& RelayHost, int RelayPort,
           const QString& Folder, int VanKind);

  bool ApproveCard(bool Approve, const QString& CardData, bool Keyed, qint64 Amount, qint64 Vat, qint64 ServiceCharge,
                   int Installments, const QString& OrigApprovalDate, const QString& OrigApprovalNo,
                   const QString& BizRegNo);
  bool ApproveCashReceipt(bool Approve, const QString& IdNo, qint64 Amount, qint64 Vat, bool Personal,
                          const QString& OrigApprovalDate, const QString& OrigApprovalNo);

 private:
  bool Execute(int PayKind, bool Approve, const QString& CardData, bool Keyed, qint64 Amount, qint64 Vat,
               qint64 ServiceCharge, int Installments, const QString& OrigApprovalDate, const QString& OrigApprovalNo,
               const QString& BizRegNo);
  bool ApproveNice();
  bool ApproveKsnet();
  bool ApproveKscat();
  bool NiceRelay(const QByteArray& request);
  bool KsnetRelay();
  // Runs the network's signature dialog; false when it was cancelled (code and message set).
  bool AskSignature(bool nice);
  void SetModuleLoadError(zelu::payment::ModuleLoad load, const QString& moduleFile);

  enum class RelayRead { Line, Failed, TimedOut };
  RelayRead RelayExchange(int port, int connectTimeoutMs, const QByteArray& line, QByteArray& reply) const;

  void WriteCardLog(bool IsRequest, const QByteArray& Text, bool AsHex,
                    zelu::payment::LogLayout layout = zelu::payment::LogLayout::Text) const;
  void AppendCardDemon() const;
  void WriteCardDrvIni() const;
  bool CompanionRunning() const;
  void StartReaderService();
  // A sale date that names a file: eight digits, else today.
  QString LogDate() const;

  zelu::payment::CardSettings settings_;
};

// 35 arguments: the request, then the outputs. True on approval, and then every output is
// set; on failure only ResultCode and Message are set and the other outputs keep what the
// caller put in them. Writes the step log before and after the request.
bool ApprovalCard(bool Approve, const QString& SaleDate, const QString& Upjang, const QString& PosNo, int BillNo,
                  int PaySeq, const QString& CardData, bool Keyed, qint64 Amount, qint64 Vat, qint64 ServiceCharge,
                  int Installments, const QString& OrigApprovalDate, const QString& OrigApprovalNo,
                  const QString& TerminalId, const QString& BizRegNo, bool PlainSignDialog, int SignPadPort,
                  int SignPadBaud, const QString& RelayHost, int RelayPort, const QString& ProgramFolder, int VanKind,
                  QString& ApprovalDate, QString& ApprovalNo, QString& AcquirerCode, QString& AcquirerName,
                  QString& IssuerCode, QString& IssuerName, qint64& ApprovedAmount, QString& MerchantNo,
                  QString& ResultCode, QString& Message, QString& SignFileName, QString& CardNo);

// 22 arguments. Personal: the income-deduction kind ("0100001234" is always sent as
// personal). All five outputs are set whether or not the request succeeded.
bool ApprovalCash(bool Approve, const QString& SaleDate, const QString& Upjang, const QString& PosNo, int BillNo,
                  int PaySeq, const QString& IdNo, qint64 Amount, qint64 Vat, bool Personal,
                  const QString& OrigApprovalDate, const QString& OrigApprovalNo, const QString& TerminalId,
                  const QString& RelayHost, int RelayPort, const QString& ProgramFolder, int VanKind,
                  QString& ApprovalDate, QString& ApprovalNo, QString& ResultCode, QString& Message, QString& CardNo);

// Appends to the day's step log in AppPath + "log/"; nothing when Text is empty.
void WriteStepLog(const QString& Step, const QString& Text);

namespace zelu::payment {
// "yyyy-mm-dd 오전|오후 hh:nn[:ss.zzz]", the 12-hour time stamp of the unit's logs.
QString logTimestamp(const QDateTime& t, bool withSeconds);
// PingVan: 1 the VAN server accepts a connection, -1 it does not, 0 when the host is not an
// IPv4 address (counts as reachable).
int PingVan(const QString& Host, int Port);
}  // namespace zelu::payment
