// The card reconciliation against network approvals (KAI043), driven as the office drives it,
// over random own card payments (two payments of one bill, cancellations of an approval,
// approvals sent twice) and network rows (matching, of another amount, sent twice, the network
// alone) of three days: after the comparison, each place's own side is the sum of its own rows,
// its network side the sum of the network rows matched into the period, and the gap between
// the two is exactly what the list of own approvals without a network row shows for the place;
// both backends.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <QApplication>
#include <map>
#include <tuple>

#include "accounting/cards/kai043.h"
#include "platform/db/storedproc.h"
#include "shell/screenfactory.h"
#include "tests/accounting/cards/cardofficefixture.h"
#include "tests/accounting/property/gen.h"
#include "tests/accounting/property/officeprop.h"
#include "tests/shell/datamodule_fixture.h"

void RegisterCardsScreens();

using namespace officeprop;
using zelu::test::TestBackend;

namespace {

constexpr int kDefaultCases = 40;
constexpr int kMaxSize = 25;
const char* const kDays[] = {"20261201", "20261202", "20261203"};

// day, place, second payment of the bill before?, amount (thousands), network pick, cancel pick
using Payment = std::tuple<int, int, bool, int, int, int>;

// Count and amount of a side of a place.
using Side = std::pair<qint64, qint64>;
QString Text(const std::map<QString, std::pair<Side, Side>>& byPlace) {
  QStringList out;
  for (const auto& [place, s] : byPlace)
    out << QStringLiteral("%1|%2|%3|%4|%5").arg(place).arg(s.first.first).arg(s.first.second).arg(s.second.first).arg(s.second.second);
  return out.join(QStringLiteral("\n  "));
}

class ReconcileProperty : public ::testing::TestWithParam<TestBackend> {
 protected:
  ReconcileProperty() : fx(GetParam()) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 4), QTime(10, 0)));
    ZELU_REQUIRE_DB(fx.testDb());
    ASSERT_TRUE(fx.available());
    // Card numbers are personal data: the workstation's key, as the program sets it.
    fx.db().setPersonalDataKey(zelu::test::TestDatabase::testKey());
    fx.db().close();
    ASSERT_TRUE(fx.db().open());
    SkipCommitSync(fx.db());
    RegisterCardsScreens();
    WriteCodes(fx.db());
  }

  void own(const QString& date, const QString& place, int bill, int seq, bool sale, qint64 amount, const QString& agreeNo,
           const QString& orgNo, const QString& last4) {
    fx.exec("INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, SALE_AMT, AGREE_NO, AGREE_DATE, "
            "ORG_AGREE_DATE, ORG_AGREE_NO, CARD_NO, CARD_COMPANY_CODE) "
            "VALUES (:D, :U, '01', :B, :Y, :S, :A, :N, :D, :OD, :ON, FN_ZA010MS_03(:C), '01')",
            {{"D", date}, {"U", place}, {"B", QStringLiteral("%1").arg(bill, 4, 10, QLatin1Char('0'))}, {"S", seq},
             {"Y", sale ? "Y" : "N"}, {"A", amount}, {"N", agreeNo}, {"OD", orgNo.isEmpty() ? QVariant() : QVariant(date)},
             {"ON", orgNo.isEmpty() ? QVariant() : QVariant(orgNo)}, {"C", QStringLiteral("111122223333") + last4}});
  }
  void net(const QString& date, const QString& agreeNo, const QString& last4, qint64 amount) {
    fx.exec("INSERT INTO KA040MS (AGREE_DATE, AGREE_NO, CARD_NO, AGREE_AMT, CANCEL_YN, CARD_COMPANY_NAME) "
            "VALUES (:D, :N, :C, :A, :Y, 'BC')",
            {{"D", date}, {"N", agreeNo}, {"C", QStringLiteral("1111-22**-****-") + last4}, {"A", amount},
             {"Y", amount < 0 ? "N" : "Y"}});
  }


  // Writes the payments, runs the comparison and searches the screen; what does not add up.
  QString run(const std::vector<Payment>& payments) {
    for (const char* table : {"IA030MS", "KA040MS"}) fx.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    std::map<QString, std::pair<Side, Side>> want;  // place -> own, network
    int bill = 0, seq = 1, number = 0;
    for (const auto& [day, placeIndex, secondOfBill, thousands, networkPick, cancelPick] : payments) {
      const QString date = QLatin1String(kDays[day]), place = QLatin1String(kPlaces[placeIndex].code);
      if (secondOfBill && bill > 0) ++seq;
      else ++bill, seq = 1;
      const qint64 amount = qint64(thousands) * 1000;
      // Approval numbers repeat now and then: an approval sent twice on the own side.
      const QString agreeNo = QString::number(10000000 + (networkPick == 5 ? number : ++number));
      const QString last4 = QString::number(1000 + number);
      own(date, place, bill, seq, true, amount, agreeNo, {}, last4);
      Side& o = want[place].first;
      ++o.first;
      o.second += amount;
      // The network: the approval, of another amount, twice, or not at all.
      if (networkPick <= 2 || networkPick == 5) net(date, agreeNo, last4, amount);
      if (networkPick == 3) net(date, agreeNo, last4, amount + 500);
      if (networkPick == 2) net(date, agreeNo, last4, amount);
      // A full or partial cancellation on the own side (its own row under a new number), on
      // the network side too for a full one; the network alone.
      if (cancelPick == 1 || cancelPick == 2) {
        const qint64 back = cancelPick == 1 ? -amount : -amount / 2;
        own(date, place, bill, seq, false, back, QString::number(20000000 + number), agreeNo, last4);
        --o.first;
        o.second += back;
        if (cancelPick == 1) net(date, agreeNo, last4, back);
      }
      if (cancelPick == 3) net(date, QString::number(30000000 + number), last4, amount);
    }
    RunCardComparison(fx.db());
    // The network side: the rows the comparison matched, as they stand.
    zelu::db::SqlQuery q(fx.db());
    q.run("SELECT UPJANG_CODE, CANCEL_YN, AGREE_AMT FROM KA040MS WHERE SALE_DATE IS NOT NULL");
    while (q.next()) {
      Side& n = want[q.str(0)].second;
      n.first += q.str(1) == QLatin1String("Y") ? 1 : -1;
      n.second += q.value(2).toLongLong();
    }

    std::unique_ptr<TfrmKAI043> screen(static_cast<TfrmKAI043*>(ScreenFactory::createProgram("KAI043")));
    if (!screen) return QStringLiteral("no KAI043 screen");
    screen->show();
    screen->med_sale_date_from->setText("20261201");
    screen->med_sale_date_to->setText("20261203");
    screen->bbtSearch->click();
    std::map<QString, std::pair<Side, Side>> shown, gap;
    for (int r = 0; r < screen->rgrGrid->rowCount(); ++r) {
      const auto at = [&](int c) { return screen->rgrGrid->value(r, c).toLongLong(); };
      shown[screen->rgrGrid->cell(r, 5)] = {{at(1), at(2)}, {at(3), at(4)}};
    }
    // What the place's own side exceeds its network side by, and the unmatched own rows.
    for (auto& [place, s] : want) gap[place].first = {s.first.first - s.second.first, s.first.second - s.second.second};
    for (int r = 0; r < screen->RealGrid1->rowCount(); ++r) {
      Side& listed = gap[screen->RealGrid1->cell(r, 1)].second;
      listed.first += screen->RealGrid1->cell(r, 4) == QLatin1String("Y") ? 1 : -1;
      listed.second += screen->RealGrid1->value(r, 7).toLongLong();
    }
    QStringList unlisted;
    for (const auto& [place, g] : gap)
      if (g.first != g.second) unlisted << QStringLiteral("%1 gap %2/%3 listed %4/%5").arg(place).arg(g.first.first)
                                                .arg(g.first.second).arg(g.second.first).arg(g.second.second);
    if (shown == want && unlisted.isEmpty()) return {};
    return QStringLiteral("expected\n  ") + Text(want) + QStringLiteral("\nshown\n  ") + Text(shown) + QLatin1Char('\n') +
           unlisted.join('\n');
  }

  zelu::test::DataModuleFixture fx;
};

TEST_P(ReconcileProperty, EachPlacesGapIsWhatTheListOfUnmatchedOwnApprovalsShows) {
  ConfigureRapidCheck(kDefaultCases, kMaxSize);
  rc::detail::checkGTest([&] {
    const auto payments = *rc::gen::container<std::vector<Payment>>(rc::gen::tuple(
        Uniform(0, 3), Uniform(0, kPlaceCount), rc::gen::arbitrary<bool>(), Uniform(1, 30), Uniform(0, 6), Uniform(0, 4)));
    const QString broken = run(payments);
    if (!broken.isEmpty()) {
      RC_LOG() << broken.toStdString() << '\n';
      RC_FAIL("the reconciliation's summary and lists do not add up");
    }
  });
}

// Found cases: a bill's second payment whose network row came twice, beside a matched first.
TEST_P(ReconcileProperty, FoundCasesAddUp) {
  const std::vector<std::vector<Payment>> cases = {
      {{2, 3, false, 1, 0, 0}, {2, 3, true, 1, 2, 0}},
  };
  for (const auto& payments : cases) EXPECT_EQ(run(payments).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Backends, ReconcileProperty, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
