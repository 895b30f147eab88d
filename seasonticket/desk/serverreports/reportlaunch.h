#pragma once
#include <QString>

#include "platform/reportviewer/rdviewer40.h"
#include "platform/reportviewer/serverreportrequest.h"

class QFrame;

// What the report launchers of the desk share: the viewer over the whole main panel and the
// request sent to it.

// A viewer named "Rdviewer401" filling panMain.
zelu::report::TRdviewer40* PlaceReportViewer(QFrame* panMain);

// Opens the report in the viewer with the installation's report hosts; a request the
// platform refuses (a bracket inside a value) shows its message and sends nothing.
void OpenServerReport(zelu::report::TRdviewer40* viewer, const QString& reportName,
                      const zelu::report::ReportOptions& options,
                      zelu::report::UrlForm form = zelu::report::UrlForm::Standard);
