#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QList>
#include <QMap>
#include <QString>

#include "platform/db/connection.h"

// Numbering of receptions and season tickets, and the holder photo as stored and shown: the
// same for every season-ticket screen that writes a reception.
namespace seasonticket {

// Text preceded by fill characters up to width; longer texts unchanged.
QString PadLeft(const QString& text, int width, QChar fill = QLatin1Char('0'));

// Ticket series of a member kind: "60" below "50" as text (empty included), else "61".
QString TicketSeriesFor(const QString& memberKind);

// The first four digits of a season's ticket numbers: the series and the season's two-digit year.
QString TicketNoPrefix(const QString& series, const QString& seasonYear);

// The season's highest reception number (or reserved number) plus one, five digits, passed
// over every bill number that the season-ticket place's sale POS already holds on saleDate:
// a reception number is its payments' bill number, and bills of other seasons or of fee
// sales share the day. Needs the save's open transaction: the numbering lock is taken first,
// so two desks never get the same number. Throws zelu::db::DbError, also past "99999".
QString GetNextAcceptNo(zelu::db::DbConnection& db, const QString& seasonYear, const QString& saleDate);
// The number a payment carries from its dialog to its rows: the next number, taken under the
// numbering lock in a short transaction of its own and kept in KG220NO, so no other desk gets
// it, and in KG220NB as the bill number of place "5057" POS "01" on the sale date, which the
// numbering of every season passes over. A payment given up leaves it unused. A sale date that
// is no calendar day is refused (zelu::db::ProcRefusal) before a number is taken. Throws
// zelu::db::DbError, also when a transaction is open on the connection.
QString ReserveAcceptNo(zelu::db::DbConnection& db, const QString& seasonYear, const QString& saleDate);
// True when a desk reserved the number for the season (ReserveAcceptNo), exactly as reserved;
// with a sale date, reserved on that day.
bool AcceptNoReserved(zelu::db::DbConnection& db, const QString& seasonYear, const QString& saleDate,
                      const QString& acceptNo);
// True when a reception of the season is stored under the number.
bool AcceptNoInUse(zelu::db::DbConnection& db, const QString& seasonYear, const QString& acceptNo);
// True when the desks' place "5057" POS "01" has a bill of the number on the day, of any season.
bool BillNoInUse(zelu::db::DbConnection& db, const QString& saleDate, const QString& billNo);
// The same number without the lock: for the preview labels only.
QString PeekNextAcceptNo(zelu::db::DbConnection& db, const QString& seasonYear, const QString& saleDate);
// The series' highest ticket number of the season plus one; the first one is the series, the
// season's two-digit year and "000001", so two seasons never share a number. Needs the save's open transaction (the
// numbering lock). Throws when the serial would pass 999999.
QString GetNextTicketNo(zelu::db::DbConnection& db, const QString& seasonYear, const QString& series);
// The same number without the lock: for the preview of a screen that saves later.
QString PeekNextTicketNo(zelu::db::DbConnection& db, const QString& seasonYear, const QString& series);

// The numbers of many registrations saved in one transaction, the same ones GetNextAcceptNo
// and GetNextTicketNo would give one by one while each number taken is written before the
// next is asked for: the season's highest numbers and the sale date's bills are read once
// under the numbering lock, which keeps every other writer of them out until the commit, and
// counted on from there. Throws zelu::db::DbError as those do.
class SeasonNumbering {
 public:
  SeasonNumbering(zelu::db::DbConnection& db, QString seasonYear, QString saleDate);
  QString nextAcceptNo();
  QString nextTicketNo(const QString& series);

 private:
  zelu::db::DbConnection& db_;
  QString seasonYear_, saleDate_;
  qint64 lastAcceptNo_ = -1;  // -1: none taken yet
  QList<qint64> bills_;       // the sale date's bills from the first number taken on
  qsizetype nextBill_ = 0;
  QMap<QString, QString> lastTickets_;  // by series
};

// The stored photo: JPEG data as loaded, or the picture compressed at quality 90; empty
// without a picture. Throws std::runtime_error when the picture cannot be compressed.
QByteArray HolderPhoto(const QImage& picture, const QByteArray& loadedJpeg);
// Size of the display copy in a box (124 x 138): a picture wider than the box is high fills the
// box's width, any other its height.
QSize FitHolderPhotoSize(const QSize& picture, const QSize& box = QSize(124, 138));
QImage FitHolderPhoto(const QImage& picture, const QSize& box = QSize(124, 138));

}  // namespace seasonticket
