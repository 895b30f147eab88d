// The receivable balances by guest type (KES071) and by parent member (KES080) at a random
// sale date over random charges and collections of the eight months around it (negative ones,
// collections settling another day's charge, collection bills, rows after the date, a guest
// type without a name row, a member without a member row): the earlier months are closed by the
// closing's receivable step, and every row's beginning balance, month figures, ending and ageing
// columns, and the statement's total, equal a plain recomputation from the rows, every member's
// balance on a line of its own guest type; both backends.
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <QDate>
#include <QRegularExpression>
#include <map>
#include <tuple>

#include "accounting/closing/closingstep.h"
#include "accounting/closing/kei010_procs.h"
#include "reports/receivables/balances.h"
#include "tests/accounting/property/gen.h"
#include "tests/accounting/property/officefixture.h"
#include "tests/accounting/property/officeprop.h"

using namespace officeprop;
using zelu::test::TestBackend;

namespace receivableprop {

constexpr int kDefaultCases = 60;
constexpr int kMaxSize = 40;

const char* const kSaleDates[] = {"20261215", "20261201", "20261130", "20270101", "20270228"};
// Members: guest type (T3 has no name row), parent member. M6 is not in the member table.
struct Member {
  const char *no, *type, *parent;
};
const Member kMembersOf[] = {{"M1", "T1", "M1"}, {"M2", "T1", "M1"}, {"M3", "T1", "M3"},
                             {"M4", "T2", "M3"}, {"M5", "T3", "M5"}, {"M6", nullptr, nullptr}};
constexpr int kMemberCount = 6;

// charge?, member, day (back from the sale date), place or settled day pick, amount (hundreds)
using Row = std::tuple<bool, int, int, int, int>;

struct Entry {
  QString member, date, place;
  qint64 amount;
};

QString ymd(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

// Charges and collections (by the day they were collected) of a member, as eleven figures of
// the list at the sale date: beginning, charge, collection, ending, current, 30-59 … over 180.
struct Figures {
  qint64 v[11] = {};
  bool any = false;
  void add(const Figures& o) {
    for (int i = 0; i < 11; ++i) v[i] += o.v[i];
    any = any || o.any;
  }
  QString text() const {
    QStringList out;
    for (qint64 x : v) out << QString::number(x);
    return out.join('|');
  }
};

Figures FiguresOf(const QString& member, const std::vector<Entry>& charges, const std::vector<Entry>& collections,
                  const QDate& saleDate) {
  Figures f;
  const QString d = ymd(saleDate), month = d.left(6);
  const auto monthsBack = [&](const QString& date) {
    const QDate x = QDate::fromString(date, "yyyyMMdd");
    return (saleDate.year() - x.year()) * 12 + saleDate.month() - x.month();
  };
  // A collection counts as a negative part of the balance.
  const auto count = [&](const Entry& e, bool charge) {
    if (e.member != member || e.date > d) return;
    const qint64 part = charge ? e.amount : -e.amount;
    f.any = true;
    if (e.date.left(6) == month) {
      f.v[charge ? 1 : 2] += e.amount;
      f.v[4] += part;
    } else {
      f.v[0] += part;
      f.v[4 + std::min(monthsBack(e.date), 6)] += part;
    }
    f.v[3] += part;
  };
  for (const Entry& c : charges)
    if (c.place != QLatin1String("9991")) count(c, true);
  for (const Entry& c : collections) count(c, false);
  return f;
}

class ReceivableProperty : public OfficePropertyTest {
 protected:
  ReceivableProperty() : OfficePropertyTest(QDateTime(QDate(2027, 3, 5), QTime(9, 0))) {}
  void SetUp() override {
    OfficePropertyTest::SetUp();
    if (Stopped()) return;
    RegisterClosingProcedures();
    for (const char* table : {"BB010MS", "ZX010MS"}) fx.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0006', 'T1', '개인'), ('Z0006', 'T2', '법인')");
    for (const Member& m : kMembersOf)
      if (m.type)
        fx.exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME, GUEST_TYPE, CAP_MEMBER_NO) VALUES (:A, :B, :C, :D)",
                {{"A", m.no}, {"B", QStringLiteral("회원") + m.no}, {"C", m.type}, {"D", m.parent}});
  }

  // Writes the rows and closes every month before the sale date's through the closing's figures
  // on the month's last day (its receivables recompute the month's rows from its first day).
  void write(const std::vector<Entry>& charges, const std::vector<Entry>& collections, const QDate& saleDate,
             const QDate& earliest) {
    for (const char* table : {"KB020MS", "KB020DS", "KB050MS", "KF050MS"})
      fx.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    for (const Entry& c : charges)
      fx.exec("INSERT INTO KB020MS (MEMBER_NO, SALE_DATE, UPJANG_CODE, SALE_AMT) VALUES (:M, :D, :U, :A)",
              {{"M", c.member}, {"D", c.date}, {"U", c.place}, {"A", c.amount}});
    // The settled charge's day is in SALE_DATE, the day of the collection in REAL_DATE.
    for (const Entry& c : collections)
      fx.exec("INSERT INTO KB020DS (MEMBER_NO, SALE_DATE, UPJANG_CODE, REAL_DATE, REAL_UPJANG, PAY_CODE, INCOMING) "
              "VALUES (:M, :S, '9991', :D, '1001', '110', :A)",
              {{"M", c.member}, {"S", c.place}, {"D", c.date}, {"A", c.amount}});
    for (QDate m(earliest.year(), earliest.month(), 1); m < QDate(saleDate.year(), saleDate.month(), 1); m = m.addMonths(1)) {
      zelu::db::ProcParams params;
      params.setValue("ASALE_DATE", ymd(m.addMonths(1).addDays(-1)));
      params.setValue("AUPJANG_CODE", "%");
      params.setValue("AU_EMP_NO", LoginEmpNo);
      params.setValue("AU_IP", LocalIP);
      params.setValue("AEDITSTATUS", "2");
      // The figures the closing's last step writes for the day, the month's receivable rows among them.
      const auto step = ReadClosingStep(params);
      ASSERT_TRUE(step) << params.value("AERROR_MSG").toStdString();
      zelu::db::DbTransaction tx(fx.db());
      WriteClosingFigures(fx.db(), *step);
      tx.commit();
    }
  }

};

TEST_P(ReceivableProperty, EveryBalanceRowAndTotalIsTheSumOfItsMembersRows) {
  CheckProperty(kDefaultCases, kMaxSize, [&] {
    const QDate saleDate = QDate::fromString(QLatin1String(kSaleDates[*Uniform(0, 5)]), "yyyyMMdd");
    // Days back: this month and every ageing month, month borders, a few days after the date.
    const auto back = rc::gen::weightedOneOf<int>(
        {{5, Uniform(0, 240)}, {2, rc::gen::elementOf(std::vector<int>{0, 1, 14, 15, 31, 59, 181, 182, -1, -5})}});
    const auto rows = *rc::gen::container<std::vector<Row>>(
        rc::gen::tuple(rc::gen::arbitrary<bool>(), Uniform(0, kMemberCount), back, Uniform(0, 4), Uniform(-20, 100)));
    std::vector<Entry> charges, collections;
    QDate earliest = saleDate;
    for (const auto& [charge, member, days, pick, hundreds] : rows) {
      const QDate date = saleDate.addDays(-days);
      earliest = std::min(earliest, date);
      const QString no = QLatin1String(kMembersOf[member].no);
      if (charge)  // a place's charge, or a collection bill of the collection place
        charges.push_back({no, ymd(date), pick == 3 ? "9991" : "1001", qint64(hundreds) * 100});
      else  // settling a charge of the same day, of 40 days before, or of a later day
        collections.push_back({no, ymd(date), ymd(date.addDays(pick == 1 ? -40 : pick == 2 ? 3 : 0)), qint64(hundreds) * 100});
    }
    write(charges, collections, saleDate, earliest);

    // KES071: one row per guest type, one without its name row and the members without a
    // member row (no guest type) too, so the total is every member's; KES080: one row per
    // parent member of T1.
    std::map<QString, Figures> byType, byParent;
    Figures total;
    for (const Member& m : kMembersOf) {
      const Figures f = FiguresOf(QLatin1String(m.no), charges, collections, saleDate);
      byType[m.type ? QLatin1String(m.type) : QLatin1String("")].add(f);
      total.add(f);
      if (m.type && QLatin1String(m.type) == QLatin1String("T1")) byParent[QLatin1String(m.parent)].add(f);
    }
    QStringList wantTypes, wantParents;
    for (const auto& [type, f] : byType)
      if (f.any) wantTypes << QStringLiteral("2|%1|%2").arg(type, f.text());
    wantTypes.sort();
    for (const auto& [parent, f] : byParent)
      if (f.any) wantParents << QStringLiteral("%1|%2").arg(parent, f.text());
    const QString d = ymd(saleDate);
    QStringList gotTypes = officeprop::Rows(fx.db(), BalanceSql(BalanceKind::GuestType), {{"ASALE_DATE", d}});
    for (QString& row : gotTypes) row.remove(QRegularExpression(QStringLiteral("\\|[^|]*(?=(\\|-?\\d+){11}$)")));  // the name
    QStringList gotParents = officeprop::Rows(fx.db(), BalanceSql(BalanceKind::ParentMember), {{"ASALE_DATE", d}, {"AGUEST_TYPE", "T1"}});
    for (QString& row : gotParents) row.remove(QRegularExpression(QStringLiteral("\\|[^|]*(?=(\\|-?\\d+){11}$)")));
    const QStringList wantTotal{wantTypes.isEmpty() ? QStringLiteral("||||||||||") : total.text()};
    const QStringList gotTotal = officeprop::Rows(fx.db(), BalanceSumSql(BalanceKind::GuestType), {{"ASALE_DATE", d}});
    if (wantTypes != gotTypes || wantParents != gotParents || wantTotal != gotTotal) {
      RC_LOG() << "sale date " << d.toStdString() << "\nKES071\n"
               << Difference(wantTypes, gotTypes).toStdString() << "\nKES080\n"
               << Difference(wantParents, gotParents).toStdString() << "\ntotal\n"
               << Difference(wantTotal, gotTotal).toStdString() << '\n';
      RC_FAIL("a receivable balance differs from its rows");
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Backends, ReceivableProperty, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace receivableprop
