// The point-of-sale reports of a day, KFS020 (sales and money per business place) and KFS030
// and KFS040 (sales per department and reporting line with 소계 and 총계), over random lines,
// payments and the office's additional sales and adjustments of the day and the days beside
// it. The menus keep rows of validity periods: last year's row beside this year's, a row that
// ends on the day, one that starts the day after, a gap over the day, lines of an item no menu
// row has; places whose whole day is a refund; a place without its name row. Every place's
// figures (sales and parts, money by pay code, quantity, the menu-kind split, the difference)
// and every line, 소계 and 총계 equal a plain recomputation that takes for each line the menu row
// valid on the day (a line without one counts in no kind column); KFS020's rows are every place with a figure, so its totals are the day's;
// both backends.
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <array>
#include <map>
#include <tuple>

#include "platform/db/sqlquery.h"
#include "reports/pos/kfs020.h"
#include "reports/pos/kfs030.h"
#include "tests/accounting/property/gen.h"
#include "tests/accounting/property/officefixture.h"
#include "tests/accounting/property/officeprop.h"
#include "tests/accounting/property/officesaves.h"

using namespace officeprop;
using zelu::test::TestBackend;

namespace posreportsprop {

constexpr int kDefaultCases = 40;
constexpr int kMaxSize = 30;

const QString kDay = QStringLiteral("20261215");
const char* const kDays[] = {"20261214", "20261215", "20261215", "20261216"};  // the day twice as likely

// The places of the reports: department, reporting line and run directly or not; the last has
// no name row, so no list of places shows it.
struct PosPlace {
  const char* code;
  const char* department;
  const char* line;
  const char* direct;  // nullptr: no JA010MS row
};
const PosPlace kPosPlaces[] = {{"3001", "0301", "030101", "Y"}, {"3002", "0304", "030401", "Y"},
                               {"3003", "0301", "030101", "N"}, {"5001", "0502", "050201", "Y"},
                               {"1003", "0103", "010301", "Y"}, {"7001", nullptr, nullptr, nullptr}};
constexpr int kPosPlaceCount = 6;
constexpr int kMenus = 3;
// Menu kinds: use fee, rental, food, beverage, goods, other, and a kind of no column.
const char* const kKinds[] = {"11", "22", "31", "33", "88", "99", "40"};
constexpr int kKindCount = 7;
const char* const kPayCodes[] = {"110", "115", "120", "130", "990"};  // 990 is no money code
const char* const kAdditionalCodes[] = {"110", "120", "150"};

// The validity periods of a menu's rows, around the day 20261215: one row for every day; last
// year's and this year's; a row ending on the day before one starting the day after; a gap over
// the day.
struct Period {
  const char *from, *to;
};
const std::vector<Period> kPatterns[] = {
    {{"20250101", "20271231"}},
    {{"20250101", "20261130"}, {"20261201", "20271231"}},
    {{"20250101", "20261130"}, {"20261201", "20261215"}, {"20261216", "20271231"}},
    {{"20250101", "20261130"}, {"20261216", "20271231"}},
};

// pattern, the kinds of its rows
using MenuRows = std::tuple<int, int, int, int>;
enum RowKind { kLine, kPayment, kAdditional, kAdjustment, kRefundDay, kRowKinds };
// kind, day, place, pick, amount (thousands), quantity
using Row = std::tuple<int, int, int, int, int, int>;

struct Line {
  QString date, place;
  int menu;
  bool known;  // an item the menu rows have
  qint64 sale, net, vat;
  int qty;
};

// Per place of KFS020, the compared columns in the statement's names.
const char* const kKfs020Fields[] = {"CHA_AMT",       "SALE_AMT",      "NET_AMT",       "TIP_AMT",       "VAT_AMT",
                                     "IPGUM_AMT",     "IPGUM_AMT_110", "IPGUM_AMT_115", "IPGUM_AMT_120", "IPGUM_AMT_130",
                                     "IPGUM_AMT_150", "SALE_QTY",      "GUB_1",         "GUB_2",         "GUB_3",
                                     "GUB_4",         "GUB_5",         "GUB_GITA"};
constexpr int kKfs020Count = 18;
const char* const kKfs030Fields[] = {"GUEST_QTY", "NET_AMT", "TIP_AMT", "VAT_AMT", "GUB_31", "GUB_33", "GUB_99", "SALE_AMT"};

QString Text(const qint64* v, int n) {
  QStringList out;
  for (int i = 0; i < n; ++i) out << QString::number(v[i]);
  return out.join('|');
}
bool AnyOf(const qint64* v, int n) {
  for (int i = 0; i < n; ++i)
    if (v[i]) return true;
  return false;
}

class PosReportsProperty : public OfficePropertyTest {
 protected:
  PosReportsProperty() : OfficePropertyTest(QDateTime(QDate(2026, 12, 16), QTime(9, 0))) {}
  void SetUp() override {
    OfficePropertyTest::SetUp();
    if (Stopped()) return;
    for (const PosPlace& p : kPosPlaces)
      if (p.direct)
        fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, SAUP_CODE2, SAUP_CODE3, DIRECT_MANAGE_YN) "
                "VALUES (:U, :N, :D, :L, :Y)",
                {{"U", p.code}, {"N", QStringLiteral("업장") + p.code}, {"D", p.department}, {"L", p.line}, {"Y", p.direct}});
    for (const char* department : {"0301", "0304", "0502", "0103"})
      fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('J0012', :D, :N)",
              {{"D", department}, {"N", QStringLiteral("부서") + department}});
    for (const char* line : {"030101", "030401", "050201", "010301"})
      fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('J0013', :D, :N)",
              {{"D", line}, {"N", QStringLiteral("라인") + line}});
  }

  // The kind of a menu's row valid on a date; empty without one.
  QString kindOn(const std::vector<MenuRows>& menus, int place, int menu, const QString& date) const {
    const auto& [pattern, k0, k1, k2] = menus[place * kMenus + menu];
    const int kinds[] = {k0, k1, k2};
    for (size_t i = 0; i < kPatterns[pattern].size(); ++i)
      if (QLatin1String(kPatterns[pattern][i].from) <= date && date <= QLatin1String(kPatterns[pattern][i].to))
        return QLatin1String(kKinds[kinds[i]]);
    return {};
  }

  QString run(const std::vector<MenuRows>& menus, const std::vector<Row>& rows) {
    ClearRows(fx.db());
    fx.exec("DELETE FROM JB010MS");
    for (int place = 0; place < kPosPlaceCount; ++place)
      for (int menu = 0; menu < kMenus; ++menu) {
        const auto& [pattern, k0, k1, k2] = menus[place * kMenus + menu];
        const int kinds[] = {k0, k1, k2};
        for (size_t i = 0; i < kPatterns[pattern].size(); ++i)
          fx.exec("INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_ITEM1, MENU_GUBUN_CODE, DATE_FROM, DATE_TO) "
                  "VALUES (:U, :M, '1', :K, :F, :T)",
                  {{"U", kPosPlaces[place].code}, {"M", QStringLiteral("M%1").arg(menu)}, {"K", kKinds[kinds[i]]},
                   {"F", kPatterns[pattern][i].from}, {"T", kPatterns[pattern][i].to}});
      }
    std::vector<Line> lines;
    std::vector<Pay> pays;
    std::vector<Sale> additional, adjustments;
    int bill = 0;
    const auto line = [&](const Line& l) {
      fx.exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, MENU_CODE, MENU_ITEM1, "
              "SALE_QTY, KOREAN_QTY, FOREIGN_QTY, SALE_AMT, NET_AMT, TIP_AMT, VAT_AMT) "
              "VALUES (:D, :U, '01', :B, 1, :Y, :M, :I, :Q, :Q, 0, :A, :N, 0, :V)",
              {{"D", l.date}, {"U", l.place}, {"B", QString::number(++bill)}, {"Y", l.sale < 0 ? "N" : "Y"},
               {"M", QStringLiteral("M%1").arg(l.menu)}, {"I", l.known ? "1" : "2"}, {"Q", l.qty}, {"A", l.sale},
               {"N", l.net}, {"V", l.vat}});
      lines.push_back(l);
    };
    const auto pay = [&](const Pay& p) {
      InsertPay(fx.db(), p, ++bill);
      pays.push_back(p);
    };
    for (const auto& [kind, day, placeIndex, pick, thousands, qty] : rows) {
      const QString date = QLatin1String(kDays[day]), place = QLatin1String(kPosPlaces[placeIndex].code);
      const qint64 amount = qint64(thousands) * 1100;
      switch (kind) {
        case kLine:
          line({date, place, pick % kMenus, pick != kMenus, amount, qint64(thousands) * 1000, qint64(thousands) * 100,
                thousands < 0 ? -qty : qty});
          break;
        case kPayment:
          pay({date, place, QLatin1String(kPayCodes[pick % 5]), amount});
          break;
        case kAdditional:
        case kAdjustment: {
          const Sale s{date, place, kind == kAdditional ? QLatin1String(kAdditionalCodes[pick % 3]) : QString(), amount,
                       qint64(thousands) * 1000, 0, qint64(thousands) * 100};
          if (!EnterSale(fx.db(), s, kind == kAdditional).isEmpty()) break;  // a place the office cannot enter for
          (kind == kAdditional ? additional : adjustments).push_back(s);
          break;
        }
        default:  // the whole day of a place a refund: a line taken back and its cash paid back
          line({kDay, place, pick % kMenus, true, -qint64(qAbs(thousands) + 1) * 1100, -qint64(qAbs(thousands) + 1) * 1000,
                -qint64(qAbs(thousands) + 1) * 100, -qty});
          pay({kDay, place, QStringLiteral("110"), -qint64(qAbs(thousands) + 1) * 1100});
      }
    }

    QStringList broken;
    // KFS020: per listed place.
    std::map<QString, std::array<qint64, kKfs020Count>> want;
    enum { kCha, kSale, kNet, kTip, kVat, kMoney, k110, k115, k120, k130, k150, kQty, kG1, kG2, kG3, kG4, kG5, kGita };
    const auto listed = [](const QString& place) {
      for (const PosPlace& p : kPosPlaces)
        if (place == QLatin1String(p.code)) return p.direct != nullptr;
      return false;
    };
    for (const Line& l : lines) {
      if (l.date != kDay || !listed(l.place)) continue;
      auto& v = want[l.place];
      v[kSale] += l.sale;
      v[kNet] += l.net;
      v[kVat] += l.vat;
      const QString kind = l.known ? kindOn(menus, placeIndexOf(l.place), l.menu, l.date) : QString();
      if (l.place == QLatin1String("1003")) v[kQty] += l.qty;
      else if (!kind.isEmpty() && !QStringList{"22", "32", "33", "53", "88", "99"}.contains(kind)) v[kQty] += l.qty;
      if (QStringList{"11", "21", "51", "71"}.contains(kind)) v[kG1] += l.net;
      else if (QStringList{"22", "23", "42", "52"}.contains(kind)) v[kG2] += l.net;
      else if (kind == QLatin1String("31")) v[kG3] += l.net;
      else if (kind == QLatin1String("33")) v[kG4] += l.net;
      else if (kind == QLatin1String("88")) v[kG5] += l.net;
      else v[kGita] += l.net;
    }
    for (const Pay& p : pays) {
      if (p.date != kDay || !listed(p.place) || p.payCode == QLatin1String("990")) continue;
      auto& v = want[p.place];
      v[kMoney] += p.amount;
      v[p.payCode == QLatin1String("110") ? k110 : p.payCode == QLatin1String("115") ? k115
                                          : p.payCode == QLatin1String("120") ? k120 : k130] += p.amount;
    }
    for (const auto* entries : {&additional, &adjustments})
      for (const Sale& s : *entries) {
        if (s.date != kDay || !listed(s.place)) continue;
        auto& v = want[s.place];
        v[kSale] += s.amount;
        v[kNet] += s.net;
        v[kVat] += s.vat;
        v[kMoney] += s.amount;
        const QString code = entries == &adjustments ? QStringLiteral("115") : s.payCode;
        v[code == QLatin1String("110") ? k110 : code == QLatin1String("115") ? k115 : code == QLatin1String("120") ? k120 : k150] +=
            s.amount;
      }
    QStringList expected, shown;
    for (auto& [place, v] : want) {
      v[kCha] = v[kSale] - v[kMoney];
      if (AnyOf(v.data(), kKfs020Count)) expected << place + '|' + Text(v.data(), kKfs020Count);
    }
    zelu::db::SqlQuery q(fx.db());
    q.run(Kfs020Sql(Kfs020Variant::Reference), {{"SALE_DATE", kDay}});
    while (q.next()) {
      std::array<qint64, kKfs020Count> v{};
      for (int i = 0; i < kKfs020Count; ++i) v[i] = q.value(QLatin1String(kKfs020Fields[i])).toLongLong();
      if (AnyOf(v.data(), kKfs020Count)) shown << q.str("UPJANG_CODE") + '|' + Text(v.data(), kKfs020Count);
    }
    q.close();
    if (expected != shown) broken << QStringLiteral("KFS020\n") + Difference(expected, shown);

    // KFS030 and KFS040: the lines of their departments' directly run places, with or without a
    // menu row.
    const std::pair<const char*, QStringList> reports[] = {{"KFS030", {"0301", "0304", "0308"}},
                                                           {"KFS040", {"0103", "0502", "0504"}}};
    for (const auto& [id, departments] : reports) {
      std::map<QString, std::map<QString, std::array<qint64, 8>>> byDepartment;
      for (const Line& l : lines) {
        const PosPlace& p = kPosPlaces[placeIndexOf(l.place)];
        if (l.date != kDay || !p.direct || QLatin1String(p.direct) != QLatin1String("Y") ||
            !departments.contains(QLatin1String(p.department)))
          continue;
        // A line without a menu row valid on the day counts, in no kind column.
        const QString kind = l.known ? kindOn(menus, placeIndexOf(l.place), l.menu, l.date) : QString();
        auto& v = byDepartment[QLatin1String(p.department)][QLatin1String(p.line)];
        const qint64 parts[] = {l.qty, l.net, 0, l.vat, kind == QLatin1String("31") ? l.sale : 0,
                                kind == QLatin1String("33") ? l.sale : 0, kind == QLatin1String("99") ? l.sale : 0, l.sale};
        for (int i = 0; i < 8; ++i) v[i] += parts[i];
      }
      QStringList want030, shown030;
      std::array<qint64, 8> total{};
      for (const auto& [department, byLine] : byDepartment) {
        std::array<qint64, 8> sub{};
        for (const auto& [line, v] : byLine) {
          want030 << QStringLiteral("%1|라인%2|").arg(department, line) + Text(v.data(), 8);
          for (int i = 0; i < 8; ++i) sub[i] += v[i];
        }
        want030 << department + QStringLiteral("|소계|") + Text(sub.data(), 8);
        for (int i = 0; i < 8; ++i) total[i] += sub[i];
      }
      if (!byDepartment.empty()) want030 << QStringLiteral("|총계|") + Text(total.data(), 8);
      q.run(QLatin1String(id) == QLatin1String("KFS030") ? Kfs030Sql() : Kfs040Sql(), {{"SALE_DATE", kDay}});
      QString department;
      while (q.next()) {
        if (!q.str("SAUP_NAME2").isEmpty()) department = q.str("SAUP_NAME2").mid(2);
        std::array<qint64, 8> v{};
        for (int i = 0; i < 8; ++i) v[i] = q.value(QLatin1String(kKfs030Fields[i])).toLongLong();
        const QString name = q.str("SAUP_NAME3");
        shown030 << (name == QStringLiteral("총계") ? QString() : department) + '|' + name + '|' + Text(v.data(), 8);
      }
      q.close();
      CompareLists(broken, QLatin1String(id), want030, shown030);
    }
    return broken.join('\n');
  }

  static int placeIndexOf(const QString& code) {
    for (int i = 0; i < kPosPlaceCount; ++i)
      if (code == QLatin1String(kPosPlaces[i].code)) return i;
    return 0;
  }

};

TEST_P(PosReportsProperty, EveryPlaceAndLineShowsTheDaysRowsByTheMenuRowValidThatDay) {
  CheckProperty(kDefaultCases, kMaxSize, [&] {
    const auto menus = *rc::gen::container<std::vector<MenuRows>>(
        kPosPlaceCount * kMenus,
        rc::gen::tuple(Uniform(0, 4), Uniform(0, kKindCount), Uniform(0, kKindCount), Uniform(0, kKindCount)));
    const auto kind = rc::gen::weightedOneOf<int>({{6, rc::gen::just(int(kLine))}, {4, rc::gen::just(int(kPayment))},
                                                   {1, rc::gen::just(int(kAdditional))},
                                                   {1, rc::gen::just(int(kAdjustment))},
                                                   {1, rc::gen::just(int(kRefundDay))}});
    const auto rows = *rc::gen::container<std::vector<Row>>(rc::gen::tuple(
        kind, Uniform(0, 4), Uniform(0, kPosPlaceCount), Uniform(0, kMenus + 1), Uniform(-20, 60), Uniform(1, 4)));
    const QString broken = run(menus, rows);
    if (!broken.isEmpty()) {
      RC_LOG() << broken.toStdString() << '\n';
      RC_FAIL("a point-of-sale report differs from the day's rows");
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Backends, PosReportsProperty, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace posreportsprop
