// Random sequences of the desk's operations, checked after every step against what the resort
// holds: money at the network and in cash, prices and fees, web applications, states, cards,
// deposits, and the days the daily closing closed; both backends. Every shrunk sequence a run
// found is kept as a fixed case below.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <array>
#include <cstdlib>
#include <iostream>

#include "platform/core/appclock.h"
#include "shell/zzc000.h"
#include "tests/seasonticket/changes/cardrig.h"
#include "tests/seasonticket/common/modal.h"
#include "tests/seasonticket/property/deskops.h"

using deskprop::Op;
using deskprop::OpKind;
using zelu::test::TestBackend;

namespace {

// How often each kind of operation is drawn, in OpKind's order: registrations and the roads
// that take money most, so that most sequences have receptions in every state to act on.
constexpr std::array<int, deskprop::kOpKinds> kKindWeights = {
    6, 1, 2,                    // Register, FreeRegister, SameDayCancel
    1, 1, 1, 1, 1, 1, 1, 1, 4,  // Code10 ... Code80
    2, 1, 1, 4, 1, 1,           // Code85, Code90, HandOut, CardPrint, WebBatch, WebSingle
    4, 3, 2, 3,                 // Transfer, Change, DepositCancel, FeeCancel
    3, 1, 4,                    // EarlierDeposit, EarlierReception, EarlierCancel
    3, 1};                      // DailyClose, NextDay
constexpr int kKindTotal = [] {
  int total = 0;
  for (int w : kKindWeights) total += w;
  return total;
}();

// A draw of 0..total-1 read against the weights: 0 is the first kind, so shrinking goes there.
int Weighted(int draw, const int* weights, int count) {
  for (int i = 0; i < count; ++i) {
    if (draw < weights[i]) return i;
    draw -= weights[i];
  }
  return 0;
}

// Typed dates: mostly the one the screen shows, else a non-day, a closed day, an earlier day or
// a day still ahead (now and then the business date itself).
constexpr int kDateWeights[] = {12, 3, 3, 2, 2};
// How the payment dialog comes back: mostly whole; else a card short of the amount after a
// failed cancel, terminal payments, or closed with a remainder and a terminal payment left.
constexpr int kPayWeights[] = {14, 2, 2, 2};
// Events: mostly none; the network refusing, stopping part way, the day closed or the reception
// suspended by another desk while the payment dialog is open.
constexpr int kEventWeights[] = {14, 1, 2, 2, 1};
// The new registration's holder: mostly an adult born in 1985; else born in 1928, 2005 or 2020.
constexpr int kHolderWeights[] = {9, 1, 1, 1};

// Short stories that rules broken before were found on, spliced into the random operations now
// and then so that the default run meets them: each begins with what it needs and then acts on
// the reception the step before acted on or made.
constexpr int S = deskprop::kSameReception;
const std::vector<std::vector<Op>> kStories = {
    // The same-day cancel of a ticket whose card was printed.
    {{int(OpKind::Register), 0, 0}, {int(OpKind::CardPrint), S, 0}, {int(OpKind::SameDayCancel), S, 0}},
    // Code 75 on a printed ticket that code 30 cancelled.
    {{int(OpKind::Register), 0, 0}, {int(OpKind::CardPrint), S, 0}, {int(OpKind::Code30), S, 0},
     {int(OpKind::Code75), S, 0}},
    // A suspension and its resumption after the card ended by code 75, or by a new card's print.
    {{int(OpKind::Register), 0, 0}, {int(OpKind::CardPrint), S, 0}, {int(OpKind::Code75), S, 0},
     {int(OpKind::Code80), S, 0}, {int(OpKind::Code85), S, 0}},
    {{int(OpKind::Register), 0, 0}, {int(OpKind::CardPrint), S, 0}, {int(OpKind::CardPrint), S, 0},
     {int(OpKind::Code80), S, 0}, {int(OpKind::Code85), S, 0}},
    // A deposit cancel of more than the deposit still holds, after a reception spent from it or
    // a part was cancelled.
    {{int(OpKind::EarlierDeposit), 0, 0}, {int(OpKind::EarlierReception), 0, 0}, {int(OpKind::EarlierCancel), 0, 2}},
    {{int(OpKind::EarlierDeposit), 0, 0}, {int(OpKind::EarlierCancel), 0, 0}, {int(OpKind::EarlierCancel), 0, 2}},
    // Typed dates that are no calendar day but read before the business date ("20260230",
    // "20261", "2016011"): on the roads that book money without a screen's check before the
    // writer's (the deposit service, a free registration, a code 15 move), and the
    // hand-out's date.
    {{int(OpKind::Register), 0, 25, 1}},
    {{int(OpKind::FreeRegister), 0, 2, 1}},
    {{int(OpKind::Register), 0, 0}, {int(OpKind::Code15), S, 3, 1}},
    {{int(OpKind::Register), 0, 0}, {int(OpKind::HandOut), S, 1, 1}},
    // Roads the floors below hold, met by design rather than by the draw: a night ticket
    // transferred to a season ticket (the dearer kind), a reception dated an earlier day moved
    // onto the business date by code 15, and the same-day cancel of a bill whose day closed.
    {{int(OpKind::Register), 0, 1}, {int(OpKind::Transfer), S, 1}},
    {{int(OpKind::Register), 0, 0, 3}, {int(OpKind::Code15), S, 0, 4}},
    {{int(OpKind::Register), 0, 0}, {int(OpKind::DailyClose), 0, 0}, {int(OpKind::SameDayCancel), S, 0}},
};
// One piece of a sequence in this many is a story.
constexpr int kStoryOdds = 20;

}  // namespace

namespace rc {
// Each field is drawn uniformly at every size (inRange scales with the size otherwise) and
// shrinks towards 0: a registration on the screen, in cash, of the last reception, with the
// date the screen shows and nothing happening around it.
template <>
struct Arbitrary<Op> {
  static constexpr int kSizeMax = 100;
  static Gen<int> Uniform(int from, int to) { return gen::resize(kSizeMax, gen::inRange(from, to)); }
  // An operation of the kind drawn.
  static Gen<Op> Of(Gen<int> kind) {
    return gen::construct<Op>(kind, Uniform(0, 200), Uniform(0, 32),
                              gen::map(Uniform(0, 22), [](int d) { return Weighted(d, kDateWeights, 5); }),
                              gen::map(Uniform(0, 20), [](int d) { return Weighted(d, kEventWeights, 5); }),
                              gen::map(Uniform(0, 20), [](int d) { return Weighted(d, kPayWeights, 4); }),
                              gen::map(Uniform(0, 12), [](int d) { return Weighted(d, kHolderWeights, 4); }));
  }
  static Gen<Op> arbitrary() {
    return Of(gen::map(Uniform(0, kKindTotal), [](int d) { return Weighted(d, kKindWeights.data(), deskprop::kOpKinds); }));
  }
};
}  // namespace rc

namespace {

// The default run: a fixed seed and 120 sequences of up to 30 operations after up to four
// registrations, about 1,500 steps. It meets every state of a reception (Y, L, C, T; with
// reversing rows; its card held by a suspension), closed days, typed non-days and days ahead,
// every way the payment dialog comes back (whole, a card short after a failed cancel, terminal
// payments, closed with a remainder), takes every road, and runs about 430 of the 729 pairs of kinds of operation one after the other; the
// counts are printed at the end and held to floors. About 20 to 45 s on SQLite and 60 to 110 s
// on PostgreSQL. ZELU_PROPERTY_RUNS sets the number of sequences of a longer run (1,000 reach
// over 700 pairs); RC_PARAMS given by the environment is used as it stands.
constexpr int kDefaultSequences = 120;
constexpr int kMaxLength = 30;

void ConfigureRapidCheck() {
  if (qEnvironmentVariableIsSet("RC_PARAMS")) return;
  const int runs = qEnvironmentVariableIntValue("ZELU_PROPERTY_RUNS");
  const QByteArray params = QStringLiteral("seed=7020261217 max_success=%1 max_size=%2 verbose_progress=0")
                                .arg(runs > 0 ? runs : kDefaultSequences)
                                .arg(kMaxLength)
                                .toLatin1();
  qputenv("RC_PARAMS", params);
}

// The test's folders (its SQLite database, the program folder the card unit rewrites its ini
// file in on every approval, the simulator's record) in memory where the machine has a memory
// file system: thousands of synced writes a run, none of which need to survive a power cut.
class FoldersInMemory {
 public:
  FoldersInMemory() : previous_(qgetenv("TMPDIR")), had_(qEnvironmentVariableIsSet("TMPDIR")) {
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable()) qputenv("TMPDIR", "/dev/shm");
  }
  ~FoldersInMemory() { had_ ? qputenv("TMPDIR", previous_) : qunsetenv("TMPDIR"); }

 private:
  QByteArray previous_;
  bool had_;
};

class DeskProperty : public ::testing::TestWithParam<TestBackend> {
 protected:
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));  // season 2026
    const FoldersInMemory inMemory;  // while the folders are made
    fx = std::make_unique<zelu::test::SeasonDataModule>(GetParam(), true);
    ZELU_REQUIRE_DATA_MODULE(*fx);
    // Thousands of commits a run: this throw-away database need not survive a power cut
    // (on a folder in memory the SQLite file is spared its journal file too).
    if (GetParam() == TestBackend::Sqlite) {
      fx->exec(QStringLiteral("PRAGMA synchronous = OFF"));
      fx->exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    } else {
      fx->exec(QStringLiteral("SET synchronous_commit TO off"));
    }
    LoginEmpNo = QStringLiteral("E700");
    LocalIP = QStringLiteral("10.0.0.70");
    rig.start();
    if (HasFatalFailure()) return;
    // No slips: a receipt printer at 9600 baud would take seconds a card.
    zelu::test::CardRig::ini("CONFIG", "PRINTER_PORT", "0");
    desk = std::make_unique<deskprop::Desk>(*fx, *rig.sim);
    ASSERT_TRUE(desk->ready()) << desk->error().toStdString();
  }
  void TearDown() override {
    EXPECT_EQ(zelu::test::dropModalDrives(), 0) << "a popup the test expected never opened";
    desk.reset();
    rig.stop();
    fx.reset();
  }

  std::unique_ptr<zelu::test::SeasonDataModule> fx;
  zelu::test::CardRig rig;
  std::unique_ptr<deskprop::Desk> desk;
};

// What broke, without the step, what was said and the numbers: the same fault on another
// reception or day reads the same.
QString Kind(const QString& broken) {
  static const QRegularExpression step(QStringLiteral("^step \\d+ \\{int\\(OpKind::(\\w+)\\)[^}]*\\}: ")), said(QStringLiteral(" \\[said: .*$")),
      number(QStringLiteral("\\d+"));
  QString kind = broken;
  kind.replace(said, QString());
  const QRegularExpressionMatch m = step.match(kind);
  kind = m.captured(1) + QStringLiteral(" | ") + kind.mid(m.capturedLength());
  return kind.replace(number, QStringLiteral("#"));
}

TEST_P(DeskProperty, RandomSequencesKeepMoneyTicketsCardsAndApplicationsInStep) {
  ConfigureRapidCheck();
  // ZELU_PROPERTY_ONLY=<pattern>: only a broken invariant the regular expression matches fails
  // the run (to find and shrink the next fault while a known one is being mended).
  // ZELU_PROPERTY_SURVEY=1: nothing fails or shrinks; every broken invariant of every step is
  // counted by what broke, and the first sequence that showed it is printed.
  const QRegularExpression only(qEnvironmentVariable("ZELU_PROPERTY_ONLY"));
  const bool survey = qEnvironmentVariableIntValue("ZELU_PROPERTY_SURVEY") > 0;
  QMap<QString, std::pair<int, QString>> found;
  deskprop::Reach reach;
  rc::detail::checkGTest([&] {
    // Up to three registrations first, so that most operations find receptions to act on; then
    // any operations, every length up to the longest at every size of the run.
    const auto first = *rc::gen::container<std::vector<Op>>(
        *rc::Arbitrary<Op>::Uniform(0, 4), rc::Arbitrary<Op>::Of(rc::gen::just(int(OpKind::Register))));
    const auto one = rc::gen::map(rc::gen::arbitrary<Op>(), [](const Op& op) { return std::vector<Op>{op}; });
    const auto pieces = *rc::gen::resize(
        kMaxLength, rc::gen::container<std::vector<std::vector<Op>>>(rc::gen::weightedOneOf<std::vector<Op>>(
                        {{kStoryOdds - 1, one}, {1, rc::gen::elementOf(kStories)}})));
    std::vector<Op> ops = first;
    for (const std::vector<Op>& piece : pieces) ops.insert(ops.end(), piece.begin(), piece.end());
    QStringList every;
    const QString broken = deskprop::RunSequence(*desk, ops, &reach, survey || !only.pattern().isEmpty() ? &every : nullptr);
    if (survey) {
      for (const QString& b : every) {
        auto& [count, example] = found[Kind(b)];
        if (count++ == 0)
          example = QString::fromStdString(deskprop::Describe({ops.begin(), ops.begin() + b.section(' ', 1, 1).toInt()})) +
                    QStringLiteral("\n    ") + b;
      }
      return;
    }
    for (const QString& b : only.pattern().isEmpty() ? QStringList{broken} : every)
      if (!b.isEmpty() && only.match(b).hasMatch()) {
        RC_LOG() << b.toStdString() << '\n';
        RC_FAIL("an invariant broke");
      }
  });
  std::cout << "What the steps met:\n" << reach.text().toStdString() << std::endl;
  for (auto it = found.begin(); it != found.end(); ++it)
    std::cout << it.value().first << "x " << it.key().toStdString() << "\n  " << it.value().second.toStdString() << '\n';
  if (HasFailure() || survey) return;  // a failing run stops before it has reached everything
  // Every state of a reception is met often; closed days and typed non-days too. The floors are
  // below what the fixed seed reaches (printed above): a change that loses reach fails here.
  const std::pair<const char*, int> floors[] = {
      {"reception met in state Y", 300},
      {"reception met in state L", 60},
      {"reception met in state C", 100},
      {"reception met in state T", 25},
      {"reception met with reversing rows (N)", 100},
      {"reception met whose card a suspension holds", 8},
      {"refused before it began for its day", 100},
      {"refused before it began for its date", 55},
      {"refused before it began for its state", 180},
      {"event: the network refuses", 15},
      {"event: the network stops part way", 40},
      {"event: the day closes while the dialog is open", 90},
      {"event: another desk suspends the reception meanwhile", 55},
      {"refused before it began for its ahead", 20},
      {"code 15 onto the business date, done", 1},
      {"code 15 onto a day ahead, refused", 4},
      {"dialog: a card short of the amount after a failed cancel", 15},
      {"dialog: terminal payments", 15},
      {"dialog: closed with a remainder, a terminal payment left", 15},
      // What rules broken on purpose were found on: holders of every century's digit, a card in
      // use on a cancelled or same-day cancelled ticket, a card ended before a resumption, a
      // deposit cancel only its balance refuses, an identification change that matches no row.
      {"registration of a holder born in 1928", 10},
      {"registration of a holder born in 2005", 10},
      {"registration of a holder born in 2020", 10},
      {"code 75 on a cancelled reception whose card is in use", 2},
      {"same-day cancel of a ticket with a valid card", 4},
      {"code 85 on a ticket with a card ended for good", 10},
      {"deposit cancel over its balance, within what it took", 8},
      {"identification change of a reception number its season does not hold", 1},
  };
  for (const auto& [what, floor] : floors) EXPECT_GE(reach.met.value(QString::fromLatin1(what)), floor) << what;
  // Every road is taken and does what it is asked, but for those that exist to be refused;
  // every road that books on a day or stores a typed date meets a closed day or a non-day.
  const QStringList refusedRoads = {QStringLiteral("Register (a priced code changed after the fee check)"),
                                    QStringLiteral("Code10 (identification of no reception)"),
                                    QStringLiteral("Transfer (ticket kind changed back)"),
                                    QStringLiteral("EarlierCancel (more than it holds)")};
  QSet<QString> roads;
  for (int kind = 0; kind < deskprop::kOpKinds; ++kind)
    for (int variant = 0; variant < 32; ++variant) roads.insert(deskprop::RoadOf(Op(kind, 0, variant)));
  for (const QString& road : roads) {
    const deskprop::Reach::Road r = reach.roads.value(road);
    SCOPED_TRACE(road.toStdString());
    EXPECT_GT(r.ran, 0);
    if (refusedRoads.contains(road))
      EXPECT_GT(r.ran - r.done, 0);
    else
      EXPECT_GT(r.done, 0);
  }
  for (const char* kind : {"Register", "FreeRegister", "SameDayCancel", "Code15", "Code30", "Code50", "Code60", "Code70",
                           "Transfer", "Change", "DepositCancel", "FeeCancel", "WebBatch", "WebSingle", "HandOut",
                           "EarlierDeposit", "EarlierCancel"}) {
    int refusedForDay = 0;
    for (auto it = reach.roads.begin(); it != reach.roads.end(); ++it)
      if (it.key() == QLatin1String(kind) || it.key().startsWith(QLatin1String(kind) + QStringLiteral(" (")))
        refusedForDay += it.value().day + it.value().date;
    EXPECT_GT(refusedForDay, 0) << kind << " never met a closed day or a non-day";
  }
}

// The shrunk sequences the property found, replayed as they are (with what broke).
const std::vector<std::vector<Op>> kFoundSequences = {
    // A registration by the deposit service today, then one dated on an earlier day: its number
    // is reserved over that day's bills, and its money must not join today's bill of the same
    // number (found when the service sold the other season).
    {{int(OpKind::Register), 0, 24}, {int(OpKind::Register), 0, 0, 3}},
    // A free registration of a paid member kind: a live ticket at 0 won (2).
    {{int(OpKind::FreeRegister), 0, 1}},
    // The same-day cancel of a suspended reception reverses the bill; its rows stay "L" (1).
    {{int(OpKind::Register), 0, 0}, {int(OpKind::Code80), 0, 0}, {int(OpKind::SameDayCancel), 0, 0}},
    // An application whose reception was cancelled is received again: 960,000 for 480,000 (3).
    {{int(OpKind::WebBatch), 0, 0}, {int(OpKind::SameDayCancel), 0, 0}, {int(OpKind::WebBatch), 0, 0}},
    // The same-day cancel after a date change finds no bill yet reverses the rows (1).
    {{int(OpKind::Register), 0, 2}, {int(OpKind::Code15), 0, 0}, {int(OpKind::SameDayCancel), 0, 0}},
    // Code 60 on a suspended reception leaves its payments "L" (4).
    {{int(OpKind::Register), 0, 0}, {int(OpKind::Code80), 0, 0}, {int(OpKind::Code60), 0, 0}},
    // A ticket cancelled by code 30 keeps its valid card (5).
    {{int(OpKind::Register), 0, 0}, {int(OpKind::CardPrint), 0, 0}, {int(OpKind::Code30), 0, 0},
     {int(OpKind::Code75), 0, 0}},
    // A card ended by code 75 is valid again after a suspension and its resumption (5).
    {{int(OpKind::Register), 0, 0}, {int(OpKind::CardPrint), 0, 0}, {int(OpKind::Code75), 0, 0},
     {int(OpKind::Code80), 0, 0}, {int(OpKind::Code85), 0, 0}},
    // The same-day cancel of a ticket whose card was printed gives the money back and leaves
    // the card valid (5).
    {{int(OpKind::Register), 0, 0}, {int(OpKind::CardPrint), 0, 0}, {int(OpKind::SameDayCancel), 0, 0}},

    // Money taken before the check that refuses it: the card approval reaches the network (8),
    // and the rows land on the day anyway (7).
    // "입금등록" with the reception date typed "20261": approved, then stored on "20261".
    {{int(OpKind::Register), 0, 2, 1}},
    // "입금등록" on a closed day: approved, then booked on it.
    {{int(OpKind::DailyClose), 0, 0}, {int(OpKind::Register), 0, 2}},
    // The transfer of a reception another desk suspended: the card approved, then the save
    // refuses and cancels it.
    {{int(OpKind::Register), 0, 0}, {int(OpKind::Code80), 0, 0}, {int(OpKind::Transfer), 0, 4}},
    // The transfer on a closed day, and with the change date typed "20261345".
    {{int(OpKind::Register), 0, 0}, {int(OpKind::DailyClose), 0, 0}, {int(OpKind::Transfer), 0, 4}},
    {{int(OpKind::Register), 0, 0}, {int(OpKind::Transfer), 0, 4, 1}},
    // The same-day cancel of a bill of a closed day: its card cancelled and the bill reversed
    // on the closed day.
    {{int(OpKind::Register), 0, 2}, {int(OpKind::DailyClose), 0, 0}, {int(OpKind::SameDayCancel), 0, 0}},
    // The transfer's deposit cancel after the closing of its day.
    {{int(OpKind::Register), 0, 0}, {int(OpKind::Transfer), 0, 4}, {int(OpKind::DailyClose), 0, 0},
     {int(OpKind::DepositCancel), 0, 0}},

    // Rows booked on, or moved off, a closed day (7).
    // Code 15 moves the deposit service's reception dated on an earlier day onto today, closed,
    // where its payments are booked: no payment row moves, the reception's row does.
    {{int(OpKind::Register), 0, 24, 3}, {int(OpKind::DailyClose), 0, 0}, {int(OpKind::Code15), 0, 0, 2}},
    {{int(OpKind::DailyClose), 0, 0}, {int(OpKind::FreeRegister), 0, 0}},
    {{int(OpKind::DailyClose), 0, 0}, {int(OpKind::Register), 0, 24}},  // the deposit service
    {{int(OpKind::Register), 0, 0}, {int(OpKind::DailyClose), 0, 0}, {int(OpKind::Code15), 0, 0}},
    // Code 15 typed as the business date moves the earlier reception onto it; typed as the day
    // after, it is refused.
    {{int(OpKind::Register), 0, 24, 3}, {int(OpKind::Code15), 0, 0, 4}},
    {{int(OpKind::Register), 0, 24, 3}, {int(OpKind::Code15), 0, 1, 4}},
    {{int(OpKind::Register), 0, 0}, {int(OpKind::DailyClose), 0, 0}, {int(OpKind::Code30), 0, 0}},
    {{int(OpKind::Register), 0, 0}, {int(OpKind::DailyClose), 0, 0}, {int(OpKind::Code60), 0, 0}},
    {{int(OpKind::Register), 0, 0}, {int(OpKind::DailyClose), 0, 0}, {int(OpKind::Change), 0, 0}},
    {{int(OpKind::EarlierDeposit), 0, 0}, {int(OpKind::DailyClose), 0, 0}, {int(OpKind::EarlierCancel), 0, 0}},
    {{int(OpKind::DailyClose), 0, 0}, {int(OpKind::WebBatch), 0, 0}},
    {{int(OpKind::DailyClose), 0, 0}, {int(OpKind::WebSingle), 0, 0}},

    // A typed date that is no calendar day ("20261345") stored with a success message (7).
    {{int(OpKind::Register), 0, 24, 1}},  // the deposit service
    {{int(OpKind::FreeRegister), 0, 0, 1}},
    {{int(OpKind::Register), 0, 0}, {int(OpKind::Code15), 0, 0, 1}},
    {{int(OpKind::Register), 0, 0}, {int(OpKind::Code30), 0, 0, 1}},
    {{int(OpKind::Register), 0, 0}, {int(OpKind::HandOut), 0, 0, 1}},
    {{int(OpKind::Register), 0, 0}, {int(OpKind::Change), 0, 0, 1}},
    {{int(OpKind::Register), 0, 0}, {int(OpKind::Transfer), 0, 4}, {int(OpKind::DepositCancel), 0, 0, 1}},

    // The same-day cancel the network stops part way (cash and two cards, the second card's
    // cancel refused): the first card's payment is reversed on the bill but not on the
    // season-ticket rows, which go on holding all of it (1).
    {{int(OpKind::Register), 0, 6}, {int(OpKind::SameDayCancel), 0, 0, 0, 2}},
    // Code 60 then cancels the rest: a fee on each payment it reverses, none on the card the
    // network gave back (which it must not reverse again) (9, 1).
    {{int(OpKind::Register), 0, 6}, {int(OpKind::SameDayCancel), 0, 0, 0, 2}, {int(OpKind::Code60), 0, 0}},
    // A transfer of that reception: the new ticket priced in full on a chain holding part (2).
    {{int(OpKind::Register), 0, 6}, {int(OpKind::SameDayCancel), 0, 0, 0, 2}, {int(OpKind::Transfer), 0, 0}},

    // The payment dialog closed short of the amount: the card its cancel left live, and a
    // terminal payment, booked as a whole sale (10), or dropped unnamed (8).
    {{int(OpKind::Register), 0, 0, 0, 0, 1}},
    {{int(OpKind::Register), 0, 0, 0, 0, 3}},
    {{int(OpKind::Register), 0, 0}, {int(OpKind::Transfer), 0, 0, 0, 0, 1}},
    {{int(OpKind::Register), 0, 24, 0, 0, 3}},  // the deposit service
    {{int(OpKind::Register), 0, 24}, {int(OpKind::FeeCancel), 0, 1, 0, 0, 1}},
    // A terminal payment reversed by the change screens' deposit cancel without a word (8).
    {{int(OpKind::Register), 0, 0}, {int(OpKind::Transfer), 0, 4, 0, 0, 2}, {int(OpKind::DepositCancel), 0, 0}},

    // The model: a transfer whose deposit cancel the network stopped part way keeps part of its
    // money and fee, as any reception whose cancel is pending; its fee is not held to the rule (9).
    {{int(OpKind::Register), 0, 0}, {int(OpKind::Register), 0, 0}, {int(OpKind::Transfer), 0, 12},
     {int(OpKind::DepositCancel), 0, 0, 0, 2}},
};

TEST_P(DeskProperty, FoundSequencesKeepTheResortInStep) {
  for (const std::vector<Op>& ops : kFoundSequences)
    EXPECT_EQ(deskprop::RunSequence(*desk, ops).toStdString(), "") << deskprop::Describe(ops);
}

// Cards printed from the card list read at an earlier step (CardPrint variant 4 reads it, 0
// prints from it), with another desk's operation between: a suspension, a cancellation, a
// transfer (a reissue, a new holder), another desk's card (variant 2). No card is printed or
// valid for a ticket no live reception holds, nor under another holder's name or photo.
const std::vector<std::vector<Op>> kCardListStories = {
    {{int(OpKind::Register), 0, 0}, {int(OpKind::CardPrint), S, 4}, {int(OpKind::Code80), S, 0},
     {int(OpKind::CardPrint), S, 0}, {int(OpKind::Code85), S, 0}, {int(OpKind::CardPrint), S, 0}},
    {{int(OpKind::Register), 0, 0}, {int(OpKind::CardPrint), S, 4}, {int(OpKind::Code30), S, 0},
     {int(OpKind::CardPrint), S, 0}},
    {{int(OpKind::Register), 0, 0}, {int(OpKind::CardPrint), S, 4}, {int(OpKind::Code60), S, 0},
     {int(OpKind::CardPrint), S, 0}},
    {{int(OpKind::Register), 0, 0}, {int(OpKind::CardPrint), S, 4}, {int(OpKind::Transfer), S, 3},
     {int(OpKind::CardPrint), S, 0}, {int(OpKind::CardPrint), S, 1}},
    {{int(OpKind::Register), 0, 0}, {int(OpKind::CardPrint), S, 4}, {int(OpKind::Transfer), S, 0},
     {int(OpKind::CardPrint), S, 0}, {int(OpKind::CardPrint), S, 1}},
    {{int(OpKind::Register), 0, 0}, {int(OpKind::CardPrint), S, 4}, {int(OpKind::CardPrint), S, 2},
     {int(OpKind::CardPrint), S, 0}, {int(OpKind::CardPrint), S, 1}},
    {{int(OpKind::Register), 0, 0}, {int(OpKind::CardPrint), S, 0}, {int(OpKind::CardPrint), S, 2},
     {int(OpKind::CardPrint), S, 0}},
};

TEST_P(DeskProperty, CardsFromAListReadEarlierGoOnlyToTheLiveHolder) {
  for (const std::vector<Op>& ops : kCardListStories)
    EXPECT_EQ(deskprop::RunSequence(*desk, ops).toStdString(), "") << deskprop::Describe(ops);
}

INSTANTIATE_TEST_SUITE_P(Backends, DeskProperty, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
