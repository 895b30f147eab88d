// The screens of the folders whose lists are under test, registered as the program registers them.
void RegisterCurrentLedgerScreens();
void RegisterEarlierLedgerScreens();
void RegisterEarlierScreens();
void RegisterCardIssueScreens();
void RegisterScreensUnderTest() {
  RegisterCurrentLedgerScreens();
  RegisterEarlierLedgerScreens();
  RegisterEarlierScreens();
  RegisterCardIssueScreens();
}
