#pragma once
#include <functional>
#include <memory>

#include "payment/ksnetsignpad.h"
#include "payment/nicesignpad.h"
#include "payment/signatureprovider.h"

namespace zelu::payment {

// The card unit's signatures taken through the two signature dialogs, each over the pad a
// factory makes for the request (the on-screen pads unless told otherwise).
class SignatureDialogs : public SignatureProvider {
 public:
  using NicePadFactory = std::function<std::unique_ptr<NiceSignPad>(const SignatureRequest&)>;
  using KsnetPadFactory = std::function<std::unique_ptr<KsnetSignPad>(const SignatureRequest&)>;

  SignatureDialogs();
  SignatureDialogs(NicePadFactory nicePads, KsnetPadFactory ksnetPads);

  SignatureResult niceSignature(const SignatureRequest& request) override;
  SignatureResult ksnetSignature(const SignatureRequest& request) override;

 private:
  NicePadFactory nicePads_;
  KsnetPadFactory ksnetPads_;
};

}  // namespace zelu::payment

// Installs the signature dialogs with the on-screen pads as the card unit's signature
// provider; called once at start-up.
void RegisterPaymentDialogs();
