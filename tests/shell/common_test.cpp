/*
 * Pins the results of the shell's shared helpers: date and number texts, identity number check
 * digits, the database banner notice, the local address, stored passwords and the splash picture's
 * region. Most tests walk a table of inputs and print the failing input, so a new edge case is one
 * more row. They need no database or window; the only shared state touched is the program clock,
 * which the date test sets and resets.
 */
#include <gtest/gtest.h>

#include "platform/core/appclock.h"
#include "shell/password.h"
#include "shell/zzc000.h"
#include "shell/zzc010.h"
#include "shell/zzd000.h"

TEST(CommonFunctions, DateTexts) {
  struct Case {
    const char* input;
    const char* formatted;
    bool valid;
  };
  // Only a real date is reformatted. Text that fails, such as 30 February, month 13 or seven
  // digits, comes back unchanged, so the formatted text alone does not tell whether the input was
  // valid.
  const Case cases[] = {
      {"20240230", "20240230", false},  {"20240229", "2024-02-29", true}, {"2024-02-29", "2024-02-29", true},
      {"2024    ", "2024    ", false},  {"20241301", "20241301", false}, {"", "", false},
      {"2023-02-29", "2023-02-29", false}, {"2024030", "2024030", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDateText(c.input), QString(c.formatted)) << c.input;
    EXPECT_EQ(IsValidDateText(c.input), c.valid) << c.input;
  }
  EXPECT_EQ(UnformatDateText("20240229"), "20240229");
  EXPECT_EQ(UnformatDateText("2024-02-29"), "20240229");
  // A dashed text that is no real date keeps its dashes.
  EXPECT_EQ(UnformatDateText("2024-02-30"), "2024-02-30");
  EXPECT_EQ(GetWeekdayName("20240303"), QStringLiteral("일요일"));
  EXPECT_EQ(GetWeekdayName("20240304"), QStringLiteral("월요일"));
  // The weekday is looked up from the eight-digit form only; a dashed or impossible date gives an
  // empty name.
  EXPECT_EQ(GetWeekdayName("2024-03-03"), "");
  EXPECT_EQ(GetWeekdayName("20240230"), "");
  zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  EXPECT_EQ(GetTodayText(), "20261214");
  zelu::AppClock::reset();
}

TEST(CommonFunctions, NumbersAndDigits) {
  struct Case {
    const char* text;
    qint64 value;
  };
  // Leading blanks are accepted but a trailing one makes the whole text 0, as do separators and
  // overflow. A dollar sign marks hexadecimal: $1F is 16 + 15 = 31. A result of 0 therefore does
  // not prove that the text was a number.
  const Case cases[] = {{"", 0},       {"   ", 0},     {" 42", 42},   {"42 ", 0},  {"1,234", 0},
                        {"-17", -17},  {"+5", 5},      {"$1F", 31},   {"abc", 0},  {"9223372036854775807", 9223372036854775807LL},
                        {"99999999999999999999", 0},   {"\t", 0}};
  for (const Case& c : cases) EXPECT_EQ(SafeStrToInt64(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(ExtractDigits("12-34"), "1234");
  // A minus survives only as the very first character; in the next case it follows a letter and is
  // dropped.
  EXPECT_EQ(ExtractDigits("-12"), "-12");
  EXPECT_EQ(ExtractDigits("a-1b2"), "12");
  EXPECT_EQ(SafeIntToStr(-5), "-5");
}

TEST(CommonFunctions, IdNumbers) {
  struct Case {
    const char* text;
    bool required;
    bool valid;
  };
  // Dashes are ignored, and the digit count picks the rule: 13 digits work modulo 11, 10 digits
  // modulo 10. For S = 12 the remainder is 1, and 11 - 1 = 10 is cut to its last digit, 0. For S =
  // 129 the remainder is 9, and 10 - 9 = 1.
  const Case cases[] = {
      {"", false, true},                 // an empty field passes unless required
      {"", true, false},
      {"600000-0000000", false, true},   // S = 12, remainder 1 modulo 11: check digit 0
      {"6000000000001", false, false},
      {"5000000000001", false, true},    // S = 10: check digit 1
      {"500000000000", false, false},    // 12 digits never pass
      {"123456789012", false, false},
      {"1234567891", false, true},       // business number, S = 129: check digit 1
      {"123-45-67890", false, false},
      {"1009000000", false, true},       // S = 10, a multiple of 10: check digit 0
      {"1009000001", false, false},
      {"12345678901234", false, false},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckIdNumber(c.text, c.required), c.valid) << c.text;
}

TEST(CommonFunctions, BannerNoticeOnlyFor11g) {
  EXPECT_TRUE(BannerNeedsNotice("Oracle Database 11g Enterprise Edition Release 11.2.0.4.0"));
  EXPECT_FALSE(BannerNeedsNotice("Oracle Database 10g Release 10.2.0.1.0"));
  EXPECT_FALSE(BannerNeedsNotice("Oracle Database 12c Enterprise Edition"));
  EXPECT_FALSE(BannerNeedsNotice("PostgreSQL 15.18 (Debian 15.18-0+deb12u1) on x86_64-pc-linux-gnu"));
  EXPECT_FALSE(BannerNeedsNotice("SQLite 3.40.1"));
  EXPECT_FALSE(BannerNeedsNotice(""));
}

TEST(CommonFunctions, LocalAddressIsIpv4) {
  const QString ip = GetLocalIPAddress();
  // An empty text splits into one part, so finding no address fails here too.
  EXPECT_EQ(ip.split('.').size(), 4) << ip.toStdString();
}

TEST(Password, ScrambleRoundTripAndStoredForm) {
  // The third password has exactly 16 characters, the longest accepted; the empty one must survive
  // the round trip as well.
  for (const QString& pw : {QStringLiteral("secret"), QStringLiteral("a"), QStringLiteral("Pa55 w0rd!#16chr"),
                            QString()}) {
    const auto stored = ScramblePassword(pw);
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(IsValidStoredPassword(*stored));
    EXPECT_EQ(UnscramblePassword(*stored, ScrambleConstants{}.key), pw);
  }
  // Seventeen characters, one too many, and then Hangul: both are refused with no value instead of
  // being cut or replaced.
  EXPECT_FALSE(ScramblePassword(QStringLiteral("seventeen chars!!")).has_value());
  EXPECT_FALSE(ScramblePassword(QStringLiteral("암호")).has_value());
  // Pinned: the updater must write the same text for the same password.
  EXPECT_EQ(*ScramblePassword("zelu"), *ScramblePassword("zelu"));
  EXPECT_NE(*ScramblePassword("zelu"), *ScramblePassword("zelv"));
  EXPECT_FALSE(IsValidStoredPassword("ABC"));
  // The length is right here, so it is the letter G, no hexadecimal digit, that gets the text
  // rejected.
  EXPECT_FALSE(IsValidStoredPassword(QString(64, 'G')));
}

TEST(Password, StageTwoKeyRunsOnStoredBytes) {
  // Stage 2 by hand for two bytes: K = 0x0100, M = 1, A = 0 (zero table).
  ScrambleConstants c;
  c.key = 0x0100;
  c.multiplier = 1;
  c.addend = 0;
  c.table.fill(0);
  // inner text "4142" -> bytes 0x41, 0x42. out0 = 0x41 ^ 0x01 = 0x40 '@'; K = 0x41 + 0x100 = 0x141;
  // out1 = 0x42 ^ 0x01 = 0x43 'C'.
  QByteArray inner = QByteArray("4142").leftJustified(32, ' ');
  // The text is hexadecimal twice over: 0x41 is written "41" inside, whose characters become
  // "3431" outside. The 32 padded characters thus give the 64 of a stored password, and the
  // padding does not show in the result.
  const QString stored = QString::fromLatin1(inner.toHex());
  EXPECT_EQ(UnscramblePassword(stored, c.key, c), "@C");
}

TEST(SplashMask, RunsOfClearPixelsBecomeTheRegion) {
  // 16 wide, shape touching the right edge on row 0.
  QImage mask(16, 2, QImage::Format_Grayscale8);
  mask.fill(255);
  // Black pixels are the shape. This run reaches the last column, so no white pixel ends it and
  // the row's end has to.
  for (int x = 10; x < 16; ++x) mask.setPixel(x, 0, qRgb(0, 0, 0));
  mask.setPixel(2, 1, qRgb(0, 0, 0));
  mask.setPixel(3, 1, qRgb(0, 0, 0));
  mask.setPixel(6, 1, qRgb(0, 0, 0));
  const QRegion r = CreateMaskRegion(mask);
  EXPECT_TRUE(r.contains(QPoint(15, 0)));
  EXPECT_TRUE(r.contains(QPoint(10, 0)));
  EXPECT_FALSE(r.contains(QPoint(9, 0)));
  EXPECT_TRUE(r.contains(QPoint(3, 1)));
  EXPECT_FALSE(r.contains(QPoint(4, 1)));
  EXPECT_TRUE(r.contains(QPoint(6, 1)));
  // One rectangle per run: columns 10 to 15 on row 0, then 2 to 3 and 6 on row 1.
  EXPECT_EQ(r.rectCount(), 3);

  // 530 wide is treated as 544: the added columns are outside the shape.
  QImage wide(530, 1, QImage::Format_Grayscale8);
  wide.fill(0);
  const QRegion w = CreateMaskRegion(wide);
  EXPECT_TRUE(w.contains(QPoint(529, 0)));
  EXPECT_FALSE(w.contains(QPoint(530, 0)));
  // 544 is 34 x 16, the next multiple of 16 above 530; the 14 added columns must not widen the
  // region.
  EXPECT_EQ(w.boundingRect(), QRect(0, 0, 530, 1));
  EXPECT_TRUE(CreateMaskRegion(QImage()).isEmpty());
}

// A set pixel lies outside the shape, so positions beyond any edge count as background. With 16
// columns and one row, x = -1, x = 16 and y = 1 are all outside.
TEST(SplashMask, PixelOutsideThePictureIsSet) {
  const QByteArray bits(2, '\0');  // 16 x 1, all clear
  EXPECT_FALSE(MaskPixelIsSet(bits, 0, 0, 16, 1));
  EXPECT_FALSE(MaskPixelIsSet(bits, 15, 0, 16, 1));
  EXPECT_TRUE(MaskPixelIsSet(bits, -1, 0, 16, 1));
  EXPECT_TRUE(MaskPixelIsSet(bits, 16, 0, 16, 1));
  EXPECT_TRUE(MaskPixelIsSet(bits, 0, 1, 16, 1));
  // The highest bit of a byte is its leftmost pixel.
  EXPECT_TRUE(MaskPixelIsSet(QByteArray(2, '\x80'), 0, 0, 16, 1));
}
