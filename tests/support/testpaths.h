#pragma once
#include <QString>

namespace zelu::test {

// A path under the source folder ("db/schema") or the build's program folder ("zelu-schema").
// The folders are compiled into this one small unit only: a folder on a compile line makes that
// compilation miss the compiler cache in every other clone.
QString SourcePath(const QString& relative = {});
QString BinPath(const QString& relative);

}  // namespace zelu::test
