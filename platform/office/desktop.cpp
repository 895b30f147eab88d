/*
 * Puts the save dialog, the open dialog and opening a document behind replaceable function
 * objects. Each one sits in a function-local static that starts empty; a call runs the handler
 * when one is set and otherwise goes to Qt. A handler gets the folder, preset or path but not the
 * parent widget. The setters return the handler they displace, so a caller can put it back
 * afterwards, and setting an empty one brings Qt's behaviour back.
 */
#include "platform/office/desktop.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

namespace zelu::office {

namespace {
SaveDialogHandler& saveHandler() {
  static SaveDialogHandler h;
  return h;
}
OpenDialogHandler& openDialogHandler() {
  static OpenDialogHandler h;
  return h;
}
OpenDocumentHandler& openHandler() {
  static OpenDocumentHandler h;
  return h;
}
}  // namespace

std::optional<QString> askSaveFileName(QWidget* parent, const QString& preset, const QString& filter) {
  if (saveHandler()) return saveHandler()(preset, filter);
  // With DontConfirmOverwrite the dialog returns an existing file's name without asking, so the
  // caller has to deal with overwriting.
  const QString name = QFileDialog::getSaveFileName(parent, QString(), preset, filter, nullptr,
                                                    QFileDialog::DontConfirmOverwrite);
  if (name.isEmpty()) return std::nullopt;
  return name;
}

SaveDialogHandler setSaveDialogHandler(SaveDialogHandler handler) {
  SaveDialogHandler previous = std::move(saveHandler());
  saveHandler() = std::move(handler);
  return previous;
}

std::optional<QString> askOpenFileName(QWidget* parent, const QString& folder, const QString& filter) {
  if (openDialogHandler()) return openDialogHandler()(folder, filter);
  QFileDialog dialog(parent, QString(), folder, filter);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

OpenDialogHandler setOpenDialogHandler(OpenDialogHandler handler) {
  OpenDialogHandler previous = std::move(openDialogHandler());
  openDialogHandler() = std::move(handler);
  return previous;
}

bool openDocument(const QString& path) {
  if (openHandler()) return openHandler()(path);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

OpenDocumentHandler setOpenDocumentHandler(OpenDocumentHandler handler) {
  OpenDocumentHandler previous = std::move(openHandler());
  openHandler() = std::move(handler);
  return previous;
}

}  // namespace zelu::office
