#include "seasonticket/desk/desk.h"

#include "shell/screenfactory.h"

// The desk's screens, family by family.
void RegisterDepositScreens();
void RegisterDepositListAndGroupScreens();
void RegisterReceptionLists();
void RegisterDispatchLists();
void RegisterStatusLists();
void RegisterReceptionScreens();
void RegisterWebLedgerScreens();

void RegisterDeskScreens() {
  RegisterDepositScreens();
  RegisterDepositListAndGroupScreens();
  RegisterReceptionLists();
  RegisterDispatchLists();
  RegisterStatusLists();
  RegisterReceptionScreens();
  RegisterWebLedgerScreens();
}
