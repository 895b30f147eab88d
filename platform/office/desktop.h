#pragma once
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The desktop's file dialogs and "open with the registered program", each behind a hook
// that tests (and the headless demo) replace.
namespace zelu::office {

// A save dialog; the chosen name, or nothing when cancelled. `filter` is Qt's notation
// ("Excel 파일(*.xls)").
std::optional<QString> askSaveFileName(QWidget* parent, const QString& preset, const QString& filter);
using SaveDialogHandler = std::function<std::optional<QString>(const QString& preset, const QString& filter)>;
SaveDialogHandler setSaveDialogHandler(SaveDialogHandler handler);

// An open dialog on a preset folder; the chosen file, or nothing when cancelled. An empty
// filter shows every file.
std::optional<QString> askOpenFileName(QWidget* parent, const QString& folder, const QString& filter);
using OpenDialogHandler = std::function<std::optional<QString>(const QString& folder, const QString& filter)>;
OpenDialogHandler setOpenDialogHandler(OpenDialogHandler handler);

// Opens a file with the program registered for its type, shown normally.
bool openDocument(const QString& path);
using OpenDocumentHandler = std::function<bool(const QString& path)>;
OpenDocumentHandler setOpenDocumentHandler(OpenDocumentHandler handler);

}  // namespace zelu::office
