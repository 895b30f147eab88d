#pragma once
#include <QString>

#include "shell/zzi000.h"

// What a search that found no row says.
inline const QString NoRowsFoundText = QStringLiteral("검색된 결과가 없습니다.");

// A search that found no row says so in the form's status line, the same on every screen
// whose search has no message of its own for it.
inline void ShowNoRowsFound(TfrmZZI000& form) { form.SetMessage(NoRowsFoundText); }
