// The screens under test, registered (with their procedures) as the program registers them.
void RegisterCardsScreens();
void RegisterClosingScreens();
void RegisterEarlierLedgerScreens();
void RegisterRefundReportsScreens();
void RegisterRegistrationScreens();
void RegisterScreensUnderTest() {
  RegisterCardsScreens();
  RegisterClosingScreens();
  RegisterEarlierLedgerScreens();
  RegisterRefundReportsScreens();
  RegisterRegistrationScreens();
}
