// The reception writers called by name, as another program on the shared server would: what no
// clerk decides is read or derived by the writer, whatever the call sends, and the bill number of
// a deposit is one a desk reserved.
#include <gtest/gtest.h>

#include <functional>

#include "platform/db/storedproc.h"
#include "seasonticket/money/deposit.h"
#include "seasonticket/registration/kgi150_free.h"
#include "tests/seasonticket/registration/savefixture.h"

using zelu::db::ProcParams;
using zelu::test::TestBackend;

namespace {

const char* const kReceptionWriters[] = {"seasonticket::SaveReception", "seasonticket::ReceptionWriter::write"};

class DeskFacts : public registrationsave::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    seasonticket::RegisterReceptionWriters();
    seasondeposit::RegisterDepositWriters();
    kgi150::RegisterFreeRegistrationWriter();
    if (!tdb->available()) return;
    // Member kind 60, ticket 10, phase 30, adult, a new buyer without a club: 1,000 in 2026; the
    // same codes bought a third year in a row: 800.
    zelu::db::SqlQuery(tdb->db()).run(
        "INSERT INTO KM010MS (UPJANG_CODE, SEASON_YEAR, MENU_CODE, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, MENU_ITEM4, "
        "MENU_ITEM5, MENU_ITEM6, UNIT_AMT, SALE_AMT) VALUES ('5057', '2026', '601030110', '60', '10', '30', '1', '1', "
        "'0', 1000, 1000), ('5057', '2026', '601030130', '60', '10', '30', '1', '3', '0', 1000, 800)");
  }
  // The holder's codes as the screen sends them, without the amounts: the writer reads them.
  ProcParams valid() const { return seasonticket::ReceptionParams(registrationsave::Record(QStringLiteral("가나"), "60")); }
  // The call by name in a transaction of its own: "" when it stored, else its refusal.
  QString call(const char* writer, const ProcParams& sent) {
    ProcParams params = sent;
    try {
      zelu::db::DbTransaction tx(tdb->db());
      zelu::db::WriterRegistry::find(QString::fromLatin1(writer))(tdb->db(), params);
      tx.commit();
      return {};
    } catch (const zelu::db::DbError& e) {
      return e.message().isEmpty() ? QStringLiteral("refused") : e.message();
    }
  }
  QString lastReception(const QString& columns) {
    return scalar("SELECT " + columns + " FROM KG220MS WHERE SEASON_YEAR = '2026' AND ACCEPT_NO = "
                  "(SELECT MAX(ACCEPT_NO) FROM KG220MS WHERE SEASON_YEAR = '2026')");
  }
  QString stored() {
    return scalar("SELECT (SELECT COUNT(*) FROM KG220MS WHERE SEASON_YEAR = '2026') || '/' || (SELECT COUNT(*) FROM BA040MS)");
  }
};

// A price, a season, a code outside its list, a count not the holder's, a web reception's
// columns, a reception without the fee check's codes: refused, nothing stored.
TEST_P(DeskFacts, WhatNoClerkSendsIsRefused) {
  ZELU_REQUIRE_DB(*tdb);
  const struct {
    const char* what;
    std::function<void(ProcParams&)> spoil;
  } cases[] = {
      {"a price of 1 for a menu of 1,000",
       [](ProcParams& p) { p.setValue("SEASON_UNIT_AMT", "1"), p.setValue("SEASON_SALE_AMT", "1"); }},
      {"the season 2099", [](ProcParams& p) { p.setValue("SEASON_YEAR", "2099"); }},
      {"an area code not of its list", [](ProcParams& p) { p.setValue("AREA_CODE", "77"); }},
      {"a member kind not of its list", [](ProcParams& p) { p.setValue("MEM_GUBUN", "77"); }},
      {"a consecutive count of 3 for a new buyer", [](ProcParams& p) { p.setValue("YEAR_CHASU", "3"); }},
      {"a web reception", [](ProcParams& p) { p.setValue("INTERNET_YN", "Y"); }},
      {"a web application's number", [](ProcParams& p) { p.setValue("AFRESERVENO", "W0000"); }},
      {"no phase", [](ProcParams& p) { p.setValue("CHASU", ""); }},
      {"no ticket kind", [](ProcParams& p) { p.setValue("RATE_GUBUN", ""); }},
      {"no issue kind", [](ProcParams& p) { p.setValue("ISSUE_GUBUN", ""); }},
      {"no area", [](ProcParams& p) { p.setValue("AREA_CODE", ""); }},
      {"no named/unnamed", [](ProcParams& p) { p.setValue("SIGN_NOSIGN", ""); }},
      {"no identification to derive adult/child from", [](ProcParams& p) { p.setValue("ID_NO", "88"); }},
  };
  for (const char* writer : kReceptionWriters) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(writer) + ": " + c.what);
      ProcParams params = valid();
      c.spoil(params);
      EXPECT_NE(call(writer, params), QString());
      EXPECT_EQ(stored(), "0/0");
    }
  }
}

// Age, adult/child and sex from the identification, the area's and club's names, the price of
// the menu, the buyer number of the installation: stored as the writer reads them, whatever is
// sent, empty included.
TEST_P(DeskFacts, WhatTheWriterReadsIsStoredWhateverIsSent) {
  ZELU_REQUIRE_DB(*tdb);
  const QString read = "SEASON_YEAR || '/' || AGE || '/' || DAESO_GUBUN || '/' || SEX || '/' || AREA_NAME || '/' || "
                       "COALESCE(D_NAME, '') || '/' || YEAR_CHASU || '/' || SEASON_UNIT_AMT || '/' || SEASON_SALE_AMT || "
                       "'/' || INTERNET_YN || '/' || ACCEPT_GUBUN";
  const QString expected = "2026/38/1/1/K0053-01//1/1000/1000/N/11";
  for (const char* writer : kReceptionWriters) {
    SCOPED_TRACE(writer);
    ProcParams sent = valid();
    for (const auto& [name, value] : {std::pair{"SEX", "9"}, {"DAESO_GUBUN", "7"}, {"AGE", "999"},
                                      {"AREA_NAME", "다른 지역"}, {"D_NAME", "다른 동호회"}, {"DNAME_GUBUN", "9"},
                                      {"CAP_MEMBER_NO", "1234567890"}, {"MEMBER_NAME", "남"}})
      sent.setValue(QString::fromLatin1(name), QString::fromUtf8(value));
    ASSERT_EQ(call(writer, sent), QString());
    EXPECT_EQ(lastReception(read), expected);
    EXPECT_EQ(scalar("SELECT COALESCE(CAP_MEMBER_NO, '') FROM BA040MS WHERE MEMBER_NO = (SELECT SEASON_TICKET_NO "
                     "FROM KG220MS WHERE SEASON_YEAR = '2026' AND ACCEPT_NO = (SELECT MAX(ACCEPT_NO) FROM KG220MS "
                     "WHERE SEASON_YEAR = '2026'))"),
              seasonticket::CapMemberNo());
    ProcParams empty = valid();
    for (const char* name : {"SEASON_YEAR", "SEX", "DAESO_GUBUN", "AGE", "AREA_NAME", "YEAR_CHASU", "SEASON_UNIT_AMT",
                             "SEASON_SALE_AMT", "INTERNET_YN", "ACCEPT_GUBUN"})
      empty.setValue(QString::fromLatin1(name), QString());
    ASSERT_EQ(call(writer, empty), QString());
    EXPECT_EQ(lastReception(read), expected);
  }
}

// The holder bought the last two seasons: the count is the third year, and the menu of three
// years prices it.
TEST_P(DeskFacts, TheConsecutiveCountComesFromTheHoldersLastSeason) {
  ZELU_REQUIRE_DB(*tdb);
  zelu::db::SqlQuery(tdb->db()).run(
      "INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, APPLICANT_NAME, ID_NO, ISSUE_GUBUN, YEAR_CHASU, "
      "SEASON_TICKET_NO) VALUES ('2025', '00001', 'Y', '가나', FN_ZA010MS_03('8807071'), '10', '2', '6025000001')");
  for (const char* writer : kReceptionWriters) {
    SCOPED_TRACE(writer);
    ProcParams params = valid();
    EXPECT_NE(call(writer, [&] { ProcParams p = params; p.setValue("YEAR_CHASU", "5"); return p; }()), QString());
    ASSERT_EQ(call(writer, params), QString());
    EXPECT_EQ(lastReception("YEAR_CHASU || '/' || SEASON_UNIT_AMT || '/' || SEASON_SALE_AMT"), "3/1000/800");
  }
}

// The other writers of a new reception hold the same: the free registration and the deposit.
TEST_P(DeskFacts, TheFreeRegistrationAndTheDepositReadTheirFactsToo) {
  ZELU_REQUIRE_DB(*tdb);
  ProcParams free = seasonticket::ReceptionParams(registrationsave::Record(QStringLiteral("무료"), "30"));
  const auto paid = [&](const QString& bill) {
    ProcParams p = valid();
    p.setValue("BILL_NO", bill);
    p.setValue("SALES_METHOD", "10");
    p.setValue("CASH_AMT", "1000");
    return p;
  };
  for (const auto& [name, value] : {std::pair{"SEASON_YEAR", "2099"}, {"AREA_CODE", "77"}, {"YEAR_CHASU", "4"},
                                    {"INTERNET_YN", "Y"}, {"AFRESERVENO", "W0000"}}) {
    SCOPED_TRACE(name);
    ProcParams spoilt = free;
    spoilt.setValue(QString::fromLatin1(name), QString::fromLatin1(value));
    EXPECT_NE(call("kgi150::SaveFreeRegistration", spoilt), QString());
    ProcParams deposit = paid(seasonticket::ReserveAcceptNo(tdb->db(), "2026", "20261214"));
    deposit.setValue(QString::fromLatin1(name), QString::fromLatin1(value));
    EXPECT_NE(call("seasondeposit::SaveDeposit", deposit), QString());
    EXPECT_EQ(stored(), "0/0");
  }
  free.setValue("SEX", "9");
  ASSERT_EQ(call("kgi150::SaveFreeRegistration", free), QString());
  EXPECT_EQ(lastReception("SEX || '/' || AREA_NAME"), "1/K0053-01");
}

// A bill number no desk reserved for the season is refused: "7" would store the reception as
// 00007 and its payments as 7, "99999" would end the season's numbering.
TEST_P(DeskFacts, TheDepositTakesOnlyABillNumberADeskReserved) {
  ZELU_REQUIRE_DB(*tdb);
  const auto paid = [&](const QString& bill) {
    ProcParams p = valid();
    p.setValue("BILL_NO", bill);
    p.setValue("SALES_METHOD", "10");
    p.setValue("CASH_AMT", "1000");
    return p;
  };
  const QString otherSeason = seasonticket::ReserveAcceptNo(tdb->db(), "2025", "20261214");
  for (const QString& bill : {QStringLiteral("7"), QStringLiteral("99999"), QStringLiteral("00007"), otherSeason}) {
    SCOPED_TRACE(bill.toStdString());
    EXPECT_NE(call("seasondeposit::SaveDeposit", paid(bill)), QString());
    EXPECT_EQ(stored(), "0/0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG210MS") + scalar("SELECT COUNT(*) FROM IA010MS"), "00");
  }
  const QString reserved = seasonticket::ReserveAcceptNo(tdb->db(), "2026", "20261214");
  ASSERT_EQ(call("seasondeposit::SaveDeposit", paid(reserved)), QString());
  EXPECT_EQ(lastReception("ACCEPT_NO || '/' || SEASON_SALE_AMT"), reserved + "/1000");
  EXPECT_EQ(seasonticket::ReserveAcceptNo(tdb->db(), "2026", "20261214").toInt(), reserved.toInt() + 1);
}

// Called by name, the deposit's sale line carries the five menu items of the reception it
// stores (member kind, ticket kind, phase, adult/child, change kind), as the screen's fields
// show them; the call sends none.
TEST_P(DeskFacts, TheDepositsSaleLineCarriesTheReceptionsMenuItems) {
  ZELU_REQUIRE_DB(*tdb);
  ProcParams p = valid();
  p.setValue("BILL_NO", seasonticket::ReserveAcceptNo(tdb->db(), "2026", "20261214"));
  p.setValue("SALES_METHOD", "10");
  p.setValue("CASH_AMT", "1000");
  ASSERT_EQ(call("seasondeposit::SaveDeposit", p), QString());
  const QString items = lastReception(
      "COALESCE(MEM_GUBUN, '') || '/' || COALESCE(RATE_GUBUN, '') || '/' || COALESCE(CHASU, '') || '/' || "
      "COALESCE(DAESO_GUBUN, '') || '/' || COALESCE(APP_GUBUN, '')");
  EXPECT_TRUE(items.startsWith("60/10/30/1/")) << items.toStdString();
  EXPECT_EQ(scalar("SELECT DISTINCT COALESCE(MENU_ITEM1, '') || '/' || COALESCE(MENU_ITEM2, '') || '/' || "
                   "COALESCE(MENU_ITEM3, '') || '/' || COALESCE(MENU_ITEM4, '') || '/' || COALESCE(MENU_ITEM5, '') "
                   "FROM IA010MS WHERE POS_NO = '01'")
                .toStdString(),
            items.toStdString());
}

// The first address line is what a lookup filled: the zip list's address of the zip code, or the
// picked member's home address, or none. Any other line is refused by every writer of a new
// reception, nothing stored; a line a lookup fills is stored.
TEST_P(DeskFacts, TheFirstAddressLineIsOneALookupFills) {
  ZELU_REQUIRE_DB(*tdb);
  zelu::db::SqlQuery q(tdb->db());
  q.run("INSERT INTO ZX035MS (ZIP_CODE, SEQ, ADDRESS1, ADDRESS2, ADDRESS3) VALUES ('25440', 1, '강원도', '평창군', "
        "'대관령면 올림픽로 715'), ('04524', 1, '서울특별시', '중구', '세종대로 110')");
  const char* const writers[] = {"seasonticket::SaveReception", "seasonticket::ReceptionWriter::write",
                                 "kgi150::SaveFreeRegistration", "seasondeposit::SaveDeposit"};
  const QString park = QStringLiteral("강원도 평창군 대관령면 올림픽로 715");
  const QString city = QStringLiteral("서울특별시 중구 세종대로 110");
  // Each writer's own member, living at the city's address.
  for (int i = 0; i < 4; ++i)
    q.run("INSERT INTO BA020MS (MEMBER_NO, MEMBER_NAME, HOME_POST, HOME_ADDRESS1) VALUES (:M, '가나', '04524', "
          "FN_ZA010MS_10(:A))",
          {{"M", QStringLiteral("001234567%1").arg(i)}, {"A", city}});
  const auto sent = [&](const QString& writer, const QString& zip, const QString& address, const QString& member) {
    ProcParams p = writer == QLatin1String("kgi150::SaveFreeRegistration")
                       ? seasonticket::ReceptionParams(registrationsave::Record(QStringLiteral("가나"), "30"))
                       : valid();
    if (writer == QLatin1String("seasondeposit::SaveDeposit")) {
      p.setValue("BILL_NO", seasonticket::ReserveAcceptNo(tdb->db(), "2026", "20261214"));
      p.setValue("SALES_METHOD", "10");
      p.setValue("CASH_AMT", "1000");
    }
    p.setValue("ZIP_CODE", zip);
    p.setValue("ADDRESS1", address);
    p.setValue("ADDRESS2", QStringLiteral("101호"));
    p.setValue("MEMBER_NO", member);
    return p;
  };
  struct Case {
    const char* what;
    const char* zip;
    QString address;
    bool member;
  };
  const Case refused[] = {{"another zip code's address", "25440", city, false},
                          {"an address typed", "25440", QStringLiteral("강원도 평창군 아무데나 1"), false},
                          {"the address under a zip code that does not name it", "99999", park, false},
                          {"the address without its zip code", "", park, false},
                          {"not the member's address", "04524", QStringLiteral("서울특별시 중구 다른길 1"), true}};
  for (int i = 0; i < 4; ++i) {
    const QString writer = QString::fromLatin1(writers[i]);
    const QString member = QStringLiteral("001234567%1").arg(i);
    for (const auto& c : refused) {
      SCOPED_TRACE(writer.toStdString() + ": " + c.what);
      const QString before = stored();
      EXPECT_NE(call(writers[i], sent(writer, c.zip, c.address, c.member ? member : QString())), QString());
      EXPECT_EQ(stored(), before);
    }
    const Case kept[] = {{"the zip code's address", "25440", park, false},
                         {"no address", "25440", QString(), false},
                         {"the member's home address", "04524", city, true}};
    for (const auto& c : kept) {
      SCOPED_TRACE(writer.toStdString() + ": " + c.what);
      ASSERT_EQ(call(writers[i], sent(writer, c.zip, c.address, c.member ? member : QString())), QString());
      EXPECT_EQ(lastReception("TRIM(FN_ZA010MS_04(ADDRESS2))"), (c.address + QStringLiteral(" 101호")).trimmed());
      EXPECT_EQ(scalar("SELECT COALESCE(TRIM(FN_ZA010MS_04(HOME_ADDRESS1)), '') FROM BA040MS WHERE MEMBER_NO = "
                       "(SELECT SEASON_TICKET_NO FROM KG220MS WHERE SEASON_YEAR = '2026' AND ACCEPT_NO = "
                       "(SELECT MAX(ACCEPT_NO) FROM KG220MS WHERE SEASON_YEAR = '2026'))"),
                c.address);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, DeskFacts, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
