// The desk's report-server screens.
namespace zelu::desk {
void RegisterServerReportScreens();
}  // namespace zelu::desk

void RegisterServerReportsScreens() {
  zelu::desk::RegisterServerReportScreens();
}
