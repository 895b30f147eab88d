// The accounting screens, family by family.
void RegisterEntryScreens();
void RegisterOutletScreens();

void RegisterAccountingScreens() {
  RegisterEntryScreens();
  RegisterOutletScreens();
}
