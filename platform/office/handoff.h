#pragma once
#include <QString>
#include <functional>

// Workbooks handed to the spreadsheet program: written under a new unique name in a folder
// of their own, readable by the user only (the lists carry card and identification
// numbers), then opened with the desktop's program.
namespace zelu::office {

class WorkbookWriter;

// The folder the workbooks go to; by default "workbooks" under the program's data folder.
QString handOffFolder();
// Sets the folder (a setting); empty restores the default.
void setHandOffFolder(const QString& folder);

// Writes a workbook through `fill` (which adds the sheets and cells; false stops) under a new
// name "<baseName>-<unique>.xlsx" and opens it through openDocument. False when writing or
// opening fails; *error (when given) says why and *path gets the file written.
using WorkbookFill = std::function<bool(WorkbookWriter& writer)>;
bool handOffWorkbook(const QString& baseName, const WorkbookFill& fill, QString* error = nullptr,
                     QString* path = nullptr);

}  // namespace zelu::office
