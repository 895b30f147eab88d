// The receivables report screens.
namespace zelu::reports {
void RegisterReceivableReportScreens();
}  // namespace zelu::reports

void RegisterReceivableReportsScreens() {
  zelu::reports::RegisterReceivableReportScreens();
}
