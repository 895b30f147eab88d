// The current ledger's web screens and the photo check at 1024×768.
#include <gtest/gtest.h>

#include "seasonticket/desk/currentledger/kgs077.h"
#include "seasonticket/desk/currentledger/kgs078.h"
#include "seasonticket/desk/currentledger/kgs122.h"
#include "seasonticket/desk/currentledger/kgs178.h"
#include "tests/seasonticket/desk/fits.h"
#include "tests/shell/datamodule_fixture.h"

namespace {

using zelu::test::CheckFits;

// Puts four screen types, each passed with its lower-case name, through the same fit check while
// one data module fixture stays alive; an unavailable fixture fails the test before the first
// screen is checked.
TEST(DeskLayout, WebScreensAndPhotoCheckFitAt1024) {
  zelu::test::DataModuleFixture fx;
  ASSERT_TRUE(fx.available());
  CheckFits<TfrmKGS178>("kgs178");
  CheckFits<TfrmKGS122>("kgs122");
  CheckFits<TfrmKGS077>("kgs077");
  CheckFits<TfrmKGS078>("kgs078");
}

}  // namespace
