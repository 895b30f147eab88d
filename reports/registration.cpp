void RegisterClosedReportScreens();

// The accounting reports' screens.
void RegisterReportScreens() { RegisterClosedReportScreens(); }
