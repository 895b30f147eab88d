// The earlier ledger's lists, group screens and photo exports at 1024×768.
#include <gtest/gtest.h>

#include "seasonticket/desk/earlierledger/kgi070.h"
#include "seasonticket/desk/earlierledger/kgs020.h"
#include "seasonticket/desk/earlierledger/kgs080.h"
#include "seasonticket/desk/earlierledger/photoexport.h"
#include "tests/seasonticket/desk/fits.h"
#include "tests/shell/datamodule_fixture.h"

namespace {

using zelu::test::CheckFits;

// Runs five screens through CheckFits one after another under a single data module fixture, which
// has to be available before the first screen is checked and stays alive until the last one is
// done.
TEST(DeskLayout, ListsAndGroupScreensFitAt1024) {
  zelu::test::DataModuleFixture fx;
  ASSERT_TRUE(fx.available());
  CheckFits<TfrmKGS020>("kgs020");
  CheckFits<TfrmKGI070>("kgi070");
  CheckFits<TfrmKGS080>("kgs080");
  CheckFits<TfrmKGS075>("kgs075");
  CheckFits<TfrmKGS076>("kgs076");
}

}  // namespace
