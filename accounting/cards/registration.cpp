// The card screens, family by family.
namespace zelu::accounting {
void RegisterCardScreens();
void RegisterCardListScreens();
void RegisterCardDepositScreens();
void RegisterCardDepositListScreens();
}  // namespace zelu::accounting

// Calls the four families in turn. They are only declared above, so a changed name or signature
// shows up when linking, not here.
void RegisterCardsScreens() {
  zelu::accounting::RegisterCardScreens();
  zelu::accounting::RegisterCardListScreens();
  zelu::accounting::RegisterCardDepositScreens();
  zelu::accounting::RegisterCardDepositListScreens();
}
