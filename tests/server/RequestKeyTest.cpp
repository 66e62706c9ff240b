/*
 * Checks how the server judges the request key that travels in the cvk query parameter. A key
 * passes when it has the right shape, its digest matches its ticks, and the ticks lie within ten
 * minutes of the server's clock. The fixture tests build keys with MakeKey, send them over HTTP
 * and compare the refusal text, and the clock moves only when a test changes now. The last two
 * tests need no server and call golfserver::RequestKey directly.
 */
#include <gtest/gtest.h>

#include <functional>

#include "server/RequestKey.h"
#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

class RequestKeyTest : public ServerFixture {};

TEST_F(RequestKeyTest, AnswersAGoodKey) {
    const Reply reply = Call("appMaintenance");
    EXPECT_TRUE(reply.ok()) << reply.body;
    EXPECT_EQ(reply.msg, "false");
}

// The key is a function and not a string because its ticks come from the fixture's clock, which is
// read only when the case runs.
struct KeyCase {
    const char* what;
    std::function<std::string(std::int64_t now)> key;
    const char* refusal;  // nullptr: accepted
};

// Ticks count units of 100 nanoseconds, ten million to the second, so a minute is 600'000'000
// ticks.
constexpr std::int64_t kMinute = 60LL * 10'000'000;
constexpr const char* kProof = "test-proof:{0}:golf";

// The time limit is probed from both sides: exactly ten minutes away is accepted, one tick more is
// refused. A SHA-1 digest is 20 bytes, so its hex text is 40 characters, which is why substr(0,
// 40) leaves the digest alone.
const KeyCase kKeyCases[] = {
    {"current ticks", [](std::int64_t t) { return MakeKey(kProof, t); }, nullptr},
    {"nine minutes old", [](std::int64_t t) { return MakeKey(kProof, t - 9 * kMinute); }, nullptr},
    {"ten minutes old", [](std::int64_t t) { return MakeKey(kProof, t - 10 * kMinute); }, nullptr},
    {"ten minutes ahead", [](std::int64_t t) { return MakeKey(kProof, t + 10 * kMinute); },
     nullptr},
    {"a tick over ten minutes old",
     [](std::int64_t t) { return MakeKey(kProof, t - 10 * kMinute - 1); }, "expired request key"},
    {"an hour old", [](std::int64_t t) { return MakeKey(kProof, t - 60 * kMinute); },
     "expired request key"},
    {"a tick over ten minutes ahead",
     [](std::int64_t t) { return MakeKey(kProof, t + 10 * kMinute + 1); }, "expired request key"},
    {"another proving text", [](std::int64_t t) { return MakeKey("other:{0}:golf", t); },
     "wrong request key"},
    {"digest of other ticks",
     [](std::int64_t t) { return MakeKey(kProof, t).substr(0, 40) + std::to_string(t + 1); },
     "wrong request key"},
    {"upper-case digest",
     [](std::int64_t t) {
         std::string key = MakeKey(kProof, t);
         // Only the digest is raised, and toupper leaves its digits as they are. The expected
         // refusal is "malformed", not "wrong": hex in upper case already fails on shape.
         for (std::size_t i = 0; i < 40; ++i) {
             key[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[i])));
         }
         return key;
     },
     "malformed request key"},
    {"digest only", [](std::int64_t t) { return MakeKey(kProof, t).substr(0, 40); },
     "malformed request key"},
    {"ticks with a letter",
     [](std::int64_t t) { return MakeKey(kProof, t).substr(0, 40) + "6384x9120000000000"; },
     "malformed request key"},
    {"negative ticks",
     [](std::int64_t t) { return MakeKey(kProof, t).substr(0, 40) + "-" + std::to_string(t); },
     "malformed request key"},
    {"ticks beyond 64 bits",
     [](std::int64_t t) { return MakeKey(kProof, t).substr(0, 40) + "99999999999999999999"; },
     "malformed request key"},
    {"ticks with a leading zero",
     [](std::int64_t t) { return MakeKey(kProof, t).substr(0, 40) + "0" + std::to_string(t); },
     "malformed request key"},
    {"empty", [](std::int64_t) { return std::string(); }, "malformed request key"},
};

TEST_F(RequestKeyTest, AcceptsOnlyMatchingKeysWithinTenMinutes) {
    for (const auto& c : kKeyCases) {
        SCOPED_TRACE(c.what);
        // The clock stands still between making the key and checking it, which the one-tick cases
        // depend on.
        const Reply reply =
            CallWithKey("services/appMaintenance.php", c.key(now.load()), {{"version", "1.0"}});
        EXPECT_EQ(reply.http, 200);
        if (c.refusal == nullptr) {
            EXPECT_TRUE(reply.ok()) << reply.body;
        } else {
            EXPECT_EQ(reply.status, "error");
            EXPECT_EQ(reply.msg, c.refusal);
        }
    }
}

TEST_F(RequestKeyTest, RefusesARequestWithoutKey) {
    const Reply reply = Post("/services/appMaintenance.php", "version=1.0");
    EXPECT_EQ(reply.status, "error");
    EXPECT_EQ(reply.msg, "missing request key");
}

TEST_F(RequestKeyTest, ACapturedRequestCannotBeReplayedLater) {
    const std::string key = KeyNow();
    EXPECT_TRUE(CallWithKey("services/appMaintenance.php", key, {{"version", "1.0"}}).ok());
    // Eleven minutes is past the ten-minute limit. The key text is unchanged and was accepted a
    // moment ago, so age alone causes the refusal.
    now += 11 * kMinute;
    const Reply replay = CallWithKey("services/appMaintenance.php", key, {{"version", "1.0"}});
    EXPECT_EQ(replay.status, "error");
    EXPECT_EQ(replay.msg, "expired request key");
}

TEST_F(RequestKeyTest, KeyIsCheckedBeforeTheServiceIsLookedUp) {
    // Both the key and the service name are bad, so the message shows which check ran first.
    const Reply reply =
        CallWithKey("services/noSuchService.php", MakeKey("other:{0}", now), {{"version", "1"}});
    EXPECT_EQ(reply.msg, "wrong request key");
}

TEST(RequestKeyText, FormatsTheProvingTextLikeTheClient) {
    // Doubled braces stand for single ones and each {0} takes the ticks. MakeKey replaces only the
    // first {0} and knows no doubled braces, so the expected digest is taken from the text written
    // out in full.
    const golfserver::RequestKey braces("{{a}}{0}-{0}");
    const std::int64_t ticks = 638409120000000000;
    EXPECT_EQ(braces.Make(ticks),
              golfserver::RequestKey::Sha1Hex("{a}638409120000000000-638409120000000000") +
                  "638409120000000000");
    EXPECT_EQ(MakeKey(kProof, ticks), golfserver::RequestKey(kProof).Make(ticks));
    // Known SHA-1 of "abc".
    EXPECT_EQ(golfserver::RequestKey::Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(RequestKeyText, RefusesAProvingTextWithoutItsPlaceholder) {
    // The last two texts do hold {0}; there the unpaired brace is the cause of the refusal.
    for (const char* text :
         {"", "no placeholder", "stray {1}", "open { brace {0}", "{0} close }"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(golfserver::RequestKey{text}, std::invalid_argument);
    }
}

}  // namespace
}  // namespace servertest
