// The changes by code against what the screen read: a change from an older read than the row
// now holds in the columns it writes is refused, a reception not shown whole takes no action,
// code 10 refuses an emptied holder, and a new photo goes back to the photo check.
#include <gtest/gtest.h>

#include <functional>

#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "tests/seasonticket/common/changefixture.h"

using namespace changecode;
using zelu::test::ReceptionFixture;
using zelu::test::Snapshot;
using zelu::test::TestBackend;

namespace {

class ChangeFromRead : public ReceptionFixture {
 protected:
  // Another desk's write, on its own connection.
  void otherDesk(const QString& sql, const QVariantMap& values = {}) {
    zelu::db::SqlQuery(fx->testDb().db()).run(sql, values);
  }
  // The code as the modification screen runs it; the hand-out screen's save for "hand-out".
  ChangeOutcome run(const QString& code, const ChangeInput& in) {
    if (code != QLatin1String("hand-out")) return RunChangeCode(fx->db(), code, in, {});
    zelu::db::DbTransaction tx(fx->db());
    const ChangeOutcome outcome = RecordHandOut(fx->db(), in);
    if (outcome.done()) tx.commit();
    return outcome;
  }
};

// Desk A read the reception; desk B then changed it. A's change of other fields, or its
// cancellation whose reversing row copies the screen, would undo B's work: refused, nothing
// written. A change of a column the code does not write (the card printed) does not stop it.
TEST_P(ChangeFromRead, AChangeFromAnOlderReadIsRefusedAndWritesNothing) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  const QString telAndPhoto = "UPDATE KG220MS SET TEL_NO = FN_ZA010MS_03('010-9999-0000'), PICTURE = :P";
  const struct {
    const char* label;
    QString code;
    QString otherDesk;
    bool refused;
  } cases[] = {
      {"code 10 after the telephone and photo", kReceptionData, telAndPhoto, true},
      {"code 10 after the shown line's receipt number", kReceptionData,
       "UPDATE KG210MS SET TAX_PHONE = FN_ZA010MS_03('010-7777-0000') WHERE PAY_CODE = '110'", true},
      {"code 15 after the remarks", kReceptionDate, "UPDATE KG220MS SET REMARKS = '다른 창구'", true},
      {"code 20 after the hand-out", kHandOut, "UPDATE KG220MS SET BLOOD_ACCEPT_DATE = '20160114', BLOOD_PRINT_YN = 'Y'",
       true},
      {"hand-out screen after the sales note", "hand-out", "UPDATE KG220MS SET NOTICE2 = '다른 창구'", true},
      {"code 30 after the amount correction", kCancelOnSite, "UPDATE KG220MS SET SEASON_SALE_AMT = 280000", true},
      {"code 70 after the telephone and photo", kCancelFlatFee, telAndPhoto, true},
      {"code 10 after the card was printed", kReceptionData, "UPDATE KG220MS SET PRINT_YN = 'N', PRINT_DATE = NULL",
       false},
  };
  for (const auto& c : cases) {
    SetUp();
    SCOPED_TRACE(c.label);
    ChangeInput in = loaded();
    in.remarks = QStringLiteral("창구 A의 메모");
    otherDesk(c.otherDesk, c.otherDesk.contains(":P") ? QVariantMap{{"P", QByteArray("\xFF\xD8other")}} : QVariantMap{});
    const Snapshot before = snapshot();
    const ChangeOutcome outcome = run(c.code, in);
    EXPECT_FALSE(fx->db().inTransaction());
    if (c.refused) {
      EXPECT_EQ(outcome.status, ChangeStatus::Failed);
      EXPECT_EQ(outcome.message, zelu::db::kChangedSinceRead);
      EXPECT_TRUE(snapshot() == before);
    } else {
      EXPECT_TRUE(outcome.done()) << outcome.message.toStdString();
      EXPECT_EQ(fx->scalar("SELECT REMARKS FROM KG220MS"), in.remarks);
    }
    TearDown();
  }
}

// A reception whose display did not complete (nothing read, or another number's read) takes
// no action, whatever the code.
TEST_P(ChangeFromRead, AReceptionNotShownWholeTakesNoAction) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  ChangeInput other = loaded();
  other.shown.master.insert("ACCEPT_NO", "00002");
  ChangeInput none = loaded();
  none.shown = {};
  const Snapshot before = snapshot();
  QStringList codes = RegistrationRules().codes;
  codes << "hand-out";
  for (const ChangeInput* in : {&none, &other})
    for (const QString& code : codes) {
      const ChangeOutcome outcome = run(code, *in);
      EXPECT_EQ(outcome.status, ChangeStatus::Failed) << code.toStdString();
      EXPECT_EQ(outcome.message, kMsgNotShown) << code.toStdString();
    }
  EXPECT_TRUE(snapshot() == before);
  // The fee cancellation's check, before any money is taken.
  EXPECT_EQ(CheckCancellable(fx->db(), RegistrationRules(), none).message, kMsgNotShown);
}

// Code 10 keeps the holder the fee check and the reception check require.
TEST_P(ChangeFromRead, ReceptionDataRefusesAnEmptiedNameIdentificationOrTelephone) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  const struct {
    std::function<void(ChangeInput&)> empty;
    QString notice;
  } cases[] = {
      {[](ChangeInput& in) { in.applicantName.clear(); }, "필수입력항목인 신청자명이 등록되지 않았습니다."},
      {[](ChangeInput& in) { in.idNo = " "; }, "필수입력항목인 주민번호가 등록되지 않았습니다."},
      {[](ChangeInput& in) { in.telNo = " "; }, "필수입력항목인 전화번호가 등록되지 않았습니다."},
  };
  const Snapshot before = snapshot();
  for (const auto& c : cases) {
    ChangeInput in = loaded();
    c.empty(in);
    const ChangeOutcome outcome = run(kReceptionData, in);
    EXPECT_EQ(outcome.status, ChangeStatus::Refused);
    EXPECT_EQ(outcome.message, c.notice);
  }
  EXPECT_TRUE(snapshot() == before);
}

// A photo replaced after its check goes back on the photo check's work list: the checked mark
// and an error-table entry of the earlier photo go. The same photo saved again keeps both; the
// values a save wrote are what the screen holds as read for its next save.
TEST_P(ChangeFromRead, ANewPhotoPutsTheReceptionBackOnThePhotoCheck) {
  ZELU_REQUIRE_DATA_MODULE(*fx);
  fx->exec("UPDATE KG220MS SET M_VIRTUALID = 'Y'");
  fx->exec("INSERT INTO KG220PT (SEASON_YEAR, ACCEPT_NO, APPLICANT_NAME) VALUES ('2015', '00001', '김철수')");
  ChangeInput in = loaded();
  in.remarks = QStringLiteral("같은 사진");
  ChangeOutcome outcome = run(kReceptionData, in);
  ASSERT_TRUE(outcome.done()) << outcome.message.toStdString();
  EXPECT_EQ(fx->scalar("SELECT M_VIRTUALID FROM KG220MS"), "Y");
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG220PT"), "1");

  in.shown.remember(outcome.written);
  in.photoJpeg = QByteArray("\xFF\xD8new");
  outcome = run(kReceptionData, in);
  ASSERT_TRUE(outcome.done()) << outcome.message.toStdString();
  EXPECT_EQ(fx->scalar("SELECT M_VIRTUALID FROM KG220MS"), "N");
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KG220PT"), "0");
}

INSTANTIATE_TEST_SUITE_P(Backends, ChangeFromRead, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
