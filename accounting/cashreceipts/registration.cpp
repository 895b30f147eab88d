// The cash-receipt screens.
namespace zelu::accounting {
void RegisterCashReceiptScreens();
}  // namespace zelu::accounting

void RegisterCashReceiptsScreens() {
  zelu::accounting::RegisterCashReceiptScreens();
}
