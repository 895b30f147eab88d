// The screens of the lists under test, registered as the program registers them.
void RegisterCardsScreens();
void RegisterCashReceiptsScreens();
void RegisterReceivablesScreens();
void RegisterRegistrationScreens();
void RegisterScreensUnderTest() {
  RegisterCardsScreens();
  RegisterCashReceiptsScreens();
  RegisterReceivablesScreens();
  RegisterRegistrationScreens();
}
