// What the card screens share: chip data, the printer's result, centring, the port file, the
// season card's lines, and the save procedures on both backends.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "cardissue/cardjob.h"
#include "cardissue/cardprocs.h"
#include "cardissue/seasoncardlines.h"
#include "platform/core/appclock.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/reception/receptionstate.h"
#include "shell/zzc000.h"
#include "tests/support/testdb.h"

using namespace cardissue;
using zelu::test::TestBackend;

namespace {

TEST(CardChip, SeasonTicketJoinsTheDatesAndTheClassCharacters) {
  // An adult's member ticket valid from 16 October 2024 to 30 April 2025.
  EXPECT_EQ(SeasonTicketChipData("20241016", "20250430", "1", "1"), "241016000025043000001150");
  EXPECT_EQ(SeasonTicketChipData("20241016", "20250430", "0", "0"), "241016000025043000000050");
  EXPECT_EQ(CardChipData("20121201", "20701231", "0190"), "121201000070123100000190");
  EXPECT_EQ(SeasonTicketChipData("20241016", "20250430", "1", "1").size(), 24);
}

TEST(CardResult, PrintedCardsGiveTheirNumbersAndRefusalsTheirMessage) {
  struct Case {
    const char* result;
    bool printed;
    const char* rf;
    const char* number;
    const char* message;
  } cases[] = {
      {"1,SP00000001,26/27시즌  0001", true, "SP00000001", "26/27시즌  0", ""},
      {"1,SP00000002,12345678", true, "SP00000002", "12345678", ""},  // eight characters stay eight
      {"1,SP00000003", true, "SP00000003", "", ""},
      {"0,카드 걸림", false, "", "", "카드 걸림"},
      {"9,리본 없음,다시 시도", false, "", "", "리본 없음,다시 시도"},  // after the first comma
      {"프린터가 응답하지 않습니다", false, "", "", "프린터가 응답하지 않습니다"},  // no comma: whole
  };
  for (const Case& c : cases) {
    const CardPrintResult r = ParseCardPrintResult(QString::fromUtf8(c.result));
    EXPECT_EQ(r.printed, c.printed) << c.result;
    EXPECT_EQ(r.rfNumber, QString::fromUtf8(c.rf)) << c.result;
    EXPECT_EQ(r.cardNumber, QString::fromUtf8(c.number)) << c.result;
    EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.result;
  }
}

TEST(CardText, CentringCountsKoreanCodePageBytes) {
  EXPECT_EQ(CenterText("가나다라마", 37), QString(13, ' ') + "가나다라마");  // 10 bytes
  EXPECT_EQ(CenterText(QString(37, 'A'), 37), QString(37, 'A'));
  EXPECT_EQ(CenterText(QString(36, 'A'), 37), QString(36, 'A'));  // Int(1 / 2) = 0
  EXPECT_EQ(CenterText("홍길동", 10), "  홍길동");
}

TEST(CardPortFile, MissingFileIsCreatedAndThePortSelectsItsItem) {
  QTemporaryDir dir;
  const QString saved = AppPath;
  AppPath = dir.path() + '/';
  EXPECT_EQ(ReadPrinterPortFile("COM5"), "COM5");
  EXPECT_EQ(ReadPrinterPortFile("COM3"), "COM5");  // an existing file wins
  QFile::remove(AppPath + "RF_PRINTER.TXT");
  EXPECT_EQ(ReadPrinterPortFile("COM3"), "COM3");  // the season-ticket screen's default
  WritePrinterPortFile("COM7");
  EXPECT_EQ(ReadPrinterPortFile("COM5"), "COM7");
  QFile check(AppPath + "PRINT_CHK.TXT");
  ASSERT_TRUE(check.open(QIODevice::WriteOnly));
  check.close();
  DeletePrintCheckFile();
  EXPECT_FALSE(QFile::exists(AppPath + "PRINT_CHK.TXT"));
  AppPath = saved;

  QComboBox list;
  const struct {
    const char* port;
    int index;
  } cases[] = {{"COM7", 6}, {"COM1", 0}, {"COM9", 8}, {"COM", -1}, {"", -1}, {"COM0", -1}, {"LPT1", 0}};  // only the fourth character counts
  for (const auto& c : cases) {
    FillPortList(&list, c.port);
    EXPECT_EQ(list.currentIndex(), c.index) << c.port;
    EXPECT_EQ(list.count(), 9);
  }
  FillPortList(&list, "COM7");
  EXPECT_EQ(list.currentText(), "COM7");
}

TEST(SeasonCardLines, KindNameAndSeasonLines) {
  const struct {
    const char* issue;
    const char* rate;
    const char* chasu;
    const char* line1;
  } kinds[] = {
      {"통합권", "패밀리권II", "10", "통합권II"},
      {"통합권", "패밀리권I", "10", "통합권I"},
      {"통합권", "시즌권", "10", "시즌권"},
      {"통합권", "젤루세린패밀리권", "10", "젤린통합권"},  // the rate-group replacement
      {"강습권", "통합권II", "10", "강습권II"},
      {"주중권", "패밀리권II", "10", "주중권"},
      {"젤루세린젤루세린", "", "10", "젤린젤루세린"},  // only the first
      {"통합권", "패밀리권II", "70", "프리미엄"},
  };
  for (const auto& k : kinds)
    EXPECT_EQ(SeasonCardLine1(QString::fromUtf8(k.issue), QString::fromUtf8(k.rate), k.chasu), QString::fromUtf8(k.line1))
        << k.issue << " " << k.rate;

  EXPECT_EQ(SeasonCardLine2("홍길동", "6026000001"), "홍길동  [회원]");  // 3 syllables: two blanks
  EXPECT_EQ(SeasonCardLine2("홍길", "6026000001"), "홍길    [회원]");
  EXPECT_EQ(SeasonCardLine2("남궁길동", "6026000001"), "남궁길동 [회원]");
  EXPECT_EQ(SeasonCardLine2("가나다라마바", "6026000001"), "가나다라마 [회원]");  // at most 10 bytes
  EXPECT_EQ(SeasonCardLine2("홍길동", "6126000001"), "홍길동");

  EXPECT_EQ(SeasonCardLine3(QDate(2026, 12, 14), "0001", "젤루 본점"), "26/27시즌  0001\r\n젤루 본점");
  EXPECT_EQ(SeasonCardLine3(QDate(2027, 3, 2), "0001", "x"), "26/27시즌  0001\r\nx");  // still season 2026
  EXPECT_EQ(SeasonCardLine3(QDate(2009, 12, 1), "0002", "x"), "09/10시즌  0002\r\nx");
}

// ---- the save procedures

class CardProcedures : public ::testing::TestWithParam<TestBackend> {
 protected:
  CardProcedures() : tdb(GetParam()) {}
  void SetUp() override {
    ZELU_REQUIRE_DB(tdb);
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
  }
  void TearDown() override { zelu::AppClock::reset(); }
  QString call(const QString& proc, const QList<QPair<QString, QString>>& inputs) {
    zelu::db::ProcParams params;
    for (const auto& [name, value] : inputs) params.setValue(name, value);
    params.setValue("AU_EMP_NO", "DEMO01");
    params.setValue("AU_IP", "10.0.0.9");
    params.setValue("AERROR_MSG", "");  // read below
    zelu::db::DbTransaction tx(tdb.db());
    zelu::db::ProcRegistry::find(proc)(tdb.db(), params);
    tx.commit();
    return params.value("AERROR_MSG");
  }
  QString rows(const QString& memberNo) {
    zelu::db::SqlQuery q(tdb.db());
    q.run("SELECT RF_NUMBER, SEQ_NO, ISSUE_DATE, USE_YN, REASON, REMARKS, I_EMP_NO, I_IP FROM BB020MS "
          "WHERE MEMBER_NO = :M ORDER BY SEQ_NO",
          {{"M", memberNo}});
    QStringList out;
    while (q.next()) {
      QStringList cells;
      for (int i = 0; i < 8; ++i) cells << q.str(i);
      out << cells.join('|');
    }
    return out.join('\n');
  }
  zelu::test::TestDatabase tdb;
};

TEST_P(CardProcedures, SeasonTicketCardSetsTheLiveRowAndAddsARegistryRow) {
  RegisterCardProcedures();
  zelu::db::SqlQuery q(tdb.db());
  for (const char* state : {"Y", "C"})
    q.run("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, SEASON_TICKET_NO) VALUES ('2026', '00007', :U, '6126000007')",
          {{"U", state}});
  q.run("INSERT INTO BB020MS (RF_NUMBER, MEMBER_NO, SEQ_NO, ISSUE_DATE, USE_YN) VALUES ('OLD0000001', '6126000007', 1, '20261001', 'Y')");

  EXPECT_EQ(call("PR_KGS196_01", {{"ATICKET_NO", "6126000007"}, {"ARF_NUMBER", "SP00000001"}}), "");
  q.run("SELECT USE_YN, RF_NUMBER, PRINT_DATE, PRINT_YN, U_EMP_NO FROM KG220MS WHERE SEASON_TICKET_NO = '6126000007' ORDER BY USE_YN");
  QStringList states;
  while (q.next()) states << QStringList{q.str(0), q.str(1), q.str(2), q.str(3), q.str(4)}.join('|');
  EXPECT_EQ(states, (QStringList{"C||||", "Y|SP00000001|20261214|Y|DEMO01"}));
  // The earlier card of the ticket ends with the new one: one valid card a ticket.
  EXPECT_EQ(rows("6126000007"), "OLD0000001|1|20261001|N|카드재발급|||\nSP00000001|2|20261214|Y|카드발급||DEMO01|10.0.0.9");

  // No live row: refused, nothing written.
  EXPECT_EQ(call("PR_KGS196_01", {{"ATICKET_NO", "6126009999"}, {"ARF_NUMBER", "SP00000002"}}),
            "시즌권번호 6126009999 의 접수 자료가 없습니다.");
  EXPECT_EQ(rows("6126009999"), "");
  EXPECT_NE(call("PR_KGS196_01", {{"ATICKET_NO", "6126000007"}, {"ARF_NUMBER", ""}}), "");
}

// A season ticket's card is printed only for a live reception whose payments are live too.
TEST_P(CardProcedures, SeasonTicketCardOnlyForALiveReception) {
  RegisterCardProcedures();
  const struct {
    const char* reception;
    const char* payments;
    QString refusal;
  } cases[] = {
      {"Y", "Y", ""},
      {"L", "L", receptionstate::kMsgSuspended},
      {"Y", "L", receptionstate::kMsgPaymentsDisagree},  // a reception and payments out of step
  };
  for (const auto& c : cases) {
    const std::string label = std::string("reception ") + c.reception + ", payments " + c.payments;
    zelu::db::SqlQuery q(tdb.db());
    q.run("DELETE FROM KG220MS");
    q.run("DELETE FROM KG210MS");
    q.run("DELETE FROM BB020MS");
    q.run("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, SEASON_TICKET_NO, PRINT_YN) "
          "VALUES ('2026', '00007', :U, '6126000007', 'N')",
          {{"U", c.reception}});
    q.run("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT, IPGUM_AMT, "
          "SEASON_TICKET_NO) VALUES ('2026', '00007', :S, '110', 1, 300000, 300000, '6126000007')",
          {{"S", c.payments}});
    EXPECT_EQ(call("PR_KGS196_01", {{"ATICKET_NO", "6126000007"}, {"ARF_NUMBER", "SP00000001"}}), c.refusal) << label;
    const bool printed = c.refusal.isEmpty();
    EXPECT_EQ(rows("6126000007").isEmpty(), !printed) << label;
    q.run("SELECT PRINT_YN FROM KG220MS");
    EXPECT_EQ(q.next() ? q.str(0) : QString(), printed ? "Y" : "N") << label;
  }
}

// The people the staff and attendance cards below are recorded for.
void AddCardHolders(zelu::db::SqlQuery& q) {
  q.run("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_STAY_CODE) VALUES ('12345678', '홍길동', '01'), "
        "('20120002', '김민수', '02')");
  q.run("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, LAB_BGN_DATE, LAB_END_DATE) VALUES ('16000001', '박알바', '20261101', NULL), "
        "('16000002', '최퇴사', '20261101', '20261130')");
  q.run("INSERT INTO QI120MS (MPCM_NO, MPCM_K_NAME, MPCM_BGN_DATE, MPCM_END_DATE) VALUES "
        "('13000001', '임시직', NULL, NULL), ('17000001', '용역중', '20260101', NULL), "
        "('17000002', '용역끝', '20260101', '20261130')");
  q.run("INSERT INTO QG310MS (ACCEPT_NO, LAB_NO, LAB_K_NAME, MEMBER_NO, USE_YN) VALUES ('1', '90000009', '출퇴근', 'Q000000001', 'Y')");
}

TEST_P(CardProcedures, StaffBarcodeAndAttendanceCardsAddRowsForTheHolder) {
  RegisterCardProcedures();
  zelu::db::SqlQuery q(tdb.db());
  AddCardHolders(q);
  EXPECT_EQ(call("PR_KGS206_01", {{"AMEMBER_NO", "1234567800"}, {"ARF_NUMBER", "SP00000011"}}), "");
  EXPECT_EQ(call("PR_KGS206_01", {{"AMEMBER_NO", "1234567800"}, {"ARF_NUMBER", "SP00000012"}}), "");
  EXPECT_EQ(call("PR_KGS207_01", {{"ARF_NUMBER", "SP00000013"}, {"AMEMBER_NO", "1300000100"}, {"AMEMBER_NAME", "임시직"}}), "");
  EXPECT_EQ(call("PR_KGS208_01", {{"AMEMBER_NO", "Q000000001"}, {"ARF_NUMBER", "SP00000014"}}), "");
  EXPECT_EQ(rows("1234567800"),
            "SP00000011|1|20261214|Y|카드발급||DEMO01|10.0.0.9\nSP00000012|2|20261214|Y|카드발급||DEMO01|10.0.0.9");
  EXPECT_EQ(rows("1300000100"), "SP00000013|1|20261214|Y|카드발급|임시직|DEMO01|10.0.0.9");
  EXPECT_EQ(rows("Q000000001"), "SP00000014|1|20261214|Y|카드발급||DEMO01|10.0.0.9");
  EXPECT_NE(call("PR_KGS208_01", {{"AMEMBER_NO", ""}, {"ARF_NUMBER", "SP00000015"}}), "");
}

// A staff, visitor, barcode or attendance card is recorded only for a holder that names a person
// who may hold one, as the card screens list them; any other call is refused and writes nothing,
// whoever calls it by name.
TEST_P(CardProcedures, StaffAndAttendanceCardsOnlyForAStoredHolder) {
  RegisterCardProcedures();
  zelu::db::SqlQuery q(tdb.db());
  AddCardHolders(q);
  const struct {
    const char* proc;
    const char* holder;
    bool recorded;
  } cases[] = {
      {"PR_KGS206_01", "1234567800", true},    // an employee
      {"PR_KGS206_01", "9999999900", false},   // names nobody
      {"PR_KGS206_01", "12345678", false},     // without "00"
      {"PR_KGS206_01", "1234567801", false},   // another suffix
      {"PR_KGS206_01", "123456700", false},    // a number a character short
      {"PR_KGS206_01", "2012000200", false},   // an employee of stay code "02", not listed
      {"PR_KGS206_01", "1600000100", true},    // a part-timer employed
      {"PR_KGS206_01", "1600000200", false},   // one whose employment ended
      {"PR_KGS206_01", "1700000100", true},    // a contractor while the contract runs
      {"PR_KGS206_01", "1700000200", false},   // one whose contract ended
      {"PR_KGS206_01", "1300000100", true},    // a facility free-use card
      {"PR_KGS206_01", "9000000900", true},    // an attendance holder by number
      {"PR_KGS207_01", "1300000100", true},
      {"PR_KGS207_01", "B000000100", false},
      {"PR_KGS207_01", "1700000200", false},
      {"PR_KGS208_01", "Q000000001", true},    // an attendance holder's MEMBER_NO
      {"PR_KGS208_01", "Q000000009", false},   // names no attendance holder
      {"PR_KGS208_01", "1234567800", false},   // a staff holder is no attendance holder
  };
  int rf = 20;
  for (const auto& c : cases) {
    const std::string label = std::string(c.proc) + " " + c.holder;
    q.run("DELETE FROM BB020MS");
    const QString refusal = call(c.proc, {{"AMEMBER_NO", c.holder}, {"ARF_NUMBER", QString("SP000000%1").arg(rf++)},
                                          {"AMEMBER_NAME", "가"}});
    EXPECT_EQ(refusal.isEmpty(), c.recorded) << label << ": " << refusal.toStdString();
    q.run("SELECT COUNT(*) FROM BB020MS");
    EXPECT_EQ(q.next() ? q.value(0).toLongLong() : -1, c.recorded ? 1 : 0) << label;
  }
}

// The barcode card's name is the holder's as the list shows it, whatever name the call sends; a
// number listed under two kinds keeps the name of the kind the screen printed from.
TEST_P(CardProcedures, BarcodeCardNamesItsHolderAsStored) {
  RegisterCardProcedures();
  zelu::db::SqlQuery q(tdb.db());
  AddCardHolders(q);
  q.run("INSERT INTO QG310MS (ACCEPT_NO, LAB_NO, LAB_K_NAME, MEMBER_NO, USE_YN) VALUES ('2', '16000001', '박알바', 'Q000000002', 'Y')");
  EXPECT_EQ(call("PR_KGS207_01", {{"ARF_NUMBER", "SP00000031"}, {"AMEMBER_NO", "1234567800"}, {"AMEMBER_NAME", "남의이름"}}), "");
  EXPECT_EQ(call("PR_KGS207_01", {{"ARF_NUMBER", "SP00000032"}, {"AMEMBER_NO", "1600000100"}, {"AMEMBER_NAME", ""}}), "");
  EXPECT_EQ(call("PR_KGS207_01", {{"ARF_NUMBER", "SP00000033"}, {"AMEMBER_NO", "1600000100"}, {"AMEMBER_NAME", "박알바"}}), "");
  q.run("SELECT RF_NUMBER || '=' || REMARKS FROM BB020MS ORDER BY RF_NUMBER");
  QStringList names;
  while (q.next()) names << q.str(0);
  EXPECT_EQ(names, (QStringList{"SP00000031=홍 길 동", "SP00000032=박 알 바", "SP00000033=박알바"}));
}

// The RF number the printer reads has 10 characters: a shorter or longer one records nothing.
TEST_P(CardProcedures, CardsOnlyWithATenCharacterRfNumber) {
  RegisterCardProcedures();
  zelu::db::SqlQuery q(tdb.db());
  AddCardHolders(q);
  for (const char* rf : {"SP0000001", "SP000000001"})
    EXPECT_NE(call("PR_KGS206_01", {{"AMEMBER_NO", "1234567800"}, {"ARF_NUMBER", rf}}), "") << rf;
  EXPECT_EQ(rows("1234567800"), "");
}

INSTANTIATE_TEST_SUITE_P(Backends, CardProcedures, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
