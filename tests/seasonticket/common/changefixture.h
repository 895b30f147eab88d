/*
 * Gives tests that change a season ticket a known database state, an input that matches it, and a
 * cell-by-cell check of the result. SetUp fixes the clock, opens the data module and fills the
 * tables; a test takes loaded(), edits it, runs an action and compares a snapshot() from before
 * with one from after through changes() and expectChanges(). The literals in addReception(),
 * addPayment(), loaded() and audit() have to agree with each other, or comparisons report
 * differences no action made. Without an available backend SetUp stops early and inserts nothing,
 * so ready() has to be checked first.
 */
#pragma once
// One season-2015 reception ("00001", ticket 6015000001) paid in two rows, with its RF card and
// buyer account, on the data module's connection; and a snapshot of every row the changes can
// touch, so a test sees exactly which cells an action changed.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QSet>
#include <memory>

#include "platform/core/appclock.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/reception/changecode.h"
#include "shell/inipaths.h"
#include "shell/zzc000.h"
#include "tests/seasonticket/common/seasonfixture.h"
#include "tests/seasonticket/common/shownreception.h"

namespace zelu::test {

// "TABLE|row|COLUMN" -> value; personal columns in clear text, pictures in hex, empty cells left out.
using Snapshot = QMap<QString, QString>;

// GoogleTest builds a new fixture object for each test and parameter value, so member defaults
// such as chasu start afresh there; a second SetUp() call within one test keeps them.
class ReceptionFixture : public ::testing::TestWithParam<TestBackend> {
 protected:
  // The same day as the clock set in SetUp, in the yyyyMMdd form of the date columns; change the
  // two together.
  static inline const QString kToday = QStringLiteral("20160115");

  void SetUp() override {
    // Assignment alone would construct the new module while the old one still existed, so the old
    // one is ended first. On the first call fx is null and this does nothing.
    fx.reset();  // tests that run several cases start afresh for each
    AppClock::set(QDateTime(QDate(2016, 1, 15), QTime(10, 30)));  // season 2015
    fx = std::make_unique<SeasonDataModule>(GetParam());
    // Leaves fx set but with no rows inserted, which is why ready() tests both the pointer and
    // available().
    if (!fx->available()) return;
    LoginEmpNo = QStringLiteral("E200");
    LocalIP = QStringLiteral("10.0.0.9");
    addReception();
    addCodeLists();
    // The two payments add up to the reception's sale amount: 100000 + 200000 = 300000. Only the
    // first carries a change fee, 500, which is stored apart and not added to the paid total.
    addPayment(QStringLiteral("110"), 1, 100000, 500);
    addPayment(QStringLiteral("120"), 2, 200000, 0);
    // MEMBER_NO holds the ticket number here and in BA040MS below, not the reception's member
    // 'M001'; RF_NUMBER is the one stored in the reception.
    fx->exec(QStringLiteral("INSERT INTO BB020MS (RF_NUMBER, MEMBER_NO, SEQ_NO, ISSUE_DATE, USE_YN, REASON, "
                            "I_EMP_NO, I_DATE, I_IP) VALUES ('RF12345678', '6015000001', 1, '20151205', 'Y', "
                            "'발급', 'OLD', :T, '1.1.1.1')"),
             {{QStringLiteral("T"), kOldStamp}});
    fx->exec(QStringLiteral("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, USE_DATE_FROM, USE_DATE_TO, U_SYS_DATE, "
                            "U_EMP_NO, U_IP) VALUES ('6015000001', '김철수', '20151201', '20160331', :T, 'OLD', "
                            "'1.1.1.1')"),
             {{QStringLiteral("T"), kOldStamp}});
  }
  void TearDown() override {
    // The module goes first, so it is destroyed while the fixed clock is still in force.
    fx.reset();
    AppClock::reset();
  }

  bool ready() const { return fx && fx->available(); }

  // The row loaded() mirrors: a value changed here must change there too. CHASU comes from the
  // member, so a phase set before a repeated SetUp() ends up in the new row.
  void addReception() {
    fx->exec(QStringLiteral(R"(INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, MEMBER_NO,
        APPLICANT_NAME, ID_NO, TEL_NO, EMAIL, ZIP_CODE, ADDRESS1, ADDRESS2, DAESO_GUBUN, CHASU, MEM_GUBUN,
        RATE_GUBUN, APP_GUBUN, ACCEPT_GUBUN, ISSUE_GUBUN, FREE_GUBUN, SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT,
        SEASON_TICKET_AMT, PICTURE, SEASON_TICKET_NO, CONFIRM_DATE, FROM_DATE, TO_DATE, YEAR_CHASU, SEX, REMARKS,
        ORG_ACCEPT_NO, RF_NUMBER, PRINT_YN, PRINT_DATE, INTERNET_YN, AFRESERVENO, NOTICE2, NOTICE3, AREA_CODE,
        AREA_NAME, AGE, ORG_SEASON_TICKET_NO, SIGN_NOSIGN, BLOOD_PRINT_YN, EQUIPMENT,
        I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP)
      VALUES ('2015', '00001', 'Y', '20151201', 'M001', '김철수', FN_ZA010MS_03('8501011'),
        FN_ZA010MS_03('010-1111-2222'), FN_ZA010MS_03('old@example.kr'), '12345', FN_ZA010MS_10(' '),
        FN_ZA010MS_10('강원도 평창군 올림픽로 1'), '1', :CHASU, '10', '10', '10', '11', '10', '92', 330000, 1,
        300000, 300000, :PICTURE, '6015000001', '20151201', '20151201', '20160331', '2', '1', '접수',
        '00001', 'RF12345678', 'Y', '20151205', 'N', 'W-77', '영업', '강습', '01', '서울', '30',
        '6015000001', '10', 'N', '1', 'OLD', :T, '1.1.1.1', 'OLD', :T, '1.1.1.1'))"),
             {{QStringLiteral("CHASU"), chasu},
              {QStringLiteral("PICTURE"), QByteArray("\xFF\xD8old")},
              {QStringLiteral("T"), kOldStamp}});
  }
  // The stored reception's phase and internet flag (the screen loads them with the row).
  void storePhase(const QString& phase) {
    // There is no WHERE, so reversal rows (USE_YN 'N') would be rewritten as well if an action had
    // already added some.
    fx->exec(QStringLiteral("UPDATE KG220MS SET CHASU = :C"), {{QStringLiteral("C"), phase}});
    // Keeps loaded() in step with the stored row.
    chasu = phase;
  }
  void storeInternetFlag(const QString& flag) {
    fx->exec(QStringLiteral("UPDATE KG220MS SET INTERNET_YN = :F"), {{QStringLiteral("F"), flag}});
  }

  // The common-code lists code 10's kinds are picked from, with the codes the reception holds
  // and the ones a test edits it to; the member and the zip code a test picks.
  void addCodeLists() {
    fx->exec(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES "
                            "('K0031', '10', '시즌권'), ('K0031', '20', '주중'), ('K0032', '10', '카드'), "
                            "('K0032', '20', '종이'), ('K0009', '11', '현장'), ('K0009', '12', '택배'), "
                            "('K0035', '92', '유료'), ('K0035', '93', '무료'), ('K0053', '01', '서울'), "
                            "('K0053', '02', '부산'), ('K0054', '10', '기명'), ('K0054', '60', '무기명'), "
                            "('K0072', '01', '소득공제'), ('K0072', '3', '자진발급'), ('K0073', '1', '개인'), "
                            "('K0073', '02', '사업자')"));
    fx->exec(QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES ('M002', '이회원')"));
    fx->exec(QStringLiteral("INSERT INTO ZX035MS (ZIP_CODE, SEQ, ADDRESS1, ADDRESS2) VALUES ('54321', 1, '서울', '중구')"));
  }
  // Adds one payment row to reception 00001. PAID is bound once but fills both IPGUM_AMT and
  // IPGUM_TOT; the unit and sale amounts are the whole ticket's in each row, not this payment's
  // share.
  void addPayment(const QString& payCode, int paySeq, qint64 paid, qint64 fee) {
    fx->exec(QStringLiteral(R"(INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, UNIT_AMT,
        SALE_AMT, IPGUM_AMT, CHANGE_FEE, IPGUM_TOT, ACCEPT_DATE, MEMBER_NO, MEMBER_NAME, APPLICANT_NAME,
        SEASON_TICKET_NO, INTERNET_YN, CONFIRM_DATE, ORG_ACCEPT_NO, REMARKS,
        I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP)
      VALUES ('2015', '00001', 'Y', :PAY_CODE, :PAY_SEQ, 330000, 300000, :PAID, :FEE, :PAID, '20151201', 'M001',
        '회원', '김철수', '6015000001', 'N', '20151201', '00001', '접수',
        'OLD', :T, '1.1.1.1', 'OLD', :T, '1.1.1.1'))"),
             {{QStringLiteral("PAY_CODE"), payCode},
              {QStringLiteral("PAY_SEQ"), paySeq},
              {QStringLiteral("PAID"), paid},
              {QStringLiteral("FEE"), fee},
              {QStringLiteral("T"), kOldStamp}});
  }

  // The screen after loading the reception's row.
  changecode::ChangeInput loaded() const {
    // Some fields have other names than their columns: remarks1 is NOTICE2, remarks3 is NOTICE3,
    // internetNo is AFRESERVENO and storedHandOutFlag is BLOOD_PRINT_YN. rowSaleYn matches the
    // payments' SALE_YN.
    changecode::ChangeInput in;
    in.seasonYear = QStringLiteral("2015");
    in.acceptNo = QStringLiteral("00001");
    in.rowUseYn = QStringLiteral("Y");
    in.rowSaleYn = QStringLiteral("Y");
    in.seasonTicketNo = QStringLiteral("6015000001");
    in.rfNumber = QStringLiteral("RF12345678");
    in.changeName = QStringLiteral("변경");
    in.chasu = chasu;
    in.acceptDate = QStringLiteral("20151201");
    in.memberNo = QStringLiteral("M001");
    in.applicantName = QStringLiteral("김철수");
    in.idNo = QStringLiteral("8501011");
    in.telNo = QStringLiteral("010-1111-2222");
    in.email = QStringLiteral("old@example.kr");
    in.zipCode = QStringLiteral("12345");
    in.address1 = QStringLiteral(" ");
    in.address2 = QStringLiteral("강원도 평창군 올림픽로 1");
    in.daeso = QStringLiteral("1");
    in.memGubun = QStringLiteral("10");
    in.rateGubun = QStringLiteral("10");
    in.appGubun = QStringLiteral("10");
    in.acceptGubun = QStringLiteral("11");
    in.issueGubun = QStringLiteral("10");
    in.freeGubun = QStringLiteral("92");
    in.unitAmt = 330000;
    in.saleAmt = 300000;
    // The same five bytes as in addReception(). The second escape ends at 'o' because that is not
    // a hex digit.
    in.photoJpeg = QByteArray("\xFF\xD8old");
    in.yearChasu = QStringLiteral("2");
    in.sex = QStringLiteral("1");
    in.remarks = QStringLiteral("접수");
    in.remarks1 = QStringLiteral("영업");
    in.remarks3 = QStringLiteral("강습");
    in.orgAcceptNo = QStringLiteral("00001");
    in.areaCode = QStringLiteral("01");
    in.areaName = QStringLiteral("서울");
    in.age = QStringLiteral("30");
    in.orgSeasonTicketNo = QStringLiteral("6015000001");
    in.signNosign = QStringLiteral("10");
    in.storedHandOutFlag = QStringLiteral("N");
    in.equipment = QStringLiteral("1");
    in.internetYn = QStringLiteral("N");
    in.internetNo = QStringLiteral("W-77");
    // Comes last because it is given the input filled in above.
    in.shown = ReadAsShown(fx->db(), in);
    return in;
  }

  // Reversal rows get "/rev" in their key, so they stand beside the original: CHASU is
  // "KG220MS|00001|CHASU" in one and "KG220MS|00001/rev|CHASU" in the other.
  Snapshot snapshot() {
    Snapshot s;
    readTable(s, QStringLiteral("KG220MS"),
              QStringLiteral("SELECT * FROM KG220MS ORDER BY SEASON_YEAR, ACCEPT_NO, USE_YN"), [](db::SqlQuery& q) {
                return q.str("ACCEPT_NO") + (q.str("USE_YN") == QLatin1String("N") ? "/rev" : "");
              });
    readTable(s, QStringLiteral("KG210MS"), QStringLiteral("SELECT * FROM KG210MS ORDER BY PAY_CODE, PAY_SEQ, SALE_YN"),
              [](db::SqlQuery& q) {
                return q.str("PAY_CODE") + '/' + q.str("PAY_SEQ") + (q.str("SALE_YN") == QLatin1String("N") ? "/rev" : "");
              });
    // The staff tickets' pair, keyed as the receptions' (empty unless a test fills it).
    readTable(s, QStringLiteral("KG320MS"),
              QStringLiteral("SELECT * FROM KG320MS ORDER BY SEASON_YEAR, ACCEPT_NO, USE_YN"), [](db::SqlQuery& q) {
                return q.str("ACCEPT_NO") + '/' + q.str("SEQ_NO") + (q.str("USE_YN") == QLatin1String("N") ? "/rev" : "");
              });
    readTable(s, QStringLiteral("KG310MS"), QStringLiteral("SELECT * FROM KG310MS ORDER BY PAY_CODE, PAY_SEQ, SALE_YN"),
              [](db::SqlQuery& q) {
                return q.str("PAY_CODE") + '/' + q.str("PAY_SEQ") + (q.str("SALE_YN") == QLatin1String("N") ? "/rev" : "");
              });
    readTable(s, QStringLiteral("BB020MS"), QStringLiteral("SELECT * FROM BB020MS ORDER BY RF_NUMBER"),
              [](db::SqlQuery& q) { return q.str("RF_NUMBER"); });
    readTable(s, QStringLiteral("BA040MS"), QStringLiteral("SELECT * FROM BA040MS ORDER BY MEMBER_NO"),
              [](db::SqlQuery& q) { return q.str("MEMBER_NO"); });
    readTable(s, QStringLiteral("KG220PR"), QStringLiteral("SELECT * FROM KG220PR ORDER BY SEASON_TICKET_NO"),
              [](db::SqlQuery& q) { return q.str("SEASON_TICKET_NO"); });
    return s;
  }

  // The cells whose value differs between two snapshots, with their new value ("" when gone).
  static Snapshot changes(const Snapshot& before, const Snapshot& after) {
    Snapshot diff;
    // Keys from both sides are needed: a deleted row's cells exist only before, an inserted row's
    // only after.
    QSet<QString> keys(before.keyBegin(), before.keyEnd());
    for (auto it = after.keyBegin(); it != after.keyEnd(); ++it) keys.insert(*it);
    // value() gives an empty string for a missing key, so a missing cell and an empty one count as
    // equal. A cell that went from "10" to missing is recorded as "".
    for (const QString& k : keys)
      if (before.value(k) != after.value(k)) diff.insert(k, after.value(k));
    return diff;
  }

  // Compares a change set with the expected one; "*" stands for any value (time stamps).
  static void expectChanges(const Snapshot& actual, const Snapshot& expected, const std::string& label) {
    // A "*" cell must still have changed; only its new value is left unchecked. Failures here do
    // not stop the loop, so one run lists every mismatch.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
      if (!actual.contains(it.key())) {
        ADD_FAILURE() << label << ": unchanged " << it.key().toStdString();
      } else if (it.value() != QLatin1String("*")) {
        EXPECT_EQ(actual.value(it.key()), it.value()) << label << ": " << it.key().toStdString();
      }
    }
    for (auto it = actual.begin(); it != actual.end(); ++it)
      if (!expected.contains(it.key()))
        ADD_FAILURE() << label << ": also changed " << it.key().toStdString() << " = " << it.value().toStdString();
  }

  // Audit cells of a change ("U", "I" or both) on a row.
  static void audit(Snapshot& s, const QString& row, const QString& sets = QStringLiteral("U"),
                    const QString& dateColumn = {}) {
    // One pass per letter: "UI" on "KG220MS|00001" adds U_EMP_NO, U_DATE and U_IP, then the I_
    // three.
    for (QChar set : sets) {
      s.insert(row + '|' + set + QStringLiteral("_EMP_NO"), QStringLiteral("E200"));
      // dateColumn is for tables that name the date otherwise, such as BA040MS with U_SYS_DATE. It
      // replaces the name for each letter in sets, so it suits a single letter.
      s.insert(row + '|' + (dateColumn.isEmpty() ? set + QStringLiteral("_DATE") : dateColumn), QStringLiteral("*"));
      s.insert(row + '|' + set + QStringLiteral("_IP"), QStringLiteral("10.0.0.9"));
    }
  }

  void writeLinkIni() {
    QFile ini(ProgramIniPath());
    // WriteOnly replaces any earlier content, and the file is flushed and closed when ini goes out
    // of scope at the end of the function.
    ini.open(QIODevice::WriteOnly);
    ini.write("[CONFIG]\nLINK_MEMBER_NO=9999999999\n");
  }

  std::unique_ptr<SeasonDataModule> fx;
  QString chasu = QStringLiteral("10");
  // Lies before the fixed clock's time, so a cell restamped from that clock differs from the
  // seeded one.
  static inline const QString kOldStamp = QStringLiteral("2015-12-01T09:00:00");

 private:
  // rowKey builds the key from the query's current row. It must be unique within the table, since
  // a second row with the same key would overwrite the first one's cells in the map.
  template <typename RowKey>
  void readTable(Snapshot& s, const QString& table, const QString& sql, RowKey rowKey) {
    static const QSet<QString> personal = {"ID_NO",    "TEL_NO",     "EMAIL",      "ADDRESS1",      "ADDRESS2",
                                           "TAX_PHONE", "E_MAIL",    "HOME_TEL",   "OFFICE_TEL",    "MOBILE_TEL",
                                           "HOME_ADDRESS1", "HOME_ADDRESS2"};
    db::SqlQuery q(fx->db());
    q.run(sql);
    const QStringList names = q.fieldNames();
    while (q.next()) {
      const QString row = table + '|' + rowKey(q);
      for (const QString& name : names) {
        // Hex keeps binary data comparable as text: the seeded picture becomes "ffd86f6c64".
        QString value = name == QLatin1String("PICTURE") ? QString::fromLatin1(q.bytes(name).toHex()) : q.str(name);
        // The blind index follows its number, which is compared in clear.
        if (value.isEmpty() || name.endsWith(QLatin1String("_BIX"))) continue;
        // Comparing the clear text means that storing the same text again is no change, even if
        // its stored form differs.
        if (personal.contains(name)) value = fx->scalar(QStringLiteral("SELECT FN_ZA010MS_04(:V)"), {{"V", value}});
        s.insert(row + '|' + name, value);
      }
    }
  }
};

}  // namespace zelu::test
