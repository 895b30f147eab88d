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

// True for a Hangul syllable; a text that holds one is a message written for the clerk, not a
// driver's or a library's own.
inline bool IsHangul(QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; }
bool HasHangul(const QString& text);

}  // namespace zelu
