// The sales-status launchers and sheet printing at 1024×768.
#include <gtest/gtest.h>

#include "seasonticket/desk/serverreports/salesstatuslaunchers.h"
#include "seasonticket/desk/serverreports/sheetprinting.h"
#include "tests/seasonticket/desk/fits.h"
#include "tests/shell/datamodule_fixture.h"

namespace {

using zelu::test::CheckFits;

// Runs CheckFits on two launchers and two sheet screens. The data module must be available first,
// since the assertion ends the test before any form is built without it.
TEST(DeskLayout, LaunchersAndSheetPrintingFitAt1024) {
  zelu::test::DataModuleFixture fx;
  ASSERT_TRUE(fx.available());
  CheckFits<TfrmKGS110>("kgs110");
  CheckFits<TfrmKGS321>("kgs321");
  CheckFits<TfrmKGS096>("kgs096");
  CheckFits<TfrmKGS097>("kgs097");
}

}  // namespace
