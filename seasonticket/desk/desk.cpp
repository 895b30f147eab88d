/*
 * Gathers the desk's screen registrations behind one call. The family functions are defined
 * elsewhere and declared here by hand, so a new family needs both a declaration and a call in
 * RegisterDeskScreens; without the call its screens never reach the factory.
 */
#include "seasonticket/desk/desk.h"

#include "shell/screenfactory.h"

// The desk's screens, family by family.
namespace zelu::desk {
void RegisterDepositScreens();
void RegisterDepositListAndGroupScreens();
void RegisterReceptionLists();
void RegisterDispatchLists();
void RegisterStatusLists();
void RegisterReceptionScreens();
void RegisterWebReceptionScreens();
void RegisterServerReportScreens();
void RegisterPhotoScreens();
void RegisterWebLedgerScreens();
}  // namespace zelu::desk

void RegisterDeskScreens() {
  using namespace zelu::desk;
  RegisterDepositScreens();
  RegisterDepositListAndGroupScreens();
  RegisterReceptionLists();
  RegisterDispatchLists();
  RegisterStatusLists();
  RegisterReceptionScreens();
  RegisterWebReceptionScreens();
  RegisterServerReportScreens();
  RegisterPhotoScreens();
  RegisterWebLedgerScreens();
}
