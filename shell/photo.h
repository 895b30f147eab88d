#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <stdexcept>

class QLabel;

// Photo loaders: fetch the JPEG photo of a key from its table and put it into the image (a
// null image when the key has the wrong length, no row is found, or the stored data fails
// the loader's header check). The QLabel forms show the photo scaled into the label.
//
// A row whose picture cannot be decoded throws PhotoDecodeError; database errors throw
// zelu::db::DbError. Both reach the screen's error report; the image stays empty.

class PhotoDecodeError : public std::runtime_error {
 public:
  explicit PhotoDecodeError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Decodes JPEG data; throws PhotoDecodeError when it is empty or not a JPEG.
QImage DecodeJpegPhoto(const QByteArray& data);

void LoadRFHolderPhoto(const QString& rfNumber, QImage& image);         // the card's live KG220MS row, 10
void LoadEmployeePhoto(const QString& empNo, QImage& image);            // QA010DT, 8
void LoadLabPhoto(const QString& labNo, QImage& image);                 // QG011DT, 8
void LoadMpcmPhoto(const QString& mpcmNo, QImage& image);               // QI120DT, 8
void LoadMemberMasterPhoto(const QString& memberNo, QImage& image);     // BX010MS, 10
// 10 characters: a season member (KG090MS); 6: a web application (KG091MS).
void LoadSeasonMemberPhoto(const QString& key, QImage& image);
// The ticket's photo in the current season, only of a reception in use.
void LoadSeasonTicketPhoto(const QString& ticketNo, QImage& image);

void LoadRFHolderPhoto(const QString& rfNumber, QLabel* image);
void LoadEmployeePhoto(const QString& empNo, QLabel* image);
void LoadLabPhoto(const QString& labNo, QLabel* image);
void LoadMpcmPhoto(const QString& mpcmNo, QLabel* image);
void LoadMemberMasterPhoto(const QString& memberNo, QLabel* image);
void LoadSeasonMemberPhoto(const QString& key, QLabel* image);
void LoadSeasonTicketPhoto(const QString& ticketNo, QLabel* image);
