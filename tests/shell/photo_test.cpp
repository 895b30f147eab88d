/*
 * Stores pictures in the photo tables and reads them back through the photo loaders, checking what
 * is shown, what is quietly refused and what throws. Each test inserts its rows through the data
 * module fixture, calls a loader with a key, and judges the image or label it hands back. The
 * loaders run on the data module's shared qryQuery, which one test uses to see whether a key
 * reached the database at all. Season ticket photos also depend on AppClock, so tests that need a
 * certain season set the clock before loading.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QLabel>
#include <functional>

#include "platform/db/dberror.h"
#include "shell/photo.h"
#include "shell/services.h"
#include "tests/shell/datamodule_fixture.h"

using zelu::test::DataModuleFixture;

namespace {

// A 40 x 30 JFIF photo, red on the left half and blue on the right.
QByteArray jfifPhoto() {
  QImage img(40, 30, QImage::Format_RGB32);
  img.fill(Qt::blue);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 20; ++x) img.setPixel(x, y, qRgb(255, 0, 0));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // High quality keeps the two colours close to pure, since the tests read pixels back and want
  // channel values above 200.
  img.save(&buffer, "JPEG", 95);
  return bytes;
}

// The same picture with one more application segment in front, whose identifier begins
// with `letter` (an "Exif" segment for "E"); the decoder skips it.
QByteArray withFirstSegment(const QByteArray& jpeg, char letter) {
  // The length field, 8, counts itself but not the marker: 2 length bytes, the letter, "xif" and
  // two zeros. A wrong length would make the decoder lose its place in the file.
  QByteArray segment = QByteArray::fromHex("ffe1 0008") + letter + QByteArray("xif", 3) + QByteArray(2, '\0');
  // The segment goes right after the two-byte start marker. With its own marker and length taking
  // four bytes, `letter` lands at index 6, the seventh byte, which the header check reads.
  return jpeg.left(2) + segment + jpeg.mid(2);
}

class PhotoLoaders : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(fx.available()) << fx.messages.lastText().toStdString(); }
  // The statement must name its placeholders :K and :P, as they are bound here by name.
  void store(const QString& sql, const QString& key, const QByteArray& picture) {
    fx.exec(sql, {{"K", key}, {"P", picture}});
  }
  void addReception(const QString& year, const QString& ticket, const char* useYn, const QByteArray& picture,
                    const QString& rf = QString()) {
    // The reception number is the ticket's last five digits: 6024000002 gives 00002. Tickets of
    // the same year must differ there to get different numbers.
    fx.exec(QStringLiteral("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, SEASON_TICKET_NO, RF_NUMBER, PICTURE) "
                           "VALUES (:Y, :A, :U, :T, :R, :P)"),
            {{"Y", year}, {"A", ticket.right(5)}, {"U", useYn}, {"T", ticket}, {"R", rf}, {"P", picture}});
  }
  DataModuleFixture fx;
};

}  // namespace

TEST_F(PhotoLoaders, EveryLoaderShowsAStoredJpeg) {
  zelu::AppClock::set(QDateTime(QDate(2025, 1, 10), QTime(9, 0)));  // season 2024
  const QByteArray photo = jfifPhoto();
  // The header check looks at this byte, so the plain photo must carry the J of "JFIF" here for
  // the loaders that check it.
  ASSERT_EQ(photo[6], 'J');
  store("INSERT INTO QA010DT (EMP_NO, EMP_PIC) VALUES (:K, :P)", "47260001", photo);
  store("INSERT INTO QG011DT (LAB_NO, LAB_IMG) VALUES (:K, :P)", "16000001", photo);
  store("INSERT INTO QI120DT (MPCM_NO, MPCM_PIC) VALUES (:K, :P)", "17000001", photo);
  store("INSERT INTO BX010MS (MEMBER_NO, MEMBER_PHOTO) VALUES (:K, :P)", "1000000001", photo);
  store("INSERT INTO KG090MS (MEMBER_NO, MEMBER_PHOTO) VALUES (:K, :P)", "6024000001", photo);
  store("INSERT INTO KG091MS (FRESERVE_NO, MEMBER_PHOTO) VALUES (:K, :P)", "123456", photo);
  addReception("2024", "6024000002", "Y", photo, "RF00000001");

  using Loader = std::function<void(const QString&, QImage&)>;
  // Each loader also has an overload that fills a QLabel, so qOverload must pick the QImage one
  // before it can be stored in a std::function.
  const struct {
    const char* name;
    Loader load;
    const char* key;
  } cases[] = {
      {"employee", qOverload<const QString&, QImage&>(LoadEmployeePhoto), "47260001"},
      {"part-timer", qOverload<const QString&, QImage&>(LoadLabPhoto), "16000001"},
      {"contractor", qOverload<const QString&, QImage&>(LoadMpcmPhoto), "17000001"},
      {"member master", qOverload<const QString&, QImage&>(LoadMemberMasterPhoto), "1000000001"},
      {"season member", qOverload<const QString&, QImage&>(LoadSeasonMemberPhoto), "6024000001"},
      {"web application", qOverload<const QString&, QImage&>(LoadSeasonMemberPhoto), "123456"},
      {"season ticket", qOverload<const QString&, QImage&>(LoadSeasonTicketPhoto), "6024000002"},
      {"RF holder", qOverload<const QString&, QImage&>(LoadRFHolderPhoto), "RF00000001"},
  };
  for (const auto& c : cases) {
    // Starts at another size, so a loader that leaves the image untouched fails the size check.
    QImage image(5, 5, QImage::Format_RGB32);
    c.load(c.key, image);
    // Fatal, because the pixels read below lie outside a smaller image. Columns 5 and 35 are well
    // away from the colour border at 20, where JPEG blurs.
    ASSERT_EQ(image.size(), QSize(40, 30)) << c.name;
    EXPECT_GT(qRed(image.pixel(5, 15)), 200) << c.name;
    EXPECT_GT(qBlue(image.pixel(35, 15)), 200) << c.name;
  }
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
}

TEST_F(PhotoLoaders, HeaderCheckOfTheSeventhByte) {
  const QByteArray exif = withFirstSegment(jfifPhoto(), 'E');
  const QByteArray other = withFirstSegment(jfifPhoto(), 'I');
  const QByteArray unknown = withFirstSegment(jfifPhoto(), 'X');
  ASSERT_EQ(exif[6], 'E');
  store("INSERT INTO KG090MS (MEMBER_NO, MEMBER_PHOTO) VALUES (:K, :P)", "6024000001", exif);
  store("INSERT INTO KG090MS (MEMBER_NO, MEMBER_PHOTO) VALUES (:K, :P)", "6024000002", other);
  store("INSERT INTO KG090MS (MEMBER_NO, MEMBER_PHOTO) VALUES (:K, :P)", "6024000003", unknown);
  store("INSERT INTO KG091MS (FRESERVE_NO, MEMBER_PHOTO) VALUES (:K, :P)", "100001", exif);
  store("INSERT INTO KG091MS (FRESERVE_NO, MEMBER_PHOTO) VALUES (:K, :P)", "100002", other);
  // Four bytes only, so index 6 does not exist; the photo must be refused without reading past the
  // end.
  store("INSERT INTO KG090MS (MEMBER_NO, MEMBER_PHOTO) VALUES (:K, :P)", "6024000004", QByteArray("JFIF"));
  store("INSERT INTO BX010MS (MEMBER_NO, MEMBER_PHOTO) VALUES (:K, :P)", "1000000003", unknown);

  const struct {
    const char* key;
    bool shown;
  } cases[] = {
      {"6024000001", true},   // Exif passes the season-member check
      {"6024000002", true},   // "I" is one of its letters
      {"6024000003", false},  // "X" is not
      {"6024000004", false},  // too short to have a 7th byte
      {"100001", true},       // web photos: "J" or "E" only
      {"100002", false},
  };
  for (const auto& c : cases) {
    QImage image;
    // A refused header leaves the image null and throws nothing; an exception here would fail the
    // test.
    LoadSeasonMemberPhoto(c.key, image);
    EXPECT_EQ(!image.isNull(), c.shown) << c.key;
  }
  // A loader without the check shows whatever decodes.
  QImage image;
  LoadMemberMasterPhoto("1000000003", image);
  EXPECT_FALSE(image.isNull());
  EXPECT_TRUE(fx.messages.boxes().isEmpty());
}

TEST_F(PhotoLoaders, UndecodablePicturesReportTheDecoderError) {
  // Index 6 is the J of "JFIF", so this passes the header check, but the bytes after it are no
  // picture and the decoder fails.
  QByteArray garbage = QByteArray::fromHex("ffd8ffe00010") + "JFIF" + QByteArray(40, '\x11');
  store("INSERT INTO BX010MS (MEMBER_NO, MEMBER_PHOTO) VALUES (:K, :P)", "1000000001", QByteArray("not a jpeg"));
  store("INSERT INTO QA010DT (EMP_NO, EMP_PIC) VALUES (:K, :P)", "47260001", QByteArray());
  store("INSERT INTO KG090MS (MEMBER_NO, MEMBER_PHOTO) VALUES (:K, :P)", "6024000001", garbage);
  store("INSERT INTO KG090MS (MEMBER_NO, MEMBER_PHOTO) VALUES (:K, :P)", "6024000002", QByteArray());
  // Starts with a picture in it, so the null check after the throw proves that a failed load
  // clears the old image.
  QImage image = QImage(2, 2, QImage::Format_RGB32);
  EXPECT_THROW(LoadMemberMasterPhoto("1000000001", image), PhotoDecodeError);
  EXPECT_TRUE(image.isNull());
  EXPECT_THROW(LoadEmployeePhoto("47260001", image), PhotoDecodeError);
  EXPECT_THROW(LoadSeasonMemberPhoto("6024000001", image), PhotoDecodeError);  // passes the check, then fails
  // EXPECT_THROW above already demands the exception but discards it; this second call is there to
  // read its text.
  try {
    LoadSeasonMemberPhoto("6024000001", image);
  } catch (const PhotoDecodeError& e) {
    // The clerk's words; the decoder's own go to the log.
    EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("사진 자료를 JPEG 이미지로 읽을 수 없습니다."));
  }
  EXPECT_NO_THROW(LoadSeasonMemberPhoto("6024000002", image));                // empty: fails the check quietly
  EXPECT_TRUE(image.isNull());
}

TEST_F(PhotoLoaders, SeasonTicketPhotoOnlyOfThisSeasonInUse) {
  zelu::AppClock::set(QDateTime(QDate(2025, 7, 1), QTime(9, 0)));  // season 2025
  const QByteArray photo = jfifPhoto();
  addReception("2025", "6025000001", "Y", photo);
  addReception("2024", "6024000001", "Y", photo);
  // Right season but USE_YN is "C", so only the flag can keep this photo back.
  addReception("2025", "6025000002", "C", photo);
  const struct {
    const char* ticket;
    bool shown;
  } cases[] = {{"6025000001", true}, {"6024000001", false}, {"6025000002", false}, {"6025000009", false}};
  for (const auto& c : cases) {
    QImage image;
    LoadSeasonTicketPhoto(c.ticket, image);
    EXPECT_EQ(!image.isNull(), c.shown) << c.ticket;
  }
}

TEST_F(PhotoLoaders, WrongKeyLengthOnlyClearsTheImage) {
  // A marker statement: a loader that goes to the database replaces it, one that stops at the key
  // length leaves it.
  frmZZD000->qryQuery.prepare(QStringLiteral("SELECT 'untouched'"));
  const struct {
    std::function<void(const QString&, QImage&)> load;
    const char* key;
  } cases[] = {
      {qOverload<const QString&, QImage&>(LoadEmployeePhoto), "4726000"},
      {qOverload<const QString&, QImage&>(LoadLabPhoto), "160000011"},
      {qOverload<const QString&, QImage&>(LoadMpcmPhoto), ""},
      {qOverload<const QString&, QImage&>(LoadMemberMasterPhoto), "100000000"},
      {qOverload<const QString&, QImage&>(LoadSeasonMemberPhoto), "12345678"},
      {qOverload<const QString&, QImage&>(LoadSeasonTicketPhoto), " 602500001"},  // not trimmed: 10 with the blank
      {qOverload<const QString&, QImage&>(LoadRFHolderPhoto), "RF1"},
  };
  for (const auto& c : cases) {
    // Not null at the start, so a null image afterwards means the loader cleared it.
    QImage image(3, 3, QImage::Format_RGB32);
    c.load(c.key, image);
    EXPECT_TRUE(image.isNull()) << c.key;
  }
  // Only the 10-character ticket key with a blank reached the database.
  EXPECT_TRUE(frmZZD000->qryQuery.sql().contains("SEASON_TICKET_NO"));
  // The ticket loader replaced the marker, so it is set again. The season member loader takes
  // 10-character member numbers and 6-character web numbers; a key of 7 must stop before the
  // query.
  frmZZD000->qryQuery.prepare(QStringLiteral("SELECT 'untouched'"));
  QImage image;
  LoadSeasonMemberPhoto("1234567", image);
  EXPECT_EQ(frmZZD000->qryQuery.sql(), "SELECT 'untouched'");
}

TEST_F(PhotoLoaders, LabelShowsThePhotoScaledIntoItsBox) {
  store("INSERT INTO QA010DT (EMP_NO, EMP_PIC) VALUES (:K, :P)", "47260001", jfifPhoto());
  QLabel label;
  label.resize(20, 30);
  LoadEmployeePhoto("47260001", &label);
  ASSERT_FALSE(label.pixmap().isNull());
  // The 40 x 30 photo is halved to fit the width of 20, giving 20 x 15; the aspect ratio is kept
  // although the box is 30 high.
  EXPECT_EQ(label.pixmap().size(), QSize(20, 15));
  // An employee without a row must also clear the label, or the previous person's photo would stay
  // on screen.
  LoadEmployeePhoto("47269999", &label);
  EXPECT_TRUE(label.pixmap().isNull());
}
