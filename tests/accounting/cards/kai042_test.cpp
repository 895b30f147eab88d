// The BC card deposit file: the parser on the fixture files (also the fuzz corpus), and the
// screen reading today's file and saving it, on both backends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include "accounting/cards/bcdepositfile.h"
#include "accounting/cards/kai042.h"
#include "platform/core/appclock.h"
#include "shell/screenfactory.h"
#include "tests/shell/datamodule_fixture.h"

void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

QByteArray fixture(const char* name) {
  QFile f(QStringLiteral(ZELU_SOURCE_DIR "/fuzz/corpus/bcdeposit/") + QString::fromLatin1(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll();
}

QString joined(const QList<BcDepositLine>& lines) {
  QStringList out;
  for (const auto& l : lines)
    out << QStringList{l.saleDate, l.cardNo, l.agreeNo, l.saleAmt, l.halbuMonth, l.agreeDate}.join('|');
  return out.join('\n');
}

TEST(BcDepositFile, ReadsDepositLinesByBytePosition) {
  struct Case {
    const char* file;
    const char* expected;
  } cases[] = {
      // Korean names in the unread middle: the approval number at byte 136 still reads right;
      // header and trailer skipped; CR LF; blanks around the amount trimmed.
      {"korean_crlf.txt",
       "20261213|9410123456781234|12345678|0000050000|00|20261213\n"
       "20261213|4518440012349876|99345000|120000|03|20261213\n"
       "20261212|9410123456781234|00011122|0000007000|00|20261212"},
      // Lone CR line ends; a line cut inside the approval number and one inside the amount.
      {"short_lines.txt",
       "20261211|5107370000001111|8765|0000033000|02|20261211\n"
       "20261211|5107370000001111||0000|02|20261211"},
      {"no_deposits.txt", ""},
      {"empty.txt", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(joined(ParseBcDepositFile(fixture(c.file))).toStdString(), c.expected);
  }
  EXPECT_EQ(BcDepositFileName("20261214"), "BC261214.xls");
}

class Kai042 : public ::testing::TestWithParam<TestBackend> {
 protected:
  Kai042() : fx(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DB(fx.testDb());
    RegisterScreensUnderTest();
    screen.reset(static_cast<TfrmKAI042*>(ScreenFactory::createProgram("KAI042")));
    screen->resize(1024, 768);
    screen->show();
    QApplication::processEvents();
  }
  // Today's file in the default folder.
  void putFile(const char* name) {
    QDir().mkpath(AppPath + "data/KICC/ZELUCONV");
    QFile::remove(TfrmKAI042::DepositFilePath());
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELU_SOURCE_DIR "/fuzz/corpus/bcdeposit/") + name, TfrmKAI042::DepositFilePath()));
  }
  QStringList rows() const {
    QStringList out;
    for (int r = 0; r < screen->RealGrid1->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < screen->RealGrid1->columnCount(); ++c) cells << screen->RealGrid1->displayText(r, c);
      out << cells.join('|');
    }
    return out;
  }
  QString held() {
    zelu::db::SqlQuery q(fx.db());
    q.run("SELECT SALE_DATE, CARD_NO, AGREE_NO, SALE_AMT, HALBU_MONTH, AGREE_DATE, I_EMP_NO FROM KA041MS "
          "ORDER BY SALE_DATE, AGREE_NO");
    QStringList out;
    while (q.next()) {
      QStringList cells;
      for (int c = 0; c < 7; ++c) cells << q.str(c);
      out << cells.join('|');
    }
    return out.join('\n');
  }

  zelu::test::DataModuleFixture fx;
  std::unique_ptr<TfrmKAI042> screen;
};

TEST_P(Kai042, ReadsTodaysFileAndSavesItsLinesOnce) {
  EXPECT_EQ(TfrmKAI042::DepositFilePath(), AppPath + "data/KICC/ZELUCONV/BC261214.xls");
  // Shown in edit mode, nothing to cancel.
  EXPECT_TRUE(screen->bbtKiccCard->isEnabled());
  EXPECT_TRUE(screen->bbtSave->isEnabled());
  EXPECT_FALSE(screen->bbtCancel->isVisible());

  putFile("korean_crlf.txt");
  screen->bbtKiccCard->click();
  EXPECT_EQ(fx.messages.lastText(), "데이터가 변환되었습니다.");
  EXPECT_EQ(rows().join('\n').toStdString(),
            "20261213|9410123456781234|12345678|50,000|0|20261213\n"
            "20261213|4518440012349876|99345000|120,000|3|20261213\n"
            "20261212|9410123456781234|00011122|7,000|0|20261212");
  const QString expected =
      "20261212|9410123456781234|00011122|7000|00|20261212|DEMO01\n"
      "20261213|9410123456781234|12345678|50000|00|20261213|DEMO01\n"
      "20261213|4518440012349876|99345000|120000|03|20261213|DEMO01";
  for (int round = 0; round < 2; ++round) {
    fx.messages.answerNext(true);
    screen->bbtSave->click();
    EXPECT_EQ(screen->Message(), "자료를 저장했습니다.");
    EXPECT_EQ(held().toStdString(), expected.toStdString()) << "round " << round;
  }
  // Read again and saved again: still once.
  screen->bbtKiccCard->click();
  fx.messages.answerNext(true);
  screen->bbtSave->click();
  EXPECT_EQ(held().toStdString(), expected.toStdString());
  // "No" writes nothing.
  putFile("short_lines.txt");
  screen->bbtKiccCard->click();
  fx.messages.answerNext(false);
  screen->bbtSave->click();
  EXPECT_EQ(held().toStdString(), expected.toStdString());
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
}

TEST_P(Kai042, MissingEmptyAndDepositFreeFiles) {
  putFile("korean_crlf.txt");
  screen->bbtKiccCard->click();
  ASSERT_EQ(screen->RealGrid1->rowCount(), 3);
  struct Case {
    const char* file;  // nullptr: no file today
    const char* message;
    int rowsAfter;
  } cases[] = {
      {nullptr, nullptr, 3},
      {"empty.txt", "데이타가 존재하지않습니다.", 3},
      {"short_lines.txt", "데이터가 변환되었습니다.", 2},
      {"no_deposits.txt", "데이터가 변환되었습니다.", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "missing");
    if (c.file) putFile(c.file);
    else QFile::remove(TfrmKAI042::DepositFilePath());
    fx.messages.clear();
    screen->bbtKiccCard->click();
    ASSERT_EQ(fx.messages.boxes().size(), 1);
    if (c.message) {
      EXPECT_EQ(fx.messages.lastText(), c.message);
    } else {
      // The box names the file it looked for.
      EXPECT_TRUE(fx.messages.lastText().contains(TfrmKAI042::DepositFilePath())) << fx.messages.lastText().toStdString();
      EXPECT_EQ(fx.messages.boxes().last().kind, zelu::MessageService::Kind::Error);
    }
    EXPECT_EQ(screen->RealGrid1->rowCount(), c.rowsAfter);
  }
  // The folder is a setting; files of other days are not read.
  QDir().mkpath(AppPath + "elsewhere");
  fx.writeIni("[CONFIG]\nKICC_FOLDER=" + (AppPath + "elsewhere").toUtf8() + "\n");
  EXPECT_EQ(TfrmKAI042::DepositFilePath(), AppPath + "elsewhere/BC261214.xls");
  QFile::copy(QStringLiteral(ZELU_SOURCE_DIR "/fuzz/corpus/bcdeposit/korean_crlf.txt"), AppPath + "elsewhere/BC261213.xls");
  fx.messages.clear();
  screen->bbtKiccCard->click();
  EXPECT_TRUE(fx.messages.lastText().contains("BC261214.xls"));
  QFile::copy(QStringLiteral(ZELU_SOURCE_DIR "/fuzz/corpus/bcdeposit/korean_crlf.txt"), AppPath + "elsewhere/BC261214.xls");
  screen->bbtKiccCard->click();
  EXPECT_EQ(screen->RealGrid1->rowCount(), 3);
}

// A failing line rolls back every line of the save; the grid keeps its rows.
TEST_P(Kai042, AFailingLineWritesNothing) {
  putFile("korean_crlf.txt");
  screen->bbtKiccCard->click();
  // The third line repeats the first one's card: refused by a unique index made for the test.
  fx.exec("CREATE UNIQUE INDEX KA041MS_ONE_PER_CARD ON KA041MS (CARD_NO)");
  fx.messages.clear();
  fx.messages.answerNext(true);
  screen->bbtSave->click();
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KA041MS"), "0");
  EXPECT_EQ(fx.messages.boxes().size(), 2);  // the question, then the error
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  EXPECT_EQ(screen->RealGrid1->rowCount(), 3);
  EXPECT_NE(screen->Message(), "자료를 저장했습니다.");
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Backends, Kai042, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
