/*
 * Checks CP949 text conversion, an INI reader and writer on a real file in a temporary directory,
 * and a clock that can be pinned to a fixed time.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/core/appclock.h"
#include "platform/core/cp949.h"
#include "platform/core/inifile.h"

using namespace zelu;

TEST(Cp949, ByteLengthsAndTruncation) {
  EXPECT_EQ(cp949::byteLength(QStringLiteral("abc")), 3);
  EXPECT_EQ(cp949::byteLength(QStringLiteral("시즌권")), 6);
  // Five bytes hold two syllables of two bytes each and half of the third; the half is dropped,
  // leaving four bytes.
  EXPECT_EQ(cp949::truncateToBytes(QStringLiteral("가나다"), 5), QStringLiteral("가나"));
  EXPECT_EQ(cp949::decode(cp949::encode(QStringLiteral("영업회계 관리"))), QStringLiteral("영업회계 관리"));
  EXPECT_EQ(cp949::encode(QStringLiteral("가")), QByteArray("\xB0\xA1"));
}

TEST(IniFile, SectionsAndKeysIgnoreCaseAndCp949IsRead) {
  QTemporaryDir dir;
  const QString path = dir.filePath("ZELU_K.ini");
  {
    // The inner scope closes the file, so its bytes are written out before IniFile opens it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Config]\r\nPrinter_Port=3\r\n[ROLE]\r\nSITE_NAME=" + cp949::encode(QStringLiteral("본사")) + "\r\n");
  }
  IniFile ini(path);
  EXPECT_EQ(ini.readInteger("CONFIG", "PRINTER_PORT", 0), 3);
  EXPECT_EQ(ini.readString("role", "site_name"), QStringLiteral("본사"));
  EXPECT_EQ(ini.readString("missing", "key", "dflt"), "dflt");
  ASSERT_TRUE(ini.writeString("CONFIG", "SIGNPAD_PORT", "4"));
  // A second object on the same path shows that the write reached the file and kept the Korean
  // value.
  IniFile again(path);
  EXPECT_EQ(again.readInteger("config", "signpad_port", 0), 4);
  EXPECT_EQ(again.readString("ROLE", "SITE_NAME"), QStringLiteral("본사"));
  EXPECT_FALSE(IniFile(dir.filePath("none.ini")).exists());
}

TEST(AppClock, FixedTimeAndReset) {
  AppClock::set(QDateTime(QDate(2024, 3, 3), QTime(10, 0)));
  EXPECT_EQ(AppClock::today(), QDate(2024, 3, 3));
  AppClock::reset();
  EXPECT_EQ(AppClock::today(), QDate::currentDate());
}
