#pragma once
// The fixture of the office properties, on both backends: the data module on a fresh test
// database, the program's clock, the login of the office and the code rows of WriteCodes.
#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/core/appclock.h"
#include "shell/zzc000.h"
#include "tests/accounting/property/officeprop.h"
#include "tests/shell/datamodule_fixture.h"

namespace officeprop {

class OfficePropertyTest : public ::testing::TestWithParam<zelu::test::TestBackend> {
 protected:
  // The clock stands at `now`; with cardNumbers the connection protects card numbers with the
  // workstation's key, as the program sets it.
  explicit OfficePropertyTest(const QDateTime& now, bool cardNumbers = false)
      : fx(GetParam()), now_(now), cardNumbers_(cardNumbers) {}
  // A derived SetUp calls this first and stops when it failed or skipped.
  void SetUp() override {
    zelu::AppClock::set(now_);
    ZELU_REQUIRE_DB(fx.testDb());
    ASSERT_TRUE(fx.available());
    if (cardNumbers_) {
      fx.db().setPersonalDataKey(zelu::test::TestDatabase::testKey());
      fx.db().close();
      ASSERT_TRUE(fx.db().open());
    }
    SkipCommitSync(fx.db());
    LoginEmpNo = QStringLiteral("APR01");
    LocalIP = QStringLiteral("10.0.0.71");
    WriteCodes(fx.db());
  }
  bool Stopped() const { return HasFatalFailure() || IsSkipped(); }

  zelu::test::DataModuleFixture fx;

 private:
  QDateTime now_;
  bool cardNumbers_;
};

}  // namespace officeprop
