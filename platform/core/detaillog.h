#pragma once
#include <QLoggingCategory>
#include <QString>

namespace zelu {

// The log of what lies under a message the clerk reads: a database driver's, the file
// system's or a library's own text (English), kept for whoever looks after the program.
Q_DECLARE_LOGGING_CATEGORY(detailLog)

// Writes `detail` with the message `shown` to the log and returns `shown`: the clerk reads the
// message (Korean), never the detail. Nothing is written when the detail is empty.
QString LoggedDetail(const QString& shown, const QString& detail);

// True when the text holds a Hangul syllable: a message written for the clerk, not a
// driver's or a library's own.
bool HasHangul(const QString& text);

}  // namespace zelu
