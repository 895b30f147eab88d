/*
 * Keeps the process-wide pointer to the signature provider and falls back to a refusing one while
 * none is installed, so callers get a reference without testing for null.
 */
#include "payment/signatureprovider.h"

namespace zelu::payment {
namespace {

// Without the pad dialogs no pad can be opened: the request ends as the dialog would.
class NoPadProvider : public SignatureProvider {
 public:
  SignatureResult niceSignature(const SignatureRequest& r) override { return refuse(r); }
  SignatureResult ksnetSignature(const SignatureRequest& r) override { return refuse(r); }

 private:
  static SignatureResult refuse(const SignatureRequest& r) {
    SignatureResult result;
    result.outcome = SignatureResult::Outcome::Cancelled;
    // Port 0 means no port was set and gets its own code; any other port ends with "eOPN".
    if (r.port == 0) {
      result.resultCode = QStringLiteral("ePOT");
      result.message = QStringLiteral("전자서명패드 포트 지정이 잘못되었습니다.");
    } else {
      result.resultCode = QStringLiteral("eOPN");
      result.message = QStringLiteral("전자서명패드를 열 수 없습니다.");
    }
    return result;
  }
};

// Returns a reference to the pointer itself, so the setter can assign through it.
SignatureProvider*& installed() {
  static SignatureProvider* provider = nullptr;
  return provider;
}

}  // namespace

void SetSignatureProvider(SignatureProvider* provider) { installed() = provider; }

SignatureProvider& signatureProvider() {
  static NoPadProvider fallback;
  return installed() ? *installed() : fallback;
}

}  // namespace zelu::payment
