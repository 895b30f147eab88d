// The accounting screens, family by family.
void RegisterEntryScreens();
void RegisterOutletScreens();
void RegisterAdvanceScreens();

void RegisterAccountingScreens() {
  RegisterEntryScreens();
  RegisterOutletScreens();
  RegisterAdvanceScreens();
}
