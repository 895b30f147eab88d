/*
 * Gives screens their date rules, code names and masked numbers. The database lookups share one
 * scratch query on frmZZD000 and close it before each run, so a caller still reading rows from
 * that query would lose them. The code-to-name lookups turn a database error into an empty text,
 * while IsDayClosed and LookupNameToLabel throw it to the caller. Dates travel as "YYYYMMDD"
 * texts.
 */
#include "shell/services.h"

#include <QDate>
#include <QLabel>
#include <algorithm>
#include <stdexcept>

#include "platform/core/appclock.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "shell/closedday.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

using zelu::db::DbError;
using zelu::db::SqlQuery;

namespace {

QString yearOfDaysAgo(int days) { return QString::number(zelu::AppClock::today().addDays(-days).year()).rightJustified(4, '0'); }

// Each character is checked first because toInt would also accept signs and blanks. An impossible
// day such as "20230230" comes back as an invalid QDate, so callers must test isValid.
QDate parseYmd(const QString& digits) {
  if (digits.size() != 8) return {};
  for (QChar c : digits)
    if (c < '0' || c > '9') return {};
  return QDate(digits.left(4).toInt(), digits.mid(4, 2).toInt(), digits.mid(6, 2).toInt());
}

// Runs a one-row lookup on the scratch query and returns the named column of the first row;
// empty when there is no row or anything fails.
QString lookupValue(const QString& sql, const QVariantMap& params, const QString& column) {
  if (!frmZZD000 || !ConnectDB(nullptr)) return {};
  SqlQuery& q = frmZZD000->qryQuery;
  q.close();
  QString value;
  try {
    q.run(sql, params);
    if (q.next()) value = q.str(column);
  } catch (const DbError&) {
    value.clear();
  }
  q.close();
  return value;
}

}  // namespace

// The season changes at mid-year: on 2024-06-28 the day 180 days back is 2023-12-31, giving
// "2023"; one day later it is 2024-01-01, giving "2024".
QString GetSeasonYear() { return yearOfDaysAgo(180); }

// Takes 1 from the year instead of going back 365 more days, which can stay in the same leap year:
// 2024-12-31 less 365 days is 2024-01-01.
QString GetPrevSeasonYear() { return QString::number(GetSeasonYear().toInt() - 1).rightJustified(4, '0'); }

QString NotANumberText(const QString& typed) { return QStringLiteral("'%1'은(는) 올바른 숫자가 아닙니다.").arg(typed); }
QString NotADateText(const QString& typed) { return QStringLiteral("'%1'은(는) 올바른 날짜가 아닙니다.").arg(typed); }

// Goes through a real calendar date, so month ends and leap days come out right: "20240228" plus 2
// gives "20240301". The error quotes the text as it was passed in.
QString AddDaysToDateText(const QString& dateText, int days) {
  if (dateText.isEmpty()) return {};
  const QString formatted = FormatDateText(dateText);
  const QDate date = QDate::fromString(formatted, QStringLiteral("yyyy-MM-dd"));
  if (formatted.size() != 10 || !date.isValid())
    throw std::invalid_argument(NotADateText(dateText).toStdString());
  return UnformatDateText(date.addDays(days).toString(QStringLiteral("yyyy-MM-dd")));
}

QString GetEnglishWeekdayName(const QString& dateText) {
  // The check must come first: an invalid date has weekday 0 and would be named SUNDAY.
  if (dateText.size() != 8 || !IsValidDateText(dateText)) return {};
  return EnglishWeekdayNames[parseYmd(dateText).dayOfWeek() % 7];  // Qt: Monday 1 ... Sunday 7
}

bool CheckDateText(const QString& text) {
  QString t = text;
  t.remove(' ');
  // Blanks are dropped, not read as zeros: "2024 1 5" shrinks to six characters and fails.
  if (t.size() != 8) return false;
  bool okYear = false, okMonth = false, okDay = false;
  const int year = t.left(4).toInt(&okYear, 10);
  const int month = t.mid(4, 2).toInt(&okMonth, 10);
  const int day = t.mid(6, 2).toInt(&okDay, 10);
  if (!okYear || !okMonth || !okDay) return false;
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  // The range check above makes this QDate valid, so the month's real length decides: "20230229"
  // fails because that month has 28 days.
  return day <= QDate(year, month, 1).daysInMonth();
}

// Unlike CheckDateText it removes no blanks, so "2024 0105" is refused.
bool IsOracleDate(const QString& text) {
  const QDate date = parseYmd(text);
  return date.isValid() && date.year() >= 1;
}

QString GetSeasonDateToMax() {
  const QString today = GetTodayText();
  if (!frmZZD000 || !ConnectDB(nullptr)) return today;
  SqlQuery& q = frmZZD000->qryQuery;
  q.close();
  QString result;
  try {
    // Eleven months back makes the key change in December: November 2024 looks up "23", December
    // 2024 looks up "24".
    q.run(QStringLiteral("SELECT ITEM4 FROM ZX010MS WHERE HEAD = 'E0004' AND DETAIL = :YY"),
          {{QStringLiteral("YY"), zelu::AppClock::today().addMonths(-11).toString(QStringLiteral("yy"))}});
    if (q.next()) {
      // A row with an empty ITEM4 counts as today, while a missing row leaves the result empty.
      const QString item4 = q.str(0).isEmpty() ? today : q.str(0);
      result = std::min(item4, today);  // "YYYYMMDD" texts compare as dates
    }
  } catch (const DbError&) {
    result = today;
  }
  q.close();
  return result;
}

bool IsYes(const QString& value) { return value == QLatin1String("Y"); }

QString GetCommonCodeName(const QString& head, const QString& detail) {
  if (detail.trimmed().isEmpty()) return {};
  return lookupValue(QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = :AHead AND DETAIL = :ADetail"),
                     {{QStringLiteral("AHead"), head}, {QStringLiteral("ADetail"), detail}}, QStringLiteral("DETAIL_NAME"));
}

// A place whose USE_YN is not 'Y' gets an empty name, just like an unknown code.
QString GetUpjangName(const QString& upjangCode) {
  if (upjangCode.trimmed().isEmpty()) return {};
  return lookupValue(
      QStringLiteral("SELECT UPJANG_NAME FROM JA010MS WHERE UPJANG_CODE = :UPJANG_CODE AND USE_YN = 'Y'"),
      {{QStringLiteral("UPJANG_CODE"), upjangCode}}, QStringLiteral("UPJANG_NAME"));
}

QString GetDongShortName(const QString& dongGubun) {
  if (dongGubun.trimmed().isEmpty()) return {};
  return lookupValue(QStringLiteral("SELECT DONG_SHORT_NAME FROM DZ021MS WHERE DONG_GUBUN = :DONG_GUBUN"),
                     {{QStringLiteral("DONG_GUBUN"), dongGubun}}, QStringLiteral("DONG_SHORT_NAME"));
}

QString GetMemberName(const QString& memberNo) {
  if (memberNo.trimmed().isEmpty()) return {};
  // The left join keeps a member whose GUEST_TYPE has no code row, so the name is still found.
  return lookupValue(QStringLiteral(R"(SELECT T1.MEMBER_NAME, T2.DETAIL_NAME
  FROM BB010MS T1 LEFT JOIN ZX010MS T2 ON T2.HEAD = 'Z0006' AND T2.DETAIL = T1.GUEST_TYPE
 WHERE T1.MEMBER_NO = :MEMBER_NO)"),
                     {{QStringLiteral("MEMBER_NO"), memberNo}}, QStringLiteral("MEMBER_NAME"));
}

QString GetEmployeeName(const QString& empNo) {
  if (empNo.trimmed().isEmpty()) return {};
  return lookupValue(QStringLiteral("SELECT EMP_K_NAME FROM QA010MS WHERE EMP_NO = :EMP_NO"),
                     {{QStringLiteral("EMP_NO"), empNo}}, QStringLiteral("EMP_K_NAME"));
}

QString GetGroupName(const QString& groupNo) {
  if (groupNo.trimmed().isEmpty()) return {};
  return lookupValue(QStringLiteral("SELECT GROUP_NAME FROM KG040MS WHERE GROUP_NO = :GROUP_NO"),
                     {{QStringLiteral("GROUP_NO"), groupNo}}, QStringLiteral("GROUP_NAME"));
}

QString GetZipAddress(const QString& zipCode) {
  if (zipCode.trimmed().size() != 6 || !frmZZD000 || !ConnectDB(nullptr)) return {};
  SqlQuery& q = frmZZD000->qryQuery;
  q.close();
  QString address;
  try {
    q.run(QStringLiteral("SELECT ADDRESS1, ADDRESS2, ADDRESS3 FROM ZX035MS WHERE ZIP_CODE = :AZIP_CODE"),
          {{QStringLiteral("AZIP_CODE"), zipCode}});
    if (q.next()) address = q.str(0) + ' ' + q.str(1) + ' ' + q.str(2);
  } catch (const DbError&) {
    address.clear();
  }
  q.close();
  return address;
}

bool IsDayClosed(const QString& saleDate) {
  QString connectError;
  // A failed connection throws, because false would read as a day that is still open.
  if (!ConnectDB(&connectError)) throw DbError(connectError);
  return DayClosed(frmZZD000->dbsDB, saleDate);
}

void LookupNameToLabel(QLabel* target, const QString& sql, const QString& param) {
  if (!frmZZD000) throw DbError(QStringLiteral("데이터베이스에 연결되어 있지 않습니다."));
  QString error;
  if (!frmZZD000->dbsDB.open(&error)) throw DbError(error);
  SqlQuery& q = frmZZD000->qryQuery;
  q.close();
  q.run(sql, {{QStringLiteral("param"), param}});
  // Without a row the label is cleared, so no earlier name stays beside a new code.
  const QString name = q.next() ? q.str(QStringLiteral("name")) : QString();
  if (target) target->setText(name);
}

QString MaskCardNoSixFour(const QString& cardNo) {
  QString kept;  // digits and the network's mask characters, without its dashes and blanks
  for (QChar c : cardNo) {
    if (c == QLatin1Char('-') || c == QLatin1Char(' ')) continue;
    if (!c.isDigit() && c != QLatin1Char('*') && c != QLatin1Char('X')) return MaskCardNo(cardNo);
    kept += c;
  }
  if (kept.size() < 13) return MaskCardNo(cardNo);  // shorter than any card number
  // At least 13 characters remain here, so the X count is 3 or more. A 15-digit "941085123452233"
  // becomes "941085XXXXX2233", and MaskCardNo writes that as "9410-XXXXXX-X2233".
  return MaskCardNo(kept.left(6) + QString(kept.size() - 10, QLatin1Char('X')) + kept.right(4));
}

QString MaskCardNo(const QString& cardNo) {
  // Digits, or digits partly masked already by the card network ("941012******1234").
  const bool cardShape = std::all_of(cardNo.cbegin(), cardNo.cend(),
                                     [](QChar c) { return c.isDigit() || c == QLatin1Char('*') || c == QLatin1Char('X'); });
  // Mask characters count towards the length: "941012******1234" is 16 long and gives
  // "9410-12**-XXXX-1234". Other lengths fall through to the general rule below.
  if (cardShape) switch (cardNo.size()) {
      case 16: return cardNo.left(4) + '-' + cardNo.mid(4, 4) + QStringLiteral("-XXXX-") + cardNo.mid(12, 4);
      case 15:
      case 14: return cardNo.left(4) + QStringLiteral("-XXXXXX-") + cardNo.mid(10);
      case 13: return cardNo.left(6) + '-' + cardNo.mid(6, 1) + QStringLiteral("XXXXXX");
      default: break;
    }
  qsizetype digits = 0;
  for (QChar c : cardNo) digits += c.isDigit() ? 1 : 0;
  // With seven digits or fewer, the first three and last four already cover them all.
  if (digits <= 7) return cardNo;
  QString masked = cardNo;
  qsizetype at = 0;
  for (QChar& c : masked) {
    if (!c.isDigit()) continue;
    // at counts digits only, so separators keep their place: "010-1234-5678" has 11 digits, those
    // at 3 to 6 are replaced, and the result is "010-XXXX-5678".
    if (at >= 3 && at < digits - 4) c = QLatin1Char('X');
    ++at;
  }
  return masked;
}
