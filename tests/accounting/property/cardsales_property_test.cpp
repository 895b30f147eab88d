// The card sales status (KAS046) over a random period and random own card payments and
// network approvals around it (cancels, the check terminal, a payment of no kind, an empty
// amount, network rows not matched to a sale, rows just outside the period): every date and
// place shows the counts and amounts of both sides and their differences as a plain
// recomputation from the rows gives them; both backends.
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <QDate>
#include <map>
#include <tuple>

#include "accounting/cards/kas046.h"
#include "tests/accounting/property/gen.h"
#include "tests/accounting/property/officefixture.h"
#include "tests/accounting/property/officeprop.h"

using namespace officeprop;
using zelu::test::TestBackend;

namespace cardsalesprop {

constexpr int kDefaultCases = 60;
constexpr int kMaxSize = 40;

const char* const kFroms[] = {"20261228", "20261101", "20270131"};

// network?, day (from the date from), place, kind pick, cancel?, amount (hundreds, 0 = empty)
using Row = std::tuple<bool, int, int, int, bool, int>;

QString ymd(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

// Per date and place: own and network count and amount of the POS, check-terminal and total kinds.
struct Sides {
  qint64 v[3][4] = {};  // kind -> own count, own amount, network count, network amount
  QString text() const {
    QStringList out;
    for (const auto& k : v)
      out << QString::number(k[0]) << QString::number(k[1]) << QString::number(k[2]) << QString::number(k[3])
          << QString::number(k[0] - k[2]) << QString::number(k[1] - k[3]);
    return out.join('|');
  }
};

class CardSalesProperty : public OfficePropertyTest {
 protected:
  CardSalesProperty() : OfficePropertyTest(QDateTime(QDate(2027, 3, 1), QTime(9, 0))) {}
  void SetUp() override {
    OfficePropertyTest::SetUp();
    if (Stopped()) return;
  }
};

TEST_P(CardSalesProperty, EveryDateAndPlaceShowsBothSidesOfItsRows) {
  CheckProperty(kDefaultCases, kMaxSize, [&] {
    const QDate from = QDate::fromString(QLatin1String(kFroms[*Uniform(0, 3)]), "yyyyMMdd");
    const int length = *Uniform(0, 6);
    const auto rows = *rc::gen::container<std::vector<Row>>(rc::gen::tuple(
        rc::gen::arbitrary<bool>(), Uniform(-1, length + 2), Uniform(0, kPlaceCount), Uniform(0, 4),
        rc::gen::arbitrary<bool>(), Uniform(-20, 100)));
    for (const char* table : {"IA030MS", "KA040MS"}) fx.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    const QString f = ymd(from), t = ymd(from.addDays(length));
    std::map<std::pair<QString, QString>, Sides> want;
    int bill = 0;
    for (const auto& [network, offset, placeIndex, pick, cancel, hundreds] : rows) {
      const QString date = ymd(from.addDays(offset)), place = QLatin1String(kPlaces[placeIndex].code);
      // 0 hundreds stands for an empty amount, which every sum counts as 0.
      const qint64 amount = qint64(hundreds) * 100;
      const QVariant amountValue = hundreds ? QVariant(amount) : QVariant();
      const bool inPeriod = f <= date && date <= t;
      if (network) {
        // An approval of the POS ("N") or the check terminal ("Y"); pick 3: not matched to a sale.
        const bool matched = pick != 3;
        fx.exec("INSERT INTO KA040MS (AGREE_DATE, AGREE_NO, AGREE_AMT, CANCEL_YN, TID_GUBUN, SALE_DATE, UPJANG_CODE) "
                "VALUES (:D, :N, :A, :C, :T, :S, :U)",
                {{"D", date}, {"N", QString::number(++bill)}, {"A", amountValue}, {"C", cancel ? "N" : "Y"},
                 {"T", pick == 1 ? "Y" : "N"}, {"S", matched ? QVariant(date) : QVariant()}, {"U", place}});
        if (!matched || !inPeriod) continue;
        // An approval row (CANCEL_YN "Y") counts +1, a cancel -1.
        Sides& s = want[{date, place}];
        for (int kind : {pick == 1 ? 1 : 0, 2}) {
          s.v[kind][2] += cancel ? -1 : 1;
          s.v[kind][3] += amount;
        }
      } else {
        // A POS payment ("Y"), a check-terminal payment ("N") or one of no kind (pick 2).
        const QVariant normal = pick == 2 ? QVariant() : QVariant(pick == 1 ? "N" : "Y");
        fx.exec("INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, SALE_AMT, NORMAL_AGREE_YN) "
                "VALUES (:D, :U, '01', :B, :Y, 1, :A, :K)",
                {{"D", date}, {"U", place}, {"B", QString::number(++bill)}, {"Y", cancel ? "N" : "Y"}, {"A", amountValue},
                 {"K", normal}});
        if (!inPeriod) continue;
        Sides& s = want[{date, place}];
        std::vector<int> kinds{2};
        if (pick != 2) kinds.push_back(pick == 1 ? 1 : 0);
        for (int kind : kinds) {
          s.v[kind][0] += cancel ? -1 : 1;
          s.v[kind][1] += amount;
        }
      }
    }
    QStringList expected;
    for (const auto& [key, s] : want) expected << QStringLiteral("%1|%2|%3").arg(key.first, key.second, s.text());
    QStringList shown;
    zelu::db::SqlQuery q(fx.db());
    q.run(QString::fromUtf8(kCardSalesComparisonSql), {{"SALE_DATE_FROM", f}, {"SALE_DATE_TO", t}});
    while (q.next()) {
      QStringList cells{q.str("SALE_DATE"), q.str("UPJANG_CODE")};
      for (const char* kind : {"PID", "CID", "TOTAL"})
        for (const char* field : {"ZELU_%1_CNT", "ZELU_%1_AMT", "KSNET_%1_CNT", "KSNET_%1_AMT", "%1_DIFF_CNT", "%1_DIFF_AMT"})
          cells << QString::number(qRound64(q.value(QString::fromLatin1(field).arg(QLatin1String(kind))).toDouble()));
      shown << cells.join('|');
    }
    if (expected != shown) {
      RC_LOG() << "period " << f.toStdString() << "-" << t.toStdString() << '\n'
               << Difference(expected, shown).toStdString() << '\n';
      RC_FAIL("the card sales status differs from its rows");
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Backends, CardSalesProperty, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace cardsalesprop
