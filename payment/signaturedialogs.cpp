/*
 * Takes a card request's signature by running a modal pad dialog and turning what it leaves behind
 * into a SignatureResult. Each request gets a new pad from its factory and a new dialog on the
 * stack; Setup hands over the request's values, exec blocks until the dialog ends, and resultOf
 * reads the result fields before the dialog is destroyed.
 */
#include "payment/signaturedialogs.h"

#include "payment/canvasksnetpad.h"
#include "payment/canvasnicepad.h"
#include "payment/ksnetsign.h"
#include "payment/nicesign.h"

namespace zelu::payment {
namespace {

SignatureResult resultOf(const SignatureDialog& dialog, int modalResult) {
  SignatureResult r;
  switch (modalResult) {
    case SignatureDialog::mrOk:
      r.outcome = SignatureResult::Outcome::Signed;
      r.signData = dialog.SignData;
      r.signFileName = dialog.SignFileName;
      break;
    case SignatureDialog::mrNo: r.outcome = SignatureResult::Outcome::NoSignature; break;
    // Any other modal value, mrCancel included, counts as cancelled, and only this branch carries
    // a code and message.
    default:
      r.outcome = SignatureResult::Outcome::Cancelled;
      r.resultCode = dialog.ResultCode;
      r.message = dialog.Message;
  }
  return r;
}

}  // namespace

SignatureDialogs::SignatureDialogs()
    : SignatureDialogs([](const SignatureRequest& r) { return std::make_unique<CanvasNicePad>(r.folder); },
                       [](const SignatureRequest& r) { return std::make_unique<CanvasKsnetPad>(r.folder); }) {}

SignatureDialogs::SignatureDialogs(NicePadFactory nicePads, KsnetPadFactory ksnetPads)
    : nicePads_(std::move(nicePads)), ksnetPads_(std::move(ksnetPads)) {}

SignatureResult SignatureDialogs::niceSignature(const SignatureRequest& request) {
  TfrmNiceSign dialog(nicePads_(request));
  dialog.Setup(request.port, request.baud, request.cardNo, request.amount, request.plain, request.folder);
  const int modalResult = dialog.exec();
  return resultOf(dialog, modalResult);
}

SignatureResult SignatureDialogs::ksnetSignature(const SignatureRequest& request) {
  TfrmKSNetSign dialog(ksnetPads_(request));
  dialog.Setup(request.port, request.baud, request.cardNo, request.amount, request.installments, request.plain,
               request.folder);
  const int modalResult = dialog.exec();
  return resultOf(dialog, modalResult);
}

}  // namespace zelu::payment

void RegisterPaymentDialogs() {
  // Static because the provider is kept by pointer and not owned: it has to outlive the card
  // requests that use it.
  static zelu::payment::SignatureDialogs dialogs;
  zelu::payment::SetSignatureProvider(&dialogs);
}
