// The daily report screens.
namespace zelu::reports {
void RegisterDailyReportScreens();
}  // namespace zelu::reports

void RegisterDailyReportsScreens() {
  zelu::reports::RegisterDailyReportScreens();
}
