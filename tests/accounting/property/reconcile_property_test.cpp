// The card reconciliation against network approvals (KAI043), driven as the office drives it,
// over random own card payments (two payments of one bill, cancellations of an approval,
// approvals sent twice) and network rows read in from the approval sheet (matching, of another
// amount, sent twice, the network alone) of three days: after the comparison and the matches
// the office then saves by hand through the matching panel (an approval the network charged 500
// more, split), each place's own side is the sum of its own rows, its network side the sum of
// the network rows matched into the period, and the gap between the two is exactly what the
// list of own approvals without a network row shows for the place; both backends.
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <QApplication>
#include <map>
#include <tuple>

#include "accounting/cards/cardmatchpanel.h"
#include "accounting/cards/kai043.h"
#include "platform/db/storedproc.h"
#include "shell/screenfactory.h"
#include "tests/accounting/cards/cardofficefixture.h"
#include "tests/accounting/property/gen.h"
#include "tests/accounting/property/officefixture.h"
#include "tests/accounting/property/officeprop.h"
#include "tests/accounting/property/officesaves.h"

void RegisterCardsScreens();

using namespace officeprop;
using zelu::test::TestBackend;

namespace reconcileprop {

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

class ReconcileProperty : public OfficePropertyTest {
 protected:
  ReconcileProperty() : OfficePropertyTest(QDateTime(QDate(2026, 12, 4), QTime(10, 0)), true) {}
  void SetUp() override {
    OfficePropertyTest::SetUp();
    if (Stopped()) return;
    RegisterCardsScreens();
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
  // A network row read in from the approval sheet; a row the sheet holds twice is stored twice.
  QString net(const QString& date, const QString& agreeNo, const QString& last4, qint64 amount) {
    NetworkRow row{date, QStringLiteral("1111-22**-****-") + last4, agreeNo, amount >= 0, qAbs(amount)};
    row.sheetSeq = ++sheetRows_[{date, row.cardNo, agreeNo, amount}];
    return ReadNetworkRow(fx.db(), row);
  }
  std::map<std::tuple<QString, QString, QString, qint64>, int> sheetRows_;


  // Writes the payments, runs the comparison and searches the screen; what does not add up.
  QString run(const std::vector<Payment>& payments) {
    for (const char* table : {"IA030MS", "KA040MS"}) fx.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    sheetRows_.clear();
    std::map<QString, std::pair<Side, Side>> want;  // place -> own, network
    int bill = 0, seq = 1, number = 0;
    // Approvals the network charged 500 more than the sale: the office matches them by hand,
    // the rest left open (own key, network number and card, own amount).
    struct HandMatch {
      QString date, place, bill, seq, agreeNo, cardNo;
      qint64 amount;
    };
    std::vector<HandMatch> byHand;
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
      QStringList read;
      if (networkPick <= 2 || networkPick == 5) read << net(date, agreeNo, last4, amount);
      if (networkPick == 3) read << net(date, agreeNo, last4, amount + 500);
      if (networkPick == 2) read << net(date, agreeNo, last4, amount);
      if (networkPick == 3 && cancelPick == 0 && thousands % 2 == 0)
        byHand.push_back({date, place, QStringLiteral("%1").arg(bill, 4, 10, QLatin1Char('0')), QString::number(seq), agreeNo,
                          QStringLiteral("1111-22**-****-") + last4, amount});
      // A full or partial cancellation on the own side (its own row under a new number), on
      // the network side too for a full one; the network alone.
      if (cancelPick == 1 || cancelPick == 2) {
        const qint64 back = cancelPick == 1 ? -amount : -amount / 2;
        own(date, place, bill, seq, false, back, QString::number(20000000 + number), agreeNo, last4);
        --o.first;
        o.second += back;
        if (cancelPick == 1) read << net(date, agreeNo, last4, back);
      }
      if (cancelPick == 3) read << net(date, QString::number(30000000 + number), last4, amount);
      read.removeAll(QString());
      if (!read.isEmpty()) return QStringLiteral("a sheet row refused: ") + read.join("; ");
    }
    RunCardComparison(fx.db());

    std::unique_ptr<TfrmKAI043> screen(static_cast<TfrmKAI043*>(ScreenFactory::createProgram("KAI043")));
    if (!screen) return QStringLiteral("no KAI043 screen");
    screen->show();
    // The hand matches the comparison left to the office, saved through the matching panel.
    for (const HandMatch& m : byHand) {
      const QString open = officeprop::Rows(fx.db(), QStringLiteral("SELECT COUNT(*) FROM KA040MS WHERE SALE_DATE IS NULL "
                                                                    "AND AGREE_NO = :N AND AGREE_AMT = :A"),
                                            {{"N", m.agreeNo}, {"A", m.amount + 500}})
                               .value(0);
      if (open != QLatin1String("1")) continue;
      CardMatchPanel* panel = screen->panEachMenu;
      panel->startMatching(m.date, m.cardNo, m.agreeNo, QString::number(m.amount));
      panel->setOwn(m.date, m.place, QStringLiteral("01"), m.bill, m.seq, QStringLiteral("Y"));
      panel->edt_AmtSpare->setText(QStringLiteral("500"));
      panel->edt_CancelYN->setText(QStringLiteral("Y"));
      if (const QString refused = panel->Save(fx.db(), LoginEmpNo, LocalIP); !refused.isEmpty())
        return QStringLiteral("the hand match of %1 refused: %2").arg(m.agreeNo, refused);
    }
    // The network side: the rows the comparison matched, as they stand.
    zelu::db::SqlQuery q(fx.db());
    q.run("SELECT UPJANG_CODE, CANCEL_YN, AGREE_AMT FROM KA040MS WHERE SALE_DATE IS NOT NULL");
    while (q.next()) {
      Side& n = want[q.str(0)].second;
      n.first += q.str(1) == QLatin1String("Y") ? 1 : -1;
      n.second += q.value(2).toLongLong();
    }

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

};

TEST_P(ReconcileProperty, EachPlacesGapIsWhatTheListOfUnmatchedOwnApprovalsShows) {
  CheckProperty(kDefaultCases, kMaxSize, [&] {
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

}  // namespace reconcileprop
