#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

// The three network modules the card unit loads for a run, each behind the contract of the
// library it stands for. The built-in modules speak the card-network messages over TCP to a
// configurable host and port (tools/cardsim plays the other side); a test installs its own
// loader to make a module missing or failing.
//
// Wire form of the built-in modules: each argument travels as a frame of eight decimal
// digits (its byte count) and its bytes. The server answers with the reply frame (the card
// reader may add a second frame, the signature bitmap) and closes; closing without a frame
// is no answer.
namespace zelu::payment {

// NicePosV205.dll, Pos_Send.
class NiceModule {
 public:
  virtual ~NiceModule() = default;
  // 1 a reply arrived; -1 the server cannot be reached; -6/-7 bad signature data or pad
  // settings; other values: no answer. signData is the signature without its length prefix.
  virtual int Pos_Send(const QString& host, int port, const QByteArray& request, const QByteArray& signData,
                       QByteArray& reply) = 0;
};

// KSNet_ADSL.dll, RequestApproval.
class KsnetModule {
 public:
  virtual ~KsnetModule() = default;
  // Above 0 a reply arrived; 0 or below a failure (-1 unreachable, -2 no answer).
  virtual int RequestApproval(const QString& host, int port, int mode, const QByteArray& request, QByteArray& reply,
                              int timeoutSeconds) = 0;
};

// ksnetcomm.dll, KSCATApproval: the exchange with the card-reader service. A signature the
// reader took is left as "sign.bmp" in the current folder.
class KscatModule {
 public:
  virtual ~KscatModule() = default;
  // 1 or more a reply arrived; below 1 the service did not answer (-1 unreachable).
  virtual int KSCATApproval(QByteArray& reply, const QString& host, int port, const QByteArray& request) = 0;
};

// The outcome of loading a card-network module library: each way the load can end.
enum class ModuleLoad { Loaded, FileMissing, NotLoadable, EntryMissing, LoadError };

class CardModuleLoader {
 public:
  virtual ~CardModuleLoader() = default;
  virtual ModuleLoad loadNice(const QString& folder, std::unique_ptr<NiceModule>& module);
  virtual ModuleLoad loadKsnet(const QString& folder, std::unique_ptr<KsnetModule>& module);
  virtual ModuleLoad loadKscat(const QString& folder, std::unique_ptr<KscatModule>& module);
};

// The loader of every run; nullptr (the default) is the built-in modules. Not owned.
void SetCardModuleLoader(CardModuleLoader* loader);
CardModuleLoader& cardModuleLoader();

// Module time-outs of the built-in modules (the networks answer within 30 s; the reader waits
// for the customer).
inline constexpr int kNiceTimeoutSeconds = 30;
inline constexpr int kReaderTimeoutSeconds = 120;
inline constexpr int kConnectTimeoutMs = 5000;

// The frame of the wire form.
QByteArray moduleFrame(const QByteArray& payload);

}  // namespace zelu::payment
