#include "seasonticket/desk/desk.h"

#include "shell/screenfactory.h"

void RegisterDepositListAndGroupScreens();
void RegisterReceptionLists();
void RegisterWebReceptionScreens();

void RegisterDeskScreens() {
  RegisterDepositListAndGroupScreens();
  RegisterReceptionLists();
  RegisterWebReceptionScreens();
}
