// The card deposit comparison (KAS041) searched as the office searches it, over random own card
// approvals of a period and the days beside it, voided through the card list's void (KAS010)
// with or without a replacement (two cards sometimes under one approval number: a void reverses
// its own payment, or is refused when the period holds both), and network rows beside them: KSNET approvals of the same or
// another amount, the network's cancellation of a voided approval, BC deposit lines read through
// their save (KAI042), rows of approvals the office does not have. The own side's footer is the
// sum of the period's own rows, each once; the network side's is the sum of the period's network
// rows that have an own partner, each once, however many own rows (an approval, its reversal
// and its replacement) share its number, and a KSNET approval with its BC deposit line of the
// same date, number and amount once; both backends.
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <QLocale>
#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "accounting/cards/kai042_procs.h"
#include "accounting/cards/kas041.h"
#include "platform/db/storedproc.h"
#include "shell/screenfactory.h"
#include "shell/zzc000.h"
#include "tests/accounting/property/gen.h"
#include "tests/accounting/property/officefixture.h"
#include "tests/accounting/property/officeprop.h"
#include "tests/accounting/property/officesaves.h"

void RegisterCardsScreens();

using namespace officeprop;
using zelu::test::TestBackend;

namespace carddepositprop {

constexpr int kDefaultCases = 30;
constexpr int kMaxSize = 25;

const QString kFrom = QStringLiteral("20261201"), kTo = QStringLiteral("20261203");
const char* const kDays[] = {"20261130", "20261201", "20261202", "20261203", "20261203", "20261204"};

// An own approval: day, place, amount (thousands), network pick, void pick (0 none, 1 void,
// 2 void and replacement), number pick (3 the number of the approval before, another card's; 4
// that number on that approval's day).
using Approval = std::tuple<int, int, int, int, int, int>;

QString Won(qint64 v) { return QLocale(QLocale::English).toString(v); }

class CardDepositProperty : public OfficePropertyTest {
 protected:
  CardDepositProperty() : OfficePropertyTest(QDateTime(QDate(2026, 12, 10), QTime(10, 0)), true) {}
  void SetUp() override {
    OfficePropertyTest::SetUp();
    if (Stopped()) return;
    RegisterCardsScreens();
  }

  QString run(const std::vector<Approval>& approvals) {
    for (const char* table : {"IA030MS", "KA040MS", "KA041MS"}) fx.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    qint64 own = 0;
    // The network rows as the comparison reads them: day, card text, number, amount.
    std::set<std::tuple<QString, QString, QString, qint64>> network;
    std::set<std::pair<QString, QString>> ownKeys;  // number, card ending of the period's own rows
    int number = 0;
    std::vector<std::pair<QString, QString>> voidable;   // number and day of each approval not voided yet
    std::map<QString, std::set<QString>> voidedBills;  // number -> the bills its voids reversed
    QString lastNo;                                     // the number of the approval before
    QString lastDay;                                    // its day
    for (const auto& [day, place, thousands, networkPick, voidPick, numberPick] : approvals) {
      const bool shared = numberPick >= 3 && number > 0;
      const QString date = shared && numberPick == 4 ? lastDay : QString::fromLatin1(kDays[day]);
      lastDay = date;
      ++number;
      const QString agreeNo = shared ? lastNo : QString::number(10000000 + number);
      lastNo = agreeNo;
      const QString last4 = QString::number(1000 + number), cardNo = QStringLiteral("111122223333") + last4;
      const qint64 amount = qint64(thousands) * 1000;
      const bool inPeriod = kFrom <= date && date <= kTo;
      fx.exec("INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, SALE_AMT, AGREE_NO, AGREE_DATE, "
              "CARD_NO, CARD_COMPANY_CODE, AGREE_YN) VALUES (:D, :U, '01', :B, 'Y', 1, :A, :N, :D, FN_ZA010MS_03(:C), '01', 'Y')",
              {{"D", date}, {"U", kPlaces[place].code}, {"B", QString::number(number)}, {"A", amount}, {"N", agreeNo},
               {"C", cardNo}});
      if (inPeriod) {
        own += amount;
        ownKeys.insert({agreeNo, last4});
      }
      voidable.push_back({agreeNo, date});
      if (voidPick > 0) {
        // The void's period is the payment's day: another card's payment of the number that day
        // leaves the void no one payment to reverse, and it is refused.
        const auto others = std::count(voidable.begin(), voidable.end(), std::pair{agreeNo, date}) - 1;
        ++reach[shared ? (others > 0 ? "a void of a number two cards share that day (refused)"
                                     : "a void of a number another card shares, alone that day")
                       : "a void of a number of its own"];
        const QString refusal = VoidCard(fx.db(), date, date, agreeNo, voidPick == 2);
        if (others == 0) {
          if (!refusal.isEmpty()) return QStringLiteral("the void of %1 refused: %2").arg(agreeNo, refusal);
          voidable.pop_back();
          voidedBills[agreeNo].insert(QString::number(number));
          if (inPeriod) own += voidPick == 2 ? 0 : -amount;  // the reversal, and the replacement's amount back
        } else if (refusal.isEmpty()) {
          return QStringLiteral("a void reverses only its own payment: the void of %1 stored although %2 other "
                                "payment(s) of the day carry the number")
              .arg(agreeNo)
              .arg(others);
        }
        // A void reverses only its own payment: the number's reversals are those of the bills voided.
        const QStringList reversed = Rows(fx.db(), "SELECT BILL_NO FROM IA030MS WHERE AGREE_NO = :N AND SALE_YN = 'N'",
                                          {{"N", agreeNo}});
        const auto& bills = voidedBills[agreeNo];
        const QStringList expected(bills.begin(), bills.end());
        if (reversed != expected)
          return QStringLiteral("a void reverses only its own payment: number %1 reversed on bills %2, voided %3")
              .arg(agreeNo, reversed.join(','), expected.join(','));
      }
      // KSNET: the approval (pick 1, 3, 5), of another amount (2), the cancellation of a void
      // (4, with 1); BC: a deposit line of the approval (3, 5); pick 6: a network row of an
      // approval the office does not have.
      const QString masked = QStringLiteral("1111-22**-****-") + last4;
      const auto ksnet = [&](qint64 value) {
        fx.exec("INSERT INTO KA040MS (AGREE_DATE, AGREE_NO, CARD_NO, AGREE_AMT, SALE_AMT, CANCEL_YN, SALE_DATE, UPJANG_CODE) "
                "VALUES (:D, :N, :C, :A, :A, :Y, :D, :U)",
                {{"D", date}, {"N", agreeNo}, {"C", masked}, {"A", value}, {"Y", value < 0 ? "N" : "Y"},
                 {"U", kPlaces[place].code}});
        // The BC line of the same approval and amount is its twin: one network row.
        const bool twin = (networkPick == 3 || networkPick == 5) && value == amount;
        if (inPeriod && !twin) network.insert({date, masked, agreeNo, value});
      };
      if (networkPick == 1 || networkPick == 3 || networkPick == 4 || networkPick == 5) ksnet(amount);
      if (networkPick == 2) ksnet(amount + 500);
      if (networkPick == 4 && voidPick > 0) ksnet(-amount);
      if (networkPick == 3 || networkPick == 5) {
        zelu::db::ProcParams p;
        for (const auto& [name, value] : {std::pair{"ASALE_DATE", date}, {"ACARD_NO", cardNo}, {"AAGREE_NO", agreeNo},
                                          {"ASALE_AMT", QString::number(amount)}, {"AHALBU_MONTH", QString()},
                                          {"AAGREE_DATE", date}, {"AU_EMP_NO", LoginEmpNo}, {"AU_IP", LocalIP}})
          p.setValue(QLatin1String(name), value);
        zelu::db::DbTransaction tx(fx.db());
        PR_KAI042_01(fx.db(), p);
        tx.commit();
        if (inPeriod) network.insert({date, cardNo, agreeNo, amount});
      }
      if (networkPick == 6)
        fx.exec("INSERT INTO KA040MS (AGREE_DATE, AGREE_NO, CARD_NO, AGREE_AMT, SALE_AMT, CANCEL_YN, SALE_DATE) "
                "VALUES (:D, '99999999', :C, 1000, 1000, 'Y', :D)",
                {{"D", date}, {"C", masked}});
    }
    qint64 matched = 0;
    for (const auto& [date, card, agreeNo, value] : network)
      if (ownKeys.count({agreeNo, card.right(4)})) matched += value;

    std::unique_ptr<TfrmKAS041> screen(static_cast<TfrmKAS041*>(ScreenFactory::createProgram(QStringLiteral("KAS041"))));
    if (!screen) return QStringLiteral("no KAS041 screen");
    screen->show();
    screen->med_sale_date_from->setText(kFrom);
    screen->med_sale_date_to->setText(kTo);
    screen->bbtSearch->click();
    const QString want = QStringLiteral("own %1 network %2").arg(Won(own), Won(matched));
    const QString got = QStringLiteral("own %1 network %2").arg(screen->rgrGrid->footerText(3), screen->rgrGrid->footerText(9));
    if (want == got) return {};
    QStringList lines;
    for (int r = 0; r < screen->rgrGrid->rowCount(); ++r) {
      QStringList cells;
      for (int c : {0, 2, 3, 6, 8, 9}) cells << screen->rgrGrid->cell(r, c);
      lines << cells.join('|');
    }
    return QStringLiteral("expected %1\nshown    %2\nrows\n  %3").arg(want, got, lines.join("\n  "));
  }

  std::map<std::string, int> reach;  // what the voids met, over the run

};

TEST_P(CardDepositProperty, EachOwnRowAndEachNetworkRowCountsOnce) {
  CheckProperty(kDefaultCases, kMaxSize, [&] {
    const auto approvals = *rc::gen::container<std::vector<Approval>>(rc::gen::tuple(
        Uniform(0, 6), Uniform(0, kPlaceCount), Uniform(1, 90), Uniform(0, 7), Uniform(0, 3), Uniform(0, 5)));
    const QString broken = run(approvals);
    if (!broken.isEmpty()) {
      RC_LOG() << broken.toStdString() << '\n';
      RC_FAIL("the card deposit comparison counts a row other than once, or a void reverses another payment");
    }
  });
  std::cout << "What the voids met:\n";
  for (const auto& [what, count] : reach) std::cout << "  " << what << ": " << count << '\n';
  if (HasFailure()) return;
  EXPECT_GE(reach["a void of a number two cards share that day (refused)"], 3);
  EXPECT_GE(reach["a void of a number another card shares, alone that day"], 3);
}

INSTANTIATE_TEST_SUITE_P(Backends, CardDepositProperty, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace carddepositprop
