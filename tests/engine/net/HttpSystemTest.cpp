/*
 * Checks how the HTTP client is tied to a world: running the world's frames completes its
 * requests, and each world gets a client of its own, chosen by the scope in force.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/net/HttpSystem.h"
#include "kits/LoopbackServer.h"
#include "tests/support/WorldTest.h"

namespace {

class HttpInAWorld : public testing_support::WorldTest {};

TEST_F(HttpInAWorld, RepliesArriveAtTheStartOfALaterFrame) {
    golftest::LoopbackServer server;
    server.Script("/hello", golftest::LoopbackReply::Text("hi"));
    // Stays at -1 if the callback never runs, so the frame check below also proves that it did.
    std::int64_t doneFrame = -1;
    auto op = engine::HttpSystem::Client().Send(
        engine::HttpRequest::Get(server.Url("/hello")),
        [&](engine::HttpOperation&) { doneFrame = engine::Time::frameCount(); });
    EXPECT_FALSE(op->isDone());
    ASSERT_TRUE(RunUntil([&] { return op->isDone(); }, 500));
    EXPECT_GE(doneFrame, 1);
    EXPECT_EQ(op->text(), "hi");
}

TEST(HttpPerWorld, EachWorldHasItsOwnClient) {
    engine::World a;
    engine::World b;
    engine::HttpClient* inA = nullptr;
    {
        engine::World::Scope scope(a);
        inA = &engine::HttpSystem::Client();
    }
    // The first world's scope has ended, so the client is now looked up for the second.
    engine::World::Scope scope(b);
    EXPECT_NE(&engine::HttpSystem::Client(), inA);
}

}  // namespace
