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
OpenDocumentHandler& openHandler() {
  static OpenDocumentHandler h;
  return h;
}
}  // namespace

std::optional<QString> askSaveFileName(QWidget* parent, const QString& preset, const QString& filter) {
  if (saveHandler()) return saveHandler()(preset, filter);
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
