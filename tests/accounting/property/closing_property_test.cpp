// Random sequences of the office's day: POS and receivable rows arriving for open days,
// additional sales and adjustments entered by the office, closings, cancellations and
// re-closings in the order the closing screen allows. After every step each closed day's
// figures (sales, collections, receivables, card usage) and the month rows equal a plain
// recomputation from the fixture's rows, an entry on a closed day is refused and changes
// nothing, and an open day has no figures; both backends. The office's entries go through
// their own saves: additional sales and adjustments through their procedures, receivable
// collections through the collection popup (its bill and payment line on the collection place
// are sales and takings of that place), payments to the deposit-refund outlet through theirs
// (no takings: the collections recomputed leave them out). The sequences are long enough that
// every day is closed again after a cancellation in some sequence of the run.
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <algorithm>
#include <tuple>

#include "accounting/closing/kei010_procs.h"
#include "accounting/closing/kei020_procs.h"
#include "accounting/closing/kei030_procs.h"
#include "accounting/closing/kei130_procs.h"
#include "platform/db/dberror.h"
#include "shell/closedday.h"
#include "tests/accounting/closing/closingsteps.h"
#include "tests/accounting/property/gen.h"
#include "tests/accounting/property/officefixture.h"
#include "tests/accounting/property/officeprop.h"
#include "tests/accounting/property/officesaves.h"

void RegisterReceivablesScreens();

using namespace officeprop;
using zelu::db::DbConnection;
using zelu::test::TestBackend;

namespace closingprop {

// Four days over a month border and a business-year border (1 November).
const QStringList kDays{"20261030", "20261031", "20261101", "20261102"};
const QStringList kMonths{"202610", "202611"};

enum Kind {
  kPosSale, kPosPay, kCardLine, kCharge, kCollection, kExtra, kAdjustment, kOutletPay, kClose, kCancel, kKinds
};
const char* const kKindNames[] = {"pos sale", "pos payment", "card line", "charge", "collection",
                                  "additional sale", "adjustment", "outlet payment", "close", "cancel"};
// kind, day, place, pick, amount (thousands, may be negative)
using Op = std::tuple<int, int, int, int, int>;
// The ends of the amount's draw (-30..30) stand for boundaries: a collection of exactly what is
// owed (25 and up) or of one won more (-25 and down); an additional sale one won off its parts.
constexpr int kOwedExactly = 25, kOwedOneMore = -25;
const QString kOffItsPartsText = QStringLiteral("세부 금액의 합계");

constexpr int kDefaultCases = 60;
constexpr int kMaxSize = 30;
// Sequences this long close, cancel and close again each of the four days in some sequence of
// the default run; the run checks that they did.
constexpr int kShortest = 16, kLongest = 48;

// How often each day was closed again after a cancellation, over the whole run.
int reclosed[4] = {};

class Office {
 public:
  Office(DbConnection& db, zelu::test::MessageRecorder& messages) : db_(db), messages_(messages) {}

  // Runs one step; a broken expectation is returned as text.
  QString step(const Op& op) {
    auto [kind, dayIndex, placeIndex, pick, thousands] = op;
    // Most closings take the first open day and most cancellations the last closed one, as
    // the office works; the others try any day.
    if ((kind == kClose || kind == kCancel) && pick < 3) {
      const int open = int(std::count_if(kDays.begin(), kDays.end(), [&](const QString& d) { return closed_.count(d); }));
      if (kind == kClose && open < kDays.size()) dayIndex = open;
      if (kind == kCancel && open > 0) dayIndex = open - 1;
    }
    const QString day = kDays[dayIndex];
    const QString place = QString::fromLatin1(kPlaces[placeIndex].code);
    const bool closed = closed_.count(day) > 0;
    const qint64 amount = qint64(thousands) * 1100;
    switch (kind) {
      case kPosSale:
      case kPosPay:
      case kCardLine:
      case kCharge:
        if (closed) return {};  // the POS and the desks feed open days only
        feed(kind, day, place, pick, thousands);
        return {};
      case kCollection: {
        // A member's receivable collected in cash, by deposit or by transfer, for a place.
        Collection c{QString::fromLatin1(kMembers[pick % 3]), day, place};
        // A drawn amount of 0 or more takes at most what the member owes; a negative one tries
        // its size, more than is owed as often as not. The ends of the draw take the two sides
        // of "no more than is owed": exactly what is owed (when something is), and one won more.
        const qint64 owedNow = OwedBy(f_.charges, f_.collections, c.member);
        qint64 amount = (qAbs(thousands) + 1) * 1000;
        if (thousands >= 0 && owedNow > 0) amount = std::min(amount, owedNow);
        if (owedNow > 0 && thousands >= kOwedExactly) amount = owedNow;
        if (owedNow >= 0 && thousands <= kOwedOneMore) amount = owedNow + 1;
        (pick == 3 ? c.transfer : pick == 2 ? c.deposit : c.cash) = amount;
        const QString refusal = Collect(messages_, c);
        const bool owed = amount <= owedNow;
        if (closed && !refusal.contains(kClosedDayText))
          return QStringLiteral("a collection on the closed day %1: \"%2\"").arg(day, refusal);
        if (!closed && !owed && !refusal.contains(kMoreThanOwedText))
          return QStringLiteral("a collection of more than is owed: \"%1\"").arg(refusal);
        if (!closed && owed && !refusal.isEmpty()) return QStringLiteral("a collection on an open day refused: ") + refusal;
        if (!closed && owed) {
          // Its settlement, its zero bill and its payment line (pay code 171) on the collection place.
          f_.collections.push_back(Charge{c.member, day, place, amount});
          f_.pos.push_back(Sale{day, QString::fromLatin1(kCollectionPlace.code), {}, 0, 0, 0, 0});
          f_.pays.push_back(Pay{day, QString::fromLatin1(kCollectionPlace.code), QStringLiteral("171"), amount});
          ++collections_;
        }
        return {};
      }
      case kExtra:
      case kAdjustment: {
        Sale s{day, place, kind == kExtra ? QString::fromLatin1(kPayCodes[pick]) : QString(), amount,
               qint64(thousands) * 1000, 0, qint64(thousands) * 100};
        // The ends of the draw give an additional sale an amount one won off its parts' sum.
        const bool offItsParts = kind == kExtra && (thousands >= kOwedExactly || thousands <= kOwedOneMore);
        if (offItsParts) s.amount += thousands > 0 ? 1 : -1;
        const QString refusal = EnterSale(db_, s, kind == kExtra);
        if (closed && refusal.isEmpty()) return QStringLiteral("an entry on the closed day %1 was saved").arg(day);
        if (closed && !refusal.contains(kClosedDayText)) return QStringLiteral("refused with: ") + refusal;
        if (!closed && offItsParts)
          return refusal.contains(kOffItsPartsText) ? QString()
                                                    : QStringLiteral("an additional sale one won off its parts: \"%1\"").arg(refusal);
        // An additional sale of 0 is no sale, on any day.
        if (!closed && kind == kExtra && amount == 0)
          return refusal == QStringLiteral("판매금액을(를) 정확히 입력하십시오.") ? QString()
                                                                           : QStringLiteral("an additional sale of 0: ") + refusal;
        if (!closed && !refusal.isEmpty()) return QStringLiteral("an entry on an open day refused: ") + refusal;
        if (!closed) (kind == kExtra ? f_.extras : f_.adjustments).push_back(s);
        return {};
      }
      case kOutletPay: {
        // Cash or an advance paid to the outlet; never counted in the recomputed takings.
        const QString refusal = PayOutlet(db_, day, pick % 2 ? QStringLiteral("112") : QStringLiteral("110"),
                                          (qAbs(thousands) + 1) * 1000);
        if (closed && !refusal.contains(kClosedDayText))
          return QStringLiteral("an outlet payment on the closed day %1: \"%2\"").arg(day, refusal);
        if (!closed && !refusal.isEmpty())
          return QStringLiteral("an outlet payment on an open day refused: ") + refusal;
        if (!closed) ++outletPayments_;
        return {};
      }
      case kClose: {
        // The screen closes a day only after its previous day.
        if (dayIndex > 0 && !closed_.count(kDays[dayIndex - 1])) return {};
        const QString refusal = runClosing(day, true);
        if (closed != !refusal.isEmpty()) return QStringLiteral("closing %1: \"%2\"").arg(day, refusal);
        if (!closed && cancelled_.count(day)) ++reclosed[dayIndex];
        closed_.insert(day);
        return {};
      }
      case kCancel: {
        // ... and cancels one only while its next day is open.
        if (dayIndex + 1 < kDays.size() && closed_.count(kDays[dayIndex + 1])) return {};
        const QString refusal = runClosing(day, false);
        if (closed == !refusal.isEmpty()) return QStringLiteral("cancelling %1: \"%2\"").arg(day, refusal);
        closed_.erase(day);
        cancelled_.insert(day);
        return {};
      }
    }
    return {};
  }

  // Every closed day's figures and the month rows against the recomputation.
  QString check() {
    QStringList broken;
    const auto compare = [&](const QString& what, const QStringList& expected, const QStringList& stored) {
      if (expected != stored) broken << what + QLatin1Char('\n') + Difference(expected, stored);
    };
    for (const QString& day : kDays) {
      const bool closed = closed_.count(day) > 0;
      const QStringList none;
      compare(QStringLiteral("KF060MS ") + day, closed ? ExpectedDailySales(f_, day) : none, StoredDailySales(db_, day));
      compare(QStringLiteral("KF070MS ") + day, closed ? ExpectedDailyCollections(f_, day) : none,
              StoredDailyCollections(db_, day));
      compare(QStringLiteral("KF050MS ") + day, closed ? ExpectedReceivables(f_, kDays, day) : none,
              StoredReceivables(db_, day));
      compare(QStringLiteral("KA020MS ") + day, closed ? ExpectedCardUsage(f_, day) : none, StoredCardUsage(db_, day));
    }
    for (const QString& month : kMonths) {
      compare(QStringLiteral("KB050MS ") + month, ExpectedMemberMonth(f_, month, closed_), StoredMemberMonth(db_, month));
      compare(QStringLiteral("KA050MS ") + month, ExpectedCompanyMonth(f_, month, closed_), StoredCompanyMonth(db_, month));
    }
    const QStringList entries{QString::number(f_.extras.size()), QString::number(f_.adjustments.size()),
                              QString::number(outletPayments_), QString::number(collections_)};
    compare(QStringLiteral("entries kept"), entries,
            QStringList{Rows(db_, QStringLiteral("SELECT COUNT(*) FROM KE030MS")).value(0),
                        Rows(db_, QStringLiteral("SELECT COUNT(*) FROM KE040MS")).value(0),
                        Rows(db_, QStringLiteral("SELECT COUNT(*) FROM IA020MS WHERE UPJANG_CODE = '9005'")).value(0),
                        Rows(db_, QStringLiteral("SELECT COUNT(*) FROM IA020MS WHERE UPJANG_CODE = '9991'")).value(0)});
    return broken.join(QLatin1Char('\n'));
  }

 private:
  void feed(int kind, const QString& day, const QString& place, int pick, int thousands) {
    const qint64 amount = qint64(thousands) * 1000;
    ++bill_;
    if (kind == kPosSale) {
      // A negative amount is a cancel copy; a sale may come without its net part.
      Sale s{day, place, {}, qint64(thousands) * 1100, amount, pick == 1 ? qint64(thousands) * 10 : 0,
             qint64(thousands) * 100, pick == 3, pick, thousands % 2};
      InsertPos(db_, s, bill_);
      f_.pos.push_back(s);
    } else if (kind == kPosPay) {
      Pay p{day, place, QString::fromLatin1(kPayCodes[pick]), amount};
      InsertPay(db_, p, bill_);
      f_.pays.push_back(p);
    } else if (kind == kCardLine) {
      // An approval of a positive amount or the cancel copy of a negative one.
      Card c{day, QString::fromLatin1(kCompanies[pick % 3]), thousands >= 0, amount};
      InsertCard(db_, c, bill_);
      f_.cards.push_back(c);
    } else {
      Charge c{QString::fromLatin1(kMembers[pick % 3]), day, pick == 3 ? QStringLiteral("9991") : place, amount};
      InsertCharge(db_, c);
      f_.charges.push_back(c);
    }
  }

  // The closing screen's eight steps in one transaction; the first refusal rolls all back.
  QString runClosing(const QString& day, bool close) {
    zelu::db::DbTransaction tx(db_);
    const QString refusal = zelu::test::RunClosingSteps(db_, day, close);
    if (refusal.isEmpty()) tx.commit();
    return refusal;
  }

  DbConnection& db_;
  zelu::test::MessageRecorder& messages_;
  Fixture f_;
  std::set<QString> closed_, cancelled_;
  int bill_ = 0;
  int outletPayments_ = 0, collections_ = 0;
};

QString Describe(const std::vector<Op>& ops) {
  QStringList out;
  for (const auto& [kind, day, place, pick, thousands] : ops) {
    const bool inOrder = (kind == kClose || kind == kCancel) && pick < 3;
    out << QStringLiteral("%1 %2 %3/%4 %5")
               .arg(QLatin1String(kKindNames[kind]), inOrder ? QStringLiteral("in order") : kDays[day])
               .arg(place)
               .arg(pick)
               .arg(thousands);
  }
  return out.join(QStringLiteral(", "));
}

class ClosingProperty : public OfficePropertyTest {
 protected:
  ClosingProperty() : OfficePropertyTest(QDateTime(QDate(2026, 11, 3), QTime(9, 0))) {}
  void SetUp() override {
    OfficePropertyTest::SetUp();
    if (Stopped()) return;
    RegisterClosingProcedures();
    RegisterReceivablesScreens();  // the collection popup's procedures
    fx.writeIni("[CONFIG]\nCLOSE_APPROVER_EMP_NO=APR01\n");
  }
  // Runs a sequence on emptied tables; the first broken expectation, with the step it followed.
  QString run(const std::vector<Op>& ops) {
    ClearRows(fx.db());
    Office office(fx.db(), fx.messages);
    for (size_t i = 0; i < ops.size(); ++i) {
      QString broken = office.step(ops[i]);
      if (broken.isEmpty()) broken = office.check();
      if (!broken.isEmpty()) return QStringLiteral("after step %1 (%2):\n%3").arg(i + 1).arg(kKindNames[std::get<0>(ops[i])], broken);
    }
    return {};
  }
};

TEST_P(ClosingProperty, EveryClosedDayHoldsTheFiguresOfItsRows) {
  std::fill(std::begin(reclosed), std::end(reclosed), 0);
  CheckProperty(kDefaultCases, kMaxSize, [&] {
    // Closings and cancellations come as often as all the rows together.
    const auto kind = rc::gen::weightedOneOf<int>(
        {{5, Uniform(0, int(kClose))}, {3, rc::gen::just(int(kClose))}, {2, rc::gen::just(int(kCancel))}});
    const int length = *rc::gen::inRange(kShortest, kLongest + 1);
    const auto ops = *rc::gen::container<std::vector<Op>>(
        length, rc::gen::tuple(kind, Uniform(0, int(kDays.size())), Uniform(0, kPlaceCount), Uniform(0, 4),
                               Uniform(-30, 31)));
    const QString broken = run(ops);
    if (!broken.isEmpty()) {
      RC_LOG() << Describe(ops).toStdString() << '\n' << broken.toStdString() << '\n';
      RC_FAIL("a closed day's figures differ from its rows");
    }
  });
  // Every day was closed again after a cancellation somewhere in the run.
  for (int d = 0; d < 4; ++d) EXPECT_GT(reclosed[d], 0) << "day " << kDays[d].toStdString() << " never closed again";
}

// Fixed sequences: a collection on the first of a month of part of a charge, then one of more
// than is left (refused), closed after the days before it; a cash payment to the outlet on a
// day with takings, closed.
TEST_P(ClosingProperty, FixedSequencesHoldTheirFigures) {
  const std::vector<std::vector<Op>> sequences = {
      {{kCharge, 0, 0, 0, 10}, {kCollection, 2, 0, 0, 5}, {kCollection, 2, 0, 0, -5}, {kClose, 0, 0, 0, 0}, {kClose, 1, 0, 0, 0}, {kClose, 2, 0, 0, 0}},
      {{kPosPay, 0, 0, 0, 10}, {kOutletPay, 0, 0, 0, 2}, {kClose, 0, 0, 0, 0}, {kOutletPay, 0, 0, 1, 2}},
  };
  for (const auto& ops : sequences) EXPECT_EQ(run(ops).toStdString(), "") << Describe(ops).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, ClosingProperty, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace closingprop
