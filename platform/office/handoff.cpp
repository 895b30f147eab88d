/*
 * Creates a uniquely named workbook in a private folder, lets the caller's function fill it
 * through a WorkbookWriter, and opens the result with openDocument. A failed step ends the run
 * with its message in *error.
 */
#include "platform/office/handoff.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "platform/core/detaillog.h"
#include "platform/office/desktop.h"
#include "platform/office/workbookwriter.h"

namespace zelu::office {

namespace {
QString& folderSetting() {
  static QString folder;
  return folder;
}
}  // namespace

QString handOffFolder() {
  if (!folderSetting().isEmpty()) return folderSetting();
  return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/workbooks");
}

void setHandOffFolder(const QString& folder) { folderSetting() = folder; }

bool handOffWorkbook(const QString& baseName, const WorkbookFill& fill, QString* error, QString* path) {
  auto failed = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  const QString folder = handOffFolder();
  if (!QDir().mkpath(folder) ||
      !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
    return failed(QStringLiteral("%1 폴더를 만들 수 없습니다.").arg(folder));
  // The unique name is taken (owner-only) first; the writer then replaces that file.
  QTemporaryFile name(folder + QLatin1Char('/') + (baseName.isEmpty() ? QStringLiteral("workbook") : baseName) +
                      QStringLiteral("-XXXXXX.xlsx"));
  // The file has to outlive this object, since it reserves the name now and is read by another
  // program later.
  name.setAutoRemove(false);
  if (!name.open()) return failed(LoggedDetail(QStringLiteral("%1 폴더에 쓸 수 없습니다.").arg(folder), name.errorString()));
  const QString file = name.fileName();
  name.close();
  // Set before anything is written, so the caller gets the name even when a later step fails.
  if (path) *path = file;

  WorkbookWriter writer(file);
  const bool filled = fill(writer);
  if (!filled || !writer.finish()) {
    // This removes the reserved empty file; the writer clears away its own temporary file.
    QFile::remove(file);
    return failed(writer.errorString().isEmpty() ? QStringLiteral("통합 문서를 쓸 수 없습니다.") : writer.errorString());
  }
  // The writer moved a different file onto the reserved name, so the permissions are set again on
  // the one now there.
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  if (!openDocument(file)) return failed(QStringLiteral("%1 파일을 열 수 없습니다.").arg(file));
  return true;
}

}  // namespace zelu::office
