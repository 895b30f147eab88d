#pragma once
#include <gtest/gtest.h>

namespace zelu::test {

// True under CI (CI=true, as CI services set it).
bool underCi();

}  // namespace zelu::test

// For a test that cannot run on this machine (a server or a program is missing): a skip at a
// desk, a failure under CI, so a CI run never passes with part of the suite unrun.
#define ZELU_CANNOT_RUN(reason)                                          \
  do {                                                                   \
    if (::zelu::test::underCi()) FAIL() << "cannot run under CI: " << (reason); \
    GTEST_SKIP() << (reason);                                            \
  } while (0)
