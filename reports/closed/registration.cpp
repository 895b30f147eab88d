// The closed report screens.
namespace zelu::reports {
void RegisterClosedReportScreens();
}  // namespace zelu::reports

void RegisterClosedReportsScreens() {
  zelu::reports::RegisterClosedReportScreens();
}
