/*
 * Converts and checks the text that stands for dates, integers and registration numbers, and wraps
 * message boxes, workstation lookups and the login stamp. The date and registration checks share
 * one path: ExtractDigits strips the punctuation, then the digits are tested by calendar or
 * checksum. Unusable input yields a fallback, not an error: the text unchanged, an empty string,
 * zero or false. The banner query borrows a query object of the data module, while the login
 * callback reads the global login values.
 */
#include "shell/zzc000.h"

#include <QDate>
#include <QHostAddress>
#include <QNetworkInterface>

#include "platform/core/appclock.h"
#include "platform/core/messageservice.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "shell/zzd000.h"

using zelu::MessageService;

void ShowInfoMessage(const QString& text) { MessageService::show(MessageService::Kind::Info, text); }
void ShowErrorMessage(const QString& text) { MessageService::show(MessageService::Kind::Error, text); }
bool ShowQuestionMessage(const QString& text) { return MessageService::show(MessageService::Kind::Question, text); }
void ShowPlainMessage(const QString& text) { MessageService::show(MessageService::Kind::Plain, text); }

QString GetTodayText() { return zelu::AppClock::today().toString(QStringLiteral("yyyyMMdd")); }

namespace {
// The calendar decides, not just the digit count: "20240229" passes and "20230229" fails.
bool isValidYmd(const QString& digits) {
  if (digits.size() != 8) return false;
  for (QChar c : digits)
    if (!c.isDigit()) return false;
  return QDate(digits.left(4).toInt(), digits.mid(4, 2).toInt(), digits.mid(6, 2).toInt()).isValid();
}
}  // namespace

// A minus survives only as the very first character: "-12-3" gives "-123", but " -5" gives "5".
// Callers that count digits must allow for that extra character.
QString ExtractDigits(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if ((c >= '0' && c <= '9') || (i == 0 && c == '-')) out += c;
  }
  return out;
}

QString FormatDateText(const QString& text) {
  const QString d = ExtractDigits(text);
  // Any punctuation is accepted, so "2024/01/05" becomes "2024-01-05"; otherwise the caller gets
  // its own text back, not the stripped digits.
  if (d.size() == 8 && isValidYmd(d)) return d.left(4) + '-' + d.mid(4, 2) + '-' + d.mid(6, 2);
  return text;
}

QString UnformatDateText(const QString& text) {
  if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
    const QString d = text.left(4) + text.mid(5, 2) + text.mid(8, 2);
    // An impossible date such as "2024-13-01" falls through and keeps its hyphens.
    if (isValidYmd(d)) return d;
  }
  return text;
}

bool IsValidDateText(const QString& text) { return isValidYmd(ExtractDigits(text)); }

QString GetWeekdayName(const QString& dateText) {
  static const char* const names[] = {"일요일", "월요일", "화요일", "수요일", "목요일", "금요일", "토요일"};
  // The length test keeps out "2024-01-05", which IsValidDateText accepts but the fixed slices
  // below would cut wrongly.
  if (dateText.size() != 8 || !IsValidDateText(dateText)) return {};
  const QDate d(dateText.left(4).toInt(), dateText.mid(4, 2).toInt(), dateText.mid(6, 2).toInt());
  return QString::fromUtf8(names[d.dayOfWeek() % 7]);  // Qt: Monday 1 ... Sunday 7
}

// Zero means a failed parse as well as a real zero. "$1F" and "0x1F" give 31, "12 " gives 0.
qint64 SafeStrToInt64(const QString& text) {
  auto isBlankOrControl = [](QChar c) { return c.unicode() <= 32; };
  qsizetype b = 0, e = text.size();
  while (b < e && isBlankOrControl(text[b])) ++b;
  while (e > b && isBlankOrControl(text[e - 1])) --e;
  if (b == e) return 0;
  // Leading blanks are skipped; anything after the number (trailing blanks too) fails.
  qsizetype i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  const QString digits = text.mid(i);
  if (digits.isEmpty()) return 0;
  for (QChar c : digits) {
    // Characters beyond ASCII are swapped for 'g', which is no hex digit, so isxdigit never gets a
    // value outside its range.
    const bool ok = base == 10 ? c.isDigit() && c.unicode() < 128 : isxdigit(c.unicode() < 128 ? c.toLatin1() : 'g');
    if (!ok) return 0;
  }
  bool ok = false;
  if (base == 16) {
    // Read unsigned so that all 64 bits fit: "$FFFFFFFFFFFFFFFF" becomes -1.
    const quint64 u = digits.toULongLong(&ok, 16);
    if (!ok) return 0;
    const qint64 v = static_cast<qint64>(u);
    return negative ? -v : v;
  }
  // The sign is joined before converting because -9223372036854775808 has no positive counterpart
  // in 64 bits.
  const qint64 v = (negative ? QStringLiteral("-") + digits : digits).toLongLong(&ok, 10);
  return ok ? v : 0;
}

QString SafeIntToStr(qint64 value) { return QString::number(value); }

bool CheckIdNumber(const QString& text, bool required) {
  const QString d = ExtractDigits(text);
  // Blank input passes only when the field is optional.
  if (d.isEmpty()) return !required;
  auto digit = [&](int i) { return d[i - 1].digitValue(); };  // 1-based
  if (d.size() == 13) {
    // A leading minus counts towards the length, so a minus and 12 digits would otherwise reach
    // the checksum.
    if (d.startsWith('-')) return false;
    static const int weights[12] = {2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5};
    int s = 0;
    for (int i = 1; i <= 12; ++i) s += weights[i - 1] * digit(i);
    // The outer modulo folds two-digit results: a remainder of 0 gives 11, hence 1, and a
    // remainder of 1 gives 10, hence 0.
    return digit(13) == (11 - s % 11) % 10;
  }
  if (d.size() == 10) {
    if (d.startsWith('-')) return false;
    // The ninth digit's product adds its tens and units separately: 7 gives 35, which adds 3 + 5 =
    // 8.
    const int p = 5 * digit(9);
    const int s = digit(1) + digit(4) + digit(7) + 3 * (digit(2) + digit(5) + digit(8)) + 7 * (digit(3) + digit(6)) +
                  p / 10 + p % 10;
    return digit(10) == (10 - s % 10) % 10;
  }
  return false;
}

QString GetLocalIPAddress() {
  // The first IPv4 address of an interface that is up and not loopback; loopback only when
  // there is nothing else (the host name often resolves to 127.0.1.1).
  QString loopback;
  for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
    if (!(iface.flags() & QNetworkInterface::IsUp)) continue;
    for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
      const QHostAddress a = entry.ip();
      if (a.protocol() != QAbstractSocket::IPv4Protocol) continue;
      if (a.isLoopback()) {
        if (loopback.isEmpty()) loopback = a.toString();
        continue;
      }
      // With several adapters, the system's listing order decides which address is returned.
      return a.toString();
    }
  }
  return loopback.isEmpty() ? QStringLiteral("127.0.0.1") : loopback;
}

QString GetOracleBanner() {
  if (!frmZZD000 || !frmZZD000->dbsDB.isConnected()) return {};
  zelu::db::SqlQuery& q = frmZZD000->qryQuery2;
  // qryQuery2 is shared, so a result a caller still has open in it is lost here.
  q.close();
  QString banner;
  q.prepare(frmZZD000->dbsDB.dialect().versionBannerSql());
  if (q.exec() && q.next()) banner = q.str(0);
  q.close();
  return banner;
}

bool BannerNeedsNotice(const QString& banner) { return banner.contains(QLatin1String("11g")); }

void InstallSessionLogin() {
  // The lambda reads both globals when it runs, so it can be installed before the login is known.
  zelu::db::SetSessionLogin([] { return zelu::db::ProcAudit{LoginEmpNo, LocalIP}; });
}

namespace {
// A program or test that links the shell stamps its login over every procedure's audit.
[[maybe_unused]] const bool kSessionLoginInstalled = (InstallSessionLogin(), true);
}  // namespace
