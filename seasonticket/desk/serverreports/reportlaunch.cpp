/*
 * Places the report viewer over a panel and turns a report name and its options into a request the
 * viewer opens.
 */
#include "seasonticket/desk/serverreports/reportlaunch.h"

#include <QFrame>
#include <QVBoxLayout>

#include "shell/zzc000.h"

zelu::report::TRdviewer40* PlaceReportViewer(QFrame* panMain) {
  auto* layout = new QVBoxLayout(panMain);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* viewer = new zelu::report::TRdviewer40(panMain);
  viewer->setObjectName(QStringLiteral("Rdviewer401"));
  layout->addWidget(viewer);
  return viewer;
}

void OpenServerReport(zelu::report::TRdviewer40* viewer, const QString& reportName,
                      const zelu::report::ReportOptions& options, zelu::report::UrlForm form) {
  using namespace zelu::report;
  // The request is built and checked before the viewer is touched, so after a refusal the viewer
  // keeps what it was showing.
  const auto request = ServerReportRequest::make(ReportHosts::read(AppPath), reportName, options, form);
  if (!request.isValid()) {
    ShowErrorMessage(request.error());
    return;
  }
  viewer->Open(request);
}
