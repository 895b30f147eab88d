// The accounting screens, family by family.
void RegisterEntryScreens();
void RegisterOutletScreens();
void RegisterListScreens();
void RegisterAdvanceScreens();
void RegisterCollectionScreens();
void RegisterReceivableStatusScreens();
void RegisterCardScreens();
void RegisterCardListScreens();
void RegisterCardDepositScreens();
void RegisterCardDepositListScreens();
void RegisterReceivableReportScreens();
void RegisterCashReceiptScreens();

void RegisterAccountingScreens() {
  RegisterEntryScreens();
  RegisterOutletScreens();
  RegisterListScreens();
  RegisterAdvanceScreens();
  RegisterCollectionScreens();
  RegisterReceivableStatusScreens();
  RegisterCardScreens();
  RegisterCardListScreens();
  RegisterCardDepositScreens();
  RegisterCardDepositListScreens();
  RegisterReceivableReportScreens();
  RegisterCashReceiptScreens();
}
