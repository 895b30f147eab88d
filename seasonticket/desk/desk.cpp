#include "seasonticket/desk/desk.h"

#include "shell/screenfactory.h"

void RegisterReceptionLists();

void RegisterDeskScreens() { RegisterReceptionLists(); }
