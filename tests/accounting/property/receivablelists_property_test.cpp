// The receivable lists searched as the office searches them, over random charges of members at
// places with and without their name rows and at the collection place, collections posted
// through the collection popup in cash, by deposit and by transfer (the last two under pay codes
// without a name row), and credit payment lines of the outlets, for a random period, member and
// place (or all):
// - KBS030: every settlement of the period is a row, named or not; the footers are their count
//   and sum;
// - KBS040: every place and date of the member's charges in the period is a row; the payment
//   lines hold every payment of the member per date with the balance of the current row's place
//   after it; the billing letter KBP040 has the same lines, its paid column holds every payment
//   of the period and its last balance is what the member owed at the period's end (a payment
//   after the period is not set against it);
// - KBS060: every date and place of the outlets' credit payments is a row, whatever the place's
//   name row, with its lines adding up to it;
// both backends.
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <QLocale>
#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "accounting/receivables/kbs030.h"
#include "accounting/receivables/kbs040.h"
#include "accounting/receivables/kbs040_print.h"
#include "accounting/receivables/kbs060.h"
#include "shell/createform.h"
#include "shell/screenfactory.h"
#include "tests/accounting/property/gen.h"
#include "tests/accounting/property/officefixture.h"
#include "tests/accounting/property/officeprop.h"
#include "tests/accounting/property/officesaves.h"

void RegisterReceivablesScreens();

using namespace officeprop;
using zelu::test::TestBackend;

namespace receivablelistsprop {

constexpr int kDefaultCases = 25;
constexpr int kMaxSize = 20;

// The period searched is 20261210 to 20261220; rows fall inside, before and after it.
const QString kFrom = QStringLiteral("20261210"), kTo = QStringLiteral("20261220");
const char* const kDays[] = {"20261205", "20261210", "20261212", "20261215", "20261215", "20261220", "20261223"};
constexpr int kDayCount = 7;
// Places: two named, one without its name row (charged, never collected at), the collection place.
const char* const kChargePlaces[] = {"1001", "2001", "7001", "9991"};
const char* const kCreditCodes[] = {"130", "150", "170", "110"};  // 110 is no credit

enum Kind { kCharge, kCollection, kCredit, kKinds };
// kind, day, member, place, pick, amount (thousands)
using Row = std::tuple<int, int, int, int, int, int>;

struct Entry {
  QString member, date, place, code;
  qint64 amount;
};

// The name a list shows for a code without its name row: empty, or one that says so.
QString Unnamed(QString name) { return name.startsWith(QStringLiteral("(미등록")) ? QString() : name; }
QString Won(qint64 v) { return QLocale(QLocale::English).toString(v); }
QString PlaceName(const QString& place) {
  return place == QLatin1String("7001") ? QString() : place == QLatin1String("9991") ? QStringLiteral("미수수납")
                                                                                     : QStringLiteral("영업장") + place;
}
QString MethodName(const QString& code) { return code == QLatin1String("110") ? QStringLiteral("현금") : QString(); }

class ReceivableListsProperty : public OfficePropertyTest {
 protected:
  ReceivableListsProperty() : OfficePropertyTest(QDateTime(QDate(2026, 12, 28), QTime(9, 0))) {}
  void SetUp() override {
    OfficePropertyTest::SetUp();
    if (Stopped()) return;
    RegisterReceivablesScreens();
    fx.exec("DELETE FROM BB010MS");
    for (const char* m : kMembers)
      fx.exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES (:M, :N)", {{"M", m}, {"N", QStringLiteral("회원") + m}});
  }

  template <class Screen>
  std::unique_ptr<Screen> open(const char* id) {
    std::unique_ptr<Screen> screen(static_cast<Screen*>(ScreenFactory::createProgram(QLatin1String(id))));
    if (screen) screen->show();
    return screen;
  }

  QString run(const std::vector<Row>& rows, int member, int place) {
    ClearRows(fx.db());
    std::vector<Entry> charges, settlements, credits;
    int bill = 0;
    for (const auto& [kind, day, memberIndex, placeIndex, pick, thousands] : rows) {
      const QString date = QLatin1String(kDays[day]), m = QLatin1String(kMembers[memberIndex]);
      if (kind == kCharge) {
        // Charges up to the period's end; the letter's balance is then all of them.
        if (date > kTo) continue;
        const Charge c{m, date, QLatin1String(kChargePlaces[placeIndex]), qint64(thousands) * 1000};
        InsertCharge(fx.db(), c);
        charges.push_back({c.member, c.date, c.place, {}, c.amount});
      } else if (kind == kCollection) {
        // Collections in the period and after it, each kind of its own or all three.
        if (date < kFrom) continue;
        Collection c{m, date, QLatin1String(kChargePlaces[placeIndex % 3])};
        // A drawn amount of 0 or more takes at most what the member owes; a negative one tries
        // its size, more than is owed as often as not, and is refused whole.
        const qint64 owed = OwedBy(charges, settlements, m);
        const qint64 extra = pick == 1 ? 500 : pick == 2 ? 700 : pick == 3 ? 1200 : 0, parts = pick == 3 ? 3 : 1;
        qint64 amount = (qAbs(thousands) + 1) * 1000;
        if (thousands >= 0 && (owed - extra) / parts >= 1) amount = std::min(amount, (owed - extra) / parts);
        if (pick == 0 || pick == 3) c.cash = amount;
        if (pick == 1 || pick == 3) c.deposit = amount + 500;
        if (pick == 2 || pick == 3) c.transfer = amount + 700;
        // The ends of the draw take the two sides of "no more than is owed": a total of exactly
        // what is owed (50 and up) or of one won more (-6 and down), its first part made up to it.
        const bool exactly = owed > 0 && thousands >= 50, oneMore = owed >= 0 && thousands <= -6;
        if (exactly || oneMore) {
          qint64& first = pick == 1 ? c.deposit : pick == 2 ? c.transfer : c.cash;
          const qint64 rest = c.total() - first, want = owed + (oneMore ? 1 : 0);
          if (want - rest >= 1) first = want - rest;
        }
        const QString refusal = Collect(fx.messages, c);
        // A place without its row is none the closing could count the collection at: refused.
        if (c.place == QLatin1String("7001")) {
          if (refusal != QStringLiteral("처리영업장이(가) 등록되지 않은 코드입니다 (7001)."))
            return QStringLiteral("a collection at a place without its row: ") + refusal;
          continue;
        }
        if (c.total() > owed) {
          if (!refusal.contains(kMoreThanOwedText)) return QStringLiteral("a collection of more than is owed: ") + refusal;
          continue;
        }
        if (!refusal.isEmpty()) return QStringLiteral("a collection refused: ") + refusal;
        for (const auto& [code, part] : {std::pair{"110", c.cash}, {"115", c.deposit}, {"400", c.transfer}})
          if (part) settlements.push_back({m, date, c.place, QLatin1String(code), part});
      } else {
        const Pay p{date, QLatin1String(kChargePlaces[placeIndex % 3]), QLatin1String(kCreditCodes[pick]),
                    qint64(thousands) * 1000};
        InsertPay(fx.db(), p, ++bill);
        if (pick != 3) credits.push_back({{}, p.date, p.place, p.payCode, p.amount});
      }
    }
    const QString memberNo = member >= 0 ? QLatin1String(kMembers[member]) : QString();
    const QString placeCode = place >= 0 ? QLatin1String(kChargePlaces[place]) : QString();
    QStringList broken;
    const auto compare = [&](const QString& what, const QStringList& want, const QStringList& got) {
      CompareLists(broken, what, want, got);
    };

    // KBS030: the settlements of the period (of the member).
    {
      QStringList want, got;
      qint64 sum = 0;
      for (const Entry& s : settlements) {
        if (s.date < kFrom || s.date > kTo || (member >= 0 && s.member != memberNo)) continue;
        want << QStringList{s.member, QStringLiteral("회원") + s.member, s.date, MethodName(s.code), QString::number(s.amount)}.join('|');
        sum += s.amount;
      }
      want.sort();
      want << Won(want.size()) + '|' + Won(sum);
      auto screen = open<TfrmKBS030>("KBS030");
      screen->med_ipgum_date_from->setText(kFrom);
      screen->med_ipgum_date_to->setText(kTo);
      screen->edt_Member_No->setText(memberNo);
      screen->bbtSearch->click();
      const zelu::grid::Grid* g = screen->rgrGrid;
      for (int r = 0; r < g->rowCount(); ++r)
        got << QStringList{g->cell(r, 0), g->cell(r, 1), QString(g->cell(r, 2)).remove('-'), Unnamed(g->cell(r, 3)),
                           QString::number(g->value(r, 4).toLongLong())}
                   .join('|');
      got.sort();
      got << screen->rgrGrid->footerText(0) + '|' + screen->rgrGrid->footerText(4);
      compare(QStringLiteral("KBS030"), want, got);
    }

    // KBS040 and its letter: the member's charges, payments and balance.
    if (member >= 0) {
      std::map<std::pair<QString, QString>, qint64> lines;  // date, place
      qint64 owed = 0, paid = 0;  // up to the period's end
      for (const Entry& c : charges) {
        if (c.member != memberNo || c.place == QLatin1String("9991")) continue;
        owed += c.amount;
        if (c.date >= kFrom) lines[{c.date, c.place}] += c.amount;
      }
      std::map<QString, qint64> paidOn;  // every payment of the member per date
      for (const Entry& s : settlements)
        if (s.member == memberNo) {
          paidOn[s.date] += s.amount;
          if (s.date <= kTo) paid += s.amount;
        }
      QStringList want, got;
      qint64 sum = 0;
      for (const auto& [key, amount] : lines) {
        want << QStringList{key.first, PlaceName(key.second), QString::number(amount)}.join('|');
        sum += amount;
      }
      want << Won(want.size()) + '|' + Won(sum);
      auto screen = open<TfrmKBS040>("KBS040");
      screen->med_sale_date_from->setText(kFrom);
      screen->med_sale_date_to->setText(kTo);
      screen->edt_Member_No->setText(memberNo);
      screen->wlb_Member_Name->setText(QStringLiteral("회원") + memberNo);
      screen->bbtSearch->click();
      const zelu::grid::Grid* g = screen->rgrGrid;
      for (int r = 0; r < g->rowCount(); ++r)
        got << QStringList{QString(g->cell(r, 0)).remove('-'), Unnamed(g->cell(r, 1)), QString::number(g->value(r, 2).toLongLong())}
                   .join('|');
      got << screen->rgrGrid->footerText(0) + '|' + screen->rgrGrid->footerText(2);
      compare(QStringLiteral("KBS040 ") + memberNo, want, got);

      if (!lines.empty()) {
        // The payment lines beside the first row: each date's payments, the balance of the row's
        // place (its charges of every date less every payment) after that date.
        const QString rowPlace = lines.begin()->first.second;
        std::map<QString, qint64> net;
        for (const Entry& c : charges)
          if (c.member == memberNo && c.place == rowPlace) net[c.date] += c.amount;
        for (const auto& [date, amount] : paidOn) net[date] -= amount;
        qint64 running = 0;
        for (auto& [date, v] : net) v = running += v;
        QStringList wantPaid, gotPaid;
        for (const auto& [date, amount] : paidOn) wantPaid << QStringLiteral("%1|%2|%3").arg(date).arg(amount).arg(net[date]);
        // Beside the list, what the member owes at the period's end, as the letter says.
        wantPaid << QString::number(owed - paid);
        std::map<QString, std::pair<qint64, qint64>> byDate;
        const zelu::grid::Grid* p = screen->RealGrid1;
        for (int r = 0; r < p->rowCount(); ++r) {
          auto& d = byDate[QString(p->cell(r, 0)).remove('-')];
          d.first += p->value(r, 2).toLongLong();
          d.second = p->value(r, 3).toLongLong();
        }
        for (const auto& [date, d] : byDate) gotPaid << QStringLiteral("%1|%2|%3").arg(date).arg(d.first).arg(d.second);
        gotPaid << QString::number(screen->wNumLabel1->Value());
        compare(QStringLiteral("KBS040 payments ") + memberNo, wantPaid, gotPaid);

        // The letter: the same lines, the period's payments in its paid column, the member's debt
        // at the period's end last.
        std::unique_ptr<TfrmKBP040> letter(CreateForm<TfrmKBP040>());
        letter->Open(kFrom, kTo, memberNo);
        QStringList wantLetter, gotLetter;
        for (const auto& [key, amount] : lines) wantLetter << QStringList{key.first, PlaceName(key.second), QString::number(amount)}.join('|');
        wantLetter << QStringLiteral("paid %1 owed %2").arg(paid).arg(owed - paid);
        qint64 letterPaid = 0, last = 0;
        for (int r = 0; r < letter->cdsQuery.rowCount(); ++r) {
          gotLetter << QStringList{letter->cdsQuery.text(r, QStringLiteral("SALE_DATE")).remove('-'),
                                   Unnamed(letter->cdsQuery.text(r, QStringLiteral("UPJANG_NAME"))),
                                   QString::number(letter->cdsQuery.int64(r, QStringLiteral("SALE_AMT")))}
                           .join('|');
          letterPaid += letter->cdsQuery.int64(r, QStringLiteral("IPGUM_AMT"));
          last = letter->cdsQuery.int64(r, QStringLiteral("MI_IPGUM_AMT"));
        }
        gotLetter << QStringLiteral("paid %1 owed %2").arg(letterPaid).arg(last);
        compare(QStringLiteral("KBP040 ") + memberNo, wantLetter, gotLetter);
      }
    }

    // KBS060: the outlets' credit payments of the period (of the place) per date and place.
    {
      std::map<std::pair<QString, QString>, qint64> byDay;
      for (const Entry& c : credits)
        if (c.date >= kFrom && c.date <= kTo && (place < 0 || c.place == placeCode)) byDay[{c.date, c.place}] += c.amount;
      QStringList want, got;
      qint64 sum = 0;
      for (const auto& [key, amount] : byDay) {
        want << QStringList{key.first, key.second, PlaceName(key.second), QString::number(amount)}.join('|');
        sum += amount;
      }
      want << Won(want.size()) + '|' + Won(sum);
      auto screen = open<TfrmKBS060>("KBS060");
      screen->medSaleDateFrom->setText(kFrom);
      screen->medSaleDateTo->setText(kTo);
      screen->edtUpjangCode->setText(placeCode);
      screen->bbtSearch->click();
      const zelu::grid::Grid* g = screen->rgrGrid;
      for (int r = 0; r < g->rowCount(); ++r)
        got << QStringList{QString(g->cell(r, 0)).remove('-'), g->cell(r, 1), Unnamed(g->cell(r, 2)),
                           QString::number(g->value(r, 3).toLongLong())}
                   .join('|');
      got << screen->rgrGrid->footerText(0) + '|' + screen->rgrGrid->footerText(3);
      // The first row's lines add up to it.
      if (g->rowCount() > 0) {
        qint64 lines = 0;
        for (int r = 0; r < screen->RealGrid1->rowCount(); ++r) lines += screen->RealGrid1->value(r, 8).toLongLong();
        if (lines != g->value(0, 3).toLongLong())
          broken << QStringLiteral("KBS060: the first row's lines add up to %1, not %2").arg(lines).arg(g->value(0, 3).toLongLong());
      }
      compare(QStringLiteral("KBS060 ") + placeCode, want, got);
    }
    return broken.join('\n');
  }

};

TEST_P(ReceivableListsProperty, EveryChargeSettlementAndCreditLineIsListedAndCounted) {
  CheckProperty(kDefaultCases, kMaxSize, [&] {
    const auto rows = *rc::gen::container<std::vector<Row>>(rc::gen::tuple(
        Uniform(0, kKinds), Uniform(0, kDayCount), Uniform(0, 3), Uniform(0, 4), Uniform(0, 4), Uniform(-10, 60)));
    const int member = *Uniform(-1, 3), place = *Uniform(-1, 3);
    const QString broken = run(rows, member, place);
    if (!broken.isEmpty()) {
      RC_LOG() << broken.toStdString() << '\n';
      RC_FAIL("a receivable list differs from its rows");
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Backends, ReceivableListsProperty, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace receivablelistsprop
