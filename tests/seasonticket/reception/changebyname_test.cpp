// The change codes called by name, as another program calls them, on both backends: what the
// writer acts on (the amounts it reverses, the photo it keeps, the ticket and card it ends) is the
// stored reception's, and a handed fact that is not, or a code outside its list, is refused with
// nothing stored.
#include <gtest/gtest.h>

#include <QMap>

#include "platform/db/dberror.h"
#include "platform/db/storedproc.h"
#include "tests/seasonticket/common/changefixture.h"

using namespace changecode;
using zelu::db::ProcParams;
using zelu::test::ReceptionFixture;
using zelu::test::Snapshot;
using zelu::test::TestBackend;

namespace {

class ChangeByName : public ReceptionFixture {
 protected:
  void SetUp() override {
    ReceptionFixture::SetUp();
    if (!ready()) return;
    RegisterChangeCodeWriter();
    // A second ticket with its own card and account.
    fx->exec("INSERT INTO BB020MS (RF_NUMBER, MEMBER_NO, SEQ_NO, USE_YN, REASON) "
             "VALUES ('RF99999999', '6015000002', 1, 'Y', '발급')");
    fx->exec("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, USE_DATE_FROM, USE_DATE_TO) "
             "VALUES ('6015000002', '남', '20151201', '20160331')");
  }

  // The stored reception 00001 as a caller names it: its keys, facts and holder.
  static QMap<QString, QString> stored() {
    return {{"SEASON_YEAR", "2015"},     {"ACCEPT_NO", "00001"},       {"USE_YN", "Y"},
            {"SALE_YN", "Y"},            {"SEASON_TICKET_NO", "6015000001"}, {"RF_NUMBER", "RF12345678"},
            {"REASON", "변경"},          {"CHASU", "10"},              {"ACCEPT_DATE", "20151201"},
            {"MEMBER_NO", "M001"},       {"APPLICANT_NAME", "김철수"}, {"ID_NO", "8501011"},
            {"TEL_NO", "010-1111-2222"}, {"EMAIL", "old@example.kr"},  {"ZIP_CODE", "12345"},
            {"ADDRESS2", "강원도 평창군 올림픽로 1"}, {"DAESO_GUBUN", "1"}, {"MEM_GUBUN", "10"},
            {"RATE_GUBUN", "10"},        {"APP_GUBUN", "10"},          {"ACCEPT_GUBUN", "11"},
            {"ISSUE_GUBUN", "10"},       {"FREE_GUBUN", "92"},         {"SEASON_UNIT_AMT", "330000"},
            {"SEASON_SALE_AMT", "300000"}, {"YEAR_CHASU", "2"},        {"SEX", "1"},
            {"REMARKS", "접수"},         {"NOTICE2", "영업"},          {"NOTICE3", "강습"},
            {"ORG_ACCEPT_NO", "00001"},  {"AREA_CODE", "01"},          {"AREA_NAME", "서울"},
            {"AGE", "30"},               {"ORG_SEASON_TICKET_NO", "6015000001"}, {"SIGN_NOSIGN", "10"},
            {"BLOOD_PRINT_YN", "N"},     {"EQUIPMENT", "1"},           {"INTERNET_YN", "N"},
            {"AFRESERVENO", "W-77"}};
  }

  // One call of the writer by name, committed when it went through: its refusal, "" when it wrote.
  QString call(const QString& code, const QMap<QString, QString>& args) {
    ProcParams params;
    for (auto it = args.begin(); it != args.end(); ++it) params.setValue(it.key(), it.value());
    params.setValue("CHANGE_CODE", code);
    try {
      zelu::db::DbTransaction tx(fx->db());
      zelu::db::WriterRegistry::find("changecode::RunChangeCode")(fx->db(), params);
      tx.commit();
    } catch (const zelu::db::ProcRefusal& e) {
      return e.message();
    } catch (const zelu::db::DbError& e) {
      return "(not a refusal) " + e.message();
    }
    return {};
  }

  static QMap<QString, QString> with(QMap<QString, QString> args, const QString& name, const QString& value) {
    args.insert(name, value);
    return args;
  }

  static bool korean(const QString& text) {
    for (QChar c : text)
      if (c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3) return true;
    return false;
  }
};

// Code 30 reverses what is stored: the reception's rows add up to 0 / 0 whatever amounts a
// caller names, and amounts that are not the stored ones are refused.
TEST_P(ChangeByName, ACancellationReversesTheStoredAmounts) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  const Snapshot before = snapshot();
  for (const auto& [column, amount] : {std::pair{"SEASON_UNIT_AMT", "1"}, std::pair{"SEASON_SALE_AMT", "1"}}) {
    const QString refusal = call(kCancelOnSite, with(stored(), column, amount));
    EXPECT_TRUE(korean(refusal)) << column << ": " << refusal.toStdString();
    EXPECT_TRUE(snapshot() == before) << column;
  }
  ASSERT_EQ(call(kCancelOnSite, stored()), "");
  EXPECT_EQ(fx->scalar("SELECT SUM(SEASON_UNIT_AMT) || '/' || SUM(SEASON_SALE_AMT) || '/' || SUM(SEASON_TICKET_AMT) "
                       "FROM KG220MS WHERE USE_YN IN ('C', 'N')"),
            "0/0/0");
  EXPECT_EQ(fx->scalar("SELECT SUM(IPGUM_AMT) FROM KG210MS"), "0");
  // The reversing row copies the stored row: its photo and holder, not nothing.
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG220MS WHERE USE_YN = 'N' AND PICTURE IS NOT NULL "
                       "AND FN_ZA010MS_04(ID_NO) = '8501011'"),
            "1");
}

// Code 10 named without a photo keeps the stored one.
TEST_P(ChangeByName, ADataChangeKeepsTheStoredPhoto) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  ASSERT_EQ(call(kReceptionData, with(stored(), "APPLICANT_NAME", "김영희")), "");
  EXPECT_EQ(fx->scalar("SELECT APPLICANT_NAME FROM KG220MS"), "김영희");
  zelu::db::SqlQuery q(fx->db());
  q.run("SELECT PICTURE FROM KG220MS");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.bytes("PICTURE"), QByteArray("\xFF\xD8old"));
}

// Codes 75, 80, 60 and 70 end, suspend or invalidate the card and account of the reception's own
// ticket: a ticket or card named that is not the reception's is refused, and the other ticket's
// card and account stay as they are.
TEST_P(ChangeByName, TheCardAndAccountEndedAreTheReceptions) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  const struct {
    const char* label;
    QString code, column, value;
  } cases[] = {
      {"75 another ticket", kCardInvalidated, "SEASON_TICKET_NO", "6015000002"},
      {"80 another ticket", kSuspension, "SEASON_TICKET_NO", "6015000002"},
      {"60 another ticket", kCancelTenPercent, "SEASON_TICKET_NO", "6015000002"},
      {"60 another card", kCancelTenPercent, "RF_NUMBER", "RF99999999"},
      {"70 another card", kCancelFlatFee, "RF_NUMBER", "RF99999999"},
      {"85 another phase", kResumption, "CHASU", "70"},
  };
  for (const auto& c : cases) {
    const Snapshot before = snapshot();
    const QString refusal = call(c.code, with(stored(), c.column, c.value));
    EXPECT_TRUE(korean(refusal)) << c.label << ": " << refusal.toStdString();
    EXPECT_TRUE(snapshot() == before) << c.label;
  }
  // Named rightly, code 75 ends the reception's own card and account only.
  ASSERT_EQ(call(kCardInvalidated, stored()), "");
  EXPECT_EQ(fx->scalar("SELECT USE_YN FROM BB020MS WHERE RF_NUMBER = 'RF12345678'"), "N");
  EXPECT_EQ(fx->scalar("SELECT USE_YN FROM BB020MS WHERE RF_NUMBER = 'RF99999999'"), "Y");
  EXPECT_EQ(fx->scalar("SELECT USE_DATE_TO FROM BA040MS WHERE MEMBER_NO = '6015000002'"), "20160331");
}

// Code 10 stores a hand-out day between the reception and today, and the codes of their lists.
TEST_P(ChangeByName, ADataChangeRefusesAHandOutDayOutOfRangeAndCodesOutsideTheirLists) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  const struct {
    const char* column;
    QString value;
  } cases[] = {
      {"BLOOD_ACCEPT_DATE", "20160116"}, {"BLOOD_ACCEPT_DATE", "20151130"}, {"RATE_GUBUN", "77"},
      {"ISSUE_GUBUN", "77"},             {"ACCEPT_GUBUN", "77"},             {"FREE_GUBUN", "77"},
      {"AREA_CODE", "77"},               {"SIGN_NOSIGN", "77"},              {"DAESO_GUBUN", "3"},
      {"EQUIPMENT", "9"},                {"BLOOD_PRINT_YN", "X"},
  };
  for (const auto& c : cases) {
    const Snapshot before = snapshot();
    const QString refusal = call(kReceptionData, with(stored(), c.column, c.value));
    EXPECT_TRUE(korean(refusal)) << c.column << " " << c.value.toStdString() << ": " << refusal.toStdString();
    EXPECT_TRUE(snapshot() == before) << c.column;
  }
  // The reception's day and today are in range.
  EXPECT_EQ(call(kReceptionData, with(stored(), "BLOOD_ACCEPT_DATE", "20151201")), "");
  EXPECT_EQ(call(kReceptionData, with(stored(), "BLOOD_ACCEPT_DATE", kToday)), "");
}

// Code 10 keeps the hand-out and the original ticket as stored, which its screen shows locked:
// sent otherwise it neither hands out a ticket (a suspended one included, which the hand-out's
// own writer refuses), nor erases a recorded hand-out, nor names another original ticket.
TEST_P(ChangeByName, ADataChangeKeepsTheHandOutAndTheOriginalTicket) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  const QString kept = "SELECT COALESCE(BLOOD_ACCEPT_DATE, '') || '/' || COALESCE(BLOOD_PRINT_YN, '') || '/' || "
                       "ORG_SEASON_TICKET_NO FROM KG220MS";
  const struct {
    const char* label;
    QStringList setup;  // the reception's state before the call
    QMap<QString, QString> sent;
  } cases[] = {
      {"handed out by a data change", {}, {{"BLOOD_ACCEPT_DATE", kToday}, {"BLOOD_PRINT_YN", "Y"}}},
      {"a suspended ticket handed out",
       {"UPDATE KG220MS SET USE_YN = 'L'", "UPDATE KG210MS SET SALE_YN = 'L'"},
       {{"USE_YN", "L"}, {"SALE_YN", "L"}, {"BLOOD_ACCEPT_DATE", kToday}, {"BLOOD_PRINT_YN", "Y"}}},
      {"a recorded hand-out erased",
       {"UPDATE KG220MS SET BLOOD_ACCEPT_DATE = '20151210', BLOOD_PRINT_YN = 'Y'"},
       {{"BLOOD_ACCEPT_DATE", ""}, {"BLOOD_PRINT_YN", "N"}}},
      {"another original ticket", {}, {{"ORG_SEASON_TICKET_NO", "6015000002"}}},
  };
  for (const auto& c : cases) {
    SetUp();
    for (const QString& statement : c.setup) fx->exec(statement);
    const QString before = fx->scalar(kept);
    QMap<QString, QString> args = with(stored(), "APPLICANT_NAME", "김영희");
    for (auto it = c.sent.begin(); it != c.sent.end(); ++it) args.insert(it.key(), it.value());
    const QString refusal = call(kReceptionData, args);
    EXPECT_EQ(fx->scalar(kept), before) << c.label << ": " << refusal.toStdString();
  }
}

// Code 10 stores what the screen derives or reads itself as the writer derives or reads it
// (the age and adult/child class from the identification, the area's name from its code's row),
// whatever is sent; and a member, zip code or cash-receipt code the clerk picks names its row.
TEST_P(ChangeByName, ADataChangeDerivesTheHoldersFactsAndHoldsThePicksToTheirRows) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  const QString facts = "SELECT AGE || '/' || DAESO_GUBUN || '/' || COALESCE(AREA_CODE, '') || '/' || "
                        "COALESCE(AREA_NAME, '') FROM KG220MS";
  const QString picks = "SELECT COALESCE(A.MEMBER_NO, '') || '/' || COALESCE(A.ZIP_CODE, '') || '/' || "
                        "COALESCE(B.TAX_GUBUN, '') || '/' || COALESCE(B.TAX_COM_GUBUN, '') "
                        "FROM KG220MS A JOIN KG210MS B ON B.ACCEPT_NO = A.ACCEPT_NO";
  const struct {
    const char* label;
    QMap<QString, QString> sent;
    QString stored;  // facts, or picks when the case names them; "refused": nothing stored
    bool pick = false;
  } cases[] = {
      {"an age sent", {{"AGE", "99"}}, "30/1/01/서울"},
      {"a child sent for the stored adult", {{"DAESO_GUBUN", "2"}}, "30/1/01/서울"},
      {"another area's name", {{"AREA_NAME", "부산"}}, "30/1/01/서울"},
      {"another area with the old name", {{"AREA_CODE", "02"}, {"AREA_NAME", "서울"}}, "30/1/02/부산"},
      {"no area with a name", {{"AREA_CODE", ""}, {"AREA_NAME", "서울"}}, "30/1//"},
      // A new identification of a holder born in 2010: age 5 in season 2015, a child.
      {"a new identification", {{"ID_NO", "1003153"}, {"AGE", "30"}, {"DAESO_GUBUN", "1"}}, "5/2/01/서울"},
      {"a member no member table holds", {{"MEMBER_NO", "ZZ999"}}, "refused", true},
      {"a zip code the zip list lacks", {{"ZIP_CODE", "99999"}}, "refused", true},
      {"a cash-receipt kind outside its list", {{"TAX_GUBUN", "77"}}, "refused", true},
      {"a cash-receipt use outside its list", {{"TAX_COM_GUBUN", "77"}}, "refused", true},
      {"a member, zip code and cash receipt of their rows",
       {{"MEMBER_NO", "M002"}, {"ZIP_CODE", "54321"}, {"TAX_GUBUN", "3"}, {"TAX_COM_GUBUN", "1"}},
       "M002/54321/3/1", true},
  };
  for (const auto& c : cases) {
    SetUp();
    const Snapshot before = snapshot();
    QMap<QString, QString> args = stored();
    for (auto it = c.sent.begin(); it != c.sent.end(); ++it) args.insert(it.key(), it.value());
    const QString refusal = call(kReceptionData, args);
    if (c.stored == QLatin1String("refused")) {
      EXPECT_TRUE(korean(refusal)) << c.label << ": " << refusal.toStdString();
      EXPECT_TRUE(snapshot() == before) << c.label;
      continue;
    }
    EXPECT_EQ(refusal, "") << c.label;
    EXPECT_EQ(fx->scalar(c.pick ? picks : facts), c.stored) << c.label;
  }
}

// A data change's first address line is what a lookup filled: the zip list's address of the zip
// code, the picked member's home address, or the row's own as it was shown. Another is refused,
// nothing stored; the whole address goes into ADDRESS2.
TEST_P(ChangeByName, ADataChangeTakesOnlyAFirstAddressLineALookupFills) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  const struct {
    const char* label;
    QMap<QString, QString> sent;
    bool stored;
  } cases[] = {
      {"the zip code's address", {{"ZIP_CODE", "54321"}, {"ADDRESS1", "서울 중구"}}, true},
      {"the member's home address", {{"MEMBER_NO", "M003"}, {"ADDRESS1", "부산 해운대구"}}, true},
      {"the row's own line", {{"ADDRESS1", "옛 주소 1"}}, true},
      {"an address typed", {{"ZIP_CODE", "54321"}, {"ADDRESS1", "서울 강남구"}}, false},
      {"the address under a zip code that does not name it", {{"ADDRESS1", "서울 중구"}}, false},
      {"a member's address no member lookup filled", {{"ADDRESS1", "부산 해운대구"}}, false},
  };
  for (const auto& c : cases) {
    SetUp();
    fx->exec("INSERT INTO BA020MS (MEMBER_NO, MEMBER_NAME, HOME_POST, HOME_ADDRESS1) "
             "VALUES ('M003', '부산회원', '48094', FN_ZA010MS_10('부산 해운대구'))");
    fx->exec("UPDATE KG220MS SET ADDRESS1 = FN_ZA010MS_10('옛 주소 1')");
    const Snapshot before = snapshot();
    QMap<QString, QString> args = stored();
    for (auto it = c.sent.begin(); it != c.sent.end(); ++it) args.insert(it.key(), it.value());
    args.insert("ADDRESS2", "101호");
    const QString refusal = call(kReceptionData, args);
    if (!c.stored) {
      EXPECT_TRUE(korean(refusal)) << c.label << ": " << refusal.toStdString();
      EXPECT_TRUE(snapshot() == before) << c.label;
      continue;
    }
    EXPECT_EQ(refusal, "") << c.label;
    EXPECT_EQ(fx->scalar("SELECT FN_ZA010MS_04(ADDRESS2) FROM KG220MS"), args.value("ADDRESS1") + " 101호") << c.label;
  }
}

// The hand-out called by name hands out the reception shown, whose ticket and card it names, and
// stores the hand-out flag its screen fixes ("Y", its box hidden), whatever flag is sent.
TEST_P(ChangeByName, AHandOutIsTheShownTicketsWithTheFixedFlag) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  fx->exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, SEASON_TICKET_NO, "
           "RF_NUMBER) VALUES ('2015', '00002', 'Y', '20151201', '남', '6015000002', 'RF99999999')");
  const auto handOut = [&](const QMap<QString, QString>& args) -> QString {
    ProcParams params;
    for (auto it = args.begin(); it != args.end(); ++it) params.setValue(it.key(), it.value());
    try {
      zelu::db::DbTransaction tx(fx->db());
      zelu::db::WriterRegistry::find("changecode::RecordHandOut")(fx->db(), params);
      tx.commit();
    } catch (const zelu::db::ProcRefusal& e) {
      return e.message();
    }
    return {};
  };
  const QMap<QString, QString> shown = {{"SEASON_YEAR", "2015"}, {"ACCEPT_NO", "00001"}, {"USE_YN", "Y"},
                                        {"SEASON_TICKET_NO", "6015000001"}, {"RF_NUMBER", "RF12345678"},
                                        {"REMARKS", "접수"}, {"NOTICE2", "영업"}, {"BLOOD_PRINT_YN", "N"}};
  const QString handedOut = "SELECT ACCEPT_NO || '/' || COALESCE(BLOOD_PRINT_YN, '') || '/' || "
                            "COALESCE(BLOOD_ACCEPT_DATE, '') FROM KG220MS ORDER BY ACCEPT_NO";
  const QString before = fx->scalar(handedOut);
  // Another reception named with the shown one's ticket and card: nothing is handed out.
  EXPECT_TRUE(korean(handOut(with(shown, "ACCEPT_NO", "00002"))));
  EXPECT_EQ(fx->scalar(handedOut), before);
  ASSERT_EQ(handOut(shown), "");
  EXPECT_EQ(zelu::test::RowsAsText(fx->db(), handedOut), QStringList({"00001/Y/" + kToday, "00002//"}));
}

INSTANTIATE_TEST_SUITE_P(Backends, ChangeByName, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
