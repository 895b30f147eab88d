// The sales summaries (KFS010 and KFS110, each under its own names) of a random date over
// random closed daily sales and targets around it (the day, the month, the business year, the
// same windows a year earlier, rows just outside each): every department shows the sums of its
// lines' rows in each window, each division's 소계 and the 총계 add up its rows; both backends.
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <QDate>
#include <map>
#include <tuple>

#include "platform/db/sqlquery.h"
#include "reports/closed/kfs010.h"
#include "tests/accounting/property/gen.h"
#include "tests/accounting/property/officefixture.h"
#include "tests/accounting/property/officeprop.h"

using namespace officeprop;
using zelu::test::TestBackend;

namespace salessummaryprop {

constexpr int kDefaultCases = 60;
constexpr int kMaxSize = 25;

// The dates asked for: inside a business year, its first and last day, a month end, 1 January.
const char* const kAskedDates[] = {"20261213", "20261101", "20261031", "20270228", "20270101"};
// Where a row lies from the asked date (days), and a year earlier (-1 shifts by 12 months first).
const int kOffsets[] = {0, 0, -1, 1, -12, -31, -45, -80, -200, -300};

// date offset index, year back (0/1), place, net (hundreds), tip (hundreds, 0 = empty), target?
using Row = std::tuple<int, int, int, int, int, bool>;

struct Window {
  QString from, to;
  bool holds(const QString& d) const { return !from.isEmpty() && from <= d && d <= to; }
};

QString ymd(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

// The business year (1 November to 31 October) holding a date.
QDate businessYearStart(const QDate& d) { return QDate(d.month() >= 11 ? d.year() : d.year() - 1, 11, 1); }

struct Measures {
  qint64 v[7] = {};  // day, last year's day, month, last year's month, month target, year, last year's year (target last)
  qint64 yearTarget = 0;
  bool any() const {
    for (qint64 x : v)
      if (x) return true;
    return yearTarget != 0;
  }
  QString text() const {
    QStringList out;
    for (qint64 x : v) out << QString::number(x);
    out << QString::number(yearTarget);
    return out.join('|');
  }
  void add(const Measures& o) {
    for (int i = 0; i < 7; ++i) v[i] += o.v[i];
    yearTarget += o.yearTarget;
  }
};

class SalesSummaryProperty : public OfficePropertyTest {
 protected:
  SalesSummaryProperty() : OfficePropertyTest(QDateTime(QDate(2027, 3, 1), QTime(9, 0))) {}
  void SetUp() override {
    OfficePropertyTest::SetUp();
    if (Stopped()) return;
  }

  // The expected rows "division|department|measures", departments of a division first,
  // then its 소계, the 총계 last; departments without any figure left out.
  QStringList expected(const QDate& asked, const std::map<std::pair<QString, QString>, std::pair<qint64, qint64>>& sales,
                       const std::map<std::pair<QString, QString>, qint64>& targets) const {
    const QDate before = asked.addMonths(-12);
    const QString d = ymd(asked), p = ymd(before);
    const Window month{d.left(6) + "01", d}, lastMonth{p.left(6) + "01", p};
    // Both years from the later of their business year's start and their own 1 January, so the
    // year ratio compares the same span of days.
    const QDate yearStart = std::max(businessYearStart(asked), QDate(asked.year(), 1, 1));
    const QDate lastYearStart = std::max(businessYearStart(before), QDate(before.year(), 1, 1));
    const Window year{ymd(yearStart), d}, lastYear{ymd(lastYearStart), p};
    std::map<QString, std::map<QString, Measures>> byDivision;  // division -> department -> measures
    const auto lineOf = [](const QString& place) {
      for (const Place& pl : kPlaces)
        if (place == QLatin1String(pl.code)) return pl;
      return kPlaces[0];
    };
    for (const auto& [key, amounts] : sales) {
      const auto& [date, place] = key;
      const Place pl = lineOf(place);
      Measures& m = byDivision[pl.division][pl.department];
      const qint64 net = amounts.first + amounts.second;
      if (date == d) m.v[0] += net;
      if (date == p) m.v[1] += net;
      if (month.holds(date)) m.v[2] += net;
      if (lastMonth.holds(date)) m.v[3] += net;
      if (year.holds(date)) m.v[5] += net;
      if (lastYear.holds(date)) m.v[6] += net;
    }
    for (const auto& [key, thousands] : targets) {
      const auto& [date, place] = key;
      const Place pl = lineOf(place);
      if (QLatin1String(pl.line) == QLatin1String("020199")) continue;  // a line without targets
      if (!sales.count(key)) continue;  // a target counts beside its place's closed sales of the day
      Measures& m = byDivision[pl.division][pl.department];
      if (month.holds(date)) m.v[4] += thousands * 1000;
      if (year.holds(date)) m.yearTarget += thousands * 1000;
    }
    QStringList out;
    Measures total;
    for (const auto& [division, departments] : byDivision) {
      Measures sub;
      for (const auto& [department, m] : departments) {
        if (!m.any()) continue;
        out << division + '|' + department + '|' + m.text();
        sub.add(m);
      }
      if (sub.any()) out << division + QStringLiteral("|소계|") + sub.text();
      total.add(sub);
    }
    out << QStringLiteral("|총계|") + total.text();
    return out;
  }

  // The statement's rows in the same form (division and department by code; all-zero
  // department and 소계 rows left out, as the recomputation leaves them).
  QStringList shown(const QString& sql, const NamingSet& names, const QString& date) {
    zelu::db::SqlQuery q(fx.db());
    q.run(sql, {{"SALE_DATE", date}});
    const std::map<QString, QString> divisions{{QString::fromUtf8(names.divisions[0]), "01"},
                                               {QString::fromUtf8(names.divisions[1]), "02"}};
    const std::map<QString, QString> departments{{QString::fromUtf8(names.departments[0]), "0101"},
                                                 {QString::fromUtf8(names.departments[1]), "0201"}};
    const char* const fields[] = {"NET_AMT", "BEFOR_NET_AMT", "NET_AMT_MONTH", "BEFOR_NET_AMT_MONTH",
                                  "SALE_AMT_HOPE_MONTH", "NET_AMT_YEAR", "BEFOR_NET_AMT_YEAR", "SALE_AMT_HOPE_YEAR"};
    QStringList out;
    QString division;
    while (q.next()) {
      const QString name1 = q.str("GUBUN_NAME1"), name2 = q.str("GUBUN_NAME2");
      if (!name1.isEmpty()) division = divisions.count(name1) ? divisions.at(name1) : name1;
      Measures m;
      for (int i = 0; i < 7; ++i) m.v[i] = qint64(q.value(QLatin1String(fields[i])).toDouble());
      m.yearTarget = qint64(q.value(QLatin1String(fields[7])).toDouble());
      // A line whose rows net to zero in every window shows zeros, and so does its division's
      // 소계 when it is the division's only line: both left out, as the recomputation does.
      if (name2 != QStringLiteral("총계") && !m.any()) continue;
      const QString department = departments.count(name2) ? departments.at(name2) : name2;
      out << (name2 == QStringLiteral("총계") ? QString() : division) + '|' + department + '|' + m.text();
    }
    return out;
  }

};

TEST_P(SalesSummaryProperty, EveryDepartmentAndTotalIsTheSumOfItsLinesRows) {
  CheckProperty(kDefaultCases, kMaxSize, [&] {
    const QDate asked = QDate::fromString(QLatin1String(kAskedDates[*Uniform(0, 5)]), "yyyyMMdd");
    const auto rows = *rc::gen::container<std::vector<Row>>(
        rc::gen::tuple(Uniform(0, int(std::size(kOffsets))), Uniform(0, 2), Uniform(0, kPlaceCount), Uniform(-50, 200),
                       Uniform(-5, 20), rc::gen::arbitrary<bool>()));
    ClearRows(fx.db());
    // The asked date is closed and has at least one row.
    std::map<std::pair<QString, QString>, std::pair<qint64, qint64>> sales{{{ymd(asked), "1001"}, {100, 0}}};
    std::map<std::pair<QString, QString>, qint64> targets;
    for (const auto& [offset, yearBack, place, net, tip, target] : rows) {
      const QDate date = (yearBack ? asked.addMonths(-12) : asked).addDays(kOffsets[offset]);
      const std::pair<QString, QString> key{ymd(date), QLatin1String(kPlaces[place].code)};
      if (target) {
        targets[key] += net;
      } else {
        sales[key].first += qint64(net) * 100;
        sales[key].second += qint64(tip) * 100;
      }
    }
    for (const auto& [key, amounts] : sales) {
      const Place* pl = nullptr;
      for (const Place& p : kPlaces)
        if (key.second == QLatin1String(p.code)) pl = &p;
      fx.exec("INSERT INTO KF060MS (SALE_DATE, UPJANG_CODE, GUBUN1, GUBUN2, GUBUN3, NET_AMT, TIP_AMT) "
              "VALUES (:D, :U, :G1, :G2, :G3, :N, :T)",
              {{"D", key.first}, {"U", key.second}, {"G1", pl->division}, {"G2", pl->department}, {"G3", pl->line},
               {"N", amounts.first}, {"T", amounts.second == 0 ? QVariant() : QVariant(amounts.second)}});
    }
    for (const auto& [key, thousands] : targets)
      fx.exec("INSERT INTO JH040MS (SALE_DATE, UPJANG_CODE, SALE_AMT) VALUES (:D, :U, :A)",
              {{"D", key.first}, {"U", key.second}, {"A", thousands}});
    fx.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES (:D, 'Y')", {{"D", ymd(asked)}});
    // KFS010 names divisions and departments by the first set, KFS110 by the second.
    const QStringList want = expected(asked, sales, targets);
    const std::pair<const char*, QString> screens[] = {{"KFS010", Kfs010Sql(fx.db().backend())},
                                                       {"KFS110", Kfs110Sql(fx.db().backend())}};
    for (int i = 0; i < 2; ++i) {
      const QStringList got = shown(screens[i].second, kNamingSets[i], ymd(asked));
      if (want == got) continue;
      RC_LOG() << screens[i].first << " date " << ymd(asked).toStdString() << "\nexpected\n  "
               << want.join("\n  ").toStdString() << "\nshown\n  " << got.join("\n  ").toStdString() << '\n';
      RC_FAIL("the sales summary differs from its rows");
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Backends, SalesSummaryProperty, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace salessummaryprop
