/*
 * Drives the eventShow services through a visit: a headset claims a device number, waits for the
 * player the desk assigns, and gives both up again. The link state lives in the server, so the
 * calls within a test build on one another and their order matters. The last test covers the
 * tournament lookup, which filters by score type and course.
 */
#include <gtest/gtest.h>

#include <string>

#include "server/GolfServer.h"
#include "tests/server/ServerFixture.h"

namespace {

using servertest::Reply;

// The kiosk slots of the trade-show stand.
class EventShowServicesTest : public servertest::ServerFixture {};

TEST_F(EventShowServicesTest, ADeviceInUseIsRefusedUntilItsHeadsetReleasesIt) {
    struct Step {
        const char* service;
        const char* device;
        bool ok;
        const char* msg;
    };
    // The steps run in order against one server. Device 3 is linked, then answers "-1" while in
    // use, and can be linked again only after an unlink; a second unlink answers "false". These
    // are all successful replies, whereas 0, 100 and x are refused as device numbers.
    const Step steps[] = {
        {"eventShowLinkDevice", "3", true, "3"},       {"eventShowLinkDevice", "3", true, "-1"},
        {"eventShowLinkDevice", "4", true, "4"},       {"eventShowUnlinkDevice", "3", true, "true"},
        {"eventShowUnlinkDevice", "3", true, "false"}, {"eventShowLinkDevice", "3", true, "3"},
        {"eventShowLinkDevice", "0", false, ""},       {"eventShowLinkDevice", "100", false, ""},
        {"eventShowLinkDevice", "x", false, ""},
    };
    for (const Step& s : steps) {
        const Reply reply = Call(s.service, {{"device", s.device}});
        EXPECT_EQ(reply.ok(), s.ok) << s.service << " " << s.device << ": " << reply.body;
        // The wording of a refusal is not compared, so the empty msg in those rows is only a
        // filler.
        if (s.ok) {
            EXPECT_EQ(reply.msg, s.msg) << s.service << " " << s.device;
        }
    }
}

TEST_F(EventShowServicesTest, TheDeskAssignsAPlayerThatTheDeviceFindsOnceUntilUnlinked) {
    ASSERT_TRUE(Call("eventShowLinkDevice", {{"device", "5"}}).ok());
    EXPECT_EQ(Call("eventShowWaitForPlayer", {{"device", "5"}}).msg, "");
    // The desk's side is played by calling the server object directly; the device's side goes
    // through the services.
    server->AssignEventPlayer(5, "visitor-1");
    EXPECT_EQ(Call("eventShowWaitForPlayer", {{"device", "5"}}).msg, "visitor-1");
    EXPECT_EQ(Call("eventShowUnlinkPlayer", {{"device", "5"}}).msg, "visitor-1");
    EXPECT_EQ(Call("eventShowWaitForPlayer", {{"device", "5"}}).msg, "") << "the visit is over";
    // A device nobody linked gets no player.
    server->AssignEventPlayer(6, "visitor-2");
    EXPECT_EQ(Call("eventShowWaitForPlayer", {{"device", "6"}}).msg, "");
}

TEST_F(EventShowServicesTest, TheEventTournamentIsTheStandsScoreTypeOnItsCourse) {
    const Reply range =
        Call("eventShowGetTournament",
             {{"userId", "visitor-1"}, {"type", "Distance"}, {"course", "ForestDR"}});
    ASSERT_TRUE(range.ok()) << range.body;
    const auto rows = range.record()["rows"];
    // Without this check an empty list would skip the loop below and pass.
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        EXPECT_EQ(row["scoreType"], "Distance");
        EXPECT_EQ(row["course"], "ForestDR");
    }
    // An unknown course is a valid question with no rows as its answer, while leaving out userId
    // is an error.
    const Reply none = Call("eventShowGetTournament",
                            {{"userId", "visitor-1"}, {"type", "Distance"}, {"course", "Nowhere"}});
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none.record()["rows"].empty());
    EXPECT_FALSE(
        Call("eventShowGetTournament", {{"type", "Distance"}, {"course", "ForestDR"}}).ok());
}

}  // namespace
