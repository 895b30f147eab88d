// The BC card deposit file: the parser on the fixture files (also the fuzz corpus), and the
// screen reading today's file and saving it, on both backends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include "accounting/cards/bcdepositfile.h"
#include "accounting/cards/kai042.h"
#include "platform/core/appclock.h"
#include "platform/db/schemarunner.h"
#include "shell/screenfactory.h"
#include "tests/shell/datamodule_fixture.h"

// The screens of the folder under test (screens.cpp of each test folder).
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
    out << QStringList{QString::number(l.lineNo), l.saleDate, l.cardNo, l.agreeNo, l.saleAmt, l.halbuMonth, l.agreeDate,
                       l.problem}
               .join('|');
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
       "2|20261213|9410123456781234|12345678|0000050000|00|20261213|\n"
       "3|20261213|4518440012349876|99345000|120000|03|20261213|\n"
       "4|20261212|9410123456781234|00011122|0000007000|00|20261212|"},
      // Lone CR line ends; a line cut inside the approval number and one inside the amount:
      // neither can be saved.
      {"short_lines.txt",
       "2|20261211|5107370000001111|8765|0000033000|02|20261211|승인번호까지 읽을 수 없는 짧은 줄입니다\n"
       "3|20261211|5107370000001111||0000|02|20261211|판매금액까지 읽을 수 없는 짧은 줄입니다"},
      // Amounts that are not numbers, a line cut before the approval number.
      {"unreadable.txt",
       "2|20261214|9410555566667777|55500011|0000012000|00|20261214|\n"
       "3|20261214|9410555566668888|55500012|00001234O0|00|20261214|판매금액이 숫자가 아닙니다 (00001234O0)\n"
       "4|20261214|4518555566669999|55500013|12,345|02|20261214|판매금액이 숫자가 아닙니다 (12,345)\n"
       "5|20261214|5107555566660000||0000030000|00|20261214|승인번호까지 읽을 수 없는 짧은 줄입니다"},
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
    // Card numbers are personal data: the workstation's key, as the program sets it.
    fx.db().setPersonalDataKey(zelu::test::TestDatabase::testKey());
    fx.db().close();
    ASSERT_TRUE(fx.db().open());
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
    q.run("SELECT SALE_DATE, FN_ZA010MS_04(CARD_NO), AGREE_NO, SALE_AMT, HALBU_MONTH, AGREE_DATE, I_EMP_NO FROM KA041MS "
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
    int boxes = 1;
  } cases[] = {
      {nullptr, nullptr, 3},
      {"empty.txt", "데이타가 존재하지않습니다.", 3},
      {"short_lines.txt", "데이터가 변환되었습니다.", 0, 2},  // the refused lines asked about first
      {"no_deposits.txt", "데이터가 변환되었습니다.", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "missing");
    if (c.file) putFile(c.file);
    else QFile::remove(TfrmKAI042::DepositFilePath());
    fx.messages.clear();
    screen->bbtKiccCard->click();
    ASSERT_EQ(fx.messages.boxes().size(), c.boxes);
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
  // The third line repeats the first one's instalment months: refused by a unique index made
  // for the test.
  fx.exec("CREATE UNIQUE INDEX KA041MS_ONE_PER_MONTHS ON KA041MS (HALBU_MONTH)");
  fx.messages.clear();
  fx.messages.answerNext(true);
  screen->bbtSave->click();
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KA041MS"), "0");
  EXPECT_EQ(fx.messages.boxes().size(), 2);  // the question, then the error
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
  EXPECT_EQ(screen->RealGrid1->rowCount(), 3);
  EXPECT_NE(screen->Message(), "자료를 저장했습니다.");
}

// Lines the screen cannot read are listed with their numbers and reasons and never saved; the
// rest comes in only when the clerk agrees. Card numbers are stored protected only, and the
// upgrade protects the lines stored in clear before.
TEST_P(Kai042, UnreadableLinesAreListedAndCardNumbersProtected) {
  putFile("unreadable.txt");
  fx.messages.answerNext(false);
  screen->bbtKiccCard->click();
  const QString listed =
      "다음 줄은 읽을 수 없어 저장하지 않습니다.\r\r"
      "3번째 줄: 판매금액이 숫자가 아닙니다 (00001234O0)\r"
      "4번째 줄: 판매금액이 숫자가 아닙니다 (12,345)\r"
      "5번째 줄: 승인번호까지 읽을 수 없는 짧은 줄입니다\r\r"
      "나머지 1줄을 변환하시겠습니까?";
  EXPECT_EQ(fx.messages.lastText(), listed);
  EXPECT_EQ(screen->RealGrid1->rowCount(), 0);
  screen->bbtKiccCard->click();
  EXPECT_EQ(fx.messages.lastText(), "데이터가 변환되었습니다.");
  ASSERT_EQ(screen->RealGrid1->rowCount(), 1);
  fx.messages.answerNext(true);
  screen->bbtSave->click();
  EXPECT_EQ(held(), "20261214|9410555566667777|55500011|12000|00|20261214|DEMO01");
  // An amount emptied by hand is refused too.
  screen->RealGrid1->setCell(0, 3, QVariant());
  fx.messages.clear();
  screen->bbtSave->click();
  EXPECT_EQ(fx.messages.lastText(), "판매금액이 없습니다.");

  // Nothing of the card number in clear: not in the table, not in the SQLite file's bytes.
  const char* clear = "9410555566667777";
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KA041MS WHERE CARD_NO LIKE :C", {{"C", QString("%") + clear + "%"}}), "0");
  if (GetParam() == TestBackend::Sqlite) {
    QByteArray bytes;
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-journal")}) {
      QFile f(fx.testDb().dataSource() + suffix);
      if (f.open(QIODevice::ReadOnly)) bytes += f.readAll();
    }
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_FALSE(bytes.contains(clear));
  }

  // Lines stored in clear before: the upgrade protects them and leaves protected ones alone.
  fx.exec("INSERT INTO KA041MS (SALE_DATE, CARD_NO, AGREE_NO, SALE_AMT) VALUES ('20261201', '4518000011112222', '1', 100)");
  const QString protectedBefore = fx.scalar("SELECT CARD_NO FROM KA041MS WHERE AGREE_NO = '55500011'");
  for (const char* script : {"101_bc_card_numbers.pg.sql", "101_bc_card_numbers.sql"}) {
    if (QString(script).contains(".pg.") && GetParam() != TestBackend::Postgres) continue;
    QFile f(QStringLiteral(ZELU_SOURCE_DIR "/db/schema/") + script);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << script;
    for (const QString& statement : zelu::db::SchemaRunner::splitStatements(QString::fromUtf8(f.readAll())))
      fx.exec(statement);
  }
  EXPECT_EQ(fx.scalar("SELECT FN_ZA010MS_04(CARD_NO) FROM KA041MS WHERE AGREE_NO = '1'"), "4518000011112222");
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KA041MS WHERE CARD_NO LIKE '%4518000011112222%'"), "0");
  EXPECT_EQ(fx.scalar("SELECT CARD_NO FROM KA041MS WHERE AGREE_NO = '55500011'"), protectedBefore);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Backends, Kai042, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
