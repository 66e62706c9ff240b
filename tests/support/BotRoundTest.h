#pragma once

#include <gtest/gtest.h>

#include "kits/BotRound.h"

namespace golftest {

// A test of a course round driven as the computer opponents play it (see BotRound), opened before
// each test body.
class BotRoundTest : public ::testing::Test, public BotRound {
protected:
    void SetUp() override { Open(); }
};

}  // namespace golftest
