#include "seasonticket/desk/desk.h"

#include "shell/screenfactory.h"

// The desk's screens, family by family.
void RegisterDepositScreens();
void RegisterDepositListAndGroupScreens();
void RegisterReceptionLists();
void RegisterReceptionScreens();

void RegisterDeskScreens() {
  RegisterDepositScreens();
  RegisterDepositListAndGroupScreens();
  RegisterReceptionLists();
  RegisterReceptionScreens();
}
