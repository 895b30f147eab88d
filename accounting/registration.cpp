// The accounting screens, family by family.
void RegisterEntryScreens();
void RegisterOutletScreens();
void RegisterListScreens();
void RegisterAdvanceScreens();
void RegisterCardDepositScreens();

void RegisterAccountingScreens() {
  RegisterEntryScreens();
  RegisterOutletScreens();
  RegisterListScreens();
  RegisterAdvanceScreens();
  RegisterCardDepositScreens();
}
