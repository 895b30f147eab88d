// The deposit-refund outlet's day list (KEI130) over a random period and random rows of its
// sales, refunds, refund-machine closings and payments around it (before the period, in the
// machine's 120-day reach, after it, of other places and POS): every day's figures and running
// totals equal a plain recomputation from the rows; a part without rows counts as zero in every
// running sum; both backends.
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <QDate>
#include <optional>
#include <tuple>

#include "accounting/closing/kei130.h"
#include "tests/accounting/property/gen.h"
#include "tests/accounting/property/officefixture.h"
#include "tests/accounting/property/officeprop.h"

using namespace officeprop;
using zelu::test::TestBackend;

namespace outletprop {

constexpr int kDefaultCases = 60;
constexpr int kMaxSize = 40;

// Dates from: inside a month, a month's first day, a business year's first day, 1 January.
const char* const kFroms[] = {"20261213", "20261201", "20261101", "20270101"};

enum Table { kSale, kRefund, kMachine, kPayment, kTables };
// table, day (from the date from), variant, quantity or count, amount (hundreds), second day
using Row = std::tuple<int, int, int, int, int, int>;

QString ymd(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }
QString num(const std::optional<qint64>& v) { return v ? QString::number(*v) : QString(); }
void add(std::optional<qint64>& to, qint64 v) { to = to.value_or(0) + v; }
QVariant orNull(const std::optional<qint64>& v) { return v ? QVariant(*v) : QVariant(); }

struct Outlet {
  struct Sale {
    QString date, place, pos;
    int qty;
  };
  struct Refund {
    QString date;
    bool sale;
    std::optional<qint64> amount;  // empty: written NULL
  };
  struct Machine {
    QString saleDate, device, ipgoDate;
    int count;
    std::optional<qint64> confirm, deposit;  // empty: written NULL
  };
  struct Payment {
    QString date, place, pos, payCode, remarks;
    qint64 amount;
  };
  std::vector<Sale> sales;
  std::vector<Refund> refunds;
  std::vector<Machine> machines;
  std::vector<Payment> payments;
};

// The list as the figures are defined, day by day from the date from to the date to.
QStringList Expected(const Outlet& r, const QString& from, const QString& to) {
  const QString from120 = ymd(QDate::fromString(from, "yyyyMMdd").addDays(-120));
  const auto dev9 = [](const Outlet::Machine& m) { return m.device == QLatin1String("9"); };
  const auto paid = [](const Outlet::Payment& p) {
    return p.place == QLatin1String("9005") && p.pos == QLatin1String("82") &&
           (p.payCode == QLatin1String("110") || p.payCode == QLatin1String("112"));
  };
  QStringList out;
  for (QDate day = QDate::fromString(from, "yyyyMMdd"); ymd(day) <= to; day = day.addDays(1)) {
    const QString d = ymd(day);
    std::optional<qint64> qty, retQty, retAmt, magamQty, magamAmt, jibul;
    qint64 saleSum = 0, retQtySum = 0, retAmtSum = 0, magamQtySum = 0, magamAmtSum = 0, jibulSum = 0;
    QString remarks;
    for (const auto& s : r.sales) {
      if (s.place != QLatin1String("9005")) continue;
      if (s.date == d && s.pos != QLatin1String("82")) add(qty, s.qty);
      if (from <= s.date && s.date <= d) saleSum += 1000 * s.qty;
    }
    for (const auto& f : r.refunds) {
      if (f.date == d) {
        add(retQty, f.sale ? 1 : -1);
        add(retAmt, f.amount.value_or(0));
      }
      if (from <= f.date && f.date <= d) {
        retQtySum += f.sale ? 1 : -1;
        retAmtSum += f.amount.value_or(0);
      }
    }
    for (const auto& m : r.machines) {
      if (dev9(m) && m.saleDate == d && retQty) {
        *retQty += m.count;
        *retAmt -= m.confirm.value_or(0);
      }
      if (dev9(m) && from120 <= m.saleDate && m.saleDate <= d) {
        retQtySum += m.count;
        retAmtSum -= m.confirm.value_or(0);
      }
      if (m.ipgoDate == d) {
        add(magamQty, m.count);
        add(magamAmt, m.deposit.value_or(0) - m.confirm.value_or(0));
      }
      if (from <= m.ipgoDate && m.ipgoDate <= d) {
        magamQtySum += m.count;
        magamAmtSum += m.deposit.value_or(0) - m.confirm.value_or(0);
      }
    }
    for (const auto& p : r.payments) {
      if (!paid(p)) continue;
      if (p.date == d) {
        add(jibul, p.amount);
        remarks = std::max(remarks, p.remarks);
      }
      if (from <= p.date && p.date <= d) jibulSum += p.amount;
    }
    // A running total of the closings and of the payments shows on a day with its own figure.
    out << QStringList{d,
                       num(qty),
                       num(saleSum),
                       num(retQty),
                       num(retQtySum),
                       num(retAmt),
                       num(retAmtSum),
                       num(magamQty),
                       magamQty ? num(magamQtySum) : QString(),
                       num(magamAmt),
                       magamAmt ? num(magamAmtSum) : QString(),
                       num(jibul),
                       jibul ? num(jibulSum) : QString(),
                       num(saleSum + jibulSum),
                       remarks}
               .join(QLatin1Char('|'));
  }
  return out;
}

class OutletProperty : public OfficePropertyTest {
 protected:
  OutletProperty() : OfficePropertyTest(QDateTime(QDate(2027, 3, 1), QTime(9, 0))) {}
  void SetUp() override {
    OfficePropertyTest::SetUp();
    if (Stopped()) return;
    fx.exec("DELETE FROM ZX020MS");
    for (QDate d(2026, 6, 1); d <= QDate(2027, 3, 31); d = d.addDays(1))
      fx.exec("INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE) VALUES (:D, :Y)",
              {{"D", ymd(d)}, {"Y", QString::number(d.dayOfWeek() % 7 + 1)}});
  }

  // Writes the rows and returns the list's rows as the screen's statement gives them.
  QStringList shown(const Outlet& r, const QString& from, const QString& to) {
    for (const char* table : {"IA010MS", "IA020MS", "IA050MS", "IA050DT"})
      fx.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    int n = 0;
    for (const auto& s : r.sales)
      fx.exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, SALE_QTY, SALE_AMT) "
              "VALUES (:D, :U, :P, :B, 1, 'Y', :Q, :A)",
              {{"D", s.date}, {"U", s.place}, {"P", s.pos}, {"B", QString::number(++n)}, {"Q", s.qty}, {"A", s.qty * 1000}});
    for (const auto& f : r.refunds)
      fx.exec("INSERT INTO IA050MS (RETURN_DATE, RETURN_NO, SALE_YN, RETURN_AMT) VALUES (:D, :N, :Y, :A)",
              {{"D", f.date}, {"N", QString::number(++n)}, {"Y", f.sale ? "Y" : "N"}, {"A", orNull(f.amount)}});
    for (const auto& m : r.machines)
      fx.exec("INSERT INTO IA050DT (SALE_DATE, DEVICE_ID, IPGO_DATE, CONFIRM_CNT, CONFIRM_AMT, DEPOSIT_AMOUNT) "
              "VALUES (:S, :DV, :I, :C, :A, :DP)",
              {{"S", m.saleDate}, {"DV", m.device}, {"I", m.ipgoDate}, {"C", m.count}, {"A", orNull(m.confirm)}, {"DP", orNull(m.deposit)}});
    for (const auto& p : r.payments)
      fx.exec("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT, REMARKS) "
              "VALUES (:D, :U, :P, :B, 'Y', :C, 1, :A, :R)",
              {{"D", p.date}, {"U", p.place}, {"P", p.pos}, {"B", QString::number(++n)}, {"C", p.payCode}, {"A", p.amount},
               {"R", p.remarks}});
    const QString from120 = ymd(QDate::fromString(from, "yyyyMMdd").addDays(-120));
    return officeprop::Rows(fx.db(), TfrmKEI130::ListSql(), {{"F", from}, {"T", to}, {"F120", from120}});
  }

};

TEST_P(OutletProperty, EveryDayAndRunningTotalIsTheSumOfItsRows) {
  CheckProperty(kDefaultCases, kMaxSize, [&] {
    const QDate from = QDate::fromString(QLatin1String(kFroms[*Uniform(0, 4)]), "yyyyMMdd");
    const int length = *Uniform(0, 40);
    const QDate to = from.addDays(length);
    // Mostly inside the period; else at the edges of the period and of the machine's reach.
    const auto day = rc::gen::weightedOneOf<int>(
        {{6, Uniform(0, length + 1)}, {2, rc::gen::elementOf(std::vector<int>{-121, -120, -119, -1, length + 1})},
         {1, Uniform(-130, 0)}});
    const auto rows = *rc::gen::container<std::vector<Row>>(
        rc::gen::tuple(Uniform(0, int(kTables)), day, Uniform(0, 4), Uniform(-3, 20), Uniform(-50, 100), day));
    Outlet r;
    const auto at = [&](int offset) { return ymd(from.addDays(offset)); };
    for (const auto& [table, offset, variant, qty, hundreds, offset2] : rows) {
      const qint64 amount = qint64(hundreds) * 100;
      switch (table) {
        case kSale:  // the outlet's POS, its POS "82", another place
          r.sales.push_back({at(offset), variant == 3 ? "5001" : "9005", variant == 1 ? "82" : "01", qty});
          break;
        case kRefund:  // a refund or its cancel, one without an amount
          r.refunds.push_back({at(offset), variant != 0,
                               variant == 3 ? std::nullopt : std::optional<qint64>(variant != 0 ? amount : -amount)});
          break;
        case kMachine: {  // the counter machine "9" or another, counted and paid in on its own day; empty amounts
          const std::optional<qint64> confirm = variant == 1 ? std::nullopt : std::optional<qint64>(amount);
          const std::optional<qint64> deposit = variant == 3 ? std::nullopt : std::optional<qint64>(qint64(hundreds + variant) * 100);
          r.machines.push_back({at(offset), variant < 2 ? "9" : "1", at(offset2), qty, confirm, deposit});
          break;
        }
        case kPayment: {  // cash and advances to the outlet; a card line, the outlet's own POS
          static const char* const codes[] = {"110", "112", "130", "110"};
          r.payments.push_back({at(offset), "9005", variant == 3 ? "01" : "82", codes[variant],
                                QString(QChar(QLatin1Char('A' + (qty + 3) % 5))), -amount});
          break;
        }
      }
    }
    const QStringList want = Expected(r, ymd(from), ymd(to)), got = shown(r, ymd(from), ymd(to));
    if (want != got) {
      RC_LOG() << "period " << ymd(from).toStdString() << "-" << ymd(to).toStdString() << '\n'
               << Difference(want, got).toStdString() << '\n';
      RC_FAIL("the outlet's day list differs from its rows");
    }
  });
}

// Found cases: a refund written without an amount counts 0 in its day's refund amount.
TEST_P(OutletProperty, FoundCasesShowTheirRows) {
  Outlet r;
  r.refunds.push_back({"20261213", true, std::nullopt});
  EXPECT_EQ(shown(r, "20261213", "20261213").join('\n').toStdString(),
            Expected(r, "20261213", "20261213").join('\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Backends, OutletProperty, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace outletprop
