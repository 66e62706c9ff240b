/*
 * Checks that a log subscriber receives info, warning and error messages in order with their
 * types, until its subscription is reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

TEST(Log, SubscriberHearsEveryLevelUntilReset) {
    std::vector<std::pair<std::string, engine::LogType>> heard;
    // The callback holds a reference to the local list, so it must not be called after that list
    // is gone.
    auto subscription =
        engine::Log::Subscribe([&](const std::string& message, const std::string&,
                                   engine::LogType type) { heard.emplace_back(message, type); });
    engine::Log::Info("one");
    engine::Log::Warning("two");
    engine::Log::Error("three");
    subscription.Reset();
    engine::Log::Info("four");

    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0], std::make_pair(std::string("one"), engine::LogType::Log));
    EXPECT_EQ(heard[1], std::make_pair(std::string("two"), engine::LogType::Warning));
    EXPECT_EQ(heard[2], std::make_pair(std::string("three"), engine::LogType::Error));
}

}  // namespace
