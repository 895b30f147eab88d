// Random sequences of the desk's operations on a few receptions, checked after every step
// against what the resort holds: money, prices, web applications, states and cards; both
// backends. Every shrunk sequence a run found is kept as a fixed case below.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <QFileInfo>
#include <cstdlib>

#include "platform/core/appclock.h"
#include "shell/zzc000.h"
#include "tests/seasonticket/changes/cardrig.h"
#include "tests/seasonticket/property/deskops.h"

using deskprop::Op;
using deskprop::OpKind;
using zelu::test::TestBackend;

namespace rc {
// Registrations come twice as often as each other operation, so most sequences have
// receptions to act on; the others act on one of the first two receptions, so that chains of
// operations on one reception (print, end, suspend, resume) come often. Shrinking goes towards
// a registration of the first reception.
template <>
struct Arbitrary<Op> {
  static constexpr int kSizeMax = 100;
  static Gen<Op> arbitrary() {
    // inRange scales with the size: at full size every value is as likely as the others.
    const auto uniform = [](int from, int to) { return gen::resize(kSizeMax, gen::inRange(from, to)); };
    return gen::construct<Op>(gen::map(uniform(0, deskprop::kOpKinds + 1),
                                       [](int k) { return k >= deskprop::kOpKinds ? 0 : k; }),
                              uniform(0, 2), uniform(0, 3));
  }
};
}  // namespace rc

namespace {

// The default run: a fixed seed and 250 sequences of up to 60 operations (some 2,500 steps
// that act on something; every kind of operation runs right after every other kind, all 289
// pairs, which the test checks). About 15 s on SQLite and 35 s on PostgreSQL. ZELU_PROPERTY_RUNS sets the number
// of sequences of a longer run; RC_PARAMS given by the environment is used as it stands.
constexpr int kDefaultSequences = 250;
constexpr int kMaxLength = 60;

void ConfigureRapidCheck() {
  if (qEnvironmentVariableIsSet("RC_PARAMS")) return;
  const int runs = qEnvironmentVariableIntValue("ZELU_PROPERTY_RUNS");
  const QByteArray params = QStringLiteral("seed=7020261214 max_success=%1 max_size=%2 verbose_progress=0")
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
    desk = std::make_unique<deskprop::Desk>(*fx, *rig.sim);
  }
  void TearDown() override {
    desk.reset();
    rig.stop();
    fx.reset();
  }

  std::unique_ptr<zelu::test::SeasonDataModule> fx;
  zelu::test::CardRig rig;
  std::unique_ptr<deskprop::Desk> desk;
};

TEST_P(DeskProperty, RandomSequencesKeepMoneyTicketsCardsAndApplicationsInStep) {
  ConfigureRapidCheck();
  std::vector<std::vector<bool>> pairs(deskprop::kOpKinds, std::vector<bool>(deskprop::kOpKinds));
  rc::detail::checkGTest([&](const std::vector<Op>& ops) {
    RC_PRE(ops.size() <= static_cast<size_t>(kMaxLength));
    const QString broken = deskprop::RunSequence(*desk, ops, &pairs);
    if (!broken.isEmpty()) {
      RC_LOG() << broken.toStdString() << '\n';
      RC_FAIL("an invariant broke");
    }
  });
  if (HasFailure()) return;  // a failing run stops before it has reached every pair
  QStringList missing;
  for (int a = 0; a < deskprop::kOpKinds; ++a)
    for (int b = 0; b < deskprop::kOpKinds; ++b)
      if (!pairs[a][b])
        missing << QStringLiteral("%1 then %2").arg(deskprop::OpName(OpKind(a)), deskprop::OpName(OpKind(b)));
  EXPECT_TRUE(missing.isEmpty()) << missing.size() << " pairs of operations never run one after the other, e.g. "
                                 << missing.mid(0, 8).join(QStringLiteral(", ")).toStdString();
}

// The shrunk sequences the property found, replayed as they are (with what broke).
const std::vector<std::vector<Op>> kFoundSequences = {
    // A free registration of a paid member kind: a live ticket at 0 won (2).
    {{int(OpKind::FreeRegister), 0, 1}},
    // The same-day cancel of a suspended reception reverses the bill; its rows stay "L" (1).
    {{int(OpKind::Register), 0, 0}, {int(OpKind::Code80), 0, 0}, {int(OpKind::SameDayCancel), 0, 0}},
    // An application whose reception was cancelled is received again: 960,000 for 480,000 (3).
    {{int(OpKind::WebBatch), 0, 0}, {int(OpKind::SameDayCancel), 0, 0}, {int(OpKind::WebBatch), 0, 0}},
    // The same-day cancel after a date change finds no bill yet reverses the rows (1).
    {{int(OpKind::Register), 0, 1}, {int(OpKind::Code15), 0, 0}, {int(OpKind::SameDayCancel), 0, 0}},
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
};

TEST_P(DeskProperty, FoundSequencesKeepTheResortInStep) {
  for (const std::vector<Op>& ops : kFoundSequences)
    EXPECT_EQ(deskprop::RunSequence(*desk, ops).toStdString(), "") << deskprop::Describe(ops);
}

INSTANTIATE_TEST_SUITE_P(Backends, DeskProperty, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
