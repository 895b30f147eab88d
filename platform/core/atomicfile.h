#pragma once
#include <QByteArray>
#include <QString>

namespace zelu {

// Replaces a file's content in one step: the bytes go to a temporary file beside it, which is
// flushed to disk and renamed over the old file, so a crash or a failed write leaves either
// the old file or the new one whole, never a cut one. False (and the old file) on failure.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

}  // namespace zelu
