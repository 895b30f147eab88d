/*
 * Gives out reception numbers, which double as bill numbers, and ticket numbers by reading the
 * highest one stored and adding one, and prepares the holder photo for storing and showing. A
 * reception number starts after the season's highest stored or reserved one and is then moved past
 * the bills of its sale date. The Peek calls only read, while the Get calls first take the
 * numbering lock of KG220MS, which must stay held until the caller's rows are written.
 * ReserveAcceptNo commits its number at once, and SeasonNumbering counts on in memory for a batch.
 */
#include "seasonticket/reception/numbering.h"

#include <QBuffer>
#include <QImageWriter>
#include <algorithm>
#include <stdexcept>

#include "platform/core/appclock.h"
#include "platform/core/detaillog.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/posting/salesposting.h"
#include "shell/closedday.h"
#include "shell/zzc000.h"

using zelu::db::DbConnection;
using zelu::db::DbError;
using zelu::db::SqlQuery;

namespace seasonticket {

// Nothing is cut off: "7" at width 5 becomes "00007", while a six-character text at width 5 comes
// back as it is.
QString PadLeft(const QString& text, int width, QChar fill) {
  return text.size() >= width ? text : QString(width - text.size(), fill) + text;
}

// The kinds are compared as text, not as numbers: "5" and "100" both sort before "50" and get
// series "60".
QString TicketSeriesFor(const QString& memberKind) {
  return memberKind < QLatin1String("50") ? QStringLiteral("60") : QStringLiteral("61");
}

QString TicketNoPrefix(const QString& series, const QString& seasonYear) {
  return series + PadLeft(seasonYear.right(2), 2);
}

namespace {
// MAX on the text follows the numeric order because the numbers are stored padded to five digits.
// A season without receptions still yields one row, holding NULL.
QString maxAcceptNo(DbConnection& db, const QString& seasonYear) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT MAX(ACCEPT_NO) AS ACCEPT_NO FROM KG220MS WHERE SEASON_YEAR = :SEASON_YEAR"),
        {{QStringLiteral("SEASON_YEAR"), seasonYear}});
  return q.next() ? q.str(0) : QString();
}

// The highest number a payment was given before its save (KG220NO).
QString reservedAcceptNo(DbConnection& db, const QString& seasonYear) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT LAST_ACCEPT_NO FROM KG220NO WHERE SEASON_YEAR = :SEASON_YEAR"),
        {{QStringLiteral("SEASON_YEAR"), seasonYear}});
  return q.next() ? q.str(0) : QString();
}

// The bill numbers from `from` on that place "5057" POS "01" holds on the sale date, posted or
// reserved under any season, in order.
QList<qint64> billsFrom(DbConnection& db, const QString& saleDate, const QString& from) {
  SqlQuery q(db);
  // BILL_NO is compared as text, so `from` has to come padded to five digits. UNION drops a number
  // found in several tables, and the ascending order is what passBills relies on.
  q.run(QStringLiteral(R"(
    SELECT BILL_NO FROM IA010MS WHERE SALE_DATE = :SALE_DATE AND UPJANG_CODE = '5057' AND POS_NO = '01'
       AND BILL_NO >= :FROM
    UNION
    SELECT BILL_NO FROM IA020MS WHERE SALE_DATE = :SALE_DATE AND UPJANG_CODE = '5057' AND POS_NO = '01'
       AND BILL_NO >= :FROM
    UNION
    SELECT BILL_NO FROM KG220NB WHERE SALE_DATE = :SALE_DATE AND UPJANG_CODE = '5057' AND POS_NO = '01'
       AND BILL_NO >= :FROM
    ORDER BY 1)"),
        {{QStringLiteral("SALE_DATE"), saleDate}, {QStringLiteral("FROM"), from}});
  QList<qint64> bills;
  while (q.next()) bills << SafeStrToInt64(q.str(0));
  return bills;
}

// The first free number from `next` on, passing over the bills (in order) from *from on.
qint64 passBills(qint64 next, const QList<qint64>& bills, qsizetype* from, const QString& seasonYear) {
  // With next 7 and bills 7, 8 and 10, the number moves to 8 and then 9, and the loop stops before
  // 10. *from keeps that place, so a later call with 10 resumes there and returns 11.
  for (; *from < bills.size() && bills[*from] <= next; ++*from)
    if (bills[*from] == next) ++next;
  // Checked after the bills are passed, so a number pushed over the limit by them is caught too.
  if (next > 99999)
    throw DbError(QStringLiteral("%1 시즌의 접수번호(99999)가 모두 사용되었습니다.").arg(seasonYear));
  return next;
}

// A reserved number may have no reception row yet, so both sources count: 00120 stored and 00123
// reserved give 124.
qint64 firstAcceptNo(DbConnection& db, const QString& seasonYear) {
  return std::max(SafeStrToInt64(maxAcceptNo(db, seasonYear)), SafeStrToInt64(reservedAcceptNo(db, seasonYear))) + 1;
}

// The ticket number after the series' highest one.
QString ticketAfter(const QString& highest, const QString& seasonYear, const QString& series) {
  // The serial is the last six digits. Without this stop 6011999999 plus one would be 6012000000,
  // a number under the next season's prefix.
  if (highest.right(6) == QLatin1String("999999"))
    throw DbError(QStringLiteral("%1 시즌 %2 계열의 시즌권번호가 모두 사용되었습니다.").arg(seasonYear, series));
  return PadLeft(QString::number(SafeStrToInt64(highest) + 1), 10);
}

QString nextAcceptNo(DbConnection& db, const QString& seasonYear, const QString& saleDate) {
  const qint64 first = firstAcceptNo(db, seasonYear);
  qsizetype from = 0;
  const qint64 next = passBills(first, billsFrom(db, saleDate, PadLeft(QString::number(first), 5)), &from, seasonYear);
  return PadLeft(QString::number(next), 5);
}
}  // namespace

QString PeekNextAcceptNo(DbConnection& db, const QString& seasonYear, const QString& saleDate) {
  return nextAcceptNo(db, seasonYear, saleDate);
}

// Receptions and tickets are both numbered from KG220MS: one lock covers both.
QString GetNextAcceptNo(DbConnection& db, const QString& seasonYear, const QString& saleDate) {
  db.dialect().lockForNumbering(db, QStringLiteral("KG220MS"));
  return nextAcceptNo(db, seasonYear, saleDate);
}

QString ReserveAcceptNo(DbConnection& db, const QString& seasonYear, const QString& saleDate) {
  // The reservation has to be committed by itself to be visible to other desks, which cannot be
  // done inside a transaction the caller already holds open.
  if (db.inTransaction()) throw DbError(QStringLiteral("접수번호를 지금은 받을 수 없습니다. 처리 중인 작업을 마친 뒤 다시 하십시오."));
  // The reservation row is dated on the bill's sale day: no number for a text that is no day.
  RequireCalendarDay(seasonpos::kSaleDayLabel, saleDate, true);
  zelu::db::DbTransaction tx(db);
  const QString acceptNo = GetNextAcceptNo(db, seasonYear, saleDate);
  const QVariantMap values = {{QStringLiteral("SEASON_YEAR"), seasonYear},
                              {QStringLiteral("ACCEPT_NO"), acceptNo},
                              {QStringLiteral("EMP_NO"), LoginEmpNo},
                              {QStringLiteral("NOW"), zelu::AppClock::now().toString(Qt::ISODate)},
                              {QStringLiteral("IP"), LocalIP}};
  SqlQuery update(db);
  // KG220NO holds one row a season. The season's first reservation finds none to update and
  // inserts it, and the numbering lock keeps another reservation from inserting the same row in
  // between.
  update.run(QStringLiteral("UPDATE KG220NO SET LAST_ACCEPT_NO = :ACCEPT_NO, U_EMP_NO = :EMP_NO, U_DATE = :NOW, "
                            "U_IP = :IP WHERE SEASON_YEAR = :SEASON_YEAR"),
             values);
  if (update.numRowsAffected() == 0) {
    SqlQuery insert(db);
    insert.run(QStringLiteral("INSERT INTO KG220NO (SEASON_YEAR, LAST_ACCEPT_NO, U_EMP_NO, U_DATE, U_IP) "
                              "VALUES (:SEASON_YEAR, :ACCEPT_NO, :EMP_NO, :NOW, :IP)"),
               values);
  }
  // The bill number of that place and day, seen by the desks of every season.
  SqlQuery bill(db);
  bill.run(QStringLiteral("INSERT INTO KG220NB (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SEASON_YEAR, U_EMP_NO, U_DATE, "
                          "U_IP) VALUES (:SALE_DATE, '5057', '01', :ACCEPT_NO, :SEASON_YEAR, :EMP_NO, :NOW, :IP)"),
           {{QStringLiteral("SALE_DATE"), saleDate}, {QStringLiteral("ACCEPT_NO"), acceptNo},
            {QStringLiteral("SEASON_YEAR"), seasonYear}, {QStringLiteral("EMP_NO"), LoginEmpNo},
            {QStringLiteral("NOW"), zelu::AppClock::now().toString(Qt::ISODate)}, {QStringLiteral("IP"), LocalIP}});
  tx.commit();
  return acceptNo;
}

bool AcceptNoReserved(DbConnection& db, const QString& seasonYear, const QString& saleDate, const QString& acceptNo) {
  SqlQuery q(db);
  QString sql = QStringLiteral("SELECT COUNT(*) AS CNT FROM KG220NB WHERE SEASON_YEAR = :SEASON_YEAR AND UPJANG_CODE = '5057' "
                               "AND POS_NO = '01' AND BILL_NO = :BILL_NO");
  QVariantMap values{{QStringLiteral("SEASON_YEAR"), seasonYear}, {QStringLiteral("BILL_NO"), acceptNo}};
  if (!saleDate.isEmpty()) {
    sql += QStringLiteral(" AND SALE_DATE = :SALE_DATE");
    values.insert(QStringLiteral("SALE_DATE"), saleDate);
  }
  q.run(sql, values);
  return q.next() && q.int64(QStringLiteral("CNT")) > 0;
}

bool AcceptNoInUse(DbConnection& db, const QString& seasonYear, const QString& acceptNo) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT COUNT(*) AS CNT FROM KG220MS WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO"),
        {{QStringLiteral("SEASON_YEAR"), seasonYear}, {QStringLiteral("ACCEPT_NO"), acceptNo}});
  return q.next() && q.int64(QStringLiteral("CNT")) > 0;
}

// Looks at IA010MS alone, so a number merely reserved in KG220NB does not count as a bill here.
bool BillNoInUse(DbConnection& db, const QString& saleDate, const QString& billNo) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT COUNT(*) AS CNT FROM IA010MS WHERE SALE_DATE = :SALE_DATE AND UPJANG_CODE = '5057' "
                       "AND POS_NO = '01' AND BILL_NO = :BILL_NO"),
        {{QStringLiteral("SALE_DATE"), saleDate}, {QStringLiteral("BILL_NO"), billNo}});
  return q.next() && q.int64(QStringLiteral("CNT")) > 0;
}

QString GetNextTicketNo(DbConnection& db, const QString& seasonYear, const QString& series) {
  db.dialect().lockForNumbering(db, QStringLiteral("KG220MS"));
  return PeekNextTicketNo(db, seasonYear, series);
}

// `series` must not be empty: its last character is raised by one to form the end of the range,
// "61" giving "62".
QString PeekNextTicketNo(DbConnection& db, const QString& seasonYear, const QString& series) {
  SqlQuery q(db);
  // The series' numbers as a range of the ticket index ("60" <= number < "61"), not a scan of
  // the season: a batch of receptions numbers thousands of tickets in one transaction.
  const QString seriesEnd = series.left(series.size() - 1) + QChar(series.back().unicode() + 1);
  q.run(QStringLiteral("SELECT MAX(SEASON_TICKET_NO) AS SEASON_TICKET_NO FROM KG220MS "
                       "WHERE SEASON_TICKET_NO >= :SERIES AND SEASON_TICKET_NO < :SERIES_END AND SEASON_YEAR = :SEASON_YEAR"),
        {{QStringLiteral("SERIES"), series}, {QStringLiteral("SERIES_END"), seriesEnd}, {QStringLiteral("SEASON_YEAR"), seasonYear}});
  const QString highest = q.next() ? q.str(0) : QString();
  // A season sold beside another (early sales of the next one, the previous one) starts its
  // own numbers: the year is the season's, never the clock's.
  if (highest.isEmpty()) return TicketNoPrefix(series, seasonYear) + QStringLiteral("000001");
  return ticketAfter(highest, seasonYear, series);
}

SeasonNumbering::SeasonNumbering(DbConnection& db, QString seasonYear, QString saleDate)
    : db_(db), seasonYear_(std::move(seasonYear)), saleDate_(std::move(saleDate)) {}

// The first call locks and reads, later ones only count on. An object therefore serves one
// transaction: after the commit the lock is gone and its counts may be out of date.
QString SeasonNumbering::nextAcceptNo() {
  if (lastAcceptNo_ < 0) {
    db_.dialect().lockForNumbering(db_, QStringLiteral("KG220MS"));
    const qint64 first = firstAcceptNo(db_, seasonYear_);
    bills_ = billsFrom(db_, saleDate_, PadLeft(QString::number(first), 5));
    lastAcceptNo_ = passBills(first, bills_, &nextBill_, seasonYear_);
  } else {
    lastAcceptNo_ = passBills(lastAcceptNo_ + 1, bills_, &nextBill_, seasonYear_);
  }
  return PadLeft(QString::number(lastAcceptNo_), 5);
}

// Each series keeps its own last number, and its first request goes through GetNextTicketNo, which
// takes the lock itself; so the order of calls to nextAcceptNo and nextTicketNo does not matter.
QString SeasonNumbering::nextTicketNo(const QString& series) {
  auto last = lastTickets_.find(series);
  QString next;
  if (last == lastTickets_.end()) {
    next = GetNextTicketNo(db_, seasonYear_, series);
    last = lastTickets_.insert(series, next);
  } else {
    next = ticketAfter(*last, seasonYear_, series);
    *last = next;
  }
  return next;
}

// Loaded JPEG data wins over the picture and is returned byte for byte, which avoids compressing
// it a second time.
QByteArray HolderPhoto(const QImage& picture, const QByteArray& loadedJpeg) {
  if (!loadedJpeg.isEmpty()) return loadedJpeg;
  if (picture.isNull() || picture.width() < 1) return {};
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(90);
  // A photo that cannot be stored fails the save rather than vanishing from it.
  if (!writer.write(picture.convertToFormat(QImage::Format_RGB32)))
    throw std::runtime_error(
        zelu::LoggedDetail(QStringLiteral("사진을 JPEG로 변환하지 못했습니다."), writer.errorString()).toStdString());
  return out;
}

// In the default box a 400 x 300 picture becomes 124 x 93, and a 100 x 200 one becomes 69 x 138.
// The products are formed in 64 bits so that large pictures do not overflow, and the division
// rounds down.
QSize FitHolderPhotoSize(const QSize& picture, const QSize& box) {
  if (picture.width() <= 0 || picture.height() <= 0) return {};
  // The picture's width is compared with the box's height, as the screen always did.
  if (picture.width() > box.height())
    return QSize(box.width(), static_cast<int>(static_cast<qint64>(picture.height()) * box.width() / picture.width()));
  return QSize(static_cast<int>(static_cast<qint64>(picture.width()) * box.height() / picture.height()), box.height());
}

// The size already carries the proportions, so the scaling may ignore them. A very narrow picture,
// 1 x 200 for instance, can round down to a width of 0 and then gives a null image.
QImage FitHolderPhoto(const QImage& picture, const QSize& box) {
  const QSize size = FitHolderPhotoSize(picture.size(), box);
  if (size.isEmpty()) return {};
  return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace seasonticket
