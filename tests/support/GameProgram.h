#pragma once

#include <gtest/gtest.h>

#include "kits/ProgramHarness.h"

namespace golftest {

// A test of the program itself (see ProgramHarness), opened before each test body.
class GameProgram : public ::testing::Test, public ProgramHarness {
protected:
    void SetUp() override { Open(); }
};

}  // namespace golftest
