#include <gtest/gtest.h>

#include <QScopeGuard>

#include <QElapsedTimer>

#include "platform/core/appclock.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "seasonticket/registration/kgi150_free.h"
#include "shell/zzc000.h"
#include "tests/seasonticket/registration/savefixture.h"
#include "tests/support/testdb.h"

using namespace kgi150;
using zelu::db::DbConnection;
using zelu::db::SqlQuery;
using zelu::test::TestBackend;
using zelu::test::TestDatabase;

namespace {

const auto freeRecord = [](const QString& name, const QString& memberKind) {
  return registrationsave::Record(name, memberKind);
};

class FreeRegistrationSave : public registrationsave::SaveTest {};

TEST_P(FreeRegistrationSave, OneTransactionOfReceptionBuyerAndPayment) {
  ZELU_REQUIRE_DB(*tdb);
  struct Case {
    const char *kind, *acceptNo, *ticketNo;
  };
  const Case cases[] = {{"30", "00001", "6026000001"}, {"90", "00002", "6126000001"}, {"40", "00003", "6026000002"}};
  for (const Case& c : cases) {
    const ReceptionNumbers n = SaveFreeRegistration(tdb->db(), freeRecord(QStringLiteral("무료%1").arg(c.kind), c.kind));
    EXPECT_EQ(n.acceptNo, c.acceptNo);
    EXPECT_EQ(n.ticketNo, c.ticketNo);
    EXPECT_FALSE(tdb->db().inTransaction());
    // The payment row carries the reception's own numbers.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KG220MS K JOIN BA040MS B ON B.MEMBER_NO = K.SEASON_TICKET_NO "
                                    "JOIN KG210MS P ON P.SEASON_YEAR = K.SEASON_YEAR AND P.ACCEPT_NO = K.ACCEPT_NO "
                                    "AND P.SEASON_TICKET_NO = K.SEASON_TICKET_NO AND P.PAY_CODE = '000' "
                                    "AND P.PAY_SEQ = 0 WHERE K.ACCEPT_NO = '%1'")
                         .arg(c.acceptNo)),
              "1")
        << c.kind;
  }

  // The buyer insert fails (its key is taken): not one row of that registration is kept.
  SqlQuery q(tdb->db());
  q.run("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES ('6026000003', '선점')");
  EXPECT_THROW(SaveFreeRegistration(tdb->db(), freeRecord("실패", "30")), zelu::db::DbError);
  EXPECT_FALSE(tdb->db().inTransaction());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220MS"), "3");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG210MS"), "3");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM BA040MS"), "4");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220MS WHERE APPLICANT_NAME = '실패'"), "0");

  // A season whose reception numbers are used up is refused, not numbered "100000".
  q.run("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, SEASON_TICKET_NO) VALUES ('2026', '99999', 'C', NULL)");
  EXPECT_THROW(SaveFreeRegistration(tdb->db(), freeRecord("가득", "30")), zelu::db::DbError);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG210MS"), "3");
}

// The save books its payment row on the reception date: a closed sale day, a day after today
// or a date that is no calendar day is refused inside its transaction and takes no number.
TEST_P(FreeRegistrationSave, AClosedOrNoDayIsRefusedInTheSave) {
  ZELU_REQUIRE_DB(*tdb);
  zelu::AppClock::set(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
  const auto realClock = qScopeGuard([] { zelu::AppClock::reset(); });
  SqlQuery(tdb->db()).run("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20261214', 'Y')");
  for (const char* date : {"20261214", "20261216", "20261345", "20260230", ""}) {
    kgi150::ReceptionRecord r = freeRecord("마감", "30");
    r.acceptDate = QString::fromLatin1(date);
    EXPECT_THROW(SaveFreeRegistration(tdb->db(), r), zelu::db::ProcRefusal) << date;
    EXPECT_FALSE(tdb->db().inTransaction());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220MS") + scalar("SELECT COUNT(*) FROM KG210MS") +
                  scalar("SELECT COUNT(*) FROM BA040MS"),
              "000")
        << date;
  }
  kgi150::ReceptionRecord open = freeRecord("열림", "30");
  open.acceptDate = "20261215";
  EXPECT_EQ(SaveFreeRegistration(tdb->db(), open).acceptNo, "00001");
}

// Called by name with what the screen never saves (a price; an applicant without a name, an
// identification number or a telephone, which the fee check and the confirmation require; a
// found reception; a text longer than its column): it
// is refused with the screen's notice, and nothing is written.
TEST_P(FreeRegistrationSave, WhatTheScreenRefusesIsRefused) {
  ZELU_REQUIRE_DB(*tdb);
  const struct {
    void (*spoil)(kgi150::ReceptionRecord&);
    const char* message;
  } cases[] = {
      {[](kgi150::ReceptionRecord& r) { r.unitAmt = r.saleAmt = 50000; }, nullptr},
      {[](kgi150::ReceptionRecord& r) { r.applicantName = QStringLiteral("  "); },
       "필수입력항목인 신청자명이 등록되지 않았습니다."},
      {[](kgi150::ReceptionRecord& r) { r.idNo7.clear(); }, "필수입력항목인 주민번호가 등록되지 않았습니다."},
      {[](kgi150::ReceptionRecord& r) { r.telNo.clear(); }, "필수입력항목인 전화번호가 등록되지 않았습니다."},
      // A reception found by the search is stored already; a name longer than its column.
      {[](kgi150::ReceptionRecord& r) { r.rowAcceptNo = "00009"; }, "조회된 접수건은 다시 등록할 수 없습니다. 신규 접수하십시오."},
      {[](kgi150::ReceptionRecord& r) { r.applicantName = QString(51, QChar(0xAE40)); },
       "신청자명이(가) 50자를 넘습니다 (51자)."},
  };
  for (const auto& c : cases) {
    kgi150::ReceptionRecord r = freeRecord("유료", "30");
    c.spoil(r);
    try {
      SaveFreeRegistration(tdb->db(), r);
      ADD_FAILURE() << "saved: " << (c.message ? c.message : "price");
    } catch (const zelu::db::ProcRefusal& e) {
      if (c.message) {
        EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
      }
    }
    EXPECT_FALSE(tdb->db().inTransaction());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220MS") + scalar("SELECT COUNT(*) FROM KG210MS") +
                  scalar("SELECT COUNT(*) FROM BA040MS"),
              "000");
  }
}

// A resort member holds one received ticket a season: a second registration of the member,
// made after another desk's lookup let it through, is refused and stores nothing.
TEST_P(FreeRegistrationSave, AMemberWithThisSeasonsTicketIsNotRegisteredAgain) {
  ZELU_REQUIRE_DB(*tdb);
  kgi150::ReceptionRecord r = freeRecord("회원", "30");
  r.memberNo = QStringLiteral("2000012345");
  zelu::db::SqlQuery(tdb->db()).run("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES ('2000012345', '회원')");
  EXPECT_EQ(SaveFreeRegistration(tdb->db(), r).acceptNo, "00001");
  try {
    SaveFreeRegistration(tdb->db(), r);
    ADD_FAILURE() << "registered twice";
  } catch (const zelu::db::ProcRefusal& e) {
    EXPECT_EQ(e.message(), QStringLiteral("이미 시즌권으로 등록되어 있는 회원번호입니다."));
  }
  EXPECT_FALSE(tdb->db().inTransaction());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220MS") + scalar("SELECT COUNT(*) FROM KG210MS") +
                scalar("SELECT COUNT(*) FROM BA040MS"),
            "111");
}

// Eight desks on their own connections register 50 free tickets each at the same time.
TEST_P(FreeRegistrationSave, ConcurrentDesksNeverShareANumber) {
  ZELU_REQUIRE_DB(*tdb);
  if (GetParam() != TestBackend::Postgres) GTEST_SKIP() << "several writing desks need the shared server";
  // Both series: the reception and the ticket numbering are contended alike.
  saveAtOnce(8, 50, [](DbConnection& db, int desk, int i) {
    SaveFreeRegistration(db, freeRecord(QStringLiteral("데스크%1-%2").arg(desk).arg(i), desk % 2 ? "90" : "30"));
  });
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220MS"), "400");
  EXPECT_EQ(scalar("SELECT COUNT(DISTINCT ACCEPT_NO) FROM KG220MS"), "400");
  EXPECT_EQ(scalar("SELECT COUNT(DISTINCT SEASON_TICKET_NO) FROM KG220MS"), "400");
  EXPECT_EQ(scalar("SELECT MAX(ACCEPT_NO) FROM KG220MS"), "00400");
  EXPECT_EQ(scalar("SELECT MAX(SEASON_TICKET_NO) FROM KG220MS WHERE SEASON_TICKET_NO LIKE '60%'"), "6026000200");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM BA040MS"), "400");
  EXPECT_EQ(scalar("SELECT COUNT(DISTINCT ACCEPT_NO) FROM KG210MS"), "400");
}

// Another workstation holds the numbering lock (PostgreSQL) or a write transaction (SQLite):
// the desk's save gives up after the set time with the lock message and writes nothing; once
// the lock is gone the same desk saves.
TEST_P(FreeRegistrationSave, SaveWaitingForAnotherDesksLockGivesUpWithTheMessage) {
  ZELU_REQUIRE_DB(*tdb);
  QString source = tdb->dataSource();
  if (GetParam() == TestBackend::Postgres)
    source += QStringLiteral(" options=-csearch_path=%1,public").arg(scalar("SELECT current_schema()"));
  const auto open = [&](DbConnection& db) {
    db.setDataSource(source);
    db.setUserName(qEnvironmentVariable("ZELU_TEST_PG_USER", QStringLiteral("postgres")));
    db.setPassword(qEnvironmentVariable("PGPASSWORD"));
    db.setPersonalDataKey(TestDatabase::testKey());
    QString error;
    EXPECT_TRUE(db.open(&error)) << error.toStdString();
  };
  DbConnection holder(QStringLiteral("holder")), desk(QStringLiteral("desk"));
  desk.setLockTimeout(1);
  open(holder);
  open(desk);
  ASSERT_TRUE(holder.isConnected() && desk.isConnected());

  holder.beginTransaction();  // SQLite: BEGIN IMMEDIATE holds the file's write lock
  holder.dialect().lockForNumbering(holder, QStringLiteral("KG220MS"));
  QElapsedTimer waited;
  waited.start();
  QString message;
  try {
    SaveFreeRegistration(desk, freeRecord("대기", "30"));
  } catch (const zelu::db::DbError& e) {
    message = e.message();
  }
  const qint64 ms = waited.elapsed();
  EXPECT_EQ(message, zelu::db::lockWaitMessage());
  EXPECT_GE(ms, 900);
  EXPECT_LT(ms, 8000);  // the set second, not the default ten
  EXPECT_FALSE(desk.inTransaction());
  holder.rollback();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG220MS") + scalar("SELECT COUNT(*) FROM KG210MS") +
                scalar("SELECT COUNT(*) FROM BA040MS"),
            "000");
  EXPECT_EQ(SaveFreeRegistration(desk, freeRecord("대기", "30")).acceptNo, "00001");
}

INSTANTIATE_TEST_SUITE_P(Backends, FreeRegistrationSave, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
