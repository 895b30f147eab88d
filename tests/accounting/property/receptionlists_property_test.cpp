// The office's reception lists searched and filtered as the office does, over random receptions
// of two seasons that share reception numbers, in every state a reception row takes, on-site and
// on the web, with and without a photo, and payment rows of every state, pay code and channel:
// - KGI040: every reception of the dates (none deleted) with the sums of its own season's
//   payments of its number in its own state;
// - KGI043: the same rows, the sums only of the season typed;
// - KGI042: the receptions without a photo, with their own season's sums;
// - KGI041: every ticket change of the dates beside each row of its own season's reception,
//   with that season's payments of the reception;
// and under each list filter the rows it keeps, the row count of the footer being the rows
// shown; both backends.
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

#include "seasonticket/desk/currentledger/receptionstatus.h"
#include "shell/screenfactory.h"
#include "tests/accounting/property/gen.h"
#include "tests/accounting/property/officefixture.h"
#include "tests/accounting/property/officeprop.h"

void RegisterCurrentLedgerScreens();

using namespace officeprop;
using zelu::test::TestBackend;

namespace receptionlistsprop {

constexpr int kDefaultCases = 25;
constexpr int kMaxSize = 25;

const char* const kSeasons[] = {"2025", "2026"};
const char* const kStates[] = {"Y", "L", "C", "N", "T", "D"};
const char* const kDates[] = {"20261130", "20261201", "20261205", "20261210", "20261211"};
const QString kFrom = QStringLiteral("20261201"), kTo = QStringLiteral("20261210");
const char* const kPayCodes[] = {"110", "115", "120", "130"};
// The measured columns of the lists, in their order.
const char* const kSums[] = {"IPGUM_AMT", "IPGUM_AMT_CASH", "IPGUM_AMT_BANK", "IPGUM_AMT_BANK1",
                             "IPGUM_AMT_NOBANK", "IPGUM_AMT_CARD", "CHANGE_FEE"};

// season, reception number, state, date, on the web?, sale amount (ten thousands), photo?
using Reception = std::tuple<int, int, int, int, bool, int, bool>;
// season, reception number, state, pay code, on the web?, amount (thousands), fee (thousands)
using Payment = std::tuple<int, int, int, int, bool, int, int>;
// season, reception number changed, change date
using Change = std::tuple<int, int, int>;

struct Key {
  QString season, acceptNo, state;
  bool operator<(const Key& o) const {
    return std::tie(season, acceptNo, state) < std::tie(o.season, o.acceptNo, o.state);
  }
};
struct Row {
  bool web = false, photo = false;
  qint64 sale = 0;
  QString date;
};

class ReceptionListsProperty : public OfficePropertyTest {
 protected:
  ReceptionListsProperty() : OfficePropertyTest(QDateTime(QDate(2026, 12, 14), QTime(9, 0))) {}
  void SetUp() override {
    OfficePropertyTest::SetUp();
    if (Stopped()) return;
    RegisterCurrentLedgerScreens();
  }

  // What a list shows under a filter: "season|number|state|sums", then the footer's count.
  static QStringList Shown(TReceptionList& list) {
    QStringList out;
    zelu::grid::Grid* g = list.rgrGrid;
    for (int r = 0; r < g->rowCount(); ++r) {
      QStringList cells{g->cell(r, g->columnIndex("SEASON_YEAR")), g->cell(r, g->columnIndex("ACCEPT_NO")),
                        g->cell(r, g->columnIndex("USE_YN"))};
      for (const char* f : kSums) cells << QString::number(g->value(r, g->columnIndex(QLatin1String(f))).toLongLong());
      out << cells.join('|');
    }
    out.sort();
    out << QStringLiteral("rows %1").arg(g->footerText(0));
    return out;
  }

  QString run(const std::vector<Reception>& receptions, const std::vector<Payment>& payments,
              const std::vector<Change>& changes, int typedSeason) {
    for (const char* table : {"KG220MS", "KG210MS", "KG290MS"}) fx.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    std::map<Key, Row> rows;
    for (const auto& [season, number, state, date, web, tenThousands, photo] : receptions) {
      const Key key{QLatin1String(kSeasons[season]), QStringLiteral("%1").arg(number + 1, 5, 10, QLatin1Char('0')),
                    QLatin1String(kStates[state])};
      if (rows.count(key)) continue;  // one row a season, number and state
      rows[key] = Row{web, photo, qint64(tenThousands) * 10000, QLatin1String(kDates[date])};
      fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, ORG_ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, INTERNET_YN, "
              "SEASON_SALE_AMT, PICTURE, SEASON_TICKET_NO) VALUES (:S, :A, :A, :U, :D, '신청자', :W, :M, :P, :T)",
              {{"S", key.season}, {"A", key.acceptNo}, {"U", key.state}, {"D", kDates[date]}, {"W", web ? "Y" : "N"},
               {"M", qint64(tenThousands) * 10000}, {"P", photo ? QVariant(QByteArray("JFIF")) : QVariant()},
               {"T", TicketNo(key)}});
    }
    std::map<Key, std::array<qint64, 7>> sums;
    int seq = 0;
    for (const auto& [season, number, state, payCode, web, thousands, fee] : payments) {
      const Key key{QLatin1String(kSeasons[season]), QStringLiteral("%1").arg(number + 1, 5, 10, QLatin1Char('0')),
                    QLatin1String(kStates[state])};
      const QString code = QLatin1String(kPayCodes[payCode]);
      const qint64 amount = qint64(thousands) * 1000;
      fx.exec("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, IPGUM_AMT, CHANGE_FEE, INTERNET_YN) "
              "VALUES (:S, :A, :Y, :P, :Q, :M, :F, :W)",
              {{"S", key.season}, {"A", key.acceptNo}, {"Y", key.state}, {"P", code}, {"Q", ++seq}, {"M", amount},
               {"F", qint64(fee) * 1000}, {"W", web ? "Y" : "N"}});
      auto& s = sums[key];
      s[0] += amount;
      if (code == QLatin1String("110")) s[web ? 2 : 1] += amount;
      if (code == QLatin1String("115")) s[web ? 4 : 3] += amount;
      if (code == QLatin1String("120")) s[5] += amount;
      s[6] += qint64(fee) * 1000;
    }
    // The expected rows of a list and filter.
    const auto expected = [&](ReceptionList kind, const std::function<bool(const Key&, const Row&)>& kept) {
      QStringList out;
      for (const auto& [key, row] : rows) {
        if (row.date < kFrom || row.date > kTo || key.state == QLatin1String("D")) continue;
        if (kind == ReceptionList::WithoutPhoto && row.photo) continue;
        if (!kept(key, row)) continue;
        const bool summed = kind != ReceptionList::SeasonStatus || key.season == QLatin1String(kSeasons[typedSeason]);
        const std::array<qint64, 7> s = summed && sums.count(key) ? sums.at(key) : std::array<qint64, 7>{};
        QStringList cells{key.season, key.acceptNo, key.state};
        for (qint64 v : s) cells << QString::number(v);
        out << cells.join('|');
      }
      out.sort();
      out << QStringLiteral("rows %1").arg(out.size());
      return out;
    };
    const auto all = [](const Key&, const Row&) { return true; };
    const auto inUse = [](const Key& k) { return k.state == QLatin1String("Y") || k.state == QLatin1String("L"); };

    QStringList broken;
    const auto compare = [&](const QString& what, const QStringList& want, const QStringList& got) {
      CompareLists(broken, what, want, got);
    };
    const auto open = [&](const char* id) {
      std::unique_ptr<TReceptionList> list(static_cast<TReceptionList*>(ScreenFactory::createProgram(QLatin1String(id))));
      list->show();
      list->medAcceptDateFrom->setText(kFrom);
      list->medAcceptDateTo->setText(kTo);
      if (list->medYear) list->medYear->setText(QLatin1String(kSeasons[typedSeason]));
      list->bbtSearch->click();
      return list;
    };
    {
      auto list = open("KGI040");
      compare(QStringLiteral("KGI040"), expected(ReceptionList::Status, all), Shown(*list));
      list->rb_USE_YN_Y->click();
      compare(QStringLiteral("KGI040 사용유무(Y)"),
              expected(ReceptionList::Status, [](const Key& k, const Row&) { return k.state == QLatin1String("Y"); }),
              Shown(*list));
    }
    {
      auto list = open("KGI043");
      compare(QStringLiteral("KGI043 ") + QLatin1String(kSeasons[typedSeason]), expected(ReceptionList::SeasonStatus, all),
              Shown(*list));
      const std::function<bool(const Key&, const Row&)> choices[] = {
          [&](const Key& k, const Row& r) { return !r.web && inUse(k); },
          [&](const Key& k, const Row& r) {
            return (!r.web && inUse(k)) || (r.web && k.state == QLatin1String("Y") && r.sale <= 150000);
          },
          [&](const Key& k, const Row& r) { return r.web && inUse(k); },
          [&](const Key& k, const Row&) { return inUse(k); }};
      for (int choice = 1; choice <= 4; ++choice) {
        list->cb_Filter->setCurrentIndex(choice);
        list->cb_FilterChange();
        compare(QStringLiteral("KGI043 filter %1").arg(choice), expected(ReceptionList::SeasonStatus, choices[choice - 1]),
                Shown(*list));
      }
    }
    {
      auto list = open("KGI042");
      compare(QStringLiteral("KGI042"), expected(ReceptionList::WithoutPhoto, all), Shown(*list));
    }
    {
      // A change stands beside every row of its own season's reception and that reception's
      // payments of every state.
      QStringList want;
      int seq = 0;
      for (const auto& [season, number, date] : changes) {
        const Key changed{QLatin1String(kSeasons[season]), QStringLiteral("%1").arg(number + 1, 5, 10, QLatin1Char('0')), {}};
        fx.exec("INSERT INTO KG290MS (SEASON_YEAR, ORG_ACCEPT_NO, CHANGE_SEQ, NEW_OLD_CHECK, CHANGE_DATE, CHANGE_CODE, "
                "SEASON_TICKET_NO) VALUES (:S, :A, :Q, 'N', :D, '40', :T)",
                {{"S", changed.season}, {"A", changed.acceptNo}, {"Q", ++seq}, {"D", kDates[date]}, {"T", TicketNo(changed)}});
        if (QLatin1String(kDates[date]) < kFrom || QLatin1String(kDates[date]) > kTo) continue;
        std::array<qint64, 3> paid{};  // every state's payments: all, cash, card
        for (const auto& [key, sum] : sums)
          if (key.season == changed.season && key.acceptNo == changed.acceptNo) {
            paid[0] += sum[0];
            paid[1] += sum[1] + sum[2];  // cash of both channels
            paid[2] += sum[5];
          }
        for (const auto& [key, row] : rows)
          if (key.season == changed.season && key.acceptNo == changed.acceptNo)
            want << QStringList{key.season, key.acceptNo, QString::number(seq), key.state, QString::number(paid[0]),
                                QString::number(paid[1]), QString::number(paid[2])}
                        .join('|');
      }
      want.sort();
      want << QStringLiteral("rows %1").arg(want.size());
      auto list = open("KGI041");
      QStringList got;
      zelu::grid::Grid* g = list->rgrGrid;
      const auto cell = [&](int r, const char* field) { return g->cell(r, g->columnIndex(QLatin1String(field))); };
      const auto amount = [&](int r, const char* field) {
        return QString::number(g->value(r, g->columnIndex(QLatin1String(field))).toLongLong());
      };
      for (int r = 0; r < g->rowCount(); ++r)
        got << QStringList{cell(r, "SEASON_YEAR"), cell(r, "ACCEPT_NO"), cell(r, "CHANGE_SEQ"), cell(r, "USE_YN"),
                           amount(r, "IPGUM_AMT"), amount(r, "IPGUM_AMT_CASH"), amount(r, "IPGUM_AMT_CARD")}
                   .join('|');
      got.sort();
      got << QStringLiteral("rows %1").arg(g->footerText(0));
      compare(QStringLiteral("KGI041"), want, got);
    }
    return broken.join('\n');
  }

  // The ticket of a reception number of a season.
  static QString TicketNo(const Key& key) {
    return QStringLiteral("60") + key.season.right(2) + QStringLiteral("00") + key.acceptNo.right(4);
  }

};

TEST_P(ReceptionListsProperty, EveryReceptionShowsItsOwnSeasonsPaymentsAndTheCountTheRowsShown) {
  CheckProperty(kDefaultCases, kMaxSize, [&] {
    const auto receptions = *rc::gen::container<std::vector<Reception>>(
        rc::gen::tuple(Uniform(0, 2), Uniform(0, 4), Uniform(0, 6), Uniform(0, 5), rc::gen::arbitrary<bool>(),
                       Uniform(5, 40), rc::gen::arbitrary<bool>()));
    const auto payments = *rc::gen::container<std::vector<Payment>>(
        rc::gen::tuple(Uniform(0, 2), Uniform(0, 4), Uniform(0, 6), Uniform(0, 4), rc::gen::arbitrary<bool>(),
                       Uniform(-50, 400), Uniform(0, 3)));
    const auto changes = *rc::gen::container<std::vector<Change>>(rc::gen::tuple(Uniform(0, 2), Uniform(0, 4), Uniform(0, 5)));
    const int typedSeason = *Uniform(0, 2);
    const QString broken = run(receptions, payments, changes, typedSeason);
    if (!broken.isEmpty()) {
      RC_LOG() << broken.toStdString() << '\n';
      RC_FAIL("a reception list differs from its rows");
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Backends, ReceptionListsProperty, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace receptionlistsprop
