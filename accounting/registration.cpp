// The accounting screens, family by family.
namespace zelu::accounting {
// Declared here without a header, so a changed name or signature in a family shows up when
// linking, not when compiling this code.
void RegisterEntryScreens();
void RegisterOutletScreens();
void RegisterListScreens();
void RegisterAdvanceScreens();
void RegisterCollectionScreens();
void RegisterReceivableStatusScreens();
void RegisterCardScreens();
void RegisterCardListScreens();
void RegisterCardDepositScreens();
void RegisterCardDepositListScreens();
void RegisterReceivableReportScreens();
void RegisterCashReceiptScreens();
}  // namespace zelu::accounting

// A new family needs its declaration above and its call here; the declaration alone compiles but
// registers nothing.
void RegisterAccountingScreens() {
  using namespace zelu::accounting;
  RegisterEntryScreens();
  RegisterOutletScreens();
  RegisterListScreens();
  RegisterAdvanceScreens();
  RegisterCollectionScreens();
  RegisterReceivableStatusScreens();
  RegisterCardScreens();
  RegisterCardListScreens();
  RegisterCardDepositScreens();
  RegisterCardDepositListScreens();
  RegisterReceivableReportScreens();
  RegisterCashReceiptScreens();
}
