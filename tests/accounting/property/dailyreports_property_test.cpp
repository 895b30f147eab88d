// The daily business reports of a random date over random closed figures around it:
// KFS011 and KFS111 (each line's day and month to date under the division, department and
// line names of their naming sets, with "Sub Total" and "Total") over KF060MS rows of the
// month, of the month before and after the date, lines whose month nets to zero, a line
// without its name row; KFS013 (each place's guest types in a period against twelve months
// earlier, with "소 계" and "합 계") over SA030MS rows of both periods and around them, negative
// and netting to zero, a guest type and a place without their name rows. Every line or guest
// type with a figure is a row with the sums of its rows, and every total is the sum of the rows
// shown under it; both backends.
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <QDate>
#include <array>
#include <map>
#include <tuple>

#include "platform/db/sqlquery.h"
#include "reports/daily/kfs011.h"
#include "tests/accounting/property/gen.h"
#include "tests/accounting/property/officefixture.h"
#include "tests/accounting/property/officeprop.h"

using namespace officeprop;
using zelu::test::TestBackend;

namespace dailyreportsprop {

constexpr int kDefaultCases = 40;
constexpr int kMaxSize = 30;

QString ymd(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

// The asked dates: inside a month, a month's first and last day, 1 January.
const char* const kAskedDates[] = {"20261215", "20261201", "20261130", "20270101"};
// Days from the asked date: the date, earlier in its month, the month before, the day after.
const int kOffsets[] = {0, 0, -1, -9, -14, -31, -40, 1, 20};

// The reporting lines of the places: line 020199 has no name row.
QString LineName(const QString& line) {
  return line == QLatin1String("020199") ? QString() : QStringLiteral("라인") + line;
}

using Figures = std::array<qint64, 12>;  // GUESTS NET TIP VAT ETC SALE, then the month's
bool Any(const Figures& f) {
  for (qint64 x : f)
    if (x) return true;
  return false;
}
QString Text(const Figures& f) {
  QStringList out;
  for (qint64 x : f) out << QString::number(x);
  return out.join('|');
}
void Add(Figures& to, const Figures& f) {
  for (size_t i = 0; i < f.size(); ++i) to[i] += f[i];
}

// offset, place, guests, net (hundreds), tip (hundreds), sale (hundreds)
using ClosedRow = std::tuple<int, int, int, int, int, int>;
// this year?, offset (days from the period's first day), place, guest type, guests, sale (hundreds)
using GuestRow = std::tuple<bool, int, int, int, int, int>;

const char* const kGuestTypes[] = {"G1", "G2", "G3"};  // G3 has no name row
const char* const kKfs013Places[] = {"1001", "2001", "2002", "7001"};  // 7001 has no name row

class DailyReportsProperty : public OfficePropertyTest {
 protected:
  DailyReportsProperty() : OfficePropertyTest(QDateTime(QDate(2027, 3, 1), QTime(9, 0))) {}
  void SetUp() override {
    OfficePropertyTest::SetUp();
    if (Stopped()) return;
    for (const char* head : {"J0013", "J1013"})
      for (const char* line : {"010101", "020101"})
        fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES (:H, :D, :N)",
                {{"H", head}, {"D", line}, {"N", LineName(QLatin1String(line))}});
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('S0008', 'G1', '개인'), ('S0008', 'G2', '단체')");
  }

  // KFS011 (names on every row) or KFS111 (a division's and a department's name on their
  // first row only) of the lines' figures, as the screen shows them, rows without a figure
  // left out.
  static QStringList Rendered(const std::map<QString, Figures>& byLine, int set) {
    const NamingSet& names = kNamingSets[set];
    const auto divisionName = [&](const QString& d) { return QString::fromUtf8(names.divisions[d == "02"]); };
    const auto departmentName = [&](const QString& d) { return QString::fromUtf8(names.departments[d == "0201"]); };
    // division -> department -> line
    std::map<QString, std::map<QString, std::map<QString, Figures>>> tree;
    for (const auto& [line, f] : byLine)
      if (Any(f)) tree[line.left(2)][line.left(4)][line] = f;
    QStringList out;
    Figures total{};
    for (const auto& [division, departments] : tree) {
      Figures divisionSum{};
      bool firstOfDivision = true;
      for (const auto& [department, lines] : departments) {
        Figures departmentSum{};
        bool firstOfDepartment = true;
        for (const auto& [line, f] : lines) {
          const QString n1 = set == 0 || firstOfDivision ? divisionName(division) : QString();
          const QString n2 = set == 0 || firstOfDepartment ? departmentName(department) : QString();
          out << QStringList{n1, n2, LineName(line), Text(f)}.join('|');
          firstOfDivision = firstOfDepartment = false;
          Add(departmentSum, f);
        }
        if (Any(departmentSum))
          out << QStringList{set == 0 ? divisionName(division) : QString(), set == 0 ? departmentName(department) : QString(),
                             QStringLiteral("Sub Total"), Text(departmentSum)}
                     .join('|');
        Add(divisionSum, departmentSum);
      }
      if (Any(divisionSum))
        out << QStringList{set == 0 ? divisionName(division) : QString(),
                           set == 0 ? divisionName(division) + QStringLiteral(" Total") : QString(),
                           QStringLiteral("Sub Total"), Text(divisionSum)}
                   .join('|');
      Add(total, divisionSum);
    }
    if (Any(total))
      out << QStringList{set == 0 ? QStringLiteral("Daily Total") : QString(), set == 0 ? QStringLiteral(" Total") : QString(),
                         QStringLiteral("Total"), Text(total)}
                 .join('|');
    return out;
  }

  QStringList Shown(const QString& sql, const QVariantMap& values, const QStringList& fields, int measures) {
    zelu::db::SqlQuery q(fx.db());
    q.run(sql, values);
    QStringList out;
    while (q.next()) {
      QStringList cells;
      bool any = false;
      for (int i = 0; i < fields.size(); ++i) {
        if (i < fields.size() - measures) {
          cells << q.str(fields[i]);
          continue;
        }
        const qint64 v = q.value(fields[i]).toLongLong();
        any = any || v != 0;
        cells << QString::number(v);
      }
      if (any) out << cells.join('|');
    }
    return out;
  }

};

TEST_P(DailyReportsProperty, EveryLineWithAFigureIsShownAndEveryTotalIsTheSumOfItsRows) {
  CheckProperty(kDefaultCases, kMaxSize, [&] {
    const QDate asked = QDate::fromString(QLatin1String(kAskedDates[*Uniform(0, 4)]), "yyyyMMdd");
    // A third of the rows sell nothing (guests or service only), so lines whose month sells
    // nothing while showing other figures come up.
    const auto sale = rc::gen::weightedOneOf<int>({{1, rc::gen::just(0)}, {2, Uniform(-30, 60)}});
    const auto rows = *rc::gen::container<std::vector<ClosedRow>>(rc::gen::tuple(
        Uniform(0, int(std::size(kOffsets))), Uniform(0, kPlaceCount), Uniform(0, 5), Uniform(-30, 60), Uniform(0, 5), sale));
    ClearRows(fx.db());
    const QString d = ymd(asked), monthStart = d.left(6) + QStringLiteral("01");
    // One closed row a day and place: the rows of a key added up.
    std::map<std::pair<QString, int>, std::array<qint64, 4>> closed;
    for (const auto& [offset, place, guests, net, tip, sale] : rows) {
      auto& c = closed[{ymd(asked.addDays(kOffsets[offset])), place}];
      c[0] += guests;
      c[1] += qint64(net) * 100;
      c[2] += qint64(tip) * 100;
      c[3] += qint64(sale) * 100;
    }
    std::map<QString, Figures> byLine[2];  // per line: KFS011's and KFS111's figures
    for (const auto& [key, c] : closed) {
      const auto& [date, place] = key;
      const Place& p = kPlaces[place];
      const qint64 vat = c[3] / 11;
      fx.exec("INSERT INTO KF060MS (SALE_DATE, UPJANG_CODE, GUBUN1, GUBUN2, GUBUN3, GUESTS, SALE_AMT, NET_AMT, TIP_AMT, VAT_AMT) "
              "VALUES (:D, :U, :G1, :G2, :G3, :Q, :S, :N, :T, :V)",
              {{"D", date}, {"U", p.code}, {"G1", p.division}, {"G2", p.department}, {"G3", p.line}, {"Q", c[0]},
               {"S", c[3]}, {"N", c[1]}, {"T", c[2]}, {"V", vat}});
      for (int set = 0; set < 2; ++set) {
        Figures& f = byLine[set][QLatin1String(p.line)];
        if (date == d) {
          const qint64 dayPart[] = {c[0], c[1] + c[2], 0, vat, 0, c[3]};
          for (int i = 0; i < 6; ++i) f[i] += dayPart[i];
        }
        if (monthStart <= date && date <= d) {
          const qint64 monthPart[] = {c[0], c[1] + c[2], set == 0 ? c[2] : 0, vat, 0, c[3]};
          for (int i = 0; i < 6; ++i) f[6 + i] += monthPart[i];
        }
      }
    }
    QStringList broken;
    const QStringList fields{"GUBUN_NAME1", "GUBUN_NAME2", "GUBUN_NAME3", "GUESTS", "NET_AMT", "TIP_AMT", "VAT_AMT",
                             "ETC_AMT", "SALE_AMT", "GUESTS_MONTH", "NET_AMT_MONTH", "TIP_AMT_MONTH", "VAT_AMT_MONTH",
                             "ETC_AMT_MONTH", "SALE_AMT_MONTH"};
    const std::pair<const char*, QString> screens[] = {{"KFS011", Kfs011Sql()}, {"KFS111", Kfs111Sql()}};
    for (int set = 0; set < 2; ++set) {
      CompareLists(broken, QStringLiteral("%1 %2").arg(QLatin1String(screens[set].first), d), Rendered(byLine[set], set),
                   Shown(screens[set].second, {{"SALE_DATE", d}}, fields, 12));
    }
    if (!broken.isEmpty()) {
      RC_LOG() << broken.join('\n').toStdString() << '\n';
      RC_FAIL("a daily business report differs from its rows");
    }
  });
}

TEST_P(DailyReportsProperty, EveryGuestTypeWithAFigureIsShownAndEveryTotalIsTheSumOfItsRows) {
  CheckProperty(kDefaultCases, kMaxSize, [&] {
    const QDate from = QDate::fromString(QLatin1String(kAskedDates[*Uniform(0, 4)]), "yyyyMMdd");
    const int length = *Uniform(0, 10);
    const auto rows = *rc::gen::container<std::vector<GuestRow>>(rc::gen::tuple(
        rc::gen::arbitrary<bool>(), Uniform(-2, length + 3), Uniform(0, 4), Uniform(0, 3), Uniform(0, 6), Uniform(-20, 60)));
    fx.exec("DELETE FROM SA030MS");
    const QDate to = from.addDays(length), before = from.addMonths(-12), beforeTo = to.addMonths(-12);
    std::map<std::tuple<QString, QString, QString>, std::pair<qint64, qint64>> stored;  // date, place, type
    for (const auto& [thisYear, offset, place, type, guests, hundreds] : rows) {
      const QDate date = (thisYear ? from : before).addDays(offset);
      auto& s = stored[{ymd(date), QLatin1String(kKfs013Places[place]), QLatin1String(kGuestTypes[type])}];
      s.first += guests;
      s.second += qint64(hundreds) * 100;
    }
    // place -> guest type name ("" without a name row) -> guests, sale, last year's guests, sale
    std::map<QString, std::map<QString, std::array<qint64, 4>>> want;
    for (const auto& [key, s] : stored) {
      const auto& [date, place, type] = key;
      fx.exec("INSERT INTO SA030MS (SALE_DATE, UPJANG_CODE, DIVISION, GUESTS, SALE_AMT) VALUES (:D, :U, :T, :Q, :S)",
              {{"D", date}, {"U", place}, {"T", type}, {"Q", s.first}, {"S", s.second}});
      const QString name = type == QLatin1String("G1") ? QStringLiteral("개인") : type == QLatin1String("G2") ? QStringLiteral("단체") : QString();
      const bool now = ymd(from) <= date && date <= ymd(to), then = ymd(before) <= date && date <= ymd(beforeTo);
      if (!now && !then) continue;
      auto& v = want[place][name];
      v[now ? 0 : 2] += s.first;
      v[now ? 1 : 3] += s.second;
    }
    const auto placeName = [](const QString& place) {
      return place == QLatin1String("7001") ? QString() : QStringLiteral("영업장") + place;
    };
    const auto text = [](const std::array<qint64, 4>& v) {
      return QStringLiteral("%1|%2|%3|%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
    };
    const auto any = [](const std::array<qint64, 4>& v) { return v[0] || v[1] || v[2] || v[3]; };
    QStringList expected;
    std::array<qint64, 4> total{};
    for (const auto& [place, types] : want) {
      std::array<qint64, 4> sub{};
      // The guest type without its name row comes after the named ones.
      QStringList unnamed;
      for (const auto& [name, v] : types) {
        if (!any(v)) continue;
        (name.isEmpty() ? unnamed : expected) << placeName(place) + '|' + name + '|' + text(v);
        for (int i = 0; i < 4; ++i) sub[i] += v[i];
      }
      expected << unnamed;
      if (any(sub)) expected << placeName(place) + QStringLiteral("|소 계|") + text(sub);
      for (int i = 0; i < 4; ++i) total[i] += sub[i];
    }
    if (any(total)) expected << QStringLiteral("|합 계|") + text(total);
    QStringList shown = Shown(Kfs013Sql(), {{"SALE_DATE_FROM", ymd(from)}, {"SALE_DATE_TO", ymd(to)}, {"UPJANG_CODE", QString()}},
                              {"UPJANG_NAME", "DIVISION_NAME", "GUESTS", "SALE_AMT", "BEFORE_GUESTS", "BEFORE_SALE_AMT"}, 4);
    // A guest type without its name row may be shown named "(미등록)".
    shown.replaceInStrings(QStringLiteral("|(미등록)|"), QStringLiteral("||"));
    QStringList broken;
    CompareLists(broken, QStringLiteral("KFS013 %1-%2").arg(ymd(from), ymd(to)), expected, shown);
    if (!broken.isEmpty()) {
      RC_LOG() << broken.join('\n').toStdString() << '\n';
      RC_FAIL("the sales by place and guest type differ from their rows");
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Backends, DailyReportsProperty, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace dailyreportsprop
