#include <gtest/gtest.h>

#include "platform/db/dberror.h"
#include "platform/db/storedproc.h"
#include "seasonticket/reception/earlierledger.h"
#include "tests/seasonticket/common/seasonfixture.h"

using zelu::test::SeasonDataModule;
using zelu::test::TestBackend;

namespace {

class EarlierReceptionWriter : public ::testing::TestWithParam<TestBackend> {
 protected:
  void SetUp() override {
    fx = std::make_unique<SeasonDataModule>(GetParam());
    ZELU_REQUIRE_DATA_MODULE(*fx);
    RegisterEarlierReceptionWriter();
    // Deposit 7 of 100,000 of which reception 00001 spent 60,000.
    fx->exec(QStringLiteral("INSERT INTO KG010MS (SEASON_YEAR, SEQ_NO, IPGUM_DATE, IPGUM_NAME, IPGUM_AMT, CANCEL_AMT) "
                            "VALUES ('2026', '7', '20261201', '입금자', 100000, 0)"));
    fx->exec(QStringLiteral("INSERT INTO KG020MS (SEASON_YEAR, SEQ_NO, ACCEPT_NO, ACCEPT_DATE, APPLICANT_NAME, "
                            "SEASON_TICKET_AMT, SEASON_TICKET_NO) VALUES ('2026', '7', '00001', '20261201', '가', 60000, "
                            "'6126000001')"));
  }
  // The writer called by name, as the registry runs it for any caller; "" when it wrote.
  QString insertByName(const QString& seqNo, qint64 amount) {
    zelu::db::ProcParams params;
    for (const auto& [name, value] :
         {std::pair{"SEASON_YEAR", QStringLiteral("2026")}, {"SEQ_NO", seqNo}, {"ACCEPT_DATE", QStringLiteral("20261201")},
          {"SEASON_TICKET_AMT", QString::number(amount)}, {"APPLICANT_NAME", QStringLiteral("나")}})
      params.setValue(QString::fromLatin1(name), value);
    try {
      zelu::db::DbTransaction tx(fx->db());
      zelu::db::WriterRegistry::find(QStringLiteral("InsertEarlierReception"))(fx->db(), params);
      tx.commit();
    } catch (const zelu::db::ProcRefusal& e) {
      return e.message();
    }
    return {};
  }
  QString stored() {
    return fx->scalar("SELECT COUNT(*) || '/' || COALESCE(SUM(SEASON_TICKET_AMT), 0) FROM KG020MS");
  }
  std::unique_ptr<SeasonDataModule> fx;
};

// Called by name, the writer itself locks the deposit and refuses a reception beyond its unspent
// balance or of a deposit not stored, writing nothing; the balance is then spent exactly.
TEST_P(EarlierReceptionWriter, ItNeverSpendsMoreThanTheDepositHolds) {
  const struct {
    const char* seqNo;
    qint64 amount;
    QString refusal;
    const char* after;
  } cases[] = {
      {"7", 40001, QStringLiteral("입금 잔액(40,000원)보다 많은 금액을 접수할 수 없습니다.  입금순번:7"), "1/60000"},
      {"8", 1000, QStringLiteral("입금 자료가 없습니다.  입금순번:8"), "1/60000"},
      {"7", 40000, QString(), "2/100000"},
      {"7", 1, QStringLiteral("입금 잔액(0원)보다 많은 금액을 접수할 수 없습니다.  입금순번:7"), "2/100000"},
      // A reception of a negative amount gives money back to its deposit.
      {"7", -5000, QString(), "3/95000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(insertByName(QString::fromLatin1(c.seqNo), c.amount).toStdString(), c.refusal.toStdString());
    EXPECT_EQ(stored().toStdString(), c.after);
  }
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Backends, EarlierReceptionWriter, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });
