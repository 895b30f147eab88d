// The receivables screens, family by family.
namespace zelu::accounting {
void RegisterCollectionScreens();
void RegisterReceivableStatusScreens();
void RegisterReceivableReportScreens();
}  // namespace zelu::accounting

void RegisterReceivablesScreens() {
  zelu::accounting::RegisterCollectionScreens();
  zelu::accounting::RegisterReceivableStatusScreens();
  zelu::accounting::RegisterReceivableReportScreens();
}
