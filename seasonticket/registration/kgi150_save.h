#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include "platform/db/connection.h"

// Numbering of receptions and season tickets, and the reception save (KG220MS with the
// holder's photo, and the buyer's guest account in BA040MS).
namespace kgi150 {

// Text preceded by fill characters up to width; longer texts unchanged.
QString PadLeft(const QString& text, int width, QChar fill = QLatin1Char('0'));

// Ticket series of a member kind: "60" below "50" as text (empty included), else "61".
QString TicketSeriesFor(const QString& memberKind);

// The season's highest reception number plus one, five digits. Needs the save's open
// transaction: the numbering lock is taken first, so two desks never get the same number.
// Throws zelu::db::DbError, also when the season already holds "99999".
QString GetNextAcceptNo(zelu::db::DbConnection& db, const QString& seasonYear);
// The same number without the lock: for the preview labels only.
QString PeekNextAcceptNo(zelu::db::DbConnection& db, const QString& seasonYear);
// The series' highest ticket number of the season plus one; the first one is the series, the
// two-digit year of today less 180 days and "000001". Needs the save's open transaction (the
// numbering lock). Throws when the serial would pass 999999.
QString GetNextTicketNo(zelu::db::DbConnection& db, const QString& seasonYear, const QString& series);

// The numbers of one registration, taken once inside its transaction and used for every
// row it writes.
struct ReceptionNumbers {
  QString acceptNo;  // five digits
  QString ticketNo;  // ten digits, of the member kind's series
};
ReceptionNumbers TakeReceptionNumbers(zelu::db::DbConnection& db, const QString& seasonYear, const QString& memberKind);

// Everything the reception and buyer rows take from the screen.
struct ReceptionRecord {
  QString seasonYear, acceptDate, useYn = QStringLiteral("Y"), rowAcceptNo;  // rowAcceptNo: a found row's number
  QString groupNo, memberNo, applicantName, idNo7, telNo, email, zipCode, address1, address2;
  QString daeso, chasu, memGubun, rateGubun, appGubun, acceptGubun, issueGubun, freeGubun, dnameGubun;
  qint64 unitAmt = 0, saleAmt = 0;
  QByteArray photoJpeg;  // HolderPhoto stream; empty: no photo
  QString yearChasu, clubName, sex, remarks, remarks1, remarks3, areaCode, areaName, age, signNosign;
  QString parentsName, parentsBirth, equipment, familyName;
  QString capMemberNo;   // the installation's fixed member number (setting)
  QString memberName;    // the resort member's name (wlbMemberName), for the payment rows
};

// Writes KG220MS and BA040MS with the registration's numbers inside the caller's transaction.
// Throws zelu::db::DbError; the caller rolls back.
void SaveReception(zelu::db::DbConnection& db, const ReceptionRecord& r, const ReceptionNumbers& numbers);
// The same, taking the ticket number itself; returns it.
QString SaveReception(zelu::db::DbConnection& db, const ReceptionRecord& r, const QString& acceptNo);

// The stored photo: JPEG data as loaded, or the picture compressed at quality 90; empty
// without a picture. Throws std::runtime_error when the picture cannot be compressed.
QByteArray HolderPhoto(const QImage& picture, const QByteArray& loadedJpeg);
// Size of the display copy in a box (124 x 138): a picture wider than the box is high fills the
// box's width, any other its height.
QSize FitHolderPhotoSize(const QSize& picture, const QSize& box = QSize(124, 138));
QImage FitHolderPhoto(const QImage& picture, const QSize& box = QSize(124, 138));

// The installation's fixed buyer member number ([CONFIG] CAP_MEMBER_NO of ZELU_K.ini).
QString CapMemberNo();

}  // namespace kgi150
