// The earlier ledger's screens, family by family.
namespace zelu::desk {
// These functions are defined in the sources of their families and declared here without a header,
// so name and signature must agree with the definitions.
void RegisterDepositScreens();
void RegisterDepositListAndGroupScreens();
void RegisterReceptionScreens();
void RegisterStatusLists();
void RegisterDispatchLists();
void RegisterPhotoScreens();
}  // namespace zelu::desk

// A new family needs both a declaration above and a call here.
void RegisterEarlierLedgerScreens() {
  zelu::desk::RegisterDepositScreens();
  zelu::desk::RegisterDepositListAndGroupScreens();
  zelu::desk::RegisterReceptionScreens();
  zelu::desk::RegisterStatusLists();
  zelu::desk::RegisterDispatchLists();
  zelu::desk::RegisterPhotoScreens();
}
