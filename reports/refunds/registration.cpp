// The refunds report screens.
namespace zelu::reports {
void RegisterRefundReportScreens();
}  // namespace zelu::reports

void RegisterRefundReportsScreens() {
  zelu::reports::RegisterRefundReportScreens();
}
