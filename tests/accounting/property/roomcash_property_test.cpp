// The room cash list (KES100) searched as the audit office searches it, for every building or
// one, over random folio payment lines of the day and the days beside it: cash, card and other
// pay codes, lines in every state the folio keeps (valid "N", taken back "C", others, none),
// buildings with and without their name rows, lines without a building, reservations with one
// stay, two stays or none.
// Every building and pay code shows the sum of its valid lines of reservations with a stay, each
// line once, and the footer is the day's valid cash and card money of the buildings searched;
// both backends.
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <QLocale>
#include <map>
#include <memory>
#include <tuple>

#include "reports/launchers/auditdaylists.h"
#include "shell/screenfactory.h"
#include "tests/accounting/property/gen.h"
#include "tests/accounting/property/officefixture.h"
#include "tests/accounting/property/officeprop.h"

void RegisterReportLaunchersScreens();

using namespace officeprop;
using zelu::test::TestBackend;

namespace roomcashprop {

constexpr int kDefaultCases = 30;
constexpr int kMaxSize = 30;

const QString kDay = QStringLiteral("20261215");
const char* const kDays[] = {"20261214", "20261215", "20261215", "20261215", "20261216"};
const char* const kBuildings[] = {"01", "02", "03", ""};  // 03 has no name row; "" none
const char* const kPayCodes[] = {"110", "120", "130"};   // 130 is neither cash nor card
const char* const kStates[] = {"N", "N", "C", "X", ""};  // "" stored empty
// R1 has one stay, R2 two, R3 none.
const char* const kReservations[] = {"R1", "R2", "R3"};

// day, building, pay code, state, reservation, amount (thousands)
using Line = std::tuple<int, int, int, int, int, int>;

class RoomCashProperty : public OfficePropertyTest {
 protected:
  RoomCashProperty() : OfficePropertyTest(QDateTime(QDate(2026, 12, 16), QTime(9, 0))) {}
  void SetUp() override {
    OfficePropertyTest::SetUp();
    if (Stopped()) return;
    RegisterReportLaunchersScreens();
    fx.exec("INSERT INTO DZ021MS (DONG_GUBUN, DONG_SHORT_NAME) VALUES ('01', '본관'), ('02', '별관')");
    fx.exec("INSERT INTO DA010MS (UPJANG_CODE, RSV_NO, MANAGE_NO) VALUES ('1001', 'R1', '1'), ('1001', 'R2', '1'), "
            "('1001', 'R2', '2')");
    screen.reset(static_cast<TAuditDayList*>(ScreenFactory::createProgram(QStringLiteral("KES100"))));
    ASSERT_NE(screen, nullptr);
    screen->show();
  }
  void TearDown() override { screen.reset(); }

  std::unique_ptr<TAuditDayList> screen;
};

TEST_P(RoomCashProperty, EveryBuildingAndPayCodeShowsItsValidLinesOnce) {
  CheckProperty(kDefaultCases, kMaxSize, [&] {
    const auto lines = *rc::gen::container<std::vector<Line>>(rc::gen::tuple(
        Uniform(0, 5), Uniform(0, 4), Uniform(0, 3), Uniform(0, 5), Uniform(0, 3), Uniform(-20, 80)));
    const int searched = *Uniform(-1, 3);  // a building, or -1 for all
    fx.exec("DELETE FROM DC030MS");
    std::map<std::pair<QString, QString>, qint64> want;  // building, pay code
    int seq = 0;
    for (const auto& [day, building, payCode, state, reservation, thousands] : lines) {
      const qint64 amount = qint64(thousands) * 1000;
      fx.exec("INSERT INTO DC030MS (UPJANG_CODE, RSV_NO, MANAGE_NO, DONG_GUBUN, TASK_DATE, PAY_CODE, PAY_AMT, ITEM_STAT) "
              "VALUES ('1001', :R, :M, :B, :D, :P, :A, :S)",
              {{"R", kReservations[reservation]}, {"M", QString::number(++seq)}, {"B", kBuildings[building]},
               {"D", kDays[day]}, {"P", kPayCodes[payCode]}, {"A", amount},
               {"S", *kStates[state] ? QVariant(QString::fromLatin1(kStates[state])) : QVariant()}});
      if (QLatin1String(kDays[day]) != kDay || payCode == 2 || QLatin1String(kStates[state]) != QLatin1String("N") ||
          reservation == 2 || (searched >= 0 && searched != building))
        continue;
      want[{QLatin1String(kBuildings[building]), QLatin1String(kPayCodes[payCode])}] += amount;
    }
    QStringList expected;
    qint64 total = 0;
    for (const auto& [key, amount] : want) {
      const QString name = key.first == QLatin1String("01") ? QStringLiteral("본관")
                           : key.first == QLatin1String("02") ? QStringLiteral("별관") : QString();
      expected << QStringList{key.first, name, key.second == QLatin1String("110") ? QStringLiteral("현금") : QStringLiteral("신용카드"),
                              QString::number(amount)}
                      .join('|');
      total += amount;
    }
    screen->medTaskDateFrom->setText(kDay);
    screen->edtUpjangCode->setText(searched >= 0 ? QLatin1String(kBuildings[searched]) : QString());
    screen->bbtSearch->click();
    QStringList shown;
    const zelu::grid::Grid* g = screen->rgrGrid;
    for (int r = 0; r < g->rowCount(); ++r)
      shown << QStringList{g->cell(r, 1), g->cell(r, 2), g->cell(r, 3), QString::number(g->value(r, 4).toLongLong())}.join('|');
    expected << QStringLiteral("footer ") + QLocale(QLocale::English).toString(total);
    shown << QStringLiteral("footer ") + screen->rgrGrid->footerText(4);
    QStringList broken;
    CompareLists(broken, QStringLiteral("building %1").arg(searched >= 0 ? QLatin1String(kBuildings[searched]) : QLatin1String("all")),
                 expected, shown);
    if (!broken.isEmpty()) {
      RC_LOG() << broken.join('\n').toStdString() << '\n';
      RC_FAIL("the room cash list differs from the day's valid lines");
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Backends, RoomCashProperty, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace roomcashprop
