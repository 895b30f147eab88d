// The card printers over the spool driver: what a print call leaves in the spool folder, the
// RF numbers, the injected faults and the choice of driver.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "platform/core/appclock.h"
#include "platform/devices/cardprinter.h"
#include "platform/devices/cardspool.h"

using namespace zelu::devices;

namespace {

// A missing file gives a marker text instead of an empty one, so it cannot pass for an empty file
// in a comparison.
QString readText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}

// ASSERT_TRUE needs a function returning void, and a failure leaves only this helper: the calling
// test goes on.
void writeText(const QString& path, const QString& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text.toUtf8());
}

// Every test works in its own temporary folder with the clock held at one moment, so job names are
// predictable and RF numbers start at 1 again.
class CardSpool : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The tests build paths by plain concatenation, so the folder has to end in a slash.
    settings.spoolFolder = dir.path() + "/spool/";
    settings.rfPrefix = "SP";
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
  }
  // The clock is set for the whole process, so it is released for the tests that follow.
  void TearDown() override { zelu::AppClock::reset(); }
  // Sorted by name. The fixed clock makes the leading time equal in all names, so the numbers
  // after it give the print order and jobs()[2] is the third print.
  QStringList jobs() const {
    return QDir(settings.spoolFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  }
  // The photo box comes first as left, top, width and height, then three text lines, each with its
  // position, font and size.
  CardLayout layout() const {
    return {10, 540, 200, 250, {{{230, 570, "돋음", 10}, {230, 640, "돋음", 9}, {230, 710, "돋음", 9}}}};
  }
  // A red 100 x 120 photo written as "MEM_PIC.JPG".
  QString photo() const {
    QImage img(100, 120, QImage::Format_RGB32);
    img.fill(Qt::red);
    img.save(dir.path() + "/MEM_PIC.JPG", "JPEG");
    return dir.path() + "/MEM_PIC.jpg";  // spelled as the screen hands it over
  }

  QTemporaryDir dir;
  CardPrinterSettings settings;
};

TEST_F(CardSpool, PrintCardWritesTheJobAndReturnsTheRfNumberAndTheFirstLineOfLineThree) {
  evPrimacyLibrary printer(settings);
  QString out, result;
  printer.Open("COM5", out);
  printer.SetLayout(layout(), out);
  printer.PrintCard(photo(), "통합권II", "홍길동  [회원]", "26/27시즌  0001\r\n젤루 본점", "241016000025043000001150",
                    " ", result);
  // The last field is the fourth argument up to its line break, so the shop name after it is left
  // out.
  EXPECT_EQ(result, "1,SP00000001,26/27시즌  0001");

  ASSERT_EQ(jobs().size(), 1);
  EXPECT_EQ(jobs()[0], "20261214-100000-000001-SP00000001");
  const QString job = settings.spoolFolder + jobs()[0] + "/";
  const QImage card(job + "card.png");
  ASSERT_EQ(card.size(), QSize(648, 1016));
  // The box starts at 10,540 and measures 200 by 250, so its middle is 10 + 100 and 540 + 125. The
  // colour limits are loose because JPEG does not keep pure red exactly.
  const QColor inPhoto = card.pixelColor(110, 665);  // the middle of the photo box
  EXPECT_GT(inPhoto.red(), 200);
  EXPECT_LT(inPhoto.green(), 60);
  EXPECT_EQ(card.pixelColor(600, 20), QColor(Qt::white));  // no background given
  bool textDrawn = false;  // some dark pixel on line 1's row
  for (int x = 230; x < 640 && !textDrawn; ++x)
    for (int y = 575; y < 610 && !textDrawn; ++y) textDrawn = card.pixelColor(x, y).value() < 100;
  EXPECT_TRUE(textDrawn);

  // The 24 digits split as 241016 0000 250430 0000 1150, which gives the two dates and the class.
  EXPECT_EQ(readText(job + "chip.txt"), "241016000025043000001150\nfrom 241016 to 250430 class 1150\n");
  const QString record = readText(job + "job.txt");
  // Each line is matched with its newline, so a longer value would fail. The line break inside
  // arg4 is recorded as the characters \r\n, which keeps one argument on one line.
  for (const char* line : {"class=evPrimacyLibrary", "operation=PrintCard", "port=COM5",
                           "layout=10,540,200,250,230,570,돋음,10,230,640,돋음,9,230,710,돋음,9",
                           "arg4=26/27시즌  0001\\r\\n젤루 본점", "arg6= ", "result=1,SP00000001,26/27시즌  0001",
                           "time=2026-12-14 10:00:00"})
    EXPECT_TRUE(record.contains(QString::fromUtf8(line) + "\n")) << line << "\n" << record.toStdString();

  const QStringList index = readText(settings.spoolFolder + "index.csv").split('\n', Qt::SkipEmptyParts);
  // Open and SetLayout are indexed too, though they make no job folder: four index lines stand
  // against one job.
  ASSERT_EQ(index.size(), 4);  // header, Open, SetLayout, PrintCard
  EXPECT_TRUE(index[1].contains(",evPrimacyLibrary,Open,COM5,COM5,")) << index[1].toStdString();
  EXPECT_TRUE(index[2].contains(",SetLayout,")) << index[2].toStdString();
  // The result holds commas itself, so it is quoted to stay one field.
  EXPECT_TRUE(index[3].endsWith(",\"1,SP00000001,26/27시즌  0001\",20261214-100000-000001-SP00000001"))
      << index[3].toStdString();
}

TEST_F(CardSpool, RfNumbersCountOnAcrossObjectsOfTheSameFolderAndKeepTheirPrefix) {
  settings.rfPrefix = "DEMO";
  CX7000ClassLibrary staff(settings);
  evPrimacyLibrary season(settings);
  QString first, second, third;
  staff.SetPort("COM3");
  staff.SetOwnerWindow(4711);
  // The PNG path names a file that is not there, and the print must still succeed.
  staff.PrintCard(dir.path() + "/사원증.PNG", photo(), "홍길동", "영업팀", 0, "121201000070123100000190", "12345678",
                  first);
  season.PrintCard(photo(), "a", "b", "c", "", " ", second);
  staff.PrintBarcode(10, 100, "Free 3 of 9", 96, "1", third);
  // Prefix and number fill ten characters together: DEMO leaves six digits where SP leaves eight.
  // Both objects draw on the count of the shared folder, while the last field differs by class:
  // the final argument here, the first line of the fourth argument for the season card.
  EXPECT_EQ(first, "1,DEMO000001,12345678");
  EXPECT_EQ(second, "1,DEMO000002,c");
  EXPECT_EQ(third.left(12), "1,DEMO000003");
  const QString staffJob = readText(settings.spoolFolder + jobs()[0] + "/job.txt");
  EXPECT_TRUE(staffJob.contains("class=CX7000ClassLibrary\n"));
  EXPECT_TRUE(staffJob.contains("owner=4711\n"));
  EXPECT_TRUE(staffJob.contains("port=COM3\n"));
  EXPECT_TRUE(staffJob.contains("arg5=0\n"));
  // The barcode card draws its own arguments.
  EXPECT_TRUE(readText(settings.spoolFolder + jobs()[2] + "/job.txt").contains("arg3=Free 3 of 9\n"));
}

TEST_F(CardSpool, FaultsFileRefusesThrowsOrPassesTheComingPrintCalls) {
  // No print has made the spool folder yet, and writeText does not create folders.
  QDir().mkpath(settings.spoolFolder);
  // Each print call takes the next fault from the top. Open takes none, or the first PrintCard
  // would meet REFUSE instead of PASS.
  writeText(settings.spoolFolder + "FAULTS.TXT", "# test\nPASS\nREFUSE 0,카드 걸림\nTHROW 프린터 연결 끊김\n");
  evPrimacyLibrary printer(settings);
  QString out, result;
  printer.Open("COM5", out);
  printer.PrintCard(photo(), "a", "b", "c", "", " ", result);
  EXPECT_EQ(result, "1,SP00000001,c");
  printer.PrintCard(photo(), "a", "b", "c", "", " ", result);
  EXPECT_EQ(result, "0,카드 걸림");
  try {
    printer.PrintCard(photo(), "a", "b", "c", "", " ", result);
    ADD_FAILURE() << "no throw";
  } catch (const CardPrinterError& e) {
    EXPECT_EQ(QString::fromStdString(e.what()), "프린터 연결 끊김");
  }
  printer.PrintCard(photo(), "a", "b", "c", "", " ", result);  // the faults are used up
  // The refused and the thrown call used no RF number, so this print gets 2.
  EXPECT_EQ(result, "1,SP00000002,c");
  EXPECT_EQ(jobs().size(), 2);  // a refused or failed call leaves no job
  EXPECT_EQ(readText(settings.spoolFolder + "FAULTS.TXT"), "# test\n");

  // Unlike the faults above, this line depends on the printer's port: it refuses noPort, while the
  // printer opened on COM5 still prints and takes number 3.
  writeText(settings.spoolFolder + "FAULTS.TXT", "REFUSE_EMPTY_PORT\n");
  evPrimacyLibrary noPort(settings);
  noPort.Open("", out);
  noPort.PrintCard(photo(), "a", "b", "c", "", " ", result);
  EXPECT_EQ(result.left(2), "0,");
  printer.PrintCard(photo(), "a", "b", "c", "", " ", result);  // the standing line stays
  EXPECT_EQ(result, "1,SP00000003,c");
}

TEST_F(CardSpool, SettingsChooseTheDriverAndTheFolders) {
  const QString ini = dir.path() + "/ZELU_K.ini";
  // The ini file does not exist yet, so every value read here is a default, with the folders
  // placed under the given data folder.
  CardPrinterSettings defaults = ReadCardPrinterSettings(ini, "/prog/data/");
  EXPECT_EQ(defaults.driver, "spool");
  EXPECT_EQ(defaults.spoolFolder, "/prog/data/cardspool/");
  EXPECT_EQ(defaults.workFolder, "/prog/data/젤루/");
  EXPECT_EQ(defaults.staffWorkFolder, "/prog/data/젤루인사시즌권/");
  EXPECT_EQ(QSize(defaults.cardWidth, defaults.cardHeight), QSize(648, 1016));

  // The folders are written without a closing slash, and the reader must add it.
  writeText(ini, "[CardPrinter]\nDRIVER=device\nSPOOL_FOLDER=/x/spool\nRF_PREFIX=ZZ\nWORK_FOLDER=/x/work\n");
  const CardPrinterSettings set = ReadCardPrinterSettings(ini, "/prog/data/");
  EXPECT_EQ(set.spoolFolder, "/x/spool/");
  EXPECT_EQ(set.workFolder, "/x/work/");
  EXPECT_EQ(set.rfPrefix, "ZZ");
  try {
    // The constructor itself has to throw, before any print call is made.
    evPrimacyLibrary printer(set);
    ADD_FAILURE() << "a device driver was made";
  } catch (const CardPrinterError& e) {
    EXPECT_EQ(QString::fromStdString(e.what()), "카드 프린터 드라이버가 없습니다.");
  }
}

TEST_F(CardSpool, PhotoIsFoundWhateverTheCaseOfItsName) {
  const QString spelled = photo();
  // The photo is on disk as .JPG but asked for as .jpg; the answer must carry the spelling on
  // disk.
  EXPECT_EQ(SpoolCardPrinter::FindFileIgnoringCase(spelled), dir.path() + "/MEM_PIC.JPG");
  EXPECT_EQ(SpoolCardPrinter::FindFileIgnoringCase(dir.path() + "/none.jpg"), "");
  // Chip data too short to split comes back unchanged.
  EXPECT_EQ(SpoolCardPrinter::DecodeChipData("short"), "short");
}

}  // namespace
