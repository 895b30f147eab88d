// The current ledger's screens, family by family.
namespace zelu::desk {
void RegisterWebReceptionScreens();
void RegisterReceptionLists();
void RegisterWebLedgerScreens();
void RegisterPhotoCheckScreens();
}  // namespace zelu::desk

void RegisterCurrentLedgerScreens() {
  zelu::desk::RegisterWebReceptionScreens();
  zelu::desk::RegisterReceptionLists();
  zelu::desk::RegisterWebLedgerScreens();
  zelu::desk::RegisterPhotoCheckScreens();
}
