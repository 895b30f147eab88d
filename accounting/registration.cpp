void RegisterEntryScreens();

void RegisterAccountingScreens() { RegisterEntryScreens(); }
