#pragma once
#include <QString>

// How the card unit asks for a signature on a signature pad before a NICE (kind 1) or KSNET
// (kind 2) card request. The signature dialogs install themselves as the provider; until then
// the default provider answers that no pad can be opened.
namespace zelu::payment {

struct SignatureRequest {
  int port = 0;
  int baud = 0;  // 0 = the dialog's default speed
  QString cardNo;
  qint64 amount = 0;
  int installments = 0;  // KSNET only
  bool plain = false;
  QString folder;  // program folder, where the bitmap is saved
};

struct SignatureResult {
  // Signed (mrOk), NoSignature (mrNo: go on without one), Cancelled (mrCancel).
  enum class Outcome { Signed, NoSignature, Cancelled };
  Outcome outcome = Outcome::Cancelled;
  QString signData;      // as the pad delivered it
  QString signFileName;  // bitmap name in the program folder
  QString resultCode;    // set when Cancelled
  QString message;
};

class SignatureProvider {
 public:
  virtual ~SignatureProvider() = default;
  virtual SignatureResult niceSignature(const SignatureRequest& request) = 0;   // TfrmNiceSign
  virtual SignatureResult ksnetSignature(const SignatureRequest& request) = 0;  // TfrmKSNetSign
};

// The provider of every card request; nullptr returns to the default. Not owned.
void SetSignatureProvider(SignatureProvider* provider);
SignatureProvider& signatureProvider();

}  // namespace zelu::payment
