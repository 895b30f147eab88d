// The BC card deposit file: the parser on the fixture files (also the fuzz corpus), and the
// screen reading today's file and saving it, on both backends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include "accounting/cards/bcdepositfile.h"
#include "accounting/cards/kai042.h"
#include "accounting/cards/kai042_procs.h"
#include "platform/core/cp949.h"
#include "platform/core/appclock.h"
#include "platform/db/schemarunner.h"
#include "shell/screenfactory.h"
#include "tests/shell/datamodule_fixture.h"
#include "tests/support/testpaths.h"

// The screens of the folder under test (screens.cpp of each test folder).
void RegisterScreensUnderTest();


using zelu::test::TestBackend;

namespace {

QByteArray fixture(const char* name) {
  QFile f(zelu::test::SourcePath(QStringLiteral("fuzz/corpus/bcdeposit/")) + QString::fromLatin1(name));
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

struct Deposit {
  QString date = "261213", card = "9410123456781234", months = "00", amount = "0000050000", agreeNo = "12345678";
  QString middle = "신한카드 홍길동";  // positions 47-135, 89 bytes in code page 949
};

// One deposit line as the conversion program writes it, in code page 949 or (as an editor
// would save the same text) in UTF-8.
QByteArray depositLine(const Deposit& d, bool utf8 = false) {
  const QString middle = d.middle + QString(89 - zelu::cp949::byteLength(d.middle), QLatin1Char(' '));
  const QString text = "600001" + d.date + "000000" + d.card.leftJustified(16) + d.months + d.amount.rightJustified(10) +
                       middle + d.agreeNo + "  ";
  return utf8 ? text.toUtf8() : zelu::cp949::encode(text);
}

QByteArray depositFile(const QList<QByteArray>& lines) {
  return zelu::cp949::encode("10KICC 헤더") + "\r\n" + lines.join("\r\n") + "\r\n90000000000003\r\n";
}

// The demo's file reads whole, every deposit line of it.
TEST(BcDepositChecks, TheDemoFileReadsWhole) {
  QFile f(zelu::test::SourcePath(QStringLiteral("tools/demo/bc-deposit.txt")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<BcDepositLine> lines = ParseBcDepositFile(f.readAll());
  EXPECT_FALSE(lines.isEmpty());
  for (const BcDepositLine& line : lines) EXPECT_EQ(line.problem, "") << line.lineNo;
}

TEST(BcDepositChecks, EachLineIsCheckedAgainstItsColumns) {
  const auto with = [](auto change) {
    Deposit d;
    change(d);
    return depositLine(d);
  };
  QByteArray nul = depositLine({});
  nul[20] = '\0';
  QByteArray stray = depositLine({});
  stray[60] = '\xff';
  const struct {
    const char* name;
    QByteArray line;
    QString problem;
  } cases[] = {
      {"whole", depositLine({}), ""},
      {"no calendar day", with([](Deposit& d) { d.date = "261399"; }), "매출일자가 날짜가 아닙니다 (261399)"},
      {"February 30", with([](Deposit& d) { d.date = "260230"; }), "매출일자가 날짜가 아닙니다 (260230)"},
      {"zero amount", with([](Deposit& d) { d.amount = "0000000000"; }), "판매금액이 0입니다"},
      {"card with letters", with([](Deposit& d) { d.card = "9410ABCD56781234"; }), "카드번호이(가) 16자리 숫자가 아닙니다"},
      {"card of four digits", with([](Deposit& d) { d.card = "1234"; }), "카드번호이(가) 16자리 숫자가 아닙니다"},
      {"approval of letters", with([](Deposit& d) { d.agreeNo = "ABCDEFGH"; }), "승인번호이(가) 8자리 숫자가 아닙니다 (ABCDEFGH)"},
      {"approval of six digits", with([](Deposit& d) { d.agreeNo = "123456  "; }), "승인번호이(가) 8자리 숫자가 아닙니다 (123456)"},
      {"months of letters", with([](Deposit& d) { d.months = "AB"; }), "할부기간이 숫자가 아닙니다 (AB)"},
      {"NUL in the card", nul, "제어 문자가 있습니다"},
      {"saved as UTF-8", depositLine({}, true), "코드 페이지 949가 아닌 UTF-8 글입니다"},
      {"a stray byte", stray, "코드 페이지 949 글이 아닙니다"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QList<BcDepositLine> lines = ParseBcDepositFile(depositFile({c.line}));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].lineNo, 2);
    EXPECT_EQ(lines[0].problem, c.problem);
    // The card's digits are never repeated in a reason.
    EXPECT_FALSE(lines[0].problem.contains("9410")) << lines[0].problem.toStdString();
  }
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
    ASSERT_TRUE(QFile::copy(zelu::test::SourcePath(QStringLiteral("fuzz/corpus/bcdeposit/")) + name, TfrmKAI042::DepositFilePath()));
  }
  // Today's file with these bytes, read.
  void readFile(const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(TfrmKAI042::DepositFilePath()).path());
    QFile f(TfrmKAI042::DepositFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    fx.messages.clear();
    screen->bbtKiccCard->click();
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
  fx.exec("DELETE FROM KA041MS");
  fx.messages.answerNext(false);
  screen->bbtSave->click();
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KA041MS"), "0");
  EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
}

TEST_P(Kai042, MissingEmptyAndDepositFreeFiles) {
  struct Case {
    const char* file;  // nullptr: no file today
    const char* message;
    int rowsAfter;
    int boxes = 1;
  } cases[] = {
      {nullptr, nullptr, 0},
      {"empty.txt", "데이타가 존재하지않습니다.", 0},
      // A file with a line that cannot be read right is not taken.
      {"short_lines.txt",
       "다음 줄을 읽을 수 없어 파일을 변환하지 않았습니다.\r\r2번째 줄: 승인번호까지 읽을 수 없는 짧은 줄입니다\r"
       "3번째 줄: 판매금액까지 읽을 수 없는 짧은 줄입니다",
       0},
      {"no_deposits.txt", "데이터가 변환되었습니다.", 0},
  };
  // Each read follows one that filled the grid: a refused read leaves it empty.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "missing");
    putFile("korean_crlf.txt");
    screen->bbtKiccCard->click();
    ASSERT_EQ(screen->RealGrid1->rowCount(), 3);
    if (c.file) putFile(c.file);
    else QFile::remove(TfrmKAI042::DepositFilePath());
    fx.messages.clear();
    screen->bbtKiccCard->click();
    ASSERT_EQ(fx.messages.boxes().size(), c.boxes);
    if (c.message) {
      EXPECT_EQ(fx.messages.lastText(), c.message);
    } else {
      // The box names the file it looked for, in Korean only (the file system's text is logged).
      EXPECT_EQ(fx.messages.lastText(), QStringLiteral("파일을 열 수 없습니다.\r") + TfrmKAI042::DepositFilePath());
      EXPECT_EQ(fx.messages.boxes().last().kind, zelu::MessageService::Kind::Error);
    }
    EXPECT_EQ(screen->RealGrid1->rowCount(), c.rowsAfter);
    // With nothing read there is nothing to save: no question, no row, no word of a save.
    fx.messages.clear();
    screen->bbtSave->click();
    ASSERT_EQ(fx.messages.boxes().size(), 1);
    EXPECT_EQ(fx.messages.lastText(), "저장할 자료가 없습니다.");
    EXPECT_NE(screen->Message(), "자료를 저장했습니다.");
    EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KA041MS"), "0");
  }
  // The folder is a setting; files of other days are not read.
  QDir().mkpath(AppPath + "elsewhere");
  fx.writeIni("[CONFIG]\nKICC_FOLDER=" + (AppPath + "elsewhere").toUtf8() + "\n");
  EXPECT_EQ(TfrmKAI042::DepositFilePath(), AppPath + "elsewhere/BC261214.xls");
  QFile::copy(zelu::test::SourcePath(QStringLiteral("fuzz/corpus/bcdeposit/korean_crlf.txt")), AppPath + "elsewhere/BC261213.xls");
  fx.messages.clear();
  screen->bbtKiccCard->click();
  EXPECT_TRUE(fx.messages.lastText().contains("BC261214.xls"));
  QFile::copy(zelu::test::SourcePath(QStringLiteral("fuzz/corpus/bcdeposit/korean_crlf.txt")), AppPath + "elsewhere/BC261214.xls");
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

// Lines the screen cannot read are listed with their numbers and reasons and the file is not
// taken. Card numbers are stored protected only, and the upgrade protects the lines stored in
// clear before.
TEST_P(Kai042, UnreadableLinesAreListedAndCardNumbersProtected) {
  putFile("unreadable.txt");
  screen->bbtKiccCard->click();
  const QString listed =
      "다음 줄을 읽을 수 없어 파일을 변환하지 않았습니다.\r\r"
      "3번째 줄: 판매금액이 숫자가 아닙니다 (00001234O0)\r"
      "4번째 줄: 판매금액이 숫자가 아닙니다 (12,345)\r"
      "5번째 줄: 승인번호까지 읽을 수 없는 짧은 줄입니다";
  EXPECT_EQ(fx.messages.lastText(), listed);
  EXPECT_EQ(screen->RealGrid1->rowCount(), 0);
  putFile("korean_crlf.txt");
  screen->bbtKiccCard->click();
  EXPECT_EQ(fx.messages.lastText(), "데이터가 변환되었습니다.");
  ASSERT_EQ(screen->RealGrid1->rowCount(), 3);
  fx.messages.answerNext(true);
  screen->bbtSave->click();
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KA041MS"), "3");
  // An amount emptied by hand is refused too.
  screen->RealGrid1->setCell(0, 3, QVariant());
  fx.messages.clear();
  screen->bbtSave->click();
  EXPECT_EQ(fx.messages.lastText(), "판매금액이(가) 없습니다.");

  // Nothing of the card number in clear: not in the table, not in the SQLite file's bytes.
  const char* clear = "9410123456781234";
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
  const QString protectedBefore = fx.scalar("SELECT CARD_NO FROM KA041MS WHERE AGREE_NO = '12345678'");
  for (const char* script : {"101_bc_card_numbers.pg.sql", "101_bc_card_numbers.sql"}) {
    if (QString(script).contains(".pg.") && GetParam() != TestBackend::Postgres) continue;
    QFile f(zelu::test::SourcePath(QStringLiteral("db/schema/")) + script);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << script;
    for (const QString& statement : zelu::db::SchemaRunner::splitStatements(QString::fromUtf8(f.readAll())))
      fx.exec(statement);
  }
  EXPECT_EQ(fx.scalar("SELECT FN_ZA010MS_04(CARD_NO) FROM KA041MS WHERE AGREE_NO = '1'"), "4518000011112222");
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KA041MS WHERE CARD_NO LIKE '%4518000011112222%'"), "0");
  EXPECT_EQ(fx.scalar("SELECT CARD_NO FROM KA041MS WHERE AGREE_NO = '12345678'"), protectedBefore);
}

// A file with a line that cannot be read right is not taken: the lines and reasons are listed,
// the grid is emptied, and a save then stores nothing, neither of this file nor of the one read
// before it.
TEST_P(Kai042, AFileWithARefusedLineIsNotTaken) {
  Deposit other;
  other.agreeNo = "99345000";
  readFile(depositFile({depositLine({}), depositLine(other)}));
  ASSERT_EQ(screen->RealGrid1->rowCount(), 2);
  QByteArray nul = depositLine(other);
  nul[25] = '\0';
  Deposit zero;
  zero.amount = "0";
  readFile(depositFile({depositLine({}), nul, depositLine(zero), depositLine(other, true)}));
  EXPECT_EQ(fx.messages.boxes().size(), 1);
  EXPECT_EQ(fx.messages.lastText(),
            "다음 줄을 읽을 수 없어 파일을 변환하지 않았습니다.\r\r"
            "3번째 줄: 제어 문자가 있습니다\r"
            "4번째 줄: 판매금액이 0입니다\r"
            "5번째 줄: 코드 페이지 949가 아닌 UTF-8 글입니다");
  EXPECT_EQ(fx.messages.boxes().last().kind, zelu::MessageService::Kind::Error);
  EXPECT_EQ(screen->RealGrid1->rowCount(), 0);
  fx.messages.answerNext(true);
  screen->bbtSave->click();
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KA041MS"), "0");

  // The procedure refuses what the reader refuses, with the same reason, on both backends.
  const struct {
    const char* param;
    const char* value;
    const char* refusal;
  } cases[] = {{"ASALE_DATE", "20261399", "매출일자가 날짜가 아닙니다 (261399)."},
               {"ACARD_NO", "1234", "카드번호이(가) 16자리 숫자가 아닙니다."},
               {"ACARD_NO", "9410\x01" "23456781234", "카드번호에 제어 문자가 있습니다."},
               {"AAGREE_NO", "99", "승인번호이(가) 8자리 숫자가 아닙니다 (99)."},
               {"ASALE_AMT", "0", "판매금액이 0입니다."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    zelu::db::ProcParams p;
    for (auto [name, value] : {std::pair{"ASALE_DATE", "20261213"}, {"AAGREE_DATE", "20261213"}, {"ACARD_NO", "9410123456781234"},
                               {"AAGREE_NO", "12345678"}, {"ASALE_AMT", "50000"}, {"AHALBU_MONTH", "00"}})
      p.setValue(name, value);
    p.setValue(c.param, QString::fromUtf8(c.value));
    if (QString(c.param) == "ASALE_DATE") p.setValue("AAGREE_DATE", QString::fromUtf8(c.value));
    zelu::db::DbTransaction tx(fx.db());
    try {
      PR_KAI042_01(fx.db(), p);
      ADD_FAILURE() << "stored";
    } catch (const zelu::db::DbError& e) {
      EXPECT_EQ(e.message(), c.refusal);
    }
  }
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KA041MS"), "0");
}

// Called by name, a deposit line's approval day is its sale day, whatever the call sends.
TEST_P(Kai042, TheApprovalDayIsTheLinesSaleDay) {
  for (const char* sent : {"20261101", ""}) {
    SCOPED_TRACE(sent);
    zelu::db::ProcParams p;
    for (auto [name, value] : {std::pair{"ASALE_DATE", "20261213"}, {"ACARD_NO", "9410123456781234"}, {"AAGREE_NO", "12345678"},
                               {"ASALE_AMT", "50000"}, {"AHALBU_MONTH", "00"}, {"AU_EMP_NO", "E1"}, {"AU_IP", "10.0.0.1"}})
      p.setValue(name, value);
    p.setValue("AAGREE_DATE", sent);
    fx.exec("DELETE FROM KA041MS");
    zelu::db::ProcRegistry::find("PR_KAI042_01")(fx.db(), p);
    EXPECT_EQ(fx.scalar("SELECT SALE_DATE || '|' || AGREE_DATE FROM KA041MS"), "20261213|20261213");
  }
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Backends, Kai042, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
