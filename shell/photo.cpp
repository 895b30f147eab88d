/*
 * Fetches a stored picture by its key and decodes it, with one routine serving every table. A
 * loader picks a PhotoSource, and loadPhoto checks the key, connects, queries and decodes; the
 * label forms wrap the image forms and scale the result. All loads run on the shared query
 * frmZZD000->qryQuery, so a load discards any result still open there. Having no photo gives a
 * null image, while database and decoding failures throw.
 */
#include "shell/photo.h"

#include <QBuffer>
#include <cstring>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

#include "platform/core/detaillog.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "shell/services.h"
#include "shell/zzd000.h"

using zelu::db::DbError;
using zelu::db::SqlQuery;

namespace {

// Where a loader finds its photo. The header check looks at the 7th byte of the stored data,
// the first letter of the JPEG's first application segment ("J" of JFIF, "E" of Exif).
struct PhotoSource {
  // A key of another length ends the load before the database is touched.
  int keyLength;
  const char* sql;
  // One name serves both uses, so the statement must bind and select the key under the same name.
  const char* keyName;      // the key's parameter and result column
  const char* pictureName;  // the picture column
  const char* headerLetters = nullptr;  // null: no check before decoding
};

// A card's present holder: the live (or suspended) row of the card's ticket, the latest season
// and the latest encoding first; the rows a transfer or cancel left behind and the tickets the
// card held before are other holders.
const PhotoSource kRFHolder{10,
                            "SELECT RF_NUMBER, PICTURE FROM KG220MS\n"
                            " WHERE RF_NUMBER = :RF_NUMBER AND USE_YN IN ('Y', 'L')\n"
                            " ORDER BY SEASON_YEAR DESC, COALESCE(PRINT_DATE, '') DESC, ACCEPT_NO DESC",
                            "RF_NUMBER", "PICTURE"};
const PhotoSource kEmployee{8, "SELECT EMP_NO, EMP_PIC FROM QA010DT\n WHERE EMP_NO = :EMP_NO", "EMP_NO", "EMP_PIC"};
const PhotoSource kLab{8, "SELECT LAB_NO, LAB_IMG FROM QG011DT\n WHERE LAB_NO = :LAB_NO", "LAB_NO", "LAB_IMG"};
const PhotoSource kMpcm{8, "SELECT MPCM_NO, MPCM_PIC FROM QI120DT\n WHERE MPCM_NO = :MPCM_NO", "MPCM_NO", "MPCM_PIC"};
const PhotoSource kMemberMaster{10, "SELECT MEMBER_NO, MEMBER_PHOTO FROM BX010MS\n WHERE MEMBER_NO = :MEMBER_NO",
                                "MEMBER_NO", "MEMBER_PHOTO"};
const PhotoSource kSeasonMember{10, "SELECT MEMBER_NO, MEMBER_PHOTO FROM KG090MS\n WHERE MEMBER_NO = :MEMBER_NO",
                                "MEMBER_NO", "MEMBER_PHOTO", "JEIKMOR"};
const PhotoSource kWebApplication{6, "SELECT FRESERVE_NO, MEMBER_PHOTO FROM KG091MS\n WHERE FRESERVE_NO = :FRESERVE_NO",
                                  "FRESERVE_NO", "MEMBER_PHOTO", "JE"};
// The season year is text in the table: it is bound, not written into the statement.
const PhotoSource kSeasonTicket{10,
                                "SELECT SEASON_TICKET_NO, PICTURE FROM KG220MS\n"
                                " WHERE SEASON_YEAR = :SEASON_YEAR AND SEASON_TICKET_NO = :SEASON_TICKET_NO\n"
                                "   AND USE_YN = 'Y'",
                                "SEASON_TICKET_NO", "PICTURE", "JEIKMOR"};

bool headerPasses(const QByteArray& data, const char* letters) {
  // strchr also matches the terminating zero of letters, so a zero byte has to be ruled out first.
  // Data of 6 bytes or fewer has no 7th byte and fails.
  return data.size() > 6 && data[6] != '\0' && std::strchr(letters, data[6]) != nullptr;
}

void loadPhoto(const PhotoSource& source, const QString& key, QImage& image) {
  // Resetting first means that an early return or an exception leaves a null image, not the photo
  // of the previous key.
  image = QImage();
  if (key.size() != source.keyLength) return;
  QString connectError;
  if (!ConnectDB(&connectError)) throw DbError(connectError);
  SqlQuery& q = frmZZD000->qryQuery;
  q.close();
  QByteArray data;
  bool found = false;
  try {
    QVariantMap params{{QString::fromLatin1(source.keyName), key}};
    // The source is recognised by its address, so this works on the constant itself and not on a
    // copy. Only the season ticket statement has this second parameter.
    if (&source == &kSeasonTicket) params.insert(QStringLiteral("SEASON_YEAR"), GetSeasonYear());
    q.run(QString::fromLatin1(source.sql), params);
    // Only the first row is read, so where several match, the ORDER BY of the statement decides
    // which photo is shown.
    if (q.next() && !q.str(QString::fromLatin1(source.keyName)).isEmpty()) {
      found = true;
      data = q.bytes(QString::fromLatin1(source.pictureName));
    }
  } catch (...) {
    // The query is shared, so it is closed before the error travels on.
    q.close();
    throw;
  }
  // Closing before decoding means that a picture that fails to decode leaves no open result
  // behind.
  q.close();
  if (!found) return;
  // An empty picture fails the header check and gives a null image; a source without header
  // letters sends it to the decoder, which throws.
  if (source.headerLetters && !headerPasses(data, source.headerLetters)) return;
  image = DecodeJpegPhoto(data);
}

void showInLabel(QLabel* label, const QImage& image) {
  if (!label) return;
  label->clear();
  if (image.isNull()) return;
  const QSize box = label->contentsRect().size();
  const QPixmap pixmap = QPixmap::fromImage(image);
  // A label without any area yet gets the photo at full size, since there is no box to scale it
  // into.
  label->setPixmap(box.isEmpty() ? pixmap : pixmap.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

template <typename Loader>
void loadIntoLabel(Loader loader, const QString& key, QLabel* label) {
  QImage image;
  // The old photo goes before the load because the loader may throw, and the label would then
  // still show the previous person. A null label does not stop the load, so its errors still
  // surface.
  if (label) label->clear();
  loader(key, image);
  showInLabel(label, image);
}

}  // namespace

QImage DecodeJpegPhoto(const QByteArray& data) {
  QBuffer buffer;
  // The data must be set before the buffer is opened; QBuffer ignores setData while open.
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "jpeg");
  // With detection off only the JPEG reader is tried, so a picture in another format ends in
  // PhotoDecodeError.
  reader.setAutoDetectImageFormat(false);
  QImage image = reader.read();
  if (image.isNull())
    throw PhotoDecodeError(zelu::LoggedDetail(QStringLiteral("사진 자료를 JPEG 이미지로 읽을 수 없습니다."), reader.errorString()));
  return image;
}

void LoadRFHolderPhoto(const QString& rfNumber, QImage& image) { loadPhoto(kRFHolder, rfNumber, image); }
void LoadEmployeePhoto(const QString& empNo, QImage& image) { loadPhoto(kEmployee, empNo, image); }
void LoadLabPhoto(const QString& labNo, QImage& image) { loadPhoto(kLab, labNo, image); }
void LoadMpcmPhoto(const QString& mpcmNo, QImage& image) { loadPhoto(kMpcm, mpcmNo, image); }
void LoadMemberMasterPhoto(const QString& memberNo, QImage& image) { loadPhoto(kMemberMaster, memberNo, image); }

void LoadSeasonMemberPhoto(const QString& key, QImage& image) {
  // Any length other than 6 goes to the season member source, whose own length check then turns
  // away all but 10.
  loadPhoto(key.size() == kWebApplication.keyLength ? kWebApplication : kSeasonMember, key, image);
}

void LoadSeasonTicketPhoto(const QString& ticketNo, QImage& image) { loadPhoto(kSeasonTicket, ticketNo, image); }

void LoadRFHolderPhoto(const QString& rfNumber, QLabel* image) {
  // The name alone is ambiguous between the image and label forms; qOverload picks the image form.
  loadIntoLabel(qOverload<const QString&, QImage&>(LoadRFHolderPhoto), rfNumber, image);
}
void LoadEmployeePhoto(const QString& empNo, QLabel* image) {
  loadIntoLabel(qOverload<const QString&, QImage&>(LoadEmployeePhoto), empNo, image);
}
void LoadLabPhoto(const QString& labNo, QLabel* image) {
  loadIntoLabel(qOverload<const QString&, QImage&>(LoadLabPhoto), labNo, image);
}
void LoadMpcmPhoto(const QString& mpcmNo, QLabel* image) {
  loadIntoLabel(qOverload<const QString&, QImage&>(LoadMpcmPhoto), mpcmNo, image);
}
void LoadMemberMasterPhoto(const QString& memberNo, QLabel* image) {
  loadIntoLabel(qOverload<const QString&, QImage&>(LoadMemberMasterPhoto), memberNo, image);
}
void LoadSeasonMemberPhoto(const QString& key, QLabel* image) {
  loadIntoLabel(qOverload<const QString&, QImage&>(LoadSeasonMemberPhoto), key, image);
}
void LoadSeasonTicketPhoto(const QString& ticketNo, QLabel* image) {
  loadIntoLabel(qOverload<const QString&, QImage&>(LoadSeasonTicketPhoto), ticketNo, image);
}
