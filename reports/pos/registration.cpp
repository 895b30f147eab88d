// The pos report screens.
namespace zelu::reports {
void RegisterPosReportScreens();
}  // namespace zelu::reports

void RegisterPosReportsScreens() {
  zelu::reports::RegisterPosReportScreens();
}
