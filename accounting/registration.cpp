// The accounting screens, family by family.
void RegisterEntryScreens();
void RegisterOutletScreens();
void RegisterListScreens();
void RegisterAdvanceScreens();
void RegisterCardScreens();

void RegisterAccountingScreens() {
  RegisterEntryScreens();
  RegisterOutletScreens();
  RegisterListScreens();
  RegisterAdvanceScreens();
  RegisterCardScreens();
}
