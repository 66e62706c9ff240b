#pragma once

#include <gtest/gtest.h>

#include "kits/WorldHarness.h"

namespace testing_support {

// A test with a world of its own (see WorldHarness) for its whole run.
class WorldTest : public ::testing::Test, public WorldHarness {};

}  // namespace testing_support
