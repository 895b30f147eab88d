// The change screen's save without payment on both backends: the sale lines and ticket rows of
// a member change column by column, the series and guest rules, and "입금등록" driven as the
// clerk drives it, with a failing save that leaves nothing.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <functional>

#include "cardissue/cardprocs.h"
#include "platform/core/appclock.h"
#include "platform/db/dberror.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "seasonticket/changes/changesave.h"
#include "seasonticket/changes/kgi260.h"
#include "seasonticket/changes/transferbooking.h"
#include "seasonticket/reception/changecode.h"
#include "shell/zzc000.h"
#include "tests/platform/grid/qtprint.h"
#include "tests/seasonticket/changes/changedays.h"
#include "tests/seasonticket/changes/replacedrow.h"
#include "tests/seasonticket/registration/screenfixture.h"
#include "tests/support/testdb.h"

using changesave::TransferInput;
using zelu::db::DbTransaction;
using zelu::db::SqlQuery;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;
using zelu::test::typeText;

namespace {

const char* const kReception = R"(INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, GROUP_NO, ACCEPT_DATE,
    MEMBER_NO, APPLICANT_NAME, ID_NO, TEL_NO, ZIP_CODE, ADDRESS2, DAESO_GUBUN, CHASU, MEM_GUBUN, RATE_GUBUN,
    APP_GUBUN, ACCEPT_GUBUN, ISSUE_GUBUN, SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_AMT,
    SEASON_TICKET_NO, YEAR_CHASU, SEX, ORG_ACCEPT_NO, INTERNET_YN, AREA_CODE, AREA_NAME, AGE,
    ORG_SEASON_TICKET_NO, SIGN_NOSIGN, RF_NUMBER, PRINT_YN, PICTURE)
  VALUES ('2026', '00001', 'Y', 'G1', '20261101', 'M1', '이전주', FN_ZA010MS_03('8503151'),
    FN_ZA010MS_03('010-1111-2222'), '25440', FN_ZA010MS_10('평창군 1'), '1', '20', '10', '10', '10', '11', '10',
    500000, 1, 450000, 450000, '6026000001', '2', '1', '00001', 'Y', '36', '강원', '41', '6026000001', '10',
    'RF00000001', 'Y', :PICTURE))";

// The replaced reception's two sale lines, the card line written first, and its guest row as
// the registration writes it.
void addSaleLinesAndGuest(zelu::db::DbConnection& db) {
  for (const auto& [code, seq, amt] : {std::tuple{"120", 2, 250000}, {"110", 1, 200000}})
    SqlQuery(db).run("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, UNIT_AMT, SALE_AMT, "
                     "IPGUM_AMT, CHANGE_FEE, IPGUM_TOT, ACCEPT_DATE, SEASON_TICKET_NO, INTERNET_YN) VALUES "
                     "('2026', '00001', 'Y', :CODE, :SEQ, 500000, 450000, :AMT, 0, :AMT, '20261101', '6026000001', 'Y')",
                     {{"CODE", code}, {"SEQ", seq}, {"AMT", amt}});
  SqlQuery(db).run("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, USE_DATE_TO, CAP_MEMBER_NO) "
                   "VALUES ('6026000001', '이전주', '20271120', '7000000142')");
}

class ChangeSave : public ::testing::TestWithParam<TestBackend> {
 protected:
  void SetUp() override {
    tdb = std::make_unique<TestDatabase>(GetParam());
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    LoginEmpNo = "E100";
    LocalIP = "10.1.2.3";
    SqlQuery(tdb->db()).run(kReception, {{"PICTURE", QByteArray("OLDJPEG")}});
    addSaleLinesAndGuest(tdb->db());
    // The lists the change screen picks the new ticket's codes from, and the new holder's zip.
    SqlQuery(tdb->db()).run("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('K0043', '10', '일반'), "
                            "('K0043', '50', '회원'), ('K0031', '10', '시즌'), ('K0032', '10', '카드'), "
                            "('K0009', '11', '현장')");
    SqlQuery(tdb->db()).run("INSERT INTO ZX035MS (ZIP_CODE, SEQ, ADDRESS1) VALUES ('25441', 1, '강원도 평창군')");
  }
  void TearDown() override { zelu::AppClock::reset(); }

  QStringList rows(const QString& sql) { return zelu::test::RowsAsText(tdb->db(), sql); }
  QString scalar(const QString& sql) { return rows(sql).value(0); }

  // A member change of reception 00001 to member kind "50", as the change screen hands it over.
  TransferInput input() {
    TransferInput in;
    in.seasonYear = "2026";
    in.changeDate = "20261214";
    in.today = "20261214";
    in.acceptNo = "00001";
    in.groupNo = "G1";
    in.acceptDate = "20261101";
    in.orgAcceptNo = "00001";
    in.ticketNo = "6026000001";
    in.rfNumber = "RF00000001";
    in.memberNo = "M1";
    in.applicantName = QStringLiteral("이전주");
    in.idNo = "8503151";
    in.telNo = "010-1111-2222";
    in.email = "old@x.kr";
    in.zipCode = "25440";
    in.address1 = QStringLiteral("강원도");
    in.address2 = QStringLiteral("평창군 1");
    in.sex = "1";
    in.chasu0 = "20";
    in.memGubun0 = "10";
    in.rateGubun0 = "10";
    in.daeso0 = "1";
    in.applyGubun0 = "10";
    in.applyGubun1 = "10";
    in.acceptGubun0 = "11";
    in.printGubun0 = "10";
    in.unitAmt1 = 500000;
    in.saleAmt1 = 450000;
    in.yearCnt1 = "2";
    in.clubName1 = QStringLiteral("클럽A");
    in.internetYn = "Y";
    in.internetRsv = "W123";
    in.remarks = QStringLiteral("메모");
    in.remarks1 = QStringLiteral("주의");
    in.notice3 = "N3";  // the change writes no NOTICE3
    in.areaCode0 = "36";
    in.areaName0 = QStringLiteral("강원");
    in.age0 = "41";
    in.signCode0 = "10";
    in.bloodAcceptDate = "20261105";
    in.bloodPrintYn = "N";
    in.orgTicketNo = "6026000001";
    in.changeMemNo = "M1";
    in.changeMemName = QStringLiteral("이전주");
    in.changeAppName = QStringLiteral("이전주");
    in.changeIdNo = "8503152";
    in.changeTelNo = "010-9999-0000";
    in.changeEmail = "new@x.kr";
    in.changeZipCode = "25441";
    in.changeAddress1 = QStringLiteral("강원도 평창군");
    in.changeAddress2 = QStringLiteral("대관령면 2");
    in.changeSex = "2";
    in.changeDaeso = "1";
    in.chasu = "20";
    in.memGubun = "50";
    in.rateGubun = "10";
    in.applyGubun = "50";
    in.acceptGubun = "11";
    in.printGubun = "10";
    in.applyName = QStringLiteral("회원변경");
    in.changeUnitAmt = 550000;
    in.changeSaleAmt = 480000;
    in.subAmt = 0;
    in.yearCnt2 = "";
    in.clubName = QStringLiteral("클럽B");
    in.changeRemarks = QStringLiteral("변경");
    in.changeRemarks1 = QStringLiteral("새주의");
    in.remarks3 = "R3";
    in.areaCode = "99";  // the change keeps the replaced reception's area and named code
    in.areaName = "X";
    in.age = "42";  // the holder's age from the ID entered, as the screen derives it
    in.signCode = "99";
    in.oldHolderPhoto = "OLDJPEG";
    in.newHolderPhoto = "NEWJPEG";
    in.capMemberNo = "7000000142";
    return in;
  }
  // Both steps inside the caller's transaction, as "입금등록" runs them, with the replaced
  // reception as the screen read it.
  changesave::TransferNumbers save(TransferInput in) {
    if (in.replacedAsRead.isEmpty()) in.replacedAsRead = zelu::test::ReplacedAsRead(tdb->db(), in.seasonYear, in.acceptNo);
    const auto n = changesave::TakeChangeNumbers(tdb->db(), in);
    changesave::SaveChangeSaleLines(tdb->db(), in, n);
    changesave::SaveChangeTicket(tdb->db(), in, n);
    return n;
  }
  // The writer called by name as another program would, with the input's parameters as `edit`
  // leaves them, in a transaction of its own: the refusal, "" when it saved.
  QString callByName(const TransferInput& in, const std::function<void(zelu::db::ProcParams&)>& edit = {}) {
    changesave::RegisterChangeWriter();
    const QString name = QStringLiteral("changesave::SaveChange");
    zelu::db::ProcParams params =
        transferbooking::ReplacementParams(in, zelu::db::WriterRegistry::contract(name).params);
    if (edit) edit(params);
    try {
      DbTransaction tx(tdb->db());
      zelu::db::WriterRegistry::find(name)(tdb->db(), params);
      tx.commit();
    } catch (const zelu::db::ProcRefusal& e) {
      return e.message();
    }
    return {};
  }
  // Every written column of one KG220MS row, personal ones read back as text.
  QMap<QString, QString> receptionRow(const QString& useYn) {
    SqlQuery q(tdb->db());
    q.run("SELECT K.*, FN_ZA010MS_04(ID_NO) AS ID_TEXT, FN_ZA010MS_04(TEL_NO) AS TEL_TEXT, "
          "FN_ZA010MS_04(EMAIL) AS EMAIL_TEXT, FN_ZA010MS_04(ADDRESS1) AS ADDRESS1_TEXT, "
          "FN_ZA010MS_04(ADDRESS2) AS ADDRESS2_TEXT FROM KG220MS K WHERE USE_YN = :U",
          {{"U", useYn}});
    QMap<QString, QString> row;
    if (!q.next()) return row;
    const QStringList names = q.fieldNames();
    for (int i = 0; i < q.fieldCount(); ++i) {
      QString cell = q.str(i);
      if (cell.endsWith(QLatin1String(".0"))) cell.chop(2);
      row.insert(names.value(i).toUpper(), cell);
    }
    return row;
  }
  QString picture(const QString& useYn) {
    SqlQuery q(tdb->db());
    q.run("SELECT PICTURE FROM KG220MS WHERE USE_YN = :U", {{"U", useYn}});
    if (!q.next()) return "?";
    return q.value("PICTURE").isNull() ? QStringLiteral("null") : QString::fromLatin1(q.value("PICTURE").toByteArray());
  }

  std::unique_ptr<TestDatabase> tdb;
};

TEST_P(ChangeSave, MemberChangeWritesEveryRowColumnByColumn) {
  DbTransaction tx(tdb->db());
  const auto n = save(input());
  tx.commit();
  EXPECT_EQ(n.acceptNo, "00002");
  EXPECT_EQ(n.ticketNo, "6126000001");  // member kind "50": series 61

  // One reversal and one new line, both from the cash line (first by pay code), no money.
  EXPECT_EQ(rows("SELECT ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, UNIT_AMT, SALE_AMT, IPGUM_AMT, CHANGE_FEE, IPGUM_TOT, "
                 "ACCEPT_DATE, MEMBER_NO, MEMBER_NAME, APPLICANT_NAME, SEASON_TICKET_NO, CONFIRM_DATE, CANCEL_DATE, "
                 "INTERNET_YN, ORG_ACCEPT_NO, RF_NUMBER, REMARKS, AFRESERVENO, U_EMP_NO FROM KG210MS "
                 "ORDER BY ACCEPT_NO, SALE_YN, PAY_CODE"),
            (QStringList{"00001/C/110/1/500000/450000/200000/0/200000/20261101////6026000001//20261214/Y/////E100",
                         "00001/C/120/2/500000/450000/250000/0/250000/20261101////6026000001//20261214/Y/////E100",
                         QStringLiteral("00001/T/110/1/550000/450000/0/0/0/20261214/M1/이전주/이전주/6026000001/"
                                        "20261214/20261214/Y/00001//메모//E100"),
                         QStringLiteral("00002/Y/110/1/550000/450000/0/0/0/20261214/M1/이전주/이전주/6126000001/"
                                        "20261214//N/00001//메모//E100")}));

  struct Col {
    const char *name, *reversal, *fresh;
  };
  const Col cols[] = {
      {"SEASON_YEAR", "2026", "2026"}, {"ACCEPT_NO", "00001", "00002"}, {"GROUP_NO", "G1", "G1"},
      {"ACCEPT_DATE", "20261214", "20261214"}, {"MEMBER_NO", "M1", "M1"},
      {"APPLICANT_NAME", "이전주", "이전주"}, {"ID_TEXT", "8503151", "8503152"},
      {"TEL_TEXT", "010-1111-2222", "010-9999-0000"}, {"EMAIL_TEXT", "old@x.kr", "new@x.kr"},
      {"ZIP_CODE", "25440", "25441"}, {"ADDRESS1_TEXT", "강원도", "강원도 평창군"},
      {"ADDRESS2_TEXT", "평창군 1", "대관령면 2"}, {"DAESO_GUBUN", "1", "1"}, {"CHASU", "20", "20"},
      {"MEM_GUBUN", "10", "50"}, {"RATE_GUBUN", "10", "10"}, {"APP_GUBUN", "10", "50"},
      {"ACCEPT_GUBUN", "11", "11"}, {"ISSUE_GUBUN", "10", "10"}, {"SEASON_UNIT_AMT", "-500000", "550000"},
      {"SALE_QTY", "-1", "1"}, {"SEASON_SALE_AMT", "-450000", "450000"}, {"SEASON_TICKET_AMT", "-450000", "0"},
      {"SEASON_TICKET_NO", "6026000001", "6126000001"}, {"CONFIRM_DATE", "20261214", "20261214"},
      {"FROM_DATE", "20261101", "20261214"}, {"TO_DATE", "20270331", "20270331"}, {"YEAR_CHASU", "2", ""},
      {"D_NAME", "클럽A", "클럽B"}, {"SEX", "1", "2"}, {"AFRESERVENO", "W123", ""}, {"INTERNET_YN", "Y", "Y"},
      {"REMARKS", "메모", "변경"}, {"ORG_ACCEPT_NO", "00001", "00001"}, {"CANCEL_DATE", "20261214", ""},
      {"RF_NUMBER", " ", " "}, {"PRINT_YN", "N", "N"}, {"PRINT_DATE", "", ""}, {"NOTICE1", " ", " "},
      {"NOTICE2", "주의", "새주의"}, {"NOTICE3", "", ""}, {"I_EMP_NO", "E100", "E100"}, {"U_IP", "10.1.2.3", "10.1.2.3"},
      {"AREA_CODE", "36", "36"}, {"AREA_NAME", "강원", "강원"}, {"AGE", "41", "42"},
      {"ORG_SEASON_TICKET_NO", "6026000001", "6026000001"}, {"SIGN_NOSIGN", "10", "10"},
      {"BLOOD_ACCEPT_DATE", "20261105", "20261214"}, {"BLOOD_PRINT_YN", "N", "Y"}, {"EQUIPMENT", "1", "1"}};
  const auto reversal = receptionRow("T");
  const auto fresh = receptionRow("Y");
  for (const Col& c : cols) {
    EXPECT_EQ(reversal.value(c.name), QString::fromUtf8(c.reversal)) << "T " << c.name;
    EXPECT_EQ(fresh.value(c.name), QString::fromUtf8(c.fresh)) << "Y " << c.name;
  }
  // The reversal keeps the replaced reception's photo; the member change's new row the one shown.
  EXPECT_EQ(picture("T"), "OLDJPEG");
  EXPECT_EQ(picture("Y"), "NEWJPEG");
  EXPECT_EQ(rows("SELECT USE_YN, CANCEL_DATE, U_EMP_NO FROM KG220MS WHERE USE_YN = 'C'"),
            (QStringList{"C/20261214/E100"}));

  // The new ticket's guest row; the replaced one, opened by the registration, keeps its end.
  EXPECT_EQ(rows("SELECT MEMBER_NO, MAIN_MEMBER_NO, USE_DATE_FROM, USE_DATE_TO, MEMBER_GROUP_CODE, GUEST_TYPE, "
                 "CAP_MEMBER_NO FROM BA040MS ORDER BY MEMBER_NO"),
            (QStringList{"6026000001///20271120///7000000142",
                         "6126000001/6126000001/20261101/20271120/60/207/7000000142"}));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG290MS"), "0");
}

TEST_P(ChangeSave, SeriesPhotoAndGuestRules) {
  struct Case {
    const char* what;
    QString kind, memGubun, printGubun, chasu;
    QByteArray newPhoto;
    QString guestCap;
    QString ticketNo, newPicture, guest, oldGuestEnd;
  };
  const Case cases[] = {
      {"name change without a photo", "40", "48", "10", "20", "", "7000000142", "6026000002", "null", "207/60",
       "20271120"},
      {"group issue", "50", "60", "80", "20", "NEWJPEG", "7000000142", "6126000001", "NEWJPEG", "208/63", "20271120"},
      {"round 50 changes nothing", "50", "50", "10", "50", "NEWJPEG", "7000000142", "6126000001", "NEWJPEG", "207/60",
       "20271120"},
      {"guest row of the replaced reception", "50", "50", "10", "20", "NEWJPEG", "00001", "6126000001", "NEWJPEG",
       "207/60", "20261214"},
  };
  for (const Case& c : cases) {
    DbTransaction tx(tdb->db());  // rolled back after each case
    SqlQuery(tdb->db()).run("UPDATE BA040MS SET CAP_MEMBER_NO = :C", {{"C", c.guestCap}});
    TransferInput in = input();
    in.applyGubun = c.kind;
    in.memGubun = c.memGubun;
    in.printGubun = c.printGubun;
    in.chasu = c.chasu;
    in.newHolderPhoto = c.newPhoto;
    const auto n = save(in);
    EXPECT_EQ(n.ticketNo, c.ticketNo) << c.what;
    EXPECT_EQ(picture("Y"), c.newPicture) << c.what;
    EXPECT_EQ(picture("T"), "OLDJPEG") << c.what;
    // The new holder's sex and age on both of the ticket's rows, as entered.
    EXPECT_EQ(scalar("SELECT K.SEX || '/' || K.AGE || '/' || B.SEX_CODE FROM KG220MS K JOIN BA040MS B "
                     "ON B.MEMBER_NO = K.SEASON_TICKET_NO WHERE K.USE_YN = 'Y'"),
              "2/42/2")
        << c.what;
    EXPECT_EQ(scalar("SELECT GUEST_TYPE || '/' || MEMBER_GROUP_CODE FROM BA040MS WHERE MEMBER_NO = '" + n.ticketNo + "'"),
              c.guest)
        << c.what;
    EXPECT_EQ(scalar("SELECT USE_DATE_TO FROM BA040MS WHERE MEMBER_NO = '6026000001'"), c.oldGuestEnd) << c.what;
  }
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220MS"), "1");
}

// The replaced ticket's card ends with the change; once the new ticket's card is printed the
// holder has that one valid card.
TEST_P(ChangeSave, TheReplacedTicketsCardEndsAndTheNewCardIsTheOnlyValidOne) {
  SqlQuery(tdb->db()).run("INSERT INTO BB020MS (RF_NUMBER, MEMBER_NO, SEQ_NO, ISSUE_DATE, USE_YN) "
                          "VALUES ('RF00000001', '6026000001', 1, '20261101', 'Y')");
  DbTransaction tx(tdb->db());
  const auto n = save(input());
  tx.commit();
  EXPECT_EQ(scalar("SELECT USE_YN || REASON FROM BB020MS WHERE RF_NUMBER = 'RF00000001'"), QStringLiteral("N회원변경"));

  RegisterCardProcedures();
  zelu::db::ProcParams print;
  print.setValue("ATICKET_NO", n.ticketNo);
  print.setValue("ARF_NUMBER", "RF00000002");
  DbTransaction printing(tdb->db());
  zelu::db::ProcRegistry::find("PR_KGS196_01")(tdb->db(), print);
  printing.commit();
  ASSERT_EQ(print.value("AERROR_MSG"), "");
  EXPECT_EQ(rows("SELECT RF_NUMBER, MEMBER_NO FROM BB020MS WHERE USE_YN = 'Y'"),
            QStringList{"RF00000002/" + n.ticketNo});
}

// Called by name, as another program calls it: the change save's price difference is 0 for a
// member change and the new price less the stored one for a new holder, refused when sent
// otherwise; its consecutive-purchase count is a whole number (a text is refused; left empty,
// the replaced reception's); the replaced row's photo, equipment and phase are the writer's own.
TEST_P(ChangeSave, CalledByNameItReadsWhatTheScreenShowsFromTheStoredRow) {
  SqlQuery(tdb->db()).run("UPDATE KG220MS SET EQUIPMENT = '2'");
  const auto call = [&](const TransferInput& in) -> QString { return callByName(in); };
  const struct {
    const char* label;
    std::function<void(TransferInput&)> edit;
  } refused[] = {
      {"a member change costing 1", [](TransferInput& in) { in.subAmt = 1; }},
      {"a new holder at the stored price costing 1",
       [](TransferInput& in) {
         in.applyGubun = "40";
         in.changeSaleAmt = 450000;
         in.subAmt = 1;
       }},
      {"a new holder's dearer ticket costing 0",
       [](TransferInput& in) {
         in.applyGubun = "40";
         in.changeSaleAmt = 480000;
       }},
      {"a count 'a'", [](TransferInput& in) { in.yearCnt2 = "a"; }},
      {"a count '-'", [](TransferInput& in) { in.yearCnt2 = "-"; }},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.label);
    TransferInput in = input();
    c.edit(in);
    EXPECT_NE(call(in), "");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220MS"), "1");
  }
  TransferInput in = input();
  in.chasu = "70";
  ASSERT_EQ(call(in), "");
  EXPECT_EQ(scalar("SELECT SEASON_TICKET_AMT || '/' || YEAR_CHASU || '/' || EQUIPMENT || '/' || CHASU FROM KG220MS "
                   "WHERE USE_YN = 'Y'"),
            "0/2/2/20");
  EXPECT_EQ(picture("T"), "OLDJPEG");
  EXPECT_EQ(scalar("SELECT EQUIPMENT FROM KG220MS WHERE USE_YN = 'T'"), "2");
}

// Called by name as another program would: the codes a clerk picks are held to their lists,
// the member and zip to the rows the lookups read, and the new holder's age, adult or child
// and sex come from the identification whatever is sent; none of it without the identification.
TEST_P(ChangeSave, PicksAreHeldToTheirRowsAndTheHolderIsDerivedFromTheIdentification) {
  const auto call = [&](const std::function<void(zelu::db::ProcParams&)>& edit) -> QString {
    TransferInput in = input();
    in.applyGubun = "40";  // a new holder, at the stored price
    in.changeSaleAmt = 450000;
    return callByName(in, edit);
  };
  const struct {
    const char* param;
    const char* value;
  } refused[] = {{"MEM_GUBUN", "99"},       {"RATE_GUBUN", "99"},      {"ISSUE_GUBUN", "99"},
                 {"ACCEPT_GUBUN", "99"},    {"MEMBER_NO", "M9"},        {"ZIP_CODE", "99999"},
                 {"ID_NO", ""},             {"ID_NO", "850315"}};
  for (const auto& c : refused) {
    SCOPED_TRACE(std::string(c.param) + "=" + c.value);
    EXPECT_NE(call([&](zelu::db::ProcParams& p) { p.setValue(c.param, c.value); }), "");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220MS"), "1");
  }
  // Another program's age, adult or child and sex: the identification 8503152 gives 41, 1, 2.
  ASSERT_EQ(call([](zelu::db::ProcParams& p) {
              p.setValue("AGE", "7");
              p.setValue("DAESO_GUBUN", "2");
              p.setValue("SEX", "4");
            }),
            "");
  EXPECT_EQ(scalar("SELECT AGE || '/' || DAESO_GUBUN || '/' || SEX || '/' || MEM_GUBUN || '/' || ZIP_CODE "
                   "FROM KG220MS WHERE USE_YN = 'Y'"),
            "41/1/2/50/25441");
}

// The new ticket's list price is the fee menu's, read by the change save whatever the caller
// sends (one won more, 0, nothing): the row of the new codes, the holder's adult class, years and
// club (the club members' list's rows for a new holder); a member change looks its row up under
// the replaced member kind, so a change to another member kind finds none and stores 0.
TEST_P(ChangeSave, TheListPriceIsTheFeeMenusWhateverIsSent) {
  // Phase 20, ticket kind 10, an adult in the second year: without a club, and in one.
  const struct {
    const char *code, *unit;
  } menus[] = {{"101020120", "520000"}, {"501020120", "600000"}, {"501020121", "610000"}};
  for (const auto& m : menus)
    SqlQuery(tdb->db()).run("INSERT INTO KM010MS (UPJANG_CODE, SEASON_YEAR, MENU_CODE, MENU_ITEM1, MENU_ITEM2, "
                            "MENU_ITEM3, MENU_ITEM4, MENU_ITEM5, MENU_ITEM6, UNIT_AMT, SALE_AMT) VALUES ('5057', '2026', "
                            ":C, SUBSTR(:C, 1, 2), '10', '20', '1', '2', SUBSTR(:C, 9, 1), :U, 450000)",
                            {{"C", m.code}, {"U", m.unit}});
  struct Case {
    const char* label;
    QString kind, memGubun, name;
    bool club;
    QString unit;
  };
  const Case cases[] = {{"a member change, the same member kind", "50", "10", "이전주", false, "520000"},
                        {"a member change to another member kind", "50", "50", "이전주", false, "0"},
                        {"a new holder", "40", "50", "새주인", false, "600000"},
                        {"a new holder in a club", "40", "50", "새주인", true, "610000"}};
  const struct {
    const char* label;
    std::function<void(zelu::db::ProcParams&)> send;
  } sent[] = {{"one won more", [](zelu::db::ProcParams& p) { p.setValue("SEASON_UNIT_AMT", "600001"); }},
              {"0", [](zelu::db::ProcParams& p) { p.setValue("SEASON_UNIT_AMT", "0"); }},
              {"nothing", [](zelu::db::ProcParams& p) { p.setValue("SEASON_UNIT_AMT", ""); }}};
  for (const Case& c : cases)
    for (const auto& s : sent) {
      SCOPED_TRACE(std::string(c.label) + ", " + s.label);
      DbTransaction tx(tdb->db());  // rolled back after each call
      if (c.club)
        SqlQuery(tdb->db()).run("INSERT INTO TMEMMEM (M_NAME, M_JUMIN, M_JOB) VALUES (:N, '8503152000000', '동호회')",
                                {{"N", c.name}});
      TransferInput in = input();
      in.applyGubun = c.kind;
      in.memGubun = c.memGubun;
      in.changeAppName = c.name;
      in.changeSaleAmt = 450000;
      ASSERT_EQ(callByName(in, s.send), "");
      EXPECT_EQ(scalar("SELECT SEASON_UNIT_AMT FROM KG220MS WHERE USE_YN = 'Y'"), c.unit);
      EXPECT_EQ(scalar("SELECT UNIT_AMT FROM KG210MS WHERE SALE_YN = 'Y'"), c.unit);
      EXPECT_EQ(scalar("SELECT SEASON_SALE_AMT FROM KG220MS WHERE USE_YN = 'Y'"), "450000");
    }
}

// The new holder's first address line is what a lookup filled: the zip list's address of the zip
// code, the picked member's home address, or the replaced reception's own. Called by name with
// another, the change is refused and nothing is stored; one a lookup fills is stored.
TEST_P(ChangeSave, TheNewHoldersFirstAddressLineIsOneALookupFills) {
  const auto prepare = [&] {
    SqlQuery q(tdb->db());
    q.run("INSERT INTO BA020MS (MEMBER_NO, MEMBER_NAME, HOME_POST, HOME_ADDRESS1) "
          "VALUES ('M7', '새회원', '48094', FN_ZA010MS_10('부산 해운대구'))");
    q.run("UPDATE KG220MS SET ADDRESS1 = FN_ZA010MS_10('옛 주소 1') WHERE ACCEPT_NO = '00001'");
  };
  const auto with = [&](const char* zip, const QString& address, const char* member) {
    TransferInput in = input();
    in.applyGubun = "40";  // a new holder, at the stored price
    in.changeSaleAmt = 450000;
    in.changeZipCode = QString::fromLatin1(zip);
    in.changeAddress1 = address;
    in.changeMemNo = QString::fromLatin1(member);
    return in;
  };
  prepare();
  struct Case {
    const char* what;
    const char* zip;
    QString address;
    const char* member;
  };
  const Case refused[] = {{"an address typed", "25441", QStringLiteral("강원도 아무데나 1"), "M1"},
                          {"another member's home address", "25441", QStringLiteral("부산 해운대구"), "M1"},
                          {"another line than the replaced one's", "25441", QStringLiteral("옛 주소 2"), "M7"}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(callByName(with(c.zip, c.address, c.member)), "");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220MS"), "1");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG290MS"), "0");
  }
  const Case kept[] = {{"the zip code's address", "25441", QStringLiteral("강원도 평창군"), "M1"},
                       {"the member's home address", "25441", QStringLiteral("부산 해운대구"), "M7"},
                       {"the replaced reception's own line", "25441", QStringLiteral("옛 주소 1"), "M1"},
                       {"no address", "25441", QString(), "M1"}};
  for (const auto& c : kept) {
    SCOPED_TRACE(c.what);
    SetUp();
    prepare();
    ASSERT_EQ(callByName(with(c.zip, c.address, c.member)), "");
    EXPECT_EQ(scalar("SELECT FN_ZA010MS_04(ADDRESS1) FROM KG220MS WHERE USE_YN = 'Y'"),
              c.address.isEmpty() ? QStringLiteral(" ") : c.address);
  }
}

// The card the change ends is the replaced reception's: another ticket handed in its place is
// refused, and that ticket's card stays in use.
TEST_P(ChangeSave, AnotherTicketThanTheReceptionsIsRefused) {
  SqlQuery(tdb->db()).run("INSERT INTO BB020MS (RF_NUMBER, MEMBER_NO, SEQ_NO, ISSUE_DATE, USE_YN) "
                          "VALUES ('RF00000009', '6026000009', 1, '20261101', 'Y')");
  TransferInput in = input();
  in.ticketNo = "6026000009";
  in.replacedAsRead = zelu::test::ReplacedAsRead(tdb->db(), in.seasonYear, in.acceptNo);
  try {
    changesave::SaveChange(tdb->db(), in);
    ADD_FAILURE() << "the change of another ticket was saved";
  } catch (const zelu::db::ProcRefusal& e) {
    EXPECT_EQ(e.message(), changecode::kMsgFactChanged.arg(QStringLiteral("시즌권번호")));
  }
  EXPECT_FALSE(tdb->db().inTransaction());
  EXPECT_EQ(scalar("SELECT USE_YN FROM BB020MS WHERE MEMBER_NO = '6026000009'"), "Y");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220MS"), "1");
}

INSTANTIATE_TEST_SUITE_P(Backends, ChangeSave, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

// "입금등록" of the change screen: reception 00001 loaded, the member change to kind "50" for the
// same holder, "요금정보", the zero-amount question answered yes.
class ChangeScreenSave : public zelu::test::ScreenTest<TfrmKGI260>, public ::testing::WithParamInterface<TestBackend> {
 protected:
  ChangeScreenSave() : ScreenTest(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    for (const char* table : {"KG220MS", "KG210MS", "KG290MS"}) fx.exec(QStringLiteral("DELETE FROM ") + table);
    fx.exec("DELETE FROM KM010MS WHERE SEASON_YEAR = '2026'");
    fx.exec("DELETE FROM BA040MS WHERE MEMBER_NO LIKE '6%26%'");
    fx.exec(kReception, {{"PICTURE", zelu::test::jpegOf(Qt::darkCyan)}});
    addSaleLinesAndGuest(fx.db());
    // Member kind 50 in the member kinds' list the change holds the clerk's pick to.
    fx.exec("DELETE FROM ZX010MS WHERE HEAD = 'K0043' AND DETAIL = '50'");
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('K0043', '50', '법인회원')");
    for (const char* mem : {"10", "50"})
      fx.exec("INSERT INTO KM010MS (UPJANG_CODE, SEASON_YEAR, MENU_CODE, MENU_NAME, MENU_ITEM1, MENU_ITEM2, "
              "MENU_ITEM3, MENU_ITEM4, MENU_ITEM5, MENU_ITEM6, UNIT_AMT, SALE_AMT, NET_AMT, VAT_AMT) VALUES "
              "('5057', '2026', :CODE, '시즌권', :MEM, '10', '20', '1', '1', '0', 500000, 450000, 450000, 0)",
              {{"CODE", QString(mem) + "1020110"}, {"MEM", mem}});
    show(CreateForm<TfrmKGI260>(), 1024, 768);
  }
  void TearDown() override {
    zelu::AppClock::reset();
    ScreenTest::TearDown();
  }
  QString counts() {
    QString s;
    for (const char* t : {"KG210MS", "KG220MS", "BA040MS"})
      s += QString::fromLatin1(t) + '=' + fx.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)) + ' ';
    return s.trimmed();
  }
  void failInserts(const QString& table) { zelu::test::FailInserts(fx.db(), GetParam(), table); }
  // The member change as the clerk saves it; `changeDate`, when given, typed over today's;
  // `meanwhile` runs right after the search: another desk's write; `typed` before "입금등록".
  void changeToMemberKind50(const QString& changeDate = {}, const std::function<void()>& meanwhile = {},
                            const std::function<void()>& typed = {}) {
    screen->edt_AcceptNo->setText("00001");
    press(Qt::Key_F3);
    ASSERT_EQ(screen->rgrGrid->rowCount(), 1);
    if (meanwhile) meanwhile();
    ASSERT_EQ(screen->edtApplyGubun->text(), "50");
    ASSERT_EQ(screen->edt_ChangeAppName->text(), QStringLiteral("이전주"));  // the holder stays
    if (!changeDate.isEmpty()) {
      ASSERT_TRUE(screen->edt_ChangeDate->isEnabled());
      zelu::test::typeDate(screen->edt_ChangeDate, changeDate);
    }
    screen->edtGuestGubun->setFocus();
    screen->edtGuestGubun->selectAll();
    typeText(screen->edtGuestGubun, "50");
    screen->bbtPreview->click();
    ASSERT_EQ(screen->edt_SaleAmt->Value(), 0);
    ASSERT_TRUE(fx.messages.boxes().isEmpty()) << fx.messages.lastText().toStdString();
    if (const QString dir = qEnvironmentVariable("ZELU_SCREENSHOT_DIR"); !dir.isEmpty() && GetParam() == TestBackend::Sqlite)
      screen->grab().save(dir + "/kgi260-priced.png");
    fx.messages.clear();
    fx.messages.answerNext(true);  // "회원변경시 금액이 0원 입니다."
    if (typed) typed();
    screen->bbtipgum->click();
    EXPECT_FALSE(fx.db().inTransaction());
    EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
    EXPECT_EQ(screen->edt_AcceptNo->text(), "");  // cleared whatever the outcome
  }
};

// The replaced reception changed by another desk after the search: the change, whose reversal
// row copies the screen, is refused after the rollback and writes nothing. A stored photo the
// screen cannot show is kept as stored on the reversal and the new row, never dropped.
TEST_P(ChangeScreenSave, AnOlderReadIsRefusedAndAPhotoItCannotShowIsKept) {
  const auto otherDesk = [&](const QString& sql) {
    return [this, sql] { zelu::db::SqlQuery(fx.testDb().db()).run(sql); };
  };
  const QString before = counts();
  for (const QString& sql : {QStringLiteral("UPDATE KG220MS SET TEL_NO = FN_ZA010MS_03('010-9999-0000')"),
                             QStringLiteral("UPDATE KG220MS SET SEASON_SALE_AMT = 430000")}) {
    SCOPED_TRACE(sql.toStdString());
    fx.messages.clear();
    changeToMemberKind50({}, otherDesk(sql));
    EXPECT_EQ(fx.messages.lastText(), zelu::db::kChangedSinceRead);
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG210MS WHERE SALE_YN = 'Y'"), "2");
  }

  const QByteArray unreadable("stored, but no picture");
  fx.exec("UPDATE KG220MS SET PICTURE = :P, SEASON_SALE_AMT = 450000", {{"P", unreadable}});
  fx.messages.clear();
  changeToMemberKind50();
  EXPECT_EQ(fx.messages.lastText(), QStringLiteral("정상적으로 처리 하였습니다."));
  zelu::db::SqlQuery q(fx.db());
  q.run("SELECT USE_YN, PICTURE FROM KG220MS WHERE USE_YN IN ('T', 'Y') ORDER BY USE_YN");
  for (const char* useYn : {"T", "Y"}) {
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str("USE_YN"), useYn);
    EXPECT_EQ(q.bytes("PICTURE"), unreadable) << useYn;
  }
}

TEST_P(ChangeScreenSave, TheClerkSavesAMemberChange) {
  changeToMemberKind50();
  EXPECT_EQ(fx.messages.lastText(), QStringLiteral("정상적으로 처리 하였습니다."));
  EXPECT_EQ(counts(), "KG210MS=4 KG220MS=3 BA040MS=" + fx.scalar("SELECT COUNT(*) FROM BA040MS"));
  EXPECT_EQ(zelu::test::RowsAsText(fx.db(), "SELECT ACCEPT_NO, USE_YN, MEM_GUBUN, SEASON_TICKET_NO, APPLICANT_NAME "
                                            "FROM KG220MS ORDER BY ACCEPT_NO, USE_YN"),
            (QStringList{QStringLiteral("00001/C/10/6026000001/이전주"), QStringLiteral("00001/T/10/6026000001/이전주"),
                         QStringLiteral("00002/Y/50/6126000001/이전주")}));
  EXPECT_EQ(zelu::test::RowsAsText(fx.db(), "SELECT ACCEPT_NO, SALE_YN, PAY_CODE, IPGUM_AMT FROM KG210MS "
                                            "WHERE SALE_YN <> 'C' ORDER BY ACCEPT_NO"),
            (QStringList{"00001/T/110/0", "00002/Y/110/0"}));
  EXPECT_EQ(fx.scalar("SELECT MEMBER_NAME FROM BA040MS WHERE MEMBER_NO = '6126000001'"), QStringLiteral("이전주"));
}

TEST_P(ChangeScreenSave, AFailedSaveWritesNothing) {
  failInserts("BA040MS");  // the last insert of the save
  const QString before = counts();
  changeToMemberKind50();
  EXPECT_EQ(counts(), before);
  EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG210MS WHERE SALE_YN = 'Y'"), "2");
  EXPECT_TRUE(fx.messages.lastText().contains("주입한 실패")) << fx.messages.lastText().toStdString();
}

// The change's rows are booked on its change date: a closed day, or a typed date that is no
// calendar day, is refused by the save and nothing is written.
TEST_P(ChangeScreenSave, TheChangeDateIsAnOpenCalendarDay) {
  const QString before = counts();
  for (const auto& c : zelu::test::RefusedChangeDays()) {
    SCOPED_TRACE(c.label);
    fx.messages.clear();
    zelu::test::CloseOnly(fx.db(), c.closedDay);
    changeToMemberKind50(c.typed);
    EXPECT_TRUE(fx.messages.lastText().contains(c.refusal)) << fx.messages.lastText().toStdString();
    EXPECT_EQ(fx.messages.boxes().last().kind, zelu::MessageService::Kind::Error);
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(fx.scalar("SELECT COUNT(*) FROM KG210MS WHERE SALE_YN = 'Y'"), "2");
  }
}

// The memo takes 200 bytes, its column 150 characters: a longer remark is refused by the save
// with one message on both backends (SQLite would store it, PostgreSQL refuse it), and nothing
// is written.
TEST_P(ChangeScreenSave, ARemarkBeyondItsColumnIsRefusedAlike) {
  const QString before = counts();
  changeToMemberKind50({}, {}, [this] { screen->mmo_ChangeRemarks->setPlainText(QString(160, QLatin1Char('a'))); });
  EXPECT_EQ(fx.messages.lastText(), QStringLiteral("참고사항이(가) 150자를 넘습니다 (160자)."));
  EXPECT_EQ(counts(), before);
}

// "입금등록" saves only the price "요금정보" found for the codes shown, with every required code:
// not before the lookup, not after a priced code changed (the change clears the price), not
// without a required code. Each refusal writes nothing.
TEST_P(ChangeScreenSave, TheChangeTakesOnlyThePriceLookedUpForItsCodes) {
  const QString kPriceOfOtherCodes =
      QStringLiteral("지금 입력된 코드의 요금이 조회되지 않았습니다.\r요금정보로 요금을 다시 조회하십시오.");
  const auto type = [&](QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    typeText(field, text);
  };
  const auto load = [&] {
    screen->bbtCancel->click();
    screen->edt_AcceptNo->setText("00001");
    press(Qt::Key_F3);
    ASSERT_EQ(screen->rgrGrid->rowCount(), 1);
  };
  // The holder's second year at member kind 10: 520,000.
  fx.exec("INSERT INTO KM010MS (UPJANG_CODE, SEASON_YEAR, MENU_CODE, MENU_NAME, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, "
          "MENU_ITEM4, MENU_ITEM5, MENU_ITEM6, UNIT_AMT, SALE_AMT, NET_AMT, VAT_AMT) VALUES "
          "('5057', '2026', '101020120', '시즌권', '10', '10', '20', '1', '2', '0', 520000, 470000, 470000, 0)");
  const auto price = [&] {
    screen->bbtPreview->click();
    ASSERT_EQ(screen->wlbMenu_Code->text(), "101020120");
    ASSERT_EQ(screen->lbl_ChangeUintAmt->Value(), 520000);
  };
  struct Case {
    const char* what;
    std::function<void()> step;
    QString refusal;
  };
  const Case cases[] = {
      {"no lookup", [] {}, kPriceOfOtherCodes},
      {"member kind changed after the lookup",
       [&] {
         price();
         type(screen->edtGuestGubun, "50");
         EXPECT_EQ(screen->wlbMenu_Code->text(), "");
         EXPECT_EQ(screen->lbl_ChangeUintAmt->Value(), 0);
       },
       kPriceOfOtherCodes},
      {"identification changed after the lookup", [&] { price(); type(screen->edt_ChangeIDNo, "1501013"); },
       kPriceOfOtherCodes},
      {"issue kind emptied", [&] { price(); screen->edtPrintGubun->clear(); },
       QStringLiteral("필수입력항목인 발권종류가 선택되지 않았습니다.")},
  };
  const QString before = counts();
  for (const Case& c : cases) {
    load();
    c.step();
    fx.messages.clear();
    screen->bbtipgum->click();
    EXPECT_EQ(fx.messages.lastText(), c.refusal) << c.what;
    EXPECT_EQ(counts(), before) << c.what;
  }

  // Looked up for the codes shown: saved at the price found.
  load();
  price();
  screen->bbtipgum->click();
  EXPECT_EQ(fx.messages.lastText(), QStringLiteral("정상적으로 처리 하였습니다."));
  EXPECT_EQ(fx.scalar("SELECT MEM_GUBUN || '/' || SEASON_UNIT_AMT FROM KG220MS WHERE USE_YN = 'Y'"), "10/520000");
}

INSTANTIATE_TEST_SUITE_P(Backends, ChangeScreenSave, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
