void RegisterOutletScreens();

void RegisterAccountingScreens() { RegisterOutletScreens(); }
