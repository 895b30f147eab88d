#pragma once
// The replaced reception's row as the change screens' search and display read it (its live row,
// else its first), for tests that hand a transfer or change its input without a screen.
#include <QVariantMap>

#include "seasonticket/changes/transferbooking.h"

namespace zelu::test {

inline QVariantMap ReplacedAsRead(db::DbConnection& db, const QString& seasonYear, const QString& acceptNo) {
  return transferbooking::ReadReplacedAsRead(db, seasonYear, acceptNo);
}

}  // namespace zelu::test
